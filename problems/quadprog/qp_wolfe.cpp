// Wolfe's substitute problem and the simplex method with restricted basis
// entry that solves it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "quadprog.h"
#include "textshell.h"

QpWork g_qp_work = {};
int g_qp_iteration_limit = QP_ITERATION_LIMIT;

namespace {

QpSubstitute &sub() { return *g_qp_sub; }
int sub_m() { return sub().group_counts[QP_GROUP_XS]; }
int sub_n() { return sub().group_counts[QP_GROUP_X]; }
double &rhs(int row) { return sub().tableau[row][sub().column_count]; }

// Ratios that differ only by rounding are the same ratio: the partner rule
// depends on whether the partner's row attains the minimum.
bool same_ratio(double ratio, double theta) {
    return std::fabs(ratio - theta) <= QP_EPS * std::max(1.0, std::fabs(theta));
}

void set_name(int column, const char *format, int number) {
    char name[16];
    std::snprintf(name, sizeof name, format, number);
    std::snprintf(sub().names[column], QP_NAME_SIZE, "%.5s", name);
}

// Negates a row; zeros stay zeros, so that no "-0.0" is ever shown.
void negate_row(int row, int last_column) {
    for (int j = 0; j <= last_column; ++j)
        if (sub().tableau[row][j] != 0.0) sub().tableau[row][j] = -sub().tableau[row][j];
}

}  // namespace

int qp_structural_columns() { return 2 * (sub_m() + sub_n()); }

int qp_partner(int column) {
    const int m = sub_m(), n = sub_n();
    if (column < 0) return -1;
    if (column < n) return n + 2 * m + column;              // x_j  -> y'_j
    if (column < n + m) return column + m;                  // x'_i -> y_i
    if (column < n + 2 * m) return column - m;              // y_i  -> x'_i
    if (column < 2 * n + 2 * m) return column - n - 2 * m;  // y'_j -> x_j
    return -1;
}

int qp_basic_row(int column) {
    for (int r = 0; r < sub().row_count; ++r)
        if (sub().basis[r] == column) return r;
    return -1;
}

int qp_entry_positive(double entry) { return entry > QP_EPS ? 1 : 0; }

double qp_ratio(int row, int column) { return rhs(row) / sub().tableau[row][column]; }

