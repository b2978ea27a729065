// The task side: validation rules, the ".Z73" reader and writer, the
// common width of the times, the working and committed copies, and the
// table's store callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "mazovia.h"
#include "pertt_fixture.h"
#include "textkit.h"
#include "textshell.h"

namespace {

using namespace std::string_literals;

// A connected network of four events used as the base of the cases.
PertTextTask base() { return make_task(4, {{1, 2, 1, 2, 3}, {1, 3, 1, 1, 1}, {2, 4, 0, 0, 0}, {3, 4, 2, 4, 9}}); }

// Tests the task side through its C-style entry points: pertt_check_task, the stream reader and
// writer run on temporary files, pertt_fit_widths, prog_copy_task, pertt_drop_trailing_rows and
// the grid's store callback pertt_store_cell. The cases share global state (g_pertt_task,
// g_real_width, g_real_decimals, g_grid, g_text_buffer, g_last_key, g_pushed_key). Each case
// therefore resets it with prog_clear_task or tk_grid_reset, or assigns it whole, before setting
// only the fields it needs. Expected messages are Polish texts passed through the _mz literal from
// mazovia.h, so they compare directly with the text the code writes.
TEST(Validation, FirstBrokenRuleIsReported) {
    struct Case {
        const char *name;
        PertTextTask task;
        const char *message;  // nullptr: valid
    } cases[] = {
        {"valid", base(), nullptr},
        {"times of zero", make_task(2, {{1, 2, 0, 0, 0}}), nullptr},
        {"empty row in the middle", make_task(3, {{1, 2, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 3, 1, 1, 1}}),
         "Nieprawidłowy numer zdarzenia początkowego dla czynności nr 2"_mz},
        {"end beyond n", make_task(4, {{1, 2, 1, 1, 1}, {2, 5, 1, 1, 1}}),
         "Nieprawidłowy numer zdarzenia końcowego dla czynności nr 2"_mz},
        {"start equals end", make_task(3, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 3, 1, 1, 1}}),
         "Nieprawidłowe numery zdarzeń dla czynności nr 3"_mz},
        // Activity 1 breaks the time rule, activity 2 an event rule: the
        // events are checked first.
        {"event rules before time rules", make_task(3, {{1, 2, 5, 1, 1}, {2, 0, 1, 1, 1}}),
         "Nieprawidłowy numer zdarzenia końcowego dla czynności nr 2"_mz},
        {"twice the same way", make_task(3, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {1, 2, 2, 2, 2}}),
         "Czynność 1 - 2 jest zdefiniowana więcej niż raz"_mz},
        {"opposite ways", make_task(4, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 2, 1, 1, 1}, {3, 4, 1, 1, 1}}),
         "Czynność 2 - 3 jest zdefiniowana więcej niż raz"_mz},
        {"one event alone", make_task(1, {}), "Zdarzenie 1 nie jest połączone z żadnym innym zdarzeniem"_mz},
        {"unconnected event", make_task(4, {{1, 2, 1, 1, 1}, {2, 4, 1, 1, 1}}),
         "Zdarzenie 3 nie jest połączone z żadnym innym zdarzeniem"_mz},
        {"second start", make_task(4, {{1, 2, 1, 1, 1}, {3, 2, 1, 1, 1}, {2, 4, 1, 1, 1}}),
         "Zdarzenie 3 nie może być zdarzeniem początkowym"_mz},
        {"second end", make_task(4, {{1, 2, 1, 1, 1}, {1, 4, 1, 1, 1}, {1, 3, 1, 1, 1}}),
         "Zdarzenie 2 nie może być zdarzeniem końcowym"_mz},
        {"optimistic above most likely", make_task(2, {{1, 2, 3, 2, 4}}),
         "Błędnie podane czasy realizacji dla czynności nr 1"_mz},
        {"most likely above pessimistic", make_task(3, {{1, 2, 1, 1, 1}, {2, 3, 1, 5, 4}}),
         "Błędnie podane czasy realizacji dla czynności nr 2"_mz},
        // 2 -> 3 -> 4 -> 2: every event has a predecessor and a successor.
        {"cycle", make_task(5, {{1, 2, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 4, 1, 1, 1}, {4, 2, 1, 1, 1}, {3, 5, 1, 1, 1}}),
         "Sieć zawiera cykl przechodzący przez zdarzenie 2"_mz},
        // The cycle 4 -> 5 -> 6 -> 4 lies behind event 3, whose own
        // activity waits for it as well; the message names the cycle.
        {"cycle further on", make_task(7, {{1, 2, 1, 1, 1}, {2, 4, 1, 1, 1}, {4, 5, 1, 1, 1}, {5, 6, 1, 1, 1},
                                           {6, 4, 1, 1, 1}, {6, 3, 1, 1, 1}, {3, 7, 1, 1, 1}}),
         "Sieć zawiera cykl przechodzący przez zdarzenie 4"_mz},
    };
    // Each case starts from an empty message buffer, so a valid task that writes no message prints
    // nothing extra on failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        char message[TK_TEXT_BUFFER_SIZE] = "";
        const int valid = pertt_check_task(c.task, message, sizeof message);
        if (!c.message) {
            // The message is streamed only as a diagnostic, showing which rule wrongly rejected a
            // valid task.
            EXPECT_EQ(1, valid) << message;
        } else {
            EXPECT_EQ(0, valid);
            // The whole text is compared, so only the message of the first broken rule in the
            // checking order may end up in the buffer.
            EXPECT_STREQ(c.message, message);
        }
    }
}

