/*
 * Turns a finite double into the shortest decimal that reads back as it, by parsing what
 * std::to_chars writes. The digits are gathered without the point, and the power of ten of the
 * last digit is counted; the whole part and the fraction are then cut from that count.
 */
#include "cm_decimal.h"

#include <charconv>
#include <cstdlib>

CmDecimal cm_shortest_decimal(double x) {
    // [-]digits[.digits][e[+-]digits]
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text - 1, x);
    *written.ptr = 0;
    CmDecimal d;
    d.negative = text[0] == '-';
    std::string digits;
    long exponent = 0;  // of the last digit
    bool after_point = false;
    for (const char *c = text + (d.negative ? 1 : 0); *c; ++c) {
        if (*c == '.') {
            after_point = true;
        } else if (*c == 'e') {
            exponent += std::strtol(c + 1, nullptr, 10);
            break;
        } else {
            digits += *c;
            if (after_point) --exponent;
        }
    }
    if (exponent >= 0) {
        d.whole = digits + std::string(static_cast<size_t>(exponent), '0');
    } else {
        const size_t decimals = static_cast<size_t>(-exponent);
        // Zeros are padded in front so the whole part keeps at least one digit: 1.25e-3 gives
        // digits 125 at power -5, padded to 000125, whole 0 and fraction 00125.
        if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        d.whole = digits.substr(0, digits.size() - decimals);
        d.fraction = digits.substr(digits.size() - decimals);
    }
    return d;
}
