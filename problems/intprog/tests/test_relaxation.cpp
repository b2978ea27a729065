// The linear relaxation of a subproblem: how its tableau is built, what the
// simplex method finds, and how the result is judged.
#include <cmath>

#include "bb_fixture.h"

namespace {

class Relaxation : public IntprogTest {
protected:
    // Builds and solves the root of the committed task.
    static const BbNode &solve_root() {
        bb_start_tree();
        bb_solve_node(0);
        return node(0);
    }
    static double t(int i, int j) { return bb_simplex_tableau[i][j]; }
};

TEST_F(Relaxation, TableauHasSlackArtificialSurplusAndBoundRows) {
    // x1 + x2 <= 4, x1 - x2 = 1, x1 + 2 x2 >= 2, 1 <= x1 <= 5, 0 <= x2 <= 6.
    enter_task(false, {1, 1}, {{{1, 1}, '<', 4}, {{1, -1}, '=', 1}, {{1, 2}, '>', 2}}, {1, 0}, {5, 6});
    bb_start_tree();
    bb_current = bb_nodes[0];
    bb_load_node_lp();
    ASSERT_EQ(7, bb_lp_rows);
    ASSERT_EQ(12, bb_lp_cols);
    // Columns: 3 slack of row 1; 4 artificial of row 2; 5 artificial and
    // 6 surplus of row 3; 7, 8 and 9, 10 artificial and surplus of the
    // lower-bound rows; 11, 12 slacks of the upper-bound rows.
    const int basis[] = {0, 3, 4, 5, 7, 9, 11, 12};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(basis[i], bb_basis[i]) << "row " << i;
    for (int j = 1; j <= 12; ++j) {
        const bool artificial = j == 4 || j == 5 || j == 7 || j == 9;
        EXPECT_EQ(artificial ? 1.0 : 0.0, bb_artificial_row[j]) << "column " << j;
    }
    EXPECT_EQ(-1.0, t(3, 6));
    EXPECT_EQ(-1.0, t(4, 8));
    EXPECT_EQ(-1.0, t(5, 10));
    const double rhs[] = {0, 4, 1, 2, 1, 0, 5, 6};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(rhs[i], t(i, 0)) << "row " << i;
    // The variables stand in their bound rows.
    EXPECT_EQ(1.0, t(4, 1));
    EXPECT_EQ(1.0, t(5, 2));
    EXPECT_EQ(1.0, t(6, 1));
    EXPECT_EQ(1.0, t(7, 2));
    EXPECT_EQ(0.0, t(6, 2));
    EXPECT_EQ(1.0, bb_objective_row[1]);
    EXPECT_EQ(0.0, bb_objective_row[3]);
}

TEST_F(Relaxation, LargestTaskFillsTheTableau) {
    std::vector<double> c(20, 1.0), ones(20, 1.0), lower(20, 0.0), upper(20, 10.0);
    std::vector<Row> rows(20, Row{ones, '>', 1});
    enter_task(false, c, rows, lower, upper);
    bb_start_tree();
    bb_current = bb_nodes[0];
    bb_load_node_lp();
    EXPECT_EQ(BB_LP_ROWS, bb_lp_rows);
    EXPECT_EQ(BB_LP_COLS, bb_lp_cols);
}

TEST_F(Relaxation, RootsOfSmallTasks) {
    // Optima worked out by hand from the vertices of each feasible region.
    struct Case {
        const char *what;
        bool maximise;
        std::vector<double> c;
        std::vector<Row> rows;
        std::vector<double> lower, upper;
        std::vector<char> flags;
        int status;
        std::vector<double> x;
        double objective;  // minimisation form
    } cases[] = {
        {"two <= rows meet at (3, 1.5)", true, {5, 4}, {{{6, 4}, '<', 24}, {{1, 2}, '<', 6}}, {0, 0}, {10, 10}, {},
         0, {3, 1.5}, -21},
        {">= row, the cheaper variable at its bound", false, {2, 3}, {{{1, 1}, '>', 4}}, {0, 0}, {3, 3}, {}, 1,
         {3, 1}, 9},
        {"equality row", false, {1, 1}, {{{2, 4}, '=', 5}}, {0, 0}, {10, 10}, {}, 0, {0, 1.25}, 1.25},
        {"equal bounds fix a variable", true, {1, 1}, {{{1, 1}, '<', 5}}, {2, 0}, {2, 10}, {}, 1, {2, 3}, -5},
        {"bounds below the row's demand", false, {1, 1}, {{{1, 1}, '>', 5}}, {0, 0}, {2, 2}, {}, -1, {}, 0},
        {"integral variable fixed at 2.5", false, {1}, {{{1}, '<', 10}}, {2.5}, {2.5}, {}, -1, {}, 0},
        {"continuous variable fixed at 2.5", false, {1}, {{{1}, '<', 10}}, {2.5}, {2.5}, {'N'}, 1, {2.5}, 2.5},
        {"large bound reached through an artificial", true, {1}, {{{3.3}, '>', 5000.5}}, {0}, {123456}, {}, 1,
         {123456}, -123456},
    };
    for (const Case &k : cases) {
        enter_task(k.maximise, k.c, k.rows, k.lower, k.upper, k.flags);
        const BbNode &root = solve_root();
        ASSERT_EQ(k.status, root.status) << k.what;
        EXPECT_EQ(k.status == 0 ? 1 : 0, root.active) << k.what;
        if (k.status == -1) continue;
        for (size_t j = 0; j < k.x.size(); ++j) EXPECT_NEAR(k.x[j], root.x[j + 1], 1e-9) << k.what << " x" << j + 1;
        EXPECT_NEAR(k.objective, root.objective, 1e-9) << k.what;
    }
}

TEST_F(Relaxation, IntegralValueIsTakenAsTheWholeNumber) {
    // max x, 3.3 x >= 5000.5, 0 <= x <= 123456: the value comes out of two
    // pivots a rounding away from 123456 and is the whole number.
    enter_task(true, {1}, {{{3.3}, '>', 5000.5}}, {0}, {123456});
    const BbNode &root = solve_root();
    EXPECT_EQ(1, root.status);
    EXPECT_EQ(123456.0, root.x[1]);
    EXPECT_EQ(-123456.0, root.objective);
}

TEST_F(Relaxation, ArtificialThatLeftIsClearedForGood) {
    // The >= row and both lower-bound rows start with artificials; all of
    // them leave on the way to the optimum (3, 1).
    enter_task(false, {2, 3}, {{{1, 1}, '>', 4}}, {0, 0}, {3, 3});
    solve_root();
    for (int j = 1; j <= bb_lp_cols; ++j) {
        if (!(bb_artificial_row[j] > 0.5)) continue;
        bool basic = false;
        for (int i = 1; i <= bb_lp_rows; ++i) basic = basic || bb_basis[i] == j;
        if (basic) continue;
        for (int i = 1; i <= bb_lp_rows; ++i) EXPECT_EQ(0.0, t(i, j)) << "artificial column " << j << " row " << i;
    }
}

TEST_F(Relaxation, NegativeRightHandSideFromAFileIsTurnedForTheSolver) {
    // -6 x1 - 4 x2 >= -24 is 6 x1 + 4 x2 <= 24: the same root as the task
    // entered with the row the other way round.
    read_task(true, {5, 4}, {{{-6, -4}, '>', -24}, {{1, 2}, '<', 6}}, {0, 0}, {10, 10});
    EXPECT_EQ(-24.0, bb_task.a[1][0]);
    EXPECT_EQ(static_cast<char>(BB_GREATER_EQUAL), bb_task.rel[1][0]);
    const BbNode &root = solve_root();
    EXPECT_EQ(0, root.status);
    EXPECT_NEAR(3.0, root.x[1], 1e-9);
    EXPECT_NEAR(1.5, root.x[2], 1e-9);
    EXPECT_NEAR(-21.0, root.objective, 1e-9);
    // The task is left as read.
    EXPECT_EQ(-24.0, bb_task.a[1][0]);
    EXPECT_EQ(-6.0, bb_task.a[1][1]);
}

}  // namespace
