/*
 * Leads a student through the critical path method on the drawn network: forward pass, project
 * duration, backward pass, marking the critical activities, then the results table. prog_solve
 * picks the method, offering a menu only for time-cost tasks, and cpmg_solve_cpm computes every
 * time first, so each later question only checks or shows an answer already known. Every question
 * follows g_solve_mode: conversational asks and checks, automatic shows the answer and waits,
 * final says nothing. Esc opens the mode menu, and a refusal there ends the whole solve.
 * g_times[i].step_state (0 to 4) tells cpmg_draw_time_label which of an activity's four times its
 * label may show yet, and g_step_marks holds the activities done in the current pass.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cm_text.h"
#include "cpmg.h"
#include "cpmg_exact.h"
#include "graphics.h"
#include "graphicshell.h"
#include "mazovia.h"
#include "nd_pick.h"

namespace {

// Which of the four times in a label is drawn inverted; cpmg_draw_time_label compares its argument
// with the values passed to each pair.
enum HighlightedValue { NO_VALUE = 0, ES_VALUE = 1, EF_VALUE = 2, LS_VALUE = 3, LF_VALUE = 4 };

// Truncates toward zero, so pixel coordinates built from fractions of a character lose their
// fraction.
int16_t i16(double v) { return static_cast<int16_t>(v); }

// True when the network is drawn during the solve; the final mode only writes the report.
bool shows() { return g_solve_mode == GS_MODE_CONVERSATIONAL || g_solve_mode == GS_MODE_AUTOMATIC; }

void close_question() {
    gk_keypad_close();
    gk_show_prompt("");
}

// One number of a step in the current mode: typed and checked
// (conversational), shown until the student goes on (automatic), or
// nothing (final). Esc opens the mode menu and the question goes on in the
// mode chosen. 0 when the student gave the solve up.
int ask_value(const char *prompt, float value) {
    // The loop asks the same value again in whatever mode the mode menu left, e.g. Esc in
    // automatic mode followed by choosing conversational makes the student type the number.
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) return 1;
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            gk_keypad_close();
            gk_prompt_box(prompt);
            // The value is cut to an int for display, while a typed answer is compared with the
            // float itself through cpmg_equal.
            gk_show_int(static_cast<int>(value), g_prompt_field_y[0], g_prompt_field_x[0], 4, g_colours.select_text,
                        g_colours.select_back);
            gk_wait_event();
            // Any event other than Esc, key or click, accepts the shown value.
            if (g_last_key != gk_key::ESC) return 1;
            if (!cpmg_mode_menu()) return 0;
            continue;
        }
        gk_prompt_box_keypad(prompt);
        int16_t answer = 0;
        g_help_context = GK_HELP_NUMBER_ANSWER;
        // Answers are limited to 0..CPMG_MAX_ANSWER in four columns; a false return from the edit
        // goes to the mode menu instead of checking.
        if (!gk_edit_int(&answer, g_prompt_field_y[0], g_prompt_field_x[0], 0, CPMG_MAX_ANSWER, {.width = 4})) {
            if (!cpmg_mode_menu()) {
                gk_keypad_close();
                return 0;
            }
            continue;
        }
        // A wrong answer shows an error and the loop asks again, so the step cannot pass without
        // the right number or a change of mode.
        if (cpmg_equal(answer, value)) return 1;
        gk_error_box("Twoja odpowiedź nie jest poprawna"_mz);
    }
}

// The activity of a step: picked by the student (checked by `allowed`),
// pointed at by the program, or the program's own without a word. -1 when
// the student gave the solve up.
int choose_activity(int own, int (*allowed)(int)) {
    // own is the program's next choice; in automatic mode it is pointed at and returned after any
    // mode menu, unless the menu refuses.
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) return own;
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            cpmg_point_at_activity("Wskaż rozpatrywaną czynność"_mz, own);
            if (g_last_key == gk_key::ESC && !cpmg_mode_menu()) return -1;
            return own;
        }
        g_help_context = GK_HELP_ACTIVITY_CONSIDERED;
        const int a = prog_pick_arc("Wskaż rozpatrywaną czynność"_mz);
        if (a < 0) {
            // No arc picked and Enter pressed: the pick just starts again; any other way out opens
            // the mode menu.
            if (g_last_key == gk_key::ENTER) continue;
            if (!cpmg_mode_menu()) return -1;
            continue;
        }
        // allowed decides which arcs may be taken at this step; a rejected pick stays in the loop.
        if (allowed(a)) return a;
        gk_error_box("Twój wybór nie jest poprawny"_mz);
    }
}

// Activity indices are 0-based; event numbers are 1-based, as vertices[event - 1] shows.
const CpmActivity &activity(int i) { return g_cpm_task.activities[i]; }
int event_count() { return g_cpm_task.vertex_count; }
int activity_count() { return g_cpm_task.activity_count; }

// One forward step: an activity is chosen, then its earliest start and earliest finish are asked.
// The choice goes into g_chosen_activity, which forward_pass reads back. While asking, the label
// shows the duration inverted and every predecessor, an activity ending at this one's start event,
// shows its earliest finish inverted, the numbers the answer is built from; at event 1 its time 0
// is inverted instead.
int forward_step() {
    const int i = choose_activity(cpmg_forward_choice(), cpmg_forward_allowed);
    if (i < 0) return 0;
    g_chosen_activity = static_cast<int16_t>(i);
    const int start = activity(i).start;
    if (shows()) {
        nd_draw_arc(i, g_colours.highlight, 0, 1);
        cpmg_draw_time_label(i, 1, NO_VALUE);
        for (int k = 0; k < activity_count(); ++k)
            if (activity(k).end == start) cpmg_draw_time_label(k, 0, EF_VALUE);
        if (start == 1) cpmg_draw_event_time(1, 1);
    }
    int ok = ask_value("Moment najwcześniejszego rozpoczęcia czynności    "_mz, g_times[i].earliest_start);
    if (ok) {
        // State 1 lets the label show the earliest start just given, with a blank where the
        // earliest finish is still being asked.
        g_times[i].step_state = 1;
        if (shows()) cpmg_draw_time_label(i, 1, NO_VALUE);
        ok = ask_value("Moment najwcześniejszego zakończenia czynności    "_mz, g_times[i].earliest_finish);
    }
    if (!ok) return 0;
    // Un-inverts event 1's time; this runs in every mode, not only when shows() is true.
    if (start == 1) cpmg_draw_event_time(1, 0);
    close_question();
    return 1;
}

// Mirror of forward_step: successors, the activities starting at this one's end event, get their
// latest start inverted, the last event shows the project time, and latest finish is asked before
// latest start.
int backward_step() {
    const int i = choose_activity(cpmg_backward_choice(), cpmg_backward_allowed);
    if (i < 0) return 0;
    g_chosen_activity = static_cast<int16_t>(i);
    const int end = activity(i).end;
    if (shows()) {
        nd_draw_arc(i, g_colours.highlight, 0, 1);
        cpmg_draw_time_label(i, 1, NO_VALUE);
        for (int k = 0; k < activity_count(); ++k)
            if (activity(k).start == end) cpmg_draw_time_label(k, 0, LS_VALUE);
        if (end == event_count()) cpmg_draw_event_time(end, 1);
    }
    int ok = ask_value("Moment najpóźniejszego zakończenia czynności    "_mz, g_times[i].latest_finish);
    if (ok) {
        // State 3 adds the label's second row with the latest finish and a blank latest start.
        g_times[i].step_state = 3;
        if (shows()) cpmg_draw_time_label(i, 1, NO_VALUE);
        ok = ask_value("Moment najpóźniejszego rozpoczęcia czynności    "_mz, g_times[i].latest_start);
    }
    if (!ok) return 0;
    if (end == event_count()) cpmg_draw_event_time(end, 0);
    close_question();
    return 1;
}

void clear_marks() { std::fill(std::begin(g_step_marks), std::end(g_step_marks), 0); }

// Runs activity_count forward steps, one activity each, and returns 0 at the first abandoned step.
// Every label is first redrawn from its current state, so no inversion from earlier remains.
int forward_pass() {
    if (shows()) {
        for (int i = 0; i < activity_count(); ++i) cpmg_draw_time_label(i, 0, NO_VALUE);
        cpmg_draw_event_time(1, 0);
    }
    cpmg_report_forward_heading();
    if (shows()) gk_show_message(" Krok do przodu "_mz);
    clear_marks();
    for (int step = 0; step < activity_count(); ++step) {
        if (!forward_step()) return 0;
        const int i = g_chosen_activity;
        cpmg_report_forward_step(i);
        // State 2 shows both earliest times; the arc returns to ink and the predecessor labels
        // lose their inversion.
        g_times[i].step_state = 2;
        g_step_marks[i] = 1;
        if (shows()) {
            nd_draw_arc(i, g_colours.drawing_ink, 0, 1);
            cpmg_draw_time_label(i, 0, NO_VALUE);
            for (int k = 0; k < activity_count(); ++k)
                if (activity(k).end == activity(i).start) cpmg_draw_time_label(k, 0, NO_VALUE);
        }
    }
    return 1;
}

// Asks the project time with the earliest finishes of the activities ending at the last event
// inverted as its sources. The final mode returns right after the report, so nothing is drawn
// there.
int project_duration() {
    cpmg_report_project_time();
    if (g_solve_mode == GS_MODE_FINAL) return 1;
    const int n = event_count();
    for (int k = 0; k < activity_count(); ++k)
        if (activity(k).end == n) cpmg_draw_time_label(k, 0, EF_VALUE);
    const int ok = ask_value("Podaj najkrótszy czas realizacji przedsięwzięcia     "_mz, g_project_time);
    if (!ok) return 0;
    close_question();
    for (int k = 0; k < activity_count(); ++k)
        if (activity(k).end == n) cpmg_draw_time_label(k, 0, NO_VALUE);
    return 1;
}

// Same shape as forward_pass, with g_step_marks cleared again for this pass; labels keep their
// forward state 2 until each step raises them.
int backward_pass() {
    if (shows()) cpmg_draw_event_time(event_count(), 0);
    cpmg_report_backward_heading();
    if (shows()) gk_show_message(" Krok do tyłu "_mz);
    clear_marks();
    for (int step = 0; step < activity_count(); ++step) {
        if (!backward_step()) return 0;
        const int i = g_chosen_activity;
        cpmg_report_backward_step(i);
        g_times[i].step_state = 4;
        g_step_marks[i] = 1;
        if (shows()) {
            nd_draw_arc(i, g_colours.drawing_ink, 0, 1);
            cpmg_draw_time_label(i, 0, NO_VALUE);
            for (int k = 0; k < activity_count(); ++k)
                if (activity(k).start == activity(i).end) cpmg_draw_time_label(k, 0, NO_VALUE);
        }
    }
    return 1;
}

// A slack within CPMG_TOLERANCE of zero counts as critical, so float rounding in the computed
// times does not hide a critical activity.
bool is_critical(int i) { return std::fabs(static_cast<double>(g_times[i].slack)) < CPMG_TOLERANCE; }

// In conversational mode the student clicks critical activities until a pick ends with no arc;
// that ending succeeds only once every critical activity is marked, and picking a marked one again
// changes nothing. The other modes, or a switch to them through the mode menu, draw all critical
// arcs at once.
int critical_marking() {
    clear_marks();
    if (shows()) gk_show_message(" Czynności krytyczne "_mz);
    while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
        g_help_context = GK_HELP_CRITICAL_ACTIVITIES;
        const int a = prog_pick_arc("Wskaż czynności krytyczne"_mz);
        if (a < 0) {
            if (g_last_key == gk_key::ESC) {
                if (!cpmg_mode_menu()) return 0;
                continue;
            }
            bool missing = false;
            // missing turns true at the first critical activity the student has not marked.
            for (int k = 0; k < activity_count(); ++k) missing = missing || (!g_step_marks[k] && is_critical(k));
            if (!missing) {
                gk_show_prompt("");
                // This return skips cpmg_draw_critical; the network keeps the arcs the student
                // highlighted.
                return 1;
            }
            gk_error_box("Nie oznaczono wszystkich czynności krytycznych"_mz);
            continue;
        }
        if (is_critical(a)) {
            nd_draw_arc(a, g_colours.highlight, 0, 1);
            cpmg_draw_time_label(a, 0, NO_VALUE);
            g_step_marks[a] = 1;
        } else {
            gk_error_box("Twój wybór nie jest poprawny"_mz);
        }
    }
    cpmg_draw_critical();
    if (g_solve_mode == GS_MODE_AUTOMATIC) {
        gk_wait_event();
        if (g_last_key == gk_key::ESC && !cpmg_mode_menu()) return 0;
    }
    gk_show_prompt("");
    return 1;
}

// Alternates table and network: cpmg_results_table waits on the table and then redraws the
// network, and the second wait is on the network; Enter or a click at either wait shows the table
// again, Esc at either ends.
void show_results() {
    g_help_context = GK_HELP_FINAL_RESULTS;
    cpmg_show_optimum_message();
    while (cpmg_results_table(1) && cpmg_wait_enter_esc_click()) {
    }
    g_help_context = GK_HELP_NONE;
}

// Text of the table's rows from the top of a panel `rows` rows high.
int row_y(int rows, int r) { return (rows - 1 - r) * g_char_height; }

}  // namespace

// ---------------------------------------------------------------------------
// Shared by the solve screens.

int cpmg_mode_menu() { return gs_solve_mode_menu(); }

void cpmg_show_optimum_message() { gk_show_message(" Rozwiązanie optymalne "_mz); }

// Returns 0 for Esc and 1 for Enter or for g_mouse_event equal to 1 with no key; every other event
// is ignored.
int cpmg_wait_enter_esc_click() {
    for (;;) {
        gk_wait_event();
        if (g_last_key == gk_key::ESC) return 0;
        if (g_last_key == gk_key::ENTER || (g_last_key == gk_key::NONE && g_mouse_event == 1)) return 1;
    }
}

// Clears what a table panel covered: the drawing area from a.y1 up to panel_top, capped at a.y2,
// then redraws the area's border half a character inside. A panel_top below a.y1 leaves the fill
// out.
void cpmg_close_panel(int panel_top) {
    gk_show_prompt("");
    const int h = g_char_height, w = g_char_width;
    const Box &a = g_drawing_area;
    if (panel_top >= a.y1) pl_gr_fill_box(a.x1, a.y1, a.x2, std::min<int>(panel_top, a.y2), g_colours.drawing_back);
    pl_gr_box(a.x1 + w / 2, a.y1 + h / 2, a.x2 - w / 2, a.y2 - h / 2, g_colours.drawing_ink);
}

// ---------------------------------------------------------------------------
// Drawing.

void cpmg_draw_time_label(int i, int duration_highlighted, int highlighted_value) {
    // Two rows: the name over the duration at the left, then (ES,EF) on the name row and (LS,LF)
    // on the duration row. step_state decides what is filled: 0 duration only, 1 ES with a
    // one-space EF, 2 both earliest, 3 adds LF with a blank LS, 4 all four. From state 3 each
    // column is padded to the wider of its two values so the rows line up. The box, centred on the
    // label point, is stored in label_box.
    const CpmActivityTimes &r = g_times[i];
    const CpmActivity &a = activity(i);
    const int cw = g_char_width, ch = g_char_height;
    const int state = r.step_state;
    char d[16], es[16] = "", ef[16] = "", ls[16] = "", lf[16] = "";
    std::snprintf(d, sizeof d, "%1.0f", r.duration);
    if (state >= 1) {
        char es_plain[16], ef_plain[16] = " ", ls_plain[16] = "", lf_plain[16] = "";
        std::snprintf(es_plain, sizeof es_plain, "%1.0f", r.earliest_start);
        if (state >= 2) std::snprintf(ef_plain, sizeof ef_plain, "%1.0f", r.earliest_finish);
        if (state >= 3) std::snprintf(lf_plain, sizeof lf_plain, "%1.0f", r.latest_finish);
        if (state >= 4) std::snprintf(ls_plain, sizeof ls_plain, "%1.0f", r.latest_start);
        // Example in state 3 with ES 3, EF 8, LF 10: ws = 1 and wf = 2, so es is "3", ef " 8", lf
        // "10" and ls one space, drawing (3, 8) over ( ,10).
        const int ws = static_cast<int>(std::max(std::strlen(es_plain), std::strlen(ls_plain)));
        const int wf = static_cast<int>(std::max(std::strlen(ef_plain), std::strlen(lf_plain)));
        if (state >= 3) {
            std::snprintf(es, sizeof es, "%*.0f", ws, r.earliest_start);
            std::snprintf(ef, sizeof ef, "%*.0f", wf, r.earliest_finish);
            std::snprintf(lf, sizeof lf, "%*.0f", wf, r.latest_finish);
            if (state >= 4) std::snprintf(ls, sizeof ls, "%*.0f", ws, r.latest_start);
            else std::snprintf(ls, sizeof ls, "%*s", ws, "");
        } else {
            std::snprintf(es, sizeof es, "%s", es_plain);
            std::snprintf(ef, sizeof ef, "%s", ef_plain);
        }
    }
    const int ld = static_cast<int>(std::strlen(d));
    const int les = static_cast<int>(std::strlen(es)), lef = static_cast<int>(std::strlen(ef));
    // Three extra columns hold the parentheses and the comma; duration 5, ES 12, EF 17 gives w = 1
    // + 2 + 2 + 3 = 8.
    const int w = state != 0 ? ld + les + lef + 3 : ld;
    int lx, ly;
    cpmg_label_point(i, &lx, &ly);
    const int H = lx - w * cw / 2;
    Box &b = g_cpm_task.activities[i].label_box;
    b = {i16(H - 0.25 * cw - 1), i16(ly - 1.125 * ch - 1), i16(H + (w + 0.25) * cw), i16(ly + 1.125 * ch)};
    cpmg_label_frame(b);
    const int ink = g_colours.drawing_ink, back = g_colours.drawing_back;
    auto text = [&](int x, int y, const char *s, bool inverted) {
        // Inverted text swaps ink and background; gk_draw_text_at_point takes y before x.
        if (inverted) gk_draw_text_at_point(y, x, s, back, ink);
        else pl_gr_text(x, y, s, ink);
    };
    // Centres the name over the duration: with a two-digit duration it starts half a character to
    // the right.
    text(H + (ld - 1) * cw / 2, ly, a.name, false);
    text(H, ly - ch, d, duration_highlighted != 0);
    if (state == 0) return;
    const int x_open = H + ld * cw, x_first = x_open + cw, x_comma = x_first + les * cw, x_second = x_comma + cw,
              x_close = x_second + lef * cw;
    auto pair = [&](int y, const char *first, const char *second, int first_value, int second_value) {
        text(x_open, y, "(", false);
        text(x_first, y, first, highlighted_value == first_value);
        text(x_comma, y, ",", false);
        text(x_second, y, second, highlighted_value == second_value);
        text(x_close, y, ")", false);
    };
    pair(ly, es, ef, ES_VALUE, EF_VALUE);
    if (state >= 3) pair(ly - ch, ls, lf, LS_VALUE, LF_VALUE);
}

// Draws the time of event 1, always 0, or of the last event, the project time, beside its vertex;
// other events return at once. The last event's box sits right of the circle and event 1's left of
// it, a one-event network counting as event 1. Highlighted fills the box with ink and writes in
// the background colour.
void cpmg_draw_event_time(int event, int highlighted) {
    const int n = event_count();
    if (event != 1 && event != n) return;
    char text[16];
    if (event == 1) std::snprintf(text, sizeof text, "0");
    else std::snprintf(text, sizeof text, "%1.0f", g_project_time);
    const Vertex &v = g_cpm_task.vertices[event - 1];
    const int cw = g_char_width, ch = g_char_height, R = g_vertex_radius;
    const int len = static_cast<int>(std::strlen(text));
    const int x = event == n && event != 1 ? v.x + R + cw / 2 : static_cast<int>(v.x - R - (len + 1.5) * cw);
    const Box b = {i16(x), i16(v.y - R), i16(x + (len + 1) * cw), i16(v.y + R)};
    const int ink = g_colours.drawing_ink, back = g_colours.drawing_back;
    if (highlighted) {
        pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, ink);
        pl_gr_text(x + cw / 2, v.y - ch / 2, text, back);
    } else {
        cpmg_label_frame(b);
        pl_gr_text(x + cw / 2, v.y - ch / 2, text, ink);
    }
}

// Redraws the solved network: every vertex, critical arcs in the highlight colour and the rest in
// ink, all labels in their current state and both end event times.
void cpmg_draw_critical() {
    for (int k = 0; k < event_count(); ++k) nd_draw_vertex(k);
    for (int i = 0; i < activity_count(); ++i)
        nd_draw_arc(i, is_critical(i) ? g_colours.highlight : g_colours.drawing_ink, 0, 1);
    for (int i = 0; i < activity_count(); ++i) cpmg_draw_time_label(i, 0, NO_VALUE);
    cpmg_draw_event_time(1, 0);
    cpmg_draw_event_time(event_count(), 0);
}

// Shows the results panel and waits: form 1 prints g_times as whole numbers, any other form prints
// the exact values of g_cpmg_exact and the extra cost. The panel is then cleared and the matching
// network redrawn; the return is 1 for Enter or a click, 0 for Esc.
int cpmg_results_table(int form) {
    const int m = activity_count();
    const int cw = g_char_width, ch = g_char_height;
    // Rows: margin, two heading rows, a rule, m activities, a second rule, the summary and a
    // bottom margin, 80 columns centred. For m = 5, rows = 12 and the summary lands on row 10.
    const int rows = m + 7, width = 80 * cw, x1 = (g_screen_width - width) / 2;
    const int top = rows * ch - 1;
    cpmg_table_frame({i16(x1), 0, i16(x1 + width - 1), i16(top)});
    cpmg_table_text(x1 + 2 * cw, row_y(rows, 1),
                    " Czyn-    Czas      Najwcześn.moment    Najpóźniejszy moment           Czy  "_mz);
    cpmg_table_text(x1 + 2 * cw, row_y(rows, 2),
                    " ność  realizacji  rozpocz.   zakończ.   rozpocz.   zakończ.  Rezerwa  kryt."_mz);
    char line[160];
    cm_rule_text(line, "", 76, "");
    cpmg_table_text(x1 + 2 * cw, row_y(rows, 3), line);
    cpmg_table_text(x1 + 2 * cw, row_y(rows, 4 + m), line);
    for (int i = 0; i < m; ++i) {
        const CpmActivityTimes &r = g_times[i];
        if (form == 1)
            std::snprintf(line, sizeof line, "%s       %3.0f       %4.0f       %4.0f       %4.0f       %4.0f     %4.0f    %s",
                          activity(i).name, r.duration, r.earliest_start, r.earliest_finish, r.latest_start,
                          r.latest_finish, r.slack, r.critical);
        else
        {
            const CpmgExact &x = g_cpmg_exact;
            std::snprintf(line, sizeof line, "%s    %s    %s    %s    %s    %s  %s    %s", activity(i).name,
                          cpmg_exact_text(x.duration[i], 6, 3).c_str(),
                          cpmg_exact_text(x.earliest_start[i], 7, 3).c_str(),
                          cpmg_exact_text(x.earliest_finish[i], 7, 3).c_str(),
                          cpmg_exact_text(x.latest_start[i], 7, 3).c_str(),
                          cpmg_exact_text(x.latest_finish[i], 7, 3).c_str(),
                          cpmg_exact_text(x.slack[i], 7, 3).c_str(), r.critical);
        }
        cpmg_table_text(x1 + 5 * cw, row_y(rows, 4 + i), line);
    }
    if (form == 1) {
        MZ_SNPRINTF(line, sizeof line, "Czas realizacji przedsięwzięcia : %4.0f", g_project_time);
        cpmg_table_text(x1 + 21 * cw, row_y(rows, 5 + m), line);
    } else {
        const int n = g_cpm_task.vertex_count;
        // The event index is clamped to 0..CPMG_MAX_EVENTS before earliest is read.
        MZ_SNPRINTF(line, sizeof line, "Czas realizacji przedsięwzięcia : %s          Koszt dodatkowy : %s",
                    cpmg_exact_text(g_cpmg_exact.earliest[std::clamp(n, 0, CPMG_MAX_EVENTS)], 5, 2).c_str(),
                    cpmg_exact_text(g_cpmg_exact.extra_cost, 8, 3).c_str());
        cpmg_table_text(x1 + 2 * cw, row_y(rows, 5 + m), line);
    }
    const int go_on = cpmg_wait_enter_esc_click();
    cpmg_close_panel(top);
    cpmg_show_optimum_message();
    if (form == 1) cpmg_draw_critical();
    else cpmg_draw_lp_network();
    return go_on;
}

// ---------------------------------------------------------------------------
// The solve.

int cpmg_solve_cpm() {
    // Every time is computed before drawing, so each question below has its answer ready. The four
    // stages run in order and the first that returns 0 ends the solve with no results or report.
    cpmg_set_durations(0);
    cpmg_compute_times();
    nd_clear_drawing_area(1);
    nd_redraw_network();
    gk_show_prompt("");
    if (!forward_pass() || !project_duration() || !backward_pass() || !critical_marking()) return 0;
    show_results();
    cpmg_report_cpm_results();
    return 1;
}

// Each solve starts in conversational mode with method 1, the critical path method.
int prog_solve() {
    g_solve_mode = GS_MODE_CONVERSATIONAL;
    g_cpm_method = 1;
    // What the analyses read follows the task as it was restored for this
    // solve, not whatever an abandoned dialogue left in the working copy.
    cpmg_compute_crash_data();
    // Only time-cost tasks offer the time and cost analyses; other tasks always get the critical
    // path method. Choice 0 or 4, the abandon item, returns 0.
    if (g_cpm_task.time_cost == 1) {
        nd_redraw_network();
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        const int choice = gk_popup_menu(
            static_cast<int>(0.6 * g_screen_height),
            "1. Metoda ścieżki krytycznej|2. Analiza czasowa|3. Analiza kosztowa|4. Rezygnacja z obliczeń"_mz, 1, "", 1,
            0);
        if (choice == 0 || choice == 4) return 0;
        g_cpm_method = static_cast<int16_t>(choice);
    }
    cpmg_report_header();
    switch (g_cpm_method) {
    case 2:
        return cpmg_time_analysis();
    case 3:
        return cpmg_cost_analysis();
    default:
        return cpmg_solve_cpm();
    }
}
