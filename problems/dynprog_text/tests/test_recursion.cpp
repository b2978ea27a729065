// The backward recursion: best values, best decisions and the optimal
// initial state, with the tie rules (lowest end state, lowest initial
// state), against hand-solved tasks and against an enumeration of paths.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dpt_test_task.h"

namespace {

struct Solved {
    const char *name;
    int kind;
    std::vector<int> counts;
    std::vector<TestDecision> decisions;
    // Per state 1..S: best value and the state the best decision leads to
    // (0 for final states); then the optimal initial state.
    std::vector<double> values;
    std::vector<int> next;
    int initial;
};

// Each value worked out boundary by boundary from the end; "=" marks a
// tie decided for the lower end state.
std::vector<Solved> hand_solved() {
    return {
        // f(8)=4 f(9)=5; f(5)=min(2+4,5+5)=6 f(6)=min(4+4,3+5)=8= f(7)=min(3+4,1+5)=6;
        // f(2)=min(6+6,4+8,7+6)=12= f(3)=min(2+6,3+8,5+6)=8 f(4)=min(5+6,2+8,3+6)=9;
        // f(1)=min(3+12,5+8,4+9)=13=.
        {"route, minimum", DPT_KIND_MIN, ROUTE_COUNTS, route_decisions(),
         {13, 12, 8, 9, 6, 8, 6, 4, 5, 0}, {3, 5, 5, 7, 8, 8, 9, 10, 10, 0}, 1},
        // f(5)=max(6,10)=10 f(6)=max(8,8)=8= f(7)=max(7,6)=7; f(2)=max(16,12,14)=16
        // f(3)=max(12,11,12)=12= f(4)=max(15,10,10)=15; f(1)=max(19,17,19)=19=.
        {"route, maximum", DPT_KIND_MAX, ROUTE_COUNTS, route_decisions(),
         {19, 16, 12, 15, 10, 8, 7, 4, 5, 0}, {2, 5, 5, 5, 9, 8, 8, 10, 10, 0}, 1},
        // Two initial states: f(1)=max(1.5+4.75, 2.25+3.5)=6.25, f(2)=max(3+4.75, 0.5+3.5)=7.75.
        {"gains with decimals", DPT_KIND_MAX, {2, 2, 2},
         {{1, 3, 1.5}, {1, 4, 2.25}, {2, 3, 3.0}, {2, 4, 0.5}, {3, 5, 4.75}, {3, 6, 2.0}, {4, 5, 1.0}, {4, 6, 3.5}},
         {6.25, 7.75, 4.75, 3.5, 0, 0}, {3, 3, 5, 6, 0, 0}, 2},
        // Equal best values of initial states 2 and 3: the lower one.
        {"initial tie, maximum", DPT_KIND_MAX, {3, 1}, {{1, 4, 5}, {2, 4, 7}, {3, 4, 7}}, {5, 7, 7, 0}, {4, 4, 4, 0}, 2},
        {"initial tie, minimum", DPT_KIND_MIN, {3, 1}, {{1, 4, 7}, {2, 4, 5}, {3, 4, 5}}, {7, 5, 5, 0}, {4, 4, 4, 0}, 2},
        // Negative losses: f(3)=-3 f(4)=-1; f(1)=min(-2-3,-5-1)=-6 f(2)=min(-4-3,-1-1)=-7.
        {"negative, minimum", DPT_KIND_MIN, {2, 2, 1},
         {{1, 3, -2}, {1, 4, -5}, {2, 3, -4}, {2, 4, -1}, {3, 5, -3}, {4, 5, -1}},
         {-6, -7, -3, -1, 0}, {4, 3, 5, 5, 0}, 2},
        // Ties that binary rounding alone breaks are ties: 0.1 + 0.2 is
        // 0.30000000000000004 in doubles. f(2)=0 f(3)=0.2; f(1)=max(0.3+0,
        // 0.1+0.2)=0.3= goes to state 2.
        {"rounding tie, maximum", DPT_KIND_MAX, {1, 2, 1}, {{1, 2, 0.3}, {1, 3, 0.1}, {2, 4, 0.0}, {3, 4, 0.2}},
         {0.3, 0, 0.2, 0}, {2, 4, 4, 0}, 1},
        // f(2)=0.2 f(3)=0; f(1)=min(0.1+0.2, 0.3+0)=0.3= goes to state 2.
        {"rounding tie, minimum", DPT_KIND_MIN, {1, 2, 1}, {{1, 2, 0.1}, {1, 3, 0.3}, {2, 4, 0.2}, {3, 4, 0.0}},
         {0.3, 0.2, 0, 0}, {2, 4, 4, 0}, 1},
        // f(3)=0.2 f(4)=0; f(1)=0.1+0.2 and f(2)=0.3+0 tie: state 1.
        {"initial rounding tie, minimum", DPT_KIND_MIN, {2, 2, 1},
         {{1, 3, 0.1}, {2, 4, 0.3}, {3, 5, 0.2}, {4, 5, 0.0}}, {0.3, 0.3, 0.2, 0, 0}, {3, 4, 5, 5, 0}, 1},
        // Totals a unit of their last decimal apart are no tie, large or
        // small: f(1)=999999999998 f(2)=999999999999, state 2; and
        // f(2)=0.00001 f(3)=0, f(1)=min(100+0.00001, 100+0) goes to 3.
        {"a unit apart, maximum", DPT_KIND_MAX, {2, 1}, {{1, 3, 999999999998}, {2, 3, 999999999999}},
         {999999999998, 999999999999, 0}, {3, 3, 0}, 2},
        {"a hundred-thousandth apart, minimum", DPT_KIND_MIN, {1, 2, 1},
         {{1, 2, 100.0}, {1, 3, 100.0}, {2, 4, 0.00001}, {3, 4, 0.0}}, {100.0, 0.00001, 0, 0}, {3, 4, 4, 0}, 1},
        // The same network maximised: f(1)=max(-5,-6)=-5 f(2)=max(-7,-2)=-2.
        {"negative, maximum", DPT_KIND_MAX, {2, 2, 1},
         {{1, 3, -2}, {1, 4, -5}, {2, 3, -4}, {2, 4, -1}, {3, 5, -3}, {4, 5, -1}},
         {-5, -2, -3, -1, 0}, {3, 4, 5, 5, 0}, 2},
    };
}

int next_of(int state) {
    const int d = g_dpt_solution.best_decision[state];
    return d > 0 ? g_dpt_task.decision_end[d - 1] : 0;
}

TEST(Recursion, HandSolvedTasks) {
    for (const Solved &c : hand_solved()) {
        SCOPED_TRACE(c.name);
        set_task(c.kind, c.counts, c.decisions);
        dpt_backward_recursion();
        for (size_t i = 0; i < c.values.size(); ++i) {
            const int state = static_cast<int>(i) + 1;
            EXPECT_DOUBLE_EQ(c.values[i], g_dpt_solution.state_value[state]) << "state " << state;
            EXPECT_EQ(c.next[i], next_of(state)) << "state " << state;
        }
        EXPECT_EQ(c.initial, g_dpt_solution.optimal_initial_state);
    }
}

// A solve starts from nothing: a larger task solved before leaves no best
// decision behind for the states of a smaller one.
TEST(Recursion, FinalStatesKeepNoDecisionFromAnEarlierSolve) {
    set_task(DPT_KIND_MAX, ROUTE_COUNTS, route_decisions());
    dpt_backward_recursion();
    set_task(DPT_KIND_MAX, {1, 1}, {{1, 2, 4}});
    dpt_backward_recursion();
    EXPECT_EQ(1, g_dpt_solution.best_decision[1]);
    for (int state = 2; state <= DPT_MAX_STATES; ++state) {
        EXPECT_EQ(0, g_dpt_solution.best_decision[state]) << state;
        EXPECT_EQ(0.0, g_dpt_solution.state_value[state]) << state;
    }
}

// Best total from a state, found by walking every path to the last
// boundary: no recursion over states, no stored values.
double enumerate(const std::vector<TestDecision> &d, int state, int final_from, bool maximise) {
    if (state >= final_from) return 0.0;
    bool any = false;
    double best = 0.0;
    for (const TestDecision &x : d) {
        if (x.start != state) continue;
        const double total = x.value + enumerate(d, x.end, final_from, maximise);
        if (!any || (maximise ? total > best : total < best)) best = total;
        any = true;
    }
    return best;
}

TEST(Recursion, AgreesWithEnumerationOfAllPaths) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        const int kind = round % 2 ? DPT_KIND_MAX : DPT_KIND_MIN;
        std::vector<int> counts(2 + random() % 4);
        for (int &c : counts) c = 1 + static_cast<int>(random() % 4);
        // Small integer values make ties common; some decisions are left
        // out, but every state keeps one to each next boundary's first state.
        std::vector<TestDecision> d;
        int first = 1;
        for (size_t b = 0; b + 1 < counts.size(); ++b) {
            const int next = first + counts[b];
            for (int i = first; i < next; ++i)
                for (int j = next; j < next + counts[b + 1]; ++j)
                    if (j == next || random() % 3 != 0) d.push_back({i, j, static_cast<double>(random() % 7) - 3});
            first = next;
        }
        set_task(kind, counts, d);
        dpt_backward_recursion();

        const int final_from = g_dpt_task.state_count - counts.back() + 1;
        const bool maximise = kind == DPT_KIND_MAX;
        SCOPED_TRACE("round " + std::to_string(round));
        for (int state = 1; state < final_from; ++state) {
            const double best = enumerate(d, state, final_from, maximise);
            ASSERT_DOUBLE_EQ(best, g_dpt_solution.state_value[state]) << "state " << state;
            // The chosen decision reaches the best total, and no decision
            // to a lower end state does.
            int lowest = 0;
            for (const TestDecision &x : d)
                if (x.start == state && x.value + enumerate(d, x.end, final_from, maximise) == best &&
                    (lowest == 0 || x.end < lowest))
                    lowest = x.end;
            ASSERT_EQ(lowest, next_of(state)) << "state " << state;
        }
        int initial = 1;
        for (int state = 2; state <= counts[0]; ++state) {
            const double v = enumerate(d, state, final_from, maximise);
            const double b = enumerate(d, initial, final_from, maximise);
            if (maximise ? v > b : v < b) initial = state;
        }
        ASSERT_EQ(initial, g_dpt_solution.optimal_initial_state);
    }
}

}  // namespace
