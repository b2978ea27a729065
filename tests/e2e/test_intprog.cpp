// The integer-programming program driven as a student would drive it: tasks
// from examples/ loaded and solved in the final mode, a task entered on the
// screen and saved, and a conversational solve with the student's choices,
// right and wrong.
//
// The solve starts in the conversational mode; Esc at the first step opens
// the mode menu, where "3" and Enter choose the final mode. The final mode
// looks for Esc once after every split: each such look takes one event of
// the script, so a script gives it a "wait 1" or more a split; waits left
// over pass while the result waits for a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

const std::string START = "wait 0\nwait 0\nwait 0\nwait 0\n";

std::string script(const std::vector<std::string> &events) {
    std::string s = START;
    for (const std::string &e : events) s += e + "\n";
    return s;
}

RunOptions with_examples(std::vector<std::string> names) {
    RunOptions o;
    o.copy_from_examples = std::move(names);
    return o;
}

// The chooser lists the task files sorted by name; `right` moves to the one
// wanted. The loaded task is shown until a key.
std::vector<std::string> load(int right) {
    std::vector<std::string> e = {"text 2", "Enter"};
    for (int i = 0; i < right; ++i) e.push_back("Right");
    e.push_back("Enter");
    e.push_back("Space");
    return e;
}

// Solve in the final mode with `splits` splits to wait through.
std::vector<std::string> solve_final(int splits) {
    std::vector<std::string> e = {"text 4", "Enter", "Esc", "text 3", "Enter"};
    for (int i = 0; i < 10 * splits + 2; ++i) e.push_back("wait 1");
    return e;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string RESULTS = "\n\nWYNIKI KOŃCOWE\n\n"_mz;

std::string results_of(const std::string &report) {
    const size_t at = report.find(RESULTS);
    return at == std::string::npos ? "" : report.substr(at + RESULTS.size());
}

// The results list each x as typed in `x` and the objective's value.
void expect_values(const std::string &results, const std::vector<std::string> &x, const char *value) {
    for (size_t j = 0; j < x.size(); ++j) {
        const std::string name = "│  x( "_mz + std::to_string(j + 1) + ")   │ "_mz;
        EXPECT_TRUE(has(results, name + std::string(40 - x[j].size(), ' ') + x[j] + "  │"_mz)) << x[j] << results;
    }
    EXPECT_TRUE(has(results, "Wartość funkcji celu ="_mz + std::string(31 - std::string(value).size(), ' ') + value))
        << results;
}

TEST(Intprog, ProductionTaskSolvedInTheFinalMode) {
    // max 5 x1 + 4 x2, 6 x1 + 4 x2 <= 24, x1 + 2 x2 <= 6, 0..10: the
    // optimum 20 at (4, 0) after 5 subproblems (the root, its children on
    // x2, the children of x2 <= 1 on x1).
    RunResult r = run_program("intprog", script(load(0) + solve_final(2) + std::vector<std::string>{"snap result",
                                                                                                   "F2", "snap node",
                                                                                                   "Space",
                                                                                                   "snap solution",
                                                                                                   "Space", "Enter",
                                                                                                   "Esc"}),
                              with_examples({"PRODUKT.Z20"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile result = r.snap("result");
    EXPECT_EQ("Rozwiązanie optymalne", result.text(2, 2, 21)) << result.dump();
    EXPECT_EQ("5               20.000000         Tak", result.text(8, 7, 37));
    EXPECT_EQ(-1, result.find_row("    4 "));

    // F2 on the solution: its subproblem (bounds 4..10 and 0..1) and its
    // relaxation's solution.
    ScreenFile node = r.snap("node");
    EXPECT_TRUE(node.contains("Zadanie   1/  1 (  5/  5)")) << node.dump();
    EXPECT_TRUE(node.contains(" cx->max"));
    ScreenFile solution = r.snap("solution");
    EXPECT_TRUE(solution.contains("x( 1)               4.000000         4.00          10.00       Tak"))
        << solution.dump();
    EXPECT_TRUE(solution.contains("x( 2)               0.000000         0.00           1.00       Tak"));
    // 20 in 37 places with 10 decimals.
    EXPECT_TRUE(solution.contains("Wartość funkcji celu =" + std::string(24, ' ') + "20.0000000000"));

    const std::string full = r.text_file("trace.!!!");
    const std::string brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE"_mz));
    EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
    for (const std::string &report : {full, brief}) {
        const std::string results = results_of(report);
        EXPECT_EQ(0u, results.find("Rozwiązano 5 zadań pomocniczych\n\nRozwiązania optymalne:\n\nZadanie 1/1 (5/5)"_mz))
            << results;
        EXPECT_TRUE(has(results, "│  x( 1)   │                                  4.00000  │"_mz));
        EXPECT_TRUE(has(results, "Wartość funkcji celu =                       20.00000"_mz));
    }
}

TEST(Intprog, TwoOptimalSolutionsAreBothListed) {
    // max 0.6 x1 + 0.6 x2, 4 x1 + 2 x2 <= 26, 5 x1 + 6 x2 <= 37.5, 0..8:
    // x1 + x2 = 7 at (6, 1) and (5, 2), both 4.2.
    RunResult r = run_program("intprog",
                              script(load(0) + solve_final(10) + std::vector<std::string>{"snap result", "Enter", "Esc"}),
                              with_examples({"DWAOPT.Z20"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile result = r.snap("result");
    EXPECT_EQ("Rozwiązania optymalne", result.text(2, 2, 21)) << result.dump();
    EXPECT_EQ(2, static_cast<int>(std::count_if(result.rows.begin(), result.rows.end(), [](const std::string &row) {
                  return row.find("4.200000         Tak") != std::string::npos;
              })))
        << result.dump();
    const std::string results = results_of(r.text_file("trace1.!!!"));
    EXPECT_TRUE(has(results, "Zadanie 1/2 ("));
    EXPECT_TRUE(has(results, "Zadanie 2/2 ("));
    for (const char *x1 : {"6.00000", "5.00000"})
        EXPECT_TRUE(has(results, "│  x( 1)   │ "_mz + std::string(33, ' ') + x1 + "  │"_mz)) << x1 << results;
}

TEST(Intprog, TaskWithoutIntegralSolution) {
    // 2 x1 = 3, x1 integral: both children of the root are infeasible.
    RunResult r = run_program("intprog",
                              script(load(0) + solve_final(1) + std::vector<std::string>{"snap verdict", "Space", "Esc"}),
                              with_examples({"SPRZECZ.Z20"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile verdict = r.snap("verdict");
    EXPECT_EQ(22, verdict.find_row("Zadanie sprzeczne")) << verdict.dump();
    const std::string full = r.text_file("trace.!!!");
    EXPECT_EQ("Zadanie sprzeczne\n", results_of(full));
    EXPECT_TRUE(has(full, "Zadanie 3/3\n"));
}

TEST(Intprog, EnteredTaskIsStoredTurnedAroundAndSolved) {
    // max 5 x1 + 4 x2 with the row typed as -6 x1 - 4 x2 >= -24 and the
    // second row 1 x1 + 2 x2 <= 6; x2's upper bound typed as 7. The file
    // holds the row as 6 x1 + 4 x2 <= 24; the optimum is 20 as before.
    RunResult r = run_program(
        "intprog",
        script(std::vector<std::string>{"text 1", "Enter", "Enter", "text 2", "Enter", "text 2", "Enter", "text 5", "Enter", "text 4",
                "Enter", "text -6", "Enter", "text -4", "Enter", "text >", "text -24", "Enter", "text 1", "Enter",
                "text 2", "Enter", "Enter", "text 6", "Enter", "Down", "Right", "text 7", "Enter", "End", "text PROBA",
                "Enter", "snap saved"} +
               solve_final(2) + std::vector<std::string>{"Enter", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_EQ("PROBA.Z20", r.snap("saved").text(0, 62, 9));
    auto f = [](const char *digits) { return std::string(21 - std::string(digits).size(), ' ') + digits; };
    const std::string expected = "2 2 - C C\n" + f("5.00000") + f("4.00000") + "\n" + f("6.00000") + f("4.00000") +
                                 " \xF3" + f("24.00000") + "\n" + f("1.00000") + f("2.00000") + " \xF3" +
                                 f("6.00000") + "\n\n" + f("0.00000") + f("0.00000") + "\n" +
                                 f("99999999999.89999") + f("7.00000") + "\n";
    EXPECT_EQ(expected, r.file("PROBA.Z20"));
    EXPECT_EQ(0u, results_of(r.text_file("trace1.!!!")).find("Rozwiązano 5 zadań pomocniczych"_mz));
}

TEST(Intprog, ConversationalSolveJudgesEveryStep) {
    const std::vector<std::string> events = {
        // The root's list: nothing to remove. The solving cannot end yet:
        // "Nie". The root is the one to split.
        "text 4", "Enter", "Enter", "text n", "Enter", "Enter",
        // x1 = 3 is whole: refused. x2 = 1.5 is split.
        "Enter", "snap whole", "Space", "Down", "Enter",
        // Bounds: x2 <= 1 and x2 >= 2; a wrong first try keeps the form.
        "snap bounds", "Enter", "text 2", "Enter", "text 2", "Enter", "Enter", "snap wrong_bounds", "Space",
        "Enter", "text 1", "Enter", "Enter", "Enter",
        // The root must go; Enter before that is refused.
        "snap list2", "Enter", "snap not_yet", "Space", "Del", "Enter", "text n", "Enter",
        // Record 3 (18, the incumbent) cannot be split: refused.
        "Down", "Enter", "snap not_splittable", "Space", "Up", "Enter",
        // x1 = 10/3 splits into x1 <= 3 and x1 >= 4.
        "Enter", "Enter", "text 3", "Enter", "text 4", "Enter", "Enter",
        // Records 2, 3 and 4 must go; the optimum 5 must stay.
        "snap list3", "Del", "Del", "Del", "Del", "snap must_stay", "Space", "Enter",
        // Now the solving can end: "Tak".
        "Enter", "snap result", "Enter", "Esc"};
    RunResult r = run_program("intprog", script(load(0) + events), with_examples({"PRODUKT.Z20"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();

    ScreenFile whole = r.snap("whole");
    EXPECT_TRUE(whole.contains("ponieważ w rozwiązaniu wartość zmiennej jest liczbą całkowitą.")) << whole.dump();
    ScreenFile bounds = r.snap("bounds");
    EXPECT_EQ("Podaj dolne i górne ograniczenia", bounds.text(23, 24, 32)) << bounds.dump();
    EXPECT_TRUE(bounds.contains("Zadanie   2             ││             Zadanie   3"));
    EXPECT_TRUE(bounds.contains("x( 2)             0           10  ││   x( 2)             0           10"));
    EXPECT_TRUE(r.snap("wrong_bounds").contains("Podane wartości ograniczeń są błędne"));

    ScreenFile list2 = r.snap("list2");
    EXPECT_EQ("Iteracja 2", list2.text(2, 2, 10)) << list2.dump();
    EXPECT_TRUE(list2.contains("1               21.000000         Nie                2           3"));
    EXPECT_TRUE(list2.contains("2               20.666667         Nie                -           -"));
    EXPECT_TRUE(list2.contains("3               18.000000         Tak                -           -"));
    EXPECT_TRUE(r.snap("not_yet").contains("Nie usunięto wszystkich zadań z listy"));
    EXPECT_TRUE(r.snap("not_splittable").contains("Wybrane zadanie nie może zostać podzielone na podzadania"));

    ScreenFile list3 = r.snap("list3");
    EXPECT_EQ("Iteracja 3", list3.text(2, 2, 10)) << list3.dump();
    EXPECT_TRUE(list3.contains("2               20.666667         Nie                4           5"));
    EXPECT_TRUE(list3.contains("4               19.000000         Tak"));
    EXPECT_TRUE(list3.contains("5               20.000000         Tak"));
    ScreenFile must_stay = r.snap("must_stay");
    EXPECT_TRUE(must_stay.contains("To zadanie nie może zostać usunięte z listy")) << must_stay.dump();
    EXPECT_TRUE(must_stay.contains("5               20.000000         Tak"));
    EXPECT_FALSE(must_stay.contains("19.000000"));

    ScreenFile result = r.snap("result");
    EXPECT_EQ("Rozwiązanie optymalne", result.text(2, 2, 21)) << result.dump();
    // Wrong answers cost nothing: the same tree as the final mode grows.
    EXPECT_EQ(0u, results_of(r.text_file("trace1.!!!")).find("Rozwiązano 5 zadań pomocniczych"_mz));
}

TEST(Intprog, AutomaticModeShowsEveryStepAndGrowsTheSameTree) {
    // Each shown step waits for a key; spare keys pass while the result
    // waits for Enter.
    std::vector<std::string> events = {"text 4", "Enter", "Esc", "text 2", "Enter", "snap first"};
    for (int i = 0; i < 40; ++i) events.push_back("Space");
    events.insert(events.end(), {"snap result", "Enter", "Esc"});
    RunResult r = run_program("intprog", script(load(0) + events), with_examples({"PRODUKT.Z20"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile first = r.snap("first");
    EXPECT_EQ("(A)", first.text(0, 77, 3)) << first.dump();
    // The root cannot end the solving: the answer shown is "Nie".
    EXPECT_TRUE(first.contains("Czy można zakończyć rozwiązywanie ?  Tak  Nie"));
    // The question (36 characters) framed 50 wide from column 15: "Tak" at
    // column 55 in the prompt colour, "Nie" at 60 highlighted.
    const int row = first.find_row("Czy można");
    ASSERT_EQ(23, row);
    EXPECT_EQ("Tak", first.text(row, 55, 3));
    EXPECT_EQ("Nie", first.text(row, 60, 3));
    EXPECT_EQ(0x4F, first.attr(row, 55));
    EXPECT_EQ(0x71, first.attr(row, 60));
    ScreenFile result = r.snap("result");
    EXPECT_EQ("Rozwiązanie optymalne", result.text(2, 2, 21)) << result.dump();
    EXPECT_EQ(0u, results_of(r.text_file("trace.!!!")).find("Rozwiązano 5 zadań pomocniczych"_mz));
}

TEST(Intprog, CommandsNeedATaskAndASolution) {
    RunResult r = run_program("intprog", script({"text 4", "Enter", "snap no_task", "Space", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("no_task").contains("Zadanie nie zostało jeszcze wprowadzone"));

    // Giving the solve up in the mode menu leaves the task unsolved.
    RunResult given_up = run_program(
        "intprog", script(load(0) + std::vector<std::string>{"text 4", "Enter", "Esc", "text 4", "Enter", "text 5",
                                                              "Enter", "snap unsolved", "Space", "Esc"}),
        with_examples({"PRODUKT.Z20"}));
    ASSERT_EQ(0, given_up.exit_code) << given_up.err << given_up.screen.dump();
    EXPECT_TRUE(given_up.snap("unsolved").contains("Zadanie nie zostało jeszcze rozwiązane"));
    EXPECT_EQ("", given_up.file("trace.!!!"));
}

TEST(Intprog, ColoursFileIsReadWithTheOptionOnly) {
    for (const char *option : {"/C", "/c", "/M"}) {
        RunOptions o;
        o.args = {option};
        o.files["colors.def"] = "color_title=4E\n";
        RunResult r = run_program("intprog", script({"snap menu", "Esc"}), o);
        ASSERT_EQ(0, r.exit_code) << option << r.err;
        EXPECT_EQ(std::string(option) == "/M" ? 0x1F : 0x4E, r.snap("menu").attr(0, 0)) << option;
    }
}

TEST(Intprog, ACountNeverTypedKeepsTheCaretUntilItIsWithinItsLimits) {
    // A new task at start, whose counts are 0: the maximisation, "2"
    // variables and End, End. The constraints were never typed, so the
    // caret stays in their field (F1 shows what the keys do there); 1
    // constraint, End in both tables, saved as ZERO: a task of zeros that
    // loads again.
    RunResult r = run_program(
        "intprog", script(std::vector<std::string>{"text 1", "Enter", "Enter", "text 2", "End", "End", "snap kept",
                                                   "F1", "snap help", "Enter", "text 1", "End", "End", "End",
                                                   "text ZERO", "Enter", "text 2", "Enter", "Enter",
                                                   "snap loaded", "Space", "text 0", "Enter"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile kept = r.snap("kept");
    EXPECT_EQ("5 69", kept.state_value("cursor").substr(0, 4)) << kept.dump();
    EXPECT_EQ(" 2", kept.text(5, 35, 2));
    EXPECT_EQ(" 0", kept.text(5, 69, 2));
    EXPECT_EQ("1", kept.state_value("beeps"));
    ScreenFile help = r.snap("help");
    EXPECT_NE(-1, help.find_row("POLA FORMULARZA")) << help.dump();
    EXPECT_NE(-1, help.find_row("Home - pierwsze pole;  End - koniec wpisywania liczb i przejście do"));
    auto f = [](const char *digits) { return std::string(21 - std::string(digits).size(), ' ') + digits; };
    const std::string zero = f("0.00000");
    EXPECT_EQ("2 1 - C C\n" + zero + zero + "\n" + zero + zero + " \xF3" + zero + "\n\n" + zero + zero + "\n" +
                  f("99999999999.89999") + f("99999999999.89999") + "\n",
              r.file("ZERO.Z20"));
    ScreenFile loaded = r.snap("loaded");
    EXPECT_NE(-1, loaded.find_row("Liczba zmiennych (max.20)  2     Liczba ograniczeń (max.20)  1"))
        << loaded.dump();
    EXPECT_EQ(-1, loaded.find_row("Błąd danych"));
}

TEST(Intprog, LargeCoefficientsAndTheLargestBoundInTheFinalMode) {
    struct Case {
        const char *what, *file;
        int splits;
        std::vector<std::string> x;  // as the results list them
        const char *value;
    } cases[] = {
        // max 9549 x1 + 5691 x2, 9213 x1 + 533 x2 = 56344, 8054 x1 + 8714 x2
        // >= 60966, 0..10, both integral: in whole numbers the equality
        // holds at (6, 2) alone (152 x1 = 379 mod 533), value 68676.
        {"equality row", "2 2 - C C\n9549 5691\n9213 533 = 56344\n8054 8714 \xf2 60966\n\n0 0\n10 10\n", 20,
         {"6.00000", "2.00000"}, "68676.00000"},
        // max x1, x1 >= 1, 0 <= x1 <= 99999999999.9: the root stops at the
        // bound, its first child at 99999999999, the second has no point.
        {"largest bound", "1 1 - C\n1\n1 \xf2 1\n\n0\n99999999999.9\n", 1, {"99999999999.00000"},
         "99999999999.00000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.files["ZLE.Z20"] = c.file;
        RunResult r = run_program(
            "intprog", script(load(0) + solve_final(c.splits) + std::vector<std::string>{"snap result", "Enter", "Esc"}),
            o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        ScreenFile result = r.snap("result");
        EXPECT_EQ("Rozwiązanie optymalne", result.text(2, 2, 21)) << result.dump();
        const std::string results = results_of(r.text_file("trace1.!!!"));
        EXPECT_TRUE(has(results, "Rozwiązania optymalne:\n\nZadanie 1/1 ("_mz)) << results;
        expect_values(results, c.x, c.value);
    }
}

TEST(Intprog, AnswersAreExactInTheFinalMode) {
    struct Case {
        const char *what, *file;
        int splits;
        const char *count;           // the results' first line
        std::vector<std::string> x;  // as the results list them
        const char *value;
        const char *infeasible;      // a record the full report must call infeasible, or ""
    } cases[] = {
        // min -x1 + 50000 x2, 50000 x1 >= 50000, 0 <= x <= (10, 1): (10, 0).
        {"1/50000 beside 50000", "2 1 + C C\n-1 50000\n50000 0 \xf2 50000\n\n0 0\n10 1\n", 0,
         "Rozwiązano 1 zadanie pomocnicze"_mz, {"10.00000", "0.00000"}, "-10.00000", ""},
        // x2 = 9 and the first row tight: x1 = (28.2368 + 3.56 * 9) / 6.6.
        {"continuous variables",
         "2 2 - R R\n4.04 88180.02\n-6.6 3.56 \xf2 -28.2368\n59508.37 37588.01 \xf2 494486.5902\n\n0 0\n10 9\n", 0,
         "Rozwiązano 1 zadanie pomocnicze"_mz, {"9.13285", "9.00000"}, "793657.07671", ""},
        // (2, 1, 3) keeps both rows exactly: -14 - 93694 + 21 = -93687.
        {"no false infeasibility",
         "3 2 + R R C\n-7 -93694 7\n-3 -13929 41382 = 110211\n84571 0 -45119 \xf2 -36308\n\n0 0 0\n3 1 5\n", 1,
         "Rozwiązano 3 zadania pomocnicze"_mz, {"2.00000", "1.00000", "3.00000"}, "-93687.00000", ""},
        // The split of 2.9999999999 leaves x1 >= 3 above the bound: that
        // child is infeasible.
        {"an upper bound a hair below 3", "1 1 - C\n1\n1 \xf3 100\n\n0\n2.9999999999\n", 1,
         "Rozwiązano 3 zadania pomocnicze"_mz, {"2.00000"}, "2.00000", "Zadanie 3/3"},
        {"a lower bound a hair above 2", "1 1 + C\n1\n1 \xf2 0\n\n2.0000000001\n10\n", 1,
         "Rozwiązano 3 zadania pomocnicze"_mz, {"3.00000"}, "3.00000", "Zadanie 2/3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.files["ZADANIE.Z20"] = c.file;
        RunResult r = run_program(
            "intprog", script(load(0) + solve_final(c.splits) + std::vector<std::string>{"snap result", "Enter", "Esc"}),
            o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_EQ("Rozwiązanie optymalne", r.snap("result").text(2, 2, 21)) << r.snap("result").dump();
        const std::string results = results_of(r.text_file("trace1.!!!"));
        EXPECT_EQ(0u, results.find(c.count)) << results;
        expect_values(results, c.x, c.value);
        if (*c.infeasible) {
            const std::string full = r.text_file("trace.!!!");
            const size_t at = full.find(std::string(c.infeasible) + "\n");
            ASSERT_NE(std::string::npos, at) << full;
            // The verdict comes before the next record's heading.
            const std::string verdict = "Zadanie jest sprzeczne"_mz;
            size_t next = full.find("Zadanie ", at + 1);
            while (next != std::string::npos && full.compare(next, verdict.size(), verdict) == 0)
                next = full.find("Zadanie ", next + 1);
            EXPECT_LT(full.find(verdict, at), next == std::string::npos ? full.size() : next) << full;
        }
    }
}

TEST(Intprog, EveryShownDecimalComesFromTheExactValue) {
    // One variable, its value worked out by hand, shown in the results list
    // (6 decimals), the solution window (x with 6, the objective with 10)
    // and the report (5): a value below the report's last decimal, and
    // values past the 16 digits of a double.
    struct Case {
        const char *what, *file;
        const char *list;                  // the objective, 6 decimals
        const char *x6, *objective10;      // the solution window
        const char *x5, *objective5;       // the report
    } cases[] = {
        // max x1, 250000 x1 <= 1: x1 = 1/250000.
        {"a value of 4e-6", "1 1 - R\n1\n250000 \xf3 1\n\n0\n10\n", "0.000004", "0.000004", "0.0000040000",
         "0.00000", "0.00000"},
        // max x1 up to its largest bound.
        {"the largest bound", "1 1 - R\n1\n1 \xf2 0\n\n0\n99999999999.9\n", "99999999999.900000",
         "99999999999.900000", "99999999999.9000000000", "99999999999.90000", "99999999999.90000"},
        // max 99999.99 x1, x1 <= 11, integral: 11 * 99999.99.
        {"an objective of 1e6", "1 1 - C\n99999.99\n1 \xf3 11\n\n0\n20\n", "1099999.890000", "11.000000",
         "1099999.8900000000", "11.00000", "1099999.89000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.files["ZADANIE.Z20"] = c.file;
        RunResult r = run_program("intprog",
                                  script(load(0) + solve_final(0) +
                                         std::vector<std::string>{"snap result", "F2", "Space", "snap solution",
                                                                  "Space", "Enter", "Esc"}),
                                  o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        ScreenFile result = r.snap("result");
        EXPECT_TRUE(result.contains(std::string(c.list) + "         Tak")) << result.dump();
        ScreenFile solution = r.snap("solution");
        EXPECT_TRUE(solution.contains("x( 1)  " + std::string(21 - std::strlen(c.x6), ' ') + c.x6 + " "))
            << solution.dump();
        EXPECT_TRUE(solution.contains("Wartość funkcji celu =" + std::string(37 - std::strlen(c.objective10), ' ') +
                                      c.objective10))
            << solution.dump();
        expect_values(results_of(r.text_file("trace1.!!!")), {c.x5}, c.objective5);
    }
}

TEST(Intprog, AValueTooWideForItsDecimalsIsShownWithFewer) {
    struct Case {
        const char *what, *file;
        const char *list;   // the results list's value, 20 places with at most 6 decimals
        const char *value;  // the short report's, 30 places with at most 5
    } cases[] = {
        // min -999999999999 x1 up to 999999999999: -(10^12 - 1)^2, 25 places
        // without decimals; the list shows the marker.
        {"a value of 24 digits", "1 1 + C\n-999999999999\n1 \xf2 0\n\n0\n999999999999\n", "<< 0",
         "-999999999998000000000001.0000"},
        // min -10 x1 and max 100 x1 up to 10^11: -10^12 and 10^13 with 5
        // decimals in the list.
        {"minus 10^12", "1 1 + C\n-10\n1 \xf2 0\n\n0\n100000000000\n", "-1000000000000.00000",
         "-1000000000000.00000"},
        {"10^13", "1 1 - C\n100\n1 \xf2 0\n\n0\n100000000000\n", "10000000000000.00000",
         "10000000000000.00000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.files["SZEROKIE.Z20"] = c.file;
        RunResult r = run_program(
            "intprog", script(load(0) + solve_final(0) + std::vector<std::string>{"snap result", "Enter", "Esc"}), o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        ScreenFile result = r.snap("result");
        EXPECT_TRUE(result.contains("  1    " + std::string(20 - std::strlen(c.list), ' ') + c.list + "         Tak"))
            << result.dump();
        const std::string results = results_of(r.text_file("trace1.!!!"));
        EXPECT_TRUE(has(results, "\nWartość funkcji celu = "_mz + std::string(30 - std::strlen(c.value), ' ') +
                                     c.value + "\n"))
            << results;
    }
}

TEST(Intprog, TheTaskIsEchoedRoundedHalfAwayFromZero) {
    // min 0.125 x1 - 0.00001 x2, x1 + x2 <= 10, 0.125 <= x1 <= 10: the
    // objective's terms and x1's lower bound with two decimals, 0.13 and
    // 0.00 (no minus sign before a zero).
    RunOptions o;
    o.files["POLOWY.Z20"] = "2 1 + R R\n0.125 -0.00001\n1 1 \xf3 10\n\n0.125 0\n10 10\n";
    RunResult r = run_program("intprog", script(load(0) + solve_final(0) + std::vector<std::string>{"Enter", "Esc"}), o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    for (const char *name : {"trace.!!!", "trace1.!!!"}) {
        SCOPED_TRACE(name);
        const std::string report = r.text_file(name);
        EXPECT_TRUE(has(report, "Funkcja celu\n\n    " + std::string(8, ' ') + "0.13*x( 1) " + std::string(8, ' ') +
                                    "0.00*x( 2) "))
            << report;
        EXPECT_TRUE(has(report, "│  x( 1)   │ "_mz + std::string(16, ' ') + "0.13  │ "_mz + std::string(15, ' ') +
                                    "10.00  │"_mz))
            << report;
    }
}

TEST(Intprog, ATaskFileWithANegativeBoundIsRefused) {
    // min x1, x1 >= -10, -5 <= x1 <= 5: the entry screen takes no negative
    // bound, and the relaxation keeps x1 at 0 or above; the file is not
    // taken, and there is no task to solve.
    RunOptions o;
    o.files["UJEMNE.Z20"] = "1 1 + R\n1\n1 \xf2 -10\n\n-5\n5\n";
    RunResult r = run_program("intprog",
                              script({"text 2", "Enter", "Enter", "snap refused", "Space", "text 4", "Enter",
                                      "snap solve", "Space", "Esc"}),
                              o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_NE(-1, r.snap("refused").find_row("Błąd danych")) << r.snap("refused").dump();
    EXPECT_EQ(-1, r.snap("solve").find_row("Rozwiązywane jest zadanie")) << r.snap("solve").dump();
    EXPECT_FALSE(has(r.text_file("trace1.!!!"), RESULTS));
}

TEST(Intprog, ATaskFileWithTextAfterItsLastNumberOrANumberNoFieldHoldsIsRefused) {
    // max x1, x1 <= 5, 0 <= x1 <= u. A coefficient is typed in 13 places,
    // a bound in 12: a file with more is not taken, nor one with text
    // glued to or after its last number; the file stays as it was, and
    // there is no task to solve.
    const std::string head = "1 1 - C\n", row = "1 \xf3 5\n\n0\n";
    const std::string cases[] = {
        head + "1\n" + row + "0x10\n",
        head + "1\n" + row + "10x\n",
        head + "1\n" + row + "7,9\n",
        head + "1\n" + row + "10\n\n3abc\n",
        head + "1" + std::string(70, '0') + "\n" + row + "10\n",
        head + "10000000000000\n" + row + "10\n",
        head + "1\n" + row + "1000000000000\n",
    };
    for (const std::string &file : cases) {
        SCOPED_TRACE(file);
        RunOptions o;
        o.files["ZLE.Z20"] = file;
        RunResult r = run_program("intprog",
                                  script({"text 2", "Enter", "Enter", "snap refused", "Space", "text 4", "Enter",
                                          "snap solve", "Space", "Esc"}),
                                  o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_NE(-1, r.snap("refused").find_row("Błąd danych")) << r.snap("refused").dump();
        EXPECT_NE(-1, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << r.snap("solve").dump();
        EXPECT_EQ(file, r.file("ZLE.Z20"));
    }
}

TEST(Intprog, TheLoadedTaskShowsEveryNumberRoundedHalfAwayFromZero) {
    // min 0.125 x1 - 0.00001 x2, 2.675 x1 - 0.004 x2 <= 9999999999999: the
    // constraint table's cells hold 13 places with 2 decimals; the
    // right-hand side fills its cell without them.
    RunOptions o;
    o.files["POLOWY.Z20"] = "2 1 + R R\n0.125 -0.00001\n2.675 -0.004 \xf3 9999999999999\n\n0 0\n10 10\n";
    RunResult r = run_program("intprog", script({"text 2", "Enter", "Enter", "snap loaded", "Space", "text 0", "Enter"}), o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    ScreenFile loaded = r.snap("loaded");
    const std::string cell(9, ' ');
    EXPECT_TRUE(loaded.rows[7].find(cell + "0.13" + " " + cell + "0.00") != std::string::npos) << loaded.dump();
    EXPECT_TRUE(loaded.rows[11].find(cell + "2.68" + " " + cell + "0.00") != std::string::npos) << loaded.dump();
    EXPECT_EQ("9999999999999", loaded.text(11, 61, 13)) << loaded.dump();
    EXPECT_EQ(-1, loaded.find_row("-0.00")) << loaded.dump();
}

}  // namespace
