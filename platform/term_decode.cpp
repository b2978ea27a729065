#include "term_decode.h"

#include "codepage.h"
#include "keyboard.h"

namespace {

enum State {
    GROUND,
    ESC,       // Esc seen
    CSI,       // Esc [ and parameters so far
    SS3,       // Esc O and parameters so far
    LINUX_F,   // Esc [ [: the linux console's F1..F5 follow
    X10,       // Esc [ M: three raw bytes of a legacy mouse report follow
    UTF8,      // inside a multi-byte character
};

constexpr unsigned char kEsc = 0x1B;

void key(std::vector<TdEvent> &out, uint16_t word) {
    if (word) out.push_back(TdEvent{TD_KEY, word, 0, 0, 0, 0});
}

// Modifiers as xterm encodes them: parameter = 1 + (shift 1 | alt 2 | ctrl 4 | meta 8).
struct Mods {
    int shift = 0, alt = 0, ctrl = 0;
};

Mods mods_of(int param) {
    Mods m;
    if (param < 2) return m;
    int bits = param - 1;
    m.shift = bits & 1;
    m.alt = (bits & 2) || (bits & 8);
    m.ctrl = (bits & 4) ? 1 : 0;
    return m;
}

// The grey keys: plain, with Ctrl, with Alt (the enhanced keyboard's words;
// Shift changes nothing).
enum Grey { UP, DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS, DEL };
constexpr uint16_t kGrey[][3] = {
    {pl_key::UP, 0x8D00, 0x9800},           {pl_key::DOWN, 0x9100, 0xA000},
    {pl_key::LEFT, pl_key::CTRL_LEFT, 0x9B00}, {pl_key::RIGHT, pl_key::CTRL_RIGHT, 0x9D00},
    {pl_key::HOME, pl_key::CTRL_HOME, 0x9700}, {pl_key::END, pl_key::CTRL_END, 0x9F00},
    {pl_key::PGUP, pl_key::CTRL_PGUP, 0x9900}, {pl_key::PGDN, pl_key::CTRL_PGDN, 0xA100},
    {pl_key::INS, 0x9200, 0xA200},          {pl_key::DEL, 0x9300, 0xA300},
};

void grey(std::vector<TdEvent> &out, Grey g, Mods m) { key(out, kGrey[g][m.alt ? 2 : m.ctrl ? 1 : 0]); }

void fkey(std::vector<TdEvent> &out, int n, Mods m) { key(out, pl_key_word_f(n, m.shift, m.ctrl, m.alt)); }

// "Esc [ n ~" and rxvt's "Esc [ n ^" (Ctrl), "$" (Shift), "@" (Ctrl+Shift).
void tilde(std::vector<TdEvent> &out, int n, Mods m) {
    switch (n) {
    case 1: case 7: grey(out, HOME, m); return;
    case 2: grey(out, INS, m); return;
    case 3: grey(out, DEL, m); return;
    case 4: case 8: grey(out, END, m); return;
    case 5: grey(out, PGUP, m); return;
    case 6: grey(out, PGDN, m); return;
    case 11: case 12: case 13: case 14: case 15: fkey(out, n - 10, m); return;
    case 17: case 18: case 19: case 20: case 21: fkey(out, n - 11, m); return;
    case 23: case 24: fkey(out, n - 12, m); return;
    default: return;
    }
}

// Mouse buttons as terminals number them (0 left, 1 middle, 2 right) to the
// driver's numbering (0 left, 1 right, 2 middle).
constexpr int kDriverButton[3] = {0, 2, 1};

int cell(int one_based) { return one_based > 1 ? one_based - 1 : 0; }

void mouse_button(TdDecoder &d, std::vector<TdEvent> &out, int x, int y, int button, int down) {
    int bit = 1 << button;
    if (down) d.held |= bit;
    else d.held &= ~bit;
    out.push_back(TdEvent{TD_MOUSE_BUTTON, 0, x, y, button, down});
}

// A report in the legacy encoding (X10 bytes or rxvt's decimal form): the
// release does not say which button went up, so every held one does.
void legacy_mouse(TdDecoder &d, std::vector<TdEvent> &out, int b, int x1, int y1) {
    int x = cell(x1), y = cell(y1);
    if (b & (64 | 128)) return;  // wheel and extra buttons: the driver has none
    if (b & 32) {
        out.push_back(TdEvent{TD_MOUSE_MOVE, 0, x, y, 0, 0});
        return;
    }
    if ((b & 3) == 3) {
        for (int button = 0; button < 3; ++button)
            if (d.held & (1 << button)) mouse_button(d, out, x, y, button, 0);
        return;
    }
    mouse_button(d, out, x, y, kDriverButton[b & 3], 1);
}

void sgr_mouse(TdDecoder &d, std::vector<TdEvent> &out, int b, int x1, int y1, bool press) {
    int x = cell(x1), y = cell(y1);
    if (b & (64 | 128)) return;
    if (b & 32) {
        out.push_back(TdEvent{TD_MOUSE_MOVE, 0, x, y, 0, 0});
        return;
    }
    if ((b & 3) == 3) return;
    mouse_button(d, out, x, y, kDriverButton[b & 3], press ? 1 : 0);
}

struct Params {
    unsigned char prefix = 0;  // '<', '=', '>' or '?' before the numbers
    bool intermediate = false;
    int count = 0;
    int p[8] = {};
    int get(int i, int fallback) const { return i < count && p[i] > 0 ? p[i] : fallback; }
};

// Parameters of seq[from, len): numbers split by ';' (':' sub-parameters are
// read as plain separators).
Params parse(const TdDecoder &d, int from) {
    Params ps;
    int i = from;
    if (i < d.len && d.seq[i] >= '<' && d.seq[i] <= '?') ps.prefix = d.seq[i++];
    bool have = false;
    int value = 0;
    for (; i < d.len; ++i) {
        unsigned char c = d.seq[i];
        if (c >= '0' && c <= '9') {
            if (value < 100000) value = value * 10 + (c - '0');
            have = true;
        } else if (c == ';' || c == ':') {
            if (ps.count < 8) ps.p[ps.count++] = have ? value : 0;
            value = 0;
            have = false;
        } else if (c >= 0x20 && c <= 0x2F) {
            ps.intermediate = true;
        }
    }
    if ((have || ps.count > 0) && ps.count < 8) ps.p[ps.count++] = have ? value : 0;
    return ps;
}

void csi_final(TdDecoder &d, std::vector<TdEvent> &out, unsigned char final) {
    Params ps = parse(d, 2);
    if (ps.intermediate) return;
    if (ps.prefix == '<') {
        if ((final == 'M' || final == 'm') && ps.count >= 3) sgr_mouse(d, out, ps.p[0], ps.p[1], ps.p[2], final == 'M');
        return;
    }
    if (ps.prefix) return;
    Mods m = mods_of(ps.get(1, 1));
    switch (final) {
    case 'A': grey(out, UP, m); return;
    case 'B': grey(out, DOWN, m); return;
    case 'C': grey(out, RIGHT, m); return;
    case 'D': grey(out, LEFT, m); return;
    case 'H': grey(out, HOME, m); return;
    case 'F': grey(out, END, m); return;
    case 'P': case 'Q': case 'R': case 'S': fkey(out, final - 'P' + 1, m); return;
    case 'Z': key(out, pl_key::SHIFT_TAB); return;
    case '~': tilde(out, ps.get(0, 0), m); return;
    case '^': tilde(out, ps.get(0, 0), Mods{0, 0, 1}); return;
    case '$': tilde(out, ps.get(0, 0), Mods{1, 0, 0}); return;
    case '@': tilde(out, ps.get(0, 0), Mods{1, 0, 1}); return;
    case 'a': grey(out, UP, Mods{}); return;  // rxvt's Shift+arrows
    case 'b': grey(out, DOWN, Mods{}); return;
    case 'c': grey(out, RIGHT, Mods{}); return;
    case 'd': grey(out, LEFT, Mods{}); return;
    case 'M':  // rxvt's decimal mouse report: button + 32 ; column ; row
        if (ps.count == 3) legacy_mouse(d, out, ps.p[0] - 32, ps.p[1], ps.p[2]);
        return;
    default: return;
    }
}

void ss3_final(TdDecoder &d, std::vector<TdEvent> &out, unsigned char final) {
    Params ps = parse(d, 2);
    if (ps.prefix || ps.intermediate) return;
    // Older terminals put the modifier alone ("Esc O 5 P"), newer ones after a 1.
    Mods m = mods_of(ps.count >= 2 ? ps.get(1, 1) : ps.get(0, 1));
    switch (final) {
    case 'A': grey(out, UP, m); return;
    case 'B': grey(out, DOWN, m); return;
    case 'C': grey(out, RIGHT, m); return;
    case 'D': grey(out, LEFT, m); return;
    case 'H': grey(out, HOME, m); return;
    case 'F': grey(out, END, m); return;
    case 'P': case 'Q': case 'R': case 'S': fkey(out, final - 'P' + 1, m); return;
    case 'a': grey(out, UP, Mods{0, 0, 1}); return;  // rxvt's Ctrl+arrows
    case 'b': grey(out, DOWN, Mods{0, 0, 1}); return;
    case 'c': grey(out, RIGHT, Mods{0, 0, 1}); return;
    case 'd': grey(out, LEFT, Mods{0, 0, 1}); return;
    case 'M': key(out, pl_key::ENTER); return;  // keypad in application mode
    case 'X': key(out, pl_key_word_for_char('=')); return;
    default: break;
    }
    if (final >= 'j' && final <= 'y') key(out, pl_key_word_for_char(static_cast<unsigned char>("*+,-./0123456789"[final - 'j'])));
}

// A byte outside any sequence.
void plain(TdDecoder &d, std::vector<TdEvent> &out, unsigned char c) {
    if (c == kEsc) {
        d.state = ESC;
        d.seq[0] = c;
        d.len = 1;
        d.overlong = false;
        return;
    }
    if (c == 13 || c == 10) return key(out, pl_key::ENTER);
    if (c == 127 || c == 8) return key(out, pl_key::BACKSPACE);
    if (c == 0) return key(out, 0x0300);  // Ctrl+@ (Ctrl+2)
    if (c < 0x80) return key(out, pl_key_word_for_char(c));
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (!extra || c < 0xC2 || c > 0xF4) return;  // a stray continuation or a byte UTF-8 never uses
    d.state = UTF8;
    d.utf8_left = extra;
    d.utf8_min = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    d.cp = c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
}

// Esc and one more byte: Alt with a key, or the start of a sequence.
void after_esc(TdDecoder &d, std::vector<TdEvent> &out, unsigned char c, bool &again) {
    if (c == '[' || c == 'O') {
        d.state = c == '[' ? CSI : SS3;
        d.seq[d.len++] = c;
        return;
    }
    d.state = GROUND;
    if (c == kEsc) {  // Esc pressed twice: the first one is a key of its own
        key(out, pl_key::ESC);
        again = true;
        return;
    }
    if (c == 13 || c == 10) return key(out, 0x1C00);    // Alt+Enter
    if (c == 127 || c == 8) return key(out, 0x0E00);    // Alt+Backspace
    if (c == 9) return key(out, 0xA500);                // Alt+Tab
    if (c >= 0x20 && c < 0x7F) {
        uint16_t alt = pl_key_word_for_alt(static_cast<char>(c));
        if (alt) return key(out, alt);
    }
    key(out, pl_key::ESC);
    again = true;
}

void step(TdDecoder &d, std::vector<TdEvent> &out, unsigned char c) {
    bool again = true;
    while (again) {
        again = false;
        switch (d.state) {
        case GROUND:
            plain(d, out, c);
            break;
        case ESC:
            after_esc(d, out, c, again);
            break;
        case UTF8:
            if ((c & 0xC0) != 0x80) {  // cut short: drop what came, read c afresh
                d.state = GROUND;
                again = true;
                break;
            }
            d.cp = (d.cp << 6) | (c & 0x3F);
            if (--d.utf8_left > 0) break;
            d.state = GROUND;
            if (d.cp >= d.utf8_min && d.cp <= 0x10FFFF && (d.cp < 0xD800 || d.cp > 0xDFFF)) {
                int b = pl_cp::mazovia_byte(d.cp);
                if (b > 0) key(out, static_cast<uint16_t>(b));  // scan code 0, as the letter driver gave it
            }
            break;
        case LINUX_F:
            d.state = GROUND;
            if (c >= 'A' && c <= 'E') fkey(out, c - 'A' + 1, Mods{});
            else if (c < 0x20 || c >= 0x7F) again = true;
            break;
        case X10:
            d.seq[d.len++] = c;
            if (d.len == 6) {
                d.state = GROUND;
                legacy_mouse(d, out, d.seq[3] - 32, d.seq[4] - 32, d.seq[5] - 32);
            }
            break;
        case CSI:
        case SS3:
            if (c < 0x20 || c >= 0x7F) {  // not part of any sequence: the sequence was broken off
                d.state = GROUND;
                again = true;
                break;
            }
            if (d.state == CSI && d.len == 2 && c == '[') {
                d.state = LINUX_F;
                break;
            }
            if (d.state == CSI && d.len == 2 && c == 'M') {
                d.state = X10;
                d.seq[d.len++] = c;
                break;
            }
            // rxvt ends Shift+key with '$', which is otherwise an intermediate
            // byte; no answer we could get from a terminal uses it, as we ask none.
            bool rxvt_shift = d.state == CSI && c == '$' && d.len > 2 && d.seq[2] >= '0' && d.seq[2] <= '9';
            if (c < 0x40 && !rxvt_shift) {  // parameter or intermediate byte
                if (d.len < TD_SEQ_MAX) d.seq[d.len++] = c;
                else d.overlong = true;
                break;
            }
            State was = static_cast<State>(d.state);
            d.state = GROUND;
            if (d.overlong) break;
            if (was == CSI) csi_final(d, out, c);
            else ss3_final(d, out, c);
            break;
        }
    }
}

}  // namespace

void td_reset(TdDecoder &d) { d = TdDecoder{}; }

void td_feed(TdDecoder &d, const char *bytes, std::size_t n, std::vector<TdEvent> &out) {
    for (std::size_t i = 0; i < n; ++i) step(d, out, static_cast<unsigned char>(bytes[i]));
}

int td_wait_ms(const TdDecoder &d) {
    if (d.state == GROUND) return 0;
    if (d.state == ESC || (d.state == SS3 && d.len == 2)) return TD_ESC_WAIT_MS;
    return TD_SEQ_WAIT_MS;
}

void td_flush(TdDecoder &d, std::vector<TdEvent> &out) {
    if (d.state == ESC) key(out, pl_key::ESC);
    else if (d.state == SS3 && d.len == 2) key(out, pl_key_word_for_alt('O'));
    int held = d.held;
    td_reset(d);
    d.held = held;
}
