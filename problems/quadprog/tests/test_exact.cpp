// The end of a solve decided exactly: contradictions by one unit of the
// last typed decimal, strictly convex programmes whose numbers span ten
// orders of magnitude with rows that pin variables at zero, each printed
// decimal against a Kuhn-Tucker point found here by trying every set of
// binding constraints in rational arithmetic.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qp_exact.h"
#include "qp_test_task.h"
#include "quadprog.h"

namespace {

using Q = mpq_class;

// -------------------------------------------- the Kuhn-Tucker reference

// Solves the square system M z = r in rationals; false when singular.
bool solve_rational(std::vector<std::vector<Q>> M, std::vector<Q> r, std::vector<Q> &z) {
    const int k = static_cast<int>(r.size());
    for (int c = 0; c < k; ++c) {
        int p = c;
        while (p < k && M[p][c] == 0) ++p;
        if (p == k) return false;
        std::swap(M[p], M[c]);
        std::swap(r[p], r[c]);
        for (int i = 0; i < k; ++i) {
            if (i == c || M[i][c] == 0) continue;
            const Q f = M[i][c] / M[c][c];
            for (int j = c; j < k; ++j) M[i][j] -= f * M[c][j];
            r[i] -= f * r[c];
        }
    }
    z.resize(k);
    for (int i = 0; i < k; ++i) z[i] = r[i] / M[i][i];
    return true;
}

struct Optimum {
    bool found = false;
    std::vector<Q> x;
    Q value;
};

// The Kuhn-Tucker point of max p·x - xᵀCx, Ax <= b, x >= 0: for every set
// of binding constraints (rows of A and bounds x_j = 0) whose system
//     2Cx + sum y_i a_i - sum y'_j e_j = p,  a_i x = b_i,  x_j = 0
// is regular, the point that keeps every constraint with y, y' >= 0. With
// C positive definite there is one such x, the optimum.
Optimum kkt_point(const Task &t) {
    const int n = t.n, m = t.m, all = m + n;
    Optimum out;
    for (int set = 0; set < (1 << all); ++set) {
        std::vector<int> binding;
        for (int c = 0; c < all; ++c)
            if (set & (1 << c)) binding.push_back(c);
        const int k = n + static_cast<int>(binding.size());
        std::vector<std::vector<Q>> M(k, std::vector<Q>(k));
        std::vector<Q> r(k);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) M[i][j] = 2 * t.C[i][j].exact();
            r[i] = t.p[i].exact();
        }
        for (size_t s = 0; s < binding.size(); ++s) {
            const int c = binding[s], col = n + static_cast<int>(s), row = n + static_cast<int>(s);
            if (c < m) {
                for (int j = 0; j < n; ++j) {
                    M[j][col] = t.A[c][j].exact();
                    M[row][j] = t.A[c][j].exact();
                }
                r[row] = t.b[c].exact();
            } else {
                M[c - m][col] = -1;
                M[row][c - m] = 1;
            }
        }
        std::vector<Q> z;
        if (!solve_rational(M, r, z)) continue;
        bool holds = true;
        for (int j = 0; j < n && holds; ++j) holds = z[j] >= 0;
        for (int s = n; s < k && holds; ++s) holds = z[s] >= 0;
        for (int i = 0; i < m && holds; ++i) {
            Q lhs = 0;
            for (int j = 0; j < n; ++j) lhs += t.A[i][j].exact() * z[j];
            holds = lhs <= t.b[i].exact();
        }
        if (!holds) continue;
        out.found = true;
        out.x.assign(z.begin(), z.begin() + n);
        out.value = 0;
        for (int i = 0; i < n; ++i) {
            out.value += t.p[i].exact() * out.x[i];
            for (int j = 0; j < n; ++j) out.value -= out.x[i] * t.C[i][j].exact() * out.x[j];
        }
        return out;
    }
    return out;
}

// ------------------------------------------------------ the program

class Exact : public QpTest {
protected:
    // The large-task solve (no screen), then the short report's results.
    static Printed solve(const std::string &file) {
        const QpTask task = read(file);
        EXPECT_EQ(QP_MATRIX_OK, qp_matrix_verdict(task)) << file;
        solve_large(task);
        return printed_results();
    }
};

