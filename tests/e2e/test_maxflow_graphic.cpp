// The graphic maximum-flow program end to end: an example solved in the
// final mode, a conversational iteration whose reverse spare capacity
// grows to 1200, a network without any chain, a new network drawn by
// clicks and saved, the ends of an edge refused while they are no new
// pair, and task files that are refused.
//
// Places on the 640 x 480 screen: the drawing area is x 0 ... 639, y 80
// ... 447 and vertex centres may lie in x 42 ... 541, y 113 ... 414.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the only task file, a key on the loaded network and one
// on the data table.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\nEnter\n";
// " 4.", then the chain's first prompt left with Esc for the final mode.
const std::string SOLVE_FINAL = "text 4\nEnter\nEsc\ntext 3\nEnter\n";
// Esc on the result window, Esc in the main menu.
const std::string LEAVE = "Esc\nEsc\n";

// A line of the two-column tables: an edge and its capacity each way.
std::string two_columns(int a, int b, int ab, int ba) {
    char line[80];
    std::snprintf(line, sizeof line, "   %d - %d       %3d         %d - %d       %3d    \n", a, b, ab, b, a, ba);
    return line;
}

// A chain of the reports' result list: its text in 17 characters, 16
// blanks, the amount in 3.
std::string chain_line(const std::string &text, int amount) {
    char line[80];
    std::snprintf(line, sizeof line, "    %-17s                %3d\n", text.c_str(), amount);
    return line;
}

