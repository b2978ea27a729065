// The three solvers: small graphs worked by hand, and random graphs checked
// against independent methods written differently (Edmonds-Karp for the
// flow, Floyd-Warshall for the distances, Kruskal for the tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flowt.h"
#include "net_tasks.h"
#include "patht.h"
#include "textkit.h"
#include "treet.h"

namespace {

// ---- independent methods -------------------------------------------------

// Maximum flow by shortest augmenting paths over a capacity matrix: both
// directions of an edge are arcs of their own.
double edmonds_karp(const FlowTextTask &t) {
    // Node 1 is the source and node n the sink, as in the flow solver's chains.
    const int n = t.node_count;
    double cap[NETT_NODE_MAX + 1][NETT_NODE_MAX + 1] = {};
    for (int i = 0; i < t.edge_count; ++i) {
        // A row's capacity is an arc from its from node to its to node, and its reverse capacity
        // the arc back; += sums any pair given twice.
        cap[t.edges[i].from][t.edges[i].to] += t.edges[i].capacity;
        cap[t.edges[i].to][t.edges[i].from] += t.edges[i].reverse_capacity;
    }
    double flow = 0;
    for (;;) {
        // A parent of 0 marks a node not yet reached; the source gets -1, so it is never queued
        // again and the walk back from the sink stops at it.
        int parent[NETT_NODE_MAX + 1];
        std::fill(std::begin(parent), std::end(parent), 0);
        parent[1] = -1;
        std::vector<int> queue{1};
        // Breadth first from the source, stopping once the sink has a parent, so each augmenting
        // path has the fewest edges.
        for (size_t h = 0; h < queue.size() && parent[n] == 0; ++h)
            for (int w = 1; w <= n; ++w)
                if (parent[w] == 0 && cap[queue[h]][w] > 1e-9) {
                    parent[w] = queue[h];
                    queue.push_back(w);
                }
        // No path to the sink is left: the flow found so far is maximal.
        if (parent[n] == 0) return flow;
        double b = 1e300;
        // The bottleneck is the smallest residual on the path; 1e300 stands for no limit yet.
        for (int w = n; w != 1; w = parent[w]) b = std::min(b, cap[parent[w]][w]);
        // Taking b from each arc and giving it to the arc back lets a later path cancel flow sent
        // this way.
        for (int w = n; w != 1; w = parent[w]) {
            cap[parent[w]][w] -= b;
            cap[w][parent[w]] += b;
        }
        flow += b;
    }
}

// Only row 1 is returned: d[v] is the shortest distance from node 1 to v, and index 0 is unused.
std::vector<double> floyd_warshall(const PathTextTask &t) {
    const int n = t.node_count;
    const double inf = 1e300;
    // Unreached pairs stay at 1e300; two of them add to 2e300, which is still a finite double, so
    // the sums below stay comparable.
    std::vector<std::vector<double>> d(n + 1, std::vector<double>(n + 1, inf));
    for (int v = 1; v <= n; ++v) d[v][v] = 0;
    for (int i = 0; i < t.edge_count; ++i) {
        const NetTextEdge &e = t.edges[i];
        // Lengths have no direction, so both cells get the shorter of any lengths given for the
        // pair.
        d[e.from][e.to] = d[e.to][e.from] = std::min(d[e.from][e.to], e.length);
    }
    // The via node k must be the outermost loop so each pass allows paths through nodes 1..k only.
    for (int k = 1; k <= n; ++k)
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) d[a][b] = std::min(d[a][b], d[a][k] + d[k][b]);
    return d[1];
}

// Only the total weight is compared; std::sort may order equal lengths either way, which can
// change the tree but not its weight.
double kruskal(const PathTextTask &t) {
    std::vector<int> order(t.edge_count);
    for (int i = 0; i < t.edge_count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return t.edges[a].length < t.edges[b].length; });
    std::vector<int> root(t.node_count + 1);
    for (int v = 0; v <= t.node_count; ++v) root[v] = v;
    auto find = [&](int v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    double total = 0;
    for (int i : order) {
        const int a = find(t.edges[i].from), b = find(t.edges[i].to);
        if (a == b) continue;
        // Joining two distinct roots takes edge i into the tree; without it the edge would close a
        // cycle.
        root[a] = b;
        total += t.edges[i].length;
    }
    return total;
}

// The nodes of a chain or path text such as "1-3-2".
std::vector<int> nodes_of(const char *text) {
    std::vector<int> nodes;
    for (const char *p = text; *p;) {
        char *end = nullptr;
        nodes.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        // Skipping the '-' matters: strtol at "-3" of "1-3-2" would read minus three. An empty
        // text gives no nodes.
        p = *end == '-' ? end + 1 : end;
    }
    return nodes;
}

