// Output of the console programs: every text passes the letter filter that
// turns the stored Mazovia letters into the screen letter set
// (g_screen_letters); on it stand the positioned fields, the framed
// message, frames and the yes/no question. The text kit's tk_print_at,
// tk_print_centered and tk_cursor_down write through the same filter.
#pragma once
#include <cstddef>

// Copies source into target (size bytes at most, terminator included),
// each Mazovia letter replaced by its counterpart in the screen letters.
char *ck_translate_letters(char *target, size_t size, const char *source);
// At the cursor, in the current attribute, converted.
void ck_put_char(int c);
void ck_put_text(const char *text);
// At (row, column) clipped to the screen.
void ck_put_char_at(int row, int column, int c);

// Widest text ck_print_at formats.
constexpr int CK_PRINT_MAX = 80;
// A field of `width` cells from (row, column) in `colour`: the formatted
// text (at most CK_PRINT_MAX characters) cut to the width and padded with
// blanks. A row off the screen becomes row 24; cells off the screen's
// sides are not written. The normal colour is current afterwards.
void ck_print_at(int column, int row, int colour, int width, const char *format, ...)
    __attribute__((format(printf, 5, 6)));

// n blanks and a terminator, never more than size - 1 blanks.
void ck_fill_blanks(char *buffer, int n, size_t size);
template <size_t N>
void ck_fill_blanks(char (&buffer)[N], int n) {
    ck_fill_blanks(buffer, n, N);
}

// The console programs' warning beep (a value out of its limits, a wrong
// answer): tone 4000 for 100 ms.
void ck_beep();

// The text centred on `row`, in a filled box-coloured frame when the row is
// 1..23 and the text at most 78 characters (full_width: the frame spans the
// screen). The normal colour is current afterwards.
void ck_message(int row, const char *text, int full_width);
// How long a message that the student is to read (an error, a refusal)
// waits for a key or a click before the program goes on (seconds).
constexpr double CK_MESSAGE_WAIT = 300;

// A frame of the given kind (0..4) in `colour` (-1: the normal colour),
// first filled with blanks when fill is 1; clipped to the screen.
void ck_draw_box(int top, int left, int bottom, int right, int fill, int colour, int kind);

// Moves the cursor n columns along its row; returns the new column (0 when
// it would leave the screen).
int ck_cursor_right(int n);
// Clears from (row, column) to the end of the screen in the current colour.
void ck_clear_from(int row, int column);

// Asks with the answers "Tak" and "Nie" after the text (framed: in a box
// centred on the screen when it fits). 1 when the answer is the default
// (Esc counts as the default), 0 otherwise.
int ck_ask_yes_no(int row, int column, const char *text, int default_yes, int framed);
