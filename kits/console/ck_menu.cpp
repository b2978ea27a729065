/*
 * Runs the console's menus and scrolling lists over one shared item table, g_console_menu_items,
 * numbered from 1 with slot 0 unused. Items come from ck_menu_add_item_desc or from the text kit's
 * menu table, which take_text_items moves over first so the order of adding is kept. ck_menu_run
 * moves a highlight over items placed anywhere on the screen, by explicit links, a block grid or
 * plain order, while ck_list_run shows the items in a framed window with a scroll bar. Both read
 * input with ck_wait_key_or_click and ck_get_key(1), leave the ending key in g_last_key and finish
 * with ck_menu_clear, so each run needs its items, links and exit keys added again.
 */
#include "ck_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ck_form.h"
#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "platform.h"
#include "tk_dialogs.h"

// Slot 0 is never used: append fills 1..g_console_menu_count, and every loop counts from 1.
ConsoleMenuItem g_console_menu_items[CK_MENU_ITEMS + 1] = {};
int16_t g_console_menu_count = 0;
// Read only through item_limit, which clamps it to 0..CK_MENU_ITEMS, so a bad value can't make
// append write past the table.
int16_t g_menu_item_limit = CK_MENU_ITEMS;
// A negative row means there is no description line; show_description and blank_description then
// draw nothing.
int16_t g_desc_row = -1;
int16_t g_desc_col = 0;

