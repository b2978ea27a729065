// Nothing here may be reported: Polish text only in comments, converted
// literals, or messages for the console. "Zażółć gęślą jaźń" in a comment.
/* A block comment: "Łódź" and 'ą'. */
#include <cstdio>

const char *heading = "Drukowanie rozwiązania"_mz;
const char *joined = "1. Wprowadzenie|"
                     "2. Rozwiązanie"_mz;
const char *first_converted = "Błąd"_mz "ów";
const char *ascii = "Zapis rozwiazania";  // "ą" in a line comment
const char *url = "http://x";  // no comment inside a literal
const char *star = "/* ";
const char *quote = "\"", *apostrophe = "'";
char q = '"', a = '\'';
long big = 1'000'000, hex = 0xFF'FF;
double e = 1e+5;
const char *raw = R"(// "ą" is text here)"_mz;
const char *escapes = "\xa5\x86";
void fail() { std::fprintf(stderr, "Nie można otworzyć okna.\n"); }
void fail2() { fprintf(stderr, "Błąd: %s\n", "ść"_mz); }
// A comment that goes on \
   into the next line: "ą"
// The checked printf macros convert their format themselves.
void report(FILE *f, char *t, int n) {
    MZ_FPRINTF(f, "Liczba zdarzeń : %2d\n", n);
    MZ_FPRINTF(stream_of(f, n), "Wyniki "
                                "końcowe\n");
    MZ_SNPRINTF(t, sizeof(int[2]), "Węzeł %d", n);
    const char *format = MZ_FORMAT("Zdarzenie %1d", n);
    MZ_CALL(prompt, "Wskaż zdarzenie nr %1d", n);
}
