// The way out on a fatal signal, each case in a child process of its own
// that the signal ends: the temporaries of files being saved and of print
// jobs are taken away, the terminal gets its mode back by the bytes and the
// mode prepared for it, the backend's own close is never called from the
// handler, and the process ends by the signal that struck. A stop gives the
// terminal back the same way and takes it again when the process continues.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "backend.h"
#include "fatal.h"
#include "printer.h"
#include "textfile.h"

namespace {

// Every signal whose default action ends the process and that a handler
// can take, found by raising each one in a child that has no handler for
// it. SIGKILL cannot be taken; SIGXFSZ the program ignores (a write fails
// instead); the C library keeps a few for itself (no sigaction reaches
// them).
const std::vector<int> &fatal_signals() {
    static const std::vector<int> found = [] {
        std::vector<int> out;
        for (int sig = 1; sig <= SIGRTMAX; ++sig) {
            struct sigaction now {};
            if (sig == SIGKILL || sig == SIGXFSZ || sigaction(sig, nullptr, &now) != 0) continue;
            const pid_t pid = fork();
            if (pid == 0) {
                rlimit no_core{0, 0};
                setrlimit(RLIMIT_CORE, &no_core);
                signal(sig, SIG_DFL);
                sigset_t none;
                sigemptyset(&none);
                sigprocmask(SIG_SETMASK, &none, nullptr);
                raise(sig);
                _exit(0);
            }
            int status = 0;
            while (waitpid(pid, &status, WUNTRACED) < 0) {
            }
            if (WIFSTOPPED(status)) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                continue;
            }
            if (WIFSIGNALED(status) && WTERMSIG(status) == sig) out.push_back(sig);
        }
        return out;
    }();
    return found;
}

// Written by the test backend's close: the handler must never call it.
int close_marker_fd = -1;
void marking_close() { (void)!write(close_marker_fd, "close", 5); }
void nothing() {}
int no_input(int, const char *) { return 0; }
uint64_t no_clock() { return 0; }
void no_sleep(unsigned) {}
int colour() { return 1; }
const PlBackend marking_backend = {"marking", nothing, marking_close, nothing, no_input, no_clock,
                                   no_sleep,  nullptr, colour,        nullptr, nullptr,  nullptr};

// Starts the machine in a fresh child on the test backend and runs body
// there. No core file is left behind.
template <class Body> pid_t start_child(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        unsetenv("VESTRAL_KEYS");
        char name[] = "fatal_test";
        char *args[] = {name, nullptr};
        char **argv = args;
        int argc = 1;
        pl_start_with(&argc, &argv, &marking_backend);
        body();
        _exit(0);
    }
    return pid;
}

// The same, returning the child's wait status once it has ended.
template <class Body> int in_started_child(Body body) {
    const pid_t pid = start_child(body);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

std::string read_all(int fd) {
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
}

class Fatal : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "vestral-fatal-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void put(const std::string &name, const std::string &bytes) { std::ofstream(dir + "/" + name) << bytes; }
    std::string get(const std::string &name) {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Two tasks, A.Z71 and B.Z71, saved one after the other in a child:
    // A whole, then B (in text mode or bytes) started and written to, and
    // the child ended by `end` before B's save is closed. The child's wait
    // status.
    template <class End> int save_cut_short(int text, End end) {
        for (const std::string &name : names()) std::filesystem::remove(dir + "/" + name);
        put("A.Z71", "stare A\r\n");
        put("B.Z71", "stare B\r\n");
        const std::string a = dir + "/A.Z71", b = dir + "/B.Z71";
        return in_started_child([&] {
            FILE *first = pl_fopen_replace(a.c_str(), 1);
            FILE *second = pl_fopen_replace(b.c_str(), text);
            if (!first || !second) _exit(2);
            std::fputs("nowe A\n", first);
            if (std::fclose(first) != 0) _exit(3);
            std::fputs("nowe B\n", second);
            end(second);
            _exit(4);
        });
    }
    // A was saved, B kept its old text, and no temporary is left.
    void expect_a_saved_b_kept() {
        EXPECT_EQ("nowe A\r\n", get("A.Z71"));
        EXPECT_EQ("stare B\r\n", get("B.Z71"));
        EXPECT_EQ((std::vector<std::string>{"A.Z71", "B.Z71"}), names());
    }
};

// Two tasks saved one after the other, the signal striking while the
// second is being written: the first is saved, the second keeps its old
// bytes, and no temporary is left.
// signal(7) on Linux: the signals whose default action is Term or Core,
// and the real-time ones.
TEST(FatalSignals, EverySignalThatEndsAProcessIsInTheTable) {
    std::vector<int> expected = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
                                 SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) expected.push_back(sig);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, fatal_signals());
}

