/*
 * Builds each player's linear programme over the reduced game, checks the student's typed
 * programme against it, and solves it. gm_lp_build_model writes the model in tableau b. It has one
 * inequality row for each opponent strategy, over the probabilities and the value column, and a
 * last row that makes the probabilities sum to 1. The check matches the student's rows in tableau
 * c to the model's rows in any order. The solver adds surplus, slack and artificial columns, runs
 * the kit's simplex on a copy in c, and certifies the result exactly against b.
 */
#include <algorithm>
#include <iterator>

#include "consoleshell.h"
#include "gm.h"

double gm_lp_user_cost[GM_TABLEAU_COLS];
char gm_lp_user_rel[GM_TABLEAU_ROWS][2];
int16_t gm_lp_row_taken[GM_TABLEAU_ROWS];
double gm_strategy_i[GM_MATRIX], gm_strategy_ii[GM_MATRIX];
double gm_value_i = 0.0, gm_value_ii = 0.0;
mpq_class gm_exact_strategy_i[GM_MATRIX], gm_exact_strategy_ii[GM_MATRIX];
mpq_class gm_exact_value_i, gm_exact_value_ii;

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
    // Writes into whichever tableau gm_lp.in.tableau points at, in rows 1..rows.
    const int j = ++gm_lp.in.cols;
    for (int i = 1; i <= gm_lp.in.rows; ++i) gm_lp.in.tableau[i][j] = i == row ? value : 0.0;
    return j;
}

void artificial(int row) {
    const int j = add_column(row, 1.0);
    // The artificial column costs 1 in the artificial cost row and starts basic in its row.
    gm_lp.in.art_cost[j] = 1.0;
    gm_lp.in.basis[row] = static_cast<int16_t>(j);
}

}  // namespace

void gm_lp_size(int player) {
    if (player == GM_PLAYER_I) {
        // Each player has one row per opponent strategy plus the normalising row, and one variable
        // per own strategy plus the value. A 3x2 game gives player I 3 rows and 4 columns, and
        // player II 4 rows and 3 columns.
        gm_lp.in.rows = static_cast<int16_t>(gm_work.cols + 1);
        gm_lp.in.cols = static_cast<int16_t>(gm_work.rows + 1);
    } else {
        gm_lp.in.rows = static_cast<int16_t>(gm_work.rows + 1);
        gm_lp.in.cols = static_cast<int16_t>(gm_work.cols + 1);
    }
}

void gm_lp_build_model(int player) {
    gm_lp_clear();
    const int m = gm_lp.in.rows, n = gm_lp.in.cols;
    double **t = gm_tableau_b;
    for (int k = 1; k < m; ++k) {
        // Player I's row k is column k of the payoff matrix, and player II's row k is row k.
        // Column n holds -1 for the value, and column 0 holds the right-hand side 0.
        for (int j = 1; j < n; ++j) t[k][j] = player == GM_PLAYER_I ? gm_work.payoff[j][k] : gm_work.payoff[k][j];
        t[k][n] = -1.0;
        t[k][0] = 0.0;
    }
    // The last row sums the probabilities with right-hand side 1 in column 0 and 0 for the value.
    for (int j = 0; j < n; ++j) t[m][j] = 1.0;
    t[m][n] = 0.0;
    // Only the value column has a cost: -1 for player I, who maximises, and +1 for player II.
    gm_lp.in.cost[n] = player == GM_PLAYER_I ? -1.0 : 1.0;
}

