// The package's command script as the launcher's exit codes drive it: the
// installed copy of the script, run beside a stand-in launcher that ends
// with a code and stand-in programs that note their names.
// The numbers come from launcher.h; the script has its own table of them,
// which this keeps in step.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

// What the script does once the launcher has ended with a code (the title
// screen passed, a key script set, so the menus run once).
struct Outcome {
    std::string program;  // the program it starts, "" for none
    std::string says;     // its output
    int exit_code = 0;
};

Outcome starts(const char *program) { return {program, "", 0}; }
Outcome outside(const char *problem_class) {
    return {"", std::string(problem_class) + " nie wchodzi w skład tego pakietu.\n", 0};
}

// The outcome of each number of LauncherProgram, none for a code that is no
// program's. No default: a number added to the launcher without its
// outcome here does not build (-Wswitch).
std::optional<Outcome> program_outcome(int code) {
    switch (static_cast<LauncherProgram>(code)) {
    case LN_END: return Outcome{"", "", 0};
    case LN_LINEAR: return outside("Programowanie liniowe");
    case LN_INTEGER: return starts("intprog");
    case LN_TRANSPORT: return outside("Zagadnienie transportowe");
    case LN_GOAL: return outside("Programowanie celowe");
    case LN_GAMES: return starts("games");
    case LN_QUADRATIC: return starts("quadprog");
    case LN_CPM_GRAPHIC: return starts("cpm_graphic");
    case LN_CPM_TEXT: return starts("cpm_text");
    case LN_PERT_GRAPHIC: return starts("pert_graphic");
    case LN_PERT_TEXT: return starts("pert_text");
    case LN_SPANTREE_GRAPHIC: return starts("spantree_graphic");
    case LN_SPANTREE_TEXT: return starts("spantree_text");
    case LN_SHORTPATH_GRAPHIC: return starts("shortpath_graphic");
    case LN_SHORTPATH_TEXT: return starts("shortpath_text");
    case LN_MAXFLOW_GRAPHIC: return starts("maxflow_graphic");
    case LN_MAXFLOW_TEXT: return starts("maxflow_text");
    case LN_DYNPROG_GRAPHIC: return starts("dynprog_graphic");
    case LN_DYNPROG_TEXT: return starts("dynprog_text");
    }
    return std::nullopt;
}

// The codes the script is run with: every program's number and
// LN_CANNOT_RUN, each code beside them that is neither, and 255.
std::vector<int> codes_to_run() {
    auto known = [](int code) { return code == LN_CANNOT_RUN || program_outcome(code).has_value(); };
    std::vector<int> codes;
    for (int code = 0; code <= 255; ++code)
        if (known(code) || code == 255 || (code > 0 && known(code - 1)) || (code < 255 && known(code + 1)))
            codes.push_back(code);
    return codes;
}

// A launcher that cannot run has said why itself: the script stops with
// its code and no word. Any other code is no menu item's.
Outcome expected(int code) {
    if (const std::optional<Outcome> o = program_outcome(code)) return *o;
    if (code == LN_CANNOT_RUN) return {"", "", LN_CANNOT_RUN};
    return {"", "Program wyboru problemu zakończył się z nieznanym kodem " + std::to_string(code) + ".\n", code};
}

