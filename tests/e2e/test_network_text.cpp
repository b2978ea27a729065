// The three text network programs end to end: example tasks loaded,
// solved, and their chains, paths and trees read back from "trace.!!!";
// a task typed into the edge table; task files that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.": the picker offers the one task file there, Enter takes
// it, and a key leaves the task shown read-only. " 4." solves; a key leaves
// the result screen.
const std::string LOAD = "text 2\nEnter\nEnter\nsnap loaded\nEnter\n";
const std::string SOLVE = "text 4\nEnter\nsnap result\n";
const std::string SOLVE_AND_QUIT = SOLVE + "Enter\nEsc\n";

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

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The report's part from "WYNIKI KOŃCOWE" on.
std::string results_of(const RunResult &r) {
    const std::string trace = r.file("trace.!!!");
    const size_t at = trace.find("WYNIKI KOŃCOWE"_mz);
    return at == std::string::npos ? "" : trace.substr(at);
}

// ---- maximum flow -----------------------------------------------------------

TEST(NetworkText, MaximumFlowOfTheExampleNetwork) {
    RunResult r = run_program("maxflow_text", LOAD + SOLVE_AND_QUIT, with_example("PRZEPLYW.Z83"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("PRZEPLYW.Z83", r.snap("loaded").text(0, 62, 12));

    // Worked by hand: four chains, the last one back along edge 2-3; a
    // minimum cut {1,2,3}|{4,5} of 4 + 5 = 9. Chains are left-aligned in the
    // width of the longest (9 characters), amounts "%13.1f".
    const std::string want =
        "WYNIKI KOŃCOWE\r\n\r\n"_mz
        "   Droga            Wielkość przepływu \r\n"_mz +
        std::string(39, '\xC4') + "\r\n" +
        " 1-2-3-5  " + blanks(13) + blanks(10) + "3.0   \r\n" +
        " 1-2-4-5  " + blanks(13) + blanks(10) + "3.0   \r\n" +
        " 1-3-5    " + blanks(13) + blanks(10) + "2.0   \r\n" +
        " 1-3-2-4-5" + blanks(13) + blanks(10) + "1.0   \r\n" +
        std::string(39, '\xC4') + "\r\n\r\n" +
        "Maksymalny przepływ: 9.0          \r\n\r\n\r\n"_mz + "\f";
    EXPECT_EQ(want, results_of(r));
    // Each edge is listed in both directions among the input data.
    EXPECT_NE(std::string::npos, r.file("trace.!!!").find(" 2 -  3           3.0          3 -  2           3.0 \r\n"));

    // The screen: the chains centred in their column, the total below.
    ScreenFile result = r.snap("result");
    EXPECT_EQ(6, result.find_row("1-2-3-5"));
    EXPECT_EQ(9, result.find_row("1-3-2-4-5"));
    EXPECT_EQ(11, result.find_row("Maksymalny przepływ:"));
    EXPECT_EQ("             9.0", result.text(11, 56, 16));
}

// A task of 16 nodes worked out by a search for many augmenting chains: it
// needs more of them than any fixed list of 100 would hold.
const char *MANY_CHAINS =
    "16\n49\n"
    " 1  3 1.0 1.0\n 1  4 1.2 0.8\n 1  5 1.1 1.0\n 1  6 1.9 2.4\n 1  8 2.0 2.0\n 1 10 2.2 2.4\n 1 12 1.4 0.0\n"
    " 1 13 1000.0 2.2\n 2  3 0.4 0.0\n 2  5 0.2 0.8\n 2 10 1.0 0.6\n 2 13 2.7 0.0\n 3  4 2.1 1000.0\n"
    " 3  8 0.2 0.0\n 3 12 1.0 1.0\n 3 13 0.4 1.0\n 3 16 1.0 1.0\n 4  5 1.0 0.0\n 4 11 1000.0 0.0\n"
    " 4 13 2.4 2.3\n 4 15 1.0 2.0\n 4 16 0.7 1.0\n 5  7 1.1 0.2\n 5  9 1.0 0.0\n 5 10 1000.0 1.0\n"
    " 5 15 1000.0 1.7\n 6 11 1000.0 0.0\n 6 15 1000.0 2.0\n 7  8 0.1 0.0\n 7  9 0.0 0.3\n 7 10 1.9 0.4\n"
    " 7 12 2.7 0.0\n 8 10 0.9 0.0\n 8 12 1000.0 0.9\n 8 15 1.5 0.0\n 9 12 2.4 0.0\n 9 13 1000.0 1.0\n"
    " 9 15 2.5 1.0\n10 14 1000.0 0.5\n10 15 2.2 2.2\n11 12 2.2 1000.0\n11 14 1.5 1000.0\n11 16 1000.0 1.0\n"
    "12 13 0.5 2.7\n12 15 2.0 1000.0\n12 16 0.8 1.0\n13 14 2.0 0.0\n13 15 1000.0 0.0\n15 16 1.0 0.0\n";

// Maximum flow by shortest augmenting paths over a capacity matrix, from
// the task file's numbers: the independent answer.
double independent_maximum_flow(const std::string &task) {
    std::istringstream in(task);
    int n = 0, m = 0;
    in >> n >> m;
    std::vector<std::vector<double>> cap(n + 1, std::vector<double>(n + 1, 0));
    for (int i = 0; i < m; ++i) {
        int a, b;
        double c, rc;
        in >> a >> b >> c >> rc;
        cap[a][b] += c;
        cap[b][a] += rc;
    }
    double flow = 0;
    for (;;) {
        std::vector<int> parent(n + 1, 0), queue{1};
        parent[1] = -1;
        for (size_t h = 0; h < queue.size(); ++h)
            for (int w = 1; w <= n; ++w)
                if (!parent[w] && cap[queue[h]][w] > 1e-9) {
                    parent[w] = queue[h];
                    queue.push_back(w);
                }
        if (!parent[n]) return flow;
        double b = 1e300;
        for (int w = n; w != 1; w = parent[w]) b = std::min(b, cap[parent[w]][w]);
        for (int w = n; w != 1; w = parent[w]) {
            cap[parent[w]][w] -= b;
            cap[w][parent[w]] += b;
        }
        flow += b;
    }
}

TEST(NetworkText, EveryAugmentingChainIsListedAndTheyMakeTheTotal) {
    RunResult r = run_program("maxflow_text", LOAD + SOLVE + "Ctrl+End\nsnap last\nEnter\nEsc\n",
                              with_file("WIELE.Z83", MANY_CHAINS));
    ASSERT_EQ(0, r.exit_code) << r.err;

    // The chain lines between the two rules of the results.
    std::istringstream results(results_of(r));
    std::string line;
    std::vector<std::string> chains;
    std::vector<double> amounts;
    int rules = 0;
    double total = -1;
    while (std::getline(results, line)) {
        if (!line.empty() && line[0] == '\xC4') {
            ++rules;
            continue;
        }
        std::istringstream words(line);
        std::string text, amount;
        if (rules == 1 && (words >> text >> amount)) {
            chains.push_back(text);
            amounts.push_back(std::atof(amount.c_str()));
        }
        const std::string label = "Maksymalny przepływ: "_mz;
        if (line.compare(0, label.size(), label) == 0) total = std::atof(line.c_str() + label.size());
    }
    ASSERT_GT(chains.size(), 100u);
    double sum = 0;
    for (double a : amounts) sum += a;
    EXPECT_NEAR(independent_maximum_flow(MANY_CHAINS), total, 0.05);
    EXPECT_NEAR(total, sum, 1e-6);  // every amount is a whole number of tenths

    // The list on screen ends with the report's last chain.
    ScreenFile last = r.snap("last");
    EXPECT_NE(std::string::npos, last.text(21, 3, 72).find(" " + chains.back() + " ")) << last.dump();
    EXPECT_NE(std::string::npos, last.text(20, 3, 72).find(" " + chains[chains.size() - 2] + " "));
}

// ---- shortest paths ---------------------------------------------------------

// A result line of the report: node, the path centred as a block in the
// column of "Najkrótsza droga" (16 wide when no path is longer), distance
// right-aligned in 16.
std::string path_line(const std::string &node, const std::string &path, int longest, const std::string &distance) {
    const int column = std::max(longest, 16);
    const int before = (column - longest) / 2;
    const int after = column - longest - before;
    return "  " + node + "     " + blanks(before) + path + blanks(longest - static_cast<int>(path.size())) +
           blanks(after) + " " + blanks(16 - static_cast<int>(distance.size())) + distance + "   \r\n";
}

TEST(NetworkText, ShortestPathsOfTheExampleNetwork) {
    RunResult r = run_program("shortpath_text", LOAD + SOLVE_AND_QUIT, with_example("DROGI.Z81"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // Worked by hand with the labels of Dijkstra's method; 4 and 5 are
    // both at 20, 4 made permanent first.
    const std::string want = "WYNIKI KOŃCOWE\r\n\r\n"_mz
                             " Węzeł   Najkrótsza droga        Odległość   \r\n"_mz +
                             std::string(45, '\xC4') + "\r\n" + path_line(" 2", "1-2", 7, "7.0") +
                             path_line(" 3", "1-3", 7, "9.0") + path_line(" 4", "1-3-4", 7, "20.0") +
                             path_line(" 5", "1-3-6-5", 7, "20.0") + path_line(" 6", "1-3-6", 7, "11.0") +
                             std::string(45, '\xC4') + "\r\n\r\n\r\n\f";
    EXPECT_EQ(want, results_of(r));
    EXPECT_NE(std::string::npos, r.file("trace.!!!").find("  3 -  6               2.0\r\n"));

    ScreenFile result = r.snap("result");
    EXPECT_EQ(4, result.find_row("Najkrótsza droga"));
    EXPECT_EQ(9, result.find_row("1-3-6-5"));
    EXPECT_EQ("            20.0", result.text(9, 60, 16));
}

TEST(NetworkText, TwentyNodesGiveNineteenPathsInAList) {
    // A line of 20 nodes, each edge 1 long: the path to 20 holds every
    // node (50 characters, the longest a path text can be).
    std::string task = "20\n19\n";
    std::string longest = "1";
    for (int v = 1; v < 20; ++v) {
        task += std::to_string(v) + " " + std::to_string(v + 1) + " 1.0\n";
        longest += "-" + std::to_string(v + 1);
    }
    ASSERT_EQ(50u, longest.size());
    RunResult r = run_program("shortpath_text", LOAD + SOLVE + "Ctrl+End\nsnap last\nEnter\nEsc\n",
                              with_file("LINIA.Z81", task));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_NE(std::string::npos, results_of(r).find(path_line("20", longest, 50, "19.0")));
    // 18 rows of the box, a scroll bar; the last row shows node 20.
    ScreenFile last = r.snap("last");
    EXPECT_NE(std::string::npos, last.text(23, 0, 80).find(longest + " ")) << last.dump();
    EXPECT_NE(std::string::npos, last.text(23, 0, 80).find("19.0"));
    EXPECT_EQ("├", last.text(5, 0, 1));
    EXPECT_EQ("▼", last.text(23, 78, 1));
}

// ---- minimum spanning tree --------------------------------------------------

TEST(NetworkText, SpanningTreesOfTheExampleNetworks) {
    struct Case {
        const char *file;
        std::vector<std::string> tree;  // "  from - to     length" lines, "%13.*f"
        std::string total;
    } cases[] = {
        // The shortest-path program's file loads here unchanged. Prim from
        // 1 joins 1-2, 1-3, 3-6, 6-5, 5-4 (Kruskal gives the same 33).
        {"DROGI.Z81",
         {"   1 -  2               7.0", "   1 -  3               9.0", "   3 -  6               2.0",
          "   4 -  5               6.0", "   5 -  6               9.0"},
         "33.0"},
        // 2-4 and 3-4 are equally long: 2-4 comes first in the table.
        {"KABLE.Z81",
         {"   1 -  3              1.75", "   2 -  3              1.75", "   2 -  4              3.20",
          "   4 -  5              0.60"},
         "7.30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run_program("spantree_text", LOAD + SOLVE_AND_QUIT, with_example(c.file));
        ASSERT_EQ(0, r.exit_code) << r.err;
        std::string want = "WYNIKI KOŃCOWE\r\n\r\n  Krawędź          Długość\r\n"_mz + std::string(27, '\xC4') + "-\r\n";
        for (const std::string &edge : c.tree) want += edge + "\r\n";
        want += std::string(27, '\xC4') + "-\r\n\r\n";
        want += "Minimalne drzewo rozpinające: "_mz + c.total + blanks(16 - static_cast<int>(c.total.size())) +
                "\r\n\r\n\r\n\f";
        EXPECT_EQ(want, results_of(r));

        ScreenFile result = r.snap("result");
        for (size_t i = 0; i < c.tree.size(); ++i)
            EXPECT_EQ(c.tree[i].substr(3, 7), result.text(6 + static_cast<int>(i), 23, 7));
        const int total_row = 7 + static_cast<int>(c.tree.size());
        EXPECT_EQ(c.total, result.text(total_row, 59 - static_cast<int>(c.total.size()), static_cast<int>(c.total.size())));
    }
}

// ---- entry and task files ---------------------------------------------------

TEST(NetworkText, ATypedFlowEdgeIsStoredFromItsLowerNode) {
    // Three nodes. Row 1: 3-2, capacity 3 (from 3 to 2) and 7 back; row 2:
    // 1-2 with 4 and 0; Enter on the first node of the empty third row
    // ends the table; the name offered is taken.
    const std::string keys =
        "text 1\nEnter\ntext 3\nEnter\n"
        "text 3\nEnter\ntext 2\nEnter\ntext 3\nEnter\ntext 7\nEnter\n"
        "text 1\nEnter\ntext 2\nEnter\ntext 4\nEnter\ntext 0\nEnter\n"
        "snap typed\nEnter\nEnter\n";
    RunResult r = run_program("maxflow_text", keys + SOLVE_AND_QUIT);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("3\r\n2\r\n 1  2     4.0     0.0 \r\n 2  3     7.0     3.0 \r\n", r.file("ZADANIE.Z83"));
    ScreenFile typed = r.snap("typed");
    EXPECT_EQ(" 3", typed.text(8, 24, 2)) << typed.dump();
    EXPECT_EQ(" 2", typed.text(8, 37, 2));
    // One chain 1-2-3, held to 4 by edge 1-2.
    EXPECT_NE(std::string::npos, results_of(r).find("Maksymalny przepływ: 4.0 "_mz));
}

TEST(NetworkText, AnInvalidGraphIsNamedAndTheEntryGoesBackToTheNodeCount) {
    struct Case {
        const char *what;
        std::string table;  // keys after the node count
        const char *message;
        const char *row8;  // the first table row when the count is asked again
    } cases[] = {
        // One node: no table rows at all; Enter leaves the empty table.
        {"one node", "text 1\nEnter\nEnter\n", "Węzeł 1 nie jest połączony z żadnym innym węzłem", nullptr},
        // 2-3 and 3-2 join the same nodes: named by the first of the two.
        {"an edge given twice",
         "text 3\nEnter\n"
         "text 2\nEnter\ntext 3\nEnter\ntext 1\nEnter\n"
         "text 3\nEnter\ntext 2\nEnter\ntext 1\nEnter\n"
         "text 1\nEnter\ntext 2\nEnter\ntext 1\nEnter\n",
         "Krawędź 2 - 3 jest zdefiniowana więcej niż raz", " 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_program("shortpath_text", "text 1\nEnter\n" + c.table + "snap told\nEnter\nsnap again\nEsc\nEsc\n");
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("told").find_row(c.message)) << r.snap("told").dump();
        ScreenFile again = r.snap("again");
        EXPECT_EQ(-1, again.find_row(c.message));
        EXPECT_EQ(1, again.find_row("Wprowadzanie zadania"));
        if (c.row8) {
            EXPECT_EQ(c.row8, again.text(8, 32, 2));  // what was typed is still there
        }
        EXPECT_EQ("", r.file("ZADANIE.Z81"));
    }
}

TEST(NetworkText, FaultyTaskFilesAreRefused) {
    struct Case {
        const char *program;
        const char *file;
        const char *content;
        const char *message;
    } cases[] = {
        {"maxflow_text", "UJEMNA.Z83", "3\n2\n 1  2     4.0    -1.0 \n 2  3     1.0     1.0 \n", "Błędne dane w pliku"},
        {"shortpath_text", "UJEMNA.Z81", "3\n2\n 1  2    -4.0 \n 2  3     1.0 \n", "Błędne dane w pliku"},
        {"spantree_text", "KROTKI.Z81", "3\n2\n 1  2     4.0 \n", "Błąd odczytu pliku"},
        {"spantree_text", "SZEROKI.Z81", "3\n2\n 1  2 1234567890123 \n 2  3 0.5 \n", "Błędne dane w pliku"},
        {"shortpath_text", "DWA_RAZY.Z81", "3\n3\n 1  2 1.0 \n 2  3 1.0 \n 2  1 1.0 \n",
         "Krawędź 1 - 2 jest zdefiniowana więcej niż raz"},
        {"maxflow_text", "ROZDZIEL.Z83", "4\n2\n 1  2 1.0 1.0 \n 3  4 1.0 1.0 \n",
         "Węzeł 1 nie jest połączony z węzłem końcowym"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run_program(c.program, "text 2\nEnter\nEnter\nsnap told\nEnter\n" + SOLVE + "Enter\nEsc\n",
                                  with_file(c.file, c.content));
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("told").find_row(c.message)) << r.snap("told").dump();
        // Nothing was loaded: solving has no task.
        EXPECT_EQ(23, r.snap("result").find_row("Zadanie nie zostało jeszcze wprowadzone"));
    }
}

}  // namespace