// Reads `content` as a task file into a cleared working copy.
int read_text(const std::string &content, std::string *message) {
    // Clearing first keeps rows of an earlier case from surviving a read that fills fewer
    // activities.
    prog_clear_task();
    // The content goes through a real stdio stream from tmpfile, so the reader is exercised
    // exactly as on a file on disk.
    FILE *f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    // Rewinding moves the position back from the end left by fwrite to the first byte, where the
    // reader must start.
    std::rewind(f);
    char text[TK_TEXT_BUFFER_SIZE] = "";
    const int ok = pertt_read_stream(f, text, sizeof text);
    std::fclose(f);
    *message = text;
    return ok;
}

TEST(TaskFile, ReaderRefusesShortAndWrongFiles) {
    // The two messages split the failures: unreadable for text the number parsing cannot take
    // (missing lines, NUL bytes, stray CR), wrong for numbers that parse but break a limit
    // (counts, negative times, total width).
    const std::string unreadable = "Błąd odczytu pliku"_mz, wrong = "Błędne dane w pliku"_mz;
    struct Case {
        const char *name;
        std::string content;
        std::string message;
    } cases[] = {
        {"empty", "", unreadable},
        {"no activity count", "2\n", unreadable},
        {"count is no number", "2\nx\n", unreadable},
        {"21 events", "21\n1\n1 2 1 1 1\n", wrong},
        {"no events", "0\n1\n1 2 1 1 1\n", wrong},
        {"no activities", "2\n0\n", wrong},
        {"51 activities", "2\n51\n", wrong},
        {"fewer lines than announced", "3\n2\n 1  2 1.0 2.0 3.0\n", unreadable},
        {"a time missing", "2\n1\n 1  2 1.0 2.0\n", unreadable},
        // A NUL byte spoils the file wherever it stands, as a malformed
        // number does.
        {"a NUL inside a time", "2\n1\n 1  2 1.0 2\000.5 3.0\n"s, unreadable},
        {"a NUL after the last line", "2\n1\n 1  2 1.0 2.0 3.0\n\0"s, unreadable},
        // A CR that ends no line stands inside the last time, which is
        // neither 1 nor 4.0 (nor 14.0), neither 4.0 nor 4.05.
        {"a lone CR inside the last time", "2\n1\n 1  2 1.0 2.0 1\r4.0\n", unreadable},
        {"a lone CR before the last time's last digit", "2\n1\n 1  2 1.0 2.0 4.0\r5\n", unreadable},
        {"a negative time", "3\n2\n 1  2 1.0 2.0 3.0\n 2  3 -1.0 2.0 3.0\n", wrong},
        {"all three negative", "2\n1\n 1  2 -3.0 -2.0 -1.0\n", wrong},
        // 12 integer places and 2 decimals need 15 characters.
        {"too wide together", "2\n1\n 1  2 0.25 1.0 123456789012\n", wrong},
        {"invalid network", "3\n2\n 1  2 1 1 1\n 2  1 1 1 1\n", "Czynność 1 - 2 jest zdefiniowana więcej niż raz"_mz},
    };
    // Every case must be refused, and a network that parses but is invalid must report the
    // validator's own message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_EQ(0, read_text(c.content, &message));
        EXPECT_EQ(c.message, message);
    }
}

