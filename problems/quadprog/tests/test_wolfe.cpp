// The substitute problem, the ranking of entering candidates with the
// partner rule, the pivot, and whole solves compared with hand computation
// and with an independent solver (every face of the feasible set tried).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qp_test_task.h"
#include "quadprog.h"
#include "textshell.h"

namespace {

// A task in doubles, put straight into the program's record.
struct DoubleTask {
    int m, n;
    std::vector<double> p;
    std::vector<std::vector<double>> C, A;
    std::vector<double> b;
};

QpTask make(const DoubleTask &t) {
    QpTask q{};
    q.constraint_count = static_cast<int16_t>(t.m);
    q.variable_count = static_cast<int16_t>(t.n);
    for (int j = 0; j < t.n; ++j) {
        q.linear[j] = t.p[j];
        for (int k = 0; k < t.n; ++k) q.quadratic[j][k] = t.C[j][k];
    }
    for (int i = 0; i < t.m; ++i) {
        for (int j = 0; j < t.n; ++j) q.constraints[i][j] = t.A[i][j];
        q.rhs[i] = t.b[i];
    }
    return q;
}

// The method as the large-task solve runs it: no screen, no report. 1
// unless the iteration cap stopped it.
int run_final(const QpTask &task) {
    g_solve_mode = QP_MODE_LARGE;
    qp_build_substitute(task, 0);
    int limited = 0;
    qp_iterate(&limited);
    qp_finish(task, limited);
    return limited ? 0 : 1;
}

class Wolfe : public QpTest {
protected:
    void SetUp() override {
        QpTest::SetUp();
        g_solve_mode = TS_MODE_CONVERSATIONAL;
    }
    void TearDown() override { g_qp_iteration_limit = QP_ITERATION_LIMIT; }

    static QpTask committed(const DoubleTask &t) {
        *g_qp_committed = make(t);
        return *g_qp_committed;
    }
    static double at(int row, int col) { return g_qp_sub->tableau[row][col]; }
    static double rhs(int row) { return g_qp_sub->tableau[row][g_qp_sub->column_count]; }
    static std::vector<double> row_of(int row) {
        std::vector<double> v;
        for (int j = 0; j <= g_qp_sub->column_count; ++j) v.push_back(at(row, j));
        return v;
    }
    static std::vector<int> basis() {
        return std::vector<int>(g_qp_sub->basis, g_qp_sub->basis + g_qp_sub->row_count);
    }
    static void allow_all() {
        for (int j = 0; j <= QP_MAX_COLUMNS; ++j) g_qp_work.allowed[j] = j < g_qp_sub->column_count;
    }
    // Puts a tableau in place: rows of coefficients with the right-hand side
    // last, the basis and the indices.
    static void set_tableau(int m, int n, const std::vector<std::vector<double>> &rows, const std::vector<int> &base,
                            const std::vector<double> &index) {
        QpSubstitute &s = *g_qp_sub;
        std::memset(s.tableau, 0, sizeof s.tableau);
        s.row_count = static_cast<int16_t>(rows.size());
        s.column_count = static_cast<int16_t>(index.size());
        s.group_counts[QP_GROUP_X] = static_cast<int16_t>(n);
        s.group_counts[QP_GROUP_XS] = static_cast<int16_t>(m);
        s.group_counts[QP_GROUP_Y] = static_cast<int16_t>(m);
        s.group_counts[QP_GROUP_YS] = static_cast<int16_t>(n);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t j = 0; j < rows[r].size(); ++j) s.tableau[r][j] = rows[r][j];
            s.basis[r] = static_cast<int16_t>(base[r]);
        }
        for (size_t j = 0; j < index.size(); ++j) s.index[j] = index[j];
        qp_measure_substitute();
    }
    struct Ranked {
        int column;
        std::vector<int> rows;
        bool operator==(const Ranked &o) const { return column == o.column && rows == o.rows; }
    };
    static std::vector<Ranked> ranked() {
        qp_rank_candidates();
        std::vector<Ranked> out;
        for (int k = 0; k < g_qp_work.candidate_count; ++k)
            out.push_back({g_qp_work.candidates[k],
                           std::vector<int>(g_qp_work.leaving_rows[k],
                                            g_qp_work.leaving_rows[k] + g_qp_work.candidate_rows[k])});
        return out;
    }
};

