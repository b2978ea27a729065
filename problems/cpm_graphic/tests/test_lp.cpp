// The linear programmes of the time and cost analyses. The program
// eliminates the event times along the longest-path tree and runs a
// bounded-variable simplex in single precision; here every programme is
// also written out plainly - event times and reductions as variables, one
// row per activity - and solved by a textbook two-phase simplex in double
// precision with Bland's rule, and the two optima must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "cpmg_exact.h"
#include "cpmg_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// The independent solver: minimise c.z subject to rows a.z (<, >, =) b,
// z >= 0. NaN when the programme is infeasible or unbounded.

struct LpRow {
    std::vector<double> a;
    char sense;  // '<', '>' or '='
    double b;
};

constexpr double EPS = 1e-9;

double plain_simplex(int n, const std::vector<double> &c, std::vector<LpRow> rows) {
    const int m = static_cast<int>(rows.size());
    for (LpRow &r : rows)
        if (r.b < 0) {
            for (double &v : r.a) v = -v;
            r.b = -r.b;
            r.sense = r.sense == '<' ? '>' : r.sense == '>' ? '<' : '=';
        }
    // Columns: the n variables, one slack or surplus per inequality, one
    // artificial per '>' and '=' row.
    int cols = n;
    std::vector<int> slack(m, -1), art(m, -1);
    for (int i = 0; i < m; ++i)
        if (rows[i].sense != '=') slack[i] = cols++;
    for (int i = 0; i < m; ++i)
        if (rows[i].sense != '<') art[i] = cols++;
    std::vector<std::vector<double>> T(m, std::vector<double>(cols, 0.0));
    std::vector<double> rhs(m);
    std::vector<int> basis(m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) T[i][j] = rows[i].a[j];
        if (slack[i] >= 0) T[i][slack[i]] = rows[i].sense == '<' ? 1 : -1;
        if (art[i] >= 0) T[i][art[i]] = 1;
        rhs[i] = rows[i].b;
        basis[i] = art[i] >= 0 ? art[i] : slack[i];
    }
    auto is_art = [&](int j) { return j >= n && std::find(art.begin(), art.end(), j) != art.end(); };
    auto pivot = [&](int r, int e) {
        const double p = T[r][e];
        for (double &v : T[r]) v /= p;
        rhs[r] /= p;
        for (int i = 0; i < m; ++i) {
            if (i == r || T[i][e] == 0) continue;
            const double f = T[i][e];
            for (int j = 0; j < cols; ++j) T[i][j] -= f * T[r][j];
            rhs[i] -= f * rhs[r];
        }
        basis[r] = e;
    };
    // Bland's rule: the first improving column, the first basic index among
    // tied rows. 1 optimal, 0 unbounded.
    auto run = [&](const std::vector<double> &cost, bool allow_art) {
        for (int guard = 0; guard < 100000; ++guard) {
            int e = -1;
            for (int j = 0; j < cols && e < 0; ++j) {
                if ((!allow_art && is_art(j)) || std::find(basis.begin(), basis.end(), j) != basis.end()) continue;
                double d = cost[j];
                for (int i = 0; i < m; ++i) d -= cost[basis[i]] * T[i][j];
                if (d < -EPS) e = j;
            }
            if (e < 0) return 1;
            int r = -1;
            double best = 0;
            for (int i = 0; i < m; ++i) {
                if (T[i][e] <= EPS) continue;
                const double q = rhs[i] / T[i][e];
                if (r < 0 || q < best - 1e-12 || (q <= best + 1e-12 && basis[i] < basis[r])) r = i, best = q;
            }
            if (r < 0) return 0;
            pivot(r, e);
        }
        return 0;
    };
    std::vector<double> phase1(cols, 0.0);
    for (int i = 0; i < m; ++i)
        if (art[i] >= 0) phase1[art[i]] = 1;
    run(phase1, true);
    double infeasibility = 0;
    for (int i = 0; i < m; ++i)
        if (is_art(basis[i])) infeasibility += rhs[i];
    if (infeasibility > 1e-7) return NAN;
    for (int i = 0; i < m; ++i) {
        if (!is_art(basis[i])) continue;
        for (int j = 0; j < cols; ++j)
            if (!is_art(j) && std::fabs(T[i][j]) > EPS) {
                pivot(i, j);
                break;
            }
    }
    std::vector<double> phase2(cols, 0.0);
    for (int j = 0; j < n; ++j) phase2[j] = c[j];
    if (!run(phase2, false)) return NAN;
    double value = 0;
    for (int i = 0; i < m; ++i)
        if (basis[i] < n) value += c[basis[i]] * rhs[i];
    return value;
}

