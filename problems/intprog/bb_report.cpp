// The reports of a solve: the full one (every subproblem in number order)
// and the short one, written into the full stream one after the other.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"

namespace {

// Writes the text report of a branch-and-bound solve to g_full_stream. It starts with a heading
// stamped with the current local time, then the input task: the objective, the constraint rows and
// the root's variable bounds. An optional run through every subproblem in index order follows,
// giving each one's bounds, relaxed solution and verdict, and the report ends with a summary of
// the outcome and the listed solutions in brief form. Every helper writes to the same stream.
// Numbers go through cs_format_number's shared g_text_buffer, so each value is printed before the
// next one is formatted. Subproblems are stored from index 0 but shown numbered from 1.
constexpr const char *BOUNDS_TOP = "┌──────────┬───────────────────────┬───────────────────────┬────────────────┐"_mz;
constexpr const char *BOUNDS_JOINT = "├──────────┼───────────────────────┼───────────────────────┼────────────────┤"_mz;
constexpr const char *BOUNDS_BOTTOM = "└──────────┴───────────────────────┴───────────────────────┴────────────────┘"_mz;
constexpr int TERMS_PER_LINE = 3;
// A term is a 12-wide number plus the 7 characters of "*x(nn) ", which makes 19 columns; put_terms
// pads a short last line by this width for each missing term.
constexpr int TERM_WIDTH = 19;

FILE *out() { return g_full_stream; }

void put(const char *text) { std::fputs(text, out()); }
void line_end(int count = 1) {
    for (int i = 0; i < count; ++i) std::fputc('\n', out());
}
// cs_format_number's text of x.
void put_number(double x, int width, int decimals) {
    cs_format_number(x, width, decimals, 0);
    put(g_text_buffer);
}

// A row of the task's terms, three to a line; the last line is filled up
// with blanks to the width of three terms.
void put_terms(const double *coefficients, int n, bool first_line_starts_here) {
    // A new indented line starts before terms 4, 7, 10 and so on. Term 1 also gets one when the
    // caller has not started the line itself, so the objective begins on its own line while a
    // constraint's terms follow its row number.
    for (int j = 1; j <= n; ++j) {
        if (j > 1 && (j - 1) % TERMS_PER_LINE == 0) {
            line_end();
            put("    ");
        } else if (j == 1 && !first_line_starts_here) {
            line_end();
            put("    ");
        }
        // Adding 0.0 turns a negative zero into +0.0, such as one made by multiplying a zero
        // coefficient by -1, so it prints without a minus sign.
        put_number(coefficients[j] + 0.0, 12, 2);
        std::fprintf(out(), "*x(%2d) ", j);
    }
    // Example: n = 4 leaves one term on the last line, so (3 - 1) % 3 = 2 missing terms give 38
    // blanks, while n = 3 or 6 pads nothing. The relation or arrow printed next therefore lands in
    // a fixed column.
    const int missing = (TERMS_PER_LINE - n % TERMS_PER_LINE) % TERMS_PER_LINE;
    std::fprintf(out(), "%*s", missing * TERM_WIDTH, "");
}

void put_bounds_row(int j, double lower, double upper) {
    std::fprintf(out(), "%s  x(%2d)   %s ", "│"_mz, j, "│"_mz);
    put_number(lower, 20, 2);
    std::fprintf(out(), "  %s ", "│"_mz);
    put_number(upper, 20, 2);
    // The last column reads Tak only when the task gives variable j the integer flag 1.
    std::fprintf(out(), "  %s       %s      %s", "│"_mz, bb_task.integer[j] == 1 ? "Tak" : "Nie", "│"_mz);
    line_end();
}

}  // namespace

void bb_report_header(int full) {
    // localtime_r fills t from the current time, so the heading gets the local date and time
    // together with the full flag.
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    cs_report_heading(out(), t, full);
}