template <class Edge>
const Edge *edge_joining(const NetTextTask<Edge> &t, int a, int b) {
    // Either orientation matches, since rows are stored with from < to but paths run both ways;
    // the first matching row wins.
    for (int i = 0; i < t.edge_count; ++i)
        if ((t.edges[i].from == a && t.edges[i].to == b) || (t.edges[i].from == b && t.edges[i].to == a))
            return &t.edges[i];
    return nullptr;
}

class Solvers : public ::testing::Test {
protected:
    // The solvers print reals with g_real_decimals, a global other tests change, so each test
    // starts from width 7 and one decimal.
    void SetUp() override {
        g_real_width = 7;
        g_real_decimals = 1;
    }
};

// ---- maximum flow ---------------------------------------------------------

struct Chain {
    const char *text;
    double flow;
};

TEST_F(Solvers, MaximumFlowChainsWorkedByHand) {
    struct Case {
        const char *what;
        FlowTextTask task;
        std::vector<Chain> chains;
        double total;  // a minimum cut, found by hand
    } cases[] = {
        // Cut {1,2,3}|{4,5}: 2-4 (4) + 3-5 (5) = 9. The fourth chain runs
        // 3 -> 2 on the spare capacity of edge 2-3 against its direction.
        {"example network",
         flow_task(5, {{1, 2, 6, 0}, {1, 3, 4, 0}, {2, 3, 3, 3}, {2, 4, 4, 0}, {3, 5, 5, 0}, {4, 5, 6, 0}}),
         {{"1-2-3-5", 3}, {"1-2-4-5", 3}, {"1-3-5", 2}, {"1-3-2-4-5", 1}},
         9},
        {"an edge straight into the sink comes before earlier edges",
         flow_task(4, {{1, 2, 5, 0}, {1, 4, 5, 0}, {2, 4, 5, 0}}),
         {{"1-4", 5}, {"1-2-4", 5}},
         10},
        {"an edge is travelled to -> from on its reverse capacity alone",
         flow_task(6, {{1, 5, 4, 0}, {2, 5, 0, 4}, {2, 6, 4, 0}, {3, 4, 1, 1}, {4, 6, 1, 1}}),
         {{"1-5-2-6", 4}},
         4},
        {"a dead end does not lower the chain finally found",
         flow_task(5, {{1, 2, 10, 0}, {2, 3, 1, 0}, {2, 4, 10, 0}, {4, 5, 10, 0}}),
         {{"1-2-4-5", 10}},
         10},
        {"no capacity at all", flow_task(3, {{1, 2, 0, 0}, {2, 3, 0, 0}}), {}, 0},
        // 0.4 - 0.3 - 0.1 leaves 2.8e-17 on edge 1-2 in binary arithmetic;
        // a chain 1-2-3-4-5 of that much must not appear.
        {"decimal capacities leave no dust chain",
         flow_task(5, {{1, 2, 0.4, 0}, {2, 3, 1, 0}, {2, 5, 0.3, 0}, {3, 4, 1, 0}, {3, 5, 0.1, 0}, {4, 5, 1, 0}}),
         {{"1-2-5", 0.3}, {"1-2-3-5", 0.1}},
         0.4},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each chain must match text and amount in the order the solver found them.
        ASSERT_EQ(FLOWT_SOLVED, flowt_solve(c.task));
        ASSERT_EQ(static_cast<int>(c.chains.size()), g_flow_chain_count);
        for (int i = 0; i < g_flow_chain_count; ++i) {
            EXPECT_STREQ(c.chains[i].text, g_flow_chains[i].text);
            EXPECT_NEAR(c.chains[i].flow, g_flow_chains[i].flow, 1e-12);
        }
        EXPECT_NEAR(c.total, g_flow_total, 1e-12);
    }
}

