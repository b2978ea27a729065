// Tasks for the tests, written as the student would draw them: the kind,
// the boundary of every state in number order, and the decisions in table
// order (named A, B, ... in that order).
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "dpg_core.h"

struct TestDecision {
    int start, end, value;
};

inline void set_task(int kind, const std::vector<int> &boundaries, const std::vector<TestDecision> &decisions) {
    // A task beyond the program's limits is a mistake in the test; it
    // would write past the task's tables.
    if (boundaries.size() > size_t{DPG_MAX_STATES} || decisions.size() > size_t{DPG_MAX_DECISIONS}) {
        ADD_FAILURE() << "a test task of " << boundaries.size() << " states and " << decisions.size() << " decisions";
        return;
    }
    DpTask &t = g_dpg_task;
    t = DpTask{};
    t.kind = static_cast<int16_t>(kind);
    t.state_count = static_cast<int16_t>(boundaries.size());
    int stages = 0;
    for (size_t s = 0; s < boundaries.size(); ++s) {
        t.states[s].boundary = static_cast<int16_t>(boundaries[s]);
        t.states[s].x = static_cast<int16_t>(56 + 100 * boundaries[s]);
        t.states[s].y = static_cast<int16_t>(150 + 40 * s);
        if (boundaries[s] > stages) stages = boundaries[s];
    }
    t.stage_count = static_cast<int16_t>(stages);
    t.decision_count = static_cast<int16_t>(decisions.size());
    for (size_t i = 0; i < decisions.size(); ++i) {
        DpDecision &d = t.decisions[i];
        d.start = static_cast<int16_t>(decisions[i].start);
        d.end = static_cast<int16_t>(decisions[i].end);
        d.value = static_cast<int16_t>(decisions[i].value);
        d.label_pos = 0.5f;
        d.name[0] = static_cast<char>('A' + i);
    }
    dpg_count_boundaries();
}

// One stage into two states and one into one: 1 -> {2, 3} -> 4. From state
// 1 both ways are worth 7 whether maximised or minimised.
inline const std::vector<int> FORK = {0, 1, 1, 2};
inline const std::vector<TestDecision> FORK_DECISIONS = {{1, 2, 5}, {1, 3, 3}, {2, 4, 2}, {3, 4, 4}};

// Two initial states, two middle ones, two final ones.
inline const std::vector<int> GRID = {0, 0, 1, 1, 2, 2};
inline const std::vector<TestDecision> GRID_DECISIONS = {{1, 3, 4}, {1, 4, 2}, {2, 3, 1}, {2, 4, 6},
                                                         {3, 5, 3}, {3, 6, 5}, {4, 5, 6}, {4, 6, 4}};

// Two initial states of equal worth through one middle state with two
// equal decisions: every choice ties.
inline const std::vector<int> TIES = {0, 0, 1, 2, 2};
inline const std::vector<TestDecision> TIES_DECISIONS = {{1, 3, 2}, {2, 3, 2}, {3, 4, 5}, {3, 5, 5}};