TEST(TaskFile, ReaderSetsTheCommonWidth) {
    struct Case {
        const char *times;  // one activity 1 -> 2
        int width, decimals;
    } cases[] = {
        {"1 2 3", 7, 1},                        // whole numbers still show a decimal
        {"1.0 2.0 3.0", 7, 1},
        {"0.25 0.5 1", 7, 2},
        {"1234.567 2000 3000.5", 8, 3},         // 4 + 3 + 1
        {"0 0 99999999.99", 11, 2},             // 8 + 2 + 1
        {"1 1 123456789012", 12, 0},            // 12 places leave no room
        {"007.250 8 9", 7, 2},                  // leading zeros and trailing zeros do not count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.times);
        std::string message;
        // The lines end in CR LF here, so the reader must accept that line end as well; the times
        // follow the two event numbers of the single activity.
        ASSERT_EQ(1, read_text(std::string("2\r\n1\r\n 1  2 ") + c.times + "\r\n", &message)) << message;
        // Width is integer places plus decimals plus one for the point, never under 7: 1234.567
        // gives 4 + 3 + 1 = 8, while 0.25 gives 1 + 2 + 1 = 4, raised to 7.
        EXPECT_EQ(c.width, g_real_width);
        EXPECT_EQ(c.decimals, g_real_decimals);
    }
}

TEST(TaskFile, WrittenTaskReadsBackTheSame) {
    // 12345.678 needs 5 + 3 + 1 = 9 characters at three decimals, which matches the width set
    // next; the all-zero row checks that times of zero are written.
    g_pertt_task = make_task(3, {{1, 2, 1.5, 2, 12345.678}, {2, 3, 0, 0, 0}, {1, 3, 2, 3, 4}});
    g_real_width = 9;
    g_real_decimals = 3;
    FILE *f = std::tmpfile();
    ASSERT_EQ(1, pertt_write_stream(f));
    // After writing, ftell gives the byte count, which sizes the buffer for reading the text back.
    const long size = std::ftell(f);
    std::rewind(f);
    std::string written(static_cast<size_t>(size), '\0');
    ASSERT_EQ(written.size(), std::fread(written.data(), 1, written.size(), f));
    std::fclose(f);
    // "%2d %2d " then each time "%9.3f " and the line end.
    EXPECT_EQ("3\n3\n"
              " 1  2     1.500     2.000 12345.678 \n"
              " 2  3     0.000     0.000     0.000 \n"
              " 1  3     2.000     3.000     4.000 \n",
              written);

    // A copy is kept because read_text clears and refills g_pertt_task.
    const PertTextTask before = g_pertt_task;
    std::string message;
    ASSERT_EQ(1, read_text(written, &message)) << message;
    EXPECT_EQ(9, g_real_width);
    EXPECT_EQ(3, g_real_decimals);
    EXPECT_EQ(before.event_count, g_pertt_task.event_count);
    ASSERT_EQ(before.activity_count, g_pertt_task.activity_count);
    // Rows are compared by index, since writing and reading keep the order of the activities.
    for (int k = 0; k < before.activity_count; ++k) {
        EXPECT_EQ(before.activities[k].start, g_pertt_task.activities[k].start);
        EXPECT_EQ(before.activities[k].end, g_pertt_task.activities[k].end);
        // Exact double equality holds: each time prints at three decimals to its own decimal text,
        // and strtod of that text returns the same double.
        EXPECT_EQ(before.activities[k].optimistic, g_pertt_task.activities[k].optimistic);
        EXPECT_EQ(before.activities[k].most_likely, g_pertt_task.activities[k].most_likely);
        EXPECT_EQ(before.activities[k].pessimistic, g_pertt_task.activities[k].pessimistic);
    }
}

TEST(Widths, FittedToTheTimesOfTheTask) {
    struct Case {
        int width, decimals;  // before, as typing may have widened them
        double a, m, b;
        int fitted_width, fitted_decimals;
    } cases[] = {
        {9, 3, 1.5, 2, 12345.678, 9, 3},
        {9, 3, 1.5, 2, 3, 7, 1},       // the wide number was replaced
        {7, 1, 0, 0, 0, 7, 1},
        {10, 4, 0.125, 1, 2, 7, 3},    // 1 + 3 + 1, at least 7
        {13, 0, 1, 2, 123456789012.0, 12, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.b);
        // Only one activity exists, so the fitted widths depend only on a, m and b.
        g_pertt_task = make_task(2, {{1, 2, c.a, c.m, c.b}});
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        // The widths are recomputed from the times, not kept as a floor, so they can also shrink,
        // as in the second case from 9 and 3 down to 7 and 1.
        pertt_fit_widths();
        EXPECT_EQ(c.fitted_width, g_real_width);
        EXPECT_EQ(c.fitted_decimals, g_real_decimals);
    }
}

