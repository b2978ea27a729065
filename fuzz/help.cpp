// A help file shown by a family's help viewer on F1, in the section that
// the input's first header names (the section a dialogue would ask for).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "keyboard.h"

#if defined(FUZZ_HELP_CONSOLE)
#include "consolekit.h"
#define HELP_FILE g_ck_help_file
#define SHOW_HELP ck_help_show
#elif defined(FUZZ_HELP_GRAPHIC)
#include "graphickit.h"
#define HELP_FILE g_gk_help_file
#define SHOW_HELP gk_show_help
#else
#include "tk_help.h"
#include "tk_state.h"
#define HELP_FILE g_tk_help_file
#define SHOW_HELP tk_help
#endif

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ENTER);
#if defined(FUZZ_HELP_CONSOLE)
    ck_screen_init();
#elif defined(FUZZ_HELP_GRAPHIC)
    gk_open_screen();
    gk_init_layout();
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    fuzz_put_file(HELP_FILE, data, size);
    char first[5] = "";
    std::memcpy(first, data, size < 4 ? size : 4);
    g_help_context = static_cast<int16_t>(std::atoi(first));
    if (g_help_context == 0) g_help_context = 1;
    SHOW_HELP();
    return 0;
}
