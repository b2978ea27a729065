// The linear programmes of the time and cost analyses: the time-cost
// programme of both critical-path programs (cm_crash.h), built along the
// longest-path tree of the network and solved by its simplex method for
// bounded variables in single precision, on this program's tableau.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "cm_crash.h"
#include "cpmg.h"
#include "cpmg_exact.h"
#include "sx_crash.h"
#include "sx_simplex.h"

CpmEventTimes g_event_times[CPMG_MAX_EVENTS + 1] = {};
int16_t g_path_pred[CPMG_MAX_ACTIVITIES + 2] = {};
float g_tableau[CPMG_ROWS][CPMG_COLUMNS] = {};
int16_t g_last_row = 0;
int16_t g_column_state[CPMG_COLUMNS] = {};
int16_t g_row_basis[CPMG_ROWS] = {};
float g_crash_amount[CPMG_MAX_ACTIVITIES] = {};
float g_extra_cost = 0;
float g_normal_duration = 0, g_crashed_duration = 0, g_max_extra_cost = 0;
int g_simplex_move_limit = CPMG_SIMPLEX_MOVES;
CpmgExact g_cpmg_exact;

namespace {

constexpr double TOL = CPMG_TOLERANCE;

// The tolerance for single-precision values of the size of `magnitude`:
// 0.001, or the few units in the last place that sums of such floats
// leave behind where that is more (a float near 8000 is exact only to
// 0.0005).
double float_tolerance(double magnitude) { return std::max(TOL, 4.0 * FLT_EPSILON * std::fabs(magnitude)); }

int events() { return g_cpm_task.vertex_count; }
int activities() { return g_cpm_task.activity_count; }
float duration(int i) { return g_times[i].duration; }

// The programme's view of the network and its numbers, per activity: the
// upper bounds of the reductions, the unit costs and the durations.
CmCrashNetwork network;
float upper_bounds[CPMG_MAX_ACTIVITIES], unit_costs[CPMG_MAX_ACTIVITIES], durations[CPMG_MAX_ACTIVITIES];

// The tableau as the shared programme sees it.
CmCrashLp<float> programme() {
    CmCrashLp<float> lp;
    lp.cells = &g_tableau[0][0];
    lp.stride = CPMG_COLUMNS;
    lp.rows = CPMG_ROWS;
    lp.activities = activities();
    lp.last_row = g_last_row;
    lp.state = g_column_state;
    lp.basis = g_row_basis;
    for (int i = 0; i < activities(); ++i) upper_bounds[i] = static_cast<float>(g_crash_data[i].max_reduction);
    lp.upper = upper_bounds;
    lp.tolerance = TOL;
    lp.move_limit = g_simplex_move_limit;
    return lp;
}

// The network, the bounds, the unit costs and the durations from the
// task, g_path_pred and g_times.
void describe_network() {
    CmCrashNetwork &net = network;
    net.events = events();
    net.activities = activities();
    for (int i = 0; i < activities(); ++i) {
        net.start[i] = g_cpm_task.activities[i].start;
        net.end[i] = g_cpm_task.activities[i].end;
        unit_costs[i] = g_crash_data[i].unit_cost;
        durations[i] = duration(i);
    }
    for (int e = 0; e <= CPMG_MAX_EVENTS; ++e) net.tree[e] = e >= 2 && e <= events() ? g_path_pred[e] : -1;
    net.outside_count = 0;
    for (int pos = events() + 1; pos <= activities() + 1 && g_path_pred[pos] >= 0; ++pos)
        net.outside[net.outside_count++] = g_path_pred[pos];
}

// ---------------------------------------------------------------------------
// Certification of the single-precision run in rational arithmetic.

using Q = mpq_class;
using Z = mpz_class;

// The exact programme of the analysis just run in single precision, over
// the same tree, certified from the run's final basis: the exact optimal
// reductions into g_cpmg_exact. false when it cannot be certified.
bool certify(bool cost, int limit) {
    CpmgExact &x = g_cpmg_exact;
    x.valid = false;
    const int m = activities();
    if (m < 1) return false;
    Q durations_q[CPMG_MAX_ACTIVITIES], unit_costs_q[CPMG_MAX_ACTIVITIES], upper_q[CPMG_MAX_ACTIVITIES];
    for (int i = 0; i < m; ++i) {
        const CpmActivity &a = g_cpm_task.activities[i];
        durations_q[i] = cost ? a.crash_time : a.normal_time;
        unit_costs_q[i] = cpmg_exact_unit_cost(i);
        upper_q[i] = g_crash_data[i].max_reduction;
    }
    std::vector<Q> cells(static_cast<size_t>(CPMG_ROWS) * CPMG_COLUMNS);
    int16_t state[CPMG_COLUMNS] = {}, basis[CPMG_ROWS] = {};
    CmCrashLp<Q> ex;
    ex.cells = cells.data();
    ex.stride = CPMG_COLUMNS;
    ex.rows = CPMG_ROWS;
    ex.activities = m;
    ex.state = state;
    ex.basis = basis;
    ex.upper = upper_q;
    if (cost) cm_crash_cost_programme(ex, network, durations_q, unit_costs_q, Q(limit));
    else cm_crash_time_programme(ex, network, durations_q, unit_costs_q, Q(limit));
    if (ex.last_row != g_last_row) return false;

    if (!sx_crash_certify(ex, g_column_state, g_row_basis, x.reduction)) return false;
    x.valid = true;
    return true;
}

// Durations, event times, the activities' times and the extra cost from
// the exact reductions; the values the screens and the drawing read are
// set from them.
void exact_results() {
    CpmgExact &x = g_cpmg_exact;
    const CpmTask &t = g_cpm_task;
    const int n = events(), m = activities();
    x.extra_cost = 0;
    for (int i = 0; i < m; ++i) {
        x.duration[i] = t.activities[i].normal_time - x.reduction[i];
        x.extra_cost += cpmg_exact_unit_cost(i) * x.reduction[i];
        g_times[i].duration = static_cast<float>(x.duration[i].get_d());
    }
    // The longest-path tree the drawing follows, over those durations; the
    // times themselves are set exactly below.
    cpmg_compute_event_times();
    for (int k = 0; k <= CPMG_MAX_EVENTS; ++k) x.earliest[k] = 0;
    for (int k = 2; k <= n; ++k) {
        bool any = false;
        for (int i = 0; i < m; ++i) {
            if (t.activities[i].end != k) continue;
            const Q reached = x.earliest[t.activities[i].start] + x.duration[i];
            if (!any || reached > x.earliest[k]) x.earliest[k] = reached;
            any = true;
        }
    }
    Q latest[CPMG_MAX_EVENTS + 1];
    if (n >= 1) latest[n] = x.earliest[n];
    for (int k = n - 1; k >= 1; --k) {
        bool any = false;
        for (int i = 0; i < m; ++i) {
            if (t.activities[i].start != k) continue;
            const Q needed = latest[t.activities[i].end] - x.duration[i];
            if (!any || needed < latest[k]) latest[k] = needed;
            any = true;
        }
        if (!any) latest[k] = x.earliest[n];
    }
    for (int i = 0; i < m; ++i) {
        const CpmActivity &a = t.activities[i];
        x.earliest_start[i] = x.earliest[a.start];
        x.earliest_finish[i] = x.earliest_start[i] + x.duration[i];
        x.latest_finish[i] = latest[a.end];
        x.latest_start[i] = x.latest_finish[i] - x.duration[i];
        x.slack[i] = x.latest_start[i] - x.earliest_start[i];
        CpmActivityTimes &r = g_times[i];
        r.duration = static_cast<float>(x.duration[i].get_d());
        r.earliest_start = static_cast<float>(x.earliest_start[i].get_d());
        r.earliest_finish = static_cast<float>(x.earliest_finish[i].get_d());
        r.latest_finish = static_cast<float>(x.latest_finish[i].get_d());
        r.latest_start = static_cast<float>(x.latest_start[i].get_d());
        r.slack = static_cast<float>(x.slack[i].get_d());
        std::strcpy(r.critical, sgn(x.slack[i]) == 0 ? "Tak" : "Nie");
        g_crash_amount[i] = static_cast<float>(x.reduction[i].get_d());
    }
    for (int k = 1; k <= n; ++k) {
        g_event_times[k].earliest = static_cast<float>(x.earliest[k].get_d());
        g_event_times[k].latest = static_cast<float>(latest[k].get_d());
    }
    g_project_time = n >= 1 ? g_event_times[n].earliest : 0.0f;
    g_extra_cost = static_cast<float>(x.extra_cost.get_d());
}

}  // namespace

