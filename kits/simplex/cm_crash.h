// The time-cost ("crash") programme of the critical path method, as both
// critical-path programs build and solve it. Every activity may be
// shortened from its normal time down to its crash time at a constant
// cost per unit of time; the time analysis minimises the project duration
// for a limit on the additional cost, the cost analysis the additional
// cost for a limit on the duration.
//
// The event times are eliminated along a longest-path tree of the
// network: the time of an event is the sum, along its tree path, of
// (duration - reduction + idle time) of the tree activities, and every
// activity outside the tree keeps a row that says its own idle time is
// not negative. What is left - reductions with upper bounds, idle times
// and the slack of the limit row - is solved by a simplex method for
// bounded variables.
//
// The tableau: rows 0 .. R (row 0 the objective, rows 1 .. R - 1 one per
// activity outside the tree, row R the limit), columns 0 .. 2m + 1
// (column 0 the right-hand side, 1 + a the reduction of activity a, 1 + m
// + a its idle time, 2m + 1 the slack of the limit row; activities are
// numbered from 0). Row 0 holds the objective's value at the current
// point and, in column j, the rate at which the objective falls when
// variable j rises; the other rows hold the basic variables' values.
//
// Everything is a template over the number the tableau holds: the graphic
// program runs it in single precision, the text program in double to find
// a basis, which it then certifies in rational arithmetic from the same
// programme built over rationals.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr int CM_CRASH_MAX_EVENTS = 20;
constexpr int CM_CRASH_MAX_ACTIVITIES = 50;
constexpr int CM_CRASH_MAX_ROWS = CM_CRASH_MAX_ACTIVITIES + 2;
constexpr int CM_CRASH_MAX_COLUMNS = 2 * CM_CRASH_MAX_ACTIVITIES + 2;

// Column states.
enum CmCrashState : int16_t { CM_CRASH_AT_ZERO = 0, CM_CRASH_AT_BOUND = 1, CM_CRASH_BASIC = 2 };

// How the simplex ended.
enum CmCrashEnd : int { CM_CRASH_OPTIMAL = 1, CM_CRASH_UNBOUNDED = 0, CM_CRASH_NO_END = -1 };

// Moves without progress after which the choices turn to the lowest
// index, which cannot cycle.
constexpr int CM_CRASH_DEGENERATE_MOVES = 20;

// The network as the programme sees it, from a longest-path computation.
struct CmCrashNetwork {
    int events = 0;      // n: event 1 the only start, n the only end
    int activities = 0;  // m
    int16_t start[CM_CRASH_MAX_ACTIVITIES] = {};
    int16_t end[CM_CRASH_MAX_ACTIVITIES] = {};
    // Per event 2 .. n: the activity that sets its earliest time (-1: none).
    int16_t tree[CM_CRASH_MAX_EVENTS + 1] = {};
    // The activities that set no event's earliest time, in order.
    int16_t outside[CM_CRASH_MAX_ACTIVITIES] = {};
    int outside_count = 0;
};

// One programme: the caller's tableau and its column states and row basis.
template <typename Real>
struct CmCrashLp {
    Real *cells = nullptr;  // row r, column c at cells[r * stride + c]
    int stride = 0;         // allocated columns
    int rows = 0;           // allocated rows
    int activities = 0;     // m
    int last_row = 0;       // R
    int16_t *state = nullptr;     // per column (stride of them)
    int16_t *basis = nullptr;     // per row (rows of them): its basic column
    const Real *upper = nullptr;  // per activity: the upper bound of its reduction
    // The zero test of the simplex: it steers which step comes next.
    double tolerance = 0;
    long move_limit = 0;  // moves before the simplex gives up

    Real &at(int r, int c) const { return cells[r * stride + c]; }
    int last_column() const { return 2 * activities + 1; }
    bool is_reduction(int col) const { return col >= 1 && col <= activities; }
    Real bound(int col) const { return upper[col - 1]; }
};

