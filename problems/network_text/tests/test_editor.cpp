// The task side: normalising and sorting the edges, the graph's checks, the
// common print width, the task files and the two copies of a task.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mazovia.h"
#include "net_tasks.h"
#include "nett_editor.h"
#include "textkit.h"
#include "textshell.h"

namespace {

using namespace std::string_literals;

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        g_real_width = 7;
        g_real_decimals = 1;
    }
};

TEST_F(Editor, EdgesAreTurnedToRunFromTheLowerNodeAndSortedByTheirNodes) {
    // Typed as 5-2 with capacity 3 and reverse capacity 7: the capacity
    // from 5 to 2 is the reverse capacity of 2-5.
    FlowTextTask flow = flow_task(5, {{5, 2, 3, 7}, {1, 2, 1, 0}, {2, 3, 4, 4}});
    nett_sort_edges(flow);
    const FlowRow want_flow[] = {{1, 2, 1, 0}, {2, 3, 4, 4}, {2, 5, 7, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want_flow[i].from, flow.edges[i].from);
        EXPECT_EQ(want_flow[i].to, flow.edges[i].to);
        EXPECT_EQ(want_flow[i].capacity, flow.edges[i].capacity);
        EXPECT_EQ(want_flow[i].reverse_capacity, flow.edges[i].reverse_capacity);
    }

    // Rows joining the same nodes keep their order (the lengths tell them
    // apart); a length has no direction to keep.
    PathTextTask lengths = length_task(4, {{2, 3, 1}, {4, 1, 8}, {1, 2, 5}, {3, 2, 2}, {1, 3, 6}});
    nett_sort_edges(lengths);
    const LengthRow want[] = {{1, 2, 5}, {1, 3, 6}, {1, 4, 8}, {2, 3, 1}, {2, 3, 2}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].from, lengths.edges[i].from);
        EXPECT_EQ(want[i].to, lengths.edges[i].to);
        EXPECT_EQ(want[i].length, lengths.edges[i].length);
    }
}

TEST_F(Editor, TheFirstFaultOfAGraphIsNamed) {
    struct Case {
        PathTextTask task;
        const char *message;  // nullptr: valid
    } cases[] = {
        {length_task(6, {{1, 2, 7}, {1, 3, 9}, {1, 6, 14}, {2, 3, 10}, {2, 4, 15}, {3, 4, 11}, {3, 6, 2}, {4, 5, 6}, {5, 6, 9}}),
         nullptr},
        // An empty row left in the middle of the table is an edge.
        {length_task(3, {{1, 2, 1}, {0, 0, 0}, {2, 3, 1}}),
         "Źle wprowadzony numer węzła początkowego dla krawędzi nr 2"_mz},
        {length_task(3, {{1, 2, 1}, {2, 4, 1}}), "Źle wprowadzony numer węzła końcowego dla krawędzi nr 2"_mz},
        {length_task(3, {{1, 1, 1}, {2, 3, 1}}), "Źle wprowadzone numery węzłów dla krawędzi nr 1"_mz},
        // Edge by edge: edge 1's second node is checked before edge 2's first.
        {length_task(3, {{1, 7, 1}, {0, 3, 1}}), "Źle wprowadzony numer węzła końcowego dla krawędzi nr 1"_mz},
        {length_task(3, {{1, 2, 1}, {2, 3, 1}, {3, 2, 1}}), "Krawędź 2 - 3 jest zdefiniowana więcej niż raz"_mz},
        {length_task(3, {{1, 2, 1}, {1, 3, 1}, {1, 2, 4}}), "Krawędź 1 - 2 jest zdefiniowana więcej niż raz"_mz},
        {length_task(4, {{1, 2, 1}, {2, 4, 1}}), "Węzeł 3 nie jest połączony z żadnym innym węzłem"_mz},
        {length_task(1, {}), "Węzeł 1 nie jest połączony z żadnym innym węzłem"_mz},
        // Two parts: the lowest node of the part without the last node.
        {length_task(5, {{1, 2, 1}, {3, 4, 1}, {4, 5, 1}}), "Węzeł 1 nie jest połączony z węzłem końcowym"_mz},
        {length_task(5, {{1, 5, 1}, {2, 3, 1}, {4, 5, 1}}), "Węzeł 2 nie jest połączony z węzłem końcowym"_mz},
        // Node by node: node 2 is isolated before node 3 is found cut off.
        {length_task(5, {{1, 5, 1}, {3, 4, 1}}), "Węzeł 2 nie jest połączony z żadnym innym węzłem"_mz},
    };
    for (const Case &c : cases) {
        char message[TK_TEXT_BUFFER_SIZE] = "";
        const int valid = nett_check_task(c.task, message, sizeof message);
        if (!c.message) {
            EXPECT_EQ(1, valid) << message;
            continue;
        }
        EXPECT_EQ(0, valid) << c.message;
        EXPECT_STREQ(c.message, message);
    }
}