namespace {

constexpr unsigned char ARROW_UP = 30, ARROW_DOWN = 31, THUMB = 254;
constexpr unsigned char JOIN_LEFT = 195, JOIN_RIGHT = 180, JOIN_DOWN = 194, JOIN_UP = 193;

int item_limit() { return std::clamp<int>(g_menu_item_limit, 0, CK_MENU_ITEMS); }

bool append(int row, int column, const char *text, const char *description) {
    if (g_console_menu_count < 0) g_console_menu_count = 0;
    if (g_console_menu_count >= item_limit()) return false;
    // The pre-increment puts the first item at index 1, and a negative count was reset to 0 above.
    // Texts longer than their fields are cut by snprintf, and a null text is stored empty.
    ConsoleMenuItem &item = g_console_menu_items[++g_console_menu_count];
    item.row = static_cast<int16_t>(row);
    item.column = static_cast<int16_t>(column);
    std::snprintf(item.text, sizeof item.text, "%s", text ? text : "");
    std::snprintf(item.description, sizeof item.description, "%s", description ? description : "");
    // -1 marks a link as unset; link_of turns anything outside 1..count into 0, meaning no link.
    for (int16_t &l : item.links) l = -1;
    return true;
}

// Items stored with the text kit's tk_menu_add move over to this table
// before it is read or extended, so that they keep their order.
void take_text_items() {
    // Text-kit items are also numbered from 1, and those past the item limit are dropped by
    // append. The text kit's table is then cleared, so no item moves over twice.
    const int waiting = std::min<int>(g_menu_count, TK_MENU_MAX);
    for (int i = 1; i <= waiting; ++i) append(g_menu_items[i].row, g_menu_items[i].col, g_menu_items[i].text, nullptr);
    if (g_menu_count != 0) tk_menu_clear();
}

int count() {
    take_text_items();
    // Every reader of the table goes through here, so text-kit items added since the last call are
    // always taken first.
    return std::clamp<int>(g_console_menu_count, 0, CK_MENU_ITEMS);
}

// The exit keys share the g_console_colours array, in CK_MENU_EXIT_KEY_SLOTS words starting at
// CK_MENU_EXIT_KEYS.
int16_t *exit_keys() { return &g_console_colours[CK_MENU_EXIT_KEYS]; }

void draw_item(int k, unsigned char colour) {
    const ConsoleMenuItem &item = g_console_menu_items[k];
    const int width = static_cast<int>(std::strlen(item.text));
    // The width is the text's own length, so redrawing an item in another colour touches nothing
    // around it.
    ck_print_at(item.column, item.row, colour, width, "%s", item.text);
}

void show_description(int k) {
    if (g_desc_row < 0) return;
    // The line keeps the same margin on both sides: with g_desc_col 5 on an 80-column screen it is
    // 70 wide. An item number out of range prints an empty text, which blanks the line.
    const int width = PL_COLS - 2 * g_desc_col;
    if (width <= 0) return;
    ck_print_at(g_desc_col, g_desc_row, ck_colour(CK_PROMPT_MESSAGE), width, "%s",
                k >= 1 && k <= count() ? g_console_menu_items[k].description : "");
}

void blank_description() {
    if (g_desc_row < 0) return;
    const int width = PL_COLS - 2 * g_desc_col;
    if (width > 0) ck_print_at(g_desc_col, g_desc_row, ck_colour(CK_PROMPT_MESSAGE), width, "%s", "");
}

// A typed character against an item's first non-blank character; only the
// letters A-Z are compared without regard to case.
bool starts_with(const char *text, int key) {
    while (*text == ' ') ++text;
    int c = static_cast<unsigned char>(*text);
    if (c == 0) return false;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    return c == key;
}

int item_starting_with(int key) {
    // Extended keys (256 and above) and 0 never pick an item. The first item in order that starts
    // with the character wins, so later items with the same letter can't be reached by typing it.
    if (key <= 0 || key > 255) return 0;
    for (int k = 1; k <= count(); ++k)
        if (starts_with(g_console_menu_items[k].text, key)) return k;
    return 0;
}

int link_of(int k, int direction) {
    const int to = g_console_menu_items[k].links[direction];
    // 0 means no link, and the caller then falls back on the default movement.
    return to >= 1 && to <= count() ? to : 0;
}

bool clicked_on(int k) {
    const ConsoleMenuItem &item = g_console_menu_items[k];
    const int width = static_cast<int>(std::strlen(item.text));
    // The row must match, and the column must lie between item.column and item.column + width,
    // both included.
    return g_click_cell.row == item.row && g_click_cell.col >= item.column && g_click_cell.col <= item.column + width;
}

void put_glyph(int row, int col, unsigned char c, unsigned char colour) {
    pl_set_attr(colour);
    ck_put_char_at(row, col, c);
}

// Block arrangement: items row by row, `columns` to a row.
struct Block {
    int n, columns;
    // With fewer items than columns only n columns hold items, which keeps the wrapping off empty
    // columns.
    int used() const { return std::min(columns, n); }  // columns that hold an item
    int column_of(int k) const { return (k - 1) % columns; }
    int top(int c) const { return c + 1; }
    // This is the last item of column c: with n = 7 and 3 columns, column 0 holds 1, 4 and 7, so
    // bottom(0) = 1 + 3 * 2 = 7, while column 2 holds 3 and 6, so bottom(2) = 3 + 3 * 1 = 6.
    int bottom(int c) const { return c + 1 + columns * ((n - (c + 1)) / columns); }
    // From the first row, Up goes to the foot of the column on the left, and column 0 wraps to the
    // last used column: with n = 7 and 3 columns, Up from 1 gives bottom(2) = 6, and Up from 2
    // gives 7.
    int up(int k) const {
        if (k > columns) return k - columns;
        const int c = column_of(k);
        return bottom(c > 0 ? c - 1 : used() - 1);
    }
    // From an item with nothing below it, Down goes to the head of the next column, and the last
    // column wraps to item 1: with n = 7 and 3 columns, Down from 7 gives 2, and Down from 6 gives
    // 1.
    int down(int k) const {
        if (k + columns <= n) return k + columns;
        const int c = column_of(k);
        return c + 1 < used() ? top(c + 1) : 1;
    }
};

}  // namespace

void ck_menu_clear() {
    // The text kit's table is cleared as well, the description line is turned off and all exit
    // keys are removed, so nothing carries over into the next menu.
    tk_menu_clear();
    g_console_menu_count = 0;
    g_desc_row = -1;
    g_desc_col = 0;
    ck_menu_exit_key_add(0);
}

int ck_menu_add_item_desc(int row, int column, const char *text, const char *description) {
    // Text-kit items still waiting in the other table go in first, so they stay ahead of this one.
    take_text_items();
    return append(row, column, text, description) ? 1 : 0;
}

