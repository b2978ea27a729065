/*
 * Holds the console's input state and the paths that read it: a key pushed back in g_pushed_key,
 * the text kit's hot-key table g_hot_keys, the substitution table and the mouse regions.
 * ck_wait_key_or_click and ck_wait_timed only watch the keyboard and the mouse. What they find is
 * left in g_pushed_key, or in g_click_cell for a bare click, and ck_get_key then takes it, running
 * a hot key's handler or applying a substitution. The cursor shapes live in slots of
 * g_console_colours that ck_init_cursor_shapes fills and ck_set_edit_cursor reads.
 */
#include "ck_keys.h"

#include "ck_screen.h"
#include "tk_output.h"
#include "input.h"
#include "platform.h"

KeyRemap g_key_remap[CK_KEY_REMAP_SLOTS] = {};
MouseRegion g_mouse_regions[CK_MOUSE_REGION_SLOTS] = {};

namespace {

constexpr int LEFT = 0, RIGHT = 1;
constexpr int POLL_MS = 100;
// 3,600,000 polls of 100 ms are 360,000,000 ms, the cap ck_wait_timed uses for a wait with no
// limit.
constexpr long FOREVER_POLLS = 3600000;  // 100 hours of polls

// Key 0 gives no handler, and a slot with a null handler is passed over; the first slot in table
// order that holds the key wins.
void (*hot_key_handler(int key))() {
    if (key == 0) return nullptr;
    for (const HotKey &slot : g_hot_keys)
        if (slot.key == key && slot.handler) return slot.handler;
    return nullptr;
}

// Substitution goes only one step: the replacement comes back as it is and is never looked up
// again, so slots mapping A to B and B to C still turn A into B.
int substitute(int key) {
    for (const KeyRemap &slot : g_key_remap)
        if (slot.key != 0 && slot.key == key) return slot.replacement;
    return key;
}

// Bounds are inclusive, and when regions overlap the one in the lowest slot wins.
const MouseRegion *region_at(int row, int col) {
    for (const MouseRegion &r : g_mouse_regions)
        if (r.key != 0 && row >= r.top && row <= r.bottom && col >= r.left && col <= r.right) return &r;
    return nullptr;
}

// A hot key's handler inside the timed wait (help, say) waits for its own
// input as long as it takes: the timed wait's deadline is not its own.
void run_handler(void (*handler)()) {
    PlInputDeadline none(PL_NO_DEADLINE);
    handler();
}

// Mouse positions come in pixels. A cell size of 0 or less counts as 8, so x = 100 with no width
// set gives column 12, and no division by zero can occur.
void set_click_cell(int x, int y) {
    g_click_cell.col = static_cast<int16_t>(x / (g_mouse_cell_width > 0 ? g_mouse_cell_width : 8));
    g_click_cell.row = static_cast<int16_t>(y / (g_mouse_cell_height > 0 ? g_mouse_cell_height : 8));
}

}  // namespace

int ck_hot_key_add(int key, void (*handler)()) { return tk_hotkey_set(key, handler); }

int ck_hot_key_remove(int key) { return tk_hotkey_clear(key); }

// A key that is already mapped is updated in place before any free slot is looked at, so a key
// never holds two slots. Key 0 is refused because it marks a free slot.
int ck_key_map_add(int key, int replacement) {
    if (key == 0 || replacement == 0) return 0;
    for (KeyRemap &slot : g_key_remap) {
        if (slot.key == key) {
            slot.replacement = static_cast<int16_t>(replacement);
            return 1;
        }
    }
    for (KeyRemap &slot : g_key_remap) {
        if (slot.key == 0) {
            slot = KeyRemap{static_cast<int16_t>(key), static_cast<int16_t>(replacement)};
            return 1;
        }
    }
    return 0;
}

// Key 0 empties the whole table and reports 1; any other key frees only its own slot, and 0 comes
// back when it has none.
int ck_key_map_remove(int key) {
    if (key == 0) {
        for (KeyRemap &slot : g_key_remap) slot = KeyRemap{0, 0};
        return 1;
    }
    for (KeyRemap &slot : g_key_remap) {
        if (slot.key == key) {
            slot = KeyRemap{0, 0};
            return 1;
        }
    }
    return 0;
}

// The pushed-back key is cleared as it is taken, so it is read only once. The hot-key test comes
// before substitution: a hot key is never replaced, and a replacement is never run as a hot key.
int ck_get_key(int return_after_hot_key) {
    for (;;) {
        int key;
        if (g_pushed_key != 0) {
            key = g_pushed_key;
            g_pushed_key = 0;
        } else {
            key = tk_key_code(pl_key_read());
        }
        if (void (*handler)() = hot_key_handler(key)) {
            handler();
            if (return_after_hot_key) return 0;
            continue;
        }
        return substitute(key);
    }
}

void ck_mouse_region_add(int key, int top, int left, int bottom, int right) {
    // Rows must lie in 0..PL_ROWS-1 and columns in 0..PL_COLS-1; a region that fails this, or
    // finds every slot taken, is dropped without a sign.
    if (key == 0 || top < 0 || bottom < top || bottom > PL_ROWS - 1 || left < 0 || right < left ||
        right > PL_COLS - 1)
        return;
    for (MouseRegion &r : g_mouse_regions) {
        if (r.key == 0) {
            r = MouseRegion{static_cast<int16_t>(key), static_cast<int16_t>(top), static_cast<int16_t>(left),
                            static_cast<int16_t>(bottom), static_cast<int16_t>(right)};
            return;
        }
    }
}

