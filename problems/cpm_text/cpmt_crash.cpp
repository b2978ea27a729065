#include "cpmt_crash.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "cm_tolerance.h"
#include "cpmt_solve.h"

CrashActivity g_crash_activities[CPMT_MAX_ACTIVITIES] = {};
double g_crash_reductions[CPMT_MAX_ACTIVITIES] = {};
double g_crash_earliest[CPMT_MAX_EVENTS + 1] = {};
double g_crash_latest[CPMT_MAX_EVENTS + 1] = {};
int16_t g_crash_tree[CPMT_MAX_ACTIVITIES + 2] = {};
double g_crash_normal_duration = 0;
double g_crash_shortest_duration = 0;
double g_crash_max_cost = 0;
double g_crash_limit = 0;
long g_crash_step_limit = 0;

namespace {

// a is smaller than b beyond rounding: two ratios, or a ratio and a
// bound, are one value when they differ by no more than CPMT_ZERO_SHARE of
// the larger (the times in the tableau are exact where the task's are, so
// anything more is a real difference, however small beside the largest
// time). Unlike the zero test of the entries, this one is never made finer.
bool below(CrashReal a, CrashReal b) {
    return a < b - CPMT_ZERO_SHARE * std::max({CrashReal(1), std::fabs(a), std::fabs(b)});
}
// A result may pass its limit by this share of half a unit of the last
// decimal: nothing that could show in the decimals printed.
constexpr double CHECK_SHARE = 1e-3;

// The tableau of one analysis: rows 0..last_row, columns 0..2m+1 (the
// right-hand side, the m reductions, the m idle times, the bound's slack).
struct Tableau {
    CrashReal *cells = nullptr;
    int rows = 0;     // allocated
    int columns = 0;  // allocated, 2m + 2
    int last_row = 0;
    int16_t state[2 * CPMT_MAX_ACTIVITIES + 2] = {};
    int16_t basic[CPMT_MAX_ACTIVITIES + 2] = {};
    // Per cell, the largest term that went into it.
    CrashReal *sizes = nullptr;
};
Tableau tab;

int events() { return std::clamp<int>(g_cpmt_task.event_count, 0, CPMT_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_cpmt_task.activity_count, 0, CPMT_MAX_ACTIVITIES); }
int last_column() { return 2 * activities() + 1; }

// The tableau holds times in units of the last decimal of the task's
// times (and of the limit typed): whole numbers, exact in a double up to
// fifteen digits, so every path length, slack and ratio of the cost
// programme is exact, whatever the binary fractions of the times. Costs
// are held in a power of two near the largest cost of a unit of time
// saved: the simplex's tolerances then mean the same for a task in
// thousandths as for one in billions.
struct Units {
    double time = 1, cost = 1;
    double objective = 1;  // the unit of row 0's right-hand side
};
Units units;

// Half a unit of the last decimal of the times (the limit typed included),
// and of the task's times and costs alone, taken once per analysis.
double time_decimal = 0.5;
double task_time_decimal = 0.5, task_cost_decimal = 0.5;

// The same with a limit: the finer of the task's and the limit's own.
double with_limit(double task_decimal, double limit) {
    return std::min(task_decimal, cm_decimal_tolerance(&limit, 1));
}
// The last programme built was the cost programme. Its reductions are
// sums and differences of the times and the limit, so they lie on the
// times' decimals; those of the time programme come from a budget divided
// by unit costs and lie anywhere.
bool cost_programme = false;

double in_units(double time) { return cm_whole_units(time, units.time); }

bool is_reduction(int col) { return col >= 1 && col <= activities(); }
double upper_bound(int col) {
    const CpmTextActivity &a = g_cpmt_task.activities[col - 1];
    return in_units(a.normal_time) - in_units(a.crash_time);
}
double duration(int activity) { return in_units(g_crash_activities[activity - 1].current_duration); }
// Per activity, the time saved and the cost added by crashing it, in
// units of the task's last decimals (whole numbers), and the cost unit
// over the time unit.
double saved_units[CPMT_MAX_ACTIVITIES], extra_units[CPMT_MAX_ACTIVITIES];
double cost_per_time_unit = 1;

// The unit cost in the tableau's units, from the whole numbers: two
// activities with the same unit cost (12 over 3 and 4 over 1) get the
// same value to the last bit, so their difference is 0, not a crumb the
// simplex could pivot on.
CrashReal scaled_unit_cost(int activity) {
    const int k = activity - 1;
    if (!(saved_units[k] >= 0.5)) return 0;
    const CrashReal factor = static_cast<CrashReal>(cost_per_time_unit) * units.time / units.cost;
    return static_cast<CrashReal>(extra_units[k]) / saved_units[k] * factor;
}

double power_of_two_near(double value) {
    return value > 0 && std::isfinite(value) ? std::ldexp(1.0, std::ilogb(value)) : 1.0;
}

void choose_units(double time_limit, double cost_limit) {
    units.time = 2 * with_limit(task_time_decimal, time_limit);
    double unit_cost = 0;
    for (int k = 0; k < activities(); ++k) unit_cost = std::max(unit_cost, std::fabs(g_crash_activities[k].unit_cost));
    units.cost = units.time * power_of_two_near(unit_cost);
    if (cost_limit > 0 && unit_cost == 0) units.cost = power_of_two_near(cost_limit);
}

void set_durations(bool crash) {
    for (int k = 0; k < activities(); ++k) {
        const CpmTextActivity &a = g_cpmt_task.activities[k];
        g_crash_activities[k].current_duration = crash ? a.crash_time : a.normal_time;
    }
}

// Calls add(h) for every tree activity on the path from event 1 to e.
template <typename F>
void along_tree(int e, F add) {
    const int n = events();
    for (int step = 0; step < n && e > 1 && e <= n; ++step) {
        const int h = g_crash_tree[e];
        if (h < 1 || h > activities()) break;
        add(h);
        e = g_cpmt_task.activities[h - 1].start;
    }
}

// Rows 1 .. R-1: one per activity outside the tree, whose idle time is
// basic. Returns R, the row of the bound.
int build_tree_rows() {
    const int n = events(), m = activities();
    int row = 1;
    for (int pos = n + 1; pos <= m + 1 && g_crash_tree[pos]; ++pos) {
        const int a = g_crash_tree[pos];
        cpmt_path_row(a, row, 1);
        tab.basic[row] = static_cast<int16_t>(m + a);
        tab.state[m + a] = 2;
        ++row;
    }
    tab.last_row = row;
    return row;
}

void bound_row_basic(int row) {
    cpmt_cell(row, last_column()) = 1;
    tab.basic[row] = static_cast<int16_t>(last_column());
    tab.state[last_column()] = 2;
}

}  // namespace

