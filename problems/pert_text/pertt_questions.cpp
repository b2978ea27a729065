// The two questions of a solve: the fields that ask for a deadline or a
// probability, and the boxes with the answer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pertt_solve.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

constexpr int BOX_TOP = 21, BOX_BOTTOM = 24;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

void box(int left, int right) {
    pl_fill(BOX_TOP, left, BOX_BOTTOM, right, ' ', attr(PAL_FRAME));
    pl_frame(BOX_TOP, left, BOX_BOTTOM, right, PL_FRAME_SINGLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_FRAME));
}

// The answer: the deadline and its probability, in the order the question
// was asked (probability_first for the second question).
void result_box(int probability_first) {
    const int w = g_real_width, d = g_real_decimals;
    const int left = (PL_COLS - (w + 33)) / 2;
    box(left, left + w + 32);
    const int time_row = probability_first ? 23 : 22;
    const int probability_row = probability_first ? 22 : 23;
    tk_print_at(time_row, left + 3, "Czas realizacji projektu");
    tk_print_at(probability_row, left + 3, "Prawdopodobieństwo      "_mz);
    tk_print_field(time_row, left + 28, g_palette[PAL_INPUT], w + 2, "%*.*f", w + 2, d, g_pertt_deadline);
    tk_print_field(probability_row, left + 28, g_palette[PAL_INPUT], w + 2, "%*.2f", w + 2, g_pertt_probability);
    tk_wait_confirm();
}

}  // namespace

int pertt_probability_for_deadline() {
    const int w = g_real_width, d = g_real_decimals;
    double lo = 0.0, hi = 0.0;
    pertt_deadline_limits(&lo, &hi);
    g_pertt_deadline = 0.0;
    const int left = (PL_COLS - (w + 39)) / 2;
    char range[TK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(range, sizeof range, "( %*.*f ≤ t ≤ %*.*f )", d + 2, d, lo, d + 2, d, hi);
    box(left, left + w + 38);
    tk_print_at(22, left + 3, "Podaj czas realizacji projektu");
    const int length = static_cast<int>(std::strlen(range));
    tk_print_at(23, left + 3 + std::max(0, (30 - length) / 2), range);
    // The field takes the limits as the range shows them: a student who
    // types the bound printed there must not be refused because the exact
    // bound has more decimals.
    g_help_context = TK_HELP_CALCULATION_MENU;
    tk_input_real(&g_pertt_deadline, 22, left + 34, w + 2, d, 1, lo, hi, g_palette[PAL_INPUT]);
    const bool escaped = g_last_key == tk_key::ESC;
    ts_clear_from(BOX_TOP, 0);
    if (escaped) return 0;
    g_pertt_probability = pertt_probability_at(g_pertt_deadline);
    result_box(0);
    return 1;
}

int pertt_deadline_for_probability() {
    g_pertt_probability = 0.0;
    box(22, 56);
    tk_print_at(22, 25, "Podaj prawdopodobieństwo"_mz);
    tk_print_at(23, 25, "   ( 0.50 ≤ p ≤ 0.99 )  "_mz);
    g_help_context = TK_HELP_CALCULATION_MENU;
    tk_input_real(&g_pertt_probability, 22, 50, 4, 2, 1, 0.5, 0.99, g_palette[PAL_INPUT]);
    const bool escaped = g_last_key == tk_key::ESC;
    ts_clear_from(BOX_TOP, 0);
    if (escaped) return 0;
    g_pertt_deadline = pertt_deadline_at(g_pertt_probability);
    result_box(1);
    return 1;
}
