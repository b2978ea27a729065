// The mouse driver: positions in driver pixels (8 x 8 per text cell),
// buttons as bits (1 left, 2 right, 4 middle).
#pragma once

// Reset: returns 1 when a mouse is present (and hides the pointer, centres
// it, clears the counts and sets the limits to the whole screen).
int pl_mouse_reset();
int pl_mouse_present();
void pl_mouse_show();
void pl_mouse_hide();
int pl_mouse_visible();
// Current buttons and position. A press is latched: even when the button
// was released again before anyone asked, the first query after the press
// still reports it down.
int pl_mouse_status(int *x, int *y);
// Presses of a button (0 left, 1 right, 2 middle) since the last query of
// that button, and where the last of them happened.
int pl_mouse_presses(int button, int *x, int *y);
// Where the pointer is now, without asking for input (for drawing it).
void pl_mouse_position(int *x, int *y);
void pl_mouse_set_pos(int x, int y);
void pl_mouse_limit_x(int min, int max);
void pl_mouse_limit_y(int min, int max);

// Backends deliver the mouse here.
void pl_input_mouse_available(int present);
// 1 when a pointing device exists, whether or not the driver was reset.
int pl_mouse_available();
void pl_input_mouse_move(int x, int y);
void pl_input_mouse_button(int button, int down);
