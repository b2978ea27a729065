#include <cstring>

#include "ck_screen.h"
#include "launcher.h"
#include "tk_state.h"

namespace {

// An option word in its two spellings; the value it gives.
struct OptionWord {
    const char *upper, *lower;
    int value;
};

bool begins_with(const char *arg, const char *word) { return std::strncmp(arg, word, std::strlen(word)) == 0; }

// The value of the first argument that begins with one of the words;
// -1 when none does.
int first_match(int argc, char **argv, const OptionWord *words, int n) {
    for (int a = 1; a < argc; ++a) {
        if (!argv[a]) continue;
        for (int w = 0; w < n; ++w)
            if (begins_with(argv[a], words[w].upper) || begins_with(argv[a], words[w].lower)) return words[w].value;
    }
    return -1;
}

constexpr OptionWord NO_DRIVER[] = {{"/E", "/e", 3}};
constexpr OptionWord SCREEN[] = {{"/M", "/m", 0}, {"/L", "/l", 1}, {"/N", "/n", 2}};
constexpr OptionWord PRINTER_LETTERS[] = {{"/DM", "/dm", 0}, {"/DL", "/dl", 1}, {"/DN", "/dn", 2}};
constexpr OptionWord PRINTER[] = {{"/DA", "/da", 1}, {"/DI", "/di", 0}};
constexpr OptionWord COLOURS[] = {{"/C", "/c", 1}};
constexpr OptionWord TITLE_SCREEN[] = {{"/S", "/s", 1}};

template <size_t N>
int first(int argc, char **argv, const OptionWord (&words)[N]) {
    return first_match(argc, argv, words, static_cast<int>(N));
}

}  // namespace

void ln_read_options(int argc, char **argv) {
    g_screen_letters = 0;
    g_driver_mode = 0;
    g_printer_letters = 2;
    g_printer_mode = 0;
    g_read_colors_def = 0;

    if (first(argc, argv, NO_DRIVER) >= 0) g_driver_mode = 3;
    const int letters = first(argc, argv, SCREEN);
    if (letters >= 0) {
        g_screen_letters = static_cast<int16_t>(letters);
        // Without "/E" the driver follows the letters ("/N" loads its /M form).
        if (g_driver_mode != 3) g_driver_mode = static_cast<int16_t>(letters);
    }
    const int printer_letters = first(argc, argv, PRINTER_LETTERS);
    if (printer_letters >= 0) g_printer_letters = static_cast<int16_t>(printer_letters);
    const int printer = first(argc, argv, PRINTER);
    if (printer >= 0) g_printer_mode = static_cast<int16_t>(printer);
    if (first(argc, argv, COLOURS) >= 0) g_read_colors_def = 1;
}

int ln_title_screen_wanted(int argc, char **argv) { return first(argc, argv, TITLE_SCREEN) >= 0 ? 1 : 0; }
