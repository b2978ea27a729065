/*
 * Solves the network and shows and reports its results. prog_solve first renumbers and sorts the
 * working copy with cpmt_order_events, then lets a time-cost task choose among the critical path
 * method and the two analyses, writes the report header, runs the computation and appends the
 * results. Here the critical path method runs on the crash kit's exact longest paths, which fill
 * g_cpmt_results and g_project_time. The table and the report read those records through
 * cpmt_sorted_index, so lines appear in entry order. g_cpm_choice, set before the header is
 * written, picks the report's titles and whether the additional cost is printed.
 */
#include "cpmt_solve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "cpmt_time_cost.h"
#include "cm_report.h"
#include "cm_text.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

CpmTextResult g_cpmt_results[CPMT_MAX_ACTIVITIES] = {};
double g_project_time = 0;
double g_extra_cost = 0;
// prog_solve resets it to 1 on every run; a plain task is offered no menu and keeps 1.
int16_t g_cpm_choice = 1;
int16_t g_cpmt_event_position[CPMT_MAX_EVENTS + 1] = {};

namespace {

constexpr int RESULT_ROWS = 15;  // result lines on screen before the table scrolls
constexpr int LINE_SIZE = 100;
constexpr int CELL_SIZE = 12;  // a result cell: 10 characters at most

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

int activities() { return std::clamp<int>(g_cpmt_task.activity_count, 0, CPMT_MAX_ACTIVITIES); }

// A line of a frame `inner` characters wide between its two ends.
void print_rule(int row, int col, const char *left, int inner, const char *right) {
    char text[PL_COLS + 1];
    cm_rule_text(text, left, inner, right);
    tk_print_at(row, col, text);
}

void print_framed_blank(int row, int col, int inner) {
    char text[PL_COLS + 8];
    std::snprintf(text, sizeof text, "%s%*s%s", "│"_mz, inner, "", "│"_mz);
    tk_print_at(row, col, text);
}

// A result value formatted into `out` as the table shows it: with the
// task's decimals, or with as many of them as fit into the cell, rounded
// to them (never cut); a whole part too wide for the cell is marked as
// the text kit marks it.
void cell(char *out, size_t size, double value, int width) {
    if (size == 0) return;
    // Wide enough for any double "%f" prints (309 digits and the decimals).
    char text[400];
    const char *shown = nullptr;
    // The task's decimals (at most 20) come first, then fewer: %*.*f pads to the width, so a
    // length no larger than the width fits. Example with width 10 and 4 decimals: 1234567.5 takes
    // 12 and then 11 characters, and fits at 2 decimals as 1234567.50.
    for (int d = std::clamp<int>(g_real_decimals, 0, 20); d >= 0 && !shown; --d)
        if (std::snprintf(text, sizeof text, "%*.*f", width, d, value) <= width) shown = text;
    // When even 0 decimals are too wide (1e12 needs 13 characters), the text kit formats the value
    // and it is read back from its buffer.
    if (!shown) {
        tk_format_real(value, width, 0, 0);
        shown = g_text_buffer;
    }
    // The copy is cut to the width and to the room in out, and always ends with a terminator.
    const size_t length = std::min({std::strlen(shown), static_cast<size_t>(std::max(width, 0)), size - 1});
    std::memcpy(out, shown, length);
    out[length] = 0;
}


}  // namespace

// A linear search for the activity whose number holds the entered row: row 0, sorted to place 3,
// gives 3. When no activity holds it, the row itself is returned.
int cpmt_sorted_index(int number) {
    for (int k = 0; k < activities(); ++k)
        if (g_cpmt_task.activities[k].number == number) return k;
    return number;
}

int cpmt_order_events() {
    CpmTextTask &t = g_cpmt_task;
    int16_t position[CPMT_MAX_EVENTS + 1];
    // On a cycle nothing has been changed yet, so the task stays as it was.
    if (!cpmt_event_order(t, position, nullptr)) return 0;
    const int m = activities();
    for (int k = 0; k < m; ++k) {
        CpmTextActivity &a = t.activities[k];
        // number keeps the activity's entered row (0-based) for cpmt_sorted_index to find after
        // the sort.
        a.number = static_cast<int16_t>(k);
        a.start = position[a.start];
        a.end = position[a.end];
    }
    // Bubble sort: stable, and the tables are small.
    for (int pass = 0; pass + 1 < m; ++pass) {
        for (int k = 0; k + 1 < m - pass; ++k) {
            CpmTextActivity &a = t.activities[k], &b = t.activities[k + 1];
            // Orders by start and then end: (2,5) comes before (2,7), and both before (3,4).
            if (a.start > b.start || (a.start == b.start && a.end > b.end)) std::swap(a, b);
        }
    }
    // The positions are published only after success.
    std::copy(position, position + CPMT_MAX_EVENTS + 1, g_cpmt_event_position);
    return 1;
}

