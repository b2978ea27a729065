// The text programs keep every digit of a task's numbers: a number typed
// into a table that the common print format could not show whole, itself
// or beside the others, is refused with a message; a typed task saved and
// loaded back is the same task; a task file whose numbers need more than
// 13 characters printed is refused, and one whose numbers are all below 1
// is shown with every digit.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.": the picker offers the one task file there, Enter takes
// it, and a key leaves the task shown read-only.
std::string load(const std::string &snap) { return "text 2\nEnter\nEnter\nsnap " + snap + "\nEnter\n"; }

// The refusal: its message on the bottom box, then a key that leaves it.
std::string refused(const std::string &snap) { return "snap " + snap + "\nEnter\n"; }

std::string told(int places, int decimals) {
    return "Za dużo cyfr: miejsc całkowitych: " + std::to_string(places) +
           ", po przecinku najwyżej: " + std::to_string(decimals);
}

TEST(WholeNumbers, MaximumFlowRefusesACapacityWithMoreDecimalsThanFit) {
    // Two nodes, one edge. The format of a new task has 5 integer places:
    // 0.00000001 would need 8 decimals beside them, 7 fit. The cell keeps
    // its 0; 0.0000001 fits and is the whole flow.
    const std::string keys = "text 1\nEnter\ntext 2\nEnter\ntext 1\nEnter\ntext 2\nEnter\n"
                             "text 0.00000001\nEnter\n" + refused("refused") + "snap kept\n" +
                             "text 0.0000001\nEnter\ntext 0\nEnter\nEnter\n"  // the name offered
                             "text 4\nEnter\nsnap result\nEnter\n" + load("loaded") +
                             "text 4\nEnter\nsnap again\nEnter\nEsc\n";
    RunResult r = run_program("maxflow_text", keys);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row(told(5, 7))) << r.snap("refused").dump();
    // Row 8: the edge with both capacities still 0.
    EXPECT_TRUE(has(r.snap("kept").text(8, 0, 80), " 2            0.0             0.0 ")) << r.snap("kept").dump();
    EXPECT_EQ(-1, r.snap("kept").find_row("Za dużo cyfr"));

    EXPECT_EQ("2\r\n1\r\n 1  2 0.0000001 0.0000000 \r\n", r.file("ZADANIE.Z83"));
    EXPECT_NE(-1, r.snap("loaded").find_row(" 2       0.0000001       0.0000000 ")) << r.snap("loaded").dump();
    for (const char *snap : {"result", "again"}) {
        const ScreenFile s = r.snap(snap);
        EXPECT_NE(-1, s.find_row("Maksymalny przepływ:                        0.0000001")) << snap << s.dump();
    }
    EXPECT_TRUE(has(r.file("trace.!!!"), "Maksymalny przepływ: 0.0000001 "_mz));
}

TEST(WholeNumbers, CriticalPathProgramsRefuseATimeWithMoreDecimalsThanFit) {
    // Two events, one activity; its first time typed as 0.00000001 (5
    // integer places and 7 decimals fit), then the times that fit. Enter on
    // the last cell ends the table; the name offered is taken.
    struct Case {
        const char *program;
        std::string before, after;
        int kept_row;
        const char *kept;  // the activity's row with the cell as it was
        const char *file, *saved;
    } cases[] = {
        {"cpm_text", "text 1\nEnter\nRight\nEnter\ntext 2\nEnter\ntext 1\nEnter\ntext 2\nEnter\n",
         "text 0.0000001\nEnter\nEnter\n", 10, " 2                  0.0 ", "ZADANIE.Z71",
         "0\r\n2\r\n1\r\n 1  2 0.0000001 0.0000000 0.0000000 0.0000000 \r\n"},
        {"pert_text", "text 1\nEnter\ntext 2\nEnter\ntext 1\nEnter\ntext 2\nEnter\n",
         "text 0.0000001\nEnter\ntext 0.0000002\nEnter\ntext 0.0000003\nEnter\nEnter\n", 9,
         " 2           0.0            0.0            0.0 ", "ZADANIE.Z73",
         "2\r\n1\r\n 1  2 0.0000001 0.0000002 0.0000003 \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        const std::string keys = c.before + "text 0.00000001\nEnter\n" + refused("refused") + "snap kept\n" + c.after +
                                 load("loaded") + "Esc\n";
        RunResult r = run_program(c.program, keys);
        EXPECT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_EQ(23, r.snap("refused").find_row(told(5, 7))) << r.snap("refused").dump();
        EXPECT_TRUE(has(r.snap("kept").text(c.kept_row, 0, 80), c.kept)) << r.snap("kept").dump();
        EXPECT_EQ(c.saved, r.file(c.file));
        EXPECT_NE(-1, r.snap("loaded").find_row("0.0000001")) << r.snap("loaded").dump();
    }
}

TEST(WholeNumbers, QuadraticProgrammingRefusesALinearCoefficientWithMoreDecimalsThanFit) {
    // m = n = 1: C = 1, p typed 0.12345678 (refused: 5 places and 7
    // decimals fit), then 0.1234567; A = 1, b = 1. By hand: max px - x²
    // at x = p / 2 = 0.06172835, the value p² / 4 = 0.0038103891...; the
    // format is 9 wide, so the task is solved finally.
    const std::string keys = "text 1\nEnter\ntext 1\nEnter\ntext 1\nEnter\ntext 1\nEnter\n"
                             "text 0.12345678\nEnter\n" + refused("refused") + "snap kept\n" +
                             "text 0.1234567\nEnter\ntext 1\nEnter\ntext 1\nEnter\nEnter\n"
                             "text 4\nEnter\nEnter\nsnap result\nEnter\n" + load("loaded") +
                             "text 4\nEnter\nEnter\nsnap again\nEnter\nEsc\n";
    RunResult r = run_program("quadprog", keys);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row(told(5, 7))) << r.snap("refused").dump();
    // C = 1 typed, p still 0.
    EXPECT_TRUE(has(r.snap("kept").text(10, 0, 80), "│     1.0                                                  0.0 "))
        << r.snap("kept").dump();

    EXPECT_EQ("1 1\r\n 0.1234567\r\n 1.0000000\r\n 1.0000000\r\n 1.0000000\r\n", r.file("ZADANIE.Z60"));
    EXPECT_NE(-1, r.snap("loaded").find_row("0.1234567")) << r.snap("loaded").dump();
    for (const char *snap : {"result", "again"}) {
        const ScreenFile s = r.snap(snap);
        EXPECT_NE(-1, s.find_row("x( 1)                   0.0617")) << snap << s.dump();
        EXPECT_NE(-1, s.find_row("Wartość funkcji celu:           0.0038")) << snap;
    }
    EXPECT_TRUE(has(r.file("trace.!!!"), "0.1234567"));
}