namespace cm_crash_detail {

// Calls add(h) for every tree activity on the path from event 1 to e.
template <typename F>
void along_tree(const CmCrashNetwork &net, int e, F add) {
    for (int steps = 0; steps < net.events && e > 1 && e <= net.events; ++steps) {
        const int h = net.tree[e];
        if (h < 0 || h >= net.activities) break;
        add(h);
        e = net.start[h];
    }
}

// The smaller of two ratios, as the tolerance sees it; in the lowest-index
// mode a tie goes to the row whose basic column comes first.
template <typename Real>
bool better(const CmCrashLp<Real> &lp, double q, double best, int row, int best_row, bool lowest_index,
            bool towards_zero) {
    const double gain = towards_zero ? q - best : best - q;
    if (gain > lp.tolerance) return true;
    if (!lowest_index || best_row < 0 || gain < -lp.tolerance) return false;
    return lp.basis[row] < lp.basis[best_row];
}

// Every right-hand side moves with column `col` changing by `amount`.
template <typename Real>
void shift(CmCrashLp<Real> &lp, int col, Real amount) {
    for (int i = 0; i <= lp.last_row; ++i) lp.at(i, 0) -= amount * lp.at(i, col);
}

}  // namespace cm_crash_detail

// The tableau, the states and the basis cleared.
template <typename Real>
void cm_crash_clear(CmCrashLp<Real> &lp) {
    for (int r = 0; r < lp.rows; ++r)
        for (int c = 0; c < lp.stride; ++c) lp.at(r, c) = 0;
    std::fill(lp.state, lp.state + lp.stride, static_cast<int16_t>(0));
    std::fill(lp.basis, lp.basis + lp.rows, static_cast<int16_t>(0));
    lp.last_row = 0;
}

// The path row of activity a into `row`: with `with_start` (and row >= 1)
// the row that says a's idle time is time(end) - time(start) - (duration -
// reduction); without, the tree path's length to a's end event. Durations
// per activity.
template <typename Real>
void cm_crash_path_row(CmCrashLp<Real> &lp, const CmCrashNetwork &net, const Real *duration, int a, int row,
                       bool with_start) {
    const int m = lp.activities;
    for (int c = 0; c < lp.stride; ++c) lp.at(row, c) = 0;
    if (with_start && row >= 1) {
        lp.at(row, 0) -= duration[a];
        lp.at(row, 1 + a) -= 1;
        lp.at(row, 1 + m + a) += 1;
        cm_crash_detail::along_tree(net, net.start[a], [&](int h) {
            lp.at(row, 0) -= duration[h];
            lp.at(row, 1 + h) -= 1;
            lp.at(row, 1 + m + h) += 1;
        });
    }
    cm_crash_detail::along_tree(net, net.end[a], [&](int h) {
        lp.at(row, 0) += duration[h];
        lp.at(row, 1 + h) += 1;
        lp.at(row, 1 + m + h) -= 1;
    });
}

// Rows 1 .. R - 1, one per activity outside the tree with its idle time
// basic. Returns R, the row of the limit.
template <typename Real>
int cm_crash_tree_rows(CmCrashLp<Real> &lp, const CmCrashNetwork &net, const Real *duration) {
    int row = 1;
    for (int k = 0; k < net.outside_count; ++k) {
        const int a = net.outside[k];
        cm_crash_path_row(lp, net, duration, a, row, true);
        lp.basis[row] = static_cast<int16_t>(1 + lp.activities + a);
        lp.state[1 + lp.activities + a] = CM_CRASH_BASIC;
        ++row;
    }
    return row;
}

// The last activity that ends at event n: its path row without the start
// is the project duration's.
inline int cm_crash_final_activity(const CmCrashNetwork &net) {
    for (int a = net.activities - 1; a >= 0; --a)
        if (net.end[a] == net.events) return a;
    return net.activities - 1;
}

namespace cm_crash_detail {

template <typename Real>
void limit_row_basic(CmCrashLp<Real> &lp, int row) {
    lp.at(row, lp.last_column()) = 1;
    lp.basis[row] = static_cast<int16_t>(lp.last_column());
    lp.state[lp.last_column()] = CM_CRASH_BASIC;
    lp.last_row = row;
}

}  // namespace cm_crash_detail