mpq_class cpmg_exact_unit_cost(int i) {
    const CpmActivity &a = g_cpm_task.activities[i];
    if (a.normal_time == a.crash_time) return 0;
    mpq_class q(mpz_class(a.crash_cost - a.normal_cost), mpz_class(a.normal_time - a.crash_time));
    q.canonicalize();
    return q;
}

std::string cpmg_exact_text(const mpq_class &x, int width, int decimals) {
    std::string text = sx_exact_text(x, decimals);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

void cpmg_compute_event_times() {
    const CpmTask &t = g_cpm_task;
    const int n = events(), m = activities();
    for (CpmEventTimes &e : g_event_times) e = {0, 0};
    // A tree left from an earlier computation must not survive into this one.
    for (int16_t &p : g_path_pred) p = -1;
    for (int k = 2; k <= n; ++k) {
        // Below every candidate: an event reached only at time 0 still gets
        // the activity that reaches it.
        float best = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < m; ++i) {
            if (t.activities[i].end != k) continue;
            const float reached = g_event_times[t.activities[i].start].earliest + duration(i);
            if (reached > best) {
                best = reached;
                g_path_pred[k] = static_cast<int16_t>(i);
            }
        }
        g_event_times[k].earliest = g_path_pred[k] >= 0 ? best : 0.0f;
    }
    g_event_times[n].latest = g_event_times[n].earliest;
    for (int k = n - 1; k >= 1; --k) {
        float best = 1000000.0f;
        for (int i = 0; i < m; ++i) {
            if (t.activities[i].start != k) continue;
            const float needed = g_event_times[t.activities[i].end].latest - duration(i);
            if (needed < best) best = needed;
        }
        g_event_times[k].latest = best;
    }
    for (int i = 0; i < m; ++i) {
        const CpmActivity &a = t.activities[i];
        CpmActivityTimes &r = g_times[i];
        r.earliest_start = g_event_times[a.start].earliest;
        r.latest_start = g_event_times[a.end].latest - r.duration;
        const double tolerance = float_tolerance(g_event_times[a.end].latest);
        if (r.latest_start < tolerance) r.latest_start = 0;
        r.earliest_finish = r.earliest_start + r.duration;
        r.latest_finish = g_event_times[a.end].latest;
        r.slack = r.latest_start - r.earliest_start;
        const bool critical = r.slack < tolerance;
        if (critical) r.slack = 0;
        std::strcpy(r.critical, critical ? "Tak" : "Nie");
    }
    g_project_time = g_event_times[n].earliest;
    int pos = n + 1;
    for (int i = 0; i < m; ++i) {
        bool in_tree = false;
        for (int k = 2; k <= n && !in_tree; ++k) in_tree = g_path_pred[k] == i;
        if (!in_tree && pos <= m + 1) g_path_pred[pos++] = static_cast<int16_t>(i);
    }
}

