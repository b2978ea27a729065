// The solve's arithmetic: ordering, expected times and variances, the
// critical path and sigma, and the two questions. Networks are checked
// against a brute force over every path from the first to the last event.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pertt_fixture.h"
#include "textkit.h"
#include "pertt_solve.h"

namespace {

// Every path from event 1 to event n of the task as entered: the longest
// expected length, the largest variance among the paths of that length,
// and the activities (row indices) that lie on some longest path.
struct PathTruth {
    double T = 0.0;
    double V = 0.0;
    std::set<int> critical;
};

PathTruth brute_force(const PertTextTask &t) {
    const int n = t.event_count, m = t.activity_count;
    std::vector<std::pair<double, double>> finished;  // (length, variance)
    std::vector<std::vector<int>> paths;
    std::vector<int> path;
    auto te = [&](int k) {
        const PertTextActivity &a = t.activities[k];
        return (a.optimistic + 4 * a.most_likely + a.pessimistic) / 6;
    };
    auto var = [&](int k) {
        const PertTextActivity &a = t.activities[k];
        return (a.pessimistic - a.optimistic) * (a.pessimistic - a.optimistic) / 36;
    };
    auto walk = [&](auto &&self, int event, double length, double variance) -> void {
        if (event == n) {
            finished.emplace_back(length, variance);
            paths.push_back(path);
            return;
        }
        for (int k = 0; k < m; ++k)
            if (t.activities[k].start == event) {
                path.push_back(k);
                self(self, t.activities[k].end, length + te(k), variance + var(k));
                path.pop_back();
            }
    };
    walk(walk, 1, 0.0, 0.0);
    PathTruth truth;
    for (const auto &f : finished) truth.T = std::max(truth.T, f.first);
    for (size_t i = 0; i < finished.size(); ++i)
        if (std::fabs(finished[i].first - truth.T) < 1e-9) {
            truth.V = std::max(truth.V, finished[i].second);
            truth.critical.insert(paths[i].begin(), paths[i].end());
        }
    return truth;
}

// The placement that the solve is meant to make, written out plainly:
// repeatedly the lowest unplaced event all of whose predecessors are
// placed. position[e] is e's new number.
std::vector<int> placement(const PertTextTask &t) {
    const int n = t.event_count;
    std::vector<int> position(n + 1, 0);
    for (int next = 1; next <= n; ++next)
        for (int e = 1; e <= n; ++e) {
            if (position[e]) continue;
            bool ready = true;
            for (int k = 0; k < t.activity_count; ++k)
                if (t.activities[k].end == e && !position[t.activities[k].start]) ready = false;
            if (ready) {
                position[e] = next;
                break;
            }
        }
    return position;
}

// Runs the solve's computation on a copy of the task; the critical marks
// are mapped back to the rows as entered through the renumbering.
struct Solved {
    double T, V, sigma;
    std::set<int> critical;
};

Solved solve(const PertTextTask &task) {
    g_pertt_task = task;
    EXPECT_EQ(1, pertt_compute());
    Solved s{g_pertt_project_time, g_pertt_variance, g_pertt_sigma, {}};
    const std::vector<int> position = placement(task);
    for (int j = 0; j < task.activity_count; ++j) {
        const PertTextActivity &a = task.activities[j];
        int found = 0;
        for (int k = 0; k < task.activity_count; ++k) {
            const PertTextResult &r = g_pertt_results[k];
            if (r.start != position[a.start] || r.end != position[a.end]) continue;
            ++found;
            // The result belongs to this row: same times, its te and variance.
            EXPECT_EQ(a.optimistic, g_pertt_task.activities[k].optimistic);
            EXPECT_EQ(a.pessimistic, g_pertt_task.activities[k].pessimistic);
            if (r.critical) s.critical.insert(j);
        }
        EXPECT_EQ(1, found) << "row " << j;
    }
    return s;
}

// The tasks below, worked by hand (te = (a + 4m + b) / 6, var = (b - a)^2 / 36).
//
// Construction: 1-2 te 3 var 4/36, 1-3 te 2, 2-4 te 5 var 16/36, 3-4 te 4,
// 2-5 te 5, 4-6 te 6 var 16/36, 5-6 te 3. Paths: 1-2-4-6 = 14,
// 1-3-4-6 = 12, 1-2-5-6 = 11; T = 14, V = 36/36 = 1.
const PertTextTask CONSTRUCTION = make_task(6, {{1, 2, 2, 3, 4},
                                                {1, 3, 1, 2, 3},
                                                {2, 4, 3, 5, 7},
                                                {3, 4, 1, 4, 7},
                                                {2, 5, 2, 4, 12},
                                                {4, 6, 4, 6, 8},
                                                {5, 6, 1, 2, 9}});
// Two critical paths, events not numbered in network order: 1-3-5 = 3 + 4
// with var 0 + 144/36 = 4, and 1-4-2-5 = 2 + 5 + 0 with var 4/36 + 36/36;
// 1-4-3-5 = 6.5. T = 7, the larger variance V = 4.
const PertTextTask TWO_PATHS = make_task(5, {{1, 3, 3, 3, 3},
                                             {3, 5, 0, 3, 12},
                                             {1, 4, 1, 2, 3},
                                             {4, 2, 2, 5, 8},
                                             {2, 5, 0, 0, 0},
                                             {4, 3, 0.5, 0.5, 0.5}});
// Two diamonds in a row, every path 4 + 1 + 5 + 0 = 10 long, so all are
// critical. The largest variance joins the riskier branch of each diamond:
// 1-2 (0,3,12) te 4 var 4 rather than 1-3 (3,4,5) te 4 var 4/36, and
// 4-6 (0,5,10) te 5 var 100/36 rather than 4-5 (4,5,6) te 5 var 4/36;
// 2-4, 3-4 (1,1,1) and 5-7, 6-7 (0,0,0) add none. V = 4 + 100/36.
const PertTextTask DIAMONDS = make_task(7, {{1, 2, 0, 3, 12},
                                            {1, 3, 3, 4, 5},
                                            {2, 4, 1, 1, 1},
                                            {3, 4, 1, 1, 1},
                                            {4, 5, 4, 5, 6},
                                            {4, 6, 0, 5, 10},
                                            {5, 7, 0, 0, 0},
                                            {6, 7, 0, 0, 0}});
// Every time certain: sigma 0. 1-2-3 = 5 beats 1-3 = 4.
const PertTextTask CERTAIN = make_task(3, {{1, 2, 2, 2, 2}, {2, 3, 3, 3, 3}, {1, 3, 4, 4, 4}});

TEST(Solve, ProjectTimeVarianceAndCriticalActivities) {
    struct Case {
        const char *name;
        const PertTextTask *task;
        double T, V;
        std::set<int> critical;  // rows as entered, 0-based
    } cases[] = {
        {"construction", &CONSTRUCTION, 14.0, 1.0, {0, 2, 5}},
        {"two critical paths", &TWO_PATHS, 7.0, 4.0, {0, 1, 2, 3, 4}},
        {"two diamonds", &DIAMONDS, 10.0, 4.0 + 100.0 / 36.0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"certain times", &CERTAIN, 5.0, 0.0, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(*c.task);
        EXPECT_NEAR(c.T, s.T, 1e-12);
        EXPECT_NEAR(c.V, s.V, 1e-12);
        EXPECT_NEAR(std::sqrt(c.V), s.sigma, 1e-12);
        EXPECT_EQ(c.critical, s.critical);
    }
    // One activity (3, 6, 15): te = (3 + 24 + 15) / 6 = 7, var = 144/36 = 4.
    const Solved one = solve(make_task(2, {{1, 2, 3, 6, 15}}));
    EXPECT_DOUBLE_EQ(7.0, one.T);
    EXPECT_DOUBLE_EQ(2.0, one.sigma);
}

TEST(Solve, OrderingRenumbersEventsAlongTheNetworkAndSortsActivities) {
    // Placement order of TWO_PATHS: 1; then 4 (its only predecessor 1 is
    // placed); then 2 (after 4); then 3 (after 1 and 4); then 5.
    // So 1->1, 4->2, 2->3, 3->4, 5->5.
    g_pertt_task = TWO_PATHS;
    ASSERT_EQ(1, pertt_order_events());
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 4}, {2, 3}, {2, 4}, {3, 5}, {4, 5}};
    std::vector<std::pair<int, int>> got;
    for (int k = 0; k < g_pertt_task.activity_count; ++k)
        got.emplace_back(g_pertt_task.activities[k].start, g_pertt_task.activities[k].end);
    EXPECT_EQ(expected, got);
    // The times travel with their activity: 4->2 became 2->3.
    EXPECT_EQ(2.0, g_pertt_task.activities[2].optimistic);
    EXPECT_EQ(8.0, g_pertt_task.activities[2].pessimistic);
}

