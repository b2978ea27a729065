// The task side: the check of a network, the common number format, the
// task file, the working and committed copies and the rules of the entry
// table.
#include <cstring>

#include "cpmt_fixture.h"
#include "tk_arc_table.h"

using cpmt_test::make_task;
using cpmt_test::Row;
using namespace std::string_literals;

namespace {

// One network and the fault code cpmt_check_task must return for it; message is null where the
// exact text is not compared, as in the cycle case, whose event may be any one on the loop.
struct CheckCase {
    const char *what;
    CpmTextTask task;
    int fault;
    const char *message;
};

// Each faulty task breaks one rule; rows read start, end and, in time-cost tasks, normal time,
// crash time, normal cost and crash cost. Activity numbers in the messages count from 1: the
// second row's start 0 names activity 2. The isolated event 3 would also be a start and an end
// event, so the expected CPMT_ISOLATED shows isolation is reported before the source and sink
// rules. A reversed pair counts as a duplicate and is named as first entered.
TEST(CpmtCheck, EachRuleAndItsMessage) {
    const CheckCase cases[] = {
        {"a chain", make_task(0, 3, {{1, 2, 2}, {2, 3, 3}}), CPMT_OK, ""},
        {"events numbered against the arrows", make_task(0, 3, {{3, 1, 2}, {1, 2, 1}, {3, 2, 4}}), CPMT_OK, ""},
        {"start 0", make_task(0, 3, {{1, 2, 2}, {0, 3, 3}}), CPMT_BAD_START,
         "Nieprawidłowy numer zdarzenia początkowego dla czynności nr 2"_mz},
        {"end beyond the events", make_task(0, 3, {{1, 2, 2}, {2, 4, 3}}), CPMT_BAD_END,
         "Nieprawidłowy numer zdarzenia końcowego dla czynności nr 2"_mz},
        {"start = end", make_task(0, 3, {{1, 1, 2}, {2, 3, 3}}), CPMT_SAME_EVENTS,
         "Nieprawidłowe numery zdarzeń dla czynności nr 1"_mz},
        {"2 -> 1 after 1 -> 2", make_task(0, 3, {{1, 2, 2}, {2, 3, 3}, {2, 1, 1}}), CPMT_DUPLICATE,
         "Czynność 1 - 2 jest zdefiniowana więcej niż raz"_mz},
        {"the same pair twice", make_task(0, 3, {{1, 3, 2}, {2, 3, 3}, {2, 3, 1}}), CPMT_DUPLICATE,
         "Czynność 2 - 3 jest zdefiniowana więcej niż raz"_mz},
        {"an event without activities", make_task(0, 4, {{1, 2, 2}, {2, 4, 3}}), CPMT_ISOLATED,
         "Zdarzenie 3 nie jest połączone z żadnym innym zdarzeniem"_mz},
        {"two events without predecessors", make_task(0, 3, {{1, 3, 2}, {2, 3, 3}}), CPMT_NO_SOURCE,
         "Brak wierzchołka początkowego"_mz},
        {"two events without successors", make_task(0, 3, {{1, 2, 2}, {1, 3, 3}}), CPMT_NO_SINK,
         "Brak wierzchołka końcowego"_mz},
        {"a cycle 2 -> 3 -> 4 -> 2", make_task(0, 5, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 1}, {4, 5, 1}}),
         CPMT_CYCLE, nullptr},
        {"crash time above the normal time", make_task(1, 3, {{1, 2, 5, 3, 10, 12}, {2, 3, 4, 5, 8, 9}}),
         CPMT_BAD_TIMES, "Błędnie podane czasy realizacji dla czynności nr 2"_mz},
        {"equal times need equal costs", make_task(1, 2, {{1, 2, 5, 5, 10, 12}}), CPMT_BAD_COSTS,
         "Błędnie podane koszty realizacji dla czynności nr 1"_mz},
        {"shortening must cost more", make_task(1, 3, {{1, 2, 5, 3, 10, 12}, {2, 3, 4, 2, 8, 8}}), CPMT_BAD_COSTS,
         "Błędnie podane koszty realizacji dla czynności nr 2"_mz},
        {"equal times and equal costs", make_task(1, 2, {{1, 2, 5, 5, 10, 10}}), CPMT_OK, ""},
    };
    // EXPECT rather than ASSERT, so one failing case does not hide the rest; c.what labels each
    // failure.
    for (const CheckCase &c : cases) {
        char message[120];
        EXPECT_EQ(c.fault, cpmt_check_task(c.task, message, sizeof message)) << c.what;
        if (c.message) {
            EXPECT_STREQ(c.message, message) << c.what;
        }
    }
}

