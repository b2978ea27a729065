#include "cm_deadline.h"

namespace {

// floor(b sqrt(v)) for v >= 0: the root of b^2 v rounded down, and for a
// negative b one less unless that root is exact.
mpz_class floor_of_multiple_of_root(const mpz_class &b, const mpz_class &v) {
    const mpz_class square = b * b * v;
    const mpz_class root = sqrt(square);
    if (sgn(b) >= 0) return root;
    return root * root == square ? mpz_class(-root) : mpz_class(-root - 1);
}

mpz_class ceil_of_multiple_of_root(const mpz_class &b, const mpz_class &v) {
    return -floor_of_multiple_of_root(-b, v);
}

}  // namespace

bool cm_time_plus_sigmas(const CmExactProject &project, int64_t k_thousandths, int decimals, mpz_class *units) {
    if (sgn(project.unit) <= 0 || sgn(project.variance) < 0 || decimals < 0 || decimals > 18) return false;
    // x = 10^decimals (time + k sqrt(variance) / 1000) / unit
    //   = (a + b sqrt(variance)) / den, a = 1000 10^decimals time,
    //   b = 10^decimals k, den = 1000 unit.
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
    const mpz_class k(static_cast<long>(k_thousandths));
    const mpz_class a = 1000 * scale * project.time, b = scale * k, den = 1000 * project.unit, twice_den = 2 * den;
    // A whole c and a real r: c + r >= 0 exactly when c + floor(r) >= 0,
    // and floor((c + r) / den) = floor((c + floor(r)) / den) (likewise the
    // ceilings), as no whole number lies between c + floor(r) and c + r.
    mpz_class n;
    if (sgn(a + floor_of_multiple_of_root(b, project.variance)) >= 0) {
        // x >= 0: floor(x + 1/2) = floor((2a + 2b sqrt(v) + den) / 2den).
        const mpz_class numerator = 2 * a + floor_of_multiple_of_root(2 * b, project.variance) + den;
        mpz_fdiv_q(n.get_mpz_t(), numerator.get_mpz_t(), twice_den.get_mpz_t());
    } else {
        // x < 0: ceil(x - 1/2) = ceil((2a + 2b sqrt(v) - den) / 2den).
        const mpz_class numerator = 2 * a + ceil_of_multiple_of_root(2 * b, project.variance) - den;
        mpz_cdiv_q(n.get_mpz_t(), numerator.get_mpz_t(), twice_den.get_mpz_t());
    }
    *units = n;
    return true;
}
