/*
 * Runs a time-cost analysis as the student meets it. cpmt_time_cost sets up the crash data,
 * allocates the tableau (freed by a scope guard on every later return), computes the bounds, asks
 * for a limit between them and solves. It then writes the log listing and alternates between the
 * solution screen and the result table until one of them is left. The solution screen lists
 * earliest event times x and activity reductions y side by side, boxed when they fit in 17 lines
 * and as a scrolling list otherwise.
 */
#include "cpmt_time_cost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cm_text.h"
#include "cpmt_solve.h"
#include "platform.h"
#include "sx_simplex.h"
#include "textkit.h"
#include "textshell.h"

namespace {

constexpr int SOLUTION_ROWS = 17;  // solution lines on screen before it scrolls
constexpr int LINE_SIZE = 120;
constexpr int PART_SIZE = 40;  // "x(nn) = " and a number of at most 13 characters

// A palette slot turned into the attribute byte the screen calls take.
unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

int events() { return std::clamp<int>(g_cpmt_task.event_count, 0, CPMT_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_cpmt_task.activity_count, 0, CPMT_MAX_ACTIVITIES); }

}  // namespace

int cpmt_lp_screen() {
    // Counts clamped to the array bounds.
    const int n = events(), m = activities();
    const int w = g_real_width, d = g_real_decimals;
    // One line per event or activity, whichever is more; the shorter column is padded with w + 8
    // blanks so the other stays aligned.
    const int count = std::max(n, m);
    const int shown = std::min(count, SOLUTION_ROWS);
    constexpr int LEFT = 10, INNER = 58;

    ts_header("Rozwiązywanie zadania"_mz);
    pl_set_attr(attr(PAL_TITLE));
    tk_print_at(2, 0, "  Rozwiązanie optymalne  "_mz);
    pl_set_attr(attr(PAL_TABLE));
    auto rule = [&](int row, const char *left, const char *right) {
        char text[PL_COLS + 1];
        cm_rule_text(text, left, INNER, right);
        tk_print_at(row, LEFT, text);
    };
    rule(3, "┌"_mz, "┐"_mz);
    tk_print_at(4, LEFT, "│  Moment najwcześniejszego     Przyspieszenie realizacji  │"_mz);
    tk_print_at(5, LEFT, "│   osiągnięcia zdarzenia              czynności           │"_mz);
    rule(6, "├"_mz, "┤"_mz);
    for (int i = 0; i < shown; ++i) {
        char text[PL_COLS + 8];
        std::snprintf(text, sizeof text, "%s%*s%s", "│"_mz, INNER, "", "│"_mz);
        tk_print_at(7 + i, LEFT, text);
    }
    rule(7 + shown, "└"_mz, "┘"_mz);

    // Centres the number column in 13 characters: w = 8 gives 2 blanks before and 3 after.
    const int before = std::max(0, (13 - w) / 2);
    const int after = std::max(0, 13 - w - before);
    for (int i = 0; i < count; ++i) {
        char x[PART_SIZE], y[PART_SIZE], text[LINE_SIZE];
        // Earliest times are held by event position, so event i + 1 is looked up through its
        // place; reductions go through cpmt_sorted_index to keep the entry order.
        if (i < n) std::snprintf(x, sizeof x, "x(%2d) = %*.*f", i + 1, w, d, g_crash_earliest[g_cpmt_event_position[i + 1]]);
        else std::snprintf(x, sizeof x, "%*s", w + 8, "");
        if (i < m) std::snprintf(y, sizeof y, "y(%2d) = %*.*f", i + 1, w, d, g_crash_reductions[cpmt_sorted_index(i)]);
        else std::snprintf(y, sizeof y, "%*s", w + 8, "");
        std::snprintf(text, sizeof text, "  %*s%s%*s%7s%s  ", before, "", x, after, "", "", y);
        // Up to 17 lines are printed straight into the box; more go into the menu for
        // cpmt_table_wait to scroll, and its first argument tells which case applies.
        if (count <= SOLUTION_ROWS) tk_print_at(7 + i, LEFT + 1, text);
        else tk_menu_add(0, 0, text);
    }
    return cpmt_table_wait(count <= SOLUTION_ROWS, shown, LEFT, INNER, TK_HELP_RESULT_TABLE, TK_HELP_ANALYSIS_LIST);
}

namespace {

void dashes(FILE *f, int count, const char *end) {
    for (int i = 0; i < count; ++i) std::fputc('-', f);
    std::fputs(end, f);
}

}  // namespace

