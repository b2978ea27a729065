// The time-cost analyses: longest paths, the two linear programmes and the
// simplex with upper bounds.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "cpmt_crash.h"
#include "cpmt_fixture.h"
#include "cpmt_solve.h"

using cpmt_test::make_task;
using cpmt_test::Row;

namespace {

// One analysis of a task: ordered, set up, with its tableau and bounds.
class CrashTest : public CpmtTest {
protected:
    void start(const CpmTextTask &t) {
        g_cpmt_task = t;
        ASSERT_EQ(1, cpmt_order_events());
        cpmt_crash_setup();
        ASSERT_EQ(1, cpmt_tableau_alloc());
        ASSERT_EQ(1, cpmt_crash_bounds());
    }
    void TearDown() override {
        cpmt_tableau_free();
        g_crash_step_limit = 0;
        CpmtTest::TearDown();
    }
    // The smallest additional cost for a duration limit, and the solution.
    double cost_for(double limit) {
        EXPECT_EQ(1, cpmt_cost_lp(limit)) << limit;
        const double optimum = cpmt_cell(0, 0);
        cpmt_crash_solution();
        EXPECT_NEAR(optimum, g_extra_cost, 1e-9) << limit;
        EXPECT_LE(g_project_time, limit + 1e-9);
        return g_extra_cost;
    }
    // The shortest duration for a cost limit, and the solution.
    double time_for(double limit) {
        EXPECT_EQ(1, cpmt_time_lp(limit)) << limit;
        const double optimum = cpmt_cell(0, 0);
        cpmt_crash_solution();
        EXPECT_NEAR(optimum, g_project_time, 1e-9) << limit;
        EXPECT_LE(g_extra_cost, limit + 1e-9);
        return g_project_time;
    }
    static double reduction_of(int entered) { return g_crash_reductions[cpmt_sorted_index(entered)]; }
};

TEST_F(CrashTest, AChainOfTwoActivities) {
    // 5 -> 3 for 6 more (3 a unit) and 4 that cannot be shortened.
    start(make_task(1, 3, {{1, 2, 5, 3, 10, 16}, {2, 3, 4, 4, 8, 8}}));
    EXPECT_DOUBLE_EQ(9, g_crash_normal_duration);
    EXPECT_DOUBLE_EQ(7, g_crash_shortest_duration);
    EXPECT_NEAR(6, g_crash_max_cost, 1e-12);
    EXPECT_DOUBLE_EQ(3, g_crash_activities[cpmt_sorted_index(0)].unit_cost);
    EXPECT_DOUBLE_EQ(0, g_crash_activities[cpmt_sorted_index(1)].unit_cost);

    EXPECT_NEAR(3, cost_for(8), 1e-9);
    EXPECT_NEAR(1, reduction_of(0), 1e-9);
    EXPECT_DOUBLE_EQ(0, reduction_of(1));
    EXPECT_NEAR(4, g_cpmt_results[cpmt_sorted_index(0)].duration, 1e-9);

    // No money, no shortening: the normal durations.
    EXPECT_NEAR(9, time_for(0), 1e-9);
    EXPECT_DOUBLE_EQ(0, reduction_of(0));
    EXPECT_DOUBLE_EQ(5, g_cpmt_results[cpmt_sorted_index(0)].duration);
}

TEST_F(CrashTest, TwoParallelCriticalPathsAreShortenedTogether) {
    // 1-2-4 and 1-3-4 both take 8; 1->2 saves a unit for 2, 1->3 for 3.
    start(make_task(1, 4, {{1, 2, 4, 2, 10, 14}, {2, 4, 4, 4, 5, 5}, {1, 3, 3, 1, 6, 12}, {3, 4, 5, 5, 7, 7}}));
    struct Case {
        double budget, duration, reduction;  // both paths lose the same
    } cases[] = {
        {0, 8, 0},
        {4, 7.2, 0.8},  // 2r + 3r = 4
        {5, 7, 1},
        {10, 6, 2},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.duration, time_for(c.budget), 1e-9) << c.budget;
        EXPECT_NEAR(c.reduction, reduction_of(0), 1e-9) << c.budget;
        EXPECT_NEAR(c.reduction, reduction_of(2), 1e-9) << c.budget;
        for (int k = 0; k < 4; ++k)
            EXPECT_STREQ("Tak", g_cpmt_results[cpmt_sorted_index(k)].critical_mark) << c.budget << " " << k;
    }
}

