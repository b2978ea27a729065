// Key codes, hot keys, the push-back and the wait for a key or a click.
#include "kit_fixture.h"

namespace {

using Keys = KitTest;

// handler_calls counts how often count_call runs. handler_seen records whether mark_first or
// mark_second ran last, so a test can see whether registering again replaced the handler. Both are
// shared globals, so each test resets them first.
int handler_calls = 0;
int handler_seen = 0;
void count_call() { ++handler_calls; }
void mark_first() { handler_seen = 1; }
void mark_second() { handler_seen = 2; }

// Each case pairs a key word with the code tk_key_code must give. The word holds the scan code in
// its high byte and the character in its low byte, as 0x1E61 for 'a' shows. The result is the
// character when the low byte is nonzero, otherwise the scan code plus 256.
TEST(KeyCode, CharacterWhenThereIsOneElseScanCodePlus256) {
    struct Case {
        uint16_t word;
        int code;
    } cases[] = {
        {pl_key::ENTER, 13},       {pl_key::ESC, 27},        {pl_key::BACKSPACE, 8},  {0x1E61, 'a'},
        {0x00A5, 0xA5},  // a Polish letter comes with scan code 0
        {pl_key::F1, 315},         {pl_key::F2, 316},        {pl_key::HOME, 327},     {pl_key::UP, 328},
        {pl_key::PGUP, 329},       {pl_key::LEFT, 331},      {pl_key::RIGHT, 333},    {pl_key::END, 335},
        {pl_key::DOWN, 336},       {pl_key::PGDN, 337},      {pl_key::INS, 338},      {pl_key::DEL, 339},
        {pl_key::CTRL_END, 373},   {pl_key::CTRL_HOME, 375},
    };
    // std::hex makes a failing case print its key word in hex.
    for (const Case &c : cases) EXPECT_EQ(c.code, tk_key_code(c.word)) << std::hex << c.word;
}

// Keys 401 to 410 fill every slot, so a new key is then refused with 0, while setting a key that
// already has a slot reuses it. Key 0 is never stored, and clear(0) returns 1 and empties all
// slots, as the loop over g_hot_keys checks.
TEST_F(Keys, TenHotKeySlotsAndNoMore) {
    for (int k = 1; k <= TK_HOT_KEY_SLOTS; ++k) EXPECT_EQ(1, tk_hotkey_set(400 + k, count_call)) << k;
    EXPECT_EQ(0, tk_hotkey_set(500, count_call));  // the eleventh
    EXPECT_EQ(1, tk_hotkey_set(405, mark_first));  // a key with a slot takes no new one
    EXPECT_EQ(0, tk_hotkey_set(0, count_call));
    EXPECT_EQ(0, tk_hotkey_clear(500));
    EXPECT_EQ(1, tk_hotkey_clear(403));
    EXPECT_EQ(1, tk_hotkey_set(500, count_call));  // the freed slot is taken again
    EXPECT_EQ(1, tk_hotkey_clear(0));
    for (const HotKey &slot : g_hot_keys) EXPECT_EQ(0, slot.key);
}

TEST_F(Keys, MissingHandlerIsRefused) {
    EXPECT_EQ(0, tk_hotkey_set(tk_key::F2, nullptr));
    EXPECT_EQ(1, tk_hotkey_clear(0));
}

// The read consumes the hot key: its handler runs inside tk_get_key, which returns 0 in place of
// the key. The next key 'x' comes through without running the handler again.
TEST_F(Keys, HotKeyRunsInsideTheKeyReadWhichReturnsZero) {
    handler_calls = 0;
    ASSERT_EQ(1, tk_hotkey_set(tk_key::F2, count_call));
    keys({pl_key::F2, 0x2D78 /* x */});
    EXPECT_EQ(0, tk_get_key());
    EXPECT_EQ(1, handler_calls);
    EXPECT_EQ('x', tk_get_key());
    EXPECT_EQ(1, handler_calls);
}

TEST_F(Keys, RegisteringAgainReplacesTheHandler) {
    handler_seen = 0;
    tk_hotkey_set(tk_key::F2, mark_first);
    tk_hotkey_set(tk_key::F2, mark_second);
    keys({pl_key::F2});
    EXPECT_EQ(0, tk_get_key());
    EXPECT_EQ(2, handler_seen);
    tk_hotkey_clear(tk_key::F2);
    keys({pl_key::F2});
    EXPECT_EQ(tk_key::F2, tk_get_key());  // an ordinary key again
}

// The clock staying at 1000 shows tk_wait_event returned without waiting. tk_get_key hands out the
// pushed key before anything queued and zeroes g_pushed_key, so 'a' comes second.
TEST_F(Keys, PushedBackKeyEndsTheWaitAndIsReadFirst) {
    script::use(1000);  // nothing will come: waiting would end the test
    g_pushed_key = tk_key::PGDN;
    EXPECT_EQ(0, tk_wait_event());
    EXPECT_EQ(1000u, pl_clock_ms());  // at once
    keys({0x1E61});
    EXPECT_EQ(tk_key::PGDN, tk_get_key());
    EXPECT_EQ(0, g_pushed_key);
    EXPECT_EQ('a', tk_get_key());
}

// Button 1 is the right button and gives -1. Each click's cell is left in g_click_cell for the
// caller.
TEST_F(Keys, ClicksAreReportedInCellsLeftAsOneRightAsMinusOne) {
    with_mouse();
    g_mouse_active = 1;
    script::use();
    script::click(12, 7);
    script::click(3, 20, 1, 50);
    EXPECT_EQ(1, tk_wait_event());
    EXPECT_EQ(12, g_click_cell.col);
    EXPECT_EQ(7, g_click_cell.row);
    EXPECT_EQ(-1, tk_wait_event());  // the very next click counts too
    EXPECT_EQ(3, g_click_cell.col);
    EXPECT_EQ(20, g_click_cell.row);
    EXPECT_EQ(0, pl_mouse_visible());  // the pointer is hidden again
}

// Once both buttons are down together, their release one by one yields no click either. Only the
// key ends the wait, giving 0.
TEST_F(Keys, BothButtonsTogetherAreNoClick) {
    with_mouse();
    g_mouse_active = 1;
    script::use();
    script::move(5, 5);
    script::then([] {
        pl_input_mouse_button(0, 1);
        pl_input_mouse_button(1, 1);
    });
    script::release(1, 50);  // the left one is still down alone: still no click
    script::release(0, 50);
    script::key(0x1E61);
    EXPECT_EQ(0, tk_wait_event());
    EXPECT_EQ('a', tk_get_key());
}

// The button is still held from the reported click and is released late. The next wait must not
// count it again, so it ends on the key.
TEST_F(Keys, ButtonStillDownFromTheLastClickIsNotSeenAgain) {
    with_mouse();
    g_mouse_active = 1;
    script::use();
    script::move(4, 4);
    script::press(0);
    ASSERT_EQ(1, tk_wait_event());
    script::release(0, 100);  // held through many polls of the next wait
    script::key(0x1E61);
    EXPECT_EQ(0, tk_wait_event());
}

// Each case turns off either presence or activity alone. Either one makes the wait skip the click
// and end on the key. pl_input_clear drops leftovers before the next case.
TEST_F(Keys, MouseIsIgnoredUnlessADialogueTakesIt) {
    struct Case {
        int present, active;
    } cases[] = {{1, 0}, {0, 1}};
    for (const Case &c : cases) {
        with_mouse();
        g_mouse_present = static_cast<int16_t>(c.present);
        g_mouse_active = static_cast<int16_t>(c.active);
        script::use();
        script::click(10, 10);
        script::key(0x1E61);
        EXPECT_EQ(0, tk_wait_event()) << c.present << c.active;
        pl_input_clear();
    }
}

// Only row 0, columns 1 to 13, with the mouse active counts as the help field. The last check
// shows an absent mouse gives 0 even inside the field.
TEST_F(Keys, ClickOnTheHelpFieldOfTheHeader) {
    with_mouse();
    struct Case {
        int col, row, active, want;
    } cases[] = {
        {0, 0, 1, 0}, {1, 0, 1, 1}, {13, 0, 1, 1}, {14, 0, 1, 0}, {5, 1, 1, 0}, {5, 0, 0, 0},
    };
    for (const Case &c : cases) {
        g_click_cell = {static_cast<int16_t>(c.col), static_cast<int16_t>(c.row)};
        g_mouse_active = static_cast<int16_t>(c.active);
        EXPECT_EQ(c.want, tk_click_on_help()) << c.col << "," << c.row << " active " << c.active;
    }
    g_mouse_present = 0;
    g_mouse_active = 1;
    g_click_cell = {5, 0};
    EXPECT_EQ(0, tk_click_on_help());
}

}  // namespace