TEST(Solve, RandomNetworksAgreeWithEveryPath) {
    std::mt19937 rng(7301);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + static_cast<int>(rng() % 8);
        // A random network order with event 1 first and n last.
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i + 1;
        std::shuffle(order.begin() + 1, order.end() - 1, rng);
        PertTextTask t{};
        t.event_count = static_cast<int16_t>(n);
        auto add = [&](int from, int to) {
            for (int k = 0; k < t.activity_count; ++k)
                if (t.activities[k].start == from && t.activities[k].end == to) return;
            PertTextActivity &x = t.activities[t.activity_count++];
            x.start = static_cast<int16_t>(from);
            x.end = static_cast<int16_t>(to);
            // Small whole times make ties, and so several critical paths.
            const int a = static_cast<int>(rng() % 3), m = a + static_cast<int>(rng() % 3),
                      b = m + static_cast<int>(rng() % 4);
            x.optimistic = a;
            x.most_likely = m;
            x.pessimistic = b;
        };
        for (int i = 1; i < n; ++i) add(order[rng() % i], order[i]);          // a predecessor each
        for (int i = 0; i + 1 < n; ++i) add(order[i], order[i + 1 + rng() % (n - i - 1)]);  // a successor each
        for (int extra = static_cast<int>(rng() % 6); extra > 0; --extra) {
            const int i = static_cast<int>(rng() % (n - 1));
            add(order[i], order[i + 1 + rng() % (n - i - 1)]);
        }
        SCOPED_TRACE(round);
        char message[100];
        ASSERT_EQ(1, pertt_check_task(t, message, sizeof message)) << message;
        const PathTruth truth = brute_force(t);
        const Solved s = solve(t);
        EXPECT_NEAR(truth.T, s.T, 1e-9);
        EXPECT_NEAR(truth.V, s.V, 1e-9);
        EXPECT_EQ(truth.critical, s.critical);
        // After the ordering every activity leads upwards, sorted, with the
        // events numbered by the placement.
        std::vector<std::pair<int, int>> expected, got;
        const std::vector<int> position = placement(t);
        for (int k = 0; k < t.activity_count; ++k) {
            expected.emplace_back(position[t.activities[k].start], position[t.activities[k].end]);
            got.emplace_back(g_pertt_task.activities[k].start, g_pertt_task.activities[k].end);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, got);
        for (int k = 0; k < t.activity_count; ++k) {
            const PertTextActivity &a = g_pertt_task.activities[k];
            EXPECT_LT(a.start, a.end);
            if (k > 0) {
                const PertTextActivity &p = g_pertt_task.activities[k - 1];
                EXPECT_TRUE(p.start < a.start || (p.start == a.start && p.end < a.end));
            }
        }
    }
}

