// The maximum flow's result screen and its report.
#include <algorithm>
#include <cstring>

#include "flowt.h"
#include "nett_report.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

// The result frame starts in column 2 and is 76 columns wide, so its right edge is column 77.
constexpr int FRAME_LEFT = 2;
constexpr int FRAME_WIDTH = 76;
constexpr int LINES_SHOWN = 16;     // chains on the fixed lines; more go to a list
constexpr int CHAIN_COLUMN = 50;    // the chain texts are centred in it as a block
constexpr int TOTAL_COL = 56;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

// Gives the length of the longest chain text, capped at CHAIN_COLUMN so that the centring pads in
// chain_line never go negative. strnlen stops at the array's end even when a text has no
// terminator. For example, "1-4-7" and "1-2-3-7" give 7.
int longest_text() {
    int w = 0;
    for (int i = 0; i < g_flow_chain_count; ++i)
        w = std::max(w, static_cast<int>(strnlen(g_flow_chains[i].text, sizeof g_flow_chains[i].text)));
    return std::min(w, CHAIN_COLUMN);
}

void frame_line(int row, unsigned char first, unsigned char fill, unsigned char last) {
    nett_box_line(row, FRAME_LEFT, FRAME_WIDTH, first, fill, last);
}

// `item` counts from 1, as nett_result_list passes it. Every chain is left-aligned in the same
// width w, and that block is centred in CHAIN_COLUMN. With w=7 this gives p1=(50-7)/2=21 and
// p2=22. Text longer than w is cut by the precision, and the amount is cut to 16 characters.
void chain_line(int item, char *text, size_t size) {
    const FlowChain &c = g_flow_chains[item - 1];
    const int w = longest_text();
    const int p1 = (CHAIN_COLUMN - w) / 2, p2 = CHAIN_COLUMN - w - p1;
    std::snprintf(text, size, " %*s%-*.*s%*s  %16.16s", p1, "", w, w, c.text, p2, "", c.amount);
}

// The solve steps are captureless lambdas inside a static table, so they reach the task through
// this pointer. flowt_prog_solve sets it on every call before nett_solve runs.
FlowTextTask *g_solving = nullptr;

}  // namespace

// The frame grows with r=min(count,16). Chain rows run from 6 to r+5, the separator is at r+6, the
// total at r+7 and the bottom line at r+8. With 3 chains these are rows 6 to 8, then 9, 10 and 11.
void flowt_show_result() {
    ts_header("Rozwiązywanie zadania"_mz);
    nett_result_title();
    const int r = std::min(g_flow_chain_count, LINES_SHOWN);
    frame_line(3, BOX_TOP_LEFT, BOX_H, BOX_TOP_RIGHT);
    tk_print_at(4, FRAME_LEFT, "│                       Droga                          Wielkość przepływu  │"_mz);
    frame_line(5, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
    for (int row = 6; row <= r + 5; ++row) frame_line(row, BOX_V, ' ', BOX_V);
    frame_line(r + 6, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
    tk_print_at(r + 7, FRAME_LEFT, "│                Maksymalny przepływ:                                      │"_mz);
    frame_line(r + 8, BOX_BOTTOM_LEFT, BOX_H, BOX_BOTTOM_RIGHT);
    // tk_format_real writes the total into g_text_buffer, which the next line prints.
    tk_format_real(g_flow_total, 16, g_real_decimals, -1);
    tk_print_at(r + 7, TOTAL_COL, g_text_buffer);

    // Up to LINES_SHOWN chains are printed straight onto the frame's rows. Any more go to
    // nett_result_list, which is handed chain_line for its rows.
    if (g_flow_chain_count <= LINES_SHOWN) {
        char text[TK_MENU_TEXT + 1];
        for (int i = 1; i <= g_flow_chain_count; ++i) {
            chain_line(i, text, sizeof text);
            tk_print_at(5 + i, FRAME_LEFT + 1, text);
        }
        pl_set_attr(attr(PAL_NORMAL));
        tk_wait_confirm();
        return;
    }
    nett_result_list(5, FRAME_LEFT, 22, FRAME_LEFT + FRAME_WIDTH - 1, g_flow_chain_count, chain_line,
                     TK_JOIN_TOP | TK_JOIN_BOTTOM);
}

// Each edge is printed twice: its capacity from->to, and beside it its reverse capacity to->from.
// The loop also stops at NETT_EDGE_MAX whatever edge_count says.
int flowt_report_input(FILE *out, const FlowTextTask &task) {
    nett_report_header(out, "                        Maksymalny przepływ w sieci"_mz, task.node_count,
                       task.edge_count);
    MZ_FPRINTF(out, " Krawędź     Przepływ          Krawędź     Przepływ  \n");
    cm_report_rule(out, "", 52, "-\n");
    for (int i = 0; i < task.edge_count && i < NETT_EDGE_MAX; ++i) {
        const FlowTextEdge &e = task.edges[i];
        std::fprintf(out, " %2d - %2d %13.*f         %2d - %2d %13.*f \n", e.from, e.to, g_real_decimals, e.capacity,
                     e.to, e.from, g_real_decimals, e.reverse_capacity);
    }
    cm_report_rule(out, "", 52, "-\n\n\n");
    return nett_report_ok(out);
}

int flowt_report_result(FILE *out) {
    MZ_FPRINTF(out, "WYNIKI KOŃCOWE\n\n");
    // The chain column is at least as wide as the heading "Droga" (5 characters). With w=7 this
    // gives q1=1 and q2=1, so the heading is centred above the texts.
    const int w = std::max(longest_text(), 5);
    const int q1 = (w - 5) / 2, q2 = w - q1 - 5;
    MZ_FPRINTF(out, " %*sDroga%*s          Wielkość przepływu \n", q1, "", q2, "");
    cm_report_rule(out, "─"_mz, w + 29, "\n");
    for (int i = 0; i < g_flow_chain_count; ++i)
        std::fprintf(out, " %-*s             %13s   \n", w, g_flow_chains[i].text, g_flow_chains[i].amount);
    cm_report_rule(out, "─"_mz, w + 29, "\n\n");
    MZ_FPRINTF(out, "Maksymalny przepływ: %-13.*f\n\n\n", g_real_decimals, g_flow_total);
    return nett_report_ok(out);
}

// Runs four steps: the input report, the solve, the result screen and the result report. If the
// solve hits FLOWT_TOO_MANY_CHAINS, that step shows the limit to the student and returns 0.
int flowt_prog_solve(FlowTextTask &task) {
    g_solving = &task;
    static const NettSolveSteps steps = {
        [] { return flowt_report_input(g_main_stream, *g_solving); },
        [] {
            if (flowt_solve(*g_solving) == FLOWT_SOLVED) return 1;
            char text[TK_TEXT_BUFFER_SIZE];
            MZ_SNPRINTF(text, sizeof text, "Zadanie wymaga więcej niż %d dróg powiększających przepływ",
                        FLOWT_CHAIN_MAX);
            tk_message(text);
            return 0;
        },
        flowt_show_result,
        [] { return flowt_report_result(g_main_stream); },
    };
    return nett_solve(steps);
}
