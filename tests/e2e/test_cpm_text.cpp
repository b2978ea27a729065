// The critical path method, text version, driven as a student would:
// example tasks loaded and solved by each method, tasks entered, saved and
// loaded again, faulty tasks refused. Every expected number below was
// worked out by hand from the task's data (event times forward and
// backward; for the analyses, the cheapest reductions path by path).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.": the picker's first file, then the task shown is
// confirmed.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\n";
// Main menu " 4." for a task with crash data: the method menu follows.
const std::string SOLVE = "text 4\nEnter\n";
// Each of these three picks an entry of the method menu that SOLVE opens. Tasks whose file starts
// with 0, as several below do, take SOLVE alone: with no crash data the program goes straight to
// the critical path result.
const std::string BY_CRITICAL_PATH = SOLVE + "text 1\nEnter\n";
const std::string BY_TIME = SOLVE + "text 2\nEnter\n";
const std::string BY_COST = SOLVE + "text 3\nEnter\n";
// Every script ends with QUIT so that the program leaves the main menu by itself. Each test then
// asserts an exit code of 0 before reading any output.
const std::string QUIT = "Esc\n";

// Lists example task files to copy into the run's directory. ASavedTaskLoadsBackTheSame reads the
// same example from source_dir() + "/examples" to compare bytes.
RunOptions with_examples(std::vector<std::string> names) {
    RunOptions o;
    o.copy_from_examples = std::move(names);
    return o;
}

// Puts one task file with exactly these bytes into the run. As the tests use it, the layout is: a
// crash-data flag (0 or 1), the event count, the activity count, then one row per activity with
// from-event, to-event, normal time, shortest time, normal cost and crash cost. For example, "1 2
// 4 2 10 16" gives a reduction of up to 2 at (16 - 10) / 2 = 3 a unit.
RunOptions with_file(const std::string &name, const std::string &bytes) {
    RunOptions o;
    o.files[name] = bytes;
    return o;
}

// Only the end of the match is anchored: the text must be followed by CRLF, while anything may
// stand before it on the same line. The trace and log files are therefore expected to use CRLF
// line ends.
bool has_line(const std::string &text, const std::string &line) {
    return text.find(line + "\r\n") != std::string::npos;
}

// One solved example: its file name, the keys after LOAD, the duration line, every row of the
// results table, and the first row of the echoed input table.
struct ExampleCase {
    const char *file;
    std::string script;
    std::string project_line;
    std::vector<std::string> rows;  // the result table, in entry order
    std::string input_line;         // the first row of the input data
};

