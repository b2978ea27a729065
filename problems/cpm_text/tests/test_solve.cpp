// The order of events and the forward and backward passes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpmt_fixture.h"
#include "cpmt_solve.h"

using cpmt_test::make_task;
using cpmt_test::Row;

namespace {

// The result of the activity entered in row k (0-based).
const CpmTextResult &result_of(int k) { return g_cpmt_results[cpmt_sorted_index(k)]; }

// The test expects cpmt_order_events to return 1, map each entered event number to its position in
// arrow order in g_cpmt_event_position, and rewrite every activity to those positions, sorted by
// (start, end).
TEST_F(CpmtTest, EventsNumberedAgainstTheArrowsAreRenumbered) {
    // 3 -> 1, 1 -> 2, 3 -> 2: event 3 starts the project and 2 ends it, so
    // the order is 3, 1, 2.
    g_cpmt_task = make_task(0, 3, {{3, 1, 2}, {1, 2, 1}, {3, 2, 4}});
    // The ordering must run before cpmt_passes, which reads the renumbered activities; the passes
    // are not called until the sorted form has been checked.
    ASSERT_EQ(1, cpmt_order_events());
    // Entered event 1 comes second because event 3 precedes it, so its position is 2.
    EXPECT_EQ(2, g_cpmt_event_position[1]);
    EXPECT_EQ(3, g_cpmt_event_position[2]);
    EXPECT_EQ(1, g_cpmt_event_position[3]);
    // Sorted by (start, end): 1->2 (was 3->1), 1->3 (was 3->2), 2->3 (was 1->2).
    const int expected[3][3] = {{1, 2, 0}, {1, 3, 2}, {2, 3, 1}};
    // After sorting, number holds the 0-based row the activity was entered in; for example, the
    // first sorted activity 1->2 was row 0 (3 -> 1).
    for (int k = 0; k < 3; ++k) {
        const CpmTextActivity &a = g_cpmt_task.activities[k];
        EXPECT_EQ(expected[k][0], a.start) << k;
        EXPECT_EQ(expected[k][1], a.end) << k;
        EXPECT_EQ(expected[k][2], a.number) << k;
    }
    // T = max(2 + 1, 4) = 4 along 3 -> 2; the way through 1 has 1 to spare.
    cpmt_passes();
    // result_of looks results up by entered row through cpmt_sorted_index, so rows 0 to 2 below
    // are 3->1, 1->2 and 3->2 as entered.
    EXPECT_DOUBLE_EQ(4, g_project_time);
    EXPECT_STREQ("Nie", result_of(0).critical_mark);
    EXPECT_DOUBLE_EQ(1, result_of(0).slack);
    // Row 1 (1->2, time 1) ends at the project end event, so its latest finish is T = 4; its
    // earliest finish is 2 + 1 = 3, leaving slack 1.
    EXPECT_DOUBLE_EQ(4, result_of(1).latest_finish);
    EXPECT_DOUBLE_EQ(1, result_of(1).slack);
    EXPECT_STREQ("Tak", result_of(2).critical_mark);
}

// The loop 2 -> 3 -> 4 -> 2 leaves no valid event order, so cpmt_order_events returns 0.
TEST_F(CpmtTest, ACycleLeavesTheTaskAsItWas) {
    g_cpmt_task = make_task(0, 5, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 1}, {4, 5, 1}});
    // A full copy of the task lets the loop below check that a failed ordering rewrote no start or
    // end.
    const CpmTextTask before = g_cpmt_task;
    EXPECT_EQ(0, cpmt_order_events());
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(before.activities[k].start, g_cpmt_task.activities[k].start);
        EXPECT_EQ(before.activities[k].end, g_cpmt_task.activities[k].end);
    }
}

struct PassCase {
    const char *what;
    CpmTextTask task;
    // The expected project time, the longest path from the start event to the end event.
    double project;
    // Per entered activity: ES, EF, LS, LF, slack, 1 when critical.
    std::vector<std::vector<double>> rows;
};

