// Two things a student must be able to trust in every family (text,
// console, graphic): saving a task under its own name rewrites the file it
// came from, whatever other spellings of that name stand beside it, and the
// question before another task's file is replaced names that file as it
// stands in the folder; and a print that fails says so, a spooler that
// refuses the job included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "mazovia.h"

namespace {

namespace fs = std::filesystem;

const std::string CONSOLE_START = "wait 0\nwait 0\nwait 0\nwait 0\n";

std::string example(const std::string &name) { return read_file(source_dir() + "/examples/" + name); }

// The task files a run left in its folder, by name.
std::map<std::string, std::string> task_files(const RunResult &r) {
    std::map<std::string, std::string> out;
    for (const auto &e : fs::directory_iterator(r.dir)) {
        const std::string name = e.path().filename().string();
        const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        if (ext.size() == 4 && ext[0] == '.' && (ext[1] == 'Z' || ext[1] == 'z')) out[name] = r.file(name);
    }
    return out;
}

// What a screen says: its text rows, and on a graphic screen also the
// strings drawn on it.
std::string said_on(const ScreenFile &s) {
    std::string all;
    for (const std::string &row : s.rows) all += row + "\n";
    for (const GraphicString &g : s.graphics.strings) all += g.text + "\n";
    return all;
}

// ---------------------------------------------------------------------------
// Three spellings of one name: "Budowa" is the task loaded, "BUDOWA" and
// "budowa" (extension in lower case) are two other tasks. The pickers list
// them as BUDOWA, Budowa, budowa, so the task loaded is the second.

struct SpellingCase {
    const char *family;
    const char *program;
    std::string own, upper, lower;  // the three file names
    std::string own_before, upper_bytes, lower_bytes;
    std::string load_and_edit;      // load the second file in the picker, edit, up to the name asked for
    std::string yes;                // " Tak " to the question before a file is replaced
    std::string quit;               // from the main menu
    std::string own_after;          // the edited task as the program writes it
};

std::vector<SpellingCase> spelling_cases() {
    std::vector<SpellingCase> cases;

    // Text: the house of examples/BUDOWA.Z71 written compactly with LF
    // line ends; activity 1's normal time 4 becomes 3 in the table (two
    // cells to the right of its first event).
    cases.push_back(
        {"text", "cpm_text", "Budowa.Z71", "BUDOWA.z71", "budowa.z71",
         "1\n5\n7\n1 2 4 2 10 16\n1 3 6 4 20 24\n2 3 3 3 15 15\n2 4 5 3 12 20\n3 4 2 1 8 13\n3 5 7 4 30 39\n4 5 4 3 9 10\n",
         "0\r\n3\r\n2\r\n 1  2     4.0     0.0     0.0     0.0 \r\n 2  3     5.0     0.0     0.0     0.0 \r\n",
         "0\r\n2\r\n1\r\n 1  2     7.0     0.0     0.0     0.0 \r\n",
         "text 2\nEnter\nRight\nEnter\nEnter\n"                     // load the second file, confirm the task
         "text 3\nEnter\nEnter\nEnter\nRight\nRight\ntext 3\nEnter\nEnd\n",  // edit: 4 -> 3
         "Enter\n", "Esc\n",
         "1\r\n5\r\n7\r\n"
         " 1  2     3.0     2.0    10.0    16.0 \r\n"
         " 1  3     6.0     4.0    20.0    24.0 \r\n"
         " 2  3     3.0     3.0    15.0    15.0 \r\n"
         " 2  4     5.0     3.0    12.0    20.0 \r\n"
         " 3  4     2.0     1.0     8.0    13.0 \r\n"
         " 3  5     7.0     4.0    30.0    39.0 \r\n"
         " 4  5     4.0     3.0     9.0    10.0 \r\n"});

    // Console: the game (3, -1; -2, 4); its first payoff becomes 5.
    cases.push_back({"console", "games", "Gra.Z50", "GRA.z50", "gra.z50", "2 2\n3 -1\n-2 4\n", "2 2\n 1 0\n 0 1\n",
                     "1 1\n 5\n",
                     CONSOLE_START + "text 2\nEnter\nRight\nEnter\nSpace\n"     // load the second file
                         "text 3\nEnter\nEnter\nEnter\ntext 5\nEnter\nEnter\nEnter\nEnter\n",  // edit: 3 -> 5
                     "Left\nEnter\n", "text 0\nEnter\n",
                     "2 2 \n 5 -1\n -2 4\n\n"});

    // Graphic: examples/BUDOWA.Z70; activity F's crash cost 52 becomes 99.
    const std::string house = example("BUDOWA.Z70");
    std::string edited = house;
    const size_t f = edited.find(" 4  5   3   2  40  52 0.500000 F ");
    if (f != std::string::npos) edited.replace(f, std::string(" 4  5   3   2  40  52").size(), " 4  5   3   2  40  99");
    cases.push_back({"graphic", "cpm_graphic", "Budowa.Z70", "BUDOWA.z70", "budowa.z70", house, example("REMONT.Z70"),
                     example("SIEC.Z80"),
                     "text 2\nEnter\nRight\nEnter\nEsc\n"                          // load the second file
                     "text 3\nEnter\ntext 3\nEnter\ntext F\n"                      // edit F's data
                     "text 3\nEnter\ntext 2\nEnter\ntext 40\nEnter\ntext 99\nEnter\n"
                     "text 5\nEnter\n",                                            // end of the edit
                     "text t\n", "Esc\n", edited});
    return cases;
}

TEST(PrintAndNames, ATaskSavedUnderItsOwnNameRewritesItsOwnFileAndNoOtherSpelling) {
    for (const SpellingCase &c : spelling_cases()) {
        SCOPED_TRACE(c.family);
        ASSERT_NE(c.own_before, c.own_after);
        RunOptions o;
        o.files[c.own] = c.own_before;
        o.files[c.upper] = c.upper_bytes;
        o.files[c.lower] = c.lower_bytes;
        RunResult r = run_program(c.program, c.load_and_edit + "Enter\nsnap saved\n" + c.quit, o);
        EXPECT_EQ(0, r.exit_code) << r.err;
        // No question: the file is the task's own.
        const std::string saved = said_on(r.snap("saved"));
        EXPECT_FALSE(has(saved, "istnieje")) << saved;
        const std::map<std::string, std::string> expected = {
            {c.own, c.own_after}, {c.upper, c.upper_bytes}, {c.lower, c.lower_bytes}};
        EXPECT_EQ(expected, task_files(r));
    }
}

// The task loaded from KOPIA, second in the picker, saved as "budowa"
// beside a BUDOWA.z71 (extension in lower case) that holds another task:
// the question names BUDOWA.z71, the file that " Tak " then replaces.
TEST(PrintAndNames, TheReplaceQuestionNamesTheFileAsItStandsInTheFolder) {
    for (const SpellingCase &c : spelling_cases()) {
        SCOPED_TRACE(c.family);
        const std::string other = c.upper;  // BUDOWA.z71, BUDOWA.z70, GRA.z50
        std::string loaded = "KOPIA" + other.substr(other.find('.'));
        std::string typed = other.substr(0, other.find('.'));
        for (char &ch : loaded) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (char &ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        RunOptions o;
        o.files[other] = c.upper_bytes;
        o.files[loaded] = c.own_before;
        RunResult r = run_program(c.program,
                                  c.load_and_edit + "text " + typed + "\nEnter\nsnap asked\n" + c.yes + c.quit, o);
        EXPECT_EQ(0, r.exit_code) << r.err;
        const std::string asked = said_on(r.snap("asked"));
        EXPECT_TRUE(has(asked, "Zadanie " + other + " już istnieje.")) << asked;
        const std::map<std::string, std::string> expected = {{other, c.own_after}, {loaded, c.own_before}};
        EXPECT_EQ(expected, task_files(r));
    }
}

// ---------------------------------------------------------------------------
// Printing. Each family solves an example task, prints its report and shows
// the screen at once ("snap printed"); a failure is then dismissed with one
// key before the main menu ("snap menu").

struct PrintFamily {
    const char *family;
    const char *program;
    const char *task;             // from examples/
    std::string to_print;         // load, solve, print command and report kind
    std::string quit;
    std::string refused;          // what the family says when the printer failed
    std::string question;         // the printer question of a failing write
    std::string menu;             // an item of the main menu
};

std::vector<PrintFamily> print_families() {
    return {
        {"text", "cpm_text", "BUDOWA.Z71",
         "text 2\nEnter\nEnter\nEnter\ntext 4\nEnter\ntext 1\nEnter\nEnter\ntext 6\nEnter\n", "Esc\n",
         "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku", "Czy chcesz kontynuować wydruk ?",
         "6. Wydrukowanie rozwiązania"},
        {"console", "games", "GRA2X2.Z50",
         CONSOLE_START + "text 2\nEnter\nEnter\nSpace\ntext 4\nEnter\nEsc\ntext 3\nEnter\nEnter\ntext 6\nEnter\nEnter\n",
         "text 0\nEnter\n", "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku !!!",
         "Czy chcesz kontynuować wydruk ?", "6. Wydrukowanie rozwiązania"},
        {"graphic", "cpm_graphic", "BUDOWA.Z70",
         "text 2\nEnter\nEnter\nEsc\ntext 4\nEnter\ntext 1\nEnter\nEsc\ntext 3\nEnter\nEsc\ntext 6\nEnter\nEnter\n",
         "Esc\n", "Wystąpił błąd wydruku", "Wystąpił błąd wydruku. Czy chcesz kontynuować wydruk ?",
         "6. Wydrukowanie rozwiązania"},
    };
}

// Runs a program as run_program does, but with no printer file: its print
// jobs go to the `lp` found on PATH, which is only the run's own bin/,
// where a stand-in keeps each job in "spooled", talks on both its outputs
// as a spooler does, and ends with lp_code. Spool files go to spool/.
RunResult run_with_spooler(const PrintFamily &f, const std::string &script, int lp_code) {
    RunResult result;
    result.dir = make_scratch_dir("vestral-e2e");
    if (result.dir.empty()) return result;
    const std::string &dir = result.dir;
    fs::create_directory(dir + "/bin");
    fs::create_directory(dir + "/spool");
    auto put = [&](const std::string &name, const std::string &bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    };
    put("keys.txt", script);
    put(f.task, example(f.task));
    put("bin/lp", "#!/bin/sh\n"
                  "/bin/cat \"$1\" >> '" + dir + "/spooled' || exit 9\n"
                  "echo 'request id is lp-1 (1 file(s))'\n"
                  "echo 'lp: Error - no default destination available.' >&2\n"
                  "exit " + std::to_string(lp_code) + "\n");
    fs::permissions(dir + "/bin/lp", fs::perms::owner_all);

    const std::string exe = program_path(f.program);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        setenv("VESTRAL_KEYS", (dir + "/keys.txt").c_str(), 1);
        setenv("VESTRAL_SCREEN", (dir + "/screen.txt").c_str(), 1);
        setenv("VESTRAL_HELP_DIR", (source_dir() + "/help").c_str(), 1);
        unsetenv("VESTRAL_PRINTER");
        setenv("PATH", (dir + "/bin").c_str(), 1);
        setenv("TMPDIR", (dir + "/spool").c_str(), 1);
        const int err = open((dir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = open((dir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (err < 0 || out < 0 || in < 0) _exit(122);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        alarm(60);
        execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
        _exit(121);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = result.file("stderr.txt");
    result.screen = parse_screen_file(result.file("screen.txt"));
    return result;
}

// Removes a run's folder when the test ends.
struct Cleanup {
    std::string dir;
    ~Cleanup() {
        if (dir.empty() || std::getenv("VESTRAL_KEEP_E2E")) return;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

long lines_in(const std::string &text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

TEST(PrintAndNames, AJobTheSpoolerRefusesIsSaidAndOneItTakesPrintsSilently) {
    for (const PrintFamily &f : print_families()) {
        for (const int code : {1, 0}) {
            SCOPED_TRACE(std::string(f.family) + (code ? ", lp refuses" : ", lp takes the job"));
            const bool refused = code != 0;
            const std::string script =
                f.to_print + "snap printed\n" + (refused ? "Enter\n" : "") + "snap menu\n" + f.quit;
            RunResult r = run_with_spooler(f, script, code);
            Cleanup cleanup{r.dir};
            EXPECT_EQ(0, r.exit_code) << r.err;
            if (r.exit_code != 0) continue;

            const std::string printed = said_on(r.snap("printed"));
            EXPECT_EQ(refused, has(printed, f.refused)) << printed;
            // A spooler that was there took every line: no question came.
            EXPECT_FALSE(has(printed, "Czy chcesz")) << printed;
            const std::string menu = said_on(r.snap("menu"));
            EXPECT_TRUE(has(menu, f.menu)) << menu;
            EXPECT_FALSE(has(menu, f.refused)) << menu;

            // The job reached the spooler whole, a line of the report a
            // line of print, and the spooler's own words reached neither
            // the screen nor the program's outputs.
            const std::string job = r.file("spooled");
            EXPECT_EQ(lines_in(r.file("trace.!!!")), lines_in(job));
            EXPECT_TRUE(has(job, "V E S T R A L")) << job;
            EXPECT_FALSE(has(printed + menu, "request id"));
            EXPECT_FALSE(has(printed + menu, "lp:"));
            EXPECT_EQ("", r.err);
            EXPECT_EQ("", r.file("stdout.txt"));
            EXPECT_TRUE(fs::is_empty(r.dir + "/spool"));  // the spooled copy is gone
        }
    }
}

TEST(PrintAndNames, APrinterFileThatCannotBeWrittenAsksAndIsNeverSilent) {
    // The device that takes no byte: every write fails though the printer
    // looks ready. The question comes; " NIE " stops the print.
    for (const PrintFamily &f : print_families()) {
        SCOPED_TRACE(f.family);
        RunOptions o;
        o.copy_from_examples = {f.task};
        o.env["VESTRAL_PRINTER"] = "/dev/full";
        const std::string no = std::string(f.family) == "console" ? "Enter\n" : "Right\nEnter\n";
        RunResult r = run_program(f.program, f.to_print + "snap printed\n" + no + "snap menu\n" + f.quit, o);
        EXPECT_EQ(0, r.exit_code) << r.err;
        if (r.exit_code != 0) continue;
        const std::string printed = said_on(r.snap("printed"));
        EXPECT_TRUE(has(printed, f.question)) << printed;
        const std::string menu = said_on(r.snap("menu"));
        EXPECT_TRUE(has(menu, f.menu)) << menu;
        EXPECT_FALSE(has(menu, "Czy chcesz")) << menu;
    }
}

}  // namespace
