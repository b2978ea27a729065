#include "ck_screen.h"
#include "cm_options.h"
#include "launcher.h"

namespace {

constexpr OptionWord COLOURS[] = {{"/C", "/c", 1}};
constexpr OptionWord TITLE_SCREEN[] = {{"/S", "/s", 1}};

}  // namespace

void ln_read_options(int argc, char **argv) {
    ts_read_options(argc, argv);
    g_read_colors_def = cm_first_option(argc, argv, COLOURS) >= 0 ? 1 : 0;
}

int ln_title_screen_wanted(int argc, char **argv) { return cm_first_option(argc, argv, TITLE_SCREEN) >= 0 ? 1 : 0; }
