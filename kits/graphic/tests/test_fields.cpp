// The input fields.
#include <cstring>
#include <vector>

#include "gk_fixture.h"
#include "gk_help.h"

namespace {

using Fields = GkTest;

// What the field shows: its cells in g_text_buffer.
std::string cells(int width) { return std::string(g_text_buffer, width); }

// One field edit: the characters typed and the key that follows them, the value before, the field
// width and range, the expected value after and the expected end key.
struct IntCase {
    const char *typed;           // characters typed, then the end key
    uint16_t end;
    int16_t before;
    int width, min, max;
    int16_t after;
    int end_key;
};

// Typing replaces the shown value instead of appending to it. A sign counts only in the first
// cell, so "4-" gives 4; other characters are dropped, so "1a.2" gives 12; Esc puts back 5; two
// backspaces over "12" leave room for 3. End reports its code 479.
TEST_F(Fields, IntegerFieldsTypeOverTheOldValue) {
    const IntCase cases[] = {
        {"7", pl_key::ENTER, 25, 3, 0, 999, 7, 13},
        {"", pl_key::ENTER, 25, 3, 0, 999, 25, 13},  // Enter keeps what is shown
        {"-4", pl_key::ENTER, 25, 3, -99, 99, -4, 13},
        {"4-", pl_key::ENTER, 25, 3, -99, 99, 4, 13},  // a sign only in the first cell
        {"+12", pl_key::END, 1, 3, 0, 99, 12, 479},
        {"1a.2", pl_key::ENTER, 1, 3, 0, 999, 12, 13},  // other characters are ignored
        {"99", pl_key::ESC, 5, 3, 0, 999, 5, 27},       // Esc puts the old value back
        {"12\b\b3", pl_key::ENTER, 5, 3, 0, 999, 3, 13},
    };
    for (const IntCase &c : cases) {
        gscript::text(c.typed);
        gscript::key(c.end);
        int16_t v = c.before;
        gk_edit_int(&v, 100, 200, c.min, c.max, {.width = c.width, .text_colour = 1, .fill_colour = 7});
        EXPECT_EQ(c.after, v) << c.typed;
        EXPECT_EQ(c.end_key, g_field_end_key) << c.typed;
    }
}

// The first key typed blanks the rest of the field, so the cells read "7  " before Enter;
// afterwards the value is shown right-aligned as "  7", and the help context set before the edit
// is cleared.
TEST_F(Fields, TypingBlanksTheRestOfTheField) {
    int16_t v = 25;
    std::string shown;
    gscript::text("7");
    gscript::then([&] { shown = cells(3); });
    gscript::key(pl_key::ENTER);
    g_help_context = 105;
    gk_edit_int(&v, 100, 200, 0, 999, {.width = 3, .text_colour = 1, .fill_colour = 7});
    EXPECT_EQ("7  ", shown);
    EXPECT_EQ(7, v);
    EXPECT_TRUE(shows("200,100:  7"));
    EXPECT_EQ(GK_HELP_NONE, g_help_context);
}

// 12 in a field for 3..9 beeps the warning once and stays in the cells for editing; Esc then
// returns 0 with the old 5 kept. In the second run the refused 12 is followed by 8, which is
// accepted and returns 1.
TEST_F(Fields, AValueOutOfRangeBeepsAndIsEditedAgainUntilEsc) {
    int16_t v = 5;
    std::string shown;
    gscript::text("12");
    gscript::key(pl_key::ENTER);
    gscript::then([&] { shown = cells(2); });
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, gk_edit_int(&v, 100, 200, 3, 9, {.width = 2, .text_colour = 1, .fill_colour = 7}));
    EXPECT_EQ("12", shown);
    EXPECT_EQ(std::vector<unsigned>{hz(4000)}, gscript::beeps);
    EXPECT_EQ(5, v);
    // ... or until a value in range.
    gscript::text("12");
    gscript::key(pl_key::ENTER);
    gscript::text("8");
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, gk_edit_int(&v, 100, 200, 3, 9, {.width = 2, .text_colour = 1, .fill_colour = 7}));
    EXPECT_EQ(8, v);
}

