// One-line input fields: a 16-bit integer, a real number and a name. Each
// edits in place at (row, col) in `attribute`, leaves the key that ended it
// in g_last_key (13 Enter, 27 Esc, 335 End) and returns 1. The first typed
// character replaces the old contents; with end_when_full the field also
// ends by itself once it is full (then g_last_key is 13). When a field
// ends, the cursor is hidden, the mouse is inactive and g_help_context is
// 0, so the caller sets the help context again before its next wait.
#pragma once
#include <cstdint>

#include "tk_state.h"

// Widest field: what g_text_buffer holds (and at most to the screen's edge).
constexpr int TK_FIELD_MAX = TK_TEXT_BUFFER_SIZE - 1;

// A value outside min..max keeps the field open, showing that value, until
// one in range is given or Esc puts the old value back.
int tk_input_int(int16_t *value, int row, int col, int width, int end_when_full, int min, int max, int attribute);
// As the integer field, with one "." and `decimals` shown. Enter without
// typing keeps the exact old value, even when the field shows it rounded.
int tk_input_real(double *value, int row, int col, int width, int decimals, int end_when_full, double min, double max,
                  int attribute);
// A name of letters, digits and "_", stored upper-cased in the caller's
// buffer, which holds width + 1 bytes; trailing blanks are cut. Esc keeps
// what was typed: the caller tests g_last_key for 27.
int tk_input_text(char *buffer, int row, int col, int width, int end_when_full, int attribute);
