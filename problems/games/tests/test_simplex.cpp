#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gm_fixture.h"

namespace {

struct Known {
    Matrix game;
    std::vector<double> x, y;
    double value;
};

void solve_both(const Matrix &game, int *ok_i, int *ok_ii) {
    load_game(game);
    *ok_i = gm_solve_player_i();
    *ok_ii = gm_solve_player_ii();
}

TEST(Simplex, GamesWithKnownSolutions) {
    // Hand solutions: equalising strategies checked against every pure reply.
    const Known cases[] = {
        {{{3, -1}, {-2, 4}}, {0.6, 0.4}, {0.5, 0.5}, 1},
        {{{1, -1}, {-1, 1}}, {0.5, 0.5}, {0.5, 0.5}, 0},
        {{{2, 7, 9}, {7, 0, 5}, {6, 7, 5}}, {0.15, 0.2, 0.65}, {7.0 / 15, 1.0 / 15, 7.0 / 15}, 5.6},
        // 1 x 3: player I has one strategy, player II picks the least.
        {{{4, 2, 3}}, {1}, {0, 1, 0}, 2},
        // 0 on the diagonal, 1 elsewhere (3 x 3): value 2/3, uniform play.
        {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, 2.0 / 3},
    };
    for (const Known &c : cases) {
        int ok_i = 0, ok_ii = 0;
        solve_both(c.game, &ok_i, &ok_ii);
        ASSERT_EQ(1, ok_i);
        ASSERT_EQ(1, ok_ii);
        EXPECT_NEAR(c.value, gm_value_i, 1e-12);
        EXPECT_NEAR(c.value, gm_value_ii, 1e-12);
        EXPECT_EQ(gm_exact_value_i, gm_exact_value_ii);
        for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(c.x[i], gm_strategy_i[i + 1], 1e-12) << i;
        for (size_t j = 0; j < c.y.size(); ++j) EXPECT_NEAR(c.y[j], gm_strategy_ii[j + 1], 1e-12) << j;
    }
}

TEST(Simplex, NegativeValueMakesPlayerOnesProgrammeInfeasible) {
    // Value -1 (x = (0.6, 0.4)), below the value variable's bound 0: player
    // I's programme has no feasible point and the solve fails.
    load_game({{-3, 1}, {2, -4}});
    EXPECT_EQ(0, gm_solve_player_i());
}

// Independent check of a solution: x guarantees player I at least v
// against every column, y holds player I to at most v on every row.
void expect_optimal(const GameTask &g, const double *x, const double *y, double v) {
    double sx = 0, sy = 0;
    for (int i = 1; i <= g.rows; ++i) {
        EXPECT_GE(x[i], -1e-12);
        sx += x[i];
    }
    for (int j = 1; j <= g.cols; ++j) {
        EXPECT_GE(y[j], -1e-12);
        sy += y[j];
    }
    EXPECT_NEAR(1, sx, 1e-9);
    EXPECT_NEAR(1, sy, 1e-9);
    for (int j = 1; j <= g.cols; ++j) {
        double gain = 0;
        for (int i = 1; i <= g.rows; ++i) gain += x[i] * g.payoff[i][j];
        EXPECT_GE(gain, v - 1e-9) << "column " << j;
    }
    for (int i = 1; i <= g.rows; ++i) {
        double loss = 0;
        for (int j = 1; j <= g.cols; ++j) loss += y[j] * g.payoff[i][j];
        EXPECT_LE(loss, v + 1e-9) << "row " << i;
    }
}

TEST(Simplex, RandomGamesAreSolvedOptimally) {
    // Entries 0..9: degenerate programmes with many ties, the games that
    // show a simplex without tolerances or an iteration cap failing.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 10);
    };
    for (int n = 0; n < 300; ++n) {
        const int rows = n < 200 ? 8 : 2 + n % 7, cols = n < 200 ? 8 : 2 + (n / 7) % 7;
        Matrix m(rows, std::vector<double>(cols));
        for (auto &row : m)
            for (double &e : row) e = next();
        int ok_i = 0, ok_ii = 0;
        solve_both(m, &ok_i, &ok_ii);
        SCOPED_TRACE(n);
        ASSERT_EQ(1, ok_i);
        ASSERT_EQ(1, ok_ii);
        ASSERT_EQ(gm_exact_value_i, gm_exact_value_ii) << gm_value_i << " " << gm_value_ii;
        expect_optimal(gm_work, gm_strategy_i, gm_strategy_ii, gm_value_i);
    }
}

