/*
 * Shows a framed, scrolling list of numbered items, each line of text fetched from a callback, and
 * lets the user pick one by keys or mouse. tk_list_box_lines sizes the box, places the window and
 * cursor, and draws the frame and items. It then loops over tk_wait_event, changing first and f
 * through the move, page and click helpers and redrawing every row after each event. tk_list_box
 * runs the same loop with the current menu items as its lines. Items count from 1.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "tk_dialogs.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_output.h"

namespace {

constexpr unsigned char TEE_RIGHT = 195;  // ├
constexpr unsigned char TEE_LEFT = 180;   // ┤
constexpr unsigned char TEE_DOWN = 194;   // ┬
constexpr unsigned char TEE_UP = 193;     // ┴
constexpr unsigned char ARROW_UP = 30;    // ▲
constexpr unsigned char ARROW_DOWN = 31;  // ▼
constexpr unsigned char THUMB = 254;      // ■

// One list box on screen: the window shows items first .. first + v - 1,
// the cursor stands on row f (1 .. v) of it.
struct ListBox {
    int top, left, bottom, right;
    int v;      // visible rows
    int count;  // items
    int width;  // item width
    bool bar;   // with a scroll bar
    int first;
    int f;
    TkLineText line;

    // The item under the cursor: first 6 with f 7 is item 12.
    int current() const { return first + f - 1; }
    // The first item of the last full page, 1 when all items fit: count 15 with v 10 gives 6.
    int last_first() const { return std::max(1, count - v + 1); }
    void show_last_page_at_end() {
        first = last_first();
        f = count - first + 1;
    }
    void show_first_page_at_start() {
        first = 1;
        f = 1;
    }
};

void put_cell(int row, int col, unsigned char ch, uint16_t attr) {
    pl_set_cell(row, col, pl_cell(ch, static_cast<unsigned char>(attr)));
}

// Blanks and frames the box in the frame colour. With a bar, a second frame two columns in from
// the right edge forms the bar's channel, joined to the outer frame by tees. With one visible row
// the arrows sit on the top and bottom frame lines, as no inner row is left for them. joins adds
// side tees so the box meets a frame above or below.
void draw_frame(const ListBox &b, int joins) {
    const uint16_t frame = g_palette[PAL_FRAME];
    pl_fill(b.top, b.left, b.bottom, b.right, ' ', static_cast<unsigned char>(frame));
    pl_frame(b.top, b.left, b.bottom, b.right, PL_FRAME_SINGLE, static_cast<unsigned char>(frame));
    if (b.bar) {
        pl_frame(b.top, b.right - 2, b.bottom, b.right, PL_FRAME_SINGLE, static_cast<unsigned char>(frame));
        put_cell(b.top, b.right - 2, TEE_DOWN, frame);
        put_cell(b.bottom, b.right - 2, TEE_UP, frame);
        if (b.v == 1) {
            put_cell(b.top, b.right - 1, ARROW_UP, frame);
            put_cell(b.bottom, b.right - 1, ARROW_DOWN, frame);
        } else {
            put_cell(b.top + 1, b.right - 1, ARROW_UP, frame);
            put_cell(b.bottom - 1, b.right - 1, ARROW_DOWN, frame);
        }
    }
    if (joins & TK_JOIN_TOP) {
        put_cell(b.top, b.left, TEE_RIGHT, frame);
        put_cell(b.top, b.right, TEE_LEFT, frame);
    }
    if (joins & TK_JOIN_BOTTOM) {
        put_cell(b.bottom, b.left, TEE_RIGHT, frame);
        put_cell(b.bottom, b.right, TEE_LEFT, frame);
    }
}

// Row of the thumb below the up arrow. A list of lines asked for one by one
// may be long: the products are taken wide.
int thumb_offset(const ListBox &b) {
    // current × (v − 2) / count, at least 1: item 50 of 100 with v 10 gives 4, the thumb four rows
    // below the up arrow; as current never exceeds count, it is at most v − 2, just above the down
    // arrow.
    return static_cast<int>(std::max<long long>(1, static_cast<long long>(b.current()) * (b.v - 2) / b.count));
}

void draw_thumb(const ListBox &b) {
    const uint16_t frame = g_palette[PAL_FRAME];
    const int col = b.right - 1;
    // One row: the thumb takes the only inner row, between arrows drawn on the frame lines. Three
    // rows: only the middle row is free. Two rows leave no room, so no thumb is drawn.
    if (b.v == 1) {
        put_cell(b.top + 1, col, THUMB, frame);
    } else if (b.v == 3) {
        put_cell(b.top + 2, col, THUMB, frame);
    } else if (b.v >= 4) {
        // Clears the channel between the arrows so the old thumb goes before the new one is put.
        pl_fill(b.top + 2, col, b.top + b.v - 1, col, ' ', static_cast<unsigned char>(frame));
        put_cell(b.top + 1 + thumb_offset(b), col, THUMB, frame);
    }
}

void draw_items(const ListBox &b) {
    char text[TK_MENU_TEXT + 1];
    for (int r = 1; r <= b.v; ++r) {
        int n = b.first + r - 1;
        uint16_t attr = r == b.f ? g_palette[PAL_INPUT] : g_palette[PAL_FRAME];
        text[0] = 0;
        // Rows past the last item print blank; every line is fetched anew at each redraw.
        if (n <= b.count) b.line(n, text, sizeof text);
        tk_print_field(b.top + r, b.left + 1, attr, b.width, "%s", text);
    }
    if (b.bar) draw_thumb(b);
}

void move_up(ListBox &b) {
    // Moves up a row, or scrolls the window by one when the cursor is on its top row; on item 1
    // nothing changes, as move_down does nothing on the last item.
    if (b.f > 1) --b.f;
    else if (b.first > 1) --b.first;
}

void move_down(ListBox &b) {
    if (b.f < b.v) ++b.f;
    else if (b.first + b.v - 1 < b.count) ++b.first;
}

void page_down(ListBox &b) {
    if (b.current() >= b.count) return;
    if (b.v == 1) {  // a page of one row would begin where it is
        move_down(b);
        return;
    }
    // The last visible row becomes the top one: first 1 with v 10 gives 10. If that page would
    // pass the end (count 15: 10 + 9 > 15), the last page shows instead, first 6, with the cursor
    // on item 15; otherwise the cursor goes to the new top row.
    int first = b.first + b.v - 1;
    if (first + b.v - 1 > b.count) {
        b.first = b.last_first();
        b.f = b.v;
    } else {
        b.first = first;
        b.f = 1;
    }
}

void page_up(ListBox &b) {
    if (b.current() <= 1) return;
    if (b.v == 1) {
        move_up(b);
        return;
    }
    // The top row becomes the bottom one, with the cursor on it; a page that would start before
    // item 1 gives the first page with the cursor on item 1.
    int first = b.first - b.v + 1;
    if (first < 1) {
        b.show_first_page_at_start();
    } else {
        b.first = first;
        b.f = b.v;
    }
}

// A click between the arrows jumps in proportion to where the thumb is.
void bar_jump(ListBox &b, int row) {
    const int current = b.current();
    const int k = thumb_offset(b);
    // i counts rows from the up arrow, as the thumb offset k does; on_click passes only rows
    // between the arrows, so below the thumb v − k − 2 is at least 1.
    const int i = row - b.top - 1;
    if (i > k) {
        // Below the thumb the list moves on by the share of the remaining items that the click's
        // distance bears to the rows below the thumb; target is the new page's last item. Item 50
        // of 100, v 10, k 4, click at i 6: 50 + 2 × 50 / 4 + 10 = 85, so first becomes 76 with the
        // cursor on it.
        const long long target =
            current + static_cast<long long>(i - k) * (b.count - current) / (b.v - k - 2) + b.v;
        if (target > b.count) {
            b.show_last_page_at_end();
        } else {
            b.first = static_cast<int>(target) - b.v + 1;
            b.f = 1;
        }
    } else if (i < k) {
        // Above the thumb: current 50, k 4, i 2 gives 50 − 25 − 10 = 15 as first, with the cursor
        // on the bottom row (item 24); 1 or less shows the first page. A click on the thumb's own
        // row does nothing.
        const int first = current - static_cast<int>(static_cast<long long>(current) * (k - i) / k) - b.v;
        if (first <= 1) {
            b.show_first_page_at_start();
        } else {
            b.first = first;
            b.f = b.v;
        }
    }
}

void on_click(ListBox &b) {
    const int row = g_click_cell.row, col = g_click_cell.col;
    // A click on an item row only moves the cursor and chooses nothing. When all items fit, the
    // box was shrunk to them, so every such row holds an item.
    if (col >= b.left + 1 && col <= b.left + b.width && row >= b.top + 1 && row <= b.bottom - 1) {
        b.f = row - b.top;
        return;
    }
    if (!b.bar || col != b.right - 1) return;
    // The arrow rows match draw_frame: on the frame lines when one row is visible. Clicks between
    // the arrows jump only in a box of more than three rows.
    const int up_row = b.v == 1 ? b.top : b.top + 1;
    const int down_row = b.v == 1 ? b.bottom : b.bottom - 1;
    if (row == up_row) move_up(b);
    else if (row == down_row) move_down(b);
    else if (b.v > 3 && row > up_row && row < down_row) bar_jump(b, row);
}

void menu_line(int item, char *text, size_t size) { std::snprintf(text, size, "%s", g_menu_items[item].text); }

}  // namespace

int tk_list_box(int top, int left, int bottom, int right, int initial, int /*unused*/, int interactive, int joins) {
    // Only an interactive run empties the menu; a box that is only drawn leaves the items for a
    // later call.
    const int result = tk_list_box_lines(top, left, bottom, right, initial, interactive, joins, g_menu_count, menu_line);
    if (interactive) tk_menu_clear();
    return result;
}

