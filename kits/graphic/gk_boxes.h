// Texts, frames and boxes of the graphic screens: the message line under
// the status bar, the prompt area of the bottom five text rows with its
// prompt, error and question boxes, and the stack of saved screen areas
// that pop-up windows put back when they close. All drawing replaces the
// pixels on all planes and is clipped to the display.
#pragma once
#include <cstdint>

#include "gk_state.h"

// The text's cells (x to x + len*w - 1, y to y + h - 1) filled with
// fill_colour, then the text in text_colour; (x, y) is the first cell's
// lower-left corner.
void gk_draw_text(int y, int x, const char *text, int text_colour, int fill_colour);
// The same over a box a quarter cell wider on each side and h/16 lower and
// higher than the text: labels on the network.
void gk_draw_text_at_point(int y, int x, const char *text, int text_colour, int fill_colour);
// Fills the box; style 1 draws one outline inset w/2 and h/2, any other
// style two outlines, the outer inset w/2 - 2 and h/2 - 2, the inner 3
// pixels further in.
void gk_draw_frame(Box box, int frame_colour, int fill_colour, int style);

// The message line: the third text row from the top.
void gk_show_message(const char *text);
// Clears the prompt area (left of the keypad while it is shown); a
// non-empty text is shown in a framed box. The empty text is the usual way
// to clear the prompt area.
void gk_show_prompt(const char *text);
// Shows the text in a box at the bottom, beeps, waits for a key or a click
// and puts the screen back. An empty text only clears (and still beeps and
// waits).
void gk_error_box(const char *text);
// The question with the buttons " TAK " and " NIE ": 1 for " TAK ", 0 for
// " NIE " or Esc (then g_last_key is 27 and g_mouse_event 2). Sets
// g_field_end_key; g_help_context is 3 while it waits and 0 afterwards.
int gk_ask_yes_no(const char *question);

// A box with one prompt and one reserved field: the field's place goes to
// g_prompt_field_y/x[0], two cells after the prompt's last non-blank
// character (prompts carry trailing blanks that leave room for it).
void gk_prompt_box(const char *prompt);
// Two prompts, prompt 1 above prompt 2, fields 0 and 1.
void gk_prompt_box2(const char *prompt1, const char *prompt2);
// The same for numbers: with a mouse the box keeps left of the keypad's
// place and the keypad is opened.
void gk_prompt_box_keypad(const char *prompt);
void gk_prompt_box2_keypad(const char *prompt1, const char *prompt2);

// The window stack: at most GK_WINDOWS saved areas, each cut into strips
// of at most about GK_STRIP_BYTES bytes (one byte a pixel).
constexpr int GK_WINDOWS = 5;
constexpr int GK_STRIPS = 10;
constexpr int32_t GK_STRIP_BYTES = 64000;
struct SavedWindow {
    int16_t strip_count;  // 1 ... GK_STRIPS
    Box strips[GK_STRIPS];
    uint8_t *pixels[GK_STRIPS];
};
extern SavedWindow g_windows[GK_WINDOWS];
extern int16_t g_window_count;

// Saves the area under a pop-up window: only the part of the box that lies
// on the display. A sixth window or no memory is fatal.
void gk_push_window(Box box);
// Writes the top saved window back and frees it; an empty stack does
// nothing.
void gk_pop_window();