TEST_F(Solvers, MaximumFlowEqualsAnIndependentMaximumFlowOnRandomGraphs) {
    // A fixed seed makes every run's 300 graphs the same.
    std::mt19937 rng(2026);
    for (int run = 0; run < 300; ++run) {
        FlowTextTask t = random_task<FlowTextEdge>(rng, [&](FlowTextEdge &e) {
            e.capacity = random_real(rng);
            e.reverse_capacity = rng() % 2 ? random_real(rng) : 0;
        });
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(FLOWT_SOLVED, flowt_solve(t));
        EXPECT_NEAR(edmonds_karp(t), g_flow_total, 1e-9);
        // Every chain leads from the source to the sink along edges,
        // visits no node twice, carries a real amount, and together the
        // chains make the total.
        double sum = 0;
        for (int i = 0; i < g_flow_chain_count; ++i) {
            const std::vector<int> nodes = nodes_of(g_flow_chains[i].text);
            ASSERT_GE(nodes.size(), 2u);
            EXPECT_EQ(1, nodes.front());
            EXPECT_EQ(t.node_count, nodes.back());
            // Each step of a chain must follow some edge of the task, in either direction.
            for (size_t k = 0; k + 1 < nodes.size(); ++k) EXPECT_NE(nullptr, edge_joining(t, nodes[k], nodes[k + 1]));
            std::vector<int> sorted = nodes;
            std::sort(sorted.begin(), sorted.end());
            // Sorted, any node visited twice would stand next to itself; adjacent_find reaching
            // the end means none does.
            EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()));
            // Random reals have at most one decimal, so any true chain carries at least 0.1;
            // leftover binary dust lies far below 0.05.
            EXPECT_GT(g_flow_chains[i].flow, 0.05);  // at least half a unit of the first decimal
            sum += g_flow_chains[i].flow;
        }
        EXPECT_NEAR(g_flow_total, sum, 1e-9);
    }
}

// ---- shortest paths -------------------------------------------------------