TEST_F(CpmtTest, PassesOnHandComputedNetworks) {
    const PassCase cases[] = {
        {"a chain of 2 and 3", make_task(0, 3, {{1, 2, 2}, {2, 3, 3}}), 5,
         {{0, 2, 0, 2, 0, 1}, {2, 5, 2, 5, 0, 1}}},
        {"parallel paths of 5 and 4", make_task(0, 3, {{1, 2, 2}, {2, 3, 3}, {1, 3, 4}}), 5,
         {{0, 2, 0, 2, 0, 1}, {2, 5, 2, 5, 0, 1}, {0, 4, 1, 5, 1, 0}}},
        {"zero durations", make_task(0, 3, {{1, 2, 0}, {2, 3, 0}}), 0, {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}}},
        // E: 0, 3, 2, 7, 8, 9, 13; L: 0, 3, 2, 7, 9, 10, 13.
        {"two critical paths",
         make_task(0, 7,
                   {{1, 2, 3}, {1, 3, 2}, {2, 4, 4}, {3, 4, 5}, {3, 5, 6}, {4, 6, 2}, {5, 6, 1}, {4, 7, 6}, {6, 7, 3},
                    {5, 7, 4}}),
         13,
         {{0, 3, 0, 3, 0, 1},
          {0, 2, 0, 2, 0, 1},
          {3, 7, 3, 7, 0, 1},
          {2, 7, 2, 7, 0, 1},
          {2, 8, 3, 9, 1, 0},
          {7, 9, 8, 10, 1, 0},
          {8, 9, 9, 10, 1, 0},
          {7, 13, 7, 13, 0, 1},
          {9, 12, 10, 13, 1, 0},
          {8, 12, 9, 13, 1, 0}}},
        // Decimals: 0.1 + 0.2 against 0.3 must still be one critical path
        // beside another, not a slack of rounding.
        {"decimal durations", make_task(0, 3, {{1, 2, 0.1}, {2, 3, 0.2}, {1, 3, 0.3}}), 0.3,
         {{0, 0.1, 0, 0.1, 0, 1}, {0.1, 0.3, 0.1, 0.3, 0, 1}, {0, 0.3, 0, 0.3, 0, 1}}},
    };
    // Each case replaces the global task before ordering, because both calls read and write the
    // globals rather than taking arguments.
    for (const PassCase &c : cases) {
        g_cpmt_task = c.task;
        ASSERT_EQ(1, cpmt_order_events()) << c.what;
        cpmt_passes();
        // A tolerance of 1e-12 absorbs double rounding, such as 0.1 + 0.2 = 0.30000000000000004
        // against 0.3, without hiding a real difference.
        EXPECT_NEAR(c.project, g_project_time, 1e-12) << c.what;
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const CpmTextResult &r = result_of(static_cast<int>(k));
            const std::vector<double> &e = c.rows[k];
            EXPECT_NEAR(e[0], r.earliest_start, 1e-12) << c.what << " " << k;
            EXPECT_NEAR(e[1], r.earliest_finish, 1e-12) << c.what << " " << k;
            EXPECT_NEAR(e[2], r.latest_start, 1e-12) << c.what << " " << k;
            EXPECT_NEAR(e[3], r.latest_finish, 1e-12) << c.what << " " << k;
            EXPECT_NEAR(e[4], r.slack, 1e-12) << c.what << " " << k;
            // A nonzero sixth column expects the mark "Tak" and zero expects "Nie".
            EXPECT_STREQ(e[5] ? "Tak" : "Nie", r.critical_mark) << c.what << " " << k;
        }
    }
}

// A time whose exact value is 0 is shown as 0, never as "-0.0": with 1-2
// taking 0, 2-3 0.1 and 3-4 0.4 the backward pass gives 1-2 the latest
// finish 0.5 - 0.4 - 0.1, which doubles leave a hair below 0.
TEST_F(CpmtTest, ATimeOfZeroIsShownWithoutASign) {
    g_cpmt_task = make_task(0, 4, {{1, 2, 0}, {2, 3, 0.1}, {3, 4, 0.4}});
    ASSERT_EQ(1, cpmt_order_events());
    cpmt_passes();
    for (int k = 0; k < 3; ++k) {
        const CpmTextResult &r = result_of(k);
        for (double shown : {r.earliest_start, r.earliest_finish, r.latest_start, r.latest_finish, r.slack}) {
            char text[32];
            // A value a hair below 0, such as -1e-17, prints as "-0.0" with "%.1f", so a leading
            // minus here means the tiny negative survived the passes.
            std::snprintf(text, sizeof text, "%.1f", shown);
            EXPECT_NE('-', text[0]) << "activity " << k + 1 << ": " << text;
        }
    }
}

