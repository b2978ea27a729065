// The task of the graphic network programs: its checks, the order of its
// edges and the task files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "mazovia.h"
#include "netg_test_task.h"

namespace {

using namespace std::string_literals;

struct CheckCase {
    const char *what;
    int n;
    std::vector<TestEdge> edges;
    CmProgramKind kind;
    const char *message;  // null: valid
};

TEST(NetgCheck, TheFirstFaultIsToldInTheOrderOfTheRules) {
    const CheckCase cases[] = {
        {"a triangle", 3, {{1, 2, 5, 0}, {1, 3, 2, 0}, {2, 3, 1, 0}}, CM_KIND_SPANTREE, nullptr},
        {"start outside", 3, {{0, 2, 5, 0}, {1, 3, 2, 0}},
         CM_KIND_SHORTPATH, "Nieprawidłowy numer wierzchołka początkowego dla krawędzi 0 - 2"_mz},
        {"end outside", 3, {{1, 2, 5, 0}, {1, 4, 2, 0}},
         CM_KIND_SHORTPATH, "Nieprawidłowy numer wierzchołka końcowego dla krawędzi 1 - 4"_mz},
        {"a loop", 3, {{1, 2, 5, 0}, {2, 2, 2, 0}},
         CM_KIND_MAXFLOW, "Nieprawidłowe numery wierzchołków dla krawędzi 2 - 2"_mz},
        // Edge by edge: the loop in edge 1 is told before the bad end of edge 2.
        {"edge by edge", 3, {{1, 1, 5, 0}, {1, 7, 2, 0}},
         CM_KIND_MAXFLOW, "Nieprawidłowe numery wierzchołków dla krawędzi 1 - 1"_mz},
        // The vertex checks come only after every edge passed.
        {"bad edge before a lone vertex", 4, {{1, 2, 5, 0}, {3, 3, 2, 0}},
         CM_KIND_MAXFLOW, "Nieprawidłowe numery wierzchołków dla krawędzi 3 - 3"_mz},
        {"a pair twice, reversed", 3, {{1, 2, 5, 0}, {2, 3, 1, 0}, {3, 2, 4, 0}},
         CM_KIND_SPANTREE, "Krawędź 2 - 3 jest zdefiniowana więcej niż raz"_mz},
        {"a pair twice, the same way", 3, {{1, 3, 5, 0}, {1, 2, 1, 0}, {1, 3, 4, 0}},
         CM_KIND_MAXFLOW, "Krawędź 1 - 3 jest zdefiniowana więcej niż raz"_mz},
        {"a lone vertex", 4, {{1, 2, 5, 0}, {2, 3, 1, 0}},
         CM_KIND_MAXFLOW, "Wierzchołek 4 nie jest połączony z żadnym innym wierzchołkiem"_mz},
        // Two pieces: the tree and the paths could never reach vertex 3.
        {"two pieces, tree", 4, {{1, 2, 5, 0}, {3, 4, 1, 0}},
         CM_KIND_SPANTREE, "Wierzchołek 3 nie jest połączony z wierzchołkiem 1"_mz},
        {"two pieces, paths", 5, {{1, 2, 5, 0}, {4, 5, 1, 0}, {2, 3, 1, 0}},
         CM_KIND_SHORTPATH, "Wierzchołek 4 nie jest połączony z wierzchołkiem 1"_mz},
        // ... while the flow of such a graph is simply 0.
        {"two pieces, flow", 4, {{1, 2, 5, 0}, {3, 4, 1, 0}}, CM_KIND_MAXFLOW, nullptr},
        // A lone vertex is told as such, not as unreachable.
        {"lone and unreachable", 4, {{1, 2, 5, 0}, {2, 3, 1, 0}}, CM_KIND_SPANTREE,
         "Wierzchołek 4 nie jest połączony z żadnym innym wierzchołkiem"_mz},
        {"reached through reversed edges", 4, {{2, 1, 5, 0}, {4, 2, 1, 0}, {3, 4, 1, 0}}, CM_KIND_SHORTPATH, nullptr},
    };
    for (const CheckCase &c : cases) {
        const NetworkTask t = make_task(c.n, c.edges);
        char message[100] = "unchanged";
        const int valid = netg_check_task(t, c.kind, message, sizeof message);
        EXPECT_EQ(c.message == nullptr, valid == 1) << c.what;
        if (c.message) {
            EXPECT_STREQ(c.message, message) << c.what;
        }
    }
}

TEST(NetgSort, WholeRecordsMoveIntoFromToOrder) {
    NetworkTask t = make_task(5, {{3, 4, 1, 11}, {1, 5, 2, 12}, {5, 2, 3, 13}, {1, 2, 4, 14}, {3, 1, 5, 15}});
    for (int i = 0; i < t.edge_count; ++i) {
        t.edges[i].label_pos = 0.1f * static_cast<float>(i + 1);
        t.edges[i].label_box = Box{static_cast<int16_t>(i), 0, static_cast<int16_t>(10 + i), 9};
    }
    netg_sort_edges(t);
    // An edge read as 5 - 2 keeps its direction and sorts by its 5.
    const int from[] = {1, 1, 3, 3, 5}, to[] = {2, 5, 1, 4, 2}, value[] = {4, 2, 5, 1, 3}, was[] = {3, 1, 4, 0, 2};
    for (int i = 0; i < 5; ++i) {
        const NetEdge &e = t.edges[i];
        EXPECT_EQ(from[i], e.from) << i;
        EXPECT_EQ(to[i], e.to) << i;
        EXPECT_EQ(value[i], e.value1) << i;
        EXPECT_EQ(value[i] + 10, e.value2) << i;
        EXPECT_FLOAT_EQ(0.1f * static_cast<float>(was[i] + 1), e.label_pos) << i;
        EXPECT_EQ(was[i], e.label_box.x1) << i;
    }
}

// ---------------------------------------------------------------------------
// Task files.

NetgFileFault parse(const std::string &text, CmProgramKind kind, NetgFileTask *file) {
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    const NetgFileFault fault = netg_parse_task(f, kind, file);
    std::fclose(f);
    return fault;
}

// Three vertices, two edges, as the program writes a flow task.
const std::string FLOW_FILE =
    "3\r\n2\r\n"
    "0.1563 0.4891 \r\n"
    "0.4688 0.4891 \r\n"
    "0.7813 0.4891 \r\n"
    " 1  2 999   0 0.500000 \r\n"
    " 2  3 999 201 0.400000 \r\n";

std::string replaced(const std::string &from, const std::string &to) {
    std::string s = FLOW_FILE;
    const size_t at = s.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "no " << from;
    else s.replace(at, from.size(), to);
    return s;
}

TEST(NetgFile, ReadsEveryNumberOfAWrittenTask) {
    NetgFileTask f;
    ASSERT_EQ(NETG_FILE_OK, parse(FLOW_FILE, CM_KIND_MAXFLOW, &f));
    EXPECT_EQ(3, f.vertex_count);
    EXPECT_EQ(2, f.edge_count);
    EXPECT_FLOAT_EQ(0.4688f, f.fx[1]);
    EXPECT_FLOAT_EQ(0.4891f, f.fy[2]);
    EXPECT_EQ(2, f.edges[1].from);
    EXPECT_EQ(3, f.edges[1].to);
    EXPECT_EQ(999, f.edges[1].value1);
    EXPECT_EQ(201, f.edges[1].value2);
    EXPECT_FLOAT_EQ(0.4f, f.edges[1].label_pos);
}

TEST(NetgFile, RefusesShortMalformedAndOutOfRangeFiles) {
    struct Case {
        const char *what;
        std::string text;
        CmProgramKind kind;
        NetgFileFault fault;
    };
    const Case cases[] = {
        {"empty", "", CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        {"an edge missing", replaced(" 2  3 999 201 0.400000 \r\n", ""), CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        {"the last number missing", replaced("201 0.400000", "201"), CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        {"a letter in a number", replaced(" 2  3 999", " 2  3 9x9"), CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        {"a fraction where a vertex stands", replaced(" 2  3 999", " 2.5  3 999"), CM_KIND_MAXFLOW,
         NETG_FILE_UNREADABLE},
        {"a position that is no number", replaced("0.4688", "abc"), CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        // A NUL byte would end the number it stands in (0.46<NUL>88 would
        // be 0.46): it spoils the file wherever it stands.
        {"a NUL inside a position", replaced("0.4688", "0.46\00088"s), CM_KIND_SPANTREE, NETG_FILE_UNREADABLE},
        {"a NUL inside a capacity", replaced(" 2  3 999", " 2  3 9\00099"s), CM_KIND_MAXFLOW, NETG_FILE_UNREADABLE},
        {"a NUL after the last line", FLOW_FILE + "\0"s, CM_KIND_SHORTPATH, NETG_FILE_UNREADABLE},
        {"no vertices", replaced("3\r\n2\r\n", "0\r\n2\r\n"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"ten vertices", replaced("3\r\n2\r\n", "10\r\n2\r\n"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"no edges", replaced("3\r\n2\r\n", "3\r\n0\r\n"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"sixteen edges", replaced("3\r\n2\r\n", "3\r\n16\r\n"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a vertex beyond the count", replaced(" 2  3 999", " 2  4 999"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"vertex 0", replaced(" 1  2 999", " 0  2 999"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a vertex beyond 16 bits", replaced(" 1  2 999", " 65537  2 999"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a capacity of 1000", replaced(" 1  2 999", " 1  2 1000"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a negative capacity", replaced(" 1  2 999", " 1  2 -1"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a reverse capacity of 1000", replaced("999 201", "999 1000"), CM_KIND_MAXFLOW, NETG_FILE_BAD},
        {"a length of 1000", replaced(" 1  2 999", " 1  2 1000"), CM_KIND_SHORTPATH, NETG_FILE_BAD},
        // The length programs never use the second number ...
        {"a second number of 1000 under a length", replaced("999 201", "999 1000"), CM_KIND_SPANTREE, NETG_FILE_OK},
        // ... but it must still be a 16-bit number.
        {"a second number beyond 16 bits", replaced("999 201", "999 40000"), CM_KIND_SPANTREE, NETG_FILE_BAD},
        {"LF line ends", "3\n2\n0.1 0.1 \n0.5 0.5 \n0.9 0.9 \n 1 2 1 0 0.5 \n 2 3 1 0 0.5 \n", CM_KIND_MAXFLOW,
         NETG_FILE_OK},
        // An edge stored from the larger vertex to the smaller is kept.
        {"an edge from 3 to 2", replaced(" 2  3 999", " 3  2 999"), CM_KIND_MAXFLOW, NETG_FILE_OK},
    };
    for (const Case &c : cases) {
        NetgFileTask f;
        EXPECT_EQ(c.fault, parse(c.text, c.kind, &f)) << c.what;
    }
    NetgFileTask f;
    ASSERT_EQ(NETG_FILE_OK, parse(replaced(" 2  3 999", " 3  2 999"), CM_KIND_MAXFLOW, &f));
    EXPECT_EQ(3, f.edges[1].from);
    EXPECT_EQ(2, f.edges[1].to);
}

// A token longer than any number is malformed, and the reading stops at
// once: a file of endless NUL bytes (no white space anywhere) is refused
// after a few bytes instead of being read to its end.
TEST(NetgFile, AnOverlongTokenIsRefusedWithoutReadingOn) {
    const std::string digits31 = std::string(30, '0') + "3";
    NetgFileTask f;
    EXPECT_EQ(NETG_FILE_OK, parse(replaced("3\r\n2\r\n", digits31 + "\r\n2\r\n"), CM_KIND_MAXFLOW, &f));
    EXPECT_EQ(NETG_FILE_UNREADABLE, parse(replaced("3\r\n2\r\n", "0" + digits31 + "\r\n2\r\n"), CM_KIND_MAXFLOW, &f));

    struct Endless {
        size_t given = 0;
        size_t limit = size_t{1} << 32;  // 4 GiB, as a hostile file could hold
    } source;
    cookie_io_functions_t io{};
    io.read = [](void *c, char *buf, size_t size) -> ssize_t {
        auto *e = static_cast<Endless *>(c);
        const size_t n = std::min(size, e->limit - e->given);
        std::memset(buf, 0, n);
        e->given += n;
        return static_cast<ssize_t>(n);
    };
    for (CmProgramKind kind : {CM_KIND_MAXFLOW, CM_KIND_SHORTPATH, CM_KIND_SPANTREE}) {
        source.given = 0;
        std::FILE *in = fopencookie(&source, "r", io);
        ASSERT_NE(nullptr, in);
        EXPECT_EQ(NETG_FILE_UNREADABLE, netg_parse_task(in, kind, &f)) << kind;
        std::fclose(in);
        EXPECT_LE(source.given, size_t{64} << 10) << kind;  // a buffer or so, not gigabytes
    }
}

TEST(NetgFile, AWrittenTaskReadsBackAsItWas) {
    NetworkTask t = make_task(4, {{1, 2, 7, 0}, {1, 3, 0, 999}, {2, 4, 999, 3}, {3, 4, 12, 1}});
    t.edges[2].label_pos = 0.3f;
    const float fx[4] = {0.1f, 0.25f, 0.5f, 0.875f}, fy[4] = {0.5f, 0.125f, 0.75f, 1.0f};
    char buffer[1024] = {};
    std::FILE *out = fmemopen(buffer, sizeof buffer - 1, "w");
    netg_write_numbers(out, t, fx, fy);
    std::fclose(out);
    // The positions as "%6.4f ", the edges as "%2d %2d %3d %3d %f ".
    const std::string text = buffer;
    EXPECT_NE(std::string::npos, text.find("4\n4\n0.1000 0.5000 \n0.2500 0.1250 \n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n 2  4 999   3 0.300000 \n")) << text;

    NetgFileTask f;
    ASSERT_EQ(NETG_FILE_OK, parse(text, CM_KIND_MAXFLOW, &f));
    ASSERT_EQ(4, f.edge_count);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(fx[i], f.fx[i]);
        EXPECT_FLOAT_EQ(fy[i], f.fy[i]);
        EXPECT_EQ(t.edges[i].from, f.edges[i].from);
        EXPECT_EQ(t.edges[i].to, f.edges[i].to);
        EXPECT_EQ(t.edges[i].value1, f.edges[i].value1);
        EXPECT_EQ(t.edges[i].value2, f.edges[i].value2);
        EXPECT_FLOAT_EQ(t.edges[i].label_pos, f.edges[i].label_pos);
    }
}

TEST(NetgFile, SmallestAndLargestTasksOfBothFilesReadBackAsWritten) {
    // One edge between two vertices; and 9 vertices with 15 edges (every
    // vertex to the next two) carrying 0 and 999, labels at both ends of
    // their range and vertices at the edges of the drawing area (fractions
    // 0 and 639/640 of a 640-pixel width); as a flow task (".Z82") and as a
    // length task (".Z80"). Four decimals keep a fraction within half a
    // unit of the fourth decimal, and a float holds it within 1e-7.
    std::vector<TestEdge> edges;
    for (int v = 1; v < NETG_VERTEX_MAX; ++v)
        for (int step = 1; step <= 2 && v + step <= NETG_VERTEX_MAX; ++step) {
            const int i = static_cast<int>(edges.size());
            edges.push_back({v, v + step, i % 2 ? NETG_VALUE_MAX : i, i % 3 ? 0 : NETG_VALUE_MAX});
        }
    ASSERT_EQ(NETG_EDGE_MAX, static_cast<int>(edges.size()));
    NetworkTask large = make_task(NETG_VERTEX_MAX, edges);
    for (int i = 0; i < NETG_EDGE_MAX; ++i) large.edges[i].label_pos = i % 2 ? -1.0f : i % 4 ? 2.0f : 0.125f;
    const float large_fx[] = {0, 639 / 640.0f, 0, 639 / 640.0f, 0.5f, 1 / 640.0f, 0.3f, 0.15625f, 0.78125f};
    const float large_fy[] = {0, 0, 367 / 368.0f, 367 / 368.0f, 0.5f, 0.25f, 0.75f, 1 / 368.0f, 0.4891f};
    const NetworkTask small = make_task(2, {{1, 2, 5, 0}});
    const float small_fx[] = {0.25f, 0.75f}, small_fy[] = {0.5f, 0.5f};
    struct Case {
        const NetworkTask &task;
        const float *fx, *fy;
    } cases[] = {{small, small_fx, small_fy}, {large, large_fx, large_fy}};
    for (CmProgramKind kind : {CM_KIND_MAXFLOW, CM_KIND_SHORTPATH}) {
        for (const Case &c : cases) {
            const NetworkTask &t = c.task;
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << t.edge_count << " edges");
            char message[200] = "";
            ASSERT_EQ(1, netg_check_task(t, kind, message, sizeof message)) << message;
            char buffer[4096] = {};
            std::FILE *out = fmemopen(buffer, sizeof buffer - 1, "w");
            netg_write_numbers(out, t, c.fx, c.fy);
            std::fclose(out);
            NetgFileTask f;
            ASSERT_EQ(NETG_FILE_OK, parse(buffer, kind, &f)) << buffer;
            ASSERT_EQ(t.vertex_count, f.vertex_count);
            for (int v = 0; v < t.vertex_count; ++v) {
                EXPECT_NEAR(c.fx[v], f.fx[v], 5e-5 + 1e-7) << v;
                EXPECT_NEAR(c.fy[v], f.fy[v], 5e-5 + 1e-7) << v;
            }
            ASSERT_EQ(t.edge_count, f.edge_count);
            for (int i = 0; i < t.edge_count; ++i) {
                EXPECT_EQ(t.edges[i].from, f.edges[i].from) << i;
                EXPECT_EQ(t.edges[i].to, f.edges[i].to) << i;
                EXPECT_EQ(t.edges[i].value1, f.edges[i].value1) << i;
                EXPECT_EQ(t.edges[i].value2, f.edges[i].value2) << i;
                EXPECT_EQ(t.edges[i].label_pos, f.edges[i].label_pos) << i;
            }
        }
    }
}

}  // namespace
