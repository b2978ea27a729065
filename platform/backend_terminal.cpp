// The text screen on a real terminal through ncursesw. Output goes through
// curses (it knows the terminal's control strings); input is read from the
// descriptor directly and decoded by term_decode, because curses' own key
// table knows neither BIOS words nor the many forms terminals send.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <curses.h>
#include <term.h>  // makes every capability name (lines, columns, bell ...) a macro: keep such names out of here

#include "backend.h"
#include "chargen.h"
#include "fatal.h"
#include "input.h"
#include "keyboard.h"
#include "mouse.h"
#include "platform.h"
#include "screen.h"
#include "term_decode.h"

namespace {

// SGR reports (1006) have no coordinate limit; 1003 reports every motion so
// the pointer drawn over the screen follows the mouse as a driver's did.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// CGA colour order (blue = 1, red = 4) to curses order (red = 1, blue = 4).
constexpr short kCgaToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum ColourMode { NO_COLOUR, COLOUR_8, COLOUR_16 };

constexpr uint32_t kNotDrawn = 0xFFFFFFFFu;
constexpr unsigned kBeepGapMs = 250;

struct Term {
    bool active = false;
    SCREEN *screen = nullptr;
    FILE *tty = nullptr;  // our own /dev/tty, when there is one
    int in_fd = STDIN_FILENO, out_fd = STDOUT_FILENO;
    bool input_dead = false;
    termios saved{};
    bool have_saved = false;

    ColourMode colour = NO_COLOUR;
    bool blink_bright = false;  // attribute bit 7 shows as a bright background
    int pair_base = 0;          // 1 when pair 0 (the terminal's own colours) can be left alone
    int probed_colour = -1;

    bool mouse_on = false;
    int mouse_row = 0, mouse_col = 0;  // where the last report put the mouse
    bool mouse_seen = false;           // the terminal has reported the mouse at least once

    uint32_t shadow[PL_ROWS][PL_COLS];  // what the terminal shows, as draw keys
    int drawn_pointer_row = -1, drawn_pointer_col = -1;
    int drawn_mono = -1;
    int cursor_row = -1, cursor_col = -1, cursor_level = -1;
    bool too_small = false;
    bool break_given = false;  // Ctrl+C was handed over while the notice showed
    bool alternate_screen = false;  // the terminal gives the previous contents back on close
    bool message_drawn = false;

    // What gives the terminal back without curses, for a fatal signal that
    // may strike inside curses: plain strings, to be written by write() only.
    char restore[256] = {};
    std::size_t restore_len = 0;
    char retake[128] = {};  // what takes the terminal again after a stop
    std::size_t retake_len = 0;
    unsigned continued = 0;  // pl_fatal_continued when the screen was last drawn whole
    char cursor_style[32] = {};  // the terminal's "set cursor style" with a %d, when it has one
    bool cursor_style_used = false;
    char cursor_style_reset[32] = {};

    TdDecoder decoder{};
    uint64_t last_byte_ms = 0;
    std::vector<TdEvent> events;

    bool console_cr = false;    // a CR waits to see whether LF follows
    std::string console_later;  // console text written while curses had the terminal