CrashReal &cpmt_cell(int row, int col) { return tab.cells[row * tab.columns + col]; }

namespace {

CrashReal &size_of(int row, int col) { return tab.sizes[row * tab.columns + col]; }

// Every cell as built is its own size.
void measure_sizes() {
    for (int r = 0; r <= tab.last_row; ++r)
        for (int c = 0; c <= last_column(); ++c) size_of(r, c) = std::fabs(cpmt_cell(r, c));
}

// 0 within rounding of the terms the cell was made of: `zero_share` of
// its size.
bool is_zero(int row, int col, CrashReal zero_share) {
    return std::fabs(cpmt_cell(row, col)) <= zero_share * size_of(row, col);
}
bool positive(int row, int col, CrashReal zero_share) {
    return cpmt_cell(row, col) > 0 && !is_zero(row, col, zero_share);
}
bool negative(int row, int col, CrashReal zero_share) {
    return cpmt_cell(row, col) < 0 && !is_zero(row, col, zero_share);
}

}  // namespace

double cpmt_lp_objective() { return cpmt_cell(0, 0) * units.objective; }

int cpmt_column_state(int col) { return col >= 0 && col < tab.columns ? tab.state[col] : 0; }

void cpmt_crash_setup() {
    task_time_decimal = time_decimal = cpmt_time_tolerance(g_cpmt_task);
    task_cost_decimal = cpmt_cost_tolerance(g_cpmt_task);
    // Differences of times and of costs are taken in units of their last
    // decimals, where they are exact, and the unit cost with them.
    const double time_unit = 2 * time_decimal, cost_unit = 2 * task_cost_decimal;
    cost_per_time_unit = cost_unit / time_unit;
    for (int k = 0; k < activities(); ++k) {
        const CpmTextActivity &a = g_cpmt_task.activities[k];
        CrashActivity &c = g_crash_activities[k];
        const double saved = cm_whole_units(a.normal_time, time_unit) - cm_whole_units(a.crash_time, time_unit);
        const double extra = cm_whole_units(a.crash_cost, cost_unit) - cm_whole_units(a.normal_cost, cost_unit);
        saved_units[k] = saved;
        extra_units[k] = extra;
        c.max_reduction = saved * time_unit;
        // The two times differ by a unit of their last decimal at least.
        const bool shortens = saved >= 0.5;
        c.unit_cost = shortens ? extra / saved * (cost_unit / time_unit) : 0.0;
        c.current_duration = a.normal_time;
        g_crash_reductions[k] = 0;
    }
}