const char *const CONTRADICTORY = "Zadanie programowania kwadratowego jest sprzeczne";

TEST_F(Exact, ContradictionsByOneUnitOfTheLastDecimal) {
    // max x - x², x <= 1, x >= 1.0000000001.
    EXPECT_EQ(CONTRADICTORY, solve("1 2\n 1\n 1\n 1\n -1\n 1\n -1.0000000001\n").outcome);
    // a·x <= b and -a·x <= -(b + u), u one unit of the last of 7 to 9
    // decimals: contradictory however close. The same pair with b - u
    // holds (a·x = b is reachable: some a_j is positive and b > 0), and
    // then the solution is the Kuhn-Tucker point.
    std::mt19937 random(20261215);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(random); };
    int contradictions = 0, twins_solved = 0;
    for (int trial = 0; trial < 120; ++trial) {
        Task t;
        t.n = static_cast<int>(pick(1, 3));
        t.m = 2;
        const int places = static_cast<int>(pick(7, 9));
        t.C.assign(t.n, std::vector<Decimal>(t.n));
        for (int j = 0; j < t.n; ++j) {
            // At most two integer places beside the 9 decimals of A and b.
            t.C[j][j] = {pick(1, 9999), -static_cast<int>(pick(2, 4))};
            t.p.push_back({pick(-9999, 9999), -static_cast<int>(pick(2, 4))});
        }
        // Eleven significant digits, as many as the field leaves beside
        // the decimals: b up to 99.999999999 with 9 of them.
        const long long most = 99999999999;
        std::vector<Decimal> a;
        for (int j = 0; j < t.n; ++j) a.push_back({pick(-most, most), -places});
        a[pick(0, t.n - 1)].digits = pick(1, most);
        const long long b = pick(1, most - 1);
        std::vector<Decimal> minus_a;
        for (const Decimal &d : a) minus_a.push_back({-d.digits, d.exponent});
        t.A = {a, minus_a};
        for (int twin = 0; twin < 2; ++twin) {
            t.b = {{b, -places}, {-(b + (twin == 0 ? 1 : -1)), -places}};
            SCOPED_TRACE(t.file());
            const Printed got = solve(t.file());
            if (twin == 0) {
                ++contradictions;
                EXPECT_EQ(CONTRADICTORY, got.outcome);
                EXPECT_EQ(QP_INFEASIBLE, g_qp_work.outcome);
                continue;
            }
            EXPECT_NE(QP_INFEASIBLE, g_qp_work.outcome);
            if (g_qp_work.outcome != QP_SOLVED) continue;
            ++twins_solved;
            const Optimum ref = kkt_point(t);
            ASSERT_TRUE(ref.found);
            std::string want;
            for (int j = 0; j < t.n; ++j) {
                if (four_decimals(ref.x[j], &want)) {
                    EXPECT_EQ(want, got.x[j]) << "x" << j + 1;
                }
            }
            if (four_decimals(ref.value, &want)) {
                EXPECT_EQ(want, got.objective);
            }
        }
    }
    EXPECT_EQ(120, contradictions);
    EXPECT_GT(twins_solved, 60);
}