void bb_report_input() {
    const BbTask &t = bb_task;
    put("DANE WEJŚCIOWE"_mz);
    line_end(2);
    std::fprintf(out(), "%s%2d", "Liczba ograniczeń: "_mz, t.m);
    line_end();
    std::fprintf(out(), "Liczba zmiennych:  %2d", t.n);
    line_end();
    line_end();
    put("Funkcja celu");
    line_end();
    double c[BB_MAX_VARS + 1];
    // For a max task the stored objective coefficients are shown multiplied by -1; the node window
    // applies the same sign.
    const double sign = bb_is_max(t) ? -1.0 : 1.0;
    for (int j = 1; j <= t.n; ++j) c[j] = sign * t.c[j];
    put_terms(c, t.n, false);
    // Two blanks and then the arrow, after the padded last line of terms.
    std::fprintf(out(), "%*s%s", 10 - 8, "", "──────> "_mz);
    put(bb_is_max(t) ? "max" : "min");
    line_end();

    line_end();
    put("Ograniczenia");
    line_end();
    put("Wiersz");
    line_end();
    // Constraint rows are 1-based: a[i][1..n] are the coefficients, rel[i][0] selects the relation
    // text, and a[i][0] is the right-hand side printed after it.
    for (int i = 1; i <= t.m; ++i) {
        std::fprintf(out(), "%2d. ", i);
        put_terms(t.a[i], t.n, true);
        put(cs_relation_text(static_cast<unsigned char>(t.rel[i][0])));
        put_number(t.a[i][0], 12, 2);
        line_end(2);
    }
    put("Dodatkowe ograniczenia:");
    // line_end runs before each table line, so the title line is ended first; the last table line
    // is ended after the loop.
    for (const char *text : {BOUNDS_TOP, "│  Nazwa   │                       │                       │  Czy nałożony  │"_mz,
                             "│ zmiennej │   Dolne ograniczenie  │   Górne ograniczenie  │  warunek cało- │"_mz,
                             "│          │                       │                       │  liczbowości   │"_mz,
                             BOUNDS_JOINT}) {
        line_end();
        put(text);
    }
    line_end();
    // The input bounds are those of subproblem 0, the root.
    const BbNode &root = *bb_nodes[0];
    for (int j = 1; j <= t.n; ++j) put_bounds_row(j, root.lower[j], root.upper[j]);
    put(BOUNDS_BOTTOM);
    line_end();
}

// Writes subproblem k. With index >= 0 and an incumbent, the heading also gives its place among
// the listed solutions. brief drops the bounds table and the closing verdict, while
// with_statements = 0 drops only the verdict.
void bb_report_node(int k, int with_statements, int index, int brief) {
    const BbNode &node = *bb_nodes[k];
    const int n = bb_task.n;
    if (index >= 0 && bb_incumbent >= 0)
        std::fprintf(out(), "Zadanie %d/%d (%d/%d)", index, bb_alt_count + 1, k + 1, bb_node_count + 1);
    else
        std::fprintf(out(), "Zadanie %d/%d", k + 1, bb_node_count + 1);
    line_end(2);
    if (!brief) {
        put("Ograniczenia na zmienne decyzyjne");
        line_end();
        for (const char *text : {BOUNDS_TOP, "│  Nazwa   │   Dolne ograniczenie  │   Górne ograniczenie  │  Czy nałożony  │"_mz,
                                 "│ zmiennej │   dla zmiennej        │   dla zmiennej        │  warunek cało- │"_mz,
                                 "│          │                       │                       │  liczbowości   │"_mz,
                                 BOUNDS_JOINT}) {
            put(text);
            line_end();
        }
        for (int j = 1; j <= n; ++j) put_bounds_row(j, node.lower[j], node.upper[j]);
        put(BOUNDS_BOTTOM);
        line_end(2);
    }
    // An infeasible subproblem has no solution table; the function returns here without a trailing
    // newline and leaves that to the caller.
    if (node.status == -1) {
        put("Zadanie jest sprzeczne");
        return;
    }
    if (!brief) {
        put("Rozwiązanie zadania (z pominięciem warunków całoliczbowości)"_mz);
        line_end();
    }
    for (const char *text : {"┌──────────┬───────────────────────────────────────────┐"_mz,
                             "│  Nazwa   │                  Wartość                  │"_mz,
                             "│ zmiennej │                                           │"_mz,
                             "├──────────┼───────────────────────────────────────────┤"_mz}) {
        put(text);
        line_end();
    }
    for (int j = 1; j <= n; ++j) {
        std::fprintf(out(), "%s  x(%2d)   %s ", "│"_mz, j, "│"_mz);
        bb_format_node_x(k, j, 40, 5);
        put(g_text_buffer);
        std::fprintf(out(), "  %s", "│"_mz);
        line_end();
    }
    put("└──────────┴───────────────────────────────────────────┘"_mz);
    line_end();
    put("Wartość funkcji celu = "_mz);
    bb_format_node_value(k, 30, 5);
    put(g_text_buffer);
    line_end(2);
    if (!with_statements || brief) return;
    if (node.status == 1) {
        put("Rozwiązanie spełnia warunki całoliczbowości"_mz);
        // An integral solution is called optimal or best only if its objective compares no worse
        // than the incumbent's; the wording depends on whether bb_outcome is 1.
        if (bb_compare_objectives(k, bb_incumbent) <= 0) {
            put(" i jest ");
            put(bb_outcome == 1 ? "rozwiązaniem optymalnym"_mz : "najlepszym rozwiązaniem"_mz);
        }
    } else {
        put("Rozwiązanie nie spełnia warunków całoliczbowości"_mz);
        // Children are named only for a subproblem that is no longer active and has both child
        // indices set; they start at 1 because index 0 is the root.
        if (!node.active && node.child1 >= 1 && node.child2 >= 1) {
            line_end(2);
            std::fprintf(out(), "Zadanie podzielono na zadania o nr:%4d  ,%4d", node.child1 + 1, node.child2 + 1);
        }
    }
}