int gm_lp_fill_answer(int player) {
    gm_lp_build_model(player);
    const int m = gm_lp.in.rows, n = gm_lp.in.cols;
    for (int i = 1; i <= m; ++i) {
        std::copy(gm_tableau_b[i], gm_tableau_b[i] + n + 1, gm_tableau_c[i]);
        // The filled answer gives the inequality rows the player's relation and the last row "=".
        gm_lp_user_rel[i][0] = static_cast<char>(i < m ? right_relation(player) : '=');
        gm_lp_user_rel[i][1] = 0;
    }
    for (int j = 1; j <= n; ++j) gm_lp_user_cost[j] = gm_lp.in.cost[j];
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
    const int m = gm_lp.in.rows, n = gm_lp.in.cols;
    std::fill(std::begin(gm_lp_row_taken), std::end(gm_lp_row_taken), int16_t{0});

    // Costs are compared exactly on columns 1..n.
    for (int j = 1; j <= n; ++j)
        if (gm_lp_user_cost[j] != gm_lp.in.cost[j]) return 0;

    int equal_row = 0;
    for (int i = 1; i <= m; ++i) {
        const unsigned char rel = static_cast<unsigned char>(gm_lp_user_rel[i][0]);
        // Any row with the other player's relation fails the check. There must be exactly one "="
        // row, and it must equal the normalising row.
        if (rel == wrong_relation(player)) return 0;
        if (rel == '=') {
            if (equal_row) return 0;
            equal_row = i;
        }
    }
    if (!equal_row || !same_row(gm_tableau_c[equal_row], gm_tableau_b[m], n)) return 0;
    gm_lp_row_taken[equal_row] = 1;

    // Each model inequality row must equal a distinct student row not yet taken, in any order. All
    // m rows are then used, so no stray row can remain.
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
    gm_lp.in.tableau = gm_tableau_b;
    for (int i = 1; i < gm_lp.in.rows; ++i) {
        if (player == GM_PLAYER_I) {
            add_column(i, -1.0);
            artificial(i);
        } else {
            gm_lp.in.basis[i] = static_cast<int16_t>(add_column(i, 1.0));
        }
    }
    artificial(gm_lp.in.rows);
    // Tableau b and the starting basis are kept so that sx_certify can work from them exactly,
    // while the simplex runs on the copy in c.
    std::copy(gm_lp.in.basis, gm_lp.in.basis + GM_TABLEAU_ROWS, start_basis);
    gm_lp.in.tableau = gm_tableau_c;
    for (int i = 1; i <= gm_lp.in.rows; ++i) std::copy(gm_tableau_b[i], gm_tableau_b[i] + gm_lp.in.cols + 1, gm_tableau_c[i]);
}

// The player's programme: the double run of the simplex method and its
// result certified (or, when it does not stand, found) in exact
// arithmetic. The strategy is the basic strategy columns 1..strategies,
// the value column strategies + 1.
int solve_player(int player) {
    build_programme(player);
    const int strategies = player == GM_PLAYER_I ? gm_work.rows : gm_work.cols;
    sx_run(gm_lp);
    SxExact exact;
    // Without an exact optimum the function returns 0 and leaves the earlier results as they were.
    if (sx_certify(gm_lp.in, gm_tableau_b, start_basis, exact) != SX_EXACT_OPTIMAL) return 0;
    mpq_class *strategy = player == GM_PLAYER_I ? gm_exact_strategy_i : gm_exact_strategy_ii;
    mpq_class &value = player == GM_PLAYER_I ? gm_exact_value_i : gm_exact_value_ii;
    double *shown = player == GM_PLAYER_I ? gm_strategy_i : gm_strategy_ii;
    for (int j = 1; j <= strategies; ++j) {
        strategy[j] = exact.value[j];
        // The exact values are kept. The shown doubles print them with 6 decimals for strategies,
        // and with 9 and 2 for the value.
        shown[j] = sx_exact_printable(strategy[j], {6});
    }
    value = exact.value[strategies + 1];
    (player == GM_PLAYER_I ? gm_value_i : gm_value_ii) = sx_exact_printable(value, {9, 2});
    return 1;
}

}  // namespace

namespace {

const char *exact_number(const mpq_class &v, int width, int decimals) {
    // The exact digits are taken to one decimal more than shown, with the double passed beside
    // them. The text lands in g_text_buffer, which the next call overwrites.
    cs_format_decimal(sx_exact_digits(v, decimals + 1).c_str(), v.get_d(), width, decimals, 0);
    return g_text_buffer;
}

}  // namespace

const char *gm_format_game_value(int width, int decimals) { return exact_number(gm_exact_game_value, width, decimals); }

const char *gm_format_strategy(int player, int k, int width, int decimals) {
    return exact_number(player == GM_PLAYER_I ? gm_exact_strategy_i[k] : gm_exact_strategy_ii[k], width, decimals);
}

int gm_solve_player_i() { return solve_player(GM_PLAYER_I); }

int gm_solve_player_ii() { return solve_player(GM_PLAYER_II); }

// Larger programmes get narrower cells: n below 8 gives 7, 8..10 gives 6, and above 10 gives 5.
int gm_lp_cell_width(int n) { return n < 8 ? 7 : n <= 10 ? 6 : 5; }
