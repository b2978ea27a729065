// What the system meets from outside while a student works: a disk that
// fills up under a save (a file-size limit), a kill or a hang-up while the
// screen is taken over, and keys typed into the terminal while another
// program's window was open.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "terminal_harness.h"

namespace {

// The names in the run's folder that begin with a dot: the temporaries a
// save writes beside its file (".NAME.XXXXXX").
std::vector<std::string> hidden_files(const RunResult &r) {
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(r.dir)) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.') out.push_back(name);
    }
    return out;
}

// Whether a screen shows the text, on the text screen or drawn on the
// graphic one.
bool says(const ScreenFile &s, const std::string &text) { return s.contains(text) || drawn(s, text); }

// One program of each family, with the keys that load its example task,
// edit it without a change and save it under its own name, those that
// acknowledge the message of a failed save and give the save up, those
// that solve the task, print the report and save the report over an
// existing ".TXT" of the task's name, and those that end the program.
struct Family {
    const char *program, *task, *report;
    std::string load, save_task, after_failed_save, solve, print, save_report, quit;
    const char *save_failed;  // what a failed save of a task or a report says
};

const std::string CONSOLE_START = "wait 0\nwait 0\nwait 0\nwait 0\n";

const Family FAMILIES[] = {
    {"cpm_text", "BUDOWA.Z71", "BUDOWA.TXT",
     "text 2\nEnter\nEnter\nEnter\n",            // load
     "text 3\nEnter\nEnter\nEnter\nEnd\nEnter\n",  // edit, save
     "Enter\n",                                  // the message
     "text 4\nEnter\ntext 1\nEnter\nEnter\n",     // solve by the critical path, leave the table
     "text 6\nEnter\n",                          // print
     "text 7\nEnter\nEnter\nEnter\n",             // save the report, " Tak " to replace
     "Esc\n", "Błąd zapisu pliku"},
    {"games", "GRA2X2.Z50", "GRA2X2.TXT",
     CONSOLE_START + "text 2\nEnter\nEnter\nSpace\n",
     "text 3\nEnter\nEnter\nEnter\nEnd\nEnter\n",
     "Enter\nEsc\n",  // the name is asked again after the message: Esc gives the save up
     "text 4\nEnter\nEsc\ntext 3\nEnter\nEnter\n",  // in the final mode
     "text 6\nEnter\nEnter\n",                      // the full report
     "text 7\nEnter\nEnter\nEnter\nLeft\nEnter\n",  // "Nie" is offered first
     "text 0\nEnter\n", "Błąd zapisu"},
    {"cpm_graphic", "BUDOWA.Z70", "BUDOWA.TXT",
     "text 2\nEnter\nEnter\nEsc\n",
     "text 3\nEnter\ntext 5\nEnter\nEnter\n",
     "Enter\n",
     "text 4\nEnter\ntext 1\nEnter\nEsc\ntext 3\nEnter\nEsc\n",  // in the final mode
     "text 6\nEnter\nEnter\n",
     "text 7\nEnter\nEnter\ntext BUDOWA\nEnter\ntext t\n",  // no name is offered
     "Esc\n", "Błąd zapisu pliku"},
};

