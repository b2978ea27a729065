// The full report ("trace.!!!": the input, the substitute problem and every
// iteration) and the short report ("trace1.!!!": the input and the
// results). A report that is not open is skipped, never written to.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "cm_report.h"
#include "platform.h"
#include "quadprog.h"
#include "textkit.h"
#include "textshell.h"

namespace {

// No step value is ever infinite, so no value is marked as the reference.
constexpr double NO_REFERENCE = HUGE_VAL;

// In the large mode the full report leaves out the substitute problem and the iteration tables.
bool large_task() { return g_solve_mode == QP_MODE_LARGE; }

// Width and decimals of the input numbers: at least two decimals.
void report_format(int *w, int *d) {
    *w = g_real_width;
    *d = g_real_decimals;
    // Whole numbers gain ".00", three places: width 6 with 0 decimals becomes width 9 with 2. One
    // decimal gains one place.
    if (*d == 0) {
        *w += 3;
        *d = 2;
    } else if (*d == 1) {
        *w += 1;
        *d = 2;
    }
}

struct Number {
    char text[TK_TEXT_BUFFER_SIZE];
};
// A step value 13 wide with 4 decimals (the objective 16 wide).
Number number(double value, int width = 13) {
    tk_format_real(value, width, 4, NO_REFERENCE);
    Number n;
    std::snprintf(n.text, sizeof n.text, "%s", g_text_buffer);
    return n;
}

void blanks(FILE *f, int count) { std::fprintf(f, "%*s", count, ""); }

void write_input(FILE *f, bool full) {
    const QpTask &t = *g_qp_committed;
    const int m = t.constraint_count, n = t.variable_count;
    int w, d;
    report_format(&w, &d);

    // `full` tells the heading whether this is the full or the short report.
    cm_report_heading(f, cm_local_time(),
                      {.task_name = g_task_name,
                       .package_indent = 8,
                       .full = full,
                       .titles = {"                          PROGRAMOWANIE KWADRATOWE"}});

    MZ_FPRINTF(f, "DANE WEJŚCIOWE\n\n");
    MZ_FPRINTF(f, "Postać zadania:\n");
    MZ_FPRINTF(f, "   px - x'Cx ──> max\n");
    std::fprintf(f, "       Ax  <=  b\n\n");
    MZ_FPRINTF(f, "Liczba ograniczeń: %-2d\n", m);
    std::fprintf(f, "Liczba zmiennych:  %-2d\n\n", n);

    std::fprintf(f, "Macierz formy kwadratowej C\nWiersz\n");
    for (int i = 0; i < n; ++i) {
        std::fprintf(f, "%2d.", i + 1);
        int pos = 4;
        for (int j = 0; j < n; ++j) {
            // Each term "  c(i,j)=" plus the value takes w+11 places. With w = 9, terms start at
            // 4, 24 and 44; the next at 64 would reach 84 > 80, so three fit on a line.
            if (pos + w + 11 > 80) {
                std::fprintf(f, "\n   ");
                pos = 4;
            }
            std::fprintf(f, "  c(%2d,%2d)=%-*.*f", i + 1, j + 1, w, d, t.quadratic[i][j]);
            pos += w + 11;
        }
        std::fprintf(f, "\n\n");
    }

    std::fprintf(f, "Wektor funkcji liniowej p\n   ");
    int pos = 4;
    for (int j = 0; j < n; ++j) {
        if (pos + w + 11 > 80) {
            std::fprintf(f, "\n   ");
            pos = 4;
        }
        // The p terms are also 11 places before the value, so they line up with the c terms above.
        std::fprintf(f, "     p(%2d)=%-*.*f", j + 1, w, d, t.linear[j]);
        pos += w + 11;
    }
    std::fprintf(f, "\n\n");

    std::fprintf(f, "Ograniczenia\nWiersz\n");
    for (int k = 0; k < m; ++k) {
        std::fprintf(f, "%2d. ", k + 1);
        pos = 5;
        for (int j = 0; j < n; ++j) {
            // A term " value*x(j)" takes w+7 places, and room for " <= " and the w-wide right-hand
            // side is kept free. With w = 9 the limit is 68: terms at 5, 21 and 37 fit, and 53+16
            // = 69 wraps.
            if (77 - w < pos + w + 7) {
                std::fprintf(f, "\n    ");
                pos = 5;
            }
            std::fprintf(f, " %*.*f*x(%2d)", w, d, t.constraints[k][j], j + 1);
            pos += w + 7;
        }
        // The right-hand sides of all rows in one column.
        while (77 - w >= pos + w + 7) {
            // Pads the last line with blank term slots up to the same limit, so every row's "<="
            // falls in one column.
            blanks(f, w + 7);
            pos += w + 7;
        }
        std::fprintf(f, " <= %*.*f\n\n", w, d, t.rhs[k]);
    }
}

// One term "coefficient*name" after another, wrapped before `limit`, the
// last line padded so that the closing text lines up.
template <typename Fits>
void write_terms(FILE *f, int row, int w, int d, Fits fits) {
    // A negative row prints the cost row of the substitute problem, any other the table row.
    const QpSubstitute &s = *g_qp_sub;
    int pos = 5;
    for (int j = 0; j < s.column_count; ++j) {
        if (!fits(pos)) {
            std::fprintf(f, "\n    ");
            pos = 5;
        }
        const double value = row < 0 ? s.cost[j] : s.tableau[row][j];
        std::fprintf(f, " %*.*f*%5s", w, d, value, s.names[j]);
        pos += w + 7;
    }
    while (fits(pos)) {
        // The padding puts the closing text of the last line at the same column on every row.
        blanks(f, w + 7);
        pos += w + 7;
    }
}

}  // namespace

