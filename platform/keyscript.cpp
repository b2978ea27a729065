/*
 * Parses key-script text into PlScriptEvent records. pl_keyscript_parse cuts the text into lines,
 * drops a leading BOM, CRs, comment lines and blanks, and hands each remaining line to parse_line,
 * which dispatches on its first word. The helpers check numbers, seconds and snap names, and
 * convert typed text to Mazovia bytes through pl_cp. Any bad line throws away every event parsed
 * so far and returns an error that names the line.
 */
#include "keyscript.h"

#include <cstdio>
#include <strings.h>

#include "codepage.h"
#include "keyboard.h"

namespace {

// Only space and tab count as blanks; any other control character is part of a word.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Runs of blanks separate words, so the result never holds an empty word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !is_blank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool same_word(std::string_view a, const char *b) {
    std::string_view bv(b);
    // The lengths are compared first, so strncasecmp, limited to a's length because a string_view
    // has no terminator, checks the whole word: "tex" does not match "text".
    return a.size() == bv.size() && strncasecmp(a.data(), b, a.size()) == 0;
}

// Plain decimal digits only: a sign or an exponent in a script is a typo
// rather than an intent, and the C library's parsers would follow the locale.
bool parse_int(std::string_view s, int max, int *out) {
    // At most six digits keep v at or below 999999, far inside int; max then limits the range,
    // e.g. 79 for a text column.
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *out = v;
    return true;
}

// Seconds with an optional fraction ("300", "0.35", ".5", "2."), rounded to
// the millisecond.
bool parse_seconds(std::string_view s, uint64_t *ms) {
    // The fraction is cut to milliseconds and rounded on its fourth digit only: "0.3456" gives 345
    // + 1 = 346 ms, "2." gives 2000, and ".5" is padded to 500. Later digits must still be digits.
    // "." alone and the empty string fail, and nine whole digits at most keep w * 1000 in range.
    std::size_t dot = s.find('.');
    std::string_view whole = s.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    if (whole.empty() && frac.empty()) return false;
    if (whole.size() > 9) return false;
    uint64_t w = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        w = w * 10 + static_cast<uint64_t>(c - '0');
    }
    uint64_t f = 0;
    int digits = 0;
    bool round_up = false;
    for (char c : frac) {
        if (c < '0' || c > '9') return false;
        if (digits < 3) {
            f = f * 10 + static_cast<uint64_t>(c - '0');
            ++digits;
        } else if (digits == 3) {
            round_up = c >= '5';
            ++digits;
        }
    }
    for (; digits < 3; ++digits) f *= 10;
    *ms = w * 1000 + f + (round_up ? 1 : 0);
    return true;
}

bool valid_snap_name(std::string_view s) {
    // From 1 to 64 characters; "." and ".." are refused even though their characters pass.
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return s != "." && s != "..";
}

// Appends to bytes without clearing it. utf8_next moves i past one character and returns
// 0xFFFFFFFF for malformed input, reported by its 1-based byte. A code point whose Mazovia byte is
// 0 or less is refused, so no character can type byte 0.
bool to_mazovia(std::string_view utf8, std::string *bytes, std::string *why) {
    unsigned long i = 0;
    while (i < utf8.size()) {
        unsigned long at = i;
        char32_t cp = pl_cp::utf8_next(utf8.data(), utf8.size(), i);
        if (cp == 0xFFFFFFFFu) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "malformed UTF-8 at byte %lu of the text", at + 1);
            *why = buf;
            return false;
        }
        int b = pl_cp::mazovia_byte(cp);
        if (b <= 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "U+%04X cannot be typed (no Mazovia byte)", static_cast<unsigned>(cp));
            *why = buf;
            return false;
        }
        bytes->push_back(static_cast<char>(b));
    }
    return true;
}

// pl_key_by_name reads a function key's number up to the first non-digit,
// so "F1x" would press F1; a script with such a typo must fail instead.
bool sloppy_function_key(std::string_view name) {
    // Only the part after the last '+' is checked: "Ctrl+F1x" yields "F1x" and is sloppy, while
    // "Fx" is not a function key at all and is left to the name lookup.
    std::size_t plus = name.rfind('+');
    std::string_view key = plus == std::string_view::npos ? name : name.substr(plus + 1);
    if (key.size() < 2 || (key[0] != 'F' && key[0] != 'f') || key[1] < '0' || key[1] > '9') return false;
    for (char c : key.substr(1))
        if (c < '0' || c > '9') return true;
    return false;
}

