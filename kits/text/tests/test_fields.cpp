// The integer, real and name fields.
#include <cstring>
#include <string>
#include <vector>

#include "input.h"
#include "kit_fixture.h"
#include "tk_help.h"

namespace {

class Field : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        std::memset(g_text_buffer, 0, sizeof g_text_buffer);
    }
    // Types the text byte by byte, then the given keys.
    static void type(const char *text, std::initializer_list<uint16_t> then = {}) {
        for (const char *c = text; *c; ++c) pl_input_key(pl_key_word_for_char(static_cast<unsigned char>(*c)));
        for (uint16_t w : then) pl_input_key(w);
    }
    // A field that ends too early leaves keys behind; one that ends too late
    // waits for input that never comes and stops the test run.
    static void expect_all_keys_taken() { EXPECT_EQ(0, pl_input_keys_waiting()); }
};

constexpr int ATTR = 0x1E;

TEST_F(Field, IntegerFieldTakesTypedDigitsAndSigns) {
    struct Case {
        const char *typed;
        int width, end_when_full;
        int16_t old, want;
    } cases[] = {
        {"12", 2, 1, 5, 12},       // full at two digits: ends without Enter
        {"7\r", 2, 1, 5, 7},
        {"1-2\r", 4, 0, 5, 12},    // "-" anywhere but first is ignored
        {"-5\r", 4, 0, 5, -5},
        {"+5\r", 4, 0, 9, 5},
        {"12\b3\r", 4, 0, 5, 13},  // Backspace takes the 2 back
        {"\r", 4, 0, 42, 42},      // Enter without typing keeps the value
        {"123456\r", 4, 0, 5, 1234},  // nothing beyond the width
    };
    for (const Case &c : cases) {
        int16_t value = c.old;
        type(c.typed);
        EXPECT_EQ(1, tk_input_int(&value, 3, 10, c.width, c.end_when_full, -999, 9999, ATTR));
        EXPECT_EQ(c.want, value) << c.typed;
        EXPECT_EQ(tk_key::ENTER, g_last_key) << c.typed;
        expect_all_keys_taken();
    }
}

TEST_F(Field, IntegerOutOfRangeKeepsTheFieldOpen) {
    int16_t value = 3;
    // 25 is refused and shown; 7 then passes.
    type("25\r7\r");
    tk_input_int(&value, 5, 51, 2, 0, 1, 20, ATTR);
    EXPECT_EQ(7, value);
    expect_all_keys_taken();

    // Out of range with the field ending when full: it opens again.
    value = 3;
    type("25", {});
    type("07");
    tk_input_int(&value, 5, 51, 2, 1, 1, 20, ATTR);
    EXPECT_EQ(7, value);
    expect_all_keys_taken();
}

TEST_F(Field, IntegerBeyondSixteenBitsNeverWrapsRound) {
    struct Case {
        const char *typed;
        int width, min, max;
        int16_t want;
    } cases[] = {
        // 65537 would be 1 in 16 bits: refused, then 42 is taken.
        {"65537\r42\r", 5, -32768, 32767, 42},
        {"65537\r42\r", 5, 0, 100000, 42},  // limits beyond 16 bits mean its ends
        {"32768\r-32768\r", 6, -32768, 32767, -32768},
        {"99999999999999999999999\r5\r", 30, -32768, 32767, 5},  // beyond even a wide integer
    };
    for (const Case &c : cases) {
        int16_t value = 9;
        type(c.typed);
        tk_input_int(&value, 3, 10, c.width, 0, c.min, c.max, ATTR);
        EXPECT_EQ(c.want, value) << c.typed;
        expect_all_keys_taken();
    }
}

TEST_F(Field, EscPutsTheOldValueBack) {
    int16_t i = 11;
    type("5", {pl_key::ESC});
    tk_input_int(&i, 3, 10, 4, 0, 0, 100, ATTR);
    EXPECT_EQ(11, i);
    EXPECT_EQ(tk_key::ESC, g_last_key);

    // Even after a refused value.
    i = 11;
    type("500\r", {pl_key::ESC});
    tk_input_int(&i, 3, 10, 4, 0, 0, 100, ATTR);
    EXPECT_EQ(11, i);

    double r = 2.5;
    type("9.75", {pl_key::ESC});
    tk_input_real(&r, 3, 10, 6, 2, 0, 0.0, 100.0, ATTR);
    EXPECT_EQ(2.5, r);
    EXPECT_EQ(tk_key::ESC, g_last_key);
    expect_all_keys_taken();
}

