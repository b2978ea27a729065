// Tasks for the tests: the vertex count and the edges in table order, and
// random graphs of the programs' sizes.
#pragma once
#include <random>
#include <utility>
#include <vector>

#include "netg_method.h"

struct TestEdge {
    int from, to, value1, value2;
};

inline NetworkTask make_task(int n, const std::vector<TestEdge> &edges) {
    NetworkTask t;
    netg_clear(t);
    t.vertex_count = static_cast<int16_t>(n);
    t.edge_count = static_cast<int16_t>(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        NetEdge &e = t.edges[i];
        e.from = static_cast<int16_t>(edges[i].from);
        e.to = static_cast<int16_t>(edges[i].to);
        e.value1 = static_cast<int16_t>(edges[i].value1);
        e.value2 = static_cast<int16_t>(edges[i].value2);
    }
    return t;
}

// A random graph of n vertices with up to 15 edges, each pair at most once,
// from < to and in (from, to) order as the editor leaves it. With
// `connected` every vertex is reached from vertex 1 (a random tree first).
// Values are drawn from 0 ... max_value; a small range makes ties common.
inline NetworkTask random_task(std::mt19937 &rng, int n, bool connected, int max_value, bool two_values) {
    auto value = [&] { return static_cast<int>(rng() % static_cast<unsigned>(max_value + 1)); };
    std::vector<std::pair<int, int>> pairs;
    if (connected)
        for (int v = 2; v <= n; ++v) pairs.emplace_back(static_cast<int>(1 + rng() % static_cast<unsigned>(v - 1)), v);
    const int most = std::min(n * (n - 1) / 2, NETG_EDGE_MAX);
    const int wanted = static_cast<int>(pairs.size()) +
                       static_cast<int>(rng() % static_cast<unsigned>(most - static_cast<int>(pairs.size()) + 1));
    while (static_cast<int>(pairs.size()) < wanted) {
        int a = static_cast<int>(1 + rng() % static_cast<unsigned>(n)), b = static_cast<int>(1 + rng() % static_cast<unsigned>(n));
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        bool known = false;
        for (const auto &p : pairs) known = known || p == std::make_pair(a, b);
        if (!known) pairs.emplace_back(a, b);
    }
    std::vector<TestEdge> edges;
    for (const auto &p : pairs) edges.push_back({p.first, p.second, value(), two_values ? value() : 0});
    NetworkTask t = make_task(n, edges);
    netg_sort_edges(t);
    return t;
}

// The smallest of the values offered and the sets (bit masks) that have it.
struct SmallestSets {
    int value = -1;  // none offered yet
    std::vector<unsigned> sets;

    void offer(int v, unsigned set) {
        if (value < 0 || v < value) {
            value = v;
            sets.clear();
        }
        if (v == value) sets.push_back(set);
    }
};

// Every cut between the source (vertex 1) and the sink (vertex n) tried:
// the smallest capacity and the vertex sets on the source's side (bit
// v - 1 for vertex v) that give it.
inline SmallestSets smallest_cuts(const NetworkTask &t) {
    const int n = t.vertex_count;
    SmallestSets best;
    for (unsigned set = 0; set < (1u << n); ++set) {
        const auto in = [set](int v) { return ((set >> (v - 1)) & 1u) != 0; };
        if (!in(1) || in(n)) continue;
        int cut = 0;
        for (int i = 0; i < t.edge_count; ++i) {
            const NetEdge &e = t.edges[i];
            if (in(e.from) && !in(e.to)) cut += e.value1;
            if (in(e.to) && !in(e.from)) cut += e.value2;
        }
        best.offer(cut, set);
    }
    return best;
}
