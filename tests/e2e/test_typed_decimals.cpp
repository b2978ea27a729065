// Typed numbers that a task file would cut are refused where they are
// typed: integer programming keeps 5 decimals in its ".Z20" file, the
// graphic PERT program one decimal of a time in its ".Z72" file. The
// refusal names the decimals kept, the cell or field keeps its number, and
// a typed task saved and loaded again holds the numbers typed and solves
// to the same results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

std::string script(const std::vector<std::string> &events) {
    std::string s = "wait 0\nwait 0\nwait 0\nwait 0\n";
    for (const std::string &e : events) s += e + "\n";
    return s;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A report without its first lines, which hold the date and the time of
// the solve.
std::string after_heading(const std::string &report) {
    size_t at = 0;
    for (int i = 0; i < 2 && at != std::string::npos; ++i) at = report.find('\n', at + 1);
    return at == std::string::npos ? "" : report.substr(at);
}

// A number of a ".Z20" file: right-aligned in 21 characters.
std::string z20(const char *digits) { return std::string(21 - std::string(digits).size(), ' ') + digits; }

// ---- Integer programming ----

const char *const IP_REFUSAL = "Liczba ma za dużo cyfr po przecinku (najwyżej 5)";

// A new maximisation task of one variable and one constraint; its table
// opens on the objective's cell.
const std::vector<std::string> IP_NEW = {"text 1", "Enter", "Enter", "text 1", "Enter", "text 1", "Enter"};

// Main menu " 4.", the final mode from the first step, and the splits'
// looks for Esc; the result waits for a key.
std::vector<std::string> ip_solve_final() {
    std::vector<std::string> e = {"text 4", "Enter", "Esc", "text 3", "Enter"};
    for (int i = 0; i < 12; ++i) e.push_back("wait 1");
    return e;
}

TEST(TypedDecimals, IntegerProgrammingRefusesANumberItsFileWouldCut) {
    // The objective 3, then 0.1234567 typed over it: refused, the cell
    // still 3.00 with the caret on it; the task saved as typed holds 3.
    RunResult r = run_program(
        "intprog", script(IP_NEW + std::vector<std::string>{"text 3", "Enter", "Up", "text 0.1234567", "Enter",
                                                            "snap refused", "Space", "snap kept", "End", "End",
                                                            "text PROBA", "Enter", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    const ScreenFile refused = r.snap("refused");
    EXPECT_EQ(23, refused.find_row(IP_REFUSAL)) << refused.dump();
    const ScreenFile kept = r.snap("kept");
    EXPECT_EQ(-1, kept.find_row(IP_REFUSAL)) << kept.dump();
    EXPECT_EQ("         3.00", kept.text(7, 8, 13)) << kept.dump();  // its cell
    EXPECT_EQ("7", kept.state_value("cursor").substr(0, 1)) << kept.dump();
    EXPECT_EQ("1 1 - C\n" + z20("3.00000") + "\n" + z20("0.00000") + " \xF3" + z20("0.00000") + "\n\n" +
                  z20("0.00000") + "\n" + z20("99999999999.89999") + "\n",
              r.file("PROBA.Z20"));
}

TEST(TypedDecimals, IntegerProgrammingSolvesATypedTaskAsItsFileLoadedAgain) {
    // max 0.12345 x1, 3 x1 <= 10.00001, x1 integral in 0 .. 99999999999.9,
    // typed with 0.1234567 refused on the way and every other number
    // within the file's decimals: the relaxation gives x1 = 3.33333667 and
    // 0.41150; its child x1 <= 3 the optimum 3 * 0.12345 = 0.37035, the
    // other child x1 >= 4 nothing. The task is solved as typed, then
    // loaded from its file in a second run and solved again: the same
    // reports.
    RunResult typed = run_program(
        "intprog", script(IP_NEW +
                          std::vector<std::string>{"text 0.1234567", "Enter", "Space", "text 0.12345", "Enter",
                                                   "text 3", "Enter", "Enter", "text 10.00001", "Enter", "End",
                                                   "text TYPED", "Enter"} +
                          ip_solve_final() + std::vector<std::string>{"snap result", "Enter", "Esc"}));
    ASSERT_EQ(0, typed.exit_code) << typed.err << typed.screen.dump();
    const std::string file = typed.file("TYPED.Z20");
    EXPECT_EQ("1 1 - C\n" + z20("0.12345") + "\n" + z20("3.00000") + " \xF3" + z20("10.00001") + "\n\n" +
                  z20("0.00000") + "\n" + z20("99999999999.89999") + "\n",
              file);
    EXPECT_TRUE(typed.snap("result").contains("0.370350         Tak")) << typed.snap("result").dump();

    RunOptions o;
    o.files["TYPED.Z20"] = file;
    RunResult loaded = run_program("intprog", script(std::vector<std::string>{"text 2", "Enter", "Enter", "Space"} +
                                                     ip_solve_final() +
                                                     std::vector<std::string>{"snap result", "Enter", "Esc"}),
                                   o);
    ASSERT_EQ(0, loaded.exit_code) << loaded.err << loaded.screen.dump();
    EXPECT_EQ(typed.snap("result").rows, loaded.snap("result").rows) << loaded.snap("result").dump();
    for (const char *name : {"trace.!!!", "trace1.!!!"}) {
        SCOPED_TRACE(name);
        const std::string report = typed.text_file(name);
        EXPECT_TRUE(has(report, "Wartość funkcji celu =                        0.37035\n"_mz)) << report;
        EXPECT_EQ(after_heading(report), after_heading(loaded.text_file(name)));
    }
    EXPECT_TRUE(has(typed.text_file("trace.!!!"), "Wartość funkcji celu =                        0.41150\n"_mz));
}

// ---- The graphic PERT program ----

const char *const PERT_REFUSAL = "Czas ma za dużo cyfr po przecinku (najwyżej 1)";

// BUDOWA.Z72 loaded (Esc on the network: no data table), " 3. Edycja
// zadania" and its " 3.", the times of F (4.0, 6.0, 8.0).
const std::string PERT_EDIT_F = "text 2\nEnter\nEnter\nEsc\ntext 3\nEnter\ntext 3\nEnter\ntext F\n";
// The edit's last item, and the task saved under its own name.
const std::string PERT_END_AND_SAVE = "text 5\nEnter\nEnter\n";

RunOptions budowa() {
    RunOptions o;
    o.copy_from_examples = {"BUDOWA.Z72"};
    return o;
}

TEST(TypedDecimals, GraphicPertRefusesATimeItsFileWouldCut) {
    // 1.25 typed as F's optimistic time: refused, and Enter in the field
    // keeps its 4.0; the other two kept as well, the task saved is the
    // task loaded.
    RunResult r = run_program("pert_graphic", PERT_EDIT_F +
                                                  "text 1.25\nEnter\nsnap refused\nEnter\n"
                                                  "Enter\nsnap kept\nEnter\nEnter\n" +
                                                  PERT_END_AND_SAVE + "Esc\n",
                              budowa());
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
    EXPECT_TRUE(r.snap("refused").graphics.shows(PERT_REFUSAL)) << r.snap("refused").dump();
    const ScreenFile kept = r.snap("kept");
    EXPECT_FALSE(kept.graphics.shows(PERT_REFUSAL));
    const GraphicString *optimistic = kept.graphics.find("  4.0");
    ASSERT_NE(nullptr, optimistic) << kept.dump();
    EXPECT_EQ(3 * 16, optimistic->y);  // the form's top row
    EXPECT_EQ(read_file(source_dir() + "/examples/BUDOWA.Z72"), r.file("BUDOWA.Z72"));
}

TEST(TypedDecimals, GraphicPertSolvesATypedTaskAsItsFileLoadedAgain) {
    // F's times typed as 5.5 (after 5.25, refused), 6.0 and 8.0: te =
    // (5.5 + 24 + 8) / 6 = 6.250, variance 2.5^2 / 36 = 0.174; the
    // critical path A, C, F takes 3 + 5 + 6.25 = 14.250 with the variance
    // 0.111 + 0.444 + 0.174 = 0.729, sigma 0.854. The task is saved and
    // solved (the probability of a deadline, final mode: t = 14.250 + 1.645
    // * 0.854 = 15.655, (t - T) / sigma = 1.65, Phi 0.95), then loaded from
    // its file in a second run and solved again: the same reports.
    const std::string solve = "text 4\nEnter\ntext 1\nEnter\nEsc\ntext 3\nEnter\nsnap result\nEnter\nEsc\n";
    RunResult typed = run_program("pert_graphic", PERT_EDIT_F +
                                                      "text 5.25\nEnter\nEnter\ntext 5.5\nEnter\nEnter\nEnter\n" +
                                                      PERT_END_AND_SAVE + solve,
                                  budowa());
    ASSERT_EQ(0, typed.exit_code) << typed.err << typed.screen.dump();
    const std::string file = typed.file("BUDOWA.Z72");
    EXPECT_TRUE(has(file, "\n 4  6   5.5   6.0   8.0 0.500000 F \r\n")) << file;

    RunOptions o;
    o.files["BUDOWA.Z72"] = file;
    RunResult loaded = run_program("pert_graphic", "text 2\nEnter\nEnter\nEsc\n" + solve, o);
    ASSERT_EQ(0, loaded.exit_code) << loaded.err << loaded.screen.dump();
    const std::string full = typed.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "│  F     4       6        5.5         6.0         8.0      6.250     0.174   │\n"_mz)) << full;
    EXPECT_TRUE(has(full, "  3.000 + 5.000 + 6.250 = 14.250\n")) << full;
    EXPECT_TRUE(has(typed.text_file("trace1.!!!"),
                    "WYNIKI KOŃCOWE\n\nCzas realizacji projektu 15.655\nPrawdopodobieństwo         0.95\n"_mz));
    for (const char *name : {"trace.!!!", "trace1.!!!"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(after_heading(typed.text_file(name)), after_heading(loaded.text_file(name)));
    }
}

}  // namespace
