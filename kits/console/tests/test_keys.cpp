// Keys and the mouse: the hot-key, substitution and region tables, the key
// read, the wait for a key or a click and the timed wait.
#include <functional>
#include <vector>

#include "console_fixture.h"

namespace {

int hot_runs = 0;
void count_hot() { ++hot_runs; }
void other_hot() { hot_runs += 100; }

class Keys : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        hot_runs = 0;
    }
};

TEST_F(Keys, HotKeyAndSubstitutionTablesKeepTenSlots) {
    // Hot keys: a key again replaces its handler; the eleventh key fails.
    EXPECT_EQ(1, ck_hot_key_add(500, count_hot));
    EXPECT_EQ(1, ck_hot_key_add(500, other_hot));
    for (int k = 1; k < TK_HOT_KEY_SLOTS; ++k) EXPECT_EQ(1, ck_hot_key_add(600 + k, count_hot)) << k;
    EXPECT_EQ(0, ck_hot_key_add(700, count_hot));
    EXPECT_EQ(0, ck_hot_key_add(0, count_hot));
    EXPECT_EQ(0, ck_hot_key_add(701, nullptr));
    g_pushed_key = 500;
    EXPECT_EQ(0, ck_get_key(1));
    EXPECT_EQ(100, hot_runs);
    EXPECT_EQ(1, ck_hot_key_remove(500));
    EXPECT_EQ(0, ck_hot_key_remove(500));
    EXPECT_EQ(1, ck_hot_key_add(700, count_hot));  // the freed slot
    EXPECT_EQ(1, ck_hot_key_remove(0));
    EXPECT_EQ(1, ck_hot_key_add(702, count_hot));

    // Substitutions follow the same rules; a replacement of 0 means nothing.
    EXPECT_EQ(1, ck_key_map_add('<', 0xF3));
    EXPECT_EQ(1, ck_key_map_add('<', 0xF2));
    for (int k = 1; k < CK_KEY_REMAP_SLOTS; ++k) EXPECT_EQ(1, ck_key_map_add('a' + k, 'A' + k)) << k;
    EXPECT_EQ(0, ck_key_map_add('z', 'Z'));
    EXPECT_EQ(0, ck_key_map_add(0, 'Z'));
    EXPECT_EQ(0, ck_key_map_add('y', 0));
    g_pushed_key = '<';
    EXPECT_EQ(0xF2, ck_get_key(0));
    EXPECT_EQ(1, ck_key_map_remove('<'));
    EXPECT_EQ(0, ck_key_map_remove('<'));
    EXPECT_EQ(1, ck_key_map_remove(0));
    g_pushed_key = 'b';
    EXPECT_EQ('b', ck_get_key(0));
}

