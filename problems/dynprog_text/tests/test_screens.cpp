// The two result screens: short results printed in their box and waiting
// for a key, longer ones in a scrolling list; every line can be reached.
#include <sstream>
#include <string>
#include <vector>

#include "dpt_test_task.h"
#include "shell_fixture.h"

namespace {

class Screens : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_grid_row_label_count = DPT_MAX_DECISIONS;
        ASSERT_EQ(1, ts_row_labels_alloc());
        ASSERT_EQ(1, prog_init());
    }
};

// The numbers on a screen row, box characters and blanks apart.
std::vector<double> numbers(int row) {
    std::string text = screen_row(row);
    for (char &c : text)
        if (static_cast<unsigned char>(c) > 127) c = ' ';
    std::istringstream in(text);
    std::vector<double> out;
    std::string word;
    while (in >> word) {
        char *end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        if (end && *end == '\0') out.push_back(v);
    }
    return out;
}

unsigned char char_at(int row, int col) { return static_cast<unsigned char>(pl_cell_at(row, col) & 0xFF); }
constexpr unsigned char ARROW_UP = 30;

// n initial states, each with one decision to the single final state: the
// strategy has n lines, state i worth i.
void initial_states(int n) {
    std::vector<TestDecision> d;
    for (int i = 1; i <= n; ++i) d.push_back({i, n + 1, static_cast<double>(i)});
    set_task(DPT_KIND_MAX, {n, 1}, d);
    dpt_backward_recursion();
}

TEST_F(Screens, StrategyOfEveryState) {
    struct Case {
        const char *name;
        int states;
        std::vector<uint16_t> keys;  // before the look
        int row;                     // where the last state's line is then
        bool list;                   // with a scroll bar
    } cases[] = {
        // 17 lines fit the box (rows 7 to 23) and wait for a key.
        {"17 states", 17, {}, 23, false},
        // 18 lines: the list box, 17 at a time; its last page on Ctrl+End.
        {"18 states", 18, {pl_key::CTRL_END}, 23, true},
        // More lines than a list box holds: the table browser, one page
        // per PgDn.
        {"400 states", 400, std::vector<uint16_t>(24, pl_key::PGDN), 23, true},
    };
    for (const Case &c : cases) {
        for (uint16_t leave : {pl_key::ENTER, pl_key::ESC}) {
            SCOPED_TRACE(std::string(c.name) + (leave == pl_key::ESC ? ", Esc" : ", Enter"));
            if (c.states == 400) {
                // 21 boundaries of 20 states, a decision to each next state.
                const std::vector<int> counts(21, 20);
                set_task(DPT_KIND_MAX, counts, all_decisions(counts, [](int i, int j) { return i == j - 20 ? 1.0 : 0.0; }));
                dpt_backward_recursion();
            } else {
                initial_states(c.states);
            }
            std::vector<double> first, last;
            unsigned char corner = 0;
            steps::then([&] { first = numbers(7); });
            for (uint16_t k : c.keys) steps::key(k);
            steps::then([&] {
                last = numbers(c.row);
                corner = char_at(7, 62);
            });
            steps::key(leave);
            EXPECT_EQ(leave == pl_key::ESC ? 0 : 1, dpt_show_strategy());
            // Line 1: stage 1, state 1; the last line ends with its state,
            // its next state and its value.
            ASSERT_GE(first.size(), 4u);
            EXPECT_EQ(1, first[0]);
            EXPECT_EQ(1, first[1]);
            ASSERT_GE(last.size(), 3u);
            if (c.states == 400) {
                // State 400 of boundary 19 goes to 420 (worth 1); every
                // state is worth 1 for every stage left.
                EXPECT_EQ((std::vector<double>{400, 420, 1.0}), std::vector<double>(last.end() - 3, last.end()));
            } else {
                const double n = c.states;
                EXPECT_EQ((std::vector<double>{n, n + 1, n}), std::vector<double>(last.end() - 3, last.end()));
            }
            EXPECT_EQ(c.list, corner == ARROW_UP);
        }
    }
}

TEST_F(Screens, SolutionPathOfEveryStage) {
    for (int n : {16, 17, 20}) {
        SCOPED_TRACE(n);
        // A chain of one state per boundary, decision k worth k.
        std::vector<TestDecision> d;
        for (int k = 1; k <= n; ++k) d.push_back({k, k + 1, static_cast<double>(k)});
        set_task(DPT_KIND_MIN, std::vector<int>(n + 1, 1), d);
        dpt_backward_recursion();
        const int visible = n < 16 ? n : 16;
        std::vector<double> value, last;
        unsigned char corner = 0;
        // The list box shows its last page on Ctrl+End; a printed path
        // would take that key as the end of the screen.
        if (n > 16) steps::key(pl_key::CTRL_END);
        steps::then([&] {
            value = numbers(visible + 7);
            last = numbers(21);  // path lines from row 6, 16 at a time
            corner = char_at(6, 60);
        });
        steps::key(pl_key::ENTER);
        EXPECT_EQ(1, dpt_show_solution());
        // 1 + 2 + ... + n
        EXPECT_EQ((std::vector<double>{n * (n + 1) / 2.0}), value);
        // The last line: stage n, from state n to n + 1.
        EXPECT_EQ((std::vector<double>{double(n), double(n), double(n + 1)}), last);
        EXPECT_EQ(n > 16, corner == ARROW_UP);
        EXPECT_TRUE(steps::queue.empty());
    }
}

}  // namespace
