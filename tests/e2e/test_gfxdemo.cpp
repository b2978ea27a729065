// The platform's graphics in a built program: headless, where tests read the
// frame through the screen file, and in a window under SDL's offscreen
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// The PNG signature, the first 8 bytes of every PNG file.
bool is_png(const std::string &path) { return read_file(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

TEST(GraphicsDemo, ClicksAndTheFrameAreReadableFromTheScreenFile) {
    RunResult r = run_program("gfxdemo", "gclick 100 120\ngdclick 200 60\ngmove 7 8\nsnap clicks\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile s = r.snap("clicks");
    ASSERT_TRUE(s.graphics.present) << r.err;
    EXPECT_EQ(18, s.graphics.mode);
    EXPECT_EQ(16u, s.graphics.frame.size());
    EXPECT_EQ(7, s.graphics.pointer_x);
    EXPECT_EQ(8, s.graphics.pointer_y);
    EXPECT_EQ(1, s.graphics.mouse_present);
    EXPECT_EQ(1, s.graphics.mouse_visible);
    // The demonstration writes beside each click, 6 pixels right and 2 up.
    const GraphicString *single = s.graphics.find("100,120");
    ASSERT_NE(nullptr, single);
    EXPECT_EQ(106, single->x);
    EXPECT_EQ(122, single->y);
    EXPECT_EQ(0, single->colour);
    const GraphicString *twice = s.graphics.find("podwójne");
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(206, twice->x);
    EXPECT_FALSE(s.graphics.shows("200,60"));  // a double click is one event
    EXPECT_TRUE(s.graphics.find("Grafika: linie", false));
    EXPECT_TRUE(is_png(s.png)) << s.png;

    // After the return to text mode the last frame stays described, and
    // what the program wrote on the console before and after is kept.
    EXPECT_EQ(3, r.screen.graphics.mode);
    EXPECT_EQ(s.graphics.frame, r.screen.graphics.frame);
    EXPECT_EQ("Demonstracja grafiki\nKoniec demonstracji\n", r.screen.console);
    EXPECT_TRUE(is_png(r.screen.png));
}

TEST(GraphicsDemo, ARightClickEndsLikeEsc) {
    RunResult r = run_program("gfxdemo", "grclick 300 300\n");
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("", r.err);
}

TEST(GraphicsDemo, ScriptExhaustedWhileWaitingEndsWith97) {
    RunResult r = run_program("gfxdemo", "gclick 10 10\n");
    EXPECT_EQ(97, r.exit_code);
    EXPECT_NE(std::string::npos, r.err.find("key script exhausted")) << r.err;
    EXPECT_TRUE(r.screen.graphics.find("10,10"));
}

RunOptions window(const char *driver) {
    RunOptions o;
    o.env = {{"VESTRAL_KEYS", ""},  // no script: the window backend
             {"SDL_VIDEODRIVER", driver},
             {"SDL_AUDIODRIVER", "dummy"},
             // GL drivers leak on unloading; the sanitizer would count it
             {"SDL_RENDER_DRIVER", "software"},
             {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
    return o;
}

TEST(GraphicsDemo, TheWindowBackendRunsOffscreen) {
    RunOptions o = window("offscreen");
    o.args = {"/n"};
    RunResult r = run_program("gfxdemo", "", o);
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("", r.err);
}

// SDL's reason for the failure names the driver asked for, so a driver's
// name of any length shows how the reason is broken into lines.
TEST(GraphicsDemo, WithoutADisplayTheProgramSaysSoInLinesOfAtMost80ColumnsAndEndsWithOne) {
    const std::string spaced = "żaden z wyświetlaczy tej sesji nie został znaleziony ani udostępniony przez "
                               "serwer okien, więc okna nie ma gdzie pokazać";
    const std::string unbroken(130, 'x');
    struct Case {
        std::string driver;
        bool broken_at_blanks;  // else the one long word is cut at the 80th column
    } cases[] = {{"no-such-display", true}, {spaced, true}, {unbroken, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.driver);
        RunResult r = run_program("gfxdemo", "", window(c.driver.c_str()));
        EXPECT_EQ(1, r.exit_code);
        const std::vector<std::string> lines = split_lines(r.err);
        ASSERT_GE(lines.size(), 2u) << r.err;
        EXPECT_EQ("Brak ekranu graficznego: nie można otworzyć okna", lines[0]);
        std::string reason;
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_LE(utf8_columns(lines[i]), 80) << lines[i];
            EXPECT_FALSE(lines[i].empty());
            if (i > 1 && c.broken_at_blanks) reason += ' ';
            reason += lines[i];
        }
        // Joined again the lines give the reason whole: no word was split
        // and no letter lost.
        EXPECT_EQ(0u, reason.rfind("(" + c.driver, 0)) << r.err;
        EXPECT_EQ(").", reason.substr(reason.size() - 2)) << r.err;
        if (c.driver == spaced) {
            EXPECT_GE(lines.size(), 3u);  // longer than one line of 80
        }
        if (!c.broken_at_blanks) {
            EXPECT_EQ(80, utf8_columns(lines[1]));
        }
    }
}

}  // namespace
