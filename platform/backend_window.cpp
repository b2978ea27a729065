// The window backend of the graphic programs: SDL2 shows the 640 x 480
// frame in the VGA colours, scaled by a whole factor, with the mouse
// cursor drawn over it; SDL's key, text and mouse events become BIOS words
// and mouse state. Before the graphics mode opens and after it closes there
// is no window and the program writes on the plain console.
//
// A 16-colour frame scaled by a whole factor needs no GPU: SDL's software
// renderer draws it, straight into the window system's own framebuffer.
// The GL stack a hardware renderer loads would cost several times the
// memory of the whole program, a dozen threads and most of a second at
// start, and GL over a forwarded X connection is slow. A student's own SDL
// settings still choose otherwise.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "backend.h"
#include "gr_frame.h"
#include "graphics.h"
#include "input.h"
#include "keyboard.h"
#include "mouse.h"
#include "platform.h"
#include "sdl_keys.h"
#include "window_x11.h"

namespace {

constexpr int kAudioRate = 22050;
// How long the sound device stays open after the last tone's end, for what
// its own buffers still hold.
constexpr unsigned kAudioTailMs = 250;

struct Window {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    // The X server connection the window is shown through, -1 for none
    // (another window system).
    int x11_fd = -1;
    // SDL and the window system are being shut down: an exit from inside
    // (Xlib ends the program on an error it cannot report otherwise) must
    // not start the same again.
    bool closing = false;
    // What the window shows, to redraw only when something differs.
    bool stale = true;
    uint64_t shown_changes = 0;
    int shown_x = -1, shown_y = -1, shown_pointer = -1;
    bool audio_tried = false;
    SDL_AudioDeviceID audio = 0;
    bool audio_ready = false;  // the sound subsystem started
    uint64_t audio_until = 0;  // when the tones queued so far have been played
    std::vector<uint32_t> pixels = std::vector<uint32_t>(PL_GR_WIDTH * PL_GR_HEIGHT);
};

Window w;

// The libraries under SDL (the Wayland client's probe for a display, the
// sound libraries' search for a card) write their complaints on stderr,
// which is the student's terminal; SDL offers no way to hush them. While an
// object of this lives, stderr goes nowhere; what the program itself has to
// say is written after.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr &) = delete;
    QuietStderr &operator=(const QuietStderr &) = delete;

private:
    int saved_ = -1;
};

// SDL's own log messages are for the program's developer, not the student.
void no_log(void *, int, SDL_LogPriority, const char *) {}

// Whether SDL_VIDEODRIVER (a list split by commas) names `driver`.
bool driver_named(const char *driver) {
    const char *named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!named) return false;
    const std::size_t n = std::strlen(driver);
    for (const char *p = named;; ++p) {
        const char *end = std::strchr(p, ',');
        if (!end) end = p + std::strlen(p);
        if (static_cast<std::size_t>(end - p) == n && SDL_strncasecmp(p, driver, n) == 0) return true;
        if (!*end) return false;
        p = end;
    }
}

// When SDL finds no display it falls back on a driver that draws in memory
// only: the program would run where nobody sees it, and wait for keys that
// never come. Such a driver serves only when asked for by name (the tests).
bool shows_nothing(const char *driver) {
    if (!driver) return true;
    for (const char *blind : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, blind) == 0) return !driver_named(driver);
    return false;
}

// Columns a UTF-8 text takes on a terminal (every letter it holds is one
// column wide).
std::size_t columns(const std::string &text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The message goes to a terminal of 80 columns, whose own wrapping would
// cut words: the reason, which SDL may make long, is broken at blanks (a
// word longer than a line at its 80th column).
void no_display(const char *why) {
    constexpr std::size_t kWidth = 80;
    std::string out = "Brak ekranu graficznego: nie można otworzyć okna\n", line;
    std::string reason = std::string("(") + why + ").";
    std::size_t start = 0;
    while (start < reason.size()) {
        std::size_t end = reason.find(' ', start);
        if (end == std::string::npos) end = reason.size();
        std::string word = reason.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && columns(line) + 1 + columns(word) > kWidth) {
            out += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        while (columns(line) > kWidth) {
            // The byte where the line's 81st character starts.
            std::size_t cut = 0;
            for (std::size_t n = 0; cut < line.size(); ++cut) {
                if ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) continue;
                if (n++ == kWidth) break;
            }
            out += line.substr(0, cut) + "\n";
            line.erase(0, cut);
        }
    }
    if (!line.empty()) out += line + "\n";
    std::fputs(out.c_str(), stderr);
}

