// Start-up of the graphic programs: the 640 x 480 x 16 screen with the
// package's Polish font, the layout computed from the character metrics,
// and the fatal end that every kit dialogue uses when it cannot go on.
#pragma once
#include "graphics.h"
#include "gk_state.h"

// The package's 8 x 16 font: code page 437 with the eighteen Polish letters
// at their Mazovia code points and a left arrow at code 27 (the keypad's
// backspace key). The table is the graphics layer's own.
constexpr const uint8_t *PolishFont = pl_gr_polish_font;
// How the font is handed to the graphics kit: glyphs 0-127 and 128-255 of
// PolishFont, character box 0, 0, 7, 15, baseline 4.
using FontSpec = PlGrFont;
extern const FontSpec g_font_spec;

// Starts the graphics mode (no detection, no other mode), installs the
// font, sets g_screen_height/width from the display box and
// g_char_height/width from the installed font's character box, resets
// the mouse (g_mouse_present) and starts with no key (g_last_key -1).
void gk_open_screen();
// Hands g_font_spec to the graphics kit.
void gk_install_font();
// Computes g_keypad_layout, g_vertex_radius and g_arc_head_length from
// g_char_height and g_screen_width.
void gk_init_layout();

// Ends the program after a fatal message was written into g_error_log:
// back to the text mode, the log closed, "cls" and "type error" through the
// command interpreter so the student reads the message, exit code 1. When
// the log could not be opened the message kept by gk_fatal is printed
// instead.
[[noreturn]] void gk_fatal_exit();
// Writes `message` (with its trailing newline, as the callers give it) into
// g_error_log - or keeps it when there is no log - and ends through
// gk_fatal_exit.
[[noreturn]] void gk_fatal(const char *message);