TEST(Copies, RestoringDropsRowsOfAGivenUpEdit) {
    prog_clear_task();
    g_pertt_task = make_task(2, {{1, 2, 1, 2, 3}});
    // Saving the working task here and restoring it later with argument 1 brings back the saved
    // counts and rows.
    prog_copy_task(0);
    // An edit that raised the count and filled two more rows, then was
    // given up.
    g_pertt_task.event_count = 3;
    g_pertt_task.activities[0].pessimistic = 30;
    g_pertt_task.activities[1] = {1, 3, 1, 1, 1};
    g_pertt_task.activities[2] = {3, 2, 1, 1, 1};
    g_pertt_task.activity_count = 3;
    // Restoring must also empty rows 1 and 2, which the saved copy never held, not only reset the
    // counts.
    prog_copy_task(1);
    EXPECT_EQ(2, g_pertt_task.event_count);
    EXPECT_EQ(1, g_pertt_task.activity_count);
    EXPECT_EQ(3.0, g_pertt_task.activities[0].pessimistic);
    EXPECT_TRUE(pertt_row_empty(g_pertt_task.activities[1]));
    EXPECT_TRUE(pertt_row_empty(g_pertt_task.activities[2]));
}

TEST(Copies, TrailingEmptyRowsAreDropped) {
    struct Case {
        const char *name;
        PertTextTask task;
        int rows, count;
    } cases[] = {
        {"all empty", make_task(3, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}), 3, 0},
        {"gap kept", make_task(4, {{1, 2, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 3, 1, 1, 1}, {0, 0, 0, 0, 0}}), 6, 3},
        {"a time alone counts", make_task(3, {{1, 2, 1, 1, 1}, {0, 0, 0, 0, 2}}), 3, 2},
        {"negative zero is empty", make_task(3, {{1, 2, 1, 1, 1}, {0, 0, -0.0, 0, -0.0}}), 3, 1},
        {"rows beyond the table do not count", make_task(3, {{1, 2, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 3, 1, 1, 1}}), 2, 1},
    };
    // The cases are not const because the drop changes each task in place.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first `rows` rows are looked at; the count becomes one past the last non-empty
        // one. In the gap case, rows 0 and 2 are filled, so the count is 3. A row counts as empty
        // only when all five fields are zero, and -0.0 compares equal to zero.
        pertt_drop_trailing_rows(&c.task, c.rows);
        EXPECT_EQ(c.count, c.task.activity_count);
    }
}

