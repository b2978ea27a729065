// The graphic PERT program end to end: both questions in the final mode
// with the numbers in the reports, a conversational solve with the table
// cursor moved by keys, a conversational solve by the mouse, the automatic
// mode, a certain project time, a path of one activity, an edit given up
// before a solve, and a new network drawn by clicks and saved.
//
// The example tasks, worked by hand (te = (a + 4m + b) / 6, var = (b - a)^2
// / 36, rounded to the decimals the largest of them allows):
//   BUDOWA   critical path A, C, F: 3 + 5 + 6 = 14.000 and 0.111 + 0.444 +
//            0.444 = 0.999, sigma = sqrt(0.999) = 0.999 (three decimals);
//   DWIEKRYT two critical paths of 20.00: A, C with variances 0.44 + 0 and
//            B, D with 16.00 + 1.00, so V = 17.00 and sigma = 4.123;
//   STALE    every time certain: 1-2-3 = 2 + 3 = 5.000 beats 1-3 = 4, sigma 0.
// The final mode takes t = T + 1.645 sigma and p = 0.95; Phi(1.64) = 0.9495,
// Phi(1.00) = 0.8413, and the quantile of 0.80 is 0.842.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the first task file, Esc on the loaded network (no
// data table).
const std::string LOAD = "text 2\nEnter\nEnter\nsnap loaded\nEsc\n";
// Main menu " 4." and a question of the solve's menu.
std::string solve(int option) { return "text 4\nEnter\ntext " + std::to_string(option) + "\nEnter\n"; }
// The first sum left with Esc, and the mode menu's " 3." (final) or " 2."
// (automatic).
const std::string TO_FINAL = "Esc\ntext 3\nEnter\n";
const std::string TO_AUTOMATIC = "Esc\ntext 2\nEnter\n";
// The result box, then Esc in the main menu.
const std::string RESULT_AND_LEAVE = "snap result\nEnter\nEsc\n";

