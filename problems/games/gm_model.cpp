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

namespace {

// The starting basis of the programme last built, for an exact re-solve.
int16_t start_basis[GM_TABLEAU_ROWS];

// The player's programme with its surplus, slack and artificial columns,
// built in tableau b (which keeps it as the starting tableau) and copied
// into tableau c for the simplex method.
void build_programme(int player) {
    gm_lp_size(player);
    gm_lp_build_model(player);
    gm_lp_tableau = gm_tableau_b;
    for (int i = 1; i < gm_lp_rows; ++i) {
        if (player == GM_PLAYER_I) {
            add_column(i, -1.0);
            artificial(i);
        } else {
            gm_lp_basis[i] = static_cast<int16_t>(add_column(i, 1.0));
        }
    }
    artificial(gm_lp_rows);
    std::copy(gm_lp_basis, gm_lp_basis + GM_TABLEAU_ROWS, start_basis);
    gm_lp_tableau = gm_tableau_c;
    for (int i = 1; i <= gm_lp_rows; ++i) std::copy(gm_tableau_b[i], gm_tableau_b[i] + gm_lp_cols + 1, gm_tableau_c[i]);
}

// The player's strategy p guarantees the value v: it is a distribution,
// and against every pure strategy of the other player it wins at least v
// (player I) or loses at most v (player II), each within the rounding of
// that row's own terms. A probability a rounding below zero is taken as 0.
bool guarantees(int player, double *p, double v) {
    const int own = player == GM_PLAYER_I ? gm_work.rows : gm_work.cols;
    const int other = player == GM_PLAYER_I ? gm_work.cols : gm_work.rows;
    constexpr double EPS = 1e-9;
    double sum = 0.0;
    for (int j = 1; j <= own; ++j) {
        if (p[j] < -EPS) return false;
        if (p[j] < 0.0) p[j] = 0.0;
        sum += p[j];
    }
    if (std::fabs(sum - 1.0) > EPS || v < 0.0) return false;
    for (int k = 1; k <= other; ++k) {
        double total = 0.0, size = std::fabs(v);
        for (int j = 1; j <= own; ++j) {
            const double term = (player == GM_PLAYER_I ? gm_work.payoff[j][k] : gm_work.payoff[k][j]) * p[j];
            total += term;
            size = std::max(size, std::fabs(term));
        }
        const double short_by = player == GM_PLAYER_I ? v - total : total - v;
        if (short_by > EPS * size) return false;
    }
    return true;
}

int solve_player(int player, bool exactly) {
    build_programme(player);
    const int strategies = player == GM_PLAYER_I ? gm_work.rows : gm_work.cols;
    double *strategy = player == GM_PLAYER_I ? gm_strategy_i : gm_strategy_ii;
    double *value = player == GM_PLAYER_I ? &gm_value_i : &gm_value_ii;
    if (!exactly && gm_simplex_run()) {
        std::fill(strategy + 1, strategy + strategies + 1, 0.0);
        *value = 0.0;
        read_solution(strategies, strategy, value);
        if (guarantees(player, strategy, *value)) return 1;
    }
    // The double run failed or its strategy does not hold its value: the
    // programme again, exactly, from where that run ended.
    if (gm_simplex_exact(gm_tableau_b, start_basis, 0) != GM_EXACT_OPTIMAL) return 0;
    std::fill(strategy + 1, strategy + strategies + 1, 0.0);
    *value = 0.0;
    read_solution(strategies, strategy, value);
    return 1;
}

}  // namespace

int gm_solve_player_i() { return solve_player(GM_PLAYER_I, false); }

int gm_solve_player_ii() { return solve_player(GM_PLAYER_II, false); }

int gm_solve_player_exactly(int player) { return solve_player(player, true); }

int gm_values_agree(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}) ? 1 : 0;
}

int gm_lp_cell_width(int n) { return n < 8 ? 7 : n <= 10 ? 6 : 5; }
