// Numbers as text: the token readers of the task files, the print size a
// real needs and formatting into a fixed width with an overflow mark. The
// small string helpers (trimming, upper-casing, filling) come with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cm_text.h"
#include "tk_state.h"

// Longest number token of a task file; a longer one is malformed.
constexpr int TK_TOKEN_MAX = 13;

// Token readers. Blanks, tabs and line ends (LF or CR LF) before a token
// are skipped; the token is a sign, digits and at most one "." (at most
// TK_TOKEN_MAX characters, at least one digit) and ends at white space,
// which is consumed, or at the end of the file. A malformed token is
// consumed up to the offending character and gives 0, as does the end of
// the file. A CR without an LF behind it is no white space: where a token
// or its next character should stand, it is an offending character.

// The token as an integer (anything after a "." is dropped: "12.5" is 12).
// A value outside the 16-bit range fails like a malformed token.
int tk_read_int_token(FILE *stream, int16_t *value);
// The token as a double, with the print size it was written in: integer
// places are the characters before the "." once leading zeros are skipped
// (a sign counts), decimals the digits after it without trailing zeros.
int tk_read_real_token(FILE *stream, double *value, int *integer_places, int *decimals);

// Narrows integer_places and decimals (the largest expected, as the common
// width gives them) to what "%*.*f" needs for the value: each leading blank
// of the formatted text drops an integer place, each trailing zero of its
// decimal part a decimal. Returns 1.
int tk_real_size(double value, int *integer_places, int *decimals);

// The decimals a number actually holds: the fewest (0 to 12, the most a
// common width of 13 leaves) with which "%.*f" reads back as the same
// double. A number read from a token of 13 characters or typed into a cell
// holds exactly the decimals it was written with, trailing zeros dropped;
// one that needs more than 12 counts as 12, anything not finite as 0.
int tk_real_decimals(double value);
// The integer places (a sign included) of the value printed "%.*f" with
// `decimals` decimals: "0.5" has one, "-12.25" three.
int tk_real_places(double value, int decimals);

// Formats the value "%*.*f" into g_text_buffer and returns 0 when it fits
// the width; otherwise the buffer holds ">> 0" (too big) or "<< 0" (too
// small), ">>> 0" / "<<< 0" when the value equals `reference` (a caller's
// stand-in for infinity), right-aligned in the width, and 1 comes back.
int tk_format_real(double value, int width, int decimals, double reference);