TEST(WholeNumbers, TheSubstituteTableRefusesAnAnswerThatWouldCutTheTask) {
    // The task's numbers hold 2 decimals; the solve gives its step screens
    // 8 places: 5 integer places and 2 decimals. 12345678 in the first cost
    // cell (typing ends at the cell's 8 characters) widens them to 11; an
    // answer of 11 integer places in the third cell would leave 1 decimal,
    // and the task shown on F2 would lose its last digit.
    RunOptions o;
    o.files["DWA.Z60"] = "2 1\n 9999.99 6.00\n 1234.56 0.00\n 0.00 1.00\n 1.00 1.00\n 2.00\n";
    const std::string counts = "text 3\nEnter\ntext 2\ntext 1\ntext 1\ntext 2\ntext 0\ntext 2\n";
    const std::string keys = "text 2\nEnter\nEnter\nEnter\ntext 4\nEnter\n" + counts +
                             "text 12345678\nEnter\ntext 12345678901\n" + refused("refused") +
                             "snap kept\nF2\nsnap initial\nEnter\nEsc\ntext 4\nEnter\nEsc\n";
    RunResult r = run_program("quadprog", keys, o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row(told(11, 1))) << r.snap("refused").dump();
    EXPECT_TRUE(has(r.snap("kept").rows[7], "│ 12345678.00        0.00        0.00 ")) << r.snap("kept").dump();
    const ScreenFile initial = r.snap("initial");
    EXPECT_TRUE(has(initial.rows[5], "1234.56       0.00")) << initial.dump();
    EXPECT_TRUE(has(initial.rows[5], "9999.99")) << initial.dump();
}

TEST(WholeNumbers, DynamicProgrammingRefusesAValueWithMoreDecimalsThanFit) {
    // MINIMALIZACJA, one stage, one state on either boundary: the decision
    // 1 -> 2 costs 80.00000001 (refused: 5 places and 7 decimals fit), then
    // 80.0000001, which is the objective.
    const std::string keys = "text 1\nEnter\nRight\nEnter\ntext 1\nEnter\ntext 1\nEnter\ntext 1\nEnter\n"
                             "text 1\nEnter\ntext 2\nEnter\ntext 80.00000001\nEnter\n" + refused("refused") +
                             "snap kept\ntext 80.0000001\nEnter\nEnter\n"
                             "text 4\nEnter\nEnter\nsnap result\nEsc\n" + load("loaded") +
                             "text 4\nEnter\nEnter\nsnap again\nEsc\nEsc\n";
    RunResult r = run_program("dynprog_text", keys);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row(told(5, 7))) << r.snap("refused").dump();
    EXPECT_NE(-1, r.snap("kept").find_row("1         1            1           2            0.0 "))
        << r.snap("kept").dump();

    EXPECT_EQ("2\r\n2\r\n1\r\n1\r\n 1  1 \r\n 1  2 80.0000001\r\n", r.file("ZADANIE.Z91"));
    EXPECT_NE(-1, r.snap("loaded").find_row("80.0000001")) << r.snap("loaded").dump();
    for (const char *snap : {"result", "again"}) {
        const ScreenFile s = r.snap(snap);
        EXPECT_NE(-1, s.find_row("Wartość funkcji celu:       80.0000001")) << snap << s.dump();
    }
    EXPECT_TRUE(has(r.file("trace.!!!"), "Wartość funkcji celu: 80.0000001 "_mz));
}

