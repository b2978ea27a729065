/*
 * Runs the time and cost analyses of a task: the analysis screen with four-cell labels, then
 * templates in which the student rebuilds the linear programme piece by piece (objective row, the
 * two constraints of each lettered activity, the limit row), then the solve and the result
 * screens. Each template follows g_solve_mode: conversational mode checks every pick and number
 * against the task and beeps at a wrong one, automatic mode fills the right answers in, and final
 * mode skips what is left. Esc opens the mode menu, which may switch the mode in the middle of a
 * template or give the solve up, and then the template returns 0. The limits set here are the ones
 * the solver builds its programme from.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cpmg.h"
#include "cpmg_exact.h"
#include "graphics.h"
#include "graphicshell.h"
#include "mazovia.h"
#include "nd_pick.h"

// 1 is the time analysis (objective x(n) -> min under a cost limit), 2 the cost analysis (the cost
// sum -> min under a time limit); here it chooses the screen's message.
int16_t g_analysis_kind = 1;
// Outside conversational mode the typed limits are replaced by the defaults left by
// cpmg_compute_default_limits.
int16_t g_time_limit = 0, g_default_time_limit = 0;
int16_t g_cost_limit = 0, g_default_cost_limit = 0;

namespace {

// The cast truncates toward zero: pixel coordinates computed in double become Box fields.
int16_t i16(double v) { return static_cast<int16_t>(v); }

const CpmActivity &activity(int i) { return g_cpm_task.activities[i]; }
int event_count() { return g_cpm_task.vertex_count; }
int activity_count() { return g_cpm_task.activity_count; }

// The activities named "A", "B", ... in turn, up to the first missing
// letter: the order of the templates.
int lettered(int order[CPMG_MAX_ACTIVITIES]) {
    int count = 0;
    for (int k = 0; k < activity_count(); ++k) {
        const char want[2] = {static_cast<char>('A' + k), 0};
        int found = -1;
        for (int i = 0; i < activity_count() && found < 0; ++i)
            if (std::strcmp(activity(i).name, want) == 0) found = i;
        if (found < 0) break;
        order[count++] = found;
    }
    return count;
}

// A template panel at the bottom: `cells` wide, centred in 0 .. avail - 1.
struct Panel {
    int x1;
    int height;
    int cell(int c) const { return x1 + c * g_char_width; }
};

// With 41 cells 8 pixels wide on a 640-pixel screen, x1 = (640 - 328) / 2 = 156.
Panel open_panel(int cells, int height, int avail) {
    Panel p{(avail - cells * g_char_width) / 2, height};
    // The templates sit in the prompt area and look like its boxes, so
    // that their input cells stand out.
    gk_draw_frame({i16(p.x1), 0, i16(p.x1 + cells * g_char_width - 1), i16(height - 1)}, g_colours.menu_text,
                  g_colours.menu_back, 1);
    return p;
}

// gk_draw_text takes the row before the column, hence the swapped arguments here and in field_int.
void panel_text(int x, int y, const char *text) {
    gk_draw_text(y, x, text, g_colours.menu_text, g_colours.menu_back);
}

// A field cell shown as the template's input place, or filled.
void blank_field(int x, int y, int width, bool highlighted) {
    pl_gr_fill_box(x, y, x + width * g_char_width - 1, y + g_char_height - 1,
                   highlighted ? g_colours.select_back : g_colours.menu_back);
}
void field_text(int x, int y, const char *text) {
    gk_draw_text(y, x, text, g_colours.select_text, g_colours.select_back);
}
void field_int(int x, int y, int width, int value) {
    gk_show_int(value, y, x, width, g_colours.select_text, g_colours.select_back);
}

// The keypad opens only with a mouse, so only then does a limit template leave room for it.
bool conversational_with_mouse() { return g_solve_mode == GS_MODE_CONVERSATIONAL && g_mouse_present; }

void open_keypad() {
    if (g_mouse_present && !g_keypad_shown) gk_keypad_open(g_keypad_layout.panel_x, g_keypad_layout.panel_y);
}

// Esc in a template: the mode menu. 0 when the student gave the solve up.
int after_esc() {
    if (cpmg_mode_menu()) return 1;
    gk_keypad_close();
    return 0;
}

// The wait after a template row in the conversational and automatic modes.
int wait_to_go_on() {
    if (g_solve_mode != GS_MODE_CONVERSATIONAL && g_solve_mode != GS_MODE_AUTOMATIC) return 1;
    gk_wait_event();
    if (g_last_key == gk_key::ESC) return after_esc();
    return 1;
}

// The event picked for an x( ) field must be `wanted`; 0 gave up.
int pick_event(int x, int y, int wanted) {
    while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
        blank_field(x, y, 1, true);
        g_help_context = GK_HELP_FORMULA_EVENT;
        const int v = nd_pick_vertex();
        if (v == 0) {
            if (!after_esc()) return 0;
            continue;
        }
        field_int(x, y, 1, v);
        if (v == wanted) return 1;
        gk_beep_warning();
    }
    if (g_solve_mode == GS_MODE_AUTOMATIC) field_int(x, y, 1, wanted);
    return 1;
}

// The field is one cell wide, so only the name's first character is shown.
void show_name(int x, int y, const char *name) {
    const char one[2] = {name[0], 0};
    field_text(x, y, one);
}

}  // namespace

// ---------------------------------------------------------------------------
// The analysis screen.

void cpmg_draw_analysis_label(int i) {
    const CpmActivity &a = activity(i);
    CpmCrashData &c = g_crash_data[i];
    const int cw = g_char_width, ch = g_char_height;
    char p[8], q[16], s[8];
    std::snprintf(p, sizeof p, "%1d", a.normal_time);
    std::snprintf(q, sizeof q, "%s", cpmg_exact_text(cpmg_exact_unit_cost(i), 3, 1).c_str());
    std::snprintf(s, sizeof s, "%1d", c.max_reduction);
    const int lp = static_cast<int>(std::strlen(p)), lq = static_cast<int>(std::strlen(q)),
              ls = static_cast<int>(std::strlen(s));
    const int w = std::max(lq, ls), W = lp + w;
    int lx, ly;
    cpmg_label_point(i, &lx, &ly);
    const int H = lx - W * cw / 2;
    const int16_t xa = i16(H - 0.25 * cw - 1), xb = i16(H + (lp + 0.25) * cw), xc = i16(H + (W + 0.75) * cw + 1);
    const int16_t ya = i16(ly - ch - 2), yb = i16(ly - 1), yc = i16(ly + ch);
    // The activity's label box becomes the whole four-cell box, so later hits on the label use the
    // new size.
    g_cpm_task.activities[i].label_box = {xa, ya, xc, yc};
    c.name_box = {xa, yb, xb, yc};
    c.normal_time_box = {xa, ya, xb, yb};
    c.unit_cost_box = {xb, yb, xc, yc};
    c.max_reduction_box = {xb, ya, xc, yb};
    const int ink = g_colours.drawing_ink;
    pl_gr_fill_box(xa, ya, xc, yc, g_colours.drawing_back);
    for (const Box &b : {c.name_box, c.normal_time_box, c.unit_cost_box, c.max_reduction_box})
        pl_gr_box(b.x1, b.y1, b.x2, b.y2, ink);
    const int name_w = static_cast<int>(std::strlen(a.name)) * cw;
    pl_gr_text(xa + (xb - xa + 1 - name_w) / 2, ly, a.name, ink);
    pl_gr_text(H, ly - ch, p, ink);
    // The shorter of the two right-column numbers is centred by integer halving of the difference
    // in length.
    pl_gr_text(static_cast<int>(H + ((w - lq) / 2 + lp + 0.5) * cw + 1), ly, q, ink);
    pl_gr_text(static_cast<int>(H + ((w - ls) / 2 + lp + 0.5) * cw + 1), ly - ch, s, ink);
}

void cpmg_show_analysis_screen() {
    nd_clear_drawing_area(1);
    gk_show_message(g_analysis_kind == 1 ? " Analiza czasowa "_mz : " Analiza kosztowa "_mz);
    gk_show_prompt("");
    for (int k = 0; k < event_count(); ++k) nd_draw_vertex(k);
    for (int i = 0; i < activity_count(); ++i) nd_draw_arc(i, g_colours.drawing_ink, 0, 1);
    // The labels come after every arc, so their filled boxes cover the arcs beneath them.
    for (int i = 0; i < activity_count(); ++i) cpmg_draw_analysis_label(i);
}

// ---------------------------------------------------------------------------
// The templates.

int cpmg_enter_constraints() {
    if (g_solve_mode == GS_MODE_FINAL) return 1;
    const int ch = g_char_height;
    const Panel p = open_panel(41, 5 * ch, g_screen_width);
    const int y1 = static_cast<int>(3.125 * ch), y2 = 2 * ch, y3 = static_cast<int>(0.875 * ch);
    panel_text(p.cell(3), y1, "Podaj ograniczenia dla czynności  :"_mz);
    panel_text(p.cell(3), y2, "   1.  x( ) ≥ x( ) +     - y( )    "_mz);
    panel_text(p.cell(3), y3, "   2.    0  ≤ y( ) ≤               "_mz);
    int order[CPMG_MAX_ACTIVITIES];
    const int count = lettered(order);
    for (int k = 0; k < count; ++k) {
        const int i = order[k];
        const CpmActivity &a = activity(i);
        const CpmCrashData &c = g_crash_data[i];
        panel_text(p.cell(36), y1, a.name);
        struct Field {
            int x, y, width;
        } const fields[6] = {{p.cell(12), y2, 1}, {p.cell(19), y2, 1}, {p.cell(24), y2, 3},
                             {p.cell(32), y2, 1}, {p.cell(19), y3, 1}, {p.cell(24), y3, 3}};
        for (const Field &f : fields) blank_field(f.x, f.y, f.width, false);
        for (int f = 0; f < 6; ++f) {
            const Field &fd = fields[f];
            if (g_solve_mode == GS_MODE_FINAL) {
                gk_show_prompt("");
                return 1;
            }
            // Field 0, left of ≥, wants the end event; field 1 wants the start event.
            if (f == 0 || f == 1) {
                if (!pick_event(fd.x, fd.y, f == 0 ? a.end : a.start)) return 0;
            } else if (f == 2 || f == 5) {
                const int wanted = f == 2 ? a.normal_time : c.max_reduction;
                // Each attempt starts from 0; a wrong number beeps and the field is edited again.
                while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
                    g_help_context = GK_HELP_FORMULA_VALUE;
                    // These point the field's shortcut at the label cell that holds the wanted
                    // number.
                    g_field_shortcut_box = f == 2 ? c.normal_time_box : c.max_reduction_box;
                    g_field_shortcut_int = static_cast<int16_t>(wanted);
                    int16_t value = 0;
                    gk_edit_int_inline(&value, fd.y, fd.x, 3);
                    if (g_field_end_key == gk_key::ESC) {
                        if (!after_esc()) return 0;
                        continue;
                    }
                    if (value == wanted) break;
                    gk_beep_warning();
                }
                if (g_solve_mode == GS_MODE_AUTOMATIC) field_int(fd.x, fd.y, 3, wanted);
            } else {
                while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
                    blank_field(fd.x, fd.y, 1, true);
                    g_help_context = GK_HELP_ACTIVITY_CONSIDERED;
                    // A negative pick is either Esc (mode menu) or a miss (beep); either way the
                    // loop checks the mode again.
                    const int picked = prog_pick_arc("");
                    if (picked < 0) {
                        if (g_last_key == gk_key::ESC) {
                            if (!after_esc()) return 0;
                        } else {
                            gk_beep_warning();
                        }
                        continue;
                    }
                    show_name(fd.x, fd.y, activity(picked).name);
                    if (picked == i) break;
                    gk_beep_warning();
                }
                if (g_solve_mode == GS_MODE_AUTOMATIC) show_name(fd.x, fd.y, a.name);
            }
        }
        if (g_solve_mode == GS_MODE_FINAL) break;
        // The student confirms each activity before the next one's values replace it in the same
        // panel.
        if (!wait_to_go_on()) return 0;
    }
    gk_show_prompt("");
    return 1;
}

// limit 0 writes the time analysis objective x(n) -> min; limit 1 writes the cost analysis
// constraint x(n) ≤ T, with T typed. In final mode only the default limit is set.
int cpmg_enter_time_row(int limit) {
    if (g_solve_mode == GS_MODE_FINAL) {
        if (limit) g_time_limit = g_default_time_limit;
        return 1;
    }
    float shortest = 0;
    // The shortest feasible project time is the one with every activity at its crash time. g_times
    // and g_project_time are left holding these crash-time results.
    if (limit) {
        cpmg_set_durations(0);
        cpmg_compute_times();
        cpmg_set_durations(1);
        cpmg_compute_times();
        shortest = g_project_time;
    }
    const int ch = g_char_height, n = event_count();
    // When the keypad will appear, the panel is centred in the space to its left instead of on the
    // whole screen.
    const int avail = limit && conversational_with_mouse() ? g_keypad_layout.panel_x : g_screen_width;
    const Panel p = open_panel(limit ? 60 : 25, 4 * ch, avail);
    panel_text(p.cell(3), 2 * ch,
               limit ? "Podaj ograniczenie na czas realizacji przedsięwzięcia:"_mz : "Podaj funkcję celu:"_mz);
    if (limit) panel_text(p.cell(24), ch, "x( ) ≤"_mz);
    else panel_text(p.cell(7), ch, "x( ) -> min");
    const int xfield = p.cell(limit ? 26 : 9), limit_field = p.cell(31);
    // The only right event is n, the end event.
    if (!pick_event(xfield, ch, n)) return 0;
    if (limit) {
        while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            open_keypad();
            g_help_context = GK_HELP_NUMBER_ANSWER;
            // Reset so that each attempt starts empty; a false return from the edit is Esc.
            g_time_limit = 0;
            if (!gk_edit_int(&g_time_limit, ch, limit_field, 0, CPMG_MAX_ANSWER, {.width = 4})) {
                if (!after_esc()) return 0;
                continue;
            }
            // If the crash times give 14, typing 12 brings the error box and a new attempt, while
            // 14 is accepted.
            if (static_cast<float>(g_time_limit) >= shortest) break;
            gk_error_box("Przedsięwzięcia nie można zrealizować w tym czasie"_mz);
        }
        // Leaving conversational mode through the menu discards any value typed, and the default
        // is used instead.
        if (g_solve_mode != GS_MODE_CONVERSATIONAL) g_time_limit = g_default_time_limit;
        if (g_solve_mode == GS_MODE_AUTOMATIC) field_int(limit_field, ch, 4, g_time_limit);
    }
    if (!wait_to_go_on()) return 0;
    gk_keypad_close();
    gk_show_prompt("");
    return 1;
}

// limit 0 writes the cost analysis objective (sum of unit cost times y) -> min; limit 1 writes the
// time analysis constraint that this sum ≤ C. Terms go four to a row: 15 lettered activities give
// 4 rows, 5 give 2, none gives 1.
int cpmg_enter_cost_row(int limit) {
    if (g_solve_mode == GS_MODE_FINAL) {
        if (limit) g_cost_limit = g_default_cost_limit;
        return 1;
    }
    const int m = activity_count(), ch = g_char_height;
    int order[CPMG_MAX_ACTIVITIES];
    const int count = lettered(order);
    const int rows = std::clamp((std::max(count, 1) + 3) / 4, 1, 4);
    // Panel height, heading and term rows from the bottom, by the rows.
    int height, heading;
    int term_y[4];
    switch (rows) {
    case 1:
        height = 4 * ch, heading = static_cast<int>(2.125 * ch), term_y[0] = ch;
        break;
    case 2:
        height = 5 * ch, heading = static_cast<int>(3.125 * ch);
        term_y[0] = 2 * ch, term_y[1] = static_cast<int>(0.875 * ch);
        break;
    case 3:
        height = static_cast<int>(6.125 * ch) - 1, heading = static_cast<int>(4.25 * ch);
        term_y[0] = static_cast<int>(3.125 * ch), term_y[1] = 2 * ch, term_y[2] = static_cast<int>(0.875 * ch);
        break;
    default:
        height = static_cast<int>(7.25 * ch) - 1, heading = static_cast<int>(5.375 * ch);
        term_y[0] = static_cast<int>(4.25 * ch), term_y[1] = static_cast<int>(3.125 * ch), term_y[2] = 2 * ch,
        term_y[3] = static_cast<int>(0.875 * ch);
        break;
    }
    // The width follows the activity count m, while the rows follow the lettered count.
    const int cells = m >= 4 ? 61 : 48;
    const int avail = limit && conversational_with_mouse() ? g_keypad_layout.panel_x : g_screen_width;
    const Panel p = open_panel(cells, height, avail);
    const char *title = limit ? "Podaj ograniczenie na koszt dodatkowy:"_mz : "Podaj funkcję celu:"_mz;
    panel_text(p.x1 + (cells - static_cast<int>(std::strlen(title))) * g_char_width / 2, heading, title);
    char text[32];
    for (int k = 0; k < count; ++k) {
        // Each term's text sits five cells after its 5-wide number field: fields at cells 3, 16,
        // 29 and 42, texts at 8, 21, 34 and 47.
        std::snprintf(text, sizeof text, "*y(%s)%s", activity(order[k]).name, k + 1 < count ? " +" : "");
        panel_text(p.cell(13 * (k % 4 + 1) - 10 + 5), term_y[k / 4], text);
    }
    const int last_y = term_y[rows - 1];
    // The mark goes on the last term row at cell 53 (40 with fewer than four activities), and the
    // limit field two cells further on.
    const int mark = (m >= 4 ? 55 : 42) - 2;
    const int limit_field = p.cell(mark + 2);
    panel_text(p.cell(mark), last_y, limit ? "≤"_mz : "-> min");
    bool stopped = false;
    for (int k = 0; k < count && !stopped; ++k) {
        const int i = order[k];
        const int x = p.cell(13 * (k % 4 + 1) - 10), y = term_y[k / 4];
        // The unit cost as its field shows it: rounded exactly, a half away
        // from zero.
        const std::string shown = cpmg_exact_text(cpmg_exact_unit_cost(i), 5, 1);
        // The typed value must equal this float exactly.
        const float rounded = std::strtof(shown.c_str(), nullptr);
        while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            blank_field(x, y, 5, true);
            g_help_context = GK_HELP_FORMULA_VALUE;
            g_field_shortcut_box = g_crash_data[i].unit_cost_box;
            g_field_shortcut_real = rounded;
            float value = 0;
            gk_edit_real_inline(&value, y, x, 5, 1);
            if (g_field_end_key == gk_key::ESC) {
                if (!after_esc()) return 0;
                continue;
            }
            if (value == rounded) break;
            gk_beep_warning();
        }
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            field_text(x, y, shown.c_str());
        }
        // After a switch to final mode the remaining terms stay blank.
        stopped = g_solve_mode == GS_MODE_FINAL;
    }
    if (limit) {
        while (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            open_keypad();
            g_help_context = GK_HELP_NUMBER_ANSWER;
            g_cost_limit = 0;
            // Any value from 0 to 9999 is accepted; this row rejects no cost limit as too small.
            if (gk_edit_int(&g_cost_limit, last_y, limit_field, 0, CPMG_MAX_ANSWER, {.width = 4})) break;
            if (!after_esc()) return 0;
        }
        if (g_solve_mode != GS_MODE_CONVERSATIONAL) g_cost_limit = g_default_cost_limit;
        if (g_solve_mode == GS_MODE_AUTOMATIC) field_int(limit_field, last_y, 4, g_cost_limit);
    }
    if (!wait_to_go_on()) return 0;
    gk_keypad_close();
    // A panel of three or four term rows is followed by a redraw of the whole analysis screen
    // rather than just a cleared prompt.
    if (rows >= 3) cpmg_show_analysis_screen();
    else gk_show_prompt("");
    return 1;
}

// ---------------------------------------------------------------------------
// The drivers.

int cpmg_compute_default_limits() {
    if (cpmg_defaults_from_model()) return 1;
    gk_error_box("Nie można rozwiązać zadania programowania liniowego"_mz);
    return 0;
}

// Objective, each activity's constraints, then the cost limit. Any 0 ends the analysis without
// solving.
int cpmg_time_analysis() {
    g_analysis_kind = 1;
    if (!g_cpm_model_ready && !cpmg_compute_default_limits()) return 0;
    cpmg_show_analysis_screen();
    if (!cpmg_enter_time_row(0) || !cpmg_enter_constraints() || !cpmg_enter_cost_row(1)) return 0;
    cpmg_report_lp_model();
    return cpmg_solve_time_lp();
}

// The mirror of the time analysis: cost objective, constraints, then the time limit.
int cpmg_cost_analysis() {
    g_analysis_kind = 2;
    if (!g_cpm_model_ready && !cpmg_compute_default_limits()) return 0;
    cpmg_show_analysis_screen();
    if (!cpmg_enter_cost_row(0) || !cpmg_enter_constraints() || !cpmg_enter_time_row(1)) return 0;
    cpmg_report_lp_model();
    return cpmg_solve_cost_lp();
}

namespace {

// Any result other than optimal, unbounded and move limit alike, ends in the error box. The loop
// cycles through the solution panel, the results table and a wait until one of them ends with Esc;
// the function still returns 1.
int show_solution(int result) {
    if (result != CPMG_LP_OPTIMAL) {
        gk_error_box("Nie można rozwiązać zadania programowania liniowego"_mz);
        return 0;
    }
    cpmg_lp_results();
    cpmg_report_lp_results();
    cpmg_draw_lp_network();
    cpmg_show_optimum_message();
    g_help_context = GK_HELP_FINAL_RESULTS;
    while (cpmg_show_lp_solution() && cpmg_results_table(0) && cpmg_wait_enter_esc_click()) {
    }
    g_help_context = GK_HELP_NONE;
    return 1;
}

}  // namespace

int cpmg_solve_time_lp() { return show_solution(cpmg_build_and_run_time_lp()); }

int cpmg_solve_cost_lp() { return show_solution(cpmg_build_and_run_cost_lp()); }

// ---------------------------------------------------------------------------
// Result screens.

void cpmg_draw_result_label(int i) {
    const int cw = g_char_width, ch = g_char_height;
    char number[24], text[32];
    std::snprintf(number, sizeof number, "%s",
                  cpmg_exact_text(g_cpmg_exact.duration[i], 6, 2).c_str());
    const char *digits = number;
    while (*digits == ' ') ++digits;
    std::snprintf(text, sizeof text, "%s %s", activity(i).name, digits);
    const int L = static_cast<int>(std::strlen(text));
    int lx, ly;
    cpmg_label_point(i, &lx, &ly);
    // The frame keeps two blank columns on either side of the text, also
    // for an odd number of characters and for letters that fill their
    // cell's first column.
    const int x = lx - L * cw / 2;
    Box &b = g_cpm_task.activities[i].label_box;
    b = {i16(x - 3), i16(ly - 0.625 * ch - 1), i16(x + L * cw + 2), i16(ly + 0.625 * ch)};
    cpmg_label_frame(b);
    pl_gr_text(x, ly - ch / 2, text, g_colours.drawing_ink);
}

// Arcs whose slack in g_times is zero within CPMG_TOLERANCE are highlighted. The end event's
// earliest time, the shortened project time, is framed to the right of vertex n.
void cpmg_draw_lp_network() {
    for (int k = 0; k < event_count(); ++k) nd_draw_vertex(k);
    for (int i = 0; i < activity_count(); ++i)
        nd_draw_arc(i, std::fabs(g_times[i].slack) < CPMG_TOLERANCE ? g_colours.highlight : g_colours.drawing_ink, 0,
                    1);
    for (int i = 0; i < activity_count(); ++i) cpmg_draw_result_label(i);
    const int n = event_count(), cw = g_char_width, ch = g_char_height;
    char number[24];
    std::snprintf(number, sizeof number, "%s",
                  cpmg_exact_text(g_cpmg_exact.earliest[n], 7, 2).c_str());
    const char *digits = number;
    while (*digits == ' ') ++digits;
    // Half a cell of room on either side of the number: glyphs such as "8"
    // fill their cell's first column and would touch the frame.
    const Vertex &v = g_cpm_task.vertices[n - 1];
    const int x = v.x + g_vertex_radius + 4, y = v.y - ch / 2 - 1;
    const Box b = {i16(x), i16(y), i16(x + (static_cast<int>(std::strlen(digits)) + 1) * cw), i16(y + ch + 1)};
    cpmg_label_frame(b);
    pl_gr_text(x + cw / 2, y + 1, digits, g_colours.drawing_ink);
}

// Rows are counted from the top: title on row 1, event heading on row 3, event times five to a
// row, a blank row, the reduction heading, the reductions five to a row, and a blank last row. One
// row is added for n ≥ 6, and one each for m ≥ 6 and m ≥ 11. With n 9 and m 15 there are 12 rows,
// and the reductions fill rows 8..10.
int cpmg_show_lp_solution() {
    const int n = event_count(), m = activity_count(), cw = g_char_width, ch = g_char_height;
    const int x_rows = (n + 4) / 5;
    const int rows = 9 + (n >= 6) + (m >= 6) + (m >= 11);
    const int width = 69 * cw, x1 = (g_screen_width - width) / 2, top = rows * ch - 1;
    cpmg_table_frame({i16(x1), 0, i16(x1 + width - 1), i16(top)});
    // Row r is drawn (rows - 1 - r) rows up from the bottom, so row 0 is the panel's top row.
    auto y_of = [&](int r) { return (rows - 1 - r) * ch; };
    int r = 1;
    cpmg_table_text(x1 + 2 * cw, y_of(r), "Rozwiązanie zadania programowania liniowego"_mz);
    r += 2;
    cpmg_table_text(x1 + 2 * cw, y_of(r++), "Momenty najwcześniejszego osiągnięcia zdarzeń"_mz);
    char text[32];
    for (int k = 1; k <= n; ++k) {
        std::snprintf(text, sizeof text, "x(%1d)=%s", k,
                      cpmg_exact_text(g_cpmg_exact.earliest[k], 6, 1).c_str());
        cpmg_table_text(x1 + (3 + 13 * ((k - 1) % 5)) * cw, y_of(r + (k - 1) / 5), text);
    }
    r += x_rows + 1;
    cpmg_table_text(x1 + 2 * cw, y_of(r++), "Przyspieszenia realizacji czynności"_mz);
    for (int i = 0; i < m; ++i) {
        std::snprintf(text, sizeof text, "y(%s)=%s", activity(i).name,
                      cpmg_exact_text(g_cpmg_exact.reduction[i], 6, 1).c_str());
        cpmg_table_text(x1 + (3 + 13 * (i % 5)) * cw, y_of(r + i / 5), text);
    }
    // A 0 here (Esc) is returned so that show_solution's loop stops.
    const int go_on = cpmg_wait_enter_esc_click();
    // Closing the panel frames the drawing area again, over the title.
    cpmg_close_panel(top);
    // The message and the network are drawn again after the panel is closed.
    cpmg_show_optimum_message();
    cpmg_draw_lp_network();
    return go_on;
}
