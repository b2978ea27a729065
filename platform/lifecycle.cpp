// Start and end of the machine: the backend choice, argument expansion and
// giving the terminal back on every way out.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "backend.h"
#include "fatal.h"
#include "input.h"
#include "platform.h"

namespace {

// Until pl_start chooses, the machine has no display and no input: what unit
// tests run on. Its clock is virtual; waiting with nothing to come ends the
// process instead of hanging.
uint64_t null_clock = 0;
uint64_t null_idle_ms = 0;
void null_nothing() {}
int null_pump(int timeout_ms, const char *what) {
    null_clock += static_cast<uint64_t>(timeout_ms);
    null_idle_ms += static_cast<uint64_t>(timeout_ms);
    if (null_idle_ms > 24ull * 3600 * 1000) {
        std::fprintf(stderr, "no input will come: waiting for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    return 0;
}
uint64_t null_clock_ms() { return null_clock; }
void null_sleep(unsigned ms) { null_clock += ms; }
int null_colour() { return 1; }

const PlBackend null_backend = {
    "none", null_nothing, null_nothing, null_nothing, null_pump, null_clock_ms, null_sleep, nullptr, null_colour, nullptr,
    nullptr, nullptr,
};

const PlBackend *current = &null_backend;
bool blocking = false;  // the backend's pump waits for real
bool started = false;
int idle_streak = 0;
uint64_t deadline = PL_NO_DEADLINE;
int cannot_run_exit = 1;
void (*close_request_handler)() = nullptr;
// A close request recorded by the backend, not yet acted on; and whether
// the program's handler is running (any request then is the same one).
bool close_pending = false;
bool close_serving = false;

// How long a blocking idle poll may wait: until the deadline, or for input.
int time_to_deadline() {
    if (deadline == PL_NO_DEADLINE) return -1;
    const uint64_t now = current->clock_ms();
    if (deadline <= now) return 0;
    const uint64_t left = deadline - now;
    return left > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(left);
}

std::vector<std::string> arg_words;
std::vector<char *> arg_pointers;

void close_backend() { current->close(); }

}  // namespace

const PlBackend *pl_backend() { return current; }

void pl_use_backend(const PlBackend *backend, int blocks) {
    current = backend ? backend : &null_backend;
    blocking = backend && blocks;
}

void pl_input_poll(bool idle, const char *what) {
    current->present();
    int timeout = 0;
    if (idle) {
        if (idle_streak >= 2) timeout = blocking ? time_to_deadline() : 10;
        ++idle_streak;
    }
    if (current->pump(timeout, what)) idle_streak = 0;
    pl_close_request_serve();
}

uint64_t pl_input_set_deadline(uint64_t at) {
    const uint64_t before = deadline;
    deadline = at;
    return before;
}

void pl_input_activity() {
    idle_streak = 0;
    null_idle_ms = 0;
}

int pl_headless() { return current == &pl_headless_backend ? 1 : 0; }

void pl_set_cannot_run_exit(int code) { cannot_run_exit = code; }

int pl_cannot_run_exit() { return cannot_run_exit; }

void pl_set_close_request_handler(void (*handler)()) { close_request_handler = handler; }

void pl_close_request() {
    if (!close_serving) close_pending = true;
}

int pl_close_requested() { return close_pending ? 1 : 0; }

void pl_close_request_serve() {
    if (!close_pending) return;
    close_pending = false;
    close_serving = true;
    if (close_request_handler) close_request_handler();
    std::exit(0);
}

void pl_start(int *argc, char ***argv) { pl_start_with(argc, argv, &pl_terminal_backend); }

void pl_start_with(int *argc, char ***argv, const PlBackend *interactive) {
    if (started) return;
    started = true;
    // First of all: from here on a file-size limit fails a write rather
    // than killing the program.
    pl_fatal_install();
    arg_words = pl_expand_args(*argc, *argv);
    for (std::string &w : arg_words) arg_pointers.push_back(w.data());
    arg_pointers.push_back(nullptr);
    *argc = static_cast<int>(arg_words.size());
    *argv = arg_pointers.data();

    const char *keys = std::getenv("VESTRAL_KEYS");
    current = keys && *keys ? &pl_headless_backend : interactive;
    blocking = current == interactive;
    // Normal ends give the terminal back through the backend; a fatal
    // signal does it by the bytes the backend prepared (fatal.h).
    std::atexit(close_backend);
}
