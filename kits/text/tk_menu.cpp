/*
 * Builds a menu of text items at given screen places and lets the user pick one. tk_menu_add fills
 * g_menu_items from index 1 and raises g_menu_count. tk_menu_run draws the items, moves a
 * highlight by keys, first letters or clicks, and returns the chosen item's number or 0. It always
 * empties the menu afterwards, so items are added again before each run. tk_list_box shows the
 * same items as a list.
 */
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "tk_dialogs.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_output.h"

namespace {

// Upper case of a key or a text byte: ASCII letters and the Polish letters
// of the stored (Mazovia) text.
int upper(int c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    // A byte found at index 9 or beyond in the first row of g_letter_table becomes the one nine
    // places before it.
    for (int i = 9; i < CM_LETTERS; ++i)
        if (g_letter_table[0][i] == c) return g_letter_table[0][i - 9];
    return c;
}

int first_nonblank(const char *text) {
    while (*text == ' ') ++text;
    // Unsigned, so a byte above 127 compares with a character's key code, which is below 256.
    return static_cast<unsigned char>(*text);
}

void draw_item(int n, uint16_t attr) {
    const MenuItem &item = g_menu_items[n];
    pl_set_attr(static_cast<unsigned char>(attr));
    tk_print_at(item.row, item.col, item.text);
}

bool click_on(int n) {
    const MenuItem &item = g_menu_items[n];
    int length = static_cast<int>(std::strlen(item.text));
    // The column just past the text still counts as on the item.
    return g_click_cell.row == item.row && g_click_cell.col >= item.col && g_click_cell.col <= item.col + length;
}

}  // namespace

void tk_menu_clear() { g_menu_count = 0; }

void tk_menu_add(int row, int col, const char *text) {
    // A full menu drops further items without notice.
    if (g_menu_count >= TK_MENU_MAX) return;
    // Index 0 stays unused, as items count from 1; a null text gives an empty item.
    MenuItem &item = g_menu_items[++g_menu_count];
    item.row = static_cast<int16_t>(row);
    item.col = static_cast<int16_t>(col);
    std::snprintf(item.text, sizeof item.text, "%s", text ? text : "");
}

int tk_menu_run(int initial) {
    const int count = g_menu_count;
    int result = 0;
    const int16_t mouse_before = g_mouse_active;
    if (count > 0) {
        for (int n = 1; n <= count; ++n) draw_item(n, g_palette[PAL_FRAME]);
        // An out-of-range initial item starts the highlight on item 1.
        int current = initial >= 1 && initial <= count ? initial : 1;
        draw_item(current, g_palette[PAL_INPUT]);
        g_mouse_active = 1;
        bool done = false;
        while (!done) {
            int next = current;
            int event = tk_wait_event();
            if (event < 0) {
                result = 0;
                done = true;
            } else if (event > 0) {
                if (tk_click_on_help()) {
                    tk_help();
                    continue;
                }
                // A left click on an item chooses it at once; a click elsewhere does nothing.
                for (int n = 1; n <= count; ++n) {
                    if (click_on(n)) {
                        next = n;
                        result = n;
                        done = true;
                        break;
                    }
                }
            } else {
                int key = tk_get_key();
                switch (key) {
                case 0: break;  // a hot key was handled
                case tk_key::ENTER: result = current; done = true; break;
                case tk_key::ESC: result = 0; done = true; break;
                case tk_key::F1: tk_help(); break;
                case tk_key::UP:
                // The arrows wrap: Up on item 1 goes to the last item, and Down on the last goes
                // to item 1.
                case tk_key::LEFT: next = current > 1 ? current - 1 : count; break;
                case tk_key::DOWN:
                case tk_key::RIGHT: next = current < count ? current + 1 : 1; break;
                case tk_key::HOME: next = 1; break;
                case tk_key::END: next = count; break;
                default:
                    // A character key moves the highlight, without choosing, to the first item
                    // whose first non-blank letter matches in either case. Extended keys, and
                    // letters that start no item, change nothing.
                    if (key < 256) {
                        for (int n = 1; n <= count; ++n) {
                            if (upper(first_nonblank(g_menu_items[n].text)) == upper(key)) {
                                next = n;
                                break;
                            }
                        }
                    }
                    break;
                }
            }
            // Only the two items that changed are redrawn; a clicked item gets its highlight
            // before the loop ends.
            if (next != current) {
                draw_item(current, g_palette[PAL_FRAME]);
                draw_item(next, g_palette[PAL_INPUT]);
                current = next;
            }
        }
    }
    g_mouse_active = mouse_before;
    // The menu, the help context and the colour are reset whatever the outcome; an empty menu
    // returns 0 without waiting.
    tk_menu_clear();
    g_help_context = TK_HELP_NONE;
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    return result;
}
