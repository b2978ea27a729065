// The key script of a headless run, parsed as the headless backend parses
// it at start.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<PlScriptEvent> events;
    std::string error;
    pl_keyscript_parse(std::string_view(reinterpret_cast<const char *>(data), size), &events, &error);
    return 0;
}
