#include <algorithm>
#include <iterator>
#include <cmath>

#include "gm.h"

double gm_lp_user_cost[GM_TABLEAU_COLS];
char gm_lp_user_rel[GM_TABLEAU_ROWS][2];
int16_t gm_lp_row_taken[GM_TABLEAU_ROWS];
double gm_strategy_i[GM_MATRIX], gm_strategy_ii[GM_MATRIX];
double gm_value_i = 0.0, gm_value_ii = 0.0;

namespace {

// The relation a player's inequality rows carry, and the one they must not.
unsigned char right_relation(int player) { return player == GM_PLAYER_I ? GM_GREATER_EQUAL : GM_LESS_EQUAL; }
unsigned char wrong_relation(int player) { return player == GM_PLAYER_I ? GM_LESS_EQUAL : GM_GREATER_EQUAL; }

bool same_row(const double *student, const double *model, int n) {
    for (int j = 0; j <= n; ++j)
        if (student[j] != model[j]) return false;
    return true;
}

// Appends a column with `value` in row i (0 elsewhere); returns its number.
int add_column(int row, double value) {
    const int j = ++gm_lp_cols;
    for (int i = 1; i <= gm_lp_rows; ++i) gm_lp_tableau[i][j] = i == row ? value : 0.0;
    return j;
}

void artificial(int row) {
    const int j = add_column(row, 1.0);
    gm_lp_art_cost[j] = 1.0;
    gm_lp_basis[row] = static_cast<int16_t>(j);
}

// The probabilities of the basic strategy columns 1..strategies and the
// value (column strategies + 1) from the final tableau.
void read_solution(int strategies, double *strategy, double *value) {
    for (int i = 1; i <= gm_lp_rows; ++i) {
        const int b = gm_lp_basis[i];
        if (b >= 1 && b <= strategies) strategy[b] = gm_lp_tableau[i][0];
        else if (b == strategies + 1) *value = gm_lp_tableau[i][0];
    }
}

void copy_model() {
    for (int i = 1; i <= gm_lp_rows; ++i) std::copy(gm_tableau_b[i], gm_tableau_b[i] + gm_lp_cols + 1, gm_tableau_c[i]);
}

}  // namespace

void gm_lp_size(int player) {
    if (player == GM_PLAYER_I) {
        gm_lp_rows = static_cast<int16_t>(gm_work.cols + 1);
        gm_lp_cols = static_cast<int16_t>(gm_work.rows + 1);
    } else {
        gm_lp_rows = static_cast<int16_t>(gm_work.rows + 1);
        gm_lp_cols = static_cast<int16_t>(gm_work.cols + 1);
    }
}

void gm_lp_build_model(int player) {
    gm_lp_clear();
    const int m = gm_lp_rows, n = gm_lp_cols;
    double **t = gm_tableau_b;
    for (int k = 1; k < m; ++k) {
        for (int j = 1; j < n; ++j) t[k][j] = player == GM_PLAYER_I ? gm_work.payoff[j][k] : gm_work.payoff[k][j];
        t[k][n] = -1.0;
        t[k][0] = 0.0;
    }
    for (int j = 0; j < n; ++j) t[m][j] = 1.0;
    t[m][n] = 0.0;
    gm_lp_cost[n] = player == GM_PLAYER_I ? -1.0 : 1.0;
}

int gm_lp_fill_answer(int player) {
    gm_lp_build_model(player);
    const int m = gm_lp_rows, n = gm_lp_cols;
    for (int i = 1; i <= m; ++i) {
        std::copy(gm_tableau_b[i], gm_tableau_b[i] + n + 1, gm_tableau_c[i]);
        gm_lp_user_rel[i][0] = static_cast<char>(i < m ? right_relation(player) : '=');
        gm_lp_user_rel[i][1] = 0;
    }
    for (int j = 1; j <= n; ++j) gm_lp_user_cost[j] = gm_lp_cost[j];
    return m;
}

void gm_lp_form_clear() {
    std::fill(std::begin(gm_lp_user_cost), std::end(gm_lp_user_cost), 0.0);
    for (int i = 0; i < GM_TABLEAU_ROWS; ++i) {
        std::fill(gm_tableau_c[i], gm_tableau_c[i] + GM_TABLEAU_COLS, 0.0);
        gm_lp_user_rel[i][0] = '=';
        gm_lp_user_rel[i][1] = 0;
    }
}

int gm_lp_check(int player) {
    gm_lp_build_model(player);
    const int m = gm_lp_rows, n = gm_lp_cols;
    std::fill(std::begin(gm_lp_row_taken), std::end(gm_lp_row_taken), int16_t{0});

    for (int j = 1; j <= n; ++j)
        if (gm_lp_user_cost[j] != gm_lp_cost[j]) return 0;

    int equal_row = 0;
    for (int i = 1; i <= m; ++i) {
        const unsigned char rel = static_cast<unsigned char>(gm_lp_user_rel[i][0]);
        if (rel == wrong_relation(player)) return 0;
        if (rel == '=') {
            if (equal_row) return 0;
            equal_row = i;
        }
    }
    if (!equal_row || !same_row(gm_tableau_c[equal_row], gm_tableau_b[m], n)) return 0;
    gm_lp_row_taken[equal_row] = 1;

    for (int k = 1; k < m; ++k) {
        int match = 0;
        for (int i = 1; i <= m && !match; ++i)
            if (!gm_lp_row_taken[i] && same_row(gm_tableau_c[i], gm_tableau_b[k], n)) match = i;
        if (!match) return 0;
        gm_lp_row_taken[match] = 1;
    }
    return 1;
}

int gm_solve_player_i() {
    gm_lp_size(GM_PLAYER_I);
    gm_lp_build_model(GM_PLAYER_I);
    const int strategies = gm_work.rows;
    copy_model();
    gm_lp_tableau = gm_tableau_c;
    for (int i = 1; i < gm_lp_rows; ++i) {
        add_column(i, -1.0);
        artificial(i);
    }
    artificial(gm_lp_rows);
    gm_lp_scale_tolerances();
    if (!gm_simplex_run()) return 0;
    read_solution(strategies, gm_strategy_i, &gm_value_i);
    return 1;
}

int gm_solve_player_ii() {
    gm_lp_size(GM_PLAYER_II);
    gm_lp_build_model(GM_PLAYER_II);
    const int strategies = gm_work.cols;
    copy_model();
    gm_lp_tableau = gm_tableau_c;
    for (int i = 1; i < gm_lp_rows; ++i) gm_lp_basis[i] = static_cast<int16_t>(add_column(i, 1.0));
    artificial(gm_lp_rows);
    gm_lp_scale_tolerances();
    if (!gm_simplex_run()) return 0;
    read_solution(strategies, gm_strategy_ii, &gm_value_ii);
    return 1;
}

int gm_values_agree(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}) ? 1 : 0;
}

int gm_lp_cell_width(int n) { return n < 8 ? 7 : n <= 10 ? 6 : 5; }
