// A backend for the kit's tests whose input arrives when the test says: each
// step is due at a moment of a virtual clock, and every time the program
// asks for input at most one due step runs. So a press and its release, or
// a click and the next one, reach the program in separate polls, as they do
// from a real mouse.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

#include "backend.h"
#include "platform.h"

namespace script {

struct Step {
    uint64_t due;
    std::function<void()> run;
};

inline uint64_t clock_now = 0;
inline unsigned idle_ms = 0;  // 0: an idle wait lasts its timeout
inline std::deque<Step> steps;
inline uint64_t last_step = 0;  // when the last step ran
inline int beeps = 0;
// Under use_blocking: the pump sleeps as a terminal's does, until the next
// step is due or its timeout ends, and counts its calls; -1 waits for the step.
inline bool blocking = false;
inline long pumps = 0;
inline long pumps_limit = 100000;  // more means a wait that spins

inline void nothing() {}
inline int pump_blocking(int timeout_ms, const char *what) {
    if (++pumps > pumps_limit) {
        std::fprintf(stderr, "spinning while waiting for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    uint64_t wake = timeout_ms < 0 ? UINT64_MAX : clock_now + static_cast<unsigned>(timeout_ms);
    if (!steps.empty() && steps.front().due < wake) wake = steps.front().due > clock_now ? steps.front().due : clock_now;
    if (wake == UINT64_MAX) {
        std::fprintf(stderr, "blocked for ever while waiting for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    clock_now = wake;
    if (steps.empty() || steps.front().due > clock_now) return 0;
    Step s = steps.front();
    steps.pop_front();
    last_step = clock_now;
    s.run();
    return 1;
}
inline int pump(int timeout_ms, const char *what) {
    if (blocking) return pump_blocking(timeout_ms, what);
    if (timeout_ms > 0) clock_now += idle_ms ? idle_ms : static_cast<unsigned>(timeout_ms);
    if (!steps.empty() && steps.front().due <= clock_now) {
        Step s = steps.front();
        steps.pop_front();
        last_step = clock_now;
        s.run();
        return 1;
    }
    // Longer than any wait of the kit (9999 s): nothing more will come.
    if (steps.empty() && clock_now - last_step > 3ull * 3600 * 1000) {
        std::fprintf(stderr, "script exhausted while waiting for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    return 0;
}
inline uint64_t clock() { return clock_now; }
inline void sleep(unsigned ms) { clock_now += ms; }
inline void beep(unsigned, unsigned) { ++beeps; }
inline int colour() { return 1; }

inline const PlBackend backend = {"script", nothing, nothing, nothing, pump, clock, sleep, beep, colour, nullptr, nullptr, nullptr};

// Installs the backend with an empty script and the clock at `start`.
inline void use(uint64_t start = 0) {
    steps.clear();
    clock_now = start;
    last_step = start;
    idle_ms = 0;
    beeps = 0;
    blocking = false;
    pumps = 0;
    pl_use_backend(&backend);
}

// The same with a pump that blocks, as a terminal's does.
inline void use_blocking(uint64_t start = 0) {
    use(start);
    blocking = true;
    pl_use_backend(&backend, 1);
}

// A step due `delay` ms after the previous one (or after now).
inline void then(std::function<void()> run, uint64_t delay = 0) {
    uint64_t base = steps.empty() ? clock_now : steps.back().due;
    steps.push_back({base + delay, std::move(run)});
}
inline void at(uint64_t due, std::function<void()> run) { steps.push_back({due, std::move(run)}); }

inline void key(uint16_t word, uint64_t delay = 0) {
    then([word] { pl_input_key(word); }, delay);
}
inline void move(int col, int row) {
    then([col, row] { pl_input_mouse_move(col * 8, row * 8); });
}
inline void press(int button, uint64_t delay = 0) {
    then([button] { pl_input_mouse_button(button, 1); }, delay);
}
inline void release(int button, uint64_t delay = 0) {
    then([button] { pl_input_mouse_button(button, 0); }, delay);
}
// Press and release at once: the driver keeps the press for the next query.
inline void click_now(int col, int row, int button = 0) {
    pl_input_mouse_move(col * 8, row * 8);
    pl_input_mouse_button(button, 1);
    pl_input_mouse_button(button, 0);
}
inline void click(int col, int row, int button = 0, uint64_t delay = 0) {
    then([col, row, button] { click_now(col, row, button); }, delay);
}

}  // namespace script
