// The normal distribution function against values worked in arbitrary
// precision, and the quantile table against the library's erfc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cm_normal.h"
#include "cm_quantiles.h"

namespace {

double phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// z with phi(z) = p, by bisection: phi rises, so the root stays bracketed.
double inverse_phi(double p) {
    double lo = -10.0, hi = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (phi(mid) < p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(NormalCdf, KnownValuesToTheLastDigitsOfADouble) {
    // Phi to twenty digits, worked in arbitrary precision; each tail is
    // checked against its own value, to a few units in the last place of
    // a double (the far tails lose a little more through z / sqrt 2).
    struct Case {
        double z;
        double phi, tail;  // Phi(z), 1 - Phi(z)
    } cases[] = {
        {1.0, 0.84134474606854294859, 0.15865525393145705141},
        {-1.0, 0.15865525393145705141, 0.84134474606854294859},
        {0.5, 0.69146246127401310364, 0.30853753872598689636},
        {1.645, 0.95001509446087863472, 0.049984905539121365278},
        {2.0, 0.9772498680518207928, 0.0227501319481792072},
        {-2.326, 0.010009275340867667261, 0.98999072465913233274},
        {2.79, 0.99736459792209504742, 0.002635402077904952584},
        {-2.79, 0.002635402077904952584, 0.99736459792209504742},
        {3.09, 0.9989992175233859896, 0.0010007824766140103988},
        {-5.0, 2.8665157187919391167e-7, 0.99999971334842812081},
        {8.0, 0.9999999999999993779, 6.2209605742717838744e-16},
        {-8.0, 6.2209605742717841235e-16, 0.9999999999999993779},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(c.phi, pertt_normal_cdf(c.z, 1), 1e-14 * c.phi);
        EXPECT_NEAR(c.tail, pertt_normal_cdf(c.z, 0), 1e-14 * c.tail);
    }
    // Both flags meet at one half exactly.
    EXPECT_EQ(0.5, pertt_normal_cdf(0.0, 1));
    EXPECT_EQ(0.5, pertt_normal_cdf(0.0, 0));
}

TEST(NormalCdf, ValuesBesideAHalfOfTheirLastShownDecimalRoundRight) {
    // A table cell shows Phi to four decimals, a probability to two; these
    // lie within 3e-8 of a half: Phi(0.74) = 0.7703500028,
    // Phi(0.77) = 0.7793500537, Phi(2.170091) = 0.9850000236.
    struct Case {
        double z;
        int decimals;
        const char *shown;
    } cases[] = {
        {0.74, 4, "0.7704"},  {0.77, 4, "0.7794"},  {-0.74, 4, "0.2296"},
        {-0.77, 4, "0.2206"}, {2.170091, 2, "0.99"}, {-2.170091, 2, "0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.z);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", c.decimals, pertt_normal_cdf(c.z, 1));
        EXPECT_STREQ(c.shown, text);
    }
}

TEST(NormalCdf, FarTailsAreZeroAndOneNeverNan) {
    const double far[] = {1e6, 1e300, INFINITY};
    for (double z : far) {
        SCOPED_TRACE(z);
        EXPECT_EQ(1.0, pertt_normal_cdf(z, 1));
        EXPECT_EQ(0.0, pertt_normal_cdf(z, 0));
        EXPECT_EQ(0.0, pertt_normal_cdf(-z, 1));
        EXPECT_EQ(1.0, pertt_normal_cdf(-z, 0));
    }
}

TEST(NormalQuantiles, EveryEntryIsTheRoundedQuantileInThousandths) {
    for (int r = 0; r < PERTT_QUANTILE_ROWS; ++r)
        for (int c = 0; c < 10; ++c) {
            const double p = 0.50 + 0.10 * r + 0.01 * c;
            const double thousandths = std::round(inverse_phi(p) * 1000.0);
            SCOPED_TRACE(p);
            // The entry is the three decimals themselves, the double nearest
            // to them: no digit is lost beyond the third.
            EXPECT_EQ(thousandths / 1000.0, g_normal_quantiles[r][c]);
        }
    // Values quoted in textbooks' tables, as the double of their decimals
    // (a float 1.645 would be 1.64499998).
    EXPECT_EQ(0.496, g_normal_quantiles[1][9]);  // 0.69
    EXPECT_EQ(0.806, g_normal_quantiles[2][9]);  // 0.79
    EXPECT_EQ(1.645, g_normal_quantiles[4][5]);  // 0.95
    EXPECT_EQ(2.326, g_normal_quantiles[4][9]);  // 0.99
    // A spread of 1e9 keeps every digit of the deadline's offset.
    EXPECT_EQ(1645000000.0, g_normal_quantiles[4][5] * 1e9);
    EXPECT_EQ(2326000000.0, g_normal_quantiles[4][9] * 1e9);
}

}  // namespace
