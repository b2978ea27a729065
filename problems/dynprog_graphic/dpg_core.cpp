/*
 * Holds the working dynamic-programming task, its committed copy and one result per state, and
 * solves the staged network by backward recursion. dpg_file_layout_sound and dpg_find_fault decide
 * whether a task can be solved. dpg_solve_all then evaluates states from the highest number down,
 * writing each state's best value and its optimal decision names into g_dpg_results.
 * dpg_best_initial_state, dpg_path and dpg_further_solutions read those results afterwards, so
 * they need a solve first. The recursion relies on states being numbered by non-decreasing
 * boundary, which the layout check enforces.
 */
#include "dpg_core.h"

#include <cstdio>
#include <cstring>

#include "mazovia.h"

DpTask g_dpg_task = {};
DpTask g_dpg_committed = {};
DpStateResult g_dpg_results[DPG_MAX_STATES + 1] = {};

namespace {

const DpTask &task() { return g_dpg_task; }

// Clamped to 0..DPG_MAX_STATES, so every loop stays inside the arrays even with a bad count;
// decisions() does the same for decisions.
int states() {
    const int s = task().state_count;
    return s < 0 ? 0 : (s > DPG_MAX_STATES ? DPG_MAX_STATES : s);
}

int decisions() {
    const int d = task().decision_count;
    return d < 0 ? 0 : (d > DPG_MAX_DECISIONS ? DPG_MAX_DECISIONS : d);
}

// States are numbered from 1 and stored at states[s - 1].
bool state_exists(int s) { return s >= 1 && s <= states(); }

bool starts_somewhere(int s) {
    for (int i = 0; i < decisions(); ++i)
        if (task().decisions[i].start == s) return true;
    return false;
}

bool ends_somewhere(int s) {
    for (int i = 0; i < decisions(); ++i)
        if (task().decisions[i].end == s) return true;
    return false;
}

// Returns 0 so a fault can be reported with a single return statement; b is passed even to formats
// that use only one number.
int fault(char *message, std::size_t size, const char *format, int a, int b = 0) {
    std::snprintf(message, size, format, a, b);
    return 0;
}

bool before(const DpDecision &a, const DpDecision &b) {
    return a.start < b.start || (a.start == b.start && a.end < b.end);
}

}  // namespace

// Strict: an equal value is never better, so the first of a tie is kept. Any kind other than
// DPG_KIND_MIN is treated as a maximum.
int dpg_better(int a, int b) { return task().kind == DPG_KIND_MIN ? (a < b ? 1 : 0) : (a > b ? 1 : 0); }

// -1 for a state that does not exist, which matches neither boundary 0 nor stage_count.
int dpg_boundary_of(int s) { return state_exists(s) ? task().states[s - 1].boundary : -1; }

int dpg_on_last_boundary(int s) { return state_exists(s) && dpg_boundary_of(s) == task().stage_count ? 1 : 0; }

// Checks in this order: each decision joins existing states on consecutive boundaries, then no
// pair of states is joined twice in either direction. Then each initial state has a decision
// leaving it, each inner state one leaving and one entering, and each last-boundary state one
// entering. The first fault found is written to message and 0 returned. Example: a decision from a
// boundary-1 state to a boundary-3 state fails the consecutive-boundary rule.
int dpg_find_fault(char *message, std::size_t size) {
    const DpTask &t = task();
    const int n = decisions();
    for (int i = 0; i < n; ++i) {
        const int s = t.decisions[i].start, e = t.decisions[i].end;
        if (!state_exists(s))
            return fault(message, size,
                         MZ_FORMAT("Nieprawidłowy numer węzła początkowego dla krawędzi %1d - %1d", s, e), s, e);
        if (!state_exists(e))
            return fault(message, size,
                         MZ_FORMAT("Nieprawidłowy numer węzła końcowego dla krawędzi %1d - %1d", s, e), s, e);
        if (s == e || dpg_boundary_of(e) != dpg_boundary_of(s) + 1)
            return fault(message, size,
                         MZ_FORMAT("Nieprawidłowe numery węzłów dla krawędzi %1d - %1d", s, e), s, e);
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const DpDecision &a = t.decisions[i], &b = t.decisions[j];
            if ((a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start))
                return fault(message, size,
                             MZ_FORMAT("Krawędź %1d - %1d jest zdefiniowana więcej niż raz", a.start, a.end),
                             a.start, a.end);
        }
    const char *no_start = MZ_FORMAT("Brak wprowadzonej decyzji dla stanu początkowego nr %1d", 0);
    const char *no_end = MZ_FORMAT("Brak wprowadzonej decyzji dla stanu końcowego nr %1d", 0);
    for (int s = 1; s <= states(); ++s)
        if (dpg_boundary_of(s) == 0 && !starts_somewhere(s)) return fault(message, size, no_start, s);
    for (int s = 1; s <= states(); ++s) {
        const int b = dpg_boundary_of(s);
        // Boundaries 1 to stage_count - 1 are inner; states on boundary 0 and on the last one were
        // handled by the loops around this one.
        if (b <= 0 || b >= t.stage_count) continue;
        if (!starts_somewhere(s)) return fault(message, size, no_start, s);
        if (!ends_somewhere(s)) return fault(message, size, no_end, s);
    }
    for (int s = 1; s <= states(); ++s)
        if (dpg_boundary_of(s) == t.stage_count && !ends_somewhere(s)) return fault(message, size, no_end, s);
    // An empty message on success, when the buffer has room.
    if (size > 0) message[0] = 0;
    return 1;
}

