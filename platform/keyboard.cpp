/*
 * Turns typed bytes, Alt combinations, function keys and key names into BIOS key words, and keeps
 * the key buffer that backends fill through pl_input_key and programs drain through pl_key_test
 * and pl_key_read. The buffer is a ring: head indexes the oldest word and count says how many
 * follow, so a new word goes to (head + count) % 64. Reads that find it empty poll the input
 * layer, which may put the caller to sleep. pl_key_by_name builds its words from the three word
 * functions.
 */
#include "keyboard.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "backend.h"
#include "clock.h"
#include "input.h"

namespace {

// Scan codes of the US keyboard for the printable ASCII characters 0x20..0x7E.
constexpr unsigned char kScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z{|}~
};

// head is the oldest word's slot and count the words waiting; pl_input_clear empties the ring by
// zeroing both.
constexpr int kBufferSize = 64;
uint16_t buffer[kBufferSize];
int head = 0, count = 0;

struct Named {
    const char *name;
    uint16_t word;
};

constexpr Named kNames[] = {
    {"Enter", pl_key::ENTER},         {"Esc", pl_key::ESC},           {"Tab", pl_key::TAB},
    {"Shift+Tab", pl_key::SHIFT_TAB}, {"Backspace", pl_key::BACKSPACE}, {"Space", 0x3920},
    {"Home", pl_key::HOME},           {"Up", pl_key::UP},             {"PgUp", pl_key::PGUP},
    {"Left", pl_key::LEFT},           {"Right", pl_key::RIGHT},       {"End", pl_key::END},
    {"Down", pl_key::DOWN},           {"PgDn", pl_key::PGDN},         {"Ins", pl_key::INS},
    {"Del", pl_key::DEL},             {"Ctrl+Left", pl_key::CTRL_LEFT}, {"Ctrl+Right", pl_key::CTRL_RIGHT},
    {"Ctrl+End", pl_key::CTRL_END},   {"Ctrl+PgDn", pl_key::CTRL_PGDN}, {"Ctrl+Home", pl_key::CTRL_HOME},
    {"Ctrl+PgUp", pl_key::CTRL_PGUP}, {"F11", pl_key::F11},           {"F12", pl_key::F12},
};

}  // namespace

uint16_t pl_key_word_for_char(unsigned char c) {
    // Printable bytes index kScan from 0x20: 'a' (0x61) reads kScan[0x41] = 0x1E, giving 0x1E61.
    if (c >= 0x20 && c <= 0x7E) return static_cast<uint16_t>(kScan[c - 0x20] << 8 | c);
    switch (c) {
    case 8: return pl_key::BACKSPACE;
    case 9: return pl_key::TAB;
    case 13: return pl_key::ENTER;
    case 27: return pl_key::ESC;
    // Bytes 8, 9, 10 and 13 are handled here, before the Ctrl+letter range below would give them
    // the scan codes of H, I, J and M.
    case 10: return 0x1C0A;  // Ctrl+Enter
    default: break;
    }
    // Ctrl+letter borrows the lower-case letter's scan code: 3 reads the entry for 'c' (0x2E),
    // giving 0x2E03, which equals pl_key::CTRL_C.
    if (c >= 1 && c <= 26) return static_cast<uint16_t>(kScan['a' + c - 1 - 0x20] << 8 | c);
    if (c == 0x1C) return 0x2B1C;  // Ctrl+Backslash
    if (c == 0x1D) return 0x1B1D;  // Ctrl+]
    if (c == 0x1E) return 0x071E;  // Ctrl+^
    if (c == 0x1F) return 0x0C1F;  // Ctrl+_
    if (c == 0x7F) return 0x0E7F;  // Ctrl+Backspace
    return c;  // bytes above 127 (Polish letters): scan code 0
}

uint16_t pl_key_word_for_alt(char c) {
    // Lower case is folded so that only the upper-case row of kScan is used: 'x' and 'X' both give
    // 0x2D00.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(kScan[c - 0x20] << 8);
    // Alt with the digits 1 to 9 gives scan codes 0x78 to 0x80; '0', '-' and '=' continue the run
    // at 0x81 to 0x83.
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + c - '1') << 8);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    return 0;
}

