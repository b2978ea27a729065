// Solving: backward recursion over the states, the two result screens
// (optimal strategy, optimal solution) and the report in "trace.!!!".
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "cm_report.h"
#include "cm_tolerance.h"
#include "dpt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

constexpr unsigned char LINE_V = 179;  // │
constexpr unsigned char LINE_H = 196;  // ─
constexpr unsigned char TOP_LEFT = 218, TOP_RIGHT = 191, BOTTOM_LEFT = 192, BOTTOM_RIGHT = 217;
constexpr unsigned char TEE_RIGHT = 195, TEE_LEFT = 180;  // ├ ┤
constexpr unsigned char TEE_DOWN = 194, TEE_UP = 193;     // ┬ ┴
// Pieces of the scroll bar drawn beside a long strategy.
constexpr unsigned char ARROW_UP = 30;
constexpr unsigned char ARROW_DOWN = 31;
constexpr unsigned char THUMB = 254;


// Strategy screen: a box of 48 columns from column 16, lines from row 7.
constexpr int STRATEGY_LEFT = 16, STRATEGY_RIGHT = 63, STRATEGY_FIRST = 7, STRATEGY_ROWS = 17;
// Solution screen: 44 columns from column 18, path lines from row 6.
constexpr int SOLUTION_LEFT = 18, SOLUTION_RIGHT = 61, SOLUTION_FIRST = 6, SOLUTION_ROWS = 16;

// One screen or list line, with room for the terminator.
constexpr int LINE_SIZE = TK_MENU_TEXT + 1;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }
bool maximise() { return g_dpt_task.kind == DPT_KIND_MAX; }
int stages() { return std::clamp<int>(g_dpt_task.stage_count, 0, DPT_MAX_STAGES); }
int states() { return std::clamp<int>(g_dpt_task.state_count, 0, DPT_MAX_STATES); }
// The number of states on the last boundary, N.
int final_states() { return g_dpt_task.states_per_boundary[stages()]; }
// States left by a decision: all but the final ones.
int deciding_states() { return std::max(0, states() - final_states()); }

// Half a unit of the last decimal of the decisions' values: every total is
// a sum of them, so totals closer than this are equal, and a tie that
// binary rounding alone breaks (0.1 + 0.2 against 0.3) stays a tie.
double total_tolerance = 0.5;

void choose_tolerance() {
    const DpTextTask &t = g_dpt_task;
    const int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);
    // The margin comes from cm_decimal_tolerance over the values of all the decisions in the
    // table.
    total_tolerance = t.decision_value ? cm_decimal_tolerance(t.decision_value, count) : 0.5;
}

bool better(double candidate, double best) {
    // The gain is positive when the candidate is larger under maximisation, or smaller under
    // minimisation. It must exceed the margin from cm_tolerance_at, so equal or nearly equal
    // totals are never better.
    const double gain = maximise() ? candidate - best : best - candidate;
    return gain > cm_tolerance_at(total_tolerance, candidate, best);
}

// The state the best decision of `state` leads to (0 for none).
int next_state(int state) {
    if (state < 1 || state > states()) return 0;
    const int d = g_dpt_solution.best_decision[state];
    // best_decision counts decisions from 1, with 0 meaning none, hence the d - 1.
    return d > 0 ? g_dpt_task.decision_end[d - 1] : 0;
}

void put(int row, int col, unsigned char ch) { pl_set_cell(row, col, pl_cell(ch, attr(PAL_TABLE))); }

// A box row of `inner` columns between two border characters.
void box_row(int row, int left, int inner, unsigned char first, unsigned char fill, unsigned char last) {
    pl_fill(row, left + 1, row, left + inner, fill, attr(PAL_TABLE));
    put(row, left, first);
    put(row, left + inner + 1, last);
}

void print_in(int slot, int row, int col, const char *text) {
    pl_set_attr(attr(slot));
    tk_print_at(row, col, text);
    pl_set_attr(attr(PAL_TABLE));
}

