// Answers over the whole range of the fields: tasks whose coefficients run
// into the tens of thousands and bounds up to the largest a task takes,
// solved to the end and compared with an independent reference.
#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <optional>

#include "bb_fixture.h"

namespace {

class Numerics : public IntprogTest {
protected:
    // The incumbent's values and its value in the task's own sense.
    static std::vector<double> incumbent_x() {
        std::vector<double> x;
        for (int j = 1; j <= bb_task.n; ++j) x.push_back(node(bb_incumbent).x[j]);
        return x;
    }
};

TEST_F(Numerics, TasksWithLargeCoefficients) {
    // Each optimum worked out by hand: the equality row leaves one whole
    // (or, for case b, one admissible) point in the box.
    struct Case {
        const char *what;
        bool from_file, maximise;
        std::vector<double> c;
        std::vector<Row> rows;
        std::vector<double> lower, upper;
        std::vector<char> flags;
        std::vector<double> x;
        double value;
    } cases[] = {
        // 9213 x1 + 533 x2 = 56344 in whole numbers: 152 x1 = 379 (mod 533),
        // x1 = 6 and x2 = 2 alone in 0 ... 10.
        {"a: equality row, both integral (file ZLE.Z20)", true, true, {9549, 5691},
         {{{9213, 533}, '=', 56344}, {{8054, 8714}, '>', 60966}}, {0, 0}, {10, 10}, {}, {6, 2}, 68676},
        // x2 = (3565 x1 - 21126) / 44 lies in 0 ... 10 for x1 = 6 alone.
        {"b: equality row, x2 continuous", false, false, {5151, 6515},
         {{{7681, -1046}, '>', 36451}, {{3565, -44}, '=', 21126}, {{1080, 8390}, '>', 56784}}, {0, 0}, {10, 10},
         {'T', 'N'}, {6, 6}, 69996},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (k.from_file)
            read_task(k.maximise, k.c, k.rows, k.lower, k.upper, k.flags);
        else
            enter_task(k.maximise, k.c, k.rows, k.lower, k.upper, k.flags);
        EXPECT_EQ(-1, solve_to_the_end());
        ASSERT_EQ(1, bb_outcome);
        ASSERT_GE(bb_incumbent, 0);
        // Whole values exactly; a continuous one within its rounding.
        const std::vector<double> x = incumbent_x();
        for (size_t j = 0; j < k.x.size(); ++j) EXPECT_NEAR(k.x[j], x[j], 1e-12 * k.x[j]) << "x" << j + 1;
        EXPECT_EQ(k.x[0], x[0]);
        EXPECT_NEAR(k.value, bb_shown_value(bb_incumbent), 1e-12 * k.value);
    }
}

TEST_F(Numerics, ValueIsNeverTakenPastItsBound) {
    // max x1, x1 >= 1, 0 <= x1 <= 99999999999.9 (a new task's upper bound):
    // the root stops at the bound, a tenth short of a whole number; its
    // split leaves 99999999999 in the first child and nothing in the second.
    enter_task(true, {1}, {{{1}, '>', 1}}, {0}, {99999999999.9});
    EXPECT_EQ(-1, solve_to_the_end());
    EXPECT_EQ(0, node(0).status);
    EXPECT_EQ(99999999999.9, node(0).x[1]);
    EXPECT_EQ(2, bb_node_count);
    EXPECT_EQ(99999999999.0, node(1).upper[1]);
    EXPECT_EQ(1, node(1).status);
    EXPECT_EQ(-1, node(2).status);
    ASSERT_EQ(1, bb_outcome);
    ASSERT_EQ(1, bb_incumbent);
    EXPECT_EQ(99999999999.0, node(1).x[1]);
    EXPECT_EQ(99999999999.0, bb_shown_value(1));
}

TEST_F(Numerics, TypedBoundsAreTheWholeNumbersThemselves) {
    // The bounds of a split are whole numbers; one typed a few units off
    // is wrong however large the bound.
    struct Case {
        double typed, truth;
        int right;
    } cases[] = {{99999999999, 99999999999, 1}, {99999999950, 99999999999, 0}, {99999999998, 99999999999, 0},
                 {3, 3, 1}, {3.000001, 3, 0}, {0, 0, 1}, {1e-12, 0, 1}};
    for (const Case &c : cases) EXPECT_EQ(c.right, bb_bound_matches(c.typed, c.truth)) << c.typed;
}

// ---- Random tasks against a reference ----

using Q = mpq_class;

// A number of two decimals as the student typed it, exactly.
Q typed(double v) {
    Q q(static_cast<long>(std::llround(v * 100)), 100);
    q.canonicalize();
    return q;
}

// Solutions of a small square system (rows of coefficients and a
// right-hand side), exactly; nothing when it is singular.
std::optional<std::vector<Q>> solve_square(std::vector<std::vector<Q>> a) {
    const size_t k = a.size();
    for (size_t col = 0; col < k; ++col) {
        size_t p = col;
        while (p < k && sgn(a[p][col]) == 0) ++p;
        if (p == k) return std::nullopt;
        std::swap(a[p], a[col]);
        for (size_t i = 0; i < k; ++i) {
            if (i == col || sgn(a[i][col]) == 0) continue;
            const Q f = a[i][col] / a[col][col];
            for (size_t j = col; j <= k; ++j) a[i][j] -= f * a[col][j];
        }
    }
    std::vector<Q> x(k);
    for (size_t i = 0; i < k; ++i) x[i] = a[i][k] / a[i][i];
    return x;
}

struct Task {
    bool maximise;
    std::vector<double> c;
    std::vector<Row> rows;
    std::vector<double> lower, upper;
    std::vector<char> flags;
};

// The reference: every whole point of the integral variables' box, and for
// each the continuous variables' best vertex, found among all choices of
// as many tight constraints (rows and bounds) as there are continuous
// variables. The optimum in minimisation form, or nothing.
std::optional<Q> reference_optimum(const Task &t) {
    const size_t n = t.c.size();
    std::vector<size_t> whole, free;
    for (size_t j = 0; j < n; ++j) (t.flags[j] == 'T' ? whole : free).push_back(j);
    // Constraints as (coefficients, relation, right-hand side): the rows,
    // then both bounds of each continuous variable.
    struct Con {
        std::vector<Q> a;
        char rel;
        Q b;
    };
    std::vector<Con> cons;
    for (const Row &r : t.rows) {
        Con c{{}, r.rel, typed(r.b)};
        for (double a : r.a) c.a.push_back(typed(a));
        cons.push_back(c);
    }
    for (size_t j : free) {
        Con lo{std::vector<Q>(n, 0), '>', typed(t.lower[j])}, hi{std::vector<Q>(n, 0), '<', typed(t.upper[j])};
        lo.a[j] = hi.a[j] = 1;
        cons.push_back(lo);
        cons.push_back(hi);
    }
    const size_t k = free.size();
    std::optional<Q> best;
    std::vector<Q> x(n);
    std::vector<int> lo(whole.size()), hi(whole.size()), at(whole.size());
    for (size_t w = 0; w < whole.size(); ++w) {
        lo[w] = static_cast<int>(std::ceil(t.lower[whole[w]]));
        hi[w] = static_cast<int>(std::floor(t.upper[whole[w]]));
        if (lo[w] > hi[w]) return std::nullopt;
        at[w] = lo[w];
    }
    auto holds = [&](const Con &c) {
        Q lhs = 0;
        for (size_t j = 0; j < n; ++j) lhs += c.a[j] * x[j];
        return c.rel == '<' ? lhs <= c.b : c.rel == '>' ? lhs >= c.b : lhs == c.b;
    };
    auto consider = [&] {
        for (const Con &c : cons)
            if (!holds(c)) return;
        Q value = 0;
        for (size_t j = 0; j < n; ++j) value += typed(t.c[j]) * x[j];
        if (t.maximise) value = -value;
        if (!best || value < *best) best = value;
    };
    for (;;) {
        for (size_t w = 0; w < whole.size(); ++w) x[whole[w]] = at[w];
        // Every choice of k tight constraints among all of them.
        std::vector<size_t> pick(k);
        for (size_t i = 0; i < k; ++i) pick[i] = i;
        if (k == 0) consider();
        while (k > 0 && k <= cons.size()) {
            std::vector<std::vector<Q>> a(k, std::vector<Q>(k + 1));
            for (size_t i = 0; i < k; ++i) {
                const Con &c = cons[pick[i]];
                Q rhs = c.b;
                for (size_t w : whole) rhs -= c.a[w] * x[w];
                for (size_t f = 0; f < k; ++f) a[i][f] = c.a[free[f]];
                a[i][k] = rhs;
            }
            if (auto sol = solve_square(a)) {
                for (size_t f = 0; f < k; ++f) x[free[f]] = (*sol)[f];
                consider();
            }
            size_t i = k;
            while (i > 0 && pick[i - 1] == cons.size() - k + i - 1) --i;
            if (i == 0) break;
            ++pick[i - 1];
            for (size_t j = i; j < k; ++j) pick[j] = pick[j - 1] + 1;
        }
        size_t w = 0;
        while (w < whole.size() && at[w] == hi[w]) at[w] = lo[w], ++w;
        if (w == whole.size()) break;
        ++at[w];
    }
    return best;
}

TEST_F(Numerics, RandomTasksAgreeWithTheReference) {
    // Coefficients of either sign from 1 000 to 99 999.99, <=, >= and =
    // rows, mixed integrality, up to 6 variables and 5 rows, in boxes small
    // enough to enumerate. Rows are made through a chosen point so that
    // most tasks have solutions; equality rows often leave just one.
    // About 10 s in a debug build with the address sanitizer.
    uint64_t seed = 24;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 24) % range;
    };
    auto coefficient = [&] {
        const double v = static_cast<double>(100000 + next(9999999 - 100000 + 1)) / 100;
        return next(2) ? -v : v;
    };
    int optimal = 0, infeasible = 0, stopped = 0;
    constexpr int TASKS = 300;
    for (int n = 0; n < TASKS; ++n) {
        Task t;
        const size_t vars = 1 + next(6), rows = 1 + next(5);
        t.maximise = next(2);
        size_t continuous = 0;
        std::vector<double> point;
        for (size_t j = 0; j < vars; ++j) {
            t.c.push_back(coefficient());
            const bool whole = continuous == 2 || next(3) != 0;
            continuous += whole ? 0 : 1;
            t.flags.push_back(whole ? 'T' : 'N');
            const double lo = static_cast<double>(next(3));
            const double width = static_cast<double>(vars > 4 ? 1 + next(3) : 1 + next(5));
            t.lower.push_back(lo);
            t.upper.push_back(lo + width);
            point.push_back(lo + static_cast<double>(next(static_cast<uint64_t>(width) + 1)));
        }
        for (size_t i = 0; i < rows; ++i) {
            Row r;
            double at = 0;
            for (size_t j = 0; j < vars; ++j) {
                r.a.push_back(coefficient());
                at += r.a.back() * point[j];
            }
            const int kind = static_cast<int>(next(5));
            // Every fifth task's rows miss the point by their room: some
            // of those have no solution at all.
            const double room = static_cast<double>(next(2000000)) / 100 * (n % 5 == 4 ? -1 : 1);
            r.rel = kind == 0 ? '=' : kind <= 2 ? '<' : '>';
            r.b = std::nearbyint((r.rel == '=' ? at : r.rel == '<' ? at + room : at - room) * 100) / 100;
            t.rows.push_back(r);
        }
        SCOPED_TRACE(testing::Message() << "task " << n);
        if (n % 4 == 3)
            read_task(t.maximise, t.c, t.rows, t.lower, t.upper, t.flags);
        else
            enter_task(t.maximise, t.c, t.rows, t.lower, t.upper, t.flags);
        const int best = solve_to_the_end();
        const std::optional<Q> truth = reference_optimum(t);
        if (bb_incumbent >= 0) {
            // The answer keeps every row and bound, its integral variables
            // are whole, and its value is its objective.
            const BbNode &r = node(bb_incumbent);
            double value = 0;
            for (size_t j = 0; j < vars; ++j) {
                const double x = r.x[j + 1];
                EXPECT_GE(x, t.lower[j]) << "x" << j + 1;
                EXPECT_LE(x, t.upper[j]) << "x" << j + 1;
                if (t.flags[j] == 'T') {
                    EXPECT_EQ(std::nearbyint(x), x) << "x" << j + 1;
                }
                value += t.c[j] * x;
            }
            for (size_t i = 0; i < rows; ++i) {
                const Row &row = t.rows[i];
                double lhs = 0, size = std::fabs(row.b);
                for (size_t j = 0; j < vars; ++j) {
                    lhs += row.a[j] * r.x[j + 1];
                    size = std::max(size, std::fabs(row.a[j] * r.x[j + 1]));
                }
                const double off = row.rel == '<' ? lhs - row.b : row.rel == '>' ? row.b - lhs : std::fabs(lhs - row.b);
                EXPECT_LE(off, 1e-9 * size) << "row " << i + 1;
            }
            EXPECT_NEAR(value, bb_shown_value(bb_incumbent), 1e-9 * std::fabs(value));
        }
        if (best >= 0) {
            // Stopped at the limit of records: what was found is no better
            // than the optimum.
            ++stopped;
            if (bb_incumbent >= 0) {
                ASSERT_TRUE(truth.has_value());
                EXPECT_GE(node(bb_incumbent).objective, truth->get_d() - 1e-9 * std::fabs(truth->get_d()));
            }
            continue;
        }
        if (!truth) {
            ++infeasible;
            EXPECT_EQ(-1, bb_incumbent) << "a solution where there is none";
            continue;
        }
        ++optimal;
        ASSERT_GE(bb_incumbent, 0) << "no solution where the optimum is " << truth->get_d();
        const double want = truth->get_d();
        EXPECT_NEAR(want, node(bb_incumbent).objective, 1e-9 * std::max(1.0, std::fabs(want)));
    }
    // The mix the generator aims at.
    EXPECT_GT(optimal, TASKS / 2);
    EXPECT_GT(infeasible, 5);
    EXPECT_LT(stopped, TASKS / 20);
}

}  // namespace
