// Output at positions, fields, letter conversion and the cursor.
#include <cstring>
#include <string>

#include "kit_fixture.h"

namespace {

using Output = KitTest;

// Each of the three letter sets prints the same text on the row numbered like the set. Each of the
// CM_LETTERS cells must then equal that set's entry in g_letter_table. So the text is expected to
// hold the letters in table order, one per cell.
TEST_F(Output, EveryLetterIsWrittenInTheScreenLetterSet) {
    const char *polish = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_mz;
    // A copy is taken before printing, so the last check shows that the conversion goes to the
    // screen and not into the caller's string.
    const std::string before = polish;
    for (int set = 0; set < 3; ++set) {
        g_screen_letters = static_cast<int16_t>(set);
        tk_print_at(set, 0, polish);
        for (int i = 0; i < CM_LETTERS; ++i) EXPECT_EQ(g_letter_table[set][i], cell_char(set, i)) << set << "/" << i;
    }
    EXPECT_EQ(before, polish);  // the caller's text is left alone
}

TEST_F(Output, OnlyMazoviaLettersAreConverted) {
    // Ź and ó become Z and o; bytes that are no Mazovia letter (a Latin 2
    // letter, a line character, ASCII) pass unchanged in every set.
    const char text[] = {'\xA0', '\xA2', '\xE3', '\xC4', 'x', 0};
    // Row i holds the cells expected under set i. Set 0 keeps all five bytes, set 1 changes only
    // the first, and set 2 changes the first two.
    const unsigned char want[3][5] = {
        {0xA0, 0xA2, 0xE3, 0xC4, 'x'},
        {0x8D, 0xA2, 0xE3, 0xC4, 'x'},
        {'Z', 'o', 0xE3, 0xC4, 'x'},
    };
    for (int set = 0; set < 3; ++set) {
        g_screen_letters = static_cast<int16_t>(set);
        // Each set writes through three paths: a string at the cursor on row 5, a character at a
        // position on row 6 and a character at the cursor on row 7. All three must convert the
        // same way.
        pl_cursor_set(5, 0);
        tk_put_string(text);
        tk_put_char_at(6, 0, 0xA0);
        pl_cursor_set(7, 0);
        tk_put_char(0xA2);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(want[set][i], cell_char(5, i)) << set << "/" << i;
        EXPECT_EQ(want[set][0], cell_char(6, 0)) << set;
        EXPECT_EQ(want[set][1], cell_char(7, 0)) << set;
    }
}

// Rows past 24 and columns past 79 are pulled back to the last row or column, and negatives to 0.
// In-range positions, including the corner 24,79, stay as given. For example, 30,90 lands at
// 24,79.
TEST_F(Output, PositionsAreClippedToTheScreen) {
    struct Case {
        int row, col, want_row, want_col;
    } cases[] = {
        {30, 90, 24, 79}, {-3, 5, 0, 5}, {10, -7, 10, 0}, {12, 40, 12, 40}, {24, 79, 24, 79},
    };
    for (const Case &c : cases) {
        // The screen is cleared before each write, so a letter left from an earlier case cannot
        // pass the check.
        pl_screen_reset(0);
        tk_print_at(c.row, c.col, "Q");
        EXPECT_EQ('Q', cell_char(c.want_row, c.want_col)) << c.row << "," << c.col;
        pl_screen_reset(0);
        tk_put_char_at(c.row, c.col, 'W');
        EXPECT_EQ('W', cell_char(c.want_row, c.want_col)) << c.row << "," << c.col;
    }
}

TEST_F(Output, CentredTextStartsHalfTheFreeWidthIn) {
    // The text starts at column (80 - 4) / 2 = 38.
    tk_print_centered(3, "abcd");  // (80 - 4) / 2
    EXPECT_EQ("abcd", screen_text(3, 38, 4));
    tk_print_centered(4, "abc");  // (80 - 3) / 2 = 38
    EXPECT_EQ("abc", screen_text(4, 38, 3));
    // Row 40 is clipped to 24, and a single letter starts at (80 - 1) / 2 = 39.
    tk_print_centered(40, "x");
    EXPECT_EQ('x', cell_char(24, 39));
    const std::string wide(90, 'w');  // wider than the screen: from column 0
    tk_print_centered(5, wide.c_str());
    EXPECT_EQ('w', cell_char(5, 0));
    EXPECT_EQ('w', cell_char(5, 79));
    // The 90 letters are cut at column 79 and do not run on into row 6.
    EXPECT_EQ(' ', cell_char(6, 0));
}

// The field gets exactly its width in its own attribute. The cells after it keep the '.' and 0x07
// filled in beforehand.
TEST_F(Output, FieldIsCutOrPaddedToItsWidthInItsAttribute) {
    pl_fill(2, 0, 2, 79, '.', 0x07);
    // "12345-abc" is nine characters, but with width 5 only columns 10 to 14 are written.
    tk_print_field(2, 10, 0x1E, 5, "%d-%s", 12345, "abc");  // "12345-abc" is longer
    EXPECT_EQ("12345", screen_text(2, 10, 5));
    EXPECT_EQ('.', cell_char(2, 15));
    EXPECT_EQ(0x1E, cell_attr(2, 14));
    EXPECT_EQ(0x07, cell_attr(2, 15));

    // "%.2f" of 3.14159 gives "3.14", which is padded with four blanks to fill columns 30 to 37.
    tk_print_field(2, 30, 0x70, 8, "%.2f", 3.14159);  // shorter: padded
    EXPECT_EQ("3.14    ", screen_text(2, 30, 8));
    EXPECT_EQ(0x70, cell_attr(2, 37));
    EXPECT_EQ('.', cell_char(2, 38));
    // After the field, the current attribute is back at the PAL_NORMAL entry, so later output is
    // not drawn in the field's colour.
    EXPECT_EQ(g_palette[PAL_NORMAL], pl_attr());
}

TEST_F(Output, FieldNeverOverrunsItsBufferOrTheScreen) {
    const std::string long_text(300, 'z');
    // The 600 formatted characters ask for width 200 at column 0, but only the 80 cells of row 24
    // are written.
    tk_print_field(24, 0, 0x70, 200, "%s%s", long_text.c_str(), long_text.c_str());
    EXPECT_EQ(std::string(80, 'z'), screen_text(24, 0, 80));
    pl_screen_reset(0);
    tk_print_field(-4, 75, 0x70, 10, "%s", "abcdefghij");  // row 0, five cells left
    EXPECT_EQ("abcde", screen_text(0, 75, 5));
    // Row 1 keeps its blank in 0x07, so the cut field did not spill onto the next row.
    EXPECT_EQ(' ', cell_char(1, 0));
    EXPECT_EQ(0x07, cell_attr(1, 0));
}

// Under set 2 the field converts letters like the other output, "żółw" to "zolw", then pads to
// width 6.
TEST_F(Output, FieldConvertsPolishLetters) {
    g_screen_letters = 2;
    tk_print_field(1, 0, 0x70, 6, "%s", "żółw"_mz);
    EXPECT_EQ("zolw  ", screen_text(1, 0, 6));
}

// The shape set before tk_cursor_init is kept as g_cursor_shapes[CURSOR_STARTUP]. Monochrome (1)
// and colour (0) each get their own normal and edit shapes.
TEST_F(Output, CursorShapesForMonochromeAndColour) {
    struct Case {
        int mono;
        uint16_t normal, edit;
    } cases[] = {{1, 0x0A0C, 0x090C}, {0, 0x0710, 0x0510}};
    for (const Case &c : cases) {
        pl_set_cursor_shape(0x0B0D);
        tk_cursor_init(c.mono);
        EXPECT_EQ(0x0B0D, g_cursor_shapes[CURSOR_STARTUP]);
        // tk_cursor_edit(1) selects the edit shape and tk_cursor_edit(0) the normal one; both are
        // read back with tk_cursor_get_shape.
        tk_cursor_edit(1);
        EXPECT_EQ(c.edit, tk_cursor_get_shape()) << c.mono;
        tk_cursor_edit(0);
        EXPECT_EQ(c.normal, tk_cursor_get_shape()) << c.mono;
    }
}

// All cases start at row 10. Moving 3 gives 13 and 14 reaches exactly 24. Moving 20 would pass the
// last row and stops at 24. Moving -10 reaches row 0, but -11 would go above row 0 and lands on
// 24. Column 7 stays in every case.
TEST_F(Output, CursorDownKeepsTheColumnAndFallsBackToTheLastRow) {
    struct Case {
        int from, n, want;
    } cases[] = {{10, 3, 13}, {10, 14, 24}, {10, 20, 24}, {10, -10, 0}, {10, -11, 24}};
    for (const Case &c : cases) {
        pl_cursor_set(c.from, 7);
        tk_cursor_down(c.n);
        int row, col;
        pl_cursor_get(&row, &col);
        EXPECT_EQ(c.want, row) << c.n;
        EXPECT_EQ(7, col) << c.n;
    }
}

}  // namespace
