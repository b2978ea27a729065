// The text dynamic-programming program end to end: a task loaded from the
// examples, solved, its kind changed and solved again; a task typed into the
// tables; task files the program refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the only file, then a key after the loaded task is shown.
const std::string LOAD = "text 2\nEnter\nEnter\nsnap loaded\nEnter\n";
// " 4.": the strategy, a key, the solution.
const std::string SOLVE = "text 4\nEnter\nsnap strategy\nEnter\nsnap solution\nEsc\n";

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<double> numbers(const std::string &line) {
    std::istringstream in(line);
    std::vector<double> out;
    double v;
    while (in >> v) out.push_back(v);
    return out;
}

// The number rows of the table that follows the line `title` (after its
// own heading and rule) up to the closing rule.
std::vector<std::vector<double>> table_after(const std::vector<std::string> &lines, const std::string &title,
                                             size_t from = 0) {
    const std::string rule = "─"_mz;
    std::vector<std::vector<double>> rows;
    size_t i = from;
    while (i < lines.size() && lines[i] != title) ++i;
    while (i < lines.size() && lines[i].rfind(rule, 0) != 0) ++i;
    for (++i; i < lines.size() && lines[i].rfind(rule, 0) != 0; ++i) rows.push_back(numbers(lines[i]));
    return rows;
}

size_t line_index(const std::vector<std::string> &lines, const std::string &text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    return lines.size();
}

// Per non-final state of DROGA.Z91: the state, the state its best decision
// leads to and its best value, worked out by hand from the end.
struct StrategyLine {
    double state, next, value;
};
const std::vector<StrategyLine> ROUTE_MIN = {{1, 3, 13}, {2, 5, 12}, {3, 5, 8}, {4, 7, 9}, {5, 8, 6},
                                             {6, 8, 8},  {7, 9, 6},  {8, 10, 4}, {9, 10, 5}};
const std::vector<StrategyLine> ROUTE_MAX = {{1, 2, 19}, {2, 5, 16}, {3, 5, 12}, {4, 5, 15}, {5, 9, 10},
                                             {6, 8, 8},  {7, 8, 7},  {8, 10, 4}, {9, 10, 5}};

void expect_results(const std::string &report, const std::vector<StrategyLine> &strategy,
                    const std::vector<std::vector<double>> &path, const std::string &objective) {
    const std::vector<std::string> lines = lines_of(report);
    const size_t results = line_index(lines, "WYNIKI KOŃCOWE"_mz);
    ASSERT_LT(results, lines.size()) << report;
    const auto rows = table_after(lines, "Strategia optymalna", results);
    ASSERT_EQ(strategy.size(), rows.size()) << report;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_GE(rows[i].size(), 3u);
        const std::vector<double> last(rows[i].end() - 3, rows[i].end());
        EXPECT_EQ((std::vector<double>{strategy[i].state, strategy[i].next, strategy[i].value}), last) << i;
    }
    EXPECT_EQ(path, table_after(lines, "Rozwiązanie optymalne"_mz, results));
    EXPECT_NE(std::string::npos, report.find(objective)) << report;
}

