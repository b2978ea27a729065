// The reports written at the end of a solve.
#include "bb_fixture.h"

namespace {

// Fixture for the end-of-solve reports, built on IntprogTest.
class Report : public IntprogTest {
protected:
    // g_full_stream is pointed at the captured stream only for the duration of bb_write_report,
    // then reset to nullptr so it never points at the destroyed capture afterwards.
    std::string report(int full, int best) {
        CapturedStream s;
        g_full_stream = s.get();
        bb_write_report(full, best);
        g_full_stream = nullptr;
        return s.text();
    }
    static bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }
    // Returns an empty string when the heading is missing, so a test expecting a match at position
    // 0 fails instead of throwing.
    static std::string after_results(const std::string &text) {
        const std::string heading = "\n\nWYNIKI KOŃCOWE\n\n"_mz;
        const size_t at = text.find(heading);
        return at == std::string::npos ? "" : text.substr(at + heading.size());
    }
};

// full = 1 writes the full report and 0 the short one; the part after the results heading must be
// the same in both.
TEST_F(Report, ProductionTaskInFullAndShort) {
    enter_task(true, {5, 4}, {{{6, 4}, '<', 24}, {{1, 2}, '<', 6}}, {0, 0}, {10, 10});
    const int best = solve_to_the_end();
    const std::string full = report(1, best);
    EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE"_mz));
    EXPECT_TRUE(has(full, "\n            5.00*x( 1)         4.00*x( 2)                      ──────> max\n"_mz));
    EXPECT_TRUE(has(full, "\n 1.         6.00*x( 1)         4.00*x( 2)                    <=       24.00\n\n"));
    EXPECT_TRUE(has(full, "│  x( 2)   │                 0.00  │                10.00  │       Tak      │\n"_mz));
    EXPECT_TRUE(has(full, "PRZEBIEG OBLICZEŃ"_mz));
    EXPECT_TRUE(has(full, "Zadanie 1/5\n\n"));
    EXPECT_TRUE(has(full, "Zadanie podzielono na zadania o nr:   2  ,   3"));
    EXPECT_TRUE(has(full, "Rozwiązanie spełnia warunki całoliczbowości i jest rozwiązaniem optymalnym"_mz));
    EXPECT_TRUE(has(full, "Wartość funkcji celu =                       20.00000\n"_mz));
    const std::string results = after_results(full);
    // The heading is "Zadanie i/count (record+1/records)": the single optimum is record 4 of
    // records 0..4, so it reads 1/1 (5/5).
    EXPECT_EQ(0u, results.find("Rozwiązano 5 zadań pomocniczych\n\nRozwiązania optymalne:\n\nZadanie 1/1 (5/5)\n\n"_mz))
        << results;
    // In the final results: no bounds, no statement.
    EXPECT_FALSE(has(results, "Ograniczenia na zmienne"));
    EXPECT_FALSE(has(results, "spełnia"_mz));

    const std::string brief = report(0, best);
    EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
    EXPECT_FALSE(has(brief, "PRZEBIEG"));
    EXPECT_EQ(results, after_results(brief));
}

TEST_F(Report, CountOfSolvedSubproblems) {
    enter_task(false, {1}, {{{1}, '<', 5}}, {0}, {10});
    bb_start_tree();
    bb_solve_node(0);
    // bb_alt_count 0 means one alternative, at bb_alternatives[0]; record 0 plays the only
    // optimum.
    bb_alt_count = 0;
    bb_alternatives[0] = 0;
    bb_outcome = 1;
    struct Case {
        int count;
        const char *text;
    } cases[] = {{0, "Rozwiązano 1 zadanie pomocnicze\n"_mz},
                 {2, "Rozwiązano 3 zadania pomocnicze\n"_mz},
                 {4, "Rozwiązano 5 zadań pomocniczych\n"_mz}};
    for (const Case &c : cases) {
        bb_node_count = static_cast<int16_t>(c.count);
        // Copies the solved record 0 into every record counted, so each of them holds a finished
        // solve.
        for (int k = 1; k <= c.count; ++k) *bb_nodes[k] = *bb_nodes[0];
        // Checks the Polish plural forms: one solved record gives "zadanie", 3 gives "zadania",
        // and 5 gives "zadań".
        EXPECT_EQ(0u, after_results(report(0, -1)).find(c.text)) << c.count;
    }
}

// Three terms fill a line; the fourth wraps, and the line is padded with 38 spaces before the
// sense or direction.
TEST_F(Report, FourVariablesTakeTwoLines) {
    enter_task(false, {1, 2, 3, 4}, {{{1, 1, 1, 1}, '>', 1}}, {0, 0, 0, 0}, {10, 10, 10, 10});
    solve_to_the_end();
    const std::string text = report(0, -1);
    EXPECT_TRUE(has(text, "Funkcja celu\n\n            1.00*x( 1)         2.00*x( 2)         3.00*x( 3) \n"
                          "            4.00*x( 4) " +
                              std::string(38, ' ') + "  ──────> min\n"_mz));
    EXPECT_TRUE(has(text, "\n 1.         1.00*x( 1)         1.00*x( 2)         1.00*x( 3) \n"
                          "            1.00*x( 4) " +
                              std::string(38, ' ') + ">=        1.00\n"));
}

// No integer solves 2 x1 = 3, so both children of the root are infeasible and the results hold
// only the verdict.
TEST_F(Report, InfeasibleTaskEndsWithItsVerdict) {
    enter_task(true, {1}, {{{2}, '=', 3}}, {0}, {10});
    const int best = solve_to_the_end();
    const std::string full = report(1, best);
    EXPECT_EQ("Zadanie sprzeczne\n", after_results(full));
    EXPECT_TRUE(has(full, "Zadanie 2/3\n"));
    EXPECT_TRUE(has(full, "Zadanie jest sprzeczne\n\nZadanie 3/3"));
}

TEST_F(Report, StoppedAtTheLimit) {
    enter_task(true, {1, 0}, {{{2, 2}, '=', 201}}, {0, 0}, {200, 200});
    const int best = solve_to_the_end();
    // best is a record index, and the report names it 1-based as best + 1.
    ASSERT_GE(best, 0);
    const std::string results = after_results(report(0, best));
    EXPECT_EQ(0u, results.find("Obliczenia zostały przerwane po rozwiązaniu 251 zadań pomocniczych\n\n"_mz)) << results;
    EXPECT_TRUE(has(results, "Wśród zadań, które pozostały do podziału zadanie o numerze "_mz +
                                 std::to_string(best + 1) + "\nma rozwiązanie o największej wartości funkcji celu ="_mz));
    EXPECT_TRUE(has(results, "Nie znaleziono zadania, którego rozwiązanie spełnia warunek całoliczbowości\n\n"_mz));
}

TEST_F(Report, AlternativeHeadings) {
    enter_task(true, {0.6, 0.6}, {{{4, 2}, '<', 26}, {{5, 6}, '<', 37.5}}, {0, 0}, {8, 8});
    const int best = solve_to_the_end();
    const std::string results = after_results(report(0, best));
    // Total record count, bb_node_count + 1, as used in every alternative's heading.
    const std::string total = "/" + std::to_string(bb_node_count + 1) + ")";
    EXPECT_TRUE(has(results, "Zadanie 1/2 (" + std::to_string(bb_alternatives[0] + 1) + total));
    EXPECT_TRUE(has(results, "Zadanie 2/2 (" + std::to_string(bb_alternatives[1] + 1) + total));
}

}  // namespace
