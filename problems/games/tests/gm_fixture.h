// Common ground of the games tests: the work areas allocated once, and a
// game put into the committed and the working task as the solve driver
// starts from it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gm.h"

using Matrix = std::vector<std::vector<double>>;

inline void load_game(const Matrix &m) {
    EXPECT_EQ(1, gm_alloc_tableaux());
    gm_task = GameTask{};
    gm_task.rows = static_cast<int16_t>(m.size());
    gm_task.cols = static_cast<int16_t>(m.empty() ? 0 : m[0].size());
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = 0; j < m[i].size(); ++j) gm_task.payoff[i + 1][j + 1] = m[i][j];
    gm_work = gm_task;
    for (int i = 0; i < GM_MATRIX; ++i) gm_row_ids[i] = gm_col_ids[i] = static_cast<int16_t>(i);
    gm_removed_row_count = gm_removed_col_count = 0;
    std::fill(std::begin(gm_strategy_i), std::end(gm_strategy_i), 0.0);
    std::fill(std::begin(gm_strategy_ii), std::end(gm_strategy_ii), 0.0);
    gm_value_i = gm_value_ii = 0.0;
}
