// The pick list of the step screens: moves over one or two columns that
// skip disabled items, and the screen given back afterwards.
#include <gtest/gtest.h>

#include <initializer_list>

#include "backend.h"
#include "platform.h"
#include "quadprog.h"
#include "textkit.h"

namespace {

// Each test starts from a blank screen, an empty key queue, no mouse, no pushed key and no
// hotkeys, so that only the keys a case queues reach qp_pick_list.
class PickList : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        pl_screen_reset(0);
        pl_input_clear();
        g_mouse_present = 0;
        g_pushed_key = 0;
        tk_hotkey_clear(0);
    }
    // Keys are queued in the order given, and qp_pick_list reads them in that order.
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
    // Only the three palettes are shared; each case sets the position, the initial item and the
    // column count itself.
    static QpPickOptions colours() {
        QpPickOptions list;
        list.normal = PAL_TABLE;
        list.highlight = PAL_INPUT;
        list.disabled = PAL_SPARE;
        return list;
    }
};

TEST_F(PickList, MovesSkipDisabledItemsAndWrap) {
    using namespace pl_key;
    const uint16_t X = pl_key_word_for_char('x');
    // "d" is disabled. Two columns: a b c | d e, so that Left and Right go
    // a, d, b, e, c row by row.
    const char *items = "a|b|c|~d|e";
    // The initial and chosen values are 1-based item numbers (a = 1 … e = 5); chosen is 0 when Esc
    // closes the list.
    struct Case {
        const char *what;
        int two_columns;
        int initial;
        std::initializer_list<uint16_t> keys;
        int chosen;
    } cases[] = {
        {"Right passes over d to b", 1, 1, {RIGHT, ENTER}, 2},
        {"Left from the first wraps to the last in row order", 1, 1, {LEFT, ENTER}, 3},
        {"Right three times: b, e, c", 1, 1, {RIGHT, RIGHT, RIGHT, ENTER}, 3},
        {"Up from the first wraps to e", 1, 1, {UP, ENTER}, 5},
        {"Down over d", 1, 1, {DOWN, DOWN, DOWN, ENTER}, 5},
        {"PgDn: the last of the first column", 1, 1, {PGDN, ENTER}, 3},
        {"PgUp in the second column: its first enabled item", 1, 1, {END, PGUP, ENTER}, 5},
        {"a disabled initial item: the first enabled one", 1, 4, {ENTER}, 1},
        {"Esc", 1, 2, {ESC}, 0},
        {"other keys change nothing", 1, 2, {X, ENTER}, 2},
        {"one column: Right as Down", 0, 3, {RIGHT, ENTER}, 5},
        {"one column: Left as Up, wrapping", 0, 1, {LEFT, ENTER}, 5},
        {"one column: PgDn as End", 0, 1, {PGDN, ENTER}, 5},
        {"one column: PgUp as Home", 0, 5, {PGUP, ENTER}, 1},
    };
    for (const Case &c : cases) {
        // Clearing the queue here stops keys left by a failed case from reaching the next one.
        pl_input_clear();
        keys(c.keys);
        QpPickOptions list = colours();
        list.top = 6;
        list.left[0] = 10;
        list.left[1] = 30;
        list.initial = c.initial;
        list.two_columns = c.two_columns;
        EXPECT_EQ(c.chosen, qp_pick_list(items, list)) << c.what;
    }
}

TEST_F(PickList, AFramedListGivesTheScreenBack) {
    // Every cell becomes '#' with attribute 0x07, so any cell the framed list does not give back
    // shows up in the check below.
    pl_fill(0, 0, PL_ROWS - 1, PL_COLS - 1, '#', 0x07);
    keys({pl_key::DOWN, pl_key::ENTER});
    QpPickOptions list = colours();
    list.top = 8;
    // A single column, so both left positions are the same.
    list.left[0] = list.left[1] = 10;
    list.title = " Lista ";
    EXPECT_EQ(2, qp_pick_list("first|second", list));
    for (int row = 0; row < PL_ROWS; ++row)
        for (int col = 0; col < PL_COLS; ++col)
            ASSERT_EQ(pl_cell('#', 0x07), pl_cell_at(row, col)) << row << "," << col;
}

}  // namespace
