// Shared by the keyboard and the mouse: asks the backend for input without
// spinning. A caller that keeps finding nothing is made to wait.
#pragma once
#include <cstdint>

// Shows what changed on screen and pumps the backend once. `idle` tells that
// the caller found nothing new. The first two idle polls after input return
// at once, so that a loop looks at each of its sources before it sleeps;
// later ones wait. On a terminal or a window they block until input
// arrives, the display changes or the deadline in force passes; under a
// virtual clock (headless runs, tests) each lets 10 ms of it pass.
void pl_input_poll(bool idle, const char *what);
// Something arrived: the next idle poll starts without waiting.
void pl_input_activity();

// A wait that ends at a given moment (pl_clock_ms), whatever comes, says so
// before it polls, so that its idle polls wake in time; no other wait ever
// wakes without input.
constexpr uint64_t PL_NO_DEADLINE = UINT64_MAX;
// Puts `at` in force and returns the deadline that was in force before.
uint64_t pl_input_set_deadline(uint64_t at);

// A wait's deadline, in force while the wait lasts; the one before comes
// back after it. A wait with a time limit that runs another wait inside (a
// hot key's handler) holds PL_NO_DEADLINE around it: the inner wait has no
// limit of its own, and an outer deadline that has passed would make its
// idle polls return at once.
class PlInputDeadline {
public:
    explicit PlInputDeadline(uint64_t at) : before_(pl_input_set_deadline(at)) {}
    ~PlInputDeadline() { pl_input_set_deadline(before_); }
    PlInputDeadline(const PlInputDeadline &) = delete;
    PlInputDeadline &operator=(const PlInputDeadline &) = delete;

private:
    uint64_t before_;
};

// What the program has not taken yet: keys in the buffer, mouse presses no
// query has seen.
int pl_input_keys_waiting();
int pl_input_mouse_unseen();
// Forgets presses nobody asked for (a click on a screen that takes none).
void pl_input_mouse_forget();

// The graphic mouse module's queue, fed by the driver while the graphics
// mode is on (button 0 left, 1 right, 2 middle; driver pixels, y downwards).
void pl_gmouse_on_press(int button, int x, int y);
int pl_gmouse_queued();
