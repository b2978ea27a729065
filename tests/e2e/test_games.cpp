// The games program driven headless: games from examples/ solved in the
// final, automatic and conversational modes, a game too large for the
// conversational mode, and what the short report "trace1.!!!" says of each.
//
// The program takes input events while it sets up the screen (clearing the
// mouse looks at each button), before it shows anything: every script
// begins with a few empty waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "harness.h"
#include "mazovia.h"

namespace {

const std::string START = "wait 0\nwait 0\nwait 0\nwait 0\n";
// Main menu " 2.", the first file offered, and a key for the task shown.
const std::string LOAD = "text 2\nEnter\nEnter\nSpace\n";
const std::string SOLVE = "text 4\nEnter\n";
// Esc at a step opens the solve-mode menu; its items start with their
// numbers.
std::string to_mode(char mode) { return std::string("Esc\ntext ") + mode + "\nEnter\n"; }
const std::string QUIT = "text 0\nEnter\n";
const std::string YES = "Enter\n";        // "Tak" is offered first
const std::string NO = "text N\nEnter\n";

std::string keys(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += l + "\n";
    return s;
}

RunOptions with_examples(std::vector<std::string> names) {
    RunOptions o;
    o.copy_from_examples = std::move(names);
    return o;
}

RunOptions with_file(const std::string &name, const std::string &content) {
    RunOptions o;
    o.files[name] = content;
    return o;
}

// What the final box of a report says.
struct Solution {
    std::map<int, double> x, y;  // task number -> probability
    double value = 0;
    bool valued = false;
    std::string dominated_i, dominated_ii, saddle;
};

std::vector<std::string> lines_of(const std::string &report) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = report.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(report.substr(from, at - from));
    return lines;
}

std::string trimmed(const std::string &s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text of a box line between its bars.
std::string inside(const std::string &line) { return trimmed(line.substr(1, line.size() > 2 ? line.size() - 2 : 0)); }

Solution solution_of(const std::string &report) {
    Solution s;
    const std::vector<std::string> lines = lines_of(report);
    const std::string bar = "│"_mz, value = "│  Wartość gry = "_mz;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string &l = lines[k];
        const std::string text = l.size() > 2 ? inside(l) : "";
        if (k + 1 < lines.size() && text == "Strategie zdominowane dla gracza I:") s.dominated_i = inside(lines[k + 1]);
        if (k + 1 < lines.size() && text == "Strategie zdominowane dla gracza II:") s.dominated_ii = inside(lines[k + 1]);
        if (k + 1 < lines.size() && text == "Punkt siodłowy:"_mz) s.saddle = inside(lines[k + 1]);
        if (l.rfind(value, 0) == 0) {
            s.value = std::strtod(l.c_str() + value.size(), nullptr);
            s.valued = true;
        }
        // A probability row: a bar, six blanks, then each player's side of
        // 20 places (number and probability) with 15 blanks between.
        if (l.size() == 72 && l.rfind(bar + "      ", 0) == 0 && l.substr(62) == "         " + bar) {
            for (int side = 0; side < 2; ++side) {
                const std::string part = l.substr(side ? 42 : 7, 20);
                char *end = nullptr;
                const long id = std::strtol(part.substr(0, 2).c_str(), &end, 10);
                const double p = std::strtod(part.c_str() + 2, &end);
                if (id >= 1 && *end == 0 && !trimmed(part.substr(2)).empty()) (side ? s.y : s.x)[id] = p;
            }
        }
    }
    return s;
}

void expect_probabilities(const std::map<int, double> &got, const std::map<int, double> &want, const char *who) {
    EXPECT_EQ(want.size(), got.size()) << who;
    for (const auto &[k, p] : want) {
        auto it = got.find(k);
        ASSERT_NE(got.end(), it) << who << " strategy " << k;
        EXPECT_NEAR(p, it->second, 1e-6) << who << " strategy " << k;
    }
}

