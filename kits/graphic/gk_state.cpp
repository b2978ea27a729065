/*
 * Holds the kit's shared state with start values: the screen and character sizes, which
 * gk_open_screen replaces, and the layout, which gk_init_layout fills in. It also holds the colour
 * scheme and the mouse, field and help globals that the dialogues read and write.
 */
#include "gk_state.h"

int16_t g_screen_height = 480;
int16_t g_screen_width = 640;
int16_t g_char_height = 16;
int16_t g_char_width = 8;

KeypadLayout g_keypad_layout = {};
int16_t g_vertex_radius = 10;
int16_t g_arc_head_length = 15;

ColourScheme g_colours = {
    15, 4,      // menu
    14, 0,      // title
    1, 7,       // select
    1,          // report_text
    3,          // screen_back
    0, 7,       // drawing
    15, 1,      // status
    15, 2,      // help
    6,          // cpm_mark
    12, 11,     // marker
    1, 11,      // marker2
    13,         // highlight
    14,         // tree_mark
    3,          // pointer
    5, 6, 8, 14,  // keypad panel, frame, inner frame, inner
    4, 1, 15,   // key fill, outline, text
};

// A zero low byte marks an extended key, coded as 400 plus the high byte, so 0x4800 gives 472.
// Otherwise the low byte is the character.
int gk_key_code(uint16_t word) {
    const int c = word & 0xFF;
    return c != 0 ? c : 400 + (word >> 8);
}

int16_t g_mouse_event = 0;
int16_t g_press_count = 0;
int16_t g_mouse_x = 320, g_mouse_y = 240;
int16_t g_mouse_cursor_shown = 0;

// x2 is below x1, so these boxes are empty and in_box finds nothing in them until they are set.
Box g_help_box = {0, 0, -1, -1};

int16_t g_field_end_key = 0;
int16_t g_prompt_field_y[2] = {0, 0};
int16_t g_prompt_field_x[2] = {0, 0};
int16_t g_keypad_shown = 0;

Box g_field_shortcut_box = {0, 0, -1, -1};
int16_t g_field_shortcut_int = 0;
float g_field_shortcut_real = 0.0f;

Box g_placement_box = {42, 113, 541, 414};

const char *g_gk_help_file = "sieci.hlp";
// Null until set; gk_pick_file passes it as the extension of the files to collect.
const char *g_gk_task_ext = nullptr;
