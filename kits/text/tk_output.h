// Writing on the text screen (80 x 25): characters, texts and fixed-width
// fields at screen positions, with the Polish letters converted to the
// screen letter set; and the cursor shapes.
#pragma once
#include <cstdint>

#include "cm_letters.h"
#include "tk_state.h"

// Cursor.
void tk_cursor_set_shape(uint16_t shape);
uint16_t tk_cursor_get_shape();
// Keeps the current shape as the start-up shape and picks the normal and
// edit shapes for a monochrome (mono = 1) or a colour display.
void tk_cursor_init(int mono);
// Edit shape when flag is non-zero, normal shape otherwise.
void tk_cursor_edit(int flag);
// Moves the cursor n rows, keeping the column; a row off the screen
// becomes row 24.
void tk_cursor_down(int n);

// Output at the cursor in the current attribute, converted to the screen
// letters (g_screen_letters). The caller's text is never changed.
void tk_put_char(int c);
void tk_put_string(const char *text);
// Same at (row, col), clipped to the screen.
void tk_put_char_at(int row, int col, int c);
void tk_print_at(int row, int col, const char *text);
// Centred on the row: starts at column (80 - length) / 2.
void tk_print_centered(int row, const char *text);
// A field of `width` cells at (row, col) in `attribute`: the formatted text
// (at most 80 characters), cut to the width and padded with blanks. The
// normal attribute is current afterwards.
void tk_print_field(int row, int col, int attribute, int width, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
