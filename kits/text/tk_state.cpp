/*
 * Definitions and start-up defaults of the text kit's shared state.
 */
#include "tk_state.h"

uint16_t g_palette[PAL_SLOTS] = {0x4F, 0x4F, 0x0E, 0x71, 0x31, 0x20, 0x27, 0x70, 0x1F};

// These hold only until tk_cursor_init reads the start-up shape and picks the others.
uint16_t g_cursor_shapes[3] = {0x0607, 0x0710, 0x0510};
uint16_t g_hidden_cursor = 0x2000;

int16_t g_pushed_key = 0;

int16_t g_mouse_active = 0;
int16_t g_mouse_cell_width = 8;
int16_t g_mouse_cell_height = 8;
ClickCell g_click_cell = {0, 0};

HotKey g_hot_keys[TK_HOT_KEY_SLOTS] = {};

MenuItem g_menu_items[TK_MENU_MAX + 1] = {};
int16_t g_menu_count = 0;

int g_grid_row_label_count = 50;
char **g_grid_row_labels = nullptr;

int16_t g_real_width = 7;
int16_t g_real_decimals = 1;
