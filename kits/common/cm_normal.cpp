#include "cm_normal.h"

#include <cmath>

double pertt_normal_cdf(double z, int flag) {
    // erfc(x) ~ 1 / (1 + a1 x + ... + a6 x^6)^16 for x >= 0 (Abramowitz and
    // Stegun 7.1.28), taken at x = |z| / sqrt(2); half of it is the tail
    // beyond |z|. The formula needs no table and no library erfc, and its
    // error stays below the two decimals that the screens show.
    constexpr double a1 = 0.0705230784, a2 = 0.0422820123, a3 = 0.0092705272;
    constexpr double a4 = 0.0001520143, a5 = 0.0002765672, a6 = 0.0000430638;
    const double x = std::fabs(z * 0.707106781186);
    const double p = 1.0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * (a5 + x * a6)))));
    // p^16 by squaring; for a huge |z| it overflows to infinity and the tail
    // becomes 0, never a NaN.
    double p16 = p * p;
    p16 *= p16;
    p16 *= p16;
    p16 *= p16;
    const double tail = 0.5 / p16;
    if (flag) return z > 0 ? 1.0 - tail : tail;
    return z < 0 ? 1.0 - tail : tail;
}
