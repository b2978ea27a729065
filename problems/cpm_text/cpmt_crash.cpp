#include "cpmt_crash.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "cm_crash.h"
#include "cpmt_solve.h"
#include "sx_crash.h"
#include "sx_simplex.h"
#include "textkit.h"

static_assert(CPMT_MAX_ACTIVITIES <= CM_CRASH_MAX_ACTIVITIES && CPMT_MAX_EVENTS <= CM_CRASH_MAX_EVENTS,
              "the time-cost programme holds every task of the program");

CrashActivity g_crash_activities[CPMT_MAX_ACTIVITIES] = {};
double g_crash_reductions[CPMT_MAX_ACTIVITIES] = {};
double g_crash_earliest[CPMT_MAX_EVENTS + 1] = {};
double g_crash_latest[CPMT_MAX_EVENTS + 1] = {};
int16_t g_crash_tree[CPMT_MAX_ACTIVITIES + 2] = {};
double g_crash_normal_duration = 0;
double g_crash_shortest_duration = 0;
double g_crash_max_cost = 0;
double g_crash_limit = 0;
CrashExact g_crash_exact;
long g_crash_step_limit = 0;

namespace {

using Q = mpq_class;
using Z = mpz_class;

// The zero test of the double run: it steers which step comes next and
// nothing more (the certificate decides the result). The run's times and
// unit costs are scaled to about 1, so that it means the same for a task
// in thousandths as for one in billions.
constexpr double STEER_TOLERANCE = 1e-9;

int events() { return std::clamp<int>(g_cpmt_task.event_count, 0, CPMT_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_cpmt_task.activity_count, 0, CPMT_MAX_ACTIVITIES); }

// The double run's tableau, its states and its basis.
struct RunTableau {
    double *cells = nullptr;
    int rows = 0, stride = 0;
    int16_t state[CM_CRASH_MAX_COLUMNS] = {};
    int16_t basis[CM_CRASH_MAX_ROWS] = {};
};
RunTableau run;

void exact_paths();

// The network of the tree the last longest paths found.
CmCrashNetwork network() {
    CmCrashNetwork net;
    const int n = events(), m = activities();
    net.events = n;
    net.activities = m;
    for (int k = 0; k < m; ++k) {
        net.start[k] = g_cpmt_task.activities[k].start;
        net.end[k] = g_cpmt_task.activities[k].end;
    }
    for (int e = 0; e <= CM_CRASH_MAX_EVENTS; ++e)
        net.tree[e] = static_cast<int16_t>(e >= 2 && e <= n ? g_crash_tree[e] - 1 : -1);
    for (int pos = n + 1; pos <= m + 1 && g_crash_tree[pos]; ++pos)
        net.outside[net.outside_count++] = static_cast<int16_t>(g_crash_tree[pos] - 1);
    return net;
}

double power_of_two_near(const Q &value) {
    const double d = value.get_d();
    return d > 0 && std::isfinite(d) ? std::ldexp(1.0, std::ilogb(d)) : 1.0;
}

// The programme of the analysis for the exact limit: built over rationals
// and over doubles from the same formulation, the double run's basis
// certified (and, where it does not stand, the exact method continued) by
// the simplex kit. The optimal reductions go into g_crash_exact.reduction.
int solve_programme(bool cost, const Q &limit) {
    CrashExact &x = g_crash_exact;
    const int m = activities();
    if (!run.cells || m < 1) return 0;
    // The tree of the fully shortened network (cost) or of the normal one.
    for (int k = 0; k < m; ++k) x.duration[k] = cost ? x.crash_time[k] : x.normal_time[k];
    exact_paths();
    const CmCrashNetwork net = network();

    std::vector<Q> cells(static_cast<size_t>(run.rows) * run.stride);
    int16_t state[CM_CRASH_MAX_COLUMNS] = {}, basis[CM_CRASH_MAX_ROWS] = {};
    CmCrashLp<Q> ex;
    ex.cells = cells.data();
    ex.stride = run.stride;
    ex.rows = run.rows;
    ex.activities = m;
    ex.state = state;
    ex.basis = basis;
    ex.upper = x.max_reduction;
    if (cost) cm_crash_cost_programme(ex, net, x.duration, x.unit_cost, limit);
    else cm_crash_time_programme(ex, net, x.duration, x.unit_cost, limit);

    // The double run, in times and unit costs scaled to about 1.
    Q longest = 0, dearest = 0;
    for (int k = 0; k < m; ++k) {
        longest = std::max(longest, Q(abs(x.normal_time[k])));
        dearest = std::max(dearest, Q(abs(x.unit_cost[k])));
    }
    const double time_scale = power_of_two_near(longest), cost_scale = power_of_two_near(dearest);
    double durations[CPMT_MAX_ACTIVITIES], unit_costs[CPMT_MAX_ACTIVITIES], upper[CPMT_MAX_ACTIVITIES];
    for (int k = 0; k < m; ++k) {
        durations[k] = x.duration[k].get_d() / time_scale;
        upper[k] = x.max_reduction[k].get_d() / time_scale;
        unit_costs[k] = x.unit_cost[k].get_d() / cost_scale;
    }
    CmCrashLp<double> lp;
    lp.cells = run.cells;
    lp.stride = run.stride;
    lp.rows = run.rows;
    lp.activities = m;
    lp.state = run.state;
    lp.basis = run.basis;
    lp.upper = upper;
    lp.tolerance = STEER_TOLERANCE;
    lp.move_limit = g_crash_step_limit > 0 ? g_crash_step_limit
                                           : static_cast<long>(CPMT_SIMPLEX_STEPS_PER_LINE) * (run.rows + run.stride);
    if (cost) cm_crash_cost_programme(lp, net, durations, unit_costs, limit.get_d() / time_scale);
    else cm_crash_time_programme(lp, net, durations, unit_costs, limit.get_d() / time_scale / cost_scale);
    // However the run ended, its basis is where the exact method starts.
    cm_crash_simplex(lp);

    return sx_crash_certify(ex, lp.state, lp.basis, x.reduction) ? 1 : 0;
}

// The decimals of `value` that fit into a cell `width` characters wide,
// at most `decimals`.
int fitting_decimals(const Q &value, int width, int decimals) {
    Z whole = abs(value.get_num()) / value.get_den();
    const int digits = static_cast<int>(whole.get_str().size());
    const int sign = sgn(value) < 0 ? 1 : 0;
    return std::clamp(width - sign - digits - 1, 0, decimals);
}

}  // namespace

