// The pick list of the step screens: the student chooses a column to enter
// or a row to leave the basis among items in one or two columns, some of
// them barred.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qp_screen.h"
#include "quadprog.h"
#include "textshell.h"
#include "tk_help.h"

using namespace qp_screen;

namespace {

struct PickList {
    char items[PICK_MAX][PICK_TEXT + 1];
    int16_t disabled[PICK_MAX];
    int count;
    int width;
    int columns;  // 1 or 2
    int half;     // items in the first column
    QpPickOptions options;
    int current;
};
PickList pick;

// The items text split at '|'; a leading '~' bars an item (and is not
// shown).
void pick_parse(const char *items) {
    for (const char *p = items ? items : ""; *p && pick.count < PICK_MAX;) {
        const char *end = std::strchr(p, '|');
        const int length = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
        const bool off = *p == '~';
        std::snprintf(pick.items[pick.count], PICK_TEXT + 1, "%.*s", std::max(0, length - (off ? 1 : 0)),
                      p + (off ? 1 : 0));
        pick.disabled[pick.count] = off ? 1 : 0;
        ++pick.count;
        if (!end) break;
        p = end + 1;
    }
}

// The item width: 2 more than the longest item's last non-blank character.
void pick_measure() {
    int longest = 0;
    for (int i = 0; i < pick.count; ++i) {
        int n = static_cast<int>(std::strlen(pick.items[i]));
        while (n > 0 && pick.items[i][n - 1] == ' ') --n;
        longest = std::max(longest, n);
    }
    const bool two = pick.options.two_columns != 0;
    pick.columns = two ? 2 : 1;
    pick.width = std::min(longest + 2, two ? 38 : PICK_TEXT);
    pick.half = two ? (pick.count + 1) / 2 : pick.count;
    if (!two) pick.options.left[1] = pick.options.left[0];
}

void pick_place(int i, int *row, int *col) {
    const int second = pick.columns == 2 && i >= pick.half ? 1 : 0;
    *row = pick.options.top + i - second * pick.half;
    *col = pick.options.left[second];
}

void pick_draw(int i) {
    int row, col;
    pick_place(i, &row, &col);
    const QpPickOptions &o = pick.options;
    const int slot = i == pick.current ? o.highlight : pick.disabled[i] ? o.disabled : o.normal;
    char s[PL_COLS + 1];
    std::snprintf(s, sizeof s, "%-*.*s", pick.width, pick.width, pick.items[i]);
    text(row, col, slot, s);
}

// The framed box over the rows of the list, with its title.
struct Frame {
    int top, bottom;
    PlCell saved[PL_ROWS * PL_COLS];
};
Frame g_frame;

void pick_frame() {
    const QpPickOptions &o = pick.options;
    g_frame.top = std::max(0, o.top - 1);
    g_frame.bottom = std::min(PL_ROWS - 1, o.top + pick.half);
    pl_save_rect(g_frame.top, 0, g_frame.bottom, PL_COLS - 1, g_frame.saved);
    const int left = std::max(0, o.left[0] - 3), right = std::min(PL_COLS - 1, o.left[1] + pick.width + 2);
    box(g_frame.top, left, g_frame.bottom, right, o.normal);
    if (o.title && *o.title) {
        const int length = static_cast<int>(std::strlen(o.title));
        text(g_frame.top, left + std::max(0, (right - left + 1 - length) / 2), o.normal, o.title);
    }
}

int pick_step(int from, int step) {
    for (int n = 1; n <= pick.count; ++n) {
        const int i = ((from + step * n) % pick.count + pick.count) % pick.count;
        if (!pick.disabled[i]) return i;
    }
    return from;
}

int pick_first(int from, int to) {
    for (int i = from; i <= to; ++i)
        if (!pick.disabled[i]) return i;
    return -1;
}
int pick_last(int from, int to) {
    for (int i = to; i >= from; --i)
        if (!pick.disabled[i]) return i;
    return -1;
}

// Left and Right over two columns go row by row: first column, second
// column of the same row, then the next row.
int pick_row_order(int i) { return i < pick.half ? 2 * i : 2 * (i - pick.half) + 1; }
int pick_from_row_order(int k) { return k % 2 == 0 ? k / 2 : pick.half + k / 2; }
int pick_across(int from, int step) {
    const int slots = 2 * pick.half;
    int k = pick_row_order(from);
    for (int n = 0; n < slots; ++n) {
        k = ((k + step) % slots + slots) % slots;
        const int i = pick_from_row_order(k);
        if (i < pick.count && !pick.disabled[i]) return i;
    }
    return from;
}

int pick_hit() {
    for (int i = 0; i < pick.count; ++i) {
        int row, col;
        pick_place(i, &row, &col);
        if (g_click_cell.row == row && g_click_cell.col >= col && g_click_cell.col < col + pick.width) return i;
    }
    return -1;
}

// The item a moving key goes to (the current one for any other key);
// *handled is false for a key that means nothing here.
int pick_move(int key, bool *handled) {
    const int at = pick.current, last = pick.count - 1;
    const bool two = pick.columns == 2;
    // PgUp and PgDn keep to the current column.
    const int from = two && at >= pick.half ? pick.half : 0;
    const int to = two && at < pick.half ? pick.half - 1 : last;
    *handled = true;
    switch (key) {
    case tk_key::HOME: return pick_first(0, last);
    case tk_key::END: return pick_last(0, last);
    case tk_key::UP: return pick_step(at, -1);
    case tk_key::DOWN: return pick_step(at, 1);
    case tk_key::LEFT: return two ? pick_across(at, -1) : pick_step(at, -1);
    case tk_key::RIGHT: return two ? pick_across(at, 1) : pick_step(at, 1);
    case tk_key::PGUP: return pick_first(from, to);
    case tk_key::PGDN: return pick_last(from, to);
    default: *handled = false; return at;
    }
}

// The choices until one is made (1..) or the list is left (0).
int pick_choose() {
    const int16_t help = g_help_context;
    for (;;) {
        g_help_context = help;
        g_mouse_active = 1;
        int next = pick.current;
        const int event = tk_wait_event();
        if (event < 0) return 0;
        if (event > 0) {
            if (tk_click_on_help()) {
                tk_help();
                continue;
            }
            const int i = pick_hit();
            if (i >= 0 && !pick.disabled[i]) {
                const int old = pick.current;
                pick.current = i;
                pick_draw(old);
                pick_draw(i);
                return i + 1;
            }
        } else {
            const int key = tk_get_key();
            bool handled = true;
            if (key == tk_key::ENTER) return pick.current + 1;
            if (key == tk_key::ESC) return 0;
            if (key == tk_key::F1) tk_help();
            else if (key != 0) next = pick_move(key, &handled);  // 0: a hot key was handled
            if (!handled) pl_beep(2300, 60);
            if (next < 0) next = pick.current;
        }
        if (next != pick.current) {
            const int old = pick.current;
            pick.current = next;
            pick_draw(old);
            pick_draw(next);
        }
    }
}

}  // namespace

int qp_pick_list(const char *items, const QpPickOptions &options) {
    pick = PickList{};
    pick.options = options;
    pick_parse(items);
    if (pick.count == 0) return 0;
    pick_measure();
    if (options.framed) pick_frame();
    const int initial = options.initial;
    pick.current = initial >= 1 && initial <= pick.count && !pick.disabled[initial - 1]
                       ? initial - 1
                       : pick_first(0, pick.count - 1);
    for (int i = 0; i < pick.count; ++i) pick_draw(i);

    const int16_t mouse_before = g_mouse_active;
    const int chosen = pick.current < 0 ? 0 : pick_choose();  // nothing can be chosen
    g_mouse_active = mouse_before;
    g_help_context = TK_HELP_NONE;
    if (options.framed) pl_restore_rect(g_frame.top, 0, g_frame.bottom, PL_COLS - 1, g_frame.saved);
    pl_set_attr(attr(PAL_NORMAL));
    return chosen;
}
