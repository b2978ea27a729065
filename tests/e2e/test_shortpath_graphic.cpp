// The graphic shortest-path program end to end: an example labelled in the
// final mode, a conversational run through ties that ends with other
// predecessors than the automatic choices give, and a graph in two pieces
// refused.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the only task file, a key on the loaded network and one
// on the data table.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\nEnter\n";
// " 4.", then the first question left with Esc for the final mode.
const std::string SOLVE_FINAL = "text 4\nEnter\nEsc\ntext 3\nEnter\n";
const std::string LEAVE = "Esc\nEsc\n";

// A line of an iteration: the edge from the permanent vertex, the far
// vertex's distance and predecessor.
std::string considered(int c, int o, int distance, int predecessor) {
    char line[80];
    std::snprintf(line, sizeof line, "     %d - %d                %4d                      %d\n", c, o, distance,
                  predecessor);
    return line;
}

// A line of the results: the vertex, its path and distance.
std::string result(int v, const char *path, int distance) {
    char line[80];
    std::snprintf(line, sizeof line, "    %d       %-17s      %4d\n", v, path, distance);
    return line;
}

RunOptions example(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// SIEC.Z80: 1-2 (4), 1-3 (2), 2-3 (1), 2-4 (5), 3-5 (8), 4-5 (3). By hand:
// from 1, 2 gets 4 and 3 gets 2; 3 is permanent and offers 2 the distance
// 3 and 5 the distance 10; 2 is permanent and offers 4 the distance 8; 4
// is permanent and offers 5 only 11, so 5 keeps 10 through 3.
TEST(ShortpathGraphic, FinalModeReportsTheLabellingAndThePaths) {
    RunResult r = run_program("shortpath_graphic", LOAD + SOLVE_FINAL + "snap result\n" + LEAVE, example("SIEC.Z80"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    const std::string results = "WYNIKI KOŃCOWE\n\n"_mz + std::string("  Węzeł     Najkrótsza droga     Odległość\n"_mz);
    const std::string paths = result(2, "1-3-2", 3) + result(3, "1-3", 2) + result(4, "1-3-2-4", 8) +
                              result(5, "1-3-5", 10);
    for (const std::string *text : {&full, &brief}) {
        EXPECT_TRUE(has(*text, "                         Najkrótsze drogi w sieci\n"_mz)) << *text;
        EXPECT_TRUE(has(*text, "   3 - 5               8\n")) << *text;
        EXPECT_TRUE(has(*text, results)) << *text;
        EXPECT_TRUE(has(*text, paths)) << *text;
        EXPECT_EQ('\f', text->back());
    }
    EXPECT_FALSE(has(brief, "Iteracja"));
    EXPECT_TRUE(has(full, "Iteracja  1\n\nWierzchołek cechowany na stałe:  1\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(1, 2, 4, 1) + considered(1, 3, 2, 1))) << full;
    EXPECT_TRUE(has(full, "Wierzchołek cechowany na stałe:  3\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(3, 2, 3, 3) + considered(3, 5, 10, 3))) << full;
    EXPECT_TRUE(has(full, considered(2, 4, 8, 2))) << full;
    EXPECT_TRUE(has(full, "Wierzchołek cechowany na stałe:  4\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(4, 5, 10, 3))) << full;
    // The last vertex made permanent ends the labelling without an entry.
    EXPECT_FALSE(has(full, "Iteracja  5")) << full;
    EXPECT_TRUE(drawn(r.snap("result"), "1-3-2-4")) << r.snap("result").dump();
}

// REMIS.Z80: 1-2 (2), 1-3 (2), 2-4 (3), 3-4 (3). Vertices 2 and 3 tie at 2
// and 4 is reached at 5 from either. The automatic choices make 2
// permanent first and keep 2 as 4's predecessor: the path 1-2-4.
TEST(ShortpathGraphic, TheAutomaticChoicesOfATieTakeTheLowerNumbers) {
    RunResult r = run_program("shortpath_graphic", LOAD + SOLVE_FINAL + LEAVE, example("REMIS.Z80"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Iteracja  2\n\nWierzchołek cechowany na stałe:  2\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(3, 4, 5, 2))) << full;
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), result(4, "1-2-4", 5)));
}

// The same task by the student, who makes 3 permanent before 2 and, when 2
// offers 4 the same distance, keeps 3 as its predecessor: both are right,
// and the path to 4 becomes 1-3-4.
TEST(ShortpathGraphic, AConversationalRunTakesEitherSideOfATie) {
    const std::string script =
        LOAD + "text 4\nEnter\n"
        // Iteration 1 from vertex 1: both edges, each distance and predecessor.
        "text 12\ntext 2\nEnter\ntext 1\n"
        "text 13\ntext 2\nEnter\ntext 1\n"
        "Enter\n"
        // Iteration 2: 3 of the tied 2 and 3; its edge to 4.
        "snap tie\ntext 3\n"
        "text 34\ntext 5\nEnter\ntext 3\n"
        "Enter\n"
        // Iteration 3: 2; its edge to 4 offers 5 again; a wrong predecessor first.
        "text 2\n"
        "Enter\nsnap unfinished\nEnter\n"  // Enter before the proper edge was considered
        "text 24\ntext 5\nEnter\n"
        "text 1\nsnap refused\nEnter\ntext 3\n"
        "Enter\n"
        // Iteration 4: 4, nothing to consider.
        "text 4\nEnter\n"
        // The paths traced back: to 2, to 3, to 4 (a wrong Enter first).
        "text 1\nEnter\n"
        "text 1\nEnter\n"
        "Enter\nsnap early\nEnter\ntext 3\ntext 1\nsnap path\nEnter\n"
        "snap result\n" +
        LEAVE;
    RunResult r = run_program("shortpath_graphic", script, example("REMIS.Z80"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("tie"), "Wskaż wierzchołek cechowany na stałe"));
    EXPECT_TRUE(drawn(r.snap("unfinished"), "Nie rozpatrzono wszystkich właściwych krawędzi"));
    EXPECT_TRUE(drawn(r.snap("refused"), "Twój wybór nie jest poprawny"));
    EXPECT_TRUE(drawn(r.snap("early"), "Twoja odpowiedź nie jest poprawna"));
    EXPECT_TRUE(drawn(r.snap("path"), "4-3-1"));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Iteracja  2\n\nWierzchołek cechowany na stałe:  3\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(3, 4, 5, 3))) << full;
    EXPECT_TRUE(has(full, "Iteracja  3\n\nWierzchołek cechowany na stałe:  2\n"_mz)) << full;
    EXPECT_TRUE(has(full, considered(2, 4, 5, 3))) << full;
    for (const char *name : {"trace.!!!", "trace1.!!!"})
        EXPECT_TRUE(has(r.text_file(name), result(2, "1-2", 2) + result(3, "1-3", 2) + result(4, "1-3-4", 5)))
            << r.text_file(name);
}

// Vertices 3 and 4 are joined to each other only: no path reaches them.
TEST(ShortpathGraphic, AGraphInTwoPiecesIsRefused) {
    RunOptions o;
    o.files["DWIE.Z80"] = "4\r\n2\r\n0.1 0.5 \r\n0.3 0.5 \r\n0.5 0.5 \r\n0.7 0.5 \r\n"
                          " 1  2   5   0 0.5 \r\n 3  4   5   0 0.5 \r\n";
    RunResult r = run_program("shortpath_graphic", "text 2\nEnter\nEnter\nsnap refused\nEnter\ntext 4\nEnter\nsnap none\nEnter\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("refused"), "Wierzchołek 3 nie jest połączony z wierzchołkiem 1"));
    // Nothing was loaded, so there is nothing to solve.
    EXPECT_TRUE(drawn(r.snap("none"), "Zadanie nie zostało jeszcze wprowadzone"));
}

}  // namespace
