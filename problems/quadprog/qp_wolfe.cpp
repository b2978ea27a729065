// The simplex method with restricted basis entry that solves the
// substitute problem in doubles: the steps the student sees or takes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qp_exact.h"
#include "quadprog.h"
#include "textshell.h"

QpWork g_qp_work = {};
int g_qp_iteration_limit = QP_ITERATION_LIMIT;

namespace {

QpSubstitute &sub() { return *g_qp_sub; }

// The shown tableau as the method's tests see it: every entry beside the
// size of the terms it was computed from.
struct Table {
    int rows;
    int columns;  // the right-hand side is column `columns`
    double (*t)[QP_MAX_COLUMNS + 2];
    double *index;
    int16_t *basis;
    double (*size)[QP_MAX_COLUMNS + 2];
    double *index_size;
    double rounding;
};

Table shown() {
    QpSubstitute &s = sub();
    return {s.row_count, s.column_count, s.tableau, s.index, s.basis, s.size, s.index_size, QP_ROUNDING};
}

double absolute(double v) { return std::fabs(v); }

// An entry (or the right-hand side) as the tests see it: 0 within the
// rounding of its terms.
double entry(const Table &tab, int row, int column) {
    const double v = tab.t[row][column];
    return absolute(v) <= tab.rounding * tab.size[row][column] ? 0.0 : v;
}

bool entry_positive(const Table &tab, int row, int column) {
    return entry(tab, row, column) > 0;
}

double ratio(const Table &tab, int row, int column) {
    return entry(tab, row, tab.columns) / tab.t[row][column];
}

// The size of the terms of a ratio of a row, in the ratio's units.
double ratio_size(const Table &tab, int row, int column) {
    const double e = absolute(tab.t[row][column]);
    return (tab.size[row][tab.columns] + absolute(ratio(tab, row, column)) * tab.size[row][column]) / e;
}

// Ratios of one column that differ only by rounding are the same ratio: the
// partner rule depends on whether the partner's row attains the minimum.
bool same_ratio(const Table &tab, int column, int row_a, int row_b) {
    const double a = ratio(tab, row_a, column), b = ratio(tab, row_b, column);
    return absolute(a - b) <= tab.rounding * (ratio_size(tab, row_a, column) + ratio_size(tab, row_b, column));
}

// Whether index a comes before index b. Negative indices within rounding of
// one another are equal, so that rounding does not decide which of two
// columns enters; a negative index always comes before one that is not
// (an index within its rounding is exactly 0).
bool index_below(const Table &tab, int a, int b) {
    const double ia = tab.index[a], ib = tab.index[b];
    if (!(ia < 0) || !(ib < 0)) return ia < ib;
    return ia - ib < 0 && absolute(ia - ib) > tab.rounding * (tab.index_size[a] + tab.index_size[b]);
}

void zero_small_index(const Table &tab, int column) {
    if (absolute(tab.index[column]) <= tab.rounding * tab.index_size[column]) tab.index[column] = 0;
}

void first_indices(const Table &tab) {
    const QpSubstitute &s = sub();
    for (int j = 0; j < tab.columns; ++j) {
        double z = 0;
        double size = std::fabs(s.cost[j]);
        for (int r = 0; r < tab.rows; ++r) {
            z += static_cast<double>(s.cost[tab.basis[r]]) * tab.t[r][j];
            size += std::fabs(s.cost[tab.basis[r]]) * tab.size[r][j];
        }
        tab.index[j] = static_cast<double>(s.cost[j]) - z;
        tab.index_size[j] = size;
        zero_small_index(tab, j);
    }
}

void rank_candidates(const Table &tab) {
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

void pivot(const Table &tab, int row, int column) {
    const double p = tab.t[row][column];
    const double p_size = absolute(p);
    const double index_k = tab.index[column];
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
        const double factor = tab.t[i][column];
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
}  // namespace

int qp_entry_positive(int row, int column) { return entry_positive(shown(), row, column) ? 1 : 0; }

double qp_ratio(int row, int column) { return ratio(shown(), row, column); }

void qp_first_indices() { first_indices(shown()); }

void qp_rank_candidates() { rank_candidates(shown()); }

double qp_min_index() {
    const QpSubstitute &s = sub();
    QpWork &w = g_qp_work;
    const Table tab = shown();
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
    g_qp_initial.kept = true;
    std::memcpy(g_qp_initial.tableau, s.tableau, sizeof s.tableau);
    std::memcpy(g_qp_initial.basis, s.basis, sizeof s.basis);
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

int qp_simplex() {
    int limited = 0;
    if (!qp_iterate(&limited)) return 0;
    qp_finish(*g_qp_committed, limited);
    if (!qp_show_results()) return 0;
    qp_report_results();
    return 1;
}
