// Menus and list boxes over the shared item table.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "input.h"
#include "kit_fixture.h"
#include "tk_help.h"

namespace {

class Menu : public KitTest {
protected:
    // Three items one under another from (5, 20).
    static void three_items() {
        tk_menu_add(5, 20, " Alfa    ");
        tk_menu_add(6, 20, " beta    ");
        tk_menu_add(7, 20, "Gamma    ");
    }
};

TEST_F(Menu, StartsOnTheInitialItemOrOnTheFirst) {
    struct Case {
        int initial, want;
    } cases[] = {{0, 1}, {-2, 1}, {4, 1}, {2, 2}, {3, 3}};
    for (const Case &c : cases) {
        three_items();
        keys({pl_key::ENTER});
        EXPECT_EQ(c.want, tk_menu_run(c.initial)) << c.initial;
    }
}

TEST_F(Menu, KeysMoveTheHighlightAndWrapAround) {
    struct Case {
        int initial;
        std::vector<uint16_t> keys;
        int want;
    } cases[] = {
        {1, {pl_key::UP}, 3},     {1, {pl_key::LEFT}, 3},         {3, {pl_key::DOWN}, 1},
        {3, {pl_key::RIGHT}, 1},  {2, {pl_key::HOME}, 1},         {1, {pl_key::END}, 3},
        {1, {0x3042 /* B */}, 2},  // first non-blank letter, either case
        {1, {0x2267 /* g */}, 3},
        {3, {0x2C7A /* z */}, 3},  // starts no item: the highlight stays
        {1, {pl_key::DOWN, pl_key::DOWN, pl_key::UP}, 2},
        {2, {pl_key::ESC}, 0},
    };
    for (const Case &c : cases) {
        three_items();
        for (uint16_t k : c.keys) pl_input_key(k);
        if (c.want != 0) pl_input_key(pl_key::ENTER);
        EXPECT_EQ(c.want, tk_menu_run(c.initial)) << "case starting on " << c.initial << " want " << c.want;
    }
}

TEST_F(Menu, PolishLetterJumpsToItsItem) {
    tk_menu_add(3, 3, "Alfa");
    tk_menu_add(4, 3, "  Łódź"_mz);
    keys({pl_key_word_for_char(static_cast<unsigned char>("ł"_mz[0])), pl_key::ENTER});
    EXPECT_EQ(2, tk_menu_run(1));
}

TEST_F(Menu, HighlightFollowsTheMoveAndEverythingIsResetAtTheEnd) {
    three_items();
    g_help_context = 7;
    keys({pl_key::DOWN, pl_key::ENTER});
    ASSERT_EQ(2, tk_menu_run(1));
    EXPECT_EQ(g_palette[PAL_FRAME], cell_attr(5, 20));
    EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, 20));
    EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, 28));  // as wide as the text
    EXPECT_EQ(0x07, cell_attr(6, 29));
    EXPECT_EQ(" beta    ", screen_text(6, 20, 9));
    EXPECT_EQ(0, g_menu_count);
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
    EXPECT_EQ(0, g_mouse_active);
}

TEST_F(Menu, EmptyTableEndsAtOnce) {
    script::use();  // nothing will come
    EXPECT_EQ(0, tk_menu_run(1));
}

TEST_F(Menu, StoringCutsLongTextsAndDropsItemsBeyondTheTable) {
    const std::string wide(120, 'x');
    tk_menu_add(0, 0, wide.c_str());
    EXPECT_EQ(80u, std::strlen(g_menu_items[1].text));
    for (int i = 0; i < 110; ++i) tk_menu_add(i % 25, 0, "y");
    EXPECT_EQ(TK_MENU_MAX, g_menu_count);
}

TEST_F(Menu, MouseChoosesAnItemAndRightClickLeaves) {
    with_mouse();
    struct Case {
        int col, row, button;
        int want;
    } cases[] = {
        {20, 6, 0, 2},  // first column of " beta    "
        {29, 7, 0, 3},  // one past the text still counts
        {30, 7, 0, 1},  // beside it: ignored, then Enter keeps item 1
        {20, 9, 0, 1},
        {40, 20, 1, 0},
    };
    for (const Case &c : cases) {
        three_items();
        script::use();
        script::click(c.col, c.row, c.button);
        script::key(pl_key::ENTER, 100);
        EXPECT_EQ(c.want, tk_menu_run(1)) << c.col << "," << c.row;
        pl_input_clear();
    }
}