TEST_F(Exact, PinnedVariablesAmongNumbersOfTenOrdersOfMagnitude) {
    // The first row pins x1 and x2 at 0; the second then bounds x3 by
    // 0.000004124 / 0.000005148 = 1031/1287 = 0.80109, well below the top
    // of its own term, so the value is 0.128149445 x3 - 0.000000041 x3² =
    // 0.10266 - 0.00000003.
    Printed got = solve(
        "3 2\n 0.001277303 0 0.128149445\n 0.000000029 0 0\n 0 0.000000036 -0.000000020\n"
        " 0 -0.000000020 0.000000041\n 0.003320669 0.000000004 0.000000000\n 0 -0.999999989 0.000005148\n"
        " 0 0.000004124\n");
    EXPECT_EQ(QP_SOLVED, g_qp_work.outcome);
    EXPECT_EQ((std::vector<std::string>{"0.0000", "0.0000", "0.8011"}), got.x);
    EXPECT_EQ("0.1027", got.objective);
    // The second row pins x1; the first bounds x2 by 0.38 / 11437.34 far
    // below the top 999999999.95 / (2 · 42550154.48) = 11.75 of its own
    // term, and its multiplier (about 87433) keeps x3 (gain 0.06, cost
    // 0.09 y) and x4 (no gain) at 0. The value 999999999.95 x2 -
    // 42550154.48 x2² = 33224.50849 - 0.04697 = 33224.46152 is taken from
    // the exact x2 = 19/571867.
    got = solve(
        "4 2\n 0 999999999.95 0.06 0\n 21275077.24 0 0 0\n 0 42550154.48 0 0\n 0 0 127650463.44 0\n"
        " 0 0 0 170200617.92\n -0.03 11437.34 0.09 380353834.46\n 310906887.29 0 0 0\n 0.38 0\n");
    EXPECT_EQ(QP_SOLVED, g_qp_work.outcome);
    EXPECT_EQ((std::vector<std::string>{"0.0000", "0.0000", "0.0000", "0.0000"}), got.x);
    const Q x2(19, 571867);
    Q quotient("38/1143734");
    quotient.canonicalize();
    EXPECT_EQ(quotient, x2);
    std::string want;
    ASSERT_TRUE(four_decimals(Q("99999999995/100") * x2 - Q("4255015448/100") * x2 * x2, &want));
    EXPECT_EQ("33224.4615", want);
    EXPECT_EQ(want, got.objective);
}

TEST_F(Exact, RandomStrictlyConvexProgrammesPrintTheKuhnTuckerPoint) {
    // C diagonally dominant (so positive definite), b >= 0 with about one
    // row in four at 0 (its non-negative entries pin those variables, its
    // negative ones leave them free).
    std::mt19937 random(20261216);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(random); };
    // Each task's numbers share the 13 characters of a field: up to
    // `places` decimals and 11 - places integer digits, a sign and a point.
    // A number has 1 to 4 significant digits at any size between: from
    // 10^-places to 10^(11 - places).
    int places = 0;
    auto number = [&](bool may_be_negative) {
        const int digits = static_cast<int>(pick(1, 4));
        const int unit = static_cast<int>(pick(-places, 11 - places - digits));  // of the last digit
        long long low = 1;
        for (int k = 1; k < digits; ++k) low *= 10;
        Decimal d{pick(low, 10 * low - 1), unit < 0 ? unit : 0};
        for (int k = 0; k < unit; ++k) d.digits *= 10;
        if (may_be_negative && pick(0, 2) == 0) d.digits = -d.digits;
        return d;
    };
    int solved = 0, pinned = 0, compared = 0;
    for (int trial = 0; trial < 500; ++trial) {
        Task t;
        t.n = static_cast<int>(pick(1, 3));
        t.m = static_cast<int>(pick(1, 3));
        places = static_cast<int>(pick(1, 9));
        t.C.assign(t.n, std::vector<Decimal>(t.n));
        for (int j = 0; j < t.n; ++j) t.C[j][j] = number(false);
        for (int i = 0; i < t.n; ++i)
            for (int j = i + 1; j < t.n; ++j) {
                if (pick(0, 1)) continue;
                // Below half the smaller diagonal over n, in its units.
                const Decimal &di = t.C[i][i], &dj = t.C[j][j];
                const Decimal &small = di.exact() < dj.exact() ? di : dj;
                const long long most = small.digits / (2 * t.n);
                if (most < 1) continue;
                t.C[i][j] = t.C[j][i] = {pick(-most, most), small.exponent};
            }
        for (int j = 0; j < t.n; ++j) t.p.push_back(pick(0, 4) ? number(true) : Decimal{});
        for (int i = 0; i < t.m; ++i) {
            t.A.emplace_back();
            for (int j = 0; j < t.n; ++j) t.A.back().push_back(pick(0, 3) ? number(true) : Decimal{});
            t.b.push_back(pick(0, 3) ? number(false) : Decimal{});
            if (t.b.back().digits == 0) ++pinned;
        }
        QpTask task;
        if (!try_read(t.file(), &task) || qp_matrix_verdict(task) != QP_MATRIX_OK) continue;
        SCOPED_TRACE(t.file());
        const Printed got = solve(t.file());
        // x = 0 is feasible and C positive definite: always a solution.
        ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
        ++solved;
        const Optimum ref = kkt_point(t);
        ASSERT_TRUE(ref.found);
        ASSERT_EQ(static_cast<size_t>(t.n), got.x.size());
        // Values that fit their fields (13 and 16 places); wider ones are
        // shown as too large.
        std::string want;
        for (int j = 0; j < t.n; ++j)
            if (four_decimals(ref.x[j], &want) && want.size() <= 13) {
                ++compared;
                EXPECT_EQ(want, got.x[j]) << "x" << j + 1;
            }
        if (four_decimals(ref.value, &want) && want.size() <= 16) {
            ++compared;
            EXPECT_EQ(want, got.objective);
        }
    }
    EXPECT_GT(solved, 300);
    EXPECT_GT(pinned, 150);
    EXPECT_GT(compared, 900);
}

