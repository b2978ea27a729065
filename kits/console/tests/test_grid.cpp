// The console grid: the text kit's grid core driven through the console's
// keys, mouse, colours and cursor shapes, where only typing stores a cell.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ck_help.h"
#include "console_fixture.h"

namespace {

// A table of 3 rows: two real columns and a relation column of one
// character, on rows 10..12 from column 10.
struct Table {
    double value[3][2] = {};
    char relation[3] = {'=', '=', '='};
    int stores = 0;  // calls of store_cell
    std::vector<std::string> typed;
};
Table table;

void draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    const unsigned char colour = ck_colour(highlight ? CK_GETREAD : CK_INPUT);
    const int r = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    if (col < 2) ck_print_at(c, r, colour, g_real_width, "%*.*f", g_real_width, g_real_decimals, table.value[row][col]);
    else ck_print_at(c, r, colour, 1, "%c", table.relation[row]);
}

void cell_format(int, int col, int *kind, int *width) {
    *kind = col < 2 ? 0 : 2;
    *width = col < 2 ? g_real_width : 1;
}

int store_cell() {
    ++table.stores;
    table.typed.push_back(g_text_buffer);
    const int row = g_grid.cur_row, col = g_grid.cur_col;
    if (col == 2) {
        const unsigned char c = static_cast<unsigned char>(g_text_buffer[0]);
        if (c != '=' && c != 0xF2 && c != 0xF3) return 0;
        table.relation[row] = static_cast<char>(c);
        return 1;
    }
    if (g_text_buffer[0] != ' ') table.value[row][col] = std::strtod(g_text_buffer, nullptr);
    return 1;
}

void on_idle() { g_help_context = 9005; }

int hot_runs = 0;
void count_hot() { ++hot_runs; }

class Grid : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        table = Table{};
        hot_runs = 0;
        g_real_width = 9;
        g_real_decimals = 2;
        tk_grid_reset();
        g_grid.area_top = 10;
        g_grid.area_bottom = 12;
        g_grid.area_left = 10;
        g_grid.area_right = 60;
        g_grid.row_count = 3;
        g_grid.col_count = 3;
        g_grid.show_headings = 1;
        g_grid.heading_row = 8;
        g_grid.heading_width = 5;
        g_grid.show_labels = 1;
        g_grid.label_col = 4;
        g_grid.label_width = 2;
        tk_grid_layout();
        for (int c = 0; c < 3; ++c) std::snprintf(g_grid_headings[c], sizeof g_grid_headings[c], "x(%2d)", c + 1);
        for (int r = 0; r < 3; ++r) std::snprintf(g_grid_row_labels[r], CK_GRID_LABEL_SIZE, "%d", r + 1);
        g_grid_callbacks = GridCallbacks{draw_cell, cell_format, store_cell, on_idle};
    }
};

