// The small string helpers: trimming, upper-casing, filling.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cm_text.h"
#include "mazovia.h"

namespace {

TEST(TextHelpers, TrimUpperAndFill) {
    char a[16] = "ab  ";
    tk_trim_right(a);
    EXPECT_STREQ("ab", a);
    char b[16] = "   ";
    tk_trim_right(b);
    EXPECT_STREQ("", b);

    char c[16] = "  ab ";
    EXPECT_EQ(3, tk_trim_left(c));
    EXPECT_STREQ("ab ", c);
    char d[16] = "";
    EXPECT_EQ(0, tk_trim_left(d));

    std::string polish = std::string("zad_1.z71 ") + "ąęłóź"_mz;
    char e[32];
    std::snprintf(e, sizeof e, "%s", polish.c_str());
    tk_upper(e);
    EXPECT_EQ(std::string("ZAD_1.Z71 ") + "ąęłóź"_mz, e);

    char f[5];
    tk_fill(f, 'x', 3);
    EXPECT_STREQ("xxx", f);
    tk_fill(f, '-', 10);  // bounded by the buffer
    EXPECT_STREQ("----", f);
    tk_fill(f, 'x', 0);
    EXPECT_STREQ("", f);
    tk_fill(f, 'x', -2);
    EXPECT_STREQ("", f);
}

}  // namespace