// A disk with room for 8 bytes a file: the example task cannot be saved,
// nor can a report be written while solving. Each failure is said, the
// program goes on (the task stays unsolved), the old task file keeps its
// bytes and no temporary is left.
TEST(SystemFaults, ASaveBeyondTheFileSizeLimitIsSaidAndLeavesTheOldFile) {
    for (const Family &f : FAMILIES) {
        SCOPED_TRACE(f.program);
        const std::string old_task = read_file(source_dir() + "/examples/" + f.task);
        ASSERT_GT(old_task.size(), 8u);
        RunOptions o;
        o.copy_from_examples = {f.task};
        o.file_size_limit = 8;
        const RunResult r = run_program(f.program,
                                        f.load + f.save_task + "snap save\n" + f.after_failed_save + f.solve +
                                            "snap solve\nEnter\ntext 5\nEnter\nsnap browse\nEnter\n" + f.quit,
                                        o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_TRUE(says(r.snap("save"), f.save_failed)) << r.snap("save").dump();
        EXPECT_TRUE(says(r.snap("solve"), "Błąd zapisu zbioru transakcyjnego")) << r.snap("solve").dump();
        EXPECT_TRUE(says(r.snap("browse"), "Zadanie nie zostało jeszcze rozwiązane")) << r.snap("browse").dump();
        EXPECT_EQ(old_task, r.file(f.task));
        EXPECT_EQ(std::vector<std::string>{}, hidden_files(r));
    }
}

// A spooler that, once it has taken the job, leaves the program a disk
// with room for 64 bytes a file: what the program writes after the first
// print fails.
struct FillingSpooler {
    std::string dir;
    FillingSpooler() {
        dir = make_scratch_dir("vestral-lp");
        if (dir.empty()) return;
        std::ofstream(dir + "/lp") << "#!/bin/sh\nexec prlimit --pid \"$PPID\" --fsize=64:\n";
        chmod((dir + "/lp").c_str(), 0755);
    }
    ~FillingSpooler() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The run prints through this spooler, not into a file.
    void use(RunOptions &o) const {
        o.unset_env.push_back("VESTRAL_PRINTER");
        const char *path = std::getenv("PATH");
        o.env["PATH"] = dir + ":" + (path ? path : "/usr/bin:/bin");
    }
};

TEST(SystemFaults, AReportSavedOnAFullDiskIsSaidAndLeavesTheOldFile) {
    const FillingSpooler spooler;
    ASSERT_FALSE(spooler.dir.empty());
    const std::string old_report = "stary raport\r\n";
    for (const Family &f : FAMILIES) {
        SCOPED_TRACE(f.program);
        RunOptions o;
        o.copy_from_examples = {f.task};
        o.files[f.report] = old_report;
        spooler.use(o);
        const RunResult r =
            run_program(f.program, f.load + f.solve + f.print + f.save_report + "snap told\nEnter\n" + f.quit, o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        // The reports were written whole before the disk filled up.
        EXPECT_GT(r.file("trace.!!!").size(), 64u);
        EXPECT_TRUE(says(r.snap("told"), f.save_failed)) << r.snap("told").dump();
        EXPECT_EQ(old_report, r.file(f.report));
        EXPECT_EQ(std::vector<std::string>{}, hidden_files(r));
    }
}

// ---------------------------------------------------------------------------
// A program on a pseudo-terminal of 80 x 25 (TERM=xterm), with no core file
// when a signal ends it. Keys may be typed before the program starts; `setup`
// runs in the program's folder just before it starts; as a job, it runs as a
// shell's job does (see PtyOptions).

PtyOptions on_pty(const std::string &typed_before, const PtyOptions::Setup &setup = nullptr, bool as_job = false) {
    return {.typed_before = typed_before, .setup = setup, .as_job = as_job, .no_core = true};
}

// The launcher's main menu has been drawn.
constexpr char MENU[] = "Programowanie liniowe";

// "7", Enter, "1", Enter: on the launcher's menus the graphic critical-path
// program (exit code 7). Typed before the launcher started, they wait in
// the terminal; the launcher shows its menu and waits for keys typed to it.
TEST(SystemFaults, TheLauncherIgnoresKeysTypedBeforeItStarted) {
    PtySession t({program_path("launcher")}, on_pty("7\r1\r"));
    ASSERT_TRUE(t.started());
    EXPECT_TRUE(t.wait_for(MENU, 10000)) << t.seen();
    ASSERT_EQ(-1, t.exit_code(1000)) << t.seen();
    EXPECT_EQ(std::string::npos, t.seen().find("Metoda PERT")) << t.seen();
    // Keys typed now are the student's: "0" and Enter end the package.
    t.type("0\r");
    EXPECT_EQ(0, t.exit_code(10000)) << t.seen();
}

// A kill, a hang-up, a crash, a CPU-time limit, a broken pipe or a signal
// nobody expects while the screen is taken over: the terminal gets its mode
// back (echo, lines) and its own screen, cursor and mouse reports, and the
// program ends by the signal itself.
TEST(SystemFaults, AFatalSignalGivesTheTerminalBackAndEndsByTheSignal) {
    for (int sig : {SIGTERM, SIGHUP, SIGSEGV, SIGXCPU, SIGPIPE, SIGUSR1}) {
        SCOPED_TRACE(strsignal(sig));
        PtySession t({program_path("launcher")}, on_pty(""));
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for(MENU, 10000)) << t.seen();
        termios raw{};
        ASSERT_EQ(0, tcgetattr(t.master(), &raw));
        EXPECT_EQ(0u, raw.c_lflag & (ECHO | ICANON));
        // Whatever the menu drew has come; what follows is the way out.
        t.read_for(300);
        const size_t drawn_until = t.seen().size();
        ASSERT_EQ(0, kill(t.pid(), sig));
        EXPECT_EQ(128 + sig, t.exit_code(10000));
        const std::string out = t.seen().substr(drawn_until);
        EXPECT_NE(std::string::npos, out.find("\x1b[?1000l")) << out;  // no more mouse reports
        EXPECT_NE(std::string::npos, out.find("\x1b[?25h")) << out;    // the cursor shown
        EXPECT_NE(std::string::npos, out.find("\x1b[?1049l")) << out;  // the terminal's own screen
        termios back{};
        ASSERT_EQ(0, tcgetattr(t.master(), &back));
        EXPECT_EQ(static_cast<tcflag_t>(ECHO | ICANON), back.c_lflag & (ECHO | ICANON));
    }
}

// Stopped (kill -TSTP, as a shell's job control does), the launcher gives
// the terminal back: the shell's mode, its own screen, the cursor, and no
// mouse reports typed at its prompt. Continued, it takes the terminal again,
// draws its menu anew and takes keys.
TEST(SystemFaults, AStoppedProgramGivesTheTerminalBackAndTakesItAgainWhenContinued) {
    PtySession t({program_path("launcher")}, on_pty("", nullptr, true));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for(MENU, 10000)) << t.seen();
    t.read_for(300);
    size_t from = t.seen().size();
    ASSERT_EQ(0, kill(t.pid(), SIGTSTP));
    ASSERT_EQ(SIGTSTP, t.stop_signal(10000));
    const std::string given = t.seen().substr(from);
    EXPECT_NE(std::string::npos, given.find("\x1b[?1000l")) << given;
    EXPECT_NE(std::string::npos, given.find("\x1b[?25h")) << given;
    EXPECT_NE(std::string::npos, given.find("\x1b[?1049l")) << given;
    termios mode{};
    ASSERT_EQ(0, tcgetattr(t.master(), &mode));
    EXPECT_EQ(static_cast<tcflag_t>(ECHO | ICANON), mode.c_lflag & (ECHO | ICANON));

    from = t.seen().size();
    ASSERT_EQ(0, kill(t.pid(), SIGCONT));
    EXPECT_TRUE(t.wait_for(MENU, 10000, from)) << t.seen();
    const std::string taken = t.seen().substr(from);
    EXPECT_NE(std::string::npos, taken.find("\x1b[?1049h")) << taken;
    EXPECT_NE(std::string::npos, taken.find("\x1b[?1000h")) << taken;
    EXPECT_NE(std::string::npos, taken.find(MENU)) << taken;
    ASSERT_EQ(0, tcgetattr(t.master(), &mode));
    EXPECT_EQ(0u, mode.c_lflag & (ECHO | ICANON));
    t.type("0\r");
    EXPECT_EQ(0, t.exit_code(10000)) << t.seen();
}

