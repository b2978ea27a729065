// A terminal smaller than the screen: the notice says so and that Ctrl+C
// ends the program; every other key is ignored there, and Ctrl+C ends the
// program with the code and the terminal given back as Ctrl+C (or the
// program's own end, where it gives Ctrl+C none) does in a terminal large
// enough. The programs run on a pseudo-terminal the test opens itself, the
// layout of the notice is read from tmux's picture of its pane.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "harness.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kNotice[] = "Okno terminala jest za";
const char kHint[] = "Ctrl+C kończy program.";

// A command run on a pseudo-terminal of the given size, as the leader of a
// session whose controlling terminal it is. The test keeps the terminal's
// own side open, to read its mode once the command has ended. Every wait is
// bounded; whatever of the session still runs at the end is killed.
class Session {
public:
    Session(const std::vector<std::string> &command, unsigned short cols, unsigned short rows) {
        dir_ = make_scratch_dir("vestral-small");
        if (dir_.empty()) return;
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
        have_mode_ = tcgetattr(slave_, &before_) == 0;
        std::vector<char *> argv;
        for (const std::string &word : command) argv.push_back(const_cast<char *>(word.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) != 0) _exit(120);
            if (dup2(slave_, 0) < 0 || dup2(slave_, 1) < 0 || dup2(slave_, 2) < 0) _exit(122);
            close(master_);
            close(slave_);
            if (chdir(dir_.c_str()) != 0) _exit(120);
            unsetenv("VESTRAL_KEYS");
            unsetenv("VESTRAL_SCREEN");
            setenv("TERM", "xterm", 1);
            // The programs end through exit, as their Ctrl+C always has;
            // what their streams still hold then is no leak to report.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            alarm(60);
            execv(argv[0], argv.data());
            _exit(121);
        }
    }
    ~Session() {
        if (pid_ > 0 && !ended_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool started() const { return pid_ > 0 && have_mode_; }
    const std::string &dir() const { return dir_; }
    const std::string &seen() const { return seen_; }

    // Reads what the command writes until `part` has come `times` times
    // (true) or the time is up (false).
    bool wait_for(const std::string &part, int ms, int times = 1) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (count(part) >= times) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            read_some(static_cast<int>(left));
        }
    }
    void type(const std::string &keys) {
        ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size()));
    }
    // The exit code once the command has ended within ms (128 + the
    // signal when one ended it), else -1.
    int exit_code(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                while (read_some(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() >= end) return -1;
            read_some(20);
        }
    }
    // Whether the terminal's mode is again the one it had before the start.
    bool mode_as_before() const {
        termios now{};
        if (tcgetattr(slave_, &now) != 0) return false;
        return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag && now.c_lflag == before_.c_lflag &&
               now.c_cflag == before_.c_cflag;
    }

private:
    int count(const std::string &part) const {
        int n = 0;
        for (std::size_t at = seen_.find(part); at != std::string::npos; at = seen_.find(part, at + part.size())) ++n;
        return n;
    }
    bool read_some(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        seen_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    std::string dir_, seen_;
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false, have_mode_ = false;
    termios before_{};
};

// Which of two sequences comes last in text: 1 the first, 0 the second,
// -1 neither.
int last_of(const std::string &text, const std::string &on, const std::string &off) {
    const std::size_t a = text.rfind(on), b = text.rfind(off);
    if (a == std::string::npos && b == std::string::npos) return -1;
    if (b == std::string::npos) return 1;
    return a != std::string::npos && a > b ? 1 : 0;
}

// How the terminal was left: its mode, and what the last of the xterm
// sequences the programs send says of mouse reports, the alternate screen
// and the cursor.
struct GivenBack {
    bool mode = false;
    int mouse_reports = -1, alternate_screen = -1, cursor_shown = -1;
    bool operator==(const GivenBack &) const = default;
};