// A time the result cell can show only with fewer decimals than the
// task's is rounded from its exact value, an exact half away from zero:
// 1234567.125 fills a 10-character cell as "1234567.13" (a double holds
// it exactly, so printf alone would round it to even, "...12").
TEST_F(CpmtTest, ATimeTooWideForItsDecimalsIsRoundedFromItsExactValue) {
    // The expected values: row 0 finishes at 1234567.125, and the project time is 1234567.125 +
    // 0.5 = 1234567.625.
    g_cpmt_task = make_task(0, 3, {{1, 2, 1234567.125}, {2, 3, 0.5}});
    // The task's decimal count is set before the passes run, so the results can be rounded for it.
    g_real_decimals = 3;
    ASSERT_EQ(1, cpmt_order_events());
    cpmt_passes();
    const struct {
        double shown;
        int decimals;
        const char *text;
    } cases[] = {
        {result_of(0).earliest_finish, 3, "1234567.125"}, {result_of(0).earliest_finish, 2, "1234567.13"},
        {result_of(1).latest_start, 2, "1234567.13"},     {result_of(1).latest_finish, 2, "1234567.63"},
        {g_project_time, 3, "1234567.625"},               {g_project_time, 2, "1234567.63"},
    };
    // The same stored value must print as "1234567.125" at 3 decimals and as "1234567.13" at 2. So
    // the passes must store it slightly above the exact half, because printf rounds an exact .125
    // to even.
    for (const auto &c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", c.decimals, c.shown);
        EXPECT_STREQ(c.text, text);
    }
}

// Random networks with shuffled event numbers against longest paths found
// another way: relaxing every activity until nothing changes, on the
// numbers as entered.
TEST_F(CpmtTest, PassesAgreeWithRelaxationOnRandomNetworks) {
    // A fixed seed makes each of the 200 trials reproducible from its trial number.
    std::mt19937 rng(20240611);
    for (int trial = 0; trial < 200; ++trial) {
        // Networks have between 2 and 13 events.
        const int n = 2 + static_cast<int>(rng() % 12);
        std::vector<int> label(n + 1);
        for (int i = 1; i <= n; ++i) label[i] = i;
        // Index 0 stays unused, and events 1..n get a random permutation, so entered numbers often
        // run against the arrows.
        std::shuffle(label.begin() + 1, label.end(), rng);
        // A chain through all events keeps one start and one end; more
        // forward arcs at random.
        std::vector<std::pair<int, int>> arcs;
        for (int i = 1; i < n; ++i) arcs.push_back({i, i + 1});
        for (int i = 1; i <= n; ++i)
            for (int j = i + 2; j <= n; ++j)
                if (rng() % 3 == 0 && arcs.size() < CPMT_MAX_ACTIVITIES) arcs.push_back({i, j});
        std::shuffle(arcs.begin(), arcs.end(), rng);
        CpmTextTask t{};
        t.event_count = static_cast<int16_t>(n);
        t.activity_count = static_cast<int16_t>(arcs.size());
        for (size_t k = 0; k < arcs.size(); ++k) {
            t.activities[k].start = static_cast<int16_t>(label[arcs[k].first]);
            t.activities[k].end = static_cast<int16_t>(label[arcs[k].second]);
            // Whole durations from 0 to 9 add up exactly in doubles, which lets the comparisons
            // below use DOUBLE_EQ and an exact slack == 0.
            t.activities[k].normal_time = static_cast<double>(rng() % 10);
        }
        // The generated task must pass the same validation a read task would, or the trial itself
        // is faulty.
        ASSERT_EQ(CPMT_OK, cpmt_check_task(t, nullptr, 0)) << trial;

        const int m = t.activity_count;
        std::vector<double> early(n + 1, 0), late(n + 1, 0);
        // Relaxation repeats until a full sweep changes nothing. On an acyclic network that gives
        // the longest path to each event, indexed by entered label.
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 0; k < m; ++k) {
                const CpmTextActivity &a = t.activities[k];
                if (early[a.start] + a.normal_time > early[a.end]) {
                    early[a.end] = early[a.start] + a.normal_time;
                    changed = true;
                }
            }
        }
        // Index 0 is skipped; the largest earliest time is the project time, reached at the
        // chain's last event.
        const double project = *std::max_element(early.begin() + 1, early.end());
        // Every event starts at the project time; the backward relaxation then lowers each one to
        // the latest time it allows.
        std::fill(late.begin(), late.end(), project);
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 0; k < m; ++k) {
                const CpmTextActivity &a = t.activities[k];
                if (late[a.end] - a.normal_time < late[a.start]) {
                    late[a.start] = late[a.end] - a.normal_time;
                    changed = true;
                }
            }
        }

        g_cpmt_task = t;
        // The checks on the reordered task: positions increase along every arrow, rows are
        // strictly sorted by (start, end), and each row maps back through number to the entered
        // activity and its renumbered events.
        ASSERT_EQ(1, cpmt_order_events()) << trial;
        for (int k = 0; k < m; ++k) {
            const CpmTextActivity &a = g_cpmt_task.activities[k];
            EXPECT_LT(a.start, a.end) << trial;
            if (k > 0) {
                const CpmTextActivity &p = g_cpmt_task.activities[k - 1];
                EXPECT_TRUE(p.start < a.start || (p.start == a.start && p.end < a.end)) << trial;
            }
            const CpmTextActivity &entered = t.activities[a.number];
            EXPECT_EQ(g_cpmt_event_position[entered.start], a.start) << trial;
            EXPECT_EQ(g_cpmt_event_position[entered.end], a.end) << trial;
        }
        cpmt_passes();
        EXPECT_DOUBLE_EQ(project, g_project_time) << trial;
        for (int k = 0; k < m; ++k) {
            const CpmTextActivity &a = t.activities[k];
            // Results are fetched by entered row k, so they line up with the relaxation computed
            // on the entered labels.
            const CpmTextResult &r = result_of(k);
            EXPECT_DOUBLE_EQ(early[a.start], r.earliest_start) << trial;
            EXPECT_DOUBLE_EQ(late[a.end], r.latest_finish) << trial;
            const double slack = late[a.end] - a.normal_time - early[a.start];
            EXPECT_DOUBLE_EQ(slack, r.slack) << trial;
            EXPECT_STREQ(slack == 0 ? "Tak" : "Nie", r.critical_mark) << trial;
        }
    }
}

}  // namespace