// Which event the cycle message names depends on the order of the search, so the test accepts any
// of 2, 3 and 4 but never 1 or 5.
TEST(CpmtCheck, ACycleNamesAnEventOnIt) {
    // 1 -> 2 -> 3 -> 4 -> 2, 4 -> 5: one start event and one end event, so
    // only the loop 2, 3, 4 is wrong; 5 lies behind it but not on it.
    const CpmTextTask t = make_task(0, 5, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 1}, {4, 5, 1}});
    char message[120];
    ASSERT_EQ(CPMT_CYCLE, cpmt_check_task(t, message, sizeof message));
    const std::string text = message;
    const std::string prefix = "Czynności tworzą cykl przechodzący przez zdarzenie "_mz;
    ASSERT_EQ(0u, text.find(prefix)) << text;
    const std::string event = text.substr(prefix.size());
    EXPECT_TRUE(event == "2" || event == "3" || event == "4") << event;

    // Indexed by event number from 1, hence one slot more than CPMT_MAX_EVENTS. On a cycle
    // cpmt_event_order returns 0 and reports one event of the loop through on_cycle.
    int16_t position[CPMT_MAX_EVENTS + 1];
    int on_cycle = 0;
    EXPECT_EQ(0, cpmt_event_order(t, position, &on_cycle));
    EXPECT_TRUE(on_cycle >= 2 && on_cycle <= 4) << on_cycle;
}

// With time_cost 0 the crash fields are not checked: crash time 9 above normal time 5 passes, and
// the same row fails once the task is a time-cost one. A null buffer of size 0 is accepted when no
// message is wanted.
TEST(CpmtCheck, TimeCostRulesApplyOnlyToTimeCostTasks) {
    CpmTextTask t = make_task(0, 2, {{1, 2, 5}});
    t.activities[0].crash_time = 9;  // left over from a time-cost task
    t.activities[0].crash_cost = 1;
    EXPECT_EQ(CPMT_OK, cpmt_check_task(t, nullptr, 0));
    t.time_cost = 1;
    EXPECT_EQ(CPMT_BAD_TIMES, cpmt_check_task(t, nullptr, 0));
}

// cpmt_fit_widths sets g_real_width and g_real_decimals from the task's numbers. The results
// differ from the starting 13 and 2, so those are overwritten, not kept as a floor. Width is
// integer places, the point and the decimals, at least 7: 1234.25 gives 4 + 1 + 2 = 7.
TEST_F(CpmtTest, FittedWidthsFollowTheNumbers) {
    struct Case {
        Row row;
        int start_width, start_decimals;  // what the grid or the file left
        int width, decimals;
    } cases[] = {
        // Integers still get one decimal: 7 wide at least.
        {{1, 2, 5, 3, 10, 12}, 13, 2, 7, 1},
        // 1234.25: 4 places and 2 decimals.
        {{1, 2, 1234.25, 3, 10, 12}, 13, 2, 7, 2},
        // 123456.5: 6 + 1 + 1 = 8.
        {{1, 2, 123456.5, 3, 10, 12}, 13, 2, 8, 1},
        // 12 places and no decimals: none is added, 12 wide.
        {{1, 2, 5, 3, 100000000000.0, 200000000000.0}, 13, 0, 12, 0},
    };
    for (const Case &c : cases) {
        // Each case puts its single row into a fresh time-cost task, so only that row's numbers
        // decide the widths.
        g_cpmt_task = make_task(1, 2, {c.row});
        g_real_width = static_cast<int16_t>(c.start_width);
        g_real_decimals = static_cast<int16_t>(c.start_decimals);
        cpmt_fit_widths();
        EXPECT_EQ(c.width, g_real_width) << c.row.normal_time;
        EXPECT_EQ(c.decimals, g_real_decimals) << c.row.normal_time;
    }
}

