/*
 * These tests drive the text screen and read it back one cell at a time through pl_cell_at, whose
 * low byte holds the character and whose next byte holds the attribute. The fixture resets the
 * screen before each test, so untouched cells read as spaces. The tests cover the _mz literal
 * operator, cursor output, frames, clipped save and restore, window scrolling, clearing to the
 * end, and the glyphs that pl_glyph returns for each character set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform.h"

namespace {

// Keeps only the low 8 bits of the cell, the character.
unsigned char ch(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
// Shifts out the character byte, leaving the attribute that pl_set_attr gave.
unsigned char at(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }

class Screen : public ::testing::Test {
protected:
    void SetUp() override { pl_screen_reset(0); }
};

// Each Polish letter is two bytes in the UTF-8 source, but it must come out of _mz as a single
// byte.
TEST(Mazovia, PolishLiteralsBecomeMazoviaBytes) {
    const char *t = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_mz;
    const unsigned char want[] = {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1,
                                  0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7, 0};
    // Eighteen letters give eighteen bytes, so no letter stayed multibyte.
    ASSERT_EQ(std::strlen(t), 18u);
    EXPECT_EQ(0, std::memcmp(t, want, sizeof want));
    // Box-drawing characters shrink to one byte each as well, and ASCII passes through unchanged.
    EXPECT_STREQ("\xDA\xC4\xBF\xFE", "┌─┐■"_mz);
    EXPECT_STREQ("plain", "plain"_mz);
}

TEST_F(Screen, OutputAdvancesAndStopsAtTheLastColumn) {
    pl_set_attr(0x1F);
    pl_cursor_set(3, 77);
    // Starting at column 77, 'a', 'b' and 'c' fill columns 77 to 79; 'd', 'e' and 'f' are dropped
    // rather than overwriting column 79 or wrapping to row 4.
    pl_put_string("abcdef");
    EXPECT_EQ('a', ch(3, 77));
    EXPECT_EQ('c', ch(3, 79));
    EXPECT_EQ(' ', ch(4, 0));  // nothing wraps
    EXPECT_EQ(0x1F, at(3, 78));
    int r, c;
    pl_cursor_get(&r, &c);
    EXPECT_EQ(3, r);
    EXPECT_EQ(79, c);
}

TEST_F(Screen, LastCellIsWritableAndNothingScrolls) {
    pl_cursor_set(24, 79);
    // The newlines after 'X' in the bottom-right cell must not scroll the screen.
    pl_put_string("X\n\nY");
    EXPECT_EQ('X', ch(24, 79));
    // Had anything scrolled, 'X' would now sit at row 23.
    EXPECT_EQ(' ', ch(23, 79));
}

TEST_F(Screen, FramesOfTheFiveKinds) {
    struct Case { int kind; unsigned char tl, tr, bl, br, v, h; } cases[] = {
        {0, 201, 187, 200, 188, 186, 205}, {1, 218, 191, 192, 217, 179, 196}, {2, 219, 219, 219, 219, 219, 219},
        {3, 213, 184, 212, 190, 179, 205}, {4, 214, 183, 211, 189, 186, 196},
    };
    for (const Case &k : cases) {
        // Each kind is drawn on a fresh screen so the previous frame cannot leak into these
        // checks.
        pl_screen_reset(0);
        // The frame spans rows 2 to 5 and columns 10 to 20, and the checks probe its corners, a
        // side at row 3 and the bottom edge at column 15.
        pl_frame(2, 10, 5, 20, k.kind, 0x4F);
        EXPECT_EQ(k.tl, ch(2, 10)) << k.kind;
        EXPECT_EQ(k.tr, ch(2, 20)) << k.kind;
        EXPECT_EQ(k.bl, ch(5, 10)) << k.kind;
        EXPECT_EQ(k.br, ch(5, 20)) << k.kind;
        EXPECT_EQ(k.v, ch(3, 10)) << k.kind;
        EXPECT_EQ(k.h, ch(5, 15)) << k.kind;
        EXPECT_EQ(' ', ch(3, 15)) << k.kind;  // the inside is left alone
        EXPECT_EQ(0x4F, at(2, 10));
    }
}

TEST_F(Screen, SaveAndRestoreClipToTheScreen) {
    pl_fill(0, 0, 24, 79, 'a', 0x07);
    EXPECT_EQ(80 * 25, pl_rect_cells(0, 0, 24, 79));
    // Rows 22 to 30 clip to 22 to 24, and columns -5 to 100 clip to 0 to 79, giving 3 times 80
    // cells.
    EXPECT_EQ(3 * 80, pl_rect_cells(22, -5, 30, 100));
    EXPECT_EQ(0, pl_rect_cells(25, 0, 30, 10));
    // The buffer is sized by the same count that pl_save_rect fills.
    std::vector<PlCell> buf(static_cast<size_t>(pl_rect_cells(22, -5, 30, 100)));
    pl_save_rect(22, -5, 30, 100, buf.data());
    pl_fill(0, 0, 24, 79, 'b', 0x70);
    pl_restore_rect(22, -5, 30, 100, buf.data());
    EXPECT_EQ('a', ch(22, 0));
    EXPECT_EQ('a', ch(24, 79));
    EXPECT_EQ(0x07, at(24, 79));
    // Row 21 lies above the restored rectangle, so it keeps the second fill.
    EXPECT_EQ('b', ch(21, 79));
}

TEST_F(Screen, ScrollMovesOneLineAndBlanksTheFreedOne) {
    for (int r = 0; r < 5; ++r) pl_fill(r, 0, r, 79, static_cast<unsigned char>('0' + r), 0x07);
    // Inside rows 1 to 3 and columns 10 to 20, each row takes the one below it, and row 3 is
    // blanked in attribute 0x31.
    pl_scroll_up(1, 10, 3, 20, 0x31);
    EXPECT_EQ('2', ch(1, 10));
    EXPECT_EQ('3', ch(2, 20));
    EXPECT_EQ(' ', ch(3, 15));
    EXPECT_EQ(0x31, at(3, 15));
    EXPECT_EQ('1', ch(1, 9));  // outside the window
    // Scrolling down moves the row-1 content, now '2', to row 2 and blanks row 1.
    pl_scroll_down(1, 10, 3, 20, 0x07);
    EXPECT_EQ(' ', ch(1, 10));
    EXPECT_EQ('2', ch(2, 10));
}

TEST_F(Screen, ClearFromRowAndColumnToTheEnd) {
    pl_fill(0, 0, 24, 79, 'x', 0x07);
    // Clears from column 40 to the end of row 10 and every row after it; all earlier cells stay.
    pl_clear_from(10, 40, 0x31);
    EXPECT_EQ('x', ch(10, 39));
    EXPECT_EQ(' ', ch(10, 40));
    EXPECT_EQ(' ', ch(24, 0));
    EXPECT_EQ(0x31, at(11, 0));
    EXPECT_EQ('x', ch(9, 79));
}

TEST(Chargen, DriverOverlaysPolishLettersOnly) {
    // Code page 437 glyphs first, then Mazovia, which changes only the Polish letter positions and
    // leaves the box-drawing glyph as it was.
    pl_chargen_set(PL_CHARSET_CP437);
    EXPECT_STREQ("å", pl_glyph(0x86));
    EXPECT_STREQ("┌", pl_glyph(218));
    pl_chargen_set(PL_CHARSET_MAZOVIA);
    EXPECT_STREQ("ą", pl_glyph(0x86));
    EXPECT_STREQ("Ź", pl_glyph(0xA0));
    EXPECT_STREQ("┌", pl_glyph(218));
    pl_chargen_set(PL_CHARSET_LATIN2);
    EXPECT_STREQ("ą", pl_glyph(0xA5));
    EXPECT_STREQ("ć", pl_glyph(0x86));
    EXPECT_STREQ("Ż", pl_glyph(0xBD));
    pl_chargen_set(PL_CHARSET_CP437);
    // Byte 0 is drawn as a space.
    EXPECT_STREQ(" ", pl_glyph(0));
}

}  // namespace
