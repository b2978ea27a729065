// Closing a graphic program's window: from any state the program ends as
// "0" in its main menu ends it, leaving the same files behind, and on a
// real X server, however busy, with code 0 and without an X error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

// A report's header holds the date and the time of the solve, which two
// runs need not share: both are blanked.
std::string without_clock(const std::string &text) {
    static const std::regex clock(R"(\d\d\.\d\d\.\d{4}|godz\.\d\d:\d\d)");
    return std::regex_replace(text, clock, "(clock)");
}

// The files a run left in its folder, by name, without those the harness
// itself puts there (the key script, the screens, stderr).
std::map<std::string, std::string> files_left(const RunResult &r) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const fs::directory_entry &entry : fs::directory_iterator(r.dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "keys.txt" || name == "stderr.txt" || name.rfind("screen", 0) == 0) continue;
        files[name] = entry.is_regular_file() ? without_clock(read_file(entry.path().string())) : "(not a file)";
    }
    return files;
}

// Main menu " 2.", the only task file, a key on the loaded network and one
// on the data table.
const std::string LOAD = "text 2\nEnter\nEnter\nEnter\nEnter\n";
const std::string ZERO = "text 0\nEnter\n";

struct CloseCase {
    const char *state;
    std::string keys;      // into the state
    std::string to_zero;   // from there to "0" in the main menu
    RunOptions options;
};

RunOptions with_file(const char *name, const std::string &content = "") {
    RunOptions o;
    if (content.empty()) o.copy_from_examples = {name};
    else o.files[name] = content;
    return o;
}

// Every state is left twice, by the close button and by the keys that lead
// to "0" (the way out that writes nothing more on the way): the files must
// be the same to the byte, and every report ends with its form feed.
TEST(WindowClose, LeavesTheFilesAsZeroInTheMainMenuDoes) {
    RunOptions no_trace1 = with_file("REMIS.Z80");
    no_trace1.dirs = {"trace1.!!!"};
    const CloseCase cases[] = {
        {"the main menu after a solve", LOAD + "text 4\nEnter\nEsc\ntext 3\nEnter\nEsc\n", "", with_file("SIEC.Z80")},
        // Iteration 1 of REMIS.Z80 begun: the edge 1-2 considered.
        {"a conversational solve under way", LOAD + "text 4\nEnter\ntext 12\ntext 2\nEnter\ntext 1\n",
         "Esc\nEsc\n", with_file("REMIS.Z80")},
        // "trace1.!!!" cannot be made: the error box stands over the open
        // "trace.!!!".
        {"the short report refused", LOAD + "text 4\nEnter\n", "Enter\n", no_trace1},
        // Vertices 3 and 4 joined to each other only: the refusal stands over
        // the task file being read.
        {"a task file refused as it is read", "text 2\nEnter\nEnter\n", "Enter\n",
         with_file("DWIE.Z80", "4\r\n2\r\n0.1 0.5 \r\n0.3 0.5 \r\n0.5 0.5 \r\n0.7 0.5 \r\n"
                               " 1  2   5   0 0.5 \r\n 3  4   5   0 0.5 \r\n")},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.state);
        const RunResult closed = run_program("shortpath_graphic", c.keys + "close\n", c.options);
        const RunResult zero = run_program("shortpath_graphic", c.keys + c.to_zero + ZERO, c.options);
        ASSERT_EQ(0, closed.exit_code) << closed.err;
        ASSERT_EQ(0, zero.exit_code) << zero.err;
        // The text mode again, whichever way.
        EXPECT_NE(18, closed.screen.graphics.mode);
        const std::map<std::string, std::string> after_close = files_left(closed), after_zero = files_left(zero);
        EXPECT_EQ(after_zero, after_close);
        EXPECT_TRUE(after_close.count("error"));
        for (const char *report : {"trace.!!!", "trace1.!!!"}) {
            const auto it = after_close.find(report);
            if (it != after_close.end() && it->second != "(not a file)") {
                EXPECT_TRUE(!it->second.empty() && it->second.back() == '\f') << report << ": " << it->second;
            }
        }
    }
}

