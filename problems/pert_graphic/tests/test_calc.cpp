// What a solve computes, worked by hand: te = (a + 4m + b) / 6 and
// var = (b - a)^2 / 36, rounded to the decimals the largest of them allows;
// the longest path over the events; the variance of the critical path with
// the largest variance; the two questions. phi below is the library's
// erfc, which the distribution function rests on too: with it the tests
// check which z and which cell are taken; the values of Phi themselves are
// checked against arbitrary precision (the rows 0.7 and -0.7 here, more in
// the common kit's tests).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pertg_fixture.h"

namespace {

double phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
double round2(double x) { return std::round(x * 100.0) / 100.0; }

std::vector<int> path() { return std::vector<int>(g_pertg_path, g_pertg_path + g_pertg_path_length); }
std::vector<int> critical() {
    std::vector<int> out;
    for (int k = 0; k < g_pertg_task.activity_count; ++k) out.push_back(g_pertg_results[k].critical);
    return out;
}

TEST(PertgExpectedTimes, RoundedToTheDecimalsOfTheLargest) {
    set_budowa();
    pertg_expected_times();
    EXPECT_EQ(3, g_te_decimals);        // largest te 6
    EXPECT_EQ(3, g_variance_decimals);  // largest variance 100/36 = 2.778
    const float te[] = {3, 2, 5, 5, 4, 6, 3};
    const float variance[] = {0.111f, 0.111f, 0.444f, 2.778f, 1.000f, 0.444f, 1.778f};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(te[k], g_pertg_results[k].te);
        EXPECT_FLOAT_EQ(variance[k], g_pertg_results[k].variance);
    }

    set_two_paths();
    pertg_expected_times();
    EXPECT_EQ(2, g_te_decimals);        // largest te 11
    EXPECT_EQ(2, g_variance_decimals);  // largest variance 576/36 = 16
    EXPECT_FLOAT_EQ(0.44f, g_pertg_results[0].variance);  // 16/36
    EXPECT_FLOAT_EQ(16.0f, g_pertg_results[1].variance);
}

TEST(PertgExpectedTimes, DecimalsFollowTheLargestValue) {
    struct Case {
        int64_t num, den;
        bool root;
        int decimals;
    } cases[] = {
        {0, 1, false, 3},     {9999, 1000, false, 3},  // 9.999
        {10, 1, false, 2},    {999, 10, false, 2},     // 99.9
        {100, 1, false, 1},   {9999, 10, false, 1},    // 999.9
        {1000, 1, false, 0},  {60000, 60, false, 0},   // 1000
        {59999, 60, false, 1},                         // 999.98
        // A root is told by its square: sqrt(99.99) = 9.9995, sqrt(9999.9) =
        // 99.9995, sqrt(999999) = 999.9995.
        {0, 1, true, 3},      {9999, 100, true, 3},   {100, 1, true, 2},   {99999, 10, true, 2},
        {10000, 1, true, 1},  {999999, 1, true, 1},   {1000000, 1, true, 0}, {100000000, 100, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " / " + std::to_string(c.den) + (c.root ? " root" : ""));
        EXPECT_EQ(c.decimals, pertg_value_decimals(c.num, c.den, c.root));
    }
    // A largest te of 99.9 keeps two decimals, 100 one; a largest variance
    // of (18.9)^2 / 36 = 9.92 three, of 19^2 / 36 = 10.03 two.
    set_task(2, {{1, 2, 99.9f, 99.9f, 99.9f, "A"}});
    pertg_expected_times();
    EXPECT_EQ(2, g_te_decimals);
    set_task(2, {{1, 2, 100, 100, 100, "A"}});
    pertg_expected_times();
    EXPECT_EQ(1, g_te_decimals);
    set_task(2, {{1, 2, 0, 10, 18.9f, "A"}});
    pertg_expected_times();
    EXPECT_EQ(3, g_variance_decimals);
    set_task(2, {{1, 2, 0, 10, 19, "A"}});
    pertg_expected_times();
    EXPECT_EQ(2, g_variance_decimals);
    EXPECT_FLOAT_EQ(10.03f, g_pertg_results[0].variance);
}

