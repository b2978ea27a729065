/*
 * Reads the command line into the four global option words. Each group of words is searched in its
 * own pass with cm_first_option, so within a group the first matching argument decides and later
 * ones are ignored. Arguments of the other groups don't interfere, since "/DM" does not begin with
 * "/M". The "/E" pass runs first because its result decides whether the screen letters also choose
 * the driver form.
 */
#include "cm_options.h"

#include <cstring>

int16_t g_screen_letters = 0;
int16_t g_driver_mode = 0;
int16_t g_printer_letters = 2;
int16_t g_printer_mode = 0;

namespace {

// A prefix test, so "/Lxyz" counts as "/L".
bool begins_with(const char *arg, const char *word) { return std::strncmp(arg, word, std::strlen(word)) == 0; }

constexpr OptionWord NO_DRIVER[] = {{"/E", "/e", 3}};
constexpr OptionWord SCREEN[] = {{"/M", "/m", 0}, {"/L", "/l", 1}, {"/N", "/n", 2}};
constexpr OptionWord PRINTER_LETTERS[] = {{"/DM", "/dm", 0}, {"/DL", "/dl", 1}, {"/DN", "/dn", 2}};
constexpr OptionWord PRINTER[] = {{"/DA", "/da", 1}, {"/DI", "/di", 0}};

}  // namespace

int cm_first_option(int argc, char **argv, const OptionWord *words, int n) {
    for (int a = 1; a < argc; ++a) {
        if (!argv[a]) continue;
        for (int w = 0; w < n; ++w)
            if (begins_with(argv[a], words[w].upper) || begins_with(argv[a], words[w].lower)) return words[w].value;
    }
    return -1;
}

void cm_read_options(int argc, char **argv) {
    // Defaults are restored first, so a repeated call starts afresh.
    g_screen_letters = 0;
    g_driver_mode = 0;
    g_printer_letters = 2;
    g_printer_mode = 0;

    if (cm_first_option(argc, argv, NO_DRIVER) >= 0) g_driver_mode = 3;
    const int letters = cm_first_option(argc, argv, SCREEN);
    if (letters >= 0) {
        g_screen_letters = static_cast<int16_t>(letters);
        // Without "/E" the driver follows the letters ("/N" loads its /M form).
        if (g_driver_mode != 3) g_driver_mode = static_cast<int16_t>(letters);
    }
    const int printer_letters = cm_first_option(argc, argv, PRINTER_LETTERS);
    if (printer_letters >= 0) g_printer_letters = static_cast<int16_t>(printer_letters);
    const int printer = cm_first_option(argc, argv, PRINTER);
    if (printer >= 0) g_printer_mode = static_cast<int16_t>(printer);
}