// full adds the run through all subproblems. best is the open subproblem reported when the run
// stopped early, and best = -1 together with bb_outcome = -1 means the task is infeasible.
void bb_write_report(int full, int best) {
    bb_report_header(full);
    bb_report_input();
    if (full) {
        line_end(2);
        put("PRZEBIEG OBLICZEŃ"_mz);
        line_end(2);
        for (int k = 0; k <= bb_node_count; ++k) {
            bb_report_node(k, 1, -1, 0);
            line_end(2);
        }
    }
    cs_trace_final_header();
    if (bb_outcome == -1 && best == -1) {
        put("Zadanie sprzeczne");
        line_end();
        return;
    }
    // Any outcome other than 1 is reported as an interrupted run, naming the open subproblem best
    // and its objective value.
    if (bb_outcome != 1) {
        std::fprintf(out(), "%s%d%s", "Obliczenia zostały przerwane po rozwiązaniu "_mz, bb_node_count + 1,
                     " zadań pomocniczych"_mz);
        line_end(2);
        std::fprintf(out(), "%s%d", "Wśród zadań, które pozostały do podziału zadanie o numerze "_mz, best + 1);
        line_end();
        put("ma rozwiązanie o "_mz);
        put(bb_is_max(bb_task) ? "największej"_mz : "najmniejszej");
        put(" wartości funkcji celu ="_mz);
        bb_format_node_value(best, 23, 5);
        put(g_text_buffer);
        line_end(2);
        if (bb_incumbent < 0) {
            put("Nie znaleziono zadania, którego rozwiązanie spełnia warunek całoliczbowości"_mz);
            line_end(2);
            return;
        }
        put("Najlepsze znalezione rozwiązania:"_mz);
        line_end(2);
    } else {
        const int solved = bb_node_count + 1;
        // Polish plural: 1 solved subproblem takes "zadanie", 2 to 4 take "zadania", and 5 or more
        // take "zadań". For example, bb_node_count 2 prints "Rozwiązano 3 zadania pomocnicze".
        const char *noun = bb_node_count == 0 ? " zadanie pomocnicze"
                           : bb_node_count < 4 ? " zadania pomocnicze"
                                               : " zadań pomocniczych"_mz;
        std::fprintf(out(), "%s%d%s", "Rozwiązano "_mz, solved, noun);
        line_end(2);
        put("Rozwiązania optymalne:"_mz);
        line_end(2);
    }
    // Each listed solution is written in brief form, numbered from 1 out of bb_alt_count + 1.
    for (int i = 0; i <= bb_alt_count; ++i) bb_report_node(bb_alternatives[i], 0, i + 1, 1);
}