// A real as a task file holds it: `units` of the last of `decimals`
// decimals, written out and read back.
double decimal_value(long long units, int decimals) {
    std::string digits = std::to_string(units);
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    return std::strtod(digits.c_str(), nullptr);
}

// Random networks whose times span what a task file takes, from
// "0.00000000001" to "9999999999999", against an exact reference in whole
// sixths of the times' last decimal: te * 6 = a + 4m + b and var * 36 =
// (b - a)^2 are whole there. The times are large multiples of a base
// plus a few units, so paths often differ by a sixth of a unit or tie.
TEST(Solve, TasksOverTheWholeRangeAgreeWithExactSixths) {
    std::mt19937_64 rng(7302);
    for (int round = 0; round < 400; ++round) {
        const int decimals = static_cast<int>(rng() % 12);
        const int digits = (decimals == 0 ? 13 : 12) - static_cast<int>(rng() % 4);  // places of the largest time
        long long top = 1;
        for (int i = 0; i < digits; ++i) top *= 10;
        const long long base = std::max(1LL, top / 10 / (1 + static_cast<long long>(rng() % 1000)));
        const int n = 2 + static_cast<int>(rng() % 8);
        PertTextTask t{};
        t.event_count = static_cast<int16_t>(n);
        std::vector<long long> ua, um, ub;
        auto add = [&](int from, int to) {
            for (int k = 0; k < t.activity_count; ++k)
                if (t.activities[k].start == from && t.activities[k].end == to) return;
            const long long a = static_cast<long long>(rng() % 3) * base + static_cast<long long>(rng() % 3);
            const long long m = a + static_cast<long long>(rng() % 3) * base + static_cast<long long>(rng() % 3);
            const long long b = std::min(top - 1, m + static_cast<long long>(rng() % 4) * base +
                                                      static_cast<long long>(rng() % 3));
            PertTextActivity &x = t.activities[t.activity_count++];
            x.start = static_cast<int16_t>(from);
            x.end = static_cast<int16_t>(to);
            x.optimistic = decimal_value(a, decimals);
            x.most_likely = decimal_value(m, decimals);
            x.pessimistic = decimal_value(b, decimals);
            ua.push_back(a), um.push_back(m), ub.push_back(b);
        };
        for (int i = 2; i <= n; ++i) add(1 + static_cast<int>(rng() % (i - 1)), i);  // entered in network order
        for (int i = 1; i < n; ++i) add(i, i + 1 + static_cast<int>(rng() % (n - i)));
        for (int extra = static_cast<int>(rng() % 6); extra > 0; --extra) {
            const int i = 1 + static_cast<int>(rng() % (n - 1));
            add(i, i + 1 + static_cast<int>(rng() % (n - i)));
        }
        SCOPED_TRACE(testing::Message() << "round " << round << " decimals " << decimals << " base " << base);
        char message[100];
        ASSERT_EQ(1, pertt_check_task(t, message, sizeof message)) << message;

        // Longest paths in sixths, forwards and backwards; an activity is
        // critical when some longest path runs through it.
        const int m = t.activity_count;
        auto six = [&](int k) { return ua[k] + 4 * um[k] + ub[k]; };
        std::vector<long long> early(n + 1, 0), late(n + 1, 0);
        for (int e = 2; e <= n; ++e)
            for (int k = 0; k < m; ++k)
                if (t.activities[k].end == e) early[e] = std::max(early[e], early[t.activities[k].start] + six(k));
        const long long T6 = early[n];
        std::fill(late.begin(), late.end(), T6);
        for (int e = n - 1; e >= 1; --e)
            for (int k = 0; k < m; ++k)
                if (t.activities[k].start == e) late[e] = std::min(late[e], late[t.activities[k].end] - six(k));
        std::set<int> critical;
        for (int k = 0; k < m; ++k)
            if (early[t.activities[k].start] + six(k) + (T6 - late[t.activities[k].end]) == T6) critical.insert(k);
        // The largest variance along the critical activities, in 36ths.
        std::vector<mpz_class> var(n + 1, 0);
        for (int e = 2; e <= n; ++e)
            for (int k : critical)
                if (t.activities[k].end == e) {
                    const mpz_class spread = static_cast<long>(ub[k] - ua[k]);
                    var[e] = std::max<mpz_class>(var[e], var[t.activities[k].start] + spread * spread);
                }
        const double unit = std::pow(10.0, -decimals);
        const double T = static_cast<double>(T6) / 6 * unit;
        const double V = var[n].get_d() / 36 * unit * unit;

        const Solved s = solve(t);
        EXPECT_EQ(critical, s.critical);
        EXPECT_NEAR(T, s.T, 1e-13 * T + 1e-3 * unit);
        EXPECT_NEAR(V, s.V, 1e-12 * V);
        EXPECT_EQ(var[n] == 0, pertt_sigma_is_zero() == 1);
    }
}

