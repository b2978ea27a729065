/*
 * Tests dominance between strategies, removal from the working game, and the saddle point search,
 * each on a game set up by load_game. Results come back through globals: flags indexed from 1, a
 * shrinking gm_work with task numbers kept in the id arrays, and gm_maximin and gm_minimax.
 */
#include "gm_fixture.h"

namespace {

// The cases expect row a to be dominated by row b only when no entry of a exceeds b's and at least
// one is strictly smaller: (1, 2) against (1, 3) gives 1, and equal rows give 0 both ways.
TEST(Dominance, RowsNeedOneStrictlySmallerEntry) {
    struct Case {
        Matrix m;
        int a, b, dominated;
    } cases[] = {
        {{{1, 2}, {1, 3}}, 1, 2, 1},
        {{{1, 2}, {1, 3}}, 2, 1, 0},
        {{{1, 2}, {1, 2}}, 1, 2, 0},  // equal rows dominate neither
        {{{1, 2}, {1, 2}}, 2, 1, 0},
        {{{0, 5}, {1, 4}}, 1, 2, 0},  // neither is better everywhere
    };
    for (const Case &c : cases) {
        load_game(c.m);
        EXPECT_EQ(c.dominated, gm_row_is_dominated(c.a, c.b)) << c.a << " by " << c.b;
    }
}

// Player II pays the entries, so larger is worse for that player: column 1 (5, 5) against column 2
// (4, 5) gives 1, the reverse 0.
TEST(Dominance, ColumnsAreDominatedByLargerEntriesForTheMinimisingPlayer) {
    // Columns (5, 5) and (4, 5): player II never prefers the first.
    load_game({{5, 4}, {5, 5}});
    EXPECT_EQ(1, gm_col_is_dominated(1, 2));
    EXPECT_EQ(0, gm_col_is_dominated(2, 1));
    EXPECT_EQ(1, gm_find_dominated_cols());
    EXPECT_EQ(1, gm_col_dominated[1]);
    EXPECT_EQ(0, gm_col_dominated[2]);
    EXPECT_EQ(1, gm_find_dominated_rows());  // (5, 4) lies below (5, 5)
    EXPECT_EQ(1, gm_row_dominated[1]);
}

// Removing row 2 of three moves row 3 up to working position 2, while gm_row_ids[2] keeps its task
// number 3; removing column 1 then puts the old entry (3, 2), which is 5, at [2][1].
TEST(Dominance, RemovalKeepsTheTaskNumbers) {
    load_game({{1, 2, 3}, {0, 1, 2}, {4, 5, 6}});
    EXPECT_EQ(1, gm_find_dominated_rows());
    // Row 2 lies below rows 1 and 3, row 1 below row 3.
    EXPECT_EQ(1, gm_row_dominated[1]);
    EXPECT_EQ(1, gm_row_dominated[2]);
    EXPECT_EQ(0, gm_row_dominated[3]);
    gm_remove_row(2);
    ASSERT_EQ(2, gm_work.rows);
    EXPECT_EQ(1, gm_row_ids[1]);
    EXPECT_EQ(3, gm_row_ids[2]);
    EXPECT_EQ(4, gm_work.payoff[2][1]);
    EXPECT_EQ(6, gm_work.payoff[2][3]);
    gm_remove_col(1);
    ASSERT_EQ(2, gm_work.cols);
    EXPECT_EQ(2, gm_col_ids[1]);
    EXPECT_EQ(3, gm_col_ids[2]);
    EXPECT_EQ(5, gm_work.payoff[2][1]);
    ASSERT_EQ(1, gm_removed_row_count);
    EXPECT_EQ(2, gm_removed_rows[0]);
    ASSERT_EQ(1, gm_removed_col_count);
    EXPECT_EQ(1, gm_removed_cols[0]);
}

// The expected index is (row − 1) × cols + col, so row 3, column 2 of a 3-column game gives 8; it
// is 0 when maximin and minimax differ or when several strategies attain them, and both are set
// either way.
TEST(SaddlePoint, FoundWhenOneRowAndOneColumnAttainIt) {
    struct Case {
        Matrix m;
        int index, row, col;
        double maximin, minimax;
    } cases[] = {
        // Minima 1, 3; maxima 3, 4.
        {{{2, 1}, {3, 4}}, 3, 2, 1, 3, 3},
        // Two rows attain maximin = minimax = 1.
        {{{1, 1}, {1, 1}}, 0, 0, 0, 1, 1},
        // Minima -1, -2; maxima 3, 4: no equality.
        {{{3, -1}, {-2, 4}}, 0, 0, 0, -1, 3},
        // A single entry is its own saddle point.
        {{{7}}, 1, 1, 1, 7, 7},
        // Minima 1, 0, 2; maxima 4, 2, 5: saddle at (3, 2).
        {{{4, 1, 5}, {0, 2, 3}, {3, 2, 4}}, 8, 3, 2, 2, 2},
    };
    for (const Case &c : cases) {
        load_game(c.m);
        int row = 0, col = 0;
        EXPECT_EQ(c.index, gm_find_saddle_point(&row, &col));
        EXPECT_EQ(c.maximin, gm_maximin);
        EXPECT_EQ(c.minimax, gm_minimax);
        if (c.index) {
            EXPECT_EQ(c.row, row);
            EXPECT_EQ(c.col, col);
        }
    }
}

TEST(SaddlePoint, TypedMinimaAndMaximaMustEqualTheComputedOnes) {
    load_game({{2.5, 4}, {3, 1}});
    gm_find_saddle_point(nullptr, nullptr);
    EXPECT_EQ(0, gm_typed_row_min[1]);  // cleared by the search
    gm_typed_row_min[1] = 2.50;
    gm_typed_row_min[2] = 1;
    gm_typed_col_max[1] = 3;
    gm_typed_col_max[2] = 4;
    EXPECT_EQ(1, gm_check_minmax());
    gm_typed_row_min[1] = 2.49;
    EXPECT_EQ(0, gm_check_minmax());
    gm_fill_minmax_answer();
    EXPECT_EQ(2.5, gm_typed_row_min[1]);
    EXPECT_EQ(1, gm_check_minmax());
}

}  // namespace
