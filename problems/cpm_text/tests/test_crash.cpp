// The time-cost analyses: longest paths and the two linear programmes,
// whose results are exact. Every expected value is a rational worked out
// by hand or by brute force over whole reductions, compared exactly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cpmt_crash.h"
#include "cpmt_fixture.h"
#include "cpmt_solve.h"
#include "cpmt_time_cost.h"

using cpmt_test::make_task;
using cpmt_test::Row;

namespace {

using Q = mpq_class;

Q frac(long long a, long long b) {
    Q q(static_cast<long>(a), static_cast<long>(b));
    q.canonicalize();
    return q;
}

// One analysis of a task: ordered, set up, with its tableau and bounds.
class CrashTest : public CpmtTest {
public:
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
    // The smallest additional cost for a duration limit (exact), the
    // solution kept in the globals.
    static Q cost_for(double limit) {
        EXPECT_EQ(1, cpmt_crash_solve(CPMT_COST_ANALYSIS, limit)) << limit;
        EXPECT_LE(g_crash_exact.project_time, g_crash_exact.limit) << limit;
        return g_crash_exact.extra;
    }
    // The shortest duration for a cost limit.
    static Q time_for(double limit) {
        EXPECT_EQ(1, cpmt_crash_solve(CPMT_TIME_ANALYSIS, limit)) << limit;
        EXPECT_LE(g_crash_exact.extra, g_crash_exact.limit) << limit;
        return g_crash_exact.project_time;
    }
    static const Q &reduction_of(int entered) { return g_crash_exact.reduction[cpmt_sorted_index(entered)]; }
};

TEST_F(CrashTest, AChainOfTwoActivities) {
    // 5 -> 3 for 6 more (3 a unit) and 4 that cannot be shortened.
    start(make_task(1, 3, {{1, 2, 5, 3, 10, 16}, {2, 3, 4, 4, 8, 8}}));
    EXPECT_EQ(9, g_crash_exact.normal_duration);
    EXPECT_EQ(7, g_crash_exact.shortest_duration);
    EXPECT_EQ(6, g_crash_exact.max_cost);
    EXPECT_EQ(3, g_crash_exact.unit_cost[cpmt_sorted_index(0)]);
    EXPECT_EQ(0, g_crash_exact.unit_cost[cpmt_sorted_index(1)]);

    struct Case {
        double limit;
        Q optimum, reduction;  // of 1 -> 2
    };
    // Duration limit -> cost, and cost limit -> duration.
    const Case costs[] = {{9, 0, 0}, {8, 3, 1}, {7.5, frac(9, 2), frac(3, 2)}, {7, 6, 2}};
    const Case durations[] = {{0, 9, 0}, {1.5, frac(17, 2), frac(1, 2)}, {3, 8, 1}, {6, 7, 2}};
    for (const Case &c : costs) {
        EXPECT_EQ(c.optimum, cost_for(c.limit)) << c.limit;
        EXPECT_EQ(c.reduction, reduction_of(0)) << c.limit;
        EXPECT_EQ(0, reduction_of(1)) << c.limit;
        EXPECT_EQ(5 - c.reduction, g_crash_exact.duration[cpmt_sorted_index(0)]) << c.limit;
    }
    for (const Case &c : durations) {
        EXPECT_EQ(c.optimum, time_for(c.limit)) << c.limit;
        EXPECT_EQ(c.reduction, reduction_of(0)) << c.limit;
    }
    // What is shown comes from the exact values.
    time_for(1.5);
    EXPECT_EQ(8.5, g_project_time);
    EXPECT_EQ(4.5, g_cpmt_results[cpmt_sorted_index(0)].duration);
    EXPECT_EQ(0.5, g_crash_reductions[cpmt_sorted_index(0)]);
}

// The listing in the log shows two decimals; a typed 5.125 there is 5.13,
// an exact half rounded away from zero, as every computed value is.
TEST_F(CrashTest, TheListingRoundsTypedNumbersFromTheirExactDecimals) {
    g_real_decimals = 3;
    start(make_task(1, 2, {{1, 2, 5.125, 3.125, 10.125, 16.125}}));
    ASSERT_EQ(1, cpmt_crash_solve(CPMT_COST_ANALYSIS, 4.125));
    FILE *log = std::tmpfile();
    ASSERT_NE(nullptr, log);
    FILE *const kept = g_error_log;
    g_error_log = log;
    cpmt_crash_listing(CPMT_COST_ANALYSIS);
    g_error_log = kept;
    std::rewind(log);
    std::string text;
    for (int c; (c = std::fgetc(log)) != EOF;) text += static_cast<char>(c);
    std::fclose(log);
    // 1 -> 2 shortened by 1 of its 2 at 3 a unit: 5.125 -> 4.125 for 3.
    for (const char *line : {"  1      1      2      5.13    3.13   10.13   16.13    2.00    3.00\n",
                             "Ograniczenie czasu:    4.13\n", "  1     4.13    0.00      4.13     0.00       4.13\n",
                             "Czas realizacji:    4.13  Koszt dodatkowy:    3.00\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << text;
}

TEST_F(CrashTest, TwoParallelCriticalPathsAreShortenedTogether) {
    // 1-2-4 and 1-3-4 both take 8; 1->2 saves a unit for 2, 1->3 for 3.
    start(make_task(1, 4, {{1, 2, 4, 2, 10, 14}, {2, 4, 4, 4, 5, 5}, {1, 3, 3, 1, 6, 12}, {3, 4, 5, 5, 7, 7}}));
    struct Case {
        double budget;
        Q duration, reduction;  // both paths lose the same
    } cases[] = {
        {0, 8, 0},
        {4, frac(36, 5), frac(4, 5)},  // 2r + 3r = 4
        {5, 7, 1},
        {10, 6, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.duration, time_for(c.budget)) << c.budget;
        EXPECT_EQ(c.reduction, reduction_of(0)) << c.budget;
        EXPECT_EQ(c.reduction, reduction_of(2)) << c.budget;
        for (int k = 0; k < 4; ++k)
            EXPECT_STREQ("Tak", g_cpmt_results[cpmt_sorted_index(k)].critical_mark) << c.budget << " " << k;
    }
}

// The task of examples/BUDOWA.Z71. Paths 1-2-3-5 (14), 1-3-5, 1-2-4-5 and
// 1-2-3-4-5 (13), 1-3-4-5 (12); units cost 3, 2, -, 4, 5, 3, 1. By hand,
// with a dual solution to confirm each: C(13) = 3, C(12) = 6 (1-2 and 3-5
// one unit each), C(11) = 10, C(10) = 15, C(9) = 27.
CpmTextTask house() {
    return make_task(1, 5,
                     {{1, 2, 4, 2, 10, 16},
                      {1, 3, 6, 4, 20, 24},
                      {2, 3, 3, 3, 15, 15},
                      {2, 4, 5, 3, 12, 20},
                      {3, 4, 2, 1, 8, 13},
                      {3, 5, 7, 4, 30, 39},
                      {4, 5, 4, 3, 9, 10}});
}

TEST_F(CrashTest, AHouseOfSevenActivities) {
    start(house());
    EXPECT_EQ(14, g_crash_exact.normal_duration);
    EXPECT_EQ(9, g_crash_exact.shortest_duration);
    EXPECT_EQ(27, g_crash_exact.max_cost);
    const int cost[] = {27, 15, 10, 6, 3, 0};  // t = 9 .. 14
    for (int t = 9; t <= 14; ++t) EXPECT_EQ(cost[t - 9], cost_for(t)) << t;

    cost_for(12);
    const int reductions[] = {1, 0, 0, 0, 0, 1, 0};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(reductions[k], reduction_of(k)) << k;

    // Between the integer limits the cost is linear: 12 lies between
    // C(11) = 10 and C(10) = 15, so T = 11 - 2 / 5.
    struct Case {
        double budget;
        Q duration;
    } cases[] = {{0, 14}, {3, 13}, {5, 13 - frac(2, 3)}, {12, frac(53, 5)}, {27, 9}};
    for (const Case &c : cases) EXPECT_EQ(c.duration, time_for(c.budget)) << c.budget;
}

TEST_F(CrashTest, ADoubleRunCutShortIsFinishedExactly) {
    start(house());
    // One move of the double run is far from the optimum at t = 10 (four
    // reductions change): the exact method goes on from where it stopped.
    g_crash_step_limit = 1;
    EXPECT_EQ(15, cost_for(10));
    EXPECT_EQ(frac(53, 5), time_for(12));
}

TEST_F(CrashTest, LimitsAreTakenWithinTheBoundsExactly) {
    // 2.1 + 8.2 and 1.1 + 6.2: the bounds 10.3 and 7.3, which sums of
    // binary fractions miss; unit costs 5 and 2, full shortening 9.
    start(make_task(1, 3, {{1, 2, 2.1, 1.1, 10, 15}, {2, 3, 8.2, 6.2, 20, 24}}));
    EXPECT_EQ(frac(103, 10), g_crash_exact.normal_duration);
    EXPECT_EQ(frac(73, 10), g_crash_exact.shortest_duration);
    EXPECT_EQ(9, g_crash_exact.max_cost);
    EXPECT_EQ(9, cost_for(7.3));
    EXPECT_EQ(0, cost_for(10.3));
    // A limit typed within half a shown decimal past a bound is the bound.
    EXPECT_EQ(9, cost_for(7.26));
    EXPECT_EQ(frac(73, 10), g_crash_exact.limit);
    // A budget beyond the full shortening buys it at its least cost.
    EXPECT_EQ(frac(73, 10), time_for(9.04));
    EXPECT_EQ(9, g_crash_exact.extra);
}

TEST_F(CrashTest, AnEventReachedOnlyThroughZeroDurationsHasItsTreeActivity) {
    // Fully shortened, 1 -> 2 takes 0: event 2 is reached at 0 exactly.
    start(make_task(1, 3, {{1, 2, 2, 0, 0, 4}, {2, 3, 3, 3, 5, 5}}));
    for (int k = 0; k < 2; ++k) g_crash_exact.duration[k] = g_crash_exact.crash_time[k];
    cpmt_crash_paths();
    EXPECT_EQ(1, g_crash_tree[2]);
    EXPECT_EQ(2, g_crash_tree[3]);
    // So the cost programme may leave 1 -> 2 as it is.
    EXPECT_EQ(0, cost_for(5));
    EXPECT_EQ(2, cost_for(4));
    EXPECT_EQ(4, g_crash_exact.max_cost);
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
    EXPECT_EQ(1.0, g_cpmt_results[cpmt_sorted_index(2)].slack);
}

// Random networks with whole numbers against brute force. The constraints
// (event times against activities, reductions within bounds, the end event
// against the limit) form a totally unimodular system, so for a whole
// limit t some cheapest reductions are whole: enumerating them gives C(t).
// The cheapest cost is linear between whole limits (every corner of the
// feasible set has a whole t), so the shortest duration for a budget k
// lies on the line between the two whole limits around it.
// A whole number times 10^power, as a task file holds it.
double scaled(long long whole, int power) {
    std::string digits = std::to_string(whole);
    if (power >= 0) return std::strtod((digits + std::string(power, '0')).c_str(), nullptr);
    const int decimals = -power;
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    return std::strtod(digits.c_str(), nullptr);
}

// The random networks below, with their times written in units of
// 10^time_power and their costs in units of 10^cost_power: every duration
// and limit scales with the first, every cost and budget with the second.
Q power_of_ten(int power) {
    Q p = 1;
    for (int i = 0; i < std::abs(power); ++i) p *= 10;
    return power >= 0 ? p : Q(1 / p);
}

void agree_with_brute_force(CrashTest &test, unsigned seed, int trials, int time_power, int cost_power) {
    const double time_unit = scaled(1, time_power);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial) {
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
            const int crash = static_cast<int>(rng() % 5), normal_cost = static_cast<int>(rng() % 10);
            a.crash_time = scaled(crash, time_power);
            a.normal_time = scaled(crash + bound[k], time_power);
            a.normal_cost = scaled(normal_cost, cost_power);
            a.crash_cost = scaled(normal_cost + (bound[k] ? unit[k] * bound[k] : 0), cost_power);
        }
        ASSERT_EQ(CPMT_OK, cpmt_check_task(t, nullptr, 0)) << trial;

        // Every whole choice of reductions: its duration and its cost.
        std::vector<int> r(m, 0);
        std::vector<std::pair<int, int>> outcomes;
        for (;;) {
            std::vector<int> early(n + 1, 0);
            for (int k = 0; k < m; ++k) {  // activities are in event order
                const CpmTextActivity &a = t.activities[k];
                early[a.end] = std::max(early[a.end], early[a.start] + static_cast<int>(std::lround(a.normal_time / time_unit)) - r[k]);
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

        test.start(t);
        const Q time_q = power_of_ten(time_power), cost_q = power_of_ten(cost_power);
        const Q shortest_q = g_crash_exact.shortest_duration / time_q, normal_q = g_crash_exact.normal_duration / time_q;
        ASSERT_EQ(1, shortest_q.get_den()) << trial;
        ASSERT_EQ(1, normal_q.get_den()) << trial;
        const int shortest = static_cast<int>(shortest_q.get_num().get_si()), normal = static_cast<int>(normal_q.get_num().get_si());
        ASSERT_EQ(cheapest(shortest) * cost_q, g_crash_exact.max_cost) << trial;
        std::vector<int> c(normal + 1, 0);
        for (int limit = shortest; limit <= normal; ++limit) {
            c[limit] = cheapest(limit);
            EXPECT_EQ(c[limit] * cost_q, CrashTest::cost_for(scaled(limit, time_power))) << trial << " t=" << limit;
        }
        for (int limit = shortest; limit <= normal; ++limit) {
            for (int twice : {2 * c[limit], limit > shortest ? c[limit] + c[limit - 1] : -1}) {
                if (twice < 0) continue;
                const Q budget = frac(twice, 2);
                // The smallest whole limit the budget pays for, then back
                // along the line towards the next shorter one.
                int whole = normal;
                while (whole > shortest && c[whole - 1] <= budget) --whole;
                Q expected = whole;
                if (whole > shortest && c[whole - 1] > c[whole])
                    expected = whole - (budget - c[whole]) / (c[whole - 1] - c[whole]);
                // A budget of half units is typed with one more decimal.
                const double typed = twice % 2 == 0 ? scaled(twice / 2, cost_power) : scaled(twice * 5LL, cost_power - 1);
                EXPECT_EQ(expected * time_q, CrashTest::time_for(typed)) << trial << " k=" << budget;
            }
        }
        cpmt_tableau_free();
    }
}

TEST_F(CrashTest, BothProgrammesAgreeWithBruteForceOnRandomNetworks) { agree_with_brute_force(*this, 7151, 300, 0, 0); }

// The same over the whole range of a task file: times and costs from
// "0.00000000001" to "9999999999999", with unit costs from 1e-23 to 1e23.
TEST_F(CrashTest, BothProgrammesAgreeWithBruteForceOverTheWholeRange) {
    const int powers[][2] = {{12, 11}, {-11, -10}, {12, -10}, {-11, 11}, {6, -3}, {-5, 9}, {3, 3}, {-2, -2}};
    unsigned seed = 7152;
    for (const auto &p : powers) {
        SCOPED_TRACE(testing::Message() << "times 1e" << p[0] << " costs 1e" << p[1]);
        agree_with_brute_force(*this, seed++, 25, p[0], p[1]);
    }
}

// Limit 1000000.95 on 1-2 (1000000.00, crash 0.00 for 1000000.00 more)
// then 2-3 (1.00) against 1-3 (10.00): 1-2 is shortened by 0.05 at 1 a
// unit, a reduction of 5e-8 of its bound.
TEST_F(CrashTest, ASmallReductionOfALargeBoundStaysAsItIs) {
    start(make_task(1, 3, {{1, 2, 1000000.00, 0.00, 0.00, 1000000.00}, {2, 3, 1.00, 1.00, 0.00, 0.00},
                           {1, 3, 10.00, 10.00, 0.00, 0.00}}));
    EXPECT_EQ(frac(5, 100), cost_for(1000000.95));
    EXPECT_EQ(frac(100000095, 100), g_crash_exact.project_time);
    EXPECT_EQ(frac(5, 100), reduction_of(0));
    EXPECT_EQ(frac(99999995, 100), g_crash_exact.duration[cpmt_sorted_index(0)]);
    // The budget 0.05 buys the same.
    EXPECT_EQ(frac(100000095, 100), time_for(0.05));
    EXPECT_EQ(frac(5, 100), g_crash_exact.extra);
}

// Times of 1e12 and costs of 1e-10: unit costs near 1e-22, two pairs of
// them equal (1-4 and 3-4 at 4, 4-5 and 5-6 at 5, in 1e-22). By hand on
// the same task in whole units: 4-5 and 5-6 shorten every path by 3 for
// 15; then 2-3 by 2 and 1-2 by 1 (7) take 1-2-3-4-5-6 to 8, 1-3 by 2 (2)
// takes 1-3-4-5-6 to 8 and 1-4 by 3 (12) takes 1-4-5-6 to 8: 36 in all.
TEST_F(CrashTest, EqualUnitCostsOfAnyMagnitudeCancel) {
    start(make_task(1, 6, {{1, 2, 4e12, 1e12, 9e-10, 18e-10}, {1, 3, 5e12, 3e12, 0, 2e-10},
                           {1, 4, 7e12, 4e12, 4e-10, 16e-10}, {2, 3, 2e12, 0, 6e-10, 10e-10},
                           {3, 4, 1e12, 0, 2e-10, 6e-10}, {4, 5, 3e12, 1e12, 1e-10, 11e-10},
                           {5, 6, 4e12, 3e12, 9e-10, 14e-10}}));
    EXPECT_EQ(Q(8000000000000L), time_for(36e-10));
    EXPECT_EQ(frac(36, 10000000000L), cost_for(8e12));
}

// Numbers whose digits together span more than a double holds as a whole
// number (a reduction of 999999999999 - 0.000000000001) cannot be handed
// to the exact method: the analysis says it failed rather than show a
// result it could not prove.
TEST_F(CrashTest, NumbersTooWideForTheCertificateAreRefused) {
    g_cpmt_task = make_task(1, 3, {{1, 2, 999999999999, 0.000000000001, 0, 1}, {2, 3, 1, 1, 0, 0}});
    ASSERT_EQ(1, cpmt_order_events());
    cpmt_crash_setup();
    ASSERT_EQ(1, cpmt_tableau_alloc());
    EXPECT_EQ(0, cpmt_crash_bounds());
}

}  // namespace

namespace {

// Units of the last decimal, as a task file holds them.
double units_value(long long units, int decimals) { return scaled(units, -decimals); }

// A whole number from 1 to 10^digits, spread evenly over its magnitudes.
long long spread_units(std::mt19937_64 &rng, int digits) {
    const double exponent = std::uniform_real_distribution<double>(0.0, digits)(rng);
    return std::max(1LL, static_cast<long long>(std::pow(10.0, exponent)));
}

// Chains of activities side by side from event 1 to the last event, with
// times and costs of every size a task file takes in one task (units of
// the last decimal from 1 to 10^12). On such a network the cheapest way
// to a duration t shortens every chain to t on its own, cheapest unit
// cost first; unit costs are compared exactly, as cross products.
struct Chains {
    CpmTextTask task{};
    int decimals = 0;
    std::vector<std::vector<int>> chains;  // activity indices, in order
    std::vector<long long> normal, saving, extra;  // units of the last decimal

    // The cheapest extra cost (units) to bring every chain to `limit`.
    Q cost_at(const Q &limit) const {
        Q total = 0;
        for (const std::vector<int> &chain : chains) {
            Q excess = -limit;
            for (int k : chain) excess += static_cast<long>(normal[k]);
            std::vector<int> order = chain;
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                // extra[a] / saving[a] < extra[b] / saving[b]; no saving last
                if (!saving[a] || !saving[b]) return saving[a] > saving[b];
                return mpz_class(static_cast<long>(extra[a])) * static_cast<long>(saving[b]) <
                       mpz_class(static_cast<long>(extra[b])) * static_cast<long>(saving[a]);
            });
            for (int k : order) {
                if (excess <= 0 || !saving[k]) break;
                const Q part = std::min(excess, Q(static_cast<long>(saving[k])));
                total += static_cast<long>(extra[k]) * part / static_cast<long>(saving[k]);
                excess -= part;
            }
        }
        return total;
    }
    // Durations at which some chain's cheapest shortening changes its
    // unit cost: the cost is linear between neighbouring ones.
    std::vector<long long> corners() const {
        std::vector<long long> list;
        for (const std::vector<int> &chain : chains) {
            long long length = 0;
            for (int k : chain) length += normal[k];
            std::vector<int> order = chain;
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                if (!saving[a] || !saving[b]) return saving[a] > saving[b];
                return mpz_class(static_cast<long>(extra[a])) * static_cast<long>(saving[b]) <
                       mpz_class(static_cast<long>(extra[b])) * static_cast<long>(saving[a]);
            });
            list.push_back(length);
            for (int k : order) list.push_back(length -= saving[k]);
        }
        std::sort(list.begin(), list.end());
        return list;
    }
    long long duration(bool crashed) const {
        long long longest = 0;
        for (const std::vector<int> &chain : chains) {
            long long length = 0;
            for (int k : chain) length += normal[k] - (crashed ? saving[k] : 0);
            longest = std::max(longest, length);
        }
        return longest;
    }
};