int cpmt_tableau_alloc() {
    cpmt_tableau_free();
    const int m = activities();
    // At most m + 1 rows are used (objective, one row per activity outside
    // the tree, the bound); one more keeps a task without events safe.
    tab.rows = m + 2;
    tab.columns = 2 * m + 2;
    tab.cells = new (std::nothrow) CrashReal[static_cast<size_t>(tab.rows) * tab.columns];
    tab.sizes = new (std::nothrow) CrashReal[static_cast<size_t>(tab.rows) * tab.columns];
    if (!tab.cells || !tab.sizes) {
        cpmt_tableau_free();
        return 0;
    }
    cpmt_tableau_clear();
    return 1;
}

void cpmt_tableau_clear() {
    if (tab.cells) std::fill(tab.cells, tab.cells + static_cast<size_t>(tab.rows) * tab.columns, CrashReal(0));
    std::fill(std::begin(tab.state), std::end(tab.state), 0);
    std::fill(std::begin(tab.basic), std::end(tab.basic), 0);
    if (tab.sizes) std::fill(tab.sizes, tab.sizes + static_cast<size_t>(tab.rows) * tab.columns, CrashReal(0));
    tab.last_row = 0;
}

void cpmt_tableau_free() {
    delete[] tab.cells;
    delete[] tab.sizes;
    tab.cells = nullptr;
    tab.sizes = nullptr;
    tab.rows = tab.columns = 0;
}

void cpmt_crash_paths() {
    const CpmTextTask &t = g_cpmt_task;
    const int n = events(), m = activities();
    double *earliest = g_crash_earliest, *latest = g_crash_latest;
    std::fill(g_crash_tree, g_crash_tree + CPMT_MAX_ACTIVITIES + 2, 0);

    // The running maximum starts below every candidate, so that an event
    // reached only through activities of zero duration still gets the
    // activity that reaches it.
    earliest[1] = 0;
    for (int i = 2; i <= n; ++i) {
        double best = -std::numeric_limits<double>::infinity();
        for (int k = 0; k < m; ++k) {
            if (t.activities[k].end != i) continue;
            const double reached = earliest[t.activities[k].start] + g_crash_activities[k].current_duration;
            if (reached > best) {
                best = reached;
                g_crash_tree[i] = static_cast<int16_t>(k + 1);
            }
        }
        earliest[i] = g_crash_tree[i] ? best : 0.0;
    }
    latest[n] = earliest[n];
    for (int i = n - 1; i >= 1; --i) {
        double best = std::numeric_limits<double>::infinity();
        for (int k = 0; k < m; ++k) {
            if (t.activities[k].start != i) continue;
            const double needed = latest[t.activities[k].end] - g_crash_activities[k].current_duration;
            if (needed < best) best = needed;
        }
        latest[i] = std::isfinite(best) ? best : earliest[i];
    }

    for (int k = 0; k < m; ++k) {
        const CpmTextActivity &a = t.activities[k];
        CpmTextResult &r = g_cpmt_results[k];
        const double d = g_crash_activities[k].current_duration;
        r.duration = d;
        r.earliest_start = earliest[a.start];
        r.earliest_finish = r.earliest_start + d;
        r.latest_finish = latest[a.end];
        r.latest_start = r.latest_finish - d;
    }
    cpmt_settle_results(time_decimal);
    g_project_time = earliest[n];

    int pos = n + 1;
    for (int k = 1; k <= m; ++k) {
        bool in_tree = false;
        for (int e = 2; e <= n && !in_tree; ++e) in_tree = g_crash_tree[e] == k;
        if (!in_tree && pos <= m + 1) g_crash_tree[pos++] = static_cast<int16_t>(k);
    }
}