// With a width of 1 the single digit fills the field and ends it as Enter. The 2 fills it but is
// out of range, so editing goes on until the 4.
TEST_F(Fields, AFullFieldEndsByItselfWhenAsked) {
    int16_t v = 0;
    gscript::text("5");
    gk_edit_int(&v, 100, 200, 3, 9, {.width = 1, .end_when_full = true, .text_colour = 1, .fill_colour = 7});
    EXPECT_EQ(5, v);
    EXPECT_EQ(13, g_field_end_key);
    // Out of range when full: edited again.
    gscript::text("2");
    gscript::text("4");
    gk_edit_int(&v, 100, 200, 3, 9, {.width = 1, .end_when_full = true, .text_colour = 1, .fill_colour = 7});
    EXPECT_EQ(4, v);
}

// A pointer to member picks the flag of each case. Without the flag the arrow or Home key is
// ignored and Enter ends the edit; with it the key ends the edit with its own code and the typed
// digit is kept.
TEST_F(Fields, ArrowsAndHomeEndAFieldOnlyWhenTheirFlagsSaySo) {
    struct Case {
        uint16_t key;
        bool GkNumberField::*flag;
        int code;
    } cases[] = {{pl_key::UP, &GkNumberField::up_ends, 472},
                 {pl_key::DOWN, &GkNumberField::down_ends, 480},
                 {pl_key::LEFT, &GkNumberField::left_ends, 475},
                 {pl_key::RIGHT, &GkNumberField::right_ends, 477},
                 {pl_key::HOME, &GkNumberField::home_ends, 471}};
    for (const Case &c : cases) {
        GkNumberField field{.width = 3, .text_colour = 1, .fill_colour = 7};
        // Without the flag the key is ignored and Enter ends.
        gscript::text("3");
        gscript::key(c.key);
        gscript::key(pl_key::ENTER);
        int16_t v = 0;
        gk_edit_int(&v, 100, 200, 0, 999, field);
        EXPECT_EQ(13, g_field_end_key);
        field.*c.flag = true;
        gscript::text("4");
        gscript::key(c.key);
        gk_edit_int(&v, 100, 200, 0, 999, field);
        EXPECT_EQ(c.code, g_field_end_key);
        EXPECT_EQ(4, v);
    }
}

// Both fields take 0..999 in 3 cells, starting at 10 and 20, with help context 105. Enter, Down or
// a full field move to the second field; Up and Home move back; End ends at once with both values
// as they stand. Esc in the second field returns 0, keeps the first field's accepted 5 and puts
// back the second field's 20.
TEST_F(Fields, APairOfFieldsIsWalkedWithTheArrowsHomeAndEnd) {
    struct Step {
        const char *typed;
        uint16_t key;  // 0: the typing fills the field
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        int result;
        int16_t first, second;
        int end_key;
    } cases[] = {
        {"Enter passes on, then ends", {{"5", pl_key::ENTER}, {"7", pl_key::ENTER}}, 1, 5, 7, 13},
        {"End ends at once", {{"5", pl_key::END}}, 1, 5, 20, 479},
        {"Home stays in the first", {{"5", pl_key::HOME}, {"8", pl_key::ENTER}, {"", pl_key::ENTER}}, 1, 8, 20, 13},
        {"Down goes on, Up back",
         {{"5", pl_key::DOWN}, {"", pl_key::UP}, {"6", pl_key::ENTER}, {"", pl_key::ENTER}},
         1,
         6,
         20,
         13},
        {"Home in the second goes back", {{"", pl_key::ENTER}, {"3", pl_key::HOME}, {"", pl_key::END}}, 1, 10, 3, 479},
        {"a full field passes on", {{"123", 0}, {"4", pl_key::ENTER}}, 1, 123, 4, 13},
        {"Esc gives up with the old value back", {{"5", pl_key::ENTER}, {"9", pl_key::ESC}}, 0, 5, 20, 27},
    };
    for (const Case &c : cases) {
        for (const Step &s : c.steps) {
            gscript::text(s.typed);
            if (s.key) gscript::key(s.key);
        }
        int16_t first = 10, second = 20;
        EXPECT_EQ(c.result, gk_edit_int_pair(&first, &second, 0, 999, 3, 105)) << c.what;
        EXPECT_EQ(c.first, first) << c.what;
        EXPECT_EQ(c.second, second) << c.what;
        EXPECT_EQ(c.end_key, g_field_end_key) << c.what;
    }
}

