// "colors.def", read as a console program reads it at start under "/C".
// Besides not crashing, one rule is checked on every input: a line that
// holds a NUL byte is dropped whole, so the file without such lines gives
// the same colours.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "consolekit.h"
#include "fuzz_support.h"
#include "keyboard.h"

namespace {

struct Colours {
    int16_t slot[CK_COLOUR_WORDS];
};

Colours colours_of(const uint8_t *data, size_t size) {
    fuzz_put_file("colors.def", data, size);
    g_read_colors_def = 1;
    ck_hot_key_remove(0);
    ck_screen_init();
    Colours c;
    std::copy(g_console_colours, g_console_colours + CK_COLOUR_WORDS, c.slot);
    return c;
}

// The bytes without their lines that hold a NUL (an unfinished last line
// with one included).
std::string without_nul_lines(const uint8_t *data, size_t size) {
    std::string kept, line;
    for (size_t i = 0; i < size; ++i) {
        line += static_cast<char>(data[i]);
        if (data[i] != '\n' && i + 1 < size) continue;
        if (line.find('\0') == std::string::npos) kept += line;
        line.clear();
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ENTER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    const Colours read = colours_of(data, size);
    // A file above the size read at all is read as no file, with or
    // without its NUL lines.
    if (size > CK_COLORS_DEF_MAX) return 0;
    const std::string clean = without_nul_lines(data, size);
    if (clean.size() == size) return 0;
    const Colours without = colours_of(reinterpret_cast<const uint8_t *>(clean.data()), clean.size());
    for (int i = 0; i < CK_COLOUR_WORDS; ++i)
        if (read.slot[i] != without.slot[i]) {
            std::fprintf(stderr, "slot %d is %#x, but %#x without the lines that hold a NUL\n", i,
                         static_cast<unsigned>(read.slot[i]), static_cast<unsigned>(without.slot[i]));
            std::abort();
        }
    return 0;
}