// prog_copy_task(0) commits the working copy and prog_copy_task(1) restores it. Row 3 lies beyond
// even the edited count of 3, yet it is emptied too, so the restore clears every row past the
// committed count.
TEST_F(CpmtTest, RestoringTheCommittedTaskEmptiesTheRowsBeyondIt) {
    g_cpmt_task = make_task(0, 3, {{1, 2, 2}, {2, 3, 3}});
    prog_copy_task(0);
    // An abandoned edit typed two more rows into the working copy.
    g_cpmt_task.activity_count = 3;
    g_cpmt_task.activities[2] = {0, 1, 3, 7, 0, 0, 0};
    g_cpmt_task.activities[3] = {0, 3, 1, 1, 0, 0, 0};
    prog_copy_task(1);
    EXPECT_EQ(2, g_cpmt_task.activity_count);
    EXPECT_EQ(3, g_cpmt_task.activities[1].end);
    for (int k = 2; k < CPMT_MAX_ACTIVITIES; ++k)
        EXPECT_TRUE(cpmt_activity_empty(g_cpmt_task.activities[k])) << k;
}

// A task file through the reader: 1 or 0 and what the message box said.
struct ReadOutcome {
    int result;
    std::string box;
};

// Feeds bytes through prog_read_task the way the program does: the file is written, the task
// cleared, the name placed in g_text_buffer and the stream opened before the call. It returns the
// reader's 1 or 0 and the first message box's text, empty when none was shown.
ReadOutcome read_file(const std::string &bytes) {
    cpmt_test::put_file("TASK.Z71", bytes);
    // Each read starts from a cleared task, so a value left over from an earlier case cannot pass
    // for one read now.
    prog_clear_task();
    // The reader takes the task's name from g_text_buffer; AReadTaskTakesTheFilesNumbersAndName
    // finds it in g_task_name.
    std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "TASK.Z71");
    g_main_stream = pl_fopen_text("TASK.Z71", "r");
    cpmt_test::boxes.clear();
    // One Enter answers whichever wait comes, the refusal's message box or the display of the
    // accepted task.
    cpmt_test::answer(pl_key::ENTER);  // the message, or the task shown
    const int result = prog_read_task();
    std::fclose(g_main_stream);
    g_main_stream = nullptr;
    // A key the reader did not use must not leak into the next case's read.
    cpmt_test::queue.clear();
    return {result, cpmt_test::boxes.empty() ? "" : cpmt_test::boxes.front()};
}

