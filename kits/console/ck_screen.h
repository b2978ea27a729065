// Screen set-up of the console programs (the launcher, games and integer
// programming): video mode, the colour table with the optional "colors.def",
// the mouse, the cursor shapes, the Polish-letter driver and the two hot keys
// every console screen honours, Ctrl+C and F1.
//
// The console family links the text kit, so the state both kits describe
// in the same way is the text kit's (tk_state.h): the mouse words,
// g_click_cell, g_pushed_key, g_hot_keys, g_real_width and g_real_decimals.
// What every family shares lies below both (cm_options.h: the option words
// g_screen_letters, g_driver_mode, g_printer_letters and g_printer_mode;
// cm_state.h: g_mouse_present, g_last_key, g_help_context and
// g_text_buffer).
#pragma once
#include <cstdint>
#include <cstdio>

// One table of 16-bit words shared by the whole console family: the menu's
// exit keys, the cursor shapes and the 15 colour slots, each a text
// attribute (high nibble background, low nibble foreground, bit 7 blink).
enum ConsoleColourSlot : int {
    CK_MENU_EXIT_KEYS = 0,    // words 0..9: the menu's exit keys, ended by a 0 word
    CK_CURSOR_STARTUP = 10,   // the shape found at start-up
    CK_CURSOR_NORMAL = 11,
    CK_CURSOR_INSERT = 12,
    CK_NORMAL = 13,           // normal text; every output routine returns to it
    CK_REVERSE = 14,
    CK_GET = 15,              // form fields and typed values at rest
    CK_GETREAD = 16,          // the field being edited, the cell being typed
    CK_BOX = 17,              // message frames and the yes/no question
    CK_QUEST = 18,
    CK_HELP = 19,             // help window
    CK_TITLE = 20,            // title bar
    CK_PROMPT = 21,           // menu and list items, list frames
    CK_PROMPT_ACTIVE = 22,    // the highlighted menu or list item
    CK_PROMPT_MESSAGE = 23,   // the item description line
    CK_INFO = 24,             // the help window's closing prompt
    CK_INPUT = 25,            // values shown in forms
    CK_OPIS = 26,             // grid row and column headers
    CK_PASSIVE = 27,
};
constexpr int CK_MENU_EXIT_KEY_SLOTS = 10;
constexpr int CK_FIRST_COLOUR = CK_NORMAL;
constexpr int CK_COLOUR_SLOTS = 15;
constexpr int CK_COLOUR_WORDS = 33;
extern int16_t g_console_colours[CK_COLOUR_WORDS];

// Set by "/C": ck_screen_init reads "colors.def".
extern int16_t g_read_colors_def;
// The options of a console program: the package's four option passes, then
// "/C" (or "/c") into g_read_colors_def.
void ck_read_options(int argc, char **argv);

// The attribute of a colour slot, and the same made current.
unsigned char ck_colour(int slot);
void ck_use_colour(int slot);

// Once per run, after the options are read and before anything is shown.
void ck_screen_init();
// Replaces colour slots from "colors.def" in the current directory: lines
// such as "color_normal=1F" (key without regard to case, two hexadecimal
// digits). A missing file changes nothing, and so does anything that is
// no plain file of at most CK_COLORS_DEF_MAX bytes (a FIFO, a device, a
// huge file: never waited for, never read); a last line without a line
// end, a line longer than CK_COLORS_LINE characters, a line that holds a
// NUL byte, a line that names no slot are not used.
constexpr int CK_COLORS_LINE = 280;
constexpr std::size_t CK_COLORS_DEF_MAX = 64 * 1024;
void ck_read_colors_def();
// Two characters as two hexadecimal digits; a character that is no digit
// counts as 0.
int ck_hex_pair_to_byte(int high, int low);

// The report streams of the running program, closed (and so written out)
// when Ctrl+C ends it. A program registers the address of each of its
// stream variables once; a stream that is null at the time is skipped.
constexpr int CK_EXIT_STREAMS = 4;
int ck_exit_stream_add(FILE **stream);
// Hot-key handler of Ctrl+C: closes the registered streams and ends the
// program with exit code 1 (the platform gives the terminal back).
[[noreturn]] void ck_exit_on_ctrl_c();
// Hot-key handler of F1: the help window for g_help_context, with F1 taken
// out of the hot keys while it shows.
void ck_help_hot_key();
