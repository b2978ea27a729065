// The three methods' steps, run as the solve dialogues run them in the
// final mode, against independent graph algorithms on random graphs (the
// maximum flow against the smallest cut found by trying every cut, the
// distances against Floyd and Warshall's, the tree's length against
// Kruskal's), and the rules for ties that the student may decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "netg_test_task.h"

namespace {

// ---------------------------------------------------------------------------
// Maximum flow.

struct FlowRun {
    int total = 0;
    std::vector<std::string> chains;
    std::vector<int> amounts;
};

FlowRun run_flow(const NetworkTask &t) {
    FlowRun run;
    FlowResidual res[NETG_EDGE_MAX];
    flowg_init_residuals(t, res);
    FlowgChain chain;
    while (flowg_find_chain(t, res, &chain)) {
        // A chain is simple, runs from the source to the sink, and its
        // spare capacities are those of the edges in the direction of travel.
        EXPECT_EQ(1, chain.vertex[0]);
        EXPECT_EQ(t.vertex_count, chain.vertex[chain.length]);
        for (int j = 0; j < chain.length; ++j) {
            const NetEdge &e = t.edges[chain.edge[j]];
            const bool forward = e.from == chain.vertex[j];
            EXPECT_EQ(forward ? e.to : e.from, chain.vertex[j + 1]);
            EXPECT_EQ(forward ? res[chain.edge[j]].residual : res[chain.edge[j]].reverse_residual, chain.spare[j]);
            for (int k = 0; k < j; ++k) EXPECT_NE(chain.vertex[k], chain.vertex[j + 1]);
        }
        const int amount = flowg_chain_amount(chain);
        EXPECT_GE(amount, 1);
        int16_t after[FLOWG_STEP_MAX][2];
        for (int j = 0; j < chain.length; ++j)
            flowg_step_after(t, res, chain, j, amount, &after[j][0], &after[j][1]);
        for (int j = 0; j < chain.length; ++j) {
            res[chain.edge[j]].residual = after[j][0];
            res[chain.edge[j]].reverse_residual = after[j][1];
        }
        char text[32];
        flowg_chain_text(chain, text, sizeof text);
        run.chains.push_back(text);
        run.amounts.push_back(amount);
        run.total += amount;
        if (run.chains.size() > 20000) {
            ADD_FAILURE() << "the chains do not end";
            break;
        }
    }
    // The flow keeps each edge's two spare capacities adding up to its two
    // capacities, none below 0.
    for (int i = 0; i < t.edge_count; ++i) {
        EXPECT_EQ(t.edges[i].value1 + t.edges[i].value2, res[i].residual + res[i].reverse_residual);
        EXPECT_GE(res[i].residual, 0);
        EXPECT_GE(res[i].reverse_residual, 0);
    }
    return run;
}

TEST(FlowgMethod, ReachesTheSmallestCutOnRandomGraphs) {
    std::mt19937 rng(20261214);
    for (int round = 0; round < 600; ++round) {
        const int n = 2 + round % 8;
        const int max_value = round % 3 == 0 ? 999 : round % 3 == 1 ? 9 : 1;
        const NetworkTask t = random_task(rng, n, round % 4 != 0, max_value, true);
        EXPECT_EQ(smallest_cuts(t).value, run_flow(t).total) << "round " << round;
    }
}

TEST(FlowgMethod, ChainsFollowTheTableWithTheSinkFirstAndDeadEndsGivenUp) {
    struct Case {
        const char *what;
        int n;
        std::vector<TestEdge> edges;
        std::vector<std::string> chains;
        std::vector<int> amounts;
    };
    const Case cases[] = {
        // A step straight into the sink comes before an earlier edge.
        {"sink first", 4, {{1, 2, 9, 0}, {1, 4, 9, 0}, {2, 4, 9, 0}}, {"1-4", "1-2-4"}, {9, 9}},
        // The dead end at 3 does not lower the amount of the chain found.
        {"dead end", 5, {{1, 2, 10, 0}, {2, 3, 1, 0}, {2, 4, 10, 0}, {4, 5, 10, 0}}, {"1-2-4-5"}, {10}},
        // An edge used against its stored direction through its reverse
        // capacity: 2 - 3 carries flow only from 3 to 2.
        {"reverse capacity", 4, {{1, 3, 4, 0}, {2, 3, 0, 6}, {2, 4, 5, 0}}, {"1-3-2-4"}, {4}},
        // Flow already pushed is taken back: the third chain runs 3 -> 2
        // against the 2 units the first pushed along 2 - 3, hand-followed
        // through the search (cut {1, 2, 3}: 3 + 5 = 8).
        {"taking back", 5, {{1, 2, 5, 0}, {1, 3, 4, 0}, {2, 3, 2, 2}, {2, 4, 3, 0}, {3, 5, 5, 0}, {4, 5, 4, 0}},
         {"1-2-3-5", "1-2-4-5", "1-3-5"}, {2, 3, 3}},
        {"nothing leaves the source", 3, {{1, 2, 0, 5}, {2, 3, 5, 5}}, {}, {}},
    };
    for (const Case &c : cases) {
        const FlowRun run = run_flow(make_task(c.n, c.edges));
        EXPECT_EQ(c.chains, run.chains) << c.what;
        EXPECT_EQ(c.amounts, run.amounts) << c.what;
    }
}

TEST(FlowgMethod, TheStudentsChainGrowsOnlyAlongSpareCapacity) {
    // 1 - 2 full from 1, 1 - 3 open, 3 - 2 open only from 2 to 3 (its
    // reverse), 2 - 4 and 3 - 4 open.
    const NetworkTask t = make_task(4, {{1, 2, 0, 4}, {1, 3, 5, 0}, {2, 3, 3, 0}, {2, 4, 2, 0}, {3, 4, 1, 0}});
    FlowResidual res[NETG_EDGE_MAX];
    flowg_init_residuals(t, res);
    FlowgChain chain{};
    chain.vertex[0] = 1;
    EXPECT_EQ(0, flowg_extend_chain(t, res, &chain, 2));  // no spare capacity from 1 to 2
    EXPECT_EQ(0, flowg_extend_chain(t, res, &chain, 4));  // no edge 1 - 4
    EXPECT_EQ(0, flowg_extend_chain(t, res, &chain, 1));  // already on the chain
    ASSERT_EQ(1, flowg_extend_chain(t, res, &chain, 3));
    EXPECT_EQ(0, flowg_extend_chain(t, res, &chain, 2));  // 2 - 3 is open only from 2 to 3
    EXPECT_EQ(0, flowg_extend_chain(t, res, &chain, 1));  // back to the source: on the chain
    ASSERT_EQ(1, flowg_extend_chain(t, res, &chain, 4));
    EXPECT_EQ(2, chain.length);
    EXPECT_EQ(1, flowg_chain_amount(chain));
    // The largest spare capacity a step can be asked for: 999 pushed along
    // an edge of 999;201 leaves 1200 the other way.
    const NetworkTask wide = make_task(3, {{1, 2, 999, 0}, {2, 3, 999, 201}});
    flowg_init_residuals(wide, res);
    ASSERT_EQ(1, flowg_find_chain(wide, res, &chain));
    int16_t residual = 0, reverse = 0;
    flowg_step_after(wide, res, chain, 1, flowg_chain_amount(chain), &residual, &reverse);
    EXPECT_EQ(0, residual);
    EXPECT_EQ(1200, reverse);
    EXPECT_LE(reverse, FLOWG_RESIDUAL_MAX);
}

// ---------------------------------------------------------------------------
// Shortest paths.

// Dijkstra's labelling as the final mode runs it: the automatic choices.
void run_paths(const NetworkTask &t, PathNode *nodes) {
    const int n = t.vertex_count;
    for (int v = 0; v <= NETG_VERTEX_MAX; ++v) nodes[v] = PathNode{};
    nodes[1].state = 2;
    int c = 1, permanent = 1;
    for (int iteration = 1; iteration <= n; ++iteration) {
        if (iteration > 1) {
            c = pathg_candidate(nodes, n);
            ASSERT_NE(0, c);
            nodes[c].state = 2;
            ++permanent;
        }
        for (int i = 0; i < t.edge_count; ++i)
            if (pathg_proper(t, nodes, c, i)) nodes[pathg_offer(t, nodes, c, i).far].state = 1;
        if (permanent == n) break;
    }
    pathg_build_paths(nodes, n);
}

std::vector<std::vector<int>> floyd(const NetworkTask &t) {
    const int n = t.vertex_count, inf = 1 << 28;
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(n + 1, inf));
    for (int v = 1; v <= n; ++v) d[v][v] = 0;
    for (int i = 0; i < t.edge_count; ++i) {
        const NetEdge &e = t.edges[i];
        d[e.from][e.to] = std::min<int>(d[e.from][e.to], e.value1);
        d[e.to][e.from] = std::min<int>(d[e.to][e.from], e.value1);
    }
    for (int k = 1; k <= n; ++k)
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) d[a][b] = std::min(d[a][b], d[a][k] + d[k][b]);
    return d;
}

