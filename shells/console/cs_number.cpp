#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cm_decimal.h"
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

// "[-]digits[.digits]"; false for any other text. The fraction may be cut
// short of the value's: the first decimal not kept is all a rounding half
// away from zero asks of it.
bool read_decimal(const char *text, CmDecimal &d) {
    const char *p = text;
    d.negative = *p == '-';
    if (d.negative) ++p;
    const char *start = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == start) return false;
    d.whole.assign(start, p);
    d.fraction.clear();
    if (*p == '.') {
        start = ++p;
        while (*p >= '0' && *p <= '9') ++p;
        d.fraction.assign(start, p);
    }
    return *p == 0;
}

// The value rounded half away from zero to `decimals` decimals, as "%.*f"
// lays a number out, with a minus sign only before a value that does not
// round to zero.
std::string rounded(const CmDecimal &d, int decimals) {
    const size_t k = static_cast<size_t>(decimals);
    std::string digits = d.whole + d.fraction.substr(0, k);
    if (d.fraction.size() < k) digits.append(k - d.fraction.size(), '0');
    if (k < d.fraction.size() && d.fraction[k] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(0, 1, '1');
        else ++digits[i - 1];
    }
    const size_t leading = std::min(digits.find_first_not_of('0'), digits.size() - k - 1);
    digits.erase(0, leading);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = d.negative && !zero ? "-" : "";
    text.append(digits, 0, digits.size() - k);
    if (k > 0) {
        text += '.';
        text.append(digits, digits.size() - k, k);
    }
    return text;
}

// The one rule of every number shown in a field: as many of the decimals
// asked for as the field holds, the value rounded to them; the overflow
// marker only when not even the whole number fits. Without a field (width
// 0) the number takes the places it needs.
void format_in_field(const CmDecimal &d, int width, int decimals, bool equal) {
    for (int k = decimals; k >= 0; --k) {
        const std::string text = rounded(d, k);
        if (width == 0 || static_cast<int>(text.size()) <= width) {
            std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*s", width, text.c_str());
            return;
        }
    }
    if (d.negative) marker(width, equal ? "<<< 0" : "<< 0");
    else marker(width, equal ? ">>> 0" : ">> 0");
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
    const bool equal = cm_within(x, ref, cm_share_tolerance(ROUNDING_SHARE, x, ref)) != 0;
    CmDecimal d;
    if (!text || !read_decimal(text, d)) {
        if (std::isnan(x)) {
            std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*.*f", width, decimals, x);
            return;
        }
        if (std::isinf(x)) {
            marker(width, x < 0 ? (equal ? "<<< 0" : "<< 0") : (equal ? ">>> 0" : ">> 0"));
            return;
        }
        d = cm_shortest_decimal(x);
    }
    format_in_field(d, width, decimals, equal);
}

void cs_format_number(double x, int width, int decimals, double ref) {
    cs_format_decimal(nullptr, x, width, decimals, ref);
}

int cs_whole_fits(double x, int width) {
    if (!std::isfinite(x)) return 0;
    return static_cast<int>(rounded(cm_shortest_decimal(x), 0).size()) <= width ? 1 : 0;
}

void cs_print_number_at(int column, int row, int colour, double x, int width, int decimals) {
    char typed[sizeof g_text_buffer];
    std::memcpy(typed, g_text_buffer, sizeof typed);
    cs_format_number(x, width, decimals, 0);
    ck_print_at(column, row, colour, width, "%s", g_text_buffer);
    std::memcpy(g_text_buffer, typed, sizeof typed);
}

std::string cs_typed_text(double x, int min_decimals) {
    if (!std::isfinite(x)) {
        char text[16];
        std::snprintf(text, sizeof text, "%f", x);
        return text;
    }
    const CmDecimal d = cm_shortest_decimal(x);
    return rounded(d, std::max(std::max(min_decimals, 0), static_cast<int>(d.fraction.size())));
}

const char *cs_relation_text(int code) {
    const unsigned char c = static_cast<unsigned char>(code);
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", c == LESS_EQUAL ? "<=" : c == GREATER_EQUAL ? ">=" : " =");
    return g_text_buffer;
}
