/*
 * Trims blanks, upper-cases ASCII letters and fills C strings in place, and each routine does
 * nothing on a null pointer. The fill and rule builders never write more than size - 1 characters
 * plus the terminator.
 */
#include "cm_text.h"

#include <algorithm>
#include <cstring>

#include "mazovia.h"

void cm_trim_right(char *text) {
    if (!text) return;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = 0;
}

int cm_trim_left(char *text) {
    if (!text) return 0;
    size_t skip = std::strspn(text, " ");
    size_t n = std::strlen(text + skip);
    // Moving n + 1 bytes carries the terminator too; memmove is needed because source and
    // destination overlap.
    std::memmove(text, text + skip, n + 1);
    return static_cast<int>(n);
}

void cm_upper(char *text) {
    if (!text) return;
    for (char *c = text; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
}

void cm_fill(char *buffer, int c, int n, size_t size) {
    if (!buffer || size == 0) return;
    // A zero or negative n gives an empty string; n = 10 with size 5 writes 4 copies.
    size_t count = n > 0 ? std::min(static_cast<size_t>(n), size - 1) : 0;
    std::memset(buffer, c, count);
    buffer[count] = 0;
}

int cm_rule_text(char *buffer, size_t size, const char *left, int n, const char *right) {
    if (!buffer || size == 0) return 0;
    size_t k = 0;
    const auto put = [&](char c) {
        if (k + 1 < size) buffer[k++] = c;
    };
    for (const char *c = left ? left : ""; *c; ++c) put(*c);
    for (int i = 0; i < n && k + 1 < size; ++i) put(*"─"_mz);
    for (const char *c = right ? right : ""; *c; ++c) put(*c);
    buffer[k] = 0;
    return static_cast<int>(k);
}
