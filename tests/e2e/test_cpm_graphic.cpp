// The graphic critical-path program end to end: the example task solved in
// the final mode by the critical path method and by both analyses with the
// numbers in both reports, a conversational forward pass with a refused
// pick and a wrong answer, a new network drawn by clicks and saved, and a
// task file whose activity runs backwards refused.
//
// examples/BUDOWA.Z70, worked by hand (activities: A 1-2, B 1-3, C 2-4,
// D 2-5, E 3-4, F 4-5; normal/crash times 4/2, 3/2, 5/3, 7/5, 6/4, 3/2;
// extra cost a unit 10, 5, 10, 3, 4, 12):
//   forward  events 2, 3, 4, 5 at 4, 3, max(9, 9) = 9, max(11, 12) = 12;
//   backward 4 at 9, 3 at 3, 2 at min(4, 5) = 4; only D has 1 to spare.
//   crashing F alone (12) reaches 11, A with E (14 a unit) 10 and 9, C, B
//   and D together (18 a unit) 8: 58 in all. The final mode takes the
//   default limits: time (int)(0.75 * 12 + 0.25 * 8 + 0.5) = 11 and cost
//   (int)(0.75 * 58 + 0.5) = 44. With 44: 40 reach 9, 4 more buy 4/18 of
//   a unit, T = 8.778; with 11: F crashed by 1 for 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu " 2.", the first task file, Esc on the loaded network (no
// data table).
const std::string LOAD = "text 2\nEnter\nEnter\nEsc\n";
// Main menu " 4." and an item of the method menu.
std::string solve(int method) { return "text 4\nEnter\ntext " + std::to_string(method) + "\nEnter\n"; }
// Esc at the first question, then the mode menu's " 3." (final).
const std::string TO_FINAL = "Esc\ntext 3\nEnter\n";

RunOptions example(const char *name) {
    RunOptions o;
    o.copy_from_examples = {name};
    return o;
}

// The strings still drawn on a screen, a line each, for failure messages.
std::string listing(const ScreenFile &s) {
    std::string out;
    for (const GraphicString &e : s.graphics.strings) out += e.text + "\n";
    return out;
}

// "─" n times, as the reports draw their rules.
std::string rule(int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += "─"_mz;
    return out;
}

