// The task's rules, in the order a student meets them, and the table's
// order and names.
#include <gtest/gtest.h>

#include <string>

#include "dpg_test_task.h"
#include "mazovia.h"

namespace {

// Turns the fault check into a string. A nonzero result from dpg_find_fault gives "", and zero
// gives the text it wrote into the 120-character buffer. So a valid task compares equal to the ""
// of the table below.
std::string fault() {
    char message[120];
    return dpg_find_fault(message, sizeof message) ? "" : message;
}

// Every case builds a maximisation task on the GRID boundaries from its own decisions. It expects
// exactly the message of the first rule broken, or "" when the case is valid.
TEST(DpgTask, RulesReportTheFirstFault) {
    struct Case {
        const char *name;
        std::vector<TestDecision> decisions;
        const char *expected;  // "" for a valid task
    };
    // GRID: states 1, 2 on boundary 0; 3, 4 on 1; 5, 6 on 2.
    const std::vector<Case> cases = {
        {"valid", GRID_DECISIONS, ""},
        {"start outside",
         {{0, 3, 1}, {1, 3, 4}},
         "Nieprawidłowy numer węzła początkowego dla krawędzi 0 - 3"_mz},
        {"end outside", {{1, 7, 1}}, "Nieprawidłowy numer węzła końcowego dla krawędzi 1 - 7"_mz},
        {"two boundaries on", {{1, 5, 1}}, "Nieprawidłowe numery węzłów dla krawędzi 1 - 5"_mz},
        {"backwards", {{3, 1, 1}}, "Nieprawidłowe numery węzłów dla krawędzi 3 - 1"_mz},
        {"one state", {{3, 3, 1}}, "Nieprawidłowe numery węzłów dla krawędzi 3 - 3"_mz},
        {"within a boundary", {{1, 2, 1}}, "Nieprawidłowe numery węzłów dla krawędzi 1 - 2"_mz},
        {"twice",
         {{1, 3, 4}, {1, 4, 2}, {1, 3, 7}, {2, 3, 1}},
         "Krawędź 1 - 3 jest zdefiniowana więcej niż raz"_mz},
        // State 2 is left by nothing, and state 4 neither: the initial
        // state is reported first.
        {"initial state not left",
         {{1, 3, 4}, {3, 5, 3}, {3, 6, 5}, {1, 4, 1}},
         "Brak wprowadzonej decyzji dla stanu początkowego nr 2"_mz},
        {"middle state not left",
         {{1, 3, 4}, {1, 4, 2}, {2, 3, 1}, {3, 5, 3}, {3, 6, 5}},
         "Brak wprowadzonej decyzji dla stanu początkowego nr 4"_mz},
        {"middle state not reached",
         {{1, 4, 2}, {2, 4, 6}, {3, 5, 3}, {4, 6, 4}},
         "Brak wprowadzonej decyzji dla stanu końcowego nr 3"_mz},
        {"final state not reached",
         {{1, 3, 4}, {1, 4, 2}, {2, 3, 1}, {2, 4, 6}, {3, 5, 3}, {4, 5, 6}},
         "Brak wprowadzonej decyzji dla stanu końcowego nr 6"_mz},
    };
    for (const Case &c : cases) {
        // Tags any failed expectation with the case's name, so a failure inside the loop can be
        // told apart.
        SCOPED_TRACE(c.name);
        set_task(DPG_KIND_MAX, GRID, c.decisions);
        EXPECT_EQ(c.expected, fault());
    }
}

// Joins each of states 1..4 to each of states 5..8, giving 16 decisions with value s + e (1 → 5 is
// worth 6). The eight boundary entries put four states on boundary 0 and four on boundary 1. That
// is the most a boundary may hold in the file layout.
TEST(DpgTask, OneStageTakesFourStatesAtEachEnd) {
    std::vector<TestDecision> all;
    for (int s = 1; s <= 4; ++s)
        for (int e = 5; e <= 8; ++e) all.push_back({s, e, s + e});
    set_task(DPG_KIND_MIN, {0, 0, 0, 0, 1, 1, 1, 1}, all);
    EXPECT_EQ("", fault());
    EXPECT_EQ(1, dpg_file_layout_sound());
    EXPECT_EQ(4, g_dpg_task.states_per_boundary[0]);
    EXPECT_EQ(4, g_dpg_task.states_per_boundary[1]);
}

TEST(DpgTask, DecisionsAreSortedWholeAndNamedByTheirStates) {
    // Entered out of order; the names follow (start, end), and sorting
    // carries every field of a record with it.
    set_task(DPG_KIND_MAX, GRID, {{4, 6, 40}, {1, 4, 12}, {3, 5, 30}, {1, 3, 11}, {2, 3, 21}});
    // Clearing every name makes dpg_name_decisions assign all of them rather than keep old ones.
    for (DpDecision &d : g_dpg_task.decisions) d.name[0] = 0;
    // Marks the record {4, 6, 40}, so its label position must travel with it to index 4 once
    // sorted.
    g_dpg_task.decisions[0].label_pos = 0.25f;
    dpg_name_decisions();
    // Names go by (start, end) even before sorting. Index 0 holds {4, 6}, the largest pair, so it
    // gets "E". Index 3 holds {1, 3}, the smallest, so it gets "A".
    EXPECT_STREQ("E", g_dpg_task.decisions[0].name);
    EXPECT_STREQ("A", g_dpg_task.decisions[3].name);
    dpg_sort_decisions();
    const int expected[][3] = {{1, 3, 11}, {1, 4, 12}, {2, 3, 21}, {3, 5, 30}, {4, 6, 40}};
    for (int i = 0; i < 5; ++i) {
        const DpDecision &d = g_dpg_task.decisions[i];
        EXPECT_EQ(expected[i][0], d.start);
        EXPECT_EQ(expected[i][1], d.end);
        EXPECT_EQ(expected[i][2], d.value);
        EXPECT_EQ(static_cast<char>('A' + i), d.name[0]);
    }
    EXPECT_FLOAT_EQ(0.25f, g_dpg_task.decisions[4].label_pos);
}

// Each list gives the boundary of states 1, 2, ... in turn. A sound layout never goes back to an
// earlier boundary and holds at most four states on one boundary. The one decision is the same in
// every case, so only the layout check is under test.
TEST(DpgTask, FileLayoutNeedsStatesNumberedBoundaryByBoundary) {
    struct Case {
        const char *name;
        std::vector<int> boundaries;
        int sound;
    };
    const std::vector<Case> cases = {
        {"in order", {0, 0, 1, 2}, 1},
        {"a boundary falls back", {0, 1, 0, 2}, 0},
        {"final state numbered first", {2, 0, 1, 1}, 0},
        {"five on a boundary", {0, 1, 1, 1, 1, 1, 2}, 0},
        {"four on a boundary", {0, 1, 1, 1, 1, 2}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_task(DPG_KIND_MAX, c.boundaries, {{1, 2, 1}});
        EXPECT_EQ(c.sound, dpg_file_layout_sound());
    }
}

// Starts each case from the FORK task and changes decision 0 alone. The expectations bound a value
// to 0..999 and a name to a capital letter. The "name taken twice" case expects 0 after giving
// decision 0 the name 'B'.
TEST(DpgTask, FileLayoutNeedsDistinctCapitalNamesAndValuesInRange) {
    struct Case {
        const char *name;
        char first_name;
        int value;
        int sound;
    };
    const std::vector<Case> cases = {
        {"as drawn", 'A', 5, 1},     {"largest value", 'A', 999, 1}, {"value too large", 'A', 1000, 0},
        {"negative value", 'A', -1, 0}, {"lower-case name", 'a', 5, 0}, {"digit for a name", '1', 5, 0},
        {"name taken twice", 'B', 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_task(DPG_KIND_MAX, FORK, FORK_DECISIONS);
        g_dpg_task.decisions[0].name[0] = c.first_name;
        // All the test values, -1 and 1000 included, fit in int16_t, so the cast keeps them
        // unchanged.
        g_dpg_task.decisions[0].value = static_cast<int16_t>(c.value);
        EXPECT_EQ(c.sound, dpg_file_layout_sound());
    }
}

}  // namespace
