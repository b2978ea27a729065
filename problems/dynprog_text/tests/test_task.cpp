// The task model: stages of states, the rules of a valid task, ordering,
// trimming, the print width of the values and the two copies of the task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dpt_test_task.h"

namespace {

TEST(Task, StageOfAState) {
    set_task(DPT_KIND_MAX, {2, 3, 1}, {});
    // States 1-2 on boundary 0, 3-5 on boundary 1, 6 on boundary 2 (N = 2).
    const struct {
        int state, stage;
    } cases[] = {{-4, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {7, 3}, {400, 3}};
    for (const auto &c : cases) EXPECT_EQ(c.stage, dpt_stage_of_state(c.state)) << c.state;
}

TEST(Task, PossibleDecisions) {
    set_task(DPT_KIND_MAX, ROUTE_COUNTS, {});
    EXPECT_EQ(1 * 3 + 3 * 3 + 3 * 2 + 2 * 1, dpt_possible_decisions());
    set_task(DPT_KIND_MAX, std::vector<int>(21, 20), {});
    EXPECT_EQ(20 * 20 * 20, dpt_possible_decisions());
}

// The network 1,2 | 3,4 | 5 with all six decisions.
std::vector<TestDecision> small() { return {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}}; }

TEST(Task, ValidationRules) {
    struct Case {
        const char *name;
        std::vector<int> counts;
        std::vector<TestDecision> decisions;
        const char *message;  // "" for a valid task
    } cases[] = {
        {"valid", {2, 2, 1}, small(), ""_mz},
        {"start without end", {2, 2, 1}, {{1, 3, 1}, {1, 0, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 2"_mz},
        {"end without start", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {0, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 3"_mz},
        {"end two boundaries on", {2, 2, 1}, {{1, 3, 1}, {1, 5, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 2"_mz},
        {"end on the same boundary", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {2, 1, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 3"_mz},
        // A start below 1 would have stage 0, and an end on boundary 0
        // stage 1: no state lies there.
        {"negative start", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}, {-1, 1, 7}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 7"_mz},
        // From the last-but-one boundary any number above S has the next
        // stage; it is no state.
        {"end above S", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}, {3, 9, 7}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 7"_mz},
        {"start above S", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}, {6, 7, 7}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 7"_mz},
        {"start on the final boundary", {2, 2, 1},
         {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}, {5, 5, 7}},
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 7"_mz},
        {"filled row after an empty one", {2, 2, 1},
         {{1, 3, 1}, {1, 4, 2}, {0, 0, 0}, {0, 0, 0}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny dane dla decyzji nr 3"_mz},
        // A row with a value only is an empty row for this rule.
        {"value-only row before a filled one", {2, 2, 1},
         {{1, 3, 1}, {0, 0, 9}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Błędny dane dla decyzji nr 2"_mz},
        {"same states twice", {2, 2, 1},
         {{1, 4, 2}, {1, 3, 1}, {2, 3, 3}, {2, 4, 4}, {1, 3, 8}, {3, 5, 5}, {4, 5, 6}},
         "Identyczne numery stanów początkowych i końcowych dla decyzji 2 i 5"_mz},
        // Table order decides which fault is reported first.
        {"duplicate before a bad pair", {2, 2, 1},
         {{1, 3, 1}, {1, 3, 2}, {2, 5, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}},
         "Identyczne numery stanów początkowych i końcowych dla decyzji 1 i 2"_mz},
        {"initial state not left", {2, 2, 1}, {{1, 3, 1}, {1, 4, 2}, {3, 5, 5}, {4, 5, 6}},
         "Brak wprowadzonej decyzji dla stanu początkowego nr 2"_mz},
        {"middle state not reached", {2, 2, 1}, {{1, 3, 1}, {2, 3, 3}, {3, 5, 5}, {4, 5, 6}},
         "Brak wprowadzonej decyzji dla stanu końcowego nr 4"_mz},
        // Neither left nor reached: leaving is tested first.
        {"middle state unconnected", {2, 2, 1}, {{1, 3, 1}, {2, 3, 3}, {3, 5, 5}},
         "Brak wprowadzonej decyzji dla stanu początkowego nr 4"_mz},
        {"final state not reached", {2, 2, 2}, small(), "Brak wprowadzonej decyzji dla stanu końcowego nr 6"_mz},
        {"initial rule before the others", {2, 2, 1}, {{2, 3, 3}, {3, 5, 5}},
         "Brak wprowadzonej decyzji dla stanu początkowego nr 1"_mz},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_task(DPT_KIND_MAX, c.counts, c.decisions);
        char message[100] = "unchanged";
        const int valid = dpt_find_fault(message, sizeof message);
        EXPECT_EQ(std::string(c.message).empty() ? 1 : 0, valid);
        EXPECT_STREQ(c.message, message);
    }
}

TEST(Task, SortingOrdersByStartThenEndAndCarriesTheValues) {
    set_task(DPT_KIND_MAX, {2, 2, 1},
             {{4, 5, 6}, {2, 4, 4}, {1, 4, 2}, {3, 5, 5}, {1, 3, 1}, {2, 3, 3}});
    dpt_sort_decisions();
    const TestDecision expected[] = {{1, 3, 1}, {1, 4, 2}, {2, 3, 3}, {2, 4, 4}, {3, 5, 5}, {4, 5, 6}};
    ASSERT_EQ(6, g_dpt_task.decision_count);
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(expected[p].start, g_dpt_task.decision_start[p]) << p;
        EXPECT_EQ(expected[p].end, g_dpt_task.decision_end[p]) << p;
        EXPECT_EQ(expected[p].value, g_dpt_task.decision_value[p]) << p;
    }
}

TEST(Task, TrimmingDropsTrailingEmptyRowsOnly) {
    struct Case {
        const char *name;
        std::vector<TestDecision> rows;
        int count;
    } cases[] = {
        {"trailing empty rows", {{1, 3, 1}, {1, 4, 2}, {0, 0, 0}, {0, 0, 0}}, 2},
        {"a gap stays", {{1, 3, 1}, {0, 0, 0}, {1, 4, 2}, {0, 0, 0}}, 3},
        {"a value alone counts as filled", {{1, 3, 1}, {0, 0, 0}, {0, 0, 2.5}, {0, 0, 0}}, 3},
        {"minus zero is zero", {{1, 3, 1}, {0, 0, -0.0}}, 1},
        {"nothing filled", {{0, 0, 0}, {0, 0, 0}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_task(DPT_KIND_MAX, {2, 2, 1}, c.rows);
        // A row hidden behind the table (the counts were made smaller).
        g_dpt_task.decision_start[10] = 2;
        g_dpt_task.decision_end[10] = 4;
        dpt_trim();
        EXPECT_EQ(c.count, g_dpt_task.decision_count);
        EXPECT_EQ(0, g_dpt_task.decision_start[10]);
        EXPECT_EQ(0, g_dpt_task.decision_end[10]);
    }
}

// A value typed into a row without states survives the trim and the rules
// as a trailing empty row; kept, it would sort to the front and the saved
// file could not be read back. It is dropped once the table is valid.
TEST(Task, AValueWithoutStatesIsNoDecision) {
    std::vector<TestDecision> rows = small();
    rows.push_back({0, 0, 7.5});
    rows.push_back({0, 0, 0});
    set_task(DPT_KIND_MAX, {2, 2, 1}, rows);
    dpt_trim();
    ASSERT_EQ(7, g_dpt_task.decision_count);
    char message[100];
    ASSERT_EQ(1, dpt_find_fault(message, sizeof message));
    dpt_drop_empty_rows();
    dpt_sort_decisions();
    EXPECT_EQ(6, g_dpt_task.decision_count);
    EXPECT_EQ(1, g_dpt_task.decision_start[0]);
    EXPECT_EQ(0.0, g_dpt_task.decision_value[6]);
    EXPECT_EQ(1, dpt_find_fault(message, sizeof message));
}

TEST(Task, WidthsFollowTheValues) {
    struct Case {
        std::vector<double> values;
        int width_before, decimals_before;
        int width, decimals;
    } cases[] = {
        // Whole numbers get one decimal; the width never drops below 7.
        {{3.0, 5.0}, 7, 1, 7, 1},
        // 2.25 needs 1 place and 2 decimals: 4 characters, so 7.
        {{2.25, 1.5}, 7, 2, 7, 2},
        // Typing widened the format to 10.3: 123456.789 fills it.
        {{123456.789, 1.0}, 10, 3, 10, 3},
        // -12.5: the sign is an integer place.
        {{-12.5}, 7, 1, 7, 1},
        // Decimals the values do not use are dropped: 1234567.5 in 11.3
        // needs 7 places and 1 decimal.
        {{1234567.5, 2.0}, 11, 3, 9, 1},
        // Twelve places leave no room for a decimal.
        {{123456789012.0}, 13, 0, 12, 0},
        // Eleven places still get one: 11 + 1 + 1 = 13.
        {{12345678901.0}, 13, 0, 13, 1},
    };
    for (const Case &c : cases) {
        std::vector<TestDecision> rows;
        for (double v : c.values) rows.push_back({1, 2, v});
        set_task(DPT_KIND_MAX, {1, 1}, rows);
        g_real_width = static_cast<int16_t>(c.width_before);
        g_real_decimals = static_cast<int16_t>(c.decimals_before);
        dpt_set_widths();
        EXPECT_EQ(c.width, g_real_width) << c.values[0];
        EXPECT_EQ(c.decimals, g_real_decimals) << c.values[0];
    }
}

// An abandoned edit may have moved boundary counts beyond N and typed rows
// beyond the table; restoring gives back exactly the committed task.
TEST(Task, RestoringUndoesAnAbandonedEdit) {
    set_task(DPT_KIND_MIN, {2, 3, 4, 1}, all_decisions({2, 3, 4, 1}, [](int i, int j) { return i + 0.5 * j; }));
    prog_copy_task(0);
    DpTextTask &t = g_dpt_task;
    t.kind = DPT_KIND_MAX;
    t.stage_count = 5;
    t.states_per_boundary[5] = t.states_per_boundary[3];
    t.states_per_boundary[3] = 0;
    t.decision_count = 30;
    t.decision_start[27] = 9;
    t.decision_end[27] = 10;
    t.decision_value[27] = 3.0;
    t.decision_value[0] = 99.0;

    prog_copy_task(1);
    EXPECT_EQ(DPT_KIND_MIN, t.kind);
    EXPECT_EQ(3, t.stage_count);
    EXPECT_EQ(10, t.state_count);
    EXPECT_EQ(2 * 3 + 3 * 4 + 4 * 1, t.decision_count);
    const int counts[DPT_BOUNDARIES] = {2, 3, 4, 1};
    for (int b = 0; b < DPT_BOUNDARIES; ++b) EXPECT_EQ(counts[b], t.states_per_boundary[b]) << b;
    EXPECT_EQ(1 + 0.5 * 3, t.decision_value[0]);
    EXPECT_EQ(0, t.decision_start[27]);
    EXPECT_EQ(0, t.decision_end[27]);
    EXPECT_EQ(0.0, t.decision_value[27]);
}

}  // namespace