// Limits the fields of a read file: the kind, the counts in range, boundaries rising with state
// number, per-boundary counts, values in 0..DPG_MAX_VALUE, and unique single capital-letter names.
// Whether decisions join sound states is left to dpg_find_fault.
int dpg_file_layout_sound() {
    const DpTask &t = task();
    if (t.kind != DPG_KIND_MAX && t.kind != DPG_KIND_MIN) return 0;
    if (t.state_count < 1 || t.state_count > DPG_MAX_STATES) return 0;
    if (t.decision_count < 1 || t.decision_count > DPG_MAX_DECISIONS) return 0;
    if (t.stage_count < 1 || t.stage_count > DPG_MAX_STAGES) return 0;
    int on_boundary[DPG_MAX_STAGES + 1] = {};
    int previous = 0;
    for (int s = 1; s <= t.state_count; ++s) {
        const int b = t.states[s - 1].boundary;
        // The recursion takes the states from the highest number down and
        // needs every successor of a state already done: a state numbered
        // below one of an earlier boundary would be reached too soon.
        if (b < previous || b > t.stage_count) return 0;
        if (++on_boundary[b] > DPG_MAX_BOUNDARY_STATES) return 0;
        previous = b;
    }
    for (int i = 0; i < t.decision_count; ++i) {
        const DpDecision &d = t.decisions[i];
        if (d.value < 0 || d.value > DPG_MAX_VALUE) return 0;
        if (d.name[0] < 'A' || d.name[0] > 'Z' || d.name[1] != 0) return 0;
        for (int j = 0; j < i; ++j)
            if (t.decisions[j].name[0] == d.name[0]) return 0;
    }
    return 1;
}

void dpg_count_boundaries() {
    DpTask &t = g_dpg_task;
    // Zeroed first, so repeated calls do not add up.
    for (int16_t &n : t.states_per_boundary) n = 0;
    for (int s = 1; s <= states(); ++s) {
        const int b = t.states[s - 1].boundary;
        if (b >= 0 && b <= DPG_MAX_STAGES) ++t.states_per_boundary[b];
    }
}

// Bubble sort by start then end; equal pairs keep their order.
void dpg_sort_decisions() {
    DpTask &t = g_dpg_task;
    const int n = decisions();
    for (int pass = 0; pass + 1 < n; ++pass)
        for (int i = 0; i + 1 < n - pass; ++i)
            if (before(t.decisions[i + 1], t.decisions[i])) {
                const DpDecision d = t.decisions[i];
                t.decisions[i] = t.decisions[i + 1];
                t.decisions[i + 1] = d;
            }
}

// Letters go out in (start, end) order over all state pairs, whatever the array order. The first
// pair found gets 'A'.
void dpg_name_decisions() {
    DpTask &t = g_dpg_task;
    const int n = decisions();
    char next = 'A';
    for (int s = 1; s <= states(); ++s)
        for (int e = 1; e <= states(); ++e)
            for (int i = 0; i < n; ++i)
                if (t.decisions[i].start == s && t.decisions[i].end == e) {
                    t.decisions[i].name[0] = next++;
                    t.decisions[i].name[1] = 0;
                }
}

