#include "cm_normal.h"

#include <cmath>

double pertt_normal_cdf(double z, int flag) {
    // Phi(z) = erfc(-z / sqrt 2) / 2 and 1 - Phi(z) = erfc(z / sqrt 2) / 2:
    // each from erfc itself, never as 1 minus the other, so that a far
    // tail keeps its digits. The library's erfc is good to a few units in
    // the last place, so a value shown to four decimals comes out right
    // unless the exact one lies within about 1e-16 of a half.
    const double x = z / std::sqrt(2.0);
    return 0.5 * std::erfc(flag ? -x : x);
}