TEST_F(Keys, RegionsOffTheScreenOrEmptyAreNotStored) {
    struct Case {
        int key, top, left, bottom, right;
        bool stored;
    } cases[] = {
        {315, 0, 2, 0, 9, true}, {0, 0, 2, 0, 9, false},   {'a', -1, 0, 0, 9, false}, {'a', 5, 0, 4, 9, false},
        {'a', 0, 0, 25, 9, false}, {'a', 0, -1, 0, 9, false}, {'a', 0, 9, 0, 8, false},  {'a', 0, 0, 0, 80, false},
        {'a', 24, 79, 24, 79, true},
    };
    for (const Case &c : cases) {
        for (MouseRegion &r : g_mouse_regions) r = MouseRegion{};
        ck_mouse_region_add(c.key, c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(c.stored ? c.key : 0, g_mouse_regions[0].key) << c.key << " " << c.top << " " << c.left;
    }
    for (MouseRegion &r : g_mouse_regions) r = MouseRegion{};
    for (int k = 1; k <= CK_MOUSE_REGION_SLOTS + 1; ++k) ck_mouse_region_add(k, k, 0, k, 5);
    EXPECT_EQ(CK_MOUSE_REGION_SLOTS, g_mouse_regions[CK_MOUSE_REGION_SLOTS - 1].key);
}

TEST_F(Keys, KeyReadOrderHotKeysAndSubstitutions) {
    ck_hot_key_add(tk_key::F1, count_hot);
    ck_key_map_add('x', 13);
    ck_key_map_add('y', tk_key::F1);
    struct Case {
        const char *name;
        int pushed;
        std::vector<uint16_t> typed;
        int return_after_hot_key;
        int want;
        int hot_runs;
    } cases[] = {
        {"pushed-back key before any typed", 27, {ch('a')}, 1, 27, 0},
        {"extended key", 0, {pl_key::F2}, 1, 316, 0},
        {"Ctrl+End", 0, {pl_key::CTRL_END}, 1, 373, 0},
        {"hot key, return after it", 0, {pl_key::F1, ch('a')}, 1, 0, 1},
        {"hot key, read on", 0, {pl_key::F1, ch('a')}, 0, 'a', 1},
        {"pushed-back hot key runs too", tk_key::F1, {ch('b')}, 0, 'b', 1},
        {"substituted to Enter", 0, {ch('x')}, 1, 13, 0},
        {"a replacement is no hot key", 0, {ch('y')}, 1, tk_key::F1, 0},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        hot_runs = 0;
        g_pushed_key = static_cast<int16_t>(c.pushed);
        for (uint16_t w : c.typed) pl_input_key(w);
        EXPECT_EQ(c.want, ck_get_key(c.return_after_hot_key)) << c.name;
        EXPECT_EQ(c.hot_runs, hot_runs) << c.name;
    }
}

class Wait : public Keys {
protected:
    void SetUp() override {
        Keys::SetUp();
        script::use();
    }
};

TEST_F(Wait, WithoutAMouseOnlyAKeyEndsTheWait) {
    g_mouse_active = 1;  // no mouse present
    script::click(10, 5);
    script::key(ch('k'), 10);
    EXPECT_EQ(CK_WAIT_KEY, ck_wait_key_or_click());
    EXPECT_EQ('k', ck_get_key(1));
}

TEST_F(Wait, ClicksWhileTheMouseIsActive) {
    with_mouse();
    g_mouse_active = 1;
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    ck_mouse_region_add('q', 10, 10, 12, 20);
    struct Case {
        const char *name;
        int col, row, button;
        int want, pushed;
    } cases[] = {
        {"outside every region", 30, 7, 0, CK_WAIT_CLICK, 0},
        {"region of F1", 5, 0, 0, CK_WAIT_KEY, tk_key::F1},
        {"region's corner", 20, 12, 0, CK_WAIT_KEY, 'q'},
        {"right button anywhere", 15, 11, 1, CK_WAIT_KEY, 27},
    };
    for (const Case &c : cases) {
        g_pushed_key = 0;
        g_click_cell = {0, 0};
        script::click(c.col, c.row, c.button);
        EXPECT_EQ(c.want, ck_wait_key_or_click()) << c.name;
        EXPECT_EQ(c.pushed, g_pushed_key) << c.name;
        if (c.want == CK_WAIT_CLICK) {
            EXPECT_EQ(c.col, g_click_cell.col) << c.name;
            EXPECT_EQ(c.row, g_click_cell.row) << c.name;
        }
    }
}

TEST_F(Wait, KeyboardGoesFirstAndTheRightButtonBeforeTheLeft) {
    with_mouse();
    g_mouse_active = 1;
    script::then([] {
        pl_input_key(ch('k'));
        script::click_now(30, 7, 0);
        script::click_now(30, 7, 1);
    });
    EXPECT_EQ(CK_WAIT_KEY, ck_wait_key_or_click());
    EXPECT_EQ('k', ck_get_key(1));
    EXPECT_EQ(CK_WAIT_KEY, ck_wait_key_or_click());
    EXPECT_EQ(27, ck_get_key(1));
    EXPECT_EQ(CK_WAIT_CLICK, ck_wait_key_or_click());
}

TEST_F(Wait, InactiveDialogueIgnoresTheMouse) {
    with_mouse();
    g_mouse_active = 0;
    script::click(30, 7);
    script::key(ch('k'), 10);
    EXPECT_EQ(CK_WAIT_KEY, ck_wait_key_or_click());
    EXPECT_EQ('k', ck_get_key(1));
}

TEST_F(Wait, TimedWaitLimits) {
    // 0.05 s is less than one poll: no wait at all.
    uint64_t start = pl_clock_ms();
    EXPECT_EQ(0, ck_wait_timed(0.05));
    EXPECT_EQ(start, pl_clock_ms());

    // Five seconds of nothing: 50 polls of 100 ms (looking at the keyboard
    // costs a little time of its own).
    script::idle_ms = 1;
    start = pl_clock_ms();
    script::key(ch('k'), 8000);
    EXPECT_EQ(0, ck_wait_timed(5));
    EXPECT_GE(pl_clock_ms() - start, 5000u);
    EXPECT_LT(pl_clock_ms() - start, 5500u);
    EXPECT_EQ('k', ck_get_key(1));  // the key came after the wait

    // 0 waits 100 hours: a key after 50 hours still ends it.
    script::key(ch('m'), 50ull * 3600 * 1000);
    start = pl_clock_ms();
    EXPECT_EQ('m', ck_wait_timed(0));
    EXPECT_GE(pl_clock_ms() - start, 50ull * 3600 * 1000);
}

TEST_F(Wait, TimedWaitEndsOnAKeyAfterSubstitutionAndRunsHotKeys) {
    ck_key_map_add('<', 0xF3);
    ck_hot_key_add(tk_key::F1, count_hot);
    script::key(pl_key::F1, 1000);
    script::key(ch('<'), 1000);
    const uint64_t start = pl_clock_ms();
    EXPECT_EQ(0xF3, ck_wait_timed(300));
    EXPECT_EQ(1, hot_runs);
    EXPECT_LT(pl_clock_ms() - start, 3000u);

    // A hot key alone keeps the wait going to its end.
    script::key(pl_key::F1, 200);
    EXPECT_EQ(0, ck_wait_timed(1));
    EXPECT_EQ(2, hot_runs);
}

TEST_F(Wait, TimedWaitAndTheMouse) {
    with_mouse();
    ck_hot_key_add(tk_key::F1, count_hot);
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    ck_mouse_region_add('q', 10, 10, 12, 20);
    struct Case {
        const char *name;
        int col, row, button;
        int want, hot_runs;
    } cases[] = {
        {"outside the regions", 40, 20, 0, 0, 0},
        {"region of another key", 12, 11, 0, 'q', 0},
        {"right button", 40, 20, 1, 27, 0},
        {"region of a hot key: runs it, the wait goes on", 3, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        hot_runs = 0;
        script::click(c.col, c.row, c.button, 300);
        const uint64_t start = pl_clock_ms();
        EXPECT_EQ(c.want, ck_wait_timed(2)) << c.name;
        EXPECT_EQ(c.hot_runs, hot_runs) << c.name;
        // Only the hot-key region lets the wait run to its limit.
        if (c.hot_runs) EXPECT_GE(pl_clock_ms() - start, 2000u) << c.name;
        else EXPECT_LT(pl_clock_ms() - start, 2000u) << c.name;
    }
}

int handler_key = 0;
// A hot key whose handler waits for a key of its own (as help does).
void waiting_hot() {
    ++hot_runs;
    tk_wait_event();
    handler_key = tk_get_key();
}

TEST_F(Wait, TimedWaitOnATerminalSleepsUntilInputOrItsEnd) {
    // A pump that blocks, as a terminal's: the wait sleeps until input or its
    // end, not in polls of 100 ms (that would be 50 wake-ups in 5 s).
    with_mouse();
    ck_hot_key_add(tk_key::F1, waiting_hot);
    struct Case {
        const char *name;
        std::function<void()> script;
        int want;
        uint64_t ends_after;
        int hot_runs, handler_key;
    } cases[] = {
        {"nothing comes", [] {}, 0, 5000, 0, 0},
        {"a key", [] { script::key(ch('k'), 1200); }, 'k', 1200, 0, 0},
        {"a right click", [] { script::click(3, 3, 1, 700); }, tk_key::ESC, 700, 0, 0},
        // The handler's own wait has no limit: its key comes after the timed
        // wait's end, and the timed wait then ends at once.
        {"a hot key whose handler waits",
         [] {
             script::key(pl_key::F1, 1000);
             script::key(ch('h'), 6000);
         },
         0, 7000, 1, 'h'},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        script::use_blocking(10'000);
        hot_runs = handler_key = 0;
        c.script();
        EXPECT_EQ(c.want, ck_wait_timed(5)) << c.name;
        EXPECT_EQ(10'000 + c.ends_after, pl_clock_ms()) << c.name;
        EXPECT_EQ(c.hot_runs, hot_runs) << c.name;
        EXPECT_EQ(c.handler_key, handler_key) << c.name;
        EXPECT_LE(script::pumps, 20) << c.name;
    }
}

TEST_F(Keys, CursorShapesFollowTheInsertFlag) {
    ck_set_edit_cursor(1);
    EXPECT_EQ(0x0307, pl_cursor_shape());
    ck_set_edit_cursor(0);
    EXPECT_EQ(0x0707, pl_cursor_shape());
}

}  // namespace