void dpg_clear_results() {
    for (DpStateResult &r : g_dpg_results) r = DpStateResult{};
}

// The best value is the decision's value plus the successor's stored value, taken over the
// decisions leaving the state. Every decision reaching that best is listed in optimal, in array
// order, up to DPG_OPTIMAL_SIZE - 1 names, and the first is copied to decision. Example, min: A
// (3, successor 5) and B (4, successor 4) both give 8, so optimal is "AB" and decision "A". A
// state with no decisions gets 0 and no names.
void dpg_evaluate_state(int state) {
    if (!state_exists(state)) return;
    const DpTask &t = task();
    DpStateResult &r = g_dpg_results[state];
    bool any = false;
    int best = 0;
    for (int i = 0; i < decisions(); ++i) {
        const DpDecision &d = t.decisions[i];
        if (d.start != state || !state_exists(d.end)) continue;
        const int candidate = d.value + g_dpg_results[d.end].value;
        if (!any || dpg_better(candidate, best)) best = candidate;
        any = true;
    }
    r.value = static_cast<int16_t>(best);
    std::memset(r.optimal, 0, sizeof r.optimal);
    std::memset(r.decision, 0, sizeof r.decision);
    int names = 0;
    for (int i = 0; i < decisions() && any; ++i) {
        const DpDecision &d = t.decisions[i];
        if (d.start != state || !state_exists(d.end)) continue;
        if (d.value + g_dpg_results[d.end].value != best) continue;
        if (names + 1 < DPG_OPTIMAL_SIZE) r.optimal[names++] = d.name[0];
    }
    r.decision[0] = r.optimal[0];
}

// Every successor of a state lies on a later boundary, and so has a higher number, so it is done
// before the state itself. Last-boundary states keep the cleared value 0.
void dpg_solve_all() {
    dpg_clear_results();
    for (int s = states(); s >= 1; --s) {
        if (!dpg_on_last_boundary(s)) dpg_evaluate_state(s);
        g_dpg_results[s].done = 1;
    }
}

// The first initial state wins a tie; 0 when no state lies on boundary 0.
int dpg_best_initial_state() {
    int best = 0;
    for (int s = 1; s <= states(); ++s) {
        if (dpg_boundary_of(s) != 0) continue;
        if (!best || dpg_better(g_dpg_results[s].value, g_dpg_results[best].value)) best = s;
    }
    return best;
}

// A tie still counts as optimal: only a strictly better initial state refuses s.
int dpg_initial_state_optimal(int s) {
    if (dpg_boundary_of(s) != 0) return 0;
    for (int o = 1; o <= states(); ++o)
        if (dpg_boundary_of(o) == 0 && dpg_better(g_dpg_results[o].value, g_dpg_results[s].value)) return 0;
    return 1;
}

// An empty name matches nothing, giving -1.
int dpg_decision_named(int s, const char *name) {
    for (int i = 0; i < decisions(); ++i) {
        const DpDecision &d = task().decisions[i];
        if (d.start == s && name[0] && d.name[0] == name[0]) return i;
    }
    return -1;
}

// Follows each state's recorded decision until the last boundary, a state without a decision, or
// DPG_MAX_STAGES steps. It returns the number of steps; the final state is not stored.
int dpg_path(int s, int states[DPG_MAX_STAGES], int decisions[DPG_MAX_STAGES]) {
    int n = 0;
    while (n < DPG_MAX_STAGES && state_exists(s) && !dpg_on_last_boundary(s)) {
        const int d = dpg_decision_named(s, g_dpg_results[s].decision);
        if (d < 0) break;
        states[n] = s;
        decisions[n++] = d;
        s = task().decisions[d].end;
    }
    return n;
}

// A further optimal solution exists when another initial state ties, or any state on the recorded
// path has more than one optimal decision.
int dpg_further_solutions(int s) {
    for (int o = 1; o <= states(); ++o)
        if (o != s && dpg_boundary_of(o) == 0 && g_dpg_results[o].value == g_dpg_results[s].value) return 1;
    int path[DPG_MAX_STAGES], taken[DPG_MAX_STAGES];
    const int n = dpg_path(s, path, taken);
    for (int k = 0; k < n; ++k)
        if (std::strlen(g_dpg_results[path[k]].optimal) > 1) return 1;
    return 0;
}
