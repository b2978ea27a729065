// The minimum spanning tree by Prim's method, grown from node 1.
#pragma once
#include <cstdint>
#include <cstdio>

#include "nett_task.h"

struct TreeTextEdge {
    int16_t from;
    int16_t to;
    double length;
};

extern bool g_tree_member[NETT_NODE_MAX + 1];           // node in the tree, by node 1..n
extern TreeTextEdge g_tree_edges[NETT_NODE_MAX - 1];   // in (from, to) order after a solve
extern int16_t g_tree_edge_count;                      // n - 1 after a solve
extern double g_tree_total;                            // the sum of the tree's lengths

// Builds the tree list and the total, then sorts the list.
void treet_solve(const PathTextTask &task);
// Makes from < to in every tree edge and sorts them by (from, to).
void treet_sort_tree();

int treet_report_input(FILE *out, const PathTextTask &task);
int treet_report_result(FILE *out);
void treet_show_result();
int treet_prog_solve(PathTextTask &task);
