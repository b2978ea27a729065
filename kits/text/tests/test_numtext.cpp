// Token readers of the task files and the text helpers for real numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#include "temp_stream.h"
#include "textkit.h"

namespace {

// A stream over the given bytes, as a task file would be.
using Stream = TempStream;

constexpr long BAD = -99999;

// Reads as many integer tokens as expected (a failed read is BAD), then
// expects nothing more.
void expect_ints(const char *text, const std::vector<long> &want) {
    Stream s(text);
    for (size_t i = 0; i < want.size(); ++i) {
        int16_t v = 0;
        const long got = tk_read_int_token(s.f, &v) ? v : BAD;
        EXPECT_EQ(want[i], got) << '"' << text << "\" token " << i;
    }
    int16_t v = 0;
    EXPECT_EQ(0, tk_read_int_token(s.f, &v)) << '"' << text << "\" has more";
}

TEST(IntToken, ReadsSixteenBitIntegersAndRefusesTheRest) {
    struct Case {
        const char *text;
        std::vector<long> want;
    } cases[] = {
        {"12", {12}},
        {"  \t\r\n-7\n", {-7}},
        {"+5 0", {5, 0}},
        {"12.5", {12}},  // the decimals are dropped
        {"0000000000042", {42}},   // 13 characters is the most
        {"00000000000042", {BAD}},  // a 14th fails
        {"1.2.3 7", {BAD, 3, 7}},   // the second "." fails and is consumed; reading goes on behind it
        {"32767 -32768", {32767, -32768}},
        {"65537 32768 -32769 7", {BAD, BAD, BAD, 7}},  // out of 16 bits: never wraps round
        {"1-2", {BAD, 2}},
        {"x", {BAD}},
        {"- . +", {BAD, BAD, BAD}},  // no digit, no number
        {"3\r\n4\r\n", {3, 4}},      // CR LF line ends
        // A CR without its LF is no white space: it fails the token it
        // stands in (and is consumed), never joins nor parts two numbers.
        {"1\r4.0", {BAD, 4}},
        {"4.0\r5", {BAD, 5}},
        {"\r7", {BAD, 7}},
        {"7\r", {BAD}},
        {"3\r\r\n4", {BAD, 4}},  // CR CR LF: the first CR is a lone one
        {"5\x1A" "6", {5}},          // a DOS end-of-file mark ends the file
        {"", {}},
        {" \r\n\t ", {}},
    };
    for (const Case &c : cases) expect_ints(c.text, c.want);
}

TEST(IntToken, EndOfFileAndMissingStreamGiveZero) {
    Stream s("");
    int16_t v = 123;
    EXPECT_EQ(0, tk_read_int_token(s.f, &v));
    EXPECT_EQ(123, v);  // untouched
    EXPECT_EQ(0, tk_read_int_token(nullptr, &v));
}

TEST(RealToken, GivesValueIntegerPlacesAndSignificantDecimals) {
    struct Case {
        const char *text;
        int ok;
        double value;
        int places, decimals;
    } cases[] = {
        {"007.250", 1, 7.25, 1, 2},
        {"12.5", 1, 12.5, 2, 1},
        {"-3.00", 1, -3.0, 2, 0},  // the sign is a place; trailing zeros are not decimals
        {"+40", 1, 40.0, 3, 0},
        {"100.", 1, 100.0, 3, 0},
        {".5", 1, 0.5, 0, 1},
        {"123456789.123", 1, 123456789.123, 9, 3},
        {"\r\n  2.0625\r\n", 1, 2.0625, 1, 4},
        {"1\r4.0", 0, 0, 0, 0},
        {"4.0\r5", 0, 0, 0, 0},
        {"2.5\r", 0, 0, 0, 0},
        {"1234567890.123", 0, 0, 0, 0},  // 14 characters
        {"1.2.3", 0, 0, 0, 0},
        {"1e5", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"  ", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Stream s(c.text);
        double v = -1;
        int p = -1, d = -1;
        ASSERT_EQ(c.ok, tk_read_real_token(s.f, &v, &p, &d)) << c.text;
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(c.value, v) << c.text;
        EXPECT_EQ(c.places, p) << c.text;
        EXPECT_EQ(c.decimals, d) << c.text;
    }
}

TEST(RealToken, ReadsATaskLineWithCrLf) {
    Stream s(" 1  2     5.0    3.5   10.00   12.25 \r\n");
    int16_t a = 0, b = 0;
    ASSERT_EQ(1, tk_read_int_token(s.f, &a));
    ASSERT_EQ(1, tk_read_int_token(s.f, &b));
    double sum = 0;
    int widest = 0, most = 0;
    for (int i = 0; i < 4; ++i) {
        double v;
        int p, d;
        ASSERT_EQ(1, tk_read_real_token(s.f, &v, &p, &d));
        sum += v;
        widest = std::max(widest, p);
        most = std::max(most, d);
    }
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_DOUBLE_EQ(30.75, sum);
    EXPECT_EQ(2, widest);
    EXPECT_EQ(2, most);
    double v;
    int p, d;
    EXPECT_EQ(0, tk_read_real_token(s.f, &v, &p, &d));  // only the line end was left
}

TEST(RealSize, NarrowsToWhatThePrintedValueNeeds) {
    struct Case {
        double value;
        int places, decimals;  // given
        int want_places, want_decimals;
    } cases[] = {
        {3.0, 5, 1, 1, 0},        // "    3.0"
        {12.5, 5, 3, 2, 1},       // "   12.500"
        {-3.25, 5, 2, 2, 2},      // "   -3.25"
        {0.0, 5, 1, 1, 0},        // "    0.0"
        {100.0, 6, 0, 3, 0},      // "   100": zeros of the integer part stay
        {1.05, 3, 2, 1, 2},       // "  1.05"
        {123456.0, 5, 1, 5, 0},   // wider than given: narrowed only, never widened
        {2.5, 2, 3, 1, 1},        // " 2.500"
    };
    for (const Case &c : cases) {
        int p = c.places, d = c.decimals;
        EXPECT_EQ(1, tk_real_size(c.value, &p, &d));
        EXPECT_EQ(c.want_places, p) << c.value;
        EXPECT_EQ(c.want_decimals, d) << c.value;
    }
}

TEST(RealDecimals, CountsTheDecimalsTheNumberHoldsAndThePlacesItPrints) {
    // Values as the token reader and the typed cells make them: strtod of
    // texts of at most 13 characters.
    struct Case {
        const char *text;
        int decimals;  // held: trailing zeros hold nothing
        int places;    // of "%.*f" with those decimals
    } cases[] = {
        {"80.00000001", 8, 2},  {"0.00000001", 8, 1},  {"0.12345678", 8, 1},  {"1.50000000000", 1, 1},
        {"12345678", 0, 8},     {"-0.5", 1, 2},         {".123456789012", 12, 1}, {"1234567890123", 0, 13},
        {"0", 0, 1},            {"0.1", 1, 1},         {"99.999999999", 9, 2},
    };
    for (const Case &c : cases) {
        const double v = std::strtod(c.text, nullptr);
        EXPECT_EQ(c.decimals, tk_real_decimals(v)) << c.text;
        EXPECT_EQ(c.places, tk_real_places(v, c.decimals)) << c.text;
    }
    // No number of a task ever needs more than 12; what cannot be shown is
    // not counted.
    EXPECT_EQ(12, tk_real_decimals(1.0 / 3.0));
    EXPECT_EQ(0, tk_real_decimals(NAN));
    EXPECT_EQ(0, tk_real_decimals(HUGE_VAL));
}

TEST(FormatReal, FitsOrShowsTheOverflowMarkRightAligned) {
    const double INF_STANDIN = 1e30;
    struct Case {
        double value;
        int width, decimals;
        double reference;
        int result;
        const char *text;
    } cases[] = {
        {9999999.99, 10, 2, 0, 0, "9999999.99"},
        {9999999.996, 10, 2, 0, 1, "      >> 0"},  // rounds to 10000000.00: too wide
        {-999999.99, 10, 2, 0, 0, "-999999.99"},
        {-9999999, 10, 2, 0, 1, "      << 0"},
        {INF_STANDIN, 10, 2, INF_STANDIN, 1, "     >>> 0"},
        {-INF_STANDIN, 10, 2, -INF_STANDIN, 1, "     <<< 0"},
        {INF_STANDIN, 10, 2, 0, 1, "      >> 0"},
        {3.14159, 7, 1, 0, 0, "    3.1"},
        {0.0, 10, 2, 0.0, 0, "      0.00"},  // the reference matters only when it overflows
        {9999999, 7, 0, 0, 0, "9999999"},
        {9999999.5, 7, 0, 0, 1, "   >> 0"},
        {-999999, 7, 0, 0, 0, "-999999"},
        {-999999.6, 7, 0, 0, 1, "   << 0"},  // would print -1000000
        {12.345, 16, 3, 0, 0, "          12.345"},
        {std::nan(""), 10, 2, 0, 1, "      >> 0"},
    };
    for (const Case &c : cases) {
        std::memset(g_text_buffer, 'x', sizeof g_text_buffer);
        EXPECT_EQ(c.result, tk_format_real(c.value, c.width, c.decimals, c.reference)) << c.value;
        EXPECT_STREQ(c.text, g_text_buffer) << c.value;
    }
}

}  // namespace
