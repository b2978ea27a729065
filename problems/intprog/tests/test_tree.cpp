// The branch-and-bound tree: choosing, pruning and splitting subproblems,
// the incumbent and its alternatives, the marking of the list, and whole
// trees grown as the final mode grows them.
#include <cmath>

#include "bb_fixture.h"

namespace {

class Tree : public IntprogTest {
protected:
    // A record's objective, shown and exact (the double's own value).
    static void objective(int k, double v) {
        bb_nodes[k]->objective = v;
        bb_exact_objective[k] = mpq_class(v);
    }
    // Records 0..count with the given objectives, all active and unsplit.
    static void records(std::vector<double> objectives) {
        bb_node_count = static_cast<int16_t>(objectives.size() - 1);
        for (size_t k = 0; k < objectives.size(); ++k) {
            BbNode &r = *bb_nodes[k];
            objective(static_cast<int>(k), objectives[k]);
            r.active = 1;
            r.status = 0;
            r.child1 = r.child2 = -1;
        }
        bb_incumbent = -1;
        bb_alt_count = -1;
    }
    static void make_incumbent(int k) {
        BbNode &r = *bb_nodes[k];
        r.status = 1;
        r.active = 0;
        bb_incumbent = static_cast<int16_t>(k);
        bb_incumbent_value = r.objective;
    }
    // The lines of the list: record number and must-remove flag.
    static std::vector<std::pair<int, int>> lines() {
        std::vector<std::pair<int, int>> l;
        for (int i = 0; i <= bb_list_last; ++i) l.push_back({bb_list[i].number, bb_list[i].must_remove});
        return l;
    }
};

TEST_F(Tree, SelectionPrunesWhatIsWorseThanTheIncumbent) {
    records({-10, -10, -9.9, -11, -11 + 1e-12});
    make_incumbent(0);
    // Record 1 ties with the incumbent and stays; record 2 is worse and is
    // pruned; record 3 is the best, below record 4 by 1e-12.
    EXPECT_EQ(3, bb_select_node(bb_node_count));
    EXPECT_EQ(1, node(1).active);
    EXPECT_EQ(0, node(2).active);
    EXPECT_EQ(1, node(4).active);

    records({5.0, 5.1});
    EXPECT_EQ(0, bb_select_node(1));
    for (auto &r : {0, 1}) bb_nodes[r]->active = 0;
    EXPECT_EQ(-1, bb_select_node(1));
}

TEST_F(Tree, FirstIntegralRecordOfAValueStaysTheIncumbent) {
    records({-7, -7 + 1e-12, -8, -6});
    for (int k = 0; k <= 3; ++k) bb_nodes[k]->status = 1;
    for (int k = 0; k <= 3; ++k) bb_update_incumbent(k);
    EXPECT_EQ(2, bb_incumbent);
    objective(1, -8 + 1e-12);
    objective(3, -8);
    // Only an equal value is an alternative, however near another one is.
    EXPECT_EQ(1, bb_find_alternatives());
    EXPECT_EQ(2, bb_alternatives[0]);
    EXPECT_EQ(3, bb_alternatives[1]);
    objective(1, -8);
    EXPECT_EQ(2, bb_find_alternatives());
    EXPECT_EQ(1, bb_alternatives[1]);
    EXPECT_EQ(3, bb_alternatives[2]);
}

TEST_F(Tree, SplitNarrowsTheBranchingVariable) {
    enter_task(false, {1, 1, 1}, {{{1, 1, 1}, '<', 100}}, {0, 0, 0}, {10, 10, 10}, {'T', 'T', 'N'});
    struct Case {
        const char *what;
        std::vector<double> x, lower, upper;
        int var;  // asked for, 0: the first that can be split
        int taken;
        double c1_lower, c1_upper, c2_lower, c2_upper;
    } cases[] = {
        {"first fractional", {2, 2.5, 1.5}, {0, 0, 0}, {10, 10, 10}, 0, 2, 0, 2, 3, 10},
        {"the one asked for", {2.5, 3.4, 0}, {0, 0, 0}, {10, 10, 10}, 2, 2, 0, 3, 4, 10},
        // The children's bounds are the whole numbers within the parent's.
        {"upper bound a hair below a whole number", {2.5, 0, 0}, {0, 0, 0}, {9.99999999999, 10, 10}, 0, 1, 0, 2, 3,
         9},
        {"lower bound a hair above a whole number: the first child's bounds cross", {2.0000000001, 0, 0},
         {2.0000000001, 0, 0}, {10, 10, 10}, 0, 1, 3, 2, 3, 10},
        {"a fractional value between equal bounds", {4.5, 7, 0}, {4.5, 0, 0}, {4.5, 7, 10}, 0, 0, 0, 0, 0, 0},
        {"only a continuous variable fractional", {1, 2, 0.5}, {0, 0, 0}, {10, 10, 10}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        records({0});
        BbNode &parent = *bb_nodes[0];
        for (int j = 1; j <= 3; ++j) {
            parent.x[j] = c.x[j - 1];
            parent.lower[j] = c.lower[j - 1];
            parent.upper[j] = c.upper[j - 1];
            // As the evaluation records a value that is not whole.
            parent.fractional[j] = bb_task.integer[j] == 1 && c.x[j - 1] != std::floor(c.x[j - 1]);
            parent.split_below[j] = std::floor(c.x[j - 1]);
        }
        EXPECT_EQ(c.taken ? 1 : 0, bb_split_node(0, c.var)) << c.what;
        EXPECT_EQ(2, bb_node_count) << c.what;
        EXPECT_EQ(1, parent.child1) << c.what;
        EXPECT_EQ(2, parent.child2) << c.what;
        EXPECT_EQ(0, parent.active) << c.what;
        const BbNode &c1 = node(1), &c2 = node(2);
        for (int j = 1; j <= 3; ++j) {
            if (j == c.taken) {
                EXPECT_EQ(c.c1_lower, c1.lower[j]) << c.what;
                EXPECT_EQ(c.c1_upper, c1.upper[j]) << c.what;
                EXPECT_EQ(c.c2_lower, c2.lower[j]) << c.what;
                EXPECT_EQ(c.c2_upper, c2.upper[j]) << c.what;
                EXPECT_LT(c1.upper[j], parent.x[j]) << c.what;
                EXPECT_GT(c2.lower[j], parent.x[j]) << c.what;
            } else {
                EXPECT_EQ(parent.lower[j], c1.lower[j]) << c.what << " x" << j;
                EXPECT_EQ(parent.upper[j], c2.upper[j]) << c.what << " x" << j;
            }
        }
        EXPECT_EQ(-1, c1.child1);
        EXPECT_EQ(-1, c2.child2);
    }
}

TEST_F(Tree, ListMarksWhatMustBeRemoved) {
    // The root: listed, marked only when infeasible.
    records({-21});
    bb_build_node_list();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}}), lines());
    bb_nodes[0]->status = -1;
    bb_nodes[0]->active = 0;
    bb_build_node_list();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 1}}), lines());

    // Records 0..6 (minimisation), incumbent 10 at record 3: record 4 was
    // just split into 5 (infeasible) and 6. Records 1 and 2 are worse, 1
    // by no more than 1e-11.
    records({5, 10.00000000001, 10.1, 10, 8, 0, 9});
    bb_nodes[0]->active = 0;
    bb_nodes[0]->child1 = 1;
    bb_nodes[0]->child2 = 2;
    make_incumbent(3);
    bb_alt_count = 0;
    bb_alternatives[0] = 3;
    bb_nodes[4]->active = 0;
    bb_nodes[4]->child1 = 5;
    bb_nodes[4]->child2 = 6;
    bb_nodes[5]->status = -1;
    bb_nodes[5]->active = 0;
    bb_node_count = 6;
    bb_build_node_list();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 1}, {6, 0}}), lines());
}