void qp_build_substitute(const QpTask &task, int short_names) {
    QpSubstitute &s = sub();
    const int m = task.constraint_count, n = task.variable_count;
    const int rows = m + n, all = 3 * rows;
    std::memset(s.tableau, 0, sizeof s.tableau);
    std::memset(s.cost, 0, sizeof s.cost);
    std::memset(s.index, 0, sizeof s.index);
    for (int j = 0; j < QP_MAX_COLUMNS; ++j) std::snprintf(s.names[j], QP_NAME_SIZE, "%s", short_names ? "" : "     ");
    for (int16_t &b : s.basis) b = -1;
    s.row_count = static_cast<int16_t>(rows);
    s.column_count = static_cast<int16_t>(2 * rows);
    const int16_t counts[QP_GROUPS] = {static_cast<int16_t>(n), static_cast<int16_t>(m), static_cast<int16_t>(m),
                                       static_cast<int16_t>(n), 0, 0};
    std::copy(counts, counts + QP_GROUPS, s.group_counts);

    const int x = 0, xs = n, y = n + m, ys = n + 2 * m;
    for (int j = 0; j < n; ++j) {
        if (short_names) {
            set_name(x + j, "x(%2d)", j + 1);
        } else {
            set_name(x + j, "x (%1d)", j + 1);
            set_name(ys + j, "y'(%1d)", j + 1);
        }
    }
    if (!short_names)
        for (int i = 0; i < m; ++i) {
            set_name(xs + i, "x'(%1d)", i + 1);
            set_name(y + i, "y (%1d)", i + 1);
        }

    // Ax + x' = b
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) s.tableau[i][x + j] = task.constraints[i][j];
        s.tableau[i][xs + i] = 1.0;
        s.tableau[i][all] = task.rhs[i];
    }
    // 2Cx + Aᵀy - y' = p
    for (int k = 0; k < n; ++k) {
        const int r = m + k;
        for (int j = 0; j < n; ++j) s.tableau[r][x + j] = 2.0 * task.quadratic[k][j];
        for (int i = 0; i < m; ++i) s.tableau[r][y + i] = task.constraints[i][k];
        s.tableau[r][ys + k] = -1.0;
        s.tableau[r][all] = task.linear[k];
    }
    // Non-negative right-hand sides; a slack or a multiplier with +1 is basic.
    for (int i = 0; i < m; ++i) {
        if (task.rhs[i] < 0) negate_row(i, all);
        else s.basis[i] = static_cast<int16_t>(xs + i);
    }
    for (int k = 0; k < n; ++k) {
        if (task.linear[k] < 0) {
            negate_row(m + k, all);
            s.basis[m + k] = static_cast<int16_t>(ys + k);
        }
    }
    // An artificial variable in every row that has no basic one yet.
    int column = 2 * rows;
    int v = 0, w = 0;
    auto add_artificial = [&](int row) {
        s.tableau[row][column] = 1.0;
        s.basis[row] = static_cast<int16_t>(column);
        s.cost[column] = 1.0;
        if (row < m) {
            ++v;
            if (!short_names) set_name(column, "v (%1d)", v);
        } else {
            ++w;
            if (!short_names) set_name(column, "w (%1d)", w);
        }
        ++column;
    };
    for (int r = 0; r < rows; ++r)
        if (s.basis[r] < 0) add_artificial(r);
    // With nothing to drive out the method would have no iteration at all;
    // the first gradient row gets its artificial variable all the same.
    if (column == 2 * rows) add_artificial(m);
    s.group_counts[QP_GROUP_V] = static_cast<int16_t>(v);
    s.group_counts[QP_GROUP_W] = static_cast<int16_t>(w);
    s.column_count = static_cast<int16_t>(column);
    if (column != all)
        for (int r = 0; r < rows; ++r) {
            s.tableau[r][column] = s.tableau[r][all];
            s.tableau[r][all] = 0.0;
        }
}

void qp_first_indices() {
    QpSubstitute &s = sub();
    double largest = 0.0;
    for (int j = 0; j < s.column_count; ++j) {
        double z = 0.0;
        for (int r = 0; r < s.row_count; ++r) z += s.cost[s.basis[r]] * s.tableau[r][j];
        s.index[j] = s.cost[j] - z;
        largest = std::max(largest, std::fabs(s.index[j]));
    }
    g_qp_work.index_tolerance = QP_EPS * std::max(1.0, largest);
    for (int j = 0; j < s.column_count; ++j)
        if (std::fabs(s.index[j]) < g_qp_work.index_tolerance) s.index[j] = 0.0;
}

void qp_rank_candidates() {
    QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    bool marked[QP_MAX_COLUMNS] = {};
    for (int j = 0; j < s.column_count; ++j) marked[j] = true;
    w.candidate_count = 0;
    for (;;) {
        int j = -1;
        for (int c = 0; c < s.column_count; ++c)
            if (marked[c] && (j < 0 || s.index[c] < s.index[j])) j = c;
        if (j < 0 || s.index[j] >= 0) break;
        marked[j] = false;
        const int k = w.candidate_count++;
        w.candidates[k] = static_cast<int16_t>(j);
        w.candidate_rows[k] = 0;

        int first = -1;  // row of the smallest ratio
        for (int r = 0; r < s.row_count; ++r)
            if (qp_entry_positive(s.tableau[r][j]) && (first < 0 || qp_ratio(r, j) < qp_ratio(first, j))) first = r;
        if (first < 0) continue;  // nothing bounds it: it cannot enter
        const double theta = qp_ratio(first, j);

        const int partner_row = qp_basic_row(qp_partner(j));
        if (qp_partner(j) >= 0 && partner_row >= 0) {
            // Only an entry that drives the partner out keeps the pairs
            // complementary.
            if (qp_entry_positive(s.tableau[partner_row][j]) && same_ratio(qp_ratio(partner_row, j), theta)) {
                w.leaving_rows[k][0] = static_cast<int16_t>(partner_row);
                w.candidate_rows[k] = 1;
            }
            continue;
        }
        for (int r = 0; r < s.row_count; ++r)
            if (qp_entry_positive(s.tableau[r][j]) && same_ratio(qp_ratio(r, j), theta))
                w.leaving_rows[k][w.candidate_rows[k]++] = static_cast<int16_t>(r);
    }
}