// The layout is the kind (0 or 1), the event count, the activity count, then six numbers per
// activity. Values that were read but break a limit give one message, such as kind 2, 21 events, 0
// events or activities, 51 activities or a negative time or cost. Text that cannot be read as
// numbers, or that ends early, gives the other. A cycle or faulty network shows the check's own
// message.
TEST_F(CpmtTest, TheReaderRefusesBadFiles) {
    const std::string wrong = "Błędne dane w pliku"_mz;
    const std::string unreadable = "Błąd odczytu pliku"_mz;
    struct Case {
        const char *what;
        std::string bytes;
        std::string box;
    } cases[] = {
        {"kind 2", "2\n3\n2\n1 2 1 0 0 0\n2 3 1 0 0 0\n", wrong},
        {"21 events", "0\n21\n1\n1 2 1 0 0 0\n", wrong},
        {"no events", "0\n0\n1\n1 2 1 0 0 0\n", wrong},
        {"no activities", "0\n3\n0\n", wrong},
        {"51 activities", "0\n3\n51\n", wrong},
        {"a negative time", "1\n3\n2\n1 2 4 -1 10 12\n2 3 1 1 0 0\n", wrong},
        {"a negative cost", "1\n3\n2\n1 2 4 2 -10 12\n2 3 1 1 0 0\n", wrong},
        // 12 integer places and, elsewhere, one decimal: 14 characters.
        {"numbers 14 wide", "0\n3\n2\n1 2 123456789012 0 0 0\n2 3 0.5 0 0 0\n", wrong},
        {"an empty file", "", unreadable},
        {"ends early", "1\n3\n2\n1 2 4 2 10 12\n2 3 1\n", unreadable},
        {"a word for a number", "0\n3\nx\n", unreadable},
        {"a malformed real", "0\n3\n2\n1 2 1.2.3 0 0 0\n2 3 1 0 0 0\n", unreadable},
        // A NUL byte spoils the file wherever it stands, as a malformed
        // number does.
        {"a NUL inside a number", "0\n3\n2\n1 2 1\0002 0 0 0\n2 3 1 0 0 0\n"s, unreadable},
        {"a NUL after the last line", "0\n3\n2\n1 2 1 0 0 0\n2 3 1 0 0 0\n\0"s, unreadable},
        // A CR that ends no line stands inside the number: neither 14.0
        // nor 4.05.
        {"a lone CR inside a number", "0\n3\n2\n1 2 1\r4.0 0 0 0\n2 3 1 0 0 0\n", unreadable},
        {"a lone CR before a number's last digit", "0\n3\n2\n1 2 4.0\r5 0 0 0\n2 3 1 0 0 0\n", unreadable},
        {"a cycle", "0\n5\n5\n1 2 1 0 0 0\n2 3 1 0 0 0\n3 4 1 0 0 0\n4 2 1 0 0 0\n4 5 1 0 0 0\n",
         "Czynności tworzą cykl przechodzący przez zdarzenie"_mz},
        {"an invalid network", "0\n3\n2\n1 3 1 0 0 0\n2 3 1 0 0 0\n", "Brak wierzchołka początkowego"_mz},
    };
    for (const Case &c : cases) {
        const ReadOutcome r = read_file(c.bytes);
        EXPECT_EQ(0, r.result) << c.what;
        // find == 0 asks only that the box begin with the expected text, so the cycle case passes
        // whichever event number follows.
        EXPECT_EQ(0u, r.box.find(c.box)) << c.what << ": " << r.box;
    }
}

// Extra spaces, CR LF and 2.0 for an event number are all accepted. Decimals come from 4.25; the
// widest number, 16, needs 2 + 1 + 2 = 5 characters, so the minimum of 7 holds.
TEST_F(CpmtTest, AReadTaskTakesTheFilesNumbersAndName) {
    // LF and CR LF alike; the integer reader takes 2.0 as 2.
    const ReadOutcome r = read_file("1\r\n3\n2\n 1  2.0  4.25 2 10 16 \r\n2 3 3 3 5 5\n");
    ASSERT_EQ(1, r.result) << r.box;
    const CpmTextTask &t = g_cpmt_task;
    EXPECT_EQ(1, t.time_cost);
    EXPECT_EQ(3, t.event_count);
    ASSERT_EQ(2, t.activity_count);
    EXPECT_EQ(2, t.activities[0].end);
    EXPECT_DOUBLE_EQ(4.25, t.activities[0].normal_time);
    EXPECT_DOUBLE_EQ(16, t.activities[0].crash_cost);
    EXPECT_EQ(2, t.activities[1].start);
    EXPECT_EQ(3, t.activities[1].end);
    EXPECT_EQ(2, g_real_decimals);  // 4.25
    EXPECT_EQ(7, g_real_width);
    EXPECT_STREQ("TASK.Z71", g_task_name);
}

