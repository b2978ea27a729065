// The pop-up menu: a centred framed list built from one string of items
// separated by "|". Arrows, Home and End move the highlight (round from the
// last item to the first), a key jumps to the first item that begins with
// it, Enter, a click or a double click chooses.
#pragma once
#include "gk_state.h"

constexpr int GK_MENU_ITEMS = 15;      // items at most
constexpr int GK_MENU_ITEM_TEXT = 58;  // characters of an item at most
constexpr int GK_MENU_ROW = 61;        // a row: blank, item, padding, terminator

// The menu being shown; every call builds it again.
struct PopupMenu {
    char items[GK_MENU_ITEMS][GK_MENU_ROW];  // " item   " cut at the menu width
    char hot_keys[GK_MENU_ITEMS];            // first character of each item, lower case
    int16_t item_count;                      // 1 ... 15
    int16_t width;                           // characters of a row: last used column + 2
    Box item_boxes[GK_MENU_ITEMS];
};
extern PopupMenu g_popup_menu;

// Shows the menu with its top edge at top_y (0: at the bottom of the
// screen), the items highlighted from default_item (1-based; out of range:
// the first), a title above the items when not empty. With esc_allowed 0,
// Esc and right clicks do nothing. With save_background the screen under
// the menu is saved and put back. Returns the chosen item (1-based) or 0
// for Esc; g_help_context is 0 afterwards.
int gk_popup_menu(int top_y, const char *items, int default_item, const char *title, int esc_allowed,
                  int save_background);
