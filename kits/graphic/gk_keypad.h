// The on-screen keypad: twelve keys in the bottom-right corner with which a
// student who works with the mouse types numbers. The prompt boxes open it;
// the dialogue that asked for the numbers closes it.
#pragma once
#include "gk_state.h"

// What an open keypad keeps: its panel, the inner field that takes the
// clicks, the inner field's centre (where the mouse is put) and the pixels
// under the panel.
struct KeypadState {
    Box panel;
    Box inner;
    int16_t centre_x, centre_y;
    uint8_t *saved;  // one byte a pixel of the panel; null when closed
};
extern KeypadState g_keypad;

// Saves the screen under a panel with its lower-left corner at (x, y) and
// draws the keypad; sets g_keypad_shown. No memory for the saved area is
// fatal. Opening it while it is shown does nothing.
void gk_keypad_open(int x, int y);
// Writes the saved pixels back and clears g_keypad_shown; does nothing when
// the keypad is not shown.
void gk_keypad_close();
// One key with its lower-left corner at (x, y): a rounded square 1.5h wide.
// Code 8 shows the font's left arrow.
void gk_keypad_draw_key(int x, int y, int c);
// Shows a key pressed (colours swapped) for 400 ms, then puts it back. Any
// click made meanwhile is dropped, so it cannot join the next click into a
// double click.
void gk_keypad_press_key(int x, int y, int c);
// The character of the key a left click at (x, y) selects: '1' ... '9',
// '0', '.' or 8 (Backspace); -1 when the keypad is not shown or the click
// lies outside its inner field. A click between two keys takes the key to
// its left and below.
int gk_keypad_key_at(int x, int y);

// The wait of the numeric fields: keys as gk_wait_key; with the keypad
// shown the mouse is put at its centre and a single left click on it types
// that key. A right click is Esc, a left double click Enter, a left click on
// "F1-pomoc" shows help; F1 shows help whatever g_help_context is. Ends
// with g_last_key set.
void gk_wait_keypad();
