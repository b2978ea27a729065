// The grid editor over a small table reached through test callbacks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "input.h"
#include "kit_fixture.h"
#include "tk_help.h"

namespace {

constexpr int MAX_ROWS = 64, MAX_COLS = 32;

struct Stored {
    int row, col, key;
    std::string text;
};

// The program's side: a table of doubles, each column with its own cell
// format, drawn "%*.*f" in the common width.
struct Table {
    double value[MAX_ROWS][MAX_COLS];
    int kind[MAX_COLS];
    int width[MAX_COLS];
    bool refuse;
    std::vector<std::pair<int, int>> drawn;  // cells drawn without highlight, last pass only
    std::vector<Stored> stored;
    int idles;
};
Table t;

void draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    ASSERT_GE(row_slot, 0);
    ASSERT_LT(row_slot, TK_GRID_SLOTS);
    ASSERT_GE(col_slot, 0);
    ASSERT_LT(col_slot, TK_GRID_SLOTS);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, g_grid.row_count);
    ASSERT_GE(col, 0);
    ASSERT_LT(col, g_grid.col_count);
    if (!highlight) t.drawn.emplace_back(row, col);
    tk_print_field(g_grid_row_pos[row_slot], g_grid_col_pos[col_slot],
                   highlight ? g_palette[PAL_ACTIVE] : g_palette[PAL_INPUT], g_real_width, "%*.*f", g_real_width,
                   g_real_decimals, t.value[row][col]);
}
void cell_format(int, int col, int *kind, int *width) {
    *kind = t.kind[col];
    *width = t.width[col];
}
int store_cell() {
    t.stored.push_back({g_grid.cur_row, g_grid.cur_col, g_last_key, g_text_buffer});
    if (t.refuse) return 0;
    if (g_text_buffer[0] != ' ') t.value[g_grid.cur_row][g_grid.cur_col] = std::strtod(g_text_buffer, nullptr);
    return 1;
}
void on_idle() {
    ++t.idles;
    t.drawn.clear();
}

// Where the cursor stands: table cell and screen slots.
struct Cursor {
    int row, col, slot_row, slot_col;
    bool operator==(const Cursor &) const = default;
};

struct Shape {
    int rows, cols;
    int area_top, area_bottom, area_left, area_right;
    int frozen_left = 0, frozen_right = 0, frozen_top = 0, frozen_bottom = 0;
};

class Grid : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        t = Table{};
        for (int c = 0; c < MAX_COLS; ++c) t.width[c] = 13;  // real cells typed in place
        g_real_width = 7;
        g_real_decimals = 1;
        std::memset(g_grid_row_pos, 0, sizeof g_grid_row_pos);
        std::memset(g_grid_col_pos, 0, sizeof g_grid_col_pos);
        std::memset(g_grid_headings, 0, sizeof g_grid_headings);
        g_grid_callbacks = GridCallbacks{draw_cell, cell_format, store_cell, on_idle};
        g_grid_row_labels = nullptr;
        g_grid_row_label_count = 50;
    }
    // Set-up as a program does it, frozen rows and columns placed at the
    // given screen rows and columns after the layout.
    static void setup(const Shape &s, std::initializer_list<int> frozen_rows = {},
                      std::initializer_list<int> frozen_cols = {}) {
        tk_grid_reset();
        g_grid.row_count = static_cast<int16_t>(s.rows);
        g_grid.col_count = static_cast<int16_t>(s.cols);
        g_grid.area_top = static_cast<int16_t>(s.area_top);
        g_grid.area_bottom = static_cast<int16_t>(s.area_bottom);
        g_grid.area_left = static_cast<int16_t>(s.area_left);
        g_grid.area_right = static_cast<int16_t>(s.area_right);
        g_grid.frozen_left = static_cast<int16_t>(s.frozen_left);
        g_grid.frozen_right = static_cast<int16_t>(s.frozen_right);
        g_grid.frozen_top = static_cast<int16_t>(s.frozen_top);
        g_grid.frozen_bottom = static_cast<int16_t>(s.frozen_bottom);
        tk_grid_layout();
        // Frozen slots take the given places in order: the top (left) ones
        // first, then the bottom (right) ones. Slots left without one stay 0.
        const std::vector<int> rs(frozen_rows), cs(frozen_cols);
        for (size_t i = 0; i < rs.size(); ++i) {
            const int slot = static_cast<int>(i) < s.frozen_top ? static_cast<int>(i)
                                                                : g_grid.visible_rows - s.frozen_bottom + static_cast<int>(i) - s.frozen_top;
            g_grid_row_pos[slot] = static_cast<int16_t>(rs[i]);
        }
        for (size_t i = 0; i < cs.size(); ++i) {
            const int slot = static_cast<int>(i) < s.frozen_left ? static_cast<int>(i)
                                                                 : g_grid.visible_cols - s.frozen_right + static_cast<int>(i) - s.frozen_left;
            g_grid_col_pos[slot] = static_cast<int16_t>(cs[i]);
        }
    }
    static void press(const std::vector<uint16_t> &words) {
        for (uint16_t w : words) pl_input_key(w);
    }
    static void type(const char *text) {
        for (const char *c = text; *c; ++c) pl_input_key(pl_key_word_for_char(static_cast<unsigned char>(*c)));
    }
    static Cursor cursor() { return {g_grid.cur_row, g_grid.cur_col, g_grid.cur_slot_row, g_grid.cur_slot_col}; }
};