uint16_t pl_key_word_f(int n, int shift, int ctrl, int alt) {
    if (n == 11 || n == 12) {
        // Only one modifier counts, with Alt over Ctrl over Shift: Ctrl+F12 gives (0x89 + 1) << 8
        // = 0x8A00, and a plain F11 gives 0x8500, which is pl_key::F11.
        int base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
        return static_cast<uint16_t>((base + n - 11) << 8);
    }
    if (n < 1 || n > 10) return 0;
    // Same priority for F1 to F10: Shift+F3 gives (0x54 + 2) << 8 = 0x5600.
    int base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return static_cast<uint16_t>((base + n - 1) << 8);
}

void pl_input_key(uint16_t word) {
    // Activity is reported before the overflow check, so even a dropped key resets the idle
    // streak.
    pl_input_activity();
    // A full buffer keeps its 64 older words; the new one is lost and a beep sounds.
    if (count == kBufferSize) {
        pl_beep(1193180 / 440, 50);
        return;
    }
    buffer[(head + count) % kBufferSize] = word;
    ++count;
}

void pl_input_clear() { head = count = 0; }

int pl_input_keys_waiting() { return count; }

int pl_key_test() {
    // The first poll is not idle, so it pumps without counting toward the streak after which idle
    // polls wait; only when that finds nothing does an idle poll follow.
    if (count == 0) pl_input_poll(false, "a key");
    if (count == 0) pl_input_poll(true, "a key");
    return count > 0 ? 1 : 0;
}

uint16_t pl_key_read() {
    if (count == 0) {
        // A read waits for the key however long it takes, even inside a
        // wait with a time limit.
        PlInputDeadline none(PL_NO_DEADLINE);
        while (count == 0) pl_input_poll(true, "a key");
    }
    // The oldest word leaves first; head wraps from 63 to 0.
    uint16_t w = buffer[head];
    head = (head + 1) % kBufferSize;
    --count;
    return w;
}

uint16_t pl_key_by_name(const char *name) {
    if (!name || !*name) return 0;
    // Exact names come first, so "Shift+Tab" and "Ctrl+Home" match here before the modifier loop
    // splits them.
    for (const Named &n : kNames)
        if (strcasecmp(n.name, name) == 0) return n.word;
    int shift = 0, ctrl = 0, alt = 0;
    const char *rest = name;
    for (;;) {
        // Prefixes may come in any order and may repeat; each only sets its flag.
        if (strncasecmp(rest, "Shift+", 6) == 0) { shift = 1; rest += 6; }
        else if (strncasecmp(rest, "Ctrl+", 5) == 0) { ctrl = 1; rest += 5; }
        else if (strncasecmp(rest, "Alt+", 4) == 0) { alt = 1; rest += 4; }
        else break;
    }
    if ((rest[0] == 'F' || rest[0] == 'f') && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        char *end = nullptr;
        long n = std::strtol(rest + 1, &end, 10);
        // strtol stops at the first non-digit, so "F1x" leaves end at 'x' and is refused, and
        // "F01" is refused by its leading zero; "F13" reaches pl_key_word_f, which returns 0.
        if (*end || rest[1] == '0') return 0;  // "F1x" or "F01" names no key
        return pl_key_word_f(static_cast<int>(n), shift, ctrl, alt);
    }
    // A single character is a key only with Alt alone or with Ctrl alone on a letter: "Ctrl+c"
    // becomes byte 3 and so 0x2E03. A plain "a" or "Ctrl+1" returns 0.
    if (rest[0] && !rest[1]) {
        char c = rest[0];
        if (alt && !ctrl && !shift) return pl_key_word_for_alt(c);
        if (ctrl && !alt && !shift && std::isalpha(static_cast<unsigned char>(c)))
            return pl_key_word_for_char(static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1));
    }
    return 0;
}
