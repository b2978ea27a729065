// The solve of the graphic PERT program: the network with its solve
// labels, the chosen critical path, the menu of the two questions, and
// their steps - the sums of the expected times and variances, the deadline
// and its standardisation, the probability and the deadline it gives - in
// the conversational, automatic and final modes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "pertg_task.h"

// Screen boxes of the legend rows, filled by pertg_show_legend: row 0 holds T, 1 the variance, 2
// sigma and 3 the deadline or z. The formula steps use them as click shortcuts.
Box g_pertg_legend_rows[4];

constexpr int OPTION_PROBABILITY = 1, OPTION_DEADLINE = 2;

const char *const MESSAGE_PROBABILITY = " Prawdopodobieństwo realizacji projektu w zadanym czasie "_mz;
const char *const MESSAGE_DEADLINE = " Czas realizacji projektu z zadanym prawdopodobieństwem "_mz;

// Read afresh at each call because the solve-mode menu, which any pause or edit can open, may
// change g_solve_mode; callers check it again after each step.
static int mode() { return g_solve_mode; }

static int16_t i16(double v) { return static_cast<int16_t>(v); }

// A bar along the top pixel row of the character cell at (x, y): t with a
// bar is the expected time.
static void bar_over(int x, int y, int colour) {
    // Screen y grows upward here, so y + height - 1 is the top pixel row of the cell whose bottom
    // row is y.
    const int top = y + g_char_height - 1;
    pl_gr_line(x, top, x + g_char_width - 1, top, colour);
}

// A wait for a key or a click; Esc opens the solve-mode menu. 0 when the
// student gave up there.
static int pause() {
    gk_wait_event();
    // Any event other than Esc gives 1; after Esc the menu's answer is returned.
    if (g_last_key == gk_key::ESC) return gs_solve_mode_menu();
    return 1;
}

// A value written into a field's place, as the fields show it.
static void write_value(int y, int x, const char *format, int width, int decimals, double value) {
    char text[GK_TEXT_BUFFER_SIZE];
    // The width and decimals fill the two `*` fields of the format, such as "%*.*f".
    std::snprintf(text, sizeof text, format, width, decimals, value);
    gk_draw_text(y, x, text, g_colours.select_text, g_colours.select_back);
}

static void write_text(int y, int x, const char *text) {
    gk_draw_text(y, x, text, g_colours.menu_text, g_colours.menu_back);
}

// A frame at the bottom of the screen, `chars` wide and `rows` high,
// centred; its left edge.
static int bottom_frame(int chars, int rows) {
    const int w = g_char_width, h = g_char_height;
    // For example, on a screen 640 pixels wide with 8-pixel cells, a 56-character frame starts at
    // (640 - 448) / 2 = 96. The frame spans rows 0 to rows*h - 1, so it sits at the bottom of the
    // screen.
    const int x1 = (g_screen_width - chars * w) / 2;
    gk_draw_frame(Box{i16(x1), 0, i16(x1 + chars * w - 1), i16(rows * h - 1)}, g_colours.menu_text, g_colours.menu_back,
                  1);
    return x1;
}

// Where the text of the last prompt box begins: the box put its field two
// cells after the prompt's last non-blank character.
static int prompt_text_x(const char *prompt) {
    // Trailing blanks are skipped and the text is placed last + 2 cells before the field: for "ab
    // ", last is 1 and the text starts 3 cells before the field. The loop stops at index 0, so an
    // all-blank prompt still counts its first character.
    int last = static_cast<int>(std::strlen(prompt)) - 1;
    while (last > 0 && prompt[last] == ' ') --last;
    return g_prompt_field_x[0] - (last + 2) * g_char_width;
}

// The position (in characters from the prompt's start) of the gap that
// begins `after` characters past the first `mark` of the prompt.
static int gap_after(const char *prompt, char mark, int after) {
    // The mark must occur in the prompt; every caller passes a literal formula that contains it.
    const char *p = std::strchr(prompt, mark);
    return static_cast<int>(p - prompt) + after;
}

