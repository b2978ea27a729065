// The window backend under SDL's offscreen driver: no display needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "backend.h"
#include "clock.h"
#include "gmouse.h"
#include "gr_frame.h"
#include "graphics.h"
#include "input.h"
#include "keyboard.h"
#include "mouse.h"
#include "platform.h"

namespace {

void push_key(SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void push_text(const char *utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void push_button(int x, int y, uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// GL drivers, which SDL loads for a window's renderer, leak on unloading;
// the software renderer loads none.
void software_only() {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        software_only();
        pl_use_backend(&pl_window_backend);
        pl_input_mouse_available(1);
        pl_gr_open();
        ASSERT_EQ(1, pl_gmouse_reset());
    }
    void TearDown() override {
        pl_gr_close();
        pl_input_clear();
        pl_input_mouse_forget();
        pl_window_backend.close();
        pl_use_backend(nullptr);
    }
};

TEST_F(Window, KeysTextAndClicksReachTheMachine) {
    push_key(SDLK_F1, 0);
    push_key(SDLK_a, 0);  // arrives as the text below, not twice
    push_text("ą");
    push_button(10, 20, SDL_BUTTON_LEFT, true);
    push_button(10, 20, SDL_BUTTON_LEFT, false);
    push_button(600, 400, SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(pl_key::F1, pl_key_read());
    EXPECT_EQ(0x0086, pl_key_read());
    PlGmousePress p{};
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ(PL_GMOUSE_LEFT, p.button);
    EXPECT_EQ(10, p.x);
    EXPECT_EQ(459, p.y);  // window rows run down, the kit's up
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ(PL_GMOUSE_RIGHT, p.button);
    EXPECT_EQ(79, p.y);
}

TEST_F(Window, ASecondPressDuringAPauseIsCounted) {
    push_button(50, 50, SDL_BUTTON_LEFT, true);
    push_button(50, 50, SDL_BUTTON_LEFT, false);
    PlGmousePress p{};
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    push_button(50, 50, SDL_BUTTON_LEFT, true);
    pl_sleep_ms(5);
    EXPECT_EQ(2, pl_gmouse_press_count(PL_GMOUSE_LEFT));
}

int threads() {
    int n = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory();
    return n;
}

TEST_F(Window, TheSoundDeviceIsOpenOnlyWhileATonePlays) {
    // An open device has a thread of its own that wakes for every buffer,
    // even a silent one: an idle program must not keep it.
    const int before = threads();
    pl_beep(1193180 / 440, 10);
    EXPECT_EQ(before + 1, threads());
    pl_sleep_ms(300);  // the tone, and the quarter of a second its buffers may still need
    EXPECT_EQ(before, threads());
}

// The graphics mode's end shuts down all SDL runs, the sound a beep
// started included: the program's exit has nothing left to do with it.
TEST_F(Window, ClosingTheGraphicsLeavesNothingOfSdlRunning) {
    pl_beep(1193180 / 440, 10);
    pl_gr_close();
    EXPECT_EQ(0u, SDL_WasInit(0));
}

TEST_F(Window, TheWindowShowsTheFrameInVgaColoursWithThePointerOverIt) {
    pl_gr_fill_box(0, 0, 639, 479, PL_GR_BLUE);
    pl_gr_fill_box(0, 479, 0, 479, PL_GR_YELLOW);  // the top-left pixel
    pl_gmouse_set_pos(100, 379);                     // driver row 100
    pl_gmouse_show();
    pl_window_backend.present();
    SDL_Window *win = SDL_GetWindowFromID(1);
    ASSERT_NE(nullptr, win);
    SDL_Renderer *ren = SDL_GetRenderer(win);
    ASSERT_NE(nullptr, ren);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    int scale = w / 640;
    ASSERT_GE(scale, 1);
    EXPECT_EQ(480 * scale, h);
    auto at = [&](int x, int y) {
        uint32_t px = 0;
        SDL_Rect r{x * scale, y * scale, 1, 1};
        SDL_RenderReadPixels(ren, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    EXPECT_EQ(0xFFFF55u, at(0, 0));
    EXPECT_EQ(0x0000AAu, at(639, 479));
    // The arrow's tip and outline are black, its inside white; the frame
    // underneath is untouched.
    EXPECT_EQ(0x000000u, at(100, 100));
    EXPECT_EQ(0xFFFFFFu, at(101, 105));
    EXPECT_EQ(PL_GR_BLUE, pl_gr_pixel(100, 379));
    pl_gmouse_hide();
    pl_window_backend.present();
    EXPECT_EQ(0x0000AAu, at(100, 100));
}

void end_with_three() {
    std::fputs("the program's own end\n", stderr);
    std::exit(3);
}

// The close button is the student's deliberate end: the program's handler
// ends it its own way; without one the program ends with 0.
TEST(WindowDeathTest, ClosingTheWindowEndsTheProgramAsItsHandlerSays) {
    struct Case {
        void (*handler)();
        int code;
        const char *said;
    } cases[] = {{end_with_three, 3, "^the program's own end\n$"}, {nullptr, 0, "^$"}};
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", "offscreen", 1);
                software_only();
                pl_use_backend(&pl_window_backend);
                pl_set_close_request_handler(c.handler);
                pl_gr_open();
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                pl_key_read();
                std::exit(9);
            },
            ::testing::ExitedWithCode(c.code), c.said);
    }
}

void say_keys_waiting() {
    std::fprintf(stderr, "keys %d\n", pl_input_keys_waiting());
    std::exit(3);
}

// The close button ends the wait that was running, a key read or a pause,
// once the pump is over: the key before it has reached the machine, the
// one after it never does.
TEST(WindowDeathTest, TheCloseButtonEndsTheWaitWithNothingAfterIt) {
    for (const bool pause : {false, true}) {
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", "offscreen", 1);
                software_only();
                pl_use_backend(&pl_window_backend);
                pl_set_close_request_handler(say_keys_waiting);
                pl_gr_open();
                push_key(SDLK_F1, 0);
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                push_key(SDLK_F2, 0);
                if (pause) pl_sleep_ms(50);
                else pl_key_read();
                std::exit(9);
            },
            ::testing::ExitedWithCode(3), "^keys 1\n$")
            << (pause ? "in a pause" : "in a key read");
    }
}

// Starts a graphic program's machine with VESTRAL_NOMOUSE set, offers it a
// mouse move, a click and a key, and tells what reached it.
[[noreturn]] void run_without_mouse() {
    setenv("VESTRAL_NOMOUSE", "1", 1);
    unsetenv("VESTRAL_KEYS");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    software_only();
    char name[] = "gtest";
    char *args[] = {name, nullptr};
    int argc = 1;
    char **argv = args;
    pl_start_graphic(&argc, &argv);
    pl_gr_open();
    const int mouse = pl_gmouse_reset();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    SDL_PushEvent(&move);
    push_button(10, 20, SDL_BUTTON_LEFT, true);
    push_button(10, 20, SDL_BUTTON_LEFT, false);
    push_key(SDLK_F1, 0);
    const uint16_t key = pl_key_read();
    int x = 0, y = 0;
    pl_gmouse_position(&x, &y);
    std::fprintf(stderr, "mouse %d key %04x presses %d at %d,%d\n", mouse, key, pl_gmouse_queued(), x, y);
    std::exit(0);
}

// In a child process: the machine starts only once. The pointer stays where
// the reset put it, driver row 240 of 480 (kit row 479 - 240).
TEST(WindowDeathTest, WithoutAMouseTheWindowTakesOnlyKeys) {
    EXPECT_EXIT(run_without_mouse(), ::testing::ExitedWithCode(0), "^mouse 0 key 3b00 presses 0 at 320,239\n$");
}

TEST(WindowDeathTest, WithoutADisplayTheProgramSaysSoAndEndsWithOne) {
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "nothing-here", 1);
            pl_use_backend(&pl_window_backend);
            pl_gr_open();
        },
        ::testing::ExitedWithCode(1), "^Brak ekranu graficznego: nie można otworzyć okna\n\\(.*\\)\\.\n$");
}

}  // namespace
