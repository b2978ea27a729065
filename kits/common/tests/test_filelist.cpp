// The pickers' highlight moves on the layouts the pickers' own tests do not
// reach: a single entry, a short last row of two rows, a full last row.
#include <gtest/gtest.h>

#include <vector>

#include "cm_filelist.h"

namespace {

// Any codes serve: the caller's kit hands its own in.
enum { HOME = 101, END, PGUP, PGDN, LEFT, RIGHT, UP, DOWN };
constexpr CmPickKeys KEYS = {HOME, END, PGUP, PGDN, LEFT, RIGHT, UP, DOWN};

TEST(FileListMoves, WrapRoundEveryLayout) {
    // 1 entry: 1 row of 1. 7 entries: 2 rows of 4, the last with 3.
    // 16 entries: 4 rows of 4, the last full.
    struct Case {
        int count;
        std::vector<int> keys;  // from entry (1, 1)
        int row, col;
    } cases[] = {
        {1, {LEFT}, 1, 1},
        {1, {RIGHT}, 1, 1},
        {1, {UP}, 1, 1},
        {1, {DOWN}, 1, 1},
        {1, {END, PGDN}, 1, 1},
        {7, {UP}, 1, 4},                  // column 4 ends in row 1
        {7, {UP, DOWN}, 1, 1},            // from the last column to the first
        {7, {RIGHT, RIGHT, RIGHT, PGDN}, 1, 4},
        {7, {RIGHT, RIGHT, PGDN}, 2, 3},
        {7, {END, DOWN}, 1, 4},
        {7, {END, RIGHT}, 1, 1},
        {7, {RIGHT, UP}, 2, 1},
        {7, {RIGHT, RIGHT, RIGHT, RIGHT}, 2, 1},
        {7, {RIGHT, RIGHT, RIGHT, RIGHT, LEFT}, 1, 4},
        {16, {END}, 4, 4},
        {16, {UP}, 4, 4},
        {16, {LEFT}, 4, 4},
        {16, {RIGHT, RIGHT, RIGHT, PGDN}, 4, 4},
        {16, {END, DOWN}, 1, 1},
        {16, {END, RIGHT}, 1, 1},
        {16, {RIGHT, PGDN, DOWN}, 1, 3},
        {16, {END, PGUP, HOME}, 1, 1},
    };
    for (const Case &c : cases) {
        CmFileList list{};
        list.count = static_cast<int16_t>(c.count);
        cm_file_list_lay_out(&list);
        for (int key : c.keys) ASSERT_EQ(1, cm_file_list_move(&list, key, &KEYS)) << c.count << " entries, key " << key;
        EXPECT_EQ(c.row, list.cur_row) << c.count << " entries, case ending at " << c.row << "," << c.col;
        EXPECT_EQ(c.col, list.cur_col) << c.count << " entries, case ending at " << c.row << "," << c.col;
    }
}

}  // namespace
