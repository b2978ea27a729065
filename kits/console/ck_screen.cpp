#include "ck_screen.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "ck_grid.h"
#include "ck_help.h"
#include "ck_keys.h"
#include "cm_options.h"
#include "platform.h"
#include "readfile.h"
#include "tk_state.h"

int16_t g_console_colours[CK_COLOUR_WORDS] = {
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // menu exit keys
    0x0607, 0x0707, 0x0307,                                                          // cursor shapes
    0x31,   0x13,   0x17,   0x4F,   0x4F,   0x2E,   0x70,   0x1F,   0x4F,   0x71,    // normal .. prompt_active
    0x31,   0x0E,   0x71,   0x20,   0x27,                                            // prompt_message .. passive
};
int16_t g_read_colors_def = 0;

void ck_read_options(int argc, char **argv) {
    static constexpr OptionWord COLOURS[] = {{"/C", "/c", 1}};
    cm_read_options(argc, argv);
    g_read_colors_def = cm_first_option(argc, argv, COLOURS) >= 0 ? 1 : 0;
}

namespace {

// Defaults of slots 13..27 in slot order.
constexpr int16_t COLOUR_DEFAULTS[CK_COLOUR_SLOTS] = {0x31, 0x13, 0x17, 0x4F, 0x4F, 0x2E, 0x70, 0x1F,
                                                      0x4F, 0x71, 0x31, 0x0E, 0x71, 0x20, 0x27};
constexpr int16_t MONO_DEFAULTS[CK_COLOUR_SLOTS] = {0x07, 0x70, 0x70, 0x09, 0x0F, 0x07, 0x07, 0x78,
                                                    0x07, 0x70, 0x07, 0x78, 0x70, 0x07, 0x0F};

// Keys of "colors.def" in the order they are tried: a key ends with its
// "=", so "color_prompt=" never takes a "color_prompt_active=" line.
struct ColourKey {
    const char *key;
    int slot;
};
constexpr ColourKey COLOUR_KEYS[] = {
    {"color_reverse=", CK_REVERSE},       {"color_get=", CK_GET},
    {"color_quest=", CK_QUEST},           {"color_prompt=", CK_PROMPT},
    {"color_prompt_active=", CK_PROMPT_ACTIVE}, {"color_prompt_message=", CK_PROMPT_MESSAGE},
    {"color_box=", CK_BOX},               {"color_getread=", CK_GETREAD},
    {"color_info=", CK_INFO},             {"color_input=", CK_INPUT},
    {"color_normal=", CK_NORMAL},         {"color_opis=", CK_OPIS},
    {"color_passive=", CK_PASSIVE},       {"color_title=", CK_TITLE},
    {"color_help=", CK_HELP},
};

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

void apply_colour_line(const char *line) {
    if (strncasecmp(line, "color_", 6) != 0) return;
    for (const ColourKey &k : COLOUR_KEYS) {
        const size_t n = std::strlen(k.key);
        if (strncasecmp(line, k.key, n) != 0) continue;
        // A value cut short counts its missing digits as 0.
        const int high = line[n];
        const int low = high ? line[n + 1] : 0;
        g_console_colours[k.slot] = static_cast<int16_t>(ck_hex_pair_to_byte(high, low));
        return;
    }
}

FILE **exit_streams[CK_EXIT_STREAMS] = {};

}  // namespace

unsigned char ck_colour(int slot) {
    if (slot < 0 || slot >= CK_COLOUR_WORDS) slot = CK_NORMAL;
    return static_cast<unsigned char>(g_console_colours[slot] & 0xFF);
}

void ck_use_colour(int slot) { pl_set_attr(ck_colour(slot)); }

int ck_hex_pair_to_byte(int high, int low) { return hex_digit(high) * 16 + hex_digit(low); }

void ck_read_colors_def() {
    std::string bytes;
    if (!pl_read_whole_file("colors.def", &bytes, CK_COLORS_DEF_MAX)) return;
    char line[CK_COLORS_LINE + 1];
    int length = 0;
    // A line is dropped whole when it is too long (its rest must not pass
    // for a line of its own) or holds a NUL, which would end it early as
    // a C string and let a key stand without its digits.
    bool dropped = false;
    for (const char c : bytes) {
        if (c == '\n') {
            line[length] = 0;
            if (!dropped) apply_colour_line(line);
            length = 0;
            dropped = false;
        } else if (c == '\0' || length == CK_COLORS_LINE) {
            dropped = true;
        } else {
            line[length++] = c;
        }
    }
}

void ck_screen_init() {
    const int mode = pl_video_mode();
    if (mode != 2 && mode != 3 && mode != 7) pl_set_video_mode(mode >= 1 && mode <= 16 ? 3 : 7);
    pl_screen_open();

    const int16_t *defaults = pl_screen_is_mono() ? MONO_DEFAULTS : COLOUR_DEFAULTS;
    for (int i = 0; i < CK_COLOUR_SLOTS; ++i) g_console_colours[CK_FIRST_COLOUR + i] = defaults[i];
    if (g_read_colors_def) ck_read_colors_def();
    ck_use_colour(CK_NORMAL);

    if (pl_mouse_reset()) {
        if (pl_screen_cols() == 40) g_mouse_cell_width = 16;
        pl_mouse_limit_y(0, (PL_ROWS - 1) * 8);
        g_mouse_present = 1;
        ck_mouse_clear_presses();
    }
    ck_init_cursor_shapes();

    // The command interpreter knows the driver's command line: it switches
    // the character generator and runs nothing.
    if (pl_adapter() >= PL_ADAPTER_EGA && g_driver_mode != 3)
        pl_command(g_driver_mode == 1 ? "qv_pl__.com /L" : "qv_pl__.com /M");

    ck_set_cursor_shape(g_hidden_cursor);
    ck_hot_key_add(3, ck_exit_on_ctrl_c);
    ck_hot_key_add(tk_key::F1, ck_help_hot_key);
    ck_grid_bind();
    g_pushed_key = 0;
}

int ck_exit_stream_add(FILE **stream) {
    if (!stream) return 0;
    for (FILE **&slot : exit_streams)
        if (slot == stream) return 1;
    for (FILE **&slot : exit_streams) {
        if (!slot) {
            slot = stream;
            return 1;
        }
    }
    return 0;
}

void ck_exit_on_ctrl_c() {
    // A stream left open would lose what its buffer holds, and a file that
    // is written whole or not at all would not be written.
    for (FILE **slot : exit_streams) {
        if (slot && *slot) {
            std::fclose(*slot);
            *slot = nullptr;
        }
    }
    std::exit(1);
}

void ck_help_hot_key() {
    ck_hot_key_remove(tk_key::F1);
    const unsigned char attr = pl_attr();
    ck_help_show();
    pl_set_attr(attr);
    ck_hot_key_add(tk_key::F1, ck_help_hot_key);
}
