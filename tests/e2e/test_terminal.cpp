// A text program on a real terminal, a pseudo-terminal here: a terminal
// whose description cannot place the cursor is refused with one line, and
// while the window is too small for the screen, keys do nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include "harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// A program run on a pseudo-terminal of the given size; every wait is
// bounded, and the program is killed at the end if it still runs.
class OnTerminal {
public:
    OnTerminal(const char *program, const char *term, unsigned short cols, unsigned short rows) {
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        const std::string exe = program_path(program);
        char dir[] = "/tmp/vestral-pty-XXXXXX";
        if (!mkdtemp(dir)) return;
        dir_ = dir;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(120);
            unsetenv("VESTRAL_KEYS");
            unsetenv("VESTRAL_SCREEN");
            setenv("TERM", term, 1);
            // Refused, the program ends through exit(1) with its log "error"
            // still open, as every fatal end of the text programs does; the
            // stream's buffer is no leak to report over the terminal.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            alarm(30);
            execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
            _exit(121);
        }
    }
    ~OnTerminal() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads what the program writes until `part` has come (true) or the
    // time is up or the program ended (false).
    bool wait_for(const std::string &part, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (seen_.find(part) != std::string::npos) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return seen_.find(part) != std::string::npos;
            seen_.append(buf, static_cast<size_t>(n));
        }
    }
    void type(const std::string &keys) { ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size())); }
    void resize(unsigned short cols, unsigned short rows) {
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        ASSERT_EQ(0, ioctl(master_, TIOCSWINSZ, &ws));  // the program gets SIGWINCH
    }
    // The exit code once the program has ended within ms, else -1.
    int exit_code(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            drain();
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(20000);
        } while (Clock::now() < end);
        return -1;
    }
    const std::string &seen() const { return seen_; }

private:
    // Keeps the terminal's buffer from filling up while the program ends.
    void drain() {
        char buf[4096];
        pollfd p{master_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0) {
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            seen_.append(buf, static_cast<size_t>(n));
        }
    }
    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    std::string dir_, seen_;
};

TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefusedInOneLine) {
    for (const char *term : {"dumb"}) {
        OnTerminal t("kitdemo", term, 80, 25);
        ASSERT_TRUE(t.started());
        EXPECT_EQ(1, t.exit_code(10000)) << t.seen();
        const std::string line = std::string("Nie można obsłużyć terminala (TERM=") + term + ").";
        EXPECT_NE(std::string::npos, t.seen().find(line)) << t.seen();
        // Nothing was drawn: the line is all the terminal got, with its end.
        EXPECT_LE(t.seen().size(), line.size() + 2) << t.seen();
    }
}

TEST(Terminal, KeysDoNothingWhileTheWindowIsTooSmall) {
    OnTerminal t("kitdemo", "xterm", 40, 12);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("Okno terminala jest za", 10000)) << t.seen();
    // Esc would end the program from its main menu, which the student has
    // not seen; so would Enter on the menu's last item after a few moves.
    t.type("\x1b");
    EXPECT_EQ(-1, t.exit_code(1500)) << "Esc acted behind the notice";
    t.type("0\r");
    EXPECT_EQ(-1, t.exit_code(1000)) << "0 and Enter acted behind the notice";
    // Large enough, the menu shows and keys act again.
    t.resize(80, 25);
    ASSERT_TRUE(t.wait_for("Funkcje programu", 10000)) << t.seen();
    t.type("\x1b");
    EXPECT_EQ(0, t.exit_code(10000));
}

}  // namespace