// Width 5 with 2 decimals. A lone "." shows as "0." and gives 0; a second dot is ignored until
// backspace removes the first; Enter alone keeps the value as shown rounded, 2.345 becoming 2.35;
// "-.5" stays as typed in the cells.
TEST_F(Fields, RealFieldsTakeOneDot) {
    struct Case {
        const char *typed;
        float before, after;
        const char *shown;  // the cells just before Enter
    } cases[] = {
        {".", 2.5f, 0.0f, "0.   "},
        {"..5", 2.5f, 0.5f, "0.5  "},  // a second "." is ignored
        {"1.2.3", 0, 1.23f, "1.23 "},
        {"1.\b.7", 0, 1.7f, "1.7  "},  // stepping back over the "." allows a new one
        {"", 2.345f, 2.35f, " 2.35"},  // Enter keeps the value as shown
        {"-.5", 0, -0.5f, "-.5  "},
    };
    for (const Case &c : cases) {
        float v = c.before;
        std::string shown;
        gscript::text(c.typed);
        gscript::then([&] { shown = cells(5); });
        gscript::key(pl_key::ENTER);
        gk_edit_real(&v, 100, 200, -99.0f, 99.0f, {.width = 5, .decimals = 2, .text_colour = 1, .fill_colour = 7});
        EXPECT_EQ(c.shown, shown) << c.typed;
        EXPECT_FLOAT_EQ(c.after, v) << c.typed;
    }
}

// 1.5 lies outside 0.5..0.99, so it is refused with a single beep; Esc then returns 0 and the old
// 0.7 is kept.
TEST_F(Fields, RealFieldLimitsAndEsc) {
    float v = 0.7f;
    gscript::text("1.5");
    gscript::key(pl_key::ENTER);
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0,
              gk_edit_real(&v, 100, 200, 0.5f, 0.99f, {.width = 4, .decimals = 2, .text_colour = 1, .fill_colour = 7}));
    EXPECT_FLOAT_EQ(0.7f, v);
    EXPECT_EQ(1u, gscript::beeps.size());
}

// Letters are turned to upper case, "." and "\" are dropped, "_" and digits are kept, the
// backspace takes off the C, and the result is padded with blanks to 8. Eight letters fill the
// field and end it as Enter. Esc returns 0 but leaves the typed "X" in the name.
TEST_F(Fields, NameFieldsUpperCaseLettersAndTakeNoOtherSigns) {
    char name[9] = "ZADANIE ";
    gscript::text("ab.\\_1c");
    gscript::key(pl_key::BACKSPACE);
    gscript::text("d");
    gscript::key(pl_key::ENTER);
    g_help_context = 5;
    EXPECT_EQ(1, gk_edit_name(name, 16, 300, 8, 1, 1, 7));
    EXPECT_EQ(std::string("AB_1D   "), std::string(name, 8));
    EXPECT_EQ(13, g_field_end_key);
    EXPECT_EQ(GK_HELP_NONE, g_help_context);

    // Full: ends by itself; Esc leaves what was typed to the caller.
    gscript::text("abcdefgh");
    gk_edit_name(name, 16, 300, 8, 1, 1, 7);
    EXPECT_EQ("ABCDEFGH", std::string(name, 8));
    EXPECT_EQ(13, g_field_end_key);
    gscript::text("x");
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, gk_edit_name(name, 16, 300, 8, 1, 1, 7));
    EXPECT_EQ("X       ", std::string(name, 8));
    EXPECT_EQ(27, g_field_end_key);
}

