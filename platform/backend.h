// What a backend supplies to the platform. One table of functions, chosen
// at start; no backend code is called from anywhere else.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlBackend {
    const char *name;
    // Shows the screen (called once by pl_screen_open).
    void (*open)();
    // Gives the terminal back at a normal end (exit and its handlers); must
    // be safe to call twice. A fatal signal does not call it (fatal.h).
    void (*close)();
    // Draws what changed in the screen model.
    void (*present)();
    // Waits up to timeout_ms for input and delivers it through pl_input_*;
    // -1 (given only to a backend that blocks, see pl_use_backend) waits
    // until input arrives. Returns 1 when anything arrived. `what` says what
    // the program waits for (for the headless backend's message).
    int (*pump)(int timeout_ms, const char *what);
    uint64_t (*clock_ms)();
    void (*sleep_ms)(unsigned ms);
    void (*beep)(unsigned hz, unsigned ms);
    // Colour capability of the display (0 selects the monochrome mode 7).
    int (*has_colour)();
    // Output on the plain console (before the screen opens, after it closes).
    void (*console_write)(const char *bytes, std::size_t n);
    // The graphics mode starts and ends (optional: a backend without them
    // keeps the frame in memory only). gr_open returns 0, after saying why
    // on the console, when no display can show the frame.
    int (*gr_open)();
    void (*gr_close)();
};

const PlBackend *pl_backend();
// A close request (pl_close_request) recorded and not yet acted on: a pump
// delivers no event after it.
int pl_close_requested();
// Acts on a recorded close request: the program's handler, then exit with
// code 0; nothing when there is none. The waits call it once the backend's
// pump has returned (pl_input_poll does), never from inside a window
// system's event code.
void pl_close_request_serve();
extern const PlBackend pl_terminal_backend;
extern const PlBackend pl_headless_backend;
// The window backend of the graphic programs (library platform_window).
extern const PlBackend pl_window_backend;
// Starts the machine as pl_start does, with `interactive` in place of the
// terminal backend when no key script is given. The interactive backend
// blocks (see pl_use_backend); the headless one does not.
void pl_start_with(int *argc, char ***argv, const PlBackend *interactive);
// For tests: run the platform on a given backend without pl_start. With
// `blocks` its pump waits for real, as the interactive backends' do: idle
// polls hand it the time left to the deadline in force, or -1. Without, its
// clock is virtual and idle polls give it 10 ms at most.
void pl_use_backend(const PlBackend *backend, int blocks = 0);
