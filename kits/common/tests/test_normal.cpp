// The normal distribution function and the quantile table, both checked
// against the library's erfc, which computes the same function another way.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(NormalCdf, FollowsErfcWithinTheApproximationsError) {
    // The polynomial's erfc is within 3e-7 of the true one, so each tail
    // within 1.5e-7.
    for (double z = -8.0; z <= 8.0; z += 0.05) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(phi(z), pertt_normal_cdf(z, 1), 1.5e-7);
        EXPECT_NEAR(1.0 - phi(z), pertt_normal_cdf(z, 0), 1.5e-7);
    }
}

TEST(NormalCdf, KnownValuesToSevenDecimals) {
    struct Case {
        double z, phi;
    } cases[] = {
        {0.0, 0.5},          {1.0, 0.8413447},  {-1.0, 0.1586553}, {1.645, 0.9500151},
        {2.0, 0.9772499},    {-2.326, 0.0100093}, {2.79, 0.9973646}, {-2.79, 0.0026354},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(c.phi, pertt_normal_cdf(c.z, 1), 2e-7);
        EXPECT_NEAR(1.0 - c.phi, pertt_normal_cdf(c.z, 0), 2e-7);
    }
    // Both flags meet at one half exactly.
    EXPECT_EQ(0.5, pertt_normal_cdf(0.0, 1));
    EXPECT_EQ(0.5, pertt_normal_cdf(0.0, 0));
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