TEST_F(Editor, FlowAndLengthTasksAreCheckedAlike) {
    // The same faulty graph with capacities: a pair given twice.
    FlowTextTask t = flow_task(3, {{1, 2, 1, 0}, {2, 3, 1, 0}, {2, 1, 0, 1}});
    char message[TK_TEXT_BUFFER_SIZE];
    EXPECT_EQ(0, nett_check_task(t, message, sizeof message));
    EXPECT_STREQ("Krawędź 1 - 2 jest zdefiniowana więcej niż raz"_mz, message);
}

TEST_F(Editor, TheCommonWidthFitsTheRealsOfTheTask) {
    struct Case {
        std::vector<double> lengths;
        int width, decimals;           // before
        int want_width, want_decimals;  // worked out by hand from "%*.*f"
    } cases[] = {
        {{6, 4, 3}, 7, 1, 7, 1},             // whole numbers keep one decimal
        {{1.75, 0.6}, 7, 2, 7, 2},           // 1 place, 2 decimals: 4 wide, at least 7
        {{123456.789, 2}, 10, 3, 10, 3},     // 6 places, 3 decimals
        {{2.5}, 9, 3, 7, 1},                 // narrowed: "    2.500" has 4 blanks, 2 zeros
        {{123456789012.0}, 12, 0, 12, 0},    // 12 places: no room for a decimal
        {{}, 9, 2, 7, 1},                    // nothing to show
    };
    for (const Case &c : cases) {
        PathTextTask t{};
        t.node_count = 2;
        for (double v : c.lengths) {
            t.edges[t.edge_count].from = 1;
            t.edges[t.edge_count].to = 2;
            t.edges[t.edge_count++].length = v;
        }
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        nett_fit_widths(t, t.edge_count);
        EXPECT_EQ(c.want_width, g_real_width) << c.lengths.size();
        EXPECT_EQ(c.want_decimals, g_real_decimals) << c.lengths.size();
    }
}

FILE *file_with(const std::string &content) {
    FILE *f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    std::rewind(f);
    return f;
}