// The rounding of every value shown: to the nearest whole number, an exact
// half away from zero (printf rounds a float's half either way, and a
// half such as 0.0625 to even).
TEST(PertgRounding, QuotientsRoundAnExactHalfAwayFromZero) {
    struct Case {
        int64_t num, den, rounded;
    } cases[] = {
        {5, 2, 3},     {-5, 2, -3},   {15, 10, 2},    {25, 10, 3},    {-25, 10, -3},  // halves
        {4999, 10000, 0}, {5001, 10000, 1}, {-4999, 10000, 0}, {-5001, 10000, -1},     // either side of one
        {0, 7, 0},     {1, 3, 0},     {2, 3, 1},      {-2, 3, -1},    {12, 4, 3},     {-12, 4, -3},
        {83970, 60, 1400},  // 839.7 / 6 = 139.95 in tenths
        {9000, 3600, 3},    // 0.3^2 / 36 = 0.0025 in thousandths
        {225000, 3600, 63},  // 1.5^2 / 36 = 0.0625 in thousandths
        {1000000000000, 1, 1000000000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " / " + std::to_string(c.den));
        EXPECT_EQ(c.rounded, pertg_round_quotient(c.num, c.den));
    }
}

TEST(PertgRounding, SquareRootsRoundAnExactHalfUpwards) {
    struct Case {
        int64_t num, den, rounded;
    } cases[] = {
        {0, 1, 0},       {1, 1, 1},       {2, 1, 1},       {3, 1, 2},  {24, 4, 2},  // sqrt 6 = 2.449
        {25, 4, 3},                                                                   // sqrt 6.25 = 2.5 exactly
        {2499, 400, 2},  {2501, 400, 3},                                              // 2.4995 and 2.5005
        {1958600, 1, 1399},   // sqrt(19586) = 139.94999 in tenths: just below a half
        {3000000, 1000, 55},  // sqrt(0.003) = 0.05477 in thousandths
        {63000000, 1000, 251},
        {1000000000000, 1, 1000000},
        {1000001000000, 1, 1000000},           // 1000000.49999...
        {4000004000001, 4, 1000001},           // (1000000.5)^2 exactly
        {4000004000000, 4, 1000000},           // a hair below it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " / " + std::to_string(c.den));
        EXPECT_EQ(c.rounded, pertg_round_sqrt(c.num, c.den));
    }
}

// One activity whose expected time, variance, sigma or deadline ends in an
// exact half at the decimals shown.
TEST(PertgExpectedTimes, ExactHalvesRoundAwayFromZero) {
    struct Case {
        float a, m, b;
        float te, variance, sigma;
        int te_decimals, variance_decimals, sigma_decimals;
        float low, high, deadline;  // T -+ 2.79 sigma, T + 1.645 sigma
    } cases[] = {
        // 139.95 -> 140.0; 19586.0025 -> 19586; sqrt(19586) = 139.9499 ->
        // 139.9; 140 -+ 390.321, 140 + 230.1355
        {0, 0, 839.7f, 140.0f, 19586, 139.9f, 1, 0, 1, -250.3f, 530.3f, 370.1f},
        // 1.05; 0.0025 -> 0.003; sqrt(0.003) = 0.05477 -> 0.055; 1.05 -+
        // 0.15345, 1.05 + 0.090475
        {1.0f, 1.0f, 1.3f, 1.050f, 0.003f, 0.055f, 3, 3, 3, 0.897f, 1.203f, 1.140f},
        // 6.81667 -> 6.817; 0.0625 -> 0.063; sqrt(0.063) = 0.250998 ->
        // 0.251; 6.817 -+ 0.70029, 6.817 + 0.412895
        {6.1f, 6.8f, 7.6f, 6.817f, 0.063f, 0.251f, 3, 3, 3, 6.117f, 7.517f, 7.230f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.b);
        set_task(2, {{1, 2, c.a, c.m, c.b, "A"}});
        pertg_compute();
        EXPECT_EQ(c.te_decimals, g_te_decimals);
        EXPECT_EQ(c.variance_decimals, g_variance_decimals);
        EXPECT_EQ(c.sigma_decimals, g_sigma_decimals);
        EXPECT_FLOAT_EQ(c.te, g_pertg_results[0].te);
        EXPECT_FLOAT_EQ(c.variance, g_pertg_results[0].variance);
        EXPECT_FLOAT_EQ(c.te, g_pertg_project_time);
        EXPECT_FLOAT_EQ(c.variance, g_pertg_variance);
        EXPECT_FLOAT_EQ(c.sigma, g_pertg_sigma);
        EXPECT_FLOAT_EQ(c.low, pertg_deadline_low());
        EXPECT_FLOAT_EQ(c.high, pertg_deadline_high());
        EXPECT_FLOAT_EQ(c.deadline, pertg_default_deadline());
        EXPECT_FLOAT_EQ(c.deadline, pertg_deadline_for(1.645f));
    }
}