// One gap of a formula in the conversational mode: edited until the value
// typed (or clicked: the shortcut) answers `expected`. 1 when answered, 0
// when the student gave up in the solve-mode menu; any other change of
// mode ends it with 1 too (the caller looks at the mode).
static int ask_value(int y, int x, int width, int decimals, float expected, Box shortcut) {
    // The shortcut and its value are set again before each edit, and `typed` starts at 0. A wrong
    // value beeps and the edit starts over, so only a value that pertg_same_value accepts, a
    // give-up, or a change of mode ends the loop.
    for (;;) {
        g_field_shortcut_box = shortcut;
        g_field_shortcut_real = expected;
        float typed = 0;
        g_help_context = GK_HELP_FORMULA_VALUE;
        gk_edit_real_inline(&typed, y, x, width, decimals);
        if (g_field_end_key == gk_key::ESC) {
            if (!gs_solve_mode_menu()) return 0;
            if (mode() != GS_MODE_CONVERSATIONAL) return 1;
            continue;
        }
        if (pertg_same_value(typed, expected)) return 1;
        gk_beep_warning();
    }
}

// One row of sums: the expected times (variances false) or the variances
// of the chosen path, and their total. 0 when the student gave up.
static int sum_row(bool variances) {
    const int w = g_char_width, h = g_char_height, k = g_pertg_path_length;
    // Each term takes 6 cells; the 56-cell minimum leaves room for the heading text. For example,
    // 3 terms need 36 cells and get 56, while 7 terms get 60.
    const int x1 = bottom_frame(std::max(6 * k + 18, 56), 4);
    write_text(2 * h, x1 + 3 * w,
               variances ? "Policz wariancję czasu realizacji przedsięwzięcia:"_mz
                         : "Policz oczekiwany czas realizacji przedsięwzięcia:"_mz);
    // The row is 6k + 12 cells wide: 4 for the label, 6 per term (a 5-cell gap then "+"), " =" at
    // 6k + 3, and a 6-cell total at 6k + 6. With k = 2 the gaps start at 4 and 10, "+" is at 9, "
    // =" at 15, and the total fills 18 to 23.
    const int x = (g_screen_width - (6 * k + 12) * w) / 2, y = h;
    if (variances) write_text(y, x, "σ²="_mz);
    else {
        write_text(y, x, "t =");
        bar_over(x, y, g_colours.menu_text);
    }
    for (int i = 0; i + 1 < k; ++i) write_text(y, x + (4 + 6 * i + 5) * w, "+");
    write_text(y, x + (6 * k + 3) * w, " =");
    const int decimals = variances ? g_variance_decimals : g_te_decimals;
    for (int i = 0; i < k; ++i) {
        const PertArcResult &r = g_pertg_results[g_pertg_path[i]];
        const float value = variances ? r.variance : r.te;
        const int gap = x + (4 + 6 * i) * w;
        // The mode is checked for each term. After a switch inside ask_value from conversational
        // to automatic, this same term is written and the rest follow automatically. Final mode
        // returns at once and leaves the row unfinished.
        if (mode() == GS_MODE_CONVERSATIONAL &&
            !ask_value(y, gap, 5, decimals, value, variances ? r.variance_box : r.te_box))
            return 0;
        if (mode() == GS_MODE_FINAL) return 1;
        if (mode() == GS_MODE_AUTOMATIC) write_value(y, gap, "%*.*f", 5, decimals, value);
    }
    // The total is written only after every term, in each mode except final.
    write_value(y, x + (6 * k + 6) * w, "%*.*f", 6, decimals, variances ? g_pertg_variance : g_pertg_project_time);
    if (!pause()) {
        gk_show_prompt("");
        return 0;
    }
    return 1;
}

int pertg_sum_steps() {
    // Each row can change the mode, so final mode is checked before and after each row.
    if (mode() == GS_MODE_FINAL) return 1;
    if (!sum_row(false)) return 0;
    if (mode() == GS_MODE_FINAL) return 1;
    if (!sum_row(true)) return 0;
    if (mode() == GS_MODE_FINAL) return 1;
    gk_show_prompt("");
    // Level 0 draws three legend rows: T, the variance and sigma.
    pertg_show_legend(0);
    return 1;
}

// The screen after a table: the network, the question's message, the
// chosen path and the legend.
static void back_to_network(const char *message, int legend) {
    // Redraws the whole solve screen, which also covers what the prompt boxes drew over the
    // network.
    pertg_show_solve_screen();
    gk_show_message(message);
    pertg_draw_critical_path();
    pertg_show_legend(legend);
}

