// What the entry tables take into the working task and what they refuse.
#include "bb_fixture.h"
#include "screen_support.h"

namespace {

class Entry : public IntprogTest {
protected:
    void SetUp() override {
        IntprogTest::SetUp();
        bb_clear_work_task();
        bb_work.n = 2;
        bb_work.m = 2;
        bb_work.c[0] = 1.0;
    }
    // Stores `typed` into cell (row, col) of the current table.
    static int store(int (*cell)(), int row, int col, const std::string &typed) {
        g_grid.cur_row = static_cast<int16_t>(row);
        g_grid.cur_col = static_cast<int16_t>(col);
        std::string text = typed;
        text.resize(TK_GRID_TYPED, ' ');
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", text.c_str());
        return cell();
    }
};

TEST_F(Entry, ConstraintTableCells) {
    // Columns 0..n-1 the coefficients, n the relation, n+1 the right-hand
    // side; row 0 the objective.
    EXPECT_EQ(1, store(bb_store_task_cell, 0, 1, "-7.5"));
    EXPECT_EQ(-7.5, bb_work.c[2]);
    EXPECT_EQ(1, store(bb_store_task_cell, 2, 0, "3"));
    EXPECT_EQ(3.0, bb_work.a[2][1]);
    EXPECT_EQ(1, store(bb_store_task_cell, 1, 3, "-24"));
    EXPECT_EQ(-24.0, bb_work.a[1][0]);
    // Nothing typed: the value stays.
    EXPECT_EQ(1, store(bb_store_task_cell, 1, 3, ""));
    EXPECT_EQ(-24.0, bb_work.a[1][0]);

    struct Case {
        char typed;
        int accepted;
        unsigned char stored;
    } relations[] = {{'=', 1, BB_EQUAL}, {'\xF2', 1, BB_GREATER_EQUAL}, {'\xF3', 1, BB_LESS_EQUAL},
                     {'x', 0, BB_LESS_EQUAL}, {'<', 0, BB_LESS_EQUAL}};
    for (const Case &c : relations) {
        bb_work.rel[1][0] = static_cast<char>(BB_LESS_EQUAL);
        EXPECT_EQ(c.accepted, store(bb_store_task_cell, 1, 2, std::string(1, c.typed))) << c.typed;
        EXPECT_EQ(c.stored, static_cast<unsigned char>(bb_work.rel[1][0])) << c.typed;
    }
    int kind = -1, width = -1;
    bb_task_cell_format(1, 2, &kind, &width);
    EXPECT_EQ(2, kind);
    EXPECT_EQ(1, width);
    bb_task_cell_format(0, 1, &kind, &width);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(13, width);
}

TEST_F(Entry, ANumberTheTaskFileWouldCutIsRefused) {
    // The file keeps 5 decimals: a number with more is refused (the cell
    // keeps 7), whatever its other places; trailing zeros are no decimals
    // of the number, and 0.1, which no double holds exactly, reads back.
    struct Case {
        const char *typed;
        int accepted;
        double stored;
    } cases[] = {
        {"0.12345", 1, 0.12345},
        {"0.123456", 0, 7},
        {"0.1234567", 0, 7},
        {"1.500000000", 1, 1.5},
        {"-0.00001", 1, -0.00001},
        {"0.000001", 0, 7},
        {"1234567.12345", 1, 1234567.12345},
        {"-.1234567890", 0, 7},
        {"9999999999999", 1, 9999999999999},
        {"0.1", 1, 0.1},
    };
    for (const Case &c : cases) {
        bb_work.a[1][1] = 7;
        EXPECT_EQ(c.accepted, store(bb_store_task_cell, 1, 0, c.typed)) << c.typed;
        EXPECT_EQ(c.stored, bb_work.a[1][1]) << c.typed;
    }
}

TEST_F(Entry, BoundsTableCells) {
    // Row r is x(r + 1); columns lower, upper, flag.
    EXPECT_EQ(1, store(bb_store_bound_cell, 1, 0, "4"));
    EXPECT_EQ(4.0, bb_work.lower[2]);
    EXPECT_EQ(1, store(bb_store_bound_cell, 0, 1, "0"));
    EXPECT_EQ(0.0, bb_work.upper[1]);
    // A negative bound is refused and the bound keeps its value.
    EXPECT_EQ(0, store(bb_store_bound_cell, 1, 1, "-3"));
    EXPECT_EQ(1e10, bb_work.upper[2]);
    struct Case {
        char typed;
        int accepted;
        char stored;
    } flags[] = {{'N', 1, 'N'}, {'T', 1, 'T'}, {'x', 0, 'T'}, {'t', 0, 'T'}};
    for (const Case &c : flags) {
        EXPECT_EQ(c.accepted, store(bb_store_bound_cell, 0, 2, std::string(1, c.typed))) << c.typed;
        EXPECT_EQ(c.stored, bb_work.flag[1][0]) << c.typed;
    }
    bb_sync_task(0);
    EXPECT_EQ(1, bb_task.integer[1]);
    EXPECT_EQ(4.0, bb_task.lower[2]);
}

TEST_F(Entry, CellsShowTheNumberAsTypedRoundedHalfAwayFromZero) {
    // The constraint table's cells: 13 places with 2 decimals, as many of
    // them as fit; the bounds table's: 12 places, no decimals. No minus
    // sign before a value shown as zero.
    struct Case {
        double x;
        int width, decimals;
        const char *shown;
    } cases[] = {
        {0.125, 13, 2, "         0.13"},
        {2.675, 13, 2, "         2.68"},
        {-2.675, 13, 2, "        -2.68"},
        {-0.004, 13, 2, "         0.00"},
        {-0.00001, 13, 2, "         0.00"},
        {99999999999.995, 13, 2, " 100000000000"},
        {9999999999999, 13, 2, "9999999999999"},
        {-999999999999, 13, 2, "-999999999999"},
        {0.5, 12, 0, "           1"},
        {2.5, 12, 0, "           3"},
        {99999999999.9, 12, 0, "100000000000"},
    };
    g_grid_row_pos[0] = 11;
    g_grid_col_pos[0] = 20;
    for (const Case &c : cases) {
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        bb_work.c[1] = bb_work.upper[1] = c.x;
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", "12.5            ");
        if (c.width == 13) bb_draw_task_cell(0, 0, 0, 0, 0);
        else bb_draw_bound_cell(0, 1, 0, 0, 0);
        EXPECT_EQ(std::string(c.shown), screen_text(11, 20, c.width)) << c.x;
        // What is being typed in a cell stays.
        EXPECT_STREQ("12.5            ", g_text_buffer);
    }
}

}  // namespace