uint64_t now_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The largest whole factor at which the window fits the desktop with room
// for its frame and the desktop's panels.
int pick_scale() {
    SDL_Rect usable{0, 0, PL_GR_WIDTH, PL_GR_HEIGHT};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int s = std::min((usable.w - 32) / PL_GR_WIDTH, (usable.h - 64) / PL_GR_HEIGHT);
    return std::clamp(s, 1, 4);
}

// The program never reads the terminal it was started from: keys typed
// there (before the window showed, or into the terminal while it was open)
// are not for the launcher or the shell that reads it next.
void discard_terminal_typeahead() {
    if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
}

// The sound first, then the window: everything SDL runs is shut down, and
// nothing of it is left for the program's exit.
void wn_close_window() {
    w.closing = true;
    discard_terminal_typeahead();
    if (w.audio) SDL_CloseAudioDevice(w.audio);
    w.audio = 0;
    if (w.audio_ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    w.audio_tried = w.audio_ready = false;
    if (w.texture) SDL_DestroyTexture(w.texture);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w.texture = nullptr;
    w.renderer = nullptr;
    w.window = nullptr;
    w.x11_fd = -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    w.closing = false;
}

int wn_gr_open() {
    if (w.window) return 1;
    discard_terminal_typeahead();
    SDL_LogSetOutputFunction(no_log, nullptr);
    // Defaults only: the environment's SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION win over them.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Why no window opened; null once it has.
    const char *failure = nullptr;
    std::string sdl_error;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = (sdl_error = SDL_GetError()).c_str();
        } else if (shows_nothing(SDL_GetCurrentVideoDriver())) {
            failure = "nie znaleziono ekranu X11, Wayland ani konsoli graficznej";
        } else {
            int scale = pick_scale();
            w.window = SDL_CreateWindow("VESTRAL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        PL_GR_WIDTH * scale, PL_GR_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
            if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
            if (w.renderer) {
                SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
                w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              PL_GR_WIDTH, PL_GR_HEIGHT);
            }
            if (!w.texture) failure = (sdl_error = SDL_GetError()).c_str();
        }
        if (failure) wn_close_window();
    }
    if (failure) {
        no_display(failure);
        return 0;
    }
    // The renderer maps the frame and the mouse to 640 x 480 whatever the
    // window's size, in whole steps so that pixels stay square and sharp.
    SDL_RenderSetLogicalSize(w.renderer, PL_GR_WIDTH, PL_GR_HEIGHT);
    SDL_RenderSetIntegerScale(w.renderer, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);  // the driver's own cursor is drawn when the program shows it
    // Without a mouse its events must not even wake a wait.
    const int mouse_events = pl_mouse_available() ? SDL_ENABLE : SDL_IGNORE;
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, mouse_events);
    SDL_StartTextInput();
    w.x11_fd = pl_window_x11_fd(w.window);
    w.stale = true;
    return 1;
}

void wn_gr_close() { wn_close_window(); }

void draw_pointer() {
    int x = 0, y = 0;
    pl_mouse_position(&x, &y);  // driver pixels: rows from the top, as the frame's
    for (int r = 0; r < PL_GR_ARROW_H; ++r) {
        int py = y + r;
        if (py >= PL_GR_HEIGHT) break;
        for (int c = 0; c < PL_GR_ARROW_W; ++c) {
            int px = x + c;
            if (px >= PL_GR_WIDTH) break;
            uint16_t bit = static_cast<uint16_t>(1u << (PL_GR_ARROW_W - 1 - c));
            if (pl_gr_arrow_outline[r] & bit) w.pixels[py * PL_GR_WIDTH + px] = 0xFF000000u;
            else if (pl_gr_arrow_fill[r] & bit) w.pixels[py * PL_GR_WIDTH + px] = 0xFFFFFFFFu;
        }
    }
}