std::ostream &operator<<(std::ostream &os, const Cursor &c) {
    return os << "(row " << c.row << ", col " << c.col << ", slots " << c.slot_row << "/" << c.slot_col << ")";
}

TEST_F(Grid, LayoutFitsColumnsByTheCommonWidthAndNeverPassesItsLimits) {
    struct Case {
        Shape shape;
        int width;
        int visible_rows, visible_cols;
        std::vector<int> scroll_cols;  // screen columns of the scrolling slots
    } cases[] = {
        // 40 columns at a pitch of 8: five columns.
        {{10, 20, 5, 9, 10, 49}, 7, 5, 5, {10, 18, 26, 34, 42}},
        // 39 columns: the fifth column needs no blank behind it.
        {{10, 20, 5, 9, 10, 48}, 7, 5, 5, {10, 18, 26, 34, 42}},
        {{10, 20, 5, 9, 10, 47}, 7, 5, 4, {10, 18, 26, 34}},
        {{10, 20, 5, 9, 10, 49}, 9, 5, 4, {10, 20, 30, 40}},
        // Frozen columns count among the visible ones; the table caps them.
        {{10, 20, 5, 9, 10, 49, 1, 1}, 7, 5, 7, {10, 18, 26, 34, 42}},
        {{10, 3, 5, 9, 10, 49, 2}, 7, 5, 3, {10}},
        // More rows in the area than the table has: only the table's rows.
        {{3, 4, 5, 12, 10, 49}, 7, 3, 4, {10, 18, 26, 34}},
        {{0, 4, 10, 9, 10, 49}, 7, 0, 4, {10, 18, 26, 34}},  // no rows at all
        // Never more slots than the slot tables hold.
        {{50, 40, 0, 24, 0, 79, 15}, 7, 21, 21, {0, 8, 16, 24, 32, 40}},
    };
    for (const Case &c : cases) {
        g_real_width = static_cast<int16_t>(c.width);
        setup(c.shape);
        EXPECT_EQ(c.visible_rows, g_grid.visible_rows) << c.shape.rows << "x" << c.shape.cols;
        EXPECT_EQ(c.visible_cols, g_grid.visible_cols) << c.shape.rows << "x" << c.shape.cols;
        for (size_t i = 0; i < c.scroll_cols.size(); ++i)
            EXPECT_EQ(c.scroll_cols[i], g_grid_col_pos[c.shape.frozen_left + i]) << "slot " << i;
        for (int s = c.shape.frozen_top; s < g_grid.visible_rows - c.shape.frozen_bottom; ++s)
            EXPECT_EQ(c.shape.area_top + s - c.shape.frozen_top, g_grid_row_pos[s]);
    }
}

TEST_F(Grid, DrawsEveryCellButTheFrozenCornersThenHeadingsAndLabels) {
    // 4 x 4, one frozen row at the top (screen row 4) and one frozen column
    // at the left (screen column 2); three scrolling rows and columns.
    setup({4, 4, 5, 7, 10, 33, 1, 0, 1, 0}, {4}, {2});
    g_grid.show_headings = 1;
    g_grid.heading_row = 3;
    g_grid.heading_width = 2;
    g_grid.show_labels = 1;
    g_grid.label_width = 3;
    g_grid.label_col = 0;
    std::snprintf(g_grid_headings[1], TK_GRID_HEADING_SIZE, "x1");
    std::snprintf(g_grid_headings[2], TK_GRID_HEADING_SIZE, "x2");
    std::snprintf(g_grid_headings[3], TK_GRID_HEADING_SIZE, "a");
    char labels[4][TK_ROW_LABEL_SIZE] = {"r0", "r1", "row2", "r3"};
    char *label_ptrs[4] = {labels[0], labels[1], labels[2], labels[3]};
    g_grid_row_labels = label_ptrs;
    g_grid_row_label_count = 4;
    t.value[0][1] = 1.5;
    t.value[3][0] = -2;

    tk_grid_draw();
    const std::vector<std::pair<int, int>> want = {
        {0, 1}, {0, 2}, {0, 3},  // the frozen row over the scrolling columns
        {1, 0}, {2, 0}, {3, 0},  // the scrolling rows in the frozen column
        {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3},
    };
    EXPECT_EQ(want, t.drawn);
    EXPECT_EQ("    1.5", screen_text(4, 10, 7));
    EXPECT_EQ("   -2.0", screen_text(7, 2, 7));
    // Headings "%*s" in their width, (7 - 2) / 2 = 2 characters into the column.
    EXPECT_EQ("  x1   ", screen_text(3, 10, 7));
    EXPECT_EQ("   a   ", screen_text(3, 26, 7));
    EXPECT_EQ(g_palette[PAL_TABLE], cell_attr(3, 12));
    EXPECT_EQ(g_palette[PAL_TABLE], cell_attr(3, 10));
    EXPECT_EQ("r1 ", screen_text(5, 0, 3));
    EXPECT_EQ("row", screen_text(6, 0, 3));  // cut to the label width
    EXPECT_EQ(g_palette[PAL_TABLE], cell_attr(7, 0));
}

