/*
 * Edits one integer, real or name field in place on the text screen. Each input function builds a
 * Field clipped to the screen, fills its text with the current value padded to the width, and
 * calls edit_round. That round shows the text and rewrites cells from keys until Enter, Esc or
 * End, or until the field fills when end_when_full is set. Integer and real input repeat rounds
 * until the value lies in range, or Esc brings back the old one. All three redraw the result in
 * PAL_INPUT and reset the cursor, mouse, help context and attribute through end_editing. Integer
 * and real fields edit in the shared g_text_buffer; the text field edits a local copy.
 */
#include "tk_field.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_numtext.h"
#include "tk_output.h"

namespace {

enum FieldKind { FIELD_INT, FIELD_REAL, FIELD_TEXT };

struct Field {
    FieldKind kind;
    int row, col, width;
    int decimals;  // real fields
    // When nonzero, a round ends as soon as the last cell is typed, or a real field has all its
    // decimals after the dot.
    int end_when_full;
    unsigned char attribute;
    char *text;  // exactly `width` characters and a zero while editing
};

// These are the only characters a text field accepts; edit_round stores small letters as capitals.
constexpr const char NAME_CHARS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";

Field make_field(FieldKind kind, int row, int col, int width, int end_when_full, int attribute, char *text) {
    Field f{};
    f.kind = kind;
    f.row = std::clamp(row, 0, PL_ROWS - 1);
    f.col = std::clamp(col, 0, PL_COLS - 1);
    // The width is kept between 1 and the smaller of TK_FIELD_MAX and the columns left on the row.
    // At column 75, a width of 10 becomes 5.
    f.width = std::clamp(width, 1, std::min(TK_FIELD_MAX, PL_COLS - f.col));
    f.end_when_full = end_when_full;
    f.attribute = static_cast<unsigned char>(attribute);
    f.text = text;
    return f;
}

// Makes `text` exactly `width` characters: cut, or padded with blanks.
void fit(char *text, int width) {
    // `text` needs room for width + 1 bytes, because the padding and the zero are written up to
    // index width.
    int n = static_cast<int>(std::strlen(text));
    if (n > width) n = width;
    std::memset(text + n, ' ', static_cast<size_t>(width - n));
    text[width] = 0;
}

void show(int row, int col, int width, unsigned char attribute, const char *text) {
    // The whole width is blanked first, so a shorter text leaves none of the old characters
    // behind.
    pl_fill(row, col, row, col + width - 1, ' ', attribute);
    pl_set_attr(attribute);
    char shown[TK_FIELD_MAX + 1];
    std::snprintf(shown, sizeof shown, "%.*s", width, text);
    tk_print_at(row, col, shown);
}

bool is_digit(int key) { return key >= '0' && key <= '9'; }

bool accepts(const Field &f, int key, int pos, int dot) {
    // Nothing is accepted past the last cell or for keys outside 1..255, such as function keys.
    if (pos >= f.width || key <= 0 || key >= 256) return false;
    switch (f.kind) {
    case FIELD_TEXT: return std::strchr(NAME_CHARS, key) != nullptr;
    case FIELD_REAL:
        // Only one dot is allowed, and dot < 0 means none has been typed yet. Digits and a sign
        // fall through to the integer rule.
        if (key == '.') return dot < 0;
        [[fallthrough]];
    case FIELD_INT: return is_digit(key) || ((key == '+' || key == '-') && pos == 0);
    }
    return false;
}

// One round of typing over f.text, which holds what the field shows. Returns
// the key that ended it (13 also when the field filled up); `typed` tells
// whether the student changed anything.
int edit_round(const Field &f, bool *typed) {
    show(f.row, f.col, f.width, f.attribute, f.text);
    // Typing always starts at the first cell, and the first character blanks everything after it,
    // so typing replaces the shown value rather than amending it.
    int pos = 0;
    int dot = -1;  // where the "." of a real field stands, -1 for none
    *typed = false;
    for (;;) {
        pl_cursor_set(f.row, std::min(f.col + pos, PL_COLS - 1));
        const int event = tk_wait_event();
        int key;
        if (event < 0) {
            key = tk_key::ESC;
        } else if (event > 0) {
            // A click counts only on the help item; any other click is ignored.
            if (!tk_click_on_help()) continue;
            key = tk_key::F1;
        } else {
            key = tk_get_key();
            if (key == 0) continue;  // a hot key was handled
        }
        switch (key) {
        case tk_key::ENTER:
        case tk_key::ESC:
        // End returns like Enter. Callers treat every key except Esc as accepting what was typed.
        case tk_key::END: return key;
        case tk_key::F1:
            tk_help();
            // Help may leave another attribute set, so the field's own attribute is set again.
            pl_set_attr(f.attribute);
            continue;
        case tk_key::BACKSPACE:
            if (pos > 0) {
                --pos;
                // Deleting the dot's cell forgets the dot, so another one can be typed.
                if (pos == dot) dot = -1;
                f.text[pos] = ' ';
                *typed = true;
                show(f.row, f.col, f.width, f.attribute, f.text);
            }
            continue;
        default: break;
        }
        if (!accepts(f, key, pos, dot)) continue;
        if (key == '.') dot = pos;
        f.text[pos] = static_cast<char>(f.kind == FIELD_TEXT && key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
        // Cells after the one just typed are blanked, so no old digits survive behind new ones.
        std::memset(f.text + pos + 1, ' ', static_cast<size_t>(f.width - pos - 1));
        ++pos;
        *typed = true;
        show(f.row, f.col, f.width, f.attribute, f.text);
        if (f.end_when_full) {
            if (pos >= f.width) return tk_key::ENTER;
            // With decimals 2, after "3.14" pos is 4 and dot is 1, and 4 - 1 - 1 = 2 ends the
            // round.
            if (f.kind == FIELD_REAL && dot >= 0 && pos - dot - 1 >= f.decimals) return tk_key::ENTER;
        }
    }
}

void begin_editing() {
    tk_cursor_edit(1);
    g_mouse_active = 1;
}

void end_editing(int key) {
    g_last_key = static_cast<uint16_t>(key);
    tk_cursor_edit(0);
    tk_cursor_set_shape(g_hidden_cursor);
    g_mouse_active = 0;
    g_help_context = TK_HELP_NONE;
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}

}  // namespace

int tk_input_int(int16_t *value, int row, int col, int width, int end_when_full, int min, int max, int attribute) {
    Field f = make_field(FIELD_INT, row, col, width, end_when_full, attribute, g_text_buffer);
    // The value is stored in 16 bits: limits outside that range mean its ends.
    const long long lo = std::clamp(min, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX));
    const long long hi = std::clamp(max, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX));
    // A null pointer is edited as 0 and never written.
    const int16_t old = value ? *value : 0;
    long long shown = old;
    begin_editing();
    int key;
    for (;;) {
        // The value is right-aligned in the field, and fit then cuts anything longer. A value of
        // 123 in width 2 shows as "12".
        std::snprintf(f.text, sizeof g_text_buffer, "%*lld", f.width, shown);
        fit(f.text, f.width);
        bool typed;
        key = edit_round(f, &typed);
        if (key == tk_key::ESC) {
            shown = old;
            break;
        }
        // A round with no typing keeps the shown value, so Enter on an unchanged out-of-range
        // value only starts another round.
        long long typed_value = shown;
        if (typed) {
            // Converted wide, so that 65537 is out of range and never wraps.
            errno = 0;
            typed_value = std::strtoll(f.text, nullptr, 10);
            // On overflow, strtoll's saturated result is pinned to the extremes, which always fall
            // outside the 16-bit limits.
            if (errno == ERANGE) typed_value = typed_value < 0 ? LLONG_MIN : LLONG_MAX;
        }
        shown = typed_value;
        // A value out of range stays shown, and the next round shows it again for correction.
        if (typed_value >= lo && typed_value <= hi) break;
    }
    // Here shown is either old or lies within lo..hi, so it fits the 16 bits.
    if (value) *value = static_cast<int16_t>(shown);
    std::snprintf(f.text, sizeof g_text_buffer, "%*lld", f.width, shown);
    show(f.row, f.col, f.width, static_cast<unsigned char>(g_palette[PAL_INPUT]), f.text);
    end_editing(key);
    return 1;
}