// 0, 1, 2.4: te = 6.4 / 6 = 1.067, var = 2.4^2 / 36 = 0.160, sigma = 0.400;
// t = T -+ 0.05 gives z = -+0.125 exactly, shown as -+0.13.
TEST(PertgQuestions, AStandardisedTimeEndingInAHalfRoundsAwayFromZero) {
    set_task(2, {{1, 2, 0, 1, 2.4f, "A"}});
    pertg_compute();
    ASSERT_FLOAT_EQ(1.067f, g_pertg_project_time);
    ASSERT_FLOAT_EQ(0.4f, g_pertg_sigma);
    struct Case {
        float t, z;
    } cases[] = {{1.117f, 0.13f}, {1.017f, -0.13f}, {1.116f, 0.12f}, {1.018f, -0.12f}, {1.567f, 1.25f}, {0.567f, -1.25f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.z, pertg_standardised(c.t));
    }
}

TEST(PertgCriticalPath, OnePath) {
    // ES 0, 3, 2, 8, 8, 14 and LF 0, 3, 4, 8, 11, 14: events 1, 2, 4, 6.
    set_budowa();
    pertg_compute();
    EXPECT_FLOAT_EQ(14.0f, g_pertg_project_time);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 0, 1, 0}), critical());
    // 0.111 + 0.444 + 0.444 as the variances are shown; sqrt(0.999) = 0.9995.
    EXPECT_FLOAT_EQ(0.999f, g_pertg_variance);
    EXPECT_FLOAT_EQ(0.999f, g_pertg_sigma);
    EXPECT_EQ(3, g_sigma_decimals);
    ASSERT_EQ(1, pertg_find_critical_path());
    EXPECT_EQ((std::vector<int>{0, 2, 5}), path());
}

TEST(PertgCriticalPath, TwoPathsTheLargerVarianceIsChosen) {
    // Both 1-2-4 and 1-3-4 take 20; their variances are 0.44 and 17.
    set_two_paths();
    pertg_compute();
    EXPECT_FLOAT_EQ(20.0f, g_pertg_project_time);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), critical());
    EXPECT_FLOAT_EQ(17.0f, g_pertg_variance);
    EXPECT_FLOAT_EQ(4.123f, g_pertg_sigma);  // sqrt(17) = 4.1231
    ASSERT_EQ(1, pertg_find_critical_path());
    EXPECT_EQ((std::vector<int>{1, 3}), path());
    EXPECT_EQ(0, g_pertg_results[0].on_max_variance_path);
    EXPECT_EQ(1, g_pertg_results[1].on_max_variance_path);
}

TEST(PertgCriticalPath, EqualVariancesFollowTheLowestEvent) {
    // 1-2-4 and 1-3-4 alike: 2 + 3 with variances 4/36 each.
    set_task(4, {{1, 2, 1, 2, 3, "A"}, {1, 3, 1, 2, 3, "B"}, {2, 4, 2, 3, 4, "C"}, {3, 4, 2, 3, 4, "D"}});
    pertg_compute();
    EXPECT_FLOAT_EQ(5.0f, g_pertg_project_time);
    EXPECT_FLOAT_EQ(0.222f, g_pertg_variance);
    ASSERT_EQ(1, pertg_find_critical_path());
    EXPECT_EQ((std::vector<int>{0, 2}), path());
}

