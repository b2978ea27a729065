// The quadratic-programming program driven headless: tasks from examples/
// solved in the final, automatic and conversational modes, the reports
// they leave, and the entry of a new task.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2." and the only file offered, then the task shown as read.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\n";
const std::string SOLVE = "text 4\nEnter\n";
// Esc at the first step opens the solve-mode menu; its items start with
// their numbers.
std::string switch_to(char mode) { return std::string("Esc\ntext ") + mode + "\nEnter\n"; }
const std::string QUIT = "snap menu\nEsc\n";

std::string repeat(const std::string &keys, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += keys;
    return s;
}

RunOptions with_examples(std::vector<std::string> names) {
    RunOptions o;
    o.copy_from_examples = std::move(names);
    return o;
}

int count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool ends_with_one_form_feed(const std::string &report) {
    return !report.empty() && report.back() == '\f' && std::count(report.begin(), report.end(), '\f') == 1;
}

// WOLFE1: max 4x1 + 6x2 - x1² - x2², x1 + x2 <= 2. By hand (Kuhn-Tucker):
// 4 - 2x1 = y = 6 - 2x2 and x1 + x2 = 2 give x = (0.5, 1.5), y = 3 and the
// value 2 + 9 - 0.25 - 2.25 = 8.5.
const char *const FIRST_RESULT[] = {"   x (1)               0.5000 \r\n", "   x (2)               1.5000 \r\n",
                                    "Wartość funkcji celu: 8.5000\r\n"_mz};

