// The character generator: how a byte looks on screen. The default is the
// CP437 set of a VGA; the Polish-letter driver overlays the eighteen Polish
// letters at their Mazovia or Latin 2 code points.
#pragma once

enum PlCharset { PL_CHARSET_CP437 = 0, PL_CHARSET_MAZOVIA = 1, PL_CHARSET_LATIN2 = 2 };

void pl_chargen_set(int charset);
int pl_chargen();
// UTF-8 text of the glyph byte b shows as now (never empty, never a control).
const char *pl_glyph(unsigned char b);
char32_t pl_glyph_code(unsigned char b);
