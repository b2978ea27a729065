// Drawing helpers shared by the entry screens and the step screens.
#pragma once
#include <algorithm>
#include <cstdarg>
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

// Text formatted as by printf, cut at the screen's width.
inline void textf(int row, int col, int slot, const char *format, ...) __attribute__((format(printf, 4, 5)));
inline void textf(int row, int col, int slot, const char *format, ...) {
    char s[PL_COLS + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(s, sizeof s, format, args);
    va_end(args);
    text(row, col, slot, s);
}

// A blank, framed box.
inline void box(int top, int left, int bottom, int right, int slot) {
    pl_fill(top, left, bottom, right, ' ', attr(slot));
    pl_frame(top, left, bottom, right, PL_FRAME_SINGLE, attr(slot));
}

// The largest pick list: items and characters of an item.
constexpr int PICK_MAX = 30;
constexpr int PICK_TEXT = 68;

// The items text of a pick list, built item by item.
struct PickItems {
    char text[PICK_MAX * (PICK_TEXT + 2)] = "";
    size_t used = 0;
    int count = 0;
    void add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
        if (count > 0 && used + 1 < sizeof text) text[used++] = '|';
        text[used] = 0;
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(text + used, sizeof text - used, format, args);
        va_end(args);
        if (n > 0) used = std::min(sizeof text - 1, used + static_cast<size_t>(n));
        ++count;
    }
};

}  // namespace qp_screen