void ck_mouse_clear_presses() {
    pl_mouse_presses(LEFT, nullptr, nullptr);
    pl_mouse_presses(RIGHT, nullptr, nullptr);
}

int ck_wait_key_or_click() {
    // Without a mouse, or while g_mouse_active is 0, only the keyboard and the push-back end the
    // wait; the loop polls without sleeping.
    const bool mouse = g_mouse_present && g_mouse_active;
    if (mouse) pl_mouse_show();
    int result = CK_WAIT_KEY;
    for (;;) {
        // A key pushed back waits as well as a typed one.
        if (g_pushed_key != 0 || pl_key_test()) break;
        if (!mouse) continue;
        int x = 0, y = 0;
        if (pl_mouse_presses(RIGHT, &x, &y) > 0) {
            g_pushed_key = tk_key::ESC;
            break;
        }
        if (pl_mouse_presses(LEFT, &x, &y) > 0) {
            set_click_cell(x, y);
            // A left click inside a region pushes its key back and still reports CK_WAIT_KEY; only
            // a click outside every region leaves g_pushed_key alone and reports CK_WAIT_CLICK,
            // with the cell in g_click_cell.
            if (const MouseRegion *r = region_at(g_click_cell.row, g_click_cell.col)) g_pushed_key = r->key;
            else result = CK_WAIT_CLICK;
            break;
        }
    }
    if (mouse) pl_mouse_hide();
    return result;
}

int ck_wait_timed(double seconds) {
    // No wait is longer than the 100 hours of "no limit".
    // Measured on the clock, not by counting polls: time that passes while
    // a handler runs counts, and an emulated clock that jumps ends the wait.
    const uint64_t forever_ms = static_cast<uint64_t>(FOREVER_POLLS) * POLL_MS;
    // The limit is cut down to whole polls: 2.35 s gives 23 polls, which is 2300 ms, and anything
    // under 0.1 s gives 0, so the loop never runs and 0 comes back. The test against forever_ms is
    // done in double, so a huge value is never cast.
    const uint64_t limit_ms = seconds > 0 && seconds * 1000 < static_cast<double>(forever_ms)
                                  ? static_cast<uint64_t>(seconds * 10) * POLL_MS  // whole polls
                                  : forever_ms;
    const uint64_t start = pl_clock_ms();
    PlInputDeadline until(start + limit_ms);
    if (g_mouse_present) pl_mouse_show();
    bool pending = false;  // a key, a region or the right button ended the wait
    // The sleep comes first, so even a key already pushed back is seen only after one poll of 100
    // ms.
    while (!pending && pl_clock_ms() - start < limit_ms) {
        pl_sleep_ms(POLL_MS);
        if (g_pushed_key != 0) {
            pending = true;
            break;
        }
        if (pl_key_test()) {
            // The key is read to learn its code; any but a hot key is
            // handed back for the read below.
            const int key = tk_key_code(pl_key_read());
            if (void (*handler)() = hot_key_handler(key)) {
                if (g_mouse_present) pl_mouse_hide();
                run_handler(handler);
                if (g_mouse_present) pl_mouse_show();
                continue;
            }
            g_pushed_key = static_cast<int16_t>(key);
            pending = true;
            break;
        }
        if (!g_mouse_present) continue;
        int x = 0, y = 0;
        if (pl_mouse_presses(LEFT, &x, &y) > 0) {
            set_click_cell(x, y);
            const MouseRegion *r = region_at(g_click_cell.row, g_click_cell.col);
            // A left click outside every region ends the wait with nothing pending, so 0 comes
            // back.
            if (!r) break;
            // A region whose key is a hot key runs that key's handler just as a typed hot key
            // would, and the wait goes on.
            if (void (*handler)() = hot_key_handler(r->key)) {
                pl_mouse_hide();
                run_handler(handler);
                pl_mouse_show();
                continue;
            }
            g_pushed_key = r->key;
            pending = true;
            break;
        }
        // The right button sets pending without a break; the loop's own test then ends the wait.
        if (pl_mouse_presses(RIGHT, &x, &y) > 0) {
            g_pushed_key = tk_key::ESC;
            pending = true;
        }
    }
    if (g_mouse_present) pl_mouse_hide();
    // The key that was found was pushed back, so ck_get_key reads it and applies any substitution.
    return pending ? ck_get_key(0) : 0;
}

void ck_set_cursor_shape(uint16_t shape) { pl_set_cursor_shape(shape); }

void ck_set_edit_cursor(int insert) {
    ck_set_cursor_shape(static_cast<uint16_t>(g_console_colours[insert ? CK_CURSOR_INSERT : CK_CURSOR_NORMAL]));
}

void ck_init_cursor_shapes() {
    // The shapes are kept in the CK_CURSOR_* slots of g_console_colours, which ck_set_edit_cursor
    // reads, so this must run before the first edit cursor is set.
    g_console_colours[CK_CURSOR_STARTUP] = static_cast<int16_t>(tk_cursor_get_shape());
    const bool mono = pl_screen_is_mono();
    g_console_colours[CK_CURSOR_NORMAL] = mono ? 0x0B0C : 0x0707;
    g_console_colours[CK_CURSOR_INSERT] = mono ? 0x060C : 0x0307;
}
