// The shortest paths' result screen and report.
#include <algorithm>

#include "nett_report.h"
#include "patht.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

constexpr int LINES_SHOWN = 18;   // lines on the fixed rows; 19 go to a list
constexpr int PATH_COLUMN = 50;   // the path texts are centred in it as a block
constexpr int REPORT_PATH_MIN = 16;

// Items are numbered from 1. The path texts are centred as a block of the longest one's width:
// with w = 11, 39 spare columns split as 19 before and 20 after.
void path_line(int item, char *text, size_t size) {
    const PathTextLine &l = g_path_lines[item - 1];
    const int w = g_path_text_width;
    const int p1 = (PATH_COLUMN - w) / 2, p2 = PATH_COLUMN - w - p1;
    std::snprintf(text, size, "    %2.2s  %*s%-*.50s%*s %16.17s", l.label, p1, "", w, l.text, p2, "", l.distance);
}

// The solve steps are plain function pointers and cannot capture the task, so it reaches them
// through this pointer, set before nett_solve runs.
const PathTextTask *g_solving = nullptr;

}  // namespace

void patht_show_result() {
    ts_header("Rozwiązywanie zadania"_mz);
    nett_result_title();
    // The lower frame ends at row r + 6; with 18 lines that is row 24, the screen's last row.
    const int r = std::min<int>(g_path_line_count, LINES_SHOWN);
    const auto table = static_cast<unsigned char>(g_palette[PAL_TABLE]);
    pl_fill(3, 0, r + 6, PL_COLS - 1, ' ', table);
    pl_frame(3, 0, 5, PL_COLS - 1, PL_FRAME_SINGLE, table);
    pl_frame(5, 0, r + 6, PL_COLS - 1, PL_FRAME_SINGLE, table);
    tk_put_char_at(5, 0, BOX_TEE_RIGHT);
    tk_put_char_at(5, PL_COLS - 1, BOX_TEE_LEFT);
    tk_print_at(4, 4, "Węzeł"_mz);
    tk_print_at(4, 26, "Najkrótsza droga"_mz);
    tk_print_at(4, 65, "Odległość"_mz);

    // Up to 18 lines are printed straight onto rows 6 onwards; more go to a scrolling list that
    // takes rows 5 to 24 and joins its top to the heading frame.
    if (g_path_line_count <= LINES_SHOWN) {
        char text[TK_MENU_TEXT + 1];
        for (int i = 1; i <= g_path_line_count; ++i) {
            path_line(i, text, sizeof text);
            tk_print_at(5 + i, 1, text);
        }
        pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
        tk_wait_confirm();
        return;
    }
    nett_result_list(5, 0, 24, PL_COLS - 1, g_path_line_count, path_line, TK_JOIN_TOP);
}

int patht_report_input(FILE *out, const PathTextTask &task) {
    nett_report_header(out, "                         Najkrotsze drogi w sieci", task.node_count, task.edge_count);
    MZ_FPRINTF(out, "  Krawędź          Długość\n");
    cm_report_rule(out, "", 27, "-\n");
    for (int i = 0; i < task.edge_count && i < NETT_EDGE_MAX; ++i) {
        const NetTextEdge &e = task.edges[i];
        // The lengths share one 13-column field with the task's decimals, under the heading's
        // "Długość".
        std::fprintf(out, "  %2d - %2d     %13.*f\n", e.from, e.to, g_real_decimals, e.length);
    }
    cm_report_rule(out, "", 27, "-\n\n\n");
    return nett_report_ok(out);
}

int patht_report_result(FILE *out) {
    MZ_FPRINTF(out, "WYNIKI KOŃCOWE\n\n");
    const int w = g_path_text_width;
    // The report's path column is at least as wide as its heading: w = 10 gives 16 wide, the
    // heading unpadded and the paths 3 and 3 in; w = 30 gives the paths no margin and the heading
    // 7 on each side.
    const int wide = std::max(w, REPORT_PATH_MIN);
    const int h1 = (wide - REPORT_PATH_MIN) / 2, h2 = wide - h1 - REPORT_PATH_MIN;
    const int p1 = (wide - w) / 2, p2 = wide - p1 - w;
    MZ_FPRINTF(out, " Węzeł   %*sNajkrótsza droga%*s        Odległość   \n", h1, "", h2, "");
    cm_report_rule(out, "─────────"_mz, wide + 20, "\n");
    for (int i = 0; i < g_path_line_count; ++i) {
        const PathTextLine &l = g_path_lines[i];
        std::fprintf(out, "  %.2s     %*s%-*.50s%*s %.17s   \n", l.label, p1, "", w, l.text, p2, "", l.distance);
    }
    cm_report_rule(out, "─────────"_mz, wide + 20, "\n\n\n");
    return nett_report_ok(out);
}

int patht_prog_solve(PathTextTask &task) {
    g_solving = &task;
    // Built once; the capture-free lambdas convert to the struct's function pointers. The solve
    // step always reports success, since patht_solve gives no failure.
    static const NettSolveSteps steps = {
        [] { return patht_report_input(g_main_stream, *g_solving); },
        [] {
            patht_solve(*g_solving);
            return 1;
        },
        patht_show_result,
        [] { return patht_report_result(g_main_stream); },
    };
    return nett_solve(steps);
}
