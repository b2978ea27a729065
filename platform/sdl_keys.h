// What the window's key events mean to the programs, as pure functions of the
// event's fields, so they can be checked without a window.
#pragma once
#include <cstdint>

// The BIOS word of a key press (sym: the SDL key code, mod: the SDL modifier
// bits), or 0 when the key means nothing by itself: printable keys arrive as
// text input instead, unless Ctrl or the left Alt is held (the right Alt is
// AltGr, which types the Polish letters).
uint16_t pl_sdl_key_word(int32_t sym, uint16_t mod);

// The bytes of a piece of text input in the system's own code (Polish
// letters in Mazovia, the rest as CP437); characters without a byte are
// skipped. Writes at most max bytes into out and returns how many.
int pl_sdl_text_bytes(const char *utf8, unsigned char *out, int max);
