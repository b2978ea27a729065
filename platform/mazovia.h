// Polish text in the source: "Zadanie nie zostało …"_mz is written in UTF-8
// and becomes, at compile time, a static NUL-terminated array of the bytes
// the system stores (Polish letters in Mazovia, line characters in CP437).
// A character with no such byte is a compile-time error.
#pragma once
#include <cstddef>

#include "codepage.h"

namespace pl_detail {

template <std::size_t N>
struct MzText {
    char bytes[N]{};
    std::size_t length = 0;
    consteval MzText(const char (&s)[N]) {
        unsigned long i = 0;
        const unsigned long n = N - 1;  // without the literal's terminator
        while (i < n) {
            char32_t cp = pl_cp::utf8_next(s, n, i);
            if (cp == 0xFFFFFFFFu) throw "malformed UTF-8 in a Polish text";
            int b = pl_cp::mazovia_byte(cp);
            if (b < 0) throw "character without a Mazovia/CP437 byte";
            bytes[length++] = static_cast<char>(b);
        }
        bytes[length] = 0;
    }
};

}  // namespace pl_detail

template <pl_detail::MzText T>
constexpr const char *operator""_mz() {
    return T.bytes;
}
