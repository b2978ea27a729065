// Single-line input fields on the graphics screen: integer and real fields
// that work with the on-screen keypad, a file-name field, and the inline
// fields of the on-screen templates, where a click on a marked place fills
// the field. Every field types over a buffer of its width: the first
// accepted character replaces the old text and every accepted character
// blanks the rest of the field behind it; Backspace steps back one cell and
// blanks it. Fields end with g_field_end_key set and g_help_context 0.
#pragma once
#include <cstdint>

#include "gk_state.h"

// Widest field: what g_text_buffer holds.
constexpr int GK_FIELD_MAX = GK_TEXT_BUFFER_SIZE - 1;

// How a number field is edited: its width in cells (and a real's
// decimals), whether it also ends, as Enter, once its last cell is typed,
// its colours, and which keys end it besides Enter, Esc and End.
struct GkNumberField {
    int width = 1;
    int decimals = 0;  // real fields only
    bool end_when_full = false;
    int text_colour = g_colours.select_text;
    int fill_colour = g_colours.select_back;
    bool up_ends = false, down_ends = false, left_ends = false, right_ends = false, home_ends = false;
};

// Edits *value in the field at (x, y) until a value in min ... max is
// given ("+" or "-" only in the first cell) or Esc puts the old value
// back. A value out of range beeps and is shown for editing again. A value
// wider than the field shows its first cells. Returns 0 for Esc, else 1.
int gk_edit_int(int16_t *value, int y, int x, int min, int max, const GkNumberField &options);
// The same for a real shown with "%*.*f"; one "." is accepted (typed in the
// first cell it becomes "0.").
int gk_edit_real(float *value, int y, int x, float min, float max, const GkNumberField &options);
// The two integer fields of the open two-line prompt box (with or without
// the keypad), both values shown first: min ... max, `width` cells, each
// field ending when full, g_help_context `help` while one is typed. From
// the first field Down or any ending but End and Home goes to the second
// (Home stays); from the second Up or Home goes back to the first. End in
// either, or any other ending of the second, ends the form. Returns 0 for
// Esc, else 1; g_field_end_key tells the key that ended it.
int gk_edit_int_pair(int16_t *first, int16_t *second, int min, int max, int width, int help);
// Types a file name into `buffer` (width characters, blank padded, no
// terminator needed beyond them): letters, digits and "_", letters stored
// in upper case. Enter, Esc, End and a single left click end it. The buffer
// keeps its width; the caller trims it and tests g_field_end_key for Esc.
// Returns 0 for Esc, else 1.
int gk_edit_name(char *buffer, int y, int x, int width, int end_when_full, int text_colour, int fill_colour);

// The template fields (select_text on select_back), ending when full. A
// left click in g_field_shortcut_box enters g_field_shortcut_int (or
// g_field_shortcut_real) and ends as Enter; a click elsewhere beeps. The
// value is read back from what the field shows whatever key ended it (Esc
// does not restore it: the caller tests g_field_end_key). Return 0 for
// Esc, else 1.
int gk_edit_int_inline(int16_t *value, int y, int x, int width);
int gk_edit_real_inline(float *value, int y, int x, int width, int decimals);

// One character cell filled with fill_colour and the character on it.
void gk_draw_char_cell(int c, int x, int y, int text_colour, int fill_colour);
// The field filled and the value drawn with "%*d".
void gk_show_int(int value, int y, int x, int width, int text_colour, int fill_colour);
// Prints value with "%*.*f" into buffer (GK_TEXT_BUFFER_SIZE bytes, the
// text cut to fit) and returns the number read back from that text: the
// value rounded as it is shown.
float gk_round_real(float value, char *buffer, int width, int decimals);
// Cuts trailing blanks (an all-blank string becomes empty).
void gk_trim_right(char *text);
