// The Polish letters in the package's three letter sets, and the
// conversion of a stored byte into one of them. Every family converts with
// this one table: the text and console screens, the printers, the exported
// reports.
#pragma once

// The eighteen Polish letters (Ą Ć Ę Ł Ń Ó Ś Ź Ż ą ć ę ł ń ó ś ź ż) in the
// three letter sets, each row terminated by a zero byte. Row = letter set:
// 0 Mazovia (how every text is stored), 1 Latin 2, 2 plain letters.
constexpr int CM_LETTERS = 18;
extern const unsigned char g_letter_table[3][CM_LETTERS + 1];

// The byte c as it is written in letter set `letters` (a Mazovia Polish
// letter becomes its counterpart; every other byte stays).
unsigned char cm_letter(unsigned char c, int letters);