TEST_F(Editor, TaskFilesAreReadOrRefusedWithTheirFault) {
    struct Case {
        const char *what;
        bool flow;
        std::string content;
        NettFileFault fault;
    } cases[] = {
        {"negative reverse capacity", true, "3\n2\n1 2 4.0 -1.0\n2 3 1 1\n", NETT_FILE_BAD},
        {"negative capacity", true, "3\n2\n1 2 -0.5 1\n2 3 1 1\n", NETT_FILE_BAD},
        {"negative length", false, "3\n2\n1 2 4\n2 3 -2\n", NETT_FILE_BAD},
        {"fewer edge lines than announced", false, "3\n2\n1 2 4\n", NETT_FILE_UNREADABLE},
        {"an empty file", false, "", NETT_FILE_UNREADABLE},
        {"no edge count", false, "3\n", NETT_FILE_UNREADABLE},
        {"a reverse capacity missing", true, "2\n1\n1 2 4\n", NETT_FILE_UNREADABLE},
        {"21 nodes", false, "21\n1\n1 2 1\n", NETT_FILE_BAD},
        {"no nodes", false, "0\n1\n1 2 1\n", NETT_FILE_BAD},
        {"no edges", false, "3\n0\n", NETT_FILE_BAD},
        {"51 edges", false, "3\n51\n", NETT_FILE_BAD},
        // 13 integer places in one real and a decimal in another: 15 wide.
        {"reals too wide for 13 characters", false, "3\n2\n1 2 1234567890123\n2 3 0.5\n", NETT_FILE_BAD},
        {"a malformed number", false, "3\n2\n1 2 4.0.1\n2 3 1\n", NETT_FILE_UNREADABLE},
        // A NUL byte spoils the file wherever it stands.
        {"a NUL inside a capacity", true, "3\n2\n1 2 4\0001 1\n2 3 1 1\n"s, NETT_FILE_UNREADABLE},
        {"a NUL after the last line", false, "3\n2\n1 2 4\n2 3 1\n\0"s, NETT_FILE_UNREADABLE},
        // A CR that ends no line stands inside the last number.
        {"a lone CR inside the last length", false, "3\n2\n1 2 4\n2 3 1\r4.0\n", NETT_FILE_UNREADABLE},
        {"a lone CR before the last digit", true, "3\n2\n1 2 4 1\n2 3 1 4.0\r5\n", NETT_FILE_UNREADABLE},
        {"CR LF line ends", false, "3\r\n2\r\n 1  2    2.50 \r\n 2  3    1.75 \r\n", NETT_FILE_OK},
        {"a capacity of exactly 0", true, "2\n1\n1 2 0 0.0\n", NETT_FILE_OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *in = file_with(c.content);
        int width = -1, decimals = -1;
        if (c.flow) {
            FlowTextTask t{};
            EXPECT_EQ(c.fault, nett_parse_task(t, in, &width, &decimals));
        } else {
            PathTextTask t{};
            EXPECT_EQ(c.fault, nett_parse_task(t, in, &width, &decimals));
        }
        std::fclose(in);
    }
}

TEST_F(Editor, AReadTaskKeepsItsNumbersAndTheirPrintSize) {
    FILE *in = file_with("3\r\n2\r\n 2  1    2.50 \r\n 2  3    1.75 \r\n");
    PathTextTask t{};
    int width = 0, decimals = 0;
    ASSERT_EQ(NETT_FILE_OK, nett_parse_task(t, in, &width, &decimals));
    std::fclose(in);
    EXPECT_EQ(3, t.node_count);
    EXPECT_EQ(2, t.edge_count);
    EXPECT_EQ(2, t.edges[0].from);  // rows are taken as they stand; sorting comes after
    EXPECT_EQ(1, t.edges[0].to);
    EXPECT_EQ(2.5, t.edges[0].length);
    EXPECT_EQ(1.75, t.edges[1].length);
    EXPECT_EQ(4, width);  // 1 place, 2 decimals
    EXPECT_EQ(2, decimals);

    // "-0" is a length of 0, not a negative one, and is kept as plain 0.
    in = file_with("2\n1\n1 2 -0\n");
    ASSERT_EQ(NETT_FILE_OK, nett_parse_task(t, in, &width, &decimals));
    std::fclose(in);
    EXPECT_FALSE(std::signbit(t.edges[0].length));
}

TEST_F(Editor, RestoringTheWorkingCopyDropsRowsBehindTheCommittedEdges) {
    FlowTextTask working = flow_task(4, {{1, 2, 3, 0}, {2, 4, 3, 1}});
    FlowTextTask committed{};
    working.edges[0].residual = 99;  // solver work: never copied
    EXPECT_EQ(2, nett_copy_task(working, committed, 0));
    EXPECT_EQ(4, committed.node_count);
    EXPECT_EQ(2, committed.edge_count);
    EXPECT_EQ(1, committed.edges[1].reverse_capacity);
    EXPECT_EQ(0, committed.edges[0].residual);

    // An edit typed a third row and a new count, then was given up.
    working.node_count = 6;
    working.edges[1].capacity = 8;
    working.edges[2] = FlowTextEdge{3, 4, 5, 5, 0, 0, 0, 0};
    working.edge_count = 3;
    EXPECT_EQ(2, nett_copy_task(working, committed, 1));
    EXPECT_EQ(4, working.node_count);
    EXPECT_EQ(2, working.edge_count);
    EXPECT_EQ(3, working.edges[1].capacity);
    EXPECT_TRUE(nett_edge_empty(working.edges[2]));  // not shown again by the next edit
}

TEST_F(Editor, TheToleranceIsHalfAUnitOfTheLastSignificantDecimal) {
    struct Case {
        std::vector<double> values;
        double tolerance;
    } cases[] = {
        {{}, 0.5},
        {{1000, 3}, 0.5},
        {{1, 2.5, 0.75}, 0.005},
        {{0.1}, 0.05},
        {{0.3 - 0.1}, 0.05},           // 0.19999999999999998 is 0.2
        {{1234567.125}, 0.0005},       // 12 significant digits: 3 decimals
        {{123456789012.5}, 0.5},       // beyond 12 digits nothing counts
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(c.tolerance, cm_decimal_tolerance(c.values.data(), static_cast<int>(c.values.size())))
            << c.values.size();
}

// A task written by the program's writer, parsed by its reader: the same
// counts, nodes and reals, and the print size they were written in.
template <class Edge>
void expect_read_back(const NetTextTask<Edge> &task, int width, int decimals) {
    std::string path = (std::filesystem::temp_directory_path() / "nett_file_XXXXXX").string();
    const int fd = mkstemp(path.data());
    const char *name = path.c_str();
    ASSERT_GE(fd, 0);
    close(fd);
    g_real_width = static_cast<int16_t>(width);
    g_real_decimals = static_cast<int16_t>(decimals);
    g_main_stream = std::fopen(name, "w");
    ASSERT_EQ(1, nett_write_task(task));
    ASSERT_EQ(0, std::fclose(g_main_stream));
    g_main_stream = nullptr;
    FILE *in = std::fopen(name, "r");
    NetTextTask<Edge> back{};
    int read_width = 0, read_decimals = 0;
    ASSERT_EQ(NETT_FILE_OK, nett_parse_task(back, in, &read_width, &read_decimals));
    std::fclose(in);
    std::remove(name);
    EXPECT_EQ(width, std::max(read_width, 7));
    EXPECT_EQ(decimals, read_decimals);
    char message[TK_TEXT_BUFFER_SIZE] = "";
    EXPECT_EQ(1, nett_check_task(back, message, sizeof message)) << message;
    EXPECT_EQ(task.node_count, back.node_count);
    ASSERT_EQ(task.edge_count, back.edge_count);
    for (int i = 0; i < task.edge_count; ++i) {
        EXPECT_EQ(task.edges[i].from, back.edges[i].from) << i;
        EXPECT_EQ(task.edges[i].to, back.edges[i].to) << i;
        for (int k = 0; k < nett_reals<Edge>; ++k)
            EXPECT_EQ(nett_real(task.edges[i], k), nett_real(back.edges[i], k)) << i << " real " << k;
    }
}

TEST_F(Editor, SmallestAndLargestTasksOfBothFilesReadBackAsWritten) {
    // One edge between two nodes; and 20 nodes joined by 50 edges (every
    // node to the next two, the first 13 to the third) whose reals fill
    // the widest field of 13 characters.
    FlowTextTask flow{};
    PathTextTask path{};
    flow.node_count = path.node_count = 20;
    int k = 0;
    for (int from = 1; from < 20; ++from)
        for (int step = 1; step <= 3 && from + step <= 20; ++step) {
            if (step == 3 && from > 13) continue;
            flow.edges[k].from = path.edges[k].from = static_cast<int16_t>(from);
            flow.edges[k].to = path.edges[k].to = static_cast<int16_t>(from + step);
            flow.edges[k].capacity = 1234567800.25 + k;
            flow.edges[k].reverse_capacity = k % 3 ? 0.5 * k : 0;
            path.edges[k].length = k % 2 ? 1234567899.75 - k : 0.25 * k;
            ++k;
        }
    ASSERT_EQ(NETT_EDGE_MAX, k);
    flow.edge_count = path.edge_count = static_cast<int16_t>(k);
    {
        SCOPED_TRACE("flow, one edge");
        expect_read_back(flow_task(2, {{1, 2, 2.5, 0}}), 7, 1);
    }
    {
        SCOPED_TRACE("flow, 50 edges");
        expect_read_back(flow, 13, 2);
    }
    {
        SCOPED_TRACE("length, one edge");
        expect_read_back(length_task(2, {{1, 2, 0}}), 7, 0);
    }
    {
        SCOPED_TRACE("length, 50 edges");
        expect_read_back(path, 13, 2);
    }
}

}  // namespace
