/*
 * Builds a minimum spanning tree by Prim's method from node 1 over the task's edge table and keeps
 * it in the shared tree globals: a membership flag for each node, the tree's edge list, its count
 * and its total length. Each round scans every edge for the shortest one with exactly one end in
 * the tree and joins its other end. When no such edge exists, the list ends early. The edges are
 * then turned so that from < to and sorted by (from, to) for the screen and the report.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "treet.h"

bool g_tree_member[NETT_NODE_MAX + 1];
TreeTextEdge g_tree_edges[NETT_NODE_MAX - 1];
int16_t g_tree_edge_count = 0;
double g_tree_total = 0;

void treet_solve(const PathTextTask &task) {
    // Clamping keeps every node index inside g_tree_member; edges whose ends fall outside 1..n are
    // skipped below.
    const int n = std::clamp<int>(task.node_count, 0, NETT_NODE_MAX);
    const double tolerance = nett_tolerance(task);
    std::fill(std::begin(g_tree_member), std::end(g_tree_member), false);
    g_tree_edge_count = 0;
    g_tree_total = 0;
    // With no nodes everything stays empty; with one node the loop does no rounds and the total is
    // 0.
    if (n < 1) return;
    g_tree_member[1] = true;

    // Each round joins one node; a tree of n nodes has n - 1 edges.
    while (g_tree_edge_count < n - 1) {
        int chosen = -1;
        for (int i = 0; i < task.edge_count; ++i) {
            const NetTextEdge &e = task.edges[i];
            if (e.from < 1 || e.from > n || e.to < 1 || e.to > n) continue;
            // Both ends in the tree, or both outside it, means the edge does not cross the cut.
            if (g_tree_member[e.from] == g_tree_member[e.to]) continue;
            // Among the shortest candidates the first in table order wins.
            if (chosen < 0 || e.length < task.edges[chosen].length - tolerance) chosen = i;
        }
        // No crossing edge means the graph is disconnected, and the tree keeps fewer than n - 1
        // edges.
        if (chosen < 0) break;
        const NetTextEdge &e = task.edges[chosen];
        TreeTextEdge &t = g_tree_edges[g_tree_edge_count++];
        // from is the end already in the tree and to the node just joined.
        t.from = g_tree_member[e.from] ? e.from : e.to;
        t.to = g_tree_member[e.from] ? e.to : e.from;
        t.length = e.length;
        g_tree_member[e.from] = g_tree_member[e.to] = true;
    }
    for (int i = 0; i < g_tree_edge_count; ++i) g_tree_total += g_tree_edges[i].length;
    treet_sort_tree();
}

void treet_sort_tree() {
    const int m = g_tree_edge_count;
    for (int i = 0; i < m; ++i)
        if (g_tree_edges[i].from > g_tree_edges[i].to) std::swap(g_tree_edges[i].from, g_tree_edges[i].to);
    // Bubble sort by (from, to): each pass carries the largest remaining edge to index j.
    for (int j = m - 1; j >= 0; --j)
        for (int i = 0; i < j; ++i) {
            const TreeTextEdge &a = g_tree_edges[i], &b = g_tree_edges[i + 1];
            if (a.from > b.from || (a.from == b.from && a.to > b.to)) std::swap(g_tree_edges[i], g_tree_edges[i + 1]);
        }
}