TEST(CpmGraphic, TheCriticalPathMethodInTheFinalMode) {
    const RunResult r = run_program("cpm_graphic", LOAD + solve(1) + TO_FINAL + "snap result\nEsc\nEsc\n",
                                    example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    for (const std::string *t : {&full, &brief}) {
        EXPECT_TRUE(has(*t, "                        Metoda ścieżki krytycznej\n\n\n"_mz)) << *t;
        EXPECT_TRUE(has(*t, "Liczba zdarzeń :    5\nLiczba czynności :  6\n"_mz));
        EXPECT_TRUE(has(*t, "│   D        2        5           7   │\n"_mz));
        EXPECT_TRUE(has(*t, "WYNIKI KOŃCOWE\n\n"_mz));
        EXPECT_TRUE(has(*t, "│ A      4          0          4            0          4         0      Tak  │\n"_mz));
        EXPECT_TRUE(has(*t, "│ D      7          4         11            5         12         1      Nie  │\n"_mz));
        EXPECT_TRUE(has(*t, "│ F      3          9         12            9         12         0      Tak  │\n"_mz));
        EXPECT_TRUE(has(*t, "│                 Czas trwania przedsięwzięcia:    12                        │\n"_mz));
        EXPECT_EQ('\f', t->back());
    }
    // The steps go into the full report only, also in the final mode.
    EXPECT_TRUE(has(full, "PRZEBIEG OBLICZEŃ\n\nKrok do przodu\n"_mz + rule(14) + "\n\n"));
    EXPECT_TRUE(has(full, "Czynność A\nNajwcześniejszy moment rozpoczęcia: max { 0 } = 0\n"
                          "                       zakończenia: 0 + 4 = 4\n\n"_mz));
    EXPECT_TRUE(has(full, "Czynność F\nNajwcześniejszy moment rozpoczęcia: max { 9, 9 } = 9\n"_mz));
    EXPECT_TRUE(has(full, "Czas krytyczny przedsięwzięcia: max{ 11, 12 } = 12\n\n\n"_mz));
    EXPECT_TRUE(has(full, "Czynność F\nNajpóźniejszy moment zakończenia: min { 12 } = 12\n"
                          "                     rozpoczęcia: 12 - 3 = 9\n\n"_mz));
    EXPECT_TRUE(has(full, "Czynność A\nNajpóźniejszy moment zakończenia: min { 4, 5 } = 4\n"_mz));
    EXPECT_TRUE(has(full, "ZESTAWIENIE PEŁNE"_mz));
    EXPECT_TRUE(has(brief, "ZESTAWIENIE SKRÓCONE"_mz));
    EXPECT_FALSE(has(brief, "PRZEBIEG"));
    EXPECT_FALSE(has(brief, "Krok do"));
    // The result table on the screen.
    const ScreenFile result = r.snap("result");
    EXPECT_TRUE(drawn(result, "Czas realizacji przedsięwzięcia :   12")) << listing(result);
    EXPECT_TRUE(drawn(result, "D         7          4         11          5         12        1    Nie"))
        << listing(result);
}

TEST(CpmGraphic, TheTimeAnalysisInTheFinalModeTakesTheDefaultCostLimit) {
    const RunResult r = run_program("cpm_graphic", LOAD + solve(2) + TO_FINAL + "snap solution\nEsc\nEsc\n",
                                    example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    for (const std::string *t : {&full, &brief}) {
        EXPECT_TRUE(has(*t, "                             Analiza czasowa\n\n\n")) << *t;
        EXPECT_TRUE(has(*t, "│  C      2        4       5         3      30        50       2        10.0 │\n"_mz));
        EXPECT_TRUE(has(*t, "│                   Czas realizacji przedsięwzięcia =   8.778                │\n"_mz));
        EXPECT_TRUE(has(*t, "│                           Koszt dodatkowy =    44.00                       │\n"_mz));
        EXPECT_TRUE(has(*t, "│ F     2.00        6.78        8.78        6.78        8.78      0.00   Tak │\n"_mz));
    }
    EXPECT_TRUE(has(full, "Funkcja celu:\nx(5) ---> min\n\n"));
    EXPECT_TRUE(has(full, "Ograniczenia dla czynności D:\n1. x(5) >= x(2) + 7 - y(D)\n2. 0 <= y(D) <= 2\n\n"_mz));
    EXPECT_TRUE(has(full, "Ograniczenie na koszt dodatkowy:\n 10.0*y(A) +   5.0*y(B) +  10.0*y(C) +   3.0*y(D) +"
                          "   4.0*y(E) + \n 12.0*y(F)" +
                              std::string(4 * 13, ' ') + " <= 44\n\n"));
    EXPECT_TRUE(has(full, "│       x(5) =   8.78                 y(E) =  2.000         │\n"_mz));
    EXPECT_TRUE(has(full, "│                                     y(F) =  1.000         │\n"_mz));
    EXPECT_FALSE(has(brief, "Funkcja celu"));
    const ScreenFile solution = r.snap("solution");
    EXPECT_TRUE(drawn(solution, "x(5)=   8.8")) << listing(solution);
    EXPECT_TRUE(drawn(solution, "y(B)=   0.2")) << listing(solution);
}

// The blank pixels between a string drawn in a framed box and the frame, on
// the left and on the right: over the string's rows, the fewest pixels
// between its outermost ink and the next ink outwards; -1 when no frame
// lies within 16 pixels of one of its rows.
struct Room {
    int left = 1000, right = 1000;
};
Room room_in_box(const Picture &pic, const GraphicString &s) {
    Room room;
    const int x0 = s.x, x1 = s.x + 8 * utf8_columns(s.text) - 1;
    for (int y = s.y; y < s.y + 16; ++y) {
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x)
            if (pic.at(x, y) == s.colour) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        int l = 1, r = 1;
        while (l <= 16 && pic.at(first - l, y) != s.colour) ++l;
        while (r <= 16 && pic.at(last + r, y) != s.colour) ++r;
        room.left = l > 16 || room.left < 0 ? -1 : std::min(room.left, l - 1);
        room.right = r > 16 || room.right < 0 ? -1 : std::min(room.right, r - 1);
    }
    return room;
}

// The result screens of both analyses: the title " Rozwiązanie optymalne "
// stays whole on the drawing area's frame while the linear programme's
// solution and then the result table are shown, and after them; the end
// event's time (8.78 after the time analysis, the 8 filling its cell's
// first column) and every activity's new duration keep blank room inside
// their boxes.
TEST(CpmGraphic, TheAnalysesResultScreensKeepTheTitleAndRoomInTheBoxes) {
    struct Case {
        int method;
        const char *end_time;
        std::vector<std::string> labels;
    } cases[] = {
        // time analysis with the cost limit 44: durations 2, 3 - 4/18,
        // 5 - 4/18, 7 - 4/18, 4, 2 (see the top of the file)
        {2, "8.78", {"A 2.00", "B 2.78", "C 4.78", "D 6.78", "E 4.00", "F 2.00"}},
        // cost analysis with the time limit 11: F crashed by 1
        {3, "11.00", {"A 4.00", "B 3.00", "C 5.00", "D 7.00", "E 6.00", "F 2.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const RunResult r = run_program("cpm_graphic",
                                        LOAD + solve(c.method) + TO_FINAL +
                                            "snap solution\nEnter\nsnap table\nEnter\nsnap network\nEsc\nEsc\n",
                                        example("BUDOWA.Z70"));
        ASSERT_EQ(0, r.exit_code) << r.err;
        for (const char *name : {"solution", "table", "network"}) {
            const ScreenFile s = r.snap(name);
            EXPECT_TRUE(s.graphics.shows(" Rozwiązanie optymalne ")) << name << "\n" << listing(s);
        }
        const ScreenFile network = r.snap("network");
        const Picture pic = read_picture(network.png);
        ASSERT_EQ(640, pic.width) << network.png;
        std::vector<std::string> boxed = c.labels;
        boxed.push_back(c.end_time);
        for (const std::string &text : boxed) {
            const GraphicString *s = network.graphics.find(text);
            ASSERT_NE(nullptr, s) << text << "\n" << listing(network);
            const Room room = room_in_box(pic, *s);
            EXPECT_GE(room.left, 2) << text;
            EXPECT_GE(room.right, 2) << text;
        }
    }
}

TEST(CpmGraphic, TheCostAnalysisInTheFinalModeTakesTheDefaultTimeLimit) {
    const RunResult r =
        run_program("cpm_graphic", LOAD + solve(3) + TO_FINAL + "Esc\nEsc\n", example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    for (const std::string *t : {&full, &brief}) {
        EXPECT_TRUE(has(*t, "                             Analiza kosztowa\n\n\n")) << *t;
        EXPECT_TRUE(has(*t, "│                   Czas realizacji przedsięwzięcia =  11.000                │\n"_mz));
        EXPECT_TRUE(has(*t, "│                           Koszt dodatkowy =    12.00                       │\n"_mz));
        EXPECT_TRUE(has(*t, "│ D     7.00        4.00       11.00        4.00       11.00      0.00   Tak │\n"_mz));
    }
    EXPECT_TRUE(has(full, "Ograniczenie na czas realizacji:\nx(5) <= 11\n\n"));
    EXPECT_TRUE(has(full, " ---> min\n\n"));
    EXPECT_TRUE(has(full, "│       x(4) =   9.00                 y(D) =  0.000         │\n"_mz));
}

TEST(CpmGraphic, TheTimeLimitMayBeTheCrashedDurationButNoShorter) {
    // The cost terms and the constraints shown in the automatic mode, back
    // to the conversational one at the last constraint's wait; then 7 is
    // refused (the crashed duration is 8) and 8 taken: every activity of
    // the three paths crashed as far as 8 needs, 58 in all.
    const std::string script = LOAD + solve(3) + "Esc\ntext 2\nEnter\n" +
                               "snap terms\nEnter\n"                       // the objective's wait
                               "Enter\nEnter\nEnter\nEnter\nEnter\n"       // A to E
                               "Esc\ntext 1\nEnter\n"                     // F, and the mode menu
                               "text 5\ntext 7\nEnter\nsnap too_short\nEnter\n"
                               "text 8\nEnter\nEnter\n"
                               "Esc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("terms"), " 3.0")) << listing(r.snap("terms"));
    EXPECT_TRUE(drawn(r.snap("too_short"), "Przedsięwzięcia nie można zrealizować w tym czasie"))
        << listing(r.snap("too_short"));
    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(full, "Ograniczenie na czas realizacji:\nx(5) <= 8\n\n"));
    for (const std::string *t : {&full, &brief}) {
        EXPECT_TRUE(has(*t, "│                   Czas realizacji przedsięwzięcia =   8.000                │\n"_mz)) << *t;
        EXPECT_TRUE(has(*t, "│                           Koszt dodatkowy =    58.00                       │\n"_mz));
    }
}

TEST(CpmGraphic, AnEditGivenUpLeavesNothingBehindForTheNextSolve) {
    // F's costs changed to 40 and 99 (59 a unit instead of 12), then the
    // edit menu left with Esc: the solve works on the task as it was.
    const std::string script = LOAD +
                               "text 3\nEnter\n"                  // edit
                               "text 3\nEnter\ntext F\n"          // change F's data
                               "text 3\nEnter\ntext 2\nEnter\ntext 40\nEnter\ntext 99\nEnter\n"
                               "Esc\n" +                          // give the editing up
                               solve(2) + TO_FINAL + "Esc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::string brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(brief, "│  F      4        5       3         2      40        52       1        12.0 │\n"_mz)) << brief;
    EXPECT_TRUE(has(brief, "│                   Czas realizacji przedsięwzięcia =   8.778                │\n"_mz));
    EXPECT_TRUE(has(brief, "│                           Koszt dodatkowy =    44.00                       │\n"_mz));
}

TEST(CpmGraphic, AConversationalForwardPassRefusesAWrongPickAndAWrongAnswer) {
    // C before A is refused; B first is allowed; a wrong earliest finish of
    // B (5 for 3) is refused and typed again; then the rest in the final
    // mode.
    const std::string script = LOAD + solve(1) +
                               "text C\nsnap wrong_pick\nEnter\n"
                               "text B\nsnap start_of_b\ntext 0\nEnter\n"
                               "text 5\nEnter\nsnap wrong_answer\nEnter\n"
                               "text 3\nEnter\n"
                               "text A\ntext 0\nEnter\ntext 4\nEnter\n" +
                               TO_FINAL + "Esc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("wrong_pick"), "Twój wybór nie jest poprawny")) << listing(r.snap("wrong_pick"));
    EXPECT_TRUE(drawn(r.snap("start_of_b"), "Moment najwcześniejszego rozpoczęcia czynności"))
        << listing(r.snap("start_of_b"));
    EXPECT_TRUE(drawn(r.snap("wrong_answer"), "Twoja odpowiedź nie jest poprawna"))
        << listing(r.snap("wrong_answer"));
    // The steps in the student's order, B before A, then the others.
    const std::string full = r.text_file("trace.!!!");
    const size_t b = full.find("Czynność B\n"_mz), a = full.find("Czynność A\n"_mz), c = full.find("Czynność C\n"_mz);
    ASSERT_NE(std::string::npos, b) << full;
    EXPECT_LT(b, a);
    EXPECT_LT(a, c);
    EXPECT_TRUE(has(full, "Czas trwania przedsięwzięcia:    12"_mz));
}

TEST(CpmGraphic, AWholeConversationalSolveWithTheCriticalActivitiesMarked) {
    std::string script = LOAD + solve(1);
    // Forward in the program's own order, then T, then backward.
    for (const char *step : {"A 0 4", "B 0 3", "C 4 9", "D 4 11", "E 3 9", "F 9 12"}) {
        std::istringstream in(step);
        std::string name, first, second;
        in >> name >> first >> second;
        script += "text " + name + "\ntext " + first + "\nEnter\ntext " + second + "\nEnter\n";
    }
    script += "snap duration\ntext 12\nEnter\n";
    for (const char *step : {"F 12 9", "D 12 5", "E 9 3", "C 9 4", "B 3 0", "A 4 0"}) {
        std::istringstream in(step);
        std::string name, first, second;
        in >> name >> first >> second;
        script += "text " + name + "\ntext " + first + "\nEnter\ntext " + second + "\nEnter\n";
    }
    // D is no critical activity; Enter before F is marked is too early.
    script += "text D\nsnap not_critical\nEnter\n"
              "text A\ntext B\ntext C\ntext E\nEnter\nsnap missing\nEnter\n"
              "text F\nEnter\nsnap result\nEsc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("duration"), "Podaj najkrótszy czas realizacji przedsięwzięcia"))
        << listing(r.snap("duration"));
    EXPECT_TRUE(drawn(r.snap("not_critical"), "Twój wybór nie jest poprawny")) << listing(r.snap("not_critical"));
    EXPECT_TRUE(drawn(r.snap("missing"), "Nie oznaczono wszystkich czynności krytycznych"))
        << listing(r.snap("missing"));
    EXPECT_TRUE(drawn(r.snap("result"), "Czas realizacji przedsięwzięcia :   12")) << listing(r.snap("result"));
    const std::string brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(brief, "│ E      6          3          9            3          9         0      Tak  │\n"_mz))
        << brief;
}

// The beeps of a run in Hz: divisor 4000 is 1193180 / 4000 = 298 Hz.
std::vector<int> beeps(const ScreenFile &s) {
    std::vector<int> out;
    for (const std::string &line : s.state)
        if (line.rfind("beep ", 0) == 0) out.push_back(std::stoi(line.substr(5)));
    return out;
}

TEST(CpmGraphic, TheTimeAnalysisTemplatesTakeDigitsNamesAndClicksOnTheLabels) {
    // A's analysis label: the label point (80 + 60, 263 + 48) = (140, 311);
    // "4" beside "10.0" over "2" is 5 cells wide from x 120, so its normal
    // time cell runs from (117, 293) to (130, 310).
    const std::string script = LOAD + solve(2) +
                               "text 5\nsnap objective\nEnter\n"  // x(5) -> min
                               "text 1\n"                         // A ends at 2, not 1: a beep
                               "text 2\ntext 1\n"                 // x(2) >= x(1)
                               "gclick 123 300\n"                 // + 4 from A's label
                               "text A\ntext A\n"                 // - y(A), 0 <= y(A)
                               "text 2\nEnter\n"                  // <= 2
                               "snap constraint_a\nEnter\n" +
                               TO_FINAL + "Esc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("BUDOWA.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("objective"), "Podaj funkcję celu:")) << listing(r.snap("objective"));
    const ScreenFile a = r.snap("constraint_a");
    // The template's own texts are cut by its fields; the fields hold the
    // answers.
    for (const char *filled : {"2", "1", "  4", "A", "  2"}) EXPECT_TRUE(drawn(a, filled)) << filled << listing(a);
    const std::vector<int> tones = beeps(a);
    EXPECT_EQ(1, std::count(tones.begin(), tones.end(), 298));
    // The rest in the final mode: the default cost limit 44.
    EXPECT_TRUE(has(r.text_file("trace1.!!!"),
                    "│                   Czas realizacji przedsięwzięcia =   8.778                │\n"_mz));
}

