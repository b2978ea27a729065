// Wolfe's substitute problem: the table built from the Kuhn-Tucker
// conditions of the task, its columns' names and partners.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qp_exact.h"
#include "quadprog.h"

namespace {

QpSubstitute &sub() { return *g_qp_sub; }
int sub_m() { return sub().group_counts[QP_GROUP_XS]; }
int sub_n() { return sub().group_counts[QP_GROUP_X]; }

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
    g_qp_initial.kept = false;
}

void qp_measure_substitute() {
    QpSubstitute &s = sub();
    for (int r = 0; r < s.row_count; ++r)
        for (int j = 0; j <= s.column_count; ++j) s.size[r][j] = std::fabs(s.tableau[r][j]);
    for (int j = 0; j < s.column_count; ++j) s.index_size[j] = std::fabs(s.index[j]);
}