// Parses one non-empty, non-comment line; returns false with a reason.
bool parse_line(std::string_view line, PlScriptEvent *ev, std::string *why) {
    std::vector<std::string_view> w = words(line);
    // w[0] exists because the caller passes only lines with a non-blank first character.
    std::string_view cmd = w[0];

    if (same_word(cmd, "text")) {
        // "text" followed by one blank; everything after it is typed, so
        // leading and trailing blanks of the text can be typed too.
        if (line.size() <= 5 || !is_blank(line[4])) {
            *why = "text needs characters after one blank";
            return false;
        }
        ev->op = PlScriptOp::text;
        return to_mazovia(line.substr(5), &ev->bytes, why);
    }
    if (same_word(cmd, "click") || same_word(cmd, "rclick") || same_word(cmd, "gclick") ||
        same_word(cmd, "grclick") || same_word(cmd, "gdclick") || same_word(cmd, "gmove")) {
        // The leading 'g' chooses pixel ranges (0-639, 0-479) over text cells (0-79, 0-24).
        bool graphic = cmd[0] == 'g' || cmd[0] == 'G';
        int max_x = graphic ? 639 : 79, max_y = graphic ? 479 : 24;
        if (w.size() != 3 || !parse_int(w[1], max_x, &ev->x) || !parse_int(w[2], max_y, &ev->y)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%.*s needs %s (0-%d) and %s (0-%d)", static_cast<int>(cmd.size()),
                          cmd.data(), graphic ? "x" : "a column", max_x, graphic ? "y" : "a row", max_y);
            *why = buf;
            return false;
        }
        // gmove fills button and clicks too, with 0 and 1; only gdclick gets 2 clicks, always with
        // the left button.
        ev->op = same_word(cmd, "gmove") ? PlScriptOp::gmove : graphic ? PlScriptOp::gclick : PlScriptOp::click;
        ev->button = same_word(cmd, "rclick") || same_word(cmd, "grclick") ? 1 : 0;
        ev->clicks = same_word(cmd, "gdclick") ? 2 : 1;
        return true;
    }
    if (same_word(cmd, "wait")) {
        if (w.size() != 2 || !parse_seconds(w[1], &ev->ms)) {
            *why = "wait needs seconds (digits, optionally with a decimal point)";
            return false;
        }
        ev->op = PlScriptOp::wait;
        return true;
    }
    if (same_word(cmd, "snap")) {
        if (w.size() != 2 || !valid_snap_name(w[1])) {
            *why = "snap needs one name of letters, digits, '-', '_' or '.'";
            return false;
        }
        ev->op = PlScriptOp::snap;
        ev->bytes = std::string(w[1]);
        return true;
    }
    if (same_word(cmd, "close")) {
        if (w.size() != 1) {
            *why = "close takes nothing after it";
            return false;
        }
        ev->op = PlScriptOp::close;
        return true;
    }
    std::string name(line);
    // Any other line must be one word naming a key: "Ctrl + Home" is three words and fails. The
    // sloppy check runs first, so such a name never reaches pl_key_by_name.
    uint16_t word = w.size() == 1 && !sloppy_function_key(name) ? pl_key_by_name(name.c_str()) : 0;
    if (word == 0) {
        *why = "unknown key or command \"" + name + "\"";
        return false;
    }
    ev->op = PlScriptOp::key;
    ev->key = word;
    return true;
}

}  // namespace

bool pl_keyscript_parse(std::string_view script, std::vector<PlScriptEvent> *events, std::string *error) {
    events->clear();
    // Only a BOM at the very start is dropped.
    if (script.substr(0, 3) == "\xEF\xBB\xBF") script.remove_prefix(3);  // editors add a BOM
    int number = 0;
    while (!script.empty()) {
        std::size_t nl = script.find('\n');
        std::string_view line = script.substr(0, nl);
        // A last line with no newline is taken whole, and the loop then ends on the empty rest.
        script.remove_prefix(nl == std::string_view::npos ? script.size() : nl + 1);
        ++number;
        // The CR goes before the blanks are stripped, so "Enter\r" and "  Enter  \r" both parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        // Trailing blanks are kept only for text, where they are typed.
        bool text = line.size() > 4 && same_word(line.substr(0, 4), "text") && is_blank(line[4]);
        if (!text) line = trim(line);

        PlScriptEvent ev;
        ev.line = number;
        std::string why;
        if (!parse_line(line, &ev, &why)) {
            *error = "key script line " + std::to_string(number) + ": " + why;
            // Clearing on failure means a caller never sees part of a script.
            events->clear();
            return false;
        }
        events->push_back(std::move(ev));
    }
    return true;
}