// Conversational mode: the two-line prompt with the keypad and its value
// typed (help 105, the field ending when full) from 0 until it lies in
// lo ... hi. Esc opens the solve-mode menu: giving up there closes the
// keypad and gives 0; a switch to another mode takes `fallback`. 1 with
// the keypad closed.
static int type_value(const char *ask, const char *range, float *value, float lo, float hi, GkNumberField field,
                      float fallback) {
    // A zero result from gk_edit_real leads to the solve-mode menu. Giving up there returns 0.
    // Another mode stores `fallback`. Staying in conversational mode edits again from 0.
    gk_prompt_box2_keypad(ask, range);
    field.end_when_full = true;
    for (;;) {
        *value = 0;
        g_help_context = GK_HELP_NUMBER_FIELD;
        if (gk_edit_real(value, g_prompt_field_y[0], g_prompt_field_x[0], lo, hi, field)) break;
        if (!gs_solve_mode_menu()) {
            gk_keypad_close();
            return 0;
        }
        if (mode() != GS_MODE_CONVERSATIONAL) {
            *value = fallback;
            break;
        }
    }
    gk_keypad_close();
    return 1;
}

// The deadline of the first question, typed or taken as T + 1.645 sigma.
// 0 when the student gave up.
static int ask_deadline() {
    // The bounds are rounded to the shown decimals and their texts are the ones printed, so the
    // range shown matches the range enforced; strspn removes the leading blanks from those texts.
    const float t0 = pertg_default_deadline();
    char low[GK_TEXT_BUFFER_SIZE], high[GK_TEXT_BUFFER_SIZE];
    const float lo = gk_round_real(pertg_deadline_low(), low, 6, g_te_decimals);
    const float hi = gk_round_real(pertg_deadline_high(), high, 6, g_te_decimals);
    char range[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(range, sizeof range, "   ( %s ≤ t ≤ %s )          ", low + std::strspn(low, " "),
                high + std::strspn(high, " "));
    const char *ask = "Podaj czas realizacji projektu       ";
    if (mode() == GS_MODE_CONVERSATIONAL) {
        if (!type_value(ask, range, &g_pertg_deadline, lo, hi, {.width = 6, .decimals = g_te_decimals}, t0)) return 0;
        // When a switch moved the solve to automatic mode, the default is shown in the field; in
        // final mode nothing is written.
        if (mode() == GS_MODE_AUTOMATIC)
            write_value(g_prompt_field_y[0], g_prompt_field_x[0], "%*.*f", 6, g_te_decimals, t0);
        return 1;
    }
    // In automatic mode the default is put in the box and shown, then the solve waits for a key.
    gk_prompt_box2(ask, range);
    g_pertg_deadline = t0;
    write_value(g_prompt_field_y[0], g_prompt_field_x[0], "%*.*f", 6, g_te_decimals, t0);
    return pause();
}

int pertg_deadline_steps() {
    // In final mode the default deadline is taken without any screen.
    if (mode() == GS_MODE_FINAL) {
        g_pertg_deadline = pertg_default_deadline();
        return 1;
    }
    if (!ask_deadline()) return 0;
    if (mode() == GS_MODE_FINAL) return 1;
    gk_keypad_close();
    gk_show_prompt("");
    // Level 1 adds a fourth legend row that shows the deadline.
    pertg_show_legend(1);

    if (pertg_sigma_is_zero()) {
        // Nothing to standardise and no table to read: the project takes
        // exactly T.
        gk_show_prompt("σ = 0 - czas realizacji projektu jest pewny"_mz);
        if (!pause()) {
            gk_show_prompt("");
            return 0;
        }
        gk_show_prompt("");
        if (mode() == GS_MODE_FINAL) return 1;
        back_to_network(MESSAGE_PROBABILITY, 1);
        return 1;
    }

    // The blanks are the gaps, each found by its mark: '(' for the deadline, '-' for T and '/' for
    // sigma.
    const char *formula = "Policz czas standaryzowany  (      -      )/              ";
    gk_prompt_box(formula);
    // x0 is the screen x where the prompt text begins, so gap positions counted in characters
    // become x0 + gap * width.
    const int w = g_char_width, y = g_prompt_field_y[0], x0 = prompt_text_x(formula);
    const int gaps[3] = {gap_after(formula, '(', 1), gap_after(formula, '-', 1), gap_after(formula, '/', 1)};
    const float values[3] = {g_pertg_deadline, g_pertg_project_time, g_pertg_sigma};
    const int decimals[3] = {g_te_decimals, g_te_decimals, g_sigma_decimals};
    // Each gap's click shortcut is a legend row: the deadline uses row 3, T row 0 and sigma row 2,
    // which matches the level-1 legend drawn above.
    const int legend_rows[3] = {3, 0, 2};
    for (int i = 0; i < 3; ++i) {
        if (mode() == GS_MODE_CONVERSATIONAL &&
            !ask_value(y, x0 + gaps[i] * w, 6, decimals[i], values[i], g_pertg_legend_rows[legend_rows[i]]))
            return 0;
        if (mode() == GS_MODE_FINAL) return 1;
        if (mode() == GS_MODE_AUTOMATIC) write_value(y, x0 + gaps[i] * w, "%*.*f", 6, decimals[i], values[i]);
    }
    // z is computed only after all three gaps; "=" goes 7 cells past the 6-wide sigma gap, and z
    // is written 2 cells further with two decimals.
    g_pertg_z = pertg_standardised(g_pertg_deadline);
    write_text(y, x0 + (gaps[2] + 7) * w, "=");
    write_value(y, x0 + (gaps[2] + 9) * w, "%*.*f", 5, 2, g_pertg_z);
    if (!pause()) {
        gk_show_prompt("");
        return 0;
    }
    gk_show_prompt("");
    if (mode() == GS_MODE_FINAL) return 1;
    // Converts z to a probability as a separate step; 0 means the student gave up.
    if (!pertg_point_probability(g_pertg_z)) return 0;
    if (mode() == GS_MODE_FINAL) return 1;
    back_to_network(MESSAGE_PROBABILITY, 1);
    return 1;
}

// The answer box of both questions: two labelled values.
static void result_box(const char *label1, const char *value1, const char *label2, const char *value2) {
    // label1 is placed on the upper row (2h) and label2 on the lower row (h), with values starting
    // at cell 28. Any single event closes the box, and Esc here does not open the menu.
    const int w = g_char_width, h = g_char_height;
    gk_show_prompt("");
    const int x1 = bottom_frame(36, 4);
    write_text(2 * h, x1 + 2 * w, label1);
    gk_draw_text(2 * h, x1 + 28 * w, value1, g_colours.select_text, g_colours.select_back);
    write_text(h, x1 + 2 * w, label2);
    gk_draw_text(h, x1 + 28 * w, value2, g_colours.select_text, g_colours.select_back);
    gk_wait_event();
    gk_show_prompt("");
}

void pertg_probability_result() {
    // The result is computed again from the deadline, so final mode, which skipped every step,
    // gets the same numbers.
    g_pertg_z = pertg_standardised(g_pertg_deadline);
    g_pertg_probability = pertg_probability_at(g_pertg_deadline);
    char t[GK_TEXT_BUFFER_SIZE], p[GK_TEXT_BUFFER_SIZE];
    std::snprintf(t, sizeof t, "%6.*f", g_te_decimals, static_cast<double>(g_pertg_deadline));
    std::snprintf(p, sizeof p, "%6.2f", static_cast<double>(g_pertg_probability));
    result_box("Czas realizacji projektu", t, "Prawdopodobieństwo "_mz, p);
}

// The probability of the second question, typed or taken as 0.95. 0 when
// the student gave up.
static int ask_probability() {
    // The range is fixed at 0.50 to 0.99; modes other than conversational take
    // PERTG_DEFAULT_PROBABILITY.
    const char *ask = "Podaj prawdopodobieństwo     "_mz;
    const char *range = "  ( 0.50 ≤ p ≤ 0.99 )        "_mz;
    if (mode() == GS_MODE_CONVERSATIONAL) {
        return type_value(ask, range, &g_pertg_probability, 0.50f, 0.99f, {.width = 4, .decimals = 2},
                          PERTG_DEFAULT_PROBABILITY);
    }
    gk_prompt_box2(ask, range);
    g_pertg_probability = PERTG_DEFAULT_PROBABILITY;
    write_value(g_prompt_field_y[0], g_prompt_field_x[0], "%*.*f", 4, 2, g_pertg_probability);
    return pause();
}

int pertg_probability_steps() {
    if (mode() == GS_MODE_FINAL) {
        g_pertg_probability = PERTG_DEFAULT_PROBABILITY;
        return 1;
    }
    if (!ask_probability()) return 0;
    gk_keypad_close();
    gk_show_prompt("");
    if (mode() == GS_MODE_FINAL) return 1;
    float z = 0;
    // z is kept in a local as well, and the factor targets below compare against that local value.
    if (!pertg_point_quantile(g_pertg_probability, &z)) return 0;
    g_pertg_z = z;
    if (mode() == GS_MODE_FINAL) return 1;
    back_to_network(MESSAGE_DEADLINE, 2);

    // The first gap begins 9 cells after the start of "projektu" (its 8 letters and one blank);
    // the other two begin 2 cells after '+' and '*'.
    const char *formula = "Policz czas realizacji projektu        +        *                ";
    gk_prompt_box(formula);
    const int w = g_char_width, y = g_prompt_field_y[0], x0 = prompt_text_x(formula);
    const int gap1 = static_cast<int>(std::strstr(formula, "projektu") - formula) + 9;
    const int gap2 = gap_after(formula, '+', 2), gap3 = gap_after(formula, '*', 2);
    const float T = g_pertg_project_time, sigma = g_pertg_sigma;
    if (mode() == GS_MODE_CONVERSATIONAL && !ask_value(y, x0 + gap1 * w, 6, g_te_decimals, T, g_pertg_legend_rows[0]))
        return 0;
    // The two factor gaps accept z and sigma in either order. The first typed value that matches
    // an unused target within PERTG_TOLERANCE claims that target. For example, with z 1.645 and
    // sigma 2.0, typing 2.0 first claims sigma, and then only 1.645 is accepted in the second gap.
    PertgFactorTarget z_target{g_pertg_legend_rows[3], z, 3, 0};
    PertgFactorTarget sigma_target{g_pertg_legend_rows[2], sigma, g_sigma_decimals, 0};
    const int factor_gaps[2] = {gap2, gap3};
    for (int i = 0; i < 2 && mode() == GS_MODE_CONVERSATIONAL; ++i) {
        for (;;) {
            float typed = 0;
            g_help_context = GK_HELP_FORMULA_VALUE;
            if (!pertg_edit_factor(&typed, y, x0 + factor_gaps[i] * w, 6, &z_target, &sigma_target)) {
                if (!gs_solve_mode_menu()) return 0;
                if (mode() != GS_MODE_CONVERSATIONAL) break;
                continue;
            }
            if (!z_target.used && std::fabs(static_cast<double>(typed) - z) < PERTG_TOLERANCE) {
                z_target.used = 1;
                break;
            }
            if (!sigma_target.used && std::fabs(static_cast<double>(typed) - sigma) < PERTG_TOLERANCE) {
                sigma_target.used = 1;
                break;
            }
            gk_beep_warning();
        }
    }
    if (mode() == GS_MODE_FINAL) return 1;
    // Automatic mode always fills the gaps in the fixed order T, z, sigma.
    if (mode() == GS_MODE_AUTOMATIC) {
        write_value(y, x0 + gap1 * w, "%*.*f", 6, g_te_decimals, T);
        write_value(y, x0 + gap2 * w, "%*.*f", 6, 3, z);
        write_value(y, x0 + gap3 * w, "%*.*f", 6, g_sigma_decimals, sigma);
    }
    write_text(y, x0 + (gap3 + 7) * w, "=");
    // The answer is T + z * sigma, computed by pertg_deadline_for and shown with the decimals of
    // the expected times.
    write_value(y, x0 + (gap3 + 9) * w, "%*.*f", 6, g_te_decimals, pertg_deadline_for(z));
    if (!pause()) {
        gk_show_prompt("");
        return 0;
    }
    gk_show_prompt("");
    return 1;
}

void pertg_deadline_result() {
    // Recomputed from the probability, so the final mode and the report get values even when the
    // steps were skipped.
    g_pertg_z = pertg_quantile(g_pertg_probability);
    g_pertg_deadline = pertg_deadline_for(g_pertg_z);
    char p[GK_TEXT_BUFFER_SIZE], t[GK_TEXT_BUFFER_SIZE];
    std::snprintf(p, sizeof p, "%6.2f", static_cast<double>(g_pertg_probability));
    std::snprintf(t, sizeof t, "%6.*f", g_te_decimals, static_cast<double>(g_pertg_deadline));
    result_box("Prawdopodobieństwo "_mz, p, "Czas realizacji projektu ", t);
}

int prog_solve() {
    // The option stays 0 until the menu answers.
    g_pertg_option = 0;
    pertg_compute();
    pertg_show_solve_screen();
    if (!pertg_show_critical_path()) return 0;

    g_solve_mode = GS_MODE_CONVERSATIONAL;
    g_help_context = GK_HELP_EDIT_SOLVE_MENU;
    g_pertg_option = static_cast<int16_t>(gk_popup_menu(5 * g_char_height - 1,
                                                        "1. Prawdopodobieństwo realizacji projektu w zadanym czasie|"
                                                        "2. Czas realizacji projektu z zadanym prawdopodobieństwem|"
                                                        "3. Rezygnacja z obliczeń"_mz,
                                                        1, "", 1, 0));
    // Item 3, or any other value that gk_popup_menu returns, ends the solve with 0.
    if (g_pertg_option != OPTION_PROBABILITY && g_pertg_option != OPTION_DEADLINE) return 0;
    gk_show_prompt("");
    if (g_pertg_option == OPTION_PROBABILITY) {
        gk_show_message(MESSAGE_PROBABILITY);
        // The header is written before the steps, so when the student gives up the files keep the
        // header and input data but get no trace or results.
        pertg_report_header();
        if (!pertg_sum_steps() || !pertg_deadline_steps()) return 0;
        pertg_probability_result();
        pertg_report_probability_trace();
    } else {
        gk_show_message(MESSAGE_DEADLINE);
        pertg_report_header();
        if (!pertg_sum_steps() || !pertg_probability_steps()) return 0;
        pertg_deadline_result();
        pertg_report_deadline_trace();
    }
    // The final results go to both streams.
    pertg_report_results();
    return 1;
}

void pertg_show_solve_screen() {
    // All arcs are drawn before any label, so each label's filled box covers the arcs beneath it.
    nd_clear_drawing_area(1);
    const PertTask &t = g_pertg_task;
    for (int i = 0; i < t.vertex_count; ++i) nd_draw_vertex(i);
    for (int k = 0; k < t.activity_count; ++k) nd_draw_arc(k, g_colours.drawing_ink, PL_GR_SOLID, 1);
    for (int k = 0; k < t.activity_count; ++k) pertg_draw_solve_label(k);
}

void pertg_draw_solve_label(int i) {
    PertActivity &a = g_pertg_task.activities[i];
    PertArcResult &r = g_pertg_results[i];
    const int n_events = g_pertg_task.vertex_count;
    // Events are numbered from 1; an activity with an event outside 1..vertex_count gets no label.
    if (a.start < 1 || a.start > n_events || a.end < 1 || a.end > n_events) return;
    const Vertex &s = g_pertg_task.vertices[a.start - 1];
    const Vertex &e = g_pertg_task.vertices[a.end - 1];
    const int w = g_char_width, h = g_char_height;
    // The label centre lies at fraction label_pos along the arc: with s.x 100, e.x 300 and
    // label_pos 0.5, px is 200.
    const int px = s.x + static_cast<int>(a.label_pos * static_cast<float>(e.x - s.x));
    const int py = s.y + static_cast<int>(a.label_pos * static_cast<float>(e.y - s.y));
    char te[GK_TEXT_BUFFER_SIZE], variance[GK_TEXT_BUFFER_SIZE];
    gk_round_real(r.te, te, 5, g_te_decimals);
    gk_round_real(r.variance, variance, 5, g_variance_decimals);
    const int n = static_cast<int>(std::strlen(a.name));
    const int v = static_cast<int>(std::max(std::strlen(te), std::strlen(variance)));
    // The width covers the name cells, the wider of the two value texts, and 8 pixels of padding.
    // te_box takes the upper half (py to py + h) and variance_box the lower half.
    const int width = (n + v) * w + 8;
    const int x1 = px - width / 2, x2 = x1 + width;
    a.label_box = Box{i16(x1), i16(py - h), i16(x2), i16(py + h)};
    r.te_box = Box{i16(x1 + n * w + 4), i16(py), i16(x2), i16(py + h)};
    r.variance_box = Box{i16(x1 + n * w + 4), i16(py - h), i16(x2), i16(py)};
    const Box &area = g_drawing_area;
    // Drawing is clipped to the drawing area so labels near its edge do not spill over.
    pl_gr_set_clip(area.x1, area.y1, area.x2, area.y2);
    const int ink = g_colours.drawing_ink;
    pl_gr_fill_box(x1, py - h, x2, py + h, g_colours.drawing_back);
    pl_gr_box(x1, py - h, x2, py + h, ink);
    pl_gr_box(r.te_box.x1, r.te_box.y1, r.te_box.x2, r.te_box.y2, ink);
    pl_gr_box(r.variance_box.x1, r.variance_box.y1, r.variance_box.x2, r.variance_box.y2, ink);
    pl_gr_text(x1 + 2, py - h / 2, a.name, ink);
    pl_gr_text(r.te_box.x1 + 2, r.te_box.y1, te, ink);
    pl_gr_text(r.variance_box.x1 + 2, r.variance_box.y1, variance, ink);
    pl_gr_reset_clip();
}

int pertg_show_critical_path() {
    if (!pertg_find_critical_path()) {
        gk_error_box("Nie można wyznaczyć ścieżki krytycznej"_mz);
        return 0;
    }
    gk_show_message(" Ścieżka krytyczna "_mz);
    pertg_draw_critical_path();
    return 1;
}

void pertg_draw_critical_path() {
    for (int i = 0; i < g_pertg_path_length; ++i) {
        nd_draw_arc(g_pertg_path[i], g_colours.highlight, PL_GR_SOLID, 2);
        pertg_draw_solve_label(g_pertg_path[i]);
    }
}

void pertg_text_with_bar(int x, int y, const char *text, int colour) {
    pl_gr_text(x, y, text, colour);
    bar_over(x, y, colour);
}

void pertg_show_legend(int level) {
    const int n = g_pertg_task.vertex_count;
    if (n < 1) return;
    const Vertex &last = g_pertg_task.vertices[n - 1];
    const double w = g_char_width, h = g_char_height, R = g_vertex_radius;
    const int rows = level == 0 ? 3 : 4;
    // The legend sits to the right of the last event and is centred on it vertically: 10.5 cells
    // wide, with 1.125h per row, so 3.375h tall for three rows and 4.5h for four.
    const int x1 = static_cast<int>(last.x + R + 0.375 * w);
    const int x2 = x1 + static_cast<int>(10.5 * w) - 1;
    const int y1 = static_cast<int>(last.y - (level == 0 ? 1.6875 : 2.25) * h);
    const int y2 = y1 + static_cast<int>((level == 0 ? 3.375 : 4.5) * h);
    const int row_height = static_cast<int>(1.125 * h);
    const int ink = g_colours.drawing_ink;
    pl_gr_fill_box(x1, y1, x2, y2, g_colours.drawing_back);
    pl_gr_box(x1, y1, x2, y2, ink);
    const int label_x = x1 + static_cast<int>(0.25 * w), value_x = label_x + static_cast<int>(3 * w) - 1;
    char text[GK_TEXT_BUFFER_SIZE];
    // All four boxes are reset first, so a row not drawn at this level keeps no old position; the
    // inverted box {0,0,-1,-1} contains no point under a test like take's.
    for (int k = 0; k < 4; ++k) g_pertg_legend_rows[k] = Box{0, 0, -1, -1};
    for (int k = 0; k < rows; ++k) {
        // Row 0 is at the top, and each later row lies one row height lower.
        const int top = y2 - k * row_height, bottom = top - row_height;
        if (k + 1 < rows) pl_gr_line(x1, bottom, x2, bottom, ink);
        g_pertg_legend_rows[k] = Box{i16(x1), i16(bottom), i16(x2), i16(top)};
        switch (k) {
        case 0:
            pertg_text_with_bar(label_x, bottom, "t =", ink);
            std::snprintf(text, sizeof text, "%7.*f", g_te_decimals, static_cast<double>(g_pertg_project_time));
            break;
        case 1:
            pl_gr_text(label_x, bottom, "σ²="_mz, ink);
            std::snprintf(text, sizeof text, "%7.*f", g_variance_decimals, static_cast<double>(g_pertg_variance));
            break;
        case 2:
            pl_gr_text(label_x, bottom, "σ ="_mz, ink);
            std::snprintf(text, sizeof text, "%7.*f", g_sigma_decimals, static_cast<double>(g_pertg_sigma));
            break;
        default:
            // Level 1 shows the deadline; other levels show z to three decimals.
            if (level == 1) {
                pl_gr_text(label_x, bottom, "t =", ink);
                std::snprintf(text, sizeof text, "%7.*f", g_te_decimals, static_cast<double>(g_pertg_deadline));
            } else {
                // "t =" with an "s" over its blank: the standardised time.
                pl_gr_text(label_x, bottom, "ts=", ink);
                std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(g_pertg_z));
            }
            break;
        }
        pl_gr_text(value_x, bottom, text, ink);
    }
}

