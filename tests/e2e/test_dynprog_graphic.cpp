// The graphic dynamic-programming program end to end: the two example
// tasks solved in the final mode, a conversational solve with wrong
// answers on the way, a tie accepted either way, and a new network drawn
// by clicks and saved.
//
// Places on the 640 x 480 screen, from the program's layout rules: the
// drawing area is x 0 ... 639, y 80 ... 447; the columns of the states
// lie 56 pixels in from both sides (56 and 583 for the first and the last
// boundary) with the others spread evenly between, the states of a column
// from y 399 down to 144 (271 for a single state). The examples store
// these places as fractions of the area, which read back a pixel lower at
// most.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the only task file, a key on the loaded network and one
// on the data table.
const std::string LOAD = "text 2\nEnter\nEnter\nsnap loaded\nEnter\nsnap table\nEnter\n";
// " 4.", the first step left with Esc and the mode menu's " 3." (final).
const std::string SOLVE_FINAL = "text 4\nEnter\nEsc\ntext 3\nEnter\n";
// The strategy window, the solution window, then Esc on the drawing; Esc
// in the main menu ends the program.
const std::string RESULTS_AND_LEAVE = "snap strategy\nEnter\nsnap solution\nEnter\nEsc\nEsc\n";

// A strategy line of the reports: the stage (blank where it repeats), the
// state, the optimal decisions in four columns and the value in four.
std::string strategy_line(int stage, int state, const std::string &names, int value) {
    char line[80];
    std::snprintf(line, sizeof line, "%s      %d      %-4s           %4d\n",
                  stage ? ("   " + std::to_string(stage)).c_str() : "    ", state, names.c_str(), value);
    return line;
}

