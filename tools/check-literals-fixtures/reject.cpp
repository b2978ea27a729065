// Literals the check must report: each marked line holds one.
#include <cstdio>

const char *heading = "Drukowanie rozwiązania";  // reported
const char *two[] = {"Zapis", "Błąd"};  // reported
const char *joined = "Wynik: "
                     "wartość";  // reported
const char *wide = u8"żółw";  // reported
const char *raw = R"x(a "cytat" i ść)x";  // reported
int letter = 'ą';  // reported
const char *after_comment = /* "ą"_mz */ "ę";  // reported
const char *after_number = 1'000 ? "ń" : "";  // reported
void show() { std::printf("Źle\n"); }  // reported
void log(FILE *f) { std::fprintf(f, "Łódź\n"); }  // reported
const char *suffixed_other = "ó"_x;  // reported
const char *after_raw = R"(")" "ś";  // reported
const char *escaped_quote = "\"ż";  // reported
void report(FILE *f, char *t, int n) {
    MZ_FPRINTF(f, "%s\n", "Łódź");  // reported
    MZ_FPRINTF(f, n ? "ą" : "a");  // reported
    MZ_FPRINTF(f, "ą" "%d" + 1, n);  // reported
    MZ_FPRINTF(f, 1 + "ąb");  // reported
    MZ_SNPRINTF(t, "ę", 4);  // reported
    MZ_CALL("ś", n);  // reported
    MZ_FORMAT(prefix("ż"));  // reported
    OTHER_PRINTF(f, "ź");  // reported
}