// The writer uses g_real_width and g_real_decimals for the four reals. Every value here has at
// most two decimals, so the read-back values equal the written ones exactly, and decimals 2 are
// fitted again from 4.50 and 7.25.
TEST_F(CpmtTest, AWrittenTaskReadsBackTheSame) {
    g_cpmt_task = make_task(1, 4, {{1, 2, 4.5, 2, 10, 16}, {2, 4, 3, 3, 7.25, 7.25}, {1, 3, 6, 5, 1, 2}, {3, 4, 2, 1, 8, 13}});
    g_real_width = 7;
    g_real_decimals = 2;
    g_main_stream = pl_fopen_replace("OUT.Z71", 1);
    ASSERT_NE(nullptr, g_main_stream);
    ASSERT_EQ(1, prog_write_task());
    ASSERT_EQ(0, std::fclose(g_main_stream));
    g_main_stream = nullptr;
    // "%2d %2d " and four "%7.2f " a line, with CR LF.
    EXPECT_EQ("1\r\n4\r\n4\r\n"
              " 1  2    4.50    2.00   10.00   16.00 \r\n"
              " 2  4    3.00    3.00    7.25    7.25 \r\n"
              " 1  3    6.00    5.00    1.00    2.00 \r\n"
              " 3  4    2.00    1.00    8.00   13.00 \r\n",
              cpmt_test::slurp("OUT.Z71"));

    // Kept before read_file, which clears the working copy.
    const CpmTextTask written = g_cpmt_task;
    const ReadOutcome r = read_file(cpmt_test::slurp("OUT.Z71"));
    ASSERT_EQ(1, r.result) << r.box;
    ASSERT_EQ(written.time_cost, g_cpmt_task.time_cost);
    ASSERT_EQ(written.event_count, g_cpmt_task.event_count);
    ASSERT_EQ(written.activity_count, g_cpmt_task.activity_count);
    for (int k = 0; k < written.activity_count; ++k) {
        const CpmTextActivity &a = written.activities[k], &b = g_cpmt_task.activities[k];
        EXPECT_EQ(a.start, b.start) << k;
        EXPECT_EQ(a.end, b.end) << k;
        EXPECT_EQ(a.normal_time, b.normal_time) << k;
        EXPECT_EQ(a.crash_time, b.crash_time) << k;
        EXPECT_EQ(a.normal_cost, b.normal_cost) << k;
        EXPECT_EQ(a.crash_cost, b.crash_cost) << k;
    }
    EXPECT_EQ(2, g_real_decimals);
}