TEST_F(Tree, ProductionTaskIsSolvedInFiveSubproblems) {
    // max 5 x1 + 4 x2, 6 x1 + 4 x2 <= 24, x1 + 2 x2 <= 6: root (3, 1.5);
    // x2 <= 1 gives (10/3, 1), x2 >= 2 gives (2, 2) = 18; splitting x1
    // gives (3, 1) = 19 and (4, 0) = 20, the optimum.
    enter_task(true, {5, 4}, {{{6, 4}, '<', 24}, {{1, 2}, '<', 6}}, {0, 0}, {10, 10});
    EXPECT_EQ(-1, solve_to_the_end());
    EXPECT_EQ(4, bb_node_count);
    ASSERT_EQ(4, bb_incumbent);
    EXPECT_EQ(0, bb_alt_count);
    EXPECT_EQ(4.0, node(4).x[1]);
    EXPECT_EQ(0.0, node(4).x[2]);
    EXPECT_NEAR(20.0, bb_shown_value(4), 1e-9);
    EXPECT_NEAR(18.0, bb_shown_value(2), 1e-9);
    EXPECT_NEAR(19.0, bb_shown_value(3), 1e-9);
    EXPECT_EQ(1, bb_outcome);
}

TEST_F(Tree, FileRowWithNegativeRightHandSideGivesTheSameOptimum) {
    read_task(true, {5, 4}, {{{-6, -4}, '>', -24}, {{1, 2}, '<', 6}}, {0, 0}, {10, 10});
    EXPECT_EQ(-1, solve_to_the_end());
    ASSERT_GE(bb_incumbent, 0);
    EXPECT_NEAR(20.0, bb_shown_value(bb_incumbent), 1e-9);
    EXPECT_EQ(4.0, node(bb_incumbent).x[1]);
    EXPECT_EQ(0.0, node(bb_incumbent).x[2]);
}

