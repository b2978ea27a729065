// Menus and pick lists over one item table: the menu, whose items stand
// anywhere on the screen and are chosen with the cursor keys, links, a first
// letter or a click; and the pick list, a framed window that scrolls over
// more items than it shows, with a scroll bar. An optional line shows the
// description of the highlighted item. Every run empties the table.
#pragma once
#include <cstdint>

// The console table is larger than the text kit's (127 items in the
// integer-programming program, 50 in games, 15 in the launcher), so it is a
// table of its own. Items stored with the text kit's tk_menu_add (the
// routine the console programs link for items without a description) wait
// in the text kit's table and are moved over, in the order they were
// added and within the limit, by the next call below that reads or extends
// the console table. A program sets g_menu_item_limit to its own size.
constexpr int CK_MENU_ITEMS = 127;
constexpr int CK_MENU_TEXT = 80;
struct ConsoleMenuItem {
    int16_t row, column;
    char text[CK_MENU_TEXT + 1];
    char description[CK_MENU_TEXT + 1];  // empty: none
    int16_t links[4];  // item for Left, Right, Up, Down (as ConsoleLink); -1 = none
};
extern ConsoleMenuItem g_console_menu_items[CK_MENU_ITEMS + 1];  // items 1..count
extern int16_t g_console_menu_count;
extern int16_t g_menu_item_limit;  // default CK_MENU_ITEMS
// Where the description line stands; g_desc_row -1: no description line.
extern int16_t g_desc_row, g_desc_col;

// Empties the table (the text kit's waiting items too), the description
// line and the exit keys.
void ck_menu_clear();
// Appends an item with no links (description null or empty: none). 0 when
// the table is full.
int ck_menu_add_item_desc(int row, int column, const char *text, const char *description);
// Sets link k of item a to item b: a (nothing changed) when a is no item
// or b <= 0; b when b is past the last item or k is no direction (nothing
// changed) or when the link was set.
int ck_menu_link_item(int a, int b, int k);
// Exit keys end a menu or list with their key in g_last_key and the current
// item. Key 0 empties the list; 0 when ten keys are stored.
int ck_menu_exit_key_add(int key);
int ck_menu_is_exit_key(int key);
// Item old in the prompt colour, item new in the prompt_active colour and
// its description on the description line.
void ck_menu_highlight(int old_item, int new_item);

// Runs the menu from item `start`. With rows x columns = the item count in
// a block (rows = ceil(count / columns)) the arrows move by rows and
// columns; otherwise (0, 0) the arrangement is free. Returns the chosen
// item, 0 after Esc or for an empty table; g_last_key tells how it ended.
int ck_menu_run(int start, int rows, int columns);

// Bits of ck_list_run's joints: T-joins where the window meets a frame above
// or below it.
constexpr int CK_JOIN_TOP = 1;
constexpr int CK_JOIN_BOTTOM = 2;
// The pick list in the window (top, left)..(bottom, right). With run 0 it is
// only drawn and start comes back at once. letters: a typed character jumps
// to the first item that begins with it. Returns the current item, 0 after
// Esc or for an empty table.
int ck_list_run(int top, int left, int bottom, int right, int start, int run, int letters, int joints);