void wn_present() {
    if (!w.window) return;
    int x = 0, y = 0;
    pl_mouse_position(&x, &y);
    int pointer = pl_mouse_visible();
    uint64_t changes = pl_gr_changes();
    bool pointer_moved = pointer && (x != w.shown_x || y != w.shown_y);
    if (!w.stale && changes == w.shown_changes && pointer == w.shown_pointer && !pointer_moved) return;
    const uint8_t *frame = pl_gr_frame();
    for (int i = 0; i < PL_GR_WIDTH * PL_GR_HEIGHT; ++i) w.pixels[i] = 0xFF000000u | pl_gr_palette[frame[i] & 15];
    if (pointer) draw_pointer();
    SDL_UpdateTexture(w.texture, nullptr, w.pixels.data(), PL_GR_WIDTH * 4);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    w.stale = false;
    w.shown_changes = changes;
    w.shown_x = x;
    w.shown_y = y;
    w.shown_pointer = pointer;
}

void move_mouse(int x, int y) {
    pl_input_mouse_move(std::clamp(x, 0, PL_GR_WIDTH - 1), std::clamp(y, 0, PL_GR_HEIGHT - 1));
}

int button_of(uint8_t sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Hands one event to the machine; true when it was input.
bool handle(const SDL_Event &e) {
    switch (e.type) {
    case SDL_QUIT:
        // The close button: the student ends the program on purpose. The
        // wait acts on it once the pump is over, outside SDL.
        pl_close_request();
        return false;
    case SDL_KEYDOWN: {
        uint16_t word = pl_sdl_key_word(e.key.keysym.sym, e.key.keysym.mod);
        if (!word) return false;
        pl_input_key(word);
        return true;
    }
    case SDL_TEXTINPUT: {
        unsigned char bytes[sizeof e.text.text];
        int n = pl_sdl_text_bytes(e.text.text, bytes, static_cast<int>(sizeof bytes));
        for (int i = 0; i < n; ++i) pl_input_key(pl_key_word_for_char(bytes[i]));
        return n > 0;
    }
    case SDL_MOUSEMOTION:
        // A move is input too: a loop that follows the pointer must look
        // at it before its next poll sleeps.
        if (!pl_mouse_available()) return false;
        move_mouse(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = button_of(e.button.button);
        if (b < 0 || !pl_mouse_available()) return false;
        move_mouse(e.button.x, e.button.y);
        pl_input_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0);
        return true;
    }
    case SDL_WINDOWEVENT:
        w.stale = true;
        return false;
    default:
        return false;
    }
}

// An open sound device wakes the process for every buffer it plays, even
// paused (it plays silence then): it is open only while tones play. Returns
// how long a wait may last so that the device is closed in time.
int close_sound_in_time(int timeout_ms) {
    if (!w.audio) return timeout_ms;
    const uint64_t now = now_ms(), end = w.audio_until + kAudioTailMs;
    if (now >= end) {
        SDL_CloseAudioDevice(w.audio);
        w.audio = 0;
        return timeout_ms;
    }
    const int left = static_cast<int>(end - now);
    return timeout_ms < 0 || left < timeout_ms ? left : timeout_ms;
}

