// The value and the strategies a solve shows, against the value of the game
// found here in rational arithmetic by a simplex method of its own: every
// printed decimal of the value, and strategies that guarantee it exactly.
#include <gmpxx.h>

#include <cstdint>
#include <string>

#include "consoleshell.h"
#include "gm_fixture.h"

namespace {

using Q = mpq_class;

Q money(long cents) {
    Q x(cents, 100);
    x.canonicalize();
    return x;
}

// The value of a game whose payoffs (in cents) are all positive: with
// z = y / v, player II's programme is max sum z subject to A z <= 1, z >= 0,
// whose optimum is 1 / v. Solved on a dense rational tableau, the most
// negative reduced cost entering and Bland's rule after a step in place.
Q reference_value(const std::vector<std::vector<long>> &cents) {
    const int m = static_cast<int>(cents.size()), n = static_cast<int>(cents[0].size());
    const int width = n + m + 1;  // z, slacks, right-hand side
    std::vector<std::vector<Q>> t(m, std::vector<Q>(width));
    std::vector<int> basis(m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) t[i][j] = money(cents[i][j]);
        t[i][n + i] = 1;
        t[i][width - 1] = 1;
        basis[i] = n + i;
    }
    std::vector<Q> cost(width - 1, 0);
    for (int j = 0; j < n; ++j) cost[j] = -1;
    bool bland = false;
    for (;;) {
        int enter = -1;
        Q least = 0;
        for (int j = 0; j < width - 1; ++j) {
            Q d = cost[j];
            for (int i = 0; i < m; ++i) d -= cost[basis[i]] * t[i][j];
            if (sgn(d) >= 0) continue;
            if (bland) {
                enter = j;
                break;
            }
            if (enter < 0 || d < least) enter = j, least = d;
        }
        if (enter < 0) break;
        int leave = -1;
        Q best;
        for (int i = 0; i < m; ++i) {
            if (sgn(t[i][enter]) <= 0) continue;
            const Q r = t[i][width - 1] / t[i][enter];
            if (leave < 0 || r < best || (r == best && basis[i] < basis[leave])) leave = i, best = r;
        }
        bland = sgn(best) == 0;
        const Q p = t[leave][enter];
        for (Q &x : t[leave]) x /= p;
        for (int i = 0; i < m; ++i) {
            if (i == leave || sgn(t[i][enter]) == 0) continue;
            const Q f = t[i][enter];
            for (int j = 0; j < width; ++j) t[i][j] -= f * t[leave][j];
        }
        basis[leave] = enter;
    }
    Q total = 0;
    for (int i = 0; i < m; ++i)
        if (basis[i] < n) total += t[i][width - 1];
    return 1 / total;
}

// x rounded to k decimals, half away from zero.
std::string rounded(const Q &x, int k) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(k));
    const Q scaled = x * scale + Q(1, 2);
    mpz_class units;
    mpz_fdiv_q(units.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    std::string digits = units.get_str();
    while (static_cast<int>(digits.size()) <= k) digits = "0" + digits;
    return digits.substr(0, digits.size() - k) + "." + digits.substr(digits.size() - k);
}

// A player's value as its double prints with nine decimals, the way that
// double is made to print.
std::string printed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

// The value as the report writes it (width 30, 9 decimals), without its
// leading blanks.
std::string reported() {
    const std::string s = gm_format_game_value(30, 9);
    return s.substr(s.find_first_not_of(' '));
}

// A strategy's probability as the result writes it (width 18, 6
// decimals), without its leading blanks.
std::string shown_strategy(int player, int k) {
    const std::string s = gm_format_strategy(player, k, 18, 6);
    return s.substr(s.find_first_not_of(' '));
}