namespace {

// A real as a task file holds it: `units` of the last of `decimals`
// decimals, written out and read back.
double decimal_value(long long units, int decimals) {
    // For example, units 5 with decimals 3 becomes "5", is padded to "0005", and gets a point to
    // make "0.005"; strtod then yields the double a task file would hold.
    std::string digits = std::to_string(units);
    if (decimals > 0) {
        // The padding leaves at least one digit before the point.
        if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    return std::strtod(digits.c_str(), nullptr);
}

// A slack of one unit of the last decimal is a slack, at 1e9 as at 1e-5.
TEST_F(CpmtTest, ASlackOfOneUnitOfTheLastDecimalIsNoCriticalActivity) {
    // Each case has two paths: 1-2-3, which is short_one longer, is critical, and 1-3 must keep a
    // slack of exactly short_one even when that is tiny beside long_one.
    struct Case {
        double long_one, short_one;  // 1-2 and 1-3 take long_one, 2-3 short_one
    } cases[] = {{1000000000, 1}, {100.0, 0.00001}, {999999999999, 1}, {0.1, 0.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.short_one);
        g_cpmt_task = make_task(0, 3, {{1, 2, c.long_one}, {2, 3, c.short_one}, {1, 3, c.long_one}});
        ASSERT_EQ(1, cpmt_order_events());
        cpmt_passes();
        // Exact equality works because the expected sum is computed the same way in doubles;
        // 999999999999 + 1 is exact.
        EXPECT_EQ(c.long_one + c.short_one, g_project_time);
        EXPECT_STREQ("Tak", result_of(0).critical_mark);
        EXPECT_STREQ("Tak", result_of(1).critical_mark);
        EXPECT_STREQ("Nie", result_of(2).critical_mark);
        // A relative tolerance of 0.1% still tells the slack apart from zero at every scale, down
        // to 0.00001.
        EXPECT_NEAR(c.short_one, result_of(2).slack, c.short_one * 1e-3);
        EXPECT_NEAR(c.short_one, result_of(2).latest_start, c.short_one * 1e-3);
    }
}

// Random networks with times from "0.00000000001" to "9999999999999"
// against whole units of the last decimal: large multiples of a base plus
// a few units, so that paths tie or differ by a unit.
TEST_F(CpmtTest, TasksOverTheWholeRangeAgreeWithWholeUnits) {
    std::mt19937_64 rng(7103);
    for (int round = 0; round < 400; ++round) {
        // Decimals range from 0 to 11, and the units have 10 to 13 digits at 0 decimals or 9 to 12
        // otherwise, so values span the file range in the comment above.
        const int decimals = static_cast<int>(rng() % 12);
        const int digits = (decimals == 0 ? 13 : 12) - static_cast<int>(rng() % 4);
        long long top = 1;
        for (int i = 0; i < digits; ++i) top *= 10;
        // base is at least 1 and at most a tenth of the unit range, so 3 * base + 2 stays within
        // the chosen digit count.
        const long long base = std::max(1LL, top / 10 / (1 + static_cast<long long>(rng() % 1000)));
        const int n = 2 + static_cast<int>(rng() % 10);
        CpmTextTask t{};
        t.event_count = static_cast<int16_t>(n);
        std::vector<long long> units;
        // add skips a repeated (from, to) pair, which keeps units[k] aligned with activity k and
        // allows at most one arc per pair.
        auto add = [&](int from, int to) {
            for (int k = 0; k < t.activity_count; ++k)
                if (t.activities[k].start == from && t.activities[k].end == to) return;
            // Durations are 0 to 3 bases plus 0 to 2 units, so sums along different paths often
            // tie or differ by a unit or two.
            const long long u = static_cast<long long>(rng() % 4) * base + static_cast<long long>(rng() % 3);
            CpmTextActivity &a = t.activities[t.activity_count++];
            a.start = static_cast<int16_t>(from);
            a.end = static_cast<int16_t>(to);
            a.normal_time = decimal_value(u, decimals);
            units.push_back(u);
        };
        // Every event from 2 on gets an arc from an earlier event, so event 1 is the only start.
        for (int i = 2; i <= n; ++i) add(1 + static_cast<int>(rng() % (i - 1)), i);
        // Every event below n gets an arc to a later event, so n is the only end.
        for (int i = 1; i < n; ++i) add(i, i + 1 + static_cast<int>(rng() % (n - i)));
        for (int extra = static_cast<int>(rng() % 8); extra > 0; --extra) {
            const int i = 1 + static_cast<int>(rng() % (n - 1));
            add(i, i + 1 + static_cast<int>(rng() % (n - i)));
        }
        SCOPED_TRACE(testing::Message() << "round " << round << " decimals " << decimals << " base " << base);
        ASSERT_EQ(CPMT_OK, cpmt_check_task(t, nullptr, 0));

        const int m = t.activity_count;
        std::vector<long long> early(n + 1, 0), late(n + 1, 0);
        // Arcs always go from a lower to a higher number, so one sweep in increasing order gives
        // exact integer longest paths.
        for (int e = 2; e <= n; ++e)
            for (int k = 0; k < m; ++k)
                if (t.activities[k].end == e) early[e] = std::max(early[e], early[t.activities[k].start] + units[k]);
        std::fill(late.begin(), late.end(), early[n]);
        for (int e = n - 1; e >= 1; --e)
            for (int k = 0; k < m; ++k)
                if (t.activities[k].start == e) late[e] = std::min(late[e], late[t.activities[k].end] - units[k]);

        g_cpmt_task = t;
        ASSERT_EQ(1, cpmt_order_events());
        cpmt_passes();
        // One unit of the last decimal, for example 1e-3 at 3 decimals.
        const double unit = std::pow(10.0, -decimals);
        // The tolerance combines a relative term for large times with a thousandth of a unit, so a
        // one-unit error still fails.
        EXPECT_NEAR(static_cast<double>(early[n]) * unit, g_project_time, 1e-14 * g_project_time + 1e-3 * unit);
        for (int k = 0; k < m; ++k) {
            const CpmTextActivity &a = t.activities[k];
            const long long slack = late[a.end] - units[k] - early[a.start];
            // An activity is critical exactly when its integer slack is 0, so the passes must
            // neither lose a one-unit slack nor invent one through rounding.
            EXPECT_STREQ(slack == 0 ? "Tak" : "Nie", result_of(k).critical_mark) << k;
            EXPECT_NEAR(static_cast<double>(slack) * unit, result_of(k).slack, 1e-14 * g_project_time + 1e-3 * unit) << k;
        }
    }
}

}  // namespace