// The first event, waiting for it up to timeout_ms (-1: however long it
// takes, 0: not at all).
//
// On X11 the wait is ours, on the server connection, and never SDL's: an
// event that arrives while SDL waits makes SDL wake its wait by a message
// to the window over a second connection of its own, one that nothing
// orders against the main one. Were the window destroyed before the server
// took that message (the close button's request is itself such an event),
// the error would surface at SDL's shutdown, in Xlib's default handler,
// which ends the program there and then. Between the poll that finds SDL's
// queue empty (it reads all the server has sent) and the wait nothing
// talks to the server, so nothing can be left unseen in Xlib's queue.
bool next_event(SDL_Event *e, int timeout_ms) {
    if (timeout_ms == 0) return SDL_PollEvent(e) != 0;
    if (w.x11_fd < 0) return SDL_WaitEventTimeout(e, timeout_ms) != 0;
    if (SDL_PollEvent(e)) return true;
    pollfd server{w.x11_fd, POLLIN, 0};
    poll(&server, 1, timeout_ms);  // a signal may cut it short: the wait then asks again
    return SDL_PollEvent(e) != 0;
}

int wn_pump(int timeout_ms, const char *) {
    timeout_ms = close_sound_in_time(timeout_ms);
    if (!w.window) {
        // No window, so no input can come: the wait only passes the time
        // (a signal may cut it short: the wait then asks again).
        if (timeout_ms != 0) poll(nullptr, 0, timeout_ms);
        return 0;
    }
    SDL_Event e;
    if (!next_event(&e, timeout_ms)) return 0;
    bool input = handle(e);
    // Nothing after a close request: the program ends before it looks.
    while (!pl_close_requested() && SDL_PollEvent(&e)) input = handle(e) || input;
    return input ? 1 : 0;
}

uint64_t wn_clock_ms() { return now_ms(); }

void wn_sleep_ms(unsigned ms) {
    wn_present();  // what was drawn before the pause is seen during it
    uint64_t deadline = now_ms() + ms;
    // Input keeps coming during the pause (the second press of a double
    // click arrives while the program waits to count them).
    for (uint64_t now = now_ms(); now < deadline; now = now_ms()) {
        wn_pump(static_cast<int>(deadline - now), "the end of a pause");
        pl_close_request_serve();
        wn_present();
    }
}

void wn_beep(unsigned hz, unsigned ms) {
    if (hz == 0) return;
    if (!w.audio_tried) {
        w.audio_tried = true;
        QuietStderr quiet;
        w.audio_ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!w.audio_ready) return;
    if (!w.audio) {
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        {
            QuietStderr quiet;
            w.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (!w.audio) return;
        SDL_PauseAudioDevice(w.audio, 0);
        w.audio_until = 0;
    }
    // A square wave, as the PC speaker gave, at a modest volume.
    std::vector<int16_t> wave(static_cast<std::size_t>(kAudioRate) * ms / 1000);
    double period = static_cast<double>(kAudioRate) / hz;
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? 3000 : -3000;
    SDL_QueueAudio(w.audio, wave.data(), static_cast<Uint32>(wave.size() * sizeof(int16_t)));
    w.audio_until = std::max(w.audio_until, now_ms()) + ms;
}

int wn_has_colour() { return 1; }

void wn_console_write(const char *bytes, std::size_t n) { pl_terminal_backend.console_write(bytes, n); }

void wn_open() {}

// At exit: what the program's own end left running (a window still open
// when it ends some other way). After the graphics mode was closed nothing
// is, and SDL is not called at all.
void wn_close() {
    if (!w.closing) {
        wn_close_window();
        if (SDL_WasInit(0)) SDL_Quit();
    }
    pl_terminal_backend.close();  // gives the console what it held back
}

}  // namespace

const PlBackend pl_window_backend = {
    "window",    wn_open, wn_close,      wn_present,       wn_pump,    wn_clock_ms,
    wn_sleep_ms, wn_beep, wn_has_colour, wn_console_write, wn_gr_open, wn_gr_close,
};

void pl_start_graphic(int *argc, char ***argv) {
    pl_start_with(argc, argv, &pl_window_backend);
    if (pl_headless()) return;  // the key script's run has its own mouse
    // A window has a mouse unless the student asks to work without one; the
    // programs' keyboard pointer then takes its place.
    pl_input_mouse_available(std::getenv("VESTRAL_NOMOUSE") == nullptr ? 1 : 0);
}
