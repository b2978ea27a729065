/*
 * Keeps the text screen as a grid of cells in memory, with one dirty flag per row, the cursor, its
 * shape, the current attribute and the video mode. Every change to a cell goes through put, which
 * marks the row dirty only when the cell really changes. A backend collects the changed rows with
 * pl_screen_take_dirty, which also clears the flags. The rectangle operations clip their corners
 * to the screen first, so a rectangle that runs off the edge is trimmed, not refused.
 */
#include "screen.h"

#include <algorithm>
#include <cstring>

#include "backend.h"
#include "clock.h"

namespace {

struct Screen {
    PlCell cells[PL_ROWS][PL_COLS];
    bool dirty[PL_ROWS];
    int row, col;  // col may be PL_COLS: past the last column, output dropped
    uint16_t shape;
    unsigned char attr;
    int mode;
    bool open;
};

// The screen starts as blank cells with attribute 0x07, every row dirty, cursor shape 0x0607 and
// mode 3. It stays closed until pl_screen_open.
Screen s = [] {
    Screen init{};
    for (auto &r : init.cells)
        for (auto &c : r) c = pl_cell(' ', 0x07);
    for (bool &d : init.dirty) d = true;
    init.shape = 0x0607;
    init.attr = 0x07;
    init.mode = 3;
    return init;
}();

// Trims the corners in place. It is false when nothing is left, as for a rectangle lying wholly
// off the screen or one whose left is beyond its right.
bool clip(int &top, int &left, int &bottom, int &right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, PL_ROWS - 1);
    right = std::min(right, PL_COLS - 1);
    return top <= bottom && left <= right;
}

// Writing the same content again marks no row dirty, so the backend has nothing new to draw.
void put(int row, int col, PlCell cell) {
    if (s.cells[row][col] != cell) {
        s.cells[row][col] = cell;
        s.dirty[row] = true;
    }
}

}  // namespace

void pl_screen_open() {
    if (s.open) return;
    s.open = true;
    // A backend that reports no colour switches the screen to mode 7, which pl_screen_is_mono
    // reads. A backend without has_colour keeps mode 3.
    if (pl_backend()->has_colour && !pl_backend()->has_colour()) s.mode = 7;
    pl_screen_mark_all_dirty();
    pl_backend()->open();
}

int pl_screen_is_open() { return s.open ? 1 : 0; }

int pl_video_mode() { return s.mode; }

// Clears the whole screen with 0x07 and homes the cursor, but leaves s.attr as it was.
void pl_set_video_mode(int mode) {
    s.mode = mode;
    pl_clear_from(0, 0, 0x07);
    s.row = s.col = 0;
}

int pl_screen_is_mono() { return s.mode == 7 ? 1 : 0; }
int pl_adapter() { return PL_ADAPTER_VGA; }
int pl_screen_cols() { return s.mode == 0 || s.mode == 1 ? 40 : 80; }

void pl_cursor_get(int *row, int *col) {
    if (row) *row = s.row;
    // While the cursor sits past the last column, the last column is reported.
    if (col) *col = std::min(s.col, PL_COLS - 1);
}

void pl_cursor_set(int row, int col) {
    // Unlike printing, setting the cursor never leaves col at PL_COLS.
    s.row = std::clamp(row, 0, PL_ROWS - 1);
    s.col = std::clamp(col, 0, PL_COLS - 1);
}

uint16_t pl_cursor_shape() { return s.shape; }
void pl_set_cursor_shape(uint16_t shape) { s.shape = shape; }

unsigned char pl_attr() { return s.attr; }
void pl_set_attr(unsigned char attr) { s.attr = attr; }

void pl_put_char(unsigned char c) {
    switch (c) {
    case 7:
        pl_beep(1193180 / 800, 150);
        return;
    case 8:
        if (s.col > 0) --s.col;
        return;
    case 10:
        // A line feed stops at the last row; nothing scrolls, so later lines overwrite the bottom
        // row.
        if (s.row < PL_ROWS - 1) ++s.row;
        return;
    case 13:
        s.col = 0;
        return;
    default:
        break;
    }
    // Before the screen is open, printable bytes also go to the console writer, and the cell grid
    // is still updated. The four control bytes above never reach it.
    if (!s.open) {
        char b = static_cast<char>(c);
        pl_console_write(&b, 1);
    }
    // Nothing wraps: output is dropped until a carriage return or a cursor move.
    if (s.col >= PL_COLS) return;
    put(s.row, s.col, pl_cell(c, s.attr));
    ++s.col;
}

void pl_put_bytes(const char *bytes, int n) {
    for (int i = 0; i < n; ++i) pl_put_char(static_cast<unsigned char>(bytes[i]));
}

void pl_put_string(const char *text) {
    if (text) pl_put_bytes(text, static_cast<int>(std::strlen(text)));
}

void pl_fill(int top, int left, int bottom, int right, unsigned char ch, unsigned char attr) {
    if (!clip(top, left, bottom, right)) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) put(r, c, pl_cell(ch, attr));
}