Chains random_chains(std::mt19937_64 &rng) {
    Chains c;
    c.decimals = static_cast<int>(rng() % 12);
    const int digits = 12;  // units below 10^12: p + d <= 12 places in all
    const int count = 2 + static_cast<int>(rng() % 3);
    int events = 1, k = 0;  // the last event is numbered after the others
    c.task.time_cost = 1;
    for (int p = 0; p < count; ++p) {
        const int length = 1 + static_cast<int>(rng() % 3);
        std::vector<int> chain;
        int from = 1;
        for (int i = 0; i < length; ++i) {
            const int to = i + 1 == length ? 0 : ++events;  // 0: the last event, numbered below
            CpmTextActivity &a = c.task.activities[k];
            a.start = static_cast<int16_t>(from);
            a.end = static_cast<int16_t>(to);
            const long long normal = spread_units(rng, digits - 1);
            const long long saving = rng() % 4 ? std::min(normal, spread_units(rng, digits - 1)) : 0;
            const long long normal_cost = spread_units(rng, digits - 2);
            const long long extra = saving ? spread_units(rng, digits - 2) : 0;
            c.normal.push_back(normal), c.saving.push_back(saving), c.extra.push_back(extra);
            a.normal_time = units_value(normal, c.decimals);
            a.crash_time = units_value(normal - saving, c.decimals);
            a.normal_cost = units_value(normal_cost, c.decimals);
            a.crash_cost = units_value(normal_cost + extra, c.decimals);
            chain.push_back(k++);
            from = to;
        }
        c.chains.push_back(chain);
    }
    c.task.event_count = static_cast<int16_t>(events + 1);
    c.task.activity_count = static_cast<int16_t>(k);
    for (int i = 0; i < k; ++i)
        if (c.task.activities[i].end == 0) c.task.activities[i].end = static_cast<int16_t>(events + 1);
    // Two chains of one activity each would join the same two events
    // twice; the check refuses such a task and the test skips it.
    return c;
}