TEST(WholeNumbers, ShortestPathsRefuseAWideLengthThatWouldCutAnotherOne) {
    // 0.12345 is loaded; 12345678 typed into the second edge would leave
    // 4 decimals beside 8 integer places. The second edge keeps its 1 and
    // is then given 2.5: the path to 3 is 2.62345.
    RunOptions o;
    o.files["SIEC.Z81"] = "3\n2\n 1  2 0.12345 \n 2  3 1.0 \n";
    const std::string keys = load("first") + "text 3\nEnter\nEnter\nDown\nRight\nRight\ntext 12345678\nEnter\n" +
                             refused("refused") + "snap kept\ntext 2.5\nEnter\nEnter\nEnter\n"
                             "text 4\nEnter\nsnap result\nEnter\n" + load("loaded") +
                             "text 4\nEnter\nsnap again\nEnter\nEsc\n";
    RunResult r = run_program("shortpath_text", keys, o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row(told(8, 4))) << r.snap("refused").dump();
    const ScreenFile kept = r.snap("kept");
    // Rows 8 and 9: the two edges, lengths in the loaded format.
    EXPECT_EQ("0.12345", kept.text(8, 55, 7)) << kept.dump();
    EXPECT_EQ("1.00000", kept.text(9, 55, 7));

    EXPECT_EQ("3\r\n2\r\n 1  2 0.12345 \r\n 2  3 2.50000 \r\n", r.file("SIEC.Z81"));
    EXPECT_EQ("0.12345", r.snap("loaded").text(8, 55, 7)) << r.snap("loaded").dump();
    for (const char *snap : {"result", "again"}) {
        const ScreenFile s = r.snap(snap);
        EXPECT_NE(-1, s.find_row("1-2                                   0.12345")) << snap << s.dump();
        EXPECT_NE(-1, s.find_row("1-2-3                                 2.62345")) << snap;
    }
}

// The task files of the six programs, each with the number `x` where a
// real belongs; the task's other reals are below 1, so that no integer
// place of theirs widens the format.
struct TaskKind {
    const char *program, *file;
    std::string (*content)(const std::string &x);
};
const TaskKind KINDS[] = {
    {"cpm_text", "ZADANIE.Z71", [](const std::string &x) { return "0\n2\n1\n1 2 " + x + " 0 0 0\n"; }},
    {"pert_text", "ZADANIE.Z73", [](const std::string &x) { return "2\n1\n 1  2 " + x + " .5 .5\n"; }},
    {"maxflow_text", "ZADANIE.Z83", [](const std::string &x) { return "2\n1\n 1  2 " + x + " 0.5\n"; }},
    {"spantree_text", "ZADANIE.Z81", [](const std::string &x) { return "2\n1\n 1  2 " + x + "\n"; }},
    {"dynprog_text", "ZADANIE.Z91", [](const std::string &x) { return "1\n2\n1\n1\n 1  1 \n 1  2 " + x + "\n"; }},
    {"quadprog", "ZADANIE.Z60", [](const std::string &x) { return "1 1\n " + x + "\n .5\n .5\n .5\n"; }},
};

TEST(WholeNumbers, AFileWhoseNumberPrintsWiderThanThirteenIsRefused) {
    // ".123456789012" is 13 characters, but the programs show and write it
    // "0.123456789012": 14, which no cell shows and no task file holds.
    for (const TaskKind &k : KINDS) {
        SCOPED_TRACE(k.program);
        RunOptions o;
        o.files[k.file] = k.content(".123456789012");
        const std::string keys = "text 2\nEnter\nEnter\nsnap told\nEnter\ntext 4\nEnter\nsnap solve\nEnter\nEsc\n";
        RunResult r = run_program(k.program, keys, o);
        EXPECT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_EQ(23, r.snap("told").find_row("Błędne dane w pliku")) << r.snap("told").dump();
        // Nothing was loaded.
        EXPECT_EQ(23, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << r.snap("solve").dump();
    }
}

TEST(WholeNumbers, AFileOfNumbersBelowOneIsShownWithEveryDigit) {
    // 0.1234567 is written with 9 characters: one integer place though its
    // token has none before the point.
    for (const TaskKind &k : KINDS) {
        SCOPED_TRACE(k.program);
        RunOptions o;
        o.files[k.file] = k.content("0.1234567");
        RunResult r = run_program(k.program, load("loaded") + "Esc\n", o);
        EXPECT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_NE(-1, r.snap("loaded").find_row("0.1234567")) << r.snap("loaded").dump();
    }
}

}  // namespace