class ListBox : public KitTest {
protected:
    static void items(int n) {
        char text[20];
        for (int i = 1; i <= n; ++i) {
            std::snprintf(text, sizeof text, "Item %d", i);
            tk_menu_add(0, 0, text);
        }
    }
    // The item shown on a row of the box, by its number (0 when none).
    static int item_on(int row, int col) {
        int n = 0;
        return std::sscanf(screen_text(row, col, 10).c_str(), "Item %d", &n) == 1 ? n : 0;
    }
};

TEST_F(ListBox, FewItemsShrinkTheBoxAndNeedNoScrollBar) {
    items(5);
    EXPECT_EQ(0, tk_list_box(5, 10, 16, 30, 1, 0, 0, 0));  // ten rows offered
    EXPECT_EQ(0xC0, cell_char(11, 10));  // └: bottom = top + 5 + 1
    EXPECT_EQ(0xD9, cell_char(11, 30));
    EXPECT_EQ(' ', cell_char(12, 10));
    EXPECT_EQ(0x07, cell_attr(12, 10));
    EXPECT_EQ(0xC4, cell_char(5, 28));  // no ┬ of a scroll bar
    EXPECT_EQ(0xB3, cell_char(8, 30));
    EXPECT_EQ(1, item_on(6, 11));
    EXPECT_EQ(5, item_on(10, 11));
    EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, 29));  // item width right - left - 1
    EXPECT_EQ(5, g_menu_count);  // only drawn: the table stays
}

TEST_F(ListBox, ScrollBarOfALongList) {
    items(30);
    tk_list_box(10, 50, 21, 70, 1, 0, 0, 0);
    EXPECT_EQ(0xC2, cell_char(10, 68));  // ┬
    EXPECT_EQ(0xC1, cell_char(21, 68));  // ┴
    EXPECT_EQ(0xB3, cell_char(15, 68));
    EXPECT_EQ(30, cell_char(11, 69));  // ▲
    EXPECT_EQ(31, cell_char(20, 69));  // ▼
    EXPECT_EQ(0xFE, cell_char(12, 69));  // thumb: 11 + max(1, 1 * 8 / 30)
    for (int r = 13; r <= 19; ++r) EXPECT_EQ(' ', cell_char(r, 69)) << r;
    EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(11, 67));  // item width right - left - 3
    EXPECT_EQ(g_palette[PAL_FRAME], cell_attr(11, 68));
    EXPECT_EQ(1, item_on(11, 51));
    EXPECT_EQ(10, item_on(20, 51));
}

TEST_F(ListBox, ThumbAndArrowsOfNarrowWindows) {
    struct Case {
        int bottom;  // top is 5: v = bottom - 6
        int thumb_row;  // 0: no thumb
        int up_row, down_row;
    } cases[] = {
        {7, 6, 5, 7},    // v = 1: arrows on the frame rows
        {8, 0, 6, 7},    // v = 2
        {9, 7, 6, 8},    // v = 3
    };
    for (const Case &c : cases) {
        pl_screen_reset(0);
        items(20);
        tk_list_box(5, 10, c.bottom, 30, 1, 0, 0, 0);
        EXPECT_EQ(30, cell_char(c.up_row, 29)) << c.bottom;
        EXPECT_EQ(31, cell_char(c.down_row, 29)) << c.bottom;
        for (int r = 6; r < c.bottom; ++r) {
            bool thumb = cell_char(r, 29) == 0xFE;
            EXPECT_EQ(r == c.thumb_row, thumb) << c.bottom << " row " << r;
        }
        tk_menu_clear();
    }
}

