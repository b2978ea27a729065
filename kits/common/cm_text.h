// Small string helpers that the dialogues of every family use on names and
// typed text: trimming, upper-casing and filling.
#pragma once
#include <cstddef>

// Cuts trailing blanks.
void cm_trim_right(char *text);
// Cuts leading blanks; returns the new length.
int cm_trim_left(char *text);
// Upper-cases the ASCII letters in place (names of files and keys; the
// Polish letters stay as they are).
void cm_upper(char *text);
// A rule of the box-drawing line "─" (Mazovia): `left`, n line characters
// and `right` (either end may be ""), cut to size - 1 bytes; returns its
// length. The families draw it each in its own way.
int cm_rule_text(char *buffer, size_t size, const char *left, int n, const char *right);
template <size_t N>
int cm_rule_text(char (&buffer)[N], const char *left, int n, const char *right) {
    return cm_rule_text(buffer, N, left, n, right);
}

// n copies of c and a terminating zero, never more than size - 1 copies.
void cm_fill(char *buffer, int c, int n, size_t size);
template <size_t N>
void cm_fill(char (&buffer)[N], int c, int n) {
    cm_fill(buffer, c, n, N);
}