void cpmt_crash_listing(CrashAnalysis analysis) {
    FILE *f = g_error_log;
    // Without a log there is nothing to write.
    if (!f) return;
    const CpmTextTask &t = g_cpmt_task;
    const int m = activities();
    const bool time = analysis == CPMT_TIME_ANALYSIS;
    std::fprintf(f, "Zagadnienie CRASH - %s", time ? "minimalizacji czasu\n" : "minimalizacji kosztu\n");
    std::fputs("Sieć czynności:\n"_mz, f);
    std::fputs("Czyn-   Zdarzenie    Czas trwania        Koszt       Maks.   Koszt\n", f);
    std::fputs("ność  począt. końc. normal. przysp. normal. przysp. przysp.  jedn.\n"_mz, f);
    dashes(f, 67, "\n");
    // The typed numbers too are shown from their exact decimals.
    const auto typed = [](double value) { return cpmt_shown(sx_exact_decimal(value)); };
    for (int k = 0; k < m; ++k) {
        const CpmTextActivity &a = t.activities[k];
        const CrashActivity &c = g_crash_activities[k];
        std::fprintf(f, " %2d     %2d     %2d   %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f\n", k + 1, a.start, a.end,
                     typed(a.normal_time), typed(a.crash_time), typed(a.normal_cost), typed(a.crash_cost),
                     c.max_reduction, c.unit_cost);
    }
    dashes(f, 67, "");
    // The limit is labelled by the analysis: a cost limit for the time analysis, a duration limit
    // for the cost one.
    if (time) std::fprintf(f, "\nOgraniczenie kosztu dodatkowego: %7.2f\n", g_crash_limit);
    else std::fprintf(f, "\nOgraniczenie czasu: %7.2f\n", g_crash_limit);
    std::fputs("\nRozwiązanie:\n"_mz, f);
    std::fputs("Czyn- Czas   Najwcześn. moment  Najpóźniej. moment\n"_mz, f);
    std::fputs("ność  realiz rozpocz   zakończ  rozpocz    zakończ\n"_mz, f);
    dashes(f, 50, "\n");
    for (int k = 0; k < m; ++k) {
        const CpmTextResult &r = g_cpmt_results[k];
        std::fprintf(f, " %2d  %7.2f %7.2f   %7.2f  %7.2f    %7.2f\n", k + 1, r.duration, r.earliest_start,
                     r.earliest_finish, r.latest_start, r.latest_finish);
    }
    dashes(f, 50, "\n");
    std::fprintf(f, "Czas realizacji: %7.2f  Koszt dodatkowy: %7.2f\n", g_project_time, g_extra_cost);
    // Flushed so the listing is complete in the log even if the program ends soon after.
    std::fflush(f);
}

namespace {

// The limit prompt on rows 21 to 24. The range shown is rounded to the
// task's decimals, so a value within half a shown decimal of either end is
// taken as that end: both ends as shown can be typed.
int ask_limit(CrashAnalysis analysis, double low, double high, double *value) {
    const int w = g_real_width, d = g_real_decimals;
    const bool cost = analysis == CPMT_COST_ANALYSIS;
    // Left and right columns of the box, centred by width: the cost prompt with w = 8 spans 6 to
    // 72, the time prompt 13 to 66.
    const int v = cost ? (21 - w) / 2 : (34 - w) / 2;
    const int right = cost ? w + v + 58 : w + v + 45;
    char range[LINE_SIZE];
    MZ_SNPRINTF(range, sizeof range, "( %*.*f ≤ %s ≤ %*.*f )", d + 2, d, low, cost ? "t" : "k", d + 2, d, high);
    const int length = static_cast<int>(std::strlen(range));
    pl_fill(21, v, 24, right, ' ', attr(PAL_FRAME));
    pl_frame(21, v, 24, right, PL_FRAME_SINGLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_FRAME));
    if (cost) {
        tk_print_at(22, v + 3, "Podaj ograniczenie na czas trwania przedsięwzięcia"_mz);
        tk_print_at(23, v + 28 - (length + 1) / 2, range);
    } else {
        tk_print_at(22, v + 3, "Podaj ograniczenie na koszt dodatkowy");
        tk_print_at(23, v + 3 + (37 - length) / 2, range);
    }
    // Half of the last shown decimal: with d = 1 it is 0.05, so typing 7.26 against a lower bound
    // of 7.3 is accepted, and the analysis then takes it as 7.3.
    const double half = 0.5 * std::pow(10.0, -d);
    double typed = 0;
    g_help_context = TK_HELP_CALCULATION_MENU;
    tk_input_real(&typed, 22, cost ? v + 54 : v + 41, w + 2, d, 1, low - half, high + half, g_palette[PAL_INPUT]);
    g_help_context = TK_HELP_NONE;
    // The prompt rows are cleared before Esc is checked, so the screen is tidy on both paths.
    ts_clear_from(21, 0);
    if (g_last_key == tk_key::ESC) return 0;
    // Taken within the bounds exactly by the analysis.
    *value = typed;
    return 1;
}

// Frees the tableau when cpmt_time_cost returns, on any path after allocation.
struct TableauOwner {
    ~TableauOwner() { cpmt_tableau_free(); }
};

}  // namespace

int cpmt_time_cost(CrashAnalysis analysis) {
    cpmt_crash_setup();
    // Running out of memory for the tableau ends the program after the message.
    if (!cpmt_tableau_alloc()) {
        pl_set_attr(attr(PAL_NORMAL));
        tk_print_at(8, 32, "ZA MAŁA PAMIĘĆ !!!"_mz);
        if (g_error_log) std::fputs("ZA MAŁA PAMIĘĆ !!!\n"_mz, g_error_log);
        tk_fatal_exit();
    }
    TableauOwner owner;
    const char *failed = "Obliczenia przerwane - metoda simpleks nie znalazła rozwiązania"_mz;
    // If the bounds cannot be computed, as with numbers too wide for the exact method, the
    // analysis stops with a message and leaves the task unsolved.
    if (!cpmt_crash_bounds()) {
        tk_message(failed);
        return 0;
    }

    double limit = 0;
    int solved;
    if (analysis == CPMT_COST_ANALYSIS) {
        // The cost analysis asks for a duration between the shortest and the normal one; the time
        // analysis asks for a budget between 0 and the full shortening cost.
        if (!ask_limit(analysis, g_crash_shortest_duration, g_crash_normal_duration, &limit)) return 0;
    } else {
        if (!ask_limit(analysis, 0, g_crash_max_cost, &limit)) return 0;
    }
    solved = cpmt_crash_solve(analysis, limit);
    if (!solved) {
        tk_message(failed);
        return 0;
    }
    cpmt_crash_listing(analysis);
    // The loop ends as soon as either screen returns 0.
    while (cpmt_lp_screen() && cpmt_result_table(2)) {
    }
    return 1;
}
