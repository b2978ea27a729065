// Output: the letter filter, positioned fields, framed messages, frames,
// the yes/no question and the cursor moves.
#include <string>

#include "console_fixture.h"

namespace {

constexpr unsigned char TL = 218, TR = 191, BL = 192, BR = 217;  // single-line corners

class Output : public ConsoleTest {};

TEST_F(Output, PolishLettersReachTheScreenInTheChosenLetterSet) {
    // The same stored text goes through all three outputs, ck_put_text, ck_put_char_at and
    // ck_translate_letters, for each value of g_screen_letters, so the three must agree on the
    // letter set chosen.
    const char *text = "Proszę czekać"_mz;
    struct Case {
        int letters;
        std::string want;
        unsigned char z_dot;  // how "ż" is written
    } cases[] = {
        {0, std::string("Prosz\x91 czeka\x8D", 13), 0xA7},  // Mazovia: as stored
        {1, std::string("Prosz\xA9 czeka\x86", 13), 0xBE},  // Latin 2
        {2, "Prosze czekac", 'z'},
    };
    for (const Case &c : cases) {
        // Only g_screen_letters changes between cases; the cursor is set again each time so each
        // case writes over the same 13 cells.
        g_screen_letters = static_cast<int16_t>(c.letters);
        pl_cursor_set(4, 10);
        ck_put_text(text);
        EXPECT_EQ(c.want, screen_text(4, 10, 13)) << c.letters;
        // Column 90 lies past the screen, and the check reads column 79: the column is held at the
        // last one, not wrapped or dropped.
        ck_put_char_at(5, 90, "ż"_mz[0]);
        EXPECT_EQ(c.z_dot, cell_char(5, 79)) << c.letters;
        char copy[40];
        ck_translate_letters(copy, sizeof copy, text);
        EXPECT_EQ(c.want, std::string(copy)) << c.letters;
    }
    // The caller's text is never changed, and a short target is not overrun.
    EXPECT_EQ(std::string("Prosz\x91 czeka\x8D"), std::string(text));
    // A five-byte target takes four letters and the terminator, so the copy is cut to the target
    // size less one and still ends in a NUL.
    char small[5];
    ck_translate_letters(small, sizeof small, text);
    EXPECT_EQ("Pros", std::string(small));
}

// Worked cases: a row off the screen, below or above, lands on row 24; at column -2 the text is
// first cut to width 5 ("abcde") and the two cells left of the screen are lost, leaving "cde" from
// column 0; at column 77 only three cells fit; a width of 120 is held to 80.
TEST_F(Output, PrintAtCutsAndPadsToTheWidthAndStaysOnTheScreen) {
    const std::string long_text(200, 'w');
    struct Case {
        const char *name;
        int column, row, width;
        std::string text;
        int check_row, check_col;
        std::string want;  // cells from (check_row, check_col)
    } cases[] = {
        {"cut to the width", 10, 3, 5, "123456", 3, 10, "12345."},
        {"padded with blanks", 10, 3, 5, "12", 3, 10, "12   ."},
        {"row below the screen", 10, 30, 3, "abc", 24, 10, "abc."},
        {"row above the screen", 10, -1, 3, "abc", 24, 10, "abc."},
        {"left of the screen", -2, 6, 5, "abcdef", 6, 0, "cde."},
        {"right of the screen", 77, 7, 5, "abcdef", 7, 75, "..abc"},
        {"wholly beside the screen", 85, 8, 4, "abcd", 8, 76, "...."},
        {"long text, 80 at most", 0, 9, 120, long_text, 9, 0, std::string(80, 'w')},
    };
    for (const Case &c : cases) {
        pl_screen_reset(0);
        // Dots with attribute 0x07 mark the untouched cells, so both a character and a colour
        // written outside the field show up.
        pl_fill(c.check_row, 0, c.check_row, PL_COLS - 1, '.', 0x07);
        ck_print_at(c.column, c.row, 0x5E, c.width, "%s", c.text.c_str());
        EXPECT_EQ(c.want, screen_text(c.check_row, c.check_col, static_cast<int>(c.want.size()))) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) {
            const int attr = cell_attr(c.check_row, c.check_col + static_cast<int>(i));
            // Every written cell, blanks of the padding included, takes the field's attribute
            // 0x5E; dots must keep 0x07.
            EXPECT_EQ(c.want[i] == '.' ? 0x07 : 0x5E, attr) << c.name << " cell " << i;
        }
        // ck_print_at must not leave its own attribute current after it returns.
        EXPECT_EQ(0x31, pl_attr()) << c.name;  // the normal colour again
    }
}

