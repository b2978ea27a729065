/*
 * Reduces the working game gm_work in place and tests it for a saddle point. Dominance compares
 * two rows, or two columns, entry by entry. The find functions flag each strategy that some other
 * one dominates. The remove functions shift the later rows or columns one place down and carry
 * gm_row_ids and gm_col_ids along, so every remaining strategy keeps its task number. The saddle
 * test fills the row minima, column maxima, maximin and minimax that the typed answers are later
 * checked against.
 */
#include <algorithm>
#include <iterator>

#include "gm.h"

int16_t gm_row_ids[GM_MATRIX], gm_col_ids[GM_MATRIX];
int16_t gm_row_dominated[GM_MATRIX], gm_col_dominated[GM_MATRIX];
double gm_row_min[GM_MATRIX], gm_col_max[GM_MATRIX];
double gm_maximin = 0.0, gm_minimax = 0.0;
double gm_typed_row_min[GM_MATRIX], gm_typed_col_max[GM_MATRIX];
int16_t gm_removed_rows[GM_MATRIX], gm_removed_cols[GM_MATRIX];
int16_t gm_removed_row_count = 0, gm_removed_col_count = 0;

// Payoffs are what the student typed: dominance compares them exactly.

int gm_row_is_dominated(int a, int b) {
    bool strict = false;
    for (int j = 1; j <= gm_work.cols; ++j) {
        if (gm_work.payoff[a][j] > gm_work.payoff[b][j]) return 0;
        if (gm_work.payoff[a][j] < gm_work.payoff[b][j]) strict = true;
    }
    return strict ? 1 : 0;
}

int gm_col_is_dominated(int a, int b) {
    // Column a is dominated by column b when it is nowhere smaller and somewhere larger, since
    // player II minimises.
    bool strict = false;
    for (int i = 1; i <= gm_work.rows; ++i) {
        if (gm_work.payoff[i][a] < gm_work.payoff[i][b]) return 0;
        if (gm_work.payoff[i][a] > gm_work.payoff[i][b]) strict = true;
    }
    return strict ? 1 : 0;
}

int gm_find_dominated_rows() {
    // The flags are cleared first, and the inner loop stops at the first dominating row. In a
    // strictly dominated pair only the smaller row is flagged.
    std::fill(std::begin(gm_row_dominated), std::end(gm_row_dominated), int16_t{0});
    int any = 0;
    for (int i = 1; i <= gm_work.rows; ++i) {
        for (int j = 1; j <= gm_work.rows && !gm_row_dominated[i]; ++j)
            if (j != i && gm_row_is_dominated(i, j)) gm_row_dominated[i] = 1;
        if (gm_row_dominated[i]) any = 1;
    }
    return any;
}

int gm_find_dominated_cols() {
    std::fill(std::begin(gm_col_dominated), std::end(gm_col_dominated), int16_t{0});
    int any = 0;
    for (int i = 1; i <= gm_work.cols; ++i) {
        for (int j = 1; j <= gm_work.cols && !gm_col_dominated[i]; ++j)
            if (j != i && gm_col_is_dominated(i, j)) gm_col_dominated[i] = 1;
        if (gm_col_dominated[i]) any = 1;
    }
    return any;
}

void gm_remove_row(int a) {
    if (a < 1 || a > gm_work.rows) return;
    // The task number is recorded before the shift overwrites it. The list holds at most
    // GM_MAX_STRATEGIES entries.
    if (gm_removed_row_count < GM_MAX_STRATEGIES) gm_removed_rows[gm_removed_row_count++] = gm_row_ids[a];
    for (int i = a; i < gm_work.rows; ++i) {
        for (int j = 1; j <= gm_work.cols; ++j) gm_work.payoff[i][j] = gm_work.payoff[i + 1][j];
        gm_row_ids[i] = gm_row_ids[i + 1];
    }
    --gm_work.rows;
}

void gm_remove_col(int a) {
    if (a < 1 || a > gm_work.cols) return;
    if (gm_removed_col_count < GM_MAX_STRATEGIES) gm_removed_cols[gm_removed_col_count++] = gm_col_ids[a];
    for (int j = a; j < gm_work.cols; ++j) {
        for (int i = 1; i <= gm_work.rows; ++i) gm_work.payoff[i][j] = gm_work.payoff[i][j + 1];
        gm_col_ids[j] = gm_col_ids[j + 1];
    }
    --gm_work.cols;
}

int gm_find_saddle_point(int *row, int *col) {
    const int rows = gm_work.rows, cols = gm_work.cols;
    for (int i = 1; i <= rows; ++i) {
        gm_row_min[i] = gm_work.payoff[i][1];
        for (int j = 2; j <= cols; ++j) gm_row_min[i] = std::min(gm_row_min[i], gm_work.payoff[i][j]);
        gm_maximin = i == 1 ? gm_row_min[i] : std::max(gm_maximin, gm_row_min[i]);
    }
    for (int j = 1; j <= cols; ++j) {
        gm_col_max[j] = gm_work.payoff[1][j];
        for (int i = 2; i <= rows; ++i) gm_col_max[j] = std::max(gm_col_max[j], gm_work.payoff[i][j]);
        gm_minimax = j == 1 ? gm_col_max[j] : std::min(gm_minimax, gm_col_max[j]);
    }
    // The typed minima and maxima are cleared on every call, including when no saddle point
    // follows.
    std::fill(std::begin(gm_typed_row_min), std::end(gm_typed_row_min), 0.0);
    std::fill(std::begin(gm_typed_col_max), std::end(gm_typed_col_max), 0.0);
    if (gm_maximin != gm_minimax) return 0;

    // A saddle point needs exactly one row at maximin and exactly one column at minimax; any tie
    // gives 0. Example: [[3,1],[4,2]] has row minima 1,2 and column maxima 4,2, so both equal 2 at
    // row 2, column 2, and the result is (2-1)*2+2 = 4.
    int row_count = 0, col_count = 0, r = 0, c = 0;
    for (int i = 1; i <= rows; ++i)
        if (gm_row_min[i] == gm_maximin) ++row_count, r = i;
    for (int j = 1; j <= cols; ++j)
        if (gm_col_max[j] == gm_minimax) ++col_count, c = j;
    if (row_count != 1 || col_count != 1) return 0;
    if (row) *row = r;
    if (col) *col = c;
    return (r - 1) * cols + c;
}

void gm_fill_minmax_answer() {
    // Copies the computed minima and maxima into the typed arrays, so gm_check_minmax then passes.
    for (int i = 1; i <= gm_work.rows; ++i) gm_typed_row_min[i] = gm_row_min[i];
    for (int j = 1; j <= gm_work.cols; ++j) gm_typed_col_max[j] = gm_col_max[j];
}

int gm_check_minmax() {
    // The comparison is exact, so a typed value must equal the computed double bit for bit.
    for (int i = 1; i <= gm_work.rows; ++i)
        if (gm_typed_row_min[i] != gm_row_min[i]) return 0;
    for (int j = 1; j <= gm_work.cols; ++j)
        if (gm_typed_col_max[j] != gm_col_max[j]) return 0;
    return 1;
}
