// The linear programmes of the time and cost analyses. The event times are
// eliminated along the longest-path tree of the network: every event's time
// is the sum, along its tree path, of (duration - reduction + idle time) of
// the tree activities, and each activity outside the tree keeps a row that
// says its own idle time is not negative. What is left - reductions with
// upper bounds and idle times - is solved by a simplex method for bounded
// variables.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "cpmg.h"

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

namespace {

constexpr double TOL = CPMG_TOLERANCE;
// Moves without progress after which the choices turn to the lowest
// index, which cannot cycle.
constexpr int DEGENERATE_MOVES = 20;

// The last programme built was the cost analysis's (limit: the time), not
// the time analysis's (limit: the extra cost).
bool cost_programme = false;

// The tolerance for single-precision values of the size of `magnitude`:
// 0.001, or the few units in the last place that sums of such floats
// leave behind where that is more (a float near 8000 is exact only to
// 0.0005).
double float_tolerance(double magnitude) { return std::max(TOL, 4.0 * FLT_EPSILON * std::fabs(magnitude)); }

int events() { return g_cpm_task.vertex_count; }
int activities() { return g_cpm_task.activity_count; }
int last_column() { return 2 * activities() + 1; }
bool is_reduction(int col) { return col >= 1 && col <= activities(); }
float bound(int col) { return static_cast<float>(g_crash_data[col - 1].max_reduction); }
float duration(int i) { return g_times[i].duration; }

// Calls add(p) for every tree activity on the path from event 1 to event e.
template <typename F>
void along_tree(int e, F add) {
    for (int steps = 0; steps < CPMG_MAX_EVENTS && e > 1 && e <= events(); ++steps) {
        const int p = g_path_pred[e];
        if (p < 0 || p >= activities()) break;
        add(p);
        e = g_cpm_task.activities[p].start;
    }
}

void clear_tableau() {
    std::memset(g_tableau, 0, sizeof g_tableau);
    std::memset(g_column_state, 0, sizeof g_column_state);
    std::memset(g_row_basis, 0, sizeof g_row_basis);
    g_last_row = 0;
}

// The activity that ends at event n last in table order: its path row is
// that of the project duration.
int final_activity() {
    for (int i = activities() - 1; i >= 0; --i)
        if (g_cpm_task.activities[i].end == events()) return i;
    return activities() - 1;
}

// Rows 1 .. R-1: one per activity outside the tree, its idle time basic.
// Returns R.
int tree_rows() {
    const int m = activities();
    int row = 1;
    for (int pos = events() + 1; pos <= m + 1 && g_path_pred[pos] >= 0; ++pos) {
        const int a = g_path_pred[pos];
        cpmg_build_path_row(a, row, 1);
        g_row_basis[row] = static_cast<int16_t>(1 + m + a);
        g_column_state[1 + m + a] = 2;
        ++row;
    }
    return row;
}

void limit_row_basic(int row) {
    g_tableau[row][last_column()] = 1;
    g_row_basis[row] = static_cast<int16_t>(last_column());
    g_column_state[last_column()] = 2;
    g_last_row = static_cast<int16_t>(row);
}

// The smaller of two ratios, as the tolerance sees it; in the lowest-index
// mode a tie goes to the row whose basic column comes first.
bool better(double q, double best, int row, int best_row, bool lowest_index, bool towards_zero) {
    const double gain = towards_zero ? q - best : best - q;
    if (gain > TOL) return true;
    if (!lowest_index || best_row < 0 || gain < -TOL) return false;
    return g_row_basis[row] < g_row_basis[best_row];
}

// Everything but the right side moves with column `col` changing by `amount`.
void shift(int col, float amount) {
    for (int i = 0; i <= g_last_row; ++i) g_tableau[i][0] -= amount * g_tableau[i][col];
}

}  // namespace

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
    const int m = activities();
    float v[CPMG_COLUMNS] = {};
    if (with_constraint && row >= 1) {
        v[0] -= duration(a);
        v[1 + a] -= 1;
        v[1 + m + a] += 1;
        along_tree(g_cpm_task.activities[a].start, [&](int p) {
            v[0] -= duration(p);
            v[1 + p] -= 1;
            v[1 + m + p] += 1;
        });
    }
    along_tree(g_cpm_task.activities[a].end, [&](int p) {
        v[0] += duration(p);
        v[1 + p] += 1;
        v[1 + m + p] -= 1;
    });
    std::memcpy(g_tableau[row], v, sizeof v);
}

