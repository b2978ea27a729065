// Files the programs cannot trust, met as a student would meet them: task
// files spelled in another case than the name typed, help files and
// "colors.def" that are a FIFO, a device or a huge sparse file, a task file
// of endless NUL bytes or longer than any task of its kind, links and
// folders standing where the reports, the log or a task are to be written,
// and "@NAME" arguments that name no file of words.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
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

    // A new task saved as ZADANIE beside a "zadanie.z99" asks first, naming
    // that file; "Tak" replaces it.
    RunOptions older;
    older.files["zadanie.z99"] = "1\r\n7\r\n";
    RunResult n = run_program("kitdemo", TEXT_NEW + "Enter\nsnap asked\nEnter\nsnap menu\nEsc\n", older);
    ASSERT_EQ(0, n.exit_code) << n.err;
    EXPECT_EQ(23, n.snap("asked").find_row("Zadanie zadanie.z99 już istnieje.  Czy na pewno zapisać ?"))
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
    EXPECT_EQ(23, r.snap("asked").find_row("Plik liczby.txt już istnieje.  Czy na pewno zapisać ?"))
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
            asked = asked || s.text == "Zadanie zadanie.z99 już istnieje.  Czy na pewno zapisać ?";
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

// ---------------------------------------------------------------------------
// Two task files whose names differ in case alone hold two tasks: a task
// loaded from one of them and saved under the name offered replaces its own
// file without a question and leaves the other as it was.

struct OwnFileProgram {
    // The example task in `upper`; `lower` holds it with one number
    // changed (`from` made `to`).
    const char *program, *upper, *lower, *from, *to;
    std::string load_first, load_second, edit_and_save, quit;
    bool graphic;
};

TEST(UntrustedFiles, OnlyTheFileATaskCameFromByteForByteIsReplacedWithoutAQuestion) {
    const OwnFileProgram programs[] = {
        // Edit without changes (kind and count kept, End leaves the table),
        // the offered name taken.
        {"cpm_text", "BUDOWA.Z71", "budowa.z71", "30.0    39.0", "30.0    49.0", "text 2\nEnter\nEnter\nEnter\n",
         "text 2\nEnter\nRight\nEnter\nEnter\n", "text 3\nEnter\nEnter\nEnter\nEnd\nEnter\n", "Esc\n", false},
        // " 5." ends the editing of a task with costs.
        {"cpm_graphic", "BUDOWA.Z70", "budowa.z70", "40  52", "40  99", "text 2\nEnter\nEnter\nEsc\n",
         "text 2\nEnter\nRight\nEnter\nEsc\n", "text 3\nEnter\ntext 5\nEnter\nEnter\n", "Esc\n", true},
    };
    for (const OwnFileProgram &p : programs) {
        SCOPED_TRACE(p.program);
        const std::string question = std::string("Zadanie ") + p.upper + " już istnieje.  Czy na pewno zapisać ?";
        auto asked = [&](const ScreenFile &s) { return p.graphic ? drawn(s, question) : s.contains(question); };
        const std::string upper_task = read_file(source_dir() + "/examples/" + p.upper);
        std::string lower_task = upper_task;
        ASSERT_NE(std::string::npos, lower_task.find(p.from));
        lower_task.replace(lower_task.find(p.from), std::strlen(p.from), p.to);

        // Both files: the lower-case one (second in the picker) loaded and
        // saved as offered goes back to itself without a question; the
        // upper-case one keeps its task.
        RunOptions both;
        both.files[p.upper] = upper_task;
        both.files[p.lower] = lower_task;
        const RunResult r = run_program(p.program, p.load_second + p.edit_and_save + "snap saved\n" + p.quit, both);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_FALSE(asked(r.snap("saved"))) << r.snap("saved").dump();
        EXPECT_EQ(upper_task, r.file(p.upper));
        EXPECT_EQ(lower_task, r.file(p.lower));

        // The lower-case file alone is the task's own: replaced without a
        // question, under its own name.
        RunOptions alone;
        alone.files[p.lower] = upper_task;
        const RunResult a = run_program(p.program, p.load_first + p.edit_and_save + "snap saved\n" + p.quit, alone);
        ASSERT_EQ(0, a.exit_code) << a.err;
        EXPECT_FALSE(asked(a.snap("saved"))) << a.snap("saved").dump();
        EXPECT_EQ(std::vector<std::string>{p.lower}, spellings(a, p.upper));
    }
}