// The analyses written plainly over the working task: variables x(2..n)
// (x(1) = 0) and y of every activity.
struct Plain {
    int n, m;
    int x(int event) const { return event - 2; }  // -1 for event 1
    int y(int i) const { return n - 1 + i; }
    int vars() const { return n - 1 + m; }
};

std::vector<LpRow> activity_rows(const Plain &p) {
    std::vector<LpRow> rows;
    for (int i = 0; i < p.m; ++i) {
        const CpmActivity &a = g_cpm_task.activities[i];
        LpRow r{std::vector<double>(p.vars(), 0.0), '>', static_cast<double>(a.normal_time)};
        if (a.end > 1) r.a[p.x(a.end)] += 1;
        if (a.start > 1) r.a[p.x(a.start)] -= 1;
        r.a[p.y(i)] = 1;
        rows.push_back(r);
        LpRow bound{std::vector<double>(p.vars(), 0.0), '<', static_cast<double>(g_crash_data[i].max_reduction)};
        bound.a[p.y(i)] = 1;
        rows.push_back(bound);
    }
    return rows;
}

double plain_time_analysis(double cost_limit) {
    const Plain p{g_cpm_task.vertex_count, g_cpm_task.activity_count};
    std::vector<LpRow> rows = activity_rows(p);
    LpRow budget{std::vector<double>(p.vars(), 0.0), '<', cost_limit};
    for (int i = 0; i < p.m; ++i) budget.a[p.y(i)] = g_crash_data[i].unit_cost;
    rows.push_back(budget);
    std::vector<double> c(p.vars(), 0.0);
    c[p.x(p.n)] = 1;
    return plain_simplex(p.vars(), c, rows);
}

double plain_cost_analysis(double time_limit) {
    const Plain p{g_cpm_task.vertex_count, g_cpm_task.activity_count};
    std::vector<LpRow> rows = activity_rows(p);
    LpRow deadline{std::vector<double>(p.vars(), 0.0), '<', time_limit};
    deadline.a[p.x(p.n)] = 1;
    rows.push_back(deadline);
    std::vector<double> c(p.vars(), 0.0);
    for (int i = 0; i < p.m; ++i) c[p.y(i)] = g_crash_data[i].unit_cost;
    return plain_simplex(p.vars(), c, rows);
}

// The project duration for the given durations, by trying every path.
double longest_path(bool crash) {
    std::vector<double> best(g_cpm_task.vertex_count + 1, -1);
    best[1] = 0;
    for (int e = 2; e <= g_cpm_task.vertex_count; ++e)
        for (int i = 0; i < g_cpm_task.activity_count; ++i) {
            const CpmActivity &a = g_cpm_task.activities[i];
            if (a.end == e) best[e] = std::max(best[e], best[a.start] + (crash ? a.crash_time : a.normal_time));
        }
    return best[g_cpm_task.vertex_count];
}

