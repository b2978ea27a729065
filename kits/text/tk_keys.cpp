#include "tk_keys.h"

#include "platform.h"

namespace {

constexpr int LEFT_BUTTON = 1, RIGHT_BUTTON = 2;

// A button the kit has already reported (or a chord it refused) that is
// still down must not count again, but a fresh press must: a quick click
// can be pressed and released before anyone looks, and the driver keeps it
// for the next query.
bool button_reported = false;

// Takes the press counts of the buttons that are down: 1 when one of them
// was pressed again since the kit last looked. A count that is there costs
// no poll, so nothing new arrives between a click and its dialogue's answer.
bool take_presses(int buttons) {
    bool fresh = false;
    for (int b = 0; b < 3; ++b)
        if ((buttons & (1 << b)) && pl_mouse_presses(b, nullptr, nullptr) > 0) fresh = true;
    return fresh;
}

}  // namespace

int tk_key_code(uint16_t word) {
    int ascii = word & 0xFF;
    return ascii != 0 ? ascii : 256 + (word >> 8);
}

int tk_get_key() {
    int key;
    if (g_pushed_key != 0) {
        key = g_pushed_key;
        g_pushed_key = 0;
    } else {
        key = tk_key_code(pl_key_read());
    }
    for (HotKey &slot : g_hot_keys) {
        if (slot.key != 0 && slot.key == key && slot.handler) {
            slot.handler();
            return 0;
        }
    }
    return key;
}

int tk_wait_event() {
    const bool mouse = g_mouse_present && g_mouse_active;
    if (mouse) pl_mouse_show();
    for (;;) {
        if (g_pushed_key != 0 || pl_key_test()) {
            if (mouse) pl_mouse_hide();
            return 0;
        }
        if (!mouse) continue;
        int x = 0, y = 0;
        int buttons = pl_mouse_status(&x, &y);
        if (buttons == 0) {
            button_reported = false;
            continue;
        }
        if (!take_presses(buttons) && button_reported) continue;
        button_reported = true;
        // Both buttons together (or the middle one) mean nothing; the
        // buttons must all be up before the next click counts, so that
        // letting go of one of them first is no click either.
        if (buttons != LEFT_BUTTON && buttons != RIGHT_BUTTON) continue;
        g_click_cell.col = static_cast<int16_t>(x / (g_mouse_cell_width > 0 ? g_mouse_cell_width : 8));
        g_click_cell.row = static_cast<int16_t>(y / (g_mouse_cell_height > 0 ? g_mouse_cell_height : 8));
        pl_mouse_hide();
        return buttons == LEFT_BUTTON ? 1 : -1;
    }
}

int tk_click_on_help() {
    return g_mouse_present && g_mouse_active && g_click_cell.row == 0 && g_click_cell.col >= 1 &&
                   g_click_cell.col <= 13
               ? 1
               : 0;
}

int tk_hotkey_set(int key, void (*handler)()) {
    if (key == 0 || !handler) return 0;
    for (HotKey &slot : g_hot_keys) {
        if (slot.key == key) {
            slot.handler = handler;
            return 1;
        }
    }
    for (HotKey &slot : g_hot_keys) {
        if (slot.key == 0) {
            slot.key = static_cast<int16_t>(key);
            slot.handler = handler;
            return 1;
        }
    }
    return 0;
}

int tk_hotkey_clear(int key) {
    if (key == 0) {
        for (HotKey &slot : g_hot_keys) slot = HotKey{0, nullptr};
        return 1;
    }
    for (HotKey &slot : g_hot_keys) {
        if (slot.key == key) {
            slot = HotKey{0, nullptr};
            return 1;
        }
    }
    return 0;
}
