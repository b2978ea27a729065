/*
 * Keeps one form as a table of typed fields that point at the caller's values, and runs it. Fields
 * are appended and linked first; ck_form_run or a grid run then draws them all, installs its exit
 * keys and calls the editor of the current field in turn. Each field editor formats its value into
 * g_text_buffer and lets ck_line_edit change it; the number editors then parse it and check the
 * limits, and each writes it back when accepted. ck_line_edit reports how it ended through
 * g_last_key, and on a click it also moves g_form_current, which the run loops read to choose the
 * next field.
 */
#include "ck_form.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "platform.h"

ConsoleFormField g_form_fields[CK_FORM_FIELDS] = {};
int16_t g_form_field_limit = CK_FORM_FIELDS;
int16_t g_form_last = -1;
int16_t g_form_current = 0;
int16_t g_form_exit_keys[CK_FORM_EXIT_KEYS] = {};
int16_t g_insert_mode = 1;

namespace {

constexpr int INT_WIDTH_MAX = 5;
constexpr int REAL_WIDTH_MAX = 25;
constexpr int REAL_PRECISION_MAX = 9;
constexpr int REAL_PRECISION_DEFAULT = 2;
// What the line editor can hold: the shared work text less its terminator.
constexpr int EDIT_MAX = TK_TEXT_BUFFER_SIZE - 1;

// Counts g_form_last + 1 fields, but never more than the limit, which is itself held to
// 0..CK_FORM_FIELDS: with g_form_last 7 and a limit of 5 the form has 5 fields, and with
// g_form_last -1 it has none.
int field_count() { return std::clamp<int>(g_form_last + 1, 0, std::clamp<int>(g_form_field_limit, 0, CK_FORM_FIELDS)); }
bool is_field(int f) { return f >= 0 && f < field_count(); }

int int_width(const ConsoleFormField &f) { return f.width >= 1 && f.width <= INT_WIDTH_MAX ? f.width : INT_WIDTH_MAX; }
int real_width(const ConsoleFormField &f) {
    return f.width >= 1 && f.width <= REAL_WIDTH_MAX ? f.width : REAL_WIDTH_MAX;
}
// A precision above the width first drops to width - 1, then anything outside 0..9 becomes 2:
// width 4 with precision 6 gives 3, and width 25 with precision 12 gives 2.
int real_precision(const ConsoleFormField &f, int width) {
    int p = f.precision;
    if (p > width) p = width - 1;
    if (p < 0 || p > REAL_PRECISION_MAX) p = REAL_PRECISION_DEFAULT;
    return p;
}
int text_width(const ConsoleFormField &f) { return std::clamp<int>(f.width, 0, EDIT_MAX); }

// How wide a field is on screen while it is edited: what a click must hit.
int edit_width(const ConsoleFormField &f) {
    switch (f.kind) {
    case 'i': return int_width(f);
    case 'd': return real_width(f);
    default: return text_width(f);
    }
}

// NaN is the only value unequal to itself. It is caught first because clamp would pass it through,
// and turning NaN into an integer is undefined. 40000 becomes 32767 and -1e9 becomes -32768.
int16_t clamp16(double v) {
    if (v != v) return 0;
    return static_cast<int16_t>(std::clamp(v, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
}

// A typed integer as atoi reads it, but in a wide type: leading blanks, a
// sign, digits; no digits give 0. Values beyond long saturate.
long parse_wide(const char *text) {
    errno = 0;
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return end == text ? 0 : v;
}

// A cell belongs to a field on the same row from its column up to column + edit width - 1: a field
// at column 10 of width 5 takes columns 10..14. Where fields overlap, the lower index wins.
int field_at(int row, int col) {
    for (int f = 0; f < field_count(); ++f) {
        const ConsoleFormField &ff = g_form_fields[f];
        if (ff.row == row && col >= ff.column && col < ff.column + edit_width(ff)) return f;
    }
    return -1;
}

// Empties the list first, so each run starts with its own keys only; keys beyond CK_FORM_EXIT_KEYS
// are dropped without notice.
void exit_keys(std::initializer_list<int> keys) {
    ck_form_exit_key_add(0);
    for (int k : keys) ck_form_exit_key_add(k);
}

// Left and Right become exit keys only when some field has a side link. Otherwise they stay with
// the line editor and move its caret, since it checks exit keys before its editing keys.
bool has_side_links() {
    for (int f = 0; f < field_count(); ++f)
        if (g_form_fields[f].links[CK_LINK_LEFT] >= 0 || g_form_fields[f].links[CK_LINK_RIGHT] >= 0) return true;
    return false;
}

void edit_current() {
    switch (g_form_fields[g_form_current].kind) {
    case 'i': ck_edit_int_field(g_form_current); break;
    case 'd': ck_edit_real_field(g_form_current); break;
    default: ck_edit_text_field(g_form_current); break;
    }
}

// The link in direction k of the current field when it names a field.
int linked(int k) {
    const int to = g_form_fields[g_form_current].links[k];
    return is_field(to) ? to : -1;
}

}  // namespace

// Only the count is reset: old records stay in the table until ck_form_add_field clears the slot
// it reuses, and the exit key list is left as it is.
void ck_form_clear() { g_form_last = -1; }

int ck_form_add_field(void *value, char kind, int row, int column, int width, int precision, double min, double max,
                      const char *allowed) {
    if (kind != 'i' && kind != 'd' && kind != 's') return 0;
    const int limit = std::clamp<int>(g_form_field_limit, 0, CK_FORM_FIELDS);
    if (!value || g_form_last + 1 >= limit) return 0;
    ConsoleFormField &f = g_form_fields[++g_form_last];
    // Resetting the whole record keeps the limits, allowed characters and links of an earlier form
    // from carrying over; a text field's min and max stay zero. The links are then set to -1
    // because the reset's 0 would name the first field.
    f = ConsoleFormField{};
    f.value = value;
    f.kind = kind;
    f.row = static_cast<int16_t>(row);
    f.column = static_cast<int16_t>(column);
    f.width = static_cast<int16_t>(width);
    f.precision = static_cast<int16_t>(precision);
    if (kind == 'i') {
        f.min.i = clamp16(min);
        f.max.i = clamp16(max);
    } else if (kind == 'd') {
        f.min.d = min;
        f.max.d = max;
    }
    f.allowed = allowed;
    for (int16_t &l : f.links) l = -1;
    return 1;
}

int ck_form_link_field(int a, int b, int k) {
    if (!is_field(a) || b < 0) return a;
    if (b > g_form_last || k < 0 || k >= CK_LINKS) return b;
    g_form_fields[a].links[k] = static_cast<int16_t>(b);
    return b;
}

void ck_form_draw() {
    const unsigned char get = ck_colour(CK_GET);
    for (int i = 0; i < field_count(); ++i) {
        const ConsoleFormField &f = g_form_fields[i];
        switch (f.kind) {
        case 'i': ck_print_at(f.column, f.row, get, f.width, "%*d", f.width, *static_cast<int16_t *>(f.value)); break;
        case 'd':
            ck_print_at(f.column, f.row, get, f.width, "%*.*f", f.width, f.precision, *static_cast<double *>(f.value));
            break;
        default: ck_print_at(f.column, f.row, get, f.width, "%*s", f.width, static_cast<const char *>(f.value)); break;
        }
    }
    ck_use_colour(CK_NORMAL);
}

// Key 0 cannot be stored, since a 0 word ends the list; it clears every slot instead. Any other
// key goes into the first free slot, duplicates included.
int ck_form_exit_key_add(int key) {
    if (key == 0) {
        for (int16_t &k : g_form_exit_keys) k = 0;
        return 1;
    }
    for (int16_t &k : g_form_exit_keys) {
        if (k == 0) {
            k = static_cast<int16_t>(key);
            return 1;
        }
    }
    return 0;
}

int ck_form_is_exit_key(int key) {
    // A full list has no end word: the scan stops at the table's end.
    for (int16_t k : g_form_exit_keys) {
        if (k == 0) break;
        if (k == key) return 1;
    }
    return 0;
}

void ck_form_run() {
    if (field_count() == 0) return;
    g_last_key = 0;
    g_form_current = 0;
    ck_form_draw();
    g_mouse_active = 1;
    exit_keys({tk_key::PGDN, tk_key::PGUP, tk_key::UP, tk_key::DOWN, tk_key::CTRL_HOME, tk_key::CTRL_END});
    if (has_side_links()) {
        ck_form_exit_key_add(tk_key::LEFT);
        ck_form_exit_key_add(tk_key::RIGHT);
    }
    const int last = field_count() - 1;
    bool leave = false;
    // The loop ends on Esc, on PgUp or PgDn, or when Enter on the last field moves g_form_current
    // to last + 1, which it keeps afterwards.
    while (!leave && g_last_key != tk_key::ESC && g_form_current <= last) {
        g_last_key = 0;
        edit_current();
        int to = -1;
        switch (g_last_key) {
        case tk_key::ENTER: ++g_form_current; break;
        // A link wins over the order: from field 2, Up goes to field 1, or to the field linked
        // upwards if there is one; field 0 stays where it is.
        case tk_key::UP:
            to = linked(CK_LINK_UP);
            if (to >= 0) g_form_current = static_cast<int16_t>(to);
            else if (g_form_current > 0) --g_form_current;
            break;
        case tk_key::DOWN:
            to = linked(CK_LINK_DOWN);
            if (to >= 0) g_form_current = static_cast<int16_t>(to);
            else if (g_form_current < last) ++g_form_current;
            break;
        case tk_key::LEFT:
        case tk_key::RIGHT:
            to = linked(g_last_key == tk_key::LEFT ? CK_LINK_LEFT : CK_LINK_RIGHT);
            if (to >= 0) g_form_current = static_cast<int16_t>(to);
            break;
        case tk_key::PGUP:
        case tk_key::PGDN: leave = true; break;
        case tk_key::CTRL_HOME: g_form_current = 0; break;
        case tk_key::CTRL_END: g_form_current = static_cast<int16_t>(last); break;
        default: break;
        }
    }
    g_mouse_active = 0;
}

namespace {

// The first number field whose value lies outside its limits, or -1.
int first_out_of_limits() {
    for (int i = 0; i < field_count(); ++i) {
        const ConsoleFormField &f = g_form_fields[i];
        if (!f.value) continue;
        if (f.kind == 'i') {
            const int16_t v = *static_cast<const int16_t *>(f.value);
            if (v < f.min.i || v > f.max.i) return i;
        } else if (f.kind == 'd') {
            const double v = *static_cast<const double *>(f.value);
            // Written as a negated range so that a NaN value, which fails both comparisons, counts
            // as outside.
            if (!(v >= f.min.d && v <= f.max.d)) return i;
        }
    }
    return -1;
}

// The moves of the table-like loop, from the current field until End, Esc
// or Enter past the last field.
void grid_walk(int last) {
    bool leave = false;
    while (!leave && g_last_key != tk_key::ESC && g_form_current <= last) {
        g_last_key = 0;
        edit_current();
        int to = -1;
        // PgUp and PgDn end the line edit as exit keys but have no case here, so the same field
        // opens again.
        switch (g_last_key) {
        case tk_key::ENTER: ++g_form_current; break;
        case tk_key::END: leave = true; break;
        case tk_key::HOME: g_form_current = 0; break;
        case tk_key::UP:
        case tk_key::LEFT:
            to = linked(g_last_key == tk_key::UP ? CK_LINK_UP : CK_LINK_LEFT);
            if (to >= 0) g_form_current = static_cast<int16_t>(to);
            else if (g_form_current > 0) --g_form_current;
            break;
        case tk_key::DOWN:
        case tk_key::RIGHT:
            to = linked(g_last_key == tk_key::DOWN ? CK_LINK_DOWN : CK_LINK_RIGHT);
            if (to >= 0) g_form_current = static_cast<int16_t>(to);
            else if (g_form_current < last) ++g_form_current;
            break;
        default: break;
        }
    }
}

void run_grid(bool within_limits) {
    if (field_count() == 0) return;
    g_last_key = 0;
    g_form_current = 0;
    ck_form_draw();
    g_mouse_active = 1;
    exit_keys({tk_key::PGDN, tk_key::PGUP, tk_key::UP, tk_key::DOWN, tk_key::HOME, tk_key::END, tk_key::LEFT,
               tk_key::RIGHT});
    const int last = field_count() - 1;
    // The limits are checked after each walk unless Esc ended it: with a count field limited to
    // 1..20 still at 0, End sounds the tone and the walk starts again on that field.
    for (;;) {
        grid_walk(last);
        if (!within_limits || g_last_key == tk_key::ESC) break;
        const int wrong = first_out_of_limits();
        if (wrong < 0) break;
        ck_beep();
        g_form_current = static_cast<int16_t>(wrong);
        g_last_key = 0;
    }
    g_mouse_active = 0;
}

}  // namespace

void ck_form_run_grid() { run_grid(false); }

void ck_form_run_grid_within_limits() { run_grid(true); }

int ck_edit_text_field(int field) {
    if (field < 0 || field >= CK_FORM_FIELDS) return 0;
    const ConsoleFormField &f = g_form_fields[field];
    if (!f.value) return 0;
    char *value = static_cast<char *>(f.value);
    const int width = text_width(f);
    // The copy holds at most the field's width, however long the text, and
    // is padded to it, so that every place of the field can be typed.
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%-*.*s", width, width, value);
    const int accepted = ck_line_edit(f.column, f.row, g_text_buffer, f.allowed, width);
    // On acceptance the padded copy is written back as width characters and a terminator. The
    // stored text therefore keeps the blanks that fill it to its width: "ab" in a 6-wide field
    // becomes "ab" and four blanks. A 0-wide field stores nothing.
    if (accepted && width > 0) std::snprintf(value, static_cast<size_t>(width) + 1, "%s", g_text_buffer);
    ck_print_at(f.column, f.row, ck_colour(CK_GET), f.width, "%*s", f.width, value);
    return accepted;
}

int ck_edit_int_field(int field) {
    if (field < 0 || field >= CK_FORM_FIELDS) return 0;
    const ConsoleFormField &f = g_form_fields[field];
    if (!f.value) return 0;
    int16_t *value = static_cast<int16_t *>(f.value);
    const int width = int_width(f);
    const unsigned char get = ck_colour(CK_GET);
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*d", width, *value);
    for (;;) {
        // Every ending but Esc leads to the check, an exit key or a click included, so a number
        // outside the limits keeps the field open whatever ended the edit.
        if (!ck_line_edit(f.column, f.row, g_text_buffer, "-1234567890", width)) {
            ck_print_at(f.column, f.row, get, width, "%*d", width, *value);
            return 0;
        }
        // Checked in the wide type: a number beyond 16 bits must not wrap
        // round into the limits.
        const long typed = parse_wide(g_text_buffer);
        // Rewritten as read, so the screen and the next edit show the number the check used:
        // "12-3" reads as 12.
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*ld", width, typed);
        ck_print_at(f.column, f.row, get, width, "%s", g_text_buffer);
        if (typed >= f.min.i && typed <= f.max.i) {
            *value = static_cast<int16_t>(typed);
            return 1;
        }
    }
}

int ck_edit_real_field(int field) {
    if (field < 0 || field >= CK_FORM_FIELDS) return 0;
    const ConsoleFormField &f = g_form_fields[field];
    if (!f.value) return 0;
    double *value = static_cast<double *>(f.value);
    const int width = real_width(f);
    const int precision = real_precision(f, width);
    const unsigned char get = ck_colour(CK_GET);
    std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*.*f", width, precision, *value);
    for (;;) {
        if (!ck_line_edit(f.column, f.row, g_text_buffer, ".-1234567890", width)) {
            ck_print_at(f.column, f.row, get, width, "%*.*f", width, precision, *value);
            return 0;
        }
        const double typed = std::strtod(g_text_buffer, nullptr);
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%*.*f", width, precision, typed);
        // The formatted number can be wider than the field, so it is cut to width characters: in a
        // 6-wide field with 2 decimals, 123456 prints as "123456.00" and shows as "123456". The
        // check still uses the full value.
        g_text_buffer[width] = 0;
        ck_print_at(f.column, f.row, get, width, "%s", g_text_buffer);
        if (typed >= f.min.d && typed <= f.max.d) {
            *value = typed;
            return 1;
        }
    }
}

int ck_line_edit(int column, int row, char *text, const char *allowed, int width) {
    if (!text) return 0;
    // The text is cut in place to the edited width: "abcdefgh" with width 5 becomes "abcde".
    int length = std::min<int>(static_cast<int>(std::strlen(text)), std::clamp(width, 0, EDIT_MAX));
    text[length] = 0;
    column = std::clamp(column, 0, PL_COLS - 1);
    if (column + length > PL_COLS) --column;
    if (row < 0 || row > PL_ROWS - 1) row = PL_ROWS - 1;
    // The window over the text; at the screen's edge it scrolls.
    int visible = std::min(length, PL_COLS - 1 - column);
    // With PL_COLS - 1 - column at 9, a 20-character text shows 9 characters at a time; at least
    // one shows whenever there is text.
    if (length > 0 && visible < 1) visible = 1;
    const bool any = !allowed || !*allowed;

    ck_set_edit_cursor(g_insert_mode);
    // p is the caret's place in the text and q its place in the window, both counted from 1. The
    // window starts at text[p - q], so p 12 with q 9 shows from text[3].
    int p = 1, q = 1;
    // If the first key is a character, the whole text is blanked first, so typing replaces the old
    // value; any other key spends this chance. A click or a handled hot key does not spend it,
    // since both skip to the next round.
    bool first = true;
    const unsigned char getread = ck_colour(CK_GETREAD);
    bool done = false;
    int result = 1;
    while (!done) {
        ck_print_at(column, row, getread, visible, "%.*s", visible, text + (p - q));
        pl_cursor_set(row, column + q - 1);
        if (ck_wait_key_or_click() == CK_WAIT_CLICK) {
            const int hit = field_at(g_click_cell.row, g_click_cell.col);
            if (hit >= 0 && hit != g_form_current) {
                g_last_key = tk_key::ENTER;
                // One before the clicked field, because every run loop takes Enter as a step to
                // the next field; a click on field 0 sets -1 and lands on 0. A click on the
                // current field or off the fields only redraws.
                g_form_current = static_cast<int16_t>(hit - 1);
                done = true;
            }
            continue;
        }
        const int key = ck_get_key(1);
        if (key == 0) continue;  // a hot key was handled
        // Checked before Enter, Esc and the editing keys, so an arrow in the exit list ends the
        // edit instead of moving the caret.
        if (ck_form_is_exit_key(key)) {
            g_last_key = static_cast<uint16_t>(key);
            done = true;
        } else if (key == tk_key::ENTER) {
            g_last_key = tk_key::ENTER;
            done = true;
        } else if (key == tk_key::ESC) {
            g_last_key = tk_key::ESC;
            result = 0;
            done = true;
        } else if (key == tk_key::BACKSPACE) {
            // The tail moves one place left over the character before the caret and a blank fills
            // the last place, so the text keeps its length: "abc  " with the caret on "c" becomes
            // "ac   ".
            if (p > 1) {
                std::memmove(text + p - 2, text + p - 1, static_cast<size_t>(length - p + 1));
                text[length - 1] = ' ';
                --p;
                q = std::max(1, q - 1);
            }
        } else if (key == tk_key::DEL) {
            if (p < length) {
                std::memmove(text + p - 1, text + p, static_cast<size_t>(length - p));
                text[length - 1] = ' ';
            }
        } else if (key == tk_key::HOME) {
            p = q = 1;
        } else if (key == tk_key::END) {
            p = std::max(1, length);
            q = std::max(1, visible);
        } else if (key == tk_key::LEFT) {
            if (p > 1) {
                --p;
                q = std::max(1, q - 1);
            }
        } else if (key == tk_key::RIGHT) {
            if (p < length) {
                ++p;
                q = std::min(visible, q + 1);
            }
        } else if (key == tk_key::INS) {
            // The mode is global, so it holds for every later field and edit.
            g_insert_mode = g_insert_mode ? 0 : 1;
            ck_set_edit_cursor(g_insert_mode);
        } else if (key >= 32 && key <= 255 && length > 0 &&
                   (any || std::strchr(allowed, static_cast<char>(key)))) {
            if (first) std::memset(text, ' ', static_cast<size_t>(length));
            // Insert mode shifts the tail right from the caret and drops its last character: "ab
            // " with the caret on "a" and "x" typed gives "xab  ".
            if (g_insert_mode) std::memmove(text + p, text + p - 1, static_cast<size_t>(length - p));
            text[p - 1] = static_cast<char>(key);
            ++p;
            q = std::min(visible, q + 1);
            // Typing into the last place ends the edit as Enter would, so a full field moves on.
            if (p > length) {
                g_last_key = tk_key::ENTER;
                done = true;
            }
        }
        first = false;
    }
    // At rest the field shows in the get colour from its start.
    ck_print_at(column, row, ck_colour(CK_GET), visible, "%.*s", visible, text);
    ck_set_edit_cursor(0);
    ck_set_cursor_shape(g_hidden_cursor);
    return result;
}