// A single left click anywhere ends the name field as if Enter had been pressed, with what was
// typed kept.
TEST_F(Fields, ASingleClickEndsTheNameField) {
    with_mouse();
    char name[9] = "        ";
    gscript::text("p");
    gscript::click(10, 300);
    gk_edit_name(name, 16, 300, 8, 1, 1, 7);
    EXPECT_EQ("P       ", std::string(name, 8));
    EXPECT_EQ(13, g_field_end_key);
}

// A click outside the shortcut box beeps the warning; one inside it takes the shortcut's value,
// ends as Enter and shows it right-aligned in 4 cells. The click at (100, 300) is the box's
// corner, which counts as inside. A typed "3.5" ended by Esc still returns 0 yet is read back, and
// it stays shown cell by cell, not reformatted. Four digits fill the field and end it as Enter,
// and the mouse cursor is hidden afterwards.
TEST_F(Fields, InlineFieldsTakeTheShortcutsValueOnAClickThere) {
    with_mouse();
    g_field_shortcut_box = {100, 300, 140, 315};
    g_field_shortcut_int = 37;
    g_field_shortcut_real = 12.5f;

    int16_t v = 0;
    gscript::click(10, 10);     // elsewhere: a beep
    gscript::click(120, 310);   // on the shortcut
    EXPECT_EQ(1, gk_edit_int_inline(&v, 50, 200, 4));
    EXPECT_EQ(37, v);
    EXPECT_EQ(13, g_field_end_key);
    EXPECT_EQ(std::vector<unsigned>{hz(4000)}, gscript::beeps);
    EXPECT_TRUE(shows("200,50:  37"));

    float r = 0;
    gscript::click(100, 300);
    gk_edit_real_inline(&r, 50, 200, 6, 2);
    EXPECT_FLOAT_EQ(12.5f, r);
    EXPECT_TRUE(shows("200,50: 12.50"));

    // A typed answer stays as typed and is read back whatever ended it.
    gscript::text("3.5");
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, gk_edit_real_inline(&r, 50, 200, 6, 2));
    EXPECT_FLOAT_EQ(3.5f, r);
    EXPECT_EQ(27, g_field_end_key);
    EXPECT_TRUE(shows("200,50:3") && shows("208,50:.") && shows("216,50:5"));
    EXPECT_FALSE(shows("200,50:  3.50"));

    // Full: ends as Enter.
    gscript::text("1234");
    gk_edit_int_inline(&v, 50, 200, 4);
    EXPECT_EQ(1234, v);
    EXPECT_EQ(13, g_field_end_key);
    EXPECT_EQ(0, g_mouse_cursor_shown);
}

TEST_F(Fields, SmallHelpers) {
    char buffer[GK_TEXT_BUFFER_SIZE];
    EXPECT_EQ(2.35f, gk_round_real(2.345f, buffer, 7, 2));  // 2.345f lies a little above 2.345
    EXPECT_STREQ("   2.35", buffer);
    EXPECT_EQ(-0.1f, gk_round_real(-0.05001f, buffer, 5, 1));
    // A wide value is cut to the buffer, never written beyond it.
    gk_round_real(3.0e38f, buffer, 90, 30);
    EXPECT_EQ(GK_TEXT_BUFFER_SIZE - 1, static_cast<int>(std::strlen(buffer)));

    char text[] = "ABC   ";
    gk_trim_right(text);
    EXPECT_STREQ("ABC", text);
    char blank[] = "   ";
    gk_trim_right(blank);
    EXPECT_STREQ("", blank);

    pl_gr_fill_box(0, 0, 639, 479, 0);
    gk_show_int(42, 100, 200, 4, 15, 4);
    EXPECT_TRUE(shows("200,100:  42"));
    EXPECT_EQ(4, pl_gr_pixel(231, 115));
    EXPECT_EQ(0, pl_gr_pixel(232, 115));
    gk_draw_char_cell('x', 300, 100, 15, 2);
    EXPECT_EQ(2, pl_gr_pixel(300, 100));
    EXPECT_TRUE(shows("300,100:x"));
}

}  // namespace
