// The task of the three text network programs: an undirected graph of
// numbered nodes joined by edges, one table row per edge. The maximum-flow
// program gives each edge a capacity in either direction, the shortest-path
// and spanning-tree programs one length. Everything that edits, checks,
// stores or reports a task is written once over both edge records; the
// records differ only in their reals, reached through nett_real.
#pragma once
#include <cstdint>

#include "cm_taskfile.h"
#include "cm_tolerance.h"

constexpr int NETT_NODE_MAX = 20;
constexpr int NETT_EDGE_MAX = 50;

// An edge of the maximum-flow program. The work fields belong to the
// solver; the editor never copies, stores or shows them.
struct FlowTextEdge {
    int16_t from;              // first node, 1..n; 0 while the row is empty
    int16_t to;                // second node, 1..n; 0 while empty
    double capacity;           // from -> to, at least 0
    double reverse_capacity;   // to -> from, at least 0
    double residual;           // spare capacity from -> to
    double reverse_residual;   // spare capacity to -> from
    int16_t usable;            // the chain search may step from -> to
    int16_t reverse_usable;    // ... and to -> from
};

// An edge of the shortest-path and spanning-tree programs.
struct NetTextEdge {
    int16_t from;
    int16_t to;
    double length;  // at least 0
};

template <class Edge>
struct NetTextTask {
    int16_t node_count;  // 1..20; 0 after clearing
    int16_t edge_count;  // 0..50
    Edge edges[NETT_EDGE_MAX];
};

using FlowTextTask = NetTextTask<FlowTextEdge>;
using PathTextTask = NetTextTask<NetTextEdge>;

// The reals of an edge as the editor, the files and the reports see them:
// capacity and reverse capacity, or the length alone.
template <class Edge>
inline constexpr int nett_reals = 0;
template <>
inline constexpr int nett_reals<FlowTextEdge> = 2;
template <>
inline constexpr int nett_reals<NetTextEdge> = 1;

// The largest task file: two counts, then each edge's nodes and values.
template <class Edge>
inline constexpr unsigned long long nett_task_file_max = cm_task_file_max(2 + NETT_EDGE_MAX * (2 + nett_reals<Edge>));

inline double &nett_real(FlowTextEdge &e, int k) { return k == 0 ? e.capacity : e.reverse_capacity; }
inline double nett_real(const FlowTextEdge &e, int k) { return k == 0 ? e.capacity : e.reverse_capacity; }
inline double &nett_real(NetTextEdge &e, int) { return e.length; }
inline double nett_real(const NetTextEdge &e, int) { return e.length; }

// Table rows offered for n nodes: one per pair of nodes, at most 50.
inline int nett_edge_rows(int node_count) {
    const int pairs = node_count > 1 ? node_count * (node_count - 1) / 2 : 0;
    return pairs < NETT_EDGE_MAX ? pairs : NETT_EDGE_MAX;
}

// A row nobody has written in: no nodes and every real 0 (-0 included).
template <class Edge>
bool nett_edge_empty(const Edge &e) {
    if (e.from != 0 || e.to != 0) return false;
    for (int k = 0; k < nett_reals<Edge>; ++k)
        if (nett_real(e, k) != 0) return false;
    return true;
}

// Half a unit of the last significant decimal of the task's reals: anything
// closer to another value than this is that value.
template <class Edge>
double nett_tolerance(const NetTextTask<Edge> &task) {
    double values[NETT_EDGE_MAX * 2];
    int n = 0;
    for (int i = 0; i < task.edge_count && i < NETT_EDGE_MAX; ++i)
        for (int k = 0; k < nett_reals<Edge>; ++k) values[n++] = nett_real(task.edges[i], k);
    return cm_decimal_tolerance(values, n);
}
