// The dialogue building blocks: menus of items placed anywhere, the framed
// list box with a scroll bar, the yes/no question, message and status boxes,
// the confirmation and timed waits, and the fatal end of a program.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tk_state.h"

// Item table shared by menus and list boxes (g_menu_items, g_menu_count).
// Both empty it when they end, so every menu is built again before it runs.
void tk_menu_clear();
// Appends an item (its text cut to 80 characters); the 100th and later
// items are dropped.
void tk_menu_add(int row, int col, const char *text);
// Runs the menu from item `initial` (item 1 when out of range). Returns the
// chosen item (1-based), 0 on Esc, a right click or an empty table.
int tk_menu_run(int initial);

// Bits of tk_list_box's `joins`: T-joins instead of corners where the box
// meets a frame drawn around it.
constexpr int TK_JOIN_TOP = 1;
constexpr int TK_JOIN_BOTTOM = 2;
// A framed, scrolling list of the table's items in the box (top, left) to
// (bottom, right). Returns the chosen item, 0 on Esc or a right click; sets
// g_last_key to 13 or 27 when a key ended it. `unused` has no effect. With
// interactive 0 the box is only drawn: 0 comes back and the table stays.
int tk_list_box(int top, int left, int bottom, int right, int initial, int unused, int interactive, int joins);
// Writes line `item` (1-based) of a list into text (size bytes).
using TkLineText = void (*)(int item, char *text, size_t size);
// The same list box over `count` lines that it asks for, each when it is
// shown, so that a list longer than the item table loses no line. The item
// table is left alone.
int tk_list_box_lines(int top, int left, int bottom, int right, int initial, int interactive, int joins, int count,
                      TkLineText line);

// Asks a yes/no question on rows 22 to 24 (text cut to 63 characters);
// only " Tak " (1) or " Nie " (0) ends it.
int tk_ask_yes_no(const char *text);
// Shows a message on rows 22 to 24 (text cut to 74 characters) with a
// bell, waits for a key or a click and restores the screen.
void tk_message(const char *text);
// Shows a status box on rows 22 to 24 and returns at once; an empty text
// removes it. One status box at a time.
void tk_status(const char *text);
// Waits for a key (returned) or a click (left 13, right 27); F1 or a click
// on "F1-pomoc" shows help instead while there is help for this place.
int tk_wait_confirm();
// Waits up to `seconds` (0: 9999 s) for a key. Returns the keyboard's raw
// word (scan code * 256 + character), or 0 when the time ran out; stores
// the result in g_last_key.
uint16_t tk_wait_key_timed(int seconds);
// Ends the program after a fatal error whose message is already in the log:
// closes it, clears the screen, shows the log and ends with exit code 1.
[[noreturn]] void tk_fatal_exit();