// The table's store callback, called by the grid with the typed text and
// the key that ended the cell.
TEST(StoreCell, EventAndTimeFieldsFollowTheRules) {
    using namespace tk_key;
    struct Case {
        const char *name;
        PertTextActivity row;  // the cursor row before
        int col;
        const char *typed;  // "" when nothing was typed
        int key;
        // 1 lets the grid carry out the key's own move; 0 keeps it, and the callback may have
        // placed the column itself.
        int result;
        PertTextActivity after;
        int col_after;
        // The key the callback pushes back to the grid, 0 for none; END closes the table.
        int pushed;
    } cases[] = {
        {"start with no end yet", {}, 0, "2", ENTER, 0, {2, 0, 0, 0, 0}, 1, 0},
        {"start with a valid end", {0, 3, 0, 0, 0}, 0, "2", ENTER, 1, {2, 3, 0, 0, 0}, 0, 0},
        {"start beyond n", {}, 0, "5", ENTER, 0, {5, 0, 0, 0, 0}, 0, 0},
        {"start equal to end", {0, 3, 0, 0, 0}, 0, "3", RIGHT, 0, {3, 3, 0, 0, 0}, 1, 0},
        {"start by a click stays", {}, 0, "2", 0, 0, {2, 0, 0, 0, 0}, 0, 0},
        {"empty row left upwards", {}, 0, "", UP, 1, {}, 0, 0},
        {"empty row left by End", {}, 0, "", END, 1, {}, 0, 0},
        {"Enter on an empty row ends the table", {}, 0, "", ENTER, 0, {}, 0, END},
        {"empty row not left downwards", {}, 0, "", DOWN, 0, {}, 0, 0},
        {"half-filled row held", {0, 0, 1, 0, 0}, 0, "", UP, 0, {0, 0, 1, 0, 0}, 0, 0},
        {"end zero only to the left", {2, 0, 0, 0, 0}, 1, "", LEFT, 1, {2, 0, 0, 0, 0}, 1, 0},
        {"end zero held", {2, 0, 0, 0, 0}, 1, "0", RIGHT, 0, {2, 0, 0, 0, 0}, 1, 0},
        {"end beyond n", {2, 0, 0, 0, 0}, 1, "9", ENTER, 0, {2, 9, 0, 0, 0}, 1, 0},
        {"end valid", {2, 0, 0, 0, 0}, 1, "4", ENTER, 1, {2, 4, 0, 0, 0}, 1, 0},
        {"end equal to start", {2, 0, 0, 0, 0}, 1, "2", ENTER, 0, {2, 2, 0, 0, 0}, 0, 0},
        {"end with no start", {0, 0, 0, 0, 0}, 1, "3", DOWN, 0, {0, 3, 0, 0, 0}, 0, 0},
        {"time zero", {1, 2, 5, 5, 5}, 2, "0", ENTER, 1, {1, 2, 0, 5, 5}, 2, 0},
        {"negative time", {1, 2, 5, 5, 5}, 3, "-1.5", ENTER, 0, {1, 2, 5, -1.5, 5}, 3, 0},
        {"time kept", {1, 2, 5, 5, 2.5}, 4, "", RIGHT, 1, {1, 2, 5, 5, 2.5}, 4, 0},
        {"time typed", {1, 2, 5, 5, 5}, 4, "12.25", ENTER, 1, {1, 2, 5, 5, 12.25}, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prog_clear_task();
        // With four events, 5 and 9 lie beyond n, while 2, 3 and 4 are valid event numbers.
        g_pertt_task.event_count = 4;
        // Row 1 is the cursor row, with the cleared row 0 above it.
        g_pertt_task.activities[1] = c.row;
        tk_grid_reset();
        g_grid.row_count = 6;
        g_grid.visible_rows = 6;
        g_grid.col_count = 5;
        g_grid.cur_row = 1;
        g_grid.cur_slot_row = 1;
        g_grid.cur_col = g_grid.cur_slot_col = static_cast<int16_t>(c.col);
        // The typed field is TK_GRID_TYPED characters padded with spaces; all spaces means nothing
        // was typed, as in the "time kept" case.
        std::memset(g_text_buffer, ' ', TK_GRID_TYPED);
        g_text_buffer[TK_GRID_TYPED] = 0;
        // Copying without the terminator keeps the space padding after the typed characters.
        std::memcpy(g_text_buffer, c.typed, std::strlen(c.typed));
        // Key 0 stands for ending the cell with a mouse click, as in the "start by a click stays"
        // case.
        g_last_key = static_cast<uint16_t>(c.key);
        // Resetting shows that any pushed key comes from this call alone.
        g_pushed_key = 0;
        EXPECT_EQ(c.result, pertt_store_cell());
        const PertTextActivity &a = g_pertt_task.activities[1];
        EXPECT_EQ(c.after.start, a.start);
        EXPECT_EQ(c.after.end, a.end);
        EXPECT_EQ(c.after.optimistic, a.optimistic);
        EXPECT_EQ(c.after.most_likely, a.most_likely);
        EXPECT_EQ(c.after.pessimistic, a.pessimistic);
        // The column and its screen slot must both move, so the two stay in step.
        EXPECT_EQ(c.col_after, g_grid.cur_col);
        EXPECT_EQ(c.col_after, g_grid.cur_slot_col);
        EXPECT_EQ(c.pushed, g_pushed_key);
    }
}

TEST(StoreCell, PageDownStopsAtTheFirstEmptyRowsAtTheEnd) {
    struct Case {
        int filled;        // rows 0 .. filled - 1 hold activities
        int row, slot;     // cursor before
        int row_after, slot_after;
    } cases[] = {
        // 20 rows, 9 on screen. Target row + 9; when the row before it is
        // empty, back over the empty rows, never above the next row.
        {3, 0, 0, 3, 3},
        {15, 0, 0, 9, 8},      // row 8 is filled: the full page
        {0, 0, 0, 1, 1},       // nothing filled: the next row
        {20, 15, 8, 19, 8},    // at most the last row
        {12, 5, 5, 12, 8},     // rows 12.. empty: lands on row 12
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "filled " << c.filled << " row " << c.row);
        prog_clear_task();
        g_pertt_task.event_count = 7;
        // Every filled row holds the same activity; only whether a row is empty matters to the
        // page move.
        for (int k = 0; k < c.filled; ++k) g_pertt_task.activities[k] = {1, 2, 1, 1, 1};
        tk_grid_reset();
        g_grid.row_count = 20;
        g_grid.visible_rows = 9;
        g_grid.col_count = 5;
        g_grid.cur_row = static_cast<int16_t>(c.row);
        g_grid.cur_slot_row = static_cast<int16_t>(c.slot);
        g_grid.cur_col = g_grid.cur_slot_col = 4;  // a time accepts at once
        std::memset(g_text_buffer, ' ', TK_GRID_TYPED);
        g_text_buffer[TK_GRID_TYPED] = 0;
        // PgDn ends a time cell with nothing typed, so the value is kept and only the page move is
        // tested.
        g_last_key = tk_key::PGDN;
        // The callback moves the cursor itself and keeps the grid's own move.
        EXPECT_EQ(0, pertt_store_cell());
        // The first case traced: from row 0 the target is 0 + 9 = 9; rows 3 to 8 are empty, so the
        // cursor backs up to row 3 and slot 3. In the second case, row 8 is filled, so row 9 holds
        // and the slot stops at 8, the last of 9 on screen.
        EXPECT_EQ(c.row_after, g_grid.cur_row);
        EXPECT_EQ(c.slot_after, g_grid.cur_slot_row);
        // The column goes back to 0, the first cell of the new row.
        EXPECT_EQ(0, g_grid.cur_col);
        EXPECT_EQ(0, g_grid.cur_slot_col);
    }
}