RunOptions example(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// The beeps of a run in Hz, and the tones of the timer divisors.
std::vector<int> beeps(const ScreenFile &s) {
    std::vector<int> out;
    for (const std::string &line : s.state)
        if (line.rfind("beep ", 0) == 0) out.push_back(std::stoi(line.substr(5)));
    return out;
}
std::vector<int> tones(std::vector<int> divisors) {
    for (int &d : divisors) d = 1193180 / d;
    return divisors;
}

std::string results_probability(const std::string &t, const std::string &p) {
    return "WYNIKI KOŃCOWE\n\nCzas realizacji projektu "_mz + t + "\nPrawdopodobieństwo       "_mz + p + "\n\n\n";
}
std::string results_deadline(const std::string &p, const std::string &t) {
    return "WYNIKI KOŃCOWE\n\nPrawdopodobieństwo       "_mz + p + "\nCzas realizacji projektu " + t + "\n\n\n";
}

TEST(PertGraphic, BothQuestionsInTheFinalMode) {
    struct Case {
        const char *file;
        int option;
        std::vector<std::string> full;  // the calculation, in the full report only
        std::string results;            // in both reports
    } cases[] = {
        {"BUDOWA.Z72", 1,
         {"Czynności krytyczne: \n  A, C, F\n\n"_mz,
          "przedsięwzięcia:\n  3.000 + 5.000 + 6.000 = 14.000\n\n"_mz,
          "przedsięwzięcia:\n  0.111 + 0.444 + 0.444 = 0.999\n\n"_mz,
          // 14 + 1.645 * 0.999 = 15.643; 1.643 / 0.999 = 1.645 -> 1.64
          "Wybrany czas realizacji projektu: 15.643\n\n",
          "Czas standaryzowany:\n  ( 15.643 - 14.000 ) / 0.999 = 1.64\n\n",
          "Prawdopodobieństwo: 0.9500\n"_mz},
         results_probability("15.643", "  0.95")},
        {"BUDOWA.Z72", 2,
         {"Wybrane prawdopodobieństwo: 0.95\n\n"_mz, "Czas standaryzowany: 1.645\n\n",
          "Czas realizacji projektu:\n  14.000 + 1.645 * 0.999 = 15.643\n\n"},
         results_deadline("  0.95", "15.643")},
        {"DWIEKRYT.Z72", 1,
         {"Czynności krytyczne: \n  B, D\n\n"_mz,
          "przedsięwzięcia:\n  11.00 + 9.00 = 20.00\n\n"_mz,
          "przedsięwzięcia:\n  16.00 + 1.00 = 17.00\n\n"_mz,
          // 20 + 1.645 * 4.123 = 26.78; 6.78 / 4.123 = 1.644 -> 1.64
          "Czas standaryzowany:\n  ( 26.78 - 20.00 ) / 4.123 = 1.64\n\n"},
         results_probability(" 26.78", "  0.95")},
        {"DWIEKRYT.Z72", 2,
         {"Czas realizacji projektu:\n  20.00 + 1.645 * 4.123 = 26.78\n\n"},
         results_deadline("  0.95", " 26.78")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.option));
        const std::string script = LOAD + solve(c.option) + TO_FINAL + RESULT_AND_LEAVE;
        RunResult r = run_program("pert_graphic", script, example(c.file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
        for (const std::string &part : c.full) EXPECT_TRUE(has(full, part)) << part << "\n" << full;
        EXPECT_FALSE(has(brief, "PRZEBIEG"));
        EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE\n"_mz));
        EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE\n"_mz));
        for (const std::string &rep : {full, brief}) {
            EXPECT_TRUE(has(rep, c.results)) << rep;
            EXPECT_EQ('\f', rep.back());
            const char *question = c.option == 1
                                       ? "Wyznaczanie prawdopodobieństwa realizacji projektu w zadanym czasie\n"_mz
                                       : "Wyznaczanie czasu realizacji projektu z zadanym prawdopodobieństwem\n"_mz;
            EXPECT_TRUE(has(rep, question));
        }
    }
}

TEST(PertGraphic, TheInputTableOfTheReport) {
    RunResult r = run_program("pert_graphic", LOAD + solve(1) + TO_FINAL + RESULT_AND_LEAVE, example("DWIEKRYT.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string line = "│  B     1       3        1.0        10.0        25.0      11.00     16.00   │\n"_mz;
    for (const std::string &rep : {r.text_file("trace.!!!"), r.text_file("trace1.!!!")}) {
        EXPECT_TRUE(has(rep, "Liczba zdarzeń :    4\nLiczba czynności :  4\n\n"_mz)) << rep;
        EXPECT_TRUE(has(rep, line)) << rep;
    }
}

// One activity, 4 / 6 / 14: te = 42 / 6 = 7, var = 100 / 36 = 2.778; each sum
// of the report has its single term.
TEST(PertGraphic, APathOfOneActivity) {
    RunOptions o;
    o.files["JEDNA.Z72"] = "2\r\n1\r\n0.2000 0.5000 \r\n0.7000 0.5000 \r\n 1  2   4.0   6.0  14.0 0.500000 A \r\n";
    RunResult r = run_program("pert_graphic", LOAD + solve(1) + TO_FINAL + RESULT_AND_LEAVE, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Czynności krytyczne: \n  A\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  7.000 = 7.000\n\n"_mz));
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  2.778 = 2.778\n\n"_mz));
    // sigma = sqrt(2.778) = 1.667; t = 7 + 1.645 * 1.667 = 9.742
    EXPECT_TRUE(has(full, "  ( 9.742 - 7.000 ) / 1.667 = 1.64\n"));
}

// One activity from event 1 to event 2, times a, m, b, in a task file.
RunOptions one_activity(const std::string &times) {
    RunOptions o;
    o.files["JEDNA.Z72"] = "2\r\n1\r\n0.2000 0.5000 \r\n0.7000 0.5000 \r\n 1  2 " + times + " 0.500000 A \r\n";
    return o;
}

// Values that end in an exact half at their last shown decimal round away
// from zero, and what follows them is worked from the rounded values.
// 0, 0, 839.7: te = 839.7 / 6 = 139.95 -> 140.0; var = 139.95^2 = 19586.0025
// -> 19586 (no decimals from 1000 on); sigma = sqrt(19586) = 139.9499 ->
// 139.9; the deadline of p = 0.95 is 140.0 + 1.645 * 139.9 = 370.1355 ->
// 370.1.
TEST(PertGraphic, AnExpectedTimeEndingInAHalfRoundsUp) {
    RunResult r =
        run_program("pert_graphic", LOAD + solve(2) + TO_FINAL + RESULT_AND_LEAVE, one_activity("  0.0   0.0 839.7"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "│  A     1       2        0.0         0.0       839.7      140.0     19586   │\n"_mz)) << full;
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  140.0 = 140.0\n\n"_mz));
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  19586 = 19586\n\n"_mz));
    EXPECT_TRUE(has(full, "Czas realizacji projektu:\n  140.0 + 1.645 * 139.9 = 370.1\n\n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_deadline("  0.95", " 370.1")));
    EXPECT_TRUE(r.snap("result").graphics.shows(" 370.1")) << r.snap("result").dump();
}

// 1.0, 1.0, 1.3: te = 6.3 / 6 = 1.050; var = (0.3 / 6)^2 = 0.0025 -> 0.003
// (0.002 is refused); sigma = sqrt(0.003) = 0.0548 -> 0.055; the range
// 1.050 -+ 2.79 * 0.055 = 0.89655 ... 1.20345 and the deadline 1.050 +
// 1.645 * 0.055 = 1.140475 -> 1.140; (1.140 - 1.050) / 0.055 = 1.636 -> 1.64.
TEST(PertGraphic, AVarianceEndingInAHalfRoundsUpAndIsAskedSo) {
    const std::string script = LOAD + solve(1) +
                               "text 1.05\nEnter\nsnap sum\nEnter\n"
                               "text .002\n"  // the variance rounded down: refused
                               "text .003\nsnap variance\nEnter\nsnap legend\n" +
                               "Esc\ntext 3\nEnter\n" + RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, one_activity("  1.0   1.0   1.3"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(tones({4000}), beeps(r.screen));
    EXPECT_TRUE(r.snap("sum").graphics.shows(" 1.050")) << r.snap("sum").dump();
    EXPECT_TRUE(r.snap("variance").graphics.shows(" 0.003")) << r.snap("variance").dump();
    const ScreenFile legend = r.snap("legend");
    EXPECT_TRUE(legend.graphics.shows("  0.003")) << legend.dump();  // V
    EXPECT_TRUE(legend.graphics.shows("  0.055"));                    // sigma
    EXPECT_TRUE(legend.graphics.find("( 0.897 ≤ t ≤ 1.203 )", false));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  0.003 = 0.003\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, "Wybrany czas realizacji projektu: 1.140\n\n"));
    EXPECT_TRUE(has(full, "  ( 1.140 - 1.050 ) / 0.055 = 1.64\n\n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_probability(" 1.140", "  0.95")));
}

// 6.1, 6.8, 7.6: var = (1.5 / 6)^2 = 0.0625, a half that a float holds
// exactly, -> 0.063; te = 40.9 / 6 = 6.8167 -> 6.817; sigma = sqrt(0.063) =
// 0.25100 -> 0.251; t = 6.817 + 1.645 * 0.251 = 7.2299 -> 7.230 and z =
// 0.413 / 0.251 = 1.645 -> 1.65. The data table on loading shows the same.
TEST(PertGraphic, AVarianceThatIsAnExactBinaryHalfRoundsUp) {
    const std::string script = "text 2\nEnter\nEnter\nEnter\nsnap table\nEnter\n" + solve(1) + TO_FINAL +
                               RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, one_activity("  6.1   6.8   7.6"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("table").graphics.find("A      1      2       6.1         6.8         7.6       6.817      0.063", false))
        << r.snap("table").dump();
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "│  A     1       2        6.1         6.8         7.6      6.817     0.063   │\n"_mz)) << full;
    EXPECT_TRUE(has(full, "przedsięwzięcia:\n  0.063 = 0.063\n\n"_mz));
    EXPECT_TRUE(has(full, "  ( 7.230 - 6.817 ) / 0.251 = 1.65\n\n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_probability(" 7.230", "  0.95")));
}

// BUDOWA answered step by step: a wrong sum first, the deadline 15, the
// standardised time (15 - 14) / 0.999 = 1.00, and its cell reached by
// keys after Up on the heading row and Enter on the corner cell.
TEST(PertGraphic, ConversationalSolveWithTheTableCursorByKeys) {
    const std::string script = LOAD + solve(1) +
                               "text 4\nEnter\n"  // 4 is not te of A
                               "text 3\nEnter\ntext 5\nEnter\ntext 6\nEnter\nsnap sums\nEnter\n"
                               // Variances fill their five cells and end by themselves.
                               "text .111\ntext .444\ntext .444\nEnter\nsnap legend\n"
                               "text 15\nEnter\n"
                               "text 15\nEnter\ntext 14\nEnter\ntext .999\nEnter\nsnap standardised\nEnter\n"
                               "snap table\nUp\nEnter\n"
                               "Down\nDown\nDown\nDown\nDown\nDown\nRight\nsnap cursor\nEnter\n" +
                               RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, example("BUDOWA.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;

    const ScreenFile sums = r.snap("sums");
    EXPECT_TRUE(sums.graphics.find("Policz oczekiwany czas realizacji przedsięwzięcia:", false)) << sums.dump();
    EXPECT_TRUE(sums.graphics.shows("14.000"));
    const ScreenFile legend = r.snap("legend");
    EXPECT_TRUE(legend.graphics.shows(" 14.000"));  // T in the legend
    EXPECT_TRUE(legend.graphics.shows("  0.999"));  // V and sigma
    EXPECT_TRUE(legend.graphics.find("Podaj czas realizacji projektu", false));
    EXPECT_TRUE(legend.graphics.find("( 11.213 ≤ t ≤ 16.787 )", false)) << legend.dump();  // 14 -+ 2.79 * 0.999
    EXPECT_TRUE(r.snap("standardised").graphics.shows(" 1.00"));

    // Phi(0.50) ... and Phi(1.00) ... Phi(1.09) on the page 0.5 ... 1.4.
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(table.graphics.find("DYSTRYBUANTA ROZKŁADU NORMALNEGO", false));
    EXPECT_TRUE(table.graphics.find(" 0.5 │0.6915 0.6950 0.6985", false)) << table.dump();
    EXPECT_TRUE(table.graphics.find(" 1.0 │0.8413 0.8438 0.8461 0.8485 0.8508 0.8531 0.8554 0.8577 0.8599 0.8621", false));
    EXPECT_TRUE(table.graphics.find(" 1.4 │0.9192", false));
    EXPECT_TRUE(table.graphics.find("Czas standaryzowany = 1.00", false));

    // The wrong sum, Up at the top edge, Enter on a wrong cell.
    EXPECT_EQ(tones({4000, 600, 4000}), beeps(r.screen));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Wybrany czas realizacji projektu: 15.000\n\n"));
    EXPECT_TRUE(has(full, "  ( 15.000 - 14.000 ) / 0.999 = 1.00\n\n"));
    EXPECT_TRUE(has(full, "Prawdopodobieństwo: 0.8400\n"_mz));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_probability("15.000", "  0.84")));
    const ScreenFile result = r.snap("result");
    EXPECT_TRUE(result.graphics.shows("15.000"));
    EXPECT_TRUE(result.graphics.shows("  0.84"));
}

// The distribution page as the automatic mode shows it, after a deadline
// typed in the conversational mode: BUDOWA's (14.450 - 14) / 0.999 = 0.4505
// -> 0.45 opens the page -0.1 ... 0.8, and 13.550 the page -0.9 ... 0.0.
// Their rows 0.7 and -0.7 as every printed table has them: Phi(0.74) =
// 0.7703500028 and Phi(0.77) = 0.7793500537 just above a half.
TEST(PertGraphic, TheDistributionPageShowsPhiToFourDecimals) {
    struct Case {
        const char *deadline;
        const char *row;
    } cases[] = {
        {"14.450", " 0.7 │0.7580 0.7611 0.7642 0.7673 0.7704 0.7734 0.7764 0.7794 0.7823 0.7852"},
        {"13.550", "-0.7 │0.2420 0.2389 0.2358 0.2327 0.2296 0.2266 0.2236 0.2206 0.2177 0.2148"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deadline);
        const std::string script = LOAD + solve(1) +
                                   "text 3\nEnter\ntext 5\nEnter\ntext 6\nEnter\nEnter\n"  // the sums
                                   "text .111\ntext .444\ntext .444\nEnter\n"
                                   "text " + std::string(c.deadline) + "\n" +  // fills the field
                                   TO_AUTOMATIC + "Enter\nsnap table\nEnter\n" + RESULT_AND_LEAVE;
        RunResult r = run_program("pert_graphic", script, example("BUDOWA.Z72"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const ScreenFile table = r.snap("table");
        EXPECT_TRUE(table.graphics.find("DYSTRYBUANTA ROZKŁADU NORMALNEGO", false)) << table.dump();
        EXPECT_TRUE(table.graphics.shows(c.row)) << table.dump();
    }
}

// DWIEKRYT's second question by the mouse. Places from the layout rules:
// B's label centred at (188, 208) and D's at (380, 208), 56 pixels wide,
// their expected times in the upper half from 12 pixels right of the left
// edge, the variances in the lower half; the legend right of event 4 at
// (480, 264) spans x 493 ... 576 in four rows of 18 pixels from y 300 down
// (T, V, sigma, z); the quantile table's cell of 0.80 lies at x 104 ... 143,
// y 192 ... 207, the next cell to its right 48 pixels further.
TEST(PertGraphic, ConversationalSolveByTheMouse) {
    const std::string script = LOAD + solve(2) +
                               "gclick 190 216\ngclick 385 216\nEnter\n"  // te of B and D
                               "gclick 190 200\ngclick 385 200\nEnter\n"  // their variances
                               "text .8\nEnter\nsnap quantiles\n"
                               "gclick 168 200\n"         // 0.81: refused
                               "gmove 120 200\nEnter\n"  // the cursor follows the mouse
                               "gclick 530 291\n"         // T
                               // z typed, then typed again for the other factor: refused
                               "text .842\nEnter\ntext .842\nEnter\n"
                               "gclick 530 255\n"  // sigma
                               "snap product\nEnter\n" +
                               RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, example("DWIEKRYT.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile quantiles = r.snap("quantiles");
    EXPECT_TRUE(quantiles.graphics.find("KWANTYLE ROZKŁADU NORMALNEGO", false)) << quantiles.dump();
    EXPECT_TRUE(quantiles.graphics.find("0.8 │0.842 0.878 0.915", false));
    EXPECT_TRUE(quantiles.graphics.find("Prawdopodobieństwo = 0.80", false));
    const ScreenFile product = r.snap("product");
    EXPECT_TRUE(product.graphics.shows(" 20.00"));
    EXPECT_TRUE(product.graphics.shows(" 4.123"));
    EXPECT_TRUE(product.graphics.shows(" 0.842"));
    EXPECT_TRUE(product.graphics.shows(" 23.47")) << product.dump();  // 20 + 0.842 * 4.123 = 23.472
    EXPECT_EQ(tones({2000, 4000}), beeps(r.screen));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Wybrane prawdopodobieństwo: 0.80\n\n"_mz));
    EXPECT_TRUE(has(full, "Czas standaryzowany: 0.842\n\n"));
    EXPECT_TRUE(has(full, "  20.00 + 0.842 * 4.123 = 23.47\n\n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_deadline("  0.80", " 23.47")));
}

// The automatic mode writes sigma with its own three decimals (V has two).
TEST(PertGraphic, TheAutomaticModeShowsEveryValue) {
    const std::string script = LOAD + solve(2) + TO_AUTOMATIC +
                               "snap sums\nEnter\nEnter\n"  // the two sums
                               "snap probability\nEnter\n"
                               "snap quantile\nEnter\n"
                               "snap product\nEnter\n" +
                               RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, example("DWIEKRYT.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile sums = r.snap("sums");
    EXPECT_TRUE(sums.graphics.shows("(A)"));
    EXPECT_TRUE(sums.graphics.shows("11.00"));
    EXPECT_TRUE(sums.graphics.shows(" 9.00"));
    EXPECT_TRUE(sums.graphics.shows(" 20.00"));
    EXPECT_TRUE(r.snap("probability").graphics.shows("0.95"));
    const ScreenFile product = r.snap("product");
    EXPECT_TRUE(product.graphics.shows(" 4.123")) << product.dump();
    EXPECT_TRUE(product.graphics.shows(" 1.645"));
    EXPECT_TRUE(product.graphics.shows(" 26.78"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_deadline("  0.95", " 26.78")));
}

// sigma = 0: the deadline can only be T, nothing is standardised, and the
// project is done by T for certain.
TEST(PertGraphic, ACertainProjectTime) {
    const std::string script = LOAD + solve(1) +
                               "text 2\nEnter\ntext 3\nEnter\nEnter\n"  // te of A and C
                               "text 0\nEnter\ntext 0\nEnter\nEnter\n"  // their variances
                               "snap asked\ntext 4\nEnter\ntext 5\nEnter\n"
                               "snap certain\nEnter\n" +
                               RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, example("STALE.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("asked").graphics.find("( 5.000 ≤ t ≤ 5.000 )", false)) << r.snap("asked").dump();
    EXPECT_TRUE(r.snap("certain").graphics.find("σ = 0 - czas realizacji projektu jest pewny", false));
    EXPECT_EQ(tones({4000}), beeps(r.screen));  // 4 is outside the range
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Czas standaryzowany:\n  nieokreślony (σ = 0)\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, "Prawdopodobieństwo: 1.0000\n"_mz));
    EXPECT_FALSE(has(full, "nan"));
    EXPECT_FALSE(has(full, "inf"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_probability(" 5.000", "  1.00")));
}

// F's times changed to 10, 10, 10 in an edit that is then given up: the
// solve uses the task as it was saved (T = 14, not 3 + 5 + 10 = 18).
TEST(PertGraphic, AnEditGivenUpLeavesNoTimesBehind) {
    const std::string script = LOAD +
                               "text 3\nEnter\n"         // " 3. Edycja zadania"
                               "text 3\nEnter\ntext F\n"  // the times of F
                               "text 10\nEnter\ntext 10\nEnter\ntext 10\nEnter\n"
                               "text 4\nEnter\nsnap edited\nEnter\n"  // the data table
                               "Esc\n" +                 // the edit given up
                               solve(1) + TO_FINAL + RESULT_AND_LEAVE;
    RunResult r = run_program("pert_graphic", script, example("BUDOWA.Z72"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The table showed the changed times while editing.
    EXPECT_TRUE(r.snap("edited").graphics.find("F      4      6      10.0        10.0        10.0       10.00", false))
        << r.snap("edited").dump();
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "  3.000 + 5.000 + 6.000 = 14.000\n"));
    EXPECT_TRUE(has(full, "│  F     4       6        4.0         6.0         8.0      6.000     0.444   │\n"_mz));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), results_probability("15.643", "  0.95")));
    // The file was not touched.
    EXPECT_EQ(read_file(source_dir() + "/examples/BUDOWA.Z72"), r.file("BUDOWA.Z72"));
}

// Three events placed by clicks; 1-3 entered before 1-2 (its times first
// out of order), a backward pair and a repeated pair refused, the third
// activity ends the entry; the letters follow the pairs (1-2 A, 1-3 B,
// 2-3 C).
TEST(PertGraphic, ANewNetworkIsDrawnAndSaved) {
    const std::string script =
        "text 1\nEnter\n"
        "text 3\n"
        "gclick 104 200\ngclick 304 380\ngclick 504 200\n"
        "text 1\ntext 3\ntext 3\nEnter\ntext 2\nEnter\ntext 1\nEnter\nsnap disordered\n"
        "text 1\nEnter\ntext 2\nEnter\ntext 3\nEnter\n"
        "text 3\ntext 2\nsnap backward\nEnter\n"
        "text 1\ntext 3\nsnap repeated\nEnter\n"
        "text 1\ntext 2\ntext 2\nEnter\ntext 2\nEnter\ntext 2\nEnter\n"
        "text 2\ntext 3\ntext 4\nEnter\ntext 5\nEnter\ntext 6\nEnter\n"
        "snap all\nEnter\n"
        "snap table\nEnter\n"
        "Enter\n"  // saved as ZADANIE.Z72
        "Esc\n";
    RunResult r = run_program("pert_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("backward").graphics.find("Numer zdarzenia początkowego nie może być większy", false));
    EXPECT_TRUE(r.snap("repeated").graphics.find("Czynność łącząca zdarzenia 1 i 3 już istnieje", false));
    EXPECT_TRUE(r.snap("all").graphics.find("Wprowadzono wszystkie możliwe czynności", false));
    // The times out of order, the backward pair, the repeated pair, the end.
    EXPECT_EQ(tones({4000, 4000, 4000, 4000}), beeps(r.screen));
    EXPECT_TRUE(r.snap("disordered").graphics.find("optymistyczny", false));
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(table.graphics.find("A      1      2       2.0         2.0         2.0       2.000      0.000", false))
        << table.dump();
    EXPECT_TRUE(table.graphics.find("B      1      3       1.0         2.0         3.0       2.000      0.111", false));
    EXPECT_TRUE(table.graphics.find("C      2      3       4.0         5.0         6.0       5.000      0.111", false));

    // 104 / 640 = 0.1625, (200 - 80) / 368 = 0.3261, ...
    const std::string saved = r.text_file("ZADANIE.Z72");
    EXPECT_EQ(0u, saved.find("3\n3\n0.1625 0.3261 \n0.4750 0.8152 \n0.7875 0.3261 \n")) << saved;
    EXPECT_TRUE(has(saved, "\n 1  2   2.0   2.0   2.0 "));
    EXPECT_TRUE(has(saved, "\n 1  3   1.0   2.0   3.0 "));
    EXPECT_TRUE(has(saved, "\n 2  3   4.0   5.0   6.0 "));
    EXPECT_TRUE(has(saved, " A \n") && has(saved, " B \n") && has(saved, " C \n"));
}

}  // namespace