int edge_length(const NetworkTask &t, int a, int b) {
    for (int i = 0; i < t.edge_count; ++i) {
        const NetEdge &e = t.edges[i];
        if ((e.from == a && e.to == b) || (e.from == b && e.to == a)) return e.value1;
    }
    return -1;
}

TEST(PathgMethod, LabelsEveryVertexWithItsShortestDistanceOnRandomGraphs) {
    std::mt19937 rng(1412);
    for (int round = 0; round < 600; ++round) {
        const int n = 3 + round % 7;
        const int max_value = round % 2 == 0 ? 999 : 3;  // 0 ... 3: many ties and zero lengths
        const NetworkTask t = random_task(rng, n, true, max_value, false);
        PathNode nodes[NETG_VERTEX_MAX + 1];
        run_paths(t, nodes);
        const auto d = floyd(t);
        for (int v = 2; v <= n; ++v) {
            EXPECT_EQ(2, nodes[v].state) << round;
            EXPECT_EQ(d[1][v], nodes[v].distance) << "round " << round << " vertex " << v;
            // The path's text walks edges whose lengths add up to the distance.
            const std::string path = nodes[v].path;
            std::vector<int> walk;
            for (char ch : path)
                if (ch != '-') walk.push_back(ch - '0');
            ASSERT_GE(walk.size(), 2u) << path;
            EXPECT_EQ(1, walk.front()) << path;
            EXPECT_EQ(v, walk.back()) << path;
            int sum = 0;
            for (size_t k = 1; k < walk.size(); ++k) {
                const int len = edge_length(t, walk[k - 1], walk[k]);
                ASSERT_GE(len, 0) << path;
                sum += len;
            }
            EXPECT_EQ(d[1][v], sum) << path;
        }
    }
}