void screen_title(const char *title) {
    ts_header("Rozwiązywanie zadania"_mz);
    print_in(PAL_TITLE, 2, 0, title);
}

// One line of the strategy for state i; the stage only where it changes.
void strategy_line(char *line, int i) {
    const int stage = dpt_stage_of_state(i);
    const double value = g_dpt_solution.state_value[i];
    // Example: with states 1 and 2 on stage 1, state 1's line begins with the stage and state 2's
    // line leaves it blank. The widths line up with the column headings of the strategy box.
    if (i == 1 || dpt_stage_of_state(i - 1) != stage)
        std::snprintf(line, LINE_SIZE, "   %2d    %3d      %3d      %16.*f", stage, i, next_state(i), g_real_decimals,
                      value);
    else
        std::snprintf(line, LINE_SIZE, "         %3d      %3d      %16.*f", i, next_state(i), g_real_decimals, value);
}

// Follows the best decisions from the optimal initial state to the last
// boundary: the states of the path, N + 1 of them at most.
int optimal_path(int *path) {
    int n = 0;
    int state = g_dpt_solution.optimal_initial_state;
    // The limit n ≤ N keeps the path within N + 1 entries. A missing best decision gives 0, which
    // ends the walk. A state past stage N is recorded and then ends it. Example: with counts {2,
    // 2, 2} and best moves 1 → 3 → 5, the path is 1, 3, 5.
    while (n <= stages() && state >= 1 && state <= states()) {
        path[n++] = state;
        if (dpt_stage_of_state(state) > stages()) break;
        state = next_state(state);
    }
    return n;
}

int confirm_or_esc() {
    g_help_context = TK_HELP_RESULT_TABLE;
    const int key = tk_wait_confirm();
    g_help_context = TK_HELP_NONE;
    // Any key but Esc counts as going on.
    return key == tk_key::ESC ? 0 : 1;
}

int list_box(int top, int left, int bottom, int right, int joins) {
    const uint16_t frame = g_palette[PAL_FRAME];
    // The list box frame is drawn in table colours, so it merges with the box already drawn. The
    // frame colours are restored afterwards.
    g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
    g_help_context = TK_HELP_ANALYSIS_LIST;
    const int chosen = tk_list_box(top, left, bottom, right, 1, 0, 1, joins);
    g_palette[PAL_FRAME] = frame;
    g_help_context = TK_HELP_NONE;
    return chosen != 0 ? 1 : 0;
}

// A strategy longer than the list box's item table scrolls through the
// table browser instead, in the same box with a scroll bar of its own.
constexpr int BAR_COL = STRATEGY_RIGHT - 2;
// The bar sits in column 61, between rows 6 and 24, next to the box's right border.
constexpr int BAR_TOP = STRATEGY_FIRST - 1, BAR_BOTTOM = STRATEGY_FIRST + STRATEGY_ROWS;

void strategy_cell(int row, int, int row_slot, int, int) {
    char line[LINE_SIZE];
    // Grid rows count from 0, and states count from 1.
    strategy_line(line, row + 1);
    const int r = g_grid_row_pos[row_slot];
    tk_print_field(r, STRATEGY_LEFT + 1, g_palette[PAL_TABLE], BAR_COL - STRATEGY_LEFT - 1, "%s", line);
    // Only the top line of a page redraws the thumb, so this happens once per page.
    if (row_slot != 0) return;
    // The thumb follows the last line in view.
    const int count = g_grid.row_count;
    const int last = std::min(count, row + STRATEGY_ROWS);
    const int inner = STRATEGY_ROWS - 2;
    pl_fill(BAR_TOP + 2, BAR_COL + 1, BAR_BOTTOM - 2, BAR_COL + 1, ' ', attr(PAL_TABLE));
    put(BAR_TOP + 1 + std::max(1, last * inner / std::max(1, count)), BAR_COL + 1, THUMB);
}

void no_format(int, int, int *kind, int *width) {
    *kind = 2;
    *width = 1;
}