int pertg_edit_factor(float *value, int y, int x, int width, PertgFactorTarget *first, PertgFactorTarget *second) {
    // Clamped so the width plus the NUL at cells[width] fits in the buffer.
    width = std::clamp(width, 1, GK_TEXT_BUFFER_SIZE - 1);
    char cells[GK_TEXT_BUFFER_SIZE];
    auto put = [&](float v, int decimals) {
        char text[GK_TEXT_BUFFER_SIZE];
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, static_cast<double>(v));
        // cells is padded or cut to exactly `width` characters.
        std::snprintf(cells, sizeof cells, "%-*.*s", width, width, text);
    };
    auto draw = [&] { gk_draw_text(y, x, cells, g_colours.select_text, g_colours.select_back); };
    const Box &p = g_placement_box;
    // The pointer starts at the centre of the placement box and may move over the whole screen.
    gk_mouse_show((p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2, Box{0, 0, i16(g_screen_width - 1), i16(g_screen_height - 1)});
    put(*value, first->decimals);
    draw();
    int cursor = 0;
    bool dot = false;
    // store writes one character at the cursor, blanks the rest of the field and advances the
    // cursor.
    auto store = [&](char c) {
        cells[cursor] = c;
        for (int i = cursor + 1; i < width; ++i) cells[i] = ' ';
        ++cursor;
        draw();
    };
    // A click inside an unused target's box puts that target's value in the field and ends the
    // edit like Enter; the caller marks the target used only after its comparison.
    auto take = [&](PertgFactorTarget *t) {
        if (t->used || g_mouse_x < t->box.x1 || g_mouse_x > t->box.x2 || g_mouse_y < t->box.y1 || g_mouse_y > t->box.y2)
            return false;
        put(t->value, t->decimals);
        return true;
    };
    int key;
    for (;;) {
        gk_wait_event();
        key = g_last_key;
        if (key == gk_key::NONE) {
            // Only mouse event 1 counts; a click outside both targets beeps.
            if (g_mouse_event != 1) continue;
            if (take(first) || take(second)) {
                key = gk_key::ENTER;
                break;
            }
            gk_beep_warning();
            continue;
        }
        if (key == gk_key::ENTER || key == gk_key::ESC || key == gk_key::END) break;
        if (key == gk_key::BACKSPACE) {
            if (cursor > 0) {
                --cursor;
                // Erasing the point allows a new one.
                if (cells[cursor] == '.') dot = false;
                cells[cursor] = ' ';
                draw();
            }
        } else if (key == '+' || key == '-') {
            // A sign is taken only as the first character.
            if (cursor == 0) store(static_cast<char>(key));
        } else if (key == '.') {
            if (!dot) {
                // A point at the start is preceded by 0 when the field has room for both; with
                // width 1 the point is ignored.
                if (cursor == 0 && width >= 2) store('0');
                if (cursor > 0 && cursor < width) {
                    store('.');
                    dot = true;
                }
            }
        } else if (key >= '0' && key <= '9' && cursor < width) {
            store(static_cast<char>(key));
        }
        // A full field ends the edit as if Enter were pressed.
        if (cursor == width) {
            key = gk_key::ENTER;
            break;
        }
    }
    g_field_end_key = static_cast<int16_t>(key);
    cells[width] = '\0';
    *value = std::strtof(cells, nullptr);
    // A value exactly equal to a target's is redrawn with that target's decimals; any other value
    // keeps the text as typed.
    if (*value == first->value) put(*value, first->decimals);
    else if (*value == second->value) put(*value, second->decimals);
    draw();
    gk_mouse_hide(0, 0);
    g_help_context = GK_HELP_NONE;
    // g_field_end_key records the ending key; only Esc gives 0, while Enter, End, a click or a
    // full field give 1.
    return key == gk_key::ESC ? 0 : 1;
}
