#include <strings.h>

#include <cstring>

#include "textkit.h"
#include "textshell.h"

namespace {

struct OptionWord {
    const char *word;
    int value;
};

// The value of the first argument that begins with one of the words; -1
// when none does. Later arguments are not looked at.
int first_match(int argc, char **argv, const OptionWord *words, int n) {
    for (int a = 1; a < argc; ++a) {
        if (!argv[a]) continue;
        for (int w = 0; w < n; ++w)
            if (strncasecmp(argv[a], words[w].word, std::strlen(words[w].word)) == 0) return words[w].value;
    }
    return -1;
}

}  // namespace

void ts_read_options(int argc, char **argv) {
    g_screen_letters = 0;
    g_driver_mode = 0;
    g_printer_letters = 2;
    g_printer_mode = 0;

    static const OptionWord no_driver[] = {{"/E", 1}};
    if (first_match(argc, argv, no_driver, 1) == 1) g_driver_mode = 3;

    // The screen letters pick the driver's form too, unless "/E" said no
    // driver at all.
    static const OptionWord screen[] = {{"/M", 0}, {"/L", 1}, {"/N", 2}};
    int letters = first_match(argc, argv, screen, 3);
    if (letters >= 0) {
        g_screen_letters = static_cast<int16_t>(letters);
        if (g_driver_mode != 3) g_driver_mode = static_cast<int16_t>(letters);
    }

    static const OptionWord printer[] = {{"/DM", 0}, {"/DL", 1}, {"/DN", 2}};
    int printer_letters = first_match(argc, argv, printer, 3);
    if (printer_letters >= 0) g_printer_letters = static_cast<int16_t>(printer_letters);

    static const OptionWord mode[] = {{"/DA", 1}, {"/DI", 0}};
    int printer_mode = first_match(argc, argv, mode, 2);
    if (printer_mode >= 0) g_printer_mode = static_cast<int16_t>(printer_mode);
}
