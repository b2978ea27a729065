// Polish text in the source: "Zadanie nie zostało …"_mz is written in UTF-8
// and becomes, at compile time, a static NUL-terminated array of the bytes
// the system stores (Polish letters in Mazovia, line characters in CP437).
// A character with no such byte is a compile-time error.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>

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

// printf with a Polish format: the format is written in UTF-8 and checked by
// the compiler against the arguments as any printf's is (-Werror=format makes
// a wrong conversion a compile error), while the call itself gets the
// format's Mazovia bytes. A "…"_mz format is no literal to the compiler, so a
// call given one directly would go unchecked.
//
//     MZ_FPRINTF(f, "Liczba zdarzeń : %2d\n", n);
//     MZ_SNPRINTF(text, sizeof text, "Plik %s już istnieje", name);
//     MZ_CALL(prompt, "Wskaż zdarzenie nr %1d", k);    prompt(format, k)
//     fault(text, size, MZ_FORMAT("Zdarzenie %1d …", e), e);
//
// MZ_CALL is for a helper that takes the format first and its arguments
// after it. MZ_FORMAT is for a format handed on in any other way (or chosen
// first and printed later): it checks the format against the arguments given
// to it, or values of their types, and yields the Mazovia bytes.
namespace pl_detail {

// Never defined: named only inside sizeof, where nothing is called and the
// compiler still checks the format.
[[gnu::format(printf, 1, 2)]] int format_check(const char *format, ...);

// The calls themselves go through the va_list functions, which take any
// format without a warning of their own.
inline int mz_fprintf(std::FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(stream, format, args);
    va_end(args);
    return n;
}

inline int mz_snprintf(char *buffer, std::size_t size, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

}  // namespace pl_detail

#define MZ_FORMAT_CHECK(FMT, ...) ((void)sizeof(pl_detail::format_check(FMT __VA_OPT__(, ) __VA_ARGS__)))

#define MZ_FORMAT(FMT, ...) (MZ_FORMAT_CHECK(FMT __VA_OPT__(, ) __VA_ARGS__), FMT ""_mz)

#define MZ_CALL(FUNCTION, FMT, ...)                           \
    (MZ_FORMAT_CHECK(FMT __VA_OPT__(, ) __VA_ARGS__),         \
     FUNCTION(FMT ""_mz __VA_OPT__(, ) __VA_ARGS__))

#define MZ_FPRINTF(STREAM, FMT, ...)                          \
    (MZ_FORMAT_CHECK(FMT __VA_OPT__(, ) __VA_ARGS__),         \
     pl_detail::mz_fprintf(STREAM, FMT ""_mz __VA_OPT__(, ) __VA_ARGS__))

#define MZ_SNPRINTF(BUFFER, SIZE, FMT, ...)                   \
    (MZ_FORMAT_CHECK(FMT __VA_OPT__(, ) __VA_ARGS__),         \
     pl_detail::mz_snprintf(BUFFER, SIZE, FMT ""_mz __VA_OPT__(, ) __VA_ARGS__))