int cpmg_pivot(float (*t)[CPMG_COLUMNS], int last_row, int last_col, int row, int col, float tolerance) {
    const float p = t[row][col];
    if (std::fabs(p) <= tolerance) return 0;
    for (int c = 0; c <= last_col; ++c) t[row][c] /= p;
    t[row][col] = 1;
    for (int i = 0; i <= last_row; ++i) {
        if (i == row) continue;
        const float f = t[i][col];
        // Every entry goes, however small: a column left with crumbs of
        // rounding is no unit column of its basic variable.
        if (f == 0) continue;
        for (int c = 0; c <= last_col; ++c) t[i][c] -= f * t[row][c];
        t[i][col] = 0;
    }
    return 1;
}

int cpmg_simplex() {
    const int R = g_last_row, C = last_column();
    const float tol = static_cast<float>(TOL);
    int still = 0;
    double last_value = g_tableau[0][0];
    for (int moves = 0; moves < g_simplex_move_limit; ++moves) {
        const bool lowest_index = still >= DEGENERATE_MOVES;
        // The entering column.
        int e0 = -1, e1 = -1;
        double b0 = 0, b1 = 0;
        for (int c = 1; c <= C; ++c) {
            const double v = g_tableau[0][c];
            if (g_column_state[c] == 0 && (lowest_index ? v > TOL && e0 < 0 : v - b0 > TOL)) e0 = c, b0 = v;
            if (g_column_state[c] == 1 && (lowest_index ? v < -TOL && e1 < 0 : b1 - v > TOL)) e1 = c, b1 = v;
        }
        if (e0 < 0 && e1 < 0) return CPMG_LP_OPTIMAL;
        bool decreasing;
        if (lowest_index && e0 >= 0 && e1 >= 0) decreasing = e1 < e0;
        else if (e0 < 0) decreasing = true;
        else if (e1 < 0) decreasing = false;
        else decreasing = b0 + b1 < -TOL;
        const int e = decreasing ? e1 : e0;
        const bool bounded = is_reduction(e);
        const double ue = bounded ? bound(e) : 0;

        // The ratio tests: p1 where a basic variable falls to 0, p2 where a
        // basic reduction reaches its bound.
        int p1 = -1, p2 = -1;
        double q1 = decreasing ? -1000000.0 : 1000000.0, q2 = q1;
        for (int i = 1; i <= R; ++i) {
            const double a = g_tableau[i][e], r = g_tableau[i][0];
            const bool falls = decreasing ? a < -TOL : a > TOL;
            const bool rises = (decreasing ? a > TOL : a < -TOL) && is_reduction(g_row_basis[i]);
            if (falls) {
                const double q = r / a;
                if (p1 < 0 || better(q, q1, i, p1, lowest_index, decreasing)) p1 = i, q1 = q;
            } else if (rises) {
                const double q = (r - bound(g_row_basis[i])) / a;
                if (p2 < 0 || better(q, q2, i, p2, lowest_index, decreasing)) p2 = i, q2 = q;
            }
        }
        int move;
        double ratio;
        if (p1 < 0 && p2 < 0) {
            if (!bounded) return CPMG_LP_UNBOUNDED;
            move = 3;
            ratio = 0;
        } else if (p1 < 0) {
            move = 2, ratio = q2;
        } else if (p2 >= 0 && (decreasing ? q1 - q2 <= TOL : q1 - q2 >= TOL)) {
            move = 2, ratio = q2;
        } else {
            move = 1, ratio = q1;
        }
        if (bounded && move != 3 && (decreasing ? -ue - ratio > TOL : ratio - ue > TOL)) move = 3;

        if (move == 3) {
            if (decreasing) {
                shift(e, static_cast<float>(-ue));
                g_column_state[e] = 0;
            } else {
                shift(e, static_cast<float>(ue));
                g_column_state[e] = 1;
            }
        } else {
            const int row = move == 1 ? p1 : p2;
            const int leaving = g_row_basis[row];
            if (!cpmg_pivot(g_tableau, R, C, row, e, tol)) return CPMG_LP_NO_END;
            g_row_basis[row] = static_cast<int16_t>(e);
            g_column_state[e] = 2;
            if (move == 1) {
                g_column_state[leaving] = 0;
            } else {
                g_column_state[leaving] = 1;
                shift(leaving, bound(leaving));
            }
            if (decreasing) g_tableau[row][0] += static_cast<float>(ue);
        }
        const double value = g_tableau[0][0];
        still = std::fabs(value - last_value) <= TOL ? still + 1 : 0;
        last_value = value;
    }
    return CPMG_LP_NO_END;
}