// ---------------------------------------------------------------------------
// Printing through a spooler that takes its time. The stand-in `lp` on the
// run's PATH writes its process id to "lp-started" and takes 10 seconds;
// spool files go to spool/.

struct SlowPrint {
    const char *program, *task, *menu;
    std::vector<std::string> to_print;  // keys from the main menu to the print, a pause after each
    const char *shown;                  // what the screen says while the job is printed
};

const SlowPrint SLOW_PRINTS[] = {
    {"cpm_text", "BUDOWA.Z71", "Funkcje programu", {"2\r\r\r4\r1\r\r6\r"},
     "Proszę czekać - trwa drukowanie zestawienia"},
    {"games", "GRA2X2.Z50", "Wybór funkcji", {"2\r\r 4\r", "\x1b", "3\r\r6\r\r"}, "Wydruk pliku: "},
};

void slow_spooler(const std::string &dir, const char *task) {
    std::filesystem::create_directory(dir + "/bin");
    std::filesystem::create_directory(dir + "/spool");
    std::ofstream(dir + "/" + task) << read_file(source_dir() + "/examples/" + task);
    std::ofstream(dir + "/bin/lp") << "#!/bin/sh\necho $$ > '" + dir + "/lp-started'\nexec sleep 10\n";
    chmod((dir + "/bin/lp").c_str(), 0755);
    unsetenv("VESTRAL_PRINTER");
    setenv("PATH", (dir + "/bin:/usr/bin:/bin").c_str(), 1);
    setenv("TMPDIR", (dir + "/spool").c_str(), 1);
}

// Whether the process has ended: gone, or a zombie that nobody has reaped
// yet (its parent went before it).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t name_end = line.rfind(')');
    return name_end != std::string::npos && line.compare(name_end, 3, ") Z") == 0;
}

// While the spooler runs, the screen says that the report is being printed
// (it does not show what stood before the print); killed then, the program
// leaves no spooled copy of the report and no spooler behind: the spooler,
// in a process group of its own, ends with it.
TEST(SystemFaults, WhileTheSpoolerRunsTheScreenSaysSoAndAKillLeavesNoSpoolFileAndNoSpooler) {
    for (const SlowPrint &p : SLOW_PRINTS) {
        SCOPED_TRACE(p.program);
        PtySession t({program_path(p.program)}, on_pty("", [&](const std::string &dir) { slow_spooler(dir, p.task); }));
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for(p.menu, 10000)) << t.seen();
        t.read_for(500);
        for (const std::string &keys : p.to_print) {
            t.type(keys);
            t.read_for(300);
        }
        const std::string started = t.dir() + "/lp-started";
        for (int wait = 0; wait < 200 && read_file(started).empty(); ++wait) t.read_for(50);
        const pid_t lp = std::atoi(read_file(started).c_str());
        ASSERT_GT(lp, 0) << t.seen();
        EXPECT_TRUE(t.wait_for(p.shown, 2000)) << t.seen();
        EXPECT_FALSE(std::filesystem::is_empty(t.dir() + "/spool"));

        ASSERT_EQ(0, kill(t.pid(), SIGTERM));
        EXPECT_EQ(128 + SIGTERM, t.exit_code(10000));
        EXPECT_TRUE(std::filesystem::is_empty(t.dir() + "/spool"));
        bool gone = ended(lp);
        for (int wait = 0; wait < 500 && !gone; ++wait) {
            usleep(10000);
            gone = ended(lp);
        }
        EXPECT_TRUE(gone) << "the spooler " << lp << " still runs";
    }
}

}  // namespace
