// Compiled, not run, by format_check.cmake: case 0 holds every form of a
// checked Polish format with arguments that match and must build; each other
// case gets one conversion wrong and must not.
#include "mazovia.h"

namespace {

int refuse(const char *format, int a, int b = 0) { return std::printf(format, a, b); }

}  // namespace

int cases(std::FILE *f, char *text, std::size_t size, int n, short h, double x, const char *name) {
#if CASE == 0
    MZ_FPRINTF(f, "WYNIKI KOŃCOWE\n\n");
    MZ_FPRINTF(f, "│ %2d %13.*f │\n", n, n, x);
    MZ_SNPRINTF(text, size, "Plik %s już istnieje", name);
    MZ_SNPRINTF(text, size, "Krawędź łącząca wierzchołki %1hd i %1hd", h, h);
    const char *format = MZ_FORMAT("Zdarzenie %1d nie może być zdarzeniem końcowym", n);
    return MZ_CALL(refuse, "Czynność %1d - %1d jest zdefiniowana więcej niż raz", n, n) + format[0];
#elif CASE == 1
    MZ_FPRINTF(f, "Liczba zdarzeń : %2d\n", x);  // a double for %d
#elif CASE == 2
    MZ_FPRINTF(f, "│ %2d %13.*f │\n", n, x);  // the precision missing
#elif CASE == 3
    MZ_SNPRINTF(text, size, "Plik %s już istnieje", n);  // an int for %s
#elif CASE == 4
    MZ_SNPRINTF(text, size, "Wartość funkcji celu: %4d", n, n);  // one argument too many
#elif CASE == 5
    const char *format = MZ_FORMAT("Czynność %1d - %1d", n);  // one argument too few
    return format[0];
#elif CASE == 6
    return MZ_CALL(refuse, "Zdarzenie %s nie jest połączone", n);  // an int for %s
#elif CASE == 7
    MZ_FPRINTF(f, "Prawdopodobieństwo %6.2f\n", name);  // a string for %f
#endif
    (void)f, (void)text, (void)size, (void)n, (void)h, (void)x, (void)name;
    return 0;
}