double cpmt_shown(const mpq_class &value) {
    const int d = std::clamp<int>(g_real_decimals, 0, 20);
    return sx_exact_printable(value, {d, 2, fitting_decimals(value, 10, d), fitting_decimals(value, 9, d)});
}

void cpmt_crash_setup() {
    CrashExact &x = g_crash_exact;
    for (int k = 0; k < activities(); ++k) {
        const CpmTextActivity &a = g_cpmt_task.activities[k];
        x.normal_time[k] = sx_exact_decimal(a.normal_time);
        x.crash_time[k] = sx_exact_decimal(a.crash_time);
        x.max_reduction[k] = x.normal_time[k] - x.crash_time[k];
        x.extra_cost[k] = sx_exact_decimal(a.crash_cost) - sx_exact_decimal(a.normal_cost);
        x.unit_cost[k] = sgn(x.max_reduction[k]) > 0 ? Q(x.extra_cost[k] / x.max_reduction[k]) : Q(0);
        x.duration[k] = x.normal_time[k];
        x.reduction[k] = 0;
        g_crash_activities[k] = {cpmt_shown(x.max_reduction[k]), cpmt_shown(x.unit_cost[k])};
        g_crash_reductions[k] = 0;
    }
}

int cpmt_tableau_alloc() {
    cpmt_tableau_free();
    const int m = activities();
    // At most m + 1 rows are used (objective, one row per activity outside
    // the tree, the limit); one more keeps a task without events safe.
    run.rows = m + 2;
    run.stride = 2 * m + 2;
    run.cells = new (std::nothrow) double[static_cast<size_t>(run.rows) * run.stride];
    if (!run.cells) {
        cpmt_tableau_free();
        return 0;
    }
    std::fill(run.cells, run.cells + static_cast<size_t>(run.rows) * run.stride, 0.0);
    return 1;
}

void cpmt_tableau_free() {
    delete[] run.cells;
    run.cells = nullptr;
    run.rows = run.stride = 0;
}