void cpmt_path_row(int activity, int row, int with_start) {
    const int m = activities();
    const int last = last_column();
    for (int c = 0; c <= last; ++c) cpmt_cell(row, c) = 0;
    const CpmTextActivity &a = g_cpmt_task.activities[activity - 1];
    // The row says: idle time of the activity = time(end) - time(start) -
    // (duration - reduction), with the time of an event the sum of
    // (duration - reduction + idle time) along its tree path.
    if (with_start && row >= 1) {
        cpmt_cell(row, 0) -= duration(activity);
        cpmt_cell(row, activity) -= 1;
        cpmt_cell(row, m + activity) += 1;
        along_tree(a.start, [&](int h) {
            cpmt_cell(row, 0) -= duration(h);
            cpmt_cell(row, h) -= 1;
            cpmt_cell(row, m + h) += 1;
        });
    }
    along_tree(a.end, [&](int h) {
        cpmt_cell(row, 0) += duration(h);
        cpmt_cell(row, h) += 1;
        cpmt_cell(row, m + h) -= 1;
    });
}

int cpmt_crash_bounds() {
    set_durations(false);
    cpmt_crash_paths();
    g_crash_normal_duration = g_crash_earliest[events()];
    set_durations(true);
    cpmt_crash_paths();
    g_crash_shortest_duration = g_crash_earliest[events()];
    if (!cpmt_cost_lp(g_crash_shortest_duration)) return 0;
    // The cost of the reductions found: exact sums of the task's costs
    // where the tableau's running objective is a long difference.
    cpmt_crash_solution();
    g_crash_max_cost = std::max(0.0, g_extra_cost);
    return 1;
}

int cpmt_cost_lp(double duration_limit, CrashReal zero_share) {
    const int m = activities();
    cpmt_tableau_clear();
    choose_units(duration_limit, 0);
    units.objective = units.cost;
    cost_programme = true;
    // Start from the fully shortened network: every reduction at its bound
    // is feasible there, with the tree of that network.
    set_durations(true);
    cpmt_crash_paths();
    const int bound = build_tree_rows();
    cpmt_path_row(m, bound, 0);
    for (int c = 0; c <= last_column(); ++c) cpmt_cell(bound, c) = -cpmt_cell(bound, c);
    cpmt_cell(bound, 0) += in_units(duration_limit);
    bound_row_basic(bound);
    CrashReal full_cost = 0;
    for (int i = 1; i <= m; ++i) {
        cpmt_cell(0, i) = -scaled_unit_cost(i);
        full_cost += scaled_unit_cost(i) * upper_bound(i);
        tab.state[i] = 1;
    }
    cpmt_cell(0, 0) = full_cost;
    measure_sizes();
    return cpmt_bounded_simplex(zero_share);
}

int cpmt_time_lp(double cost_limit, CrashReal zero_share) {
    const int m = activities();
    cpmt_tableau_clear();
    choose_units(0, cost_limit);
    units.objective = units.time;
    cost_programme = false;
    set_durations(false);
    cpmt_crash_paths();
    const int bound = build_tree_rows();
    cpmt_cell(bound, 0) = cost_limit / units.cost;
    for (int i = 1; i <= m; ++i) cpmt_cell(bound, i) = scaled_unit_cost(i);
    bound_row_basic(bound);
    cpmt_path_row(m, 0, 0);
    measure_sizes();
    return cpmt_bounded_simplex(zero_share);
}

int cpmt_pivot(int last_row, int last_col, int pivot_row, int pivot_col, double tolerance) {
    const CrashReal p = cpmt_cell(pivot_row, pivot_col);
    if (std::fabs(p) <= tolerance) return 0;
    const bool sized = tab.sizes != nullptr;
    for (int c = 0; c <= last_col; ++c) {
        cpmt_cell(pivot_row, c) /= p;
        if (sized) size_of(pivot_row, c) /= std::fabs(p);
    }
    cpmt_cell(pivot_row, pivot_col) = 1;
    for (int r = 0; r <= last_row; ++r) {
        if (r == pivot_row) continue;
        const CrashReal f = cpmt_cell(r, pivot_col);
        if (f == 0) continue;
        for (int c = 0; c <= last_col; ++c) {
            const CrashReal term = f * cpmt_cell(pivot_row, c);
            cpmt_cell(r, c) -= term;
            if (sized) size_of(r, c) = std::max(size_of(r, c), std::fabs(term));
        }
        // The pivot column is a unit column now, not a column of rounding.
        cpmt_cell(r, pivot_col) = 0;
    }
    return 1;
}