TEST(Quadprog, FinalModeWritesBothReports) {
    RunResult r = run_program("quadprog", LOAD + SOLVE + switch_to('3') + "snap result\nEnter\n" + QUIT,
                              with_examples({"WOLFE1.Z60"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile result = r.snap("result");
    EXPECT_EQ(2, result.find_row("Rozwiązanie optymalne")) << result.dump();
    EXPECT_NE(-1, result.find_row("x (1)                   0.5000"));
    EXPECT_NE(-1, result.find_row("x (2)                   1.5000"));
    EXPECT_NE(-1, result.find_row("Wartość funkcji celu:           8.5000"));

    const std::string full = r.file("trace.!!!");
    const std::string brief = r.file("trace1.!!!");
    for (const std::string *report : {&full, &brief}) {
        EXPECT_TRUE(ends_with_one_form_feed(*report));
        EXPECT_TRUE(has(*report, "                          PROGRAMOWANIE KWADRATOWE\r\n"));
        EXPECT_TRUE(has(*report, "DANE WEJŚCIOWE\r\n"_mz));
        // The solve widened 7 to 8; no decimals: 11 wide with 2. Terms of
        // 18 from position 5 reach 41, one pad of 18 fits before 77 - 11.
        EXPECT_TRUE(
            has(*report, " 1.         1.00*x( 1)        1.00*x( 2)" + std::string(18, ' ') + " <=        2.00\r\n"));
        EXPECT_TRUE(has(*report, "WYNIKI KOŃCOWE\r\n"_mz));
        for (const char *line : FIRST_RESULT) EXPECT_TRUE(has(*report, line)) << line;
    }
    EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE"_mz));
    EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
    // The final mode chosen by the student still records the iterations:
    // three pivots, the fourth iteration optimal.
    EXPECT_TRUE(has(full, "Zadanie zastępcze"_mz));
    EXPECT_EQ(4, count(full, "Iteracja "));
    EXPECT_EQ(3, count(full, "Zmienna usuwana z bazy: "));
    EXPECT_TRUE(has(full, "Rozwiązanie zadania zastępczego"_mz));
    EXPECT_FALSE(has(brief, "Iteracja"));
    EXPECT_FALSE(has(brief, "Rozwiązanie zadania zastępczego"_mz));
}

TEST(Quadprog, AutomaticModeShowsEveryStep) {
    // After the substitute problem: per pivot four screens (optimal?,
    // entering, valid?, leaving), then the optimal iteration's question,
    // the substitute solution's question and the optimal solution.
    const std::string steps =
        "snap optimal1\nEnter\nsnap entering1\nEnter\nsnap valid1\nEnter\nsnap leaving1\nEnter\n" +
        repeat("Enter\n", 8) + "snap optimal4\nEnter\nsnap exists\nEnter\nsnap result\nEnter\n";
    RunResult r = run_program("quadprog", LOAD + SOLVE + switch_to('2') + "snap substitute\nEnter\n" + steps + QUIT,
                              with_examples({"WOLFE1.Z60"}));
    ASSERT_EQ(0, r.exit_code) << r.err;

    ScreenFile substitute = r.snap("substitute");
    EXPECT_EQ("(A)", substitute.text(0, 77, 3));
    EXPECT_NE(-1, substitute.find_row("Formułowanie zadania zastępczego"));
    // Constraint x1 + x2 + x'1 = 2 with x'1 basic; the gradient rows
    // 2x1 + y1 - y'1 + w1 = 4 and 2x2 + y1 - y'2 + w2 = 6.
    EXPECT_NE(-1, substitute.find_row("1. x'(1) │        1        1        1        0        0 │          2"));
    EXPECT_NE(-1, substitute.find_row("2. w (1) │        2        0        0        1       -1 │          4"));
    EXPECT_NE(-1, substitute.find_row("3. w (2) │        0        2        0        1        0 │          6"));

    // First indices: c - z with w1, w2 basic = minus the sum of rows 2, 3.
    ScreenFile optimal1 = r.snap("optimal1");
    EXPECT_NE(-1, optimal1.find_row("Iteracja   1"));
    EXPECT_NE(-1, optimal1.find_row("x (1)               -2.0000"));
    EXPECT_NE(-1, optimal1.find_row("y'(1)                1.0000"));
    EXPECT_NE(-1, optimal1.find_row("w (1) *              0.0000"));
    const int no = optimal1.find_row("Czy rozwiązanie jest optymalne ?");
    ASSERT_NE(-1, no) << optimal1.dump();
    // The right answer, " Nie ", is highlighted: the input attribute.
    EXPECT_EQ(0x71, optimal1.attr(no, 57));
    EXPECT_NE(0x71, optimal1.attr(no, 52));

    // x1 enters; rows 1 and 2 tie at 2/1 = 4/2 and the lower one leaves.
    ScreenFile leaving1 = r.snap("leaving1");
    EXPECT_NE(-1, leaving1.find_row("dla zmiennej x (1)"));
    const int tie = leaving1.find_row("x'(1)           2.0000            1.0000            2.0000");
    ASSERT_NE(-1, tie) << leaving1.dump();
    EXPECT_EQ(0x71, leaving1.attr(tie, 11));
    EXPECT_NE(-1, leaving1.find_row("w (1)           4.0000            2.0000            2.0000"));
    EXPECT_NE(0x71, leaving1.attr(tie + 1, 11));

    EXPECT_NE(-1, r.snap("optimal4").find_row("Iteracja   4"));
    ScreenFile exists = r.snap("exists");
    EXPECT_NE(-1, exists.find_row("x (1) *              0.5000"));
    EXPECT_NE(-1, exists.find_row("y (1) *              3.0000"));
    EXPECT_NE(-1, exists.find_row("Czy istnieje rozwiązanie zadania programowania kwadratowego ?"));
    EXPECT_NE(-1, r.snap("result").find_row("Wartość funkcji celu:           8.5000"));

    const std::string full = r.file("trace.!!!");
    EXPECT_TRUE(has(full, "Zmienna usuwana z bazy: x'(1)\r\n"));
    EXPECT_TRUE(has(full, "Zmienna usuwana z bazy: w (1)\r\n"));
    EXPECT_TRUE(has(full, "Zmienna usuwana z bazy: w (2)\r\n"));
    EXPECT_TRUE(has(full, "Wartość funkcji celu: 8.5000\r\n"_mz));
    EXPECT_EQ(1, r.snap("menu").find_row("Funkcje programu"));
}

// WOLFE2: max -3x1 + 5x2 - 2(x1 + x2)², -x1 <= 4. Substitute problem by
// hand (columns x1 x2 x'1 y1 y'1 y'2 w1 | b):
//   -x1 + x'1 = 4                                  (x'1 basic)
//   -4x1 - 4x2 + y1 + y'1 = 3   (p1 = -3: negated, y'1 basic)
//    4x1 + 4x2 - y'2 + w1 = 5                      (w1 basic)
// Indices: x1 and x2 -4. x1's partner y'1 is basic in a row where x1 has
// -4, so x1 may not enter; x2 enters for w1 (ratio 5/4), which ends the
// method: x = (0, 1.25), value 6.25 - 2 * 1.5625 = 3.125.
TEST(Quadprog, ConversationalStepsRefuseWrongAnswers) {
    const std::string cells = [] {
        const char *values[] = {
            "0", "0", "0", "0", "0", "0", "1",                 // cost row
            "-1", "0", "1", "0", "0", "0", "0", "4",           // row 1
            "-4", "-4", "0", "1", "1", "0", "0", "3",          // row 2
            "4", "4", "0", "0", "0", "-1", "1", "5",           // row 3
        };
        std::string s;
        for (const char *v : values) s += std::string("text ") + v + "\nEnter\n";
        return s;
    }();
    const std::string formulation =
        // m + n: a wrong 4 first; the group counts end their fields by
        // themselves.
        "text 4\nEnter\nsnap wrong_count\nEnter\ntext 3\nEnter\n"
        "text 2\ntext 1\ntext 1\ntext 2\ntext 0\ntext 1\n" +
        cells +
        // Basic variables: x'(1), y'(1), w (1) are columns 3, 5 and 7.
        "Right\nRight\nEnter\n" + repeat("Right\n", 4) + "Enter\n" + repeat("Right\n", 6) + "snap basis3\nEnter\n" +
        "snap formulated\nEnter\n";
    const std::string iteration1 =
        "F2\nsnap initial\nEnter\n"
        "Right\nEnter\n"                       // not optimal: " Nie "
        "snap entering\nEnter\n"               // x (1), first of the two at -4
        "snap blocked\nEnter\nsnap told\nEnter\n"  // " Tak " is wrong: x (1) may not enter
        "Right\nEnter\n"                       // still not optimal
        "snap entering_again\nDown\nEnter\nsnap wrong_entering\nEnter\n"  // x'(1): index 0
        "Enter\n"                              // x (2)
        "Enter\n"                              // " Tak ": it may enter
        "Enter\nsnap wrong_leaving\nEnter\n"   // x'(1) cannot leave
        "Down\nDown\nEnter\n";                 // w (1) leaves
    const std::string end = "snap optimal2\nEnter\nEnter\nsnap result\nEnter\n";
    RunResult r = run_program("quadprog", LOAD + SOLVE + formulation + iteration1 + end + QUIT,
                              with_examples({"WOLFE2.Z60"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();

    const std::string wrong = "Twoja odpowiedź nie jest poprawna";
    EXPECT_EQ(23, r.snap("wrong_count").find_row(wrong)) << r.snap("wrong_count").dump();
    ScreenFile basis3 = r.snap("basis3");
    EXPECT_NE(-1, basis3.find_row("Podaj zmienną bazową dla ograniczenia nr  3"));
    EXPECT_NE(-1, basis3.find_row("1. x'(1)"));
    EXPECT_NE(-1, basis3.find_row("2. y'(1)"));
    EXPECT_NE(-1, r.snap("formulated").find_row("3. w (1)"));

    ScreenFile initial = r.snap("initial");
    EXPECT_NE(-1, initial.find_row("Zadanie początkowe")) << initial.dump();
    EXPECT_NE(-1, initial.find_row("Ograniczenia"));

    ScreenFile entering = r.snap("entering");
    EXPECT_EQ(23, entering.find_row("Wybierz zmienną wprowadzaną do bazy"));
    EXPECT_NE(-1, entering.find_row("x (1)               -4.0000"));

    ScreenFile blocked = r.snap("blocked");
    EXPECT_NE(-1, blocked.find_row("dla zmiennej x (1)"));
    EXPECT_NE(-1, blocked.find_row("y'(1)           3.0000           -4.0000          -"));
    EXPECT_EQ(23, r.snap("told").find_row(wrong));

    // x (1) is barred now: shown in the spare colour, not offered.
    ScreenFile again = r.snap("entering_again");
    const int barred = again.find_row("x (1)               -4.0000");
    ASSERT_NE(-1, barred) << again.dump();
    EXPECT_EQ(0x27, again.attr(barred, 26));
    EXPECT_EQ(23, r.snap("wrong_entering").find_row(wrong));
    EXPECT_EQ(23, r.snap("wrong_leaving").find_row(wrong));

    EXPECT_NE(-1, r.snap("optimal2").find_row("Iteracja   2"));
    ScreenFile result = r.snap("result");
    EXPECT_NE(-1, result.find_row("x (1)                   0.0000")) << result.dump();
    EXPECT_NE(-1, result.find_row("x (2)                   1.2500"));
    EXPECT_NE(-1, result.find_row("Wartość funkcji celu:           3.1250"));

    const std::string full = r.file("trace.!!!");
    EXPECT_TRUE(has(full, "Zmienna x (1) nie może być wprowadzona do bazy\r\n"_mz)) << full;
    EXPECT_EQ(1, count(full, "nie może być wprowadzona"_mz));
    EXPECT_TRUE(has(full, "Zmienna usuwana z bazy: w (1)\r\n"));
    EXPECT_TRUE(has(full, "Wartość funkcji celu: 3.1250\r\n"_mz));
    EXPECT_TRUE(has(r.file("trace1.!!!"), "   x (2)               1.2500 \r\n"));
}

// SZESC: six variables, too many for the step screens. max sum(2j x_j -
// x_j²), sum x <= 12: with x1 = 0 the others are (2j - y)/2 and
// (40 - 5y)/2 = 12 gives y = 3.2 (x1's gradient 2 - 3.2 stays negative);
// value 116 - 38.8 = 77.2.
TEST(Quadprog, ALargeTaskThenASmallOneBothWriteTheShortReport) {
    RunOptions o = with_examples({"SZESC.Z60"});
    RunResult r = run_program("quadprog",
                              LOAD + SOLVE + "snap final_only\nEnter\nsnap large\nEnter\n" +
                                  // " 5." browses at once: one report kind.
                                  "text 5\nEnter\nsnap view\nEsc\n" + QUIT,
                              o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(22, r.snap("final_only").find_row("Zadania nie można rozwiązać w trybie konwersacyjnym."));
    ScreenFile large = r.snap("large");
    EXPECT_NE(-1, large.find_row("x( 6)                   4.4000")) << large.dump();
    EXPECT_NE(-1, large.find_row("Wartość funkcji celu:          77.2000"));
    EXPECT_EQ(1, r.snap("view").find_row("Przeglądanie rozwiązania"));
    const std::string full = r.file("trace.!!!"), brief = r.file("trace1.!!!");
    for (const std::string *report : {&full, &brief}) {
        EXPECT_TRUE(ends_with_one_form_feed(*report));
        EXPECT_TRUE(has(*report, "   x( 1)               0.0000 \r\n"));
        EXPECT_TRUE(has(*report, "   x( 2)               0.4000 \r\n"));
        EXPECT_TRUE(has(*report, "   x( 6)               4.4000 \r\n"));
        EXPECT_TRUE(has(*report, "Wartość funkcji celu: 77.2000\r\n"_mz));
        EXPECT_FALSE(has(*report, "Iteracja"));
        EXPECT_FALSE(has(*report, "PRZEBIEG"));
    }

    // The same run, then WOLFE1 solved finally: the short report of the
    // second solve is written although the first said one kind.
    o.copy_from_examples.push_back("WOLFE1.Z60");
    const std::string load_second = "text 2\nEnter\nRight\nEnter\nEnter\n";  // WOLFE1 follows SZESC
    r = run_program("quadprog",
                    LOAD + SOLVE + "Enter\nEnter\n" + load_second + SOLVE + switch_to('3') + "Enter\n" +
                        "text 5\nEnter\nsnap kinds\nEsc\n" + QUIT,
                    o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_NE(-1, r.snap("kinds").find_row("Rodzaj zestawienia")) << r.snap("kinds").dump();
    const std::string second = r.file("trace1.!!!");
    EXPECT_TRUE(ends_with_one_form_feed(second));
    EXPECT_TRUE(has(second, "ZESTAWIENIE SKRÓCONE"_mz));
    EXPECT_TRUE(has(second, "WOLFE1.Z60"));
    EXPECT_TRUE(has(second, "Wartość funkcji celu: 8.5000\r\n"_mz));
    EXPECT_FALSE(has(second, "77.2000"));
}

TEST(Quadprog, TasksWithoutASolutionSaySo) {
    struct Case {
        const char *what;
        std::string file;
        const char *status;
        std::string report_end;
    } cases[] = {
        // x1 + x2 <= 1 and x1 + x2 >= 3 cannot both hold.
        {"contradictory constraints", "", "Zadanie jest sprzeczne",
         "Zadanie programowania kwadratowego jest sprzeczne\f"},
        // 1 <= x <= 5 holds for x = 1, the optimum of -2x - x² (value -3),
        // but x may not enter while its partner y' is basic with entry -2:
        // the method stops with w1 = 2 in the basis.
        {"a feasible task the method cannot solve", "1 2\n -2\n 1\n -1\n 1\n -1\n 5\n",
         "Metoda nie znalazła rozwiązania zadania",
         "zmienna sztuczna pozostała dodatnia, choć ograniczenia są niesprzeczne\f"_mz},
    };
    for (const Case &c : cases) {
        RunOptions o;
        if (c.file.empty()) o.copy_from_examples = {"SPRZECZ.Z60"};
        else o.files["BRAK.Z60"] = c.file;
        RunResult r = run_program(
            "quadprog", LOAD + SOLVE + switch_to('3') + "snap told\nEnter\ntext 5\nEnter\nsnap kinds\nEsc\n" + QUIT, o);
        ASSERT_EQ(0, r.exit_code) << c.what << r.err;
        ScreenFile told = r.snap("told");
        EXPECT_EQ(23, told.find_row(c.status)) << c.what << "\n" << told.dump();
        const std::string full = r.file("trace.!!!");
        ASSERT_GE(full.size(), c.report_end.size());
        EXPECT_EQ(c.report_end, full.substr(full.size() - c.report_end.size())) << c.what;
        EXPECT_FALSE(has(full, "Rozwiązanie optymalne"_mz));
        // The solve itself went through: its reports can be browsed.
        EXPECT_NE(-1, r.snap("kinds").find_row("Rodzaj zestawienia")) << c.what;
    }
}

TEST(Quadprog, AMatrixThatIsNotSemidefiniteIsWarnedAboutAndNotSolved) {
    // C = [[0, 0], [0, -1]]: no leading minor is negative, yet x = (0, 1)
    // gives x'Cx = -1.
    RunOptions o;
    o.files["UJEMNA.Z60"] = "2 1\n 1 1\n 0 0\n 0 -1\n 1 1\n 4\n";
    RunResult r = run_program("quadprog",
                              "text 2\nEnter\nEnter\nsnap warned\nEnter\nEnter\n" + SOLVE +
                                  "snap refused\nEnter\ntext 5\nEnter\nsnap unsolved\nEnter\n" + QUIT,
                              o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string message = "Macierz formy kwadratowej nie jest macierzą nieujemnie określoną !";
    EXPECT_EQ(23, r.snap("warned").find_row(message)) << r.snap("warned").dump();
    EXPECT_EQ(23, r.snap("refused").find_row(message)) << r.snap("refused").dump();
    EXPECT_EQ(23, r.snap("unsolved").find_row("Zadanie nie zostało jeszcze rozwiązane"));
}

TEST(Quadprog, TheSubstituteTableNamesAllThirtyColumns) {
    // m = n = 5, every b negative and every p positive: every row needs an
    // artificial variable, 20 + 10 columns; the last heading is w (5).
    std::string task = "5 5\n";
    for (int j = 0; j < 5; ++j) task += " 1";
    task += "\n";
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) task += i == j ? " 1" : " 0";
        task += "\n";
    }
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) task += i == j ? " -1" : " 0";
        task += "\n";
    }
    for (int i = 0; i < 5; ++i) task += " -1";
    task += "\n";
    RunOptions o;
    o.files["DUZO.Z60"] = task;
    // Automatic mode; the browse moves the columns to the end, then the
    // solve is given up.
    RunResult r = run_program(
        "quadprog",
        LOAD + SOLVE + switch_to('2') + repeat("Right\n", 26) + "snap last\nEsc\ntext 4\nEnter\n" + QUIT, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile last = r.snap("last");
    const std::string headings = last.text(9, 16, 48);
    EXPECT_NE(std::string::npos, headings.find("w (2)    w (3)    w (4)    w (5)")) << last.dump();
}

TEST(Quadprog, ANewTaskIsEnteredCheckedAndSaved) {
    // m = 1, n = 2; C typed first as [[2, 1], [0, 2]] (not symmetric), then
    // c21 corrected to 1; A = [1 1], b = 3.
    const std::string sizes = "text 1\nEnter\ntext 2\nEnter\n";
    const std::string quadratic = "text 2\nEnter\ntext 1\nEnter\ntext 4\nEnter\n"
                                  "Enter\ntext 2\nEnter\ntext 6\nEnter\n";
    const std::string corrected = "Down\ntext 1\nEnter\nEnd\n";
    const std::string constraints = "text 1\nEnter\ntext 1\nEnter\ntext 3.5\nEnter\n";
    RunResult r = run_program("quadprog",
                              "text 1\nEnter\n" + sizes + quadratic + "snap asymmetric\nEnter\n" + corrected +
                                  constraints + "snap name\nEnter\n" + QUIT);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("asymmetric").find_row("Macierz formy kwadratowej nie jest macierzą symetryczną !"))
        << r.snap("asymmetric").dump();
    EXPECT_EQ(23, r.snap("name").find_row("Podaj nazwę pliku"));
    // Width 7; 3.5 asked for one decimal, as the task started.
    EXPECT_EQ("2 1\r\n"
              "     4.0     6.0\r\n"
              "     2.0     1.0\r\n"
              "     1.0     2.0\r\n"
              "     1.0     1.0\r\n"
              "     3.5\r\n",
              r.file("ZADANIE.Z60"));
    EXPECT_EQ(" ZADANIE.Z60", r.snap("menu").text(0, 62, 12));
}

// WOLFE1's substitute problem typed by the student, as worked out above:
// columns x1 x2 x'1 y1 y'1 y'2 w1 w2, the cost row minimising w1 + w2,
// and the basic variables x'(1), w (1), w (2) (columns 2, 6 and 7).
std::string wolfe1_formulation(const char *first_cost) {
    std::string s = "text 3\nEnter\ntext 2\ntext 1\ntext 1\ntext 2\ntext 0\ntext 2\n";
    const char *values[] = {
        first_cost, "0", "0", "0", "0", "0", "1", "1",  // cost row
        "1", "1", "1", "0", "0", "0", "0", "0", "2",     // row 1
        "2", "0", "0", "1", "-1", "0", "1", "0", "4",    // row 2
        "0", "2", "0", "1", "0", "-1", "0", "1", "6",    // row 3
    };
    for (const char *v : values) s += std::string("text ") + v + "\nEnter\n";
    return s;
}
const std::string WOLFE1_BASIS = repeat("Right\n", 2) + "Enter\n" + repeat("Right\n", 6) + "Enter\n" +
                                 repeat("Right\n", 7) + "Enter\n";

TEST(Quadprog, AWideNumberTypedIntoTheSubstituteTableKeepsItsFrame) {
    // 2.0001 in the first cost cell: 8 integer places (width 8, no
    // decimals) and 4 decimals make 13. The table is refused, the cell is
    // put right, the right-hand side clicked at its new place.
    const std::string keys = LOAD + SOLVE + wolfe1_formulation("2.0001") + "snap refused\nEnter\nsnap widened\n" +
                             "click 64 12\nsnap clicked\nHome\ntext 0\nEnd\n" + WOLFE1_BASIS +
                             "snap formulated\nEnter\n" + switch_to('3') + "Enter\n" + QUIT;
    RunResult r = run_program("quadprog", keys, with_examples({"WOLFE1.Z60"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("refused").find_row("Twoja odpowiedź nie jest poprawna !")) << r.snap("refused").dump();

    for (const char *name : {"refused", "widened", "formulated"}) {
        ScreenFile s = r.snap(name);
        const int background = s.attr(7, 78);
        // The right-hand sides, 13 wide, end at column 76 inside the box's
        // right edge; nothing stands or is coloured past it.
        const char *rhs[] = {"       2.0000", "       4.0000", "       6.0000"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rhs[i], s.text(11 + i, 64, 13)) << name << "\n" << s.dump();
            EXPECT_EQ("│", s.text(11 + i, 63, 1)) << name;
            EXPECT_EQ("│  ", s.text(11 + i, 77, 3)) << name;
            EXPECT_EQ(background, s.attr(11 + i, 78)) << name;
            EXPECT_EQ(background, s.attr(11 + i, 79)) << name;
        }
        EXPECT_EQ("┘", s.text(14, 77, 1)) << name;
    }
    EXPECT_NE(-1, r.snap("widened").find_row("Wsp.f.celu  │        2.0001        0.0000        0.0000"));
    // The click at column 64 lands on row 2's right-hand side.
    EXPECT_EQ("12 64", r.snap("clicked").state_value("cursor").substr(0, 5)) << r.snap("clicked").dump();
    EXPECT_NE(-1, r.snap("formulated").find_row("3. w (2)"));
}

TEST(Quadprog, AWrongYesOrNoIsToldWithoutPiecesOfTheQuestion) {
    // Iteration 1 of WOLFE1 is not optimal; " Tak " is wrong.
    const std::string keys = LOAD + SOLVE + wolfe1_formulation("0") + WOLFE1_BASIS + "Enter\n" +
                             "snap asked\nEnter\nsnap told\nEnter\nsnap next\n" + switch_to('3') + "Enter\n" + QUIT;
    RunResult r = run_program("quadprog", keys, with_examples({"WOLFE1.Z60"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ(23, r.snap("asked").find_row("Czy rozwiązanie jest optymalne ?"));

    // The message alone on rows 22 to 24: 33 characters from column 23,
    // framed from column 20 to 58.
    ScreenFile told = r.snap("told");
    std::string line;
    for (int i = 0; i < 37; ++i) line += "─";
    EXPECT_EQ(std::string(20, ' ') + "┌" + line + "┐", told.rows[22]) << told.dump();
    EXPECT_EQ(std::string(20, ' ') + "│  Twoja odpowiedź nie jest poprawna  │", told.rows[23]);
    EXPECT_EQ(std::string(20, ' ') + "└" + line + "┘", told.rows[24]);
    // The method went on with the right answer: the entering choice.
    ScreenFile next = r.snap("next");
    EXPECT_EQ(23, next.find_row("Wybierz zmienną wprowadzaną do bazy")) << next.dump();
    EXPECT_EQ(-1, next.find_row("Czy rozwiązanie jest optymalne ?"));
}

}  // namespace

namespace {

// max x - x², x <= 2e10, loaded from its file: 1 - 2x = 0 well inside the
// bound gives x = 0.5 and the value 0.25. The wide numbers make it a
// large task, solved in the final mode.
TEST(Quadprog, ASolutionSmallBesideAFarBoundIsShown) {
    RunOptions o;
    o.files["DALEKO.Z60"] = "1 1\n 1\n 1\n 1\n 20000000000\n";
    RunResult r = run_program("quadprog", LOAD + SOLVE + "snap final_only\nEnter\nsnap result\nEnter\n" + QUIT, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(22, r.snap("final_only").find_row("Zadania nie można rozwiązać w trybie konwersacyjnym."));
    ScreenFile result = r.snap("result");
    EXPECT_EQ(2, result.find_row("Rozwiązanie optymalne")) << result.dump();
    EXPECT_NE(-1, result.find_row("x( 1)                   0.5000")) << result.dump();
    EXPECT_NE(-1, result.find_row("Wartość funkcji celu:           0.2500"));
    for (const std::string &report : {r.file("trace.!!!"), r.file("trace1.!!!")}) {
        EXPECT_TRUE(has(report, "   x( 1)               0.5000 \r\n"));
        EXPECT_TRUE(has(report, "Wartość funkcji celu: 0.2500\r\n"_mz));
    }
}

// The initial task on F2 while the substitute table is typed. A number
// typed into the table widens the common format (123456.7 in a cell of 8:
// 6 places and the task's 2 decimals, width 9 from the solve's 8), and the
// task's values keep whole columns of that width. With five variables five such columns no
// longer fit before the "≤" at column 59: the values are shown with the
// decimals they need, 8 places each, as the narrow format stands them.
TEST(Quadprog, TheInitialTaskShowsEveryValueWholeAfterAWideningTypedInTheTable) {
    // n = 2, m = 1: p = (9999.99, 6), C = diag(1234.56, 1), A = (1, 1),
    // b = 2. Substitute: 3 rows; x 2, x' 1, y 1, y' 2, v 0, w 2.
    const std::string two = "2 1\n 9999.99 6.00\n 1234.56 0.00\n 0.00 1.00\n 1.00 1.00\n 2.00\n";
    // n = 5, m = 1: p = 1, C = I, A = 1, b = 1. Substitute: 6 rows; x 5,
    // x' 1, y 1, y' 5, v 0, w 5.
    std::string five = "5 1\n 1.0 1.0 1.0 1.0 1.0\n";
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) five += i == j ? " 1.0" : " 0.0";
        five += "\n";
    }
    five += " 1.0 1.0 1.0 1.0 1.0\n 1.0\n";
    struct Row {
        int row;
        std::vector<std::pair<int, std::string>> cells;  // column, text
    };
    const struct {
        const char *file, *content, *counts, *typed, *shown;
        std::vector<Row> rows;
    } cases[] = {
        {"DWA.Z60", two.c_str(), "text 3\nEnter\ntext 2\ntext 1\ntext 1\ntext 2\ntext 0\ntext 2\n", "123456.7",
         "123456.70",
         {{5, {{6, " 1.  "}, {13, "   1234.56     0.00 "}, {62, "  9999.99"}}},
          {6, {{6, " 2.  "}, {13, "      0.00     1.00 "}, {62, "     6.00"}}},
          {9, {{6, " 1.  "}, {13, "      1.00     1.00 "}, {59, "≤"}, {62, "     2.00"}}}}},
        {"PIEC.Z60", five.c_str(), "text 6\nEnter\ntext 5\ntext 1\ntext 1\ntext 5\ntext 0\ntext 5\n", "1234567",
         "1234567",
         {{5, {{6, " 1."}, {14, "       1       0       0       0       0 "}, {62, "       1"}}},
          {9, {{6, " 5."}, {14, "       0       0       0       0       1 "}, {62, "       1"}}},
          {12, {{6, " 1."}, {14, "       1       1       1       1       1 "}, {59, "≤"}, {62, "       1"}}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RunOptions o;
        o.files[c.file] = c.content;
        const std::string keys = LOAD + SOLVE + c.counts + "text " + c.typed + "\nEnter\nF2\nsnap initial\nEnter\n" +
                                 "snap back\nEsc\ntext 4\nEnter\n" + QUIT;
        RunResult r = run_program("quadprog", keys, o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        ScreenFile initial = r.snap("initial");
        EXPECT_EQ(2, initial.find_row("Zadanie początkowe")) << initial.dump();
        for (const Row &row : c.rows)
            for (const auto &[col, text] : row.cells)
                EXPECT_EQ(text, initial.text(row.row, col, utf8_columns(text)))
                    << "row " << row.row << " column " << col << "\n" << initial.dump();
        // The table is back as it was, the number typed in it included.
        EXPECT_NE(-1, r.snap("back").find_row(c.shown)) << r.snap("back").dump();
    }
}

// max 1935.61 x1 + 17021572.93 x2 - (264 x1² + 124 x1 x2 + 171 x2²),
// 589.96 x1 + 6.04 x2 <= 25876.01. x1 = 0 and the constraint binds: x2 =
// 25876.01 / 6.04 = 4284.1076..., and the value 17021572.93 x2 - 171 x2²
// is 79557007936769221 / 1140050 = 69783788374.86884... Values near 1e10
// keep every printed decimal.
TEST(Quadprog, AnObjectiveNear1e10KeepsEveryPrintedDecimal) {
    RunOptions o;
    o.files["Q.Z60"] = "2 1\n 1935.61 17021572.93\n 264.00 62.00\n 62.00 171.00\n 589.96 6.04\n 25876.01\n";
    RunResult r = run_program("quadprog", LOAD + SOLVE + "snap final_only\nEnter\nsnap result\nEnter\n" + QUIT, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(22, r.snap("final_only").find_row("Zadania nie można rozwiązać w trybie konwersacyjnym."));
    ScreenFile result = r.snap("result");
    EXPECT_NE(-1, result.find_row("x( 1)                   0.0000")) << result.dump();
    EXPECT_NE(-1, result.find_row("x( 2)                4284.1076")) << result.dump();
    EXPECT_NE(-1, result.find_row("Wartość funkcji celu: 69783788374.8688")) << result.dump();
    for (const std::string &report : {r.file("trace.!!!"), r.file("trace1.!!!")}) {
        EXPECT_TRUE(has(report, "   x( 1)               0.0000 \r\n   x( 2)            4284.1076 \r\n")) << report;
        EXPECT_TRUE(has(report, "Wartość funkcji celu: 69783788374.8688\r\n"_mz)) << report;
    }
}

}  // namespace

namespace {

// Ends decided exactly, each a large task (its numbers take more than 7
// places) solved in the final mode.
TEST(Quadprog, ContradictionsByTheLastDecimalAndPinnedVariablesAreDecidedExactly) {
    struct Case {
        const char *what;
        const char *file;
        std::vector<std::string> screen;  // rows of the result screen, or the status
        std::vector<std::string> report;  // lines of both reports
    } cases[] = {
        // x <= 1 and x >= 1.0000000001.
        {"contradictory by 1e-10", "1 2\n 1\n 1\n 1\n -1\n 1\n -1.0000000001\n", {"Zadanie jest sprzeczne"},
         {"Zadanie programowania kwadratowego jest sprzeczne\f"}},
        // The first row pins x1 and x2 at 0, the second bounds x3 by
        // 0.000004124 / 0.000005148 = 0.80109; the value 0.128149445 x3 -
        // 0.000000041 x3² = 0.10266.
        {"pinned variables among small numbers",
         "3 2\n 0.001277303 0 0.128149445\n 0.000000029 0 0\n 0 0.000000036 -0.000000020\n"
         " 0 -0.000000020 0.000000041\n 0.003320669 0.000000004 0.000000000\n 0 -0.999999989 0.000005148\n"
         " 0 0.000004124\n",
         {"x( 1)                   0.0000", "x( 3)                   0.8011",
          "Wartość funkcji celu:           0.1027"},
         {"   x( 2)               0.0000 \r\n   x( 3)               0.8011 \r\n", "Wartość funkcji celu: 0.1027\r\n"_mz}},
        // The second row pins x1, the first bounds x2 by 0.38 / 11437.34
        // and keeps x3 and x4 at 0: the value 999999999.95 x2 -
        // 42550154.48 x2² = 33224.50849 - 0.04697.
        {"pinned variables among large numbers",
         "4 2\n 0 999999999.95 0.06 0\n 21275077.24 0 0 0\n 0 42550154.48 0 0\n 0 0 127650463.44 0\n"
         " 0 0 0 170200617.92\n -0.03 11437.34 0.09 380353834.46\n 310906887.29 0 0 0\n 0.38 0\n",
         {"x( 2)                   0.0000", "Wartość funkcji celu:       33224.4615"},
         {"   x( 4)               0.0000 \r\n", "Wartość funkcji celu: 33224.4615\r\n"_mz}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.files["DOKLADNE.Z60"] = c.file;
        RunResult r = run_program("quadprog", LOAD + SOLVE + "snap final_only\nEnter\nsnap result\nEnter\n" + QUIT, o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(22, r.snap("final_only").find_row("Zadania nie można rozwiązać w trybie konwersacyjnym."));
        ScreenFile result = r.snap("result");
        for (const std::string &row : c.screen) EXPECT_NE(-1, result.find_row(row)) << row << "\n" << result.dump();
        for (const std::string &report : {r.file("trace.!!!"), r.file("trace1.!!!")}) {
            for (const std::string &line : c.report) EXPECT_TRUE(has(report, line)) << line << "\n" << report;
            EXPECT_FALSE(has(report, "Metoda nie"));
        }
    }
}

}  // namespace

namespace {

// max 5 x1 - 8 x1² - x2² with x2 <= 1: x1 = 5/16 = 0.3125, x2 = 0 and the
// value 25/16 - 25/32 = 25/32 = 0.78125, an exact half at the fourth
// decimal: shown rounded away from zero, as every other exact value is.
TEST(Quadprog, AnExactHalfAtTheLastDecimalIsRoundedUp) {
    RunOptions o;
    o.files["POLOWA.Z60"] = "2 1\n 5 0\n 8 0\n 0 1\n 0 1\n 1\n";
    RunResult r = run_program("quadprog", LOAD + SOLVE + switch_to('3') + "snap result\nEnter\n" + QUIT, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile result = r.snap("result");
    EXPECT_NE(-1, result.find_row("x (1)                   0.3125")) << result.dump();
    EXPECT_NE(-1, result.find_row("Wartość funkcji celu:           0.7813")) << result.dump();
    for (const std::string &report : {r.file("trace.!!!"), r.file("trace1.!!!")})
        EXPECT_TRUE(has(report, "Wartość funkcji celu: 0.7813\r\n"_mz)) << report;
}

}  // namespace
