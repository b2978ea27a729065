// Menus and pick lists: moves in free and block arrangements, links, letter
// jumps, exit keys, clicks, the description line, the item table and its
// limits; the list's window, scrolling, thumb and scroll-bar clicks.
#include <cstdio>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "tk_dialogs.h"

namespace {

constexpr unsigned char THUMB = 254, UP_ARROW = 30, DOWN_ARROW = 31;

int hot_runs = 0;
void count_hot() { ++hot_runs; }

class Menus : public ConsoleTest {
protected:
    // n items one under another from row 2, column 30: " Pozycja  1" ...
    static void items(int n) {
        for (int k = 1; k <= n; ++k) {
            char text[20];
            std::snprintf(text, sizeof text, " Pozycja %2d", k);
            ck_menu_add_item_desc(1 + k, 30, text, nullptr);
        }
    }
    static int run(int n, int start, int rows, int columns, std::vector<uint16_t> keys) {
        pl_input_clear();
        ck_menu_clear();
        items(n);
        for (uint16_t k : keys) pl_input_key(k);
        return ck_menu_run(start, rows, columns);
    }
};

TEST_F(Menus, FreeArrangementWrapsAround) {
    struct Case {
        int start;
        std::vector<uint16_t> keys;
        int want;
    } cases[] = {
        {1, {pl_key::UP}, 8},       {8, {pl_key::DOWN}, 1},  {1, {pl_key::LEFT}, 8},
        {8, {pl_key::RIGHT}, 1},    {4, {pl_key::HOME}, 1},  {4, {pl_key::END}, 8},
        {0, {}, 1},                 {9, {}, 1},              {3, {pl_key::DOWN, pl_key::DOWN}, 5},
        {3, {pl_key::PGDN}, 3},  // no block: ignored
    };
    for (const Case &c : cases) {
        std::vector<uint16_t> keys = c.keys;
        keys.push_back(pl_key::ENTER);
        EXPECT_EQ(c.want, run(8, c.start, 0, 0, keys)) << "from " << c.start;
        EXPECT_EQ(13, g_last_key);
    }
}

TEST_F(Menus, BlockArrangementMovesByRowsAndColumns) {
    // Six items as 2 rows x 3 columns:   1 2 3
    //                                    4 5 6
    // and five items:                    1 2 3
    //                                    4 5
    struct Case {
        int n, start;
        uint16_t key;
        int want;
    } cases[] = {
        {6, 5, pl_key::DOWN, 3},  // top of the next column
        {6, 1, pl_key::UP, 6},    // bottom of the last column
        {6, 6, pl_key::DOWN, 1},  // from the last column: item 1
        {6, 4, pl_key::UP, 1},    {6, 1, pl_key::DOWN, 4}, {6, 2, pl_key::UP, 4},
        {6, 2, pl_key::PGDN, 5},  {6, 5, pl_key::PGUP, 2}, {6, 4, pl_key::LEFT, 3},
        {6, 3, pl_key::RIGHT, 4},
        {5, 5, pl_key::DOWN, 3},  {5, 3, pl_key::UP, 5},   // the bottom of column 2
        {5, 1, pl_key::UP, 3},    {5, 3, pl_key::DOWN, 1}, {5, 3, pl_key::PGDN, 3},  // column 3 holds item 3 alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.want, run(c.n, c.start, 2, 3, {c.key, pl_key::ENTER})) << c.n << " items, " << c.start;
    // One row with fewer items than columns: the columns without an item
    // are passed over.
    EXPECT_EQ(2, run(2, 1, 1, 3, {pl_key::UP, pl_key::ENTER}));
    EXPECT_EQ(1, run(2, 2, 1, 3, {pl_key::DOWN, pl_key::ENTER}));
    // Rows that do not fit the count make the arrangement free.
    EXPECT_EQ(2, run(6, 1, 3, 3, {pl_key::DOWN, pl_key::ENTER}));
}

TEST_F(Menus, LettersHighlightLinksLeadAndExitKeysEnd) {
    // A letter only highlights: Enter is still needed.
    ck_menu_add_item_desc(23, 40, "Tak", nullptr);
    ck_menu_add_item_desc(23, 45, "Nie", nullptr);
    keys({ch('n'), ch('x'), pl_key::ENTER});
    EXPECT_EQ(2, ck_menu_run(1, 0, 0));

    // Links go before the arrangement's own moves.
    items(6);
    EXPECT_EQ(5, ck_menu_link_item(1, 5, CK_LINK_DOWN));
    EXPECT_EQ(2, ck_menu_link_item(5, 2, CK_LINK_LEFT));
    keys({pl_key::DOWN, pl_key::LEFT, pl_key::ENTER});
    EXPECT_EQ(2, ck_menu_run(1, 2, 3));

    // Links are set only between items of the table.
    items(3);
    EXPECT_EQ(4, ck_menu_link_item(4, 1, CK_LINK_UP));  // a beyond the table
    EXPECT_EQ(2, ck_menu_link_item(2, 0, CK_LINK_UP));
    EXPECT_EQ(5, ck_menu_link_item(2, 5, CK_LINK_UP));
    EXPECT_EQ(3, ck_menu_link_item(2, 3, 4));
    for (int k = 1; k <= 3; ++k)
        for (int16_t l : g_console_menu_items[k].links) EXPECT_EQ(-1, l);
    ck_menu_clear();

    // An exit key ends the menu with the current item.
    items(4);
    ck_menu_exit_key_add(tk_key::F2);
    keys({pl_key::DOWN, pl_key::F2});
    EXPECT_EQ(2, ck_menu_run(1, 0, 0));
    EXPECT_EQ(tk_key::F2, g_last_key);

    // Esc: nothing chosen.
    items(4);
    keys({pl_key::DOWN, pl_key::ESC});
    EXPECT_EQ(0, ck_menu_run(1, 0, 0));
    EXPECT_EQ(27, g_last_key);
}

TEST_F(Menus, FullExitKeyListNeverReadsTheWordsAfterIt) {
    for (int k = 0; k < CK_MENU_EXIT_KEY_SLOTS; ++k) EXPECT_EQ(1, ck_menu_exit_key_add(400 + k));
    EXPECT_EQ(0, ck_menu_exit_key_add(500));
    // The word after the list (the start-up cursor shape) must not pass for
    // an exit key, whatever it holds.
    g_console_colours[CK_CURSOR_STARTUP] = 'q';
    EXPECT_EQ(0, ck_menu_is_exit_key('q'));
    EXPECT_EQ(1, ck_menu_is_exit_key(409));
    ck_menu_add_item_desc(3, 3, "alfa", nullptr);
    ck_menu_add_item_desc(4, 3, "quit", nullptr);
    keys({ch('q'), pl_key::ENTER});
    EXPECT_EQ(2, ck_menu_run(1, 0, 0));  // 'q' is a letter jump, not an exit
    EXPECT_EQ(13, g_last_key);
    g_console_colours[CK_CURSOR_STARTUP] = 0x0607;
}

TEST_F(Menus, ClicksChooseAndTheHelpRegionRunsHelp) {
    script::use();
    with_mouse();
    ck_hot_key_add(tk_key::F1, count_hot);
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    hot_runs = 0;
    items(4);
    script::click(5, 0);           // "F1-pomoc": help, the menu goes on
    script::click(60, 3, 0, 50);   // beside the items: nothing
    script::click(41, 4, 0, 50);   // one column past " Pozycja  3"
    EXPECT_EQ(3, ck_menu_run(1, 0, 0));
    EXPECT_EQ(13, g_last_key);
    EXPECT_EQ(1, hot_runs);
    EXPECT_EQ(0x71, cell_attr(4, 30));  // the chosen item highlighted
}

TEST_F(Menus, DescriptionLineFollowsTheHighlightAndIsBlankedAtTheEnd) {
    script::use();
    g_console_colours[CK_PROMPT_MESSAGE] = 0x5C;
    ck_menu_add_item_desc(5, 10, "Alfa", "Pierwsza pozycja");
    ck_menu_add_item_desc(6, 10, "Beta", "Druga pozycja");
    g_desc_row = 20;
    g_desc_col = 5;
    std::vector<std::string> seen;
    script::then([&] {
        seen.push_back(screen_text(20, 5, 70));
        pl_input_key(pl_key::DOWN);
    });
    script::then([&] {
        seen.push_back(screen_text(20, 5, 70));
        pl_input_key(pl_key::ENTER);
    });
    EXPECT_EQ(2, ck_menu_run(1, 0, 0));
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("Pierwsza pozycja" + std::string(54, ' '), seen[0]);
    EXPECT_EQ("Druga pozycja" + std::string(57, ' '), seen[1]);
    EXPECT_EQ(std::string(70, ' '), screen_text(20, 5, 70));
    EXPECT_EQ(0x5C, cell_attr(20, 5));
    EXPECT_EQ(0x5C, cell_attr(20, 74));
    EXPECT_EQ(0x07, cell_attr(20, 75));
    // Everything is emptied for the next dialogue.
    EXPECT_EQ(0, g_console_menu_count);
    EXPECT_EQ(-1, g_desc_row);
    EXPECT_EQ(0, g_mouse_active);
}

TEST_F(Menus, ItemTableKeepsItsLimitAndTakesTheTextKitsItemsInOrder) {
    tk_menu_add(3, 4, " 1. Pierwsza ");
    ck_menu_add_item_desc(4, 4, " 2. Druga ", "opis");
    tk_menu_add(5, 4, " 3. Trzecia ");
    keys({pl_key::END, pl_key::ENTER});
    EXPECT_EQ(3, ck_menu_run(1, 0, 0));
    EXPECT_EQ(" 3. Trzecia ", screen_text(5, 4, 12));
    EXPECT_EQ(0, g_menu_count);

    g_menu_item_limit = 15;  // the launcher's table
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(1, ck_menu_add_item_desc(k, 0, "x", nullptr));
    EXPECT_EQ(0, ck_menu_add_item_desc(16, 0, "x", nullptr));
    tk_menu_add(17, 0, "y");
    keys({pl_key::END, pl_key::ENTER});
    EXPECT_EQ(15, ck_menu_run(1, 0, 0));

    g_menu_item_limit = 1000;  // never beyond the table itself
    for (int k = 1; k <= CK_MENU_ITEMS; ++k) ASSERT_EQ(1, ck_menu_add_item_desc(1, 0, "z", nullptr));
    EXPECT_EQ(0, ck_menu_add_item_desc(1, 0, "z", nullptr));
    ck_menu_clear();

    // An empty table chooses nothing and leaves nothing behind.
    ck_menu_exit_key_add(tk_key::F2);
    EXPECT_EQ(0, ck_menu_run(1, 0, 0));
    EXPECT_EQ(0, ck_menu_is_exit_key(tk_key::F2));
}

class Lists : public Menus {
protected:
    // n items "Pozycja %2d", each with a description.
    static void list_items(int n) {
        for (int k = 1; k <= n; ++k) {
            char text[20], desc[20];
            std::snprintf(text, sizeof text, "Pozycja %2d", k);
            std::snprintf(desc, sizeof desc, "Opis %d", k);
            ck_menu_add_item_desc(0, 0, text, desc);
        }
    }
    // The list of n items in rows 2..13 (ten visible rows), columns 20..50;
    // after the keys, Enter chooses.
    static int run_list(int n, int start, std::vector<uint16_t> keys) {
        pl_input_clear();
        pl_screen_reset(0);
        ck_menu_clear();
        list_items(n);
        for (uint16_t k : keys) pl_input_key(k);
        pl_input_key(pl_key::ENTER);
        return ck_list_run(2, 20, 13, 50, start, 1, 1, 0);
    }
    static std::string row_item(int window_row) { return screen_text(2 + window_row, 21, 10); }
    static int thumb_row() {
        for (int r = 3; r <= 12; ++r)
            if (cell_char(r, 49) == THUMB) return r;
        return -1;
    }
};

TEST_F(Lists, ShortListShrinksItsWindowAndHasNoScrollBar) {
    list_items(3);
    EXPECT_EQ(2, ck_list_run(5, 20, 14, 50, 2, 0, 0, 0));  // only drawn: start comes back
    EXPECT_EQ(0, g_console_menu_count);
    EXPECT_EQ(192, cell_char(9, 20));  // bottom corner on row 5 + 3 + 1
    EXPECT_EQ(217, cell_char(9, 50));
    EXPECT_EQ(' ', cell_char(10, 20));
    EXPECT_EQ(196, cell_char(5, 48));  // no joint of a scroll bar
    EXPECT_EQ("Pozycja  2", screen_text(7, 21, 10));
    EXPECT_EQ(0x71, cell_attr(7, 21));  // the current item
    EXPECT_EQ(0x4F, cell_attr(6, 49));  // the text runs to the frame
}

TEST_F(Lists, FirstPageFollowsTheStartItem) {
    struct Case {
        int start;
        std::string first_row;
        int chosen;
    } cases[] = {
        {1, "Pozycja  1", 1}, {30, "Pozycja 21", 30}, {25, "Pozycja 21", 25},
        {12, "Pozycja 12", 12}, {21, "Pozycja 21", 21}, {0, "Pozycja  1", 1}, {31, "Pozycja  1", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.chosen, run_list(30, c.start, {})) << c.start;
        EXPECT_EQ(c.first_row, row_item(1)) << c.start;
    }
}

TEST_F(Lists, KeysScrollThePage) {
    struct Case {
        const char *name;
        int start;
        std::vector<uint16_t> keys;
        int chosen;
        std::string first_row;
    } cases[] = {
        {"Down past the last row scrolls", 1, std::vector<uint16_t>(12, pl_key::DOWN), 13, "Pozycja  4"},
        {"Up on the first item stays", 1, {pl_key::UP}, 1, "Pozycja  1"},
        {"Down on the last item stays", 30, {pl_key::DOWN}, 30, "Pozycja 21"},
        {"PgDn: the last row comes first", 1, {pl_key::PGDN}, 10, "Pozycja 10"},
        {"PgDn, PgUp: back with the cursor below", 1, {pl_key::PGDN, pl_key::PGUP}, 10, "Pozycja  1"},
        {"PgDn at the end: the last page", 18, {pl_key::PGDN}, 30, "Pozycja 21"},
        {"PgUp at the start: item 1", 5, {pl_key::PGUP}, 1, "Pozycja  1"},
        {"End and Home stay on the page", 12, {pl_key::END}, 21, "Pozycja 12"},
        {"Home", 15, {pl_key::HOME}, 15, "Pozycja 15"},
        {"Ctrl+End", 3, {pl_key::CTRL_END}, 30, "Pozycja 21"},
        {"Ctrl+Home", 25, {pl_key::CTRL_HOME}, 1, "Pozycja  1"},
        {"a letter jumps and places the page", 1, {ch('p')}, 1, "Pozycja  1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.chosen, run_list(30, c.start, c.keys)) << c.name;
        EXPECT_EQ(c.first_row, row_item(1)) << c.name;
    }
}

TEST_F(Lists, LettersJumpOnlyWhenAsked) {
    for (int letters = 0; letters < 2; ++letters) {
        pl_input_clear();
        ck_menu_clear();
        for (const char *t : {"alfa", "beta", "gamma", "delta"}) ck_menu_add_item_desc(0, 0, t, nullptr);
        keys({ch('G'), pl_key::ENTER});
        EXPECT_EQ(letters ? 3 : 1, ck_list_run(2, 20, 13, 50, 1, 1, letters, 0));
    }
}

TEST_F(Lists, ThumbStandsByTheCurrentItem) {
    // Ten rows, eight of track (rows 4..11): the thumb's row is
    // 3 + max(1, k * 8 / 30).
    struct Case {
        int start, row;
    } cases[] = {{1, 4}, {7, 4}, {8, 5}, {15, 7}, {29, 10}, {30, 11}};
    for (const Case &c : cases) {
        run_list(30, c.start, {});
        EXPECT_EQ(c.row, thumb_row()) << c.start;
        EXPECT_EQ(UP_ARROW, cell_char(3, 49));
        EXPECT_EQ(DOWN_ARROW, cell_char(12, 49));
        EXPECT_EQ(194, cell_char(2, 48));
        EXPECT_EQ(193, cell_char(13, 48));
    }
    // Windows of one to three rows.
    struct Small {
        int bottom;  // top is 2
        int thumb;   // -1: none
        int up, down;
    } smalls[] = {{4, 3, 2, 4}, {5, -1, 3, 4}, {6, 4, 3, 5}};
    for (const Small &s : smalls) {
        pl_screen_reset(0);
        ck_menu_clear();
        list_items(30);
        ck_list_run(2, 20, s.bottom, 50, 5, 0, 0, 0);
        int found = -1;
        for (int r = 2; r <= s.bottom; ++r)
            if (cell_char(r, 49) == THUMB) found = r;
        EXPECT_EQ(s.thumb, found) << s.bottom;
        EXPECT_EQ(UP_ARROW, cell_char(s.up, 49)) << s.bottom;
        EXPECT_EQ(DOWN_ARROW, cell_char(s.down, 49)) << s.bottom;
    }
}

TEST_F(Lists, ScrollBarClicks) {
    // Thirty items, ten rows (2..13), the bar in column 49, the track on
    // rows 4..11. With the cursor on item k the thumb's offset is
    // T = max(1, k * 8 / 30).
    struct Case {
        const char *name;
        int start;
        int col, row;
        int chosen;
        std::string first_row;
    } cases[] = {
        // k = 1, T = 1; a click at offset 5: e = 1 + 29 * 4 / 7 + 10 = 27,
        // the rows show 18..27 with the cursor on the first.
        {"below the thumb", 1, 49, 8, 18, "Pozycja 18"},
        // k = 18, T = 4; offset 2: b = 18 - 18 * 2 / 4 - 10 = -1: the first page.
        {"above the thumb, back to the start", 18, 49, 5, 1, "Pozycja  1"},
        // k = 30, T = 8; offset 3: b = 30 - 30 * 5 / 8 - 10 = 2: rows 2..11, cursor on 11.
        {"above the thumb", 30, 49, 6, 11, "Pozycja  2"},
        // k = 25, T = 6; offset 7: e = 25 + 5 * 1 / 2 + 10 = 37: the last page.
        {"below the thumb, to the end", 25, 49, 10, 30, "Pozycja 21"},
        {"on the thumb", 15, 49, 7, 15, "Pozycja 15"},
        {"up arrow on the first row scrolls", 12, 49, 3, 11, "Pozycja 11"},
        {"down arrow moves the cursor", 12, 49, 12, 13, "Pozycja 12"},
        {"on an item chooses it", 1, 30, 6, 4, "Pozycja  1"},
    };
    for (const Case &c : cases) {
        script::use();
        with_mouse();
        pl_input_clear();
        pl_screen_reset(0);
        ck_menu_clear();
        list_items(30);
        script::click(c.col, c.row);
        script::key(pl_key::ENTER, 10);
        EXPECT_EQ(c.chosen, ck_list_run(2, 20, 13, 50, c.start, 1, 0, 0)) << c.name;
        EXPECT_EQ(c.first_row, row_item(1)) << c.name;
    }
}

TEST_F(Lists, ExitKeysJointsAndTheEnd) {
    list_items(30);
    ck_menu_exit_key_add(tk_key::F2);
    ck_menu_exit_key_add(tk_key::DEL);
    keys({pl_key::DOWN, pl_key::DEL});
    EXPECT_EQ(2, ck_list_run(2, 20, 13, 50, 1, 1, 0, CK_JOIN_TOP | CK_JOIN_BOTTOM));
    EXPECT_EQ(tk_key::DEL, g_last_key);
    EXPECT_EQ(195, cell_char(2, 20));
    EXPECT_EQ(180, cell_char(2, 50));
    EXPECT_EQ(195, cell_char(13, 20));
    EXPECT_EQ(180, cell_char(13, 50));
    EXPECT_EQ(0, ck_menu_is_exit_key(tk_key::F2));

    list_items(3);
    keys({pl_key::ESC});
    EXPECT_EQ(0, ck_list_run(2, 20, 13, 50, 1, 1, 0, 0));
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(0, ck_list_run(2, 20, 13, 50, 1, 1, 0, 0));  // empty
}

}  // namespace