TEST(TaskFile, SmallestAndLargestTasksReadBackAsWritten) {
    // One activity between two events; and 20 events joined by 50
    // activities (every event to the next three) whose times fill the
    // widest field of 13 characters.
    PertTextTask large{};
    large.event_count = 20;
    int k = 0;
    // Steps 1, 2 and 3 would give 19 + 18 + 17 = 54 pairs, so the cap stops the loop during the
    // third step.
    for (int step = 1; step <= 3; ++step)
        for (int e = 1; e + step <= 20 && k < PERTT_MAX_ACTIVITIES; ++e, ++k) {
            PertTextActivity &a = large.activities[k];
            a.start = static_cast<int16_t>(e);
            a.end = static_cast<int16_t>(e + step);
            a.optimistic = 0.25 * k;
            a.most_likely = 1000.5 + k;
            // 1234567800.75 + k has 10 integer places and 2 decimals, and 10 + 2 + 1 = 13. The
            // quarters in 0.25 * k need no more than 2 decimals. Every time is a multiple of 0.25,
            // so it is exact in binary.
            a.pessimistic = 1234567800.75 + k;
        }
    large.activity_count = static_cast<int16_t>(k);
    ASSERT_EQ(PERTT_MAX_ACTIVITIES, k);
    struct Case {
        const char *what;
        PertTextTask task;
        int width, decimals;
    } cases[] = {{"one activity", make_task(2, {{1, 2, 1, 2, 3.5}}), 7, 1}, {"50 activities", large, 13, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_pertt_task = c.task;
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        FILE *f = std::tmpfile();
        ASSERT_EQ(1, pertt_write_stream(f));
        const long size = std::ftell(f);
        std::rewind(f);
        std::string written(static_cast<size_t>(size), '\0');
        ASSERT_EQ(written.size(), std::fread(written.data(), 1, written.size(), f));
        std::fclose(f);
        // The widths are set to the smallest values before reading, so the expected widths can
        // only come from the numbers in the file.
        g_real_width = 7;
        g_real_decimals = 1;
        std::string message;
        ASSERT_EQ(1, read_text(written, &message)) << message;
        EXPECT_EQ(c.width, g_real_width);
        EXPECT_EQ(c.decimals, g_real_decimals);
        EXPECT_EQ(c.task.event_count, g_pertt_task.event_count);
        ASSERT_EQ(c.task.activity_count, g_pertt_task.activity_count);
        for (int i = 0; i < c.task.activity_count; ++i) {
            const PertTextActivity &a = c.task.activities[i], &b = g_pertt_task.activities[i];
            EXPECT_EQ(a.start, b.start) << i;
            EXPECT_EQ(a.end, b.end) << i;
            EXPECT_EQ(a.optimistic, b.optimistic) << i;
            EXPECT_EQ(a.most_likely, b.most_likely) << i;
            EXPECT_EQ(a.pessimistic, b.pessimistic) << i;
        }
    }
}

}  // namespace