    uint64_t last_beep_ms = 0;
    bool beeped = false;
};

Term t;
volatile sig_atomic_t resized = 0;
int winch_pipe[2] = {-1, -1};
struct sigaction old_winch {};
bool winch_installed = false;

uint64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

void write_all(int fd, const char *s, std::size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

void write_raw(const char *s) { write_all(t.out_fd, s, std::strlen(s)); }

void on_winch(int) {
    int saved = errno;
    resized = 1;
    if (winch_pipe[1] >= 0) {
        char b = 1;
        (void)!write(winch_pipe[1], &b, 1);
    }
    errno = saved;
}

// Installed before curses starts, so curses keeps its hands off SIGWINCH and
// the resize is handled in pump, outside the handler.
void install_winch() {
    if (winch_installed) return;
    if (winch_pipe[0] < 0 && pipe2(winch_pipe, O_NONBLOCK | O_CLOEXEC) != 0) winch_pipe[0] = winch_pipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = on_winch;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGWINCH, &sa, &old_winch);
    winch_installed = true;
}

void uninstall_winch() {
    if (!winch_installed) return;
    sigaction(SIGWINCH, &old_winch, nullptr);
    winch_installed = false;
}

// ncursesw draws multibyte glyphs only under a UTF-8 character type.
void use_utf8() {
    const char *got = std::setlocale(LC_CTYPE, "");
    if (!got || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

const char *term_name() {
    const char *name = std::getenv("TERM");
    return name && *name ? name : "xterm";
}

bool has_string(const char *cap) {
    char *s = tigetstr(const_cast<char *>(cap));
    return s && s != reinterpret_cast<char *>(-1) && *s;
}

void append(char *to, std::size_t size, std::size_t &len, const char *s) {
    if (!s) return;
    std::size_t n = std::strlen(s);
    if (len + n >= size) return;
    std::memcpy(to + len, s, n);
    len += n;
}

void append_restore(const char *s) { append(t.restore, sizeof t.restore, t.restore_len, s); }
void append_retake(const char *s) { append(t.retake, sizeof t.retake, t.retake_len, s); }

void copy_cap(const char *cap, char *to, std::size_t size) {
    to[0] = 0;
    if (!has_string(cap)) return;
    const char *s = tigetstr(const_cast<char *>(cap));
    if (std::strlen(s) < size) std::strcpy(to, s);
}

bool mouse_capable() {
    if (has_string("kmous")) return true;
    const char *name = term_name();
    static const char *const kinds[] = {"xterm", "screen", "tmux",    "rxvt",   "kitty", "alacritty", "foot",
                                        "wezterm", "vte",  "gnome",   "konsole", "putty", "mintty",   "iterm",
                                        "contour", "ghostty", "st-"};
    for (const char *k : kinds)
        if (std::strstr(name, k)) return true;
    return std::strcmp(name, "st") == 0;
}

short curses_colour(int cga) { return static_cast<short>(kCgaToCurses[cga & 7] + ((cga & 8) ? 8 : 0)); }

int pair_of(int fg, int bg) {
    int per_bg = t.colour == COLOUR_16 ? 16 : 8;
    return t.pair_base + bg * per_bg + (fg ^ 7);  // light grey on black lands on pair 0 when base is 0
}

void setup_colours() {
    t.colour = NO_COLOUR;
    if (!has_colors() || start_color() == ERR) return;
    int nbg = 8;
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
        t.colour = COLOUR_16;
        t.blink_bright = COLOR_PAIRS >= 256;
        if (t.blink_bright) nbg = 16;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        t.colour = COLOUR_8;
    } else {
        return;
    }
    int nfg = t.colour == COLOUR_16 ? 16 : 8;
    t.pair_base = COLOR_PAIRS > nbg * nfg ? 1 : 0;
    for (int bg = 0; bg < nbg; ++bg)
        for (int fg = 0; fg < nfg; ++fg) {
            int pair = pair_of(fg, bg);
            if (pair > 0) init_pair(static_cast<short>(pair), curses_colour(fg), curses_colour(bg));
        }
}

bool mono_look() { return t.colour == NO_COLOUR || pl_screen_is_mono(); }

// How an attribute byte looks: curses attributes and colour pair.
void look(unsigned char attr, bool pointer, bool mono, attr_t &attrs, short &pair) {
    attrs = A_NORMAL;
    pair = 0;
    if (mono) {
        bool reverse = false, bold = false, underline = false;
        if (pl_screen_is_mono()) {
            switch (attr) {
            case 0x70: case 0x78: reverse = true; break;
            case 0x0F: case 0x09: bold = true; break;
            case 0x01: underline = true; break;
            default: break;
            }
        } else {  // colour attributes on a terminal without colours: keep light-on-dark apart
            reverse = ((attr >> 4) & 7) > (attr & 7);
            bold = !reverse && (attr & 8);
        }
        if (pointer) reverse = !reverse;
        attrs = (reverse ? A_REVERSE : 0) | (bold ? A_BOLD : 0) | (underline ? A_UNDERLINE : 0);
        if (t.colour != NO_COLOUR) pair = static_cast<short>(pair_of(7, 0));
        return;
    }
    if (pointer) attr ^= 0x77;  // the text pointer of a mouse driver inverts the colours
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    if (t.colour == COLOUR_16) {
        if ((attr & 0x80) && t.blink_bright) bg |= 8;
    } else {
        if (fg & 8) attrs = A_BOLD;
        fg &= 7;
    }
    pair = static_cast<short>(pair_of(fg, bg));
}

void draw_cell(int row, int col, PlCell cell, bool pointer, bool mono) {
    attr_t attrs;
    short pair;
    look(static_cast<unsigned char>(cell >> 8), pointer, mono, attrs, pair);
    wchar_t text[2] = {static_cast<wchar_t>(pl_glyph_code(static_cast<unsigned char>(cell & 0xFF))), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    // The terminal's last cell: adding there would move the cursor past the
    // end (an error, and on some terminals a scroll); inserting stays put.
    if (row == LINES - 1 && col == COLS - 1) mvins_wch(row, col, &cc);
    else mvadd_wch(row, col, &cc);
}

void forget_drawn() {
    for (auto &row : t.shadow)
        for (uint32_t &k : row) k = kNotDrawn;
    t.drawn_pointer_row = t.drawn_pointer_col = -1;
    t.drawn_mono = -1;
    t.cursor_row = t.cursor_col = t.cursor_level = -1;
}

// Breaks the message into lines that fit the width, by words.
std::vector<std::string> wrap(const std::string &text, int width) {
    auto glyphs = [](const std::string &s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::vector<std::string> parts;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end + 1;
        if (!line.empty() && glyphs(line) + 1 + glyphs(word) > width) {
            parts.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) parts.push_back(line);
    return parts;
}

void draw_too_small() {
    // The sizes are glued with no-break spaces so that "80 × 25" stays on one line.
    char text[200];
    std::snprintf(text, sizeof text,
                  "Okno terminala jest za małe: potrzeba %d\u00A0×\u00A0%d znaków (jest %d\u00A0×\u00A0%d). Powiększ okno.",
                  PL_COLS, PL_ROWS, COLS, LINES);
    const int width = COLS > 0 ? COLS : 1;
    std::vector<std::string> parts = wrap(text, width);
    // The one key that acts here (tm_pump) has a line of its own.
    for (const std::string &part : wrap("Ctrl+C kończy program.", width)) parts.push_back(part);
    for (std::string &part : parts) {
        std::string plain;
        for (std::size_t k = 0; k < part.size(); ++k) {
            bool nbsp = part[k] == '\xC2' && k + 1 < part.size() && part[k + 1] == '\xA0';
            plain += nbsp ? ' ' : part[k];
            k += nbsp ? 1 : 0;
        }
        part = plain;
    }
    erase();
    int top = (LINES - static_cast<int>(parts.size())) / 2;
    if (top < 0) top = 0;
    for (std::size_t k = 0; k < parts.size() && top + static_cast<int>(k) < LINES; ++k) {
        int glyphs = 0;
        for (unsigned char c : parts[k]) glyphs += (c & 0xC0) != 0x80;
        int left = (COLS - glyphs) / 2;
        mvaddnstr(top + static_cast<int>(k), left < 0 ? 0 : left, parts[k].c_str(), -1);
    }
    curs_set(0);
    t.cursor_level = 0;
    refresh();
    t.message_drawn = true;
}

// The terminal's size may have changed: take the new size and start the
// picture afresh (terminals rearrange their contents on a resize).
void take_size() {
    resized = 0;
    char buf[64];
    while (winch_pipe[0] >= 0 && read(winch_pipe[0], buf, sizeof buf) > 0) {
    }
    winsize ws{};
    if (ioctl(t.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
    t.too_small = LINES < PL_ROWS || COLS < PL_COLS;
    if (!t.too_small) t.break_given = false;
    t.message_drawn = false;
    forget_drawn();
    erase();
    clearok(curscr, TRUE);
    if (!t.too_small) pl_screen_mark_all_dirty();
}

// BIOS cursor shape: start line in bits 8-12, end line in bits 0-4; the
// 0x2000 bit or a start below the end hides it. Shapes up to line 7 are
// meant for an 8-line cell.
int cursor_level(uint16_t shape) {
    int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
    if ((shape & PL_CURSOR_HIDDEN) || start > end) return 0;
    int height = end <= 7 ? 8 : end <= 13 ? 14 : 16;
    return (end - start + 1) * 2 > height ? 2 : 1;
}

void set_cursor_style(int level) {
    if (!t.cursor_style[0]) {
        // No style sequence: the very-visible one, sent after the cursor is
        // shown, is the description's own larger cursor (a block on the
        // Linux console).
        if (level == 2) curs_set(2);
        return;
    }
    // blinking block or blinking underline, as a PC's cursor
    char *s = tiparm(t.cursor_style, level == 2 ? 1 : 3);
    if (s) write_raw(s);
    t.cursor_style_used = true;
}

// The program continued after a stop: the terminal has its mode and its
// screen again (fatal.h), but what it shows is gone, the cursor was shown
// and the size may have changed meanwhile.
bool stopped_since_drawn() { return t.continued != pl_fatal_continued(); }

void take_terminal_again() {
    t.continued = pl_fatal_continued();
    curs_set(1);  // what the terminal shows, so that hiding it is sent again
    take_size();
}

void tm_present() {
    if (!t.active) return;
    if (stopped_since_drawn()) take_terminal_again();
    if (resized) take_size();
    if (t.too_small) {
        if (!t.message_drawn) draw_too_small();
        return;
    }
    bool rows[PL_ROWS];
    pl_screen_take_dirty(rows);
    int mono = mono_look() ? 1 : 0;
    if (mono != t.drawn_mono)
        for (bool &r : rows) r = true;
    int prow = -1, pcol = -1;
    // Where the mouse is, the terminal says only once it moves or clicks;
    // until then no cell stands for it.
    if (t.mouse_on && t.mouse_seen && pl_mouse_visible()) {
        int x = 0, y = 0;
        pl_mouse_position(&x, &y);
        prow = std::clamp(y / 8, 0, PL_ROWS - 1);
        pcol = std::clamp(x / 8, 0, PL_COLS - 1);
    }
    if (prow != t.drawn_pointer_row || pcol != t.drawn_pointer_col) {
        if (t.drawn_pointer_row >= 0) rows[t.drawn_pointer_row] = true;
        if (prow >= 0) rows[prow] = true;
    }
    // The same byte looks different under another character set, so the
    // set is part of what the shadow remembers.
    const uint32_t look_bits = static_cast<uint32_t>(mono) << 17 | static_cast<uint32_t>(pl_chargen()) << 18;
    const PlCell *cells = pl_screen_cells();
    bool changed = false;
    for (int r = 0; r < PL_ROWS; ++r) {
        if (!rows[r]) continue;
        for (int c = 0; c < PL_COLS; ++c) {
            PlCell cell = cells[r * PL_COLS + c];
            bool pointer = r == prow && c == pcol;
            uint32_t key = cell | (pointer ? 1u << 16 : 0u) | look_bits;
            if (t.shadow[r][c] == key) continue;
            draw_cell(r, c, cell, pointer, mono);
            t.shadow[r][c] = key;
            changed = true;
        }
    }
    t.drawn_pointer_row = prow;
    t.drawn_pointer_col = pcol;
    t.drawn_mono = mono;

    int row, col;
    pl_cursor_get(&row, &col);
    int level = cursor_level(pl_cursor_shape());
    if (!changed && row == t.cursor_row && col == t.cursor_col && level == t.cursor_level) return;
    // The cursor is shown with the normal-visibility sequence: in some
    // descriptions (tmux, screen) the very-visible one only stops blinking
    // and never undoes a hidden cursor. The block or underline shape is
    // asked for afterwards, by the style sequence where the terminal has one.
    if (level != t.cursor_level) curs_set(level > 0 ? 1 : 0);
    move(row, col);
    refresh();
    if (level != t.cursor_level && level > 0) set_cursor_style(level);
    t.cursor_row = row;
    t.cursor_col = col;
    t.cursor_level = level;
}

std::string console_text(const char *bytes, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (t.console_cr) {
            t.console_cr = false;
            if (b == '\n') {
                out += '\n';
                continue;
            }
            out += '\r';
        }
        switch (b) {
        case '\r': t.console_cr = true; break;
        case '\n': out += '\n'; break;
        case '\t': out += '\t'; break;
        case '\a': out += '\a'; break;
        case '\b': out += '\b'; break;
        default: out += pl_glyph(b); break;
        }
    }
    return out;
}

void flush_console_later() {
    if (t.console_later.empty()) return;
    write_all(STDOUT_FILENO, t.console_later.data(), t.console_later.size());
    t.console_later.clear();
}

void tm_close() {
    if (!t.active) {
        flush_console_later();
        return;
    }
    t.active = false;
    pl_fatal_restore_clear();
    if (t.mouse_on) write_raw(kMouseOff);
    t.mouse_on = false;
    if (t.cursor_style_used && t.cursor_style_reset[0]) write_raw(t.cursor_style_reset);
    curs_set(1);
    endwin();
    // Without a separate screen the picture stays and the cursor is on its
    // last row: start what comes next on a fresh line, not over the picture.
    if (!t.alternate_screen) write_raw("\r\n");
    uninstall_winch();
    flush_console_later();
}

// What a fatal signal writes to give the terminal back, curses or not: the
// steps of tm_close in plain bytes, then the saved mode.
void arm_fatal_restore() {
    std::string bytes;
    if (t.mouse_on) bytes += kMouseOff;
    bytes += t.cursor_style_reset;
    bytes.append(t.restore, t.restore_len);
    if (!t.alternate_screen) bytes += "\r\n";
    pl_fatal_restore_set(t.out_fd, bytes.data(), bytes.size(), t.in_fd, t.have_saved ? &t.saved : nullptr,
                         t.retake, t.retake_len);
}

// Says in one line why the terminal cannot be used, before anything was
// written to it, and ends the program.
[[noreturn]] void no_terminal(const char *why) {
    std::fprintf(stderr, "Nie można obsłużyć terminala (%s).\n", why);
    std::exit(pl_cannot_run_exit());
}

[[noreturn]] void refuse_term_type() {
    const std::string why = std::string("TERM=") + term_name();
    no_terminal(why.c_str());
}

// A description that cannot put the cursor on a cell ("dumb", a printing
// terminal) could draw only one row of the screen: such a terminal is
// refused, not drawn on. A name with no description at all is drawn as an
// xterm.
bool cannot_address(const char *name) {
    int err = 0;
    if (setupterm(const_cast<char *>(name), STDOUT_FILENO, &err) != OK) return false;
    const bool none = !has_string("cup");
    del_curterm(cur_term);
    return none;
}

void tm_open() {
    if (t.active) return;
    if (cannot_address(term_name())) refuse_term_type();
    use_utf8();
    FILE *in = stdin, *out = stdout;
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        t.tty = fdopen(fd, "r+");
        if (t.tty) {
            in = out = t.tty;
        } else {
            ::close(fd);
        }
    }
    // Without a controlling terminal (a new session, cron, a service, ssh
    // with no terminal) the screen could go only to standard output and the
    // keys come only from standard input: unless both are a terminal, the
    // screen would land in a file and the program wait for keys, or a
    // resize, that nothing can send.
    if (!t.tty && !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))) no_terminal("program uruchomiono bez terminala");
    t.in_fd = fileno(in);
    t.out_fd = fileno(out);
    t.have_saved = tcgetattr(t.in_fd, &t.saved) == 0;
    // Keys typed before this program showed anything (into the window of
    // the graphic program before it, or while that one ended) were meant
    // for another screen: none of them may choose here.
    if (isatty(t.in_fd)) tcflush(t.in_fd, TCIFLUSH);
    install_winch();
    use_tioctl(TRUE);  // the size the terminal reports, not stale LINES/COLUMNS
    fflush(stdout);
    t.screen = newterm(const_cast<char *>(term_name()), out, in);
    if (!t.screen) t.screen = newterm(const_cast<char *>("xterm"), out, in);
    if (!t.screen) {
        uninstall_winch();
        refuse_term_type();
    }
    set_term(t.screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    typeahead(-1);  // curses never reads the input: it must not wait for it either
    setup_colours();

    t.restore_len = 0;
    if (has_string("sgr0")) append_restore(tigetstr(const_cast<char *>("sgr0")));
    if (has_string("cnorm")) append_restore(tigetstr(const_cast<char *>("cnorm")));
    t.alternate_screen = has_string("rmcup");
    if (t.alternate_screen) append_restore(tigetstr(const_cast<char *>("rmcup")));
    t.retake_len = 0;
    if (t.alternate_screen && has_string("smcup")) append_retake(tigetstr(const_cast<char *>("smcup")));
    copy_cap("Ss", t.cursor_style, sizeof t.cursor_style);
    // Style 0 gives back the user's own cursor; "Se" often means a steady block.
    if (t.cursor_style[0]) {
        char *reset = tiparm(t.cursor_style, 0);
        if (reset && std::strlen(reset) < sizeof t.cursor_style_reset) std::strcpy(t.cursor_style_reset, reset);
    }

    t.active = true;
    t.input_dead = false;
    td_reset(t.decoder);
    t.mouse_on = mouse_capable();
    if (t.mouse_on) write_raw(kMouseOn);
    if (t.mouse_on) append_retake(kMouseOn);
    pl_input_mouse_available(t.mouse_on ? 1 : 0);
    t.continued = pl_fatal_continued();
    arm_fatal_restore();
    take_size();
    tm_present();
}

void deliver(const TdEvent &e) {
    switch (e.kind) {
    case TD_KEY:
        pl_input_key(e.key);
        break;
    case TD_MOUSE_MOVE:
    case TD_MOUSE_BUTTON:
        t.mouse_seen = true;
        t.mouse_row = e.y < PL_ROWS ? e.y : PL_ROWS - 1;
        t.mouse_col = e.x < PL_COLS ? e.x : PL_COLS - 1;
        pl_input_mouse_move(e.x * 8, e.y * 8);
        if (e.kind == TD_MOUSE_BUTTON) pl_input_mouse_button(e.button, e.down);
        break;
    }
}

void flush_if_due() {
    int due = td_wait_ms(t.decoder);
    if (due && now_ms() - t.last_byte_ms >= static_cast<uint64_t>(due)) td_flush(t.decoder, t.events);
}

int tm_pump(int timeout_ms, const char *) {
    t.events.clear();
    if (t.active && (resized || stopped_since_drawn())) tm_present();
    // Ctrl+C under the notice was taken and the program asks for more:
    // it gives the key no end of its own, so it ends as a close does, once
    // this pump is over.
    if (t.active && t.too_small && t.break_given && pl_input_keys_waiting() == 0) {
        pl_close_request();
        return 0;
    }
    int wait = timeout_ms < 0 ? -1 : timeout_ms;  // -1: until input or a resize
    int due = td_wait_ms(t.decoder);
    if (due) {
        // A lone Esc may still be the start of a sequence: wake when it can
        // no longer be, to hand it over as the key.
        int64_t left = static_cast<int64_t>(t.last_byte_ms + static_cast<uint64_t>(due)) - static_cast<int64_t>(now_ms());
        if (left <= 0) {
            td_flush(t.decoder, t.events);
            wait = 0;
        } else if (wait < 0 || left < wait) {
            wait = static_cast<int>(left);
        }
    }
    // Before the screen opens there is only the plain console to read, and
    // only when it is a terminal: a redirected stdin is the program's data.
    int in_fd = t.active ? t.in_fd : isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
    pollfd fds[2] = {{t.input_dead ? -1 : in_fd, POLLIN, 0}, {t.active ? winch_pipe[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, wait) > 0) {
        if (fds[1].revents) {
            resized = 1;  // whatever woke us, the pipe is emptied only by taking the size
            tm_present();
        }
        if (fds[0].revents) {
            char buf[512];
            ssize_t n = read(in_fd, buf, sizeof buf);
            if (n > 0) {
                td_feed(t.decoder, buf, static_cast<std::size_t>(n), t.events);
                t.last_byte_ms = now_ms();
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                t.input_dead = true;  // the terminal went away: stop asking, or poll would never wait
            }
        }
    }
    flush_if_due();
    // While the notice that the window is too small hides the screen, the
    // student cannot see what a key would do: keys and clicks are dropped,
    // all but Ctrl+C, which ends the program. It goes to the program as its
    // key, so that one that ends on it ends as it always does, with its own
    // code and its files closed.
    if (t.active && t.too_small) {
        std::erase_if(t.events, [](const TdEvent &e) { return e.kind != TD_KEY || e.key != pl_key::CTRL_C; });
        if (!t.events.empty()) t.break_given = true;
    }
    for (const TdEvent &e : t.events) deliver(e);
    return t.events.empty() ? 0 : 1;
}

uint64_t tm_clock_ms() { return now_ms(); }

void tm_sleep_ms(unsigned ms) {
    tm_present();  // what was drawn before the pause is seen during it
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void tm_beep(unsigned, unsigned) {
    uint64_t now = now_ms();
    if (t.beeped && now - t.last_beep_ms < kBeepGapMs) return;  // a burst of bells is one bell
    t.beeped = true;
    t.last_beep_ms = now;
    if (t.active) {
        beep();
    } else if (isatty(STDOUT_FILENO)) {
        write_all(STDOUT_FILENO, "\a", 1);
    }
}

int tm_has_colour() {
    if (t.active) return t.colour != NO_COLOUR ? 1 : 0;
    if (t.probed_colour < 0) {
        // Asked before the screen opens: read the terminal's description only.
        int err = 0;
        t.probed_colour = 1;
        if (setupterm(const_cast<char *>(term_name()), STDOUT_FILENO, &err) == OK) {
            int colours = tigetnum(const_cast<char *>("colors"));
            int pairs = tigetnum(const_cast<char *>("pairs"));
            t.probed_colour = colours >= 8 && pairs >= 64 ? 1 : 0;
            del_curterm(cur_term);
        }
    }
    return t.probed_colour;
}

void tm_console_write(const char *bytes, std::size_t n) {
    std::string text = console_text(bytes, n);
    if (t.active) {
        t.console_later += text;
        return;
    }
    std::fflush(stdout);
    write_all(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

const PlBackend pl_terminal_backend = {
    "terminal", tm_open,       tm_close,      tm_present,      tm_pump, tm_clock_ms,
    tm_sleep_ms, tm_beep,      tm_has_colour, tm_console_write, nullptr, nullptr,
};
