// The report in the two trace files: the full one (every step of the
// computation) in g_main_stream, the short one (header, input data, final
// results) in g_short_stream.
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "cm_report.h"
#include "cpmg.h"
#include "cpmg_exact.h"
#include "graphicshell.h"
#include "mazovia.h"

namespace {

// A null stream prints nothing, so every writer below works when a trace file is not open; the
// format attribute lets the compiler check the arguments.
[[gnu::format(printf, 2, 3)]] void out(FILE *f, const char *format, ...) {
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
}

// n box-drawing "─" (CP437) between two corner characters, then `tail`.
void rule(FILE *f, const char *left, int n, const char *right, const char *tail) {
    cm_report_rule(f, left, n, right);
    out(f, "%s", tail);
}

const CpmTask &task() { return g_cpm_task; }
const CpmActivity &activity(int i) { return g_cpm_task.activities[i]; }

// The heading uses the current local time and gives an analysis title only for g_cpm_method 2 or
// 3. Method 1 writes a short input table of events and normal time and returns; the others write
// the wide table with both times, both costs, the maximum reduction and the exact unit cost to one
// decimal, e.g. 2 prints as "  2.0".
void header(FILE *f, bool full) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const char *analysis = g_cpm_method == 2   ? CM_TITLE_TIME_ANALYSIS
                           : g_cpm_method == 3 ? CM_TITLE_COST_ANALYSIS
                                               : nullptr;
    cm_report_heading(f, t,
                      {.task_name = g_task_name, .full = full, .titles = {CM_TITLE_PROJECTS, CM_TITLE_CPM, analysis}});
    out(f, "%s", "DANE WEJŚCIOWE\n\n"_mz);
    out(f, "Liczba zdarze%s :   %2d\n", "ń"_mz, task().vertex_count);
    out(f, "Liczba czynno%sci : %2d\n\n", "ś"_mz, task().activity_count);
    if (g_cpm_method == 1) {
        rule(f, "┌"_mz, 37, "┐"_mz, "\n");
        out(f, "%s", "│ Czyn-       Zdarzenie        Czas   │\n"_mz);
        out(f, "%s", "│ ność   początkowe końcowe   trwania │\n"_mz);
        rule(f, "│"_mz, 37, "│"_mz, "\n");
        for (int i = 0; i < task().activity_count; ++i) {
            const CpmActivity &a = activity(i);
            out(f, "%s   %s        %1d        %1d         %3d   %s\n", "│"_mz, a.name, a.start, a.end, a.normal_time,
                "│"_mz);
        }
        rule(f, "└"_mz, 37, "┘"_mz, "\n\n\n");
        return;
    }
    rule(f, "┌"_mz, 76, "┐"_mz, "\n");
    out(f, "%s", "│Czyn-    Zdarzenie     Czas realizacji   Koszt realizacji  Maks.     Jedn.  │\n"_mz);
    out(f, "%s", "│ność   począt-  koń-   nor-    przys-    nor-   przys-     przyspie- koszt  │\n"_mz);
    out(f, "%s", "│       kowe     cowe   malny   pieszony  malny  pieszony   szenie    przysp.│\n"_mz);
    rule(f, "│"_mz, 76, "│"_mz, "\n");
    for (int i = 0; i < task().activity_count; ++i) {
        const CpmActivity &a = activity(i);
        out(f, "%s  %s      %1d        %1d     %3d       %3d     %3d       %3d     %3d       %s %s\n", "│"_mz,
            a.name, a.start, a.end, a.normal_time, a.crash_time, a.normal_cost, a.crash_cost,
            g_crash_data[i].max_reduction, cpmg_exact_text(cpmg_exact_unit_cost(i), 5, 1).c_str(), "│"_mz);
    }
    rule(f, "└"_mz, 76, "┘"_mz, "\n\n\n");
}

// The times are cut toward zero by the int casts, and the duration column prints normal_time
// rather than g_times.
void cpm_results(FILE *f) {
    out(f, "%s", "WYNIKI KOŃCOWE\n\n"_mz);
    rule(f, "┌"_mz, 76, "┐"_mz, "\n");
    out(f, "%s", "│Czyn Czas re- Najwcześniejszy  moment  Najpóźniejszy moment         Czynność│\n"_mz);
    out(f, "%s", "│ność alizacji rozpoczęcia zakończenia rozpoczęcia zakończenia Rezerwa kryt. │\n"_mz);
    rule(f, "│"_mz, 76, "│"_mz, "\n");
    for (int i = 0; i < task().activity_count; ++i) {
        const CpmActivityTimes &r = g_times[i];
        out(f, "%s %s    %3d        %3d        %3d          %3d        %3d       %3d      %s  %s\n", "│"_mz,
            activity(i).name, activity(i).normal_time, static_cast<int>(r.earliest_start),
            static_cast<int>(r.earliest_finish), static_cast<int>(r.latest_start), static_cast<int>(r.latest_finish),
            static_cast<int>(r.slack), r.critical, "│"_mz);
    }
    rule(f, "│"_mz, 76, "│"_mz, "\n");
    out(f, "%s                 Czas trwania przedsi%swzi%scia: %5d                        %s\n", "│"_mz, "ę"_mz,
        "ę"_mz, static_cast<int>(g_project_time), "│"_mz);
    rule(f, "└"_mz, 76, "┘"_mz, "\n\n\n");
}