TEST(PertgCriticalPath, LongChainIsCriticalThroughout) {
    // 510.0 + 514.1 + 512.3 = 1536.4. Summed in single precision the times
    // of the events would miss each other (a float near 1536 is good to
    // about 1e-4 only); the pass adds whole tenths, which agree exactly.
    set_task(4, {{1, 2, 509.0f, 510.0f, 511.0f, "A"},
                 {2, 3, 513.1f, 514.1f, 515.1f, "B"},
                 {3, 4, 511.3f, 512.3f, 513.3f, "C"}});
    pertg_compute();
    EXPECT_EQ(1, g_te_decimals);
    EXPECT_FLOAT_EQ(1536.4f, g_pertg_project_time);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), critical());
    EXPECT_FLOAT_EQ(0.333f, g_pertg_variance);
    ASSERT_EQ(1, pertg_find_critical_path());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), path());
}

TEST(PertgCriticalPath, WalkWithoutAWayStops) {
    set_budowa();
    pertg_compute();
    for (PertArcResult &r : g_pertg_results) r.on_max_variance_path = 0;
    EXPECT_EQ(0, pertg_find_critical_path());
}

TEST(PertgCriticalPath, TimesAreRecomputedFromTheTask) {
    // Results left from an edit that was given up must not count.
    set_budowa();
    pertg_expected_times();
    g_pertg_results[5].te = 10;
    pertg_compute();
    EXPECT_FLOAT_EQ(14.0f, g_pertg_project_time);
}

TEST(PertgQuestions, ProbabilityOfADeadline) {
    set_two_paths();  // T = 20, sigma = 4.123
    pertg_compute();
    EXPECT_FLOAT_EQ(8.50f, pertg_deadline_low());    // 20 - 2.79 * 4.123 = 8.497
    EXPECT_FLOAT_EQ(31.50f, pertg_deadline_high());  // 31.503
    EXPECT_FLOAT_EQ(26.78f, pertg_default_deadline());  // 20 + 1.645 * 4.123 = 26.782
    struct Case {
        float t, z;
    } cases[] = {{22, 0.49f}, {20, 0}, {16, -0.97f}, {31.5f, 2.79f}, {8.5f, -2.79f}, {26.78f, 1.64f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.z, pertg_standardised(c.t));
        EXPECT_FLOAT_EQ(static_cast<float>(round2(phi(c.z))), pertg_probability_at(c.t));
    }
    EXPECT_FLOAT_EQ(0.69f, pertg_probability_at(22));
    EXPECT_FLOAT_EQ(0.50f, pertg_probability_at(20));
    EXPECT_FLOAT_EQ(1.00f, pertg_probability_at(31.5f));
    EXPECT_FLOAT_EQ(0.00f, pertg_probability_at(8.5f));
}

TEST(PertgQuestions, DeadlineForAProbability) {
    set_two_paths();
    pertg_compute();
    struct Case {
        float p, z, t;
    } cases[] = {
        {0.95f, 1.645f, 26.78f},  // 20 + 6.782
        {0.80f, 0.842f, 23.47f},  // 20 + 3.472
        {0.50f, 0.0f, 20.00f},
        {0.99f, 2.326f, 29.59f},  // 20 + 9.590
        {0.69f, 0.496f, 22.05f},  // 20 + 2.045
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_FLOAT_EQ(c.z, pertg_quantile(c.p));
        EXPECT_FLOAT_EQ(c.t, pertg_deadline_for(pertg_quantile(c.p)));
    }
}

TEST(PertgQuestions, CertainProjectTimeNeverDividesByZero) {
    // Every time certain: 1-2-3 = 2 + 3 beats 1-3 = 4.
    set_task(3, {{1, 2, 2, 2, 2, "A"}, {1, 3, 4, 4, 4, "B"}, {2, 3, 3, 3, 3, "C"}});
    pertg_compute();
    EXPECT_FLOAT_EQ(5.0f, g_pertg_project_time);
    EXPECT_EQ(1, pertg_sigma_is_zero());
    EXPECT_FLOAT_EQ(5.0f, pertg_deadline_low());
    EXPECT_FLOAT_EQ(5.0f, pertg_deadline_high());
    EXPECT_FLOAT_EQ(5.0f, pertg_default_deadline());
    EXPECT_FLOAT_EQ(0.0f, pertg_standardised(5));
    EXPECT_FLOAT_EQ(1.0f, pertg_probability_at(5));
    EXPECT_FLOAT_EQ(0.0f, pertg_probability_at(4.9f));
    EXPECT_FLOAT_EQ(5.0f, pertg_deadline_for(pertg_quantile(0.95f)));
    ASSERT_EQ(1, pertg_find_critical_path());
    EXPECT_EQ((std::vector<int>{0, 2}), path());
}

