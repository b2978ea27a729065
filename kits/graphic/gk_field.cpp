/*
 * Edits single-line fields on the graphics screen by typing over the shared g_text_buffer. Each
 * editor formats the value into that buffer, a Field draws it and updates cells as keys arrive,
 * and the final text is parsed back with strtol or strtof. Number fields loop in type_until_taken
 * until Esc restores the old value or a range test accepts the parsed one. Inline template fields
 * use type_inline, which also takes a click on g_field_shortcut_box. The pair editor reads the
 * field positions that the prompt boxes left in g_prompt_field_y/x. Every editor sets
 * g_field_end_key and resets g_help_context before it returns.
 */
#include "gk_field.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cm_text.h"
#include "gk_help.h"
#include "gk_internal.h"
#include "gk_keypad.h"
#include "gk_wait.h"
#include "graphics.h"

using namespace gk_detail;

namespace {

// A field being typed: g_text_buffer holds its `width` cells.
struct Field {
    int x, y, width;
    int text, fill;
    // The next cell to type, from 0 to width; width means the field is full.
    int cursor = 0;
    bool dot = false;  // a "." was typed

    // Every field shares g_text_buffer, so only one field can be typed at a time.
    char *cells() const { return g_text_buffer; }

    void draw() const {
        const int w = g_char_width;
        pl_gr_fill_box(x, y, x + width * w - 1, y + g_char_height - 1, fill);
        char shown[GK_TEXT_BUFFER_SIZE];
        // The cells are copied and terminated at width, so drawing never reads beyond the field.
        std::memcpy(shown, cells(), width);
        shown[width] = 0;
        pl_gr_text(x, y, shown, text);
    }
    void draw_cell(int i) const { gk_draw_char_cell(cells()[i], x + i * g_char_width, y, text, fill); }

    // Stores c at the cursor and blanks the rest of the field.
    void store(char c) {
        // The first key at cursor 0 replaces the old value: "  42" becomes "7   " when 7 is typed.
        cells()[cursor] = c;
        for (int i = cursor + 1; i < width; ++i) cells()[i] = ' ';
        for (int i = cursor; i < width; ++i) draw_cell(i);
        ++cursor;
    }
    void back() {
        if (cursor == 0) return;
        --cursor;
        // Erasing the "." clears the flag, so another "." may be typed.
        if (cells()[cursor] == '.') dot = false;
        cells()[cursor] = ' ';
        draw_cell(cursor);
    }
    // A key typed into a number field; keys outside its set change nothing.
    void number_key(int key, bool real) {
        if (key == gk_key::BACKSPACE) {
            back();
        } else if (key == '+' || key == '-') {
            if (cursor == 0) store(static_cast<char>(key));
        } else if (key == '.' && real) {
            if (dot) return;
            // A "." in the first cell becomes "0." when the field has room for both. In a 1-cell
            // field the "." is ignored.
            if (cursor == 0 && width >= 2) store('0');
            // A "." never goes into the first cell or past the last one.
            if (cursor > 0 && cursor < width) {
                store('.');
                dot = true;
            }
        } else if (key >= '0' && key <= '9') {
            if (cursor < width) store(static_cast<char>(key));
        }
    }
};

// Widths are kept to 1 ... GK_FIELD_MAX, so every local buffer holds the cells plus a terminator.
int clamp_width(int width) { return width < 1 ? 1 : width > GK_FIELD_MAX ? GK_FIELD_MAX : width; }

// The text of a value in the field's cells, cut to the field's width.
void put_text(const char *text, int width) {
    // The text is padded with blanks on the right and cut to width: "12345" in 4 cells becomes
    // "1234".
    std::snprintf(g_text_buffer, GK_TEXT_BUFFER_SIZE, "%-*.*s", width, width, text);
}
void put_int(long value, int width) {
    char text[GK_TEXT_BUFFER_SIZE];
    // The number is right-aligned: 42 in 5 cells is "   42". A wider number keeps only its first
    // cells.
    std::snprintf(text, sizeof text, "%*ld", width, value);
    put_text(text, width);
}
void put_real(float value, int width, int decimals) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, static_cast<double>(value));
    put_text(text, width);
}

long read_int(int width) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::memcpy(text, g_text_buffer, width);
    text[width] = 0;
    // strtol skips the leading blanks and stops at the first blank after the digits. An empty or
    // sign-only field reads 0.
    return std::strtol(text, nullptr, 10);
}
float read_real(int width) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::memcpy(text, g_text_buffer, width);
    text[width] = 0;
    // The same for reals: an all-blank field, "." or "+" reads 0.
    return std::strtof(text, nullptr);
}

bool ends_number_field(int key, const GkNumberField &e) {
    switch (key) {
    case gk_key::ENTER:
    case gk_key::ESC:
    case gk_key::END: return true;
    case gk_key::HOME: return e.home_ends;
    case gk_key::UP: return e.up_ends;
    case gk_key::DOWN: return e.down_ends;
    case gk_key::LEFT: return e.left_ends;
    case gk_key::RIGHT: return e.right_ends;
    default: return false;
    }
}