void cpmt_passes() {
    // The exact longest paths of the time-cost analyses over the normal
    // times: a slack is 0 only when it is, and every time is shown from
    // its exact value.
    cpmt_crash_setup();
    cpmt_crash_paths();
}

int cpmt_critical_path() {
    tk_status("Proszę czekać - trwa wyznaczanie rozwiązania końcowego zadania"_mz);
    cpmt_passes();
    tk_status("");
    return cpmt_result_table(1);
}

// Draws the frame with the headings, one blank line per shown activity and a summary line below a
// rule. The lines are filled in entry order; up to RESULT_ROWS are printed into the frame, and
// more become menu items for a list box.
int cpmt_result_table(int mode) {
    const int m = activities();
    const int shown = std::min(m, RESULT_ROWS);
    const int d = g_real_decimals;
    constexpr int LEFT = 1, INNER = 76;

    ts_header("Rozwiązywanie zadania"_mz);
    pl_set_attr(attr(PAL_TITLE));
    tk_print_at(2, 0, "  Rozwiązanie optymalne  "_mz);
    pl_set_attr(attr(PAL_TABLE));
    print_rule(3, LEFT, "┌"_mz, INNER, "┐"_mz);
    tk_print_at(4, LEFT, "│ Nr     Czas      Najwcześn.moment    Najpóźniejszy moment            Czy   │"_mz);
    tk_print_at(5, LEFT, "│ cz. realizacji  rozpocz.   zakończ.   rozpocz.   zakończ.   Rezerwa  kryt. │"_mz);
    print_rule(6, LEFT, "├"_mz, INNER, "┤"_mz);
    for (int i = 0; i < shown; ++i) print_framed_blank(7 + i, LEFT, INNER);
    print_rule(shown + 7, LEFT, "├"_mz, INNER, "┤"_mz);
    print_framed_blank(shown + 8, LEFT, INNER);
    print_rule(shown + 9, LEFT, "└"_mz, INNER, "┘"_mz);

    char text[LINE_SIZE];
    // Mode 1 shows only the project duration; an analysis also shows the additional cost, each d +
    // 2 wide with d decimals.
    if (mode == 1)
        MZ_SNPRINTF(text, sizeof text, "Czas realizacji przedsięwzięcia: %*.*f", d + 2, d, g_project_time);
    else
        std::snprintf(text, sizeof text, "Czas realizacji : %*.*f      Koszt dodatkowy : %*.*f", d + 2, d,
                      g_project_time, d + 2, d, g_extra_cost);
    tk_print_centered(shown + 8, text);

    for (int i = 0; i < m; ++i) {
        const CpmTextResult &r = g_cpmt_results[cpmt_sorted_index(i)];
        char duration[CELL_SIZE], es[CELL_SIZE], ef[CELL_SIZE], ls[CELL_SIZE], lf[CELL_SIZE], slack[CELL_SIZE];
        cell(duration, sizeof duration, r.duration, 10);
        cell(es, sizeof es, r.earliest_start, 10);
        cell(ef, sizeof ef, r.earliest_finish, 10);
        cell(ls, sizeof ls, r.latest_start, 10);
        cell(lf, sizeof lf, r.latest_finish, 10);
        // Every cell is 10 characters and the slack 9, each within CELL_SIZE together with its
        // terminator.
        cell(slack, sizeof slack, r.slack, 9);
        std::snprintf(text, sizeof text, " %2d  %s %s %s %s %s %s %s", i + 1, duration, es, ef, ls, lf, slack,
                      r.critical_mark);
        if (m <= RESULT_ROWS) tk_print_at(7 + i, LEFT + 1, text);
        else tk_menu_add(0, 0, text);
    }

    // The help sections depend on the mode: the critical path method's printed table has none, and
    // its list has its own section.
    return cpmt_table_wait(m <= RESULT_ROWS, shown, LEFT, INNER, mode == 1 ? TK_HELP_NONE : TK_HELP_RESULT_TABLE,
                           mode == 1 ? TK_HELP_RESULT_LIST : TK_HELP_ANALYSIS_LIST);
}

