// A terminal smaller than the screen: the notice says so and that Ctrl+C
// ends the program; every other key is ignored there, and Ctrl+C ends the
// program with the code and the terminal given back as Ctrl+C (or the
// program's own end, where it gives Ctrl+C none) does in a terminal large
// enough. The programs run on a pseudo-terminal the test opens itself, the
// layout of the notice is read from tmux's picture of its pane.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "terminal_harness.h"

namespace {

const char kNotice[] = "Okno terminala jest za";
const char kHint[] = "Ctrl+C kończy program.";

// A command on a pseudo-terminal of the given size, as the leader of a
// session whose controlling terminal it is; the test keeps the terminal's
// own side open, to read its mode once the command has ended.
PtyOptions session(unsigned short cols, unsigned short rows) {
    return {.cols = cols, .rows = rows, .term = "xterm", .hold_terminal = true, .alarm_seconds = 60};
}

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

GivenBack given_back(const PtySession &s) {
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

        PtySession full(command, session(80, 25));
        ASSERT_TRUE(full.started());
        ASSERT_TRUE(full.wait_for(c.menu, 10000)) << full.seen();
        full.type(c.end_keys);
        ASSERT_EQ(c.code, full.exit_code(10000)) << full.seen();
        const GivenBack expected = given_back(full);
        EXPECT_EQ((GivenBack{true, 0, 0, 1}), expected);

        PtySession small(command, session(80, 24));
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
        PtySession s({"/bin/sh", top + "/bin/vestral", top + "/work"}, session(80, c.rows));
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_for(c.title, 10000)) << s.seen();
        s.type("\x03");
        ASSERT_TRUE(s.wait_for_times(c.menu, c.menu_times, 10000)) << s.seen();
        s.type("\x03");
        EXPECT_EQ(0, s.exit_code(10000)) << s.seen();
        EXPECT_EQ(std::string::npos, s.seen().find("nieznanym kodem")) << s.seen();
        EXPECT_TRUE(s.mode_as_before());
    }
    std::filesystem::remove_all(top, ec);
}

std::string joined(const std::vector<std::string> &rows) {
    std::string all;
    for (const std::string &r : rows) all += r + "\n";
    return all;
}

// The hint starts a row of its own under the notice, and on a narrow
// terminal it is broken between words like the notice, no row wider than
// the terminal.
TEST(SmallTerminal, TheHintHasARowOfItsOwnAndIsBrokenToTheWidth) {
    if (!TmuxPane::installed()) GTEST_SKIP() << "tmux is not installed";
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
        TmuxPane pane("cpm_text", "xterm", c.cols, c.rows);
        ASSERT_TRUE(pane.started());
        ASSERT_TRUE(pane.wait_for_row(c.notice.back(), 10000)) << joined(pane.rows());
        std::vector<std::string> shown;
        for (const std::string &r : pane.rows())
            if (!r.empty()) shown.push_back(r);
        EXPECT_EQ(c.notice, shown) << joined(shown);
    }
}

}  // namespace
