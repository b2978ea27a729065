#include "cm_deadline.h"

#include <algorithm>
#include <cmath>

namespace {

using U128 = unsigned __int128;
constexpr U128 U128_MAX = ~U128{0};

// The candidate from long doubles is within a unit of the result; the
// exact comparisons move it by a step or two at most.
constexpr int STEPS_MAX = 8;

// A whole number as its sign (-1, 0, 1) and its magnitude.
struct Whole {
    int sign;
    U128 magnitude;
};

Whole whole(__int128 v) {
    if (v < 0) return Whole{-1, U128{0} - static_cast<U128>(v)};
    return Whole{v > 0 ? 1 : 0, static_cast<U128>(v)};
}

bool multiply(U128 a, U128 b, U128 *product) {
    if (a != 0 && b > U128_MAX / a) return false;
    *product = a * b;
    return true;
}

// a - b; false when the magnitude does not fit.
bool subtract(Whole a, Whole b, Whole *difference) {
    b.sign = -b.sign;
    if (a.sign == 0 || b.sign == 0) {
        *difference = a.sign == 0 ? b : a;
        return true;
    }
    if (a.sign == b.sign) {
        if (b.magnitude > U128_MAX - a.magnitude) return false;
        *difference = Whole{a.sign, a.magnitude + b.magnitude};
        return true;
    }
    if (a.magnitude == b.magnitude) *difference = Whole{0, 0};
    else if (a.magnitude > b.magnitude) *difference = Whole{a.sign, a.magnitude - b.magnitude};
    else *difference = Whole{b.sign, b.magnitude - a.magnitude};
    return true;
}

// Products of two 128-bit numbers, and their order.
struct U256 {
    U128 high, low;
};

U256 product(U128 a, U128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const U128 p00 = U128{a0} * b0, p01 = U128{a0} * b1, p10 = U128{a1} * b0, p11 = U128{a1} * b1;
    const U128 middle = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    return U256{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | static_cast<uint64_t>(p00)};
}

int order(U256 a, U256 b) {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    return 0;
}

// The sign of p + b sqrt(v), v >= 0; false when b^2 does not fit.
bool sign_with_root(Whole p, Whole b, U128 v, int *sign) {
    if (b.sign == 0 || v == 0 || p.sign == b.sign || p.sign == 0) {
        *sign = b.sign != 0 && v != 0 ? b.sign : p.sign;
        return true;
    }
    // Opposite signs: the larger of |p| and |b| sqrt(v) decides, and so do
    // their squares.
    U128 b_squared;
    if (!multiply(b.magnitude, b.magnitude, &b_squared)) return false;
    const int o = order(product(p.magnitude, p.magnitude), product(b_squared, v));
    *sign = o > 0 ? p.sign : o < 0 ? b.sign : 0;
    return true;
}

U128 gcd(U128 a, U128 b) {
    while (b != 0) {
        const U128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

bool cm_time_plus_sigmas(const CmExactProject &project, int64_t k_thousandths, int decimals, int64_t *units) {
    if (project.unit <= 0 || project.variance < 0 || decimals < 0 || decimals > 18) return false;
    // x = 10^decimals (time + k sqrt(variance) / 1000) / unit, and with
    // p / q = 10^decimals / unit in lowest terms, 2x - j has the sign of
    // P + B sqrt(variance): P = 2000 p time - 1000 q j, B = 2 p k.
    U128 p = 1;
    for (int i = 0; i < decimals; ++i) p *= 10;
    U128 q = static_cast<U128>(project.unit);
    const U128 g = gcd(p, q);
    p /= g;
    q /= g;
    const Whole time = whole(project.time), k = whole(k_thousandths);
    const U128 variance = static_cast<U128>(project.variance);
    Whole time_part{time.sign, 0}, b{k.sign, 0};
    U128 q_thousand = 0;
    if (!multiply(2000 * p, time.magnitude, &time_part.magnitude) || !multiply(2 * p, k.magnitude, &b.magnitude) ||
        !multiply(1000, q, &q_thousand))
        return false;
    auto sign_beyond = [&](int64_t j, int *sign) {
        Whole j_part = whole(j);
        if (!multiply(q_thousand, j_part.magnitude, &j_part.magnitude)) return false;
        Whole difference;
        return subtract(time_part, j_part, &difference) && sign_with_root(difference, b, variance, sign);
    };

    const long double estimate =
        (static_cast<long double>(p) * static_cast<long double>(project.time) +
         static_cast<long double>(p) * static_cast<long double>(k_thousandths) *
             std::sqrt(static_cast<long double>(project.variance)) / 1000.0L) /
        static_cast<long double>(q);
    if (!(std::fabs(estimate) < 0x1p61L)) return false;
    int64_t n = std::llround(estimate);
    int x_sign = 0;
    if (!sign_beyond(0, &x_sign)) return false;
    // x >= 0: n = 0 or 2n - 1 <= 2x, and 2x < 2n + 1. x < 0: n = 0 or
    // 2x <= 2n + 1, and 2n - 1 < 2x. A half goes away from zero.
    n = x_sign >= 0 ? std::max<int64_t>(n, 0) : std::min<int64_t>(n, 0);
    for (int step = 0;; ++step) {
        if (step > STEPS_MAX) return false;
        int below = 0, above = 0;
        if (!sign_beyond(2 * n - 1, &below) || !sign_beyond(2 * n + 1, &above)) return false;
        if (x_sign >= 0 && n > 0 && below < 0) --n;
        else if (x_sign >= 0 && above >= 0) ++n;
        else if (x_sign < 0 && n < 0 && above > 0) ++n;
        else if (x_sign < 0 && below <= 0) --n;
        else break;
    }
    *units = n;
    return true;
}