int cpmg_build_and_run_time_lp() {
    const int m = activities();
    clear_tableau();
    cost_programme = false;
    cpmg_set_durations(0);
    cpmg_compute_event_times();
    const int R = tree_rows();
    g_tableau[R][0] = static_cast<float>(g_cost_limit);
    for (int i = 0; i < m; ++i) g_tableau[R][1 + i] = g_crash_data[i].unit_cost;
    limit_row_basic(R);
    cpmg_build_path_row(final_activity(), 0, 0);
    return cpmg_simplex();
}

int cpmg_build_and_run_cost_lp() {
    const int m = activities();
    clear_tableau();
    cost_programme = true;
    cpmg_set_durations(1);
    cpmg_compute_event_times();
    const int R = tree_rows();
    cpmg_build_path_row(final_activity(), R, 0);
    for (int c = 0; c < last_column(); ++c) g_tableau[R][c] = -g_tableau[R][c];
    g_tableau[R][0] += static_cast<float>(g_time_limit);
    limit_row_basic(R);
    float full = 0;
    for (int i = 0; i < m; ++i) {
        full += static_cast<float>(g_crash_data[i].max_reduction) * g_crash_data[i].unit_cost;
        g_tableau[0][1 + i] = -g_crash_data[i].unit_cost;
        g_column_state[1 + i] = 1;
    }
    g_tableau[0][0] = full;
    return cpmg_simplex();
}

namespace {

// Reductions, durations and the extra cost from the final tableau. With
// `settle`, a reduction within the tolerance of 0 or of its bound is taken
// there (a reduction of -0.000 or one a crumb past its limit helps
// nobody); without, only what rounding left past a bound is cut back.
void read_results(bool settle) {
    const CpmTask &t = g_cpm_task;
    g_extra_cost = 0;
    for (int i = 0; i < t.activity_count; ++i) {
        const CpmActivity &a = t.activities[i];
        const CpmCrashData &c = g_crash_data[i];
        const int col = 1 + i;
        float y = 0;
        if (g_column_state[col] == 1) {
            y = c.max_reduction;
            g_times[i].duration = a.crash_time;
            g_extra_cost += static_cast<float>(c.max_reduction) * c.unit_cost;
        } else if (g_column_state[col] == 2) {
            for (int row = 1; row <= g_last_row; ++row)
                if (g_row_basis[row] == col) y = g_tableau[row][0];
            const double near = settle ? TOL : 0.0;
            if (y < near) y = 0;
            if (y > c.max_reduction - near) y = c.max_reduction;
            g_times[i].duration = static_cast<float>(a.normal_time) - y;
            if (a.crash_time < a.normal_time) g_extra_cost += c.unit_cost * y;
        } else {
            g_times[i].duration = a.normal_time;
        }
        g_crash_amount[i] = y;
    }
    cpmg_compute_event_times();
}

// The result against the limit the student gave.
bool keeps_limit() {
    if (cost_programme) {
        const double time = g_event_times[events()].earliest;
        return time <= g_time_limit + float_tolerance(std::max<double>(time, g_time_limit));
    }
    return g_extra_cost <= g_cost_limit + float_tolerance(std::max<double>(g_extra_cost, g_cost_limit));
}

}  // namespace

void cpmg_lp_results() {
    // A reduction settled to its bound can cost more than the budget (two
    // reductions of 0.9995 at 999 a unit on a budget of 1997): such a
    // result is taken again as the tableau gives it.
    read_results(true);
    if (!keeps_limit()) read_results(false);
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
    g_max_extra_cost = g_tableau[0][0];
    g_default_time_limit = static_cast<int16_t>(0.75 * g_normal_duration + 0.25 * g_crashed_duration + 0.5);
    g_default_cost_limit = static_cast<int16_t>(0.75 * g_max_extra_cost + 0.5);
    g_cpm_model_ready = 1;
    return 1;
}
