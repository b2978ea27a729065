// State of the text screen kit that the program's start-up sets and every
// dialogue reads. It lives here rather than in the shell so that the kit
// library never depends on the library that links it. What every family
// shares - g_config, g_error_log, g_text_buffer, g_help_context,
// g_last_key and g_mouse_present - is cm_state.h's.
#pragma once
#include <cstdint>
#include <cstdio>

#include "cm_options.h"
#include "cm_state.h"

// Screen roles of the text attributes.
enum PaletteSlot : int {
    PAL_FRAME = 0,   // boxes, windows, menu and list items, messages
    PAL_ACTIVE = 1,  // current grid cell, fields being entered
    PAL_TITLE = 2,   // window and table titles, blinking prompts
    PAL_INPUT = 3,   // input fields, highlighted menu/list item
    PAL_NORMAL = 4,  // ordinary text, cleared screen
    PAL_TABLE = 5,   // entry frames, grid headings, result tables
    PAL_SPARE = 6,   // columns barred from the basis (quadratic programming)
    PAL_HELP = 7,    // help window
    PAL_HEADER = 8,  // header lines of rows 0 and 1
    PAL_SLOTS = 9,
};
extern uint16_t g_palette[PAL_SLOTS];

// Cursor shape words (BIOS form: first scan line high, last scan line low).
enum CursorShapeSlot : int { CURSOR_STARTUP = 0, CURSOR_NORMAL = 1, CURSOR_EDIT = 2 };
extern uint16_t g_cursor_shapes[3];
extern uint16_t g_hidden_cursor;  // 0x2000

// One key handed back by a dialogue; the next key read returns it (0 = none).
extern int16_t g_pushed_key;

// Mouse: present after a successful reset at start-up (g_mouse_present);
// active while a dialogue accepts clicks. Positions come in driver pixels,
// converted to text cells with the cell size (8 x 8, 16 wide in 40-column
// modes).
extern int16_t g_mouse_active;
extern int16_t g_mouse_cell_width;
extern int16_t g_mouse_cell_height;
struct ClickCell {
    int16_t col;
    int16_t row;
};
extern ClickCell g_click_cell;  // where the last click landed, in cells

// Hot keys: a key with a slot runs its handler inside the key read.
constexpr int TK_HOT_KEY_SLOTS = 10;
struct HotKey {
    int16_t key;  // 0 = free slot
    void (*handler)();
};
extern HotKey g_hot_keys[TK_HOT_KEY_SLOTS];

// Menu and list-box items, slots 1..TK_MENU_MAX (slot 0 unused).
constexpr int TK_MENU_MAX = 99;
constexpr int TK_MENU_TEXT = 80;
struct MenuItem {
    int16_t row;
    int16_t col;
    char text[TK_MENU_TEXT + 1];
};
extern MenuItem g_menu_items[TK_MENU_MAX + 1];
extern int16_t g_menu_count;

// g_last_key holds the key that ended the last list box, timed wait or
// typed input: a key code of tk_keys.h, or the timed wait's raw keyboard
// word. g_help_context is the section of "tekst.hlp" that F1 shows.

// Row labels of the grid editor, allocated at start-up by the shell:
// g_grid_row_label_count labels of TK_ROW_LABEL_SIZE bytes and one slot
// more in the pointer table. A program with bigger grids sets the count
// before ts_main runs.
constexpr int TK_ROW_LABEL_SIZE = 17;
extern int g_grid_row_label_count;  // default 50
extern char **g_grid_row_labels;

// What the text and console programs write into g_text_buffer (typed
// numbers, formatted reals, chosen file names) is bounded by this size.
constexpr int TK_TEXT_BUFFER_SIZE = 80;
static_assert(TK_TEXT_BUFFER_SIZE <= CM_TEXT_BUFFER_SIZE, "the text family's writes must fit g_text_buffer");

// Common print width (TK_REAL_WIDTH_MIN..TK_REAL_WIDTH_MAX) and decimals of
// the task's real numbers: grid cells, task files and reports use them.
constexpr int TK_REAL_WIDTH_MIN = 7;
constexpr int TK_REAL_WIDTH_MAX = 13;
extern int16_t g_real_width;     // default 7
extern int16_t g_real_decimals;  // default 1