// Draws the bar's column and arrows, then lets the grid page through the strategy without editing:
// no store or idle hook is set. It returns 0 when the browse ends with Esc.
int browse_strategy(int rows) {
    put(BAR_TOP, BAR_COL, TEE_DOWN);
    for (int r = BAR_TOP + 1; r < BAR_BOTTOM; ++r) put(r, BAR_COL, LINE_V);
    put(BAR_BOTTOM, BAR_COL, TEE_UP);
    put(BAR_TOP + 1, BAR_COL + 1, ARROW_UP);
    put(BAR_BOTTOM - 1, BAR_COL + 1, ARROW_DOWN);

    tk_grid_reset();
    g_grid.area_top = STRATEGY_FIRST;
    g_grid.area_bottom = STRATEGY_FIRST + STRATEGY_ROWS - 1;
    g_grid.area_left = STRATEGY_LEFT + 1;
    g_grid.area_right = BAR_COL - 1;
    g_grid.row_count = static_cast<int16_t>(rows);
    g_grid.col_count = 1;
    tk_grid_layout();
    g_grid_callbacks = {strategy_cell, no_format, nullptr, nullptr};
    g_help_context = TK_HELP_ANALYSIS_LIST;
    tk_grid_browse();
    g_help_context = TK_HELP_NONE;
    return g_last_key == tk_key::ESC ? 0 : 1;
}

}  // namespace

// Final states keep value 0 and no decision. States from the highest deciding one down each take
// the best of their decisions. A decision leads to a later boundary and so to a higher number,
// which means its end value is already settled when it is weighed.
void dpt_backward_recursion() {
    const DpTextTask &t = g_dpt_task;
    DpTextSolution &sol = g_dpt_solution;
    const int s = states();
    for (int i = 0; i <= DPT_MAX_STATES; ++i) {
        sol.state_value[i] = 0.0;
        sol.best_decision[i] = 0;
    }
    const int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);
    choose_tolerance();
    for (int j = deciding_states(); j >= 1; --j) {
        for (int p = 0; p < count; ++p) {
            if (t.decision_start[p] != j) continue;
            const int end = t.decision_end[p];
            // Decisions whose end state is out of range are skipped.
            if (end < 1 || end > s) continue;
            const double candidate = sol.state_value[end] + t.decision_value[p];
            // Strictly better only: on a tie the first decision in table
            // order, the one with the lowest end state, stays.
            if (sol.best_decision[j] == 0 || better(candidate, sol.state_value[j])) {
                sol.best_decision[j] = static_cast<int16_t>(p + 1);
                sol.state_value[j] = candidate;
            }
        }
    }
    int best = 1;
    // Only states on boundary 0 can start the path. On a tie the lowest number stays: with values
    // 5, 5 and 7 and minimisation, state 1 wins.
    for (int i = 2; i <= std::min<int>(t.states_per_boundary[0], s); ++i)
        if (better(sol.state_value[i], sol.state_value[best])) best = i;
    sol.optimal_initial_state = static_cast<int16_t>(best);
}

