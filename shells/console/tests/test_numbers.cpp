// Numbers on the screens and in the reports of the console programs: does a
// number fit its field, the field's text with overflow markers, and the
// text of a relation sign.
#include <cmath>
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

TEST(FormatNumber, PrintsOrMarksTheOverflow) {
    struct Case {
        double x;
        int width, decimals;
        double ref;
        const char *want;
    } cases[] = {
        // Width 5, one decimal: 999.95 and more would print as "1000.0".
        {999.96, 5, 1, 0, " >> 0"},
        {999.94, 5, 1, 0, "999.9"},
        // -99.95 and less would print as "-100.0".
        {-99.96, 5, 1, 0, " << 0"},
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
        {1000, 5, 1, 1000, ">>> 0"},
        {5e6, 8, 2, 5e6, "   >>> 0"},
        {5e6, 8, 2, 4e6, "    >> 0"},
        {-5e6, 8, 2, -5e6, "   <<< 0"},
        {-5e6, 8, 2, 0, "    << 0"},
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
