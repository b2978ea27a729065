// The package's option words and the reader that sets them from the
// command line. Every program takes the same four groups of options; a
// family with more options reads its own with cm_first_option.
#pragma once
#include <cstdint>

// Option words, set once at start-up. Letter sets: 0 Mazovia, 1 Latin 2,
// 2 plain letters.
extern int16_t g_screen_letters;   // default 0
extern int16_t g_driver_mode;      // 0 "/M" form, 1 "/L" form, 2 "/M" form, 3 no driver; default 0
extern int16_t g_printer_letters;  // default 2
extern int16_t g_printer_mode;     // 0 plain printer, 1 PCL; default 0

// An option word in its two spellings and the value it gives.
struct OptionWord {
    const char *upper, *lower;
    int value;
};

// One pass over arguments 1 .. argc - 1: the value of the first argument
// that begins with one of the words, spelt all in upper or all in lower
// case; -1 when none does. Later arguments are not looked at.
int cm_first_option(int argc, char **argv, const OptionWord *words, int n);
template <int N>
int cm_first_option(int argc, char **argv, const OptionWord (&words)[N]) {
    return cm_first_option(argc, argv, words, N);
}

// Sets the four option words from their defaults and four passes over the
// arguments: "/E" (no driver), the screen letters "/M" "/L" "/N" (which
// pick the driver's form too unless "/E" said no driver), the printer
// letters "/DM" "/DL" "/DN", the printer "/DA" "/DI".
void cm_read_options(int argc, char **argv);