// Every number comes from g_cpmg_exact as filled by exact_results, rounded half away from zero to
// 2 decimals (the project time to 3), while the critical flag is read from g_times.
void lp_results(FILE *f) {
    out(f, "%s", "WYNIKI KOŃCOWE\n\n"_mz);
    rule(f, "┌"_mz, 76, "┐"_mz, "\n");
    out(f, "%s", "│Czyn-  Czas    Najwcześniejszy moment   Najpóźniejszy moment           Czy  │\n"_mz);
    out(f, "%s", "│ność  realiz.  rozpoczęcia zakończenia rozpoczęcia zakończenia Rezerwa kryt.│\n"_mz);
    rule(f, "│"_mz, 76, "│"_mz, "\n");
    const CpmgExact &x = g_cpmg_exact;
    for (int i = 0; i < task().activity_count; ++i) {
        const CpmActivityTimes &r = g_times[i];
        out(f, "%s %s  %s     %s     %s     %s     %s   %s   %s %s\n", "│"_mz, activity(i).name,
            cpmg_exact_text(x.duration[i], 7, 2).c_str(),
            cpmg_exact_text(x.earliest_start[i], 7, 2).c_str(),
            cpmg_exact_text(x.earliest_finish[i], 7, 2).c_str(),
            cpmg_exact_text(x.latest_start[i], 7, 2).c_str(),
            cpmg_exact_text(x.latest_finish[i], 7, 2).c_str(), cpmg_exact_text(x.slack[i], 7, 2).c_str(),
            r.critical, "│"_mz);
    }
    rule(f, "│"_mz, 76, "│"_mz, "\n");
    const int n = task().vertex_count;
    out(f, "%s                   Czas realizacji przedsi%swzi%scia = %s                %s\n", "│"_mz, "ę"_mz,
        "ę"_mz, cpmg_exact_text(x.earliest[n], 7, 3).c_str(), "│"_mz);
    out(f, "%s                           Koszt dodatkowy = %s                       %s\n", "│"_mz,
        cpmg_exact_text(x.extra_cost, 8, 2).c_str(), "│"_mz);
    rule(f, "└"_mz, 76, "┘"_mz, "\n\n\n");
}

// The times of the activities that end (or start) at `event`, as "%1d"
// separated by ", ".
void times_at_event(FILE *f, int16_t CpmActivity::*end, int event, float CpmActivityTimes::*time) {
    bool first = true;
    for (int k = 0; k < task().activity_count; ++k) {
        if (activity(k).*end != event) continue;
        out(f, first ? "%1d" : ", %1d", static_cast<int>(g_times[k].*time));
        first = false;
    }
}

}  // namespace

void cpmg_report_header() {
    header(g_main_stream, true);
    header(g_short_stream, false);
}

void cpmg_report_forward_heading() {
    FILE *f = g_main_stream;
    out(f, "%s", "PRZEBIEG OBLICZEŃ\n\n"_mz);
    out(f, "Krok do przodu\n");
    rule(f, "", 14, "", "\n\n");
}

// Event 1 contributes 0; otherwise the step lists the earliest finishes of the activities ending
// at the start event. Finishes 4 and 7 give "max { 4, 7 } = 7", then "7 + 3 = 10" for a normal
// time of 3.
void cpmg_report_forward_step(int i) {
    FILE *f = g_main_stream;
    const CpmActivity &a = activity(i);
    const CpmActivityTimes &r = g_times[i];
    out(f, "%s %s\n", "Czynność"_mz, a.name);
    out(f, "%s", "Najwcześniejszy moment rozpoczęcia: max { "_mz);
    if (a.start == 1) {
        out(f, "0");
    } else {
        times_at_event(f, &CpmActivity::end, a.start, &CpmActivityTimes::earliest_finish);
    }
    out(f, " } = %1d\n", static_cast<int>(r.earliest_start));
    out(f, "%s: %1d + %1d = %1d\n\n", "                       zakończenia"_mz, static_cast<int>(r.earliest_start),
        a.normal_time, static_cast<int>(r.earliest_finish));
}

// Lists the earliest finishes of the activities that end at the last event.
void cpmg_report_project_time() {
    FILE *f = g_main_stream;
    out(f, "%s", "Czas krytyczny przedsięwzięcia: max{ "_mz);
    times_at_event(f, &CpmActivity::end, task().vertex_count, &CpmActivityTimes::earliest_finish);
    out(f, " } = %1d\n\n\n", static_cast<int>(g_project_time));
}

void cpmg_report_backward_heading() {
    FILE *f = g_main_stream;
    out(f, "Krok do ty%su\n", "ł"_mz);
    rule(f, "", 12, "", "\n\n");
}