TEST(PathgMethod, AnEqualOfferLeavesTheStudentEitherPredecessor) {
    struct Case {
        const char *what;
        int old_state, old_distance, old_predecessor, offered;
        int current_ok, old_ok;  // c = 3 accepted, the old predecessor accepted
    };
    const Case cases[] = {
        {"unlabelled", 0, 0, 0, 7, 1, 0},
        {"shorter", 1, 9, 2, 7, 1, 0},
        {"equal", 1, 7, 2, 7, 1, 1},
        {"longer", 1, 5, 2, 7, 0, 1},
    };
    for (const Case &c : cases) {
        const PathOffer offer{4, static_cast<int16_t>(c.offered), static_cast<int16_t>(c.old_state),
                              static_cast<int16_t>(c.old_distance), static_cast<int16_t>(c.old_predecessor)};
        EXPECT_EQ(c.current_ok, pathg_predecessor_ok(offer, 3, 3)) << c.what;
        if (c.old_state == 1) {
            EXPECT_EQ(c.old_ok, pathg_predecessor_ok(offer, 3, c.old_predecessor)) << c.what;
        }
        EXPECT_EQ(0, pathg_predecessor_ok(offer, 3, 5)) << c.what;  // a vertex with nothing to do with it
    }
    // The offer itself changes the label only when strictly shorter.
    NetworkTask t = make_task(4, {{1, 4, 6, 0}, {3, 4, 2, 0}});
    PathNode nodes[NETG_VERTEX_MAX + 1] = {};
    nodes[1] = PathNode{2, 0, 0, "", {}};
    nodes[3] = PathNode{2, 1, 4, "", {}};
    nodes[4] = PathNode{1, 1, 6, "", {}};
    const PathOffer equal = pathg_offer(t, nodes, 3, 1);
    EXPECT_EQ(4, equal.far);
    EXPECT_EQ(6, equal.distance);
    EXPECT_EQ(1, nodes[4].predecessor);  // the automatic modes keep the old one
    t.edges[1].value1 = 1;
    pathg_offer(t, nodes, 3, 1);
    EXPECT_EQ(5, nodes[4].distance);
    EXPECT_EQ(3, nodes[4].predecessor);
}