TEST_F(Solvers, ShortestPathsWorkedByHand) {
    struct Line {
        const char *text;
        double distance;
    };
    struct Case {
        const char *what;
        PathTextTask task;
        std::vector<Line> lines;  // nodes 2..n
    } cases[] = {
        {"example network",
         length_task(6, {{1, 2, 7}, {1, 3, 9}, {1, 6, 14}, {2, 3, 10}, {2, 4, 15}, {3, 4, 11}, {3, 6, 2}, {4, 5, 6}, {5, 6, 9}}),
         {{"1-2", 7}, {"1-3", 9}, {"1-3-4", 20}, {"1-3-6-5", 20}, {"1-3-6", 11}}},
        // 2 and 3 are both at 1: 2, the lower, is made permanent first and
        // labels 4 with 3; the equal offer from 3 does not replace it.
        {"an equal path keeps the earlier predecessor",
         length_task(4, {{1, 2, 1}, {1, 3, 1}, {2, 4, 2}, {3, 4, 2}}),
         {{"1-2", 1}, {"1-3", 1}, {"1-2-4", 3}}},
        // 0.1 + 0.7 is 0.7999999999999999 in binary: still equal to 0.8.
        {"an equal path in decimals keeps the earlier predecessor",
         length_task(3, {{1, 2, 0.1}, {1, 3, 0.8}, {2, 3, 0.7}}),
         {{"1-2", 0.1}, {"1-3", 0.8}}},
        {"an edge of length 0", length_task(3, {{1, 2, 0}, {2, 3, 5}}), {{"1-2", 0}, {"1-2-3", 5}}},
        {"an edge stored 2-5 serves a path 5 -> 2",
         length_task(5, {{1, 2, 5}, {1, 5, 1}, {2, 5, 1}, {3, 4, 1}, {4, 5, 1}}),
         {{"1-5-2", 2}, {"1-5-4-3", 3}, {"1-5-4", 2}, {"1-5", 1}}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        patht_solve(c.task);
        ASSERT_EQ(static_cast<int>(c.lines.size()), g_path_line_count);
        for (int i = 0; i < g_path_line_count; ++i) {
            EXPECT_EQ(i + 2, std::atoi(g_path_lines[i].label));
            EXPECT_STREQ(c.lines[i].text, g_path_lines[i].text);
            EXPECT_NEAR(c.lines[i].distance, g_path_nodes[i + 2].distance, 1e-12);
            // The printed distance has one decimal, so it may differ from the exact one by half a
            // unit, 0.05.
            EXPECT_NEAR(c.lines[i].distance, std::atof(g_path_lines[i].distance), 0.05);
        }
    }
}

TEST_F(Solvers, ShortestPathsAgreeWithFloydWarshallOnRandomGraphs) {
    std::mt19937 rng(1981);
    for (int run = 0; run < 300; ++run) {
        PathTextTask t = random_task<NetTextEdge>(rng, [&](NetTextEdge &e) { e.length = random_real(rng); });
        SCOPED_TRACE("run " + std::to_string(run));
        patht_solve(t);
        const std::vector<double> d = floyd_warshall(t);
        // Random tasks are connected, so each of nodes 2..n gets a line, n - 1 in all.
        ASSERT_EQ(t.node_count - 1, g_path_line_count);
        for (int v = 2; v <= t.node_count; ++v) {
            const PathTextLine &line = g_path_lines[v - 2];
            EXPECT_NEAR(d[v], g_path_nodes[v].distance, 1e-9);
            // The path shown is a path of that length from node 1 to v.
            const std::vector<int> nodes = nodes_of(line.text);
            ASSERT_FALSE(nodes.empty());
            EXPECT_EQ(1, nodes.front());
            EXPECT_EQ(v, nodes.back());
            double length = 0;
            for (size_t k = 0; k + 1 < nodes.size(); ++k) {
                const NetTextEdge *e = edge_joining(t, nodes[k], nodes[k + 1]);
                ASSERT_NE(nullptr, e);
                length += e->length;
            }
            // The lengths along the shown path must add up to the shortest distance, so the
            // predecessors form a true shortest path.
            EXPECT_NEAR(d[v], length, 1e-9);
        }
    }
}

// ---- minimum spanning tree --------------------------------------------------

TEST_F(Solvers, SpanningTreesWorkedByHand) {
    struct Case {
        const char *what;
        PathTextTask task;
        std::vector<LengthRow> tree;  // in (from, to) order
        double total;
    } cases[] = {
        // Joins 1-3, then 3-2 (1.75 ties 1-3 no longer: 1-3 is inside),
        // then 2-4 ahead of 3-4 of the same length, then 4-5.
        {"ties go by table order",
         length_task(5, {{1, 2, 2.5}, {1, 3, 1.75}, {2, 3, 1.75}, {2, 4, 3.2}, {3, 4, 3.2}, {3, 5, 4.05}, {4, 5, 0.6}}),
         {{1, 3, 1.75}, {2, 3, 1.75}, {2, 4, 3.2}, {4, 5, 0.6}},
         7.3},
        // Joined in the order 1-2, 1-3, 3-6, 6-5, 5-4; listed by nodes.
        {"the tree is listed by its nodes, not by when edges joined",
         length_task(6, {{1, 2, 7}, {1, 3, 9}, {1, 6, 14}, {2, 3, 10}, {2, 4, 15}, {3, 4, 11}, {3, 6, 2}, {4, 5, 6}, {5, 6, 9}}),
         {{1, 2, 7}, {1, 3, 9}, {3, 6, 2}, {4, 5, 6}, {5, 6, 9}},
         33},
        {"edges of length 0 are taken at their turn",
         length_task(3, {{1, 2, 2}, {1, 3, 0}, {2, 3, 0}}),
         {{1, 3, 0}, {2, 3, 0}},
         0},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        treet_solve(c.task);
        ASSERT_EQ(static_cast<int>(c.tree.size()), g_tree_edge_count);
        for (int i = 0; i < g_tree_edge_count; ++i) {
            EXPECT_EQ(c.tree[i].from, g_tree_edges[i].from);
            EXPECT_EQ(c.tree[i].to, g_tree_edges[i].to);
            EXPECT_DOUBLE_EQ(c.tree[i].length, g_tree_edges[i].length);
        }
        EXPECT_NEAR(c.total, g_tree_total, 1e-12);
    }
}

TEST_F(Solvers, SpanningTreeWeighsWhatKruskalsTreeWeighsOnRandomGraphs) {
    std::mt19937 rng(1930);
    for (int run = 0; run < 300; ++run) {
        PathTextTask t = random_task<NetTextEdge>(rng, [&](NetTextEdge &e) { e.length = random_real(rng); });
        SCOPED_TRACE("run " + std::to_string(run));
        treet_solve(t);
        ASSERT_EQ(t.node_count - 1, g_tree_edge_count);
        // A different tree may be picked on ties, but every minimum spanning tree weighs the same.
        EXPECT_NEAR(kruskal(t), g_tree_total, 1e-9);
        // n - 1 edges of the task that join every node: a spanning tree.
        std::vector<int> root(t.node_count + 1);
        for (int v = 0; v <= t.node_count; ++v) root[v] = v;
        auto find = [&](int v) {
            while (root[v] != v) v = root[v];
            return v;
        };
        for (int i = 0; i < g_tree_edge_count; ++i) {
            const TreeTextEdge &e = g_tree_edges[i];
            EXPECT_LT(e.from, e.to);
            ASSERT_NE(nullptr, edge_joining(t, e.from, e.to));
            // The two ends must lie in different parts before joining: n - 1 edges without a cycle
            // join all n nodes.
            EXPECT_NE(find(e.from), find(e.to));
            root[find(e.from)] = find(e.to);
            if (i > 0) {
                const TreeTextEdge &p = g_tree_edges[i - 1];
                // Strictly increasing (from, to) pairs also rule out any edge listed twice.
                EXPECT_TRUE(p.from < e.from || (p.from == e.from && p.to < e.to));
            }
        }
    }
}

}  // namespace
