// The graphic programs' methods, run as the final mode runs them, against
// answers found by trying everything on small random graphs: every cut for
// the flow, every simple path for the distances and the predecessors, every
// set of n - 1 edges for the spanning tree. Where the best answer is the
// only one, the method must find that very answer; where there are ties, it
// must find one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "netg_test_task.h"

namespace {

// ---------------------------------------------------------------------------
// Maximum flow.

// The edges' spare capacities once the method has pushed every chain.
std::vector<FlowResidual> run_flow(const NetworkTask &t, int *total) {
    std::vector<FlowResidual> res(NETG_EDGE_MAX);
    flowg_init_residuals(t, res.data());
    FlowgChain chain;
    *total = 0;
    for (int count = 0; flowg_find_chain(t, res.data(), &chain); ++count) {
        if (count > 20000) {
            ADD_FAILURE() << "the chains do not end";
            break;
        }
        const int amount = flowg_chain_amount(chain);
        int16_t after[FLOWG_STEP_MAX][2];
        for (int j = 0; j < chain.length; ++j)
            flowg_step_after(t, res.data(), chain, j, amount, &after[j][0], &after[j][1]);
        for (int j = 0; j < chain.length; ++j) {
            res[chain.edge[j]].residual = after[j][0];
            res[chain.edge[j]].reverse_residual = after[j][1];
        }
        *total += amount;
    }
    return res;
}

TEST(BruteForce, TheFlowSaturatesEverySmallestCut) {
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        const NetworkTask t = random_task(rng, 2 + round % 8, round % 3 != 0, round % 2 ? 999 : 4, true);
        int total = 0;
        const std::vector<FlowResidual> res = run_flow(t, &total);
        const SmallestSets cuts = smallest_cuts(t);
        EXPECT_EQ(cuts.value, total) << "round " << round;
        // A largest flow fills every edge that crosses a smallest cut away
        // from the source and leaves none flowing back across it.
        for (unsigned set : cuts.sets) {
            const auto in = [set](int v) { return ((set >> (v - 1)) & 1u) != 0; };
            for (int i = 0; i < t.edge_count; ++i) {
                const NetEdge &e = t.edges[i];
                if (in(e.from) && !in(e.to)) {
                    EXPECT_EQ(0, res[i].residual) << "round " << round << " edge " << i;
                }
                if (in(e.to) && !in(e.from)) {
                    EXPECT_EQ(0, res[i].reverse_residual) << "round " << round << " edge " << i;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Shortest paths.

int edge_length(const NetworkTask &t, int a, int b) {
    for (int i = 0; i < t.edge_count; ++i) {
        const NetEdge &e = t.edges[i];
        if ((e.from == a && e.to == b) || (e.from == b && e.to == a)) return e.value1;
    }
    return -1;
}

// For every vertex, every simple path from vertex 1 that reaches it with
// the smallest length: the length, and the vertices such a path comes from
// last.
struct Shortest {
    int length = -1;
    std::vector<int> last;
};

std::vector<Shortest> all_simple_paths(const NetworkTask &t) {
    const int n = t.vertex_count;
    std::vector<Shortest> best(n + 1);
    std::vector<bool> on_path(n + 1, false);
    std::function<void(int, int)> walk = [&](int v, int length) {
        on_path[v] = true;
        for (int w = 1; w <= n; ++w) {
            const int len = edge_length(t, v, w);
            if (len < 0 || on_path[w]) continue;
            Shortest &s = best[w];
            if (s.length < 0 || length + len < s.length) s = Shortest{length + len, {}};
            if (length + len == s.length && std::find(s.last.begin(), s.last.end(), v) == s.last.end())
                s.last.push_back(v);
            walk(w, length + len);
        }
        on_path[v] = false;
    };
    walk(1, 0);
    return best;
}

// 400 random connected graphs of 3 to 9 vertices, every other one with
// lengths 0 ... 2 (many ties and zero lengths), the others 0 ... 999.
template <class Check>
void on_random_graphs(unsigned seed, Check check) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 400; ++round)
        check(random_task(rng, 3 + round % 7, true, round % 2 ? 999 : 2, false), round);
}

TEST(BruteForce, EveryLabelIsTheShortestOfAllSimplePaths) {
    on_random_graphs(4, [](const NetworkTask &t, int round) {
        const int n = t.vertex_count;
        PathNode nodes[NETG_VERTEX_MAX + 1] = {};
        nodes[1].state = 2;
        int c = 1;
        for (int iteration = 1; iteration < n; ++iteration) {
            for (int i = 0; i < t.edge_count; ++i)
                if (pathg_proper(t, nodes, c, i)) nodes[pathg_offer(t, nodes, c, i).far].state = 1;
            c = pathg_candidate(nodes, n);
            ASSERT_NE(0, c);
            nodes[c].state = 2;
        }
        const std::vector<Shortest> best = all_simple_paths(t);
        for (int v = 2; v <= n; ++v) {
            EXPECT_EQ(best[v].length, nodes[v].distance) << "round " << round << " vertex " << v;
            // The predecessor is where some shortest path comes from last;
            // the only one where there is only one.
            const std::vector<int> &last = best[v].last;
            EXPECT_NE(last.end(), std::find(last.begin(), last.end(), nodes[v].predecessor))
                << "round " << round << " vertex " << v;
        }
    });
}

// ---------------------------------------------------------------------------
// Spanning tree.

// Every set of n - 1 edges that joins all the vertices: the smallest
// length and the sets (bit per edge) that have it.
SmallestSets lightest_trees(const NetworkTask &t) {
    const int n = t.vertex_count, m = t.edge_count;
    SmallestSets best;
    for (unsigned set = 0; set < (1u << m); ++set) {
        if (std::popcount(set) != n - 1) continue;
        std::vector<int> parent(n + 1);
        std::iota(parent.begin(), parent.end(), 0);
        const auto root = [&parent](int v) {
            while (parent[v] != v) v = parent[v];
            return v;
        };
        int joined = 0, sum = 0;
        for (int i = 0; i < m; ++i) {
            if (!((set >> i) & 1u)) continue;
            const int a = root(t.edges[i].from), b = root(t.edges[i].to);
            if (a != b) {
                parent[a] = b;
                ++joined;
            }
            sum += t.edges[i].value1;
        }
        if (joined == n - 1) best.offer(sum, set);
    }
    return best;
}

TEST(BruteForce, TheTreeIsALightestOfAllSpanningTrees) {
    on_random_graphs(5, [](const NetworkTask &t, int round) {
        const int n = t.vertex_count;
        int16_t in_tree[NETG_VERTEX_MAX + 1] = {0, 1};
        int16_t candidate[NETG_EDGE_MAX] = {};
        unsigned joined = 0;
        for (int count = 1; count < n; ++count) {
            treeg_candidates(t, in_tree, candidate);
            const int e = treeg_auto_choice(t, candidate);
            ASSERT_GE(e, 0);
            in_tree[t.edges[e].from] = in_tree[t.edges[e].to] = 1;
            joined |= 1u << e;
        }
        const SmallestSets trees = lightest_trees(t);
        EXPECT_NE(trees.sets.end(), std::find(trees.sets.begin(), trees.sets.end(), joined))
            << "round " << round << " length " << trees.value;
    });
}

}  // namespace
