// The spanning tree's result screen and report.
#include <algorithm>
#include <cstring>

#include "nett_report.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "treet.h"

namespace {

// Left column and width of the result frame, in text columns; the frame ends at column FRAME_LEFT
// + FRAME_WIDTH - 1, which is also the list's right edge.
constexpr int FRAME_LEFT = 12;
constexpr int FRAME_WIDTH = 56;
constexpr int LINES_SHOWN = 16;  // tree edges on the fixed lines; 17 to 19 go to a list
constexpr int TOTAL_COL = 43;
constexpr double NO_REFERENCE = -1.0;

void frame_line(int row, unsigned char first, unsigned char fill, unsigned char last) {
    nett_box_line(row, FRAME_LEFT, FRAME_WIDTH, first, fill, last);
}

// Fills `text` for the 1-based tree edge `item`, so item 1 is g_tree_edges[0]; the same routine
// writes the fixed lines and serves as the line callback of nett_result_list. The length is
// formatted into g_text_buffer first and then copied with %16.16s, which cuts it at 16 characters.
void tree_line(int item, char *text, size_t size) {
    const TreeTextEdge &e = g_tree_edges[item - 1];
    tk_format_real(e.length, 16, g_real_decimals, NO_REFERENCE);
    std::snprintf(text, size, "         %2d - %2d              %16.16s", e.from, e.to, g_text_buffer);
}

// Holds the task for the step lambdas in treet_prog_solve: they capture nothing and sit in a
// static table built once, so they read the current task from here, and it is set again on every
// call.
const PathTextTask *g_solving = nullptr;

}  // namespace

void treet_show_result() {
    ts_header("Rozwiązywanie zadania"_mz);
    nett_result_title();
    // r is the number of edge rows in the frame, at most 16. Header rows 3 to 5, edge rows 6 to r
    // + 5, a tee at r + 6, the total at r + 7 and the bottom at r + 8; with 4 edges the bottom
    // line is row 12.
    const int r = std::min<int>(g_tree_edge_count, LINES_SHOWN);
    frame_line(3, BOX_TOP_LEFT, BOX_H, BOX_TOP_RIGHT);
    tk_print_at(4, FRAME_LEFT, "│         Krawędź                 Długość krawędzi     │"_mz);
    frame_line(5, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
    for (int row = 6; row <= r + 5; ++row) frame_line(row, BOX_V, ' ', BOX_V);
    frame_line(r + 6, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
    tk_print_at(r + 7, FRAME_LEFT, "│  Minimalne drzewo rozpinające:                       │"_mz);
    frame_line(r + 8, BOX_BOTTOM_LEFT, BOX_H, BOX_BOTTOM_RIGHT);
    tk_format_real(g_tree_total, 16, g_real_decimals, NO_REFERENCE);
    tk_print_at(r + 7, TOTAL_COL, g_text_buffer);

    // Up to 16 edges are written straight into the drawn rows at 5 + i, one column inside the
    // frame; more go to a list over rows 5 to 22 joined to the frame above and below.
    if (g_tree_edge_count <= LINES_SHOWN) {
        char text[TK_MENU_TEXT + 1];
        for (int i = 1; i <= g_tree_edge_count; ++i) {
            tree_line(i, text, sizeof text);
            tk_print_at(5 + i, FRAME_LEFT + 1, text);
        }
        pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
        tk_wait_confirm();
        return;
    }
    nett_result_list(5, FRAME_LEFT, 22, FRAME_LEFT + FRAME_WIDTH - 1, g_tree_edge_count, tree_line,
                     TK_JOIN_TOP | TK_JOIN_BOTTOM);
}

namespace {

void edge_table_head(FILE *out) {
    MZ_FPRINTF(out, "  Krawędź          Długość\n");
    cm_report_rule(out, "", 27, "-\n");
}

}  // namespace

int treet_report_input(FILE *out, const PathTextTask &task) {
    nett_report_header(out, "                       Minimalne drzewo rozpinające"_mz, task.node_count,
                       task.edge_count);
    edge_table_head(out);
    // The loop stops at NETT_EDGE_MAX as well as at edge_count, so an oversized count never reads
    // past the edge table.
    for (int i = 0; i < task.edge_count && i < NETT_EDGE_MAX; ++i) {
        const NetTextEdge &e = task.edges[i];
        std::fprintf(out, "  %2d - %2d     %13.*f\n", e.from, e.to, g_real_decimals, e.length);
    }
    cm_report_rule(out, "", 27, "-\n\n\n");
    return nett_report_ok(out);
}

int treet_report_result(FILE *out) {
    MZ_FPRINTF(out, "WYNIKI KOŃCOWE\n\n");
    edge_table_head(out);
    // Edges are written in their stored order, which is the (from, to) order after treet_solve.
    for (int i = 0; i < g_tree_edge_count; ++i) {
        const TreeTextEdge &e = g_tree_edges[i];
        std::fprintf(out, "  %2d - %2d     %13.*f\n", e.from, e.to, g_real_decimals, e.length);
    }
    cm_report_rule(out, "", 27, "-\n\n");
    MZ_FPRINTF(out, "Minimalne drzewo rozpinające: %-16.*f\n\n\n", g_real_decimals, g_tree_total);
    return nett_report_ok(out);
}

int treet_prog_solve(PathTextTask &task) {
    g_solving = &task;
    static const NettSolveSteps steps = {
        [] { return treet_report_input(g_main_stream, *g_solving); },
        [] {
            treet_solve(*g_solving);
            return 1;
        },
        treet_show_result,
        [] { return treet_report_result(g_main_stream); },
    };
    // nett_solve receives the four steps in this order: report the input, solve, show the result,
    // report the result.
    return nett_solve(steps);
}
