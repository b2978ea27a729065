// The entry screens driven key by key: the header (kind, stages, states on
// every boundary) and the rules of the decision table.
#include <functional>
#include <string>
#include <vector>

#include "dpt_test_task.h"
#include "shell_fixture.h"

namespace {

class Entry : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_grid_row_label_count = DPT_MAX_DECISIONS;
        ASSERT_EQ(1, ts_row_labels_alloc());
        ASSERT_EQ(1, prog_init());
    }
    // A step that looks at the program's state while it waits.
    static void check(std::function<void()> f) { steps::then(std::move(f)); }
};

std::vector<int> counts_now() {
    std::vector<int> c;
    for (int b = 0; b < DPT_BOUNDARIES; ++b) c.push_back(g_dpt_task.states_per_boundary[b]);
    return c;
}

std::vector<int> padded(std::vector<int> c) {
    c.resize(DPT_BOUNDARIES, 0);
    return c;
}

TEST_F(Entry, ChangingTheNumberOfStagesKeepsTheFinalStates) {
    struct Case {
        const char *name;
        std::vector<int> counts;
        const char *stages;  // typed into the field
        bool finish;         // the counts are complete: End, then Enter on the final count
        int result;
        std::vector<int> after;
        const char *message;  // shown on the way, "" for none
    } cases[] = {
        // 3 -> 5: s_3 (final) moves to s_5; the new boundaries 3 and 4 are
        // empty, so the counts cannot be finished: stage 4 is reported.
        {"more stages", {2, 3, 4, 1}, "5", false, 0, {2, 3, 4, 0, 0, 1}, "Źle podana liczba stanów dla etapu nr 4"_mz},
        // 5 -> 3: s_5 moves to s_3, s_4 and s_5 are cleared.
        {"fewer stages", {2, 3, 4, 5, 6, 1}, "3", true, 1, {2, 3, 4, 1}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set_task(DPT_KIND_MAX, c.counts, {});
        dpt_draw_frame(0, "Edycja zadania");
        std::string seen;
        steps::key(pl_key::ENTER);  // the kind stays
        steps::text(c.stages);
        steps::key(pl_key::ENTER);
        steps::key(pl_key::END);
        if (c.finish) {
            steps::key(pl_key::ENTER);
        } else {
            check([&seen] { seen = screen_row(23); });
            steps::key(pl_key::ENTER);
            steps::key(pl_key::ESC);
        }
        EXPECT_EQ(c.result, dpt_header_entry(1));
        EXPECT_EQ(padded(c.after), counts_now());
        if (*c.message) {
            EXPECT_NE(std::string::npos, seen.find(c.message)) << seen;
        }
        int sum = 0;
        for (int s : c.after) sum += s;
        if (c.result) {
            EXPECT_EQ(sum, g_dpt_task.state_count);
        }
        EXPECT_TRUE(steps::queue.empty());
        steps::queue.clear();
    }
}

// The network 1 2 | 3 4 | 5: six possible decisions, all rows empty.
void empty_table() {
    set_task(DPT_KIND_MAX, {2, 2, 1}, {});
    g_dpt_task.decision_count = static_cast<int16_t>(dpt_possible_decisions());
    dpt_draw_frame(1, "Wprowadzanie zadania");
}

TEST_F(Entry, EnterOnAnEmptyRowEndsTheTable) {
    empty_table();
    steps::text("1");
    steps::key(pl_key::ENTER);  // the end state is still missing: the cursor goes there
    steps::text("3");
    steps::key(pl_key::ENTER);
    steps::text("2.5");
    steps::key(pl_key::ENTER);
    steps::key(pl_key::ENTER);  // start of the empty second row
    EXPECT_EQ(1, dpt_decision_grid(1));
    dpt_trim();
    ASSERT_EQ(1, g_dpt_task.decision_count);
    EXPECT_EQ(1, g_dpt_task.decision_start[0]);
    EXPECT_EQ(3, g_dpt_task.decision_end[0]);
    EXPECT_EQ(2.5, g_dpt_task.decision_value[0]);
    // Row number, then the stage of the start state under "Etap".
    EXPECT_STREQ("  1         1", g_grid_row_labels[0]);
}

TEST_F(Entry, StatesTheTableRefuses) {
    struct Case {
        const char *name;
        std::vector<const char *> typed;  // each followed by Enter
        int row, col;                     // where the cursor stays
        int start, end;                   // what the first row holds
        const char *label;                // its label: the stage only for a state that can be left
    } cases[] = {
        // 5 lies two boundaries on: stored, refused, back to the start.
        {"end on a wrong boundary", {"1", "5"}, 0, 0, 1, 5, "  1         1"},
        {"end above S", {"1", "9"}, 0, 1, 1, 9, "  1         1"},
        {"start on the final boundary", {"5"}, 0, 0, 5, 0, "  1          "},
        {"start above S", {"7"}, 0, 0, 7, 0, "  1          "},
        {"start below 1", {"-1"}, 0, 0, -1, 0, "  1          "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        empty_table();
        for (const char *t : c.typed) {
            steps::text(t);
            steps::key(pl_key::ENTER);
        }
        int row = -1, col = -1;
        check([&] {
            row = g_grid.cur_row;
            col = g_grid.cur_col;
        });
        steps::key(pl_key::DOWN);  // refused as well
        check([&] {
            if (g_grid.cur_row != row) row = -2;
        });
        steps::key(pl_key::ESC);
        EXPECT_EQ(0, dpt_decision_grid(1));
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.col, col);
        EXPECT_EQ(c.start, g_dpt_task.decision_start[0]);
        EXPECT_EQ(c.end, g_dpt_task.decision_end[0]);
        EXPECT_STREQ(c.label, g_grid_row_labels[0]);
    }
}

TEST_F(Entry, PageDownLeavesNoGapOfEmptyRows) {
    // 1 2 | 3 4 5 | 6 7: twelve possible decisions, four rows on screen.
    const std::vector<TestDecision> filled = {{1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {2, 3, 1}};
    struct Case {
        int filled;
        int row, slot;  // of the cursor after PgDn from the first row
    } cases[] = {
        // Row 4 of the page is empty: the cursor stops after row 2, two
        // slots down, at the start state.
        {2, 2, 2},
        // A full page: one page down on the same slot.
        {4, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filled);
        set_task(DPT_KIND_MAX, {2, 3, 2}, std::vector<TestDecision>(filled.begin(), filled.begin() + c.filled));
        g_dpt_task.decision_count = static_cast<int16_t>(dpt_possible_decisions());
        ASSERT_EQ(12, g_dpt_task.decision_count);
        dpt_draw_frame(1, "Edycja zadania");
        int row = -1, slot = -1, col = -1;
        steps::key(pl_key::PGDN);
        check([&] {
            row = g_grid.cur_row;
            slot = g_grid.cur_slot_row;
            col = g_grid.cur_col;
        });
        steps::key(pl_key::ESC);
        EXPECT_EQ(0, dpt_decision_grid(1));
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.slot, slot);
        EXPECT_EQ(0, col);
    }
}

// Row numbers reach 8000: the stage keeps its column after row 999.
TEST_F(Entry, RowLabelsOfLongTables) {
    const std::vector<int> counts = {20, 20, 20, 20};
    set_task(DPT_KIND_MAX, counts, all_decisions(counts, [](int, int) { return 1.0; }));
    ASSERT_EQ(1200, g_dpt_task.decision_count);
    dpt_draw_frame(1, "Wczytanie zadania z pliku");
    EXPECT_EQ(1, dpt_decision_grid(0));
    // Rows 1-400 leave boundary 0, 401-800 boundary 1, 801-1200 boundary 2.
    EXPECT_STREQ("  1         1", g_grid_row_labels[0]);
    EXPECT_STREQ("999         3", g_grid_row_labels[998]);
    EXPECT_STREQ("1000        3", g_grid_row_labels[999]);
    EXPECT_STREQ("1200        3", g_grid_row_labels[1199]);
}

}  // namespace
