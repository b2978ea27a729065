// Every dialogue of the graphic programs waits for input here. The waits
// turn the mouse into keys the dialogues understand (a right click is Esc,
// a left double click is Enter, a left click on the "F1-pomoc" box shows
// help) and, without a mouse, let a keyboard-driven pointer take its place
// wherever the student must point at the screen. No wait has a time limit.
#pragma once
#include "gk_state.h"

// The central wait: ends on a key or a mouse press. Sets g_last_key,
// g_mouse_event, g_press_count and g_mouse_x/g_mouse_y. Keys and presses
// that came before the wait are dropped. F1 never ends it: while
// g_help_context > 0 F1 and a left click on g_help_box show help, and the
// wait goes on. A single left click leaves g_last_key at -1 and
// g_mouse_event at 1: the caller looks at g_mouse_x/g_mouse_y.
void gk_wait_event();
// Waits for any key or mouse press and consumes it: afterwards g_last_key
// is -1 and g_mouse_event 0. No help.
void gk_wait_any();
// Pointing wait: ends on a mouse press, Enter or Esc. With a mouse the
// cursor is shown at (g_mouse_x, g_mouse_y) and stays shown (the caller
// hides it); without one the keyboard pointer runs over the whole display.
// F1 shows help whatever g_help_context is. Esc (or a right click) leaves
// g_last_key at 27.
void gk_wait_point();
// Keyboard-only wait into g_last_key; F1 shows help and the wait goes on.
void gk_wait_key();

// The graphic programs' short beep (60 ms) at a timer divisor.
void gk_beep(unsigned divisor);
// The high one of them (divisor 4000): an input refused, or a question
// that asks before overwriting a file.
constexpr unsigned GK_BEEP_WARNING = 4000;
void gk_beep_warning();

// The keyboard pointer: the pointer glyph in `colour`, moved with the arrow
// keys (6 pixels across, 4 up and down) within `limit`. Returns 1 for Enter
// and 2 for Esc (also in g_mouse_event) and leaves the glyph's tip in
// g_mouse_x/g_mouse_y. Nothing outside the display is read or written.
int gk_keyboard_pointer(int colour, Box limit);

// With a mouse: limit it to `limit`, put it at (x, y), show the cursor if
// hidden. Without a mouse nothing happens.
void gk_mouse_show(int x, int y, Box limit);
// With a mouse: put it at (x, y) and hide the cursor if shown.
void gk_mouse_hide(int x, int y);

// The pointer glyph drawn into the screen with its tip at (x, y), the area
// under it saved; gk_pointer_hide writes that area back. One at a time.
void gk_pointer_show(int colour, int x, int y);
void gk_pointer_hide();

// The pointer glyph: 8 pixels wide, 15 rows, rows from the top, bit 7 the
// leftmost pixel; its tip is the top-left pixel.
constexpr int GK_POINTER_ROWS = 15;
extern const uint8_t g_pointer_glyph[GK_POINTER_ROWS];