// Mirrors the forward step. The last event contributes the project time; otherwise the step lists
// the latest starts of the activities starting at a.end. A latest finish of 10 and a normal time
// of 3 print "10 - 3 = 7".
void cpmg_report_backward_step(int i) {
    FILE *f = g_main_stream;
    const CpmActivity &a = activity(i);
    const CpmActivityTimes &r = g_times[i];
    out(f, "%s %s\n", "Czynność"_mz, a.name);
    out(f, "%s", "Najpóźniejszy moment zakończenia: min { "_mz);
    if (a.end == task().vertex_count) {
        out(f, "%1d", static_cast<int>(g_project_time));
    } else {
        times_at_event(f, &CpmActivity::start, a.end, &CpmActivityTimes::latest_start);
    }
    out(f, " } = %1d\n", static_cast<int>(r.latest_finish));
    out(f, "%s: %1d - %1d = %1d\n\n", "                     rozpoczęcia"_mz, static_cast<int>(r.latest_finish),
        a.normal_time, static_cast<int>(r.latest_start));
}

void cpmg_report_cpm_results() {
    out(g_main_stream, "\n\n");
    cpm_results(g_main_stream);
    cpm_results(g_short_stream);
}

// Writes terms joined by " + ", breaking the line after every fifth. With more than five, the last
// line gets 13 spaces for each missing term, e.g. m=7 leaves 2 terms and adds 3 blanks.
void cpmg_report_cost_terms(FILE *f) {
    const int m = task().activity_count;
    for (int i = 0; i < m; ++i) {
        out(f, "%s*y(%s)", cpmg_exact_text(cpmg_exact_unit_cost(i), 5, 1).c_str(), activity(i).name);
        if (i + 1 == m) break;
        out(f, (i + 1) % 5 == 0 ? " + \n" : " + ");
    }
    if (m > 5)
        for (int k = m % 5 == 0 ? 5 : m % 5; k < 5; ++k) out(f, "             ");
}

void cpmg_report_lp_model() {
    FILE *f = g_main_stream;
    const int n = task().vertex_count;
    out(f, "%s", "PRZEBIEG OBLICZEŃ\n\n"_mz);
    out(f, "Funkcja celu:\n");
    // Kind 1 minimises the last event's time under a cost limit; any other kind minimises the
    // extra cost under a time limit.
    if (g_analysis_kind == 1) {
        out(f, "x(%1d) ---> min\n\n", n);
    } else {
        cpmg_report_cost_terms(f);
        out(f, " ---> min\n\n");
    }
    for (int i = 0; i < task().activity_count; ++i) {
        const CpmActivity &a = activity(i);
        out(f, "%s %s:\n", "Ograniczenia dla czynności"_mz, a.name);
        // Each activity gives a precedence row, shortened by its reduction y, and bounds for y.
        out(f, "1. x(%1d) >= x(%1d) + %1d - y(%s)\n", a.end, a.start, a.normal_time, a.name);
        out(f, "2. 0 <= y(%s) <= %1d\n\n", a.name, g_crash_data[i].max_reduction);
    }
    if (g_analysis_kind == 1) {
        out(f, "Ograniczenie na koszt dodatkowy:\n");
        cpmg_report_cost_terms(f);
        out(f, " <= %1d\n\n", g_cost_limit);
    } else {
        out(f, "Ograniczenie na czas realizacji:\n");
        out(f, "x(%1d) <= %1d\n\n", n, g_time_limit);
    }
}

void cpmg_report_lp_results() {
    FILE *f = g_main_stream;
    const int n = task().vertex_count, m = task().activity_count;
    out(f, "%s", "Rozwiązanie zadania programowania liniowego\n"_mz);
    rule(f, "┌"_mz, 59, "┐"_mz, "\n");
    out(f, "%s", "│  Moment najwcześniejszego     Przyspieszenie realizacji   │\n"_mz);
    out(f, "%s", "│   osiągnięcia zdarzenia               czynności           │\n"_mz);
    rule(f, "│"_mz, 59, "│"_mz, "\n");
    // Runs to the larger of the event and activity counts, and blank cells pad the shorter column;
    // event times print with 2 decimals and reductions with 3.
    for (int k = 1; k <= (n > m ? n : m); ++k) {
        out(f, "%s       ", "│"_mz);
        if (k <= n) out(f, "x(%1d) =%s", k, cpmg_exact_text(g_cpmg_exact.earliest[k], 7, 2).c_str());
        else out(f, "             ");
        out(f, "                 ");
        if (k <= m)
            out(f, "y(%s) =%s", activity(k - 1).name,
                cpmg_exact_text(g_cpmg_exact.reduction[k - 1], 7, 3).c_str());
        else out(f, "             ");
        out(f, "         %s\n", "│"_mz);
    }
    rule(f, "└"_mz, 59, "┘"_mz, "\n\n\n");
    lp_results(g_main_stream);
    lp_results(g_short_stream);
}