// Solves the game and checks what is shown against the reference.
void expect_solved(const std::vector<std::vector<long>> &cents) {
    Matrix m(cents.size(), std::vector<double>(cents[0].size()));
    for (size_t i = 0; i < cents.size(); ++i)
        for (size_t j = 0; j < cents[i].size(); ++j) m[i][j] = static_cast<double>(cents[i][j]) / 100;
    load_game(m);
    ASSERT_EQ(1, gm_solve_player_i());
    ASSERT_EQ(1, gm_solve_player_ii());
    const Q v = reference_value(cents);
    EXPECT_EQ(v, gm_exact_value_i);
    EXPECT_EQ(v, gm_exact_value_ii);
    EXPECT_EQ(rounded(v, 9), printed(gm_value_i));
    EXPECT_EQ(rounded(v, 9), printed(gm_value_ii));
    gm_exact_game_value = gm_exact_value_i;
    EXPECT_EQ(rounded(v, 9), reported());
    // Each strategy is a distribution that guarantees the value against
    // every pure reply, exactly; shown with six decimals as it rounds.
    const int rows = static_cast<int>(cents.size()), cols = static_cast<int>(cents[0].size());
    Q sum_i = 0, sum_ii = 0;
    for (int i = 1; i <= rows; ++i) {
        EXPECT_GE(sgn(gm_exact_strategy_i[i]), 0);
        sum_i += gm_exact_strategy_i[i];
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", gm_strategy_i[i]);
        EXPECT_EQ(rounded(gm_exact_strategy_i[i], 6), text) << "row " << i;
        EXPECT_EQ(rounded(gm_exact_strategy_i[i], 6), shown_strategy(GM_PLAYER_I, i)) << "row " << i;
    }
    for (int j = 1; j <= cols; ++j) {
        EXPECT_GE(sgn(gm_exact_strategy_ii[j]), 0);
        sum_ii += gm_exact_strategy_ii[j];
        EXPECT_EQ(rounded(gm_exact_strategy_ii[j], 6), shown_strategy(GM_PLAYER_II, j)) << "column " << j;
    }
    EXPECT_EQ(1, sum_i);
    EXPECT_EQ(1, sum_ii);
    for (int j = 0; j < cols; ++j) {
        Q gain = 0;
        for (int i = 0; i < rows; ++i) gain += money(cents[i][j]) * gm_exact_strategy_i[i + 1];
        EXPECT_GE(gain, v) << "column " << j + 1;
    }
    for (int i = 0; i < rows; ++i) {
        Q loss = 0;
        for (int j = 0; j < cols; ++j) loss += money(cents[i][j]) * gm_exact_strategy_ii[j + 1];
        EXPECT_LE(loss, v) << "row " << i + 1;
    }
}

TEST(GameValue, LargePayoffsShowEveryDecimalRight) {
    // (547972.68, 0.93; 0.12, 586498.81): (a d - b c) / (a + d - b - c) =
    // 401731655915499 / 1418088050 = 283291.052283741...
    const std::vector<std::vector<long>> game = {{54797268, 93}, {12, 58649881}};
    expect_solved(game);
    EXPECT_EQ(Q("401731655915499/1418088050"), reference_value(game));
    EXPECT_EQ("283291.052283741", printed(gm_value_i));
    EXPECT_EQ("283291.052283741", reported());
}

TEST(GameValue, RandomGamesAgainstTheReference) {
    // Payoffs of two decimals up to 999 999.99, from 2 x 2 to 20 x 20; the
    // small ones many, where a wrong ninth decimal showed most often.
    uint64_t seed = 547972;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 20) % range;
    };
    for (int n = 0; n < 130; ++n) {
        const int rows = n < 100 ? 2 + static_cast<int>(next(2)) : 4 + static_cast<int>(next(17));
        const int cols = n < 100 ? 2 + static_cast<int>(next(2)) : 4 + static_cast<int>(next(17));
        std::vector<std::vector<long>> cents(rows, std::vector<long>(cols));
        for (auto &row : cents)
            for (long &c : row) c = 1 + static_cast<long>(next(n % 5 == 4 ? 1000 : 99999999));
        SCOPED_TRACE(testing::Message() << "game " << n << ", " << rows << " x " << cols);
        expect_solved(cents);
    }
}

}  // namespace
