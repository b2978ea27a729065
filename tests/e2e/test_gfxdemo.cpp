// The platform's graphics in a built program: headless, where tests read the
// frame through the screen file, and in a window under SDL's offscreen
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

TEST(GraphicsDemo, WithoutADisplayTheProgramSaysSoInOneLineAndEndsWithOne) {
    RunResult r = run_program("gfxdemo", "", window("no-such-display"));
    EXPECT_EQ(1, r.exit_code);
    EXPECT_EQ(0u, r.err.rfind("Brak ekranu graficznego: nie można otworzyć okna", 0)) << r.err;
    EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
}

}  // namespace