TEST_F(ListBox, JoinBitsTurnCornersIntoTees) {
    struct Case {
        int joins;
        unsigned char tl, tr, bl, br;
    } cases[] = {
        {0, 0xDA, 0xBF, 0xC0, 0xD9},
        {TK_JOIN_TOP, 0xC3, 0xB4, 0xC0, 0xD9},
        {TK_JOIN_BOTTOM, 0xDA, 0xBF, 0xC3, 0xB4},
        {TK_JOIN_TOP | TK_JOIN_BOTTOM, 0xC3, 0xB4, 0xC3, 0xB4},
    };
    for (const Case &c : cases) {
        items(30);  // with a scroll bar, whose corners lie under the tees
        tk_list_box(2, 5, 8, 40, 1, 0, 0, c.joins);
        EXPECT_EQ(c.tl, cell_char(2, 5)) << c.joins;
        EXPECT_EQ(c.tr, cell_char(2, 40)) << c.joins;
        EXPECT_EQ(c.bl, cell_char(8, 5)) << c.joins;
        EXPECT_EQ(c.br, cell_char(8, 40)) << c.joins;
        tk_menu_clear();
    }
}

TEST_F(ListBox, WholeScreenWhenTheBoxIsTooSmall) {
    items(30);
    tk_list_box(10, 10, 11, 11, 1, 0, 0, 0);
    EXPECT_EQ(0xDA, cell_char(0, 0));
    EXPECT_EQ(0xD9, cell_char(24, 79));
    EXPECT_EQ(23, item_on(23, 1));  // 23 visible rows
}

// 30 items in rows 10..21: ten visible rows, items from column 51.
TEST_F(ListBox, KeysPageAndScroll) {
    struct Case {
        int initial;
        std::vector<uint16_t> keys;
        int chosen;     // the item Enter then chooses
        int first;      // the item on the window's first row
    } cases[] = {
        {1, {}, 1, 1},
        {1, {pl_key::PGDN}, 10, 10},
        {1, {pl_key::PGDN, pl_key::PGUP}, 10, 1},
        {1, {pl_key::PGDN, pl_key::PGDN}, 19, 19},
        {1, {pl_key::PGDN, pl_key::PGDN, pl_key::PGDN}, 30, 21},  // would run past the end
        {1, {pl_key::DOWN, pl_key::DOWN, pl_key::DOWN, pl_key::PGUP}, 1, 1},
        {1, {pl_key::PGUP}, 1, 1},  // on item 1 PgUp does nothing
        {1, {pl_key::CTRL_END}, 30, 21},
        {1, {pl_key::CTRL_END, pl_key::PGUP}, 21, 12},
        {1, {pl_key::CTRL_END, pl_key::PGDN}, 30, 21},
        {1, {pl_key::CTRL_END, pl_key::CTRL_HOME}, 1, 1},
        {1, {pl_key::UP}, 1, 1},
        {1, {pl_key::END}, 10, 1},
        {1, {pl_key::END, pl_key::DOWN}, 11, 2},
        {1, {pl_key::END, pl_key::DOWN, pl_key::HOME}, 2, 2},
        {30, {pl_key::DOWN}, 30, 21},
        {30, {}, 30, 21},
        {25, {}, 25, 21},
        {15, {}, 15, 15},
        {21, {}, 21, 21},
        {0, {}, 1, 1},
        {31, {}, 1, 1},
    };
    for (const Case &c : cases) {
        items(30);
        for (uint16_t k : c.keys) pl_input_key(k);
        pl_input_key(pl_key::ENTER);
        const int chosen = tk_list_box(10, 50, 21, 70, c.initial, 0, 1, 0);
        const std::string name = "initial " + std::to_string(c.initial) + ", " + std::to_string(c.keys.size()) +
                                 " keys, want " + std::to_string(c.chosen);
        EXPECT_EQ(c.chosen, chosen) << name;
        EXPECT_EQ(c.first, item_on(11, 51)) << name;
        EXPECT_EQ(13, g_last_key) << name;
        const int cursor_row = 11 + c.chosen - c.first;
        EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(cursor_row, 51)) << name;
    }
}

TEST_F(ListBox, EscLeavesWithNothingAndResetsTheTable) {
    items(3);
    g_help_context = 4;
    keys({pl_key::DOWN, pl_key::ESC});
    EXPECT_EQ(0, tk_list_box(3, 3, 15, 30, 1, 0, 1, 0));
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(0, g_menu_count);
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
    EXPECT_EQ(0, g_mouse_active);
}