TEST(Games, FinalModeSolvesGamesOfEachKind) {
    struct Case {
        const char *file;
        double value;
        std::map<int, double> x, y;  // empty: solved by a saddle point
        const char *dominated_i, *dominated_ii, *saddle;
    } cases[] = {
        // Equalising strategies by hand: 3x - 2(1 - x) = -x + 4(1 - x) gives
        // x = 0.6, and 3y - (1 - y) = -2y + 4(1 - y) gives y = 0.5.
        {"GRA2X2.Z50", 1.0, {{1, 0.6}, {2, 0.4}}, {{1, 0.5}, {2, 0.5}}, "nie ma", "nie ma", "nie ma"},
        // Equal payoffs against every pure reply: x = (0.15, 0.2, 0.65),
        // y = (7, 1, 7) / 15, value 7 (0.15 + 0.65) = 5.6.
        {"TRZY.Z50", 5.6, {{1, 0.15}, {2, 0.2}, {3, 0.65}}, {{1, 7.0 / 15}, {2, 1.0 / 15}, {3, 7.0 / 15}}, "nie ma",
         "nie ma", "nie ma"},
        // Row 3 goes, then columns 2 and 3, then row 2: the entry (1, 1) is
        // left, a saddle point of value 2.
        {"DOMINUJ.Z50", 2.0, {}, {}, "3, 2", "2, 3", "Gracz I - strategia  1    Gracz II - strategia  1"},
        // Row minima 2, 0, 0 and column maxima 9, 2, 8: the saddle point is
        // row 1, column 2, and nothing is dominated.
        {"SIODLO.Z50", 2.0, {}, {}, "nie ma", "nie ma", "Gracz I - strategia  1    Gracz II - strategia  2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run_program("games", START + LOAD + SOLVE + to_mode('3') + "snap result\nEnter\n" + QUIT,
                                  with_examples({c.file}));
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile result = r.snap("result");
        EXPECT_EQ(2, result.find_row("Rozwiązanie optymalne")) << result.dump();
        EXPECT_NE(-1, result.find_row("Wartość gry ="));

        const std::string brief = r.file("trace1.!!!");
        EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
        EXPECT_TRUE(has(brief, "WYNIKI KOŃCOWE"_mz));
        EXPECT_FALSE(has(brief, "PRZEBIEG OBLICZEŃ"_mz));
        const Solution s = solution_of(brief);
        ASSERT_TRUE(s.valued);
        EXPECT_NEAR(c.value, s.value, 1e-9);
        expect_probabilities(s.x, c.x, "player I");
        expect_probabilities(s.y, c.y, "player II");
        EXPECT_EQ(c.dominated_i, s.dominated_i);
        EXPECT_EQ(c.dominated_ii, s.dominated_ii);
        EXPECT_EQ(c.saddle, s.saddle);
    }
}

