// Numbers on the screens and in the reports of the console programs: does a
// number fit its field, the field's text with overflow markers, and the
// text of a relation sign.
#include <cmath>
#include <cstdlib>
#include <string>

#include "cs_fixture.h"

namespace {

TEST(NumberFits, FieldLimitsAndDecimals) {
    struct Case {
        double x;
        int width, decimals;
        int fits;
        const char *why;
    } cases[] = {
        // Width 5, one decimal: below 10^3 and above -10^2 ("-99.9" is five places).
        {999.5, 5, 1, 1, "largest kind of value"},
        {1000, 5, 1, 0, "would need 6 places"},
        {-99.5, 5, 1, 1, "negative within the field"},
        {-100, 5, 1, 0, "the minus sign takes a place"},
        // No decimals: below 10^5 and above -10^4.
        {12345, 5, 0, 1, "all five places"},
        {-9999, 5, 0, 1, "sign and four digits"},
        {-10000, 5, 0, 0, "sign and five digits"},
        {100000, 5, 0, 0, "six digits"},
        // More decimals than the field shows.
        {1.25, 7, 1, 0, "two decimals in a one-decimal field"},
        {1234.565, 7, 2, 0, "three decimals"},
        {0.005, 5, 2, 0, "a digit past the field"},
        {98765.43215, 13, 4, 0, "five decimals in a wide field"},
        // Decimal fractions a double holds only nearly: x * 10 * 10 lands a
        // little off the integer (10243.000000000002, 123455.99999999999),
        // by more than 1e-12 but far less than any decimal digit.
        {102.43, 7, 2, 1, "102.43 * 100 is not exactly 10243"},
        {1234.56, 7, 2, 1, "1234.56 * 100 is not exactly 123456"},
        {0.1 + 0.2, 5, 1, 1, "0.30000000000000004"},
        {98765.4321, 13, 4, 1, "four decimals of a large number"},
        {-3.07, 6, 2, 1, "a negative fraction"},
        {0, 1, 0, 1, "zero in one place"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.fits, cs_number_fits(c.x, c.width, c.decimals))
            << c.x << " in " << c.width << "." << c.decimals << ": " << c.why;
}

TEST(NumberFits, NumbersThatAreNoNumbersNeverFit) {
    EXPECT_EQ(0, cs_number_fits(std::nan(""), 13, 2));
    EXPECT_EQ(0, cs_number_fits(INFINITY, 13, 2));
    EXPECT_EQ(0, cs_number_fits(-INFINITY, 13, 2));
}

TEST(WholeFits, AFieldShowsTheNumberAtLeastWhole) {
    struct Case {
        double x;
        int width;
        int fits;
    } cases[] = {
        {9999999999999, 13, 1},   {10000000000000, 13, 0}, {-999999999999, 13, 1},  {-1000000000000, 13, 0},
        {9999999999999.4, 13, 1}, {9999999999999.5, 13, 0}, {-999999999999.4, 13, 1}, {-999999999999.5, 13, 0},
        {99999999999.9, 12, 1},   {999999999999.5, 12, 0}, {1.1e39, 13, 0},          {1e70, 13, 0},
        {-0.4, 1, 1},             {-0.5, 1, 0},            {0.00001, 1, 1},          {-0.0, 1, 1},
        {std::nan(""), 13, 0},    {INFINITY, 13, 0},       {-INFINITY, 13, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.fits, cs_whole_fits(c.x, c.width)) << c.x << " in " << c.width;
        // The field shows it, with as many decimals as are left, or marks it.
        if (!std::isfinite(c.x)) continue;
        cs_format_number(c.x, c.width, 2, 0);
        EXPECT_EQ(c.fits == 0, std::string(g_text_buffer).find_first_of("<>") != std::string::npos) << g_text_buffer;
    }
}

TEST(FormatNumber, PrintsOrMarksTheOverflow) {
    struct Case {
        double x;
        int width, decimals;
        double ref;
        const char *want;
    } cases[] = {
        // Width 5, one decimal: 999.95 and more round to "1000.0", too wide;
        // without the decimal "1000" fits.
        {999.96, 5, 1, 0, " 1000"},
        {999.94, 5, 1, 0, "999.9"},
        // -99.95 and less round to "-100.0": "-100" fits.
        {-99.96, 5, 1, 0, " -100"},
        {-99.94, 5, 1, 0, "-99.9"},
        {-10, 5, 1, 0, "-10.0"},
        {12.34, 7, 2, 0, "  12.34"},
        {0, 7, 2, 0, "   0.00"},
        // No decimals: 99999.5 would round to six digits.
        {99999.4, 5, 0, 0, "99999"},
        {99999.6, 5, 0, 0, " >> 0"},
        {-9999.4, 5, 0, 0, "-9999"},
        {-9999.6, 5, 0, 0, " << 0"},
        // The value the caller names (ref) gets the triple marker.
        {100000, 5, 1, 100000, ">>> 0"},
        {5e8, 8, 2, 5e8, "   >>> 0"},
        {5e8, 8, 2, 4e8, "    >> 0"},
        {-5e7, 8, 2, -5e7, "   <<< 0"},
        {-5e7, 8, 2, 0, "    << 0"},
        // A fitting number equal to ref prints as a number.
        {7.5, 6, 1, 7.5, "   7.5"},
    };
    for (const Case &c : cases) {
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", "old text");
        cs_format_number(c.x, c.width, c.decimals, c.ref);
        EXPECT_EQ(std::string(c.want), std::string(g_text_buffer))
            << c.x << " in " << c.width << "." << c.decimals << " ref " << c.ref;
    }
}

// The one rule of a number in a field: as many of its decimals as the
// field holds, rounded half away from zero from the number as typed, no
// minus before a zero, and the marker only when not even the whole number
// fits.
TEST(FormatNumber, AsManyDecimalsAsTheFieldHolds) {
    struct Case {
        double x;
        int width, decimals;
        const char *want;
    } cases[] = {
        // Fits as asked.
        {12.34, 7, 2, "  12.34"},
        {-3.07, 6, 2, " -3.07"},
        // Fits only with fewer decimals, rounded to them.
        {123456.789, 8, 2, "123456.8"},
        {12345.678, 7, 3, "12345.7"},
        {-1e12, 20, 6, "-1000000000000.00000"},
        {1e13, 20, 6, "10000000000000.00000"},
        {9999999999999, 20, 9, "9999999999999.000000"},
        {99999999999.9, 13, 2, "99999999999.9"},
        {99999999999.9, 12, 2, "100000000000"},
        {999999999999, 12, 2, "999999999999"},
        // Only the whole number fits.
        {12345.6, 5, 2, "12346"},
        {99999.4, 5, 1, "99999"},
        {-1234.4, 5, 1, "-1234"},
        // Not even the whole number fits.
        {99999.6, 5, 1, " >> 0"},
        {123456, 5, 2, " >> 0"},
        {1e12, 12, 2, "        >> 0"},
        {-12345, 5, 2, " << 0"},
        {-9999.5, 5, 0, " << 0"},
        // Halves, of the number as typed, away from zero (printf gives
        // 0.12, 2.67, 1.00, 2 and -1234 for the binary numbers).
        {0.125, 7, 2, "   0.13"},
        {-0.125, 7, 2, "  -0.13"},
        {2.675, 6, 2, "  2.68"},
        {1.005, 6, 2, "  1.01"},
        {2.5, 3, 0, "  3"},
        {-0.5, 3, 0, " -1"},
        {-1234.5, 5, 1, "-1235"},
        // Values that round to zero show no minus sign.
        {-0.00001, 12, 2, "        0.00"},
        {-0.004, 5, 2, " 0.00"},
        {-0.4, 3, 0, "  0"},
        {-0.0, 5, 1, "  0.0"},
        {0.004, 5, 2, " 0.00"},
    };
    for (const Case &c : cases) {
        cs_format_number(c.x, c.width, c.decimals, 0);
        EXPECT_EQ(std::string(c.want), std::string(g_text_buffer)) << c.x << " in " << c.width << "." << c.decimals;
    }
}

TEST(FormatNumber, ExactValuesRoundFromTheirOwnDigits) {
    // The text is the exact value cut off after more decimals than shown:
    // every rounding is made from it, never from a rounding of it.
    struct Case {
        const char *text;
        int width, decimals;
        const char *want;
    } cases[] = {
        // (10^12 - 1)^2 with a minus: the whole number and four decimals.
        {"-999999999998000000000001.000000", 30, 5, "-999999999998000000000001.0000"},
        {"-999999999998000000000001.000000", 20, 6, "                << 0"},
        // 0.12499999 shown with three decimals is 0.125, which would round to
        // 0.13; the exact value rounds to 0.12.
        {"0.12499999", 4, 3, "0.12"},
        {"0.1249999999999999999999", 7, 2, "   0.12"},
        {"0.1250000000000000000000", 7, 2, "   0.13"},
        {"-0.1250000000000000000000", 7, 2, "  -0.13"},
        // Below the last place: zero, without a minus sign.
        {"-0.0000004", 10, 6, "  0.000000"},
        // A carry that makes the whole part longer.
        {"99.9999999", 5, 6, "100.0"},
        {"12345678901234567890.5", 20, 2, "12345678901234567891"},
        {"-12345678901234567890.5", 20, 2, "                << 0"},
        // More digits than a double holds.
        {"4999999999.752499999987", 20, 9, "4999999999.752500000"},
        {"4999999999.752499999987", 23, 12, "4999999999.752499999987"},
        {"4999999999.752499999987", 22, 12, "4999999999.75249999999"},
        {"4999999999.752499999987", 15, 9, "4999999999.7525"},
    };
    for (const Case &c : cases) {
        cs_format_decimal(c.text, std::strtod(c.text, nullptr), c.width, c.decimals, 0);
        EXPECT_EQ(std::string(c.want), std::string(g_text_buffer)) << c.text << " in " << c.width << "." << c.decimals;
    }
}

TEST(TypedText, EveryDecimalOfTheNumberAsTyped) {
    struct Case {
        double x;
        int min_decimals;
        const char *want;
    } cases[] = {
        {0.00000000001, 2, "0.00000000001"},
        {0.12345678901, 2, "0.12345678901"},
        {3, 2, "3.00"},
        {-12.5, 2, "-12.50"},
        {123456, 2, "123456.00"},
        {1234.5678, 2, "1234.5678"},
        {0.1 + 0.2, 2, "0.30000000000000004"},
        {1e23, 2, "100000000000000000000000.00"},
        {-2.5e-15, 0, "-0.0000000000000025"},
        {-0.0, 2, "0.00"},
    };
    for (const Case &c : cases) EXPECT_EQ(std::string(c.want), cs_typed_text(c.x, c.min_decimals)) << c.x;
}

TEST(FormatNumber, WhatFitsIsPrintedAndWhatIsPrintedFits) {
    // The two routines agree: a number that fits is shown as itself and
    // never as a marker, at every width the programs use.
    const double values[] = {0.5, -0.5, 12.25, -12.25, 999.5, -99.5, 123456.75, -12345.5, 9.99};
    for (int width = 5; width <= 13; ++width) {
        for (int decimals = 0; decimals <= 2; ++decimals) {
            for (double x : values) {
                cs_format_number(x, width, decimals, 0);
                const std::string text = g_text_buffer;
                EXPECT_EQ(static_cast<size_t>(width), text.size()) << x << " " << width << "." << decimals;
                if (cs_number_fits(x, width, decimals)) {
                    EXPECT_EQ(std::string::npos, text.find('>')) << x << " " << width << "." << decimals;
                    EXPECT_EQ(std::string::npos, text.find('<')) << x << " " << width << "." << decimals;
                    EXPECT_DOUBLE_EQ(x, std::strtod(text.c_str(), nullptr)) << text;
                }
            }
        }
    }
}

TEST(RelationText, SignsOfTheConstraints) {
    struct Case {
        int code;
        const char *want;
    } cases[] = {
        {0xF3, "<="}, {0xF2, ">="}, {'=', " ="}, {'<', " ="}, {'>', " ="}, {0, " ="},
        {-13, "<="},  // 0xF3 as a signed char holds it
    };
    for (const Case &c : cases) {
        const char *text = cs_relation_text(c.code);
        EXPECT_EQ(g_text_buffer, text);
        EXPECT_EQ(std::string(c.want), std::string(text)) << c.code;
    }
}

}  // namespace