TEST_F(Exact, AFinalTableWhoseExactValuesLeaveABoundIsNotGoneOnFrom) {
    // max 4x1 + 6x2 - x1² - x2², x1 + x2 <= 2: rows x1 + x2 + x'1 = 2,
    // 2x1 + y1 - y'1 + w1 = 4, 2x2 + y1 - y'2 + w2 = 6; columns x1 x2 x'1
    // y1 y'1 y'2 w1 w2. A run that had ended in the basis x'1, w1, y1
    // would stand on y1 = 6 and w1 = 4 - 6 = -2: the exact method starts
    // again from the built table and reaches x = (0.5, 1.5) (by hand: 4 -
    // 2x1 = y = 6 - 2x2 and x1 + x2 = 2), y1 = 3, the value 8.5.
    QpTask task;
    ASSERT_TRUE(try_read("2 1\n 4 6\n 1 0\n 0 1\n 1 1\n 2\n", &task));
    *g_qp_committed = task;
    g_solve_mode = QP_MODE_LARGE;
    qp_build_substitute(task, 1);
    int limited = 0;
    ASSERT_EQ(1, qp_iterate(&limited));
    const int16_t wrong[] = {2, 6, 3};
    std::copy(wrong, wrong + 3, g_qp_sub->basis);
    qp_finish(task, limited);
    ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
    EXPECT_EQ(0.5, g_qp_work.solution[0]);
    EXPECT_EQ(1.5, g_qp_work.solution[1]);
    EXPECT_EQ(8.5, g_qp_work.objective);
    // The shown table is the exact run's last one.
    std::vector<std::pair<int, double>> basic;
    for (int r = 0; r < 3; ++r) basic.push_back({g_qp_sub->basis[r], g_qp_sub->tableau[r][g_qp_sub->column_count]});
    std::sort(basic.begin(), basic.end());
    EXPECT_EQ((std::vector<std::pair<int, double>>{{0, 0.5}, {1, 1.5}, {3, 3.0}}), basic);
}