TEST(CpmGraphic, ANewNetworkIsDrawnByClicksAndSaved) {
    // Three events clicked at (96, 250), (256, 350), (416, 250); 1-2 by
    // clicks, 2-3 and 1-3 by digits; the third activity is the last a
    // network of three events can have.
    const std::string script =
        "text 1\nEnter\n"
        "Enter\n"                               // with time-cost data
        "text 3\n"                              // three events
        "gclick 96 250\ngclick 256 350\ngclick 416 250\n"
        "gclick 96 250\ngclick 256 350\n"       // 1-2
        "text 4\nEnter\ntext 2\nEnter\ntext 10\nEnter\ntext 30\nEnter\n"
        "text 2\ntext 3\n"                      // 2-3
        "text 5\nEnter\ntext 3\nEnter\ntext 30\nEnter\ntext 50\nEnter\n"
        "text 3\ntext 1\n"                      // 3 then 1: refused
        "snap backwards\nEnter\n"
        "text 1\ntext 3\n"                      // 1-3
        "text 7\nEnter\ntext 5\nEnter\ntext 10\nEnter\ntext 16\nEnter\n"
        "snap all\nEnter\n"
        "snap table\nEnter\n"
        "text SIEC\nEnter\n"
        "Esc\n";
    const RunResult r = run_program("cpm_graphic", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("backwards"), "Numer zdarzenia początkowego nie może być większy"))
        << listing(r.snap("backwards"));
    EXPECT_TRUE(drawn(r.snap("all"), "Wprowadzono wszystkie możliwe czynności")) << listing(r.snap("all"));
    EXPECT_TRUE(drawn(r.snap("table"), "B      1        3       7       5        10      16        2          3.0"))
        << listing(r.snap("table"));
    // x / 640 and (y - 80) / 368; the activities named by their events;
    // every label keeps clear of the other arcs at the middle of its own.
    EXPECT_EQ("1\r\n3\r\n3\r\n"
              "0.1500 0.4620 \r\n0.4000 0.7337 \r\n0.6500 0.4620 \r\n"
              " 1  2   4   2  10  30 0.500000 A \r\n"
              " 1  3   7   5  10  16 0.500000 B \r\n"
              " 2  3   5   3  30  50 0.500000 C \r\n",
              r.file("SIEC.Z70"));
}

