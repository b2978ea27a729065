// The text PERT program driven through its menus: tasks loaded from
// examples/ or typed into the table, both questions answered, and the
// numbers checked in "trace.!!!" and on the result screens.
//
// The example tasks, worked by hand (te = (a + 4m + b) / 6, var = (b - a)^2 / 36):
//   BUDOWA   critical path 1-2-4-6: te 3 + 5 + 6 = 14, var (4 + 16 + 16) / 36,
//            so T = 14, sigma = 1;
//   DWIEKRYT two critical paths of 7: 1-3-5 with var 0 + 144/36 = 4 and
//            1-4-2-5 with var 4/36 + 36/36 + 0; the larger gives sigma = 2;
//   STALE    every time certain, 1-2-3 = 5 beats 1-3 = 4: T = 5, sigma = 0.
// Every time there has one decimal, so the width is 7 and answers are
// printed 9 wide ("%9.1f", "%9.2f"). Phi(1) = 0.8413, Phi(-1) = 0.1587,
// Phi(2.8) = 0.9974.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

const std::string LOAD_FIRST = "text 2\nEnter\nEnter\nsnap loaded\nEnter\n";
const std::string SOLVE = "text 4\nEnter\n";
const std::string QUIT = "Esc\n";

RunOptions with_example(const std::string &name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

RunOptions with_file(const std::string &name, const std::string &content) {
    RunOptions o;
    o.files[name] = content;
    return o;
}

// A result line of the report: the label, then the value right-aligned
// in 9 characters.
std::string time_line(const std::string &value) {
    return "Czas realizacji projektu " + std::string(9 - value.size(), ' ') + value + "\r\n";
}
std::string probability_line(const std::string &value) {
    return std::string("Prawdopodobieństwo       "_mz) + std::string(9 - value.size(), ' ') + value + "\r\n";
}

TEST(PertText, ProbabilityOfFinishingByADeadline) {
    struct Case {
        const char *file;
        const char *deadline;  // typed into the field
        const char *shown;     // t as the report prints it
        const char *p;
    } cases[] = {
        {"BUDOWA.Z73", "15", "15.0", "0.84"},  // z = 1
        {"BUDOWA.Z73", "14", "14.0", "0.50"},  // t = T
        {"DWIEKRYT.Z73", "9", "9.0", "0.84"},  // z = (9 - 7) / 2
        {"DWIEKRYT.Z73", "5", "5.0", "0.16"},  // z = -1
        {"STALE.Z73", "5", "5.0", "1.00"},     // certain: done by T
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " t " + c.deadline);
        RunResult r = run_program("pert_text", LOAD_FIRST + SOLVE + "snap menu\nEnter\nsnap asked\ntext " +
                                                   c.deadline + "\nEnter\nsnap result\nEnter\n" + QUIT,
                                  with_example(c.file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const ScreenFile menu = r.snap("menu");
        EXPECT_EQ(10, menu.find_row("1. Prawdopodobieństwo realizacji projektu w zadanym czasie")) << menu.dump();
        EXPECT_EQ(11, menu.find_row("2. Czas realizacji projektu z zadanym prawdopodobieństwem"));
        EXPECT_EQ(22, r.snap("asked").find_row("Podaj czas realizacji projektu")) << r.snap("asked").dump();

        const std::string trace = r.file("trace.!!!");
        EXPECT_TRUE(has(trace, "    Wyznaczanie prawdopodobieństwa realizacji projektu w zadanym czasie\r\n"_mz));
        EXPECT_TRUE(has(trace, "WYNIKI KOŃCOWE\r\n\r\n"_mz + time_line(c.shown) + probability_line(c.p))) << trace;
        EXPECT_FALSE(has(trace, "nan"));
        const ScreenFile result = r.snap("result");
        EXPECT_EQ(22, result.find_row("Czas realizacji projektu " + std::string(9 - std::string(c.shown).size(), ' ') +
                                      c.shown))
            << result.dump();
        EXPECT_EQ(23, result.find_row(std::string("Prawdopodobieństwo            ") + c.p));
    }
}

TEST(PertText, AProbabilityJustAboveAHalfRoundsUp) {
    // 0.002, 2999.999, 6000.002: T = 18000 / 6 = 3000 and sigma = 1000.
    // The deadline 5170.091 is z = 2.170091 and Phi(z) = 0.9850000236. The
    // times are 8 wide with 3 decimals, the answers 10 wide; the third
    // decimal ends the field.
    RunResult r = run_program("pert_text",
                              LOAD_FIRST + SOLVE + "Enter\nsnap asked\ntext 5170.091\nsnap result\nEnter\n" + QUIT,
                              with_file("PROG.Z73", "2\n1\n 1  2 0.002 2999.999 6000.002 \n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(23, r.snap("asked").find_row("( 210.000 ≤ t ≤ 5790.000 )")) << r.snap("asked").dump();
    EXPECT_TRUE(has(r.file("trace.!!!"), "WYNIKI KOŃCOWE\r\n\r\n"
                                          "Czas realizacji projektu   5170.091\r\n"
                                          "Prawdopodobieństwo             0.99\r\n"_mz))
        << r.file("trace.!!!");
    EXPECT_EQ(23, r.snap("result").find_row("Prawdopodobieństwo             0.99")) << r.snap("result").dump();
}

TEST(PertText, DeadlineFieldAcceptsTheLimitsItShows) {
    // T = 14, sigma = 1: the limits 14 -+ 2.79 show as 11.2 and 16.8, which
    // lie just outside the exact 11.21 and 16.79. 16.9 stays refused.
    struct Case {
        const char *typed;  // keys into the field; a decimal ends it
        const char *shown;
        const char *p;  // Phi(-+2.8)
    } cases[] = {
        {"text 16.9\ntext 16.8\n", "16.8", "1.00"},
        {"text 11.2\n", "11.2", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        RunResult r = run_program("pert_text",
                                  LOAD_FIRST + SOLVE + "Enter\nsnap asked\n" + c.typed + "snap result\nEnter\n" + QUIT,
                                  with_example("BUDOWA.Z73"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const ScreenFile asked = r.snap("asked");
        EXPECT_EQ(23, asked.find_row("( 11.2 ≤ t ≤ 16.8 )")) << asked.dump();
        EXPECT_TRUE(r.snap("result").contains("Czas realizacji projektu      " + std::string(c.shown)))
            << r.snap("result").dump();
        EXPECT_TRUE(has(r.file("trace.!!!"), time_line(c.shown) + probability_line(c.p)));
    }
}

TEST(PertText, DeadlinesOnAHalfRoundAwayFromZero) {
    // 7.25, 10.25, 13.25: T = 61.5 / 6 = 10.25 and sigma = 1; p = 0.95
    // asks for 10.25 + 1.645 = 11.895, shown 11.90.
    RunResult r = run_program("pert_text", LOAD_FIRST + SOLVE + "text 2\nEnter\ntext 0.95\nsnap result\nEnter\n" + QUIT,
                              with_file("POL.Z73", "2\n1\n 1  2    7.25   10.25   13.25 \n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(has(r.file("trace.!!!"), probability_line("0.95") + time_line("11.90"))) << r.file("trace.!!!");
    EXPECT_EQ(23, r.snap("result").find_row("Czas realizacji projektu     11.90")) << r.snap("result").dump();

    // 8.75, 10.25, 11.75: sigma = 0.5, the range 10.25 -+ 1.395 = 8.855 ...
    // 11.645, shown and taken as 8.86 ... 11.65: 8.85 and 11.66 are
    // refused. (11.65 - 10.25) / 0.5 = 2.8, (8.86 - 10.25) / 0.5 = -2.78.
    struct Case {
        const char *typed;
        const char *shown;
        const char *p;
    } cases[] = {
        {"text 11.66\ntext 11.65\n", "11.65", "1.00"},
        {"text 8.85\ntext 8.86\n", "8.86", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        RunResult s = run_program("pert_text",
                                  LOAD_FIRST + SOLVE + "Enter\nsnap asked\n" + c.typed + "snap result\nEnter\n" + QUIT,
                                  with_file("POL.Z73", "2\n1\n 1  2    8.75   10.25   11.75 \n"));
        ASSERT_EQ(0, s.exit_code) << s.err;
        EXPECT_EQ(23, s.snap("asked").find_row("( 8.86 ≤ t ≤ 11.65 )")) << s.snap("asked").dump();
        EXPECT_TRUE(has(s.file("trace.!!!"), time_line(c.shown) + probability_line(c.p))) << s.file("trace.!!!");
    }
}

TEST(PertText, DeadlineMetWithAProbability) {
    struct Case {
        const char *file;
        const char *typed;
        const char *p;
        const char *t;
    } cases[] = {
        {"DWIEKRYT.Z73", "text 0.95\n", "0.95", "10.3"},      // 7 + 1.645 * 2 = 10.29
        {"DWIEKRYT.Z73", "text 0.5\nEnter\n", "0.50", "7.0"},  // z = 0
        {"BUDOWA.Z73", "text 0.90\n", "0.90", "15.3"},         // 14 + 1.282
        {"BUDOWA.Z73", "text 0.99\n", "0.99", "16.3"},         // 14 + 2.326
        {"STALE.Z73", "text 0.90\n", "0.90", "5.0"},           // certain: T
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " p " + c.p);
        RunResult r = run_program("pert_text",
                                  LOAD_FIRST + SOLVE + "text 2\nEnter\nsnap asked\n" + c.typed + "snap result\nEnter\n" + QUIT,
                                  with_example(c.file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const ScreenFile asked = r.snap("asked");
        EXPECT_EQ(22, asked.find_row("Podaj prawdopodobieństwo")) << asked.dump();
        EXPECT_EQ(23, asked.find_row("( 0.50 ≤ p ≤ 0.99 )"));
        const std::string trace = r.file("trace.!!!");
        EXPECT_TRUE(has(trace, "    Wyznaczanie czasu realizacji projektu z zadanym prawdopodobieństwem\r\n"_mz));
        EXPECT_TRUE(has(trace, "WYNIKI KOŃCOWE\r\n\r\n"_mz + probability_line(c.p) + time_line(c.t))) << trace;
        const ScreenFile result = r.snap("result");
        EXPECT_EQ(22, result.find_row(std::string("Prawdopodobieństwo            ") + c.p)) << result.dump();
        EXPECT_EQ(23, result.find_row("Czas realizacji projektu " + std::string(9 - std::string(c.t).size(), ' ') + c.t));
    }
}

TEST(PertText, LargeTimesKeepTheirSpread) {
    // One activity of 9999999999990, 9999999999992, 9999999999995: te is
    // 9999999999992 + 1/6 and sigma 5/6, so the deadline 9999999999992
    // is z = -0.2 and Phi(-0.2) = 0.42; the range is T -+ 2.79 * 5/6,
    // shown without decimals. The width is 13, the answers 15 wide.
    RunResult r = run_program("pert_text",
                              LOAD_FIRST + SOLVE + "Enter\nsnap asked\ntext 9999999999992\nEnter\nsnap result\nEnter\n" +
                                  QUIT,
                              with_file("DUZE.Z73", "2\n1\n 1  2 9999999999990 9999999999992 9999999999995 \n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(23, r.snap("asked").find_row("( 9999999999990 ≤ t ≤ 9999999999994 )")) << r.snap("asked").dump();
    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(has(trace, "WYNIKI KOŃCOWE\r\n\r\n"_mz
                           "Czas realizacji projektu   9999999999992\r\n"
                           "Prawdopodobieństwo                  0.42\r\n"_mz))
        << trace;
    EXPECT_EQ(23, r.snap("result").find_row("Prawdopodobieństwo                  0.42")) << r.snap("result").dump();
}

TEST(PertText, DeadlinesOfAWideSpreadKeepEveryDigit) {
    // One activity 0, 0, 6000000000: T = 1e9 and sigma = 1e9, so the
    // deadline is T + 1e9 z with z of three decimals: 1.645 for 0.95, 2.326
    // for 0.99. The times are whole and 10 wide: width 12 with 1 decimal,
    // answers 14 wide.
    struct Case {
        const char *typed;
        const char *p;
        const char *t;
    } cases[] = {
        {"0.95", "0.95", "2645000000.0"},
        {"0.99", "0.99", "3326000000.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        RunResult r = run_program("pert_text",
                                  LOAD_FIRST + SOLVE + "text 2\nEnter\ntext " + c.typed + "\nsnap result\nEnter\n" + QUIT,
                                  with_file("P.Z73", "2\n1\n 1  2 0 0 6000000000 \n"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const std::string trace = r.file("trace.!!!");
        EXPECT_TRUE(has(trace, "WYNIKI KOŃCOWE\r\n\r\n"
                               "Prawdopodobieństwo                 "_mz +
                                   std::string(c.p) + "\r\nCzas realizacji projektu   " + c.t + "\r\n"))
            << trace;
        const ScreenFile result = r.snap("result");
        EXPECT_EQ(23, result.find_row(std::string("Czas realizacji projektu   ") + c.t)) << result.dump();
    }
}

TEST(PertText, ReportShowsTheTaskAsEntered) {
    // The solve renumbers DWIEKRYT's events (4 becomes 2); the report keeps
    // the numbers and the order of the file.
    RunResult r = run_program("pert_text", LOAD_FIRST + SOLVE + "text 2\nEnter\ntext 0.95\nEnter\n" + QUIT,
                              with_example("DWIEKRYT.Z73"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(has(trace, "Liczba zdarzeń :    5\r\nLiczba czynności :  6\r\n"_mz)) << trace;
    // "│   %2d         %2d        %2d    " then each time 13 wide.
    auto row = [](const char *k, const char *s, const char *e, const char *a, const char *m, const char *b) {
        auto time = [](const char *v) { return std::string(13 - std::string(v).size(), ' ') + v; };
        return std::string("│   "_mz) + k + std::string(9, ' ') + s + std::string(8, ' ') + e + "    " + time(a) + "  " +
               time(m) + "  " + time(b) + "   " + "│"_mz + "\r\n";
    };
    const std::string rows = row(" 1", " 1", " 3", "3.0", "3.0", "3.0") + row(" 2", " 3", " 5", "0.0", "3.0", "12.0") +
                             row(" 3", " 1", " 4", "1.0", "2.0", "3.0") + row(" 4", " 4", " 2", "2.0", "5.0", "8.0") +
                             row(" 5", " 2", " 5", "0.0", "0.0", "0.0") + row(" 6", " 4", " 3", "0.5", "0.5", "0.5");
    EXPECT_TRUE(has(trace, rows)) << trace;
    EXPECT_EQ('\f', trace.back());
}

TEST(PertText, GivingUpLeavesTheTaskUnsolved) {
    struct Case {
        const char *name;
        const char *keys;  // from the menu of questions
        bool header_written;
    } cases[] = {
        {"Esc in the menu", "Esc\n", false},
        {"third item", "text 3\nEnter\n", false},
        {"Esc in the deadline field", "Enter\nEsc\n", true},
        {"Esc in the probability field", "text 2\nEnter\nEsc\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_program("pert_text", LOAD_FIRST + SOLVE + c.keys + "text 5\nEnter\nsnap browse\nEnter\n" + QUIT,
                                  with_example("BUDOWA.Z73"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("browse").find_row("Zadanie nie zostało jeszcze rozwiązane")) << r.snap("browse").dump();
        const std::string trace = r.file("trace.!!!");
        EXPECT_EQ(c.header_written, has(trace, "DANE WEJŚCIOWE"_mz)) << trace;
        EXPECT_FALSE(has(trace, "WYNIKI"));
    }
}

TEST(PertText, WrongTaskFilesAreRefused) {
    struct Case {
        const char *name;
        std::string content;
        const char *message;
    } cases[] = {
        {"negative time", "3\r\n2\r\n 1  2     1.0     2.0     3.0 \r\n 2  3    -1.0     2.0     3.0 \r\n",
         "Błędne dane w pliku"},
        // 2 -> 3 -> 4 -> 2 would leave the ordering of the solve without an
        // event to place.
        {"cycle",
         "5\r\n5\r\n 1  2 1.0 1.0 1.0\r\n 2  3 1.0 1.0 1.0\r\n 3  4 1.0 1.0 1.0\r\n 4  2 1.0 1.0 1.0\r\n"
         " 3  5 1.0 1.0 1.0\r\n",
         "Sieć zawiera cykl przechodzący przez zdarzenie 2"},
        {"fewer activities than announced", "3\r\n3\r\n 1  2 1.0 1.0 1.0\r\n 2  3 1.0 1.0 1.0\r\n",
         "Błąd odczytu pliku"},
        {"times too wide", "2\r\n1\r\n 1  2 0.25 1.0 123456789012\r\n", "Błędne dane w pliku"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run_program("pert_text", "text 2\nEnter\nEnter\nsnap refused\nEnter\n" + SOLVE +
                                                   "snap solve\nEnter\n" + QUIT,
                                  with_file("ZLE.Z73", c.content));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const ScreenFile refused = r.snap("refused");
        EXPECT_EQ(23, refused.find_row(c.message)) << refused.dump();
        // Nothing was loaded: no name in the header, nothing to solve.
        EXPECT_EQ("            ", r.snap("solve").text(0, 62, 12));
        EXPECT_EQ(23, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone"));
    }
}

TEST(PertText, NewTaskTypedIntoTheTable) {
    // Three events, three activities. A start typed alone moves to the end
    // field; the last cell's Enter ends the table. 12345.678 widens the
    // times to 9 characters with 3 decimals, and the file keeps them.
    const std::string keys = "Enter\nsnap count\ntext 3\nEnter\nsnap table\n"
                             "text 1\nEnter\ntext 2\nEnter\ntext 1\nEnter\ntext 2\nEnter\ntext 3\nEnter\n"
                             "text 2\nEnter\ntext 3\nEnter\ntext 2\nEnter\ntext 3\nEnter\ntext 10\nEnter\n"
                             "text 1\nEnter\ntext 3\nEnter\ntext 1\nEnter\ntext 1\nEnter\ntext 12345.678\nEnter\n"
                             "snap save\nEnter\nsnap menu\n" +
                             QUIT;
    RunResult r = run_program("pert_text", keys);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile count = r.snap("count");
    EXPECT_EQ(1, count.find_row("Wprowadzanie zadania"));
    EXPECT_EQ(3, count.find_row("Liczba zdarzeń (max.20)")) << count.dump();
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(table.contains("optymis-    najbardziej      pesymis-")) << table.dump();
    // Three rows, labelled 1 to 3, then the separator, the line where times
    // are typed and the bottom line.
    EXPECT_EQ(" 3", table.text(11, 5, 2));
    EXPECT_EQ("├", table.text(12, 0, 1));
    EXPECT_EQ("│", table.text(13, 0, 1));
    EXPECT_EQ("└", table.text(14, 0, 1));
    EXPECT_EQ(23, r.snap("save").find_row("Podaj nazwę pliku")) << r.snap("save").dump();
    EXPECT_EQ(" ZADANIE.Z73", r.snap("menu").text(0, 62, 12));
    EXPECT_EQ("3\r\n3\r\n"
              " 1  2     1.000     2.000     3.000 \r\n"
              " 2  3     2.000     3.000    10.000 \r\n"
              " 1  3     1.000     1.000 12345.678 \r\n",
              r.file("ZADANIE.Z73"));
}

}  // namespace
