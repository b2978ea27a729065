// Files the programs cannot trust, met as a student would meet them: task
// files spelled in another case than the name typed, help files that are a
// FIFO, a device or a huge sparse file, a task file of endless NUL bytes, and
// folders standing where the reports are to be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

// The names in the run's folder that spell `name` in any case.
std::vector<std::string> spellings(const RunResult &r, const std::string &name) {
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(r.dir)) {
        const std::string n = e.path().filename().string();
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i) same = std::toupper(n[i]) == std::toupper(name[i]);
        if (same) out.push_back(n);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Saving over a file whose name stands on disk in another case.

// The text shell's demonstration program (tasks of integers in ".Z99").
const std::string TEXT_LOAD_FIRST = "text 2\nEnter\nEnter\n";
// " 3." edit: the count 2 typed again, the first number becomes 8, the
// second stays 4, the name offered is taken.
const std::string TEXT_EDIT = "text 3\nEnter\ntext 2\ntext 8\nEnter\nEnter\nEnter\n";
const std::string TEXT_NEW = "text 1\nEnter\ntext 4\nEnter\ntext 3\ntext 12\nEnter\ntext -5\nEnter\ntext 40\nEnter\n";

TEST(UntrustedFiles, TheTextShellSavesOverTheFileThePickerShowedInItsOwnCase) {
    // Loaded from "liczby.z99" and saved under the name it shows, LICZBY:
    // the same file is replaced, without a question, and stays alone.
    RunOptions o;
    o.files["liczby.z99"] = "2\n3\n4\n";
    RunResult r = run_program("kitdemo", TEXT_LOAD_FIRST + TEXT_EDIT + "snap menu\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("2\r\n8\r\n4\r\n", r.file("liczby.z99"));
    EXPECT_EQ(std::vector<std::string>{"liczby.z99"}, spellings(r, "LICZBY.Z99"));
    EXPECT_EQ("  LICZBY.Z99", r.snap("menu").text(0, 62, 12)) << r.snap("menu").dump();

    // A new task saved as ZADANIE beside a "zadanie.z99" asks first; "Tak"
    // replaces that file.
    RunOptions older;
    older.files["zadanie.z99"] = "1\r\n7\r\n";
    RunResult n = run_program("kitdemo", TEXT_NEW + "Enter\nsnap asked\nEnter\nsnap menu\nEsc\n", older);
    ASSERT_EQ(0, n.exit_code) << n.err;
    EXPECT_EQ(23, n.snap("asked").find_row("Zadanie ZADANIE.Z99 już istnieje.  Czy na pewno zapisać ?"))
        << n.snap("asked").dump();
    EXPECT_EQ("3\r\n12\r\n-5\r\n40\r\n", n.file("zadanie.z99"));
    EXPECT_EQ(std::vector<std::string>{"zadanie.z99"}, spellings(n, "ZADANIE.Z99"));
}

TEST(UntrustedFiles, TheTextShellsReportCopyAsksBeforeReplacingAFileInAnotherCase) {
    RunOptions o;
    o.files["LICZBY.Z99"] = "2\n3\n4\n";
    o.files["liczby.txt"] = "stary raport\r\n";
    // " 7." save, the full report, the name offered (LICZBY).
    RunResult r = run_program("kitdemo",
                              TEXT_LOAD_FIRST + "text 4\nEnter\ntext 7\nEnter\nEnter\nsnap asked\nEnter\nEnter\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ(23, r.snap("asked").find_row("Plik LICZBY.TXT już istnieje.  Czy na pewno zapisać ?"))
        << r.snap("asked").dump();
    EXPECT_EQ(std::vector<std::string>{"liczby.txt"}, spellings(r, "LICZBY.TXT"));
    EXPECT_NE("stary raport\r\n", r.file("liczby.txt"));
    EXPECT_FALSE(r.file("liczby.txt").empty());
}

// The graphic shell's demonstration program: a network of two vertices and
// one arc, saved as ZADANIE.
const std::string GRAPHIC_NEW =
    "text 1\nEnter\ntext 2\nEnter\ngclick 100 200\ngclick 300 200\n"
    "text 1\nEnter\ntext 1\ntext 2\ntext 5\nEnter\n";

TEST(UntrustedFiles, TheGraphicShellAsksBeforeReplacingAFileInAnotherCase) {
    const std::string older = "2 1\r\n0.1 0.5\r\n0.5 0.5\r\n1 2 9 0.500000\r\n";
    struct Case {
        const char *answer;
        bool replaced;
    } cases[] = {{"text n\nEsc\n", false}, {"text t\n", true}};
    for (const Case &c : cases) {
        RunOptions o;
        o.files["zadanie.z99"] = older;
        RunResult r = run_program("gshelldemo", GRAPHIC_NEW + "Enter\nsnap question\n" + c.answer + "Esc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        bool asked = false;
        for (const GraphicString &s : r.snap("question").graphics.strings)
            asked = asked || s.text == "Zadanie ZADANIE.Z99 już istnieje.  Czy na pewno zapisać ?";
        EXPECT_TRUE(asked) << c.answer;
        EXPECT_EQ(std::vector<std::string>{"zadanie.z99"}, spellings(r, "ZADANIE.Z99")) << c.answer;
        EXPECT_EQ(c.replaced, r.file("zadanie.z99") != older) << c.answer;
    }
}

// ---------------------------------------------------------------------------
// Help files that are no files to read.

struct HelpCase {
    const char *what;
    RunOptions (*odd)(const std::string &name);
};

RunOptions fifo_help(const std::string &name) {
    RunOptions o;
    o.fifos = {name};
    return o;
}
RunOptions endless_help(const std::string &name) {
    RunOptions o;
    o.links[name] = "/dev/zero";
    return o;
}
RunOptions huge_help(const std::string &name) {
    RunOptions o;
    o.sparse_files[name] = 1LL << 30;
    return o;
}

const HelpCase HELP_CASES[] = {{"a FIFO", fifo_help}, {"a link to /dev/zero", endless_help}, {"a sparse 1 GiB file", huge_help}};

// F1 in the main menu of a program of each family, with the odd file under
// the family's help name in the working folder: the file is passed over as
// a missing one is, so F1 shows the package's own help, exactly as it does
// without the odd file, at once.
TEST(UntrustedFiles, F1PassesOverAHelpFileThatIsNoRegularFileOfSensibleSize) {
    struct Program {
        const char *name, *help, *script;
    } programs[] = {
        {"cpm_text", "tekst.hlp", "F1\nsnap help\n"},
        {"games", "tekst_qv.hlp", "wait 0\nwait 0\nwait 0\nwait 0\nF1\nsnap help\n"},
        {"maxflow_graphic", "sieci.hlp", "F1\nsnap help\n"},
    };
    for (const Program &p : programs) {
        RunOptions plain_options;
        plain_options.timeout_seconds = 20;
        const RunResult plain = run_program(p.name, p.script, plain_options);
        const ScreenFile expected = plain.snap("help");
        ASSERT_TRUE(expected.valid) << p.name;
        for (const HelpCase &c : HELP_CASES) {
            SCOPED_TRACE(std::string(p.name) + " with " + c.what);
            RunOptions o = c.odd(p.help);
            o.timeout_seconds = 20;  // a hang ends in SIGALRM, not in a stuck suite
            const RunResult r = run_program(p.name, p.script, o);
            EXPECT_EQ(plain.exit_code, r.exit_code) << r.err;
            const ScreenFile help = r.snap("help");
            EXPECT_EQ(expected.rows, help.rows) << help.dump();
            EXPECT_EQ(expected.graphics.frame, help.graphics.frame);
        }
    }
}

// ---------------------------------------------------------------------------
// A task file of nothing but NUL bytes, 4 GiB of them (sparse: no blocks on
// disk), is refused at once by the graphic network programs, as any file
// whose first number is malformed.

TEST(UntrustedFiles, GraphicNetworkProgramsRefuseAnEndlessTokenAtOnce) {
    struct Program {
        const char *name, *file;
    } programs[] = {{"maxflow_graphic", "ZERA.Z82"}, {"shortpath_graphic", "ZERA.Z80"}, {"spantree_graphic", "ZERA.Z80"}};
    for (const Program &p : programs) {
        RunOptions o;
        o.sparse_files[p.file] = 4LL << 30;
        o.timeout_seconds = 20;
        RunResult r = run_program(p.name, "text 2\nEnter\nEnter\nsnap refused\nEnter\nEsc\n", o);
        EXPECT_EQ(0, r.exit_code) << p.name << " " << r.err;
        EXPECT_TRUE(drawn(r.snap("refused"), "Błąd odczytu pliku")) << p.name;
    }
}

// ---------------------------------------------------------------------------
// Folders standing where the console programs write their reports: the
// result is shown, then the failed write is told, and the task stays
// unsolved.

TEST(UntrustedFiles, GamesWithoutRoomForTheReportsLeaveTheTaskUnsolved) {
    const char *const traces[][2] = {{"trace.!!!", "trace1.!!!"}, {"trace1.!!!", nullptr}};
    for (const auto &folders : traces) {
        RunOptions o;
        o.copy_from_examples = {"GRA2X2.Z50"};
        for (const char *f : folders)
            if (f) o.dirs.push_back(f);
        RunResult r = run_program("games",
                                  "wait 0\nwait 0\nwait 0\nwait 0\ntext 2\nEnter\nEnter\nSpace\n"
                                  "text 4\nEnter\nsnap told\nSpace\ntext 5\nEnter\nsnap unsolved\nSpace\ntext 0\nEnter\n",
                                  o);
        ASSERT_EQ(0, r.exit_code) << folders[0] << " " << r.err;
        EXPECT_TRUE(r.snap("told").contains("Błąd zapisu zbioru transakcyjnego")) << r.snap("told").dump();
        EXPECT_TRUE(r.snap("unsolved").contains("Zadanie nie zostało jeszcze rozwiązane")) << r.snap("unsolved").dump();
    }
}

TEST(UntrustedFiles, IntprogWithoutRoomForTheReportsLeavesTheTaskUnsolved) {
    // max 5 x1 + 4 x2 (PRODUKT.Z20) in the final mode: two splits to wait
    // through, the result shown, then the reports.
    std::string script = "wait 0\nwait 0\nwait 0\nwait 0\ntext 2\nEnter\nEnter\nSpace\ntext 4\nEnter\nEsc\ntext 3\nEnter\n";
    for (int i = 0; i < 22; ++i) script += "wait 1\n";
    // Enter leaves the result screen.
    script += "snap result\nEnter\nsnap told\nSpace\ntext 5\nEnter\nsnap unsolved\nSpace\nEsc\n";
    for (const char *folder : {"trace.!!!", "trace1.!!!"}) {
        RunOptions o;
        o.copy_from_examples = {"PRODUKT.Z20"};
        o.dirs = {folder};
        RunResult r = run_program("intprog", script, o);
        ASSERT_EQ(0, r.exit_code) << folder << " " << r.err << r.screen.dump();
        EXPECT_TRUE(r.snap("result").contains("Rozwiązanie optymalne")) << r.snap("result").dump();
        EXPECT_TRUE(r.snap("told").contains("Błąd zapisu zbioru transakcyjnego")) << r.snap("told").dump();
        EXPECT_TRUE(r.snap("unsolved").contains("Zadanie nie zostało jeszcze rozwiązane")) << r.snap("unsolved").dump();
    }
}

}  // namespace