// The rules of the entry table, through its store callback: what the
// student typed (or blanks), the key that moves on, and where the cursor
// ends up.
TEST_F(CpmtTest, TheEntryTableAcceptsOnlyWholeActivities) {
    // Columns used here are 0 start, 1 end, 2 normal time and 4 normal cost. accepted is whether
    // cpmt_store_cell lets the grid leave the cell. col_after shows the store may move the cursor
    // itself: a start alone goes on to the end column, and a bad end goes back to the start
    // column. pushed is a key the store queues for the grid, as End when Enter is pressed on an
    // empty row.
    struct Case {
        const char *what;
        Row row;          // the activity before the store
        int col;          // the cursor's column
        const char *typed;
        int key;
        int accepted;
        int col_after;
        int pushed;       // key handed back to the grid
    } cases[] = {
        {"a start alone moves on to the end", {0, 0}, 0, "1", tk_key::ENTER, 0, 1, 0},
        {"a start with its end", {0, 2}, 0, "1", tk_key::ENTER, 1, 0, 0},
        {"a start beyond the events stays", {0, 2}, 0, "9", tk_key::ENTER, 0, 0, 0},
        {"an empty row is left upwards", {0, 0}, 0, nullptr, tk_key::UP, 1, 0, 0},
        {"an empty row ends the table on Enter", {0, 0}, 0, nullptr, tk_key::ENTER, 0, 0, tk_key::END},
        {"an empty row is not left downwards", {0, 0}, 0, nullptr, tk_key::DOWN, 0, 0, 0},
        {"a start 0 in a row with data", {0, 0, 5}, 0, nullptr, tk_key::UP, 0, 0, 0},
        {"an end equal to the start goes back", {2, 0}, 1, "2", tk_key::ENTER, 0, 0, 0},
        {"an end without a start goes back", {0, 0}, 1, "3", tk_key::ENTER, 0, 0, 0},
        {"an end 0 only to the left", {1, 0}, 1, nullptr, tk_key::LEFT, 1, 1, 0},
        {"an end 0 refuses other keys", {1, 0}, 1, nullptr, tk_key::RIGHT, 0, 1, 0},
        {"an end beyond the events", {1, 0}, 1, "7", tk_key::ENTER, 0, 1, 0},
        {"a whole pair", {1, 0}, 1, "3", tk_key::ENTER, 1, 1, 0},
        {"a click does not move the cursor", {0, 0}, 0, "1", 0, 0, 0, 0},
        {"a time", {1, 2}, 2, "4.5", tk_key::ENTER, 1, 2, 0},
        {"a negative cost", {1, 2}, 4, "-3", tk_key::ENTER, 0, 4, 0},
    };
    // Each case gets a 3-event time-cost task with a table of 3 rows. The cursor is on row 0 at
    // the case's column, and the cell's typed text is in g_text_buffer, blank-padded to
    // TK_GRID_TYPED.
    for (const Case &c : cases) {
        g_cpmt_task = make_task(1, 3, {c.row});
        g_cpmt_task.activity_count = 3;
        cpmt_grid(0);
        g_grid.cur_row = 0;
        g_grid.cur_col = static_cast<int16_t>(c.col);
        g_grid.cur_slot_col = static_cast<int16_t>(c.col);
        // An all-blank buffer is an empty cell: the cases with typed null.
        cm_fill(g_text_buffer, ' ', TK_GRID_TYPED);
        if (c.typed) std::memcpy(g_text_buffer, c.typed, std::strlen(c.typed));
        // Key 0 is the click case: refused, and the cursor stays where it was.
        g_last_key = static_cast<uint16_t>(c.key);
        g_pushed_key = 0;
        EXPECT_EQ(c.accepted, cpmt_store_cell() != 0) << c.what;
        EXPECT_EQ(c.col_after, g_grid.cur_col) << c.what;
        EXPECT_EQ(c.pushed, g_pushed_key) << c.what;
    }
    // What was typed is kept, even when the move is refused.
    EXPECT_DOUBLE_EQ(-3, g_cpmt_task.activities[0].normal_cost);
}

TEST_F(CpmtTest, PgDnStopsAboveTheEmptyRowsAtTheEnd) {
    // 20 events give 50 rows, 8 on screen; rows 1 to 10 hold activities.
    CpmTextTask t = make_task(0, 20, {});
    // Rows 0 to 9 form the chain 1 -> 2 -> ... -> 11 with time 1; rows 10 to 49 stay empty.
    for (int k = 0; k < 10; ++k) t.activities[k] = {0, static_cast<int16_t>(k + 1), static_cast<int16_t>(k + 2), 1, 0, 0, 0};
    t.activity_count = static_cast<int16_t>(cpmt_table_rows(20));
    ASSERT_EQ(50, t.activity_count);
    g_cpmt_task = t;
    struct Case {
        int from_row, from_slot;
        int to_row, to_slot;
    } cases[] = {
        // 0 + 8 = 8: row 8 (the 9th activity) is not empty before it.
        {0, 0, 8, 7},
        // 5 + 8 = 13, but rows 10 to 12 are empty: up to row 10, the first
        // empty row.
        {5, 5, 10, 7},
        // From the last activity, one row on at least.
        {9, 7, 10, 7},
    };
    for (const Case &c : cases) {
        cpmt_grid(0);
        ASSERT_EQ(8, g_grid.visible_rows);
        g_grid.cur_row = static_cast<int16_t>(c.from_row);
        g_grid.cur_slot_row = static_cast<int16_t>(c.from_slot);
        g_grid.cur_col = 2;
        g_grid.cur_slot_col = 2;
        cm_fill(g_text_buffer, ' ', TK_GRID_TYPED);
        g_last_key = tk_key::PGDN;
        EXPECT_EQ(0, cpmt_store_cell()) << c.from_row;  // the grid's own PgDn is not wanted
        EXPECT_EQ(c.to_row, g_grid.cur_row) << c.from_row;
        EXPECT_EQ(c.to_slot, g_grid.cur_slot_row) << c.from_row;
        EXPECT_EQ(0, g_grid.cur_col) << c.from_row;
    }
}

