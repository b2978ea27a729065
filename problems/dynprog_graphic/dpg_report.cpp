// The report in the trace files: the header and the input data, each
// state's recursion (full report only) and the final results.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "clock.h"
#include "cm_report.h"
#include "dpg.h"
#include "platform.h"

namespace {

// Widths of the rules under the input table, the strategy table and the solution table.
constexpr int INPUT_RULE = 54, STRATEGY_RULE = 44, SOLUTION_RULE = 28;

void rule(std::FILE *f, int n) { cm_report_rule(f, "", n, "\n"); }

// Writes the same text into each stream that is open.
[[gnu::format(printf, 3, 4)]] void both(std::FILE *full, std::FILE *brief, const char *format, ...) {
    std::FILE *const streams[] = {full, brief};
    for (std::FILE *f : streams) {
        if (!f) continue;
        va_list args;
        va_start(args, format);
        std::vfprintf(f, format, args);
        va_end(args);
    }
}

void both_rule(std::FILE *full, std::FILE *brief, int n) {
    if (full) rule(full, n);
    if (brief) rule(brief, n);
}

const DpTask &task() { return g_dpg_task; }

// Stage k lies between boundaries k - 1 and k, so a state on boundary b starts stage b + 1; an
// out-of-range state gives 0.
int stage_of(int s) { return dpg_boundary_of(s) + 1; }

}  // namespace

void dpg_write_header(std::FILE *full, std::FILE *brief) {
    const std::tm now = cm_local_time();
    // The same heading goes to both streams, with full set only for the full one.
    CmReportHeading heading = {.task_name = g_task_name, .centre = 37, .full = true, .titles = {CM_TITLE_DYNAMIC}};
    cm_report_heading(full, now, heading);
    heading.full = false;
    cm_report_heading(brief, now, heading);
    const DpTask &t = task();
    both(full, brief, "%s", "DANE WEJŚCIOWE\n\n"_mz);
    both(full, brief, "%s", t.kind == DPG_KIND_MIN ? "Zadanie minimalizacji\n\n" : "Zadanie maksymalizacji\n\n");
    both(full, brief, "%s", " Etap      Stan        Stan     Decyzja    Wartość    \n"_mz);
    both(full, brief, "%s", "        początkowy    końcowy            funkcji celu \n"_mz);
    both_rule(full, brief, INPUT_RULE);
    // Starting at 0 makes the first decision print its stage; with decisions sorted by start and
    // states numbered boundary by boundary, each stage number appears once, e.g. decisions from
    // states 1 and 2 of boundary 0 print "1" then blanks.
    int stage = 0;
    for (int i = 0; i < t.decision_count; ++i) {
        const DpDecision &d = t.decisions[i];
        if (stage_of(d.start) != stage) {
            stage = stage_of(d.start);
            both(full, brief, "   %1d", stage);
        } else {
            both(full, brief, "    ");
        }
        both(full, brief, "         %1d           %1d         %1s          %3d\n", d.start, d.end, d.name, d.value);
    }
    both_rule(full, brief, INPUT_RULE);
    // Only the full report gets this heading, since the per-state recursion is written only to the
    // main stream.
    if (full) MZ_FPRINTF(full, "PRZEBIEG OBLICZEŃ\n\n");
}

void dpg_write_state(std::FILE *f, int state) {
    if (!f) return;
    const DpTask &t = task();
    const DpStateResult &r = g_dpg_results[state];
    DpSolver &sv = g_dpg_solver;
    // last_stage is 0 after prog_solve resets the solver, so the first state prints a stage
    // heading, and a new one follows each time the stage changes as the recursion moves back.
    if (stage_of(state) != sv.last_stage) {
        sv.last_stage = static_cast<int16_t>(stage_of(state));
        std::fprintf(f, "\nEtap %1d\n\n", sv.last_stage);
    }
    std::fprintf(f, "Stan %1d\n", state);
    std::string names, candidates;
    for (int i = 0; i < t.decision_count; ++i) {
        const DpDecision &d = t.decisions[i];
        if (d.start != state) continue;
        if (!names.empty()) names += ", ";
        names += d.name;
        char c[24];
        // One candidate per decision leaving the state: f(end) + stage value, e.g. "5 + 3" for
        // value 3 into a state whose f is 5.
        std::snprintf(c, sizeof c, "%1d + %1d", g_dpg_results[d.end].value, d.value);
        if (!candidates.empty()) candidates += " , ";
        candidates += c;
    }
    std::fprintf(f, "Decyzje dopuszczalne: %s\n", names.c_str());
    std::fprintf(f, "%s%s } = %1d\n",
                 t.kind == DPG_KIND_MIN ? "Wartość optymalna: min { "_mz : "Wartość optymalna: max { "_mz,
                 candidates.c_str(), r.value);
    // A single optimal decision gets the singular line; several are listed by letter, e.g. optimal
    // "AC" prints "A, C".
    if (std::strlen(r.optimal) == 1) {
        std::fprintf(f, "Decyzja optymalna: %1s\n\n", r.optimal);
    } else {
        std::fprintf(f, "Decyzje optymalne: ");
        for (int k = 0; r.optimal[k]; ++k) std::fprintf(f, "%s%c", k ? ", " : "", r.optimal[k]);
        std::fprintf(f, "\n\n");
    }
}

void dpg_write_results(std::FILE *full, std::FILE *brief) {
    const DpTask &t = task();
    both(full, brief, "%s", "WYNIKI KOŃCOWE\n\n"_mz);
    both(full, brief, "Strategia optymalna\n\n");
    both(full, brief, "%s", " Etap   Stan   Decyzja    Wartość optymalna \n"_mz);
    both(full, brief, "%s", "              optymalna       dla stanu     \n");
    both_rule(full, brief, STRATEGY_RULE);
    int stage = 0;
    // States of the last boundary have no decision and are left out of the strategy.
    for (int s = 1; s <= t.state_count; ++s) {
        if (dpg_on_last_boundary(s)) continue;
        if (stage_of(s) != stage) {
            stage = stage_of(s);
            both(full, brief, "  %2d", stage);
        } else {
            both(full, brief, "    ");
        }
        both(full, brief, "      %1d      %-4s           %4d\n", s, g_dpg_results[s].optimal, g_dpg_results[s].value);
    }
    both_rule(full, brief, STRATEGY_RULE);
    both(full, brief, "%s", "Rozwiązanie optymalne\n\n"_mz);
    both(full, brief, "  Etap    Stan    Decyzja   \n");
    both_rule(full, brief, SOLUTION_RULE);
    // The initial state set in dpg_optimal_initial_state, possibly the student's choice among
    // equal ones.
    const int initial = g_dpg_solver.initial_state;
    int states[DPG_MAX_STAGES], decisions[DPG_MAX_STAGES];
    const int n = dpg_path(initial, states, decisions);
    for (int k = 0; k < n; ++k)
        both(full, brief, "    %1d       %1d        %1s\n", stage_of(states[k]), states[k], t.decisions[decisions[k]].name);
    both_rule(full, brief, SOLUTION_RULE);
    both(full, brief, "%s%1d\n\n", "Wartość funkcji celu: "_mz, g_dpg_results[initial].value);
    if (dpg_further_solutions(initial)) both(full, brief, "%s", "Istnieją dalsze rozwiązania optymalne.\n\n"_mz);
}

void dpg_report_header() { dpg_write_header(g_main_stream, g_short_stream); }
// The recursion of one state goes only to the full report.
void dpg_report_state() { dpg_write_state(g_main_stream, g_dpg_solver.state); }
void dpg_report_results() { dpg_write_results(g_main_stream, g_short_stream); }