// ---------------------------------------------------------------------------
// Links under the names of the files a program writes by itself ("error",
// "trace.!!!", "trace1.!!!") that lead out of the working folder: the file
// they lead to keeps its bytes; the program writes a file of its own.

// A file outside the working folder, removed at the end of the scope.
struct OuterFile {
    std::string dir, path;
    explicit OuterFile(const std::string &bytes) {
        dir = make_scratch_dir("vestral-outer");
        if (dir.empty()) {
            ADD_FAILURE() << "no folder for a file outside the working folder";
            return;
        }
        path = dir + "/x.txt";
        std::FILE *f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fputs(bytes.c_str(), f);
            std::fclose(f);
        }
    }
    ~OuterFile() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

bool plain_file(const RunResult &r, const std::string &name) {
    struct stat st;
    return lstat((r.dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(UntrustedFiles, NothingIsWrittenThroughALinkToAFileOutsideTheFolder) {
    const std::string started = "wait 0\nwait 0\nwait 0\nwait 0\n";
    const std::string solve = "text 2\nEnter\nEnter\nEnter\ntext 4\nEnter\ntext 1\nEnter\nEnter\nEsc\n";
    struct Case {
        const char *program, *name;
        std::string script, report;  // a line the file holds afterwards, "" for none
    } cases[] = {
        // Started and left: the trace files are emptied at the start of
        // the console programs, the log is opened by the others.
        {"games", "trace.!!!", started + "text 0\nEnter\n", ""},
        {"games", "trace1.!!!", started + "text 0\nEnter\n", ""},
        {"intprog", "trace.!!!", started + "Esc\n", ""},
        {"cpm_text", "error", "Esc\n", ""},
        {"maxflow_graphic", "error", "Esc\n", ""},
        // A solve writes its report into a file of its own.
        {"cpm_text", "trace.!!!", solve, "Czas trwania przedsięwzięcia:      14.0"_mz},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.name);
        OuterFile outer("keep me\n");
        RunOptions o;
        o.copy_from_examples = {"BUDOWA.Z71"};
        o.links[c.name] = outer.path;
        const RunResult r = run_program(c.program, c.script, o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ("keep me\n", read_file(outer.path));
        EXPECT_TRUE(plain_file(r, c.name));
        EXPECT_TRUE(has(r.file(c.name), c.report)) << r.file(c.name);
    }
}

// ---------------------------------------------------------------------------
// "colors.def" (the console programs' "/C") that is no plain file of a
// sensible size: the start goes on at once with the default colours, as
// without the file.

RunOptions colours_fifo() {
    RunOptions o;
    o.fifos = {"colors.def"};
    return o;
}
RunOptions colours_endless() {
    RunOptions o;
    o.links["colors.def"] = "/dev/zero";
    return o;
}
RunOptions colours_huge() {
    RunOptions o;
    o.sparse_files["colors.def"] = 1LL << 30;
    return o;
}
// More than 64 KiB of comment lines, then a line that would make normal
// text white on blue: the file is too large to be a colour table, so it is
// not read at all.
RunOptions colours_over_the_limit() {
    RunOptions o;
    std::string lines;
    while (lines.size() <= 64 * 1024) lines += "# kolory\n";
    o.files["colors.def"] = lines + "color_normal=1F\n";
    return o;
}

TEST(UntrustedFiles, ColoursFileThatIsNoSmallPlainFileLeavesTheDefaults) {
    struct Program {
        const char *name, *script;
    } programs[] = {
        {"launcher", "wait 0\nwait 0\nwait 0\nwait 0\nsnap start\nEsc\n"},
        {"games", "wait 0\nwait 0\nwait 0\nwait 0\nsnap start\ntext 0\nEnter\n"},
        {"intprog", "wait 0\nwait 0\nwait 0\nwait 0\nsnap start\nEsc\n"},
    };
    const struct {
        const char *what;
        RunOptions (*make)();
    } cases[] = {{"a FIFO", colours_fifo},
                 {"a link to /dev/zero", colours_endless},
                 {"a sparse 1 GiB file", colours_huge},
                 {"a file over 64 KiB", colours_over_the_limit}};
    for (const Program &p : programs) {
        RunOptions plain_options;
        plain_options.args = {"/C"};
        const RunResult plain = run_program(p.name, p.script, plain_options);
        ASSERT_EQ(0, plain.exit_code) << p.name << plain.err;
        const ScreenFile expected = plain.snap("start");
        ASSERT_TRUE(expected.valid) << p.name;
        // A small file is read: the same line alone changes the colours.
        RunOptions small;
        small.args = {"/C"};
        small.files["colors.def"] = "color_normal=1F\n";
        EXPECT_NE(expected.attributes, run_program(p.name, p.script, small).snap("start").attributes) << p.name;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(p.name) + " with " + c.what);
            RunOptions o = c.make();
            o.args = {"/C"};
            o.timeout_seconds = 20;  // a hang ends in SIGALRM, not in a stuck suite
            const RunResult r = run_program(p.name, p.script, o);
            EXPECT_EQ(0, r.exit_code) << r.err;
            EXPECT_EQ(expected.attributes, r.snap("start").attributes);
        }
    }
}

// ---------------------------------------------------------------------------
// A task saved under a name where a FIFO or a link to a device stands: the
// save is refused as a file that cannot be opened, and what stands there
// stays.

TEST(UntrustedFiles, ConsoleProgramsRefuseToSaveATaskOverAFifoOrADevice) {
    struct Program {
        const char *name, *file;
        std::string enter_and_save, after;
    } programs[] = {
        // (3, -1; -2, 4) saved as GRA; after the refusal the name is asked
        // again, and Esc gives the save up.
        {"games", "GRA.Z50",
         "wait 0\nwait 0\nwait 0\nwait 0\ntext 1\nEnter\ntext 2\nEnter\ntext 2\nEnter\ntext 3\nEnter\n"
         "text -1\nEnter\ntext -2\nEnter\ntext 4\nEnter\ntext GRA\nEnter\n",
         "text 0\nEnter\n"},
        // max 5 x1 + 4 x2, 6 x1 + 4 x2 <= 24, x1 + 2 x2 <= 6, saved as PROBA.
        {"intprog", "PROBA.Z20",
         "wait 0\nwait 0\nwait 0\nwait 0\ntext 1\nEnter\nEnter\ntext 2\nEnter\ntext 2\nEnter\ntext 5\nEnter\n"
         "text 4\nEnter\ntext 6\nEnter\ntext 4\nEnter\nEnter\ntext 24\nEnter\ntext 1\nEnter\ntext 2\nEnter\nEnter\n"
         "text 6\nEnter\nEnd\ntext PROBA\nEnter\n",
         "Esc\n"},
    };
    for (const Program &p : programs) {
        for (bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(p.name) + (fifo ? " over a FIFO" : " over a link to /dev/null"));
            RunOptions o;
            if (fifo) o.fifos = {p.file};
            else o.links[p.file] = "/dev/null";
            o.timeout_seconds = 20;
            const RunResult r =
                run_program(p.name, p.enter_and_save + "snap told\nEnter\nsnap again\nEsc\n" + p.after, o);
            EXPECT_EQ(0, r.exit_code) << r.err << r.screen.dump();
            EXPECT_TRUE(r.snap("told").contains("Błąd otwarcia pliku")) << r.snap("told").dump();
            EXPECT_TRUE(r.snap("again").contains("Podaj nazwę pliku:")) << r.snap("again").dump();
            struct stat st;
            ASSERT_EQ(0, lstat((r.dir + "/" + p.file).c_str(), &st));
            EXPECT_EQ(fifo, S_ISFIFO(st.st_mode));
            EXPECT_EQ(!fifo, S_ISLNK(st.st_mode));
        }
    }
}

