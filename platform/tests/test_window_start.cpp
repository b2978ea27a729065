// How the window backend starts: the display SDL finds, the renderer it
// draws with, and what the student's terminal sees when there is no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <SDL.h>

#include "backend.h"
#include "graphics.h"

namespace {

// No display of any kind: no X server, no Wayland compositor and no driver
// named. Without XDG_RUNTIME_DIR the Wayland client library's probe
// complains on stderr, as it does in an SSH session.
void without_a_display() {
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "VESTRAL_KEYS"})
        unsetenv(name);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Whether a GL library (the dispatch libraries or a Mesa driver) is loaded.
bool gl_loaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::string file = line.substr(line.rfind('/') + 1);
        if (file.rfind("libGL", 0) == 0 || file.rfind("libEGL", 0) == 0 || file.find("_dri.so") != std::string::npos)
            return true;
    }
    return false;
}

const char *renderer_name() {
    static SDL_RendererInfo info;
    info = {};
    SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(1)), &info);
    return info.name ? info.name : "none";
}

// In a child process: opens the graphics mode and says on which driver and
// renderer it draws, and whether a GL stack came with it. _Exit: a GL
// driver leaks on unloading and would fail the run at the leak check.
[[noreturn]] void open_and_tell() {
    pl_use_backend(&pl_window_backend);
    pl_gr_open();
    std::fprintf(stderr, "open: %s, %s, %s\n", SDL_GetCurrentVideoDriver(), renderer_name(),
                 gl_loaded() ? "GL" : "no GL");
    std::fflush(stderr);
    std::_Exit(0);
}

constexpr const char *kNoDisplay = "^Brak ekranu graficznego: nie można otworzyć okna\n\\([^\n]*\\)\\.\n$";

struct StartCase {
    const char *videodriver;  // SDL_VIDEODRIVER; nullptr: unset
    const char *render_driver, *acceleration;  // the student's SDL settings; nullptr: unset
    int exit_code;
    const char *said;  // what stderr holds, all of it (a regular expression)
};

TEST(WindowStartDeathTest, ADriverThatShowsNothingServesOnlyWhenNamedAndTheStudentsSettingsWin) {
    const StartCase cases[] = {
        // SDL falls back on its offscreen driver: that is no display.
        {nullptr, nullptr, nullptr, 1, kNoDisplay},
        // Set but empty names nothing: SDL falls back as when unset.
        {"", nullptr, nullptr, 1, kNoDisplay},
        // Neither driver works: SDL's own failure.
        {"x11,wayland", nullptr, nullptr, 1, kNoDisplay},
        {"offscreen", nullptr, nullptr, 0, "^open: offscreen, software, no GL\n$"},
        // SDL takes a list, and the names in any case.
        {"x11,OFFSCREEN", nullptr, nullptr, 0, "^open: offscreen, software, no GL\n$"},
        // The student's own choices: a GL renderer, or the software one
        // drawing through a GL framebuffer.
        {"offscreen", "opengl", nullptr, 0, "^open: offscreen, opengl, GL\n$"},
        {"offscreen", nullptr, "1", 0, "^open: offscreen, software, GL\n$"},
        {"offscreen", "software", "0", 0, "^open: offscreen, software, no GL\n$"},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(std::string(c.videodriver ? c.videodriver : "(unset)") + " " +
                     (c.render_driver ? c.render_driver : "-") + " " + (c.acceleration ? c.acceleration : "-"));
        EXPECT_EXIT(
            {
                without_a_display();
                if (c.videodriver) setenv("SDL_VIDEODRIVER", c.videodriver, 1);
                unsetenv("SDL_RENDER_DRIVER");
                unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
                if (c.render_driver) setenv("SDL_RENDER_DRIVER", c.render_driver, 1);
                if (c.acceleration) setenv("SDL_FRAMEBUFFER_ACCELERATION", c.acceleration, 1);
                open_and_tell();
            },
            ::testing::ExitedWithCode(c.exit_code), c.said);
    }
}

}  // namespace
