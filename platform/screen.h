// The text screen: 80 x 25 cells of (character byte, attribute byte), a
// cursor with a BIOS shape word, a current attribute and a video mode.
// This is the whole state a DOS text screen had; the backends only show it.
#pragma once
#include <cstdint>

constexpr int PL_ROWS = 25;
constexpr int PL_COLS = 80;
constexpr uint16_t PL_CURSOR_HIDDEN = 0x2000;

// A cell as a word: character in the low byte, attribute in the high byte.
using PlCell = uint16_t;
inline constexpr PlCell pl_cell(unsigned char ch, unsigned char attr) {
    return static_cast<PlCell>(ch | (attr << 8));
}

enum PlAdapter { PL_ADAPTER_MDA = 0, PL_ADAPTER_CGA = 1, PL_ADAPTER_EGA = 2, PL_ADAPTER_VGA = 3 };

// Frame kinds of the box routine.
enum PlFrame {
    PL_FRAME_DOUBLE = 0,    // ╔ ╗ ╚ ╝ ║ ═
    PL_FRAME_SINGLE = 1,    // ┌ ┐ └ ┘ │ ─
    PL_FRAME_SOLID = 2,     // █
    PL_FRAME_DOUBLE_H = 3,  // ╒ ╕ ╘ ╛ │ ═
    PL_FRAME_DOUBLE_V = 4,  // ╓ ╖ ╙ ╜ ║ ─
};

// Opens the screen for direct output (the terminal switches to the 80 x 25
// view; before this, pl_console_write goes to the plain console).
void pl_screen_open();
int pl_screen_is_open();

int pl_video_mode();               // 3 colour text, 7 monochrome text
void pl_set_video_mode(int mode);  // clears the screen, like the BIOS does
int pl_screen_is_mono();           // 1 in mode 7
int pl_adapter();                  // PlAdapter
int pl_screen_cols();              // 40 in modes 0 and 1, else 80

// Cursor position (0-based) and shape.
void pl_cursor_get(int *row, int *col);
void pl_cursor_set(int row, int col);  // clipped to the screen
uint16_t pl_cursor_shape();
void pl_set_cursor_shape(uint16_t shape);

unsigned char pl_attr();
void pl_set_attr(unsigned char attr);

// Writes at the cursor in the current attribute and advances the cursor.
// Output stops at column 79 (nothing wraps or scrolls); byte 7 sounds the
// bell, 13 returns to column 0, 10 goes one row down (never past row 24),
// 8 goes one column back. Every other byte is a glyph.
void pl_put_char(unsigned char c);
void pl_put_string(const char *text);
void pl_put_bytes(const char *bytes, int n);

// Rectangles are inclusive and clipped to the screen.
void pl_fill(int top, int left, int bottom, int right, unsigned char ch, unsigned char attr);
void pl_frame(int top, int left, int bottom, int right, int kind, unsigned char attr);
// Number of cells a rectangle holds after clipping (0 when it lies outside).
int pl_rect_cells(int top, int left, int bottom, int right);
// Saves/restores the clipped rectangle row by row into buf, which must hold
// pl_rect_cells(...) cells.
void pl_save_rect(int top, int left, int bottom, int right, PlCell *buf);
void pl_restore_rect(int top, int left, int bottom, int right, const PlCell *buf);
// Scrolls a window by one line; the freed line is blank in attr.
void pl_scroll_up(int top, int left, int bottom, int right, unsigned char attr);
void pl_scroll_down(int top, int left, int bottom, int right, unsigned char attr);
// Blanks from (row, col) to the end of the screen in attr.
void pl_clear_from(int row, int col, unsigned char attr);

PlCell pl_cell_at(int row, int col);
void pl_set_cell(int row, int col, PlCell cell);

// Change tracking for the backends: a cell is dirty until the display took it.
const PlCell *pl_screen_cells();  // PL_ROWS * PL_COLS cells
int pl_screen_take_dirty(bool *rows_dirty);  // returns 1 when anything changed
void pl_screen_mark_all_dirty();

// Output before the screen is opened (and the text "type" shows) goes to the
// plain console as well.
void pl_console_write(const char *bytes, int n);

// Restores the power-on screen state (blank, attribute 7, cursor 0,0, shape
// 0x0607, mode 3 or 7); for tests.
void pl_screen_reset(int mono);