int ck_menu_link_item(int a, int b, int k) {
    const int n = count();
    // An invalid source item or a non-positive target returns a unchanged. A target past the count
    // or a direction outside 0..3 returns b without storing anything. A link goes one way only,
    // from a to b.
    if (a < 1 || a > n || b <= 0) return a;
    if (b > n || k < 0 || k > 3) return b;
    g_console_menu_items[a].links[k] = static_cast<int16_t>(b);
    return b;
}

int ck_menu_exit_key_add(int key) {
    int16_t *keys = exit_keys();
    // Key 0 empties every slot. Otherwise the key goes in the first free slot; the same key may be
    // stored twice, and a full list returns 0.
    if (key == 0) {
        for (int i = 0; i < CK_MENU_EXIT_KEY_SLOTS; ++i) keys[i] = 0;
        return 1;
    }
    for (int i = 0; i < CK_MENU_EXIT_KEY_SLOTS; ++i) {
        if (keys[i] == 0) {
            keys[i] = static_cast<int16_t>(key);
            return 1;
        }
    }
    return 0;
}

int ck_menu_is_exit_key(int key) {
    // A full list has no end word: the words after it are the cursor
    // shapes and colours, never keys.
    const int16_t *keys = exit_keys();
    // The search stops at the first empty slot. Slots are filled from the front and emptied only
    // all together, so no key sits after a gap.
    for (int i = 0; i < CK_MENU_EXIT_KEY_SLOTS && keys[i] != 0; ++i)
        if (keys[i] == key) return 1;
    return 0;
}

void ck_menu_highlight(int old_item, int new_item) {
    const int n = count();
    // Either number may be out of range and is then skipped, so ck_menu_highlight(k, k) just draws
    // k highlighted.
    if (old_item >= 1 && old_item <= n) draw_item(old_item, ck_colour(CK_PROMPT));
    if (new_item >= 1 && new_item <= n) draw_item(new_item, ck_colour(CK_PROMPT_ACTIVE));
    show_description(new_item);
}

int ck_menu_run(int start, int rows, int columns) {
    const int n = count();
    for (int k = 1; k <= n; ++k) draw_item(k, ck_colour(CK_PROMPT));
    if (n == 0) {
        ck_menu_clear();
        return 0;
    }
    // Grid movement is used only when rows matches the rows that n items in `columns` columns
    // need; for example, 7 items in 3 columns need 3 rows. Otherwise Up and Down step through the
    // items in order, with wrapping.
    const bool block = rows >= 1 && columns >= 1 && rows == (n + columns - 1) / columns;
    // At least one column, so column_of never divides by zero.
    const Block grid{n, std::max(1, columns)};
    int k = start >= 1 && start <= n ? start : 1;
    ck_menu_highlight(k, k);
    // The mouse is watched only during the run; afterwards g_mouse_active is set back to 0, not to
    // its earlier value.
    g_mouse_active = 1;
    int result = 0;
    bool done = false;
    while (!done) {
        int next = k;
        // A click that misses every item changes nothing, and the wait starts again; a click
        // inside a mouse region comes back as that region's key.
        if (ck_wait_key_or_click() == CK_WAIT_CLICK) {
            for (int i = 1; i <= n; ++i) {
                if (clicked_on(i)) {
                    next = result = i;
                    g_last_key = tk_key::ENTER;
                    done = true;
                    break;
                }
            }
        } else {
            const int key = ck_get_key(1);
            if (key == 0) continue;  // a hot key was handled
            // Exit keys are tested before the built-in keys, so an exit key that is also an arrow,
            // Enter or Esc ends the run with the current item.
            if (ck_menu_is_exit_key(key)) {
                g_last_key = static_cast<uint16_t>(key);
                result = k;
                done = true;
                continue;
            }
            int to;
            switch (key) {
            case tk_key::ENTER:
                g_last_key = tk_key::ENTER;
                result = k;
                done = true;
                break;
            case tk_key::ESC:
                g_last_key = tk_key::ESC;
                result = 0;
                done = true;
                break;
            case tk_key::UP:
                if ((to = link_of(k, CK_LINK_UP))) next = to;
                else next = block ? grid.up(k) : k > 1 ? k - 1 : n;
                break;
            case tk_key::DOWN:
                if ((to = link_of(k, CK_LINK_DOWN))) next = to;
                else next = block ? grid.down(k) : k < n ? k + 1 : 1;
                break;
            // Left and Right always step through the items in order with wrapping, whether or not
            // the grid is used.
            case tk_key::LEFT:
                if ((to = link_of(k, CK_LINK_LEFT))) next = to;
                else next = k > 1 ? k - 1 : n;
                break;
            case tk_key::RIGHT:
                if ((to = link_of(k, CK_LINK_RIGHT))) next = to;
                else next = k < n ? k + 1 : 1;
                break;
            case tk_key::HOME: next = 1; break;
            case tk_key::END: next = n; break;
            // The page keys do nothing outside grid mode; in it they jump to the top or bottom of
            // the current column.
            case tk_key::PGUP:
                if (block) next = grid.top(grid.column_of(k));
                break;
            case tk_key::PGDN:
                if (block) next = grid.bottom(grid.column_of(k));
                break;
            default:
                // Any other key jumps to the first item starting with that character, if there is
                // one.
                if (const int hit = item_starting_with(key)) next = hit;
                break;
            }
        }
        // The screen is redrawn only when the item changes, and the redraw also updates the
        // description line.
        if (next != k) {
            ck_menu_highlight(k, next);
            k = next;
        }
    }
    g_mouse_active = 0;
    blank_description();
    ck_menu_clear();
    return result;
}