TEST(PathgMethod, AnyTemporaryVertexOfTheSmallestDistanceMayBeMadePermanent) {
    PathNode nodes[NETG_VERTEX_MAX + 1] = {};
    const int16_t states[] = {0, 2, 1, 1, 1, 2, 0}, distances[] = {0, 0, 5, 7, 5, 3, 0};
    for (int v = 1; v <= 6; ++v) {
        nodes[v].state = states[v];
        nodes[v].distance = distances[v];
    }
    EXPECT_EQ(2, pathg_candidate(nodes, 6));  // the lower number of the tie
    const int ok[] = {0, 0, 1, 0, 1, 0, 0};   // 5 is shorter but permanent, 6 unlabelled
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(ok[v], pathg_permanent_ok(nodes, 6, v)) << v;
    for (int v = 1; v <= 6; ++v) nodes[v].state = nodes[v].state == 1 ? 2 : nodes[v].state;
    EXPECT_EQ(0, pathg_candidate(nodes, 6));
}

// ---------------------------------------------------------------------------
// Spanning tree.

struct TreeRun {
    int total = 0;
    std::vector<int> joined;  // edges in the order they joined
};

TreeRun run_tree(const NetworkTask &t, int start) {
    TreeRun run;
    int16_t in_tree[NETG_VERTEX_MAX + 1] = {};
    int16_t candidate[NETG_EDGE_MAX] = {};
    in_tree[start] = 1;
    for (int count = 1; count < t.vertex_count; ++count) {
        treeg_candidates(t, in_tree, candidate);
        const int e = treeg_auto_choice(t, candidate);
        if (e < 0) {
            ADD_FAILURE() << "no candidate";
            break;
        }
        EXPECT_EQ(1, treeg_join_ok(t, candidate, e));
        in_tree[t.edges[e].from] = in_tree[t.edges[e].to] = 1;
        run.joined.push_back(e);
        run.total += t.edges[e].value1;
    }
    EXPECT_EQ(0, treeg_candidates(t, in_tree, candidate));
    return run;
}

int kruskal(const NetworkTask &t) {
    std::vector<int> order(t.edge_count), parent(t.vertex_count + 1);
    std::iota(order.begin(), order.end(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return t.edges[a].value1 < t.edges[b].value1; });
    const auto root = [&](int v) {
        while (parent[v] != v) v = parent[v];
        return v;
    };
    int total = 0;
    for (int i : order) {
        const int a = root(t.edges[i].from), b = root(t.edges[i].to);
        if (a == b) continue;
        parent[a] = b;
        total += t.edges[i].value1;
    }
    return total;
}

TEST(TreegMethod, GrowsATreeOfKruskalsLengthFromAnyStartOnRandomGraphs) {
    std::mt19937 rng(7);
    for (int round = 0; round < 600; ++round) {
        const int n = 3 + round % 7;
        const NetworkTask t = random_task(rng, n, true, round % 2 == 0 ? 999 : 2, false);
        const int start = 1 + round % n;
        const TreeRun run = run_tree(t, start);
        EXPECT_EQ(n - 1, static_cast<int>(run.joined.size())) << round;
        EXPECT_EQ(kruskal(t), run.total) << "round " << round << " start " << start;
    }
}

TEST(TreegMethod, TiesGoToTheEarlierEdgeButTheStudentMayTakeEither) {
    // From vertex 1: 1 - 2 and 1 - 4 both of length 3, 1 - 3 longer, 2 - 3
    // not a candidate.
    const NetworkTask t = make_task(4, {{1, 2, 3, 0}, {1, 3, 5, 0}, {1, 4, 3, 0}, {2, 3, 1, 0}});
    int16_t in_tree[NETG_VERTEX_MAX + 1] = {0, 1};
    int16_t candidate[NETG_EDGE_MAX] = {};
    EXPECT_EQ(3, treeg_candidates(t, in_tree, candidate));
    EXPECT_EQ(0, treeg_auto_choice(t, candidate));
    const int ok[] = {1, 0, 1, 0};
    for (int e = 0; e < 4; ++e) EXPECT_EQ(ok[e], treeg_join_ok(t, candidate, e)) << e;
    // Started at 3 the first candidates are 1 - 3 and 2 - 3.
    int16_t from_three[NETG_VERTEX_MAX + 1] = {0, 0, 0, 1};
    EXPECT_EQ(2, treeg_candidates(t, from_three, candidate));
    EXPECT_EQ(3, treeg_auto_choice(t, candidate));
}

}  // namespace
