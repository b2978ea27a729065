// The pop-up menu.
#include <cstring>

#include "gk_fixture.h"
#include "gk_help.h"

namespace {

using Menu = GkTest;

constexpr const char *ITEMS = "1. Pierwsza|2. Druga|3. Trzecia|4. Czwarta";

int run(std::initializer_list<uint16_t> keys, int default_item = 1, int esc_allowed = 1) {
    for (uint16_t k : keys) gscript::key(k);
    return gk_popup_menu(288, ITEMS, default_item, "", esc_allowed, 0);
}

TEST_F(Menu, ItemsAreLaidOutAroundTheirWidestText) {
    gscript::key(pl_key::ENTER);
    gk_popup_menu(288, "abc|de", 1, "", 1, 0);
    EXPECT_EQ(2, g_popup_menu.item_count);
    EXPECT_EQ(5, g_popup_menu.width);  // a blank, the item, a blank
    EXPECT_STREQ(" abc ", g_popup_menu.items[0]);
    EXPECT_STREQ(" de  ", g_popup_menu.items[1]);
    EXPECT_EQ('a', g_popup_menu.hot_keys[0]);
    // Menu (5 + 6) * 8 = 88 wide, centred: x from 276; 4 rows high with its
    // top at y 288: from y 225. Items from x 300, 40 wide, item 0 on top.
    const Box &b0 = g_popup_menu.item_boxes[0];
    const Box &b1 = g_popup_menu.item_boxes[1];
    EXPECT_EQ(300, b0.x1);
    EXPECT_EQ(339, b0.x2);
    EXPECT_EQ(225 + 32, b0.y1);
    EXPECT_EQ(225 + 16, b1.y1);
    EXPECT_EQ(b1.y1 + 15, b1.y2);
}

TEST_F(Menu, LongItemsAreCutAndTheSixteenthItemIsDropped) {
    std::string items(70, 'x');
    for (int i = 1; i <= 16; ++i) items += "|" + std::to_string(i);
    gscript::key(pl_key::END);
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(15, gk_popup_menu(0, items.c_str(), 1, "", 1, 0));
    EXPECT_EQ(15, g_popup_menu.item_count);
    EXPECT_EQ(60, g_popup_menu.width);
    EXPECT_EQ(std::string(" ") + std::string(58, 'x') + " ", g_popup_menu.items[0]);
    EXPECT_EQ(std::string(" 14") + std::string(57, ' '), g_popup_menu.items[14]);
    // With the top at 0 the menu stands on the bottom of the screen.
    EXPECT_EQ(16, g_popup_menu.item_boxes[14].y1);
}

TEST_F(Menu, KeysMoveTheHighlightAndEnterOrEscEndIt) {
    struct Case {
        std::initializer_list<uint16_t> keys;
        int default_item, esc_allowed, result;
    } cases[] = {
        {{pl_key::ENTER}, 1, 1, 1},
        {{pl_key::ENTER}, 3, 1, 3},
        {{pl_key::ENTER}, 0, 1, 1},   // out of range: the first item
        {{pl_key::ENTER}, 9, 1, 1},
        {{pl_key::UP, pl_key::ENTER}, 1, 1, 4},     // from the first to the last
        {{pl_key::DOWN, pl_key::ENTER}, 4, 1, 1},   // from the last to the first
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::LEFT, pl_key::ENTER}, 1, 1, 2},
        {{pl_key::END, pl_key::HOME, pl_key::ENTER}, 2, 1, 1},
        {{pl_key_word_for_char('2'), pl_key::ENTER}, 1, 1, 2},  // a hot key only moves
        {{pl_key_word_for_char('4'), pl_key::UP, pl_key::ENTER}, 1, 1, 3},
        {{pl_key::ESC}, 2, 1, 0},
        {{pl_key::ESC, pl_key::ENTER}, 2, 0, 2},  // Esc not allowed: nothing
    };
    for (const Case &c : cases) {
        gscript::beeps.clear();
        EXPECT_EQ(c.result, run(c.keys, c.default_item, c.esc_allowed));
        EXPECT_TRUE(gscript::beeps.empty());
    }
    // A key that begins no item beeps.
    EXPECT_EQ(1, run({pl_key_word_for_char('x'), pl_key::ENTER}));
    ASSERT_EQ(1u, gscript::beeps.size());
    EXPECT_EQ(hz(2000), gscript::beeps[0]);
}

TEST_F(Menu, HotKeysIgnoreCase) {
    gscript::key(pl_key_word_for_char('T'));
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(2, gk_popup_menu(288, "Raz|trzy|Cztery", 1, "", 1, 0));
}

TEST_F(Menu, TheMouseChoosesAnItemOrEndsLikeAKey) {
    with_mouse();
    // Items 13 characters wide: the menu (13 + 6) * 8 = 152 wide from x 244,
    // 6 rows from y 288 - 96 + 1 = 193; item boxes from x 268 to 371, item
    // i from y 193 + (4 - i) * 16.
    const Box third = {268, 225, 371, 240};
    const Box fourth = {268, 209, 371, 224};

    gscript::beeps.clear();
    gscript::click(10, 10);
    gscript::click(third.x1 + 3, third.y1 + 3);
    EXPECT_EQ(3, gk_popup_menu(288, ITEMS, 1, "", 1, 0));
    EXPECT_EQ(std::vector<unsigned>{hz(2000)}, gscript::beeps);

    gscript::click(fourth.x2, fourth.y2, 0, 2);  // a double click is Enter on the current item
    EXPECT_EQ(2, gk_popup_menu(288, ITEMS, 2, "", 1, 0));
    gscript::click(fourth.x2, fourth.y2, 1);  // a right click is Esc
    EXPECT_EQ(0, gk_popup_menu(288, ITEMS, 2, "", 1, 0));
    gscript::click(fourth.x2, fourth.y2, 1);  // ... which may be refused
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(2, gk_popup_menu(288, ITEMS, 2, "", 0, 0));
}

TEST_F(Menu, ASavedBackgroundComesBackAndTheTitleStandsAboveTheItems) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    bool title = false;
    // Item 0 at y 193 + 64 (as above), the title a row higher, centred:
    // x = (640 - 7 * 8) / 2.
    gscript::then([&] { title = shows(std::string("292,273:") + " Tytuł "_mz); });
    gscript::key(pl_key::ENTER);
    g_help_context = 9;
    EXPECT_EQ(1, gk_popup_menu(288, ITEMS, 1, " Tytuł "_mz, 1, 1));
    EXPECT_TRUE(title);
    EXPECT_EQ(before, pl_gr_frame_hash());
    EXPECT_EQ(GK_HELP_NONE, g_help_context);
}

}  // namespace
