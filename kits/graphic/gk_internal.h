// Small helpers the kit's dialogues share; not part of the kit's interface.
#pragma once
#include <cstdint>

#include "gk_state.h"

namespace gk_detail {

// Beep divisors (gk_beep): a wrong place, a key without meaning.
constexpr unsigned BEEP_WRONG_PLACE = 2000;
constexpr unsigned BEEP_KEY = 2300;

// The press count is read this long after the first press.
constexpr unsigned DOUBLE_CLICK_MS = 350;

// Edges included; an empty box (x2 < x1 or y2 < y1) holds nothing.
inline bool in_box(const Box &b, int x, int y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }
inline Box make_box(int x1, int y1, int x2, int y2) {
    return Box{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
}
Box display_box();
// The part of b on the display; empty when none is.
Box clip_to_display(Box b);
inline bool box_empty(const Box &b) { return b.x2 < b.x1 || b.y2 < b.y1; }

// Reads one waiting key (the caller has tested that one waits).
int read_key();
// Drops every waiting key; the last one read is left in g_last_key.
void flush_keys();
// Empties the mouse queue and zeroes the press counts (with a mouse).
void flush_mouse();
// Takes the next mouse press, if any: 1 with g_mouse_event (1 left, 2 right),
// g_mouse_x/y and g_press_count (read after the double-click time) set.
// Presses of other buttons are dropped.
int take_press();

}  // namespace gk_detail