// Up to 17 strategy lines are printed straight into the box. More than TK_MENU_MAX lines are paged
// by the grid browser. Any count in between goes through the list box. It returns 0 when the
// student leaves with Esc.
int dpt_show_strategy() {
    screen_title("  Strategia optymalna  ");
    pl_set_attr(attr(PAL_TABLE));
    const int rows = deciding_states();
    // The box is only as tall as the lines it shows, at most 17.
    const int visible = std::min(rows, STRATEGY_ROWS);
    const int inner = STRATEGY_RIGHT - STRATEGY_LEFT - 1;
    box_row(3, STRATEGY_LEFT, inner, TOP_LEFT, LINE_H, TOP_RIGHT);
    tk_print_at(4, STRATEGY_LEFT, "│  Etap   Stan   Decyzja    Wartość optymalna  │"_mz);
    tk_print_at(5, STRATEGY_LEFT, "│               optymalna       dla stanu      │"_mz);
    box_row(6, STRATEGY_LEFT, inner, TEE_RIGHT, LINE_H, TEE_LEFT);
    for (int r = STRATEGY_FIRST; r < STRATEGY_FIRST + visible; ++r) box_row(r, STRATEGY_LEFT, inner, LINE_V, ' ', LINE_V);
    box_row(STRATEGY_FIRST + visible, STRATEGY_LEFT, inner, BOTTOM_LEFT, LINE_H, BOTTOM_RIGHT);
    print_in(PAL_TITLE, 3, 57, maximise() ? " max " : " min ");

    char line[LINE_SIZE];
    if (rows <= STRATEGY_ROWS) {
        for (int i = 1; i <= rows; ++i) {
            strategy_line(line, i);
            tk_print_at(STRATEGY_FIRST - 1 + i, STRATEGY_LEFT + 1, line);
        }
        pl_set_attr(attr(PAL_NORMAL));
        return confirm_or_esc();
    }
    if (rows > TK_MENU_MAX) return browse_strategy(rows);
    tk_menu_clear();
    for (int i = 1; i <= rows; ++i) {
        strategy_line(line, i);
        tk_menu_add(0, 0, line);
    }
    return list_box(STRATEGY_FIRST - 1, STRATEGY_LEFT, STRATEGY_FIRST + visible, STRATEGY_RIGHT, TK_JOIN_TOP);
}

// Shows one line per stage of the optimal path, from the state taken to the state reached, with
// the total of the optimal initial state below. Up to 16 stages are printed straight into the box,
// and more go through the list box.
int dpt_show_solution() {
    screen_title("  Rozwiązanie optymalne  "_mz);
    pl_set_attr(attr(PAL_TABLE));
    const int n = stages();
    const int visible = std::min(n, SOLUTION_ROWS);
    const int inner = SOLUTION_RIGHT - SOLUTION_LEFT - 1;
    box_row(3, SOLUTION_LEFT, inner, TOP_LEFT, LINE_H, TOP_RIGHT);
    tk_print_at(4, SOLUTION_LEFT, "│     Etap        Stan        Decyzja      │"_mz);
    box_row(5, SOLUTION_LEFT, inner, TEE_RIGHT, LINE_H, TEE_LEFT);
    for (int r = SOLUTION_FIRST; r < SOLUTION_FIRST + visible; ++r) box_row(r, SOLUTION_LEFT, inner, LINE_V, ' ', LINE_V);
    box_row(visible + 6, SOLUTION_LEFT, inner, TEE_RIGHT, LINE_H, TEE_LEFT);
    tk_print_at(visible + 7, SOLUTION_LEFT, "│  Wartość funkcji celu:                   │"_mz);
    box_row(visible + 8, SOLUTION_LEFT, inner, BOTTOM_LEFT, LINE_H, BOTTOM_RIGHT);
    char line[LINE_SIZE];
    std::snprintf(line, sizeof line, "%16.*f", g_real_decimals,
                  g_dpt_solution.state_value[g_dpt_solution.optimal_initial_state]);
    // The 16-column total ends at column 58, inside the box's right border.
    tk_print_at(visible + 7, 43, line);
    print_in(PAL_TITLE, 3, 55, maximise() ? " max " : " min ");

    int path[DPT_BOUNDARIES + 1];
    const int length = optimal_path(path);
    tk_menu_clear();
    for (int i = 0; i + 1 < length; ++i) {
        std::snprintf(line, sizeof line, "      %2d          %3d          %3d", dpt_stage_of_state(path[i]), path[i],
                      path[i + 1]);
        if (n <= SOLUTION_ROWS) tk_print_at(SOLUTION_FIRST + i, SOLUTION_LEFT + 1, line);
        else tk_menu_add(0, 0, line);
    }
    pl_set_attr(attr(PAL_NORMAL));
    if (n <= SOLUTION_ROWS) return confirm_or_esc();
    return list_box(SOLUTION_FIRST - 1, SOLUTION_LEFT, visible + 6, SOLUTION_RIGHT, TK_JOIN_TOP | TK_JOIN_BOTTOM);
}

