/*
 * Computes comparison tolerances for reals. cm_decimal_tolerance halves the unit of the finest
 * significant decimal among a task's values. cm_tolerance_at widens that to a few units in the
 * last place for large operands, and cm_within and cm_same apply it. cm_share_tolerance is the
 * relative alternative.
 */
#include "cm_tolerance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int SIGNIFICANT_DIGITS = 12;
// Units in the last place that a handful of additions may leave behind.
constexpr double LAST_PLACE_UNITS = 8.0;

int significant_decimals(double value) {
    const double a = std::fabs(value);
    if (!std::isfinite(a)) return 0;
    int integer_digits = 0;
    // Counts integer digits, capped at 12. For example, 345.6 has 3, which leaves 9 decimals to
    // show, and a value below 1 has 0 and shows 12.
    for (double p = 1; a >= p && integer_digits < SIGNIFICANT_DIGITS; p *= 10) ++integer_digits;
    const int shown = std::clamp(SIGNIFICANT_DIGITS - integer_digits, 0, SIGNIFICANT_DIGITS);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", shown, a);
    const char *point = std::strchr(text, '.');
    if (!point) return 0;
    int decimals = static_cast<int>(std::strlen(point + 1));
    while (decimals > 0 && point[decimals] == '0') --decimals;
    return decimals;
}

}  // namespace

double cm_decimal_tolerance(const double *values, int count) {
    int decimals = 0;
    for (int i = 0; i < count; ++i) decimals = std::max(decimals, significant_decimals(values[i]));
    // No decimals give 0.5, and one decimal gives 0.05.
    return 0.5 * std::pow(10.0, -decimals);
}

double cm_tolerance_at(double decimal, double a, double b) {
    const double size = std::max(std::fabs(a), std::fabs(b));
    const double last_place = std::isfinite(size) ? LAST_PLACE_UNITS * DBL_EPSILON * size : 0.0;
    return std::max(decimal, last_place);
}

double cm_whole_units(double value, double unit) {
    const double units = value / unit;
    const double whole = std::nearbyint(units);
    return std::fabs(units - whole) <= 1e-3 ? whole : units;
}

double cm_share_tolerance(double share, double a, double b) {
    return share * std::max({1.0, std::fabs(a), std::fabs(b)});
}

int cm_within(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance ? 1 : 0; }

int cm_same(double decimal, double a, double b) { return cm_within(a, b, cm_tolerance_at(decimal, a, b)); }
