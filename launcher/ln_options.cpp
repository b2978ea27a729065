/*
 * Reads the launcher's options: the console kit's own, and whether only the title screen is
 * wanted.
 */
#include "ck_screen.h"
#include "cm_options.h"
#include "launcher.h"

namespace {

constexpr OptionWord TITLE_SCREEN[] = {{"/S", "/s", 1}};

}  // namespace

void ln_read_options(int argc, char **argv) {
    ck_read_options(argc, argv);
}

// Returns 1 when either spelling of /S is present.
int ln_title_screen_wanted(int argc, char **argv) { return cm_first_option(argc, argv, TITLE_SCREEN) >= 0 ? 1 : 0; }