// One column of ten rows, three of them on screen.
class GridMoves : public Grid {
protected:
    static void ten_rows() { setup({10, 1, 5, 7, 20, 26}); }
};

TEST_F(GridMoves, PagesAndArrowsScrollTheWindow) {
    struct Case {
        std::vector<uint16_t> keys;
        Cursor want;
    } cases[] = {
        {{pl_key::PGDN}, {3, 0, 0, 0}},
        {{pl_key::DOWN, pl_key::PGDN}, {4, 0, 1, 0}},  // same slot, one window further
        {{pl_key::PGDN, pl_key::PGDN}, {6, 0, 0, 0}},
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN}, {7, 0, 0, 0}},  // only as far as the last row is in view
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGDN}, {9, 0, 2, 0}},  // then to the last row
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGUP}, {6, 0, 2, 0}},
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGUP, pl_key::PGUP}, {3, 0, 2, 0}},
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGUP, pl_key::PGUP, pl_key::PGUP},
         {2, 0, 2, 0}},  // back to the window's start
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::PGUP, pl_key::PGUP, pl_key::PGUP,
          pl_key::PGUP},
         {0, 0, 0, 0}},  // then to row 0
        {{pl_key::PGUP}, {0, 0, 0, 0}},
        {{pl_key::DOWN, pl_key::DOWN, pl_key::DOWN}, {3, 0, 2, 0}},  // scrolls by one
        {std::vector<uint16_t>(12, pl_key::DOWN), {9, 0, 2, 0}},     // and stops at the last row
        {{pl_key::UP, pl_key::LEFT, pl_key::RIGHT}, {0, 0, 0, 0}},   // edges: nothing happens
        {{pl_key::DOWN, pl_key::DOWN, pl_key::DOWN, pl_key::DOWN, pl_key::DOWN, pl_key::UP, pl_key::UP, pl_key::UP},
         {2, 0, 0, 0}},
        {{pl_key::PGDN, pl_key::DOWN, pl_key::HOME}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        ten_rows();
        press(c.keys);
        press({pl_key::END});
        EXPECT_EQ(1, tk_grid_edit());
        EXPECT_EQ(c.want, cursor()) << "after " << c.keys.size() << " keys";
        EXPECT_EQ(tk_key::END, g_last_key);
    }
}

TEST_F(GridMoves, ThreeRowsInThreeRowsEndWithEnterOnTheLastCell) {
    setup({3, 1, 5, 7, 20, 26});
    press({pl_key::DOWN, pl_key::DOWN, pl_key::DOWN});
    press({pl_key::ENTER});  // the last cell
    EXPECT_EQ(1, tk_grid_edit());
    EXPECT_EQ((Cursor{2, 0, 2, 0}), cursor());
    EXPECT_EQ(tk_key::ENTER, g_last_key);
    EXPECT_EQ(0, pl_input_keys_waiting());
}

