// Drawing helpers shared by the entry screens and the step screens.
#pragma once
#include <cstdio>

#include "platform.h"
#include "textkit.h"

namespace qp_screen {

// CP437 line characters of the tables.
constexpr unsigned char H = 196, V = 179;
constexpr unsigned char TOP_LEFT = 218, TOP_RIGHT = 191, BOTTOM_LEFT = 192, BOTTOM_RIGHT = 217;
constexpr unsigned char TEE_RIGHT = 195, TEE_LEFT = 180, TEE_DOWN = 194, TEE_UP = 193, CROSS = 197;

inline unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

inline void cell(int row, int col, unsigned char c, int slot) { pl_set_cell(row, col, pl_cell(c, attr(slot))); }

// A horizontal line from left to right with its two end characters.
inline void rule(int row, int left, int right, unsigned char first, unsigned char last, int slot) {
    pl_fill(row, left, row, right, H, attr(slot));
    cell(row, left, first, slot);
    cell(row, right, last, slot);
}

// A blank line between two vertical bars.
inline void bordered(int row, int left, int right, int slot) {
    pl_fill(row, left, row, right, ' ', attr(slot));
    cell(row, left, V, slot);
    cell(row, right, V, slot);
}

inline void text(int row, int col, int slot, const char *s) {
    pl_set_attr(attr(slot));
    tk_print_at(row, col, s);
    pl_set_attr(attr(PAL_NORMAL));
}

// A blank, framed box.
inline void box(int top, int left, int bottom, int right, int slot) {
    pl_fill(top, left, bottom, right, ' ', attr(slot));
    pl_frame(top, left, bottom, right, PL_FRAME_SINGLE, attr(slot));
}

}  // namespace qp_screen