TEST(Games, DominatedStrategiesGoInAlternatingPasses) {
    RunResult r = run_program("games", START + LOAD + SOLVE + to_mode('3') + "Enter\n" + QUIT,
                              with_examples({"DOMINUJ.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.file("trace.!!!");
    const std::string steps[] = {
        "Gracz I\r\n  Strategia zdominowana:  3\r\n  Strategia dominująca:  1\r\n"_mz,
        "Gracz II\r\n  Strategia zdominowana:  2\r\n  Strategia dominująca:  1\r\n"_mz,
        "Gracz II\r\n  Strategia zdominowana:  3\r\n  Strategia dominująca:  1\r\n"_mz,
        "Gracz I\r\n  Strategia zdominowana:  2\r\n  Strategia dominująca:  1\r\n"_mz,
        "Wyznaczenie punktu siodłowego"_mz,
        "Istnieje punkt siodłowy:\r\n  Gracz I  - strategia  1\r\n  Gracz II - strategia  1\r\n"_mz,
        "WYNIKI KOŃCOWE"_mz,
    };
    size_t at = full.find("Poszukiwanie strategii zdominowanych");
    ASSERT_NE(std::string::npos, at);
    for (const std::string &step : steps) {
        const size_t next = full.find(step, at);
        ASSERT_NE(std::string::npos, next) << step;
        at = next + step.size();
    }
    EXPECT_FALSE(has(full, "Nie ma strategii zdominowanych"));
    EXPECT_FALSE(has(full, "Zadanie PL"));
}

TEST(Games, LargeGameIsSolvedInTheFinalModeAfterTheQuestion) {
    // Rows 3..6 lie below row 1 or row 2; what is left is the 2 x 2 game of
    // value 1 (x = (0.6, 0.4), y = (0.5, 0.5)).
    RunResult r = run_program("games", START + LOAD + SOLVE + "snap ask\n" + YES + "snap box\nEnter\n" + QUIT,
                              with_examples({"GRA6X2.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile ask = r.snap("ask");
    EXPECT_EQ(22, ask.find_row("Zadania nie można rozwiązać w trybie konwersacyjnym")) << ask.dump();
    EXPECT_EQ(23, ask.find_row("Czy chcesz przejść do rozwiązania końcowego ?  Tak  Nie"));
    ScreenFile box = r.snap("box");
    EXPECT_EQ(2, box.find_row("Rozwiązanie optymalne")) << box.dump();
    EXPECT_NE(-1, box.find_row("│     3, 4, 5, 6"));
    EXPECT_NE(-1, box.find_row("│  Wartość gry : 1.000000000"));
    EXPECT_NE(-1, box.find_row("│       1          0.600000                1          0.500000"));

    const Solution s = solution_of(r.file("trace1.!!!"));
    ASSERT_TRUE(s.valued);
    EXPECT_NEAR(1.0, s.value, 1e-9);
    expect_probabilities(s.x, {{1, 0.6}, {2, 0.4}}, "player I");
    expect_probabilities(s.y, {{1, 0.5}, {2, 0.5}}, "player II");
    EXPECT_EQ(" 3, 4, 5, 6", " " + s.dominated_i);
    EXPECT_EQ("nie ma", s.dominated_ii);

    // "Nie": nothing is solved, the reports stay without results.
    RunResult refused = run_program("games", START + LOAD + SOLVE + NO + "text 5\nEnter\nsnap browse\nEnter\n" + QUIT,
                                    with_examples({"GRA6X2.Z50"}));
    ASSERT_EQ(0, refused.exit_code) << refused.err;
    EXPECT_NE(-1, refused.snap("browse").find_row("Zadanie nie zostało jeszcze rozwiązane"));
    EXPECT_FALSE(has(refused.file("trace1.!!!"), "WYNIKI KOŃCOWE"_mz));
}

TEST(Games, LargeGameWithASaddlePoint) {
    // Row minima 0, 0, 2, 4, 0, 0 and column maxima 9, 7, 9, 9, 6, 4: one
    // row and one column attain 4, at (4, 6); no row or column lies below
    // or above another everywhere.
    const std::string game = "6 6 \n 8 0 4 9 0 3\n 9 2 9 7 4 0\n 9 7 5 9 6 2\n 6 6 6 4 4 4\n"
                             " 0 5 8 3 5 4\n 3 3 0 1 5 3\n\n";
    RunResult r = run_program("games", START + LOAD + SOLVE + YES + "snap box\nEnter\n" + QUIT,
                              with_file("SIODLO6.Z50", game));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile box = r.snap("box");
    EXPECT_NE(-1, box.find_row("│    Gracz I - strategia  4    Gracz II - strategia  6")) << box.dump();
    EXPECT_NE(-1, box.find_row("│  Wartość gry : 4.000000000"));
    const Solution s = solution_of(r.file("trace1.!!!"));
    EXPECT_EQ("Gracz I - strategia  4    Gracz II - strategia  6", s.saddle);
    EXPECT_NEAR(4.0, s.value, 1e-12);
    EXPECT_TRUE(s.x.empty());
}

TEST(Games, ConversationalSolveScoresEveryAnswer) {
    // A wrong "Tak" to the first question is told and the solve goes on;
    // the programmes are typed with their rows in another order than the
    // model's, which is right as well.
    const std::string script =
        START + LOAD + SOLVE + YES + "snap wrong\nSpace\n" + NO +
        keys({"text -1", "Enter", "text -2", "Enter", "text 3", "Enter", "text 4", "Enter"}) + "snap saddle\n" + NO +
        // Player I: objective 0 0 -1, the second inequality first.
        keys({"text 0", "Enter", "text 0", "Enter", "text -1", "Enter", "text -1", "Enter", "text 4", "Enter",
              "text -1", "Enter", "text >", "text 0", "Enter", "text 3", "Enter", "text -2", "Enter", "text -1",
              "Enter", "text >", "text 0", "Enter", "text 1", "Enter", "text 1", "Enter", "text 0", "Enter", "text =",
              "text 1", "Enter"}) +
        // Player II: objective 0 0 1, the sum first.
        keys({"text 0", "Enter", "text 0", "Enter", "text 1", "Enter", "text 1", "Enter", "text 1", "Enter", "text 0",
              "Enter", "text =", "text 1", "Enter", "text 3", "Enter", "text -1", "Enter", "text -1", "Enter", "text <",
              "text 0", "Enter", "text -2", "Enter", "text 4", "Enter", "text -1", "Enter", "text <", "text 0",
              "Enter"}) +
        "snap result\nEnter\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"GRA2X2.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(23, r.snap("wrong").find_row("Twoja odpowiedź nie jest poprawna")) << r.snap("wrong").dump();
    ScreenFile saddle = r.snap("saddle");
    EXPECT_NE(-1, saddle.find_row("Czy istnieje punkt siodłowy ?")) << saddle.dump();
    ScreenFile result = r.snap("result");
    EXPECT_EQ(2, result.find_row("Rozwiązanie optymalne")) << result.dump();
    EXPECT_NE(-1, result.find_row("Wartość gry =      1.00"));

    const Solution s = solution_of(r.file("trace1.!!!"));
    ASSERT_TRUE(s.valued);
    EXPECT_NEAR(1.0, s.value, 1e-9);
    expect_probabilities(s.x, {{1, 0.6}, {2, 0.4}}, "player I");
    expect_probabilities(s.y, {{1, 0.5}, {2, 0.5}}, "player II");
    const std::string full = r.file("trace.!!!");
    EXPECT_TRUE(has(full, "Nie ma strategii zdominowanych"));
    EXPECT_TRUE(has(full, "Nie istnieje punkt siodłowy"_mz));
    EXPECT_TRUE(has(full, "Zadanie PL dla Gracza II"));
}

TEST(Games, SaddlePointIsPointedAtOnTheMatrix) {
    // Minima 2, 0, 0 and maxima 9, 2, 8: the cell (1, 2). The cells are
    // offered row by row from (1, 1), which is wrong.
    const std::string script = START + LOAD + SOLVE + NO + NO +
                               keys({"text 2", "Enter", "text 0", "Enter", "text 0", "Enter", "text 9", "Enter",
                                     "text 2", "Enter", "text 8", "Enter"}) +
                               "snap question\n" + YES + "snap cells\nEnter\nsnap wrong\nSpace\nRight\nEnter\nsnap result\nEnter\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"SIODLO.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The question is spelled alike with and without a saddle point (see
    // the conversational solve above), so its letters give nothing away.
    EXPECT_NE(-1, r.snap("question").find_row("Czy istnieje punkt siodłowy ?")) << r.snap("question").dump();
    ScreenFile cells = r.snap("cells");
    EXPECT_EQ(23, cells.find_row("Wskaż punkt siodłowy")) << cells.dump();
    EXPECT_NE(-1, cells.find_row("│  Gracz I  │ 1  │     3.00│     2.00│     5.00│     2.00│"));
    EXPECT_EQ(23, r.snap("wrong").find_row("Twoja odpowiedź nie jest poprawna"));
    ScreenFile result = r.snap("result");
    EXPECT_NE(-1, result.find_row("│  Gracz I  │ 1  │     3.00│     2.00│     5.00│ 1.000000│")) << result.dump();
    EXPECT_NE(-1, result.find_row("│  Prawdopodob.  │ 0.000000│ 1.000000│ 0.000000│"));
    EXPECT_NE(-1, result.find_row("Wartość gry =      2.00"));
    const std::string full = r.file("trace.!!!");
    EXPECT_TRUE(has(full, "Istnieje punkt siodłowy:\r\n  Gracz I  - strategia  1\r\n  Gracz II - strategia  2"_mz));
    EXPECT_EQ("Gracz I - strategia  1    Gracz II - strategia  2", solution_of(r.file("trace1.!!!")).saddle);
}

TEST(Games, WrongProgrammeIsToldAndTypedAgain) {
    // Player I's programme with "<=" in its first row: refused twice over
    // (the programme, then the answer), and the form comes back with what
    // was typed; the relation is put right and the rest kept.
    const std::string first_try =
        keys({"text 0", "Enter", "text 0", "Enter", "text -1", "Enter", "text 3", "Enter", "text -2", "Enter",
              "text -1", "Enter", "text <", "text 0", "Enter", "text -1", "Enter", "text 4", "Enter", "text -1",
              "Enter", "text >", "text 0", "Enter", "text 1", "Enter", "text 1", "Enter", "text 0", "Enter", "text =",
              "text 1", "Enter"});
    // Down from the objective's third field to the first row's third
    // coefficient, Right to its relation.
    const std::string mend = keys({"Right", "Right", "Down", "Right", "snap again", "text >", "End"});
    const std::string script = START + LOAD + SOLVE + NO + NO +
                               keys({"text -1", "Enter", "text -2", "Enter", "text 3", "Enter", "text 4", "Enter"}) +
                               NO + first_try + "snap programme\nSpace\nsnap answer\nSpace\n" + mend + to_mode('3') +
                               "Enter\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"GRA2X2.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(23, r.snap("programme").find_row("Źle zdefiniowałeś problem PL")) << r.snap("programme").dump();
    EXPECT_EQ(23, r.snap("answer").find_row("Twoja odpowiedź nie jest poprawna"));
    ScreenFile again = r.snap("again");
    EXPECT_NE(-1, again.find_row("3.00│    -2.00│    -1.00│≤│     0.00")) << again.dump();
    const Solution s = solution_of(r.file("trace1.!!!"));
    ASSERT_TRUE(s.valued);
    EXPECT_NEAR(1.0, s.value, 1e-9);
}

TEST(Games, AutomaticModeShowsEveryStep) {
    // Each step waits for a key: two questions, the minima and maxima, the
    // saddle question, the two programmes and the result.
    const std::string script = START + LOAD + SOLVE + to_mode('2') + "snap first\nEnter\nEnter\nsnap minmax\nEnter\n"
                               "Enter\nsnap lp\nEnter\nEnter\nsnap result\nEnter\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"GRA2X2.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile first = r.snap("first");
    EXPECT_EQ("(A)", first.text(0, 77, 3)) << first.dump();
    EXPECT_NE(-1, first.find_row("Czy istnieje strategia zdominowana dla Gracza I ?  Tak  Nie"));
    ScreenFile minmax = r.snap("minmax");
    EXPECT_NE(-1, minmax.find_row("│  Gracz I  │ 1  │     3.00│    -1.00│    -1.00│")) << minmax.dump();
    EXPECT_NE(-1, minmax.find_row("│      Max       │     3.00│     4.00│"));
    ScreenFile lp = r.snap("lp");
    EXPECT_NE(-1, lp.find_row("│     0.00│     0.00│    -1.00│ │ cx->min │")) << lp.dump();
    EXPECT_NE(-1, lp.find_row("│     3.00│    -2.00│    -1.00│≥│     0.00│"));
    EXPECT_NE(-1, lp.find_row("│    -1.00│     4.00│    -1.00│≥│     0.00│"));
    EXPECT_NE(-1, lp.find_row("│     1.00│     1.00│     0.00│=│     1.00│"));
    ScreenFile result = r.snap("result");
    EXPECT_NE(-1, result.find_row("│  Gracz I  │ 1  │     3.00│    -1.00│ 0.600000│")) << result.dump();
    EXPECT_NE(-1, result.find_row("│  Prawdopodob.  │ 0.500000│ 0.500000│"));
    EXPECT_EQ("   ", result.text(0, 77, 3));  // the marker goes with the mode
    EXPECT_NEAR(1.0, solution_of(r.file("trace1.!!!")).value, 1e-9);
}

// A new game of two strategies each, typed and saved under `name` (fewer
// than eight letters: a full name field ends by itself).
std::string new_game(const char *name, const std::vector<const char *> &payoffs) {
    std::string s = "text 1\nEnter\ntext 2\nEnter\ntext 2\nEnter\n";
    for (const char *p : payoffs) s += std::string("text ") + p + "\nEnter\n";
    return s + "text " + name + "\nEnter\n";
}

TEST(Games, EverySolveStartsFromValuesOfItsOwn) {
    // (3, -1; -2, 4) has the value 1; (1, -1; -1, 1) the value 0, whatever
    // the solve before it found.
    const std::string script = START + new_game("JEDEN", {"3", "-1", "-2", "4"}) + SOLVE + to_mode('3') +
                               "Enter\n" + new_game("DWA", {"1", "-1", "-1", "1"}) + SOLVE + to_mode('3') + "Enter\n" +
                               QUIT;
    RunResult r = run_program("games", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const Solution s = solution_of(r.file("trace1.!!!"));
    ASSERT_TRUE(s.valued);
    EXPECT_NEAR(0.0, s.value, 1e-12);
    expect_probabilities(s.x, {{1, 0.5}, {2, 0.5}}, "player I");
    expect_probabilities(s.y, {{1, 0.5}, {2, 0.5}}, "player II");
    EXPECT_EQ("2 2 \n 1 -1\n -1 1\n\n", r.file("DWA.Z50"));
}

TEST(Games, NegativeValueIsExplainedAndLeavesTheTaskUnsolved) {
    // Value -1 (x = (0.6, 0.4)): player I's programme, whose value variable
    // is not negative, has no feasible point. In every mode the solve ends
    // on a screen with its title bar that says why and what to do, F1 says
    // it too, and the task stays unsolved. The 6 x 2 game reduces to the
    // same game (rows 3..6 lie below row 1 or row 2) and is solved in the
    // final mode only.
    const std::string game = "2 2 \n -3 1\n 2 -4\n\n";
    const std::string large = "6 2 \n -3 1\n 2 -4\n -4 0\n 1 -5\n -5 -5\n -6 -6\n\n";
    struct Case {
        const char *what, *game, *to_failure;
        bool matrix;  // the payoff matrix is shown above the message
    } cases[] = {
        {"final mode chosen at the first question", game.c_str(), "Esc\ntext 3\nEnter\n", true},
        // the two dominance questions, the minima and maxima, the saddle
        // question and player I's programme, each shown and passed
        {"automatic mode", game.c_str(), "Esc\ntext 2\nEnter\nEnter\nEnter\nEnter\nEnter\nEnter\n", true},
        {"final mode only", large.c_str(), "Enter\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = START + LOAD + SOLVE + c.to_failure + "snap error\nF1\nsnap help\nEsc\nEnter\n" +
                                   "text 5\nEnter\nsnap browse\nEnter\n" + QUIT;
        RunResult r = run_program("games", script, with_file("UJEMNA.Z50", c.game));
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile error = r.snap("error");
        EXPECT_EQ(0, error.find_row("GRY DWUOSOBOWE O SUMIE ZERO")) << error.dump();
        EXPECT_EQ(1, error.find_row("Rozwiązanie zadania"));
        EXPECT_EQ(-1, error.find_row("Proszę czekać"));
        EXPECT_EQ(c.matrix, error.find_row("│  Gracz I  │ 1  │    -3.00│     1.00│") >= 0);
        const int why = error.find_row("Wartość tej gry jest ujemna.");
        ASSERT_NE(-1, why) << error.dump();
        EXPECT_LT(error.find_row(" Błąd "), why);
        EXPECT_LT(why, error.find_row("Dodaj tę samą stałą do wszystkich wypłat"));
        ScreenFile help = r.snap("help");
        EXPECT_NE(-1, help.find_row("GRA O WARTOŚCI UJEMNEJ")) << help.dump();
        EXPECT_NE(-1, help.find_row("dodaj tę samą stałą do wszystkich wypłat"));
        EXPECT_NE(-1, r.snap("browse").find_row("Zadanie nie zostało jeszcze rozwiązane"));
        const std::string brief = r.file("trace1.!!!");
        EXPECT_FALSE(has(brief, "WYNIKI KOŃCOWE"_mz));
        EXPECT_FALSE(has(brief, "Wartość gry"_mz));
    }
}

TEST(Games, LeavingASolveOrANewTaskKeepsWhatWasThere) {
    // Esc at the first question and "Rezygnacja": no solution.
    RunResult cancelled = run_program("games", START + LOAD + SOLVE + to_mode('4') + "text 5\nEnter\nsnap browse\n"
                                      "Enter\n" + QUIT, with_examples({"GRA2X2.Z50"}));
    ASSERT_EQ(0, cancelled.exit_code) << cancelled.err;
    EXPECT_NE(-1, cancelled.snap("browse").find_row("Zadanie nie zostało jeszcze rozwiązane"));

    // Solved, then Esc in the counts of a new task: the task and its
    // solution stay, the reports can be browsed and the task edited.
    const std::string script = START + LOAD + SOLVE + to_mode('3') + "Enter\n" + "text 1\nEnter\nEsc\n" +
                               "text 5\nEnter\nsnap kind\nEsc\n" + "text 3\nEnter\nsnap edit\nEsc\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"GRA2X2.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile kind = r.snap("kind");
    EXPECT_NE(-1, kind.find_row("Rodzaj zestawienia")) << kind.dump();
    EXPECT_EQ("GRA2X2.Z50", kind.text(0, 62, 10));
    ScreenFile edit = r.snap("edit");
    EXPECT_NE(-1, edit.find_row("│          │ 1 │          3.00         -1.00")) << edit.dump();
    EXPECT_NE(-1, edit.find_row("Gracz I (max.20)  2      Gracz II (max.20)  2"));
}

TEST(Games, EditingKeepsTheEntriesAndEscInANewMatrixLeavesNoTask) {
    // TRZY (2 7 9; 7 0 5; 6 7 5) grown to 4 x 4: the nine entries stay, the
    // new row and column hold 0. Esc in that table keeps the task; Esc in
    // the table of a new task leaves none.
    const std::string script = START + LOAD + "text 3\nEnter\ntext 4\nEnter\ntext 4\nEnter\nsnap grown\nEsc\n" +
                               "text 4\nEnter\n" + to_mode('3') + "snap solved\nEnter\n" +
                               "text 1\nEnter\ntext 2\nEnter\ntext 2\nEnter\nEsc\n" +
                               "text 3\nEnter\nsnap none\nEnter\n" + QUIT;
    RunResult r = run_program("games", script, with_examples({"TRZY.Z50"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile grown = r.snap("grown");
    EXPECT_NE(-1, grown.find_row("Gracz I (max.20)  4      Gracz II (max.20)  4")) << grown.dump();
    EXPECT_NE(-1, grown.find_row("│ 1 │          2.00          7.00          9.00          0.00"));
    EXPECT_NE(-1, grown.find_row("│ 3 │          6.00          7.00          5.00          0.00"));
    EXPECT_NE(-1, grown.find_row("│ 4 │          0.00          0.00          0.00          0.00"));
    // The edit left with Esc: the 3 x 3 game is solved, value 5.6.
    EXPECT_NE(-1, r.snap("solved").find_row("Wartość gry =      5.60")) << r.snap("solved").dump();
    EXPECT_NE(-1, r.snap("none").find_row("Zadanie nie zostało jeszcze wprowadzone"));
}

TEST(Games, StartEmptiesTheReportsAndCtrlCEndsWithOne) {
    RunOptions o;
    o.files["trace.!!!"] = "an old report\r\n";
    o.files["trace1.!!!"] = "an old report\r\n";
    RunResult r = run_program("games", START + "Ctrl+C\n", o);
    EXPECT_EQ(1, r.exit_code) << r.err;
    EXPECT_EQ("", r.file("trace.!!!"));
    EXPECT_EQ("", r.file("trace1.!!!"));
}

TEST(Games, ACountNeverTypedKeepsTheCaretUntilItIsWithinItsLimits) {
    // A new task at start, whose counts are 0: "3" rows and End, End. The
    // columns were never typed, so the caret stays in their field (F1 shows
    // what the keys do there); 2 columns and End, End in the table, saved
    // as ZERO: a 3 x 2 game of zeros that loads again.
    const std::string script = START + "text 1\nEnter\ntext 3\nEnd\nEnd\nsnap kept\nF1\nsnap help\nEnter\n" +
                               "text 2\nEnd\nEnd\ntext ZERO\nEnter\n" + "text 2\nEnter\nEnter\nsnap loaded\nSpace\n" +
                               QUIT;
    RunResult r = run_program("games", script, RunOptions{});
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile kept = r.snap("kept");
    EXPECT_EQ("3 71", kept.state_value("cursor").substr(0, 4)) << kept.dump();
    EXPECT_EQ(" 3", kept.text(3, 45, 2));
    EXPECT_EQ(" 0", kept.text(3, 71, 2));
    EXPECT_EQ("1", kept.state_value("beeps"));
    ScreenFile help = r.snap("help");
    EXPECT_NE(-1, help.find_row("POLA FORMULARZA")) << help.dump();
    EXPECT_NE(-1, help.find_row("Home - pierwsze pole;  End - koniec wpisywania liczb i przejście do"));
    EXPECT_EQ("3 2 \n 0 0\n 0 0\n 0 0\n\n", r.file("ZERO.Z50"));
    ScreenFile loaded = r.snap("loaded");
    EXPECT_NE(-1, loaded.find_row("Gracz I (max.20)  3      Gracz II (max.20)  2")) << loaded.dump();
    EXPECT_EQ(-1, loaded.find_row("Błąd danych"));
}

TEST(Games, LargePayoffsAreSolvedInTheFinalMode) {
    // (60000, 0; 0, 60000): each player plays both strategies half the
    // time, and the value is 30000. Payoffs that fill the programme form's
    // fields (999999.99) keep the same solution at half of theirs.
    struct Case {
        const char *file;
        double value;
    } cases[] = {{"2 2 \n 60000 0\n 0 60000\n\n", 30000}, {"2 2 \n 999999.99 0\n 0 999999.99\n\n", 499999.995}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run_program("games", START + LOAD + SOLVE + to_mode('3') + "snap result\nEnter\n" + QUIT,
                                  with_file("DUZE.Z50", c.file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile result = r.snap("result");
        EXPECT_EQ(-1, result.find_row("Błąd")) << result.dump();
        EXPECT_EQ(2, result.find_row("Rozwiązanie optymalne")) << result.dump();
        const Solution s = solution_of(r.file("trace1.!!!"));
        ASSERT_TRUE(s.valued);
        EXPECT_NEAR(c.value, s.value, 0.005);
        expect_probabilities(s.x, {{1, 0.5}, {2, 0.5}}, "player I");
        expect_probabilities(s.y, {{1, 0.5}, {2, 0.5}}, "player II");
    }
}

TEST(Games, EveryDecimalOfTheValueIsRight) {
    // (547972.68, 0.93; 0.12, 586498.81): with D = a + d - b - c, the value
    // (a d - b c) / D = 401731655915499 / 1418088050, player I's strategy
    // (d - c, a - b) / D and player II's (d - b, a - c) / D, worked out in
    // fractions.
    RunResult r = run_program("games", START + LOAD + SOLVE + to_mode('3') + "snap result\nEnter\n" + QUIT,
                              with_file("DUZE.Z50", "2 2 \n 547972.68 0.93\n 0.12 586498.81\n\n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The screen shows the value with two decimals and the probabilities
    // with six.
    ScreenFile result = r.snap("result");
    EXPECT_TRUE(result.contains("Wartość gry = 283291.05")) << result.dump();
    EXPECT_TRUE(result.contains("│547972.68│     0.93│ 0.516980│"));
    for (const char *report : {"trace.!!!", "trace1.!!!"}) {
        const std::string text = r.file(report);
        EXPECT_TRUE(has(text, "│  Wartość gry = "_mz + std::string(14, ' ') + "283291.052283741"))
            << report << text;
        const std::string pad(10, ' ');
        EXPECT_TRUE(has(text, "│       1"_mz + pad + "0.516980" + std::string(15, ' ') + " 1" + pad + "0.516979"))
            << report;
        EXPECT_TRUE(has(text, "│       2"_mz + pad + "0.483020" + std::string(15, ' ') + " 2" + pad + "0.483021"))
            << report;
    }
}

TEST(Games, TheValueOfAGameOfTheLargestPayoffsIsRightToItsLastDecimal) {
    // (9999999999.99, 0.01; 0.02, 9999999998.99), too wide for the step
    // screens: the value (a d - b c) / (a + d - b - c), worked out in
    // fractions, is 999999999898000000000099 / 199999999989500 =
    // 4999999999.75249999998750..., past the digits of a double.
    RunResult r = run_program("games", START + LOAD + SOLVE + YES + "snap box\nEnter\n" + QUIT,
                              with_file("DUZE.Z50", "2 2 \n 9999999999.99 0.01\n 0.02 9999999998.99\n\n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile box = r.snap("box");
    EXPECT_NE(-1, box.find_row("│  Wartość gry : 4999999999.752500000")) << box.dump();
    for (const char *report : {"trace.!!!", "trace1.!!!"})
        EXPECT_TRUE(has(r.file(report), "│  Wartość gry = "_mz + std::string(10, ' ') + "4999999999.752500000"))
            << report << r.file(report);
}

TEST(Games, AValueTooWideForNineDecimalsIsShownWithFewer) {
    // A 1 x 1 game of 9999999999999, its own saddle point: the result box's
    // 20 places hold six of the value's nine decimals, the report's 30 all.
    RunResult r = run_program("games", START + LOAD + SOLVE + YES + "snap box\nEnter\n" + QUIT,
                              with_file("JEDEN.Z50", "1 1 \n 9999999999999\n\n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile box = r.snap("box");
    EXPECT_NE(-1, box.find_row("│  Wartość gry : 9999999999999.000000")) << box.dump();
    const std::string brief = r.file("trace1.!!!");
    EXPECT_TRUE(has(brief, "│  Wartość gry = "_mz + std::string(7, ' ') + "9999999999999.000000000")) << brief;
    EXPECT_TRUE(has(brief, "w( 1, 1)=9999999999999.00\r\n")) << brief;
}

TEST(Games, TheReportEchoesEveryDecimalOfAPayoff) {
    RunResult r = run_program("games", START + LOAD + SOLVE + YES + "Enter\n" + QUIT,
                              with_file("DROBNE.Z50", "1 2 \n 0.00000000001 0.12345678901\n\n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    for (const char *name : {"trace.!!!", "trace1.!!!"})
        EXPECT_TRUE(has(r.file(name), " 1. w( 1, 1)=0.00000000001     w( 1, 2)=0.12345678901\r\n"))
            << name << r.file(name);
}

TEST(Games, ATaskFileWithWhatIsNoDecimalIsRefused) {
    for (const char *payoff : {"0x10", "0x1p2", "inf", "nan"}) {
        SCOPED_TRACE(payoff);
        RunResult r = run_program("games", START + "text 2\nEnter\nEnter\nsnap refused\nSpace\n" + SOLVE +
                                               "snap solve\nSpace\n" + QUIT,
                                  with_file("ZLE.Z50", std::string("1 1 \n ") + payoff + "\n\n"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("refused").find_row("Błąd danych")) << r.snap("refused").dump();
        EXPECT_NE(-1, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << r.snap("solve").dump();
    }
}

TEST(Games, ATaskFileWithAPayoffNoFieldHoldsIsRefused) {
    // A payoff is typed in 13 places, its minus sign among them: a file
    // with a wider one is not taken, and stays as it was.
    for (const std::string &payoff : {std::string("1.1e39"), "1" + std::string(62, '0'), std::string("10000000000000"),
                                     std::string("-1000000000000")}) {
        SCOPED_TRACE(payoff);
        const std::string file = "1 1 \n " + payoff + "\n\n";
        RunResult r = run_program("games", START + "text 2\nEnter\nEnter\nsnap refused\nSpace\n" + SOLVE +
                                               "snap solve\nSpace\n" + QUIT,
                                  with_file("SZEROKIE.Z50", file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("refused").find_row("Błąd danych")) << r.snap("refused").dump();
        EXPECT_NE(-1, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << r.snap("solve").dump();
        EXPECT_EQ(file, r.file("SZEROKIE.Z50"));
    }
}

TEST(Games, TheLoadedMatrixShowsEveryPayoffRoundedHalfAwayFromZero) {
    // Cells of 13 places with 2 decimals, as many of them as fit; no minus
    // sign before a zero.
    RunResult r = run_program("games", START + "text 2\nEnter\nEnter\nsnap loaded\nSpace\n" + QUIT,
                              with_file("POLOWY.Z50", "2 3 \n 0.125 2.675 -0.004\n -0.00001 9999999999999 -999999999999\n\n"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile loaded = r.snap("loaded");
    const std::string cell(9, ' ');
    EXPECT_TRUE(loaded.rows[9].find(cell + "0.13 " + cell + "2.68 " + cell + "0.00") != std::string::npos)
        << loaded.dump();
    EXPECT_TRUE(loaded.rows[10].find(cell + "0.00 9999999999999 -999999999999") != std::string::npos)
        << loaded.dump();
}

}  // namespace

// The console file chooser's details line keeps its width and the time
// whole for a file of any size: sizes of 9 digits and more are shown in
// kilobytes, rounded up (1073741824 = 1048576 × 1024).
TEST(Games, TheChoosersDetailsLineFitsFilesOfEverySize) {
    const struct {
        long long size;
        const char *shown;
    } cases[] = {{99999999, "99999999"}, {1073741824, "1048576K"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        RunOptions o;
        o.sparse_files["DUZY.Z50"] = c.size;
        RunResult r = run_program("games", START + "text 2\nEnter\nsnap chooser\nEsc\n" + QUIT, o);
        ScreenFile chooser = r.snap("chooser");
        const std::string line = "DUZY.Z50    " + std::string(c.shown) + "  " + written_at(r.dir + "/DUZY.Z50");
        EXPECT_NE(-1, chooser.find_row(line)) << chooser.dump();
    }
}

// A link that leads nowhere under the report's name: the report is saved
// as a file of its own in the link's place, as the text and graphic
// programs save it, and nothing is made where the link pointed.
TEST(Games, AReportSavedWhereALinkLeadsNowhereReplacesTheLink) {
    RunOptions o = with_examples({"GRA2X2.Z50"});
    o.links["GRA2X2.TXT"] = "gdzie-indziej.txt";
    const std::string script =
        START + LOAD + SOLVE + to_mode('3') + "Enter\n" + "text 7\nEnter\nEnter\nEnter\nsnap saved\n" + QUIT;
    RunResult r = run_program("games", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(-1, r.snap("saved").find_row("Błąd otwarcia pliku")) << r.snap("saved").dump();
    struct stat st {};
    ASSERT_EQ(0, ::lstat((r.dir + "/GRA2X2.TXT").c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(std::string::npos, r.file("GRA2X2.TXT").find("V E S T R A L"));
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/gdzie-indziej.txt"));
}

// A report that cannot be created (a folder stands at GRA2X2.TXT): the
// error box stands alone, with nothing of the name box beside it, and the
// name is asked again.
TEST(Games, AReportSaveErrorStandsAloneWhereTheNameBoxWas) {
    RunOptions o = with_examples({"GRA2X2.Z50"});
    o.dirs = {"GRA2X2.TXT"};
    const std::string script =
        START + LOAD + SOLVE + to_mode('3') + "Enter\n" + "text 7\nEnter\nEnter\nsnap name\nEnter\nsnap told\nEnter\n" +
        "snap again\nEsc\n" + QUIT;
    RunResult r = run_program("games", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile name = r.snap("name");
    ASSERT_NE(-1, name.find_row("Podaj nazwę pliku:")) << name.dump();
    ScreenFile told = r.snap("told");
    const int row = told.find_row("Błąd otwarcia pliku");
    ASSERT_NE(-1, row) << told.dump();
    // Outside the message's own box (columns 28 … 51) rows 22 … 24 are
    // blank again.
    for (int y = 22; y <= 24; ++y) {
        EXPECT_EQ(std::string(28, ' '), told.text(y, 0, 28)) << "row " << y << "\n" << told.dump();
        EXPECT_EQ(std::string(28, ' '), told.text(y, 52, 28)) << "row " << y << "\n" << told.dump();
    }
    EXPECT_NE(-1, r.snap("again").find_row("Podaj nazwę pliku:")) << r.snap("again").dump();
}