TEST_F(Exact, EveryEntryOfTheShownTableIsRoundedFromItsExactValue) {
    // The task above with its row times k = 10000: k x1 + k x2 + x'1 = 2k,
    // 2x1 + k y1 - y'1 + w1 = 4, 2x2 + k y1 - y'2 + w2 = 6. In the final
    // basis x1, x2, y1 the column of y'1 is (a, b, c) with k a + k b = 0,
    // 2a + k c = -1, 2b + k c = 0 (by hand: a = -1/4, b = 1/4,
    // c = -1/(2k) = -0.00005), which shows as -0.0001; the double below
    // -0.00005 would show -0.0000.
    QpTask task;
    ASSERT_TRUE(try_read("2 1\n 4 6\n 1 0\n 0 1\n 10000 10000\n 20000\n", &task));
    *g_qp_committed = task;
    g_solve_mode = QP_MODE_LARGE;
    qp_build_substitute(task, 1);
    int limited = 0;
    ASSERT_EQ(1, qp_iterate(&limited));
    const int16_t wrong[] = {2, 6, 3};
    std::copy(wrong, wrong + 3, g_qp_sub->basis);
    qp_finish(task, limited);
    ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
    const char *want[] = {"-0.2500", "0.2500", "-0.0001"};
    for (int r = 0; r < 3; ++r) {
        const int basic = g_qp_sub->basis[r];
        ASSERT_TRUE(basic == 0 || basic == 1 || basic == 3) << basic;
        char got[32];
        std::snprintf(got, sizeof got, "%.4f", g_qp_sub->tableau[r][4]);
        EXPECT_STREQ(want[basic == 3 ? 2 : basic], got) << basic;
    }
}

TEST_F(Exact, AMatrixSymmetricOnlyWithinItsToleranceIsSolvedForItsOwnObjective) {
    // c12 = -0.9999999 and c21 = -0.99999989996 pass as symmetric (4e-11
    // apart); xᵀCx has the symmetric part's s = -0.99999989998. max x1 + x2
    // - xᵀCx, 10^-7 x1 + 10^-7 x2 <= 2: by hand the optimum is x1 = x2 = x with
    // 2x(1 + s) = 1, x = 1/(2 · 1.0002e-7) = 4999000.19996..., and the value
    // 2x - 2x²(1 + s) = x. Solved with 2c21 in place of c12 + c21, x2 would
    // come out 4999000.1999. Printed, c21 takes 14 characters, more than a
    // task file or a typed cell holds: it is set into the task read.
    QpTask task;
    ASSERT_TRUE(try_read("2 1\n 1 1\n 1 -.9999999\n -.9999999 1\n 0.0000001 0.0000001\n 2\n", &task));
    task.quadratic[1][0] = -0.99999989996;
    ASSERT_EQ(QP_MATRIX_OK, qp_matrix_verdict(task));
    solve_large(task);
    ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
    const Printed got = printed_results();
    EXPECT_EQ((std::vector<std::string>{"4999000.2000", "4999000.2000"}), got.x);
    EXPECT_EQ("4999000.2000", got.objective);
}

TEST_F(Exact, AFailedExactSolveIsSaidAsAFailureNeverAsAResult) {
    // From the slack basis the exact phase one can fail only by its step
    // limit. x <= 1 with -x <= -2 is contradictory and x <= 2 with -x <= -1
    // feasible (1 <= x <= 2): each takes one pivot (x enters) to show it,
    // so with no step allowed neither is decided. x <= 1 alone holds at
    // x = 0 with no step at all.
    const struct {
        const char *file;
        QpFeasibility no_step, unlimited;
    } cases[] = {
        {"1 2\n 1\n 1\n 1\n -1\n 1 -2\n", QP_UNDECIDED, QP_CONTRADICTORY},
        {"1 2\n 1\n 1\n 1\n -1\n 2 -1\n", QP_UNDECIDED, QP_FEASIBLE},
        {"1 1\n 1\n 1\n 1\n 1\n", QP_FEASIBLE, QP_FEASIBLE},
    };
    for (const auto &c : cases) {
        const QpTask task = read(c.file);
        EXPECT_EQ(c.no_step, qp_exact_feasibility(task, 0)) << c.file;
        EXPECT_EQ(c.unlimited, qp_exact_feasibility(task)) << c.file;
        EXPECT_EQ(c.unlimited == QP_FEASIBLE ? 1 : 0, qp_constraints_feasible(task)) << c.file;
    }
    // The report says such an end as a numerical failure of the solve.
    EXPECT_EQ(CONTRADICTORY, solve(cases[0].file).outcome);
    g_qp_work.outcome = QP_NUMERIC_FAILURE;
    EXPECT_EQ("Błąd numeryczny przy rozwiązywaniu zadania programowania kwadratowego"_mz, printed_results().outcome);
}

}  // namespace