namespace {

// Longest paths over the exact current durations: event times and the
// tree, nothing shown yet.
void exact_paths() {
    CrashExact &x = g_crash_exact;
    const CpmTextTask &t = g_cpmt_task;
    const int n = events(), m = activities();
    std::fill(g_crash_tree, g_crash_tree + CPMT_MAX_ACTIVITIES + 2, 0);
    if (n < 1) return;

    // The first activity that reaches an event sets it, so that an event
    // reached only through activities of zero duration still has one.
    x.earliest[1] = 0;
    Q candidate;
    for (int i = 2; i <= n; ++i) {
        Q &best = x.earliest[i];
        best = 0;
        for (int k = 0; k < m; ++k) {
            if (t.activities[k].end != i) continue;
            candidate = x.earliest[t.activities[k].start] + x.duration[k];
            if (!g_crash_tree[i] || candidate > best) {
                best = candidate;
                g_crash_tree[i] = static_cast<int16_t>(k + 1);
            }
        }
    }
    x.latest[n] = x.earliest[n];
    for (int i = n - 1; i >= 1; --i) {
        bool any = false;
        Q &best = x.latest[i];
        best = x.earliest[i];
        for (int k = 0; k < m; ++k) {
            if (t.activities[k].start != i) continue;
            candidate = x.latest[t.activities[k].end] - x.duration[k];
            if (!any || candidate < best) best = candidate;
            any = true;
        }
    }
    x.project_time = x.earliest[n];

    int pos = n + 1;
    for (int k = 1; k <= m; ++k) {
        bool in_tree = false;
        for (int e = 2; e <= n && !in_tree; ++e) in_tree = g_crash_tree[e] == k;
        if (!in_tree && pos <= m + 1) g_crash_tree[pos++] = static_cast<int16_t>(k);
    }
}

}  // namespace

void cpmt_crash_paths() {
    CrashExact &x = g_crash_exact;
    const CpmTextTask &t = g_cpmt_task;
    exact_paths();
    const int n = events(), m = activities();
    if (n < 1) return;
    for (int i = 1; i <= n; ++i) {
        g_crash_earliest[i] = cpmt_shown(x.earliest[i]);
        g_crash_latest[i] = cpmt_shown(x.latest[i]);
    }
    for (int k = 0; k < m; ++k) {
        const CpmTextActivity &a = t.activities[k];
        CpmTextResult &r = g_cpmt_results[k];
        const Q &es = x.earliest[a.start], &lf = x.latest[a.end];
        const Q ls = lf - x.duration[k];
        const Q slack = ls - es;
        r.duration = cpmt_shown(x.duration[k]);
        r.earliest_start = cpmt_shown(es);
        r.earliest_finish = cpmt_shown(es + x.duration[k]);
        r.latest_finish = cpmt_shown(lf);
        r.latest_start = cpmt_shown(ls);
        r.slack = cpmt_shown(slack);
        std::snprintf(r.critical_mark, sizeof r.critical_mark, "%s", sgn(slack) == 0 ? "Tak" : "Nie");
    }
    g_project_time = cpmt_shown(x.project_time);
}

int cpmt_crash_bounds() {
    CrashExact &x = g_crash_exact;
    const int m = activities();
    for (int k = 0; k < m; ++k) x.duration[k] = x.normal_time[k];
    exact_paths();
    x.normal_duration = x.project_time;
    for (int k = 0; k < m; ++k) x.duration[k] = x.crash_time[k];
    exact_paths();
    x.shortest_duration = x.project_time;
    g_crash_normal_duration = cpmt_shown(x.normal_duration);
    g_crash_shortest_duration = cpmt_shown(x.shortest_duration);
    if (!cpmt_cost_lp(x.shortest_duration)) return 0;
    cpmt_crash_solution();
    x.max_cost = x.extra;
    g_crash_max_cost = cpmt_shown(x.max_cost);
    return 1;
}

int cpmt_cost_lp(const mpq_class &duration_limit) { return solve_programme(true, duration_limit); }

int cpmt_time_lp(const mpq_class &cost_limit) { return solve_programme(false, cost_limit); }

void cpmt_crash_solution() {
    CrashExact &x = g_crash_exact;
    x.extra = 0;
    for (int k = 0; k < activities(); ++k) {
        x.duration[k] = x.normal_time[k] - x.reduction[k];
        x.extra += x.unit_cost[k] * x.reduction[k];
        g_crash_reductions[k] = cpmt_shown(x.reduction[k]);
    }
    g_extra_cost = cpmt_shown(x.extra);
    cpmt_crash_paths();
}

int cpmt_crash_solve(CrashAnalysis analysis, double limit) {
    CrashExact &x = g_crash_exact;
    const bool cost = analysis == CPMT_COST_ANALYSIS;
    // The limit as typed, within the bounds the prompt showed rounded.
    const Q low = cost ? x.shortest_duration : Q(0), high = cost ? x.normal_duration : x.max_cost;
    x.limit = std::clamp(sx_exact_decimal(limit), low, high);
    g_crash_limit = cpmt_shown(x.limit);
    int solved;
    if (cost) solved = cpmt_cost_lp(x.limit);
    // A budget that pays for the fully shortened network buys it at its
    // least cost: the bounds' own programme.
    else if (x.limit >= x.max_cost) solved = cpmt_cost_lp(x.shortest_duration);
    else solved = cpmt_time_lp(x.limit);
    if (!solved) return 0;
    cpmt_crash_solution();
    // The certified optimum keeps its limit; the check is exact.
    return cost ? x.project_time <= x.limit : x.extra <= x.limit;
}