TEST_F(GridMoves, FrozenEdgesStayAndCornersAreNeverEntered) {
    // Columns: one frozen left (screen column 2), two scrolling, one frozen
    // right (screen column 60) over six table columns.
    struct Case {
        std::vector<uint16_t> keys;
        Cursor want;
    } horizontal[] = {
        {{pl_key::RIGHT}, {0, 1, 0, 1}},
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT}, {0, 3, 0, 2}},  // scrolled by one
        {std::vector<uint16_t>(4, pl_key::RIGHT), {0, 4, 0, 2}},
        {std::vector<uint16_t>(5, pl_key::RIGHT), {0, 5, 0, 3}},  // the frozen right column
        {std::vector<uint16_t>(9, pl_key::RIGHT), {0, 5, 0, 3}},
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::LEFT}, {0, 4, 0, 2}},
    };
    for (const Case &c : horizontal) {
        setup({2, 6, 5, 6, 20, 35, 1, 1}, {}, {2, 60});
        ASSERT_EQ(4, g_grid.visible_cols);
        press(c.keys);
        press({pl_key::END});
        tk_grid_edit();
        EXPECT_EQ(c.want, cursor()) << c.keys.size() << " keys";
    }

    // Rows: one frozen top row (screen row 4), three scrolling; with a
    // frozen left column their corner (0, 0) belongs to the program.
    Case corners[] = {
        {{}, {0, 1, 0, 1}},  // starts beside the corner
        {{pl_key::LEFT}, {0, 1, 0, 1}},
        {{pl_key::DOWN, pl_key::LEFT}, {1, 0, 1, 0}},
        {{pl_key::DOWN, pl_key::LEFT, pl_key::UP}, {1, 0, 1, 0}},
        {{pl_key::DOWN, pl_key::DOWN, pl_key::HOME}, {0, 1, 0, 1}},
        {{pl_key::PGDN}, {1, 1, 1, 1}},  // from the frozen row to the first scrolling row
    };
    for (const Case &c : corners) {
        setup({4, 3, 5, 7, 10, 25, 1, 0, 1, 0}, {4}, {2});
        press(c.keys);
        press({pl_key::END});
        tk_grid_edit();
        EXPECT_EQ(c.want, cursor()) << c.keys.size() << " keys";
    }

    // A frozen bottom row (screen row 20) under three scrolling rows of six.
    Case bottom[] = {
        {std::vector<uint16_t>(5, pl_key::DOWN), {5, 0, 3, 0}},
        {std::vector<uint16_t>(4, pl_key::DOWN), {4, 0, 2, 0}},
        {{pl_key::PGDN}, {2, 0, 0, 0}},  // window at rows 2..4
        {{pl_key::PGDN, pl_key::PGDN}, {5, 0, 3, 0}},
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGUP}, {4, 0, 2, 0}},  // to the last scrolling row
    };
    for (const Case &c : bottom) {
        setup({6, 1, 5, 7, 20, 26, 0, 0, 0, 1}, {20}, {});
        ASSERT_EQ(4, g_grid.visible_rows);
        press(c.keys);
        press({pl_key::END});
        tk_grid_edit();
        EXPECT_EQ(c.want, cursor()) << c.keys.size() << " keys";
    }
}

TEST_F(Grid, EnterWalksEachRowThenTheNext) {
    // Two frozen columns at the left and one scrolling column.
    setup({2, 3, 5, 6, 40, 52, 2}, {}, {5, 20});
    press({pl_key::ENTER, pl_key::ENTER, pl_key::ENTER, pl_key::ENTER, pl_key::ENTER, pl_key::ENTER});
    EXPECT_EQ(1, tk_grid_edit());
    std::vector<std::pair<int, int>> walked;
    for (const Stored &s : t.stored) {
        EXPECT_EQ(tk_key::ENTER, s.key);
        walked.emplace_back(s.row, s.col);
    }
    const std::vector<std::pair<int, int>> want = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(want, walked);

    // In a frozen top row the walk spans the scrolling columns only.
    t.stored.clear();
    setup({3, 3, 5, 6, 40, 55, 1, 0, 1, 0}, {4}, {5});
    press({pl_key::ENTER, pl_key::ENTER, pl_key::ENTER, pl_key::ESC});
    EXPECT_EQ(0, tk_grid_edit());
    walked.clear();
    for (const Stored &s : t.stored) walked.emplace_back(s.row, s.col);
    const std::vector<std::pair<int, int>> frozen_want = {{0, 1}, {0, 2}, {1, 0}};
    EXPECT_EQ(frozen_want, walked);
    EXPECT_EQ((Cursor{1, 1, 1, 1}), cursor());
}

TEST_F(Grid, TypedCellsReachTheProgramThroughStoreCell) {
    // Column 0 integer, typed in place, two characters; column 1 real.
    setup({2, 2, 5, 6, 10, 25});
    t.kind[0] = 1;
    t.width[0] = 2;
    type("12");  // full at two characters: stored and handled as Enter
    type("2.5");
    press({pl_key::DOWN});  // ends the typing, stores, then moves
    press({pl_key::ESC});
    g_help_context = 7;
    EXPECT_EQ(0, tk_grid_edit());
    EXPECT_EQ(12.0, t.value[0][0]);
    EXPECT_EQ(2.5, t.value[0][1]);
    ASSERT_GE(t.stored.size(), 3u);
    EXPECT_EQ("12              ", t.stored[0].text);
    EXPECT_EQ(tk_key::ENTER, t.stored[0].key);
    EXPECT_EQ("2.5             ", t.stored[2].text);
    EXPECT_EQ(tk_key::DOWN, t.stored[2].key);
    EXPECT_EQ((Cursor{1, 1, 1, 1}), cursor());
    EXPECT_EQ(tk_key::ESC, g_last_key);
    EXPECT_GE(t.idles, 3);
    EXPECT_EQ(g_hidden_cursor, pl_cursor_shape());
    EXPECT_EQ(0, g_mouse_active);
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
}

