// The deadlines of the text and graphic PERT programs, T + k sigma, rounded
// to the decimals they are shown with. T and sigma^2 are exact fractions of
// the task's times and k has three decimals, so the value is told from the
// halves of its last decimal exactly, in whole numbers of any width: the
// whole part of a multiple of sigma comes from an integer square root, and
// no floating value takes part. An exact half rounds away from zero.
#pragma once
#include <cstdint>
#include <gmpxx.h>

// T = time / unit and sigma = sqrt(variance) / unit, in whole numbers:
// unit > 0, variance >= 0.
struct CmExactProject {
    mpz_class time;
    mpz_class variance;
    mpz_class unit;
};

// T + (k_thousandths / 1000) sigma rounded to `decimals` decimals (0 ... 18,
// more than any field shows), in whole units of the last one. False (and
// *units untouched) only for a project or decimals outside those bounds.
bool cm_time_plus_sigmas(const CmExactProject &project, int64_t k_thousandths, int decimals, mpz_class *units);