// A random valid network: every event but the first has a way in, every
// event but the last a way out, activities from lower to higher events.
CpmTask random_task(std::mt19937 &rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (;;) {
        const int n = pick(3, 9);
        std::set<std::pair<int, int>> pairs;
        for (int e = 2; e <= n; ++e) pairs.insert({pick(1, e - 1), e});
        for (int s = 1; s < n; ++s) {
            bool out = false;
            for (const auto &pr : pairs) out = out || pr.first == s;
            if (!out) pairs.insert({s, pick(s + 1, n)});
        }
        const int wanted = pick(static_cast<int>(pairs.size()), CPMG_MAX_ACTIVITIES);
        for (int tries = 0; tries < 50 && static_cast<int>(pairs.size()) < wanted; ++tries) {
            const int s = pick(1, n - 1);
            pairs.insert({s, pick(s + 1, n)});
        }
        if (pairs.size() > CPMG_MAX_ACTIVITIES) continue;
        CpmTask t = make_task(n, {});
        int i = 0;
        for (const auto &pr : pairs) {
            CpmActivity &a = t.activities[i++];
            a = {};
            a.start = static_cast<int16_t>(pr.first);
            a.end = static_cast<int16_t>(pr.second);
            a.normal_time = static_cast<int16_t>(pick(0, 12));
            // Crash times of 0 often: events reached only at time 0.
            a.crash_time = static_cast<int16_t>(pick(0, 2) == 0 ? 0 : pick(0, a.normal_time));
            a.normal_cost = static_cast<int16_t>(pick(0, 50));
            a.crash_cost =
                static_cast<int16_t>(a.crash_time < a.normal_time ? a.normal_cost + pick(1, 60) : a.normal_cost);
            a.label_pos = 0.5f;
            a.name[0] = static_cast<char>('A' + i - 1);
        }
        t.activity_count = static_cast<int16_t>(i);
        return t;
    }
}

// The single-precision result against the double-precision one.
void expect_near(double want, double got, const char *what, int round) {
    EXPECT_NEAR(want, got, 0.01 + 1e-4 * std::fabs(want)) << what << " in round " << round;
}

// A tree of some earlier task, so that nothing depends on a clean start.
void scramble_tree() { std::fill(std::begin(g_path_pred), std::end(g_path_pred), static_cast<int16_t>(0)); }

TEST(CpmgLp, BothAnalysesMatchAnIndependentSolverOnRandomNetworks) {
    std::mt19937 rng(20261214);
    for (int round = 0; round < 300; ++round) {
        use_task(random_task(rng));
        char message[GK_TEXT_BUFFER_SIZE];
        ASSERT_TRUE(cpmg_check_task(g_cpm_task, message, sizeof message)) << round;
        const int n = g_cpm_task.vertex_count, m = g_cpm_task.activity_count;

        scramble_tree();
        ASSERT_EQ(1, cpmg_defaults_from_model()) << round;
        expect_near(longest_path(false), g_normal_duration, "normal duration", round);
        expect_near(longest_path(true), g_crashed_duration, "crashed duration", round);
        expect_near(plain_cost_analysis(g_crashed_duration), g_max_extra_cost, "full crash cost", round);

        const int budget = std::uniform_int_distribution<int>(0, static_cast<int>(g_max_extra_cost) + 10)(rng);
        g_cost_limit = static_cast<int16_t>(budget);
        scramble_tree();
        ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp()) << round;
        cpmg_lp_results();
        expect_near(plain_time_analysis(budget), g_event_times[n].earliest, "shortest duration", round);
        EXPECT_LE(g_extra_cost, budget + 0.01) << round;
        // Reductions within rounding of a bound are reported at the bound:
        // never "-0.000", never past the crash time.
        for (int i = 0; i < m; ++i) {
            EXPECT_GE(g_crash_amount[i], 0.0f) << round;
            EXPECT_LE(g_crash_amount[i], static_cast<float>(g_crash_data[i].max_reduction)) << round;
        }

        const int deadline = std::uniform_int_distribution<int>(static_cast<int>(std::ceil(g_crashed_duration - 1e-3)),
                                                                static_cast<int>(g_normal_duration))(rng);
        g_time_limit = static_cast<int16_t>(deadline);
        scramble_tree();
        ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_cost_lp()) << round;
        cpmg_lp_results();
        expect_near(plain_cost_analysis(deadline), g_extra_cost, "least extra cost", round);
        EXPECT_LE(g_event_times[n].earliest, deadline + 0.01) << round;
    }
}

// ---------------------------------------------------------------------------
// The example network by hand. Paths 1-2-4-5 (A C F) and 1-3-4-5 (B E F)
// of 12, 1-2-5 (A D) of 11. Cheapest shortening: F alone (12 a unit) to
// 11, then A with E (14 a unit) twice to 9, then C, B and D together (18 a
// unit) to 8: 12 + 28 + 18 = 58 to reach the crashed duration.