TEST_F(ListBox, ThumbFollowsTheCursor) {
    items(30);
    keys({pl_key::CTRL_END, pl_key::ENTER});
    tk_list_box(10, 50, 21, 70, 1, 0, 1, 0);
    EXPECT_EQ(0xFE, cell_char(19, 69));  // 11 + max(1, 30 * 8 / 30)
    EXPECT_EQ(' ', cell_char(12, 69));
}

TEST_F(ListBox, MouseMovesTheCursorScrollsAndJumps) {
    with_mouse();
    struct Case {
        std::vector<std::pair<int, int>> clicks;  // (col, row); row -1 = Ctrl+End first
        int chosen, first;
    } cases[] = {
        {{{55, 14}}, 4, 1},                   // an item row: the cursor moves there
        {{{69, 20}}, 2, 1},                   // ▼ acts as Down
        {{{69, 11}}, 1, 1},                   // ▲ on item 1: nothing
        {{{55, 20}, {69, 20}}, 11, 2},        // Down on the last row scrolls
        {{{69, 16}}, 18, 18},                 // k = 1, i = 5: 1 + 4 * 29 / 7 + 10 = 27 ends a page
        {{{69, 19}}, 30, 21},                 // k = 1, i = 8: 1 + 7 * 29 / 7 + 10 past the end
        {{{69, 12}}, 1, 1},                   // i = k: nothing
        {{{0, -1}, {69, 18}}, 26, 17},        // k = 8, i = 7: 30 - 30 / 8 - 10 = 17 begins a page
        {{{0, -1}, {69, 13}}, 1, 1},          // k = 8, i = 2: before item 1
        {{{68, 14}}, 1, 1},                   // the bar's frame line: nothing
    };
    for (const Case &c : cases) {
        items(30);
        script::use();
        std::string name = "want " + std::to_string(c.chosen);
        for (auto [col, row] : c.clicks) {
            if (row < 0) script::key(pl_key::CTRL_END, 50);
            else script::click(col, row, 0, 50);
        }
        script::key(pl_key::ENTER, 100);
        EXPECT_EQ(c.chosen, tk_list_box(10, 50, 21, 70, 1, 0, 1, 0)) << name;
        EXPECT_EQ(c.first, item_on(11, 51)) << name;
    }
}

// A list of lines asked for one by one: only the lines shown are asked
// for, the list may be longer than the item table, and the table stays.
std::vector<int> g_asked;
void asked_line(int item, char *text, size_t size) {
    g_asked.push_back(item);
    std::snprintf(text, size, "Item %d", item);
}

TEST_F(ListBox, ALongListOfLinesIsAskedOnlyForWhatItShows) {
    items(3);
    g_asked.clear();
    EXPECT_EQ(0, tk_list_box_lines(10, 50, 21, 70, 1, 0, 0, 150, asked_line));
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), g_asked);
    EXPECT_EQ(0xFE, cell_char(12, 69));  // thumb: 11 + max(1, 1 * 8 / 150)

    keys({pl_key::CTRL_END, pl_key::ENTER});
    EXPECT_EQ(150, tk_list_box_lines(10, 50, 21, 70, 1, 1, 0, 150, asked_line));
    EXPECT_EQ(141, item_on(11, 51));
    EXPECT_EQ(150, item_on(20, 51));
    EXPECT_EQ(0xFE, cell_char(19, 69));  // 11 + 150 * 8 / 150
    EXPECT_EQ(3, g_menu_count);
    // No lines: nothing to wait for; the key stays for whoever asks next.
    keys({pl_key::ENTER});
    EXPECT_EQ(0, tk_list_box_lines(10, 50, 21, 70, 1, 1, 0, 0, asked_line));
    EXPECT_EQ(1, pl_input_keys_waiting());
    pl_input_clear();
}

TEST_F(ListBox, RightClickLeavesWithoutTouchingTheLastKey) {
    with_mouse();
    items(30);
    g_last_key = 99;
    script::use();
    script::click(60, 15, 1);
    EXPECT_EQ(0, tk_list_box(10, 50, 21, 70, 5, 0, 1, 0));
    EXPECT_EQ(99, g_last_key);
}

}  // namespace
