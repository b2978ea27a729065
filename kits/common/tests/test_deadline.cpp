// The deadlines T + k sigma rounded exactly: cases worked by hand, halves
// on either side of zero, roots within a hair of a half, numbers far wider
// than any machine word, and random projects against a rounding of the
// same value worked another way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "cm_deadline.h"

namespace {

mpz_class whole(const char *digits) { return mpz_class(digits); }

mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exponent);
    return p;
}

TEST(Deadline, CasesWorkedByHand) {
    const mpz_class near_half = 2000000000000001L;  // sqrt of its square / 2 is 10^15 + 0.5
    struct Case {
        const char *what;
        mpz_class time, variance, unit;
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
        mpz_class units = -7;
        ASSERT_TRUE(cm_time_plus_sigmas({c.time, c.variance, c.unit}, c.k, c.decimals, &units));
        EXPECT_EQ(c.units, units);
    }
}

TEST(Deadline, WideNumbersAreRoundedAsExactly) {
    // s = 2 10^40 + 1: sqrt(s^2 - 1) / 2 is 10^40 + 0.5 - 1.25e-41,
    // sqrt(s^2) / 2 the half itself.
    const mpz_class s = 2 * power(10, 40) + 1;
    struct Case {
        const char *what;
        mpz_class time, variance, unit;
        int64_t k;
        int decimals;
        mpz_class units;
    } cases[] = {
        {"2^100 whole", power(2, 100), 0, 1, 1645, 0, power(2, 100)},
        // T = 1 and sigma = 2^-125: 1 + 1.645 2^-125.
        {"a unit of 2^125", power(2, 125), 1, power(2, 125), 1645, 0, 1},
        // 10^30 / 3 to 18 decimals: 10^48 / 3 = 333...3.33, 48 threes.
        {"a third to 18 decimals", power(10, 30), 0, 3, 0, 18,
         whole("333333333333333333333333333333333333333333333333")},
        // (2^201 + 1) / 2 = 2^200 + 1/2: a half goes away from zero.
        {"a half beyond 200 bits", power(2, 201) + 1, 0, 2, 0, 0, power(2, 200) + 1},
        {"a negative half beyond 200 bits", -power(2, 201) - 1, 0, 2, 0, 0, -power(2, 200) - 1},
        {"a root below a half", 0, s * s - 1, 2, 1000, 0, power(10, 40)},
        {"a root at a half", 0, s * s, 2, 1000, 0, power(10, 40) + 1},
        {"a negative root below a half", 0, s * s - 1, 2, -1000, 0, -power(10, 40)},
        {"a negative root at a half", 0, s * s, 2, -1000, 0, -power(10, 40) - 1},
        // T = 10^40 + 1/2 and sigma = 10^-40 / 2 over the unit 2 10^40: a
        // sigma moves the half by a hair either way.
        {"a half less a hair", (2 * power(10, 40) + 1) * power(10, 40), 1, 2 * power(10, 40), -1000, 0, power(10, 40)},
        {"a half and a hair", (2 * power(10, 40) + 1) * power(10, 40), 1, 2 * power(10, 40), 1000, 0,
         power(10, 40) + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mpz_class units = -7;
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mpz_class units = -7;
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
        const mpz_class time = pick(0, 1000000000), s = pick(0, 1000000), unit = pick(1, 12) * (pick(0, 1) ? 1 : 1000);
        const int64_t k = pick(-3000, 3000);
        const int d = static_cast<int>(pick(0, 4));
        const mpz_class num = power(10, static_cast<unsigned long>(d)) * (1000 * time + k * s), den = 1000 * unit;
        const mpz_class magnitude = abs(num);
        const mpz_class rounded = (2 * magnitude + den) / (2 * den);
        if ((2 * magnitude) % (2 * den) == den) ++halves;
        const mpz_class want = num < 0 ? mpz_class(-rounded) : rounded;
        mpz_class got = 0;
        SCOPED_TRACE(time.get_str() + " " + s.get_str() + "^2 / " + unit.get_str() + " k " + std::to_string(k) + " d " +
                     std::to_string(d));
        ASSERT_TRUE(cm_time_plus_sigmas({time, s * s, unit}, k, d, &got));
        ASSERT_EQ(want.get_str(), got.get_str());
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
        const int64_t time = pick(0, 100000000), variance = pick(0, 1000000000000), unit = pick(1, 60);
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
        mpz_class got = 0;
        SCOPED_TRACE(std::to_string(time) + " " + std::to_string(variance) + " / " + std::to_string(unit) + " k " +
                     std::to_string(k));
        ASSERT_TRUE(cm_time_plus_sigmas({time, variance, unit}, k, d, &got));
        ASSERT_EQ(want, got);
    }
    EXPECT_GT(compared, 19000);
}

}  // namespace