// ---------------------------------------------------------------------------
// "launcher @NAME" where NAME is no file of words: refused at once with a
// code that names no program (64; the programs are 0 to 18) and a Polish
// line saying why.

TEST(UntrustedFiles, TheLauncherRefusesAnArgumentFileThatIsNoFileOfWords) {
    const struct {
        const char *what;
        RunOptions options;
        const char *why;
    } cases[] = {
        {"a FIFO", [] { RunOptions o; o.fifos = {"ARGS"}; return o; }(),
         "to nie jest zwykły plik (urządzenie lub potok)"},
        {"a link to /dev/zero", [] { RunOptions o; o.links["ARGS"] = "/dev/zero"; return o; }(),
         "to nie jest zwykły plik (urządzenie lub potok)"},
        {"a folder", [] { RunOptions o; o.dirs = {"ARGS"}; return o; }(), "to folder, a nie plik"},
        {"a link to itself", [] { RunOptions o; o.links["ARGS"] = "ARGS"; return o; }(), "dowiązania tworzą pętlę"},
        {"a link to nothing", [] { RunOptions o; o.links["ARGS"] = "BRAK"; return o; }(),
         "dowiązanie prowadzi donikąd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o = c.options;
        o.args = {"@ARGS"};
        o.timeout_seconds = 20;
        const RunResult r = run_program("launcher", "wait 0\nwait 0\nwait 0\nwait 0\nEsc\n", o);
        EXPECT_EQ(64, r.exit_code);
        EXPECT_EQ(std::string("@ARGS: nie można odczytać argumentów z pliku ARGS: ") + c.why + ".\n", r.err);
    }
}

// ---------------------------------------------------------------------------
// A task file longer than any task of its kind is refused at once, however
// it is padded; one of exactly that length still loads. The length is 64
// bytes for each word of the largest task of the kind, plus 4096:
//   cpm_text        3 counts + 50 activities x 6 words      =   303 words: 23488 bytes
//   dynprog_text    4 counts + 21 boundaries + 8000 x 3     = 24025 words: 1541696 bytes
//   maxflow_graphic 2 counts + 9 vertices x 2 + 15 edges x 5 =    95 words: 10176 bytes
//   games           2 counts + 20 x 20 payoffs               =   402 words: 29824 bytes
//   intprog         3 + 20 flags + 20 costs + 20 rows x 22 + 2 x 20 bounds = 523 words: 37568 bytes

TEST(UntrustedFiles, ATaskFileLongerThanAnyTaskOfItsKindIsRefused) {
    struct Program {
        const char *name, *example;
        size_t limit;
        const char *refusal;
        std::string pick, loaded, refused;
    } programs[] = {
        {"cpm_text", "BUDOWA.Z71", 23488, "Błąd odczytu pliku", "text 2\nEnter\nEnter\n", "Enter\nEsc\n",
         "Enter\nEsc\n"},
        {"dynprog_text", "DROGA.Z91", 1541696, "Błąd odczytu pliku", "text 2\nEnter\nEnter\n", "Enter\nEsc\n",
         "Enter\nEsc\n"},
        {"maxflow_graphic", "PRZEPLYW.Z82", 10176, "Błąd odczytu pliku", "text 2\nEnter\nEnter\n", "Esc\nEsc\n",
         "Esc\nEsc\n"},
        {"games", "GRA2X2.Z50", 29824, "Wystąpił błąd przy otwarciu pliku",
         "wait 0\nwait 0\nwait 0\nwait 0\ntext 2\nEnter\nEnter\n", "Space\ntext 0\nEnter\n",
         "Enter\nEsc\ntext 0\nEnter\n"},
        {"intprog", "PRODUKT.Z20", 37568, "Wystąpił błąd przy otwarciu pliku",
         "wait 0\nwait 0\nwait 0\nwait 0\ntext 2\nEnter\nEnter\n", "Space\nEsc\n", "Enter\nEsc\nEsc\n"},
    };
    for (const Program &p : programs) {
        const std::string task = read_file(source_dir() + "/examples/" + p.example);
        ASSERT_FALSE(task.empty()) << p.example;
        for (size_t size : {p.limit, p.limit + 1}) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(size) + " bytes");
            // The task, then blanks and line ends up to the size.
            std::string padded = task;
            while (padded.size() + 3 <= size) padded += size - padded.size() > 80 ? std::string(78, ' ') + "\r\n" : " ";
            padded.resize(size, ' ');
            RunOptions o;
            o.files[p.example] = padded;
            const bool over = size > p.limit;
            const RunResult r = run_program(p.name, p.pick + "snap loaded\n" + (over ? p.refused : p.loaded), o);
            EXPECT_EQ(0, r.exit_code) << r.err << r.screen.dump();
            const ScreenFile s = r.snap("loaded");
            const bool told = s.graphics.present ? drawn(s, p.refusal) : s.contains(p.refusal);
            EXPECT_EQ(over, told) << s.dump();
        }
    }
}

}  // namespace