TEST(PertgTables, TheCellOfZShowsThePhiReported) {
    struct Case {
        float z;
        PertgCell cell;  // page, -0.0 row, row, column
    } cases[] = {
        {2.79f, {18, 0, 10, 10}},   // page 1.8 ... 2.7, its last cell
        {-2.79f, {-27, 0, 1, 10}},  // page -2.7 ... -1.8, the last column of its first row
        {0.45f, {-1, 0, 6, 6}},     // page -0.1 ... 0.8
        {0.0f, {-5, 0, 6, 1}},
        {1.23f, {7, 0, 6, 4}},
        {-1.23f, {-17, 0, 6, 4}},
        {-0.1f, {-6, 0, 6, 1}},
        {-0.05f, {-9, 1, 10, 6}},  // the row -0.0 that ends the page -0.9 ... -0.0
        {-0.01f, {-9, 1, 10, 2}},
        {2.80f, {18, 0, 10, 10}},  // beyond the pages: at their edge
        {-3.15f, {-27, 0, 1, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.z);
        const PertgCell got = pertg_probability_cell(c.z);
        EXPECT_EQ(c.cell.page, got.page);
        EXPECT_EQ(c.cell.negative_zero, got.negative_zero);
        EXPECT_EQ(c.cell.row, got.row);
        EXPECT_EQ(c.cell.col, got.col);
        // The cell the student points at shows the probability the result
        // box reports (two decimals); inside the pages, Phi(z) itself.
        const double shown = pertg_distribution_cell(got.page + got.row - 1, got.col - 1, got.negative_zero);
        EXPECT_EQ(round2(phi(c.z)), round2(shown));
        if (std::fabs(c.z) <= 2.79f) {
            EXPECT_NEAR(phi(c.z), shown, 2e-7);
        }
    }
}

TEST(PertgTables, RowsListPhiAwayFromZero) {
    // The row -1.2 lists Phi(-1.20) ... Phi(-1.29), the row 1.2 Phi(1.20) ...
    // Phi(1.29), the row 0.0 Phi(0.00) ... Phi(0.09).
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(phi(-1.2 - 0.01 * j), pertg_distribution_cell(-12, j, 0), 2e-7);
        EXPECT_NEAR(phi(1.2 + 0.01 * j), pertg_distribution_cell(12, j, 0), 2e-7);
        EXPECT_NEAR(phi(0.01 * j), pertg_distribution_cell(0, j, 0), 2e-7);
        EXPECT_NEAR(phi(-0.01 * j), pertg_distribution_cell(0, j, 1), 2e-7);
    }
    EXPECT_EQ(0.5, pertg_distribution_cell(0, 0, 1));
}

TEST(PertgTables, CellsShowPhiRoundedToFourDecimals) {
    // The rows 0.7 and -0.7 as every printed table has them (worked in
    // arbitrary precision): Phi(0.74) = 0.7703500028 and Phi(0.77) =
    // 0.7793500537 lie just above a half of their last decimal.
    const char *positive[] = {"0.7580", "0.7611", "0.7642", "0.7673", "0.7704",
                              "0.7734", "0.7764", "0.7794", "0.7823", "0.7852"};
    const char *negative[] = {"0.2420", "0.2389", "0.2358", "0.2327", "0.2296",
                              "0.2266", "0.2236", "0.2206", "0.2177", "0.2148"};
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        char text[16];
        std::snprintf(text, sizeof text, "%6.4f", pertg_distribution_cell(7, j, 0));
        EXPECT_STREQ(positive[j], text);
        std::snprintf(text, sizeof text, "%6.4f", pertg_distribution_cell(-7, j, 0));
        EXPECT_STREQ(negative[j], text);
    }
}

}  // namespace