namespace {

// Moves every right-hand side as column `col` changes by `amount`.
void shift_rhs(int col, double amount) {
    for (int r = 0; r <= tab.last_row; ++r) {
        const CrashReal term = amount * cpmt_cell(r, col);
        cpmt_cell(r, 0) -= term;
        size_of(r, 0) = std::max(size_of(r, 0), std::fabs(term));
    }
}

// A pivot bringing `entering` into the basis of `row`; the variable that
// leaves goes to zero or, when `to_bound`, to its upper bound.
bool exchange(int row, int entering, bool to_bound, CrashReal zero_share) {
    const int leaving = tab.basic[row];
    if (!cpmt_pivot(tab.last_row, last_column(), row, entering, zero_share * size_of(row, entering))) return false;
    if (to_bound) {
        tab.state[leaving] = 1;
        shift_rhs(leaving, upper_bound(leaving));
    } else {
        tab.state[leaving] = 0;
    }
    tab.basic[row] = static_cast<int16_t>(entering);
    tab.state[entering] = 2;
    return true;
}

// One step raising column v from zero. 0 when nothing limits it.
int raise(int v, CrashReal zero_share) {
    int r1 = 0, r2 = 0;
    CrashReal q1 = 0, q2 = 0;
    for (int j = 1; j <= tab.last_row; ++j) {
        const CrashReal a = cpmt_cell(j, v);
        if (positive(j, v, zero_share)) {
            const CrashReal q = cpmt_cell(j, 0) / a;  // the basic variable falls to 0
            if (!r1 || below(q, q1)) r1 = j, q1 = q;
        } else if (negative(j, v, zero_share) && is_reduction(tab.basic[j])) {
            const CrashReal q = (cpmt_cell(j, 0) - upper_bound(tab.basic[j])) / a;  // it rises to its bound
            if (!r2 || below(q, q2)) r2 = j, q2 = q;
        }
    }
    const bool second = r2 && (!r1 || below(q2, q1));
    const int row = second ? r2 : r1;
    const CrashReal q = second ? q2 : q1;
    if (is_reduction(v) && (!row || below(upper_bound(v), q))) {
        shift_rhs(v, upper_bound(v));
        tab.state[v] = 1;
        return 1;
    }
    if (!row) return 0;
    return exchange(row, v, second, zero_share) ? 1 : 0;
}

// One step lowering reduction v from its upper bound.
int lower(int v, CrashReal zero_share) {
    int r1 = 0, r2 = 0;
    CrashReal q1 = 0, q2 = 0;
    for (int j = 1; j <= tab.last_row; ++j) {
        const CrashReal a = cpmt_cell(j, v);
        if (negative(j, v, zero_share)) {
            const CrashReal q = cpmt_cell(j, 0) / a;
            if (!r1 || below(q1, q)) r1 = j, q1 = q;
        } else if (positive(j, v, zero_share) && is_reduction(tab.basic[j])) {
            const CrashReal q = (cpmt_cell(j, 0) - upper_bound(tab.basic[j])) / a;
            if (!r2 || below(q2, q)) r2 = j, q2 = q;
        }
    }
    const bool first = r1 && (!r2 || below(q2, q1));
    const int row = first ? r1 : r2;
    const CrashReal q = first ? q1 : q2;
    if (!row || below(q, -upper_bound(v))) {
        shift_rhs(v, -upper_bound(v));
        tab.state[v] = 0;
        return 1;
    }
    const double bound = upper_bound(v);
    if (!exchange(row, v, !first, zero_share)) return 0;
    cpmt_cell(row, 0) += bound;
    return 1;
}

}  // namespace

