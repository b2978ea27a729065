// Keys and the mouse as dialogues see them: key codes with hot keys and a
// one-key push-back, and the combined wait for a key or a click.
#pragma once
#include <cstdint>

#include "tk_state.h"

// Key codes: the character when the keyboard reports one, otherwise 256 +
// the scan code.
namespace tk_key {
constexpr int BACKSPACE = 8, ENTER = 13, ESC = 27;
constexpr int F1 = 315, F2 = 316;
constexpr int HOME = 327, UP = 328, PGUP = 329, LEFT = 331, RIGHT = 333;
constexpr int END = 335, DOWN = 336, PGDN = 337, INS = 338, DEL = 339;
constexpr int CTRL_END = 373, CTRL_HOME = 375;
}  // namespace tk_key

// The key code of a BIOS keyboard word.
int tk_key_code(uint16_t word);

// The next key: the pushed-back one first, else one from the keyboard. A
// key with a hot-key slot runs its handler here and 0 comes back.
int tk_get_key();

// Waits for input without reading it: 0 when a key (or a pushed-back key)
// is there; while g_mouse_active is set and a mouse is present, 1 for a
// left click and -1 for a right click (g_click_cell tells where). A right
// click counts as Esc everywhere.
int tk_wait_event();

// 1 when the last click lay on the "F1-pomoc" field of the header line
// (row 0, columns 1 to 13) while the mouse is present and active.
int tk_click_on_help();

// Gives `key` the handler: replaces the handler of a key that has a slot,
// else takes the first free slot. 0 when the key is 0, the handler is
// missing or every slot is taken.
int tk_hotkey_set(int key, void (*handler)());
// Frees the slot of `key` (0 when it has none); key 0 frees every slot.
int tk_hotkey_clear(int key);
