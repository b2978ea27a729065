#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nett_task.h"

namespace {

// A task file holds a real in at most 13 characters, so no real of a task
// carries more than 12 significant digits; whatever "%f" shows beyond them
// is the binary representation, not the student's number.
constexpr int SIGNIFICANT_DIGITS = 12;

int significant_decimals(double value) {
    const double a = std::fabs(value);
    if (!std::isfinite(a)) return 0;
    int integer_digits = 0;
    for (double p = 1; a >= p && integer_digits < SIGNIFICANT_DIGITS; p *= 10) ++integer_digits;
    const int shown = std::clamp(SIGNIFICANT_DIGITS - integer_digits, 0, SIGNIFICANT_DIGITS);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", shown, a);
    const char *point = std::strchr(text, '.');
    if (!point) return 0;
    int decimals = static_cast<int>(std::strlen(point + 1));
    while (decimals > 0 && point[decimals] == '0') --decimals;
    return decimals;
}

}  // namespace

double nett_tolerance_of(const double *values, int count) {
    int decimals = 0;
    for (int i = 0; i < count; ++i) decimals = std::max(decimals, significant_decimals(values[i]));
    return 0.5 * std::pow(10.0, -decimals);
}