RunOptions examples(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// ZYSKI.Z90, maximised; from the end: f(5)=8 by J, f(6)=3 by K;
// f(2)=max(6+8, 4+3)=14 by D, f(3)=max(2+8, 6+3)=10 by F,
// f(4)=max(5+8, 1+3)=13 by H; f(1)=max(3+14, 5+10, 3+13)=17 by A.
TEST(DynprogGraphic, MaximisationInTheFinalMode) {
    RunResult r = run_program("dynprog_graphic", LOAD + SOLVE_FINAL + RESULTS_AND_LEAVE, examples("ZYSKI.Z90"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    for (const std::string &rep : {full, brief}) {
        EXPECT_TRUE(has(rep, "Zadanie maksymalizacji\n"));
        EXPECT_TRUE(has(rep, strategy_line(1, 1, "A", 17) + strategy_line(2, 2, "D", 14) + strategy_line(0, 3, "F", 10) +
                                 strategy_line(0, 4, "H", 13) + strategy_line(3, 5, "J", 8) +
                                 strategy_line(0, 6, "K", 3)));
        EXPECT_TRUE(has(rep, "    1       1        A\n    2       2        D\n    3       5        J\n"));
        EXPECT_TRUE(has(rep, "Wartość funkcji celu: 17\n"_mz));
        EXPECT_FALSE(has(rep, "Istnieją"_mz));
        // Each report ends with one form feed.
        EXPECT_EQ('\f', rep.back());
    }
    EXPECT_TRUE(has(full, "Stan 1\nDecyzje dopuszczalne: A, B, C\n"
                          "Wartość optymalna: max { 14 + 3 , 10 + 5 , 13 + 3 } = 17\n"
                          "Decyzja optymalna: A\n"_mz));
    EXPECT_FALSE(has(brief, "PRZEBIEG"));

    const ScreenFile solution = r.snap("solution");
    EXPECT_TRUE(solution.graphics.find(" Wartość funkcji celu:   17", false)) << solution.dump();
    const ScreenFile loaded = r.snap("loaded");
    EXPECT_TRUE(loaded.graphics.shows("ETAP 3"));
    EXPECT_TRUE(loaded.graphics.shows(" max "));
}

// The automatic mode shows every step and waits once for each: at every
// state the state, its admissible decisions, its value and its decision
// (4 x 6 waits), then the initial state and the path.
TEST(DynprogGraphic, TheAutomaticModeShowsEveryStep) {
    std::string steps = "text 4\nEnter\nEsc\ntext 2\nEnter\n";
    for (int i = 0; i < 4 * 6 + 1; ++i) steps += "Enter\n";
    steps += "snap path\nEnter\n";
    RunResult r = run_program("dynprog_graphic", LOAD + steps + RESULTS_AND_LEAVE, examples("ZYSKI.Z90"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile path = r.snap("path");
    EXPECT_TRUE(path.graphics.shows("1-A-2-D-5-J")) << path.dump();
    EXPECT_TRUE(path.graphics.shows("(A)"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), "Wartość funkcji celu: 17\n"_mz));
}

// A decision's value changed in the edit menu is saved under the task's
// own name without a question, and the next solve uses it: with D worth
// 9, f(2)=max(9+8, 4+3)=17 and f(1)=max(3+17, 5+10, 3+13)=20.
TEST(DynprogGraphic, AnEditedValueIsSavedAndSolved) {
    const std::string script = LOAD +
                               "text 3\nEnter\n"     // " 3. Edycja zadania"
                               "text 2\nEnter\n"     // the value of a decision
                               "text D\ntext 9\nEnter\n"
                               "text 4\nEnter\n"     // the end of editing
                               "Enter\n" +           // saved as ZYSKI.Z90
                               SOLVE_FINAL + RESULTS_AND_LEAVE;
    RunResult r = run_program("dynprog_graphic", script, examples("ZYSKI.Z90"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(has(r.text_file("ZYSKI.Z90"), "\n 2  5   9 0.500000 D \n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), "    1       1        A\n    2       2        D\n    3       5        J\n"));
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), "Wartość funkcji celu: 20\n"_mz));
}

// KOSZTY.Z90, the same network minimised: f(2)=min(14, 7)=7 by E,
// f(3)=min(10, 9)=9 by G, f(4)=min(13, 4)=4 by I; f(1)=min(3+7, 5+9,
// 3+4)=7 by C.
TEST(DynprogGraphic, MinimisationInTheFinalMode) {
    RunResult r = run_program("dynprog_graphic", LOAD + SOLVE_FINAL + RESULTS_AND_LEAVE, examples("KOSZTY.Z90"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    for (const std::string &rep : {r.text_file("trace.!!!"), r.text_file("trace1.!!!")}) {
        EXPECT_TRUE(has(rep, "Zadanie minimalizacji\n"));
        EXPECT_TRUE(has(rep, strategy_line(1, 1, "C", 7) + strategy_line(2, 2, "E", 7) + strategy_line(0, 3, "G", 9) +
                                 strategy_line(0, 4, "I", 4)));
        EXPECT_TRUE(has(rep, "    1       1        C\n    2       4        I\n    3       6        K\n"));
        EXPECT_TRUE(has(rep, "Wartość funkcji celu: 7\n"_mz));
    }
    const ScreenFile strategy = r.snap("strategy");
    EXPECT_TRUE(strategy.graphics.shows(" Strategia optymalna "));
}

// The whole recursion of KOSZTY.Z90 performed by the student, with a state
// taken too early, a decision that does not leave the state, a wrong
// value, an Enter before every admissible decision is marked, and the path
// ended by Enter on the final state. The states of the middle boundary
// are taken in the order 2, 3, 4, not from the highest number down.
TEST(DynprogGraphic, ConversationalSolveChecksEveryAnswer) {
    const std::string script = LOAD +
                               "text 4\nEnter\n"
                               // Stage 3: state 2 (at 230, 398) lies a boundary too early.
                               "gclick 230 398\nsnap early\nEnter\n"
                               "text 6\ntext J\nsnap notadmissible\nEnter\ntext K\nEnter\n"
                               "text 5\nEnter\nsnap wrongvalue\nEnter\ntext 3\nEnter\ntext K\n"
                               "text 5\ntext J\nEnter\ntext 8\nEnter\ntext J\n"
                               // Stage 2.
                               "text 2\ntext D\ntext E\nEnter\ntext 7\nEnter\ntext E\n"
                               "text 3\ntext F\ntext G\nEnter\ntext 9\nEnter\ntext G\n"
                               "text 4\ntext H\nEnter\nsnap notall\nEnter\ntext I\nEnter\ntext 4\nEnter\n"
                               // H is no optimal decision of state 4.
                               "text H\nsnap notoptimal\nEnter\ntext I\n"
                               // Stage 1, the initial state, the path.
                               "text 1\ntext A\ntext B\ntext C\nEnter\ntext 7\nEnter\ntext C\n"
                               "text 1\ntext C\ntext 4\ntext I\ntext 6\ntext K\nsnap path\nEnter\n" +
                               RESULTS_AND_LEAVE;
    RunResult r = run_program("dynprog_graphic", script, examples("KOSZTY.Z90"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The screen file lists the strings on the screen in UTF-8.
    const std::string wrong = "Twój wybór nie jest poprawny";
    EXPECT_TRUE(r.snap("early").graphics.find(wrong, false));
    EXPECT_TRUE(r.snap("notadmissible").graphics.find(wrong, false));
    EXPECT_TRUE(r.snap("notoptimal").graphics.find(wrong, false));
    EXPECT_TRUE(r.snap("wrongvalue").graphics.find("Twoja odpowiedź nie jest poprawna", false));
    EXPECT_TRUE(r.snap("notall").graphics.find("Nie oznaczono wszystkich decyzji dopuszczalnych", false));
    EXPECT_TRUE(r.snap("path").graphics.find("1-C-4-I-6-K", false)) << r.snap("path").dump();

    const std::string full = r.text_file("trace.!!!");
    // The states of a stage in the order the student took them.
    EXPECT_TRUE(has(full, "\nEtap 3\n\nStan 6\n"));
    EXPECT_TRUE(has(full, "\nEtap 2\n\nStan 2\n"));
    EXPECT_TRUE(has(full, "Stan 4\nDecyzje dopuszczalne: H, I\n"
                          "Wartość optymalna: min { 8 + 5 , 3 + 1 } = 4\nDecyzja optymalna: I\n"_mz));
    for (const std::string &rep : {full, r.text_file("trace1.!!!")}) {
        EXPECT_TRUE(has(rep, "    1       1        C\n    2       4        I\n    3       6        K\n"));
        EXPECT_TRUE(has(rep, "Wartość funkcji celu: 7\n"_mz));
    }
}

// 1 -> {2, 3} -> 4 with both ways from state 1 worth 7: A (5) then C (2),
// or B (3) then D (4).
const std::string FORK_FILE =
    "1\r\n4\r\n4\r\n2\r\n"
    "0.0875 0.5190 0 \r\n0.4984 0.8668 1 \r\n0.4984 0.1739 1 \r\n0.9109 0.5190 2 \r\n"
    " 1  2   5 0.500000 A \r\n 1  3   3 0.500000 B \r\n 2  4   2 0.500000 C \r\n 3  4   4 0.500000 D \r\n";

TEST(DynprogGraphic, EitherTiedDecisionIsAccepted) {
    // Stage 2 by the book; at state 1 the student values both ways, takes
    // B, the second of the tied decisions, and walks its path.
    const std::string script = LOAD +
                               "text 4\nEnter\n"
                               "text 3\ntext D\nEnter\ntext 4\nEnter\ntext D\n"
                               "text 2\ntext C\nEnter\ntext 2\nEnter\ntext C\n"
                               "text 1\ntext A\ntext B\nEnter\ntext 7\nEnter\ntext B\n"
                               // The initial state, then the path: A is refused, B taken.
                               "text 1\ntext A\nEnter\ntext B\ntext 3\ntext D\ntext 4\n" +
                               RESULTS_AND_LEAVE;
    RunOptions o;
    o.files["WIDELEC.Z90"] = FORK_FILE;
    RunResult r = run_program("dynprog_graphic", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Wartość optymalna: max { 2 + 5 , 4 + 3 } = 7\nDecyzje optymalne: A, B\n"_mz));
    for (const std::string &rep : {full, r.text_file("trace1.!!!")}) {
        EXPECT_TRUE(has(rep, strategy_line(1, 1, "AB", 7)));
        EXPECT_TRUE(has(rep, "    1       1        B\n    2       3        D\n"));
        EXPECT_TRUE(has(rep, "Wartość funkcji celu: 7\n\nIstnieją dalsze rozwiązania optymalne.\n"_mz));
    }
}

// A new task drawn by clicks: two stages, one state at each end and two
// between; the columns lie at x 56, 319 and 583, so the states stand at
// 1 (56, 271), 2 (319, 399), 3 (319, 144) and 4 (583, 271).
TEST(DynprogGraphic, ANewNetworkIsDrawnByClicksAndSaved) {
    const std::string script =
        "Enter\n"                 // " 1. Wprowadzenie nowego zadania"
        "Down\nEnter\n"           // " 2. Zadanie minimalizacji"
        "text 2\n"                // two stages
        "text 1\ntext 2\ntext 1\n"  // states on the boundaries 0, 1, 2
        "snap states\n"
        // 1 -> 4 skips a boundary and is refused.
        "gclick 56 271\ngclick 583 271\nsnap skipped\nEnter\n"
        "gclick 56 271\ngclick 319 399\ntext 5\nEnter\n"
        "gclick 56 271\ngclick 319 144\ntext 3\nEnter\n"
        "gclick 319 399\ngclick 583 271\ntext 2\nEnter\n"
        "gclick 319 144\ngclick 583 271\ntext 4\nEnter\n"
        "Enter\n"                 // the entry is complete
        "snap table\nEnter\n"     // the data table
        "text WIDELEC\nEnter\n"   // saved as WIDELEC.Z90
        "snap drawn\n" +
        SOLVE_FINAL + RESULTS_AND_LEAVE;
    RunResult r = run_program("dynprog_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("skipped").graphics.find("Nie można wprowadzić decyzji, która prowadzi od stanu 1 do stanu 4",
                                                 false));
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(table.graphics.find("      1          A         2            5      ", false)) << table.dump();
    EXPECT_TRUE(table.graphics.find("      3          D         4            4      ", false));

    // The file: kind, S, decisions, N; each state's place and boundary;
    // each decision with its name in the order of its states.
    const std::string file = r.text_file("WIDELEC.Z90");
    EXPECT_EQ(0u, file.find("2\n4\n4\n2\n")) << file;
    EXPECT_TRUE(has(file, "\n 1  2   5 0.")) << file;
    EXPECT_TRUE(has(file, " A \n 1  3   3 0."));
    EXPECT_TRUE(has(file, " D \n")) << file;
    // 0.0875 is x 56 of 640, 0.5190 is y 271 - 80 of 368 (to four places).
    EXPECT_EQ(0u, file.find("2\n4\n4\n2\n0.0875 0.5190 0 \n")) << file;

    // Minimised: both ways from state 1 are worth 7.
    for (const std::string &rep : {r.text_file("trace.!!!"), r.text_file("trace1.!!!")}) {
        EXPECT_TRUE(has(rep, "Zadanie minimalizacji\n"));
        EXPECT_TRUE(has(rep, "    1       1        A\n    2       2        C\n"));
        EXPECT_TRUE(has(rep, "Wartość funkcji celu: 7\n\nIstnieją dalsze rozwiązania optymalne.\n"_mz));
    }
}

// Files no drawing can give are refused whole: a name longer than one
// letter, and a final state numbered before the state that leads to it
// (the decisions themselves are sound, but the recursion, which takes the
// states from the highest number down, would reach that state too soon).
TEST(DynprogGraphic, BadTaskFilesAreRefused) {
    std::string long_name = FORK_FILE;
    long_name.replace(long_name.find(" D \r\n"), 5, " DELTA \r\n");
    const std::string final_first =
        "1\r\n3\r\n2\r\n2\r\n"
        "0.0875 0.5190 0 \r\n0.9109 0.5190 2 \r\n0.4984 0.5190 1 \r\n"
        " 1  3   5 0.500000 A \r\n 3  2   2 0.500000 B \r\n";
    for (const std::string &bad : {long_name, final_first}) {
        RunOptions o;
        o.files["ZLE.Z90"] = bad;
        RunResult r = run_program("dynprog_graphic", "text 2\nEnter\nEnter\nsnap refused\nEnter\ntext 4\nEnter\n"
                                  "snap nothing\nEnter\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_TRUE(r.snap("refused").graphics.find("Błędne dane w pliku", false)) << bad;
        // Nothing was loaded, so there is nothing to solve.
        EXPECT_TRUE(r.snap("nothing").graphics.find("Zadanie nie zostało jeszcze wprowadzone", false));
    }
}

// Three stages with four states at the start leave room for three on the
// next boundary only.
TEST(DynprogGraphic, AFullBoundaryLimitsTheNext) {
    const std::string script = "Enter\nEnter\ntext 3\ntext 4\nsnap prompt\ntext 4\nsnap refused\nEnter\nEsc\nEsc\n";
    RunResult r = run_program("dynprog_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("prompt").graphics.find("Liczba stanów na początku etapu 2 (max.3)", false));
    EXPECT_TRUE(r.snap("refused").graphics.find("Nie może już być tyle stanów", false));
}

}  // namespace
