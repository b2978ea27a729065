// Common ground of the graphic kit's tests: a backend whose input arrives
// at moments of a virtual clock, and the kit as a program has it after
// start-up (the screen open, the layout computed, no mouse unless a test
// asks for one).
//
// Each scripted step is due at a moment of the clock; whenever the program
// polls for input at most one due step runs. Steps also run while the
// program sleeps (the 350 ms double-click wait, the 400 ms keypad press),
// as a real mouse's presses arrive during those waits; by default a step
// comes a second after the one before, so no sleep swallows it by chance.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "gmouse.h"
#include "gr_frame.h"
#include "graphickit.h"
#include "platform.h"

namespace gscript {

struct Step {
    uint64_t due;
    std::function<void()> run;
};

inline uint64_t clock_now = 0;
inline uint64_t last_step = 0;
inline std::deque<Step> steps;
inline std::vector<unsigned> beeps;  // Hz, in order
inline std::string console;

inline void nothing() {}
inline bool run_due(uint64_t until) {
    if (steps.empty() || steps.front().due > until) return false;
    Step s = steps.front();
    steps.pop_front();
    if (s.due > clock_now) clock_now = s.due;
    last_step = clock_now;
    s.run();
    return true;
}
inline int pump(int timeout_ms, const char *what) {
    if (run_due(clock_now)) return 1;
    if (timeout_ms > 0) clock_now += static_cast<unsigned>(timeout_ms);
    if (run_due(clock_now)) return 1;
    if (steps.empty() && clock_now - last_step > 3600ull * 1000) {
        std::fprintf(stderr, "script exhausted while waiting for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    return 0;
}
inline uint64_t clock() { return clock_now; }
inline void sleep(unsigned ms) {
    const uint64_t end = clock_now + ms;
    while (run_due(end)) {
    }
    clock_now = end;
}
inline void beep(unsigned hz, unsigned) { beeps.push_back(hz); }
inline int colour() { return 1; }
inline void console_write(const char *bytes, std::size_t n) {
    console.append(bytes, n);
    std::fwrite(bytes, 1, n, stderr);  // death tests read what a dying program said
}

inline const PlBackend backend = {"gscript", nothing, nothing, nothing, pump,    clock,
                                  sleep,     beep,    colour,  console_write, nullptr, nullptr};

inline void use() {
    steps.clear();
    beeps.clear();
    console.clear();
    clock_now = last_step = 0;
    pl_use_backend(&backend);
}

constexpr uint64_t GAP = 1000;

// A step `delay` ms after the previous one (or after now).
inline void then(std::function<void()> run, uint64_t delay = GAP) {
    const uint64_t base = steps.empty() ? clock_now : steps.back().due;
    steps.push_back({base + delay, std::move(run)});
}
inline void key(uint16_t word, uint64_t delay = GAP) {
    then([word] { pl_input_key(word); }, delay);
}
inline void text(const char *chars) {
    for (const char *p = chars; *p; ++p) key(pl_key_word_for_char(static_cast<unsigned char>(*p)));
}
// A press (or `clicks` presses) of button 0 left / 1 right at kit pixel (x, y).
inline void click_now(int x, int y, int button = 0, int clicks = 1) {
    pl_input_mouse_move(x, PL_GR_HEIGHT - 1 - y);
    for (int i = 0; i < clicks; ++i) {
        pl_input_mouse_button(button, 1);
        pl_input_mouse_button(button, 0);
    }
}
inline void click(int x, int y, int button = 0, int clicks = 1, uint64_t delay = GAP) {
    then([=] { click_now(x, y, button, clicks); }, delay);
}

}  // namespace gscript

inline unsigned hz(unsigned divisor) { return 1193180 / divisor; }

// The strings the screen still shows, as "x,y:text".
inline std::vector<std::string> strings_shown() {
    std::vector<std::string> out;
    for (const PlGrString &s : pl_gr_strings()) out.push_back(std::to_string(s.x) + "," + std::to_string(s.y) + ":" + s.text);
    return out;
}
inline bool shows(const std::string &entry) {
    for (const std::string &s : strings_shown())
        if (s == entry) return true;
    return false;
}

// A pattern of all sixteen colours, so that any area written back wrongly
// changes the frame's hash.
inline void fill_pattern() {
    for (int y = 0; y < PL_GR_HEIGHT; y += 8)
        for (int x = 0; x < PL_GR_WIDTH; x += 8) pl_gr_fill_box(x, y, x + 7, y + 7, (x / 8 * 7 + y / 8 * 3) % 16);
}

class GkTest : public ::testing::Test {
protected:
    void SetUp() override {
        gscript::use();
        pl_input_clear();
        for (int b = 0; b < 3; ++b) pl_input_mouse_button(b, 0);
        pl_input_mouse_available(0);
        open();
    }
    void TearDown() override {
        gk_keypad_close();
        while (g_window_count > 0) gk_pop_window();
        pl_gr_close();
        pl_use_backend(nullptr);
    }
    void open() {
        gk_open_screen();
        gk_init_layout();
        g_help_context = GK_HELP_NONE;
        g_help_box = {8, 464, 87, 479};
        g_last_key = -1;
        g_mouse_event = 0;
        g_field_end_key = 0;
    }
    // A mouse as the start-up leaves it.
    void with_mouse() {
        pl_input_mouse_available(1);
        gk_open_screen();
        ASSERT_EQ(1, g_mouse_present);
    }
};
