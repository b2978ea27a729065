#include "gm_simplex_core.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// A tableau of up to 4 rows and 6 columns bound to the solver's globals.
struct Lp {
    double rows[5][7] = {};
    double *ptr[5];
    double f[7] = {}, g[7] = {}, d[7] = {}, da[7] = {};
    int16_t basis[5] = {};

    Lp(int m, int n) {
        for (int i = 0; i < 5; ++i) ptr[i] = rows[i];
        gm_lp_rows = static_cast<int16_t>(m);
        gm_lp_cols = static_cast<int16_t>(n);
        gm_lp_tableau = ptr;
        gm_lp_cost = f;
        gm_lp_art_cost = g;
        gm_lp_reduced = d;
        gm_lp_art_reduced = da;
        gm_lp_basis = basis;
        gm_lp_eps_cost = GM_LP_EPS_COST_DEFAULT;
        gm_lp_eps_pivot = GM_LP_EPS_PIVOT_DEFAULT;
        gm_lp_eps_ratio = GM_LP_EPS_RATIO_DEFAULT;
    }
    void row(int i, std::initializer_list<double> v) {
        int j = 0;
        for (double x : v) rows[i][j++] = x;
    }
    void search() {
        gm_simplex_reduced_costs();
        gm_simplex_entering_column();
    }
};

TEST(SimplexCore, ReducedCostsOfBothCostRows) {
    // min x1 + 2 x2 with x1 + x2 + a1 = 4 (a1 artificial) and x1 - x2 + s2 = 1.
    Lp lp(2, 4);
    lp.row(1, {4, 1, 1, 1, 0});
    lp.row(2, {1, 1, -1, 0, 1});
    lp.f[1] = 1; lp.f[2] = 2;
    lp.g[3] = 1;
    lp.basis[1] = 3; lp.basis[2] = 4;
    gm_simplex_reduced_costs();
    // d = f - f_B T: basis costs are 0 for f, so d = f. d' = g - (1, 0) T.
    EXPECT_DOUBLE_EQ(lp.d[1], 1);
    EXPECT_DOUBLE_EQ(lp.d[2], 2);
    EXPECT_DOUBLE_EQ(lp.da[1], -1);
    EXPECT_DOUBLE_EQ(lp.da[2], -1);
    EXPECT_EQ(lp.d[3], 0); EXPECT_EQ(lp.da[3], 0);
    EXPECT_EQ(lp.d[4], 0); EXPECT_EQ(lp.da[4], 0);
    EXPECT_DOUBLE_EQ(gm_lp_min_art_reduced, -1);
    // Only the basic columns have d' = 0; their d is 0.
    EXPECT_DOUBLE_EQ(gm_lp_min_reduced, 0);
    EXPECT_FALSE(gm_simplex_optimal());

    // Auxiliary phase: columns 1 and 2 tie on d' = -1, the higher one with a
    // positive entry enters; only row 1 has a positive entry in column 2.
    gm_simplex_entering_column();
    EXPECT_EQ(gm_lp_found, 1);
    EXPECT_EQ(gm_lp_enter, 2);
    EXPECT_EQ(gm_lp_leave, 1);
}