void cpmg_build_path_row(int a, int row, int with_constraint) {
    describe_network();
    CmCrashLp<float> lp = programme();
    cm_crash_path_row(lp, network, durations, a, row, with_constraint != 0);
}

int cpmg_pivot(float (*t)[CPMG_COLUMNS], int last_row, int last_col, int row, int col, float tolerance) {
    return cm_crash_pivot(&t[0][0], CPMG_COLUMNS, last_row, last_col, row, col, tolerance);
}

int cpmg_simplex() {
    CmCrashLp<float> lp = programme();
    return cm_crash_simplex(lp);
}

namespace {

// An optimum of the single-precision run stands only once the exact
// programme proves it (from the run's basis, or further on from there).
int certified(int result, bool cost, int limit) {
    g_cpmg_exact.valid = false;
    if (result != CPMG_LP_OPTIMAL) return result;
    return certify(cost, limit) ? CPMG_LP_OPTIMAL : CPMG_LP_NO_END;
}

}  // namespace

int cpmg_build_and_run_time_lp() {
    cpmg_set_durations(0);
    cpmg_compute_event_times();
    describe_network();
    CmCrashLp<float> lp = programme();
    cm_crash_time_programme(lp, network, durations, unit_costs, static_cast<float>(g_cost_limit));
    g_last_row = static_cast<int16_t>(lp.last_row);
    return certified(cm_crash_simplex(lp), false, g_cost_limit);
}

int cpmg_build_and_run_cost_lp() {
    cpmg_set_durations(1);
    cpmg_compute_event_times();
    describe_network();
    CmCrashLp<float> lp = programme();
    cm_crash_cost_programme(lp, network, durations, unit_costs, static_cast<float>(g_time_limit));
    g_last_row = static_cast<int16_t>(lp.last_row);
    return certified(cm_crash_simplex(lp), true, g_time_limit);
}

void cpmg_lp_results() {
    // What is shown comes from the certified exact solution (an analysis
    // whose run it does not prove ends before its results).
    if (g_cpmg_exact.valid) exact_results();
}

int cpmg_defaults_from_model() {
    cpmg_set_durations(0);
    cpmg_compute_event_times();
    g_normal_duration = g_event_times[events()].earliest;
    cpmg_set_durations(1);
    cpmg_compute_event_times();
    g_crashed_duration = g_event_times[events()].earliest;
    g_time_limit = static_cast<int16_t>(g_crashed_duration);
    if (cpmg_build_and_run_cost_lp() != CPMG_LP_OPTIMAL) return 0;
    // The least cost of the crashed duration, exact: sum of unit cost times
    // reduction.
    mpq_class full = 0;
    for (int i = 0; i < activities(); ++i) full += cpmg_exact_unit_cost(i) * g_cpmg_exact.reduction[i];
    g_max_extra_cost = static_cast<float>(full.get_d());
    g_default_time_limit = static_cast<int16_t>(0.75 * g_normal_duration + 0.25 * g_crashed_duration + 0.5);
    // (int)(0.75 full + 0.5), taken exactly: 0.75 full may end in a half.
    const mpq_class default_cost = mpq_class(3, 4) * full + mpq_class(1, 2);
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), default_cost.get_num_mpz_t(), default_cost.get_den_mpz_t());
    g_default_cost_limit = static_cast<int16_t>(whole.get_si());
    g_cpmg_exact.valid = false;
    g_cpm_model_ready = 1;
    return 1;
}
