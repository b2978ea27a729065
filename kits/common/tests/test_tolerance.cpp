// Comparisons of computed values: within a share of their size, and within
// the decimals of a task.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cm_tolerance.h"

namespace {

TEST(Tolerance, AShareOfTheLargerNumberButNeverLessThanOfOne) {
    struct Case {
        double a, b;
        int within;
    } const cases[] = {
        {0.0, 0.9e-12, 1},            // below 1 the share of 1 counts
        {0.0, 1.1e-12, 0},
        {1e12, 1e12 + 0.5, 1},        // a share of 1e12 is 1
        {1e12, 1e12 + 2, 0},
        {-3e6, -3e6 - 2e-6, 1},       // 3e-6 allowed
        {-3e6, -3e6 - 4e-6, 0},
        {std::nan(""), 0.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.within, cm_within(c.a, c.b, cm_share_tolerance(1e-12, c.a, c.b))) << c.a << " " << c.b;
}

TEST(Tolerance, HalfAUnitOfTheLastDecimalOrAFewLastPlaces) {
    const double values[] = {1.25, 3.5};
    const double decimal = cm_decimal_tolerance(values, 2);
    EXPECT_DOUBLE_EQ(0.005, decimal);
    EXPECT_EQ(1, cm_same(decimal, 2.004, 2.0));
    EXPECT_EQ(0, cm_same(decimal, 2.006, 2.0));
    // Beside 1e15 the last places weigh more than the decimals: 8 units of
    // 2.2e-16 of it are 1.8.
    EXPECT_EQ(1, cm_same(decimal, 1e15 + 1.5, 1e15));
    EXPECT_EQ(0, cm_same(decimal, 1e15 + 4, 1e15));
    EXPECT_EQ(0, cm_same(decimal, std::numeric_limits<double>::infinity(), 1.0));
}

}  // namespace