TEST(DynprogText, RouteSolvedAsLossesThenAsGains) {
    RunOptions o;
    o.copy_from_examples = {"DROGA.Z91"};
    const std::string save_report = "text 7\nEnter\nEnter\nEnter\n";  // as DROGA.TXT
    // " 3.": the kind becomes MAKSYMALIZACJA; stages, counts and the table
    // are taken as they are; the file is saved over under its own name.
    const std::string to_gains = "text 3\nEnter\nHome\nEnter\nEnter\nEnd\nEnter\nEnd\nEnter\n";
    RunResult r = run_program("dynprog_text",
                              LOAD + SOLVE + save_report + to_gains + "text 4\nEnter\nsnap strategy2\nEsc\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();

    ScreenFile loaded = r.snap("loaded");
    EXPECT_EQ("   DROGA.Z91", loaded.text(0, 62, 12));
    EXPECT_EQ(1, loaded.find_row("Wczytanie zadania z pliku")) << loaded.dump();
    EXPECT_NE(-1, loaded.find_row("Strata"));

    ScreenFile strategy = r.snap("strategy");
    EXPECT_EQ(" min ", strategy.text(3, 57, 5)) << strategy.dump();
    EXPECT_EQ(2, strategy.find_row("  Strategia optymalna"));
    ScreenFile solution = r.snap("solution");
    // The path takes N = 4 lines from row 6; the objective is on row 11.
    EXPECT_EQ(11, solution.find_row("Wartość funkcji celu:")) << solution.dump();
    EXPECT_EQ("13.0", solution.text(11, 43, 16).substr(12));
    EXPECT_EQ(" max ", r.snap("strategy2").text(3, 57, 5));

    // Losses: 1 -> 3 -> 5 -> 8 -> 10 costs 5 + 2 + 2 + 4 = 13.
    const std::string losses = r.file("DROGA.TXT");
    EXPECT_NE(std::string::npos, losses.find("Zadanie minimalizacji\r\n"));
    expect_results(losses, ROUTE_MIN, {{1, 1, 3}, {2, 3, 5}, {3, 5, 8}, {4, 8, 10}},
                   "Wartość funkcji celu: 13.0            \r\n"_mz);
    // Gains: 1 -> 2 -> 5 -> 9 -> 10 brings 3 + 6 + 5 + 5 = 19.
    const std::string gains = r.file("trace.!!!");
    EXPECT_NE(std::string::npos, gains.find("Zadanie maksymalizacji\r\n"));
    expect_results(gains, ROUTE_MAX, {{1, 1, 2}, {2, 2, 5}, {3, 5, 9}, {4, 9, 10}},
                   "Wartość funkcji celu: 19.0            \r\n"_mz);

    // The input table lists all 20 decisions; the stage only on the first
    // decision of each stage (decisions 1, 4, 13 and 19).
    const auto input = table_after(lines_of(gains), "        początkowy    końcowy   decyzji  funkcji celu "_mz);
    ASSERT_EQ(20u, input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        const bool first = i == 0 || i == 3 || i == 12 || i == 18;
        EXPECT_EQ(first ? 5u : 4u, input[i].size()) << i;
        EXPECT_EQ(double(i + 1), input[i][input[i].size() - 2]) << i;
    }

    // Only the kind changed in the file.
    const std::string original = read_file(source_dir() + "/examples/DROGA.Z91");
    EXPECT_EQ("1" + original.substr(1), r.file("DROGA.Z91"));
}

TEST(DynprogText, ATaskTypedIntoTheTables) {
    // " 1.": MINIMALIZACJA, 2 stages, 2 and 2 states, 1 final state.
    const std::string header = "text 1\nEnter\nRight\nEnter\ntext 2\nEnter\ntext 2\nEnter\ntext 2\nEnter\ntext 1\nEnter\n";
    auto row = [](const char *start, const char *end, const char *value) {
        return std::string("text ") + start + "\nEnter\ntext " + end + "\nEnter\ntext " + value + "\nEnter\n";
    };
    // First attempt: state 2 is left out; Enter on the empty third row ends
    // the table and the check sends the student back to the header.
    const std::string first = row("1", "3", "5") + row("1", "4", "2") + "Enter\nsnap refused\nEnter\n";
    const std::string header_again = "Enter\nEnter\nEnd\nEnter\n";
    // Down twice to the third row; Enter on the last cell ends the table.
    const std::string rest = "Down\nDown\n" + row("2", "3", "1") + row("2", "4", "4") + row("3", "5", "3") +
                             row("4", "5", "6") + "text MOJE\nEnter\n";
    RunResult r = run_program("dynprog_text", header + first + header_again + rest + SOLVE + "Esc\n");
    ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();

    ScreenFile refused = r.snap("refused");
    EXPECT_EQ(23, refused.find_row("Brak wprowadzonej decyzji dla stanu początkowego nr 2")) << refused.dump();
    EXPECT_EQ("2\r\n5\r\n6\r\n2\r\n 2  2  1 \r\n"
              " 1  3     5.0\r\n 1  4     2.0\r\n 2  3     1.0\r\n 2  4     4.0\r\n 3  5     3.0\r\n 4  5     6.0\r\n",
              r.file("MOJE.Z91"));
    // f(3) = 3, f(4) = 6; f(1) = min(5 + 3, 2 + 6) = 8, f(2) = min(1 + 3, 4 + 6) = 4:
    // the optimum starts in state 2.
    expect_results(r.file("trace.!!!"), {{1, 3, 8}, {2, 3, 4}, {3, 5, 3}, {4, 5, 6}}, {{1, 2, 3}, {2, 3, 5}},
                   "Wartość funkcji celu: 4.0             \r\n"_mz);
}

TEST(DynprogText, RefusedTaskFilesLeaveNoTask) {
    struct Case {
        const char *name;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"kind 3", "3\r\n4\r\n4\r\n2\r\n 1  2  1 \r\n 1  2 1.0\r\n 1  3 1.0\r\n 2  4 1.0\r\n 3  4 1.0\r\n",
         "Błędne dane w pliku"},
        {"S against the counts", "1\r\n5\r\n4\r\n2\r\n 1  2  1 \r\n 1  2 1.0\r\n 1  3 1.0\r\n 2  4 1.0\r\n 3  4 1.0\r\n",
         "Błędne dane w pliku"},
        {"state 9 of 4", "1\r\n4\r\n5\r\n2\r\n 1  2  1 \r\n 1  2 1.0\r\n 1  3 1.0\r\n 2  4 1.0\r\n 3  4 1.0\r\n 2  9 1.0\r\n",
         "Błędny numer stanu początkowego lub końcowego dla decyzji nr 4"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.files["ZLE.Z91"] = c.bytes;
        RunResult r = run_program("dynprog_text",
                                  "text 2\nEnter\nEnter\nsnap told\nEnter\ntext 4\nEnter\nsnap solve\nEnter\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("told").find_row(c.message)) << c.name << "\n" << r.snap("told").dump();
        EXPECT_EQ(23, r.snap("solve").find_row("Zadanie nie zostało jeszcze wprowadzone")) << c.name;
    }
}

}  // namespace
