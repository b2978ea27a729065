// The headless backend: input from a key script, the screen to a file, a
// virtual clock. Tests and scripted runs go through here, so nothing may
// sleep for real and nothing may wait for input that will never come.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "input.h"
#include "keyboard.h"
#include "keyscript.h"
#include "readfile.h"
#include "mouse.h"
#include "platform.h"
#include "screenfile.h"

namespace {

// A press nobody asks for would hold back the rest of the script; after this
// many pumps it is dropped, as a click on a screen that takes no mouse.
constexpr int kForgetAfterPumps = 20;
// Input that stays untaken for this long of virtual time (a key in the
// buffer while the program only watches the mouse) would otherwise spin
// forever.
constexpr uint64_t kStallLimitMs = 3600ull * 1000;
// A loop that polls without ever waiting (timeout 0) never lets the clock
// run; after this many fruitless polls it counts as waiting all the same.
constexpr long kSpinLimitPumps = 5000000;

constexpr int kExitScriptError = 96;
constexpr int kExitExhausted = 97;

struct State {
    bool started = false;
    bool closed = false;
    std::vector<PlScriptEvent> events;
    std::size_t next = 0;       // first event not yet delivered
    std::size_t text_pos = 0;   // characters of a text event already typed
    uint64_t clock = 0;
    long stalled_pumps = 0;     // pumps that found input the program had not taken
    long idle_pumps = 0;        // pumps after the end of the script
    uint64_t stalled_ms = 0;
    bool mouse = true;
    bool colour = true;
    std::string screen_path;    // empty: no screen file
    std::vector<PlBeepRecord> beeps;
    std::string console;
};

// Never destroyed: the exit path writes the screen file from an atexit
// handler, which may run after static destructors of this file would have.
State &st() {
    static State *s = new State;
    return *s;
}

void load(std::string_view script) {
    State &s = st();
    std::string error;
    std::vector<PlScriptEvent> events;
    if (!pl_keyscript_parse(script, &events, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(kExitScriptError);
    }
    s = State{};
    s.started = true;
    s.events = std::move(events);
    const char *screen = std::getenv("VESTRAL_SCREEN");
    s.screen_path = screen ? screen : "";
    // Fixed now, so that a later change of directory does not move it.
    char cwd[4096];
    if (!s.screen_path.empty() && s.screen_path[0] != '/' && getcwd(cwd, sizeof cwd))
        s.screen_path = std::string(cwd) + "/" + s.screen_path;
    s.mouse = std::getenv("VESTRAL_NOMOUSE") == nullptr;
    s.colour = std::getenv("VESTRAL_MONO") == nullptr;
    pl_input_mouse_available(s.mouse ? 1 : 0);
}

void start() {
    if (st().started) return;
    const char *path = std::getenv("VESTRAL_KEYS");
    std::string script;
    if (path && *path && !pl_read_key_script(path, &script)) {
        std::fprintf(stderr, "key script %s: %s\n", path, std::strerror(errno));
        std::exit(kExitScriptError);
    }
    load(script);
}

// pl_start chooses this backend exactly when VESTRAL_KEYS is set, but only
// the backend's own calls would start it. Starting at load time instead
// lets a broken script stop the program before it has touched any file, and
// makes the mouse present before the program's first driver reset.
const bool started_at_load = [] {
    const char *keys = std::getenv("VESTRAL_KEYS");
    if (keys && *keys) start();
    return true;
}();

// The screen file is the observer's record of the run, not the program's
// output: a file-size limit the program runs under (set to make its own
// writes fail) is lifted as far as the hard limit allows while it is
// written.
class ObserverFileSize {
public:
    ObserverFileSize() {
        lifted_ = getrlimit(RLIMIT_FSIZE, &old_) == 0 && old_.rlim_cur != old_.rlim_max;
        if (!lifted_) return;
        rlimit open = old_;
        open.rlim_cur = open.rlim_max;
        lifted_ = setrlimit(RLIMIT_FSIZE, &open) == 0;
    }
    ~ObserverFileSize() {
        if (lifted_) setrlimit(RLIMIT_FSIZE, &old_);
    }
    ObserverFileSize(const ObserverFileSize &) = delete;
    ObserverFileSize &operator=(const ObserverFileSize &) = delete;

private:
    rlimit old_{};
    bool lifted_ = false;
};

void write_screen(const std::string &path) {
    if (path.empty()) return;
    ObserverFileSize observer;
    if (!pl_screenfile_write(path.c_str()))
        std::fprintf(stderr, "cannot write the screen file %s: %s\n", path.c_str(), std::strerror(errno));
}

void hl_open() { start(); }

void hl_close() {
    State &s = st();
    if (!s.started || s.closed) return;
    s.closed = true;
    write_screen(s.screen_path);
}

void hl_present() {}

[[noreturn]] void stop(const char *why, const char *what) {
    hl_close();
    std::fprintf(stderr, "key script %s while waiting for %s\n", why, what ? what : "input");
    // The program is stopped in the middle of whatever it was doing, with
    // its files open: flush what it wrote and leave without running its
    // exit handlers, as a killed program would.
    std::fflush(nullptr);
    std::_Exit(kExitExhausted);
}

void deliver(State &s) {
    const PlScriptEvent &ev = s.events[s.next];
    switch (ev.op) {
    case PlScriptOp::key:
        pl_input_key(ev.key);
        break;
    case PlScriptOp::text: {
        unsigned char c = static_cast<unsigned char>(ev.bytes[s.text_pos]);
        pl_input_key(pl_key_word_for_char(c));
        if (++s.text_pos < ev.bytes.size()) return;  // the line goes on with the next pump
        s.text_pos = 0;
        break;
    }
    case PlScriptOp::click:
    case PlScriptOp::gclick:
        if (s.mouse) {
            // Driver pixels: 8 x 8 per text cell; graphic rows count from the top.
            if (ev.op == PlScriptOp::click) pl_input_mouse_move(ev.x * 8, ev.y * 8);
            else pl_input_mouse_move(ev.x, 479 - ev.y);
            // Both presses of a double click arrive before the program looks,
            // as a real one does within the program's 350 ms.
            for (int i = 0; i < ev.clicks; ++i) {
                pl_input_mouse_button(ev.button, 1);
                pl_input_mouse_button(ev.button, 0);
            }
        }
        break;
    case PlScriptOp::gmove:
        if (s.mouse) pl_input_mouse_move(ev.x, 479 - ev.y);
        break;
    case PlScriptOp::wait:
        s.clock += ev.ms;
        break;
    case PlScriptOp::snap:
        write_screen(s.screen_path.empty() ? std::string() : pl_screenfile_snap_path(s.screen_path, ev.bytes));
        break;
    case PlScriptOp::close:
        // The wait that pumped ends the program; its exit writes the screen.
        pl_close_request();
        break;
    }
    ++s.next;
}

int hl_pump(int timeout_ms, const char *what) {
    start();
    State &s = st();
    uint64_t timeout = timeout_ms > 0 ? static_cast<uint64_t>(timeout_ms) : 0;
    bool exhausted = s.next >= s.events.size();

    // One event at a time, and only once the program has taken the last one:
    // a click followed by Enter must not reach a loop that looks at the
    // keyboard first.
    bool keys = pl_input_keys_waiting() > 0;
    bool mouse = pl_input_mouse_unseen() != 0;
    if (keys || mouse) {
        ++s.stalled_pumps;
        if (!keys && s.stalled_pumps > kForgetAfterPumps) {
            pl_input_mouse_forget();
            mouse = false;
        }
    }
    if (keys || mouse) {
        if (exhausted && timeout > 0 && s.stalled_pumps > kForgetAfterPumps) stop("exhausted", what);
        s.stalled_ms += timeout;
        if (s.stalled_ms > kStallLimitMs || s.stalled_pumps > kSpinLimitPumps)
            stop("stalled (input not taken)", what);
        s.clock += timeout;
        return 0;
    }
    s.stalled_pumps = 0;
    s.stalled_ms = 0;

    if (exhausted) {
        if (timeout > 0 || ++s.idle_pumps > kSpinLimitPumps) stop("exhausted", what);
        return 0;
    }
    deliver(s);
    return 1;
}

uint64_t hl_clock_ms() {
    start();
    return st().clock;
}

void hl_sleep_ms(unsigned ms) {
    start();
    st().clock += ms;
}

void hl_beep(unsigned hz, unsigned ms) {
    start();
    st().beeps.push_back({hz, ms});
}

int hl_has_colour() {
    start();
    return st().colour ? 1 : 0;
}

void hl_console_write(const char *bytes, std::size_t n) {
    start();
    st().console.append(bytes, n);
}

}  // namespace

const PlBackend pl_headless_backend = {
    "headless", hl_open,   hl_close,      hl_present,      hl_pump, hl_clock_ms,
    hl_sleep_ms, hl_beep, hl_has_colour, hl_console_write, nullptr, nullptr,
};

void pl_headless_load_script(const char *text) { load(text ? text : ""); }

const std::vector<PlBeepRecord> &pl_headless_beeps() { return st().beeps; }

const std::string &pl_headless_console() { return st().console; }