namespace {

// A list window: its frame, the rows that show items, the scroll bar, and
// which items are shown with the cursor on which row.
struct ListWindow {
    int top, left, bottom, right;
    int n;                   // items
    int rows;                // H, the rows that show items
    bool bar;                // a scroll bar: more items than rows
    int width;               // the columns of an item's text
    unsigned char prompt;    // the frame's and the items' colour
    int up_row, down_row;    // the bar's arrows
    // first and row both count from 1; current() is the item under the cursor.
    int first = 1, row = 1;  // item on the window's first row, cursor row

    int current() const { return first + row - 1; }
    // The thumb's row below the track's top grows with the cursor's item, from 1 up to rows - 2 at
    // the last item: with 10 rows and 50 items, item 25 gives 25 * 8 / 50 = 4.
    int thumb_offset() const { return std::max(1, current() * (rows - 2) / n); }
    void to_top() { first = row = 1; }
    void to_bottom() {
        // When there is no bar, rows equals n, so this gives first = 1.
        first = n - rows + 1;
        row = rows;
    }

    // Shows item s: on the first row when the window can start with it.
    void place(int s) {
        if (s == 1) {
            to_top();
        } else if (s == n) {
            to_bottom();
        } else if (s + rows - 1 > n) {
            first = n - rows + 1;
            row = s - first + 1;
        } else {
            first = s;
            row = 1;
        }
    }

    // The bar is a second frame over the three rightmost columns, with T-joins where it meets the
    // outer frame. CK_JOIN_TOP and CK_JOIN_BOTTOM turn the corners on that side into side joins,
    // so the window can meet another box.
    void draw_frame(int joints) const {
        pl_frame(top, left, bottom, right, PL_FRAME_SINGLE, prompt);
        if (bar) {
            pl_frame(top, right - 2, bottom, right, PL_FRAME_SINGLE, prompt);
            put_glyph(top, right - 2, JOIN_DOWN, prompt);
            put_glyph(bottom, right - 2, JOIN_UP, prompt);
            put_glyph(up_row, right - 1, ARROW_UP, prompt);
            put_glyph(down_row, right - 1, ARROW_DOWN, prompt);
        }
        if (joints & CK_JOIN_TOP) {
            put_glyph(top, left, JOIN_LEFT, prompt);
            put_glyph(top, right, JOIN_RIGHT, prompt);
        }
        if (joints & CK_JOIN_BOTTOM) {
            put_glyph(bottom, left, JOIN_LEFT, prompt);
            put_glyph(bottom, right, JOIN_RIGHT, prompt);
        }
    }