// max 4x1 + 6x2 - x1² - x2², x1 + x2 <= 2. By hand: the constraint binds,
// 4 - 2x1 = y = 6 - 2x2, so x = (0.5, 1.5), y = 3 and the value is
// 2 + 9 - 0.25 - 2.25 = 8.5.
const DoubleTask FIRST = {1, 2, {4, 6}, {{1, 0}, {0, 1}}, {{1, 1}}, {2}};

// max -3x1 + 5x2 - 2(x1 + x2)², -x1 <= 4. By hand: x1 = 0 (its gradient
// -3 - 4(x1 + x2) stays negative), 5 - 4x2 = 0, so x2 = 1.25 and the value
// 6.25 - 3.125 = 3.125.
const DoubleTask BLOCKED = {1, 2, {-3, 5}, {{2, 2}, {2, 2}}, {{-1, 0}}, {4}};

TEST_F(Wolfe, TheSubstituteProblemOfAFirstTask) {
    committed(FIRST);
    qp_build_substitute(*g_qp_committed, 0);
    // Columns x1 x2 x'1 y1 y'1 y'2 w1 w2 | b. Row 0: x1 + x2 + x'1 = 2;
    // rows 1, 2: 2Cx + Aᵀy - y' = p with p >= 0, so each gets its w.
    EXPECT_EQ(8, g_qp_sub->column_count);
    EXPECT_EQ(3, g_qp_sub->row_count);
    EXPECT_EQ((std::vector<double>{1, 1, 1, 0, 0, 0, 0, 0, 2}), row_of(0));
    EXPECT_EQ((std::vector<double>{2, 0, 0, 1, -1, 0, 1, 0, 4}), row_of(1));
    EXPECT_EQ((std::vector<double>{0, 2, 0, 1, 0, -1, 0, 1, 6}), row_of(2));
    EXPECT_EQ((std::vector<int>{2, 6, 7}), basis());
    const char *names[] = {"x (1)", "x (2)", "x'(1)", "y (1)", "y'(1)", "y'(2)", "w (1)", "w (2)"};
    for (int j = 0; j < 8; ++j) {
        EXPECT_STREQ(names[j], g_qp_sub->names[j]);
        EXPECT_EQ(j >= 6 ? 1.0 : 0.0, g_qp_sub->cost[j]);
    }
    EXPECT_EQ((std::vector<int16_t>{2, 1, 1, 2, 0, 2}),
              std::vector<int16_t>(g_qp_sub->group_counts, g_qp_sub->group_counts + QP_GROUPS));
    // c_j - z_j with w1 and w2 basic at cost 1: minus the sum of rows 1, 2.
    qp_first_indices();
    const double index[] = {-2, -2, 0, -2, 1, 1, 0, 0};
    for (int j = 0; j < 8; ++j) EXPECT_EQ(index[j], g_qp_sub->index[j]) << j;
}

