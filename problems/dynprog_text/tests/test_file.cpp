// The task file ".Z91": what the writer stores, what the reader accepts or
// refuses, and a task written and read back through the shell's hooks.
#include <cstdio>
#include <string>

#include "dpt_test_task.h"
#include "shell_fixture.h"

namespace {

using namespace std::string_literals;

// Fixture for the task-file tests: each test starts from a fresh shell with the program
// initialised, and both helpers clear the task before reading, so no case sees data left by an
// earlier one.
class TaskFile : public ShellTest {
protected:
    // The base SetUp runs first, the row-label count is set to the largest decision count before
    // ts_row_labels_alloc is called, and prog_init comes last; a 0 from either stops the test.
    void SetUp() override {
        ShellTest::SetUp();
        g_grid_row_label_count = DPT_MAX_DECISIONS;
        ASSERT_EQ(1, ts_row_labels_alloc());
        ASSERT_EQ(1, prog_init());
    }

    // The reader on the given bytes, as the shell opens a task file.
    static int read_bytes(const std::string &bytes) {
        // The bytes go to disk unchanged, so CR LF line ends, lone CRs and NUL bytes reach the
        // reader exactly as given.
        put_file("T.Z91", bytes);
        std::FILE *f = pl_fopen_text("T.Z91", "r");
        // Clearing before each read makes the returned code depend on these bytes alone, not on a
        // task read by the previous case.
        prog_clear_task();
        // Calls the stream reader directly, with no screen and no name handling; only its
        // DPT_READ_* code is checked.
        const int result = dpt_read_stream(f);
        std::fclose(f);
        return result;
    }

    // prog_read_task as the shell calls it; `seen` gets the screen rows
    // 0, 1 and 23 while the program waits for the student.
    static int read_hook(const std::string &bytes, std::string *seen) {
        put_file("T.Z91", bytes);
        // prog_read_task reads from g_main_stream and takes the file name from g_text_buffer, so
        // both are set before the call; the same name later appears on screen and in g_task_name.
        g_main_stream = pl_fopen_text("T.Z91", "r");
        std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "T.Z91");
        prog_clear_task();
        // The queued step runs while the program waits for a key after reading or refusing the
        // file: it copies the three rows, then presses Enter so prog_read_task can return.
        steps::then([seen] {
            *seen = screen_row(0) + "\n" + screen_row(1) + "\n" + screen_row(23);
            pl_input_key(pl_key::ENTER);
        });
        const int result = prog_read_task();
        std::fclose(g_main_stream);
        // Reset to null so no later code sees the closed stream.
        g_main_stream = nullptr;
        return result;
    }
};

// States 1 | 2 3 | 4, four decisions with two decimals at most.
const char *const SMALL = "1\n4\n4\n2\n1 2 1\n1 2 1.5\n1 3 2.25\n2 4 10\n3 4 -0.5\n";

// The writer prints with whatever g_real_width and g_real_decimals hold and does not recompute
// them. Lines end in CR LF, and each value takes a blank plus the 7.2 field: 10 becomes "  10.00"
// and -0.5 becomes "  -0.50".
TEST_F(TaskFile, TheWriterStoresTheNumbersInTheCommonWidth) {
    set_task(DPT_KIND_MAX, {1, 2, 1}, {{1, 2, 1.5}, {1, 3, 2.25}, {2, 4, 10}, {3, 4, -0.5}});
    g_real_width = 7;
    g_real_decimals = 2;
    g_main_stream = pl_fopen_replace("W.Z91", 1);
    ASSERT_EQ(1, prog_write_task());
    ASSERT_EQ(0, std::fclose(g_main_stream));
    g_main_stream = nullptr;
    EXPECT_EQ("1\r\n4\r\n4\r\n2\r\n 1  2  1 \r\n"
              " 1  2    1.50\r\n 1  3    2.25\r\n 2  4   10.00\r\n 3  4   -0.50\r\n",
              slurp("W.Z91"));
}