// A text program asked to end from outside its screens (Ctrl+C under the
// notice that the terminal is too small; "close" in a key script) ends as
// "0" in its main menu ends it, whatever it was doing: every file as the
// way out through the menus leaves it, except that a solve cut short has
// its report so far, ended with its form feed.
TEST(CloseRequest, ATextProgramLeavesTheFilesAsItsMainMenuDoes) {
    const std::string load = "text 2\nEnter\nEnter\nEnter\n", zero = "text 0\nEnter\n";
    const CloseCase cases[] = {
        {"the main menu after a solve", load + "text 4\nEnter\ntext 1\nEnter\nEsc\n", "", with_file("BUDOWA.Z71")},
        // The critical path shown, the final results still to come.
        {"the results of a solve shown", load + "text 4\nEnter\ntext 1\nEnter\n", "Esc\n", with_file("BUDOWA.Z71")},
        {"a task file refused as it is read", "text 2\nEnter\nEnter\n", "Enter\n",
         with_file("ZLE.Z71", "1\r\n3\r\n2\r\n 1  2 x\r\n")},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.state);
        const RunResult closed = run_program("cpm_text", c.keys + "close\n", c.options);
        const RunResult ended = run_program("cpm_text", c.keys + c.to_zero + zero, c.options);
        ASSERT_EQ(0, closed.exit_code) << closed.err;
        ASSERT_EQ(0, ended.exit_code) << ended.err;
        std::map<std::string, std::string> after_close = files_left(closed), after_zero = files_left(ended);
        const auto trace = after_close.find("trace.!!!");
        if (trace != after_close.end()) {
            const std::string report = trace->second, whole = after_zero["trace.!!!"];
            ASSERT_FALSE(report.empty());
            EXPECT_EQ('\f', report.back()) << report;
            EXPECT_EQ(0u, whole.rfind(report.substr(0, report.size() - 1), 0)) << report;
            after_close.erase("trace.!!!");
            after_zero.erase("trace.!!!");
        }
        EXPECT_EQ(after_zero, after_close);
    }
}

// ---------------------------------------------------------------------------
// The window backend on a real X server.