GivenBack given_back(const Session &s) {
    GivenBack g;
    g.mode = s.mode_as_before();
    g.mouse_reports = last_of(s.seen(), "\x1b[?1000h", "\x1b[?1000l");
    g.alternate_screen = last_of(s.seen(), "\x1b[?1049h", "\x1b[?1049l");
    g.cursor_shown = last_of(s.seen(), "\x1b[?25h", "\x1b[?25l");
    return g;
}

void PrintTo(const GivenBack &g, std::ostream *os) {
    *os << "mode as before " << g.mode << ", mouse reports " << g.mouse_reports << ", alternate screen "
        << g.alternate_screen << ", cursor shown " << g.cursor_shown;
}

// A program's end in a terminal large enough is the measure: Ctrl+C for
// the console programs, which end on it; for a text program, which gives
// Ctrl+C no meaning, leaving its main menu (Esc). At the notice in an
// 80 × 24 terminal only Ctrl+C acts, and it ends each with the same code
// and the terminal given back the same way.
TEST(SmallTerminal, CtrlCAtTheNoticeEndsTheProgramAsItsOwnEndDoes) {
    struct Case {
        const char *program, *menu, *end_keys;
        int code;
    } cases[] = {
        {"launcher", "Programowanie liniowe", "\x03", 0},
        {"games", "Wybór funkcji", "\x03", 1},
        {"cpm_text", "Funkcje programu", "\x1b", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        const std::vector<std::string> command = {program_path(c.program)};

        Session full(command, 80, 25);
        ASSERT_TRUE(full.started());
        ASSERT_TRUE(full.wait_for(c.menu, 10000)) << full.seen();
        full.type(c.end_keys);
        ASSERT_EQ(c.code, full.exit_code(10000)) << full.seen();
        const GivenBack expected = given_back(full);
        EXPECT_EQ((GivenBack{true, 0, 0, 1}), expected);

        Session small(command, 80, 24);
        ASSERT_TRUE(small.started());
        ASSERT_TRUE(small.wait_for(kNotice, 10000)) << small.seen();
        ASSERT_TRUE(small.wait_for(kHint, 2000)) << small.seen();
        small.type("\x1b");  // alone for longer than a sequence may take
        EXPECT_EQ(-1, small.exit_code(1500)) << "Esc acted behind the notice";
        small.type("q");
        EXPECT_EQ(-1, small.exit_code(1000)) << "q acted behind the notice";
        EXPECT_EQ(std::string::npos, small.seen().find(c.menu)) << "the screen was drawn in a terminal too small";
        small.type("\x03");
        EXPECT_EQ(c.code, small.exit_code(10000)) << small.seen();
        EXPECT_EQ(expected, given_back(small));
    }
}

// The command script started in a terminal too small: Ctrl+C at the
// launcher's title screen and again at its menus ends the script with 0,
// as the same keys do in a terminal large enough. The script is the copy
// the build installs, beside a folder of programs holding the launcher.
TEST(SmallTerminal, TheCommandScriptEndsOnTheLaunchersCtrlCAsInALargeTerminal) {
    const std::filesystem::path build = std::filesystem::path(program_path("launcher")).parent_path().parent_path();
    const std::string script = read_file((build / "installed" / "vestral").string());
    const std::string key = "\ninstalled_programs=";
    const std::size_t at = script.find(key);
    ASSERT_NE(std::string::npos, at) << "the installed command script is missing";
    const std::string programs = script.substr(at + key.size(), script.find('\n', at + 1) - at - key.size());
    ASSERT_FALSE(programs.empty());

    const std::string top = make_scratch_dir("vestral-script");
    ASSERT_FALSE(top.empty());
    std::error_code ec;
    std::filesystem::create_directories(top + "/bin/" + programs, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::filesystem::create_symlink(program_path("launcher"), top + "/bin/" + programs + "/launcher", ec);
    ASSERT_FALSE(ec) << ec.message();
    {
        FILE *f = std::fopen((top + "/bin/vestral").c_str(), "w");
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(script.size(), std::fwrite(script.data(), 1, script.size(), f));
        ASSERT_EQ(0, std::fclose(f));
    }

    struct Case {
        unsigned short rows;
        const char *title, *menu;  // what shows at the title screen and at the menus
        int menu_times;            // how many times it has come when the menus show
    } cases[] = {
        {25, "Wersja 1.00", "Programowanie liniowe", 1},
        {24, kNotice, kNotice, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        Session s({"/bin/sh", top + "/bin/vestral", top + "/work"}, 80, c.rows);
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_for(c.title, 10000)) << s.seen();
        s.type("\x03");
        ASSERT_TRUE(s.wait_for(c.menu, 10000, c.menu_times)) << s.seen();
        s.type("\x03");
        EXPECT_EQ(0, s.exit_code(10000)) << s.seen();
        EXPECT_EQ(std::string::npos, s.seen().find("nieznanym kodem")) << s.seen();
        EXPECT_TRUE(s.mode_as_before());
    }
    std::filesystem::remove_all(top, ec);
}

// What tmux shows in its pane: the notice's rows, blanks at the sides
// trimmed.
class Pane {
public:
    Pane(const std::string &program, int cols, int rows) {
        dir_ = make_scratch_dir("vestral-tmux");
        if (dir_.empty()) return;
        socket_ = dir_ + "/socket";
        const std::string command = "cd " + quoted(dir_) + " && exec env TERM=xterm ASAN_OPTIONS=detect_leaks=0 " +
                                    quoted(program_path(program));
        started_ = tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                        " " + quoted(command)) == 0;
    }
    ~Pane() {
        if (started_) tmux("kill-server");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool started() const { return started_; }
    std::vector<std::string> rows() {
        std::string text;
        if (FILE *p = popen(("env -u TMUX tmux -S " + quoted(socket_) + " capture-pane -p 2>/dev/null").c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
            pclose(p);
        }
        std::vector<std::string> rows = split_lines(text);
        for (std::string &row : rows) {
            const std::size_t first = row.find_first_not_of(' ');
            row = first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
        }
        return rows;
    }
    // Waits until a row is `row` whole.
    bool wait_for_row(const std::string &row, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            for (const std::string &r : rows())
                if (r == row) return true;
            usleep(50000);
        } while (Clock::now() < end);
        return false;
    }

private:
    static std::string quoted(const std::string &word) {
        std::string q = "'";
        for (const char ch : word) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        return q + "'";
    }
    int tmux(const std::string &args) {
        return std::system(("env -u TMUX tmux -S " + quoted(socket_) + " " + args + " >/dev/null 2>&1").c_str());
    }
    std::string dir_, socket_;
    bool started_ = false;
};

std::string joined(const std::vector<std::string> &rows) {
    std::string all;
    for (const std::string &r : rows) all += r + "\n";
    return all;
}

// The hint starts a row of its own under the notice, and on a narrow
// terminal it is broken between words like the notice, no row wider than
// the terminal.
TEST(SmallTerminal, TheHintHasARowOfItsOwnAndIsBrokenToTheWidth) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        int cols, rows;
        std::vector<std::string> notice;  // the rows of the notice, hint included, as they must show
    } cases[] = {
        {80, 24,
         {"Okno terminala jest za małe: potrzeba 80 × 25 znaków (jest 80 × 24). Powiększ", "okno.",
          "Ctrl+C kończy program."}},
        {16, 10,
         {"Okno terminala", "jest za małe:", "potrzeba 80 × 25", "znaków (jest", "16 × 10).", "Powiększ okno.",
          "Ctrl+C kończy", "program."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cols);
        Pane pane("cpm_text", c.cols, c.rows);
        ASSERT_TRUE(pane.started());
        ASSERT_TRUE(pane.wait_for_row(c.notice.back(), 10000)) << joined(pane.rows());
        std::vector<std::string> shown;
        for (const std::string &r : pane.rows())
            if (!r.empty()) shown.push_back(r);
        EXPECT_EQ(c.notice, shown) << joined(shown);
    }
}

}  // namespace