// Times near 1e13 whose paths differ by a sixth of a unit: 1-2-3 takes
// 4.5e12 twice, 1-3 takes 9e12 - 1/6; sigma comes from 1-2-3 alone,
// (2/6)^2 * 2 = 2/9. The one-activity project has sigma 5/6: its
// deadline one sixth early is z = -0.2, not a certain project.
TEST(Solve, LargeTimesKeepSlacksOfASixth) {
    g_pertt_task = make_task(3, {{1, 2, 4499999999999, 4500000000000, 4500000000001},
                                 {2, 3, 4499999999999, 4500000000000, 4500000000001},
                                 {1, 3, 8000000000000, 9000000000000, 9999999999999}});
    ASSERT_EQ(1, pertt_compute());
    EXPECT_EQ(9e12, g_pertt_project_time);
    EXPECT_NEAR(2.0 / 9, g_pertt_variance, 1e-9);
    // p 0.95: t = T + 1.645 * sqrt(2/9) = T + 0.7755, shown without
    // decimals (the times' own) as 9000000000001.
    const int16_t decimals = g_real_decimals;
    g_real_decimals = 0;
    EXPECT_EQ(9000000000001.0, pertt_deadline_at(0.95));
    g_real_decimals = decimals;
    int critical = 0;
    for (int k = 0; k < 3; ++k) critical += g_pertt_results[k].critical;
    EXPECT_EQ(2, critical);

    g_pertt_task = make_task(2, {{1, 2, 9999999999990, 9999999999992, 9999999999995}});
    ASSERT_EQ(1, pertt_compute());
    EXPECT_NEAR(5.0 / 6, g_pertt_sigma, 1e-9);
    EXPECT_EQ(0, pertt_sigma_is_zero());
    // T = 59999999999953 / 6 = 9999999999992 + 1/6.
    const double p = pertt_probability_at(9999999999992);
    EXPECT_NEAR(-0.2, g_pertt_z, 2e-3);
    EXPECT_NEAR(0.4207, p, 1e-3);
}

