// The small string helpers: trimming, upper-casing, filling, rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cm_text.h"
#include "mazovia.h"

namespace {

TEST(TextHelpers, TrimUpperAndFill) {
    char a[16] = "ab  ";
    cm_trim_right(a);
    EXPECT_STREQ("ab", a);
    char b[16] = "   ";
    cm_trim_right(b);
    EXPECT_STREQ("", b);

    char c[16] = "  ab ";
    // cm_trim_left returns the length of what remains, not the number of blanks it took: "ab " is
    // 3 long, while two blanks were removed.
    EXPECT_EQ(3, cm_trim_left(c));
    EXPECT_STREQ("ab ", c);
    char d[16] = "";
    EXPECT_EQ(0, cm_trim_left(d));

    // The Polish letters, given in the Mazovia coding by the _mz literal, come back unchanged;
    // only the Latin letters are raised.
    std::string polish = std::string("zad_1.z71 ") + "ąęłóź"_mz;
    char e[32];
    std::snprintf(e, sizeof e, "%s", polish.c_str());
    cm_upper(e);
    EXPECT_EQ(std::string("ZAD_1.Z71 ") + "ąęłóź"_mz, e);

    // f holds five bytes, so at most four fill characters fit before the terminator; a count of
    // zero or below leaves an empty string.
    char f[5];
    cm_fill(f, 'x', 3);
    EXPECT_STREQ("xxx", f);
    cm_fill(f, '-', 10);  // bounded by the buffer
    EXPECT_STREQ("----", f);
    cm_fill(f, 'x', 0);
    EXPECT_STREQ("", f);
    cm_fill(f, 'x', -2);
    EXPECT_STREQ("", f);
}

// The line character is the one Mazovia byte 0xC4; the corners 0xDA, 0xBF.
TEST(TextHelpers, ARuleBetweenItsEndsIsCutToTheBuffer) {
    const std::string line(1, '\xC4');
    struct Case {
        const char *what;
        size_t size;
        const char *left;
        int n;
        const char *right;
        std::string expected;
    } cases[] = {
        {"corners round three lines", 16, "\xDA", 3, "\xBF", "\xDA" + line + line + line + "\xBF"},
        {"no ends", 16, "", 4, "", line + line + line + line},
        {"no line", 16, "\xDA", 0, "\xBF", "\xDA\xBF"},
        {"a negative count is no line", 16, "|", -3, "|", "||"},
        {"the right end cut", 5, "\xDA", 3, "\xBF", "\xDA" + line + line + line},
        {"the line cut", 3, "\xDA", 10, "\xBF", "\xDA" + line},
        {"a buffer of one byte holds the terminator", 1, "\xDA", 3, "\xBF", ""},
    };
    for (const Case &c : cases) {
        char buffer[32];  // more than any case says it has
        // Filled with "#" so that any write at c.size, one byte past what the call was told it
        // has, shows up in the last check; the returned length must match the text written.
        std::memset(buffer, '#', sizeof buffer);
        const int length = cm_rule_text(buffer, c.size, c.left, c.n, c.right);
        EXPECT_EQ(c.expected, buffer) << c.what;
        EXPECT_EQ(static_cast<int>(c.expected.size()), length) << c.what;
        EXPECT_EQ('#', buffer[c.size]) << c.what << ": wrote past the buffer";
    }
}

}  // namespace