// Xvfb on a display number it chooses itself, for as long as this lives.
class XServer {
public:
    XServer() {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Xvfb writes the display's number on this descriptor once it
            // takes clients.
            const int fd = fcntl(ready[1], F_DUPFD, 10);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd_text = std::to_string(fd);
            execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            pollfd p{ready[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (read(ready[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(ready[0]);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + number;
        else stop();
    }
    ~XServer() { stop(); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    const std::string &display() const { return display_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

// One program started, driven and closed.
struct CloseRun {
    std::string program, dir;
    bool sound = false;  // SDL's stand-in sound device plays the beeps
    int pause_ms = 0;    // between the keys and the close button
    pid_t pid = -1, driver = -1;
    int status = -1, driver_status = -1;
    std::chrono::steady_clock::time_point started;
};

pid_t spawn(const std::string &dir, const std::vector<std::string> &args, const std::vector<std::string> &env,
            const std::string &err_path) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int null = open("/dev/null", O_RDWR);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(null, 1);
    if (err >= 0) dup2(err, 2);
    std::vector<char *> argv, envp;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(121);
}

// The test's environment without the settings that would lead a program
// elsewhere (a key script, another display, window system or driver) or
// to a session bus: the test's X server is a bare one, with no session of
// its own, as over ssh -X. The leak checker's settings stay.
std::vector<std::string> bare_env() {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string var = *e;
        bool drop = var.rfind("VESTRAL_", 0) == 0;
        for (const char *name :
             {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "DBUS_SESSION_BUS_ADDRESS="})
            drop = drop || var.rfind(name, 0) == 0;
        if (!drop) env.push_back(var);
    }
    return env;
}

// The environment of a program on the display.
std::vector<std::string> window_env(const std::string &display, bool sound) {
    std::vector<std::string> env = bare_env();
    env.push_back("DISPLAY=" + display);
    if (sound) env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

int code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// How many programs the test below closes: 300, or VESTRAL_CLOSE_RUNS (at
// most 100000) for a longer run by hand, e.g.
//   VESTRAL_CLOSE_RUNS=5000 build-test/bin/e2e_tests --gtest_filter='WindowClose.ClosingMany*'
int close_runs() {
    const char *wanted = std::getenv("VESTRAL_CLOSE_RUNS");
    const long n = wanted ? std::strtol(wanted, nullptr, 10) : 0;
    return n > 0 && n <= 100000 ? static_cast<int>(n) : 300;
}

// Many programs at once on one X server, each pressing keys that beep in
// the main menu (a letter that begins no item) and then its close button,
// a little later each time, with and without a sound device: every one
// ends with 0 and says nothing of X.
TEST(WindowClose, ClosingManyWindowsAtOnceEndsEachProgramCleanly) {
    const XServer server;
    if (server.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb, from the package xvfb)";
    const int kRuns = close_runs();
    constexpr int kAtOnce = 16, kRunSeconds = 60;
    const char *programs[] = {"shortpath_graphic", "spantree_graphic", "cpm_graphic"};
    std::vector<CloseRun> runs(kRuns);
    int next = 0, running = 0;
    auto start = [&](CloseRun &r, int i) {
        r.program = programs[i % 3];
        r.sound = i % 2 == 1;
        r.pause_ms = 40 + (i * 37) % 160;
        r.dir = make_scratch_dir("vestral-close");
        r.pid = spawn(r.dir, {program_path(r.program)}, window_env(server.display(), r.sound), r.dir + "/stderr.txt");
        r.driver = spawn(r.dir,
                         {program_path("x_close"), std::to_string(r.pid), "q", "w", "q", "w", "-p",
                          std::to_string(r.pause_ms)},
                         window_env(server.display(), false), r.dir + "/driver.txt");
        r.started = std::chrono::steady_clock::now();
    };
    while (next < kRuns || running > 0) {
        while (next < kRuns && running < kAtOnce) {
            start(runs[next], next);
            ++next;
            ++running;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (CloseRun &r : runs)
                if (r.status < 0 && r.pid > 0 && std::chrono::steady_clock::now() - r.started > std::chrono::seconds(kRunSeconds))
                    kill(r.pid, SIGKILL);
            continue;
        }
        for (CloseRun &r : runs) {
            if (done == r.pid) r.status = status;
            else if (done == r.driver) r.driver_status = status;
            else continue;
            if (r.status >= 0 && r.driver_status >= 0) --running;
        }
    }
    int failed = 0;
    std::string failures;
    for (const CloseRun &r : runs) {
        const std::string err = read_file(r.dir + "/stderr.txt");
        const bool ok = WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 && !has(err, "X Error") &&
                        WIFEXITED(r.driver_status) && WEXITSTATUS(r.driver_status) == 0;
        if (!ok) {
            ++failed;
            failures += r.program + (r.sound ? " with sound" : "") + ", close after " + std::to_string(r.pause_ms) +
                        " ms (" + r.dir + "): exit " + std::to_string(code_of(r.status)) + ", driver " +
                        std::to_string(code_of(r.driver_status)) + " " + read_file(r.dir + "/driver.txt") + "\n" +
                        err.substr(0, 600) + "\n";
        } else {
            std::error_code ec;
            fs::remove_all(r.dir, ec);
        }
    }
    EXPECT_EQ(0, failed) << failed << " of " << kRuns << " closes failed:\n" << failures;
}

// The window backend's own tests pass wherever they may be run: on a live
// X server without a session bus (SDL reaches for D-Bus there, whose
// library keeps an allocation the leak checker must not take for the
// package's), with a session bus named that is not there, on a display
// that names no server, and with no display at all. Each program ends with
// 0, its leaks checked as every test's are.
TEST(WindowEnvironment, TheWindowTestsPassOnAnyDisplayWithOrWithoutASessionBus) {
    const XServer server;
    if (server.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb, from the package xvfb)";
    const std::string dir = make_scratch_dir("vestral-display");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char *what;
        std::vector<std::string> set;
    } cases[] = {
        {"a live X server, no session bus", {"DISPLAY=" + server.display()}},
        {"a live X server, a session bus that is not there",
         {"DISPLAY=" + server.display(), "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/no-bus"}},
        {"a display that names no server", {"DISPLAY=" + server.display() + "9"}},
        {"no display", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = bare_env();
        env.insert(env.end(), c.set.begin(), c.set.end());
        const std::string err = dir + "/stderr.txt";
        const pid_t pid = spawn(dir, {program_path("platform_window_tests")}, env, err);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        const std::string said = read_file(err);
        EXPECT_EQ(0, code_of(status)) << said.substr(0, 2000);
        EXPECT_FALSE(has(said, "LeakSanitizer")) << said.substr(0, 2000);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