// The time programme over the tree of the normal durations: the project
// duration minimised, the additional cost (unit costs per activity) within
// `cost_limit`. Every reduction starts at 0.
template <typename Real>
void cm_crash_time_programme(CmCrashLp<Real> &lp, const CmCrashNetwork &net, const Real *normal_duration,
                             const Real *unit_cost, const Real &cost_limit) {
    cm_crash_clear(lp);
    const int R = cm_crash_tree_rows(lp, net, normal_duration);
    lp.at(R, 0) = cost_limit;
    for (int a = 0; a < lp.activities; ++a) lp.at(R, 1 + a) = unit_cost[a];
    cm_crash_detail::limit_row_basic(lp, R);
    cm_crash_path_row(lp, net, normal_duration, cm_crash_final_activity(net), 0, false);
}

// The cost programme over the tree of the crash durations: the additional
// cost minimised, the project duration within `time_limit`. Every
// reduction starts at its upper bound, where the crash durations are
// feasible for any limit not below the crashed project duration.
template <typename Real>
void cm_crash_cost_programme(CmCrashLp<Real> &lp, const CmCrashNetwork &net, const Real *crash_duration,
                             const Real *unit_cost, const Real &time_limit) {
    cm_crash_clear(lp);
    const int R = cm_crash_tree_rows(lp, net, crash_duration);
    cm_crash_path_row(lp, net, crash_duration, cm_crash_final_activity(net), R, false);
    for (int c = 0; c < lp.last_column(); ++c) lp.at(R, c) = -lp.at(R, c);
    lp.at(R, 0) += time_limit;
    cm_crash_detail::limit_row_basic(lp, R);
    Real full = 0;
    for (int a = 0; a < lp.activities; ++a) {
        full += lp.upper[a] * unit_cost[a];
        lp.at(0, 1 + a) = -unit_cost[a];
        lp.state[1 + a] = CM_CRASH_AT_BOUND;
    }
    lp.at(0, 0) = full;
}

// A pivot on (row, col) of a tableau of `stride` columns: the row divided
// by the pivot, the pivot's multiple taken from every other row with an
// entry in the column (however small: a column left with crumbs of
// rounding is no unit column of its basic variable). 0, and nothing
// changes, when the pivot is within `tolerance` of 0.
template <typename Real>
int cm_crash_pivot(Real *cells, int stride, int last_row, int last_col, int row, int col, Real tolerance) {
    auto at = [&](int r, int c) -> Real & { return cells[r * stride + c]; };
    const Real p = at(row, col);
    if (std::fabs(p) <= tolerance) return 0;
    for (int c = 0; c <= last_col; ++c) at(row, c) /= p;
    at(row, col) = 1;
    for (int i = 0; i <= last_row; ++i) {
        if (i == row) continue;
        const Real f = at(i, col);
        if (f == 0) continue;
        for (int c = 0; c <= last_col; ++c) at(i, c) -= f * at(row, c);
        at(i, col) = 0;
    }
    return 1;
}