// What an analysis shows is its exact value rounded to the decimals shown,
// an exact half away from zero (printf rounds a float's half either way,
// and 10.25 or 13.625, which a float holds exactly, to even).
TEST(CpmgLp, ShownValuesRoundAnExactHalfAwayFromZero) {
    struct Case {
        mpq_class x;
        int width, decimals;
        const char *text;
    } cases[] = {
        {mpq_class(41, 4), 5, 1, " 10.3"},     // 10.25
        {mpq_class(9, 4), 3, 1, "2.3"},        // 2.25
        {mpq_class(-9, 4), 5, 1, " -2.3"},
        {mpq_class(109, 8), 7, 2, "  13.63"},  // 13.625
        {mpq_class(109, 8), 5, 1, " 13.6"},
        {mpq_class(77, 8), 6, 2, "  9.63"},    // 9.625
        {mpq_class(3, 8), 6, 1, "   0.4"},     // 0.375
        {mpq_class(2249, 1000), 5, 1, "  2.2"},
        {mpq_class(2251, 1000), 5, 1, "  2.3"},
        {mpq_class(-1, 20), 5, 1, " -0.1"},    // -0.05
        {mpq_class(-1, 40), 5, 1, "  0.0"},    // -0.025 shows no sign
        {mpq_class(2, 3), 6, 3, " 0.667"},
        {mpq_class(1, 3), 8, 3, "   0.333"},
        {mpq_class(12345, 1), 3, 1, "12345.0"},  // wider than its field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x.get_str());
        EXPECT_EQ(c.text, cpmg_exact_text(c.x, c.width, c.decimals));
    }
}

// A 1-2 shortened by 3 / 8 of a unit at 8 a unit for an extra cost of 3:
// 9.625 and 13.625, exactly; B's unit cost is 41 / 4.
TEST(CpmgLp, TheTimeAnalysisIsCertifiedExactly) {
    use_task(make_task(3, {{1, 2, 10, 2, 0, 64}, {2, 3, 4, 0, 0, 41}}));
    EXPECT_EQ(mpq_class(41, 4), cpmg_exact_unit_cost(1));
    g_cost_limit = 3;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    ASSERT_TRUE(g_cpmg_exact.valid);
    EXPECT_EQ(mpq_class(3, 8), g_cpmg_exact.reduction[0]);
    EXPECT_EQ(0, g_cpmg_exact.reduction[1]);
    EXPECT_EQ(mpq_class(77, 8), g_cpmg_exact.duration[0]);
    EXPECT_EQ(mpq_class(109, 8), g_cpmg_exact.earliest[3]);
    EXPECT_EQ(3, g_cpmg_exact.extra_cost);
    EXPECT_EQ(0, g_cpmg_exact.slack[0]);
    EXPECT_STREQ("Tak", g_times[1].critical);
}

// A 1-3 takes 4 and may be shortened to 1 for 10 more (10 / 3 a unit);
// 1-2-3 takes 3 whatever is paid. The crashed duration 3 costs one unit of
// A, 10 / 3, and the default cost limit is (int)(0.75 * 10 / 3 + 0.5) =
// (int)(2.5 + 0.5) = 3 exactly (in floats 2.9999999 truncates to 2).
TEST(CpmgLp, TheDefaultCostLimitIsTakenFromTheExactCost) {
    use_task(make_task(3, {{1, 2, 3, 3, 0, 0}, {1, 3, 4, 1, 0, 10}, {2, 3, 0, 0, 0, 0}}));
    ASSERT_EQ(1, cpmg_defaults_from_model());
    EXPECT_FLOAT_EQ(3.0f, g_crashed_duration);
    EXPECT_NEAR(10.0 / 3.0, g_max_extra_cost, 1e-5);
    EXPECT_EQ(3, g_default_cost_limit);
}

