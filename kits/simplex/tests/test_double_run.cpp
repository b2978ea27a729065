#include "sx_simplex.h"
#include "sx_test_arrays.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// A tableau of up to 4 rows and 6 columns with its cost rows and basis.
struct Lp : SxTestArrays<5, 7> {
    Lp(int m, int n) { bind(m, n); }
    void row(int i, std::initializer_list<double> v) {
        int j = 0;
        for (double x : v) t[i][j++] = x;
    }
    // The tableau's entry as it stands (a pivot swaps rows in).
    double at(int i, int j) const { return tp[i][j]; }
    void search() {
        sx_reduced_costs(lp);
        sx_entering_column(lp);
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
    sx_reduced_costs(lp.lp);
    // d = f - f_B T: basis costs are 0 for f, so d = f. d' = g - (1, 0) T.
    EXPECT_DOUBLE_EQ(lp.d[1], 1);
    EXPECT_DOUBLE_EQ(lp.d[2], 2);
    EXPECT_DOUBLE_EQ(lp.da[1], -1);
    EXPECT_DOUBLE_EQ(lp.da[2], -1);
    EXPECT_EQ(lp.d[3], 0); EXPECT_EQ(lp.da[3], 0);
    EXPECT_EQ(lp.d[4], 0); EXPECT_EQ(lp.da[4], 0);
    EXPECT_DOUBLE_EQ(lp.lp.out.min_art_reduced, -1);
    // Only the basic columns have d' = 0; their d is 0.
    EXPECT_DOUBLE_EQ(lp.lp.out.min_reduced, 0);
    EXPECT_FALSE(sx_optimal(lp.lp));

    // Auxiliary phase: columns 1 and 2 tie on d' = -1, the higher one with a
    // positive entry enters; only row 1 has a positive entry in column 2.
    sx_entering_column(lp.lp);
    EXPECT_EQ(lp.lp.out.found, 1);
    EXPECT_EQ(lp.lp.out.enter, 2);
    EXPECT_EQ(lp.lp.out.leave, 1);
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
        EXPECT_FALSE(sx_optimal(lp.lp));
        EXPECT_EQ(lp.lp.out.found, c.found);
        if (c.found) {
            EXPECT_EQ(lp.lp.out.enter, c.enter);
            EXPECT_EQ(lp.lp.out.leave, c.leave);
        }
    }
}