TEST_F(Wolfe, SignsAndArtificialVariables) {
    struct Case {
        const char *what;
        DoubleTask task;
        int columns;
        std::vector<std::vector<double>> rows;  // right-hand side last
        std::vector<int> basis;
        std::vector<std::string> artificial_names;
    } cases[] = {
        // Columns x x' y y' | rhs, then artificial ones.
        {"nothing to drive out: w1 replaces y'1 in the first gradient row",
         {1, 1, {-2}, {{1}}, {{2}}, {4}},
         5,
         {{2, 1, 0, 0, 0, 4}, {-2, 0, -2, 1, 1, 2}},
         {1, 4},
         {"w (1)"}},
        {"a negative b negates the constraint row, which gets a v",
         {1, 1, {2}, {{1}}, {{1}}, {-3}},
         6,
         {{-1, -1, 0, 0, 1, 0, 3}, {2, 0, 1, -1, 0, 1, 2}},
         {4, 5},
         {"v (1)", "w (1)"}},
        {"p = 0 counts as non-negative: its row gets a w",
         {1, 1, {0}, {{1}}, {{1}}, {5}},
         5,
         {{1, 1, 0, 0, 0, 5}, {2, 0, 1, -1, 1, 0}},
         {1, 4},
         {"w (1)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        committed(c.task);
        qp_build_substitute(*g_qp_committed, 0);
        ASSERT_EQ(c.columns, g_qp_sub->column_count);
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(c.rows[r], row_of(static_cast<int>(r))) << r;
        EXPECT_EQ(c.basis, basis());
        for (size_t k = 0; k < c.artificial_names.size(); ++k) {
            EXPECT_EQ(c.artificial_names[k], g_qp_sub->names[4 + k]);
            EXPECT_EQ(1.0, g_qp_sub->cost[4 + k]);
        }
        for (int j = 0; j < 4; ++j) EXPECT_EQ(0.0, g_qp_sub->cost[j]);
        // Negated zeros would show as "-0.0".
        for (int r = 0; r < g_qp_sub->row_count; ++r)
            for (int j = 0; j <= g_qp_sub->column_count; ++j)
                if (at(r, j) == 0.0) {
                    EXPECT_FALSE(std::signbit(at(r, j))) << r << "," << j;
                }
    }
}

TEST_F(Wolfe, EveryColumnOfTheLargestSteppedTaskIsNamed) {
    // m = n = 5, every b negative and every p positive: all ten rows need
    // an artificial variable, so the table has 20 + 10 columns.
    DoubleTask t{5, 5, {}, {}, {}, {}};
    for (int i = 0; i < 5; ++i) {
        t.p.push_back(1);
        t.b.push_back(-1);
        t.C.push_back(std::vector<double>(5, 0.0));
        t.C[i][i] = 1;
        t.A.push_back(std::vector<double>(5, -1.0));
    }
    committed(t);
    qp_build_substitute(*g_qp_committed, 0);
    ASSERT_EQ(30, g_qp_sub->column_count);
    EXPECT_STREQ("y'(5)", g_qp_sub->names[19]);
    EXPECT_STREQ("v (5)", g_qp_sub->names[24]);
    EXPECT_STREQ("w (1)", g_qp_sub->names[25]);
    EXPECT_STREQ("w (5)", g_qp_sub->names[29]);
    // Negated rows: every right-hand side is +1.
    for (int r = 0; r < 10; ++r) EXPECT_EQ(1.0, rhs(r)) << r;
    // A large task names only x, with two digits.
    qp_build_substitute(*g_qp_committed, 1);
    EXPECT_STREQ("x( 5)", g_qp_sub->names[4]);
    EXPECT_STREQ("", g_qp_sub->names[5]);
}

TEST_F(Wolfe, RankingFollowsIndicesRatiosAndPartners) {
    struct Case {
        const char *what;
        int m, n;
        std::vector<std::vector<double>> rows;
        std::vector<int> basis;
        std::vector<double> index;
        std::vector<Ranked> expected;
    } cases[] = {
        {"exact tie 2/1 = 4/2: both rows may leave",
         1, 2,
         {{1, 1, 1, 0, 0, 0, 0, 0, 2}, {2, 0, 0, 1, -1, 0, 1, 0, 4}, {0, 2, 0, 1, 0, -1, 0, 1, 6}},
         {2, 6, 7},
         {-2, -2, 0, -2, 1, 1, 0, 0},
         // y1's partner x'1 is basic in row 0, where y1 has 0.
         {{0, {0, 1}}, {1, {0}}, {3, {}}}},
        // The first task after two pivots (x1 for x'1, y1 for w1), by hand:
        // x'1's partner y1 is basic in row 1 with entry -2, y'1's partner
        // x1 in row 0 with entry 0: both are barred; x2 enters for w2.
        {"partners basic with the wrong entry bar the column",
         1, 2,
         {{1, 1, 1, 0, 0, 0, 0, 0, 2}, {0, -2, -2, 1, -1, 0, 1, 0, 0}, {0, 4, 2, 0, 1, -1, -1, 1, 6}},
         {0, 3, 7},
         {0, -4, -2, 0, -1, 1, 2, 0},
         {{1, {2}}, {2, {}}, {4, {}}}},
        // Columns x x' y y' w; x's partner y' is basic in row 1.
        {"the partner's row ties with the minimum: only it leaves",
         1, 1,
         {{1, 1, 0, 0, 0, 2}, {2, 0, 1, 1, 0, 4}},
         {1, 3},
         {-1, 0, 0, 0, 0},
         {{0, {1}}}},
        {"the partner's row is above the minimum: barred",
         1, 1,
         {{1, 1, 0, 0, 0, 2}, {2, 0, 1, 1, 0, 6}},
         {1, 3},
         {-1, 0, 0, 0, 0},
         {{0, {}}}},
        {"no positive entry: barred; equal indices, the lower column first",
         1, 1,
         {{-1, 1, 0, 0, 1, 2}, {0, 0, 1, 1, 0, 3}},
         {4, 3},
         {-3, 0, -3, 0, 0},
         {{0, {}}, {2, {1}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set_tableau(c.m, c.n, c.rows, c.basis, c.index);
        EXPECT_EQ(c.expected, ranked());
    }
}

TEST_F(Wolfe, APivot) {
    // Columns x x' y y' w. Pivot on row 1, column 0 (entry 2): row 1 is
    // divided by 2, row 0 loses 1/2 of it; the index of column j drops by
    // index_0 * row1_j / 2 = -(-4) * row1_j / 2.
    set_tableau(1, 1, {{1, 1, 0, 0, 0, 3}, {2, 0, 1, -1, 1, 4}}, {1, 4}, {-4, 0, -1, 1, 0});
    qp_pivot(1, 0);
    EXPECT_EQ((std::vector<double>{0, 1, -0.5, 0.5, -0.5, 1}), row_of(0));
    EXPECT_EQ((std::vector<double>{1, 0, 0.5, -0.5, 0.5, 2}), row_of(1));
    const double index[] = {0, 0, 1, -1, 2};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(index[j], g_qp_sub->index[j]) << j;

    // An index left over by rounding becomes 0: -0.3 + 3 (0.1 + 0.2) / 3 is
    // 0 but for rounding, 5.6e-17 beside terms of 0.3. Tableau entries
    // never become 0.
    set_tableau(1, 1, {{1, 1, 0, 0, 0, 3}, {3, 0, 0.1 + 0.2, -1, 1, 4}}, {1, 4}, {-3, 0, -0.3, 1, 0});
    qp_pivot(1, 0);
    EXPECT_EQ(0.0, g_qp_sub->index[2]);
    EXPECT_NE(0.0, at(1, 2));
    // A small index made of terms as small is no rounding: 3e-12 + 1e-13.
    set_tableau(1, 1, {{1, 1, 0, 0, 0, 3}, {3, 0, 1e-13, -1, 1, 4}}, {1, 4}, {-3, 0, 3e-12, 1, 0});
    qp_pivot(1, 0);
    EXPECT_DOUBLE_EQ(3.1e-12, g_qp_sub->index[2]);
}

// ------------------------------------------------ solutions checked

// The independent solver: every set of active constraints (rows of Ax <= b
// and x_j >= 0) gives the stationary point of the objective on that face;
// the best feasible one is the optimum of a bounded convex programme.
struct Reference {
    bool feasible = false;
    double value = -HUGE_VAL;
    std::vector<double> x;
};

bool solve_linear(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double> *x) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) < 1e-9) return false;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    x->resize(n);
    for (size_t i = 0; i < n; ++i) (*x)[i] = b[i] / a[i][i];
    return true;
}

Reference reference(const DoubleTask &t) {
    const int m = t.m, n = t.n, all = m + n;
    // Constraint k: g_k x <= h_k.
    auto g = [&](int k, int j) { return k < m ? t.A[k][j] : (k - m == j ? -1.0 : 0.0); };
    auto h = [&](int k) { return k < m ? t.b[k] : 0.0; };
    Reference best;
    for (int mask = 0; mask < (1 << all); ++mask) {
        std::vector<int> active;
        for (int k = 0; k < all; ++k)
            if (mask & (1 << k)) active.push_back(k);
        if (static_cast<int>(active.size()) > n) continue;
        const size_t size = static_cast<size_t>(n) + active.size();
        std::vector<std::vector<double>> a(size, std::vector<double>(size, 0.0));
        std::vector<double> rhs(size, 0.0), sol;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) a[i][j] = 2 * t.C[i][j];
            for (size_t k = 0; k < active.size(); ++k) a[i][n + k] = g(active[k], i);
            rhs[i] = t.p[i];
        }
        for (size_t k = 0; k < active.size(); ++k) {
            for (int j = 0; j < n; ++j) a[n + k][j] = g(active[k], j);
            rhs[n + k] = h(active[k]);
        }
        if (!solve_linear(a, rhs, &sol)) continue;
        bool ok = true;
        for (int k = 0; k < all && ok; ++k) {
            double lhs = 0;
            for (int j = 0; j < n; ++j) lhs += g(k, j) * sol[j];
            ok = lhs <= h(k) + 1e-9;
        }
        if (!ok) continue;
        double value = 0;
        for (int i = 0; i < n; ++i) {
            value += t.p[i] * sol[i];
            for (int j = 0; j < n; ++j) value -= sol[i] * t.C[i][j] * sol[j];
        }
        best.feasible = true;
        if (value > best.value) {
            best.value = value;
            best.x.assign(sol.begin(), sol.begin() + n);
        }
    }
    return best;
}