TEST_F(Grid, CellTypingRefusesWhatTheCellCannotHold) {
    struct Case {
        int kind;
        const char *typed;
        const char *want;  // what store_cell saw
    } cases[] = {
        {0, "-1.5.2+\r", "-1.52           "},  // one point, a sign only first
        {1, "7.5\r", "75              "},       // integers take no point
        {2, "+3\r", "3               "},      // digits-only cells refuse a sign as the first key
        {2, "3+4\r", "34              "},
        {0, "12\b\b-4\r", "-4              "},  // Backspace to the start allows a sign again
    };
    for (const Case &c : cases) {
        g_real_width = 7;  // a real typed in an earlier case widened it
        g_real_decimals = 1;
        setup({2, 1, 5, 6, 10, 22});
        t.kind[0] = c.kind;
        t.width[0] = 10;
        t.stored.clear();
        type(c.typed);
        press({pl_key::ESC});
        tk_grid_edit();
        std::string seen;
        for (const Stored &s : t.stored)
            if (s.text[0] != ' ') seen = s.text;
        EXPECT_EQ(c.want, seen) << c.typed;
        EXPECT_EQ(0, pl_input_keys_waiting()) << c.typed;
    }
}

TEST_F(Grid, OneCharacterCellTakesItsValueAtTheFirstKey) {
    setup({2, 1, 5, 6, 10, 16});
    t.kind[0] = 2;
    t.width[0] = 1;
    type("5");
    press({pl_key::ESC});
    tk_grid_edit();
    ASSERT_EQ(2u, t.stored.size());  // the key itself, then the Enter it hands over
    EXPECT_EQ("5               ", t.stored[0].text);
    EXPECT_EQ(5.0, t.value[0][0]);
    EXPECT_EQ((Cursor{1, 0, 1, 0}), cursor());
}

TEST_F(Grid, StoreRefusalKeepsTheCursorWhateverTheKey) {
    setup({4, 3, 5, 8, 10, 33});
    t.refuse = true;
    press({pl_key::DOWN, pl_key::RIGHT, pl_key::ENTER, pl_key::PGDN, pl_key::END});
    type("7\r");
    press({pl_key::ESC});
    EXPECT_EQ(0, tk_grid_edit());
    EXPECT_EQ((Cursor{0, 0, 0, 0}), cursor());
    std::vector<int> keys;
    for (const Stored &s : t.stored) keys.push_back(s.key);
    const std::vector<int> want = {tk_key::DOWN, tk_key::RIGHT, tk_key::ENTER, tk_key::PGDN, tk_key::END,
                                   tk_key::ENTER};
    EXPECT_EQ(want, keys);
}

TEST_F(Grid, TypingAWiderRealWidensTheCommonFormat) {
    // Four columns of 7 in 32 screen columns; reals typed on the edit line.
    setup({2, 4, 5, 6, 10, 41});
    ASSERT_EQ(4, g_grid.visible_cols);
    g_grid.edit_row = 20;
    g_grid.edit_col = 33;
    type("12345.678\r");
    press({pl_key::END});
    EXPECT_EQ(1, tk_grid_edit());
    EXPECT_EQ(9, g_real_width);
    EXPECT_EQ(3, g_real_decimals);
    EXPECT_EQ(3, g_grid.visible_cols);  // 32 / 10
    EXPECT_EQ(20, g_grid_col_pos[1]);
    EXPECT_EQ(30, g_grid_col_pos[2]);
    EXPECT_EQ("12345.678", screen_text(5, 10, 9));  // redrawn in the new format
    EXPECT_EQ("    0.000", screen_text(5, 20, 9));
    EXPECT_EQ(std::string(16, ' '), screen_text(20, 33, 16));  // the edit line is cleared
    EXPECT_EQ(g_palette[PAL_TABLE], cell_attr(20, 33));
    EXPECT_EQ((Cursor{0, 1, 0, 1}), cursor());
}

TEST_F(Grid, WideningStopsAtThirteenAndNotWithAFixedWidth) {
    struct Case {
        int width, decimals, fixed;
        const char *typed;
        int want_width, want_decimals;
    } cases[] = {
        {12, 4, 0, "123456789.1\r", 13, 3},  // 9 places and 4 decimals would need 14
        {7, 1, 0, "5\r", 7, 1},
        {7, 1, 0, "-1234567\r", 10, 1},  // the sign is a place
        {7, 1, 1, "12345.678\r", 7, 1},
        {7, 0, 0, "1.25\r", 10, 2},  // 7 places kept, two decimals and the point added
    };
    for (const Case &c : cases) {
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        setup({1, 1, 5, 5, 10, 25});
        g_grid.fixed_width = static_cast<int16_t>(c.fixed);
        type(c.typed);
        tk_grid_edit();
        EXPECT_EQ(c.want_width, g_real_width) << c.typed;
        EXPECT_EQ(c.want_decimals, g_real_decimals) << c.typed;
        EXPECT_EQ(0, pl_input_keys_waiting()) << c.typed;
    }
}