RunOptions example(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// PRZEPLYW.Z82: 1-2 (5), 1-3 (4), 2-3 (2 each way), 2-4 (3), 3-5 (5),
// 4-5 (4). The search, followed by hand: 1-2-3-5 carries 2 (2 - 3 the
// narrowest); then from 2 the edge 2 - 3 is full and 1-2-4-5 carries 3;
// then 1 - 2 is full and 1-3-5 carries 3 (3 - 5 has 3 left); after that
// only 1 -> 3 -> 2 is open and leads nowhere. 8 in all, the cut
// {1, 2, 3} | {4, 5} of 3 + 5.
TEST(MaxflowGraphic, FinalModeReportsEveryChainInBothTraceFiles) {
    RunResult r = run_program("maxflow_graphic", LOAD + SOLVE_FINAL + "snap result\n" + LEAVE, example("PRZEPLYW.Z82"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    const std::string results = "WYNIKI KOŃCOWE\n\n"_mz + std::string("    Droga                    Wielkość przepływu    \n"_mz);
    const std::string chains = chain_line("1-2-3-5", 2) + chain_line("1-2-4-5", 3) + chain_line("1-3-5", 3);
    for (const std::string *text : {&full, &brief}) {
        EXPECT_TRUE(has(*text, "                        Maksymalny przepływ w sieci\n"_mz)) << *text;
        EXPECT_TRUE(has(*text, two_columns(2, 3, 2, 2))) << *text;
        EXPECT_TRUE(has(*text, results)) << *text;
        EXPECT_TRUE(has(*text, chains)) << *text;
        EXPECT_TRUE(has(*text, "Maksymalny przepływ: 8\n\n\n\f"_mz)) << *text;
    }
    EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE"_mz));
    EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
    EXPECT_FALSE(has(brief, "Iteracja"));
    // The course of the computation, final mode or not.
    EXPECT_TRUE(has(full, "Iteracja  1\n\n  Krawędź   Przepływ  \n"_mz)) << full;
    EXPECT_TRUE(has(full, "   1 - 2         5    \n   2 - 3         2    \n   3 - 5         5    \n")) << full;
    EXPECT_TRUE(has(full, "Wielkość wyznaczonego przepływu: 2\n"_mz)) << full;
    EXPECT_TRUE(has(full, "Zmodyfikowane przepustowości krawędzi\n\n"_mz + std::string("  Krawędź   Przepływ      Krawędź   Przepływ  \n"_mz)));
    const std::string after_first = two_columns(1, 2, 3, 2) + two_columns(2, 3, 0, 4) + two_columns(3, 5, 3, 2);
    EXPECT_TRUE(has(full, after_first)) << full;
    EXPECT_TRUE(has(full, "Iteracja  3\n")) << full;
    EXPECT_TRUE(has(full, two_columns(1, 3, 1, 3) + two_columns(3, 5, 0, 5))) << full;
    EXPECT_FALSE(has(full, "Iteracja  4\n")) << full;
    // The result window lists the chains and the total.
    const ScreenFile result = r.snap("result");
    EXPECT_TRUE(drawn(result, "1-2-4-5" + std::string(28, ' ') + "3")) << result.dump();
    EXPECT_TRUE(drawn(result, "Maksymalny przepływ      =         8")) << result.dump();
}

// ZWROT.Z82: 1 - 2 of 999 one way, 2 - 3 of 999 and 201 back. The one
// chain 1-2-3 carries 999, after which 2 - 3 has 201 + 999 = 1200 spare
// from 3 to 2: a number of four digits that the answer field must take.
TEST(MaxflowGraphic, AConversationalStepTakesASpareCapacityOf1200) {
    const std::string script = LOAD +
                               "text 4\nEnter\n"
                               // The chain by the vertices' digits, then Enter at the sink.
                               "text 2\ntext 3\nsnap chain\nEnter\n"
                               // Its amount: three digits end the field.
                               "text 999\n"
                               // 1 - 2: a wrong 5 first, refused; then 0 and 999 back.
                               "text 5\nEnter\nsnap wrong\nEnter\ntext 0\nEnter\ntext 999\nEnter\n"
                               // 2 - 3: 0, and 1200 from 3 to 2.
                               "text 0\nEnter\nsnap wide\ntext 1200\n"
                               // No chain is left: Enter at the next prompt.
                               "snap none\nEnter\n" +
                               LEAVE;
    RunResult r = run_program("maxflow_graphic", script, example("ZWROT.Z82"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("chain"), "1-2-3"));
    EXPECT_TRUE(drawn(r.snap("wrong"), "Twoja odpowiedź nie jest poprawna"));
    EXPECT_TRUE(drawn(r.snap("wide"), "(przepustowość drogi 1-2-3 = 999)"));
    EXPECT_TRUE(drawn(r.snap("wide"), "Określ nową przepustowość krawędzi 3 - 2"));
    EXPECT_TRUE(drawn(r.snap("none"), "Iteracja 2"));
    const std::string full = r.text_file("trace.!!!");
    EXPECT_TRUE(has(full, "Zmodyfikowane przepustowości krawędzi\n\n"_mz)) << full;
    EXPECT_TRUE(has(full, "   1 - 2         0         2 - 1       999    \n")) << full;
    EXPECT_TRUE(has(full, "   2 - 3         0         3 - 2       1200    \n")) << full;
    EXPECT_TRUE(has(full, "Maksymalny przepływ: 999\n"_mz)) << full;
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), chain_line("1-2-3", 999)));
}

