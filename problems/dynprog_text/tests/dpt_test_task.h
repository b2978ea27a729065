// Tasks for the tests, written as the student would see them: the kind, the
// number of states on every boundary and the decisions in table order.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "dpt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

struct TestDecision {
    int start, end;
    double value;
};

// Replaces the working copy; S and N follow from the counts.
inline void set_task(int kind, const std::vector<int> &counts, const std::vector<TestDecision> &decisions) {
    ASSERT_EQ(1, prog_init());
    prog_clear_task();
    DpTextTask &t = g_dpt_task;
    t.kind = static_cast<int16_t>(kind);
    t.stage_count = static_cast<int16_t>(counts.size() - 1);
    int sum = 0;
    for (size_t b = 0; b < counts.size(); ++b) {
        t.states_per_boundary[b] = static_cast<int16_t>(counts[b]);
        sum += counts[b];
    }
    t.state_count = static_cast<int16_t>(sum);
    t.decision_count = static_cast<int16_t>(decisions.size());
    for (size_t p = 0; p < decisions.size(); ++p) {
        t.decision_start[p] = static_cast<int16_t>(decisions[p].start);
        t.decision_end[p] = static_cast<int16_t>(decisions[p].end);
        t.decision_value[p] = decisions[p].value;
    }
}

// Every decision between consecutive boundaries, in (start, end) order,
// with the value that `value(start, end)` gives.
template <typename F>
std::vector<TestDecision> all_decisions(const std::vector<int> &counts, F value) {
    std::vector<TestDecision> d;
    int first = 1;
    for (size_t b = 0; b + 1 < counts.size(); ++b) {
        const int next = first + counts[b];
        for (int i = first; i < next; ++i)
            for (int j = next; j < next + counts[b + 1]; ++j) d.push_back({i, j, value(i, j)});
        first = next;
    }
    return d;
}

// The task of the example "DROGA.Z91": 1, 3, 3, 2 and 1 states, route
// costs between them.
inline std::vector<TestDecision> route_decisions() {
    return {{1, 2, 3}, {1, 3, 5}, {1, 4, 4}, {2, 5, 6}, {2, 6, 4}, {2, 7, 7}, {3, 5, 2},
            {3, 6, 3}, {3, 7, 5}, {4, 5, 5}, {4, 6, 2}, {4, 7, 3}, {5, 8, 2}, {5, 9, 5},
            {6, 8, 4}, {6, 9, 3}, {7, 8, 3}, {7, 9, 1}, {8, 10, 4}, {9, 10, 5}};
}
inline const std::vector<int> ROUTE_COUNTS = {1, 3, 3, 2, 1};