TEST_F(Field, RealFieldTakesOnePointAndEndsWhenItsDecimalsAreTyped) {
    struct Case {
        const char *typed;
        int width, decimals, end_when_full;
        double want;
    } cases[] = {
        {"2.5.1\r", 8, 2, 0, 2.51},   // the second "." is ignored
        {"1.2\b\b.7\r", 8, 2, 0, 1.7},  // Backspace over the "." allows a new one
        {"3.14", 6, 2, 1, 3.14},      // ends by itself after two decimals
        {"12345", 5, 2, 1, 12345.0},  // or when full
        {"-.5\r", 6, 2, 0, -0.5},
        {"4-\r", 6, 2, 0, 4.0},
    };
    for (const Case &c : cases) {
        double value = 0;
        type(c.typed);
        tk_input_real(&value, 4, 20, c.width, c.decimals, c.end_when_full, -1000.0, 100000.0, ATTR);
        EXPECT_DOUBLE_EQ(c.want, value) << c.typed;
        EXPECT_EQ(tk_key::ENTER, g_last_key) << c.typed;
        expect_all_keys_taken();
    }
}

TEST_F(Field, RealEnterWithoutTypingKeepsTheExactValue) {
    double value = 2.456;  // shown rounded as "2.46"
    type("\r");
    tk_input_real(&value, 4, 20, 6, 2, 0, 0.0, 10.0, ATTR);
    EXPECT_EQ(2.456, value);
    EXPECT_EQ("  2.46", screen_text(4, 20, 6));
}

TEST_F(Field, RealOutOfRangeKeepsTheFieldOpen) {
    double value = 0.9;
    type("1\r.75\r");
    tk_input_real(&value, 22, 50, 4, 2, 0, 0.5, 0.99, ATTR);
    EXPECT_DOUBLE_EQ(0.75, value);
    expect_all_keys_taken();
}

TEST_F(Field, EndKeyEndsTheFieldAndIsReported) {
    int16_t value = 1;
    type("8", {pl_key::END});
    tk_input_int(&value, 3, 10, 3, 0, 0, 100, ATTR);
    EXPECT_EQ(8, value);
    EXPECT_EQ(tk_key::END, g_last_key);
}

TEST_F(Field, ShowsTheResultAndLeavesTheScreenAsADialogueShould) {
    g_help_context = 5;
    int16_t value = 4;
    type("17\r");
    tk_input_int(&value, 6, 30, 4, 0, 0, 100, ATTR);
    EXPECT_EQ("  17", screen_text(6, 30, 4));
    for (int c = 30; c < 34; ++c) EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, c));
    EXPECT_EQ(' ', cell_char(6, 34));  // nothing written past the field
    EXPECT_EQ(g_hidden_cursor, pl_cursor_shape());
    EXPECT_EQ(0, g_mouse_active);
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
}

TEST_F(Field, RightClickIsEsc) {
    with_mouse();
    pl_input_mouse_move(40 * 8, 10 * 8);
    pl_input_mouse_button(1, 1);
    pl_input_mouse_button(1, 0);
    double value = 2.5;
    tk_input_real(&value, 4, 20, 6, 2, 0, 0.0, 10.0, ATTR);
    EXPECT_EQ(2.5, value);
    EXPECT_EQ(tk_key::ESC, g_last_key);
}

TEST_F(Field, TextFieldTakesNameCharactersUpperCased) {
    struct Case {
        const char *old;
        const char *typed;
        int width, end_when_full;
        const char *want;
        int last_key;
    } cases[] = {
        {"ZADANIE", "zad_1\r", 8, 0, "ZAD_1", tk_key::ENTER},
        {"ZADANIE", "a.b-c d\r", 8, 0, "ABCD", tk_key::ENTER},  // only letters, digits and "_"
        {"ZADANIE", "abcdefgh", 8, 1, "ABCDEFGH", tk_key::ENTER},  // full
        {"ZADANIE", "\r", 8, 0, "ZADANIE", tk_key::ENTER},
        {"ZADANIE", "ab\x1B", 8, 0, "AB", tk_key::ESC},  // Esc keeps what was typed
        {"AB", "xyz\b\r", 8, 0, "XY", tk_key::ENTER},
    };
    for (const Case &c : cases) {
        char name[9];
        std::snprintf(name, sizeof name, "%s", c.old);
        for (const char *p = c.typed; *p; ++p)
            pl_input_key(*p == 0x1B ? pl_key::ESC : pl_key_word_for_char(static_cast<unsigned char>(*p)));
        EXPECT_EQ(1, tk_input_text(name, 2, 40, c.width, c.end_when_full, ATTR));
        EXPECT_STREQ(c.want, name) << c.typed;
        EXPECT_EQ(c.last_key, g_last_key) << c.typed;
        expect_all_keys_taken();
    }
}

}  // namespace