TEST_F(Grid, OnlyTypingStoresAndMovesKeepTheCells) {
    struct Case {
        const char *name;
        std::vector<uint16_t> keys;
        int result, last_key;
        int stores;
        double v00, v10;
        int cur_row;
    } cases[] = {
        // The typing ends with Down, which then moves the cursor.
        {"typed 7, then Down", {ch('7'), pl_key::DOWN, pl_key::END}, 1, 335, 1, 7, 0, 1},
        {"plain Down stores nothing", {pl_key::DOWN, pl_key::DOWN, pl_key::END}, 1, 335, 0, 0, 0, 2},
        {"End in the middle ends the editing", {pl_key::RIGHT, pl_key::END}, 1, 335, 0, 0, 0, 0},
        {"Esc", {ch('5'), pl_key::ENTER, pl_key::ESC}, 0, 27, 1, 5, 0, 0},
        {"typed -2.5 on row 1", {pl_key::DOWN, ch('-'), ch('2'), ch('.'), ch('5'), pl_key::UP, pl_key::END}, 1, 335,
         1, 0, -2.5, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        for (uint16_t k : c.keys) pl_input_key(k);
        EXPECT_EQ(c.result, ck_grid_edit()) << c.name;
        EXPECT_EQ(c.last_key, g_last_key) << c.name;
        EXPECT_EQ(c.stores, table.stores) << c.name;
        EXPECT_EQ(c.v00, table.value[0][0]) << c.name;
        EXPECT_EQ(c.v10, table.value[1][0]) << c.name;
        EXPECT_EQ(c.cur_row, g_grid.cur_row) << c.name;
        // The editing leaves no trace of itself.
        EXPECT_EQ(PL_CURSOR_HIDDEN, pl_cursor_shape()) << c.name;
        EXPECT_EQ(0, g_mouse_active) << c.name;
        EXPECT_EQ(CK_HELP_NONE, g_help_context) << c.name;
        EXPECT_EQ(0x31, pl_attr()) << c.name;
    }
}

TEST_F(Grid, EnterWalksTheTableAndEndsOnItsLastCell) {
    for (int i = 0; i < 8; ++i) pl_input_key(pl_key::ENTER);
    pl_input_key(pl_key::ENTER);
    EXPECT_EQ(1, ck_grid_edit());
    EXPECT_EQ(13, g_last_key);
    EXPECT_EQ(0, table.stores);
    EXPECT_EQ(2, g_grid.cur_row);
    EXPECT_EQ(2, g_grid.cur_col);
}

TEST_F(Grid, OneCharacterCellsTakeAnyKeyAfterSubstitution) {
    ck_key_map_add('<', 0xF3);
    // To the relation column; '<' arrives as 0xF3 and is stored at once,
    // which counts as Enter: the cursor goes on to the next row. 'x' is
    // refused and the cursor stays.
    keys({pl_key::RIGHT, pl_key::RIGHT, ch('<'), pl_key::RIGHT, pl_key::RIGHT, ch('x'), pl_key::END});
    EXPECT_EQ(1, ck_grid_edit());
    EXPECT_EQ(static_cast<char>(0xF3), table.relation[0]);
    EXPECT_EQ('=', table.relation[1]);
    EXPECT_EQ(2, table.stores);
    EXPECT_EQ(1, g_grid.cur_row);
    EXPECT_EQ(2, g_grid.cur_col);
    // Real cells still take only what a number starts with.
    SetUp();
    keys({ch('x'), pl_key::END});
    EXPECT_EQ(1, ck_grid_edit());
    EXPECT_EQ(0, table.stores);
}

TEST_F(Grid, HeadingsAndLabelsAreWrittenAsTheyAreInTheOpisColour) {
    pl_fill(8, 0, 12, 79, '.', 0x07);
    std::snprintf(g_grid_row_labels[1], CK_GRID_LABEL_SIZE, "%s", "");
    ck_grid_draw();
    // Column slots at 10, 20, 30 (9 wide and a blank); a heading of 5
    // starts (9 - 5) / 2 = 2 in.
    EXPECT_EQ("..x( 1)..", screen_text(8, 10, 9));
    EXPECT_EQ("..x( 2)..", screen_text(8, 20, 9));
    EXPECT_EQ(0x20, cell_attr(8, 12));
    EXPECT_EQ(0x07, cell_attr(8, 10));
    // A label shorter than its width is not padded; an empty one writes nothing.
    EXPECT_EQ("1.", screen_text(10, 4, 2));
    EXPECT_EQ("..", screen_text(11, 4, 2));
    EXPECT_EQ(0x20, cell_attr(10, 4));
    EXPECT_EQ("     0.00", screen_text(10, 10, 9));
    EXPECT_EQ(0x71, cell_attr(10, 10));  // the program's cells: input colour
    EXPECT_EQ(0x31, pl_attr());
}

TEST_F(Grid, TypingShowsInTheGetreadColourWithTheInsertCursor) {
    script::use();
    unsigned char typed_attr = 0;
    uint16_t shape = 0;
    script::then([] { pl_input_key(ch('4')); });
    script::then([&] {
        typed_attr = cell_attr(10, 10);
        shape = pl_cursor_shape();
        pl_input_key(pl_key::ESC);
    });
    EXPECT_EQ(0, ck_grid_edit());
    EXPECT_EQ(0x4F, typed_attr);
    EXPECT_EQ(0x0307, shape);
}

TEST_F(Grid, EditLineIsClearedInTheOpisColour) {
    g_grid.edit_row = 20;
    g_grid.edit_col = 30;
    pl_fill(20, 0, 20, 79, '.', 0x07);
    keys({ch('1'), ch('2'), pl_key::ENTER, pl_key::END});
    EXPECT_EQ(1, ck_grid_edit());
    EXPECT_EQ(12, table.value[0][0]);
    EXPECT_EQ(std::string(16, ' '), screen_text(20, 30, 16));
    EXPECT_EQ(0x20, cell_attr(20, 30));
    EXPECT_EQ(0x20, cell_attr(20, 45));
    EXPECT_EQ('.', cell_char(20, 46));
}

TEST_F(Grid, WiderNumbersWidenTheCommonFormat) {
    // 9 wide with 2 decimals holds 6 integer places; 1234567.5 needs 7.
    type("1234567.5");
    keys({pl_key::ENTER, pl_key::END});
    EXPECT_EQ(1, ck_grid_edit());
    EXPECT_EQ(1234567.5, table.value[0][0]);
    EXPECT_EQ(10, g_real_width);
    EXPECT_EQ(2, g_real_decimals);
    EXPECT_EQ("1234567.50", screen_text(10, 10, 10));
}

TEST_F(Grid, MouseAndHotKeys) {
    script::use();
    with_mouse();
    ck_hot_key_add(tk_key::F1, count_hot);
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    script::click(5, 0);          // "F1-pomoc": the hot key runs, a new pass
    script::click(22, 11, 0, 50); // the cell of row 1, column 1: the cursor goes there
    script::key(ch('3'), 50);
    script::click(12, 12, 0, 50); // ends the typing: stored, then the cursor moves
    script::click(70, 3, 1, 50);  // right button: Esc
    EXPECT_EQ(0, ck_grid_edit());
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(1, hot_runs);
    EXPECT_EQ(3, table.value[1][1]);
    EXPECT_EQ(1, table.stores);
    EXPECT_EQ(2, g_grid.cur_row);
    EXPECT_EQ(0, g_grid.cur_col);
}

TEST_F(Grid, RowLabelsHaveTheConsolesOwnStore) {
    ck_grid_bind();
    EXPECT_EQ(CK_GRID_ROW_LABELS, g_grid_row_label_count);
    for (int r = 0; r < CK_GRID_ROW_LABELS; ++r) {
        ASSERT_NE(nullptr, g_grid_row_labels[r]);
        std::snprintf(g_grid_row_labels[r], TK_ROW_LABEL_SIZE, "%016d", r);  // the text kit's bound is safe too
    }
    EXPECT_EQ(nullptr, g_grid_row_labels[CK_GRID_ROW_LABELS]);
}

}  // namespace
