// The graphic dynamic-programming program's backward recursion: hand-solved
// tasks with ties in both kinds, and random staged networks within the
// program's limits decided again by the text version's recursion, a
// separate piece of code.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dpg_test_task.h"
#include "dpt_task.h"

// The text version's hooks that set up its task arrays.
int prog_init();
void prog_clear_task();

namespace {

struct Solved {
    const char *name;
    int kind;
    std::vector<int> boundaries;
    std::vector<TestDecision> decisions;
    std::vector<int> values;          // f of states 1 ... S
    std::vector<std::string> optimal;  // their optimal decisions' names
    int initial;                      // the best initial state
    bool further;                     // other optimal solutions exist
};

std::vector<Solved> hand_solved() {
    return {
        // f(3)=4 f(2)=2; f(1)=max(5+2, 3+4)=7 by A and by B.
        {"fork, maximum", DPG_KIND_MAX, FORK, FORK_DECISIONS, {7, 2, 4, 0}, {"AB", "C", "D", ""}, 1, true},
        {"fork, minimum", DPG_KIND_MIN, FORK, FORK_DECISIONS, {7, 2, 4, 0}, {"AB", "C", "D", ""}, 1, true},
        // f(4)=max(6,4)=6 G, f(3)=max(3,5)=5 F; f(1)=max(4+5, 2+6)=9 A,
        // f(2)=max(1+5, 6+6)=12 D.
        {"grid, maximum", DPG_KIND_MAX, GRID, GRID_DECISIONS, {9, 12, 5, 6, 0, 0}, {"A", "D", "F", "G", "", ""}, 2,
         false},
        // f(4)=min(6,4)=4 H, f(3)=min(3,5)=3 E; f(1)=min(4+3, 2+4)=6 B,
        // f(2)=min(1+3, 6+4)=4 C.
        {"grid, minimum", DPG_KIND_MIN, GRID, GRID_DECISIONS, {6, 4, 3, 4, 0, 0}, {"B", "C", "E", "H", "", ""}, 2,
         false},
        // f(3)=5 by C and by D; f(1)=f(2)=2+5=7: the lower initial state.
        {"ties, maximum", DPG_KIND_MAX, TIES, TIES_DECISIONS, {7, 7, 5, 0, 0}, {"A", "B", "CD", "", ""}, 1, true},
        {"ties, minimum", DPG_KIND_MIN, TIES, TIES_DECISIONS, {7, 7, 5, 0, 0}, {"A", "B", "CD", "", ""}, 1, true},
    };
}

TEST(DpgRecursion, HandSolvedTasks) {
    for (const Solved &c : hand_solved()) {
        SCOPED_TRACE(c.name);
        set_task(c.kind, c.boundaries, c.decisions);
        dpg_solve_all();
        for (size_t s = 1; s <= c.values.size(); ++s) {
            SCOPED_TRACE("state " + std::to_string(s));
            EXPECT_EQ(c.values[s - 1], g_dpg_results[s].value);
            EXPECT_EQ(c.optimal[s - 1], g_dpg_results[s].optimal);
            // The chosen decision is the first optimal one in table order.
            EXPECT_EQ(c.optimal[s - 1].substr(0, 1), g_dpg_results[s].decision);
            EXPECT_EQ(1, g_dpg_results[s].done);
        }
        EXPECT_EQ(c.initial, dpg_best_initial_state());
        EXPECT_EQ(c.further, dpg_further_solutions(c.initial) != 0);
    }
}

TEST(DpgRecursion, TiedInitialStatesAreAllOptimalAndBeatenOnesAreNot) {
    set_task(DPG_KIND_MAX, TIES, TIES_DECISIONS);
    dpg_solve_all();
    EXPECT_EQ(1, dpg_initial_state_optimal(1));
    EXPECT_EQ(1, dpg_initial_state_optimal(2));
    EXPECT_EQ(0, dpg_initial_state_optimal(3));  // not an initial state

    set_task(DPG_KIND_MIN, GRID, GRID_DECISIONS);
    dpg_solve_all();
    EXPECT_EQ(0, dpg_initial_state_optimal(1));  // 6 against 4
    EXPECT_EQ(1, dpg_initial_state_optimal(2));
}

TEST(DpgRecursion, ThePathFollowsTheChosenDecisions) {
    set_task(DPG_KIND_MIN, GRID, GRID_DECISIONS);
    dpg_solve_all();
    int states[DPG_MAX_STAGES], decisions[DPG_MAX_STAGES];
    ASSERT_EQ(2, dpg_path(2, states, decisions));
    EXPECT_EQ(2, states[0]);
    EXPECT_STREQ("C", g_dpg_task.decisions[decisions[0]].name);
    EXPECT_EQ(3, states[1]);
    EXPECT_STREQ("E", g_dpg_task.decisions[decisions[1]].name);

    // A tied decision chosen by the student leads the path its own way and
    // still counts as one of several solutions.
    set_task(DPG_KIND_MAX, FORK, FORK_DECISIONS);
    dpg_solve_all();
    g_dpg_results[1].decision[0] = 'B';
    ASSERT_EQ(2, dpg_path(1, states, decisions));
    EXPECT_EQ(3, states[1]);
    EXPECT_EQ(1, dpg_further_solutions(1));
}

// A random staged network within the limits: 1 to 4 stages, 1 to 4 states
// a boundary and 9 in all, at most 20 decisions, every state left by one
// decision at least and every later one reached, values from 0 to `top` (a small top makes ties).
void random_task(std::mt19937 &rng, int kind, int top, std::vector<int> &boundaries,
                 std::vector<TestDecision> &decisions) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (;;) {
        boundaries.clear();
        decisions.clear();
        const int stages = pick(1, DPG_MAX_STAGES);
        std::vector<int> counts;
        int total = 0;
        for (int b = 0; b <= stages; ++b) {
            const int left = DPG_MAX_STATES - total - (stages - b);
            counts.push_back(pick(1, std::min(DPG_MAX_BOUNDARY_STATES, left)));
            total += counts.back();
        }
        int first = 1;
        for (int b = 0; b <= stages; ++b) {
            for (int k = 0; k < counts[b]; ++k) boundaries.push_back(b);
            if (b == stages) break;
            const int next = first + counts[b];
            // Every state is left by a decision and every later one reached.
            std::vector<int> reaching(counts[b + 1], -1);
            for (int e = next; e < next + counts[b + 1]; ++e) reaching[e - next] = pick(first, next - 1);
            for (int s = first; s < next; ++s) {
                const int forced = pick(next, next + counts[b + 1] - 1);
                for (int e = next; e < next + counts[b + 1]; ++e)
                    if (e == forced || reaching[e - next] == s || pick(0, 2) == 0)
                        decisions.push_back({s, e, pick(0, top)});
            }
            first = next;
        }
        if (static_cast<int>(decisions.size()) <= DPG_MAX_DECISIONS) break;
    }
    set_task(kind, boundaries, decisions);
}

