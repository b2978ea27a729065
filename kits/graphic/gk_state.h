// State of the graphic screen kit: the screen metrics, the colour scheme,
// the key and mouse state of the last wait, and the globals that the task
// shell and the problem programs fill but the kit's dialogues read. They
// live here rather than in the shell so that the kit never depends on the
// library that links it. What every family shares - g_config,
// g_error_log, g_text_buffer, g_help_context, g_last_key and
// g_mouse_present - is cm_state.h's.
//
// Coordinates are those of the graphics kit: the origin is the bottom-left
// pixel, x grows to the right and y upwards.
#pragma once
#include <cstdint>
#include <cstdio>

#include "cm_state.h"

// A screen rectangle, both corners included, (x1, y1) the lower-left one.
struct Box {
    int16_t x1, y1, x2, y2;
};

// Screen and character metrics, set once by gk_open_screen: 480, 640, 16, 8.
extern int16_t g_screen_height;  // H
extern int16_t g_screen_width;   // W
extern int16_t g_char_height;    // h
extern int16_t g_char_width;     // w

// The on-screen keypad's geometry, computed by gk_init_layout from h and W.
struct KeypadLayout {
    int16_t panel_width;    // 9h
    int16_t panel_height;   // 7h
    int16_t panel_x;        // W - 9h - 1: the panel ends at the right screen edge
    int16_t panel_y;        // 0
    int16_t row_offset[3];  // key rows, top to bottom: h/2 + 4h, h/2 + 2h, h/2 above the panel's bottom
    int16_t col_offset[4];  // key columns: h/2, h/2 + 2h, h/2 + 4h, h/2 + 6h right of its left edge
};
extern KeypadLayout g_keypad_layout;
extern int16_t g_vertex_radius;     // 10h/16
extern int16_t g_arc_head_length;   // 15h/16

// The colours of the graphic screens, VGA colour numbers 0-15. The kit
// starts with the package's scheme; the shell fills it again at start-up
// from the graphics kit's named colours.
struct ColourScheme {
    int16_t menu_text, menu_back;        // menus, message, prompt and error boxes, the picker
    int16_t title_text, title_back;      // menu titles, the help window's closing prompt
    int16_t select_text, select_back;    // highlighted items and buttons, input fields
    int16_t report_text;                 // report viewer lines
    int16_t screen_back;                 // screen background, the prompt area
    int16_t drawing_ink, drawing_back;   // message line, drawing area, the network
    int16_t status_text, status_back;    // status bar
    int16_t help_text, help_back;        // help window
    int16_t cpm_mark;
    int16_t marker_fill, marker_digit;   // a marked vertex
    int16_t marker2_fill, marker2_digit; // a vertex marked in the second style
    int16_t highlight;                   // a picked arc or label
    int16_t tree_mark;
    int16_t pointer;                     // the keyboard pointer glyph
    int16_t keypad_panel, keypad_frame, keypad_inner_frame, keypad_inner;
    int16_t key_fill, key_outline, key_text;
};
extern ColourScheme g_colours;

// Key codes of the graphic family: the character for ordinary keys, 400 +
// the scan code for extended keys, -1 when a wait ended by the mouse.
namespace gk_key {
constexpr int NONE = -1;
constexpr int BACKSPACE = 8, ENTER = 13, ESC = 27;
constexpr int F1 = 459;
constexpr int HOME = 471, UP = 472, PGUP = 473, LEFT = 475, RIGHT = 477;
constexpr int END = 479, DOWN = 480, PGDN = 481;
constexpr int CTRL_END = 517, CTRL_HOME = 519;
}  // namespace gk_key

// The key code of a keyboard word (scan code * 256 + character).
int gk_key_code(uint16_t word);

// What ended the last wait. Every wait starts by clearing them. The key
// code is g_last_key's: 27 after a right click, 13 after a left double
// click, gk_key::NONE when the wait ended by the mouse.
extern int16_t g_mouse_event;  // 0 none, 1 left button, 2 right button
extern int16_t g_press_count;  // presses of that button within 350 ms (more than 1: double click)
// Where the last mouse event happened; also where the next pointing wait
// puts the pointer.
extern int16_t g_mouse_x, g_mouse_y;

// The kit's record of whether it shows the mouse cursor. (g_mouse_present
// is set by gk_open_screen from the mouse reset; VESTRAL_NOMOUSE=1 runs
// without a mouse.)
extern int16_t g_mouse_cursor_shown;

// The "F1-pomoc" label of the status bar, set by the shell's header: a left
// click in it shows help. Empty (x2 < x1) until the header is drawn.
extern Box g_help_box;
// g_help_context, the section of "sieci.hlp" that F1 shows, is set by each
// dialogue before it waits and cleared by most when they end.

// The key that ended the last field editor or yes/no question.
extern int16_t g_field_end_key;
// Where the last prompt box put its input fields (index 0 the first field).
extern int16_t g_prompt_field_y[2];
extern int16_t g_prompt_field_x[2];
// 1 while the on-screen keypad is on the screen.
extern int16_t g_keypad_shown;

// A place on the screen and the value it stands for: a left click in the
// box fills the current inline field with the value.
extern Box g_field_shortcut_box;
extern int16_t g_field_shortcut_int;
extern float g_field_shortcut_real;

// The rectangle in which vertex centres may be placed; the network drawing
// computes it with the drawing area. The inline fields put the mouse at its
// centre.
extern Box g_placement_box;

// What the graphic programs write into g_text_buffer (typed numbers,
// formatted reals, chosen file names) is bounded by this size.
constexpr int GK_TEXT_BUFFER_SIZE = 80;
static_assert(GK_TEXT_BUFFER_SIZE <= CM_TEXT_BUFFER_SIZE, "the graphic family's writes must fit g_text_buffer");

// The help file and the task-file extension (with its dot), which the
// shell's start-up sets from the program's configuration. The help file
// defaults to "sieci.hlp"; with no extension set the picker offers every
// file.
extern const char *g_gk_help_file;
extern const char *g_gk_task_ext;