TEST(SimplexCore, OptimalityBound) {
    // A reduced cost is judged against the terms summed into it, never
    // against the size of the rest of its cost row: 1/50000 beside a cost
    // of 50000 is a true reduced cost. What a cancellation leaves within
    // the rounding of its terms is zero, and so is what lies below the
    // least magnitude.
    struct Case {
        const char *what;
        double cost, basic_cost, entry;  // column 1's cost; row 1's basic column's cost and column 1's entry there
        double scale;                    // the cost of column 3 (no entry)
        bool optimal;
    } cases[] = {
        {"zero", 0.0, 0, 1, 1, true},
        {"positive", 3.0, 0, 1, 1, true},
        {"below the least magnitude", -1e-260, 0, 1, 0, true},
        {"a small cost beside a large one", -2e-5, 0, 1, 5e4, false},
        {"a tiny cost alone", -1e-12, 0, 1, 0, false},
        {"a cancellation of 0.3 against 0.1 + 0.2", 0.3, 0.1 + 0.2, 1, 1, true},
        {"a true difference of large terms", 50000, 50000.01, 1, 1, false},
    };
    for (const Case &c : cases) {
        Lp lp(1, 3);
        lp.row(1, {1, c.entry, 1, 0});
        lp.f[1] = c.cost;
        lp.f[2] = c.basic_cost;
        lp.f[3] = c.scale;
        lp.basis[1] = 2;
        sx_reduced_costs(lp.lp);
        EXPECT_EQ(c.optimal, sx_optimal(lp.lp) != 0) << c.what;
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
        EXPECT_EQ(1, lp.lp.out.found);
        EXPECT_EQ(c.leave, lp.lp.out.leave) << c.small;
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
    EXPECT_EQ(lp.lp.out.found, 1);
    EXPECT_EQ(lp.lp.out.enter, 2);

    // With the artificial gone from the basis, only d counts among d' = 0.
    Lp lp2(1, 3);
    lp2.row(1, {1, 1, 1, 1});
    lp2.f[1] = -5; lp2.f[2] = -1;
    lp2.g[1] = 1;  // column 1 is an artificial that left the basis: d' = 1
    lp2.basis[1] = 3;
    lp2.search();
    EXPECT_DOUBLE_EQ(lp2.lp.out.min_reduced, -1);
    EXPECT_EQ(lp2.lp.out.found, 1);
    EXPECT_EQ(lp2.lp.out.enter, 2);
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
    EXPECT_EQ(lp.lp.out.enter, 2);  // the least reduced cost
    EXPECT_EQ(lp.lp.out.leave, 1);  // the lower row
    lp.lp.work.bland = true;
    lp.search();
    EXPECT_EQ(lp.lp.out.found, 1);
    EXPECT_EQ(lp.lp.out.enter, 1);
    EXPECT_EQ(lp.lp.out.leave, 2);

    // Under Bland's rule the lowest improving column decides: no positive
    // entry there means no pivot, whatever the other columns hold.
    Lp lp2(1, 3);
    lp2.row(1, {1, -1, 1, 1});
    lp2.f[1] = -1; lp2.f[2] = -5;
    lp2.basis[1] = 3;
    lp2.lp.work.bland = true;
    lp2.search();
    EXPECT_EQ(lp2.lp.out.found, 0);
}

TEST(SimplexRun, PivotKeepsUnitColumnsAndDropsALeavingArtificial) {
    // min -x1 - 2 x2, x1 + x2 <= 4 (slack 3), x1 + x2 >= 1 (surplus 4,
    // artificial 5): x2 = 4, objective -8. The artificial leaves on the way;
    // with drop_artificials its column is cleared, without it stays.
    for (int drop : {0, 1}) {
        Lp lp(2, 5);
        lp.row(1, {4, 1, 1, 1, 0, 0});
        lp.row(2, {1, 1, 1, 0, -1, 1});
        lp.f[1] = -1; lp.f[2] = -2;
        lp.g[5] = 1;
        lp.basis[1] = 3; lp.basis[2] = 5;
        lp.lp.in.drop_artificials = drop;
        ASSERT_EQ(SX_RUN_OPTIMAL, sx_run(lp.lp));
        double x2 = 0;
        for (int i = 1; i <= 2; ++i) {
            if (lp.basis[i] == 2) x2 = lp.at(i, 0);
            for (int k = 1; k <= 2; ++k) EXPECT_EQ(i == k ? 1.0 : 0.0, lp.at(k, lp.basis[i]));
        }
        EXPECT_EQ(4.0, x2);
        bool cleared = true;
        for (int i = 1; i <= 2; ++i) cleared = cleared && lp.at(i, 5) == 0.0;
        EXPECT_EQ(drop == 1, cleared) << drop;
    }
}

TEST(SimplexRun, EndsOfARun) {
    // Already optimal: no pivot.
    {
        Lp lp(2, 4);
        lp.row(1, {4, 1, 1, 1, 0});
        lp.row(2, {2, 1, -1, 0, 1});
        lp.f[1] = 1; lp.f[2] = 1;
        lp.basis[1] = 3; lp.basis[2] = 4;
        EXPECT_EQ(SX_RUN_OPTIMAL, sx_run(lp.lp));
        EXPECT_EQ(3, lp.basis[1]);
        EXPECT_EQ(4.0, lp.at(1, 0));
    }
    // The least reduced cost's column has no positive entry: no pivot.
    {
        Lp lp(1, 3);
        lp.row(1, {1, -1, 1, 1});
        lp.f[1] = -2; lp.f[2] = -1;
        lp.basis[1] = 3;
        EXPECT_EQ(SX_RUN_NO_PIVOT, sx_run(lp.lp));
    }
}

}  // namespace
