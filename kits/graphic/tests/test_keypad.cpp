// The on-screen keypad: its hit test, its wait and what it leaves behind.
#include "gk_fixture.h"

namespace {

using Keypad = GkTest;

// The keypad at its place: panel (495, 0)-(639, 112), inner field inset by
// 6 pixels; key rows at y 72, 40, 8 and columns at x 503, 535, 567, 599,
// each key 24 pixels across.
void open_keypad() { gk_keypad_open(g_keypad_layout.panel_x, g_keypad_layout.panel_y); }

TEST_F(Keypad, AClickSelectsTheKeyBelowAndLeftOfIt) {
    open_keypad();
    struct Case {
        int x, y, key;
    } cases[] = {
        {515, 84, '1'},   // the middle of the top-left key
        {611, 84, '4'},
        {530, 84, '1'},   // between the first two keys of the top row: the left one
        {547, 52, '6'},
        {579, 20, '.'},
        {611, 20, 8},     // the bottom-right key: Backspace
        {515, 20, '9'},
        {547, 20, '0'},
        {502, 30, '9'},   // left of every column line, below every row line
        {612, 105, '4'},  // above the top row
        {501, 6, '9'},    // the inner field's corner
        {500, 30, -1},    // on the panel's border, outside the inner field
        {620, 107, -1},
        {400, 50, -1},
    };
    for (const Case &c : cases) EXPECT_EQ(c.key, gk_keypad_key_at(c.x, c.y)) << c.x << "," << c.y;
    gk_keypad_close();
    EXPECT_EQ(-1, gk_keypad_key_at(515, 84));
}

TEST_F(Keypad, ClosingPutsBackWhatItCoveredAndASecondCloseDoesNothing) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    open_keypad();
    EXPECT_EQ(1, g_keypad_shown);
    EXPECT_NE(before, pl_gr_frame_hash());
    // The keys: the face in key_fill, the character in key_text.
    EXPECT_EQ(g_colours.key_fill, pl_gr_pixel(503 + 10, 72 + 10));
    EXPECT_EQ(g_colours.keypad_inner, pl_gr_pixel(502, 50));
    gk_keypad_close();
    EXPECT_EQ(0, g_keypad_shown);
    EXPECT_EQ(before, pl_gr_frame_hash());
    gk_keypad_close();
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Keypad, ClicksOnKeysTypeIntoANumberField) {
    with_mouse();
    open_keypad();
    int16_t value = 50;
    // "12", then the Backspace key: "1" and a blank.
    gscript::click(515, 84);
    gscript::click(547, 84);
    gscript::click(611, 20);
    std::string shown;
    gscript::then([&] { shown.assign(g_text_buffer, 3); });
    gscript::key(pl_key::ENTER);
    gk_edit_int(&value, 200, 100, 0, 999, {.width = 3, .text_colour = 1, .fill_colour = 7});
    EXPECT_EQ("1  ", shown);
    EXPECT_EQ(1, value);
}

TEST_F(Keypad, TheKeypadWaitTurnsTheMouseIntoKeys) {
    with_mouse();
    open_keypad();
    struct Case {
        int x, y, button, clicks, key;
    } cases[] = {
        {579, 52, 0, 1, '7'},
        {579, 52, 0, 2, 13},  // a double click is Enter, wherever it is
        {300, 300, 1, 1, 27},
    };
    for (const Case &c : cases) {
        gscript::click(c.x, c.y, c.button, c.clicks);
        gk_wait_keypad();
        EXPECT_EQ(c.key, g_last_key) << c.x << "," << c.y;
    }
    // A single click beside the keys is no key: the wait goes on.
    gscript::click(300, 300);
    gscript::key(pl_key_word_for_char('5'));
    gk_wait_keypad();
    EXPECT_EQ('5', g_last_key);
}

TEST_F(Keypad, AClickDuringThePressedKeyAnimationDoesNotMakeTheNextClickADoubleOne) {
    with_mouse();
    open_keypad();
    // '1'; 500 ms later, while the key shows pressed (350 + 400 ms), a
    // click on '2'; then, much later, a single click on '3'.
    gscript::click(515, 84);
    gscript::click(547, 84, 0, 1, 500);
    gscript::click(579, 84, 0, 1, 2000);
    gk_wait_keypad();
    EXPECT_EQ('1', g_last_key);
    gk_wait_keypad();
    EXPECT_EQ('3', g_last_key);
}

TEST_F(Keypad, KeysTypedOnTheKeyboardWorkAsWithoutTheKeypad) {
    with_mouse();
    open_keypad();
    int16_t value = 0;
    gscript::text("42");
    gscript::key(pl_key::ENTER);
    gk_edit_int(&value, 200, 100, 0, 999, {.width = 3, .text_colour = 1, .fill_colour = 7});
    EXPECT_EQ(42, value);
}

TEST_F(Keypad, ThePressedKeyComesBackAsItWas) {
    open_keypad();
    const uint64_t before = pl_gr_frame_hash();
    uint64_t pressed = before;
    int face = -1;
    // Sample the screen while the key shows pressed: a step during the sleep.
    gscript::then(
        [&] {
            pressed = pl_gr_frame_hash();
            face = pl_gr_pixel(535 + 10, 40 + 10);
        },
        100);
    gk_keypad_press_key(535, 40, '6');
    EXPECT_NE(before, pressed);
    EXPECT_EQ(g_colours.key_text, face);  // colours swapped
    EXPECT_EQ(before, pl_gr_frame_hash());
}

}  // namespace
