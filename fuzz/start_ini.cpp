// "start_.ini": its words handed to a program as "@start_.ini", which the
// start of every program expands, then read by the option passes of the
// launcher (the package's options, "/C" and "/s"), which the other
// programs share.
#include <cstdint>
#include <string>
#include <vector>

#include "dos.h"
#include "fuzz_support.h"
#include "launcher.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_put_file("start_.ini", data, size);
    static char program[] = "launcher", file[] = "@start_.ini";
    char *given[] = {program, file, nullptr};
    std::vector<std::string> words = pl_expand_args(2, given);
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    ln_read_options(argc, argv.data());
    ln_title_screen_wanted(argc, argv.data());
    return 0;
}