// Vertex 4, the sink, is joined only to 3, and 3 not to 1 or 2: no chain
// exists, Enter at the first prompt is accepted and the flow is 0. A chain
// that stops short while one exists is refused.
TEST(MaxflowGraphic, WithoutAnyChainEnterEndsAndTheFlowIsZero) {
    RunOptions o;
    o.files["ROZLACZ.Z82"] = "4\r\n2\r\n0.1 0.5 \r\n0.3 0.5 \r\n0.5 0.5 \r\n0.7 0.5 \r\n"
                             " 1  2   5   5 0.5 \r\n 3  4   5   5 0.5 \r\n";
    RunResult r = run_program("maxflow_graphic", LOAD + "text 4\nEnter\nEnter\nsnap result\n" + LEAVE, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(has(r.text_file("trace1.!!!"), "Maksymalny przepływ: 0\n"_mz));
    EXPECT_FALSE(has(r.text_file("trace.!!!"), "Iteracja"));

    RunResult short_chain =
        run_program("maxflow_graphic", LOAD + "text 4\nEnter\nEnter\nsnap refused\nEnter\nEsc\ntext 4\nEnter\nEsc\n",
                    example("ZWROT.Z82"));
    ASSERT_EQ(0, short_chain.exit_code) << short_chain.err;
    EXPECT_TRUE(drawn(short_chain.snap("refused"), "Istnieje jeszcze droga od źródła do ujścia"));
}

// A new task drawn with the mouse. The first edge is pointed at from 3 to
// 1: it is stored as 1 - 3, and its first capacity field is the one from 1
// to 3, as its prompt says.
TEST(MaxflowGraphic, ANewNetworkDrawnByClicksIsSaved) {
    const std::string script =
        "text 1\nEnter\n"
        "text 3\n"                                        // three vertices (the field ends when full)
        "gclick 101 260\ngclick 301 260\ngclick 501 260\n"  // their places
        "gclick 501 260\ngclick 101 260\n"                // edge 1 from vertex 3 to vertex 1
        "snap capacities\ntext 7\nEnter\ntext 4\nEnter\n"
        "text 1\ntext 2\ntext 6\nEnter\ntext 0\nEnter\n"   // edge 2: 1 - 2, 6 and 0
        "text 3\ntext 2\ntext 9\nEnter\ntext 1\nEnter\n"   // edge 3 from 3 to 2: 2 - 3, 9 from 2, 1 from 3
        "snap all\nEnter\n"                               // "Wprowadzono wszystkie możliwe krawędzie"
        "snap table\nEnter\n"
        "text NOWE\nEnter\n"                              // the task's name
        "Esc\n";
    RunResult r = run_program("maxflow_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("capacities"), "Podaj przepływ od 1 do 3"));
    EXPECT_TRUE(drawn(r.snap("capacities"), "Podaj przepływ od 3 do 1"));
    EXPECT_TRUE(drawn(r.snap("all"), "Wprowadzono wszystkie możliwe krawędzie"));
    EXPECT_TRUE(drawn(r.snap("table"), "  1 - 3          7         3 - 1           4   "));
    const std::string file = r.text_file("NOWE.Z82");
    // The edges sorted, each with its label placed along it.
    EXPECT_EQ(0u, file.find("3\n3\n")) << file;
    EXPECT_TRUE(has(file, " 1  2   6   0 ")) << file;
    EXPECT_TRUE(has(file, " 1  3   7   4 ")) << file;
    EXPECT_TRUE(has(file, " 2  3   9   1 ")) << file;
    EXPECT_TRUE(has(file, "0.1578 0.4891 \n0.4703 0.4891 \n0.7828 0.4891 \n")) << file;
}

// The second vertex of an edge: the first one again and Enter beep (the
// refusal tone, 1193180 / 4000 = 298 Hz, 60 ms each) and change nothing;
// a pair already joined, in the other order, is refused with its two
// numbers as pointed, and the same edge is asked for again.
TEST(MaxflowGraphic, AnEdgeEndIsRefusedUntilItJoinsTwoVerticesNotYetJoined) {
    const std::string script =
        "text 1\nEnter\n"
        "text 3\n"
        "gclick 101 260\ngclick 301 260\ngclick 501 260\n"
        "text 1\ntext 2\ntext 7\nEnter\ntext 4\nEnter\n"  // edge 1: 1 - 2
        "text 2\nsnap before\n"
        "text 2\nEnter\nsnap after\n"                      // 2 again, Enter
        "text 1\nsnap joined\nEnter\n"                     // 2 - 1: joined already
        "snap again\n"
        "Esc\nEsc\n";
    const RunResult r = run_program("maxflow_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    auto refusals = [](const ScreenFile &s) { return std::count(s.state.begin(), s.state.end(), "beep 298 60"); };
    EXPECT_EQ(2, refusals(r.snap("after")) - refusals(r.snap("before")));
    EXPECT_TRUE(drawn(r.snap("after"), "Wskaż wierzchołek końcowy krawędzi nr 2")) << r.snap("after").dump();
    EXPECT_FALSE(drawn(r.snap("after"), "już istnieje")) << r.snap("after").dump();
    EXPECT_TRUE(drawn(r.snap("joined"), "Krawędź łącząca wierzchołki 2 i 1 już istnieje"))
        << r.snap("joined").dump();
    EXPECT_TRUE(drawn(r.snap("again"), "Wskaż wierzchołek początkowy krawędzi nr 2")) << r.snap("again").dump();
    EXPECT_FALSE(drawn(r.snap("again"), "już istnieje")) << r.snap("again").dump();
}

// A file may hold an edge from the larger vertex to the smaller: 3 - 2
// here, 7 from 3 to 2 and 4 back. Changing its capacities asks first for
// the one from 3 to 2, the direction its first number stands for, and the
// edge keeps its direction when the task is saved again.
TEST(MaxflowGraphic, ChangingAReversedEdgeAsksForItsOwnDirectionFirst) {
    RunOptions o;
    o.files["ODWROT.Z82"] = "3\r\n2\r\n0.1 0.5 \r\n0.5 0.8 \r\n0.8 0.2 \r\n"
                            " 1  2   5   0 0.5 \r\n 3  2   7   4 0.5 \r\n";
    const std::string script = LOAD +
                               "text 3\nEnter\n"          // " 3. Edycja zadania"
                               "text 3\nEnter\n"          // " 3. Modyfikacja przepływu"
                               "text 3\ntext 2\nsnap asked\n"
                               "text 8\nEnter\ntext 5\nEnter\n"
                               "text 5\nEnter\n"          // " 5. Koniec modyfikacji zadania"
                               "Enter\n"                   // saved under its own name
                               "Esc\n";
    RunResult r = run_program("maxflow_graphic", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile asked = r.snap("asked");
    // The upper line (y 2h), whose field holds the first number.
    const GraphicString *from_3 = asked.graphics.find("Podaj przepływ od 3 do 2", false);
    ASSERT_NE(nullptr, from_3) << asked.dump();
    EXPECT_EQ(32, from_3->y);
    EXPECT_EQ(15, from_3->colour);
    const GraphicString *from_2 = asked.graphics.find("Podaj przepływ od 2 do 3", false);
    ASSERT_NE(nullptr, from_2) << asked.dump();
    EXPECT_EQ(16, from_2->y);
    EXPECT_EQ(15, from_2->colour);
    const std::string file = r.text_file("ODWROT.Z82");
    EXPECT_TRUE(has(file, "\n 3  2   8   5 ")) << file;
}

TEST(MaxflowGraphic, TaskFilesWithBadNumbersAreRefused) {
    struct Case {
        const char *what, *content, *message;
    };
    const Case cases[] = {
        {"an edge missing", "3\r\n2\r\n0.1 0.5 \r\n0.5 0.5 \r\n0.9 0.5 \r\n 1  2   5   0 0.5 \r\n",
         "Błąd odczytu pliku"},
        {"a capacity of 1000", "3\r\n2\r\n0.1 0.5 \r\n0.5 0.5 \r\n0.9 0.5 \r\n 1  2   5   0 0.5 \r\n 2  3 1000 0 0.5 \r\n",
         "Błędne dane w pliku"},
        {"a vertex beyond the count", "3\r\n2\r\n0.1 0.5 \r\n0.5 0.5 \r\n0.9 0.5 \r\n 1  2   5   0 0.5 \r\n 2  4 5 0 0.5 \r\n",
         "Błędne dane w pliku"},
        {"a position off the area", "3\r\n2\r\n0.1 0.5 \r\n1.5 0.5 \r\n0.9 0.5 \r\n 1  2   5   0 0.5 \r\n 2  3 5 0 0.5 \r\n",
         "Błędne dane w pliku"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.files["ZLE.Z82"] = c.content;
        RunResult r = run_program("maxflow_graphic", "text 2\nEnter\nEnter\nsnap refused\nEnter\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << c.what << r.err;
        EXPECT_TRUE(drawn(r.snap("refused"), c.message)) << c.what << r.snap("refused").dump();
    }
}

}  // namespace