// Writes the decision table to the report. A decision's row number appears as its number, and its
// stage is written only when it differs from the line above.
void dpt_report_input() {
    const DpTextTask &t = g_dpt_task;
    std::FILE *f = g_main_stream;
    if (!f) return;
    cm_report_heading(f, cm_local_time(), {.task_name = g_task_name, .centre = 37, .titles = {CM_TITLE_DYNAMIC}});
    std::fputs("DANE WEJŚCIOWE\n\n"_mz, f);
    std::fputs(maximise() ? "Zadanie maksymalizacji\n\n" : "Zadanie minimalizacji\n\n", f);
    std::fputs(" Etap      Stan        Stan      Numer     Wartość    \n"_mz, f);
    std::fputs("        początkowy    końcowy   decyzji  funkcji celu \n"_mz, f);
    cm_report_rule(f, "", 54, "\n");
    int previous = -1;
    for (int p = 0; p < t.decision_count; ++p) {
        const int stage = dpt_stage_of_state(t.decision_start[p]);
        if (stage != previous) std::fprintf(f, "  %2d", stage);
        else std::fputs("    ", f);
        previous = stage;
        std::fprintf(f, "        %3d         %3d       %4d  %13.*f\n", t.decision_start[p], t.decision_end[p], p + 1,
                     g_real_decimals, t.decision_value[p]);
    }
    cm_report_rule(f, "", 54, "\n\n\n");
}

// Writes the strategy, the optimal path and its total to the report, in the same layout as the two
// screens.
void dpt_report_results() {
    std::FILE *f = g_main_stream;
    if (!f) return;
    const DpTextSolution &sol = g_dpt_solution;
    std::fputs("WYNIKI KOŃCOWE\n\n"_mz, f);
    std::fputs("Strategia optymalna\n\n", f);
    std::fputs(" Etap   Stan   Decyzja    Wartość optymalna \n"_mz, f);
    std::fputs("              optymalna       dla stanu     \n", f);
    cm_report_rule(f, "", 44, "\n");
    int previous = -1;
    for (int i = 1; i <= deciding_states(); ++i) {
        const int stage = dpt_stage_of_state(i);
        if (stage != previous) std::fprintf(f, "  %2d", stage);
        else std::fputs("    ", f);
        previous = stage;
        std::fprintf(f, "     %3d    %4d        %13.*f\n", i, next_state(i), g_real_decimals, sol.state_value[i]);
    }
    cm_report_rule(f, "", 44, "\n\n");
    std::fputs("Rozwiązanie optymalne\n\n"_mz, f);
    std::fputs("  Etap    Stan    Decyzja   \n", f);
    cm_report_rule(f, "", 28, "\n");
    int path[DPT_BOUNDARIES + 1];
    const int length = optimal_path(path);
    for (int i = 0; i + 1 < length; ++i)
        std::fprintf(f, "   %2d     %3d      %4d\n", dpt_stage_of_state(path[i]), path[i], path[i + 1]);
    cm_report_rule(f, "", 28, "\n\n");
    MZ_FPRINTF(f, "Wartość funkcji celu: %-16.*f\n\n", g_real_decimals, sol.state_value[sol.optimal_initial_state]);
}

int prog_solve() {
    ts_header("Rozwiązywanie zadania"_mz);
    tk_status("Proszę czekać - trwa wyznaczanie rozwiązania zadania"_mz);
    // The input is reported before solving, so the report holds the task even when solving takes
    // long.
    dpt_report_input();
    dpt_backward_recursion();
    // The result screens use the rows under the status box.
    tk_status("");
    // Shows the strategy and then the solution, round and round. Esc on either screen ends the
    // loop; after Esc on the strategy, the solution screen is skipped.
    while (dpt_show_strategy() && dpt_show_solution()) {
    }
    dpt_report_results();
    return 1;
}