// Types over the field until a key ends it (or, with end_when_full, the
// last cell is typed: that ends as Enter). Returns the ending key.
int type_number(Field &f, bool real, const GkNumberField &options) {
    for (;;) {
        gk_wait_keypad();
        const int key = g_last_key;
        if (ends_number_field(key, options)) return key;
        f.number_key(key, real);
        // The full test runs after every key, so the digit that fills the last cell ends the field
        // as Enter.
        if (options.end_when_full && f.cursor == f.width) return gk_key::ENTER;
    }
}

// The inline fields: the template's click targets, Enter, Esc and End.
int type_inline(Field &f, bool real, bool *shortcut) {
    *shortcut = false;
    for (;;) {
        gk_wait_event();
        const int key = g_last_key;
        // Key -1 is a mouse event; only event 1 counts. A click in the shortcut box ends as Enter,
        // and a click anywhere else beeps.
        if (key == -1) {
            if (g_mouse_event != 1) continue;
            if (in_box(g_field_shortcut_box, g_mouse_x, g_mouse_y)) {
                *shortcut = true;
                return gk_key::ENTER;
            }
            gk_beep_warning();
            continue;
        }
        if (key == gk_key::ENTER || key == gk_key::ESC || key == gk_key::END) return key;
        f.number_key(key, real);
        // Inline fields always end when their last cell is typed.
        if (f.cursor == f.width) return gk_key::ENTER;
    }
}

// The typing of a number field: `shown` put into the cells and typed
// over until Esc puts the old *value back or `takes` accepts the value read
// back from the cells, which becomes *value (any other beeps and is shown
// for editing again). Returns the key that ended the field.
template <class Value, class Shown, class Put, class Read, class Takes>
int type_until_taken(Value *value, Shown shown, int y, int x, const GkNumberField &options, bool real, Put put,
                     Read read, Takes takes) {
    const int width = clamp_width(options.width);
    const Value old = *value;
    for (;;) {
        // The Field is rebuilt on each pass, so cursor and dot restart and a retry types over the
        // shown value.
        Field f{x, y, width, options.text_colour, options.fill_colour};
        put(shown);
        f.draw();
        const int key = type_number(f, real, options);
        // Esc restores the value held on entry, whatever was typed.
        if (key == gk_key::ESC) {
            *value = old;
            return key;
        }
        // A rejected value is shown again as parsed: with a range of 1 ... 9, typing 12 beeps and
        // shows 12 for editing.
        shown = read();
        if (takes(shown)) {
            *value = static_cast<Value>(shown);
            return key;
        }
        gk_beep_warning();
    }
}

void show_placement_mouse() {
    const Box &p = g_placement_box;
    // The pointer is placed at the centre of the placement box.
    gk_mouse_show((p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2, display_box());
}

}  // namespace

int gk_edit_int(int16_t *value, int y, int x, int min, int max, const GkNumberField &options) {
    const int width = clamp_width(options.width);
    const int key = type_until_taken(
        value, long{*value}, y, x, options, false, [width](long v) { put_int(v, width); },
        [width] { return read_int(width); },
        [min, max](long v) { return v >= min && v <= max && v >= INT16_MIN && v <= INT16_MAX; });
    g_field_end_key = static_cast<int16_t>(key);
    // The value is redrawn with "%*d", including the restored value after Esc.
    gk_show_int(*value, y, x, width, options.text_colour, options.fill_colour);
    g_help_context = GK_HELP_NONE;
    return key == gk_key::ESC ? 0 : 1;
}

int gk_edit_real(float *value, int y, int x, float min, float max, const GkNumberField &options) {
    const int width = clamp_width(options.width), decimals = options.decimals;
    auto put = [width, decimals](float v) { put_real(v, width, decimals); };
    const int key = type_until_taken(
        value, *value, y, x, options, true, put, [width] { return read_real(width); },
        [min, max](float v) { return v >= min && v <= max; });
    g_field_end_key = static_cast<int16_t>(key);
    // The value is redrawn in the field's format, so typed "3." shows as "3.00" with two decimals.
    Field f{x, y, width, options.text_colour, options.fill_colour};
    put(*value);
    f.draw();
    g_help_context = GK_HELP_NONE;
    return key == gk_key::ESC ? 0 : 1;
}

int gk_edit_int_pair(int16_t *first, int16_t *second, int min, int max, int width, int help) {
    int16_t *values[2] = {first, second};
    for (int f = 0; f < 2; ++f)
        gk_show_int(*values[f], g_prompt_field_y[f], g_prompt_field_x[f], width, g_colours.select_text,
                    g_colours.select_back);
    for (int field = 0;;) {
        g_help_context = static_cast<int16_t>(help);
        // Up ends only the second field and Down only the first; Home ends either.
        const GkNumberField options{
            .width = width, .end_when_full = true, .up_ends = field == 1, .down_ends = field == 0, .home_ends = true};
        // On Esc the current field keeps its old value, but a value already accepted in the other
        // field stays.
        if (!gk_edit_int(values[field], g_prompt_field_y[field], g_prompt_field_x[field], min, max, options)) return 0;
        const int key = g_field_end_key;
        if (field == 0) {
            // From the first field, End ends the form and Home types the same field again; Enter,
            // Down or a full field moves on.
            if (key == gk_key::END) return 1;
            if (key != gk_key::HOME) field = 1;
        } else {
            // From the second field, Home or Up returns to the first; any other ending ends the
            // form.
            if (key != gk_key::HOME && key != gk_key::UP) return 1;
            field = 0;
        }
    }
}