// The bounded simplex from the tableau as built: the entering column is
// the one whose objective entry is the largest beyond the tolerance (at 0)
// or the most negative (at its bound); the ratio tests take a basic
// variable to 0 or a basic reduction to its bound, or the entering
// reduction goes to its other bound. After CM_CRASH_DEGENERATE_MOVES moves
// that leave the objective where it was, the lowest index decides.
template <typename Real>
int cm_crash_simplex(CmCrashLp<Real> &lp) {
    using cm_crash_detail::better;
    using cm_crash_detail::shift;
    const int R = lp.last_row, C = lp.last_column();
    const double TOL = lp.tolerance;
    const Real tol = static_cast<Real>(TOL);
    int still = 0;
    double last_value = lp.at(0, 0);
    for (long moves = 0; moves < lp.move_limit; ++moves) {
        const bool lowest_index = still >= CM_CRASH_DEGENERATE_MOVES;
        // The entering column.
        int e0 = -1, e1 = -1;
        double b0 = 0, b1 = 0;
        for (int c = 1; c <= C; ++c) {
            const double v = lp.at(0, c);
            if (lp.state[c] == CM_CRASH_AT_ZERO && (lowest_index ? v > TOL && e0 < 0 : v - b0 > TOL)) e0 = c, b0 = v;
            if (lp.state[c] == CM_CRASH_AT_BOUND && (lowest_index ? v < -TOL && e1 < 0 : b1 - v > TOL)) e1 = c, b1 = v;
        }
        if (e0 < 0 && e1 < 0) return CM_CRASH_OPTIMAL;
        bool decreasing;
        if (lowest_index && e0 >= 0 && e1 >= 0) decreasing = e1 < e0;
        else if (e0 < 0) decreasing = true;
        else if (e1 < 0) decreasing = false;
        else decreasing = b0 + b1 < -TOL;
        const int e = decreasing ? e1 : e0;
        const bool bounded = lp.is_reduction(e);
        const double ue = bounded ? static_cast<double>(lp.bound(e)) : 0;

        // The ratio tests: p1 where a basic variable falls to 0, p2 where a
        // basic reduction reaches its bound.
        int p1 = -1, p2 = -1;
        double q1 = decreasing ? -1000000.0 : 1000000.0, q2 = q1;
        for (int i = 1; i <= R; ++i) {
            const double a = lp.at(i, e), r = lp.at(i, 0);
            const bool falls = decreasing ? a < -TOL : a > TOL;
            const bool rises = (decreasing ? a > TOL : a < -TOL) && lp.is_reduction(lp.basis[i]);
            if (falls) {
                const double q = r / a;
                if (p1 < 0 || better(lp, q, q1, i, p1, lowest_index, decreasing)) p1 = i, q1 = q;
            } else if (rises) {
                const double q = (r - static_cast<double>(lp.bound(lp.basis[i]))) / a;
                if (p2 < 0 || better(lp, q, q2, i, p2, lowest_index, decreasing)) p2 = i, q2 = q;
            }
        }
        int move;
        double ratio;
        if (p1 < 0 && p2 < 0) {
            if (!bounded) return CM_CRASH_UNBOUNDED;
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
                shift(lp, e, static_cast<Real>(-ue));
                lp.state[e] = CM_CRASH_AT_ZERO;
            } else {
                shift(lp, e, static_cast<Real>(ue));
                lp.state[e] = CM_CRASH_AT_BOUND;
            }
        } else {
            const int row = move == 1 ? p1 : p2;
            const int leaving = lp.basis[row];
            if (!cm_crash_pivot(lp.cells, lp.stride, R, C, row, e, tol)) return CM_CRASH_NO_END;
            lp.basis[row] = static_cast<int16_t>(e);
            lp.state[e] = CM_CRASH_BASIC;
            if (move == 1) {
                lp.state[leaving] = CM_CRASH_AT_ZERO;
            } else {
                lp.state[leaving] = CM_CRASH_AT_BOUND;
                shift(lp, leaving, lp.bound(leaving));
            }
            if (decreasing) lp.at(row, 0) += static_cast<Real>(ue);
        }
        const double value = lp.at(0, 0);
        still = std::fabs(value - last_value) <= TOL ? still + 1 : 0;
        last_value = value;
    }
    return CM_CRASH_NO_END;
}

// The value of column `col` at the current point: 0, its upper bound, or
// the right-hand side of the row where it is basic.
template <typename Real>
Real cm_crash_value(const CmCrashLp<Real> &lp, int col) {
    if (lp.state[col] == CM_CRASH_AT_BOUND) return lp.bound(col);
    Real value = 0;
    if (lp.state[col] == CM_CRASH_BASIC)
        for (int row = 1; row <= lp.last_row; ++row)
            if (lp.basis[row] == col) value = lp.at(row, 0);
    return value;
}
