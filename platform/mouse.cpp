#include "mouse.h"

#include <algorithm>

#include "gmouse.h"
#include "graphics.h"
#include "input.h"

namespace {

struct Mouse {
    int available = 0;  // a pointing device exists at all
    int reset = 0;      // the driver was reset: the program uses the mouse
    int visible = -1;   // show/hide counter; shown when 0
    int x = 0, y = 0;
    int buttons = 0;  // held now
    int latched = 0;  // pressed and not yet seen by a status query
    int presses[3] = {0, 0, 0};
    int press_x[3] = {0, 0, 0}, press_y[3] = {0, 0, 0};
    int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
};

Mouse m;

}  // namespace

int pl_mouse_reset() {
    if (!m.available) return 0;
    m.reset = 1;
    m.visible = -1;
    m.min_x = 0;
    m.max_x = 639;
    m.min_y = 0;
    m.max_y = 199;
    m.latched = 0;
    for (int &p : m.presses) p = 0;
    return 1;
}

int pl_mouse_present() { return m.available && m.reset ? 1 : 0; }
void pl_mouse_show() {
    if (m.visible < 0) ++m.visible;
}
void pl_mouse_hide() { --m.visible; }
int pl_mouse_visible() { return m.reset && m.visible >= 0 ? 1 : 0; }

int pl_mouse_status(int *x, int *y) {
    // Asking while nothing is held or latched is an idle poll: a loop that
    // watches only the mouse sleeps until input instead of spinning.
    pl_input_poll(m.buttons == 0 && m.latched == 0, "a mouse button");
    int b = m.buttons | m.latched;
    m.latched = 0;
    if (x) *x = m.x;
    if (y) *y = m.y;
    return b;
}

int pl_mouse_presses(int button, int *x, int *y) {
    if (button < 0 || button > 2) return 0;
    if (m.presses[button] == 0) pl_input_poll(true, "a mouse press");
    int n = m.presses[button];
    if (x) *x = m.press_x[button];
    if (y) *y = m.press_y[button];
    m.presses[button] = 0;
    if (n) m.latched &= ~(1 << button);
    return n;
}

void pl_mouse_position(int *x, int *y) {
    if (x) *x = m.x;
    if (y) *y = m.y;
}

void pl_mouse_set_pos(int x, int y) {
    m.x = std::clamp(x, m.min_x, m.max_x);
    m.y = std::clamp(y, m.min_y, m.max_y);
}

void pl_mouse_limit_x(int min, int max) {
    m.min_x = std::min(min, max);
    m.max_x = std::max(min, max);
    pl_mouse_set_pos(m.x, m.y);
}

void pl_mouse_limit_y(int min, int max) {
    m.min_y = std::min(min, max);
    m.max_y = std::max(min, max);
    pl_mouse_set_pos(m.x, m.y);
}

int pl_input_mouse_unseen() {
    return m.latched || m.presses[0] || m.presses[1] || m.presses[2] || pl_gmouse_queued() ? 1 : 0;
}

void pl_input_mouse_forget() {
    m.latched = 0;
    for (int &p : m.presses) p = 0;
    pl_gmouse_flush();
}

void pl_input_mouse_available(int present) { m.available = present ? 1 : 0; }

int pl_mouse_available() { return m.available; }

void pl_input_mouse_move(int x, int y) {
    pl_mouse_set_pos(x, y);
}

void pl_input_mouse_button(int button, int down) {
    if (button < 0 || button > 2) return;
    int bit = 1 << button;
    if (down && !(m.buttons & bit)) {
        m.buttons |= bit;
        if (pl_gr_active()) {
            // In the graphics mode the presses go to the graphic module's
            // queue, which the programs then ask instead of the counts.
            pl_gmouse_on_press(button, m.x, m.y);
        } else {
            m.latched |= bit;
            ++m.presses[button];
            m.press_x[button] = m.x;
            m.press_y[button] = m.y;
        }
        pl_input_activity();
    } else if (!down && (m.buttons & bit)) {
        m.buttons &= ~bit;
        pl_input_activity();
    }
}
