// The deadlines of the text and graphic PERT programs, T + k sigma, rounded
// to the decimals they are shown with. T and sigma^2 are exact fractions of
// the task's times and k has three decimals, so the value is told from the
// halves of its last decimal exactly: a floating root gives the first
// guess only, and each comparison with a half is made in whole numbers,
// its two sides squared. An exact half rounds away from zero.
#pragma once
#include <cstdint>

// T = time / unit and sigma = sqrt(variance) / unit, in whole numbers:
// unit > 0, variance >= 0.
struct CmExactProject {
    __int128 time;
    __int128 variance;
    __int128 unit;
};

// T + (k_thousandths / 1000) sigma rounded to `decimals` decimals (0 ... 18),
// in whole units of the last one. False (and *units untouched) when a
// number of the comparison would not fit its 128 bits or the result not
// 63: far beyond any value that a field shows.
bool cm_time_plus_sigmas(const CmExactProject &project, int64_t k_thousandths, int decimals, int64_t *units);