TEST_F(Fatal, ASaveCutShortBySignalLeavesTheOldFileAndNoTemporary) {
    for (int sig : fatal_signals()) {
        SCOPED_TRACE(strsignal(sig));
        const int status = save_cut_short(1, [&](FILE *second) {
            std::fflush(second);
            raise(sig);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(sig, WTERMSIG(status));
        expect_a_saved_b_kept();
    }
}

// A program that ends by exit in the middle of a save (its stream still
// open) leaves the old file and no temporary, whether what it wrote was
// flushed or still buffered, in text or byte mode; a save closed before
// that is whole.
TEST_F(Fatal, ASaveStillOpenAtExitLeavesTheOldFileAndNoTemporary) {
    for (const int text : {1, 0})
        for (const bool flushed : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "text " << text << (flushed ? ", flushed" : ", buffered"));
            const int status = save_cut_short(text, [&](FILE *second) {
                if (flushed && std::fflush(second) != 0) _exit(5);
                std::exit(0);
            });
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(0, WEXITSTATUS(status));
            expect_a_saved_b_kept();
        }
}

// The handler writes what the backend prepared and sets the saved mode on
// the terminal, and nothing else: the backend's close (curses, SDL, stdio)
// is no call for a handler that may strike inside them.
TEST_F(Fatal, TheTerminalIsGivenBackByThePreparedBytesAloneNotByTheBackend) {
    for (int sig : fatal_signals()) {
        SCOPED_TRACE(strsignal(sig));
        int master = -1, slave = -1;
        ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
        termios cooked{};
        ASSERT_EQ(0, tcgetattr(slave, &cooked));
        ASSERT_EQ(static_cast<tcflag_t>(ECHO | ICANON), cooked.c_lflag & (ECHO | ICANON));
        int marker[2];
        ASSERT_EQ(0, pipe(marker));
        close_marker_fd = marker[1];
        const int status = in_started_child([&] {
            pl_fatal_restore_set(slave, "\x1b[?1049l", 8, slave, &cooked);
            termios raw = cooked;
            cfmakeraw(&raw);
            tcsetattr(slave, TCSANOW, &raw);
            raise(sig);
            _exit(4);
        });
        close(marker[1]);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(sig, WTERMSIG(status));
        EXPECT_EQ("", read_all(marker[0]));
        close(marker[0]);
        termios back{};
        ASSERT_EQ(0, tcgetattr(slave, &back));
        EXPECT_EQ(static_cast<tcflag_t>(ECHO | ICANON), back.c_lflag & (ECHO | ICANON));
        fcntl(master, F_SETFL, O_NONBLOCK);
        EXPECT_EQ("\x1b[?1049l", read_all(master));
        close(slave);
        close(master);
    }
}

// A print job being spooled when the signal strikes: its file in TMPDIR
// goes with the process.
TEST_F(Fatal, APrintJobCutShortBySignalLeavesNoSpoolFile) {
    std::filesystem::create_directory(dir + "/bin");
    std::filesystem::create_directory(dir + "/spool");
    put("bin/lp", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir + "/bin/lp", std::filesystem::perms::owner_all);
    for (int sig : fatal_signals()) {
        SCOPED_TRACE(strsignal(sig));
        const int status = in_started_child([&] {
            unsetenv("VESTRAL_PRINTER");
            setenv("PATH", (dir + "/bin").c_str(), 1);
            setenv("TMPDIR", (dir + "/spool").c_str(), 1);
            if (!pl_printer_write("raport\r\n", 8)) _exit(2);
            if (std::filesystem::is_empty(dir + "/spool")) _exit(3);
            raise(sig);
            _exit(4);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(sig, WTERMSIG(status));
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/spool"));
    }
}

// Whether the process has ended: gone, or a zombie that nobody has reaped
// yet (its parent, the program, went before it).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t name_end = line.rfind(')');
    return name_end != std::string::npos && line.compare(name_end, 3, ") Z") == 0;
}

// A signal that strikes while the program waits for the spooler: the
// spooler, in a process group of its own that no signal to the program's
// group reaches, ends with the program, and the job's file goes. Every
// fatal signal takes the same way out: a kill, a hang-up, Ctrl+C, a broken
// pipe, a fault and a real-time signal stand for them.
TEST_F(Fatal, TheSpoolerWaitedForEndsWithTheProgram) {
    std::filesystem::create_directory(dir + "/bin");
    std::filesystem::create_directory(dir + "/spool");
    const std::string pid_file = dir + "/lp.pid";
    put("bin/lp", "#!/bin/sh\necho $$ > '" + pid_file + "'\nexec /bin/sleep 10\n");
    std::filesystem::permissions(dir + "/bin/lp", std::filesystem::perms::owner_all);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGSEGV, static_cast<int>(SIGRTMIN)}) {
        SCOPED_TRACE(strsignal(sig));
        std::filesystem::remove(pid_file);
        const pid_t program = start_child([&] {
            unsetenv("VESTRAL_PRINTER");
            setenv("PATH", (dir + "/bin").c_str(), 1);
            setenv("TMPDIR", (dir + "/spool").c_str(), 1);
            if (!pl_printer_write("raport\r\n", 8)) _exit(2);
            pl_printer_end_job();
            _exit(4);
        });
        ASSERT_GT(program, 0);  // never kill(-1)
        pid_t lp = 0;
        for (int wait = 0; wait < 1000 && lp <= 0; ++wait) {
            usleep(5000);
            lp = std::atoi(get("lp.pid").c_str());
        }
        EXPECT_GT(lp, 0);
        ASSERT_EQ(0, kill(program, sig));
        int status = 0;
        while (waitpid(program, &status, 0) < 0) {
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(sig, WTERMSIG(status));
        if (lp <= 0) continue;
        bool gone = ended(lp);
        for (int wait = 0; wait < 200 && !gone; ++wait) {
            usleep(10000);
            gone = ended(lp);
        }
        EXPECT_TRUE(gone) << "the spooler " << lp << " still runs";
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/spool"));
    }
}

// A stop (kill -TSTP) while the terminal is the program's: the terminal is
// given back, the process stops by SIGTSTP itself, as a shell expects of
// a job; continued, it has the program's own mode and the bytes that take
// it again, and the program learns that its screen is gone. Each time.
TEST_F(Fatal, AStopGivesTheTerminalBackAndContinuingTakesItAgain) {
    int master = -1, slave = -1;
    ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
    fcntl(master, F_SETFL, O_NONBLOCK);
    termios cooked{};
    ASSERT_EQ(0, tcgetattr(slave, &cooked));
    ASSERT_EQ(static_cast<tcflag_t>(ECHO | ICANON), cooked.c_lflag & (ECHO | ICANON));
    int marker[2];
    ASSERT_EQ(0, pipe(marker));
    close_marker_fd = marker[1];
    constexpr int STOPS = 2;
    const pid_t pid = start_child([&] {
        // A group of its own, whose parent (this test) stands in another
        // group of the session: the kernel stops only a group that is not
        // orphaned, whatever group the test itself was started in.
        setpgid(0, 0);
        pl_fatal_restore_set(slave, "\x1b[?1049l", 8, slave, &cooked, "\x1b[?1049h", 8);
        termios raw = cooked;
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        const unsigned before = pl_fatal_continued();
        for (int i = 0; i < STOPS; ++i) kill(getpid(), SIGTSTP);
        pl_fatal_restore_clear();
        _exit(static_cast<int>(pl_fatal_continued() - before));
    });
    const std::string give_back = "\x1b[?1049l", take = "\x1b[?1049h";
    for (int i = 0; i < STOPS; ++i) {
        SCOPED_TRACE(i);
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, WUNTRACED));
        ASSERT_TRUE(WIFSTOPPED(status)) << status;
        EXPECT_EQ(SIGTSTP, WSTOPSIG(status));
        termios now{};
        ASSERT_EQ(0, tcgetattr(slave, &now));
        EXPECT_EQ(static_cast<tcflag_t>(ECHO | ICANON), now.c_lflag & (ECHO | ICANON));
        EXPECT_EQ(i == 0 ? give_back : take + give_back, read_all(master));
        ASSERT_EQ(0, kill(pid, SIGCONT));
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    close(marker[1]);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(STOPS, WEXITSTATUS(status));
    termios left{};
    ASSERT_EQ(0, tcgetattr(slave, &left));
    EXPECT_EQ(0u, left.c_lflag & (ECHO | ICANON));
    EXPECT_EQ(take, read_all(master));
    EXPECT_EQ("", read_all(marker[0]));
    close(marker[0]);
    close(slave);
    close(master);
}

// A normal end still gives the terminal back through the backend.
TEST_F(Fatal, ANormalEndClosesTheBackend) {
    int marker[2];
    ASSERT_EQ(0, pipe(marker));
    close_marker_fd = marker[1];
    const int status = in_started_child([] { std::exit(0); });
    close(marker[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("close", read_all(marker[0]));
    close(marker[0]);
}

}  // namespace