void pl_frame(int top, int left, int bottom, int right, int kind, unsigned char attr) {
    // corners ┌ ┐ └ ┘, vertical, horizontal
    static const unsigned char kinds[5][6] = {
        {201, 187, 200, 188, 186, 205},  // double
        {218, 191, 192, 217, 179, 196},  // single
        {219, 219, 219, 219, 219, 219},  // solid
        {213, 184, 212, 190, 179, 205},  // double horizontal, single vertical
        {214, 183, 211, 189, 186, 196},  // single horizontal, double vertical
    };
    // Any unknown kind draws a single frame.
    if (kind < 0 || kind > 4) kind = 1;
    const unsigned char *k = kinds[kind];
    auto at = [&](int r, int c, unsigned char ch) {
        if (r >= 0 && r < PL_ROWS && c >= 0 && c < PL_COLS) put(r, c, pl_cell(ch, attr));
    };
    // Each cell is checked on its own, so a frame partly off the screen draws its visible part.
    // The corners come last and overwrite the edges.
    for (int c = left + 1; c < right; ++c) {
        at(top, c, k[5]);
        at(bottom, c, k[5]);
    }
    for (int r = top + 1; r < bottom; ++r) {
        at(r, left, k[4]);
        at(r, right, k[4]);
    }
    at(top, left, k[0]);
    at(top, right, k[1]);
    at(bottom, left, k[2]);
    at(bottom, right, k[3]);
}

// Uses the same clip as save and restore, so the buffer size matches what they copy.
int pl_rect_cells(int top, int left, int bottom, int right) {
    if (!clip(top, left, bottom, right)) return 0;
    return (bottom - top + 1) * (right - left + 1);
}

// Cells are stored row by row, left to right.
void pl_save_rect(int top, int left, int bottom, int right, PlCell *buf) {
    if (!buf || !clip(top, left, bottom, right)) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) *buf++ = s.cells[r][c];
}

void pl_restore_rect(int top, int left, int bottom, int right, const PlCell *buf) {
    if (!buf || !clip(top, left, bottom, right)) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) put(r, c, *buf++);
}

void pl_scroll_up(int top, int left, int bottom, int right, unsigned char attr) {
    if (!clip(top, left, bottom, right)) return;
    // Copies from the top down, so each row is read before it is overwritten; pl_scroll_down runs
    // the other way for the same reason.
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c) put(r, c, s.cells[r + 1][c]);
    for (int c = left; c <= right; ++c) put(bottom, c, pl_cell(' ', attr));
}

void pl_scroll_down(int top, int left, int bottom, int right, unsigned char attr) {
    if (!clip(top, left, bottom, right)) return;
    for (int r = bottom; r > top; --r)
        for (int c = left; c <= right; ++c) put(r, c, s.cells[r - 1][c]);
    for (int c = left; c <= right; ++c) put(top, c, pl_cell(' ', attr));
}

void pl_clear_from(int row, int col, unsigned char attr) {
    row = std::clamp(row, 0, PL_ROWS - 1);
    col = std::clamp(col, 0, PL_COLS - 1);
    for (int c = col; c < PL_COLS; ++c) put(row, c, pl_cell(' ', attr));
    // When row is the last row, the fill's clip leaves it empty and only the row's tail is
    // cleared.
    pl_fill(row + 1, 0, PL_ROWS - 1, PL_COLS - 1, ' ', attr);
}

PlCell pl_cell_at(int row, int col) {
    if (row < 0 || row >= PL_ROWS || col < 0 || col >= PL_COLS) return pl_cell(' ', 0x07);
    return s.cells[row][col];
}

void pl_set_cell(int row, int col, PlCell cell) {
    if (row >= 0 && row < PL_ROWS && col >= 0 && col < PL_COLS) put(row, col, cell);
}

const PlCell *pl_screen_cells() { return &s.cells[0][0]; }

int pl_screen_take_dirty(bool *rows_dirty) {
    int any = 0;
    for (int r = 0; r < PL_ROWS; ++r) {
        // rows_dirty, when given, must hold PL_ROWS entries.
        if (rows_dirty) rows_dirty[r] = s.dirty[r];
        any |= s.dirty[r] ? 1 : 0;
        s.dirty[r] = false;
    }
    return any;
}

void pl_screen_mark_all_dirty() {
    for (bool &d : s.dirty) d = true;
}

void pl_console_write(const char *bytes, int n) {
    if (n > 0 && pl_backend()->console_write) pl_backend()->console_write(bytes, static_cast<std::size_t>(n));
}

// Leaves s.open as it is.
void pl_screen_reset(int mono) {
    for (auto &r : s.cells)
        for (auto &c : r) c = pl_cell(' ', 0x07);
    pl_screen_mark_all_dirty();
    s.row = s.col = 0;
    s.shape = 0x0607;
    s.attr = 0x07;
    s.mode = mono ? 7 : 3;
}