// Each example is solved by the critical path method and checked in the trace file. In the
// expected rows the columns are: activity, duration, earliest start and finish, latest start and
// finish, slack, and critical or not. For BUDOWA's activity 2 these are 6, 0, 6, 1, 7, giving a
// slack of 7 - 6 = 1 and "Nie".
TEST(CpmText, ExamplesByTheCriticalPathMethod) {
    const ExampleCase cases[] = {
        // 1-2-3-5: 4 + 3 + 7 = 14; every other activity has 1 to spare.
        {"BUDOWA.Z71", BY_CRITICAL_PATH + "snap table\nEnter\n",
         "│               Czas trwania przedsięwzięcia:      14.0                      │"_mz,
         {"│  1       4.0       0.0         4.0         0.0         4.0       0.0  Tak  │"_mz,
          "│  2       6.0       0.0         6.0         1.0         7.0       1.0  Nie  │"_mz,
          "│  3       3.0       4.0         7.0         4.0         7.0       0.0  Tak  │"_mz,
          "│  4       5.0       4.0         9.0         5.0        10.0       1.0  Nie  │"_mz,
          "│  5       2.0       7.0         9.0         8.0        10.0       1.0  Nie  │"_mz,
          "│  6       7.0       7.0        14.0         7.0        14.0       0.0  Tak  │"_mz,
          "│  7       4.0       9.0        13.0        10.0        14.0       1.0  Nie  │"_mz},
         "│      1            1          2              4.0  │"_mz},
        // 1-2-4-7 and 1-3-4-7, both 13.
        {"REMONT.Z71", SOLVE + "snap table\nEnter\n",
         "│               Czas trwania przedsięwzięcia:      13.0                      │"_mz,
         {"│  1       3.0       0.0         3.0         0.0         3.0       0.0  Tak  │"_mz,
          "│  2       2.0       0.0         2.0         0.0         2.0       0.0  Tak  │"_mz,
          "│  3       4.0       3.0         7.0         3.0         7.0       0.0  Tak  │"_mz,
          "│  4       5.0       2.0         7.0         2.0         7.0       0.0  Tak  │"_mz,
          "│  5       6.0       2.0         8.0         3.0         9.0       1.0  Nie  │"_mz,
          "│  6       2.0       7.0         9.0         8.0        10.0       1.0  Nie  │"_mz,
          "│  7       1.0       8.0         9.0         9.0        10.0       1.0  Nie  │"_mz,
          "│  8       6.0       7.0        13.0         7.0        13.0       0.0  Tak  │"_mz,
          "│  9       3.0       9.0        12.0        10.0        13.0       1.0  Nie  │"_mz,
          "│ 10       4.0       8.0        12.0         9.0        13.0       1.0  Nie  │"_mz},
         "│      1            1          2              3.0  │"_mz},
        // 1-2-5-9-10: 2.5 + 6 + 6.5 + 3.5 = 18.5.
        {"PROJEKT.Z71", BY_CRITICAL_PATH + "snap table\nEnter\n",
         "│               Czas trwania przedsięwzięcia:      18.5                      │"_mz,
         {"│  1       2.5       0.0         2.5         0.0         2.5       0.0  Tak  │"_mz,
          "│  2       4.0       0.0         4.0         1.5         5.5       1.5  Nie  │"_mz,
          "│  3       3.0       0.0         3.0         1.5         4.5       1.5  Nie  │"_mz,
          "│  4       6.0       2.5         8.5         2.5         8.5       0.0  Tak  │"_mz,
          "│  5       2.0       4.0         6.0         6.5         8.5       2.5  Nie  │"_mz,
          "│  6       5.5       4.0         9.5         5.5        11.0       1.5  Nie  │"_mz,
          "│  7       4.0       3.0         7.0         7.0        11.0       4.0  Nie  │"_mz,
          "│  8       7.0       3.0        10.0         4.5        11.5       1.5  Nie  │"_mz,
          "│  9       3.0       8.5        11.5        10.5        13.5       2.0  Nie  │"_mz,
          "│ 10       2.5       9.5        12.0        11.0        13.5       1.5  Nie  │"_mz,
          "│ 11       4.0       9.5        13.5        11.0        15.0       1.5  Nie  │"_mz,
          "│ 12       1.5      10.0        11.5        13.5        15.0       3.5  Nie  │"_mz,
          "│ 13       5.0      12.0        17.0        13.5        18.5       1.5  Nie  │"_mz,
          "│ 14       3.5      15.0        18.5        15.0        18.5       0.0  Tak  │"_mz,
          "│ 15       6.5       8.5        15.0         8.5        15.0       0.0  Tak  │"_mz,
          "│ 16       2.0      10.0        12.0        11.5        13.5       1.5  Nie  │"_mz},
         "│      1            1          2              2.5  │"_mz},
    };
    // Each case starts a fresh run, so a failure in one example does not leak files or screen
    // state into the next.
    for (const ExampleCase &c : cases) {
        RunResult r = run_program("cpm_text", LOAD + c.script + QUIT, with_examples({c.file}));
        ASSERT_EQ(0, r.exit_code) << c.file << r.err;
        const std::string trace = r.file("trace.!!!");
        ASSERT_FALSE(trace.empty()) << c.file;
        // The report must end with a form feed, which closes its printed page.
        EXPECT_EQ('\f', trace.back()) << c.file;
        // The trace names the task file on a line of its own, so it shows which file was solved.
        EXPECT_NE(std::string::npos, trace.find(std::string(c.file) + "\r\n")) << c.file;
        EXPECT_TRUE(has_line(trace, "                        Metoda ścieżki krytycznej"_mz)) << c.file;
        EXPECT_TRUE(has_line(trace, c.input_line)) << c.file;
        EXPECT_TRUE(has_line(trace, c.project_line)) << c.file;
        for (const std::string &row : c.rows) EXPECT_TRUE(has_line(trace, row)) << c.file << "\n" << row;
        // The extra-cost line appears only in the time and cost analyses. Its absence shows that
        // the plain method ran, even for BUDOWA and PROJEKT, which carry crash data.
        EXPECT_EQ(std::string::npos, trace.find("Koszt dodatkowy"_mz)) << c.file;
        // The on-screen result table must carry its heading on screen row 2.
        EXPECT_EQ(2, r.snap("table").find_row("Rozwiązanie optymalne")) << c.file;
    }
}

