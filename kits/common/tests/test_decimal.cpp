// The shortest decimal of a double: the number as it was typed, whichever
// of the fixed and the exponent forms the conversion picks.
#include <gtest/gtest.h>

#include <string>

#include "cm_decimal.h"

namespace {

TEST(ShortestDecimal, TheNumberAsTyped) {
    struct Case {
        double x;
        bool negative;
        const char *whole, *fraction;
    } cases[] = {
        {0.0, false, "0", ""},
        {-0.0, true, "0", ""},
        {3.0, false, "3", ""},
        {-12.5, true, "12", "5"},
        {0.05, false, "0", "05"},
        {0.1 + 0.2, false, "0", "30000000000000004"},
        {2.675, false, "2", "675"},
        {1e-5, false, "0", "00001"},
        {-1.5e-7, true, "0", "00000015"},
        {1e11 - 0.1, false, "99999999999", "9"},
        {1.1e39, false, "1100000000000000000000000000000000000000", ""},
        {123456.0, false, "123456", ""},
    };
    for (const Case &c : cases) {
        const CmDecimal d = cm_shortest_decimal(c.x);
        EXPECT_EQ(c.negative, d.negative) << c.whole << "." << c.fraction;
        EXPECT_EQ(std::string(c.whole), d.whole);
        EXPECT_EQ(std::string(c.fraction), d.fraction) << c.whole;
    }
}

}  // namespace
