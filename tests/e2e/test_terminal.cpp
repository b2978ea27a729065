// A text program on a real terminal, a pseudo-terminal or tmux here: a
// terminal whose description cannot place the cursor is refused with one
// line, and so is a start with no terminal at all; input and output
// elsewhere leave the screen and the keys on the terminal; while the window
// is too small for the screen keys do nothing, and the text cursor comes
// back in an entry field.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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
    // redirected: standard input from /dev/null and standard output into
    // the file "out" of the program's folder.
    OnTerminal(const char *program, const char *term, unsigned short cols, unsigned short rows,
               bool redirected = false) {
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        const std::string exe = program_path(program);
        dir_ = make_scratch_dir("vestral-pty");
        if (dir_.empty()) return;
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
            if (redirected) {
                const int in = open("/dev/null", O_RDONLY), out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(122);
            }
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
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads what the program writes until `part` has come (true) or the
    // time is up or the program ended (false).
    bool wait_for(const std::string &part, int ms) {
        return wait_until([&](const std::string &seen) { return seen.find(part) != std::string::npos; }, ms);
    }
    // The same for any condition on everything the program wrote so far.
    template <class Done> bool wait_until(Done done, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (done(seen_)) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return done(seen_);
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
    const std::string &dir() const { return dir_; }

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

// What a program started with no terminal at all did: in a session of its
// own (no controlling terminal), input from /dev/null, output into a file.
struct Detached {
    int code = -1;  // 128 + the signal when one ended it
    std::string out, err;
};

Detached run_detached(const char *program) {
    Detached d;
    const std::string dir = make_scratch_dir("vestral-notty"), exe = program_path(program);
    if (dir.empty()) return d;
    const pid_t pid = fork();
    if (pid == 0) {
        if (setsid() < 0 || chdir(dir.c_str()) != 0) _exit(120);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(122);
        unsetenv("VESTRAL_KEYS");
        unsetenv("VESTRAL_SCREEN");
        setenv("TERM", "xterm", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // refused, it ends by exit with its log open
        alarm(20);  // a wait that nothing can end ends here
        execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
        _exit(121);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        d.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    d.out = read_file(dir + "/out");
    d.err = read_file(dir + "/err");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return d;
}

// Started from cron, a service or ssh without a terminal, a program has no
// screen to draw on and no keys to wait for: it says so in one line and
// ends at once, the launcher with the code that stops the command script.
TEST(Terminal, WithNoTerminalAtAllTheProgramSaysSoInOneLineAndEnds) {
    struct Case {
        const char *program;
        int code;
    } cases[] = {{"launcher", 69}, {"cpm_text", 1}, {"games", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        const auto start = Clock::now();
        const Detached d = run_detached(c.program);
        EXPECT_EQ(c.code, d.code) << d.err;
        EXPECT_EQ("Nie można obsłużyć terminala (program uruchomiono bez terminala).\n", d.err);
        EXPECT_EQ("", d.out);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    }
}

// Input from /dev/null and output into a file while a terminal is there:
// the screen goes to the terminal and the keys come from it; the file gets
// nothing.
TEST(Terminal, WithInputAndOutputElsewhereTheProgramStillWorksOnItsTerminal) {
    struct Case {
        const char *program, *menu;
    } cases[] = {{"launcher", "Programowanie liniowe"}, {"cpm_text", "Funkcje programu"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        OnTerminal t(c.program, "xterm", 80, 25, true);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for(c.menu, 10000)) << t.seen();
        t.type("\x1b");
        EXPECT_EQ(0, t.exit_code(10000)) << t.seen();
        EXPECT_EQ("", read_file(t.dir() + "/out"));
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

// Whether a terminal that obeyed every byte of seen shows its text cursor:
// the last private mode sequence that sets (CSI ? … 25 … h) or resets
// (… l) mode 25 decides; a terminal starts with its cursor shown.
bool cursor_shown(const std::string &seen) {
    bool shown = true;
    for (std::size_t at = seen.find("\x1b[?"); at != std::string::npos; at = seen.find("\x1b[?", at + 1)) {
        std::size_t end = at + 3;
        bool has25 = false;
        for (;;) {
            std::size_t digits = end;
            while (digits < seen.size() && std::isdigit(static_cast<unsigned char>(seen[digits]))) ++digits;
            if (seen.compare(end, digits - end, "25") == 0 && digits - end == 2) has25 = true;
            end = digits;
            if (end < seen.size() && seen[end] == ';') {
                ++end;
                continue;
            }
            break;
        }
        if (has25 && end < seen.size() && (seen[end] == 'h' || seen[end] == 'l')) shown = seen[end] == 'h';
    }
    return shown;
}

// The cursor hidden in the menus must come back in an entry field on every
// kind of terminal, also where the description's "very visible" sequence
// only stops the blinking (tmux, screen).
TEST(Terminal, TheCursorIsShownAgainInAnEntryField) {
    for (const char *term : {"tmux-256color", "screen", "xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        OnTerminal t("cpm_text", term, 80, 25);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for("Funkcje programu", 10000)) << t.seen();
        EXPECT_TRUE(t.wait_until([](const std::string &s) { return !cursor_shown(s); }, 2000))
            << "the cursor shows in the menu";
        t.type("\r");  // 1. a new task: the question, then the number of events
        ASSERT_TRUE(t.wait_for("Liczba zdarze", 10000)) << t.seen();
        const std::size_t before = t.seen().size();
        t.type("\r");
        EXPECT_TRUE(t.wait_until([&](const std::string &s) { return s.size() > before && cursor_shown(s); }, 5000))
            << "the cursor stays hidden in the field";
    }
}

// The same in a real tmux, which keeps its own picture of the pane: the
// cursor it shows in the field, and no mouse cell in the corner before the
// mouse has been anywhere.
class InTmux {
public:
    explicit InTmux(const std::string &term) {
        dir_ = make_scratch_dir("vestral-tmux");
        if (dir_.empty()) return;
        socket_ = dir_ + "/socket";
        const std::string command = "cd " + quoted(dir_) + " && exec env TERM=" + term +
                                    " ASAN_OPTIONS=detect_leaks=0 " + quoted(program_path("cpm_text"));
        started_ = tmux("-f /dev/null new-session -d -x 80 -y 25 " + quoted(command)) == 0;
    }
    ~InTmux() {
        if (started_) tmux("kill-server");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool started() const { return started_; }
    // The pane's text (escapes = true: with its colours as escapes).
    std::string capture(bool escapes) { return output(std::string("capture-pane -p") + (escapes ? " -e" : "")); }
    std::string cursor_flag() { return output("display-message -p '#{cursor_flag}'"); }
    void keys(const std::string &names) { tmux("send-keys " + names); }
    // Waits until what get() gives contains part.
    template <class Get> bool wait_for(Get get, const std::string &part, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            if (get().find(part) != std::string::npos) return true;
            usleep(50000);
        } while (Clock::now() < end);
        return false;
    }

private:
    // A word for the shell, whatever it holds ($TMPDIR names the folders).
    static std::string quoted(const std::string &word) {
        std::string q = "'";
        for (const char ch : word) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        return q + "'";
    }
    int tmux(const std::string &args) {
        return std::system(("env -u TMUX tmux -S " + quoted(socket_) + " " + args + " >/dev/null 2>&1").c_str());
    }
    std::string output(const std::string &args) {
        std::string out;
        if (FILE *p = popen(("env -u TMUX tmux -S " + quoted(socket_) + " " + args + " 2>/dev/null").c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    std::string dir_, socket_;
    bool started_ = false;
};

TEST(Terminal, InTmuxTheFieldShowsTheCursorAndNoMouseCellWaitsInTheCorner) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    for (const char *term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        InTmux t(term);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for([&] { return t.capture(false); }, "Funkcje programu", 10000)) << t.capture(false);
        // The top row's first two cells are blanks of the same colours: no
        // colour change between them.
        std::string top = t.capture(true);
        top = top.substr(0, top.find('\n'));
        std::size_t text = 0;
        while (text < top.size() && top[text] == '\x1b') text = top.find('m', text) + 1;
        EXPECT_EQ("  F1-pomoc", top.substr(text, 10)) << top;
        t.keys("Enter");
        ASSERT_TRUE(t.wait_for([&] { return t.capture(false); }, "Liczba zdarzeń", 10000)) << t.capture(false);
        t.keys("Enter");
        ASSERT_TRUE(t.wait_for([&] { return t.capture(false); }, "(max.20)  0", 10000)) << t.capture(false);
        EXPECT_TRUE(t.wait_for([&] { return t.cursor_flag(); }, "1", 3000)) << "tmux hides the cursor in the field";
    }
}

}  // namespace