void set_text_task(int kind, const std::vector<int> &boundaries, const std::vector<TestDecision> &decisions) {
    ASSERT_EQ(1, prog_init());
    prog_clear_task();
    DpTextTask &t = g_dpt_task;
    t.kind = static_cast<int16_t>(kind == DPG_KIND_MAX ? DPT_KIND_MAX : DPT_KIND_MIN);
    t.stage_count = static_cast<int16_t>(boundaries.back());
    t.state_count = static_cast<int16_t>(boundaries.size());
    for (int b : boundaries) ++t.states_per_boundary[b];
    t.decision_count = static_cast<int16_t>(decisions.size());
    for (size_t p = 0; p < decisions.size(); ++p) {
        t.decision_start[p] = static_cast<int16_t>(decisions[p].start);
        t.decision_end[p] = static_cast<int16_t>(decisions[p].end);
        t.decision_value[p] = decisions[p].value;
    }
}

TEST(DpgRecursion, AgreesWithTheTextVersionOnRandomNetworks) {
    std::mt19937 rng(90);
    for (int round = 0; round < 400; ++round) {
        const int kind = round % 2 ? DPG_KIND_MIN : DPG_KIND_MAX;
        const int top = round % 4 < 2 ? 999 : 3;
        std::vector<int> boundaries;
        std::vector<TestDecision> decisions;
        random_task(rng, kind, top, boundaries, decisions);
        char message[120];
        ASSERT_EQ(1, dpg_find_fault(message, sizeof message)) << message;
        dpg_solve_all();
        set_text_task(kind, boundaries, decisions);
        dpt_backward_recursion();
        SCOPED_TRACE("round " + std::to_string(round));
        const int S = static_cast<int>(boundaries.size());
        for (int s = 1; s <= S; ++s) {
            EXPECT_EQ(g_dpt_solution.state_value[s], g_dpg_results[s].value) << "state " << s;
            if (g_dpg_task.states[s - 1].boundary == g_dpg_task.stage_count) continue;
            // The text version keeps the first best decision in table order
            // too; its number is the table position + 1.
            const int best = g_dpt_solution.best_decision[s];
            ASSERT_GT(best, 0);
            EXPECT_EQ(g_dpg_task.decisions[best - 1].name[0], g_dpg_results[s].decision[0]) << "state " << s;
        }
        EXPECT_EQ(g_dpt_solution.optimal_initial_state, dpg_best_initial_state());
    }
}

}  // namespace
