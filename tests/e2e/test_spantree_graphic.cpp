// The graphic spanning-tree program end to end: an example grown in the
// final mode, and a conversational run from another start vertex that
// takes the other side of a tie and is refused on the way.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the only task file, a key on the loaded network and one
// on the data table.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\nEnter\n";
const std::string LEAVE = "Esc\nEsc\n";

// An edge with its length as the reports' input and result tables list it.
std::string edge(int a, int b, int length) {
    char line[40];
    std::snprintf(line, sizeof line, "   %d - %d             %3d\n", a, b, length);
    return line;
}

// A candidate of an iteration.
std::string candidate(int a, int b, int length) {
    char line[60];
    std::snprintf(line, sizeof line, "           %d - %d                 %3d\n", a, b, length);
    return line;
}

std::string joined(int a, int b) {
    return "Krawędź dołączana do tworzonego drzewa: "_mz + std::to_string(a) + " - " + std::to_string(b) + "\n\n\n";
}

RunOptions example(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// SIEC.Z80: 1-2 (4), 1-3 (2), 2-3 (1), 2-4 (5), 3-5 (8), 4-5 (3). From 1
// by hand: 1-3 (2), then 2-3 (1) of 1-2, 2-3, 3-5; then 2-4 (5) of 2-4,
// 3-5; then 4-5 (3) of 3-5, 4-5. 11 in all, as Kruskal's 1 + 2 + 3 + 5.
TEST(SpantreeGraphic, FinalModeReportsEveryIterationAndTheTree) {
    RunResult r = run_program("spantree_graphic", LOAD + "text 4\nEnter\nEsc\ntext 3\nEnter\nsnap result\n" + LEAVE,
                              example("SIEC.Z80"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    const std::string tree = "WYNIKI KOŃCOWE\n\n"_mz + std::string("  Krawędź          Długość\n"_mz) +
                             std::string(27, '\xC4') + "-\n" + edge(1, 3, 2) + edge(2, 3, 1) + edge(2, 4, 5) +
                             edge(4, 5, 3) + std::string(27, '\xC4') + "-\n\n" +
                             "Minimalne drzewo rozpinające: 11\n\n\n\f"_mz;
    for (const std::string *text : {&full, &brief}) {
        EXPECT_TRUE(has(*text, "                       Minimalne drzewo rozpinające\n"_mz)) << *text;
        EXPECT_TRUE(has(*text, edge(1, 2, 4) + edge(1, 3, 2))) << *text;
        EXPECT_TRUE(has(*text, tree)) << *text;
    }
    EXPECT_FALSE(has(brief, "Iteracja"));
    // The automatic and final modes start at vertex 1.
    EXPECT_TRUE(has(full, "PRZEBIEG OBLICZEŃ\n\nWierzchołek początkowy:  1\n\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, candidate(1, 2, 4) + candidate(1, 3, 2))) << full;
    EXPECT_TRUE(has(full, joined(1, 3))) << full;
    EXPECT_TRUE(has(full, candidate(1, 2, 4) + candidate(2, 3, 1) + candidate(3, 5, 8))) << full;
    EXPECT_TRUE(has(full, joined(2, 3))) << full;
    EXPECT_TRUE(has(full, candidate(2, 4, 5) + candidate(3, 5, 8))) << full;
    EXPECT_TRUE(has(full, candidate(3, 5, 8) + candidate(4, 5, 3))) << full;
    EXPECT_TRUE(has(full, joined(4, 5))) << full;
    EXPECT_FALSE(has(full, "Iteracja  5")) << full;
    EXPECT_TRUE(drawn(r.snap("result"), "Minimalne drzewo rozpinające:    11")) << r.snap("result").dump();
}

// REMIS.Z80: 1-2 (2), 1-3 (2), 2-4 (3), 3-4 (3). The student starts at 4,
// joins 3-4 of the tied 2-4 and 3-4, then 1-3 and 1-2: a tree of 7 (from 1
// the automatic choices would join 2-4). Edges that are no candidates,
// Enter before every candidate is marked and a candidate that is not the
// shortest are refused.
TEST(SpantreeGraphic, AConversationalRunFromVertex4) {
    const std::string script =
        LOAD + "text 4\nEnter\n"
        "text 4\n"                                           // the start
        "text 24\ntext 34\nEnter\n"                          // iteration 1: both candidates
        "text 34\n"                                          // the later of the tie
        "text 12\nsnap no_candidate\nEnter\n"                 // iteration 2: 1-2 is none
        "text 13\nEnter\nsnap unmarked\nEnter\ntext 24\nEnter\n"
        "text 24\nsnap longer\nEnter\ntext 13\n"              // 2-4 is longer than 1-3
        "text 12\ntext 24\nEnter\ntext 12\n"                  // iteration 3
        "snap complete\nEnter\n"                             // iteration 4: nothing left to mark
        "snap result\n" +
        LEAVE;
    RunResult r = run_program("spantree_graphic", script, example("REMIS.Z80"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("no_candidate"), "Twój wybór nie jest poprawny"));
    EXPECT_TRUE(drawn(r.snap("unmarked"), "Nie oznaczono wszystkich właściwych krawędzi"));
    EXPECT_TRUE(drawn(r.snap("longer"), "Twój wybór nie jest poprawny"));
    EXPECT_TRUE(drawn(r.snap("complete"), "Iteracja 4"));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Wierzchołek początkowy:  4\n"_mz)) << full;
    EXPECT_TRUE(has(full, candidate(2, 4, 3) + candidate(3, 4, 3))) << full;
    EXPECT_TRUE(has(full, joined(3, 4))) << full;
    EXPECT_TRUE(has(full, candidate(1, 3, 2) + candidate(2, 4, 3))) << full;
    EXPECT_TRUE(has(full, joined(1, 3))) << full;
    EXPECT_TRUE(has(full, joined(1, 2))) << full;
    // The tree in table order, not in the order it grew.
    for (const char *name : {"trace.!!!", "trace1.!!!"}) {
        const std::string text = r.text_file(name);
        EXPECT_TRUE(has(text, edge(1, 2, 2) + edge(1, 3, 2) + edge(3, 4, 3) + std::string(27, '\xC4')))
            << text;
        EXPECT_TRUE(has(text, "Minimalne drzewo rozpinające: 7\n"_mz)) << text;
    }
}

}  // namespace
