// The graphic task shell in a built program: gshelldemo, a small network
// program over the shell's hooks, driven headless as a student would.
//
// Where things stand (from the layout rules, 8 x 16 cells on 640 x 480):
// a vertex at (x, y) shows its digit at (x - 4, y - 8); the demonstration's
// label of value v sits on its arc at label_pos, "v" written from x - 4 *
// len at y - 8; the status bar's task name ends six cells from the right;
// the viewer's row r stands at y = 480 - (5 + r) * 16. The drawing area is
// x 0 to 639, y 80 to 447, so a task file keeps x / 640 and (y - 80) / 368.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>


#include "harness.h"
#include "mazovia.h"

namespace {


// The strings a screen file lists, as "x,y:text" (text in UTF-8).
std::vector<std::string> strings(const ScreenFile &s) {
    std::vector<std::string> out;
    for (const GraphicString &e : s.graphics.strings)
        out.push_back(std::to_string(e.x) + "," + std::to_string(e.y) + ":" + e.text);
    return out;
}
bool shows(const ScreenFile &s, const std::string &entry) {
    for (const std::string &e : strings(s))
        if (e == entry) return true;
    return false;
}
// A string that starts with `prefix` (lines of a report are padded).
bool shows_prefix(const ScreenFile &s, const std::string &prefix) {
    for (const std::string &e : strings(s))
        if (e.rfind(prefix, 0) == 0) return true;
    return false;
}
std::string listing(const ScreenFile &s) {
    std::string out;
    for (const std::string &e : strings(s)) out += e + "\n";
    return out;
}

// The network every scenario draws or loads: vertices 1 (100, 200),
// 2 (250, 350), 3 (400, 200), 4 (250, 150); arcs 1-2 of 70, 2-3 of 15,
// 1-4 of 30 and 4-3 of 200, every label on the middle of its arc.
const char *const NETWORK_FILE =
    "4 4\r\n"
    "0.156250 0.326087\r\n"
    "0.390625 0.733696\r\n"
    "0.625000 0.326087\r\n"
    "0.390625 0.190217\r\n"
    "1 2 70 0.500000\r\n"
    "2 3 15 0.500000\r\n"
    "1 4 30 0.500000\r\n"
    "4 3 200 0.500000\r\n";

void expect_network(const ScreenFile &s) {
    for (const char *e : {"96,192:1", "246,342:2", "396,192:3", "246,142:4",  // vertices
                          "167,267:70", "317,267:15", "167,167:30", "313,167:200"})  // labels
        EXPECT_TRUE(shows(s, e)) << e << "\n" << listing(s);
}

std::string mz(const char *text) { return text; }

TEST(GraphicShell, ANetworkIsDrawnSavedLoadedSolvedBrowsedCopiedAndPrinted) {
    const std::string script =
        // A new task: four vertices by clicks, four arcs by clicks and digits.
        "text 1\nEnter\n"
        "text 4\nEnter\n"
        "gclick 100 200\ngclick 250 350\ngclick 400 200\ngclick 250 150\n"
        "text 4\nEnter\n"
        "gclick 101 201\ngclick 249 352\ntext 70\nEnter\n"
        "text 2\ntext 3\ntext 15\nEnter\n"
        "text 1\ntext 4\ntext 30\nEnter\n"
        "text 4\ntext 3\ntext 200\nEnter\n"
        "snap name\ntext siec\nEnter\n"
        "snap saved\n"
        // Loaded back: the reader shows the task and waits.
        "text 2\nEnter\nsnap picker\nEnter\nsnap loaded\nEnter\n"
        // Solved: a wrong arc first, then the largest.
        "text 4\nEnter\ngclick 175 275\nsnap wrong\nEnter\ngclick 325 175\nsnap solved\nEnter\n"
        // Browsed, copied, printed.
        "text 5\nEnter\nEnter\nsnap browse\nEnd\nEsc\n"
        "text 7\nEnter\nEnter\ntext wynik\nEnter\nsnap copied\nEnter\n"
        "text 6\nEnter\nDown\nEnter\n"
        "snap menu\nEsc\n";
    RunResult r = run_program("gshelldemo", script);
    ASSERT_EQ(0, r.exit_code) << r.err;

    ScreenFile name = r.snap("name");
    EXPECT_TRUE(shows(name, "360,16:ZADANIE ")) << listing(name);
    expect_network(name);

    EXPECT_EQ(NETWORK_FILE, r.file("SIEC.Z99"));
    EXPECT_TRUE(shows(r.snap("saved"), "528,464:SIEC.Z99")) << listing(r.snap("saved"));

    EXPECT_TRUE(shows(r.snap("picker"), "168,400:SIEC.Z99")) << listing(r.snap("picker"));
    ScreenFile loaded = r.snap("loaded");
    expect_network(loaded);
    EXPECT_TRUE(shows(loaded, "528,464:SIEC.Z99"));
    EXPECT_TRUE(shows(loaded, "220,448:Wczytanie zadania z pliku")) << listing(loaded);

    EXPECT_TRUE(shows(r.snap("wrong"), "208,16:Twój wybór nie jest poprawny")) << listing(r.snap("wrong"));
    ScreenFile solved = r.snap("solved");
    EXPECT_TRUE(shows(solved, "236,448:Rozwiązywanie zadania")) << listing(solved);
    EXPECT_TRUE(shows(solved, "8,432: Znaleziono łuk o największej wartości ")) << listing(solved);

    const std::string report = mz("PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE PEŁNE\r\n"
                                  "┌─────┬────────┐\r\n"
                                  "│ Łuk │ Wartość│\r\n"
                                  "│ 1-2 │     70 │\r\n"
                                  "│ 2-3 │     15 │\r\n"
                                  "│ 1-4 │     30 │\r\n"
                                  "│ 4-3 │    200 │\r\n"
                                  "└─────┴────────┘\r\n"
                                  "Wiersz dłuższy niż ekran: "_mz) +
                               "0123456789112345678921234567893123456789412345678951234567896123456789"
                               "71234567898123456789\r\n" +
                               mz("Największa wartość: 200 (łuk 4-3)\r\n\f"_mz);
    EXPECT_EQ(report, r.file("trace.!!!"));
    EXPECT_EQ(mz("PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE SKRÓCONE\r\n"
                 "Największa wartość: 200 (łuk 4-3)\r\n\f"_mz),
              r.file("trace1.!!!"));

    // The viewer shows the 80 leftmost characters of a longer line.
    ScreenFile browse = r.snap("browse");
    EXPECT_TRUE(shows_prefix(browse, "0,384:PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE PEŁNE")) << listing(browse);
    EXPECT_TRUE(shows(browse, "0,256:Wiersz dłuższy niż ekran: 012345678911234567892123456789312345678941234567895123"))
        << listing(browse);

    // The copy is the report, byte for byte.
    EXPECT_EQ(report, r.file("WYNIK.TXT"));
    EXPECT_TRUE(shows(r.snap("copied"), "164,16:Rozwiązanie zapisano do pliku WYNIK.TXT")) << listing(r.snap("copied"));

    // Printed in plain letters, each line after a blank.
    const std::string printed = r.file("printer.out");
    EXPECT_EQ(0u, printed.find(" PROBA POWLOKI GRAFICZNEJ - ZESTAWIENIE SKROCONE\r\n"
                               " Najwieksza wartosc: 200 (luk 4-3)\r\n \f"))
        << printed;

    EXPECT_TRUE(shows_prefix(r.snap("menu"), "192,257: 1. Wprowadzenie nowego zadania")) << listing(r.snap("menu"));
    EXPECT_EQ("", r.file("error"));
}

TEST(GraphicShell, ANewTaskIsNotSavedOverAnOlderFileWithoutConsent) {
    RunOptions o;
    o.files["ZADANIE.Z99"] = NETWORK_FILE;
    const std::string script =
        "text 1\nEnter\ntext 2\nEnter\ngclick 100 200\ngclick 300 200\n"
        "text 1\nEnter\ntext 1\ntext 2\ntext 5\nEnter\n"
        "Enter\nsnap question\ntext n\nsnap again\nEsc\nsnap menu\nEsc\n";
    RunResult r = run_program("gshelldemo", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile question = r.snap("question");
    EXPECT_TRUE(shows(question, "48,16:Zadanie ZADANIE.Z99 już istnieje.  Czy na pewno zapisać ?")) << listing(question);
    EXPECT_EQ("1", question.state_value("beeps"));
    EXPECT_TRUE(shows(r.snap("again"), "360,16:ZADANIE ")) << listing(r.snap("again"));
    EXPECT_EQ(NETWORK_FILE, r.file("ZADANIE.Z99"));
    // The new task was dropped: no name in the status bar.
    EXPECT_FALSE(shows_prefix(r.snap("menu"), "504,464:ZADANIE")) << listing(r.snap("menu"));
}

TEST(GraphicShell, WithoutAMouseTheKeyboardPointerDrawsAndEditsTheNetwork) {
    RunOptions o;
    o.env["VESTRAL_NOMOUSE"] = "1";
    // The pointer starts with its corner on (291, 263) and its tip 15
    // higher; five steps right move it 30 pixels.
    const std::string script =
        "text 1\nEnter\ntext 2\nEnter\n"
        "Enter\nRight\nRight\nRight\nRight\nRight\nEnter\n"
        "text 1\nEnter\ntext 1\ntext 2\ntext 9\nEnter\n"
        "snap drawn\ntext klaw\nEnter\n"
        // Edit: the label moved where the pointer starts, (306 - 12, 278 - 8)
        // with its tip at (294, 285): 3 / 30 along the arc.
        "text 3\nEnter\ntext 2\nEnter\ntext 1\ntext 2\nEnter\nsnap moved\ntext 3\nEnter\nEnter\n"
        "text 2\nEnter\nEnter\nsnap loaded\nEnter\nEsc\n";
    RunResult r = run_program("gshelldemo", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile drawn = r.snap("drawn");
    EXPECT_TRUE(shows(drawn, "287,270:1") && shows(drawn, "317,270:2")) << listing(drawn);
    EXPECT_TRUE(shows(drawn, "302,270:9")) << listing(drawn);
    // The label's x: 291 + (int)(0.1 * 30) - 4.
    EXPECT_TRUE(shows(r.snap("moved"), "290,270:9")) << listing(r.snap("moved"));
    const std::string saved = r.file("KLAW.Z99");
    EXPECT_NE(std::string::npos, saved.find("1 2 9 0.100000\r\n")) << saved;
    // Saved over its own file without a question, loaded back to the same pixels.
    ScreenFile loaded = r.snap("loaded");
    // (Vertex 1's digit now lies under the label.)
    EXPECT_TRUE(shows(loaded, "317,270:2") && shows(loaded, "290,270:9")) << listing(loaded);
}

TEST(GraphicShell, AFullReportThatCannotBeWrittenLeavesTheTaskUnsolved) {
    // Every file may grow to 200 bytes only, as on a disk that is full: the
    // full report (about 430 bytes) cannot be written, the short one can.
    // The screens cannot be written either, so the script itself tells:
    // were the task solved, the browse command would open the report-kind
    // menu and the script would end in the viewer (exit code 97).
    RunOptions o;
    o.files["SIEC.Z99"] = NETWORK_FILE;
    const std::string script =
        "text 2\nEnter\nEnter\nEnter\n"
        "text 4\nEnter\ngclick 325 175\nEnter\n"
        "Enter\n"            // "Błąd zapisu zbioru transakcyjnego"
        "text 5\nEnter\n"    // "Zadanie nie zostało jeszcze rozwiązane"
        "Enter\nEsc\n";
    ASSERT_LT(script.size(), 200u);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 200;
    sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    RunResult r = run_program("gshelldemo", script, o);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);

    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_LE(r.file("trace.!!!").size(), 200u);
    EXPECT_EQ(mz("PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE SKRÓCONE\r\n"
                 "Największa wartość: 200 (łuk 4-3)\r\n\f"_mz),
              r.file("trace1.!!!"));
}

TEST(GraphicShell, EachReportCommandNamesItselfInTheStatusBar) {
    // The heading is centred on the status bar's lower row (y 448): a
    // letter drawn as two bytes would shift it and show as two signs.
    RunOptions o;
    o.files["SIEC.Z99"] = NETWORK_FILE;
    const std::string script =
        "text 2\nEnter\nEnter\nEnter\n"
        "text 4\nEnter\ngclick 325 175\nEnter\n"
        "text 5\nEnter\nsnap browse\nEsc\n"
        "text 6\nEnter\nsnap print\nEsc\n"
        "text 7\nEnter\nsnap save\nEsc\n"
        "Esc\n";
    RunResult r = run_program("gshelldemo", script, o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const struct {
        const char *snap, *heading;
    } cases[] = {
        {"browse", "224,448:Przeglądanie rozwiązania"},
        {"print", "232,448:Drukowanie rozwiązania"},
        {"save", "252,448:Zapis rozwiązania"},
    };
    for (const auto &c : cases) {
        ScreenFile s = r.snap(c.snap);
        EXPECT_TRUE(shows(s, c.heading)) << c.snap << "\n" << listing(s);
    }
}

// The window's close button ends the program as "0" in its main menu does,
// wherever it waits: with code 0, the text mode back, the log closed, and
// the reports of a solve it was showing closed with all that was written
// into them.
TEST(GraphicShell, ClosingTheWindowEndsTheProgramAsItsMainMenuDoes) {
    RunOptions o;
    o.files["SIEC.Z99"] = NETWORK_FILE;
    o.copy_from_examples = {"BUDOWA.Z70"};
    const struct {
        const char *program, *script;
        bool reports_open;
    } cases[] = {
        {"gshelldemo", "close\n", false},
        // The solve's result waits for a key with both reports open.
        {"gshelldemo", "text 2\nEnter\nEnter\nEnter\ntext 4\nEnter\ngclick 325 175\nclose\n", true},
        {"cpm_graphic", "text 2\nEnter\nEnter\nEsc\nclose\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + ": " + c.script);
        RunResult r = run_program(c.program, c.script, o);
        EXPECT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ("", r.err);
        EXPECT_TRUE(r.screen.graphics.present);
        EXPECT_NE(18, r.screen.graphics.mode);
        EXPECT_TRUE(std::filesystem::is_regular_file(r.dir + "/error"));
        EXPECT_EQ("", r.file("error"));
        if (!c.reports_open) continue;
        const std::string full = r.file("trace.!!!"), brief = r.file("trace1.!!!");
        EXPECT_EQ(0u, full.find(mz("PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE PEŁNE\r\n┌─────┬────────┐\r\n"_mz))) << full;
        EXPECT_TRUE(has(full, mz("│ 4-3 │    200 │\r\n└─────┴────────┘\r\n"_mz))) << full;
        EXPECT_TRUE(has(full, mz("Największa wartość: 200 (łuk 4-3)\r\n"_mz))) << full;
        EXPECT_EQ(0u, brief.find(mz("PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE SKRÓCONE\r\n"
                                    "Największa wartość: 200 (łuk 4-3)\r\n"_mz)))
            << brief;
    }
}

// The graphic picker shows the same details line: 40 characters with the
// time whole for a file of a thousand million bytes and more.
TEST(GraphicShell, ThePickersDetailsLineFitsAFileOfAGigabyte) {
    RunOptions o;
    o.sparse_files["SIEC.Z99"] = 1073741824;  // 1048576 × 1024
    RunResult r = run_program("gshelldemo", "text 2\nEnter\nsnap picker\nEsc\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile picker = r.snap("picker");
    const std::string line = "SIEC.Z99     1048576K  " + written_at(r.dir + "/SIEC.Z99");
    ASSERT_EQ(40u, line.size());
    bool found = false;
    for (const GraphicString &e : picker.graphics.strings) found = found || e.text == line;
    EXPECT_TRUE(found) << line << "\n" << listing(picker);
}

}  // namespace
