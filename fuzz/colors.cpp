// "colors.def", read as a console program reads it at start under "/C".
#include <cstdint>

#include "consolekit.h"
#include "fuzz_support.h"
#include "keyboard.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ENTER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    fuzz_put_file("colors.def", data, size);
    g_read_colors_def = 1;
    ck_hot_key_remove(0);
    ck_screen_init();
    return 0;
}