TEST_F(Wolfe, OptimaOfSmallProgrammesAgreeWithHandComputation) {
    struct Case {
        const char *what;
        DoubleTask task;
        std::vector<double> x;
        double value;
    } cases[] = {
        {"the first task", FIRST, {0.5, 1.5}, 8.5},
        {"a blocked partner on the way", BLOCKED, {0, 1.25}, 3.125},
        // max sum (2j x_j - x_j²), sum x <= 12: x_j = (2j - y)/2 on the
        // positive ones; with x1 = 0, (40 - 5y)/2 = 12 gives y = 3.2, and
        // x1's gradient 2 - 3.2 < 0 keeps it at 0. Value 116 - 38.8.
        {"six variables, one binding constraint",
         {1, 6, {2, 4, 6, 8, 10, 12}, {}, {{1, 1, 1, 1, 1, 1}}, {12}},
         {0, 0.4, 1.4, 2.4, 3.4, 4.4},
         77.2},
        // max x1 + x2 - x1² - x2²: the unconstrained top (0.5, 0.5) is
        // feasible, the constraints stay slack. Value 0.5.
        {"an interior optimum", {2, 2, {1, 1}, {{1, 0}, {0, 1}}, {{1, 1}, {1, -1}}, {5, 3}}, {0.5, 0.5}, 0.5},
        // p < 0 throughout: x = 0 is optimal at once (the forced w1 leaves
        // in one pivot). Value 0.
        {"nothing to gain", {1, 1, {-2}, {{1}}, {{2}}, {4}}, {0}, 0},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.task.C.empty()) {
            c.task.C.assign(c.task.n, std::vector<double>(c.task.n, 0.0));
            for (int i = 0; i < c.task.n; ++i) c.task.C[i][i] = 1;
        }
        committed(c.task);
        ASSERT_EQ(1, run_final(*g_qp_committed));
        ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
        EXPECT_EQ(1, g_qp_work.feasible);
        for (int j = 0; j < c.task.n; ++j) EXPECT_NEAR(c.x[j], g_qp_work.solution[j], 1e-9) << j;
        EXPECT_NEAR(c.value, g_qp_work.objective, 1e-9);
        const Reference ref = reference(c.task);
        ASSERT_TRUE(ref.feasible);
        EXPECT_NEAR(ref.value, g_qp_work.objective, 1e-9);
    }
}