// The task of examples/BUDOWA.Z71. Paths 1-2-3-5 (14), 1-3-5, 1-2-4-5 and
// 1-2-3-4-5 (13), 1-3-4-5 (12); units cost 3, 2, -, 4, 5, 3, 1. By hand,
// with a dual solution to confirm each: C(13) = 3, C(12) = 6 (1-2 and 3-5
// one unit each), C(11) = 10, C(10) = 15, C(9) = 27.
TEST_F(CrashTest, AHouseOfSevenActivities) {
    start(make_task(1, 5,
                    {{1, 2, 4, 2, 10, 16},
                     {1, 3, 6, 4, 20, 24},
                     {2, 3, 3, 3, 15, 15},
                     {2, 4, 5, 3, 12, 20},
                     {3, 4, 2, 1, 8, 13},
                     {3, 5, 7, 4, 30, 39},
                     {4, 5, 4, 3, 9, 10}}));
    EXPECT_DOUBLE_EQ(14, g_crash_normal_duration);
    EXPECT_DOUBLE_EQ(9, g_crash_shortest_duration);
    EXPECT_NEAR(27, g_crash_max_cost, 1e-9);
    const double cost[] = {27, 15, 10, 6, 3, 0};  // t = 9 .. 14
    for (int t = 9; t <= 14; ++t) EXPECT_NEAR(cost[t - 9], cost_for(t), 1e-9) << t;

    cost_for(12);
    const double reductions[] = {1, 0, 0, 0, 0, 1, 0};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(reductions[k], reduction_of(k), 1e-9) << k;

    // Between the integer limits the cost is linear: 12 lies between
    // C(11) = 10 and C(10) = 15, so T = 11 - 2 / 5.
    struct Case {
        double budget, duration;
    } cases[] = {{0, 14}, {3, 13}, {5, 13 - 2.0 / 3}, {12, 10.6}, {27, 9}};
    for (const Case &c : cases) EXPECT_NEAR(c.duration, time_for(c.budget), 1e-9) << c.budget;
}

TEST_F(CrashTest, AnEventReachedOnlyThroughZeroDurationsHasItsTreeActivity) {
    // Fully shortened, 1 -> 2 takes 0: event 2 is reached at 0 exactly.
    start(make_task(1, 3, {{1, 2, 2, 0, 0, 4}, {2, 3, 3, 3, 5, 5}}));
    for (int k = 0; k < 2; ++k) g_crash_activities[k].current_duration = g_cpmt_task.activities[k].crash_time;
    cpmt_crash_paths();
    EXPECT_EQ(1, g_crash_tree[2]);
    EXPECT_EQ(2, g_crash_tree[3]);
    // So the cost programme may leave 1 -> 2 as it is.
    EXPECT_NEAR(0, cost_for(5), 1e-9);
    EXPECT_NEAR(2, cost_for(4), 1e-9);
    EXPECT_NEAR(4, g_crash_max_cost, 1e-9);
}

TEST_F(CrashTest, ShortenedActivitiesWithoutSlackAreCritical) {
    // 1-2-3 (4 + 4) against 1-3 (7): shortening 1 -> 2 by 1 makes both
    // ways 7 long.
    start(make_task(1, 3, {{1, 2, 4, 2, 10, 12}, {2, 3, 4, 4, 1, 1}, {1, 3, 7, 7, 1, 1}}));
    cost_for(7);
    for (int k = 0; k < 3; ++k)
        EXPECT_STREQ("Tak", g_cpmt_results[cpmt_sorted_index(k)].critical_mark) << k;
    cost_for(8);
    EXPECT_STREQ("Nie", g_cpmt_results[cpmt_sorted_index(2)].critical_mark);
    EXPECT_NEAR(1, g_cpmt_results[cpmt_sorted_index(2)].slack, 1e-9);
}

