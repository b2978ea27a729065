/*
 * Builds one glyph table per character set at startup. Each table starts from CP437 and, for
 * Mazovia or Latin 2, overlays the Polish letters at that set's byte positions. It keeps each
 * byte's code point alongside its NUL-terminated UTF-8 text. Switching the set changes the index
 * the lookups use and marks the whole screen dirty, so every cell is redrawn with the new glyphs.
 */
#include "chargen.h"

#include <array>

#include "codepage.h"
#include "screen.h"

namespace {

struct Glyphs {
    char32_t code[256];
    char utf8[256][5];
};

// Writes one to three UTF-8 bytes plus a NUL. For example, 0x105 becomes 0xC4 0x85:
// 0xC0|(0x105>>6) and 0x80|(0x105&0x3F).
void encode(char32_t cp, char *out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        out[1] = 0;
    } else if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        out[2] = 0;
    } else {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        out[3] = 0;
    }
}

Glyphs build(int charset) {
    Glyphs g{};
    for (int b = 0; b < 256; ++b) g.code[b] = pl_cp::kCp437[b];
    const unsigned char *overlay = charset == PL_CHARSET_MAZOVIA  ? pl_cp::kPolishMazovia
                                   : charset == PL_CHARSET_LATIN2 ? pl_cp::kPolishLatin2
                                                                  : nullptr;
    if (overlay)
        for (int i = 0; i < pl_cp::kPolishCount; ++i) g.code[overlay[i]] = pl_cp::kPolishUnicode[i];
    for (int b = 0; b < 256; ++b) encode(g.code[b], g.utf8[b]);
    return g;
}

const std::array<Glyphs, 3> tables = {build(PL_CHARSET_CP437), build(PL_CHARSET_MAZOVIA),
                                      build(PL_CHARSET_LATIN2)};
int current = PL_CHARSET_CP437;

}  // namespace

void pl_chargen_set(int charset) {
    // Values outside the enum are ignored. Setting the current set again skips the full redraw.
    if (charset < PL_CHARSET_CP437 || charset > PL_CHARSET_LATIN2 || charset == current) return;
    current = charset;
    pl_screen_mark_all_dirty();
}

int pl_chargen() { return current; }

const char *pl_glyph(unsigned char b) { return tables[current].utf8[b]; }

char32_t pl_glyph_code(unsigned char b) { return tables[current].code[b]; }