TEST(SimplexCore, ChoiceRules) {
    struct Case {
        const char *what;
        double f1, f2;       // costs of columns 1 and 2 (columns 3, 4 basic slacks)
        double a11, a21;     // column 1 entries
        double a12, a22;     // column 2 entries
        double b1, b2;       // right-hand sides
        int found, enter, leave;
    };
    const Case cases[] = {
        {"equal least reduced costs: the higher column", -1, -1, 1, 1, 1, 2, 4, 4, 1, 2, 2},
        {"a tie within the tolerance is a tie", -1, -1 + 1e-12, 1, 1, 1, 2, 4, 4, 1, 2, 2},
        {"a clear least reduced cost wins", -2, -1, 1, 1, 1, 1, 4, 4, 1, 1, 1},
        {"equal least ratios: the lower row", -1, 0, 2, 1, 0, 0, 4, 2, 1, 1, 1},
        {"ratios equal within the tolerance: the lower row", -1, 0, 1, 1, 0, 0, 2, 2 - 1e-13, 1, 1, 1},
        {"the smaller ratio leaves", -1, 0, 1, 2, 0, 0, 4, 2, 1, 1, 2},
        {"least column has no positive entry: no pivot", -2, -1, -1, 0, 1, 1, 4, 4, 0, 0, 0},
        {"a tiny entry is no pivot element", -2, -1, 1e-13, -1, 1, 1, 4, 4, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Lp lp(2, 4);
        lp.row(1, {c.b1, c.a11, c.a12, 1, 0});
        lp.row(2, {c.b2, c.a21, c.a22, 0, 1});
        lp.f[1] = c.f1; lp.f[2] = c.f2;
        lp.basis[1] = 3; lp.basis[2] = 4;
        lp.search();
        EXPECT_FALSE(gm_simplex_optimal());
        EXPECT_EQ(gm_lp_found, c.found);
        if (c.found) {
            EXPECT_EQ(gm_lp_enter, c.enter);
            EXPECT_EQ(gm_lp_leave, c.leave);
        }
    }
}

TEST(SimplexCore, OptimalityBound) {
    // Column 1's reduced cost is its cost; column 3 (cost `scale`, no
    // entry) sets the size of the cost row. A reduced cost counts as zero
    // within the rounding of that size, or below the least magnitude.
    struct Case {
        double cost, scale;
        bool optimal;
    } cases[] = {{0.0, 1, true},    {3.0, 1, true},    {-1e-260, 0, true},  {-1e-12, 1, true},
                 {-1e-6, 1, false}, {-2e-5, 1, false}, {-1e-12, 0, false}, {-1e-5, 6e4, true},
                 {-1, 6e4, false}};
    for (const Case &c : cases) {
        Lp lp(1, 3);
        lp.row(1, {1, 1, 1, 0});
        lp.f[1] = c.cost;
        lp.f[3] = c.scale;
        lp.basis[1] = 2;
        gm_simplex_reduced_costs();
        EXPECT_EQ(c.optimal, gm_simplex_optimal() != 0) << c.cost << " against " << c.scale;
    }
}

TEST(SimplexCore, PivotElementsAreJudgedWithinTheirColumn) {
    // Row 1 holds a small entry of column 1 and the least ratio when that
    // entry counts; row 2 the column's large entry. 1e-6 beside 1e4 is a
    // true entry; 1e-13 beside 1 is a rounding of the large one.
    struct Case {
        double small, large;
        int leave;
    } cases[] = {{1e-6, 1e4, 1}, {1e-5, 99999.99, 1}, {1e-13, 1, 2}};
    for (const Case &c : cases) {
        Lp lp(2, 3);
        lp.row(1, {1e-9, c.small, 1, 0});
        lp.row(2, {1e6, c.large, 0, 1});
        lp.f[1] = -1;
        lp.basis[1] = 2; lp.basis[2] = 3;
        lp.search();
        EXPECT_EQ(1, gm_lp_found);
        EXPECT_EQ(c.leave, gm_lp_leave) << c.small;
    }
}

TEST(SimplexCore, AuxiliaryPhaseFirstThenOnlyColumnsWithZeroAuxiliaryCost) {
    // Artificial a in row 1 (column 3) already at 0 after the auxiliary phase;
    // column 1 has d' = +1 (it would bring infeasibility back) and the least d;
    // column 2 has d' = 0 and d < 0: it must enter.
    Lp lp(1, 3);
    lp.row(1, {0, -1, 1, 1});
    lp.f[1] = -5; lp.f[2] = -1;
    lp.g[3] = 1;
    lp.basis[1] = 3;
    lp.search();
    EXPECT_DOUBLE_EQ(lp.da[1], 1);
    EXPECT_DOUBLE_EQ(lp.da[2], -1);
    // d' of column 2 is -1: the auxiliary phase goes on with column 2.
    EXPECT_EQ(gm_lp_found, 1);
    EXPECT_EQ(gm_lp_enter, 2);

    // With the artificial gone from the basis, only d counts among d' = 0.
    Lp lp2(1, 3);
    lp2.row(1, {1, 1, 1, 1});
    lp2.f[1] = -5; lp2.f[2] = -1;
    lp2.g[1] = 1;  // column 1 is an artificial that left the basis: d' = 1
    lp2.basis[1] = 3;
    lp2.search();
    EXPECT_DOUBLE_EQ(gm_lp_min_reduced, -1);
    EXPECT_EQ(gm_lp_found, 1);
    EXPECT_EQ(gm_lp_enter, 2);
}

TEST(SimplexCore, BlandsRuleTakesTheLowestColumnAndBasicVariable) {
    // Columns 1 and 2 both improve, column 2 more; rows 1 and 2 tie on the
    // ratio, row 2 holding the lower basic column (3, against 4 in row 1).
    Lp lp(2, 4);
    lp.row(1, {2, 1, 1, 0, 1});
    lp.row(2, {2, 1, 1, 1, 0});
    lp.f[1] = -1; lp.f[2] = -3;
    lp.basis[1] = 4; lp.basis[2] = 3;
    lp.search();
    EXPECT_EQ(gm_lp_enter, 2);  // the least reduced cost
    EXPECT_EQ(gm_lp_leave, 1);  // the lower row
    gm_lp_bland = 1;
    lp.search();
    gm_lp_bland = 0;
    EXPECT_EQ(gm_lp_found, 1);
    EXPECT_EQ(gm_lp_enter, 1);
    EXPECT_EQ(gm_lp_leave, 2);

    // Under Bland's rule the lowest improving column decides: no positive
    // entry there means no pivot, whatever the other columns hold.
    Lp lp2(1, 3);
    lp2.row(1, {1, -1, 1, 1});
    lp2.f[1] = -1; lp2.f[2] = -5;
    lp2.basis[1] = 3;
    gm_lp_bland = 1;
    lp2.search();
    gm_lp_bland = 0;
    EXPECT_EQ(gm_lp_found, 0);
}

TEST(SimplexExact, SolvesFromTheStartOrFromAFeasibleBasis) {
    // min -x1 - x2, 3 x1 + x2 <= 9 (slack 3), x1 + 3 x2 = 11 (artificial
    // 4). By hand: x2 = (11 - x1) / 3 on the equality, 3 x1 + x2 = 9 gives
    // 8 x1 = 16: the vertex (2, 3), better than (0, 11/3). On the way the
    // tableau holds thirds, which no double holds; the end is exact.
    for (int warm : {0, 1}) {
        SCOPED_TRACE(warm);
        Lp lp(2, 4);
        lp.row(1, {9, 3, 1, 1, 0});
        lp.row(2, {11, 1, 3, 0, 1});
        lp.f[1] = -1; lp.f[2] = -1;
        lp.g[4] = 1;
        lp.basis[1] = 3; lp.basis[2] = 4;
        double start[3][5];
        double *start_rows[3] = {nullptr, start[1], start[2]};
        for (int i = 1; i <= 2; ++i)
            for (int j = 0; j <= 4; ++j) start[i][j] = lp.rows[i][j];
        const int16_t start_basis[3] = {0, 3, 4};
        if (warm) {
            // A feasible basis to start from: x2 in row 2, the slack in row 1
            // (x2 = 11/3, slack 9 - 11/3).
            lp.basis[2] = 2;
        }
        ASSERT_EQ(GM_EXACT_OPTIMAL, gm_simplex_exact(start_rows, start_basis, 1));
        double x[3] = {};
        for (int i = 1; i <= 2; ++i)
            if (lp.basis[i] <= 2) x[lp.basis[i]] = lp.rows[i][0];
        EXPECT_EQ(2.0, x[1]);
        EXPECT_EQ(3.0, x[2]);
        EXPECT_TRUE(gm_simplex_optimal());
        // The artificial has left and its column is cleared.
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(0.0, lp.rows[i][4]);
    }
}

TEST(SimplexExact, InfeasibleAndUnboundedProgrammes) {
    // x1 = 2 (artificial 2) and x1 + s = 1 (slack 3): no feasible point.
    {
        Lp lp(2, 3);
        lp.row(1, {2, 1, 1, 0});
        lp.row(2, {1, 1, 0, 1});
        lp.g[2] = 1;
        lp.basis[1] = 2; lp.basis[2] = 3;
        double start[3][4] = {{0}, {2, 1, 1, 0}, {1, 1, 0, 1}};
        double *rows[3] = {nullptr, start[1], start[2]};
        const int16_t basis[3] = {0, 2, 3};
        EXPECT_EQ(GM_EXACT_INFEASIBLE, gm_simplex_exact(rows, basis, 0));
    }
    // min -x1 with x1 - x2 + s = 1: x1 grows without end along x2.
    {
        Lp lp(1, 3);
        lp.row(1, {1, 1, -1, 1});
        lp.f[1] = -1;
        lp.basis[1] = 3;
        double start[2][4] = {{0}, {1, 1, -1, 1}};
        double *rows[2] = {nullptr, start[1]};
        const int16_t basis[2] = {0, 3};
        EXPECT_EQ(GM_EXACT_UNBOUNDED, gm_simplex_exact(rows, basis, 0));
    }
}

}  // namespace