TEST_F(Wolfe, RandomConvexProgrammesAgreeWithTheReference) {
    std::mt19937 random(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int solved = 0, infeasible = 0;
    for (int trial = 0; trial < 300; ++trial) {
        DoubleTask t;
        t.n = pick(1, 3);
        t.m = pick(1, 2);
        // C = BᵀB is semidefinite; the last row sum x <= 8 keeps every
        // programme bounded.
        std::vector<std::vector<int>> B(t.n, std::vector<int>(t.n));
        for (auto &row : B)
            for (int &v : row) v = pick(-1, 2);
        t.C.assign(t.n, std::vector<double>(t.n, 0.0));
        for (int i = 0; i < t.n; ++i)
            for (int j = 0; j < t.n; ++j)
                for (int k = 0; k < t.n; ++k) t.C[i][j] += B[k][i] * B[k][j];
        for (int j = 0; j < t.n; ++j) t.p.push_back(pick(-4, 8));
        for (int i = 0; i < t.m; ++i) {
            t.A.emplace_back();
            for (int j = 0; j < t.n; ++j) t.A.back().push_back(pick(-2, 3));
            t.b.push_back(pick(-3, 6));
        }
        t.A.push_back(std::vector<double>(t.n, 1.0));
        t.b.push_back(8);
        ++t.m;

        SCOPED_TRACE(trial);
        committed(t);
        run_final(*g_qp_committed);
        const Reference ref = reference(t);
        const int outcome = g_qp_work.outcome;
        if (!ref.feasible) {
            EXPECT_EQ(QP_INFEASIBLE, outcome);
            ++infeasible;
            continue;
        }
        // A feasible programme is never called contradictory; when the
        // method finds a solution it is the optimum.
        ASSERT_NE(QP_INFEASIBLE, outcome);
        ASSERT_NE(QP_LIMIT_REACHED, outcome);
        if (outcome != QP_SOLVED) continue;
        ++solved;
        EXPECT_NEAR(ref.value, g_qp_work.objective, 1e-7 * std::max(1.0, std::fabs(ref.value)));
        double check = 0;
        for (int i = 0; i < t.n; ++i) {
            EXPECT_GE(g_qp_work.solution[i], 0.0);
            check += t.p[i] * g_qp_work.solution[i];
            for (int j = 0; j < t.n; ++j) check -= g_qp_work.solution[i] * t.C[i][j] * g_qp_work.solution[j];
        }
        EXPECT_NEAR(check, g_qp_work.objective, 1e-9 * std::max(1.0, std::fabs(check)));
        for (int i = 0; i < t.m; ++i) {
            double lhs = 0;
            for (int j = 0; j < t.n; ++j) lhs += t.A[i][j] * g_qp_work.solution[j];
            EXPECT_LE(lhs, t.b[i] + 1e-9);
        }
    }
    // The sample must exercise both sides.
    EXPECT_GT(solved, 150);
    EXPECT_GT(infeasible, 5);
}

TEST_F(Wolfe, WhenNoArtificialVariableCanLeaveTheOutcomeSaysWhy) {
    struct Case {
        const char *what;
        DoubleTask task;
        int outcome;
    } cases[] = {
        // x1 + x2 <= 1 and x1 + x2 >= 3.
        {"contradictory constraints", {2, 2, {1, 1}, {{1, 0}, {0, 1}}, {{1, 1}, {-1, -1}}, {1, -3}}, QP_INFEASIBLE},
        // 1 <= x <= 5, max -2x - x²: the optimum is x = 1 (value -3), but
        // x's partner y' is basic with entry -2 and nothing else can enter.
        {"a feasible task the method cannot solve", {2, 1, {-2}, {{1}}, {{-1}, {1}}, {-1, 5}}, QP_NOT_FOUND},
        // max x with -x <= 1: unbounded.
        {"an unbounded task", {1, 1, {1}, {{0}}, {{-1}}, {1}}, QP_NOT_FOUND},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        committed(c.task);
        run_final(*g_qp_committed);
        EXPECT_EQ(c.outcome, g_qp_work.outcome);
        EXPECT_EQ(0, g_qp_work.feasible);
    }
}

TEST_F(Wolfe, TheIterationCapStopsTheMethod) {
    // The first task needs three pivots (by hand: x1 for x'1, y1 for w1, x2
    // for w2). The cap stops the shown run, and the exact run that goes on
    // from its table has a cap of its own: 1 + 1 pivots leave it short, 2 +
    // 1 reach the solution, 3 need no exact step.
    struct Case {
        int limit;
        int shown_run_capped;
        int outcome;
    } cases[] = {{1, 1, QP_LIMIT_REACHED}, {2, 1, QP_SOLVED}, {3, 0, QP_SOLVED}};
    for (const Case &c : cases) {
        g_qp_iteration_limit = c.limit;
        committed(FIRST);
        EXPECT_EQ(c.shown_run_capped, 1 - run_final(*g_qp_committed)) << c.limit;
        EXPECT_EQ(c.outcome, g_qp_work.outcome) << c.limit;
        if (c.outcome == QP_SOLVED) {
            EXPECT_EQ(8.5, g_qp_work.objective) << c.limit;
        }
    }
}

TEST_F(Wolfe, FeasibilityOfTheConstraintsAlone) {
    struct Case {
        DoubleTask task;
        int feasible;
    } cases[] = {
        {{1, 1, {0}, {{0}}, {{1}}, {2}}, 1},
        {{1, 1, {0}, {{0}}, {{1}}, {-1}}, 0},      // x <= -1
        {{1, 1, {0}, {{0}}, {{-1}}, {-2}}, 1},     // x >= 2
        {{2, 1, {0}, {{0}}, {{-1}, {1}}, {-2, 1}}, 0},  // 2 <= x <= 1
        {{2, 2, {0, 0}, {{0, 0}, {0, 0}}, {{-1, -1}, {1, -1}}, {-4, -1}}, 1},  // x1 + x2 >= 4, x2 >= x1 + 1
    };
    for (const Case &c : cases) EXPECT_EQ(c.feasible, qp_constraints_feasible(make(c.task)));
}

}  // namespace