// PROJEKT has 16 activities, one more than the screen list shows at once. The first snap shows the
// top rows with the duration on row 23. Ctrl+End then scrolls so that activity 16 comes into view.
TEST(CpmText, SixteenActivitiesScrollInAList) {
    RunResult r = run_program("cpm_text", LOAD + BY_CRITICAL_PATH + "snap list\nCtrl+End\nsnap end\nEsc\n" + QUIT,
                              with_examples({"PROJEKT.Z71"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // In this list view the columns are separated by spaces instead of box characters, and the
    // total is labelled differently from the report's table.
    ScreenFile list = r.snap("list");
    // 15 rows of the list between rows 6 and 22; activity 16 below them.
    EXPECT_EQ(7, list.find_row("  1         2.5        0.0        2.5        0.0        2.5       0.0 Tak")) << list.dump();
    // Activity 16 must be off screen before the scroll. The -1 result means the row was not found.
    EXPECT_EQ(-1, list.find_row(" 16         2.0"));
    EXPECT_EQ(23, list.find_row("Czas realizacji przedsięwzięcia: 18.5"));
    // After Ctrl+End, activity 16's full row is on screen: start 10.0, finish 12.0, latest 11.5 to
    // 13.5, slack 1.5.
    EXPECT_NE(-1, r.snap("end").find_row(" 16         2.0       10.0       12.0       11.5       13.5       1.5 Nie"));
}

TEST(CpmText, WideNumbersAreReportedAsAList) {
    // A cost of 1000010 makes the common format 9 wide: the results come
    // as a list. 1 -> 2 (4) then 2 -> 3 (3): T = 7, both critical.
    RunResult r = run_program("cpm_text", LOAD + BY_CRITICAL_PATH + "Enter\n" + QUIT,
                              with_file("DUZE.Z71", "1\n3\n2\n1 2 4 2 1000000 1000010\n2 3 3 3 500 500\n"));
    // The single Enter after BY_CRITICAL_PATH leaves the result, whatever form it takes. The
    // checks are made on the trace alone.
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string trace = r.file("trace.!!!");
    // The list form prints one block per activity under a "WYNIKI KOŃCOWE" heading, with labelled
    // lines in place of table columns.
    const std::string first = "WYNIKI KOŃCOWE\r\n\r\n"
                              "Czynność  1\r\n"
                              "-----------\r\n"
                              "Czas realizacji                                4.0\r\n"_mz;
    // Activity 2, 2 -> 3, can start only when 1 -> 2 ends at 4, so it runs 4 to 7. Its latest
    // times are equal to its earliest ones, so it is critical. The project total 7.0 follows its
    // block.
    const std::string second = "Czynność  2\r\n"
                               "-----------\r\n"
                               "Czas realizacji                                3.0\r\n"
                               "Najwcześniejszy moment rozpoczęcia             4.0\r\n"
                               "                       zakończenia             7.0\r\n"
                               "Najpóźniejszy moment rozpoczęcia               4.0\r\n"
                               "                     zakończenia               7.0\r\n"
                               "Czy czynność krytyczna                         Tak\r\n\r\n"
                               "Czas trwania przedsięwzięcia                   7.0\r\n"_mz;
    EXPECT_NE(std::string::npos, trace.find(first)) << trace;
    EXPECT_NE(std::string::npos, trace.find(second)) << trace;
}

TEST(CpmText, AValueWiderThanItsCellIsRoundedToTheDecimalsThatFit) {
    // Nine decimals make 11 characters of a 10-character cell (9 of the
    // slack's): eight decimals (seven) fit, the value rounded to them.
    // 1 -> 2 takes 0.000000004, 2 -> 3 takes 0.005699276: T = 0.005699280.
    // With crash data, 2 -> 3 may lose 0.000699276 for 1: a budget of 0.5
    // buys half of it, 0.000349638, so 2 -> 3 takes 0.005349638 and T =
    // 0.005349642.
    struct Case {
        // These fields hold the case label, printed with each failure.
        const char *what;
        std::string task, script;
        std::string first, second, total;  // the table's rows and its total line
    } cases[] = {
        {"the critical path method", "0\n3\n2\n1 2 0.000000004 0 0 0\n2 3 0.005699276 0 0 0\n",
         SOLVE + "snap table\nEnter\n",
         "  1  0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.0000000 Tak",
         "  2  0.00569928 0.00000000 0.00569928 0.00000000 0.00569928 0.0000000 Tak",
         "Czas realizacji przedsięwzięcia: 0.005699280"},
        {"the time analysis",
         "1\n3\n2\n1 2 0.000000004 0.000000004 0 0\n2 3 0.005699276 0.005 0 1\n",
         BY_TIME + "text 0.5\nEnter\nEnter\nsnap table\nEsc\n",
         "  1  0.00000000 0.00000000 0.00000000 0.00000000 0.00000000 0.0000000 Tak",
         "  2  0.00534964 0.00000000 0.00534964 0.00000000 0.00534964 0.0000000 Tak",
         "Czas realizacji : 0.005349642      Koszt dodatkowy : 0.500000000"},
    };
    // Both cases reuse the name WASKIE.Z71 with different bytes. Every run gets its own files, so
    // the names do not clash.
    for (const Case &c : cases) {
        RunResult r = run_program("cpm_text", LOAD + c.script + QUIT, with_file("WASKIE.Z71", c.task));
        ASSERT_EQ(0, r.exit_code) << c.what << r.err;
        const ScreenFile table = r.snap("table");
        // The table's first row is on screen row 7, the second on row 8, and the total line on row
        // 10. The total is printed with all nine decimals, since it is not confined to a cell.
        EXPECT_EQ(7, table.find_row(c.first)) << c.what << table.dump();
        EXPECT_EQ(8, table.find_row(c.second)) << c.what;
        EXPECT_EQ(10, table.find_row(c.total)) << c.what;
    }
}

TEST(CpmText, ASlackOfOneBesideAThousandMillionIsASlack) {
    // 1-2 and 1-3 take 1000000000, 2-3 takes 1: T = 1000000001 along
    // 1-2-3, and 1-3 may start at 1 or finish at 1000000001: slack 1.
    RunResult r = run_program("cpm_text", LOAD + "text 4\nEnter\nEnter\n" + QUIT,
                              with_file("DUZE.Z71", "0\n3\n3\n 1  2 1000000000 1000000000 0 0 \n"
                                                    " 2  3 1 1 0 0 \n 1  3 1000000000 1000000000 0 0 \n"));
    // The rows in this file carry leading and trailing blanks, which the loader must accept. The
    // script is SOLVE plus one Enter, with no method menu, because the flag is 0.
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string trace = r.file("trace.!!!");
    // Activity 3 is 1 -> 3. It must be reported non-critical, with its latest start at 1.0 rather
    // than equal to its earliest start of 0.0. At 1000000000 the difference of 1 must still count
    // as slack.
    const std::string third = "Czynność  3\r\n"
                              "-----------\r\n"
                              "Czas realizacji                       1000000000.0\r\n"
                              "Najwcześniejszy moment rozpoczęcia             0.0\r\n"
                              "                       zakończenia    1000000000.0\r\n"
                              "Najpóźniejszy moment rozpoczęcia               1.0\r\n"
                              "                     zakończenia      1000000001.0\r\n"
                              "Czy czynność krytyczna                         Nie\r\n\r\n"
                              "Czas trwania przedsięwzięcia          1000000001.0\r\n"_mz;
    // The whole block is matched as one string, so each label, padding and CRLF must be exactly as
    // shown.
    EXPECT_NE(std::string::npos, trace.find(third)) << trace;
    // 1-2 is critical: latest start 0, latest finish 1000000000.
    EXPECT_NE(std::string::npos, trace.find("Najpóźniejszy moment rozpoczęcia               0.0\r\n"
                                            "                     zakończenia      1000000000.0\r\n"
                                            "Czy czynność krytyczna                         Tak\r\n"_mz));
}

TEST(CpmText, ACostAnalysisKeepsASmallReductionOfALargeActivity) {
    // 1-2 may lose all of its 1000000.00 at 1.00 a unit; 1-2-3 takes
    // 1000001.00 against 10.00 for 1-3. The common format has one decimal
    // (no number needs more), so the limit is typed as 1000000.9: 0.1 off
    // 1-2 for 0.1, a reduction of a ten-millionth of its bound.
    const std::string task = "1\n3\n3\n 1  2 1000000.00 0.00 0.00 1000000.00 \n"
                             " 2  3 1.00 1.00 0.00 0.00 \n 1  3 10.00 10.00 0.00 0.00 \n";
    // Activity 1 can give up to 1000000.00 at 1.00 a unit. Cutting 1-2-3 from 1000001.0 to the
    // typed 1000000.9 therefore costs 0.1, while 1-3 at 10 stays far below the limit.
    RunResult r = run_program("cpm_text", LOAD + BY_COST + "text 1000000.9\nsnap lp\nEnter\nsnap table\nEsc\n" + QUIT,
                              with_file("DUZE.Z71", task));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The field ends by itself after its decimal.
    EXPECT_NE(-1, r.snap("lp").find_row("x( 1) =       0.0         y( 1) =       0.1")) << r.snap("lp").dump();
    // The table shows the common one-decimal format, while the log in the file "error" below
    // prints the same values with two decimals.
    const ScreenFile table = r.snap("table");
    EXPECT_NE(-1, table.find_row("Czas realizacji : 1000000.9      Koszt dodatkowy : 0.1")) << table.dump();
    // Activity 1 is now 1000000.0 - 0.1 = 999999.9 long. It runs from 0 to 999999.9 with slack 0,
    // so it is still critical.
    EXPECT_NE(-1, table.find_row("1    999999.9        0.0   999999.9        0.0   999999.9       0.0 Tak"));
    EXPECT_TRUE(has_line(r.file("error"), "Czas realizacji: 1000000.90  Koszt dodatkowy:    0.10")) << r.file("error");
}

TEST(CpmText, TheCostAnalysisOfTheHouse) {
    // t = 12: both 1-2 and 3-5 one unit shorter, 3 each; all paths are
    // then 12 long and every activity is critical.
    RunResult r = run_program("cpm_text",
                              LOAD + BY_COST + "snap prompt\ntext 12\nEnter\nsnap lp\nEnter\nsnap table\nEsc\n" + QUIT,
                              with_examples({"BUDOWA.Z71"}));
    // One run checks four outputs: the prompt, the LP screen, the result table, and both the trace
    // and the log file.
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile prompt = r.snap("prompt");
    // The prompt takes the last two screen rows: the question on row 22 and the allowed range on
    // row 23. Here 14.0 is the normal duration and 9.0 the fully shortened one.
    EXPECT_EQ(22, prompt.find_row("Podaj ograniczenie na czas trwania przedsięwzięcia")) << prompt.dump();
    EXPECT_EQ(23, prompt.find_row("( 9.0 ≤ t ≤ 14.0 )"));

    ScreenFile lp = r.snap("lp");
    // The x value for event 5 equals the limit 12. The y values 1.0 for activities 1 and 6 are the
    // one-unit reductions, each at a unit cost of 3, so the extra cost is 1 * 3 + 1 * 3 = 6.
    EXPECT_NE(-1, lp.find_row("x( 5) =    12.0          y( 5) =     0.0")) << lp.dump();
    EXPECT_NE(-1, lp.find_row("x( 1) =     0.0          y( 1) =     1.0"));
    EXPECT_NE(-1, lp.find_row("y( 6) =     1.0"));
    EXPECT_NE(-1, r.snap("table").find_row("Czas realizacji : 12.0      Koszt dodatkowy : 6.0"));

    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(has_line(trace, "                             Analiza kosztowa"));
    // The trace's input table for an analysis has four number columns. For activity 1 they are the
    // normal time 4, the shortest time 2, and the costs 10 and 16.
    EXPECT_TRUE(has_line(trace, "│  1       1      2            4.0           2.0          10.0          16.0 │"_mz));
    // Activity 1 has been shortened from 4 to 3. Activity 6 (below) has gone from 7 to 6 and now
    // runs 6 to 12 with no slack.
    EXPECT_TRUE(has_line(trace, "│  1       3.0       0.0         3.0         0.0         3.0       0.0  Tak  │"_mz));
    EXPECT_TRUE(has_line(trace, "│  6       6.0       6.0        12.0         6.0        12.0       0.0  Tak  │"_mz));
    EXPECT_TRUE(has_line(trace, "│  7       4.0       8.0        12.0         8.0        12.0       0.0  Tak  │"_mz));
    EXPECT_TRUE(has_line(trace, "│               Czas trwania przedsięwzięcia:      12.0                      │"_mz));
    EXPECT_TRUE(has_line(trace, "│                            Koszt dodatkowy:       6.0                      │"_mz));

    const std::string log = r.file("error");
    EXPECT_TRUE(has_line(log, "Zagadnienie CRASH - minimalizacji kosztu")) << log;
    // The log adds two derived columns: the largest reduction, 4.00 - 2.00 = 2.00, and the unit
    // cost, (16.00 - 10.00) / 2.00 = 3.00.
    EXPECT_TRUE(has_line(log, "  1      1      2      4.00    2.00   10.00   16.00    2.00    3.00"));
    // Activity 3 has equal times and equal costs, so both derived columns are 0.00: it cannot be
    // shortened.
    EXPECT_TRUE(has_line(log, "  3      2      3      3.00    3.00   15.00   15.00    0.00    0.00"));
    EXPECT_TRUE(has_line(log, "Ograniczenie czasu:   12.00"));
    // In this log section the columns are activity 6, its shortened duration 6.00, its start and
    // finish 6.00 and 12.00, then its latest start 6.00 and finish 12.00.
    EXPECT_TRUE(has_line(log, "  6     6.00    6.00     12.00     6.00      12.00"));
    EXPECT_TRUE(has_line(log, "Czas realizacji:   12.00  Koszt dodatkowy:    6.00"));
}

TEST(CpmText, TheTimeAnalysisOfTheHouse) {
    // Full shortening costs 27 (9 days). With 12: at 11 days the cheapest
    // shortening costs 10, at 10 days 15, so 12 buys 11 - 2/5 = 10.6.
    RunResult r = run_program("cpm_text",
                              LOAD + BY_TIME + "snap prompt\ntext 12\nEnter\nEnter\nsnap table\nEsc\n" + QUIT,
                              with_examples({"BUDOWA.Z71"}));
    // In the time analysis the budget is typed instead of the time, and one more Enter is needed
    // before the table than in the cost analysis.
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile prompt = r.snap("prompt");
    EXPECT_EQ(22, prompt.find_row("Podaj ograniczenie na koszt dodatkowy")) << prompt.dump();
    // The upper bound 27.0 is the cost of shortening every activity as far as it goes, which
    // brings the house down to 9.
    EXPECT_EQ(23, prompt.find_row("( 0.0 ≤ k ≤ 27.0 )"));
    // 12 - 10 = 2 is spent in the stretch from 11 to 10 days, where a day costs 15 - 10 = 5, so
    // the duration drops by 2 / 5 = 0.4 from 11 and ends at 10.6.
    EXPECT_NE(-1, r.snap("table").find_row("Czas realizacji : 10.6      Koszt dodatkowy : 12.0"));

    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(has_line(trace, "                             Analiza czasowa"));
    EXPECT_TRUE(has_line(trace, "│               Czas trwania przedsięwzięcia:      10.6                      │"_mz));
    EXPECT_TRUE(has_line(trace, "│                            Koszt dodatkowy:      12.0                      │"_mz));
    const std::string log = r.file("error");
    EXPECT_TRUE(has_line(log, "Zagadnienie CRASH - minimalizacji czasu")) << log;
    EXPECT_TRUE(has_line(log, "Sieć czynności:"_mz));
    EXPECT_TRUE(has_line(log, "Rozwiązanie:"_mz));
    EXPECT_TRUE(has_line(log, "Ograniczenie kosztu dodatkowego:   12.00"));
    EXPECT_TRUE(has_line(log, "Czas realizacji:   10.60  Koszt dodatkowy:   12.00"));
}

TEST(CpmText, AnalysesOfTheSixteenActivities) {
    // Only 2-5 can shorten 1-2-5-9-10 (4 a unit); below 17, 1-3-6-9-10
    // needs 1-3 (6) and 1-4-7-8-10 needs 8-10 (2): 16.5 costs 8 + 4 = 12.
    struct Case {
        // Each case holds the keys after LOAD, the log's last line, and the range shown on prompt
        // row 23.
        std::string script;
        std::string listing;  // the last line of the listing
        std::string range;
    } cases[] = {
        {BY_COST + "snap prompt\ntext 17\nEnter\nEsc\n", "Czas realizacji:   17.00  Koszt dodatkowy:    6.00",
         "( 16.5 ≤ t ≤ 18.5 )"},
        // 4 (18.5 - t) + 8 (17 - t) = 10 at t = 200 / 12.
        {BY_TIME + "snap prompt\ntext 10\nEnter\nEsc\n", "Czas realizacji:   16.67  Koszt dodatkowy:   10.00",
         "( 0.0 ≤ k ≤ 12.0 )"},
    };
    // Only the log and the prompt are checked. Each script ends with Esc, which leaves the table,
    // so the table itself is not inspected.
    for (const Case &c : cases) {
        RunResult r = run_program("cpm_text", LOAD + c.script + QUIT, with_examples({"PROJEKT.Z71"}));
        ASSERT_EQ(0, r.exit_code) << r.err;
        // For the first case, cutting to 17 costs 4 * (18.5 - 17) = 6.00. For the second, 200 / 12
        // prints as 16.67.
        EXPECT_TRUE(has_line(r.file("error"), c.listing)) << r.file("error");
        // Both ranges come from the same limit: 16.5 is the shortest reachable time, and 12.0 is
        // its cost, 4 * 2 + 8 * 0.5.
        EXPECT_EQ(23, r.snap("prompt").find_row(c.range)) << r.snap("prompt").dump();
    }
}

TEST(CpmText, TheLimitsShownCanBeTyped) {
    // 2.1 + 8.2 and 1.1 + 6.2 are 10.3 and 7.3, which sums of binary
    // fractions miss by a hair on either side.
    const std::string task = "1\n3\n2\n1 2 2.1 1.1 10 15\n2 3 8.2 6.2 20 24\n";
    // Each case holds the keys after LOAD and the line the log must end with.
    struct Case {
        std::string script;
        std::string listing;
    } cases[] = {
        {BY_COST + "snap prompt\ntext 7.3\nEsc\n", "Czas realizacji:    7.30  Koszt dodatkowy:    9.00"},
        {BY_COST + "text 10.3\nEsc\n", "Czas realizacji:   10.30  Koszt dodatkowy:    0.00"},
        {BY_TIME + "text 9\nEnter\nEsc\n", "Czas realizacji:    7.30  Koszt dodatkowy:    9.00"},
    };
    // All three scripts type a bound exactly as the prompt shows it. Each must be accepted and
    // solved, not refused as out of range.
    for (const Case &c : cases) {
        RunResult r = run_program("cpm_text", LOAD + c.script + QUIT, with_file("GRANICE.Z71", task));
        ASSERT_EQ(0, r.exit_code) << c.script << r.err;
        // At 7.3 both activities are fully shortened, costing (15 - 10) + (24 - 20) = 9. At 10.3
        // nothing is shortened. A budget of 9 buys everything, so it gives 7.3 again.
        EXPECT_TRUE(has_line(r.file("error"), c.listing)) << r.file("error");
    }
    // This extra run repeats the first script only to read the range that its prompt snap caught.
    RunResult r = run_program("cpm_text", LOAD + cases[0].script + QUIT, with_file("GRANICE.Z71", task));
    EXPECT_EQ(23, r.snap("prompt").find_row("( 7.3 ≤ t ≤ 10.3 )")) << r.snap("prompt").dump();
}

TEST(CpmText, ASavedTaskLoadsBackTheSame) {
    // Edit without changes (kind and count kept, End leaves the table),
    // save as KOPIA, load KOPIA (second in the picker) and solve it.
    const std::string edit = "text 3\nEnter\nEnter\nEnter\nEnd\ntext KOPIA\nEnter\n";
    // The picker lists KOPIA second, so Right moves to it. The snap "copy" is taken before the
    // shown task is confirmed.
    const std::string load_copy = "text 2\nEnter\nRight\nEnter\nsnap copy\nEnter\n";
    RunResult r = run_program("cpm_text", LOAD + edit + load_copy + BY_CRITICAL_PATH + "Enter\n" + QUIT,
                              with_examples({"BUDOWA.Z71"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The saved copy must match the example byte for byte. This covers the number formats and line
    // ends written back on save.
    const std::string original = read_file(source_dir() + "/examples/BUDOWA.Z71");
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(original, r.file("KOPIA.Z71"));
    // The snap taken while KOPIA is picked must show its name, padded to 12 characters, at this
    // place on the top row.
    EXPECT_EQ("   KOPIA.Z71", r.snap("copy").text(0, 62, 12));
    const std::string trace = r.file("trace.!!!");
    EXPECT_NE(std::string::npos, trace.find("KOPIA.Z71\r\n"));
    EXPECT_TRUE(has_line(trace, "│               Czas trwania przedsięwzięcia:      14.0                      │"_mz));
}

TEST(CpmText, ATaskEnteredInTheTable) {
    // No crash data; 3 events: 1 -> 2 for 4, 2 -> 3 for 5; Enter on the
    // empty third row ends the table.
    const std::string entry = "text 1\nEnter\nRight\nEnter\ntext 3\nEnter\n"
                              "text 1\nEnter\ntext 2\nEnter\ntext 4\nEnter\n"
                              "text 2\nEnter\ntext 3\nEnter\ntext 5\nEnter\nsnap table\nEnter\n"
                              "text LANCUCH\nEnter\n";
    // No LOAD is needed: the task is typed in fresh, saved as LANCUCH, and then solved with SOLVE
    // plus Enter, since it has no crash data.
    RunResult r = run_program("cpm_text", entry + SOLVE + "Enter\n" + QUIT);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile table = r.snap("table");
    EXPECT_EQ(7, table.find_row("│        Numer          Zdarzenie        Zdarzenie             Czas            │"))
        << table.dump();
    // The entry table puts its first activity on screen row 10, three rows below its header on row
    // 7.
    EXPECT_EQ(10, table.find_row("│          1                 1                2                  4.0           │"));
    // The saved file has flag 0, 3 events and 2 activities. Each row is written with one decimal
    // and zeros in the crash columns that were never entered.
    EXPECT_EQ("0\r\n3\r\n2\r\n"
              " 1  2     4.0     0.0     0.0     0.0 \r\n"
              " 2  3     5.0     0.0     0.0     0.0 \r\n",
              r.file("LANCUCH.Z71"));
    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(has_line(trace, "│      2            2          3              5.0  │"_mz));
    // The duration is 4 + 5 = 9: 2 -> 3 can start only when 1 -> 2 ends.
    EXPECT_TRUE(has_line(trace, "│               Czas trwania przedsięwzięcia:       9.0                      │"_mz));
}

TEST(CpmText, ACycleIsRefusedAtEntry) {
    // 1 -> 2 -> 3 -> 4 -> 2 and 4 -> 5: one start and one end event, and
    // a loop between them.
    std::string entry = "text 1\nEnter\nRight\nEnter\ntext 5\nEnter\n";
    // Each pair is read as two one-digit events at positions 0 and 2, and each activity gets time
    // 1. Digits above 9 would not be built correctly this way.
    for (const char *row : {"1 2", "2 3", "3 4", "4 2", "4 5"})
        entry += std::string("text ") + row[0] + "\nEnter\ntext " + row[2] + "\nEnter\ntext 1\nEnter\n";
    // Enter on the empty sixth row ends the table and starts the check. Enter then clears the
    // refusal, and Esc goes back to the main menu.
    RunResult r = run_program("cpm_text", entry + "Enter\nsnap refused\nEnter\nEsc\nsnap menu\n" + QUIT);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile refused = r.snap("refused");
    EXPECT_EQ(23, refused.find_row("Czynności tworzą cykl przechodzący przez zdarzenie")) << refused.dump();
    // The main menu's title on row 1 shows that the refusal returned there.
    EXPECT_EQ(1, r.snap("menu").find_row("Funkcje programu"));
    // Nothing is expected to be written under ZADANIE.Z71 once the task is refused.
    EXPECT_EQ("", r.file("ZADANIE.Z71"));
}

TEST(CpmText, FaultyTaskFilesAreRefused) {
    struct Case {
        const char *what;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"a cycle", "0\n5\n5\n1 2 1 0 0 0\n2 3 1 0 0 0\n3 4 1 0 0 0\n4 2 1 0 0 0\n4 5 1 0 0 0\n",
         "Czynności tworzą cykl przechodzący przez zdarzenie"},
        {"a negative time", "1\n3\n2\n1 2 4 -1 10 12\n2 3 1 1 0 0\n", "Błędne dane w pliku"},
        {"21 events", "0\n21\n1\n1 2 1 0 0 0\n", "Błędne dane w pliku"},
        {"an early end", "0\n3\n2\n1 2 1 0 0 0\n", "Błąd odczytu pliku"},
    };
    // Each bad file goes through the same keys. The picker selects the file, and there is no task
    // to confirm after a refusal, so one Enter fewer than LOAD.
    for (const Case &c : cases) {
        // After the refusal, SOLVE is tried to show that no partial task was kept.
        RunResult r = run_program("cpm_text", "text 2\nEnter\nEnter\nsnap refused\nEnter\n" + SOLVE + "snap solve\nEnter\n" + QUIT,
                                  with_file("ZLE.Z71", c.bytes));
        ASSERT_EQ(0, r.exit_code) << c.what << r.err;
        EXPECT_EQ(23, r.snap("refused").find_row(c.message)) << c.what << r.snap("refused").dump();
        // Nothing was loaded, so nothing can be solved.
        EXPECT_EQ(23, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << c.what;
    }
}

TEST(CpmText, TheReportShowsTheEventsAsEntered) {
    // 3 -> 1 (2), 1 -> 2 (1), 3 -> 2 (4): the program works on 3, 1, 2 as
    // 1, 2, 3 but reports the numbers typed. T = max(2 + 1, 4) = 4.
    RunResult r = run_program("cpm_text", LOAD + SOLVE + "Enter\n" + QUIT,
                              with_file("ODWROT.Z71", "0\n3\n3\n3 1 2 0 0 0\n1 2 1 0 0 0\n3 2 4 0 0 0\n"));
    // The file lists 3 -> 1 first, so event 3 is the start, and the events are renumbered
    // internally.
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string trace = r.file("trace.!!!");
    // The echoed input keeps the typed event numbers 3 and 1 rather than the internal 1 and 2.
    EXPECT_TRUE(has_line(trace, "│      1            3          1              2.0  │"_mz));
    EXPECT_TRUE(has_line(trace, "│      3            3          2              4.0  │"_mz));
    // Activity 1 (3 -> 1, time 2) can end as late as 3, because 1 -> 2 then finishes at 4. That
    // gives a slack of 1. Activity 3 (3 -> 2, time 4) is the critical one.
    EXPECT_TRUE(has_line(trace, "│  1       2.0       0.0         2.0         1.0         3.0       1.0  Nie  │"_mz));
    EXPECT_TRUE(has_line(trace, "│  3       4.0       0.0         4.0         0.0         4.0       0.0  Tak  │"_mz));
}

TEST(CpmText, GivingUpLeavesTheTaskUnsolved) {
    // BUDOWA has crash data, so SOLVE opens the method menu. The keys 4 and 5 that follow run none
    // of the three methods.
    RunResult r = run_program("cpm_text", LOAD + SOLVE + "text 4\nEnter\ntext 5\nEnter\nsnap browse\nEnter\n" + QUIT,
                              with_examples({"BUDOWA.Z71"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // Browsing the result afterwards must report that the task is not yet solved.
    EXPECT_EQ(23, r.snap("browse").find_row("Zadanie nie zostało jeszcze rozwiązane")) << r.snap("browse").dump();
}

}  // namespace
