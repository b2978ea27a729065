// The graphic programs' methods, run as the final mode runs them, against
// the text programs' solvers on the same random graphs. Those are separate
// code over other records (reals with a tolerance, run to completion) but
// follow the same rules of order and ties, so chains, labels and trees must
// come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "flowt.h"
#include "netg_test_task.h"
#include "patht.h"
#include "treet.h"

namespace {

// Resets the text task to a value-initialised one, then copies only the vertex count (as
// node_count), the edge count and each edge's endpoints in table order. Each test fills in the
// values its text solver reads.
template <class Task>
void copy_shape(const NetworkTask &t, Task &text) {
    text = Task{};
    text.node_count = t.vertex_count;
    text.edge_count = t.edge_count;
    for (int i = 0; i < t.edge_count; ++i) {
        text.edges[i].from = t.edges[i].from;
        text.edges[i].to = t.edges[i].to;
    }
}

TEST(AgainstText, MaximumFlowPushesTheSameChains) {
    std::mt19937 rng(99);
    // Reused every round; copy_shape clears it before each graph is copied in.
    static FlowTextTask text;
    for (int round = 0; round < 400; ++round) {
        // n cycles through 2 to 9. Every third round may be disconnected. Odd rounds draw
        // capacities from 0 to 999, even rounds from 0 to 4 for many ties, and each edge gets a
        // capacity in both directions.
        const NetworkTask t = random_task(rng, 2 + round % 8, round % 3 != 0, round % 2 ? 999 : 4, true);
        copy_shape(t, text);
        for (int i = 0; i < t.edge_count; ++i) {
            text.edges[i].capacity = t.edges[i].value1;
            text.edges[i].reverse_capacity = t.edges[i].value2;
        }
        // The loop below compares against g_flow_chains, g_flow_chain_count and g_flow_total as
        // they stand after this call.
        ASSERT_EQ(FLOWT_SOLVED, flowt_solve(text));

        FlowResidual res[NETG_EDGE_MAX];
        flowg_init_residuals(t, res);
        FlowgChain chain;
        int count = 0, total = 0;
        while (flowg_find_chain(t, res, &chain)) {
            const int amount = flowg_chain_amount(chain);
            int16_t after[FLOWG_STEP_MAX][2];
            // Every step's new spare capacities are worked out from res as it stands, and only
            // then written back in a second pass.
            for (int j = 0; j < chain.length; ++j) flowg_step_after(t, res, chain, j, amount, &after[j][0], &after[j][1]);
            for (int j = 0; j < chain.length; ++j) {
                res[chain.edge[j]].residual = after[j][0];
                res[chain.edge[j]].reverse_residual = after[j][1];
            }
            char chain_text[32];
            flowg_chain_text(chain, chain_text, sizeof chain_text);
            // Stops the round before g_flow_chains is read past the count the text solver gave.
            ASSERT_LT(count, g_flow_chain_count) << "round " << round;
            EXPECT_STREQ(g_flow_chains[count].text, chain_text) << "round " << round << " chain " << count;
            EXPECT_EQ(g_flow_chains[count].flow, amount) << "round " << round << " chain " << count;
            ++count;
            total += amount;
        }
        EXPECT_EQ(g_flow_chain_count, count) << "round " << round;
        EXPECT_EQ(g_flow_total, total) << "round " << round;
    }
}

TEST(AgainstText, ShortestPathsGiveTheSameLabels) {
    std::mt19937 rng(4);
    static PathTextTask text;
    for (int round = 0; round < 400; ++round) {
        const int n = 3 + round % 7;
        // Connected graphs of 3 to 9 vertices. Odd rounds draw lengths from 0 to 999, even rounds
        // from 0 to 2, so ties and zero lengths are common.
        const NetworkTask t = random_task(rng, n, true, round % 2 ? 999 : 2, false);
        copy_shape(t, text);
        for (int i = 0; i < t.edge_count; ++i) text.edges[i].length = t.edges[i].value1;
        patht_solve(text);

        PathNode nodes[NETG_VERTEX_MAX + 1] = {};
        // Vertex 1 starts permanent (state 2), and its distance stays 0 from the zeroing; c is the
        // vertex made permanent last.
        nodes[1].state = 2;
        int c = 1;
        // n - 1 rounds of relaxing the edges from c, marking each offered far end temporary (state
        // 1), then making the next candidate permanent. A connected graph always has one, so 0
        // fails the test. Paths are not built, because only distances and predecessors are
        // compared.
        for (int iteration = 1; iteration < n; ++iteration) {
            for (int i = 0; i < t.edge_count; ++i)
                if (pathg_proper(t, nodes, c, i)) nodes[pathg_offer(t, nodes, c, i).far].state = 1;
            c = pathg_candidate(nodes, n);
            ASSERT_NE(0, c);
            nodes[c].state = 2;
        }
        for (int v = 2; v <= n; ++v) {
            EXPECT_EQ(g_path_nodes[v].distance, nodes[v].distance) << "round " << round << " vertex " << v;
            EXPECT_EQ(g_path_nodes[v].predecessor, nodes[v].predecessor) << "round " << round << " vertex " << v;
        }
    }
}

TEST(AgainstText, SpanningTreesJoinTheSameEdges) {
    std::mt19937 rng(5);
    static PathTextTask text;
    for (int round = 0; round < 400; ++round) {
        const int n = 3 + round % 7;
        const NetworkTask t = random_task(rng, n, true, round % 2 ? 999 : 2, false);
        copy_shape(t, text);
        for (int i = 0; i < t.edge_count; ++i) text.edges[i].length = t.edges[i].value1;
        treet_solve(text);

        // Index 0 is unused; the tree starts from vertex 1.
        int16_t in_tree[NETG_VERTEX_MAX + 1] = {0, 1};
        int16_t candidate[NETG_EDGE_MAX] = {};
        std::vector<std::pair<int, int>> joined;
        int total = 0;
        for (int count = 1; count < n; ++count) {
            treeg_candidates(t, in_tree, candidate);
            const int e = treeg_auto_choice(t, candidate);
            ASSERT_GE(e, 0);
            in_tree[t.edges[e].from] = in_tree[t.edges[e].to] = 1;
            joined.emplace_back(t.edges[e].from, t.edges[e].to);
            total += t.edges[e].value1;
        }
        // Sorted by (from, to) before comparing, so g_tree_edges must be listed in that order,
        // whatever order the edges were joined in.
        std::sort(joined.begin(), joined.end());
        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < g_tree_edge_count; ++i) expected.emplace_back(g_tree_edges[i].from, g_tree_edges[i].to);
        EXPECT_EQ(expected, joined) << "round " << round;
        EXPECT_EQ(g_tree_total, total) << "round " << round;
    }
}

}  // namespace