// Random networks with whole numbers against brute force. The constraints
// (event times against activities, reductions within bounds, the end event
// against the limit) form a totally unimodular system, so for a whole
// limit t some cheapest reductions are whole: enumerating them gives C(t).
// The cheapest cost is linear between whole limits (every corner of the
// feasible set has a whole t), so the shortest duration for a budget k
// lies on the line between the two whole limits around it.
TEST_F(CrashTest, BothProgrammesAgreeWithBruteForceOnRandomNetworks) {
    std::mt19937 rng(7151);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + static_cast<int>(rng() % 5);
        std::vector<std::pair<int, int>> arcs;
        for (int i = 1; i < n; ++i) arcs.push_back({i, i + 1});
        for (int i = 1; i <= n; ++i)
            for (int j = i + 2; j <= n; ++j)
                if (rng() % 2 == 0 && arcs.size() < 7) arcs.push_back({i, j});
        std::sort(arcs.begin(), arcs.end());  // so that one sweep finds longest paths
        const int m = static_cast<int>(arcs.size());
        CpmTextTask t{};
        t.time_cost = 1;
        t.event_count = static_cast<int16_t>(n);
        t.activity_count = static_cast<int16_t>(m);
        std::vector<int> bound(m), unit(m);
        for (int k = 0; k < m; ++k) {
            CpmTextActivity &a = t.activities[k];
            a.start = static_cast<int16_t>(arcs[k].first);
            a.end = static_cast<int16_t>(arcs[k].second);
            bound[k] = static_cast<int>(rng() % 4);
            unit[k] = 1 + static_cast<int>(rng() % 5);
            a.crash_time = static_cast<double>(rng() % 5);
            a.normal_time = a.crash_time + bound[k];
            a.normal_cost = static_cast<double>(rng() % 10);
            a.crash_cost = a.normal_cost + (bound[k] ? unit[k] * bound[k] : 0);
        }
        ASSERT_EQ(CPMT_OK, cpmt_check_task(t, nullptr, 0)) << trial;

        // Every whole choice of reductions: its duration and its cost.
        std::vector<int> r(m, 0);
        std::vector<std::pair<int, int>> outcomes;
        for (;;) {
            std::vector<int> early(n + 1, 0);
            for (int k = 0; k < m; ++k) {  // activities are in event order
                const CpmTextActivity &a = t.activities[k];
                early[a.end] = std::max(early[a.end], early[a.start] + static_cast<int>(a.normal_time) - r[k]);
            }
            int cost = 0;
            for (int k = 0; k < m; ++k) cost += unit[k] * r[k];
            outcomes.push_back({early[n], cost});
            int k = 0;
            while (k < m && r[k] == bound[k]) r[k++] = 0;
            if (k == m) break;
            ++r[k];
        }
        auto cheapest = [&](int limit) {
            int best = -1;
            for (auto [duration, cost] : outcomes)
                if (duration <= limit && (best < 0 || cost < best)) best = cost;
            return best;
        };

        start(t);
        const int shortest = static_cast<int>(g_crash_shortest_duration), normal = static_cast<int>(g_crash_normal_duration);
        ASSERT_EQ(cheapest(shortest), static_cast<int>(std::lround(g_crash_max_cost))) << trial;
        std::vector<int> c(normal + 1, 0);
        for (int limit = shortest; limit <= normal; ++limit) {
            c[limit] = cheapest(limit);
            EXPECT_NEAR(c[limit], cost_for(limit), 1e-7) << trial << " t=" << limit;
        }
        for (int limit = shortest; limit <= normal; ++limit) {
            for (double budget : {static_cast<double>(c[limit]), limit > shortest ? (c[limit] + c[limit - 1]) / 2.0 : -1.0}) {
                if (budget < 0) continue;
                // The smallest whole limit the budget pays for, then back
                // along the line towards the next shorter one.
                int whole = normal;
                while (whole > shortest && c[whole - 1] <= budget) --whole;
                double expected = whole;
                if (whole > shortest && c[whole - 1] > c[whole])
                    expected = whole - (budget - c[whole]) / (c[whole - 1] - c[whole]);
                EXPECT_NEAR(expected, time_for(budget), 1e-7) << trial << " k=" << budget;
            }
        }
        cpmt_tableau_free();
    }
}

TEST_F(CrashTest, TheSimplexReportsFailureInsteadOfGoingOn) {
    start(make_task(1, 5,
                    {{1, 2, 4, 2, 10, 16},
                     {1, 3, 6, 4, 20, 24},
                     {2, 3, 3, 3, 15, 15},
                     {2, 4, 5, 3, 12, 20},
                     {3, 4, 2, 1, 8, 13},
                     {3, 5, 7, 4, 30, 39},
                     {4, 5, 4, 3, 9, 10}}));
    // Reaching 10 takes several steps (four reductions change); one is not
    // enough, and running out is a failure.
    g_crash_step_limit = 1;
    EXPECT_EQ(0, cpmt_cost_lp(10));
    g_crash_step_limit = 0;
    EXPECT_EQ(1, cpmt_cost_lp(10));

    // An idle time at zero that would improve the objective and that no row
    // limits: there is nothing to pivot on.
    const int m = g_cpmt_task.activity_count;
    int idle = 0;
    for (int c = m + 1; c <= 2 * m && !idle; ++c)
        if (cpmt_column_state(c) == 0) idle = c;
    ASSERT_NE(0, idle);
    cpmt_cell(0, idle) = 1;
    for (int r = 1; r <= m + 1; ++r) cpmt_cell(r, idle) = 0;
    EXPECT_EQ(0, cpmt_bounded_simplex());
}

TEST_F(CrashTest, APivotScalesItsRowAndClearsItsColumn) {
    start(make_task(1, 3, {{1, 2, 5, 3, 10, 16}, {1, 3, 4, 4, 8, 8}, {2, 3, 1, 1, 1, 1}}));
    cpmt_tableau_clear();
    // Rows 0 and 1 over columns 0 .. 2: [6 2 4] and [3 1 1e-9].
    const double values[2][3] = {{6, 2, 4}, {3, 1, 1e-9}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) cpmt_cell(r, c) = values[r][c];
    EXPECT_EQ(0, cpmt_pivot(1, 2, 1, 2, 1e-7));  // 1e-9 is no pivot
    EXPECT_DOUBLE_EQ(3, cpmt_cell(1, 0));
    ASSERT_EQ(1, cpmt_pivot(1, 2, 0, 2, 1e-7));
    // Row 0 / 4 = [1.5 0.5 1]; row 1 - 1e-9 * row 0.
    EXPECT_DOUBLE_EQ(1.5, cpmt_cell(0, 0));
    EXPECT_DOUBLE_EQ(0.5, cpmt_cell(0, 1));
    EXPECT_DOUBLE_EQ(1, cpmt_cell(0, 2));
    EXPECT_DOUBLE_EQ(3 - 1.5e-9, cpmt_cell(1, 0));
    EXPECT_DOUBLE_EQ(1 - 0.5e-9, cpmt_cell(1, 1));
    EXPECT_DOUBLE_EQ(0, cpmt_cell(1, 2));
}

}  // namespace
