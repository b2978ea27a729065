// Wolfe's substitute problem and the simplex method with restricted basis
// entry that solves it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "quadprog.h"
#include "textshell.h"

QpWork g_qp_work = {};
int g_qp_iteration_limit = QP_ITERATION_LIMIT;

namespace {

QpSubstitute &sub() { return *g_qp_sub; }
int sub_m() { return sub().group_counts[QP_GROUP_XS]; }
int sub_n() { return sub().group_counts[QP_GROUP_X]; }
double &rhs(int row) { return sub().tableau[row][sub().column_count]; }

#if defined(__SIZEOF_FLOAT128__)
using Careful = __float128;
constexpr int CAREFUL_DIGITS = 113;
#else
using Careful = long double;
constexpr int CAREFUL_DIGITS = std::numeric_limits<long double>::digits;
#endif

double power_of_two(double v) { return std::ldexp(1.0, static_cast<int>(std::lround(std::log2(v)))); }

// Row and column factors, powers of 2, that bring the non-zero entries of
// a matrix near 1: a few rounds of dividing each row, then each column, by
// the geometric mean of its smallest and largest entry. Multiplying by a
// power of 2 is exact, so the factors change no computed value, only the
// measure that the zero tests apply.
template <typename Value>
void equilibrate(int rows, int columns, Value value, double *row_scale, double *column_scale) {
    for (int r = 0; r < rows; ++r) row_scale[r] = 1.0;
    for (int j = 0; j < columns; ++j) column_scale[j] = 1.0;
    for (int round = 0; round < 4; ++round) {
        for (int r = 0; r < rows; ++r) {
            double lo = HUGE_VAL, hi = 0.0;
            for (int j = 0; j < columns; ++j) {
                const double v = std::fabs(value(r, j)) * column_scale[j];
                if (v == 0.0) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            if (hi > 0.0) row_scale[r] = 1.0 / std::sqrt(lo * hi);
        }
        for (int j = 0; j < columns; ++j) {
            double lo = HUGE_VAL, hi = 0.0;
            for (int r = 0; r < rows; ++r) {
                const double v = std::fabs(value(r, j)) * row_scale[r];
                if (v == 0.0) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            column_scale[j] = hi > 0.0 ? 1.0 / std::sqrt(lo * hi) : 1.0;
        }
    }
    for (int r = 0; r < rows; ++r) row_scale[r] = power_of_two(row_scale[r]);
    for (int j = 0; j < columns; ++j) column_scale[j] = power_of_two(column_scale[j]);
}

// A tableau in one kind of number: the one the screens and reports show,
// or the copy in longer numbers that a doubtful result is computed again
// in. The rules of the method are the same for both; the longer numbers
// tell a smaller part of a size from rounding.
template <typename Real>
struct Table {
    int rows;
    int columns;  // the right-hand side is column `columns`
    Real (*t)[QP_MAX_COLUMNS + 2];
    Real *index;
    int16_t *basis;
    double (*size)[QP_MAX_COLUMNS + 2];
    double *index_size;
    double rounding;
};

Table<double> shown() {
    QpSubstitute &s = sub();
    return {s.row_count, s.column_count, s.tableau, s.index, s.basis, s.size, s.index_size, QP_ROUNDING};
}

template <typename Real>
double absolute(Real v) {
    return static_cast<double>(v < 0 ? -v : v);
}

// An entry (or the right-hand side) as the tests see it: 0 within the
// rounding of its terms.
template <typename Real>
Real entry(const Table<Real> &tab, int row, int column) {
    const Real v = tab.t[row][column];
    return absolute(v) <= tab.rounding * tab.size[row][column] ? Real(0) : v;
}

template <typename Real>
bool entry_positive(const Table<Real> &tab, int row, int column) {
    return entry(tab, row, column) > 0;
}

template <typename Real>
Real ratio(const Table<Real> &tab, int row, int column) {
    return entry(tab, row, tab.columns) / tab.t[row][column];
}

// The size of the terms of a ratio of a row, in the ratio's units.
template <typename Real>
double ratio_size(const Table<Real> &tab, int row, int column) {
    const double e = absolute(tab.t[row][column]);
    return (tab.size[row][tab.columns] + absolute(ratio(tab, row, column)) * tab.size[row][column]) / e;
}

// Ratios of one column that differ only by rounding are the same ratio: the
// partner rule depends on whether the partner's row attains the minimum.
template <typename Real>
bool same_ratio(const Table<Real> &tab, int column, int row_a, int row_b) {
    const Real a = ratio(tab, row_a, column), b = ratio(tab, row_b, column);
    return absolute(a - b) <= tab.rounding * (ratio_size(tab, row_a, column) + ratio_size(tab, row_b, column));
}

// Whether index a comes before index b. Negative indices within rounding of
// one another are equal, so that rounding does not decide which of two
// columns enters; a negative index always comes before one that is not
// (an index within its rounding is exactly 0).
template <typename Real>
bool index_below(const Table<Real> &tab, int a, int b) {
    const Real ia = tab.index[a], ib = tab.index[b];
    if (!(ia < 0) || !(ib < 0)) return ia < ib;
    return ia - ib < 0 && absolute(ia - ib) > tab.rounding * (tab.index_size[a] + tab.index_size[b]);
}

template <typename Real>
void zero_small_index(const Table<Real> &tab, int column) {
    if (absolute(tab.index[column]) <= tab.rounding * tab.index_size[column]) tab.index[column] = 0;
}

template <typename Real>
void first_indices(const Table<Real> &tab) {
    const QpSubstitute &s = sub();
    for (int j = 0; j < tab.columns; ++j) {
        Real z = 0;
        double size = std::fabs(s.cost[j]);
        for (int r = 0; r < tab.rows; ++r) {
            z += static_cast<Real>(s.cost[tab.basis[r]]) * tab.t[r][j];
            size += std::fabs(s.cost[tab.basis[r]]) * tab.size[r][j];
        }
        tab.index[j] = static_cast<Real>(s.cost[j]) - z;
        tab.index_size[j] = size;
        zero_small_index(tab, j);
    }
}

template <typename Real>
void rank_candidates(const Table<Real> &tab) {
    QpWork &w = g_qp_work;
    bool marked[QP_MAX_COLUMNS] = {};
    for (int j = 0; j < tab.columns; ++j) marked[j] = true;
    w.candidate_count = 0;
    for (;;) {
        int j = -1;
        for (int c = 0; c < tab.columns; ++c)
            if (marked[c] && (j < 0 || index_below(tab, c, j))) j = c;
        if (j < 0 || !(tab.index[j] < 0)) break;
        marked[j] = false;
        const int k = w.candidate_count++;
        w.candidates[k] = static_cast<int16_t>(j);
        w.candidate_rows[k] = 0;

        int first = -1;  // row of the smallest ratio
        for (int r = 0; r < tab.rows; ++r) {
            if (!entry_positive(tab, r, j)) continue;
            if (first < 0) {
                first = r;
                continue;
            }
            if (ratio(tab, r, j) < ratio(tab, first, j) && !same_ratio(tab, j, r, first)) first = r;
        }
        if (first < 0) continue;  // nothing bounds it: it cannot enter

        const int partner = qp_partner(j);
        int partner_row = -1;
        if (partner >= 0)
            for (int r = 0; r < tab.rows; ++r)
                if (tab.basis[r] == partner) partner_row = r;
        if (partner_row >= 0) {
            // Only an entry that drives the partner out keeps the pairs
            // complementary.
            if (entry_positive(tab, partner_row, j) && same_ratio(tab, j, partner_row, first)) {
                w.leaving_rows[k][0] = static_cast<int16_t>(partner_row);
                w.candidate_rows[k] = 1;
            }
            continue;
        }
        for (int r = 0; r < tab.rows; ++r)
            if (entry_positive(tab, r, j) && same_ratio(tab, j, r, first))
                w.leaving_rows[k][w.candidate_rows[k]++] = static_cast<int16_t>(r);
    }
}

template <typename Real>
void pivot(const Table<Real> &tab, int row, int column) {
    const Real p = tab.t[row][column];
    const double p_size = absolute(p);
    const Real index_k = tab.index[column];
    const double index_k_size = absolute(index_k) / p_size;
    for (int j = 0; j < tab.columns; ++j) {
        if (j == column) continue;
        tab.index[j] -= index_k * tab.t[row][j] / p;
        tab.index_size[j] += index_k_size * tab.size[row][j];
        zero_small_index(tab, j);
    }
    tab.index[column] = 0;
    tab.index_size[column] = 0;
    for (int i = 0; i < tab.rows; ++i) {
        if (i == row) continue;
        const Real factor = tab.t[i][column];
        if (factor == 0) continue;
        const double factor_size = absolute(factor) / p_size;
        for (int j = 0; j <= tab.columns; ++j)
            if (j != column) {
                tab.t[i][j] -= factor * tab.t[row][j] / p;
                tab.size[i][j] += factor_size * tab.size[row][j];
            }
    }
    for (int j = 0; j <= tab.columns; ++j)
        if (j != column) {
            tab.t[row][j] /= p;
            tab.size[row][j] /= p_size;
        }
    for (int i = 0; i < tab.rows; ++i) {
        tab.t[i][column] = i == row ? 1 : 0;
        tab.size[i][column] = i == row ? 1 : 0;
    }
}

// The method as the final modes run it, with no screen and no report; 1
// when the iteration cap stopped it.
template <typename Real>
int iterate_silently(const Table<Real> &tab) {
    QpWork &w = g_qp_work;
    first_indices(tab);
    w.iteration = 0;
    for (;;) {
        ++w.iteration;
        rank_candidates(tab);
        int k = 0;
        while (k < w.candidate_count && w.candidate_rows[k] == 0) ++k;
        if (k == w.candidate_count) return 0;
        if (w.iteration > g_qp_iteration_limit) return 1;
        pivot(tab, w.leaving_rows[k][0], w.candidates[k]);
        tab.basis[w.leaving_rows[k][0]] = w.candidates[k];
    }
}

// The built problem as the iterations found it, for a second computation.
struct Initial {
    bool kept;
    double tableau[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    int16_t basis[QP_MAX_ROWS];
};
Initial g_initial = {};

// The result computed again in longer numbers from the built problem; the
// shown tableau takes the final table.
int iterate_carefully() {
    static Careful t[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    static Careful index[QP_MAX_COLUMNS + 1];
    QpSubstitute &s = sub();
    int16_t basis[QP_MAX_ROWS];
    for (int r = 0; r < s.row_count; ++r) {
        basis[r] = g_initial.basis[r];
        for (int j = 0; j <= s.column_count; ++j) {
            t[r][j] = g_initial.tableau[r][j];
            s.size[r][j] = std::fabs(g_initial.tableau[r][j]);
        }
    }
    // Rounding of the longer numbers, with the same margin as the shown
    // table's.
    const double rounding = QP_ROUNDING * std::ldexp(1.0, std::numeric_limits<double>::digits - CAREFUL_DIGITS);
    const Table<Careful> tab = {s.row_count, s.column_count, t, index, basis, s.size, s.index_size, rounding};
    const int limited = iterate_silently(tab);
    for (int r = 0; r < s.row_count; ++r) {
        s.basis[r] = basis[r];
        for (int j = 0; j <= s.column_count; ++j) s.tableau[r][j] = static_cast<double>(t[r][j]);
    }
    for (int j = 0; j < s.column_count; ++j) s.index[j] = static_cast<double>(index[j]);
    return limited;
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

int qp_entry_positive(int row, int column) { return entry_positive(shown(), row, column) ? 1 : 0; }

double qp_ratio(int row, int column) { return ratio(shown(), row, column); }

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
    qp_measure_substitute();
    g_initial.kept = false;
}

void qp_measure_substitute() {
    QpSubstitute &s = sub();
    for (int r = 0; r < s.row_count; ++r)
        for (int j = 0; j <= s.column_count; ++j) s.size[r][j] = std::fabs(s.tableau[r][j]);
    for (int j = 0; j < s.column_count; ++j) s.index_size[j] = std::fabs(s.index[j]);
}

void qp_first_indices() { first_indices(shown()); }

void qp_rank_candidates() { rank_candidates(shown()); }

double qp_min_index() {
    const QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    const Table<double> tab = shown();
    int best = -1;
    for (int j = 0; j < s.column_count; ++j)
        if (w.allowed[j] && (best < 0 || index_below(tab, j, best))) best = j;
    w.min_column = static_cast<int16_t>(best);
    w.min_index = best < 0 ? 0.0 : s.index[best];
    return w.min_index;
}

int qp_ties_minimum(int column) {
    const QpWork &w = g_qp_work;
    if (column < 0 || column >= sub().column_count || !w.allowed[column] || w.min_column < 0) return 0;
    return index_below(shown(), w.min_column, column) ? 0 : 1;
}

int qp_lowest_entering() {
    for (int j = 0; j < sub().column_count; ++j)
        if (qp_ties_minimum(j)) return j;
    return -1;
}

int qp_candidate_place(int column) {
    for (int k = 0; k < g_qp_work.candidate_count; ++k)
        if (g_qp_work.candidates[k] == column) return k;
    return -1;
}

void qp_pivot(int row, int column) { pivot(shown(), row, column); }

int qp_iterate(int *limited) {
    QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    *limited = 0;
    w.careful = 0;
    g_initial.kept = true;
    std::memcpy(g_initial.tableau, s.tableau, sizeof s.tableau);
    std::memcpy(g_initial.basis, s.basis, sizeof s.basis);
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

namespace {

double basic_value(int column) {
    const int r = qp_basic_row(column);
    return r >= 0 ? rhs(r) : 0.0;
}
bool basic_value_zero(int column) {
    const int r = qp_basic_row(column);
    return r < 0 || entry(shown(), r, sub().column_count) == 0.0;
}

// The outcome of the final table, and the solution when there is one.
void conclude(const QpTask &task, int limited) {
    const QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    const int n = task.variable_count;
    bool artificial_left = false;
    for (int r = 0; r < s.row_count; ++r)
        if (s.basis[r] >= qp_structural_columns() && !basic_value_zero(s.basis[r])) artificial_left = true;
    for (int j = 0; j < n; ++j) w.solution[j] = basic_value_zero(j) ? 0.0 : basic_value(j);
    w.objective = 0.0;
    for (int i = 0; i < n; ++i) {
        w.objective += task.linear[i] * w.solution[i];
        for (int j = 0; j < n; ++j) w.objective -= w.solution[i] * task.quadratic[i][j] * w.solution[j];
    }
    if (limited) w.outcome = QP_LIMIT_REACHED;
    else if (!artificial_left) w.outcome = QP_SOLVED;
    else w.outcome = QP_NOT_FOUND;
}

}  // namespace

int qp_solution_holds(const QpTask &task) {
    const QpWork &w = g_qp_work;
    const int m = task.constraint_count, n = task.variable_count;
    const int y = n + m, ys = n + 2 * m;
    auto multiplier = [&](int column) { return basic_value_zero(column) ? 0.0 : basic_value(column); };
    for (int j = 0; j < n; ++j)
        if (w.solution[j] < 0 || multiplier(ys + j) < 0) return 0;
    for (int i = 0; i < m; ++i) {
        double lhs = 0.0, size = std::fabs(task.rhs[i]);
        for (int j = 0; j < n; ++j) {
            lhs += task.constraints[i][j] * w.solution[j];
            size += std::fabs(task.constraints[i][j] * w.solution[j]);
        }
        const double yi = multiplier(y + i);
        if (yi < 0) return 0;
        if (lhs - task.rhs[i] > QP_CHECK * size) return 0;
        if (yi > 0 && std::fabs(lhs - task.rhs[i]) > QP_CHECK * size) return 0;
    }
    for (int k = 0; k < n; ++k) {
        const double ysk = multiplier(ys + k);
        double sum = -ysk - task.linear[k], size = std::fabs(ysk) + std::fabs(task.linear[k]);
        for (int j = 0; j < n; ++j) {
            const double term = 2.0 * task.quadratic[k][j] * w.solution[j];
            sum += term;
            size += std::fabs(term);
        }
        for (int i = 0; i < m; ++i) {
            const double term = task.constraints[i][k] * multiplier(y + i);
            sum += term;
            size += std::fabs(term);
        }
        if (std::fabs(sum) > QP_CHECK * size) return 0;
        if (ysk > 0 && w.solution[k] > 0) return 0;
    }
    return 1;
}

namespace {

// ------------------------------------------------- the final point refined
//
// The final table is accepted when the Kuhn-Tucker conditions hold within
// QP_CHECK of their size, which leaves x a millionth off at times, and the
// objective multiplies that. The final basis settles the point exactly: it
// is solved again in the longer numbers from the built problem, with the
// task's decimals as the student typed them, and the objective is taken
// from that point.

constexpr int DECIMALS_MAX = 24;  // 10^24 is exact in the longer numbers (5^24 < 2^113)

// The decimal a number of the task stands for, in the longer numbers. A
// task's number was typed or read as a decimal of at most 13 characters,
// and its double lies within half a unit in its last place of it; a number
// with no such short decimal is taken as the double it is.
Careful task_decimal(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 0x1p53) return v;
    long double power = 1.0L;
    Careful careful_power = 1;
    for (int e = 1; e <= DECIMALS_MAX; ++e) {
        power *= 10.0L;
        careful_power *= 10;
        const long double scaled = static_cast<long double>(v) * power;
        if (!(std::fabs(scaled) < 0x1p62L)) break;
        const long double whole = std::nearbyint(scaled);
        if (std::fabs(scaled - whole) <= std::ldexp(std::fabs(scaled), -52))
            return static_cast<Careful>(static_cast<long long>(whole)) / careful_power;
    }
    return v;
}

Careful careful_abs(Careful v) { return v < 0 ? -v : v; }

// LU factors with partial pivoting of an N x N matrix, in one kind of
// number; false when a pivot column holds only zeros.
template <typename Real>
struct Lu {
    int size;
    Real a[QP_MAX_ROWS][QP_MAX_ROWS];
    int pivot_row[QP_MAX_ROWS];

    template <typename Source>
    bool factor(int n, const Source (*matrix)[QP_MAX_ROWS]) {
        size = n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) a[i][j] = static_cast<Real>(matrix[i][j]);
        for (int c = 0; c < n; ++c) {
            int p = c;
            for (int r = c + 1; r < n; ++r)
                if (absolute(a[r][c]) > absolute(a[p][c])) p = r;
            if (a[p][c] == 0) return false;
            pivot_row[c] = p;
            if (p != c)
                for (int j = 0; j < n; ++j) std::swap(a[p][j], a[c][j]);
            for (int r = c + 1; r < n; ++r) {
                if (a[r][c] == 0) continue;
                const Real f = a[r][c] / a[c][c];
                a[r][c] = f;
                for (int j = c + 1; j < n; ++j) a[r][j] -= f * a[c][j];
            }
        }
        return true;
    }
    // Solves in place: b becomes the solution. The factors swapped whole
    // rows, multipliers included, so every swap comes first.
    void solve(Real *b) const {
        for (int c = 0; c < size; ++c) std::swap(b[c], b[pivot_row[c]]);
        for (int c = 0; c < size; ++c)
            for (int r = c + 1; r < size; ++r) b[r] -= a[r][c] * b[c];
        for (int r = size - 1; r >= 0; --r) {
            for (int j = r + 1; j < size; ++j) b[r] -= a[r][j] * b[j];
            b[r] /= a[r][r];
        }
    }
};

struct Refinement {
    Careful basis_matrix[QP_MAX_ROWS][QP_MAX_ROWS];  // the built columns of the basic variables
    double rounded[QP_MAX_ROWS][QP_MAX_ROWS];
    Careful rhs[QP_MAX_ROWS];
    Careful value[QP_MAX_ROWS];  // of the basic variable of each row
    Lu<double> short_lu;
    Lu<Careful> long_lu;
};
Refinement g_refinement;

// Residuals r - B x of the basic values; true when every one is within a
// few units in the last place of the longer numbers of its row's terms.
bool residuals(Refinement &f, int n, Careful *residual) {
    // 2^-100: what a sum of 40 products in 113 bits keeps, with room.
    const Careful last_place = 0x1p-100;
    bool small = true;
    for (int i = 0; i < n; ++i) {
        Careful sum = f.rhs[i], size = careful_abs(f.rhs[i]);
        for (int k = 0; k < n; ++k) {
            if (f.basis_matrix[i][k] == 0) continue;
            const Careful term = f.basis_matrix[i][k] * f.value[k];
            sum -= term;
            size += careful_abs(term);
        }
        residual[i] = sum;
        if (careful_abs(sum) > last_place * size) small = false;
    }
    return small;
}

// Iterative refinement: corrections solved with the given factors from
// residuals in the longer numbers, until the residuals are rounding.
template <typename Real>
bool refine_with(Refinement &f, int n, const Lu<Real> &lu) {
    constexpr int ROUNDS = 8;
    Careful residual[QP_MAX_ROWS];
    Real correction[QP_MAX_ROWS];
    for (int round = 0; round < ROUNDS; ++round) {
        if (residuals(f, n, residual)) return true;
        for (int i = 0; i < n; ++i) correction[i] = static_cast<Real>(residual[i]);
        lu.solve(correction);
        for (int i = 0; i < n; ++i) f.value[i] += static_cast<Careful>(correction[i]);
    }
    return residuals(f, n, residual);
}

// The basic values of the final table solved again from the built problem;
// false when the basis cannot be solved to the longer numbers' rounding.
bool solve_final_basis(Refinement &f) {
    const QpSubstitute &s = sub();
    const int n = s.row_count;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            f.basis_matrix[i][k] = task_decimal(g_initial.tableau[i][s.basis[k]]);
            f.rounded[i][k] = static_cast<double>(f.basis_matrix[i][k]);
        }
        f.rhs[i] = task_decimal(g_initial.tableau[i][s.column_count]);
        f.value[i] = s.tableau[i][s.column_count];
    }
    // Corrections in doubles converge to the longer numbers' solution
    // unless the basis is nearly singular in doubles; then the factors are
    // taken in the longer numbers too.
    if (f.short_lu.factor(n, f.rounded) && refine_with(f, n, f.short_lu)) return true;
    for (int i = 0; i < n; ++i) f.value[i] = s.tableau[i][s.column_count];
    return f.long_lu.factor(n, f.basis_matrix) && refine_with(f, n, f.long_lu);
}

// x of the refined point in the longer numbers (0 for a non-basic x or one
// that the zero test takes as 0).
void refined_x(const Refinement &f, const QpTask &task, Careful *x) {
    for (int j = 0; j < task.variable_count; ++j) {
        const int r = qp_basic_row(j);
        x[j] = r < 0 || basic_value_zero(j) ? Careful(0) : f.value[r];
    }
}

// p·x - xᵀCx in the longer numbers, from the task's decimals.
double careful_objective(const QpTask &task, const Careful *x) {
    const int n = task.variable_count;
    Careful value = 0;
    for (int i = 0; i < n; ++i) {
        if (x[i] == 0) continue;
        value += task_decimal(task.linear[i]) * x[i];
        for (int j = 0; j < n; ++j)
            if (x[j] != 0 && task.quadratic[i][j] != 0) value -= x[i] * task_decimal(task.quadratic[i][j]) * x[j];
    }
    return static_cast<double>(value);
}

// The solution and the objective from the refined final basis; the table's
// right-hand sides take the refined values. Kept only when the refined
// point still meets the task.
void refine_solution(const QpTask &task) {
    if (!g_initial.kept) return;
    QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    Refinement &f = g_refinement;
    if (!solve_final_basis(f)) return;
    double kept_rhs[QP_MAX_ROWS], kept_solution[QP_MAX_VARIABLES];
    for (int i = 0; i < s.row_count; ++i) {
        kept_rhs[i] = rhs(i);
        rhs(i) = static_cast<double>(f.value[i]);
    }
    std::copy(w.solution, w.solution + QP_MAX_VARIABLES, kept_solution);
    Careful x[QP_MAX_VARIABLES];
    refined_x(f, task, x);
    for (int j = 0; j < task.variable_count; ++j) w.solution[j] = static_cast<double>(x[j]);
    if (qp_solution_holds(task)) {
        w.objective = careful_objective(task, x);
        return;
    }
    for (int i = 0; i < s.row_count; ++i) rhs(i) = kept_rhs[i];
    std::copy(kept_solution, kept_solution + QP_MAX_VARIABLES, w.solution);
}

}  // namespace

void qp_finish(const QpTask &task, int limited) {
    QpWork &w = g_qp_work;
    conclude(task, limited);
    if (w.outcome == QP_SOLVED && qp_solution_holds(task)) {
        w.feasible = 1;
        refine_solution(task);
        return;
    }
    // Nothing to find when the constraints contradict each other.
    if (!qp_constraints_feasible(task)) {
        w.outcome = QP_INFEASIBLE;
        w.feasible = 0;
        return;
    }
    if (g_initial.kept) {
        w.careful = 1;
        conclude(task, iterate_carefully());
    }
    // A solution that does not meet the task is never given as one.
    if (w.outcome == QP_SOLVED && !qp_solution_holds(task)) w.outcome = QP_NOT_FOUND;
    w.feasible = w.outcome == QP_SOLVED ? 1 : 0;
    if (w.feasible) refine_solution(task);
}

namespace {

// Phase one of Ax <= b, x >= 0 in one kind of number, with the zero tests
// of that kind.
template <typename Real>
int feasible_in(const QpTask &task, double tolerance) {
    const int m = task.constraint_count, n = task.variable_count;
    // Columns: x (n), slacks (m), artificial variables (m); then the
    // right-hand side. Every row and column is brought near 1 first, so
    // that the zero tests measure each number against its own row and
    // column.
    constexpr int COLUMNS = QP_MAX_VARIABLES + 2 * QP_MAX_CONSTRAINTS;
    static Real t[QP_MAX_CONSTRAINTS][COLUMNS + 1];
    for (auto &row : t)
        for (Real &v : row) v = 0;
    int basis[QP_MAX_CONSTRAINTS];
    const int last = n + 2 * m;
    double row_scale[QP_MAX_CONSTRAINTS], column_scale[QP_MAX_VARIABLES + 1];
    equilibrate(m, n + 1, [&](int i, int j) { return j < n ? task.constraints[i][j] : task.rhs[i]; }, row_scale,
                column_scale);
    bool any_artificial = false;
    for (int i = 0; i < m; ++i) {
        const double sign = task.rhs[i] < 0 ? -1.0 : 1.0;
        for (int j = 0; j < n; ++j) t[i][j] = sign * task.constraints[i][j] * row_scale[i] * column_scale[j];
        t[i][n + i] = sign;
        t[i][last] = sign * task.rhs[i] * row_scale[i] * column_scale[n];
        if (sign > 0) {
            basis[i] = n + i;
        } else {
            t[i][n + m + i] = 1.0;
            basis[i] = n + m + i;
            any_artificial = true;
        }
    }
    if (!any_artificial) return 1;
    auto artificial = [&](int column) { return column >= n + m; };
    // Bland's rule: the lowest improving column enters, the lowest basic
    // column among the tied rows leaves; it cannot cycle, the cap is only
    // against rounding.
    for (int step = 0; step < 50 * (m + n + 1); ++step) {
        int enter = -1;
        for (int j = 0; j < last && enter < 0; ++j) {
            if (artificial(j)) continue;
            Real reduced = 0;
            bool bounded = false;
            for (int i = 0; i < m; ++i) {
                if (artificial(basis[i])) reduced -= t[i][j];
                if (t[i][j] > tolerance) bounded = true;
            }
            // A column improving only by rounding has no row to leave.
            if (reduced < -tolerance && bounded) enter = j;
        }
        if (enter < 0) break;
        int leave = -1;
        for (int i = 0; i < m; ++i) {
            if (t[i][enter] <= tolerance) continue;
            if (leave < 0) {
                leave = i;
                continue;
            }
            const Real a = t[i][last] / t[i][enter], b = t[leave][last] / t[leave][enter];
            const Real near = static_cast<Real>(tolerance * std::max(1.0, absolute(b)));
            if (a < b - near || (a <= b + near && basis[i] < basis[leave])) leave = i;
        }
        if (leave < 0) return 1;  // cannot happen: the column has a positive entry
        const Real pivot = t[leave][enter];
        for (int j = 0; j <= last; ++j) t[leave][j] /= pivot;
        for (int i = 0; i < m; ++i) {
            if (i == leave || t[i][enter] == 0.0) continue;
            const Real f = t[i][enter];
            for (int j = 0; j <= last; ++j) t[i][j] -= f * t[leave][j];
        }
        basis[leave] = enter;
    }
    Real left = 0;
    for (int i = 0; i < m; ++i)
        if (artificial(basis[i])) left += t[i][last];
    return left > tolerance * (m + 1) ? 0 : 1;
}

}  // namespace

int qp_constraints_feasible(const QpTask &task) {
    if (feasible_in<double>(task, QP_EPS)) return 1;
    // Contradictory constraints are told only when longer numbers agree.
    return feasible_in<Careful>(task, QP_EPS * std::ldexp(1.0, std::numeric_limits<double>::digits - CAREFUL_DIGITS));
}

int qp_simplex() {
    int limited = 0;
    if (!qp_iterate(&limited)) return 0;
    qp_finish(*g_qp_committed, limited);
    if (!qp_show_results()) return 0;
    qp_report_results();
    return 1;
}