double qp_min_index() {
    const QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    int best = -1;
    for (int j = 0; j < s.column_count; ++j)
        if (w.allowed[j] && (best < 0 || s.index[j] < s.index[best])) best = j;
    w.min_index = best < 0 ? 0.0 : s.index[best];
    return w.min_index;
}

int qp_lowest_entering() {
    const QpSubstitute &s = sub();
    for (int j = 0; j < s.column_count; ++j)
        if (g_qp_work.allowed[j] && s.index[j] == g_qp_work.min_index) return j;
    return -1;
}

int qp_candidate_place(int column) {
    for (int k = 0; k < g_qp_work.candidate_count; ++k)
        if (g_qp_work.candidates[k] == column) return k;
    return -1;
}

void qp_pivot(int row, int column) {
    QpSubstitute &s = sub();
    const double pivot = s.tableau[row][column];
    const double tolerance = g_qp_work.index_tolerance;
    for (int j = 0; j < s.column_count; ++j) {
        if (j == column) continue;
        s.index[j] -= s.index[column] * s.tableau[row][j] / pivot;
        if (std::fabs(s.index[j]) < tolerance) s.index[j] = 0.0;
    }
    s.index[column] = 0.0;
    for (int i = 0; i < s.row_count; ++i) {
        if (i == row) continue;
        const double factor = s.tableau[i][column];
        for (int j = 0; j <= s.column_count; ++j)
            if (j != column) s.tableau[i][j] -= factor * s.tableau[row][j] / pivot;
    }
    for (int j = 0; j <= s.column_count; ++j)
        if (j != column) s.tableau[row][j] /= pivot;
    for (int i = 0; i < s.row_count; ++i) s.tableau[i][column] = i == row ? 1.0 : 0.0;
}

int qp_iterate(int *limited) {
    QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    *limited = 0;
    qp_first_indices();
    w.iteration = 0;
    for (;;) {
        ++w.iteration;
        qp_rank_candidates();
        for (int j = 0; j <= QP_MAX_COLUMNS; ++j) w.allowed[j] = j < s.column_count ? 1 : 0;
        if (w.iteration > g_qp_iteration_limit) {
            for (int k = 0; k < w.candidate_count; ++k)
                if (w.candidate_rows[k] > 0) {
                    *limited = 1;
                    return 1;
                }
        }
        qp_report_indices();
        for (;;) {
            if (!qp_ask_optimal()) return 0;
            if (w.min_index >= 0) return 1;
            if (!qp_choose_entering()) return 0;
            if (!qp_ask_entry_valid()) return 0;
            qp_report_ratios();
            if (w.candidate_rows[w.entering_candidate] == 0) {
                w.allowed[w.entering] = 0;
                continue;
            }
            if (!qp_choose_leaving()) return 0;
            qp_report_leaving();
            qp_pivot(w.leaving, w.entering);
            s.basis[w.leaving] = w.entering;
            break;
        }
    }
}