TEST(CpmgLp, TheDefaultLimitsOfTheExample) {
    use_task(budowa());
    ASSERT_EQ(1, cpmg_defaults_from_model());
    EXPECT_EQ(1, g_cpm_model_ready);
    EXPECT_FLOAT_EQ(12.0f, g_normal_duration);
    EXPECT_FLOAT_EQ(8.0f, g_crashed_duration);
    EXPECT_NEAR(58.0, g_max_extra_cost, 1e-3);
    EXPECT_EQ(11, g_default_time_limit);  // 0.75 * 12 + 0.25 * 8 + 0.5 = 11.5
    EXPECT_EQ(44, g_default_cost_limit);  // 0.75 * 58 + 0.5 = 44
}

TEST(CpmgLp, TheTimeAnalysisSpendsTheBudgetOnTheCheapestShortening) {
    use_task(budowa());
    g_cost_limit = 44;  // 40 reach 9, the other 4 buy 4 / 18 of a unit
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_NEAR(9.0 - 4.0 / 18.0, g_event_times[5].earliest, 1e-4);
    EXPECT_NEAR(44.0, g_extra_cost, 1e-3);
    EXPECT_NEAR(2.0, g_crash_amount[0], 1e-4);  // A
    EXPECT_NEAR(2.0, g_crash_amount[4], 1e-4);  // E
    EXPECT_NEAR(1.0, g_crash_amount[5], 1e-4);  // F
    for (int i : {1, 2, 3}) EXPECT_NEAR(4.0 / 18.0, g_crash_amount[i], 1e-4) << i;
}

TEST(CpmgLp, TheCostAnalysisBuysOnlyWhatTheDeadlineNeeds) {
    use_task(budowa());
    g_time_limit = 11;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_cost_lp());
    cpmg_lp_results();
    EXPECT_NEAR(12.0, g_extra_cost, 1e-3);
    EXPECT_NEAR(1.0, g_crash_amount[5], 1e-4);
    EXPECT_FLOAT_EQ(2.0f, g_times[5].duration);
    EXPECT_FLOAT_EQ(11.0f, g_event_times[5].earliest);
}

TEST(CpmgLp, LimitsThatBuyNothingLeaveTheNormalDurations) {
    use_task(budowa());
    g_cost_limit = 0;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_FLOAT_EQ(12.0f, g_event_times[5].earliest);
    EXPECT_FLOAT_EQ(0.0f, g_extra_cost);

    g_time_limit = 12;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_cost_lp());
    cpmg_lp_results();
    EXPECT_NEAR(0.0, g_extra_cost, 1e-4);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(0.0, g_crash_amount[i], 1e-4) << i;

    // Nothing can be shortened: no reduction may enter, whatever the budget.
    use_task(make_task(3, {{1, 2, 4, 4, 10, 10}, {2, 3, 5, 5, 7, 7}, {1, 3, 2, 2, 1, 1}}));
    g_cost_limit = 500;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_FLOAT_EQ(9.0f, g_event_times[3].earliest);
    EXPECT_FLOAT_EQ(0.0f, g_extra_cost);
}

TEST(CpmgLp, ALargeBudgetShortensOnlyAsFarAsTheOtherPathsAllow) {
    // 1-2-4 can fall from 15 to 2, but 1-3-4 stays at 3 whatever is spent;
    // A 1-2 and D 3-4 take no time when crashed, B 1-3 cannot be crashed.
    use_task(make_task(4, {{1, 2, 5, 0, 0, 5}, {1, 3, 1, 1, 0, 0}, {2, 4, 10, 2, 0, 16}, {3, 4, 2, 2, 3, 3}}));
    scramble_tree();
    g_cost_limit = 999;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_NEAR(3.0, g_event_times[4].earliest, 1e-4);
}

