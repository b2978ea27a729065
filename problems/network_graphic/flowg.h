// Maximum flow from vertex 1 (the source) to the last vertex (the sink) by
// augmenting chains, with every step of the student checked: the chain he
// builds by pointing, its amount and the new spare capacities of its edges.
#pragma once
#include <cstdint>

#include "netg.h"

extern FlowResidual g_flow_residuals[NETG_EDGE_MAX];
// The chain being pushed, and the one the program's own search found.
extern FlowgChain g_current_chain, g_found_chain;
extern int16_t g_flow_amount;     // the current chain's amount
extern int16_t g_max_flow;        // the amounts pushed so far
extern int16_t g_flow_iteration;

// The chains listed in the result; later ones are pushed and counted but
// not listed.
constexpr int FLOWG_KEPT_MAX = 19;
struct FlowKeptChain {
    char text[20];  // "1-3-5"
    int16_t amount;
};
extern FlowKeptChain g_kept_chains[FLOWG_KEPT_MAX];
extern int16_t g_kept_chain_count;

// The solve of maxflow_graphic: 1 with the result, 0 when the student gave
// up in the solve-mode menu.
int flowg_solve();

void flowg_mark_source_sink();
// 0 given up, 1 no further chain, 2 a chain to push.
int flowg_build_chain();
NetgPick flowg_pick_vertex_or_edge();
void flowg_show_chain_steps(int first, int last, int highlight, int flow_highlight);
void flowg_draw_edge_flow(int edge, int vertex, int highlight);
void flowg_show_candidates(int highlight);
int flowg_ask_amount();
int flowg_update_capacities();
void flowg_show_result();
void flowg_report_header();
void flowg_report_iteration();
void flowg_report_update();
void flowg_report_result();