void qp_finish(const QpTask &task, int limited) {
    const QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    const int m = task.constraint_count, n = task.variable_count;
    double scale = 1.0;
    for (int i = 0; i < m; ++i) scale = std::max(scale, std::fabs(task.rhs[i]));
    for (int j = 0; j < n; ++j) scale = std::max(scale, std::fabs(task.linear[j]));
    const double tolerance = QP_EPS * scale;

    bool artificial_left = false;
    for (int r = 0; r < s.row_count; ++r)
        if (s.basis[r] >= qp_structural_columns() && std::fabs(s.tableau[r][s.column_count]) > tolerance)
            artificial_left = true;
    for (int j = 0; j < n; ++j) {
        const int r = qp_basic_row(j);
        const double x = r >= 0 ? s.tableau[r][s.column_count] : 0.0;
        w.solution[j] = std::fabs(x) > tolerance ? x : 0.0;
    }
    w.objective = 0.0;
    for (int i = 0; i < n; ++i) {
        w.objective += task.linear[i] * w.solution[i];
        for (int j = 0; j < n; ++j) w.objective -= w.solution[i] * task.quadratic[i][j] * w.solution[j];
    }
    if (limited) w.outcome = QP_LIMIT_REACHED;
    else if (!artificial_left) w.outcome = QP_SOLVED;
    else w.outcome = qp_constraints_feasible(task) ? QP_NOT_FOUND : QP_INFEASIBLE;
    w.feasible = w.outcome == QP_SOLVED ? 1 : 0;
}

int qp_constraints_feasible(const QpTask &task) {
    const int m = task.constraint_count, n = task.variable_count;
    // Columns: x (n), slacks (m), artificial variables (m); then the
    // right-hand side.
    constexpr int COLUMNS = QP_MAX_VARIABLES + 2 * QP_MAX_CONSTRAINTS;
    double t[QP_MAX_CONSTRAINTS][COLUMNS + 1] = {};
    int basis[QP_MAX_CONSTRAINTS];
    const int last = n + 2 * m;
    double scale = 1.0;
    bool any_artificial = false;
    for (int i = 0; i < m; ++i) {
        const double sign = task.rhs[i] < 0 ? -1.0 : 1.0;
        for (int j = 0; j < n; ++j) {
            t[i][j] = sign * task.constraints[i][j];
            scale = std::max(scale, std::fabs(t[i][j]));
        }
        t[i][n + i] = sign;
        t[i][last] = sign * task.rhs[i];
        scale = std::max(scale, t[i][last]);
        if (sign > 0) {
            basis[i] = n + i;
        } else {
            t[i][n + m + i] = 1.0;
            basis[i] = n + m + i;
            any_artificial = true;
        }
    }
    if (!any_artificial) return 1;
    const double tolerance = QP_EPS * scale;
    auto artificial = [&](int column) { return column >= n + m; };
    // Bland's rule: the lowest improving column enters, the lowest basic
    // column among the tied rows leaves; it cannot cycle, the cap is only
    // against rounding.
    for (int step = 0; step < 50 * (m + n + 1); ++step) {
        int enter = -1;
        for (int j = 0; j < last && enter < 0; ++j) {
            if (artificial(j)) continue;
            double reduced = 0.0;
            for (int i = 0; i < m; ++i)
                if (artificial(basis[i])) reduced -= t[i][j];
            if (reduced < -tolerance) enter = j;
        }
        if (enter < 0) break;
        int leave = -1;
        for (int i = 0; i < m; ++i) {
            if (t[i][enter] <= tolerance) continue;
            if (leave < 0) {
                leave = i;
                continue;
            }
            const double a = t[i][last] / t[i][enter], b = t[leave][last] / t[leave][enter];
            if (a < b - tolerance || (a <= b + tolerance && basis[i] < basis[leave])) leave = i;
        }
        if (leave < 0) return 1;  // cannot happen in a bounded phase one
        const double pivot = t[leave][enter];
        for (int j = 0; j <= last; ++j) t[leave][j] /= pivot;
        for (int i = 0; i < m; ++i) {
            if (i == leave || t[i][enter] == 0.0) continue;
            const double f = t[i][enter];
            for (int j = 0; j <= last; ++j) t[i][j] -= f * t[leave][j];
        }
        basis[leave] = enter;
    }
    double left = 0.0;
    for (int i = 0; i < m; ++i)
        if (artificial(basis[i])) left += t[i][last];
    return left > tolerance * (m + 1) ? 0 : 1;
}

int qp_simplex() {
    int limited = 0;
    if (!qp_iterate(&limited)) return 0;
    qp_finish(*g_qp_committed, limited);
    if (!qp_show_results()) return 0;
    qp_report_results();
    return 1;
}
