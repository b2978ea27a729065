// The graphics kit's mouse module: the mouse in kit coordinates (origin at
// the bottom-left pixel, y upwards), a queue of presses and the press count
// of a multiple click. The driver's own cursor (an arrow) is drawn by the
// backend over the screen, never into the framebuffer, so saved and
// restored areas never hold it.
#pragma once

enum PlGmouseButton { PL_GMOUSE_LEFT = 1, PL_GMOUSE_RIGHT = 2, PL_GMOUSE_MIDDLE = 3 };

struct PlGmousePress {
    int button;  // PlGmouseButton
    int x, y;    // where the mouse was when the button went down
};

// The queue keeps the last PL_GMOUSE_QUEUE presses; older ones are dropped.
constexpr int PL_GMOUSE_QUEUE = 32;

// Resets the driver for the graphics mode: 1 when a mouse is present. The
// cursor is hidden, the mouse limited to the display (0 ... 639 x
// 0 ... 479) and put at its centre, the queue and the counts flushed.
int pl_gmouse_reset();
// 1 when the last reset found a mouse.
int pl_gmouse_present();

// The cursor: show and hide nest as the driver's did (shown when every hide
// has been matched by a show; a show beyond that is ignored).
void pl_gmouse_show();
void pl_gmouse_hide();
int pl_gmouse_visible();

// Puts the mouse at (x, y), kept within the limits.
void pl_gmouse_set_pos(int x, int y);
// Keeps the mouse within the box (corners in either order); moves it into
// the box when it lies outside.
void pl_gmouse_limit(int x1, int y1, int x2, int y2);
// Where the mouse is now, whether or not a button was pressed; does not wait
// and takes nothing from the queue.
void pl_gmouse_position(int *x, int *y);

// Takes the oldest press from the queue: 1 with *press filled, 0 when none
// waits. Asking while none waits lets the backend deliver input (never
// spinning: a caller that keeps asking is put to sleep until input arrives
// or the deadline of its wait passes).
int pl_gmouse_next_press(PlGmousePress *press);
// The press count of a multiple click: the last press of this button taken
// by pl_gmouse_next_press, plus every press of the same button still in the
// queue, which are taken with it. Asked some time after the first press (the
// kit waits 350 ms), 2 or more means a double click. 0 when no press of the
// button was taken since the last count or flush.
int pl_gmouse_press_count(int button);
// Empties the queue and zeroes the counts.
void pl_gmouse_flush();