    void draw() const {
        for (int r = 1; r <= rows; ++r)
            ck_print_at(left + 1, top + r, r == row ? ck_colour(CK_PROMPT_ACTIVE) : prompt, width, "%s",
                        g_console_menu_items[first + r - 1].text);
        show_description(current());
        if (!bar) return;
        // With four or more rows, the track between the arrows is cleared and the thumb is drawn
        // on it. One row puts the thumb between arrows drawn on the frame rows, three rows put it
        // between the arrow rows, and two rows leave no room for a thumb.
        if (rows >= 4) {
            pl_fill(top + 2, right - 1, top + rows - 1, right - 1, ' ', prompt);
            put_glyph(top + 1 + thumb_offset(), right - 1, THUMB, prompt);
        } else if (rows == 1) {
            put_glyph(top + 1, right - 1, THUMB, prompt);
        } else if (rows == 3) {
            put_glyph(top + 2, right - 1, THUMB, prompt);
        }
        ck_use_colour(CK_NORMAL);
    }

    // The cursor moves first, and the list scrolls only when the cursor is at the window's edge;
    // both stop at the list's ends.
    void line_up() {
        if (row > 1) --row;
        else if (first > 1) --first;
    }
    void line_down() {
        if (row < rows) ++row;
        else if (first + rows - 1 < n) ++first;
    }

    // A click on the bar's track between the arrows, `clicked` rows below
    // its top: a jump towards the list's start or end in proportion.
    void track_click(int clicked) {
        const int k = current();
        const int t = thumb_offset();
        if (clicked < t) {
            // Above the thumb, the jump back is k * (t - clicked) / t items beyond a page: with k
            // = 25, t = 4, clicked = 2 and 10 rows, b = 25 - 12 - 10 = 3, so items 3..12 show,
            // with the cursor on 12.
            const int b = k - k * (t - clicked) / t - rows;
            if (b > 1) {
                first = b;
                row = rows;
            } else {
                to_top();
            }
        } else if (clicked > t) {
            // Below the thumb, clicked - t is at least 1 and at most rows - t - 2, so the divisor
            // is never 0. With 50 items, k = 25, t = 4 and 10 rows, clicked = 6 gives e = 47 and
            // puts the cursor on 38. clicked = 7 gives 53, past the end, so the last page shows.
            const int e = k + (n - k) * (clicked - t) / (rows - t - 2) + rows;
            if (e <= n) {
                first = e - rows + 1;
                row = 1;
            } else {
                to_bottom();
            }
        }
    }

    // A left click at (cr, cc): true when it chose the item under it.
    bool click(int cr, int cc) {
        // A click on an item's text moves the cursor to it and chooses it. A click on the bar
        // scrolls, and a click anywhere else does nothing; both of those return false, so the run
        // goes on.
        if (cc >= left + 1 && cc <= left + width && cr >= top + 1 && cr <= bottom - 1) {
            row = cr - top;
            return true;
        }
        if (!bar || cc != right - 1) return false;
        if (cr == up_row) line_up();
        else if (cr == down_row) line_down();
        else if (rows >= 4 && cr >= top + 2 && cr <= top + rows - 1) track_click(cr - (top + 1));
        return false;
    }