// The frame is widened twice by two, and short text is first raised to ten columns; e.g. length 10
// starts at (80 - 10) / 2 = 35 and framed runs 32..47. The frame takes two rows above and below
// where they fit, one on rows 1 and 23, and none on rows 0 and 24.
TEST_F(Output, MessageFramesDependOnTheRowAndTheTextLength) {
    struct Case {
        int row;
        int length;
        int full;
        bool framed;
        int top, left, bottom, right;
    } cases[] = {
        {23, 10, 0, true, 22, 32, 24, 47},  // 10 -> 12 -> 14 -> 16 columns
        {12, 10, 0, true, 10, 32, 14, 47},
        {1, 10, 0, true, 0, 32, 2, 47},
        {22, 4, 0, true, 20, 35, 24, 44},   // 4 -> 10
        {12, 75, 0, true, 10, 1, 14, 78},   // 77, then 79 passes 78
        {12, 78, 0, true, 10, 0, 14, 79},
        {12, 10, 1, true, 10, 0, 14, 79},   // full width
        {12, 79, 0, false, 0, 0, 0, 0},     // too long
        {0, 10, 0, false, 0, 0, 0, 0},      // off the rows a frame needs
        {24, 10, 0, false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        pl_screen_reset(0);
        const std::string text(static_cast<size_t>(c.length), 'M');
        ck_message(c.row, text.c_str(), c.full);
        // The text is centred in 80 columns, e.g. 10 characters start at 35; when no frame is
        // drawn, the text is still written.
        const int start = (80 - c.length) / 2;
        EXPECT_EQ(text, screen_text(c.row, start, c.length)) << c.row << "/" << c.length;
        EXPECT_EQ(0x4F, cell_attr(c.row, start)) << c.row << "/" << c.length;
        if (c.framed) {
            EXPECT_EQ(TL, cell_char(c.top, c.left)) << c.row << "/" << c.length;
            EXPECT_EQ(BR, cell_char(c.bottom, c.right)) << c.row << "/" << c.length;
            EXPECT_EQ(0x4F, cell_attr(c.bottom, c.right));
            // The cell left of the frame and the one below it keep 0x07, so the frame's colour
            // does not spill past its edges.
            if (c.left > 0) {
                EXPECT_EQ(0x07, cell_attr(c.row, c.left - 1));
            }
            if (c.bottom < 24) {
                EXPECT_EQ(0x07, cell_attr(c.bottom + 1, c.right));
            }
        } else {
            // With no frame, every other row must stay blank.
            for (int r = 0; r < PL_ROWS; ++r) {
                if (r == c.row) continue;
                EXPECT_EQ(std::string(80, ' '), screen_text(r, 0, 80)) << c.row << "/" << c.length << " row " << r;
            }
        }
        EXPECT_EQ(0x31, pl_attr());
    }
}

TEST_F(Output, BoxesAreClippedToTheScreen) {
    // Corners beyond every edge are clamped to rows 0..24 and columns 0..79, and the inside is
    // filled with 0x2A.
    ck_draw_box(-3, -2, 30, 90, 1, 0x2A, PL_FRAME_SINGLE);
    EXPECT_EQ(TL, cell_char(0, 0));
    EXPECT_EQ(TR, cell_char(0, 79));
    EXPECT_EQ(BL, cell_char(24, 0));
    EXPECT_EQ(BR, cell_char(24, 79));
    EXPECT_EQ(0x2A, cell_attr(12, 40));  // filled
    EXPECT_EQ(0x31, pl_attr());

    pl_screen_reset(0);
    // A box with its right edge left of its left edge, or its bottom above its top, draws nothing
    // at all.
    ck_draw_box(5, 10, 7, 9, 1, 0x2A, PL_FRAME_SINGLE);  // right < left
    ck_draw_box(8, 10, 7, 20, 1, 0x2A, PL_FRAME_SINGLE);  // bottom < top
    for (int r = 0; r < PL_ROWS; ++r) EXPECT_EQ(std::string(80, ' '), screen_text(r, 0, 80));

    // Attribute -1 takes the normal colour 0x31 for the frame, and with fill 0 the inside keeps
    // its 0x07.
    ck_draw_box(2, 2, 4, 6, 0, -1, PL_FRAME_DOUBLE);  // the normal colour, not filled
    EXPECT_EQ(201, cell_char(2, 2));
    EXPECT_EQ(0x31, cell_attr(2, 2));
    EXPECT_EQ(0x07, cell_attr(3, 4));
}

// The result is 1 when the answer picked is the default and 0 otherwise; Esc counts as the
// default, and a move key or a typed letter ('t', 'N') moves the choice off it before Enter.
TEST_F(Output, QuestionReturnsWhetherTheAnswerIsTheDefault) {
    struct Case {
        int default_yes;
        std::vector<uint16_t> keys;
        int want;
    } cases[] = {
        {0, {pl_key::ESC}, 1},
        {0, {pl_key::ENTER}, 1},
        {0, {pl_key::LEFT, pl_key::ENTER}, 0},
        {0, {ch('t'), pl_key::ENTER}, 0},
        {1, {pl_key::ENTER}, 1},
        {1, {pl_key::ESC}, 1},
        {1, {ch('N'), pl_key::ENTER}, 0},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        for (uint16_t k : c.keys) pl_input_key(k);
        EXPECT_EQ(c.want, ck_ask_yes_no(23, 5, "Czy na pewno ?", c.default_yes, 0)) << c.default_yes;
        // Each question must remove whatever it counted in g_console_menu_count.
        EXPECT_EQ(0, g_console_menu_count);
    }
}

TEST_F(Output, FramedQuestionIsCentredWithItsAnswersAfterTheText) {
    // 14 characters: the box is 28 wide from column 40 - 14 = 26; the text
    // starts two further, "Tak" two after its end, "Nie" five after "Tak".
    script::use();
    std::string row;
    unsigned char tak_attr = 0, nie_attr = 0;
    // The step runs while the question waits for a key, so the row and the two colours are taken
    // before Esc ends it.
    script::then([&] {
        row = screen_text(23, 0, 80);
        tak_attr = cell_attr(23, 44);
        nie_attr = cell_attr(23, 49);
        pl_input_key(pl_key::ESC);
    });
    EXPECT_EQ(1, ck_ask_yes_no(23, 5, "Czy na pewno ?", 0, 1));
    EXPECT_EQ("Czy na pewno ?", row.substr(28, 14));
    EXPECT_EQ("Tak", row.substr(44, 3));
    EXPECT_EQ("Nie", row.substr(49, 3));
    EXPECT_EQ(TL, cell_char(22, 26));  // row 23 has room for one row above and below
    EXPECT_EQ(BR, cell_char(24, 53));
    EXPECT_EQ(0x4F, tak_attr);  // prompt
    EXPECT_EQ(0x71, nie_attr);  // prompt_active: the default
}

// The new column is returned and the row stays 7; e.g. 70 + 9 reaches 79, 70 + 10 passes it and
// gives 0, and a move left of column 0 stops at 0.
TEST_F(Output, CursorMovesAlongItsRowAndClears) {
    struct Case {
        int from, n, want;
    } cases[] = {{70, 5, 75}, {70, 9, 79}, {70, 10, 0}, {2, -3, 0}, {5, -5, 0}, {5, 0, 5}};
    for (const Case &c : cases) {
        pl_cursor_set(7, c.from);
        EXPECT_EQ(c.want, ck_cursor_right(c.n)) << c.from << "+" << c.n;
        int row, col;
        pl_cursor_get(&row, &col);
        EXPECT_EQ(7, row);
        EXPECT_EQ(c.want, col);
    }
    pl_fill(0, 0, 24, 79, 'x', 0x07);
    pl_set_attr(0x31);
    // Clearing starts at column 40 of row 22 and takes every row below it whole, in the current
    // attribute 0x31.
    ck_clear_from(22, 40);
    EXPECT_EQ(std::string(40, 'x'), screen_text(22, 0, 40));
    EXPECT_EQ(std::string(40, ' '), screen_text(22, 40, 40));
    EXPECT_EQ(std::string(80, ' '), screen_text(24, 0, 80));
    EXPECT_EQ(0x31, cell_attr(24, 0));
}

}  // namespace