std::string read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A script the owner may run; its other bits as the umask gives them.
void write_script(const fs::path &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

// A copy of the installed script in <dir>/bin, the stand-ins in the
// programs' folder as seen from there, and a working folder.
class CommandScript : public ::testing::Test {
protected:
    fs::path dir, script, work;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vestral-script-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
        dir = tmpl;
        fs::create_directories(dir / "bin");
        script = dir / "bin" / "vestral";
        const std::string installed = read_file(VESTRAL_INSTALLED_SCRIPT);
        ASSERT_NE(std::string::npos, installed.find("\ninstalled_programs=" VESTRAL_PROGRAMS_FROM_BIN "\n"));
        write_script(script, installed);
        const fs::path programs = dir / "bin" / VESTRAL_PROGRAMS_FROM_BIN;
        fs::create_directories(programs);
        write_script(programs / "launcher", "#!/bin/sh\n[ \"$1\" = /s ] && exit 0\nexit \"$STAND_IN_CODE\"\n");
        std::set<std::string> names;
        for (int code = 0; code <= 255; ++code) names.insert(expected(code).program);
        names.erase("");
        for (const std::string &name : names)
            write_script(programs / name, "#!/bin/sh\necho " + name + " >>started\n");
        work = dir / "work";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    struct Run {
        int exit_code = -1;
        std::string out, err, started;
    };
    // The script with the launcher ending with `code` after the title
    // screen, its error output a file or closed; killed when it has not
    // ended within 20 seconds.
    Run run(int code, bool error_output_closed = false) {
        Run r;
        fs::remove(work / "started");
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e) {
            const std::string var = *e;
            if (var.rfind("VESTRAL_", 0) != 0 && var.rfind("HOME=", 0) != 0) env.push_back(var);
        }
        env.push_back("HOME=" + (dir / "home").string());
        env.push_back("VESTRAL_KEYS=" + (dir / "keys").string());
        env.push_back("STAND_IN_CODE=" + std::to_string(code));
        std::vector<char *> envp;
        for (std::string &v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string script_path = script.string(), work_path = work.string();
        const std::string out_path = (dir / "out").string(), err_path = (dir / "err").string();
        char *argv[] = {script_path.data(), work_path.data(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (error_output_closed) posix_spawn_file_actions_addclose(&files, 2);
        else posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, script_path.c_str(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << script_path << ": " << std::strerror(spawned);
            return r;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the script did not end after the launcher's code " << code;
        }
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = read_file(dir / "out");
        r.err = error_output_closed ? "" : read_file(dir / "err");
        r.started = read_file(work / "started");
        return r;
    }
};

TEST_F(CommandScript, StartsTheProgramOfEveryCodeTheLauncherEndsWith) {
    EXPECT_FALSE(program_outcome(LN_CANNOT_RUN)) << "a launcher that cannot run would be taken for a choice";
    for (const int code : codes_to_run()) {
        SCOPED_TRACE("the launcher's code " + std::to_string(code));
        const Outcome want = expected(code);
        const Run got = run(code);
        EXPECT_EQ(want.program.empty() ? "" : want.program + "\n", got.started);
        EXPECT_EQ(want.says, got.out);
        EXPECT_EQ("", got.err);
        EXPECT_EQ(want.exit_code, got.exit_code);
    }
}

// A stand-in that says something on its error output and then ends by the
// signal STAND_IN_SIGNAL names, as a crash does (without leaving a core
// file behind).
const char *const kCrash = "#!/bin/sh\nulimit -c 0\necho 'błąd programu' >&2\nkill -\"$STAND_IN_SIGNAL\" $$\n";

// A program or the launcher ended by a crash signal has failed: one line
// names it and the signal. Only the faults of the program itself count;
// a kill from outside is no crash. What the program wrote on its error
// output is there; no shell adds its own line ("Segmentation fault").
TEST_F(CommandScript, AProgramEndedByACrashSignalIsNamed) {
    const fs::path programs = script.parent_path() / VESTRAL_PROGRAMS_FROM_BIN;
    write_script(programs / "shortpath_graphic", kCrash);
    struct Case {
        const char *signal;
        int number;
        bool launcher;  // the launcher crashes, not the program it chose
        const char *says;
    } cases[] = {
        {"SEGV", SIGSEGV, false, "Program shortpath_graphic zakończył się błędem (sygnał SIGSEGV).\n"},
        {"BUS", SIGBUS, false, "Program shortpath_graphic zakończył się błędem (sygnał SIGBUS).\n"},
        {"FPE", SIGFPE, false, "Program shortpath_graphic zakończył się błędem (sygnał SIGFPE).\n"},
        {"ILL", SIGILL, false, "Program shortpath_graphic zakończył się błędem (sygnał SIGILL).\n"},
        {"ABRT", SIGABRT, false, "Program shortpath_graphic zakończył się błędem (sygnał SIGABRT).\n"},
        {"TERM", SIGTERM, false, ""},
        {"SEGV", SIGSEGV, true, "Program wyboru problemu zakończył się błędem (sygnał SIGSEGV).\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.launcher ? "the launcher" : "the program") + " ended by SIG" + c.signal);
        ASSERT_EQ(0, setenv("STAND_IN_SIGNAL", c.signal, 1));
        write_script(programs / "launcher", c.launcher ? std::string(kCrash)
                                                       : "#!/bin/sh\n[ \"$1\" = /s ] && exit 0\nexit \"$STAND_IN_CODE\"\n");
        const Run got = run(LN_SHORTPATH_GRAPHIC);
        EXPECT_EQ(c.says, got.out);
        EXPECT_EQ("błąd programu\n", got.err);
        EXPECT_EQ(128 + c.number, got.exit_code);
    }
    unsetenv("STAND_IN_SIGNAL");
}

// Started with its error output closed, the script runs the launcher and
// the program chosen as ever, and still names a crash; what the programs
// say on their error output goes nowhere. (The stand-ins, crashing or not,
// write to their error output first.)
TEST_F(CommandScript, RunsWithItsErrorOutputClosed) {
    const fs::path programs = script.parent_path() / VESTRAL_PROGRAMS_FROM_BIN;
    const std::string chooses = "#!/bin/sh\necho 'launcher' >&2\n[ \"$1\" = /s ] && exit 0\nexit \"$STAND_IN_CODE\"\n";
    const std::string ends_well = "#!/bin/sh\necho 'komunikat' >&2\necho shortpath_graphic >>started\n";
    struct Case {
        const char *what;
        std::string launcher, program, says, started;
        int exit_code;
    } cases[] = {
        {"a program that ends well", chooses, ends_well, "", "shortpath_graphic\n", 0},
        {"a program that crashes", chooses, kCrash, "Program shortpath_graphic zakończył się błędem (sygnał SIGSEGV).\n",
         "", 128 + SIGSEGV},
        {"a launcher that crashes", kCrash, ends_well,
         "Program wyboru problemu zakończył się błędem (sygnał SIGSEGV).\n", "", 128 + SIGSEGV},
    };
    ASSERT_EQ(0, setenv("STAND_IN_SIGNAL", "SEGV", 1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_script(programs / "launcher", c.launcher);
        write_script(programs / "shortpath_graphic", c.program);
        const Run got = run(LN_SHORTPATH_GRAPHIC, true);
        EXPECT_EQ(c.says, got.out);
        EXPECT_EQ(c.started, got.started);
        EXPECT_EQ(c.exit_code, got.exit_code);
    }
    unsetenv("STAND_IN_SIGNAL");
}

// The build's progress off a terminal (./vestral's output in a file or a
// pipe): a line at every tenth of the steps, each with the share done and
// the steps, as on a terminal; every line read goes on into the log.
TEST(BuildProgress, OffATerminalEachLineSaysTheShareAndTheSteps) {
    std::string tmpl = (fs::temp_directory_path() / "vestral-progress-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    const fs::path dir = tmpl;
    struct Case {
        std::string input, shown;
    } cases[] = {
        // 7 steps: 14, 28, 42, 57, 71, 85 and 100 %, each past another tenth.
        {"[1/7] a\n[2/7] b\n[3/7] c\n[4/7] d\n[5/7] e\n[6/7] f\n[7/7] g\n",
         "T 14% (1/7)\nT 28% (2/7)\nT 42% (3/7)\nT 57% (4/7)\nT 71% (5/7)\nT 85% (6/7)\nT 100% (7/7)\n"},
        // 20 steps: a line at every other one; the compiler's words between
        // show nothing.
        {"[1/20] a\n[2/20] b\nwarning\n[3/20] c\n[4/20] d\n[5/20] e\n[6/20] f\n[7/20] g\n[8/20] h\n[9/20] i\n"
         "[10/20] j\n[11/20] k\n[12/20] l\n[13/20] m\n[14/20] n\n[15/20] o\n[16/20] p\n[17/20] q\n[18/20] r\n"
         "[19/20] s\n[20/20] t\n",
         "T 10% (2/20)\nT 20% (4/20)\nT 30% (6/20)\nT 40% (8/20)\nT 50% (10/20)\nT 60% (12/20)\nT 70% (14/20)\n"
         "T 80% (16/20)\nT 90% (18/20)\nT 100% (20/20)\n"},
        // ctest's lines.
        {"1/2 Test #1: a .....   Passed\n2/2 Test #2: b .....   Passed\n", "T 50% (1/2)\nT 100% (2/2)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        std::ofstream(dir / "in", std::ios::binary) << c.input;
        fs::remove(dir / "log");
        const std::string command = std::string(VESTRAL_BUILD_PROGRESS) + " T '" + (dir / "log").string() + "' <'" +
                                    (dir / "in").string() + "' >'" + (dir / "out").string() + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
        EXPECT_EQ(c.shown, read_file(dir / "out"));
        EXPECT_EQ(c.input, read_file(dir / "log"));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// On a terminal the line stays until the student presses Enter: the
// launcher starts again only then (without a key it would after a second
// at most). The terminal shows what the program wrote and that line, and
// nothing else.
TEST_F(CommandScript, AfterACrashTheLauncherWaitsForEnter) {
    const fs::path programs = script.parent_path() / VESTRAL_PROGRAMS_FROM_BIN;
    write_script(programs / "shortpath_graphic", kCrash);
    write_script(programs / "launcher", "#!/bin/sh\n[ \"$1\" = /s ] && exit 0\necho menu >>menus\n"
                                        "[ \"$(wc -l <menus)\" -ge 2 ] && exit 0\nexit " +
                                            std::to_string(LN_SHORTPATH_GRAPHIC) + "\n");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, grantpt(master));
    ASSERT_EQ(0, unlockpt(master));
    const std::string terminal = ptsname(master);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string var = *e;
        if (var.rfind("VESTRAL_", 0) != 0 && var.rfind("HOME=", 0) != 0 && var.rfind("STAND_IN_", 0) != 0)
            env.push_back(var);
    }
    env.push_back("HOME=" + (dir / "home").string());
    env.push_back("STAND_IN_SIGNAL=SEGV");
    std::vector<char *> envp;
    for (std::string &v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string script_path = script.string(), work_path = work.string();
    char *argv[] = {script_path.data(), work_path.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_addopen(&files, fd, terminal.c_str(), O_RDWR, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, script_path.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(0, spawned) << std::strerror(spawned);

    // What the terminal shows: read for up to 50 ms.
    std::string shown;
    auto take_output = [&] {
        pollfd p{master, POLLIN, 0};
        char buffer[256];
        if (poll(&p, 1, 50) <= 0) return;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) shown.append(buffer, static_cast<std::size_t>(n));
    };
    auto show_until = [&](const std::string &part) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shown.find(part) == std::string::npos && std::chrono::steady_clock::now() < end) take_output();
        return shown.find(part) != std::string::npos;
    };
    const std::string prompt = "Naciśnij Enter, aby wrócić do wyboru problemu. ";
    EXPECT_TRUE(show_until(prompt)) << shown;
    EXPECT_EQ("błąd programu\r\nProgram shortpath_graphic zakończył się błędem (sygnał SIGSEGV).\r\n" + prompt, shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ("menu\n", read_file(work / "menus"));
    EXPECT_EQ(1, write(master, "\r", 1));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        take_output();  // a terminal nobody reads would hold the script up
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the script did not end after Enter: " << shown;
    }
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_EQ("menu\nmenu\n", read_file(work / "menus"));
}

}  // namespace