int cpmt_bounded_simplex(CrashReal zero_share) {
    if (!tab.cells) return 0;
    const int last = last_column();
    const long limit = g_crash_step_limit > 0 ? g_crash_step_limit
                                              : static_cast<long>(CPMT_SIMPLEX_STEPS_PER_LINE) * (tab.last_row + 1 + last);
    for (long step = 0; step < limit; ++step) {
        int up = 0, down = 0;
        for (int c = 1; c <= last; ++c) {
            const CrashReal z = cpmt_cell(0, c);
            if (tab.state[c] == 0 && positive(0, c, zero_share) && (!up || below(cpmt_cell(0, up), z))) up = c;
            if (tab.state[c] == 1 && negative(0, c, zero_share) && (!down || below(z, cpmt_cell(0, down)))) down = c;
        }
        if (!up && !down) return 1;
        const bool lowering = down && (!up || below(std::fabs(cpmt_cell(0, up)), std::fabs(cpmt_cell(0, down))));
        if (!(lowering ? lower(down, zero_share) : raise(up, zero_share))) return 0;
    }
    return 0;
}

namespace {

// Reductions, durations and the additional cost from the final tableau.
// With `settle`, a reduction of the cost programme within half a unit of
// the times' last decimal of 0 or of its bound is taken there; otherwise
// only what rounding left past a bound is cut back.
void read_solution(bool settle) {
    const int m = activities();
    double extra = 0;
    for (int i = 1; i <= m; ++i) {
        CrashActivity &c = g_crash_activities[i - 1];
        const CpmTextActivity &a = g_cpmt_task.activities[i - 1];
        double reduction = 0;
        if (tab.state[i] == 1) {
            reduction = c.max_reduction;
        } else if (tab.state[i] == 2) {
            for (int r = 1; r <= tab.last_row; ++r)
                if (tab.basic[r] == i) reduction = cpmt_cell(r, 0) * units.time;
            const double near = settle && cost_programme ? cm_tolerance_at(time_decimal, a.normal_time) : 0.0;
            if (reduction < near) reduction = 0;
            if (reduction > c.max_reduction - near) reduction = c.max_reduction;
        }
        if (c.unit_cost != 0) extra += c.unit_cost * reduction;
        g_crash_reductions[i - 1] = reduction;
        c.current_duration = reduction == c.max_reduction ? a.crash_time : a.normal_time - reduction;
    }
    g_extra_cost = extra;
    cpmt_crash_paths();
}

}  // namespace

void cpmt_crash_solution() { read_solution(true); }

int cpmt_crash_result_holds(CrashAnalysis analysis, double limit) {
    if (analysis == CPMT_COST_ANALYSIS) {
        // A project time as the sums of the durations give it, against the
        // limit the student typed: what rounding leaves in the last places
        // of the two, far below the last decimal shown, is no excess.
        const double slack = cm_tolerance_at(CHECK_SHARE * time_decimal, g_project_time, limit);
        return g_project_time <= limit + slack ? 1 : 0;
    }
    const double cost_decimal = with_limit(task_cost_decimal, limit);
    const double slack = cm_tolerance_at(CHECK_SHARE * cost_decimal, g_extra_cost, limit);
    return g_extra_cost <= limit + slack ? 1 : 0;
}

int cpmt_crash_solve(CrashAnalysis analysis, double limit) {
    const bool cost = analysis == CPMT_COST_ANALYSIS;
    time_decimal = cost ? with_limit(task_time_decimal, limit) : task_time_decimal;
    // The solution as the tableau gives it, settled to the task's decimals;
    // when that breaks the limit, as the tableau gives it; then the whole
    // programme again with a finer zero test. A solution that breaks the
    // limit, or (time analysis) whose durations do not give the shortest
    // duration the programme reached - its tableau has lost the digits
    // that matter - is no solution and is never shown as one. (The cost
    // programme's running objective is a long difference of costs; the
    // cost shown is summed afresh from the reductions.)
    for (const CrashReal zero_share : {CPMT_ZERO_SHARE, CPMT_FINE_ZERO_SHARE}) {
        const int solved = cost ? cpmt_cost_lp(limit, zero_share) : cpmt_time_lp(limit, zero_share);
        if (!solved) continue;
        const double optimum = cpmt_lp_objective();
        // The objective is a long running sum: it is as good as the
        // rounding of the largest terms that went into it.
        const double rounding =
            static_cast<double>(CPMT_ZERO_SHARE * (tab.last_row + 1) * size_of(0, 0)) * units.objective;
        for (const bool settle : {true, false}) {
            read_solution(settle);
            const bool agrees = cost || cm_same(std::max(time_decimal, rounding), g_project_time, optimum);
            if (agrees && cpmt_crash_result_holds(analysis, limit)) return 1;
        }
    }
    return 0;
}
