// Solving the drawn network by backward recursion: the steps the student
// performs on the drawing in the conversational mode, shows in the
// automatic mode or skips in the final mode, and the result windows.
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dpg.h"
#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "nd_pick.h"
#include "platform.h"

// Zero-initialised; prog_solve resets it at the start of every solve.
DpSolver g_dpg_solver = {};

namespace {


// References, so w and h follow the current character size.
const int16_t &w = g_char_width;
const int16_t &h = g_char_height;

int16_t i16(double v) { return static_cast<int16_t>(v); }
// The whole screen, inclusive corners.
Box display() { return Box{0, 0, i16(g_screen_width - 1), i16(g_screen_height - 1)}; }

DpTask &task() { return g_dpg_task; }
DpSolver &solver() { return g_dpg_solver; }
int mode() { return g_solve_mode; }
int states() { return task().state_count; }

// Esc in a step: the solve-mode menu. False when the student gave up.
bool mode_menu() { return gs_solve_mode_menu() != 0; }

void wrong_choice() { gk_error_box("Twój wybór nie jest poprawny"_mz); }

// States are numbered boundary by boundary, so the highest undone number lies on the latest
// boundary still undone, the one the backward recursion works on next; 0 when all are done.
int highest_undone() {
    for (int s = states(); s >= 1; --s)
        if (!g_dpg_results[s].done) return s;
    return 0;
}

// A state the student may consider now: not done, and no undone state on
// a later boundary.
bool may_consider(int s) {
    if (s < 1 || s > states() || g_dpg_results[s].done) return false;
    for (int o = 1; o <= states(); ++o)
        if (!g_dpg_results[o].done && dpg_boundary_of(o) > dpg_boundary_of(s)) return false;
    return true;
}

// A decision is admissible at a state exactly when it leaves that state.
bool admissible(int i, int state) { return task().decisions[i].start == state; }

void draw_decision(int i, int colour) {
    nd_draw_arc(i, colour, PL_GR_SOLID, 1);
    prog_draw_label(i, 0);
}

// Every decision in the ink with its label, and the state values.
void redraw_plain() {
    for (int i = 0; i < task().decision_count; ++i) draw_decision(i, g_colours.drawing_ink);
    dpg_draw_state_values(1, states(), 0);
}

void remove_state_mark() {
    // The flag keeps the marker from being removed when none is drawn.
    if (!solver().marked) return;
    nd_remove_vertex_marker(1);
    solver().marked = 0;
}

// The pointer glyph at a state until a key or a click.
void point_at_state(int s) {
    const Vertex &v = task().states[s - 1];
    gk_pointer_show(g_colours.pointer, v.x, v.y);
    gk_wait_event();
    gk_pointer_hide();
}

// Waits on a result window until Enter, Esc or a left click; true for Esc.
bool wait_results() {
    // Other keys and events only loop; the help context is set again each round.
    for (;;) {
        g_help_context = GK_HELP_FINAL_RESULTS;
        gk_wait_event();
        if (g_last_key == gk_key::ESC) return true;
        if (g_last_key == gk_key::ENTER || (g_last_key == gk_key::NONE && g_mouse_event == 1)) return false;
    }
}

void text_at(int row, int x, const char *text) { gk_draw_text(row * h, x, text, g_colours.menu_text, g_colours.menu_back); }

void title_at(const Box &box, int row, const char *title) {
    // Centred within the frame: e.g. a 48-column box with w = 8 is 384 pixels wide, and a
    // 21-character title (168 pixels) starts 108 pixels in.
    const int x = box.x1 + (box.x2 - box.x1 + 1 - static_cast<int>(std::strlen(title)) * w) / 2;
    gk_draw_text(row * h, x, title, g_colours.title_text, g_colours.title_back);
}

Box centred_window(int columns, int rows) {
    const int x1 = (g_screen_width - columns * w) / 2;
    // Horizontally centred, starting at the top row of the screen.
    return Box{i16(x1), 0, i16(x1 + columns * w - 1), i16(rows * h - 1)};
}

void strategy_window() {
    const DpTask &t = task();
    // States not on the last boundary are exactly 1 ... n, since the last boundary's states carry
    // the highest numbers; e.g. S = 9 with 2 on boundary N gives n = 7.
    const int n = t.state_count - t.states_per_boundary[t.stage_count];
    const Box box = centred_window(48, n + 5);
    gk_push_window(box);
    gk_draw_frame(box, g_colours.menu_text, g_colours.menu_back, 1);
    title_at(box, n + 4, " Strategia optymalna ");
    text_at(n + 3, box.x1 + 2 * w, " Etap   Stan   Decyzja    Wartość optymalna "_mz);
    text_at(n + 2, box.x1 + 2 * w, "              optymalna       dla stanu     ");
    int stage = 0;
    for (int s = 1; s <= n; ++s) {
        char line[48];
        // Title on row n + 4, headings on rows n + 3 and n + 2, state s on row n - (s - 1), so
        // state 1 is on row n and state n on row 1; the window has rows 0 ... n + 4.
        const int row = n - (s - 1);
        // The stage number is written only at the first state of its stage.
        if (dpg_boundary_of(s) + 1 != stage) {
            stage = dpg_boundary_of(s) + 1;
            std::snprintf(line, sizeof line, "%1d", stage);
            text_at(row, box.x1 + 5 * w, line);
        }
        std::snprintf(line, sizeof line, "%1d      %-4s           %4d", s, g_dpg_results[s].optimal,
                      g_dpg_results[s].value);
        text_at(row, box.x1 + 12 * w, line);
    }
}

void solution_window() {
    const DpTask &t = task();
    const int N = t.stage_count;
    // Rows: title N + 5, heading N + 4, rule N + 3, step k on row N + 2 - k, and the objective
    // value on row 1.
    const Box box = centred_window(32, N + 6);
    gk_push_window(box);
    gk_draw_frame(box, g_colours.menu_text, g_colours.menu_back, 1);
    title_at(box, N + 5, " Rozwiązanie optymalne "_mz);
    const int x = box.x1 + 2 * w;
    text_at(N + 4, x, "  Etap    Stan    Decyzja   ");
    char line[48];
    std::memset(line, 196, 28);  // ─
    line[28] = 0;
    text_at(N + 3, x, line);
    int path[DPG_MAX_STAGES], taken[DPG_MAX_STAGES];
    // Follows the chosen decisions from the initial state set in dpg_optimal_initial_state.
    const int n = dpg_path(solver().initial_state, path, taken);
    for (int k = 0; k < n; ++k) {
        std::snprintf(line, sizeof line, "    %1d       %1d        %1s", dpg_boundary_of(path[k]) + 1, path[k],
                      t.decisions[taken[k]].name);
        text_at(N + 2 - k, x, line);
    }
    MZ_SNPRINTF(line, sizeof line, " Wartość funkcji celu: %4d", g_dpg_results[solver().initial_state].value);
    text_at(1, x, line);
}

// The field of the path step: the path so far, written again whole after
// every piece.
struct PathField {
    // Left false in final mode, so show draws nothing there.
    bool shown = false;
    int x = 0, y = 0;
    void show(const char *path) const {
        if (shown) gk_draw_text(y, x, path, g_colours.select_text, g_colours.select_back);
    }
};

// Neither value can be a state number, since states are numbered from 1.
constexpr int GIVEN_UP = -1, NONE_IN_FINAL = 0;

// A state chosen in the mode of the solve: conversational, the state the
// student points at (help 231) until `accepts` takes it, any other
// refused; automatic, `shown`, pointed at by the hand. Esc opens the
// solve-mode menu, which may change the mode. The state; NONE_IN_FINAL in
// final mode; GIVEN_UP when the student gave up in the menu.
template <class Accepts>
int choose_state(Accepts accepts, int shown) {
    for (;;) {
        // A pick of 0 opens the mode menu; after it the loop asks again in whatever mode is now
        // set.
        if (mode() == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_CHOOSE_STATE;
            const int v = nd_pick_vertex();
            if (v == 0) {
                if (!mode_menu()) return GIVEN_UP;
                continue;
            }
            if (accepts(v)) return v;
            wrong_choice();
            continue;
        }
        // Reached only outside the conversational mode.
        if (mode() != GS_MODE_AUTOMATIC) return NONE_IN_FINAL;
        point_at_state(shown);
        if (g_last_key == gk_key::ESC) {
            if (!mode_menu()) return GIVEN_UP;
            // A switch to the conversational mode makes the student pick the state by hand.
            if (mode() == GS_MODE_CONVERSATIONAL) continue;
        }
        // After the menu the mode may be final; then no state is returned.
        return mode() == GS_MODE_AUTOMATIC ? shown : NONE_IN_FINAL;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The driver.

int prog_solve() {
    DpSolver &sv = solver();
    // Value-initialises every solver field, so counts and flags start at zero.
    sv = DpSolver{};
    dpg_clear_results();
    nd_redraw_network();
    dpg_report_header();
    // The last boundary holds the highest numbers, so walking down from S marks them done with f =
    // 0 and stops at the first state of an earlier boundary.
    for (int s = states(); s >= 1 && dpg_on_last_boundary(s); --s) {
        g_dpg_results[s].done = 1;
        ++sv.done_count;
    }
    // Each pass finishes one state; any step returning 0 (the student gave up) ends the solve with
    // 0.
    while (sv.done_count < states()) {
        char message[24];
        // The stage of the state to come, e.g. N = 3 with boundary 2 being worked gives " Etap 3
        // ".
        std::snprintf(message, sizeof message, " Etap %1d ", dpg_boundary_of(highest_undone()) + 1);
        gk_show_message(message);
        if (!dpg_choose_state() || !dpg_mark_admissible() || !dpg_optimal_value() || !dpg_optimal_decision())
            return 0;
        // A single-state range draws the finished value regardless of the range filter.
        dpg_draw_state_values(sv.state, sv.state, 0);
        dpg_report_state();
        ++sv.done_count;
    }
    gk_show_message(" Rozwiązanie optymalne "_mz);
    // Runs only after every state is done, since both read the results of all states.
    if (!dpg_optimal_initial_state() || !dpg_optimal_path()) return 0;
    dpg_strategy_screens();
    dpg_report_results();
    return 1;
}

// ---------------------------------------------------------------------------
// The steps at one state.

int dpg_choose_state() {
    DpSolver &sv = solver();
    // Preset to the highest undone state: the one used in final mode and the one the pointer shows
    // in automatic mode.
    sv.state = static_cast<int16_t>(highest_undone());
    if (mode() == GS_MODE_FINAL) return 1;
    gk_show_prompt("Wskaż rozpatrywany stan"_mz);
    const int chosen = choose_state([](int v) { return may_consider(v); }, sv.state);
    if (chosen == GIVEN_UP) return 0;
    // The student switched to final mode in the menu; the preset state is used.
    if (chosen == NONE_IN_FINAL) {
        // Final from here on: nothing is marked.
        sv.state = static_cast<int16_t>(highest_undone());
        gk_show_prompt("");
        return 1;
    }
    sv.state = static_cast<int16_t>(chosen);
    // marked lets remove_state_mark take the marker away; drawn tells dpg_optimal_decision the
    // drawing must be put back.
    nd_draw_vertex_marker(sv.state, 1, 1);
    sv.marked = 1;
    sv.drawn = 1;
    gk_show_prompt("");
    return 1;
}

int dpg_mark_admissible() {
    const DpTask &t = task();
    const int s = solver().state;
    if (mode() == GS_MODE_FINAL) return 1;
    // Picking the same arc twice only sets its flag again.
    bool marked[DPG_MAX_DECISIONS] = {};
    for (;;) {
        if (mode() == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_ADMISSIBLE_DECISIONS;
            const int a = prog_pick_arc("Określ decyzje dopuszczalne"_mz);
            // prog_pick_arc gives a negative result when no arc was picked; then Esc opens the
            // menu and any other ending checks completeness.
            if (a >= 0) {
                if (!admissible(a, s)) {
                    wrong_choice();
                    continue;
                }
                draw_decision(a, g_colours.highlight);
                dpg_draw_state_values(1, states(), 0);
                marked[a] = true;
                continue;
            }
            if (g_last_key == gk_key::ESC) {
                if (!mode_menu()) return 0;
                continue;
            }
            bool all = true;
            // True only when every decision leaving s was marked; e.g. A and B leave s and only A
            // is marked, so the error shows.
            for (int i = 0; i < t.decision_count; ++i) all = all && (marked[i] || !admissible(i, s));
            if (all) break;
            gk_error_box("Nie oznaczono wszystkich decyzji dopuszczalnych"_mz);
            continue;
        }
        if (mode() == GS_MODE_AUTOMATIC) {
            for (int i = 0; i < t.decision_count; ++i)
                if (admissible(i, s)) draw_decision(i, g_colours.highlight);
            dpg_draw_state_values(1, states(), 0);
            gk_show_prompt("Określ decyzje dopuszczalne"_mz);
            gk_wait_event();
            if (g_last_key == gk_key::ESC) {
                if (!mode_menu()) return 0;
                // A switch to the conversational mode repeats the step, and the student must then
                // mark every admissible decision.
                if (mode() == GS_MODE_CONVERSATIONAL) continue;
            }
        }
        // Final mode ends the step at once.
        break;
    }
    gk_show_prompt("");
    return 1;
}

int dpg_optimal_value() {
    const DpTask &t = task();
    const int s = solver().state;
    // Evaluated before any mode test, so the value and optimal decisions exist even when the mode
    // turns final later.
    dpg_evaluate_state(s);
    if (mode() == GS_MODE_FINAL) return 1;
    const int f = g_dpg_results[s].value;
    for (int i = 0; i < t.decision_count; ++i)
        if (admissible(i, s)) {
            // Each sum's terms are shown: the decision label in style 2 and its end state's value
            // highlighted.
            prog_draw_label(i, 2);
            dpg_draw_state_values(t.decisions[i].end, t.decisions[i].end, 1);
        }
    const char *prompt = "Określ wartość optymalną     "_mz;
    for (;;) {
        if (mode() == GS_MODE_AUTOMATIC) {
            gk_prompt_box(prompt);
            gk_show_int(f, g_prompt_field_y[0], g_prompt_field_x[0], 4, g_colours.select_text, g_colours.select_back);
            gk_wait_event();
            if (g_last_key == gk_key::ESC) {
                if (!mode_menu()) return 0;
                if (mode() == GS_MODE_CONVERSATIONAL) continue;
            }
            break;
        }
        if (mode() == GS_MODE_CONVERSATIONAL) {
            gk_prompt_box_keypad(prompt);
            int16_t answer = 0;
            bool right = false;
            for (;;) {
                g_help_context = GK_HELP_NUMBER_ANSWER;
                // A false result from gk_edit_int leaves for the mode menu; a wrong answer shows
                // an error and asks again; answers range over 0 ... 9999 in 4 places.
                if (!gk_edit_int(&answer, g_prompt_field_y[0], g_prompt_field_x[0], 0, 9999,
                                 {.width = 4, .end_when_full = true}))
                    break;
                if (answer == f) {
                    right = true;
                    break;
                }
                gk_error_box("Twoja odpowiedź nie jest poprawna"_mz);
            }
            gk_keypad_close();
            if (right) break;
            if (!mode_menu()) return 0;
            continue;
        }
        break;
    }
    gk_show_prompt("");
    // Only a switch to final mode during this step gets here in final mode, since a final step
    // returns before the highlighting; the marks drawn so far are taken back.
    if (mode() == GS_MODE_FINAL) {
        remove_state_mark();
        for (int i = 0; i < t.decision_count; ++i)
            if (admissible(i, s)) {
                prog_draw_label(i, 0);
                dpg_draw_state_values(t.decisions[i].end, t.decisions[i].end, 0);
            }
    }
    return 1;
}

int dpg_optimal_decision() {
    const DpTask &t = task();
    DpSolver &sv = solver();
    const int s = sv.state;
    DpStateResult &r = g_dpg_results[s];
    // The first optimal decision is the default, kept in final mode.
    r.decision[0] = r.optimal[0];
    r.decision[1] = 0;
    for (;;) {
        if (mode() == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_OPTIMAL_DECISION;
            const int a = prog_pick_arc("Wskaż decyzję optymalną"_mz);
            if (a < 0) {
                if (!mode_menu()) return 0;
                continue;
            }
            const char name = t.decisions[a].name[0];
            // The name must be nonzero because strchr also finds the terminator; a decision
            // leaving s whose letter is among the optimal ones is accepted.
            if (admissible(a, s) && name && std::strchr(r.optimal, name)) {
                r.decision[0] = name;
                break;
            }
            wrong_choice();
            continue;
        }
        if (mode() == GS_MODE_AUTOMATIC) {
            r.decision[0] = r.optimal[0];
            // Points at the decision named by the default choice.
            dpg_point_at_decision("Wskaż decyzję optymalną"_mz, dpg_decision_named(s, r.decision));
            if (g_last_key == gk_key::ESC) {
                if (!mode_menu()) return 0;
                if (mode() == GS_MODE_CONVERSATIONAL) continue;
            }
        }
        break;
    }
    // In the final mode only what an earlier mode of this state left on the
    // drawing needs putting right.
    const bool drawn = mode() != GS_MODE_FINAL || sv.drawn;
    // drawn is set when dpg_choose_state drew a marker, so a state done in final mode from the
    // start is not redrawn.
    remove_state_mark();
    if (drawn) redraw_plain();
    sv.drawn = 0;
    // A state counts as done only here, after its decision is set.
    r.done = 1;
    gk_show_prompt("");
    return 1;
}

// ---------------------------------------------------------------------------
// The optimal solution.

int dpg_optimal_initial_state() {
    DpSolver &sv = solver();
    // Preset to the best initial state, used in final mode and shown in automatic mode.
    const int best = dpg_best_initial_state();
    sv.initial_state = static_cast<int16_t>(best);
    for (int s = 1; s <= states(); ++s)
        if (dpg_boundary_of(s) == 0) dpg_draw_state_values(s, s, 1);
    if (mode() != GS_MODE_FINAL) gk_show_prompt("Wskaż optymalny stan początkowy"_mz);
    // Any initial state no other beats is accepted, so ties with the best are allowed.
    const int chosen = choose_state([](int v) { return dpg_initial_state_optimal(v) != 0; }, best);
    if (chosen == GIVEN_UP) return 0;
    if (chosen != NONE_IN_FINAL) sv.initial_state = static_cast<int16_t>(chosen);
    // Every value is drawn again without highlight.
    dpg_draw_state_values(1, states(), 0);
    gk_show_prompt("");
    return 1;
}

int dpg_optimal_path() {
    const DpTask &t = task();
    DpSolver &sv = solver();
    int current = sv.initial_state;
    redraw_plain();

    PathField field;
    if (mode() != GS_MODE_FINAL) {
        char prompt[GK_TEXT_BUFFER_SIZE];
        // The field gets 4 places per stage: for N = 3 the path "1-B-3-E-6-G" takes 11 of 12
        // places, the final state being left out.
        MZ_SNPRINTF(prompt, sizeof prompt, "Wskaż rozwiązanie optymalne  %*s", 4 * t.stage_count, "");
        gk_prompt_box(prompt);
        field.shown = true;
        field.y = g_prompt_field_y[0];
        field.x = g_prompt_field_x[0];
        char blanks[4 * DPG_MAX_STAGES + 1];
        std::snprintf(blanks, sizeof blanks, "%*s", 4 * t.stage_count, "");
        field.show(blanks);
    }
    char piece[8];
    // The path starts with the initial state's number.
    std::snprintf(sv.path, sizeof sv.path, "%1d", current);
    field.show(sv.path);
    nd_draw_vertex_marker(current, 1, 1);

    while (!dpg_on_last_boundary(current)) {
        // Only the decision chosen at the state is followed, not any other optimal one; a negative
        // index ends the walk.
        const int d = dpg_decision_named(current, g_dpg_results[current].decision);
        if (d < 0) break;
        while (mode() == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_ADMISSIBLE_DECISIONS;
            // The student must pick that exact arc: another arc is wrong, Enter beeps, and any
            // other ending opens the mode menu.
            const int a = prog_pick_arc("");
            if (a == d) break;
            if (a >= 0) {
                wrong_choice();
            } else if (g_last_key == gk_key::ENTER) {
                gk_beep_warning();
            } else if (!mode_menu()) {
                return 0;
            }
        }
        std::snprintf(piece, sizeof piece, "-%s", t.decisions[d].name);
        // The append is bounded by the space left, so sv.path never overruns.
        std::strncat(sv.path, piece, sizeof sv.path - std::strlen(sv.path) - 1);
        field.show(sv.path);
        draw_decision(d, g_colours.highlight);
        dpg_draw_state_values(1, states(), 0);
        current = t.decisions[d].end;

        // Next the student picks the state reached; Enter is accepted only on the last boundary.
        while (mode() == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_CHOOSE_STATE;
            const int v = dpg_pick_state();
            if (v == current) break;
            if (v != 0) {
                wrong_choice();
            } else if (g_last_key == gk_key::ENTER) {
                if (dpg_on_last_boundary(current)) break;
                gk_beep_warning();
            } else if (!mode_menu()) {
                return 0;
            }
        }
        // A state on the last boundary is not added to the path text.
        if (!dpg_on_last_boundary(current)) {
            std::snprintf(piece, sizeof piece, "-%1d", current);
            std::strncat(sv.path, piece, sizeof sv.path - std::strlen(sv.path) - 1);
            field.show(sv.path);
        }
        nd_draw_vertex_marker(current, 1, 1);
    }
    // In automatic mode the finished path stays until a key or click.
    if (mode() == GS_MODE_AUTOMATIC) {
        gk_wait_event();
        if (g_last_key == gk_key::ESC && !mode_menu()) return 0;
    }
    gk_show_prompt("");
    return 1;
}

// ---------------------------------------------------------------------------
// Drawing and picking helpers of the steps.

void dpg_draw_state_values(int from, int to, int highlight) {
    for (int s = from; s <= to; ++s) {
        if (s < 1 || s > states()) continue;
        DpStateResult &r = g_dpg_results[s];
        // A state of the last boundary shows its 0 only once it took part
        // in a sum; from then on every redraw keeps it.
        if (from != to && (!r.done || (dpg_on_last_boundary(s) && r.value_box.x2 == 0))) continue;
        char value[8], decision[4] = "";
        std::snprintf(value, sizeof value, "%1d", r.value);
        // A state of the last boundary has no decision to show after its 0.
        if (r.decision[0]) std::snprintf(decision, sizeof decision, ",%s", r.decision);
        const int len1 = static_cast<int>(std::strlen(value)), len2 = static_cast<int>(std::strlen(decision));
        const Vertex &v = task().states[s - 1];
        // The box is placed once, from the first text drawn, and reused; x2 == 0 marks it unset.
        // "12,A" gives 5 character cells centred over the vertex, above it by the radius plus h +
        // 6.
        if (r.value_box.x2 == 0) {
            const int x1 = v.x - (len1 + len2 + 1) * w / 2, y1 = v.y - g_vertex_radius - h - 6;
            r.value_box = {i16(x1), i16(y1), i16(x1 + (len1 + len2 + 1) * w - 1), i16(y1 + h + 4 - 1)};
        }
        const Box &b = r.value_box;
        pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_back);
        pl_gr_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_ink);
        // The text is centred within the box, half a character in from its edges.
        const int x = v.x - (len1 + len2) * w / 2, y = b.y1 + 2;
        // A highlight draws the value with ink and background swapped.
        if (highlight) gk_draw_text_at_point(y, x, value, g_colours.drawing_back, g_colours.drawing_ink);
        else pl_gr_text(x, y, value, g_colours.drawing_ink);
        if (len2) pl_gr_text(x + len1 * w, y, decision, g_colours.drawing_ink);
    }
}

int dpg_pick_state() {
    const int n = states();
    // Only single digits 1 ... n are states, which suffices since S is at most 9; e.g. with n = 7
    // the key '8' gives 0.
    auto digit = [n](int key) { return key >= '1' && key < '1' + n ? key - '0' : 0; };
    // Without a mouse only keys count; Esc or Enter gives 0.
    if (!g_mouse_present) {
        for (;;) {
            gk_wait_key();
            if (g_last_key == gk_key::ESC || g_last_key == gk_key::ENTER) return 0;
            if (const int v = digit(g_last_key)) return v;
            gk_beep_warning();
        }
    }
    gk_mouse_show(g_placement_centre_x, g_placement_centre_y, display());
    int chosen = 0;
    for (;;) {
        gk_wait_event();
        if (g_last_key == gk_key::ESC || g_last_key == gk_key::ENTER) break;
        if (g_last_key == gk_key::NONE && g_mouse_event == 1) {
            // A click away from every vertex beeps and waits again.
            if ((chosen = nd_vertex_at(g_mouse_x, g_mouse_y)) != 0) break;
        } else if ((chosen = digit(g_last_key)) != 0) {
            break;
        }
        gk_beep_warning();
    }
    // Every way out of the loop hides the mouse before returning.
    gk_mouse_hide(0, 0);
    return chosen;
}

// The strategy window, then the solution window, then a wait with no window; Esc at any wait ends,
// otherwise the strategy window shows again.
void dpg_strategy_screens() {
    for (;;) {
        strategy_window();
        const bool esc1 = wait_results();
        gk_pop_window();
        if (esc1) return;
        solution_window();
        const bool esc2 = wait_results();
        gk_pop_window();
        if (esc2 || wait_results()) return;
    }
}