// The header is kind, S, decision count, stage count, then one line of boundary counts; the
// decision rows follow. In-range but inconsistent header numbers give DPT_READ_BAD_DATA, while
// missing, short or unparsable input gives DPT_READ_ERROR. The shared rows keep each case down to
// one changed header value: in "21 states on a boundary", S = 1 + 21 + 1 = 23 matches the counts,
// so only the per-boundary limit is broken. S 421 is one above 21 boundaries of 20 states, and
// 8001 is one above the 8000 decisions of the largest task.
TEST_F(TaskFile, WhatTheReaderAccepts) {
    const std::string rows = "1 2 1.5\n1 3 2.25\n2 4 10\n3 4 -0.5\n";
    struct Case {
        const char *name;
        std::string bytes;
        int result;
    } cases[] = {
        {"a task", SMALL, DPT_READ_OK},
        {"CR LF line ends", "1\r\n4\r\n4\r\n2\r\n1 2 1\r\n1 2 1.5\r\n1 3 2.25\r\n2 4 10\r\n3 4 -0.5\r\n", DPT_READ_OK},
        {"kind 2", "2\n4\n4\n2\n1 2 1\n" + rows, DPT_READ_OK},
        {"kind 3", "3\n4\n4\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"kind 0", "0\n4\n4\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"S above the counts", "1\n5\n4\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"S below the counts", "1\n3\n4\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"S 421", "1\n421\n4\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"no decisions", "1\n4\n0\n2\n1 2 1\n", DPT_READ_BAD_DATA},
        {"8001 decisions", "1\n4\n8001\n2\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"no stages", "1\n4\n4\n0\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"21 stages", "1\n4\n4\n21\n1 2 1\n" + rows, DPT_READ_BAD_DATA},
        {"a boundary without states", "1\n3\n4\n2\n1 0 2\n" + rows, DPT_READ_BAD_DATA},
        {"21 states on a boundary", "1\n23\n4\n2\n1 21 1\n" + rows, DPT_READ_BAD_DATA},
        {"fewer rows than decisions", "1\n4\n5\n2\n1 2 1\n" + rows, DPT_READ_ERROR},
        {"a letter for a number", "1\n4\n4\n2\n1 2 1\n1 2 1.5\n1 3 x\n2 4 10\n3 4 -0.5\n", DPT_READ_ERROR},
        {"an empty file", "", DPT_READ_ERROR},
        // A NUL byte spoils the file wherever it stands.
        {"a NUL inside a value", "1\n4\n4\n2\n1 2 1\n1 2 1.5\n1 3 2\000.25\n2 4 10\n3 4 -0.5\n"s, DPT_READ_ERROR},
        {"a NUL after the last line", SMALL + "\0"s, DPT_READ_ERROR},
        // 12 integer places and, elsewhere, 1 decimal: 14 characters.
        {"values wider than 13", "1\n4\n4\n2\n1 2 1\n1 2 123456789012\n1 3 0.5\n2 4 10\n3 4 -0.5\n", DPT_READ_BAD_DATA},
        {"values of 13", "1\n4\n4\n2\n1 2 1\n1 2 1234567890.12\n1 3 0.5\n2 4 10\n3 4 -0.5\n", DPT_READ_OK},
    };
    // The case name is printed with any mismatch, so a failure points at its row of the table.
    for (const Case &c : cases) EXPECT_EQ(c.result, read_bytes(c.bytes)) << c.name;
}

// Widths are checked through the full read hook, since that path sets g_real_width and
// g_real_decimals from the values read.
TEST_F(TaskFile, ReadingTakesTheWidthTheValuesNeed) {
    struct Case {
        const char *values[4];  // of the decisions 1-2, 1-3, 2-4 and 3-4
        int width, decimals;
    } cases[] = {
        // "-12.25": 3 places with the sign, 2 decimals; 6 characters, so 7.
        {{"1.5", "2.25", "-12.25", "3"}, 7, 2},
        // Whole numbers in the file get one decimal on screen.
        {{"1", "2", "3", "4"}, 7, 1},
        // 1234567890.12: 10 places and 2 decimals.
        {{"1234567890.12", "0.5", "1", "2"}, 13, 2},
        // Trailing zeros are no decimals.
        {{"1.500", "2.0", "3.250", "-4"}, 7, 2},
    };
    for (const Case &c : cases) {
        // Header and states are fixed; only the four values change between cases.
        const std::string bytes = std::string("1\n4\n4\n2\n1 2 1\n1 2 ") + c.values[0] + "\n1 3 " + c.values[1] +
                                  "\n2 4 " + c.values[2] + "\n3 4 " + c.values[3] + "\n";
        std::string seen;
        ASSERT_EQ(1, read_hook(bytes, &seen)) << c.values[0];
        EXPECT_EQ(c.width, g_real_width) << c.values[0];
        EXPECT_EQ(c.decimals, g_real_decimals) << c.values[0];
    }
}

// A refused file makes prog_read_task return 0 and show its reason in rows 0, 1 or 23. Decision
// numbers in the state messages count rows after sorting by start and end, while empty-row
// messages count rows as they stand in the file.
TEST_F(TaskFile, RefusedFilesSayWhy) {
    struct Case {
        const char *name;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"kind 3", "3\n4\n4\n2\n1 2 1\n1 2 1\n1 3 1\n2 4 1\n3 4 1\n", "Błędne dane w pliku"_mz},
        {"S against the counts", "1\n6\n4\n2\n1 2 1\n1 2 1\n1 3 1\n2 4 1\n3 4 1\n", "Błędne dane w pliku"_mz},
        {"short file", "1\n4\n4\n2\n1 2 1\n1 2 1\n1 3 1\n", "Błąd odczytu pliku"_mz},
        // A CR that ends no line stands inside the value: neither 14.0
        // nor 4.05.
        {"a lone CR inside a value", "1\n4\n4\n2\n1 2 1\n1 2 1\r4.0\n1 3 1\n2 4 1\n3 4 1\n",
         "Błąd odczytu pliku"_mz},
        {"a lone CR before a value's last digit", "1\n4\n4\n2\n1 2 1\n1 2 4.0\r5\n1 3 1\n2 4 1\n3 4 1\n",
         "Błąd odczytu pliku"_mz},
        // Sorted: 1-2, 1-4, 2-4, 3-4; 1-4 skips a boundary.
        {"end two boundaries on", "1\n4\n4\n2\n1 2 1\n2 4 1\n1 4 2\n1 2 1\n3 4 1\n",
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 2"_mz},
        // Sorted: 1-2, 1-3, 2-4, 2-9, 3-4; state 9 does not exist.
        {"end above S", "1\n4\n5\n2\n1 2 1\n1 2 1\n1 3 1\n2 9 1\n2 4 1\n3 4 1\n",
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 4"_mz},
        {"start below 1", "1\n4\n5\n2\n1 2 1\n1 2 1\n1 3 1\n2 4 1\n3 4 1\n-1 1 1\n",
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 1"_mz},
        {"state 3 not left", "1\n4\n3\n2\n1 2 1\n1 2 1\n1 3 1\n2 4 1\n",
         "Brak wprowadzonej decyzji dla stanu początkowego nr 3"_mz},
        // An empty row sorts to the front; the message names its row in
        // the file, where the student has to look for it.
        {"empty third row", "1\n4\n5\n2\n1 2 1\n1 2 1\n1 3 1\n0 0 0\n2 4 1\n3 4 1\n",
         "Błędny dane dla decyzji nr 3"_mz},
        {"only a value in the last row", "1\n4\n5\n2\n1 2 1\n1 2 1\n1 3 1\n2 4 1\n3 4 1\n0 0 5\n",
         "Błędny dane dla decyzji nr 5"_mz},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen;
        // A message is checked only for presence anywhere in the three captured rows, so its exact
        // row and position may change.
        EXPECT_EQ(0, read_hook(c.bytes, &seen));
        EXPECT_NE(std::string::npos, seen.find(c.message)) << seen;
    }
}

// Round trip through the writer and the hook: the file is saved as ROUTE.Z91 but read back as
// T.Z91, which becomes the task name.
TEST_F(TaskFile, ATaskWrittenAndReadBackIsTheSame) {
    // The route task with a gain of two decimals and a larger one.
    std::vector<TestDecision> d = route_decisions();
    d[4].value = 4.75;
    d[19].value = 1250.5;
    set_task(DPT_KIND_MIN, ROUTE_COUNTS, d);
    // Typing 4.75 into the table made room for two decimals.
    g_real_decimals = 2;
    // Widths are derived from the values once decimals is 2; the reader must arrive at the same
    // pair on its own.
    dpt_set_widths();
    const int16_t width = g_real_width, decimals = g_real_decimals;
    g_main_stream = pl_fopen_replace("ROUTE.Z91", 1);
    ASSERT_EQ(1, prog_write_task());
    ASSERT_EQ(0, std::fclose(g_main_stream));
    g_main_stream = nullptr;
    const std::string written = slurp("ROUTE.Z91");

    std::string seen;
    ASSERT_EQ(1, read_hook(written, &seen));
    EXPECT_NE(std::string::npos, seen.find("T.Z91")) << seen;
    EXPECT_NE(std::string::npos, seen.find("Wczytanie zadania z pliku")) << seen;
    EXPECT_EQ("T.Z91", std::string(g_task_name));
    const DpTextTask &t = g_dpt_task;
    EXPECT_EQ(DPT_KIND_MIN, t.kind);
    EXPECT_EQ(4, t.stage_count);
    EXPECT_EQ(10, t.state_count);
    ASSERT_EQ(20, t.decision_count);
    // Boundaries past the fifth must read back as 0, so no count is left over beyond the four
    // stages.
    for (int b = 0; b < DPT_BOUNDARIES; ++b)
        EXPECT_EQ(b < 5 ? ROUTE_COUNTS[b] : 0, t.states_per_boundary[b]) << b;
    for (int p = 0; p < 20; ++p) {
        EXPECT_EQ(d[p].start, t.decision_start[p]) << p;
        EXPECT_EQ(d[p].end, t.decision_end[p]) << p;
        // Exact equality holds because 4.75 and 1250.5 are written with two decimals and parse
        // back to the same doubles.
        EXPECT_EQ(d[p].value, t.decision_value[p]) << p;
    }
    EXPECT_EQ(width, g_real_width);
    EXPECT_EQ(decimals, g_real_decimals);
    // 1250.5 and 4.75: 4 places and 2 decimals.
    EXPECT_EQ(7, width);
    EXPECT_EQ(2, decimals);
}

TEST_F(TaskFile, SmallestAndLargestTasksReadBackAsWritten) {
    // One decision between two states; and 20 stages of 20 states each
    // with every one of the 8000 decisions, whose values fill the widest
    // field of 13 characters.
    std::vector<TestDecision> all;
    // Stage s joins state (s-1)*20+i to s*20+j, so the last decision ends at 420, the largest S.
    for (int stage = 1; stage <= DPT_MAX_STAGES; ++stage)
        for (int i = 1; i <= DPT_MAX_BOUNDARY_STATES; ++i)
            for (int j = 1; j <= DPT_MAX_BOUNDARY_STATES; ++j) {
                // p is taken before the push, so it numbers the decisions from 0 and varies the
                // value formula.
                const int p = static_cast<int>(all.size());
                // With p % 7 - 3 from -3 to 3, the largest magnitude is 3 * 123456789.25 + 1.5 =
                // 370370369.25. Its negative, with the sign, fills 10 places, a point and 2
                // decimals: the 13 characters expected below.
                all.push_back({(stage - 1) * 20 + i, stage * 20 + j, (p % 7 - 3) * 123456789.25 + p % 4 * 0.5});
            }
    ASSERT_EQ(DPT_MAX_DECISIONS, static_cast<int>(all.size()));
    struct Case {
        const char *what;
        int kind;
        std::vector<int> counts;
        std::vector<TestDecision> decisions;
        int width, decimals;
    } cases[] = {
        {"one decision", DPT_KIND_MIN, {1, 1}, {{1, 2, 7}}, 7, 1},
        {"8000 decisions", DPT_KIND_MAX, std::vector<int>(DPT_BOUNDARIES, DPT_MAX_BOUNDARY_STATES), all, 13, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set_task(c.kind, c.counts, c.decisions);
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        g_main_stream = pl_fopen_replace("BIG.Z91", 1);
        ASSERT_EQ(1, prog_write_task());
        ASSERT_EQ(0, std::fclose(g_main_stream));
        g_main_stream = nullptr;
        // Resetting to 7.1 before reading ensures the widths checked afterwards come from the
        // reader and are not left over from the writer.
        g_real_width = 7;
        g_real_decimals = 1;
        std::string seen;
        ASSERT_EQ(1, read_hook(slurp("BIG.Z91"), &seen)) << seen;
        EXPECT_EQ(c.width, g_real_width);
        EXPECT_EQ(c.decimals, g_real_decimals);
        const DpTextTask &t = g_dpt_task;
        EXPECT_EQ(c.kind, t.kind);
        // A task with n boundaries has n - 1 stages, so {1, 1} is a single stage.
        EXPECT_EQ(static_cast<int>(c.counts.size()) - 1, t.stage_count);
        for (size_t b = 0; b < c.counts.size(); ++b) EXPECT_EQ(c.counts[b], t.states_per_boundary[b]) << b;
        ASSERT_EQ(static_cast<int>(c.decisions.size()), t.decision_count);
        for (int p = 0; p < t.decision_count; ++p) {
            EXPECT_EQ(c.decisions[p].start, t.decision_start[p]) << p;
            EXPECT_EQ(c.decisions[p].end, t.decision_end[p]) << p;
            EXPECT_EQ(c.decisions[p].value, t.decision_value[p]) << p;
        }
    }
}

}  // namespace