int tk_input_real(double *value, int row, int col, int width, int decimals, int end_when_full, double min, double max,
                  int attribute) {
    Field f = make_field(FIELD_REAL, row, col, width, end_when_full, attribute, g_text_buffer);
    // Decimals are kept between 0 and the field's width.
    f.decimals = std::clamp(decimals, 0, f.width);
    const double old = value ? *value : 0.0;
    double shown = old;
    begin_editing();
    int key;
    for (;;) {
        std::snprintf(f.text, sizeof g_text_buffer, "%*.*f", f.width, f.decimals, shown);
        fit(f.text, f.width);
        bool typed;
        key = edit_round(f, &typed);
        if (key == tk_key::ESC) {
            shown = old;
            break;
        }
        // strtod reads from the first cell, and a field left blank gives 0.
        if (typed) shown = std::strtod(f.text, nullptr);
        // Written so that a value that compares with nothing is refused.
        if (shown >= min && shown <= max) break;
    }
    if (value) *value = shown;
    std::snprintf(f.text, sizeof g_text_buffer, "%*.*f", f.width, f.decimals, shown);
    show(f.row, f.col, f.width, static_cast<unsigned char>(g_palette[PAL_INPUT]), f.text);
    end_editing(key);
    return 1;
}

int tk_input_text(char *buffer, int row, int col, int width, int end_when_full, int attribute) {
    char work[TK_FIELD_MAX + 1];
    Field f = make_field(FIELD_TEXT, row, col, width, end_when_full, attribute, work);
    // work holds at most width characters of the caller's text, padded with blanks by fit.
    std::snprintf(work, sizeof work, "%.*s", f.width, buffer ? buffer : "");
    fit(work, f.width);
    begin_editing();
    bool typed;
    const int key = edit_round(f, &typed);
    // The caller's buffer is written only after typing, and must take width + 1 bytes.
    // cm_trim_right drops the padding blanks.
    if (typed && buffer) {
        std::snprintf(buffer, static_cast<size_t>(f.width) + 1, "%s", work);
        cm_trim_right(buffer);
    }
    // The buffer is shown, not work, so an untyped field redraws the caller's own text.
    show(f.row, f.col, f.width, static_cast<unsigned char>(g_palette[PAL_INPUT]), buffer ? buffer : "");
    end_editing(key);
    return 1;
}