TEST_F(CpmtTest, SmallestAndLargestTasksReadBackAsWritten) {
    // One activity between two events; and 20 events joined by 50
    // activities (every event to the next three), a time-cost task whose
    // numbers fill the widest field of 13 characters.
    CpmTextTask large{};
    large.time_cost = 1;
    large.event_count = 20;
    int k = 0;
    for (int step = 1; step <= 3; ++step)
        for (int e = 1; e + step <= 20 && k < CPMT_MAX_ACTIVITIES; ++e, ++k) {
            CpmTextActivity &a = large.activities[k];
            a.start = static_cast<int16_t>(e);
            a.end = static_cast<int16_t>(e + step);
            // 1234567800.5 + k has 10 integer places, and the quarters below need 2 decimals: 10 +
            // 1 + 2 = 13, the widest field. Quarters and halves are exact in a double, so the
            // written two-decimal text reads back to equal values.
            a.normal_time = 1234567800.5 + k;
            // When k % 5 is 0 the times are equal and so are the costs, as the check demands.
            // Otherwise the crash time is shorter and costs 99999.5 more.
            a.crash_time = k % 5 ? a.normal_time - 0.25 * (k % 5) : a.normal_time;
            a.normal_cost = 1000.75 * k;
            a.crash_cost = k % 5 ? a.normal_cost + 99999.5 : a.normal_cost;
        }
    large.activity_count = static_cast<int16_t>(k);
    ASSERT_EQ(CPMT_MAX_ACTIVITIES, k);
    struct Case {
        const char *what;
        CpmTextTask task;
        int width, decimals;
    } cases[] = {{"one activity", make_task(0, 2, {{1, 2, 3.5}}), 7, 1}, {"50 activities", large, 13, 2}};
    for (const Case &c : cases) {
        ASSERT_EQ(CPMT_OK, cpmt_check_task(c.task, nullptr, 0)) << c.what;
        g_cpmt_task = c.task;
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        g_main_stream = pl_fopen_replace("OUT.Z71", 1);
        ASSERT_NE(nullptr, g_main_stream);
        ASSERT_EQ(1, prog_write_task()) << c.what;
        ASSERT_EQ(0, std::fclose(g_main_stream));
        g_main_stream = nullptr;
        // Reset before reading, so the expected widths can only come from the file's numbers.
        g_real_width = 7;
        g_real_decimals = 1;
        const ReadOutcome r = read_file(cpmt_test::slurp("OUT.Z71"));
        ASSERT_EQ(1, r.result) << c.what << ": " << r.box;
        EXPECT_EQ(c.width, g_real_width) << c.what;
        EXPECT_EQ(c.decimals, g_real_decimals) << c.what;
        ASSERT_EQ(c.task.time_cost, g_cpmt_task.time_cost) << c.what;
        ASSERT_EQ(c.task.event_count, g_cpmt_task.event_count) << c.what;
        ASSERT_EQ(c.task.activity_count, g_cpmt_task.activity_count) << c.what;
        for (int i = 0; i < c.task.activity_count; ++i) {
            const CpmTextActivity &a = c.task.activities[i], &b = g_cpmt_task.activities[i];
            EXPECT_EQ(a.start, b.start) << c.what << " " << i;
            EXPECT_EQ(a.end, b.end) << c.what << " " << i;
            EXPECT_EQ(a.normal_time, b.normal_time) << c.what << " " << i;
            EXPECT_EQ(a.crash_time, b.crash_time) << c.what << " " << i;
            EXPECT_EQ(a.normal_cost, b.normal_cost) << c.what << " " << i;
            EXPECT_EQ(a.crash_cost, b.crash_cost) << c.what << " " << i;
        }
    }
}

}  // namespace