void qp_report_input() {
    // The input goes to whichever of the two reports is open, full then short.
    if (g_main_stream) write_input(g_main_stream, true);
    if (g_short_stream) write_input(g_short_stream, false);
}

void qp_report_substitute() {
    FILE *f = g_main_stream;
    if (!f || large_task()) return;
    const QpSubstitute &s = *g_qp_sub;
    int w, d;
    report_format(&w, &d);
    MZ_FPRINTF(f, "\nPRZEBIEG OBLICZEŃ\n\n");
    MZ_FPRINTF(f, "Zadanie zastępcze\n\n");
    MZ_FPRINTF(f, "Liczba ograniczeń: %-2d\n", s.row_count);
    std::fprintf(f, "Liczba zmiennych   x: %-1d   x': %-1d   y: %-1d   y': %-1d   v: %-1d   w: %-1d\n\n",
                 s.group_counts[QP_GROUP_X], s.group_counts[QP_GROUP_XS], s.group_counts[QP_GROUP_Y],
                 s.group_counts[QP_GROUP_YS], s.group_counts[QP_GROUP_V], s.group_counts[QP_GROUP_W]);

    std::fprintf(f, "Funkcja celu\n    ");
    // The objective wraps at 73, leaving room for " ──> min".
    write_terms(f, -1, w, d, [w](int pos) { return pos + w + 7 <= 73; });
    MZ_FPRINTF(f, " ──> min\n\n");

    std::fprintf(f, "Ograniczenia\nWiersz\n");
    for (int r = 0; r < s.row_count; ++r) {
        std::fprintf(f, "%2d. ", r + 1);
        // A constraint line stops at 78-w, keeping room for " = " and the w-wide right-hand side.
        write_terms(f, r, w, d, [w](int pos) { return 78 - w >= pos + w + 7; });
        std::fprintf(f, " = %*.*f\n\n", w, d, s.tableau[r][s.column_count]);
    }
    std::fprintf(f, "\n");
}

void qp_report_indices() {
    FILE *f = g_main_stream;
    if (!f || large_task()) return;
    const QpSubstitute &s = *g_qp_sub;
    std::fprintf(f, "Iteracja %2d\n\n", g_qp_work.iteration);
    MZ_FPRINTF(f, "  Zmienna    Wskaźnik optymalności  \n");
    cm_report_rule(f, "", 36, "\n");
    // Basic columns, those with a basic row, are marked with a star before their optimality index.
    for (int j = 0; j < s.column_count; ++j)
        std::fprintf(f, qp_basic_row(j) >= 0 ? "   %5s *       %13s\n" : "   %5s         %13s\n", s.names[j],
                     number(s.index[j]).text);
    std::fprintf(f, "\n");
}