// examples/REMONT.Z70 has durations only: A 1-2 3, B 1-3 2, C 2-3 1, D 2-4 4,
// E 3-4 5. The edit menu's " 4." asks both times and both costs of every
// activity in turn (Enter keeps the time shown).
const std::string COMPLETE_DATA = "text 3\nEnter\ntext 4\nEnter\n"
                                  "Enter\ntext 2\nEnter\ntext 10\nEnter\ntext 20\nEnter\n"   // A 3/2, 10/20
                                  "Enter\ntext 2\nEnter\ntext 5\nEnter\ntext 5\nEnter\n"     // B 2/2, 5/5
                                  "Enter\ntext 1\nEnter\nEnter\nEnter\n"                     // C 1/1, 0/0
                                  "Enter\ntext 3\nEnter\ntext 8\nEnter\ntext 11\nEnter\n"    // D 4/3, 8/11
                                  "Enter\ntext 3\nEnter\ntext 20\nEnter\ntext 30\nEnter\n";  // E 5/3, 20/30

TEST(CpmGraphic, TimeCostDataCompletedInTheEditAreSavedUnderTheTasksName) {
    // The menu has five items now; " 5." ends the editing, and the task is
    // saved over its own file without a question.
    const RunResult r =
        run_program("cpm_graphic", LOAD + COMPLETE_DATA + "text 5\nEnter\nEnter\nEsc\n", example("REMONT.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("1\r\n4\r\n5\r\n"
              "0.1500 0.4620 \r\n0.4000 0.7337 \r\n0.4000 0.1875 \r\n0.6500 0.4620 \r\n"
              " 1  2   3   2  10  20 0.500000 A \r\n"
              " 1  3   2   2   5   5 0.500000 B \r\n"
              " 2  3   1   1   0   0 0.500000 C \r\n"
              " 2  4   4   3   8  11 0.500000 D \r\n"
              " 3  4   5   3  20  30 0.500000 E \r\n",
              r.file("REMONT.Z70"));
}

TEST(CpmGraphic, CompletingTimeCostDataGivenUpLeavesTheTaskWithoutThem) {
    // Esc in D's first field: the solve then offers no analyses and starts
    // the critical path method at once. 1-2-3-4: 3 + 1 + 5 = 9.
    const std::string script = LOAD + "text 3\nEnter\ntext 4\nEnter\n"
                                      "Enter\ntext 2\nEnter\ntext 10\nEnter\ntext 20\nEnter\n"
                                      "Esc\n" +
                               "text 4\nEnter\nsnap solving\n" + TO_FINAL + "Esc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, example("REMONT.Z70"));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("solving"), "Wskaż rozpatrywaną czynność")) << listing(r.snap("solving"));
    const std::string brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(brief, "│   A        1        2           3   │\n"_mz)) << brief;
    EXPECT_TRUE(has(brief, "│ C      1          3          4            3          4         0      Tak  │\n"_mz));
    EXPECT_TRUE(has(brief, "Czas trwania przedsięwzięcia:     9"_mz));
    EXPECT_EQ(read_file(source_dir() + "/examples/REMONT.Z70"), r.file("REMONT.Z70"));
}