    // A key that moves over the list; every other key does nothing.
    void move(int key, int letters) {
        switch (key) {
        case tk_key::UP: line_up(); break;
        case tk_key::DOWN: line_down(); break;
        // Page Up keeps the old top item in view as the new bottom row: with 10 rows and first =
        // 30, first becomes 21 and the cursor lands on 30.
        case tk_key::PGUP:
            if (first - (rows - 1) < 1) {
                to_top();
            } else {
                first -= rows - 1;
                row = rows;
            }
            break;
        case tk_key::PGDN:
            // Page Down likewise puts the old bottom item on the new top row, or shows the last
            // page when a full page would run past the end.
            if (first + (rows - 1) + rows - 1 > n) {
                to_bottom();
            } else {
                first += rows - 1;
                row = 1;
            }
            break;
        // Home and End move only within the rows shown; Ctrl+Home and Ctrl+End go to the list's
        // ends.
        case tk_key::HOME: row = 1; break;
        case tk_key::END: row = rows; break;
        case tk_key::CTRL_HOME: to_top(); break;
        case tk_key::CTRL_END: to_bottom(); break;
        default:
            // Typed characters jump to an item only when the caller asks for it with letters.
            if (letters && key >= 32 && key <= 254) {
                if (const int hit = item_starting_with(key)) place(hit);
            }
            break;
        }
    }
};

// The window of n items in the box asked for: a box too small for a row
// or a column inside is the whole screen, the box is kept on the screen,
// and a list that fits is only as high as its items.
ListWindow list_window(int top, int left, int bottom, int right, int n) {
    // A box with no room for an inner row or column becomes the full height or width. The box is
    // then clamped so that it keeps at least one inner row and column on the screen.
    if (bottom - top < 2) {
        top = 0;
        bottom = PL_ROWS - 1;
    }
    if (right - left < 2) {
        left = 0;
        right = PL_COLS - 1;
    }
    top = std::clamp(top, 0, PL_ROWS - 3);
    bottom = std::clamp(bottom, top + 2, PL_ROWS - 1);
    left = std::clamp(left, 0, PL_COLS - 3);
    right = std::clamp(right, left + 2, PL_COLS - 1);

    int rows = bottom - top - 1;
    // The bar appears only when the items outnumber the inner rows; otherwise the window shrinks
    // to fit the items, so top 5, bottom 20 and 6 items give bottom 12.
    const bool bar = rows < n;
    if (!bar) {
        bottom = top + n + 1;
        rows = n;
    }
    // The bar takes two columns from the text width: its divider at right - 2 and its track at
    // right - 1.
    const int width = bar ? right - left - 3 : right - left - 1;
    // With a single row there is no room for arrows inside, so they sit on the frame rows.
    const int up_row = rows == 1 ? top : top + 1;
    const int down_row = rows == 1 ? bottom : bottom - 1;
    return ListWindow{top, left, bottom, right, n, rows, bar, width, ck_colour(CK_PROMPT), up_row, down_row};
}

}  // namespace

int ck_list_run(int top, int left, int bottom, int right, int start, int run, int letters, int joints) {
    const int n = count();
    if (n == 0) {
        ck_menu_clear();
        return 0;
    }
    ListWindow w = list_window(top, left, bottom, right, n);
    w.draw_frame(joints);
    w.place(start >= 1 && start <= n ? start : 1);
    w.draw();
    // Without run, the list is only drawn: the item under the cursor comes back at once, and the
    // table is cleared.
    if (!run) {
        blank_description();
        const int shown = w.current();
        ck_menu_clear();
        return shown;
    }

    g_mouse_active = 1;
    int result = 0;
    for (bool done = false; !done;) {
        const int was_first = w.first, was_row = w.row;
        if (ck_wait_key_or_click() == CK_WAIT_CLICK) {
            // Only a click that chooses an item ends the run; scrolling clicks fall through to the
            // redraw check.
            if (w.click(g_click_cell.row, g_click_cell.col)) {
                result = w.current();
                g_last_key = tk_key::ENTER;
                done = true;
            }
        } else {
            const int key = ck_get_key(1);
            if (key == 0) continue;  // a hot key was handled
            // Enter and Esc always end the list, whether or not they are exit keys, and the ending
            // key is left in g_last_key.
            if (ck_menu_is_exit_key(key) || key == tk_key::ENTER || key == tk_key::ESC) {
                // Esc gives up the choice unless the caller made it an exit key.
                g_last_key = static_cast<uint16_t>(key);
                result = key == tk_key::ESC && !ck_menu_is_exit_key(key) ? 0 : w.current();
                done = true;
                continue;
            }
            w.move(key, letters);
        }
        // The window is redrawn only when the top item or the cursor row has changed.
        if (w.first != was_first || w.row != was_row) w.draw();
    }
    g_mouse_active = 0;
    blank_description();
    ck_menu_clear();
    return result;
}
