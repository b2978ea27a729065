// The deadlines T + k sigma rounded exactly: cases worked by hand, halves
// on either side of zero, roots within a hair of a half, and random
// projects against a rounding of the same value worked another way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "cm_deadline.h"

namespace {

std::string text(__int128 v) {
    if (v < 0) return "-" + text(-v);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return digits;
}

TEST(Deadline, CasesWorkedByHand) {
    const __int128 near_half = 2000000000000001;  // sqrt of its square / 2 is 10^15 + 0.5
    struct Case {
        const char *what;
        __int128 time, variance, unit;
        int64_t k;
        int decimals;
        int64_t units;
    } cases[] = {
        // T = 140.0, sigma = 139.9: 140 + 1.645 * 139.9 = 370.1355.
        {"graphic", 1400, 1399 * 1399, 10, 1645, 1, 3701},
        // T = 61.5 / 6 = 10.25 in sixths of hundredths, sigma = 1 and 0.5:
        // 11.895, 8.855 and 11.645 are halves.
        {"11.895", 6150, 360000, 600, 1645, 2, 1190},
        {"8.855", 6150, 90000, 600, -2790, 2, 886},
        {"11.645", 6150, 90000, 600, 2790, 2, 1165},
        // T = 0, sigma = 1: halves on both sides of zero go away from it.
        {"1.5", 0, 1, 1, 1500, 0, 2},
        {"-1.5", 0, 1, 1, -1500, 0, -2},
        {"0.5", 0, 1, 1, 500, 0, 1},
        {"-0.5", 0, 1, 1, -500, 0, -1},
        {"0.499", 0, 1, 1, 499, 0, 0},
        {"-0.499", 0, 1, 1, -499, 0, 0},
        {"-0.501", 0, 1, 1, -501, 0, -1},
        // No spread: T alone, 10.25 to one decimal, 1/3 to six, 1/2 and
        // -1/2 to none.
        {"10.25", 6150, 0, 600, 1645, 1, 103},
        {"1/3", 1, 0, 3, 2790, 6, 333333},
        {"1/2", 1, 0, 2, 0, 0, 1},
        {"-1/2", -1, 0, 2, 0, 0, -1},
        // sigma = sqrt(s^2 - 1) / 2 = 10^15 + 0.5 - 1.25e-16: below the
        // half by far less than a long double tells.
        {"root below a half", 0, near_half * near_half - 1, 2, 1000, 0, 1000000000000000},
        {"root at a half", 0, near_half * near_half, 2, 1000, 0, 1000000000000001},
        {"negative root below a half", 0, near_half * near_half - 1, 2, -1000, 0, -1000000000000000},
        {"negative root at a half", 0, near_half * near_half, 2, -1000, 0, -1000000000000001},
        // 9999999999990, 9999999999992, 9999999999995: T = 59999999999953 / 6,
        // sigma = 5/6, T -+ 2.325 = 9999999999989.8417 ... 9999999999994.4917.
        {"large low", 59999999999953, 25, 6, -2790, 0, 9999999999990},
        {"large high", 59999999999953, 25, 6, 2790, 0, 9999999999994},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int64_t units = -7;
        ASSERT_TRUE(cm_time_plus_sigmas({c.time, c.variance, c.unit}, c.k, c.decimals, &units));
        EXPECT_EQ(c.units, units);
    }
}

TEST(Deadline, WhatCannotBeRoundedIsRefused) {
    struct Case {
        const char *what;
        CmExactProject project;
        int decimals;
    } cases[] = {
        {"no unit", {1, 1, 0}, 2},
        {"negative unit", {1, 1, -1}, 2},
        {"negative variance", {1, -1, 1}, 2},
        {"too many decimals", {1, 1, 1}, 19},
        {"negative decimals", {1, 1, 1}, -1},
        {"a result beyond 63 bits", {static_cast<__int128>(1) << 100, 0, 1}, 0},
        {"a unit beyond the comparison", {static_cast<__int128>(1) << 125, 1, static_cast<__int128>(1) << 125}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int64_t units = -7;
        EXPECT_FALSE(cm_time_plus_sigmas(c.project, 1645, c.decimals, &units));
        EXPECT_EQ(-7, units);
    }
}

TEST(Deadline, RandomProjectsAgreeWithTheirRationalValue) {
    // sigma = s / unit whole: x = 10^d (1000 time + k s) / (1000 unit), a
    // fraction rounded directly, a half away from zero. Small units make
    // halves common.
    std::mt19937_64 rng(4610);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    int halves = 0;
    for (int i = 0; i < 20000; ++i) {
        const __int128 time = pick(0, 1000000000), s = pick(0, 1000000), unit = pick(1, 12) * (pick(0, 1) ? 1 : 1000);
        const int64_t k = pick(-3000, 3000);
        const int d = static_cast<int>(pick(0, 4));
        __int128 scale = 1;
        for (int j = 0; j < d; ++j) scale *= 10;
        const __int128 num = scale * (1000 * time + k * s), den = 1000 * unit;
        const __int128 magnitude = num < 0 ? -num : num;
        const __int128 rounded = (2 * magnitude + den) / (2 * den);
        if ((2 * magnitude) % (2 * den) == den) ++halves;
        const __int128 want = num < 0 ? -rounded : rounded;
        int64_t got = 0;
        SCOPED_TRACE(text(time) + " " + text(s) + "^2 / " + text(unit) + " k " + std::to_string(k) + " d " +
                     std::to_string(d));
        ASSERT_TRUE(cm_time_plus_sigmas({time, s * s, unit}, k, d, &got));
        ASSERT_EQ(text(want), text(got));
    }
    EXPECT_GT(halves, 200);
}

TEST(Deadline, RandomRootsAgreeWithLongDoublesAwayFromAHalf) {
    // A variance that is no square: x is irrational, and a long double
    // rounds it rightly wherever it is not within a hair of a half.
    std::mt19937_64 rng(4611);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const __int128 time = pick(0, 100000000), variance = pick(0, 1000000000000), unit = pick(1, 60);
        const int64_t k = pick(-3000, 3000);
        const int d = static_cast<int>(pick(0, 3));
        const long double x = std::pow(10.0L, d) *
                              (static_cast<long double>(time) +
                               static_cast<long double>(k) / 1000.0L * std::sqrt(static_cast<long double>(variance))) /
                              static_cast<long double>(unit);
        const long double fraction = std::fabs(x) - std::floor(std::fabs(x));
        if (std::fabs(fraction - 0.5L) < 1e-6L) continue;
        ++compared;
        const int64_t want = static_cast<int64_t>(std::copysign(std::floor(std::fabs(x) + 0.5L), x));
        int64_t got = 0;
        SCOPED_TRACE(text(time) + " " + text(variance) + " / " + text(unit) + " k " + std::to_string(k));
        ASSERT_TRUE(cm_time_plus_sigmas({time, variance, unit}, k, d, &got));
        ASSERT_EQ(want, got);
    }
    EXPECT_GT(compared, 19000);
}

}  // namespace