TEST_F(Tree, BothOptimaThatDifferOnlyByRoundingAreListed) {
    // max 0.6 x1 + 0.6 x2, 4 x1 + 2 x2 <= 26, 5 x1 + 6 x2 <= 37.5, 0..8:
    // x1 + x2 = 7 is the most, at (6, 1) and at (5, 2); (4, 3) breaks the
    // second row and (7, 0) the first. 0.6*6 + 0.6*1 and 0.6*5 + 0.6*2
    // differ in their last bit.
    enter_task(true, {0.6, 0.6}, {{{4, 2}, '<', 26}, {{5, 6}, '<', 37.5}}, {0, 0}, {8, 8});
    EXPECT_EQ(-1, solve_to_the_end());
    ASSERT_EQ(1, bb_alt_count);
    std::vector<std::pair<double, double>> found;
    for (int i = 0; i <= 1; ++i) {
        const BbNode &r = node(bb_alternatives[i]);
        found.push_back({r.x[1], r.x[2]});
        EXPECT_NEAR(4.2, bb_shown_value(bb_alternatives[i]), 1e-9);
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ((std::vector<std::pair<double, double>>{{5, 2}, {6, 1}}), found);
}

TEST_F(Tree, NoIntegralSolution) {
    // 2 x1 = 3: x1 <= 1 and x1 >= 2 are both infeasible.
    enter_task(true, {1}, {{{2}, '=', 3}}, {0}, {10});
    EXPECT_EQ(-1, solve_to_the_end());
    EXPECT_EQ(2, bb_node_count);
    EXPECT_EQ(-1, bb_incumbent);
    EXPECT_EQ(-1, node(1).status);
    EXPECT_EQ(-1, node(2).status);
    EXPECT_EQ(-1, bb_outcome);
}

TEST_F(Tree, ParityTaskStopsAtTheRecordLimit) {
    // 2 x1 + 2 x2 = 201 has no integral point, and each split leaves one
    // fractional child: the tree runs into the limit.
    enter_task(true, {1, 0}, {{{2, 2}, '=', 201}}, {0, 0}, {200, 200});
    EXPECT_GE(solve_to_the_end(), 0);
    EXPECT_EQ(BB_NODES - 1, bb_node_count);
    EXPECT_EQ(-1, bb_incumbent);
}

}  // namespace
