// The report lines of a solved task: each state's recursion in the full
// report, the strategy, the path and the note on further solutions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dpg.h"
#include "dpg_test_task.h"
#include "mazovia.h"

namespace {

std::string contents(std::FILE *f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

struct Reports {
    std::string full, brief;
};

// The task solved as the final mode solves it, written as the solve
// writes it.
Reports solve_and_report(int kind, const std::vector<int> &boundaries, const std::vector<TestDecision> &decisions) {
    set_task(kind, boundaries, decisions);
    std::FILE *full = std::tmpfile(), *brief = std::tmpfile();
    g_dpg_solver = DpSolver{};
    dpg_write_header(full, brief);
    dpg_solve_all();
    for (int s = g_dpg_task.state_count; s >= 1; --s)
        if (!dpg_on_last_boundary(s)) dpg_write_state(full, s);
    g_dpg_solver.initial_state = static_cast<int16_t>(dpg_best_initial_state());
    dpg_write_results(full, brief);
    return {contents(full), contents(brief)};
}

bool has(const std::string &report, const std::string &line) { return report.find(line) != std::string::npos; }

TEST(DpgReport, TiedDecisionsAreListedAndFurtherSolutionsNoted) {
    const Reports r = solve_and_report(DPG_KIND_MAX, FORK, FORK_DECISIONS);
    // One stage heading per stage, the later stage first.
    EXPECT_TRUE(has(r.full, "\nEtap 2\n\nStan 3\nDecyzje dopuszczalne: D\n"));
    EXPECT_TRUE(has(r.full, "Wartość optymalna: max { 0 + 4 } = 4\nDecyzja optymalna: D\n\n"_mz));
    EXPECT_TRUE(has(r.full, "\nEtap 1\n\nStan 1\nDecyzje dopuszczalne: A, B\n"));
    EXPECT_TRUE(has(r.full, "Wartość optymalna: max { 2 + 5 , 4 + 3 } = 7\nDecyzje optymalne: A, B\n\n"_mz));
    for (const std::string &report : {r.full, r.brief}) {
        // Stage, state, the optimal names in four columns, the value in four.
        EXPECT_TRUE(has(report, "   1      1      AB  " + std::string(11, ' ') + "   7\n"));
        EXPECT_TRUE(has(report, "    1       1        A\n    2       2        C\n"));
        EXPECT_TRUE(has(report, "Wartość funkcji celu: 7\n\nIstnieją dalsze rozwiązania optymalne.\n"_mz));
    }
    EXPECT_FALSE(has(r.brief, "Stan 1\n"));
    EXPECT_FALSE(has(r.brief, "PRZEBIEG OBLICZEŃ"_mz));
}

TEST(DpgReport, MinimisationTakesTheSmallestSums) {
    const Reports r = solve_and_report(DPG_KIND_MIN, GRID, GRID_DECISIONS);
    EXPECT_TRUE(has(r.full, "Zadanie minimalizacji\n"));
    EXPECT_TRUE(has(r.full, "Stan 2\nDecyzje dopuszczalne: C, D\nWartość optymalna: min { 3 + 1 , 4 + 6 } = 4\n"_mz));
    // The input table: the stage where it changes, then each decision.
    const std::string gap(10, ' ');
    EXPECT_TRUE(has(r.brief, "   1         1           3         A" + gap + "  4\n"));
    EXPECT_TRUE(has(r.brief, "    " "         1           4         B" + gap + "  2\n"));
    EXPECT_TRUE(has(r.brief, "   2         3           5         E" + gap + "  3\n"));
    for (const std::string &report : {r.full, r.brief}) {
        EXPECT_TRUE(has(report, "   1      1      B   " + std::string(11, ' ') + "   6\n"));
        EXPECT_TRUE(has(report, "    1       2        C\n    2       3        E\n"));
        EXPECT_TRUE(has(report, "Wartość funkcji celu: 4\n"_mz));
        EXPECT_FALSE(has(report, "Istnieją"_mz));
    }
}

TEST(DpgReport, OneStageStillHasItsStageHeading) {
    const Reports r = solve_and_report(DPG_KIND_MAX, {0, 1, 1}, {{1, 2, 8}, {1, 3, 9}});
    EXPECT_TRUE(has(r.full, "PRZEBIEG OBLICZEŃ\n\n\nEtap 1\n\nStan 1\n"_mz));
    EXPECT_TRUE(has(r.full, "Wartość optymalna: max { 0 + 8 , 0 + 9 } = 9\nDecyzja optymalna: B\n"_mz));
}

}  // namespace