void qp_report_ratios() {
    FILE *f = g_main_stream;
    if (!f || large_task()) return;
    const QpSubstitute &s = *g_qp_sub;
    const QpWork &w = g_qp_work;
    const int j = w.entering;
    std::fprintf(f, " Zmienna       Wektor       Kolumna macierzy       Wektor     \n");
    std::fputs(" bazowa        wyrazów       współczynników       ilorazów    \n"_mz, f);
    std::fprintf(f, "               wolnych     dla zmiennej %5s                 \n", s.names[j]);
    cm_report_rule(f, "", 62, "\n");
    // For each row: its basic variable, right-hand side and entry in the entering column. A ratio
    // is shown only where qp_entry_positive holds, a dash elsewhere.
    for (int r = 0; r < s.row_count; ++r) {
        std::fprintf(f, "  %5s    ", s.names[s.basis[r]]);
        std::fprintf(f, "%13s     ", number(s.tableau[r][s.column_count]).text);
        std::fprintf(f, "%13s     ", number(s.tableau[r][j]).text);
        std::fprintf(f, "%13s\n", qp_entry_positive(r, j) ? number(qp_ratio(r, j)).text : "      -      ");
    }
    std::fprintf(f, "\n");
    // A candidate with no rows cannot enter the basis, so the report says so after the table.
    if (w.candidate_rows[w.entering_candidate] == 0)
        MZ_FPRINTF(f, "Zmienna %5s nie może być wprowadzona do bazy\n\n", s.names[j]);
}

void qp_report_leaving() {
    FILE *f = g_main_stream;
    if (!f || large_task()) return;
    const QpSubstitute &s = *g_qp_sub;
    // `leaving` is a row, so the name printed is that row's basic variable.
    std::fprintf(f, "Zmienna usuwana z bazy: %5s\n\n\n", s.names[s.basis[g_qp_work.leaving]]);
}

void qp_report_results() {
    const QpSubstitute &s = *g_qp_sub;
    const QpWork &w = g_qp_work;
    const QpTask &t = *g_qp_committed;
    FILE *streams[2] = {g_main_stream, g_short_stream};
    for (FILE *f : streams) {
        if (!f) continue;
        MZ_FPRINTF(f, "\nWYNIKI KOŃCOWE\n\n");
        if (f == g_main_stream && !large_task()) {
            MZ_FPRINTF(f, "Rozwiązanie zadania zastępczego\n\n");
            MZ_FPRINTF(f, "  Zmienna       Wartość zmiennej    \n");
            cm_report_rule(f, "", 36, "\n");
            // Every substitute column is listed; a non-basic one shows 0.
            for (int j = 0; j < s.column_count; ++j) {
                const int r = qp_basic_row(j);
                std::fprintf(f, "   %5s         %13s \n", s.names[j],
                             number(r >= 0 ? s.tableau[r][s.column_count] : 0.0).text);
            }
            std::fprintf(f, "\n");
        }
        switch (w.outcome) {
        case QP_SOLVED: {
            MZ_FPRINTF(f, "Rozwiązanie optymalne\n\n");
            MZ_FPRINTF(f, "  Zmienna       Wartość zmiennej    \n");
            cm_report_rule(f, "", 36, "\n");
            // The task's variables are named by the first variable_count names of the substitute
            // columns.
            for (int j = 0; j < t.variable_count; ++j)
                std::fprintf(f, "   %5s        %13s \n", s.names[j], number(w.solution[j]).text);
            // The objective is formatted 16 wide and then trimmed so it follows the label
            // directly.
            Number objective = number(w.objective, 16);
            cm_trim_left(objective.text);
            MZ_FPRINTF(f, "\nWartość funkcji celu: %s\n\n\n", objective.text);
            break;
        }
        case QP_INFEASIBLE: std::fprintf(f, "Zadanie programowania kwadratowego jest sprzeczne"); break;
        case QP_NOT_FOUND:
            MZ_FPRINTF(f, "Metoda nie znalazła rozwiązania zadania programowania kwadratowego:\n");
            MZ_FPRINTF(f, "zmienna sztuczna pozostała dodatnia, choć ograniczenia są niesprzeczne");
            break;
        case QP_LIMIT_REACHED:
            MZ_FPRINTF(f, "Metoda nie znalazła rozwiązania w %d iteracjach", g_qp_iteration_limit);
            break;
        case QP_NUMERIC_FAILURE:
            MZ_FPRINTF(f, "Błąd numeryczny przy rozwiązywaniu zadania programowania kwadratowego");
            break;
        // Any other outcome writes only the heading.
        default: break;
        }
    }
}