TEST(CpmgLp, AReductionNearItsBoundStaysWithinTheBudget) {
    // A 1-2 and C 1-3 each save their one unit for 999, B 2-3 takes no
    // time: both ways must be shortened alike, by 1997 / 1998 = 0.9995,
    // which is within 0.001 of the bound. Taken to the bound it would cost
    // 1998, one more than the budget.
    use_task(make_task(3, {{1, 2, 2, 1, 0, 999}, {2, 3, 0, 0, 0, 0}, {1, 3, 2, 1, 0, 999}}));
    g_cost_limit = 1997;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_LE(g_extra_cost, 1997.0f + 0.01f);
    EXPECT_NEAR(1997.0 / 1998.0, g_crash_amount[0], 1e-4);
    EXPECT_NEAR(1997.0 / 1998.0, g_crash_amount[2], 1e-4);
    EXPECT_NEAR(2.0 - 1997.0 / 1998.0, g_event_times[3].earliest, 1e-4);
    // With the whole 1998 both reach their bounds.
    g_cost_limit = 1998;
    ASSERT_EQ(CPMG_LP_OPTIMAL, cpmg_build_and_run_time_lp());
    cpmg_lp_results();
    EXPECT_FLOAT_EQ(1.0f, g_crash_amount[0]);
    EXPECT_FLOAT_EQ(1.0f, g_event_times[3].earliest);
}

TEST(CpmgLp, APivotClearsItsWholeColumn) {
    float t[CPMG_ROWS][CPMG_COLUMNS] = {};
    t[0][0] = 1, t[0][1] = 0.0005f, t[0][2] = 3;
    t[1][0] = 4, t[1][1] = 2, t[1][2] = 1;
    t[2][0] = 5, t[2][1] = -0.0004f, t[2][2] = 1;
    ASSERT_EQ(1, cpmg_pivot(t, 2, 2, 1, 1, 0.001f));
    EXPECT_FLOAT_EQ(2.0f, t[1][0]);
    EXPECT_FLOAT_EQ(1.0f, t[1][1]);
    EXPECT_FLOAT_EQ(0.0f, t[0][1]);  // below the tolerance, still eliminated
    EXPECT_FLOAT_EQ(0.0f, t[2][1]);
    EXPECT_FLOAT_EQ(1.0f - 0.0005f * 2.0f, t[0][0]);
    EXPECT_FLOAT_EQ(5.0f + 0.0004f * 2.0f, t[2][0]);
    // A pivot element within the tolerance is refused and nothing changes.
    t[1][2] = 0.001f;
    const float before = t[0][2];
    EXPECT_EQ(0, cpmg_pivot(t, 2, 2, 1, 2, 0.001f));
    EXPECT_FLOAT_EQ(before, t[0][2]);
}

TEST(CpmgLp, AColumnThatNoRowLimitsEndsTheSimplexUnsolved) {
    use_task(make_task(2, {{1, 2, 4, 2, 10, 30}}));
    std::memset(g_tableau, 0, sizeof g_tableau);
    std::memset(g_column_state, 0, sizeof g_column_state);
    // Column 2 (an idle time, no upper bound) would lower the objective
    // and every row lets it grow for ever.
    g_last_row = 1;
    g_tableau[0][2] = 1;
    g_tableau[1][0] = 3, g_tableau[1][2] = -1, g_tableau[1][3] = 1;
    g_row_basis[1] = 3;
    g_column_state[3] = 2;
    EXPECT_EQ(CPMG_LP_UNBOUNDED, cpmg_simplex());
}

TEST(CpmgLp, CostTermsGoFiveToALineWithTheLastLinePadded) {
    use_task(make_task(9, {{1, 2, 4, 2, 10, 30}, {1, 3, 4, 2, 10, 30}, {1, 4, 4, 2, 10, 30}, {1, 5, 4, 2, 10, 30},
                           {1, 6, 4, 2, 10, 30}, {1, 7, 4, 2, 10, 30}, {1, 8, 4, 2, 10, 30}, {1, 9, 4, 2, 10, 30},
                           {2, 9, 4, 2, 10, 30}, {3, 9, 4, 2, 10, 30}, {4, 9, 4, 2, 10, 31}}));
    FILE *f = std::tmpfile();
    cpmg_report_cost_terms(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    const std::string term = " 10.0*y(";
    EXPECT_EQ(term + "A) + " + term + "B) + " + term + "C) + " + term + "D) + " + term + "E) + \n" + term + "F) + " +
                  term + "G) + " + term + "H) + " + term + "I) + " + term + "J) + \n" + " 10.5*y(K)" +
                  std::string(4 * 13, ' '),
              text);
}

}  // namespace