TEST(Simplex, LargePayoffsKeepTheirSolution) {
    // Hand solutions: the equalising strategies, checked against every pure
    // reply. Payoffs of tens of thousands and up to the form's largest.
    const Known cases[] = {
        {{{60000, 0}, {0, 60000}}, {0.5, 0.5}, {0.5, 0.5}, 30000},
        {{{999999.99, 0}, {0, 999999.99}}, {0.5, 0.5}, {0.5, 0.5}, 999999.99 / 2},
        // Value (a d - b c) / D, x = (d - c, a - b) / D, y = (d - b, a - c) / D,
        // D = a + d - b - c.
        {{{90000, 1000}, {2000, 45000}}, {43000.0 / 132000, 89000.0 / 132000}, {44000.0 / 132000, 88000.0 / 132000},
         (90000.0 * 45000 - 1000.0 * 2000) / 132000},
    };
    for (const Known &c : cases) {
        int ok_i = 0, ok_ii = 0;
        solve_both(c.game, &ok_i, &ok_ii);
        SCOPED_TRACE(c.value);
        ASSERT_EQ(1, ok_i);
        ASSERT_EQ(1, ok_ii);
        EXPECT_NEAR(c.value, gm_value_i, 1e-9 * c.value);
        EXPECT_NEAR(c.value, gm_value_ii, 1e-9 * c.value);
        EXPECT_EQ(gm_exact_value_i, gm_exact_value_ii);
        for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(c.x[i], gm_strategy_i[i + 1], 1e-12) << i;
        for (size_t j = 0; j < c.y.size(); ++j) EXPECT_NEAR(c.y[j], gm_strategy_ii[j + 1], 1e-12) << j;
    }
    // A negative value: player I's programme has no feasible point in exact
    // arithmetic either.
    load_game({{-60000, 20000}, {40000, -80000}});
    EXPECT_EQ(0, gm_solve_player_i());
}

// The certificate of a solution with payoffs of any size: each strategy is
// a distribution, and against every pure reply it does at least as well as
// the value, within the rounding of that reply's own terms.
void expect_certified(const GameTask &g, const double *x, const double *y, double v) {
    double sx = 0, sy = 0;
    for (int i = 1; i <= g.rows; ++i) {
        EXPECT_GE(x[i], 0.0);
        sx += x[i];
    }
    for (int j = 1; j <= g.cols; ++j) {
        EXPECT_GE(y[j], 0.0);
        sy += y[j];
    }
    EXPECT_NEAR(1, sx, 1e-9);
    EXPECT_NEAR(1, sy, 1e-9);
    for (int j = 1; j <= g.cols; ++j) {
        double gain = 0, size = v;
        for (int i = 1; i <= g.rows; ++i) {
            gain += x[i] * g.payoff[i][j];
            size = std::max(size, std::fabs(x[i] * g.payoff[i][j]));
        }
        EXPECT_GE(gain, v - 1e-9 * size) << "column " << j;
    }
    for (int i = 1; i <= g.rows; ++i) {
        double loss = 0, size = v;
        for (int j = 1; j <= g.cols; ++j) {
            loss += y[j] * g.payoff[i][j];
            size = std::max(size, std::fabs(y[j] * g.payoff[i][j]));
        }
        EXPECT_LE(loss, v + 1e-9 * size) << "row " << i;
    }
}

TEST(Simplex, RandomGamesOfLargePayoffsAreSolved) {
    // Up to 20 x 20 with payoffs of two decimals up to 999 999.99: positive
    // ones (a positive value, which must be found), and ones of either sign,
    // where player II's programme tells the value's sign: its value 0 and a
    // strategy that holds player I to 0 or below, or a positive value that
    // player I's programme must reach too.
    uint64_t seed = 20261214;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 24) % range;
    };
    int positive_games = 0, negative_games = 0;
    for (int n = 0; n < 160; ++n) {
        const int rows = 2 + static_cast<int>(next(19)), cols = 2 + static_cast<int>(next(19));
        const bool either_sign = n % 3 == 2;
        // Small ranges make ties and dominated strategies, large ones the
        // roundings the method must survive.
        const uint64_t range = n % 4 == 0 ? 1000 : 99999999 + 1;
        Matrix m(rows, std::vector<double>(cols));
        for (auto &row : m)
            for (double &e : row) {
                const double cents = static_cast<double>(next(range)) * (range == 1000 ? 100000 : 1);
                e = std::min(cents, 99999999.0) / 100;
                if (either_sign && next(2)) e = -e;
            }
        SCOPED_TRACE(testing::Message() << "game " << n << ", " << rows << " x " << cols);
        load_game(m);
        ASSERT_EQ(1, gm_solve_player_ii());
        if (gm_value_ii == 0.0) {
            ++negative_games;
            // Player II's strategy holds player I to 0 at most: value <= 0.
            for (int i = 1; i <= rows; ++i) {
                double loss = 0, size = 0;
                for (int j = 1; j <= cols; ++j) {
                    loss += gm_strategy_ii[j] * m[i - 1][j - 1];
                    size = std::max(size, std::fabs(gm_strategy_ii[j] * m[i - 1][j - 1]));
                }
                EXPECT_LE(loss, 1e-9 * size) << "row " << i;
            }
            continue;
        }
        ++positive_games;
        const double v_ii = gm_value_ii;
        ASSERT_EQ(1, gm_solve_player_i());
        ASSERT_EQ(gm_exact_value_i, gm_exact_value_ii) << gm_value_i << " " << v_ii;
        expect_certified(gm_work, gm_strategy_i, gm_strategy_ii, gm_value_i);
    }
    // Both kinds were met.
    EXPECT_GT(positive_games, 100);
    EXPECT_GT(negative_games, 5);
}

}  // namespace
