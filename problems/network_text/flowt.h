// Maximum flow from node 1 (the source) to the last node (the sink) by
// augmenting chains: a chain of edges with spare capacity from the source
// to the sink is found, its bottleneck pushed through it, and again, until
// no such chain is left.
#pragma once
#include <cstdio>

#include "nett_task.h"

// The chains a solve may find. A task that needs more is refused rather
// than listed in part: with the tolerance every chain carries at least half
// a unit of the task's last decimal, so the count is finite, but a
// pathological task could still take very long.
constexpr int FLOWT_CHAIN_MAX = 10000;
constexpr int FLOWT_TEXT_SIZE = 51;    // a chain through all 20 nodes: 50 characters
constexpr int FLOWT_AMOUNT_SIZE = 17;

struct FlowChain {
    char text[FLOWT_TEXT_SIZE];      // the nodes joined by "-", e.g. 1-4-7
    char amount[FLOWT_AMOUNT_SIZE];  // the flow pushed, "%13.*f" with the task's decimals
    double flow;                     // the same, unrounded
};

extern FlowChain g_flow_chains[FLOWT_CHAIN_MAX];
extern int g_flow_chain_count;
extern double g_flow_total;  // the sum of every chain's flow

enum FlowtOutcome {
    FLOWT_SOLVED = 1,
    FLOWT_TOO_MANY_CHAINS = 0,  // FLOWT_CHAIN_MAX chains did not exhaust the task
};

// Fills the chain list and the total from the task's capacities (the
// edges' residuals and marks are the solver's work).
FlowtOutcome flowt_solve(FlowTextTask &task);

// The report: head and input data, and the final results, into `out`;
// each returns 1 when everything reached the file.
int flowt_report_input(FILE *out, const FlowTextTask &task);
int flowt_report_result(FILE *out);

// The result screen of the last solve; waits for the student.
void flowt_show_result();

// The solve hook's whole sequence over the task (the report goes to the
// trace file the shell has opened).
int flowt_prog_solve(FlowTextTask &task);
