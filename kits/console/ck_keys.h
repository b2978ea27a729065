// Keys and the mouse as the console dialogues see them: one key read with a
// push-back, hot keys that run wherever a key is read, key substitutions,
// rectangular mouse regions that stand for a key, the wait for a key or a
// click, the timed wait, and the cursor shapes.
//
// Key codes are the text kit's (tk_keys.h): a character's code, or 256 + the
// scan code of an extended key; a right mouse press counts as Esc.
#pragma once
#include <cstdint>

#include "tk_keys.h"
#include "tk_state.h"

// Key substitutions: a key read is replaced by another.
constexpr int CK_KEY_REMAP_SLOTS = 10;
struct KeyRemap {
    int16_t key;  // 0 = free slot
    int16_t replacement;
};
extern KeyRemap g_key_remap[CK_KEY_REMAP_SLOTS];

// Screen rectangles (rows 0..24, columns 0..79, inclusive) whose left click
// counts as a key.
constexpr int CK_MOUSE_REGION_SLOTS = 10;
struct MouseRegion {
    int16_t key;  // 0 = free slot
    int16_t top, left, bottom, right;
};
extern MouseRegion g_mouse_regions[CK_MOUSE_REGION_SLOTS];

// Hot keys live in the text kit's table g_hot_keys (the same ten slots).
// A key with a slot gets the new handler, else the first free slot takes
// it; 0 when key is 0, the handler is missing or every slot is taken.
int ck_hot_key_add(int key, void (*handler)());
// Frees the key's slot (0 when it has none); key 0 frees every slot.
int ck_hot_key_remove(int key);
// The same rules for substitutions (0 also when the replacement is 0).
int ck_key_map_add(int key, int replacement);
int ck_key_map_remove(int key);

// The next key: the pushed-back one, else one from the keyboard. A hot key
// runs its handler; then the read starts again, or, with
// return_after_hot_key set, 0 comes back. Any other key comes back after
// substitution (a replacement is no hot key, whatever its code).
int ck_get_key(int return_after_hot_key);

// Stores a region in a free slot; nothing happens when key is 0, the
// rectangle leaves the screen or is empty, or no slot is free.
void ck_mouse_region_add(int key, int top, int left, int bottom, int right);
// Forgets the presses of both buttons counted so far.
void ck_mouse_clear_presses();

// Results of ck_wait_key_or_click.
constexpr int CK_WAIT_KEY = 0;    // read the key now with ck_get_key
constexpr int CK_WAIT_CLICK = 2;  // a left click outside every region, at g_click_cell
// Waits for a key, or, while g_mouse_active is set and a mouse is present,
// a press: the right button pushes Esc back, a left press in a region
// pushes the region's key back (both give CK_WAIT_KEY). The keyboard goes
// before the mouse, the right button before the left.
int ck_wait_key_or_click();

// Waits up to `seconds` (0 or less: 100 hours, and never longer) in polls
// of 100 ms; where input can block (a terminal), a poll that finds nothing
// sleeps until input arrives or the wait ends, rather than waking for each
// poll. Hot keys run and the wait goes on. A key, a region or the
// right button end it and give that key (after substitution); a time-out
// or a left click outside the regions give 0.
int ck_wait_timed(double seconds);

void ck_set_cursor_shape(uint16_t shape);
// The insert shape when insert is non-zero, else the normal shape.
void ck_set_edit_cursor(int insert);
// Keeps the current shape as the start-up shape and picks the normal and
// insert shapes for a monochrome or a colour adapter.
void ck_init_cursor_shapes();