int cpmt_table_wait(bool printed, int shown, int left, int inner, int confirm_help, int list_help) {
    if (printed) {
        g_help_context = confirm_help;
        const int key = tk_wait_confirm();
        g_help_context = TK_HELP_NONE;
        pl_set_attr(attr(PAL_NORMAL));
        return key == tk_key::ESC ? 0 : 1;
    }
    // The list is drawn in the table's colours, into the frame around it.
    const uint16_t frame = g_palette[PAL_FRAME];
    g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
    g_help_context = list_help;
    // The list box runs from the rule under the headings (row 6) to the rule under the lines
    // (shown + 7) and joins the frame at both ends; a result of 0 gives 0.
    const int chosen = tk_list_box(6, left, shown + 7, left + inner + 1, 1, 0, 1, TK_JOIN_TOP | TK_JOIN_BOTTOM);
    g_palette[PAL_FRAME] = frame;
    pl_set_attr(attr(PAL_NORMAL));
    return chosen == 0 ? 0 : 1;
}

// Prints the input data from the committed copy, not from the working copy that cpmt_order_events
// has renumbered and sorted. The critical path method lists only times, even for a time-cost task;
// the analyses list all four values.
void cpmt_report_header() {
    FILE *f = g_main_stream;
    if (!f) return;
    const CpmTextTask &t = g_cpmt_committed;
    const int n = std::clamp<int>(t.event_count, 0, CPMT_MAX_EVENTS);
    const int m = std::clamp<int>(t.activity_count, 0, CPMT_MAX_ACTIVITIES);
    const int d = g_real_decimals;
    const char *analysis = g_cpm_choice == 2   ? CM_TITLE_TIME_ANALYSIS
                           : g_cpm_choice == 3 ? CM_TITLE_COST_ANALYSIS
                                               : nullptr;
    cm_report_heading(f, cm_local_time(),
                      {.task_name = g_task_name, .titles = {CM_TITLE_PROJECTS, CM_TITLE_CPM, analysis}});
    std::fputs("DANE WEJŚCIOWE\n\n"_mz, f);
    MZ_FPRINTF(f, "Liczba zdarzeń :   %2d\n", n);
    MZ_FPRINTF(f, "Liczba czynności : %2d\n\n", m);

    if (g_cpm_choice == 1) {
        cm_report_rule(f, "┌"_mz, 50, "┐\n"_mz);
        std::fputs("│   Numer           Zdarzenie             Czas     │\n"_mz, f);
        std::fputs("│ czynności   początkowe   końcowe       trwania   │\n"_mz, f);
        std::fputs("│──────────────────────────────────────────────────│\n"_mz, f);
        for (int k = 0; k < m; ++k) {
            const CpmTextActivity &a = t.activities[k];
            MZ_FPRINTF(f, "│     %2d           %2d         %2d    %13.*f  │\n", k + 1, a.start, a.end, d,
                       a.normal_time);
        }
        cm_report_rule(f, "└"_mz, 50, "┘\n\n\n"_mz);
        return;
    }
    cm_report_rule(f, "┌"_mz, 76, "┐\n"_mz);
    std::fputs("│Numer    Zdarzenie         Czas realizacji             Koszt realizacji     │\n"_mz, f);
    std::fputs("│czyn-  począt- koń-       nor-        przys-          nor-        przys-    │\n"_mz, f);
    std::fputs("│ności  kowe    cowe       malny       pieszony        malny       pieszony  │\n"_mz, f);
    std::fputs("│────────────────────────────────────────────────────────────────────────────│\n"_mz, f);
    for (int k = 0; k < m; ++k) {
        const CpmTextActivity &a = t.activities[k];
        MZ_FPRINTF(f, "│ %2d      %2d     %2d  %13.*f %13.*f %13.*f %13.*f │\n", k + 1, a.start, a.end, d,
                   a.normal_time, d, a.crash_time, d, a.normal_cost, d, a.crash_cost);
    }
    cm_report_rule(f, "└"_mz, 76, "┘\n\n\n"_mz);
}

