#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cm_tolerance.h"
#include "consolekit.h"
#include "consoleshell.h"

namespace {

constexpr int MAX_DECIMALS = 15;  // what a double holds
constexpr unsigned char LESS_EQUAL = 0xF3, GREATER_EQUAL = 0xF2;

// Numbers below `upper` and above `lower` print within the field.
struct FieldLimits {
    double upper, lower;
};
FieldLimits limits(int width, int decimals) {
    if (decimals > 0) return {std::pow(10.0, width - decimals - 1), -std::pow(10.0, width - decimals - 2)};
    return {std::pow(10.0, width), -std::pow(10.0, width - 1)};
}

// Two numbers are one when they differ by no more than this share of the
// larger (of 1 when both are smaller): the rounding a double computed from
// typed numbers gathers, a few units in the last of its 16 digits.
constexpr double ROUNDING_SHARE = 1e-12;

void marker(int width, const char *mark) {
    const int blanks = std::max(0, width - static_cast<int>(std::strlen(mark)));
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*s%s", blanks, "", mark);
}

}  // namespace

int cs_number_fits(double x, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MAX_DECIMALS);
    if (!std::isfinite(x)) return 0;
    const FieldLimits f = limits(width, decimals);
    if (!(x < f.upper) || !(x > f.lower)) return 0;
    double y = x;
    for (int i = 0; i < decimals; ++i) y *= 10;
    // Each decimal digit of x costs the product a rounding error of its
    // own size, so the test of "no more decimals" scales with y: 102.43
    // gives 10243.000000000002.
    return cm_within(y, std::nearbyint(y), cm_share_tolerance(ROUNDING_SHARE, y));
}

void cs_format_decimal(const char *text, double x, int width, int decimals, double ref) {
    decimals = std::clamp(decimals, 0, MAX_DECIMALS);
    width = std::clamp(width, 0, TK_TEXT_BUFFER_SIZE - 1);
    const FieldLimits f = limits(width, decimals);
    const double half = 0.5 / std::pow(10.0, decimals);
    const bool equal = cm_within(x, ref, cm_share_tolerance(ROUNDING_SHARE, x, ref)) != 0;
    if (!(x < f.upper - half) && !std::isnan(x)) {
        marker(width, equal ? ">>> 0" : ">> 0");
        return;
    }
    if (!(x > f.lower + half) && !std::isnan(x)) {
        marker(width, equal ? "<<< 0" : "<< 0");
        return;
    }
    const int n = text ? std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*s", width, text)
                       : std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*.*f", width, decimals, x);
    // A number on the very edge may still round up to one place more than
    // the field has: it is a marker then, never a field overrun.
    if (n > width && width > 0) marker(width, x < 0 ? (equal ? "<<< 0" : "<< 0") : (equal ? ">>> 0" : ">> 0"));
}

void cs_format_number(double x, int width, int decimals, double ref) {
    cs_format_decimal(nullptr, x, width, decimals, ref);
}

const char *cs_relation_text(int code) {
    const unsigned char c = static_cast<unsigned char>(code);
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", c == LESS_EQUAL ? "<=" : c == GREATER_EQUAL ? ">=" : " =");
    return g_text_buffer;
}