TEST(Solve, ACycleStopsTheOrderingInsteadOfHanging) {
    // 2 -> 3 -> 4 -> 2 passes the event rules: each has a predecessor and
    // a successor.
    g_pertt_task = make_task(5, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 4, 1, 1, 1}, {4, 2, 1, 1, 1}, {3, 5, 1, 1, 1}});
    EXPECT_EQ(0, pertt_order_events());
    g_pertt_task = make_task(5, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 4, 1, 1, 1}, {4, 2, 1, 1, 1}, {3, 5, 1, 1, 1}});
    EXPECT_EQ(0, pertt_compute());
}

// The questions over a project of T = 14 (the construction above) with a
// chosen sigma.
void set_project(double T, double sigma) {
    g_pertt_project_time = T;
    g_pertt_sigma = sigma;
    g_pertt_variance = sigma * sigma;
}

TEST(Questions, ProbabilityOfADeadline) {
    struct Case {
        double T, sigma, t, p;
    } cases[] = {
        {14.0, 1.0, 14.0, 0.5},            // z = 0
        {14.0, 1.0, 15.0, 0.8413447},      // z = 1
        {14.0, 2.0, 12.0, 0.1586553},      // z = -1
        {14.0, 1.0, 16.79, 0.9973646},     // the upper limit, z = 2.79
        {14.0, 1.0, 11.21, 0.0026354},     // the lower limit
        {14.0, 1.0, 16.8, 0.9974449},      // the limits as shown, z = +-2.8
        {14.0, 1.0, 11.2, 0.0025551},
        // A certain project time: no division by sigma, a step at T.
        {5.0, 0.0, 5.0, 1.0},
        {5.0, 0.0, 7.5, 1.0},
        {5.0, 0.0, 4.9, 0.0},
        {5.0, 0.0, 5.0 - 1e-10, 1.0},  // below T only by rounding
        {1e9, 0.0, 1e9 - 1.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " sigma " << c.sigma << " t " << c.t);
        set_project(c.T, c.sigma);
        const double p = pertt_probability_at(c.t);
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_TRUE(std::isfinite(g_pertt_z));
        EXPECT_NEAR(c.p, p, 2e-7);
    }
}

TEST(Questions, DeadlineForAProbability) {
    struct Case {
        double p, T, sigma, t;
    } cases[] = {
        {0.50, 7.0, 2.0, 7.0},
        {0.5, 7.0, 2.0, 7.0},               // typed "0.5": row 0, column 0
        {0.95, 7.0, 2.0, 7.0 + 2 * 1.645},  // 10.29
        {0.99, 7.0, 2.0, 7.0 + 2 * 2.326},
        {0.69, 14.0, 1.0, 14.496},
        {0.79, 14.0, 1.0, 14.806},
        {0.57, 14.0, 1.0, 14.0 + 0.176},
        {0.90, 5.0, 0.0, 5.0},  // certain: T whatever p
    };
    // The table holds the three decimals themselves; the deadline is
    // shown with three.
    const int16_t decimals = g_real_decimals;
    g_real_decimals = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        set_project(c.T, c.sigma);
        EXPECT_NEAR(c.t, pertt_deadline_at(c.p), 1e-12);
    }
    g_real_decimals = decimals;
}

TEST(Questions, LimitsAreReadAsShown) {
    struct Case {
        double value;
        int decimals;
        double shown;
    } cases[] = {
        {16.79, 1, 16.8}, {11.21, 1, 11.2}, {14.0, 1, 14.0}, {-0.04, 1, -0.0}, {2.126, 2, 2.13}, {1234.5678, 3, 1234.568},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.shown, pertt_shown_value(c.value, c.decimals));
    }
}

}  // namespace