// Both programmes on networks whose numbers span the whole range within
// one task, against the cheapest shortenings worked out chain by chain.
TEST_F(CrashTest, BothProgrammesAgreeOnChainsOfEverySize) {
    std::mt19937_64 rng(7153);
    int tried = 0;
    for (int round = 0; round < 400; ++round) {
        const Chains c = random_chains(rng);
        if (cpmt_check_task(c.task, nullptr, 0) != CPMT_OK) continue;  // two one-activity chains
        ++tried;
        SCOPED_TRACE(testing::Message() << "round " << round << " decimals " << c.decimals);
        const Q unit = 1 / power_of_ten(c.decimals);
        const long long normal = c.duration(false), crashed = c.duration(true);
        start(c.task);
        EXPECT_EQ(Q(static_cast<long>(normal)) * unit, g_crash_exact.normal_duration);
        EXPECT_EQ(Q(static_cast<long>(crashed)) * unit, g_crash_exact.shortest_duration);
        const Q full = c.cost_at(Q(static_cast<long>(crashed)));
        EXPECT_EQ(full * unit, g_crash_exact.max_cost);

        // A duration limit of whole units between the bounds.
        const long long limit = crashed + static_cast<long long>(rng() % static_cast<unsigned long long>(normal - crashed + 1));
        const double t = units_value(limit, c.decimals);
        EXPECT_EQ(c.cost_at(Q(static_cast<long>(limit))) * unit, cost_for(t)) << "t " << t;

        // A budget of whole units up to the full cost, and the shortest
        // duration it buys: on the line between the corners around it.
        Q share = full * static_cast<long>(rng() % 1001) / 1000;
        const Q budget = Q(share.get_num() / share.get_den());  // whole units, rounded down
        const std::vector<long long> corner = c.corners();
        Q best = static_cast<long>(normal);
        for (size_t i = 0; i < corner.size(); ++i) {
            const Q at = static_cast<long>(corner[i]);
            if (corner[i] < crashed || corner[i] > normal || c.cost_at(at) > budget) continue;
            best = at;  // the smallest affordable corner
            Q below = static_cast<long>(crashed);
            for (long long x : corner)
                if (x < corner[i] && x >= crashed) below = std::max(below, Q(static_cast<long>(x)));
            if (below < best) {
                const Q high = c.cost_at(below), low = c.cost_at(best);
                if (high > budget) best -= (budget - low) * (best - below) / (high - low);
                else best = below;
            }
            break;
        }
        const double k = units_value(budget.get_num().get_si(), c.decimals);
        EXPECT_EQ(best * unit, time_for(k)) << "k " << k;
        cpmt_tableau_free();
    }
    EXPECT_GT(tried, 250);
}

}  // namespace