// A 1-2 takes 10 and may be shortened to 2 for 64 more (8 a unit), B 2-3
// takes 4 and may be shortened to 0 for 41 more (41 / 4 = 10.25 a unit,
// shown as 10.3: an exact half, which the template asks for so). With an
// extra cost of 3 the time analysis buys 3 / 8 = 0.375 of A: A takes
// 9.625, the project 13.625, shown with two decimals as 9.63 and 13.63 and
// with one as 9.6 and 13.6; y(A) = 0.375 shows as 0.4.
TEST(CpmGraphic, ValuesOfTheTimeAnalysisEndingInAHalfRoundAwayFromZero) {
    RunOptions o;
    o.files["POLOWA.Z70"] =
        "1\r\n3\r\n2\r\n0.1500 0.4620 \r\n0.4000 0.7337 \r\n0.6500 0.4620 \r\n"
        " 1  2  10   2   0  64 0.500000 A \r\n"
        " 2  3   4   0   0  41 0.500000 B \r\n";
    const std::string script = LOAD + solve(2) +
                               "text 3\nEnter\n"  // x(3) -> min
                               // A: x(2) >= x(1) + 10 - y(A), 0 <= y(A) <= 8
                               "text 2\ntext 1\ntext 10\nEnter\ntext A\ntext A\ntext 8\nEnter\nEnter\n"
                               // B: x(3) >= x(2) + 4 - y(B), 0 <= y(B) <= 4
                               "text 3\ntext 2\ntext 4\nEnter\ntext B\ntext B\ntext 4\nEnter\nEnter\n"
                               "text 8\nEnter\n"                  // 8.0 y(A)
                               "text 10.2\nEnter\n"               // B's unit cost rounded down: refused
                               "text 10.3\nEnter\nsnap costs\n"  // accepted
                               "text 3\nEnter\nEnter\n"          // <= 3
                               "snap solution\nEnter\nsnap table\nEnter\nsnap network\nEsc\nEsc\n";
    const RunResult r = run_program("cpm_graphic", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::vector<int> tones = beeps(r.screen);
    EXPECT_EQ(1, std::count(tones.begin(), tones.end(), 298)) << r.screen.dump();
    EXPECT_TRUE(drawn(r.snap("costs"), "10.3")) << listing(r.snap("costs"));
    const ScreenFile solution = r.snap("solution");
    EXPECT_TRUE(drawn(solution, "x(2)=   9.6")) << listing(solution);
    EXPECT_TRUE(drawn(solution, "x(3)=  13.6"));
    EXPECT_TRUE(drawn(solution, "y(A)=   0.4"));
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(drawn(table, "A     9.625      0.000      9.625      0.000      9.625    0.000    Tak")) << listing(table);
    EXPECT_TRUE(drawn(table, "Czas realizacji przedsięwzięcia : 13.63          Koszt dodatkowy :    3.000"));
    const ScreenFile network = r.snap("network");
    EXPECT_TRUE(drawn(network, "A 9.63")) << listing(network);
    EXPECT_TRUE(drawn(network, "13.63"));

    const std::string full = r.text_file("trace.!!!"), brief = r.text_file("trace1.!!!");
    EXPECT_TRUE(has(full, "Ograniczenie na koszt dodatkowy:\n  8.0*y(A) +  10.3*y(B) <= 3\n\n")) << full;
    EXPECT_TRUE(has(full, "│       x(1) =   0.00                 y(A) =  0.375         │\n"_mz));
    EXPECT_TRUE(has(full, "│       x(2) =   9.63                 y(B) =  0.000         │\n"_mz));
    EXPECT_TRUE(has(full, "│       x(3) =  13.63"_mz));
    for (const std::string *t : {&full, &brief}) {
        EXPECT_TRUE(has(*t, "│  B      2        3       4         0       0        41       4        10.3 │\n"_mz)) << *t;
        EXPECT_TRUE(has(*t, "│ A     9.63        0.00        9.63        0.00        9.63      0.00   Tak │\n"_mz));
        EXPECT_TRUE(has(*t, "│ B     4.00        9.63       13.63        9.63       13.63      0.00   Tak │\n"_mz));
        EXPECT_TRUE(has(*t, "│                   Czas realizacji przedsięwzięcia =  13.625                │\n"_mz));
        EXPECT_TRUE(has(*t, "│                           Koszt dodatkowy =     3.00                       │\n"_mz));
    }
}

TEST(CpmGraphic, ATaskFileWhoseActivityRunsBackwardsIsRefused) {
    RunOptions o;
    o.files["WSTECZ.Z70"] =
        "0\r\n3\r\n3\r\n0.1500 0.4620 \r\n0.4000 0.7337 \r\n0.6500 0.4620 \r\n"
        " 1  2   4   0   0   0 0.500000 A \r\n"
        " 3  2   5   0   0   0 0.500000 B \r\n"
        " 1  3   7   0   0   0 0.500000 C \r\n";
    const RunResult r = run_program("cpm_graphic", "text 2\nEnter\nEnter\nsnap refused\nEnter\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(drawn(r.snap("refused"), "Błędne dane w pliku")) << listing(r.snap("refused"));
}

// Unit costs that are exact halves at the table's one decimal: A 85 / 4 =
// 21.25, B 41 / 20 = 2.05, C 9 / 20 = 0.45 and D 19 / 20 = 0.95; the data
// table shown after the load rounds them away from zero, as the reports do.
TEST(CpmGraphic, TheDataTableShowsUnitCostsEndingInAHalfRoundedAwayFromZero) {
    RunOptions o;
    o.files["POLOWY.Z70"] =
        "1\r\n5\r\n4\r\n0.1000 0.5000 \r\n0.3000 0.5000 \r\n0.5000 0.5000 \r\n0.7000 0.5000 \r\n"
        "0.9000 0.5000 \r\n"
        " 1  2   4   0   0  85 0.500000 A \r\n"
        " 2  3  20   0   0  41 0.500000 B \r\n"
        " 3  4  20   0   0   9 0.500000 C \r\n"
        " 4  5  20   0   0  19 0.500000 D \r\n";
    const RunResult r = run_program("cpm_graphic", "text 2\nEnter\nEnter\nEnter\nsnap table\nEnter\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile table = r.snap("table");
    EXPECT_TRUE(drawn(table, "A      1        2       4       0         0      85        4         21.3")) << listing(table);
    EXPECT_TRUE(drawn(table, "B      2        3      20       0         0      41       20          2.1"));
    EXPECT_TRUE(drawn(table, "C      3        4      20       0         0       9       20          0.5"));
    EXPECT_TRUE(drawn(table, "D      4        5      20       0         0      19       20          1.0"));
}

}  // namespace