int gk_edit_name(char *buffer, int y, int x, int width, int end_when_full, int text_colour, int fill_colour) {
    width = clamp_width(width);
    // Exactly width bytes are copied, so the caller's buffer needs no terminator.
    std::memcpy(g_text_buffer, buffer, width);
    Field f{x, y, width, text_colour, fill_colour};
    f.draw();
    static const char NAME_SET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    int key;
    for (;;) {
        gk_wait_event();
        key = g_last_key;
        if (key == -1) {
            if (g_mouse_event != 1) continue;
            key = gk_key::ENTER;  // a single click takes the name as it stands
            break;
        }
        if (key == gk_key::ENTER || key == gk_key::ESC || key == gk_key::END) break;
        if (key == gk_key::BACKSPACE) {
            f.back();
        } else if (key > 0 && key < 256 && std::strchr(NAME_SET, key) && f.cursor < width) {
            f.store(static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key));
        }
        // The full test also runs after Backspace or a rejected key, once the cursor stands at
        // width.
        if (end_when_full && f.cursor == width) {
            key = gk_key::ENTER;
            break;
        }
    }
    // The typed text goes back to the caller whatever key ended the field, Esc included.
    std::memcpy(buffer, g_text_buffer, width);
    g_field_end_key = static_cast<int16_t>(key);
    g_help_context = GK_HELP_NONE;
    return key == gk_key::ESC ? 0 : 1;
}

int gk_edit_int_inline(int16_t *value, int y, int x, int width) {
    width = clamp_width(width);
    show_placement_mouse();
    Field f{x, y, width, g_colours.select_text, g_colours.select_back};
    put_int(*value, width);
    f.draw();
    bool shortcut;
    const int key = type_inline(f, false, &shortcut);
    // A shortcut click replaces whatever was typed with the shortcut's value.
    if (shortcut) put_int(g_field_shortcut_int, width);
    g_field_end_key = static_cast<int16_t>(key);
    const long typed = read_int(width);
    *value = static_cast<int16_t>(typed < INT16_MIN ? INT16_MIN : typed > INT16_MAX ? INT16_MAX : typed);
    gk_show_int(*value, y, x, width, g_colours.select_text, g_colours.select_back);
    gk_mouse_hide(0, 0);
    g_help_context = GK_HELP_NONE;
    return key == gk_key::ESC ? 0 : 1;
}

int gk_edit_real_inline(float *value, int y, int x, int width, int decimals) {
    width = clamp_width(width);
    show_placement_mouse();
    Field f{x, y, width, g_colours.select_text, g_colours.select_back};
    put_real(*value, width, decimals);
    f.draw();
    bool shortcut;
    const int key = type_inline(f, true, &shortcut);
    // A shortcut click replaces the typed text with the shortcut value in the field's format.
    if (shortcut) put_real(g_field_shortcut_real, width, decimals);
    g_field_end_key = static_cast<int16_t>(key);
    *value = read_real(width);
    // A typed answer stays as typed; the shortcut's value is shown in the
    // field's own format.
    if (*value == g_field_shortcut_real) {
        put_real(*value, width, decimals);
        f.draw();
    }
    gk_mouse_hide(0, 0);
    g_help_context = GK_HELP_NONE;
    return key == gk_key::ESC ? 0 : 1;
}

void gk_draw_char_cell(int c, int x, int y, int text_colour, int fill_colour) {
    pl_gr_fill_box(x, y, x + g_char_width - 1, y + g_char_height - 1, fill_colour);
    // The cast keeps bytes above 127 from turning negative.
    pl_gr_char(x, y, static_cast<unsigned char>(c), text_colour);
}

void gk_show_int(int value, int y, int x, int width, int text_colour, int fill_colour) {
    width = clamp_width(width);
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, "%*d", width, value);
    pl_gr_fill_box(x, y, x + width * g_char_width - 1, y + g_char_height - 1, fill_colour);
    pl_gr_text(x, y, text, text_colour);
}

float gk_round_real(float value, char *buffer, int width, int decimals) {
    // With decimals 1, 1.26 prints as "1.3", and about 1.3 is returned.
    std::snprintf(buffer, GK_TEXT_BUFFER_SIZE, "%*.*f", width, decimals, static_cast<double>(value));
    return std::strtof(buffer, nullptr);
}

void gk_trim_right(char *text) { cm_trim_right(text); }
