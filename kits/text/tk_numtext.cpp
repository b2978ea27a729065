#include "tk_numtext.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A DOS editor may leave a Ctrl+Z behind the last line; the run time's
// text streams took it for the end of the file, so the readers do too.
constexpr int DOS_EOF = 0x1A;

// A CR ends a line only with the LF after it; a CR on its own is no white
// space, so "1<CR>4.0" is a malformed token, never 1 and 4.0 nor 14.0.
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\v'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The next character, a CR LF pair read as its LF.
int next_char(FILE *stream) {
    const int c = std::fgetc(stream);
    if (c != '\r') return c;
    const int after = std::fgetc(stream);
    if (after == '\n') return after;
    if (after != EOF) std::ungetc(after, stream);
    return c;
}

// Reads one number token into text (TK_TOKEN_MAX characters and a zero).
bool read_token(FILE *stream, char (&text)[TK_TOKEN_MAX + 1]) {
    if (!stream) return false;
    int c;
    do c = next_char(stream);
    while (c != EOF && is_space(c));
    if (c == EOF || c == DOS_EOF) {
        if (c == DOS_EOF) std::ungetc(c, stream);
        return false;
    }
    if (!is_digit(c) && c != '+' && c != '-' && c != '.') return false;
    int length = 0;
    bool dot = c == '.';
    bool digits = is_digit(c);
    text[length++] = static_cast<char>(c);
    for (;;) {
        c = next_char(stream);
        if (c == EOF || is_space(c)) break;
        if (c == DOS_EOF) {
            std::ungetc(c, stream);
            break;
        }
        if (c == '.') {
            if (dot) return false;
            dot = true;
        } else if (is_digit(c)) {
            digits = true;
        } else {
            return false;
        }
        if (length == TK_TOKEN_MAX) return false;
        text[length++] = static_cast<char>(c);
    }
    text[length] = 0;
    // A lone sign or point is no number, though a conversion would call it 0.
    return digits;
}

double power_of_ten(int n) { return std::pow(10.0, n); }

}  // namespace

int tk_read_int_token(FILE *stream, int16_t *value) {
    char text[TK_TOKEN_MAX + 1];
    if (!read_token(stream, text)) return 0;
    // Wide first: a token such as 65537 must fail, not wrap round to 1.
    errno = 0;
    long long wide = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || wide < INT16_MIN || wide > INT16_MAX) return 0;
    if (value) *value = static_cast<int16_t>(wide);
    return 1;
}

int tk_read_real_token(FILE *stream, double *value, int *integer_places, int *decimals) {
    char text[TK_TOKEN_MAX + 1];
    if (!read_token(stream, text)) return 0;
    const char *p = text;
    while (*p == '0') ++p;
    int places = 0, digits = 0;
    while (*p && *p != '.') {
        ++places;
        ++p;
    }
    if (*p == '.') {
        ++p;
        int significant = 0;
        for (; *p; ++p) {
            ++digits;
            if (*p != '0') significant = digits;
        }
        digits = significant;
    }
    if (value) *value = std::strtod(text, nullptr);
    if (integer_places) *integer_places = places;
    if (decimals) *decimals = digits;
    return 1;
}

int tk_real_size(double value, int *integer_places, int *decimals) {
    int p = integer_places ? std::clamp(*integer_places, 0, 40) : 0;
    int d = decimals ? std::clamp(*decimals, 0, 20) : 0;
    // Wide enough for any double "%f" prints (309 digits and the decimals).
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", d > 0 ? p + d + 1 : p, d, value);
    for (const char *c = text; *c == ' '; ++c) --p;
    if (d > 0) {
        if (const char *point = std::strchr(text, '.')) {
            const char *last = point + std::strlen(point) - 1;
            while (last > point && *last == '0' && d > 0) {
                --d;
                --last;
            }
        }
    }
    if (integer_places) *integer_places = std::max(p, 0);
    if (decimals) *decimals = d;
    return 1;
}

int tk_real_decimals(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr int most = TK_REAL_WIDTH_MAX - 1;
    char text[400];
    for (int d = 0; d < most; ++d) {
        std::snprintf(text, sizeof text, "%.*f", d, value);
        if (std::strtod(text, nullptr) == value) return d;
    }
    return most;
}

int tk_real_places(double value, int decimals) {
    if (!std::isfinite(value)) return 0;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 20), value);
    const char *point = std::strchr(text, '.');
    return static_cast<int>(point ? point - text : std::strlen(text));
}

int tk_format_real(double value, int width, int decimals, double reference) {
    const int d = std::clamp(decimals, 0, 20);
    width = std::clamp(width, 0, TK_TEXT_BUFFER_SIZE - 1);
    // Limits of what "%*.*f" shows in the width once rounded to d places;
    // a negative number gives one column to its sign.
    const int k = d > 0 ? width - d - 1 : width;
    const double half = 0.5 * power_of_ten(-d);
    const double upper = power_of_ten(k) - half;
    const double lower = -(power_of_ten(k - 1) - half);
    if (value < upper && value > lower) {
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*.*f", width, d, value);
        return 0;
    }
    // Not a number compares with nothing; it is shown as too big.
    const bool too_small = value <= lower;
    const char *mark;
    if (value == reference) mark = too_small ? "<<< 0" : ">>> 0";
    else mark = too_small ? "<< 0" : ">> 0";
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*s", width, mark);
    return 1;
}