// With g_real_width below 8 the results form a table of 9-wide cells; otherwise each activity gets
// a block of 15-wide fields. The additional cost appears only after an analysis.
void cpmt_report_results() {
    FILE *f = g_main_stream;
    if (!f) return;
    const int m = activities();
    const int d = g_real_decimals;
    const bool analysis = g_cpm_choice == 2 || g_cpm_choice == 3;
    std::fputs("WYNIKI KOŃCOWE\n\n"_mz, f);
    if (g_real_width < 8) {
        cm_report_rule(f, "┌"_mz, 76, "┐\n"_mz);
        std::fputs("│Czyn Czas re- Najwcześniejszy  moment  Najpóźniejszy moment         Czynność│\n"_mz, f);
        std::fputs("│ność alizacji rozpoczęcia zakończenia rozpoczęcia zakończenia Rezerwa kryt. │\n"_mz, f);
        const char *separator = "│────────────────────────────────────────────────────────────────────────────│\n"_mz;
        std::fputs(separator, f);
        for (int i = 0; i < m; ++i) {
            const CpmTextResult &r = g_cpmt_results[cpmt_sorted_index(i)];
            MZ_FPRINTF(f, "│ %2d %9.*f %9.*f   %9.*f   %9.*f   %9.*f %9.*f  %s  │\n", i + 1, d, r.duration, d,
                       r.earliest_start, d, r.earliest_finish, d, r.latest_start, d, r.latest_finish, d, r.slack,
                       r.critical_mark);
        }
        std::fputs(separator, f);
        MZ_FPRINTF(f, "│               Czas trwania przedsięwzięcia: %9.*f                      │\n", d,
                   g_project_time);
        if (analysis)
            MZ_FPRINTF(f, "│                            Koszt dodatkowy: %9.*f                      │\n", d,
                       g_extra_cost);
        cm_report_rule(f, "└"_mz, 76, "┘\n\n\n"_mz);
        return;
    }
    for (int i = 0; i < m; ++i) {
        const CpmTextResult &r = g_cpmt_results[cpmt_sorted_index(i)];
        MZ_FPRINTF(f, "Czynność %2d\n", i + 1);
        std::fputs("-----------\n", f);
        std::fprintf(f, "Czas realizacji                    %15.*f\n", d, r.duration);
        MZ_FPRINTF(f, "Najwcześniejszy moment rozpoczęcia %15.*f\n", d, r.earliest_start);
        MZ_FPRINTF(f, "                       zakończenia %15.*f\n", d, r.earliest_finish);
        MZ_FPRINTF(f, "Najpóźniejszy moment rozpoczęcia   %15.*f\n", d, r.latest_start);
        MZ_FPRINTF(f, "                     zakończenia   %15.*f\n", d, r.latest_finish);
        MZ_FPRINTF(f, "Czy czynność krytyczna                         %s\n\n", r.critical_mark);
    }
    MZ_FPRINTF(f, "Czas trwania przedsięwzięcia       %15.*f\n", d, g_project_time);
    if (analysis) std::fprintf(f, "Koszt dodatkowy                    %15.*f\n", d, g_extra_cost);
    std::fputs("\n\n", f);
}

// Returns 0 on a cycle, on no choice or choice 4 in the menu, or when an analysis returns 0;
// otherwise 1 only if the report stream exists and has no write error.
int prog_solve() {
    // Clears the values of an earlier run and resets the choice to the critical path method.
    g_project_time = 0;
    g_extra_cost = 0;
    g_cpm_choice = 1;
    if (!cpmt_order_events()) {
        // The task check refuses such networks; a task must never hang the
        // ordering all the same.
        tk_message("Czynności tworzą cykl - zadania nie można rozwiązać"_mz);
        return 0;
    }
    const char *subtitle = "Rozwiązywanie zadania"_mz;
    if (g_cpmt_task.time_cost == 1) {
        ts_header(subtitle);
        pl_fill(9, 21, 14, 58, ' ', attr(PAL_FRAME));
        pl_frame(9, 21, 14, 58, PL_FRAME_DOUBLE, attr(PAL_FRAME));
        g_help_context = TK_HELP_CALCULATION_MENU;
        tk_menu_add(10, 24, " 1. Metoda ścieżki krytycznej   "_mz);
        tk_menu_add(11, 24, " 2. Analiza czasowa             ");
        tk_menu_add(12, 24, " 3. Analiza kosztowa            ");
        tk_menu_add(13, 24, " 4. Rezygnacja z obliczeń       "_mz);
        const int choice = tk_menu_run(1);
        if (choice < 1 || choice > 3) return 0;
        g_cpm_choice = static_cast<int16_t>(choice);
    }
    ts_header(subtitle);
    // The header comes after g_cpm_choice is set, because its titles and its input table depend on
    // it.
    cpmt_report_header();
    if (g_cpm_choice == 1) cpmt_critical_path();
    else if (!cpmt_time_cost(g_cpm_choice == 2 ? CPMT_TIME_ANALYSIS : CPMT_COST_ANALYSIS)) return 0;
    cpmt_report_results();
    return g_main_stream && !std::ferror(g_main_stream) ? 1 : 0;
}
