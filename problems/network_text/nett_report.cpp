/*
 * Shared pieces of the network programs' solves and reports: the report head, a check that the
 * report stream took every write, the fixed order of a solve, a one-line frame drawer and the
 * result title and list. nett_solve runs the program's four steps in turn (input report, solver
 * under a status line, result screen, result report) and counts the solve only when both report
 * writes succeeded. nett_result_list lends the table colours to the frame palette slot for one
 * list box call and puts them back afterwards.
 */
#include "nett_report.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "cm_report.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

}  // namespace

void nett_report_header(FILE *out, const char *program_line, int node_count, int edge_count) {
    cm_report_heading(out, cm_local_time(),
                      {.task_name = g_task_name, .centre = 37, .titles = {CM_TITLE_NETWORKS, program_line}});
    MZ_FPRINTF(out, "DANE WEJŚCIOWE\n\n");
    MZ_FPRINTF(out, "Liczba węzłów :   %2d\n", node_count);
    MZ_FPRINTF(out, "Liczba krawędzi : %2d\n\n", edge_count);
}

int nett_report_ok(FILE *out) {
    if (!out) return 0;
    return std::fflush(out) == 0 && !std::ferror(out) ? 1 : 0;
}

int nett_solve(const NettSolveSteps &steps) {
    ts_header("Rozwiązywanie zadania"_mz);
    // The input data is written before the solver runs; a failed write is reported only after the
    // result has been shown and the final results written.
    const int input_written = steps.report_input();
    tk_status("Proszę czekać - trwa wyznaczanie rozwiązania końcowego zadania"_mz);
    const int solved = steps.solve();
    tk_status("");
    // A failed solve returns at once with no message here; the solver has already told the student
    // why.
    if (!solved) return 0;
    steps.show_result();
    const int result_written = steps.report_result();
    if (input_written && result_written) return 1;
    tk_message("Błąd zapisu zbioru transakcyjnego"_mz);
    return 0;
}

void nett_box_line(int row, int left, int width, unsigned char first, unsigned char fill, unsigned char last) {
    char line[PL_COLS + 1];
    // The width is clamped to 2..PL_COLS, so both end characters fit and the terminator stays
    // inside the buffer: a width of 1 draws two cells.
    width = std::clamp(width, 2, PL_COLS);
    std::memset(line, fill, static_cast<size_t>(width));
    line[0] = static_cast<char>(first);
    line[width - 1] = static_cast<char>(last);
    line[width] = 0;
    tk_print_at(row, left, line);
}

void nett_result_title() {
    pl_set_attr(attr(PAL_TITLE));
    tk_print_at(2, 0, "  Rozwiązanie optymalne  "_mz);
    pl_set_attr(attr(PAL_TABLE));
}

void nett_result_list(int top, int left, int bottom, int right, int count, TkLineText line, int joins) {
    // The list box is drawn in the frame attribute; here it is part of the
    // result table and takes the table's colours.
    const uint16_t frame = g_palette[PAL_FRAME];
    // The swap lasts only for this one list box call; the caller's frame colour is restored right
    // after it.
    g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
    g_help_context = TK_HELP_RESULT_LIST;
    tk_list_box_lines(top, left, bottom, right, 1, 1, joins, count, line);
    g_palette[PAL_FRAME] = frame;
    pl_set_attr(attr(PAL_NORMAL));
}