// The program's hook over the test table: the most decimals any cell but
// the cursor's holds.
int table_decimals() {
    int most = 0;
    for (int r = 0; r < g_grid.row_count; ++r)
        for (int c = 0; c < g_grid.col_count; ++c)
            if (r != g_grid.cur_row || c != g_grid.cur_col) most = std::max(most, tk_real_decimals(t.value[r][c]));
    return most;
}

TEST_F(Grid, ATypedRealThatWouldCutADecimalIsRefused) {
    constexpr int TAKEN = -1;
    struct Case {
        const char *what;
        int width, decimals;  // the common format before
        double values[3];     // one column of three rows
        int row;              // typed into
        const char *typed;
        bool hook;
        int told_places, told_decimals;  // the refusal's numbers, TAKEN when none
        int want_width, want_decimals;
    } cases[] = {
        {"fits and widens as ever", 7, 1, {1.5, 0, 0}, 1, "12345.678", true, TAKEN, 0, 9, 3},
        // 5 integer places of the format and 8 decimals would need 14.
        {"the typed number itself", 7, 1, {1.5, 0, 0}, 1, "0.00000001", true, 5, 7, 7, 1},
        {"another number by a wide integer part", 7, 5, {0.12345, 0, 0}, 1, "12345678", true, 8, 4, 7, 5},
        {"the sign is an integer place", 7, 5, {0.12345, 0, 0}, 2, "-1234567", true, 8, 4, 7, 5},
        {"one place more than the other number leaves", 13, 7, {0.1234567, 0, 0}, 2, "123456", true, 6, 6, 13, 7},
        // 11 decimals typed widen the format to 7, and 1.5 holds one.
        {"trailing zeros hold nothing", 7, 1, {0, 0, 0}, 0, "1.50000000000", true, TAKEN, 0, 13, 7},
        {"decimals the format grew to but no number holds", 13, 7, {2.5, 0, 0}, 1, "12345678", true, TAKEN, 0, 13,
         4},
        {"the number that grew the format is being replaced", 13, 7, {0.1234567, 2.5, 0}, 0, "12345678", true, TAKEN,
         0, 13, 4},
        {"without the program's hook nothing is refused", 7, 5, {0.12345, 0, 0}, 1, "12345678", false, TAKEN, 0, 13,
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        script::use();
        setup({3, 1, 5, 7, 10, 30});
        t.width[0] = TK_GRID_TYPED;  // 13 characters typed do not end the typing
        if (c.hook) g_grid_task_decimals = table_decimals;
        for (int r = 0; r < 3; ++r) t.value[r][0] = c.values[r];
        for (int r = 0; r < c.row; ++r) script::key(pl_key::DOWN);
        for (const char *k = c.typed; *k; ++k) script::key(pl_key_word_for_char(static_cast<unsigned char>(*k)));
        script::key(pl_key::ENTER);
        // What the screen shows at the next wait: the message, if any.
        std::string row23;
        int width_while_told = 0;
        script::then([&] {
            row23 = screen_text(23, 0, PL_COLS);
            width_while_told = g_real_width;
        });
        script::key(pl_key_word_for_char(' '));  // leaves the message; no first key of a cell
        script::key(pl_key::END);
        EXPECT_EQ(1, tk_grid_edit());

        if (c.told_places != TAKEN) {
            char told[PL_COLS + 1];
            MZ_SNPRINTF(told, sizeof told, "Za dużo cyfr: miejsc całkowitych: %d, po przecinku najwyżej: %d",
                        c.told_places, c.told_decimals);
            EXPECT_NE(std::string::npos, row23.find(told)) << '"' << row23 << '"';
            EXPECT_EQ(c.values[c.row], t.value[c.row][0]);  // the cell keeps its value
            EXPECT_EQ(c.row, g_grid.cur_row);               // and the cursor, though Enter ended the typing
            EXPECT_EQ(c.width, width_while_told);
        } else {
            EXPECT_EQ(std::string::npos, row23.find("Za dużo cyfr"_mz)) << '"' << row23 << '"';
            EXPECT_EQ(std::strtod(c.typed, nullptr), t.value[c.row][0]);
            EXPECT_EQ(c.row + 1, g_grid.cur_row);
        }
        EXPECT_EQ(c.want_width, g_real_width);
        EXPECT_EQ(c.want_decimals, g_real_decimals);
    }
    // The next set-up of a grid starts without the hook.
    tk_grid_reset();
    EXPECT_EQ(nullptr, g_grid_task_decimals);
}

TEST_F(Grid, WideningMovesTheRightFrozenColumnToItsNewSlot) {
    setup({1, 6, 5, 5, 10, 41, 0, 1}, {}, {60});
    ASSERT_EQ(5, g_grid.visible_cols);
    press(std::vector<uint16_t>(5, pl_key::RIGHT));
    type("1.234");  // in the table's last cell: Enter ends the typing, then the editing
    press({pl_key::ENTER});
    EXPECT_EQ(1, tk_grid_edit());
    EXPECT_EQ(4, g_grid.visible_cols);
    EXPECT_EQ(60, g_grid_col_pos[3]);
    EXPECT_EQ((Cursor{0, 5, 0, 3}), cursor());
    EXPECT_EQ("    1.234", screen_text(5, 60, 9));  // drawn in the new width at its old place
}

TEST_F(Grid, ClickMovesTheCursorAfterTheStore) {
    with_mouse();
    script::use();
    setup({3, 3, 5, 7, 10, 33});
    // Cell (1, 1) is at row 6, columns 18..24; column 17 is the gap.
    script::click(17, 6, 0, 10);
    script::click(19, 6, 0, 10);
    script::key(pl_key::END, 10);
    EXPECT_EQ(1, tk_grid_edit());
    ASSERT_EQ(2u, t.stored.size());  // the gap stored nothing
    EXPECT_EQ(0, t.stored[0].key);
    EXPECT_EQ(0, t.stored[0].row);
    EXPECT_EQ(1, t.stored[1].row);
    EXPECT_EQ(1, t.stored[1].col);
    EXPECT_EQ((Cursor{1, 1, 1, 1}), cursor());
}

TEST_F(Grid, RightClickLeavesLikeEsc) {
    with_mouse();
    script::use();
    setup({3, 3, 5, 7, 10, 33});
    script::click(50, 20, 1, 10);
    EXPECT_EQ(0, tk_grid_edit());
    EXPECT_EQ(tk_key::ESC, g_last_key);
}

TEST_F(Grid, ZeroRowsDrawNothingAndLeave) {
    // One event gives no activities: the area has no rows.
    struct Case {
        std::vector<uint16_t> keys;
        int result, last_key;
    } cases[] = {
        {{pl_key::ESC}, 0, tk_key::ESC},
        {{pl_key::END}, 1, tk_key::END},
        {{pl_key::ENTER}, 1, tk_key::ENTER},
        {{pl_key::DOWN, pl_key::PGDN, pl_key::HOME, pl_key::RIGHT, pl_key_word_for_char('5'), pl_key::ESC}, 0,
         tk_key::ESC},
    };
    for (const Case &c : cases) {
        setup({0, 6, 10, 9, 65, 77, 5}, {}, {11, 18, 23, 37, 51});
        g_grid.show_labels = 1;
        g_grid.show_headings = 1;
        tk_grid_draw();
        EXPECT_TRUE(t.drawn.empty());
        press(c.keys);
        EXPECT_EQ(c.result, tk_grid_edit());
        EXPECT_EQ(c.last_key, g_last_key);
        EXPECT_TRUE(t.stored.empty());
        EXPECT_TRUE(t.drawn.empty());
    }
    EXPECT_EQ(0, tk_grid_edit_cell('5'));
    press({pl_key::PGDN, pl_key::ENTER});
    EXPECT_EQ(1, tk_grid_browse());
    press({pl_key::RIGHT, pl_key::ENTER});
    EXPECT_EQ(5, tk_grid_browse_columns());  // the one scrolling column, though it has no rows
    press({pl_key::ESC});
    EXPECT_EQ(-1, tk_grid_browse_columns());
}

TEST_F(Grid, MoreRowsAndColumnsThanFitStayWithinTheTables) {
    // 60 rows and 30 columns (more than the 50 labels and 26 headings), a
    // window of 8 rows and 5 columns.
    setup({60, 30, 8, 15, 10, 49});
    g_grid.show_labels = 1;
    g_grid.label_width = 4;
    g_grid.label_col = 2;
    g_grid.show_headings = 1;
    g_grid.heading_row = 7;
    g_grid.heading_width = 3;
    static char labels[50][TK_ROW_LABEL_SIZE];
    static char *ptrs[51] = {};
    for (int i = 0; i < 50; ++i) {
        std::snprintf(labels[i], sizeof labels[i], "%4d", i + 1);
        ptrs[i] = labels[i];
    }
    g_grid_row_labels = ptrs;
    g_grid_row_label_count = 50;
    for (int c = 0; c < TK_GRID_HEADINGS; ++c) std::snprintf(g_grid_headings[c], TK_GRID_HEADING_SIZE, "%3d", c);
    t.value[59][29] = 42;

    for (int i = 0; i < 10; ++i) pl_input_key(pl_key::PGDN);
    for (int i = 0; i < 40; ++i) pl_input_key(pl_key::RIGHT);
    press({pl_key::END});
    EXPECT_EQ(1, tk_grid_edit());
    EXPECT_EQ((Cursor{59, 29, 7, 4}), cursor());
    EXPECT_EQ("   42.0", screen_text(15, 42, 7));
    EXPECT_EQ("    ", screen_text(8, 2, 4));  // rows 52..59 lie beyond the labels
    EXPECT_EQ(" 25", screen_text(7, 12, 3));  // columns 25..29: 26 on lie beyond the headings
    EXPECT_EQ("   ", screen_text(7, 20, 3));

    // Browsing the same table from its start.
    press({pl_key::DOWN, pl_key::DOWN, pl_key::RIGHT, pl_key::ENTER});
    EXPECT_EQ(1, tk_grid_browse());
    EXPECT_EQ(tk_key::ENTER, g_last_key);
    EXPECT_EQ("   3", screen_text(8, 2, 4));  // the window starts with row 2
    EXPECT_EQ("  1", screen_text(7, 12, 3));  // and with column 1
}

TEST_F(Grid, BrowsingMovesTheWindowWithoutACursor) {
    setup({10, 3, 5, 7, 10, 17});  // one visible column
    for (int r = 0; r < 10; ++r) t.value[r][0] = r;
    struct Case {
        std::vector<uint16_t> keys;
        int last_key;
        const char *first_row;  // what the first screen row shows at the end
    } cases[] = {
        {{pl_key::ENTER}, tk_key::ENTER, "    0.0"},
        {{pl_key::DOWN, pl_key::DOWN, pl_key::ESC}, tk_key::ESC, "    2.0"},
        {{pl_key::PGDN, pl_key::END}, tk_key::END, "    3.0"},
        {{pl_key::PGDN, pl_key::PGDN, pl_key::PGDN, pl_key::ENTER}, tk_key::ENTER, "    7.0"},  // never past the end
        {{pl_key::PGDN, pl_key::UP, pl_key::ENTER}, tk_key::ENTER, "    2.0"},
        {{pl_key::PGDN, pl_key::HOME, pl_key::ENTER}, tk_key::ENTER, "    0.0"},
        {{pl_key::UP, pl_key::PGUP, pl_key::ENTER}, tk_key::ENTER, "    0.0"},
    };
    for (const Case &c : cases) {
        press(c.keys);
        EXPECT_EQ(1, tk_grid_browse());
        EXPECT_EQ(c.last_key, g_last_key);
        EXPECT_EQ(c.first_row, screen_text(5, 10, 7)) << c.keys.size() << " keys";
        EXPECT_TRUE(t.stored.empty());
    }
}

TEST_F(Grid, ColumnChoiceShowsTheChosenHeadingAndReturnsItsColumn) {
    setup({2, 6, 5, 6, 10, 33});  // three visible columns
    g_grid.show_headings = 1;
    g_grid.heading_row = 4;
    g_grid.heading_width = 2;
    for (int c = 0; c < 6; ++c) std::snprintf(g_grid_headings[c], TK_GRID_HEADING_SIZE, "K%d", c + 1);
    struct Case {
        std::vector<uint16_t> keys;
        int want;
    } cases[] = {
        {{pl_key::ENTER}, 0},
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::ENTER}, 4},
        {std::vector<uint16_t>(9, pl_key::RIGHT), 5},
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::LEFT, pl_key::LEFT, pl_key::LEFT,
          pl_key::ENTER},
         1},
        {{pl_key::RIGHT, pl_key::ESC}, -1},
    };
    for (const Case &c : cases) {
        press(c.keys);
        if (c.keys.back() == pl_key::RIGHT) press({pl_key::ENTER});
        EXPECT_EQ(c.want, tk_grid_browse_columns()) << c.keys.size() << " keys";
        EXPECT_EQ(0, pl_input_keys_waiting());
    }
    // After the choice of column 1 with the window at columns 1..3 the
    // screen shows K2 chosen and K3, K4 offered.
    press({pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::LEFT, pl_key::LEFT, pl_key::LEFT,
           pl_key::ENTER});
    ASSERT_EQ(1, tk_grid_browse_columns());
    EXPECT_EQ("K2", screen_text(4, 12, 2));
    EXPECT_EQ(g_palette[PAL_ACTIVE], cell_attr(4, 12));
    EXPECT_EQ("K3", screen_text(4, 20, 2));
    EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(4, 20));
    EXPECT_EQ("K4", screen_text(4, 28, 2));
}

TEST_F(Grid, ColumnChoiceByAClickOnAHeading) {
    with_mouse();
    script::use();
    setup({2, 6, 5, 6, 10, 33});
    g_grid.show_headings = 1;
    g_grid.heading_row = 4;
    g_grid.heading_width = 2;
    script::click(27, 4, 0, 10);  // third heading: columns 26..32
    EXPECT_EQ(2, tk_grid_browse_columns());
    EXPECT_EQ(tk_key::ENTER, g_last_key);
}

}  // namespace
