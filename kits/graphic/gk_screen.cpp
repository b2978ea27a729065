/*
 * Opens the graphics screen, records the display and character sizes that the kit's layout works
 * from, computes that layout, and ends the program on fatal errors. gk_open_screen must run before
 * gk_init_layout, which reads g_char_height and g_screen_width. gk_fatal either writes the message
 * to g_error_log or keeps it for gk_fatal_exit to print after the graphics mode is closed.
 */
#include "gk_screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gmouse.h"
#include "platform.h"

const FontSpec g_font_spec = {PolishFont, PolishFont + 128 * 16, {0, 0, 7, 15}, 4};

namespace {
// A fatal message that had no log to go into.
std::string g_unlogged;
}  // namespace

void gk_install_font() { pl_gr_set_font(&g_font_spec); }

void gk_open_screen() {
    pl_gr_open();
    const PlGrBox display = pl_gr_display_box();
    g_screen_height = static_cast<int16_t>(display.y2 - display.y1 + 1);
    g_screen_width = static_cast<int16_t>(display.x2 - display.x1 + 1);
    // The font is installed before the character box is read, so the cell sizes are those of this
    // font.
    gk_install_font();
    const PlGrBox cell = pl_gr_char_box();
    g_char_height = static_cast<int16_t>(cell.y2 + 1);
    g_char_width = static_cast<int16_t>(cell.x2 + 1);
    g_mouse_present = static_cast<int16_t>(pl_gmouse_reset());
    g_mouse_cursor_shown = 0;
    g_last_key = gk_key::NONE;
    g_mouse_x = static_cast<int16_t>(g_screen_width / 2);
    g_mouse_y = static_cast<int16_t>(g_screen_height / 2);
}

// Example with h 16 on a screen 640 wide: a 144 by 112 panel at x 495, row offsets 72, 40 and 8,
// column offsets 8, 40, 72 and 104, vertex radius 10 and arrow head 15.
void gk_init_layout() {
    const int h = g_char_height, W = g_screen_width;
    KeypadLayout &k = g_keypad_layout;
    k.panel_width = static_cast<int16_t>(9 * h);
    k.panel_height = static_cast<int16_t>(7 * h);
    k.panel_x = static_cast<int16_t>(W - 9 * h - 1);
    k.panel_y = 0;
    for (int i = 0; i < 3; ++i) k.row_offset[i] = static_cast<int16_t>(h / 2 + (2 - i) * 2 * h);
    for (int j = 0; j < 4; ++j) k.col_offset[j] = static_cast<int16_t>(h / 2 + j * 2 * h);
    g_vertex_radius = static_cast<int16_t>(10 * h / 16);
    g_arc_head_length = static_cast<int16_t>(15 * h / 16);
}

void gk_fatal(const char *message) {
    if (g_error_log) {
        std::fputs(message, g_error_log);
    } else {
        g_unlogged += message;
    }
    gk_fatal_exit();
}

void gk_fatal_exit() {
    // Graphics mode is closed first, so the text-mode commands and output that follow reach the
    // screen. The log is closed before the command interpreter shows it.
    if (pl_gr_active()) pl_gr_close();
    const bool logged = g_error_log != nullptr;
    if (logged) {
        std::fclose(g_error_log);
        g_error_log = nullptr;
    }
    pl_command("cls");
    if (logged) {
        pl_command("type error");
    } else if (!g_unlogged.empty()) {
        // No log to show: the message goes straight to the text screen.
        pl_put_string(g_unlogged.c_str());
        pl_console_write(g_unlogged.data(), static_cast<int>(g_unlogged.size()));
    }
    std::exit(1);
}
