// A text program on a real terminal, a pseudo-terminal or tmux here: a
// terminal whose description cannot place the cursor is refused with one
// line, and so is a start with no terminal at all; input and output
// elsewhere leave the screen and the keys on the terminal; while the window
// is too small for the screen keys do nothing, and the text cursor comes
// back in an entry field.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"
#include "terminal_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefusedInOneLine) {
    for (const char *term : {"dumb"}) {
        PtySession t({program_path("kitdemo")}, {.cols = 80, .rows = 25, .term = term});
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
        PtySession t({program_path(c.program)}, {.cols = 80, .rows = 25, .term = "xterm", .redirected = true});
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for(c.menu, 10000)) << t.seen();
        t.type("\x1b");
        EXPECT_EQ(0, t.exit_code(10000)) << t.seen();
        EXPECT_EQ("", read_file(t.dir() + "/out"));
    }
}

TEST(Terminal, KeysDoNothingWhileTheWindowIsTooSmall) {
    PtySession t({program_path("kitdemo")}, {.cols = 40, .rows = 12, .term = "xterm"});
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
        PtySession t({program_path("cpm_text")}, {.cols = 80, .rows = 25, .term = term});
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
TEST(Terminal, InTmuxTheFieldShowsTheCursorAndNoMouseCellWaitsInTheCorner) {
    if (!TmuxPane::installed()) GTEST_SKIP() << "tmux is not installed";
    for (const char *term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        TmuxPane t("cpm_text", term, 80, 25);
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