int tk_list_box_lines(int top, int left, int bottom, int right, int initial, int interactive, int joins, int count,
                      TkLineText line) {
    ListBox b{};
    b.top = std::max(top, 0);
    b.left = std::max(left, 0);
    b.bottom = std::min(bottom, PL_ROWS - 1);
    b.right = std::min(right, PL_COLS - 1);
    // A box less than three rows tall takes the screen's whole height, and one less than three
    // columns wide its whole width.
    if (b.bottom - b.top < 2) {
        b.top = 0;
        b.bottom = PL_ROWS - 1;
    }
    if (b.right - b.left < 2) {
        b.left = 0;
        b.right = PL_COLS - 1;
    }
    // With no line callback the list is empty.
    b.count = line ? std::max(count, 0) : 0;
    b.line = line;
    b.v = b.bottom - b.top - 1;
    // When all items fit, the box shrinks to them and has no bar; count 0 leaves a frame of two
    // lines with no rows. Otherwise the bar takes two columns from the item width.
    if (b.count <= b.v) {
        b.bottom = b.top + b.count + 1;
        b.v = b.count;
        b.bar = false;
        b.width = b.right - b.left - 1;
    } else {
        b.bar = true;
        b.width = b.right - b.left - 3;
    }
    // An out-of-range initial item becomes 1. One whose page would pass the end shows the last
    // page with the cursor on it: count 15, v 10 and initial 12 give first 6 and cursor row 7.
    if (initial < 1 || initial > b.count) initial = 1;
    if (initial + b.v - 1 > b.count) {
        b.first = b.last_first();
        b.f = initial - b.first + 1;
    } else {
        b.first = initial;
        b.f = 1;
    }

    draw_frame(b, joins);
    if (b.count > 0) draw_items(b);
    if (!interactive) return 0;

    int result = 0;
    // The mouse is on for the loop and restored after it; an empty list waits for nothing and
    // returns 0.
    const int16_t mouse_before = g_mouse_active;
    g_mouse_active = 1;
    bool done = b.count == 0;
    while (!done) {
        int event = tk_wait_event();
        // A right click ends like Esc but leaves g_last_key as it was; no click chooses an item,
        // only Enter returns one.
        if (event < 0) {
            result = 0;
            done = true;
        } else if (event > 0) {
            if (tk_click_on_help()) tk_help();
            else on_click(b);
        } else {
            switch (tk_get_key()) {
            case tk_key::ENTER:
                g_last_key = tk_key::ENTER;
                result = b.current();
                done = true;
                break;
            case tk_key::ESC:
                g_last_key = tk_key::ESC;
                result = 0;
                done = true;
                break;
            case tk_key::UP: move_up(b); break;
            case tk_key::DOWN: move_down(b); break;
            // Home and End move only within the window; the Ctrl keys go to either end of the
            // list.
            case tk_key::HOME: b.f = 1; break;
            case tk_key::END: b.f = b.v; break;
            case tk_key::CTRL_HOME: b.show_first_page_at_start(); break;
            case tk_key::CTRL_END: b.show_last_page_at_end(); break;
            case tk_key::PGDN: page_down(b); break;
            case tk_key::PGUP: page_up(b); break;
            case tk_key::F1: tk_help(); break;
            default: break;
            }
        }
        // Every pass redraws all rows and the thumb, whether or not anything moved.
        if (!done) draw_items(b);
    }
    g_mouse_active = mouse_before;
    // The help context is cleared however the box ends.
    g_help_context = TK_HELP_NONE;
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    return result;
}
