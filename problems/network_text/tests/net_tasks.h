// Building small tasks for the tests, and random valid ones for checks
// against independent solutions.
#pragma once
#include <initializer_list>
#include <random>

#include "nett_editor.h"
#include "nett_task.h"

struct FlowRow {
    int from, to;
    double capacity, reverse_capacity;
};
struct LengthRow {
    int from, to;
    double length;
};

inline FlowTextTask flow_task(int n, std::initializer_list<FlowRow> edges) {
    FlowTextTask t{};
    t.node_count = static_cast<int16_t>(n);
    for (const FlowRow &s : edges) {
        FlowTextEdge &e = t.edges[t.edge_count++];
        e.from = static_cast<int16_t>(s.from);
        e.to = static_cast<int16_t>(s.to);
        e.capacity = s.capacity;
        e.reverse_capacity = s.reverse_capacity;
    }
    return t;
}

inline PathTextTask length_task(int n, std::initializer_list<LengthRow> edges) {
    PathTextTask t{};
    t.node_count = static_cast<int16_t>(n);
    for (const LengthRow &s : edges) {
        NetTextEdge &e = t.edges[t.edge_count++];
        e.from = static_cast<int16_t>(s.from);
        e.to = static_cast<int16_t>(s.to);
        e.length = s.length;
    }
    return t;
}

// A connected graph of 2..20 nodes and at most 50 edges, no pair joined
// twice, every edge from < to and the table sorted, as a valid task is.
// Reals are whole numbers or have one decimal, some of them 0.
template <class Edge, class Fill>
NetTextTask<Edge> random_task(std::mt19937 &rng, Fill fill) {
    NetTextTask<Edge> t{};
    const int n = 2 + static_cast<int>(rng() % (NETT_NODE_MAX - 1));
    t.node_count = static_cast<int16_t>(n);
    bool joined[NETT_NODE_MAX + 1][NETT_NODE_MAX + 1] = {};
    auto add = [&](int a, int b) {
        if (a == b || joined[a][b] || t.edge_count >= NETT_EDGE_MAX) return;
        joined[a][b] = joined[b][a] = true;
        Edge &e = t.edges[t.edge_count++];
        e.from = static_cast<int16_t>(a);
        e.to = static_cast<int16_t>(b);
        fill(e);
    };
    for (int v = 2; v <= n; ++v) add(1 + static_cast<int>(rng() % (v - 1)), v);  // a spanning tree first
    const int extra = static_cast<int>(rng() % (NETT_EDGE_MAX - t.edge_count + 1));
    for (int i = 0; i < extra * 3 && t.edge_count < NETT_EDGE_MAX; ++i)
        add(1 + static_cast<int>(rng() % n), 1 + static_cast<int>(rng() % n));
    nett_sort_edges(t);
    return t;
}

// A real of the kind a student types: whole or with one decimal, now and
// then 0.
inline double random_real(std::mt19937 &rng) {
    switch (rng() % 5) {
    case 0: return 0;
    case 1: return static_cast<double>(rng() % 100) / 10;
    default: return static_cast<double>(1 + rng() % 20);
    }
}
