// The graphics kit's mouse module over the mouse driver: kit coordinates
// (y upwards) and the queue of presses the driver fills in the graphics mode.
#include "gmouse.h"

#include "graphics.h"
#include "input.h"
#include "mouse.h"

namespace {

struct Queue {
    PlGmousePress items[PL_GMOUSE_QUEUE];
    int first = 0, count = 0;
    int taken[4] = {0, 0, 0, 0};  // by button 1-3: a press was taken and not yet counted
};

Queue q;

// The driver counts rows from the top, the kit from the bottom.
int flip(int y) { return PL_GR_HEIGHT - 1 - y; }

PlGmousePress &at(int i) { return q.items[(q.first + i) % PL_GMOUSE_QUEUE]; }

}  // namespace

void pl_gmouse_on_press(int button, int x, int y) {
    if (button < 0 || button > 2) return;
    if (q.count == PL_GMOUSE_QUEUE) {
        q.first = (q.first + 1) % PL_GMOUSE_QUEUE;
        --q.count;
    }
    at(q.count) = {button + 1, x, flip(y)};
    ++q.count;
}

int pl_gmouse_queued() { return q.count; }

int pl_gmouse_reset() {
    int present = pl_mouse_reset();
    pl_mouse_limit_x(0, PL_GR_WIDTH - 1);
    pl_mouse_limit_y(0, PL_GR_HEIGHT - 1);
    pl_mouse_set_pos(PL_GR_WIDTH / 2, PL_GR_HEIGHT / 2);
    pl_gmouse_flush();
    return present;
}

int pl_gmouse_present() { return pl_mouse_present(); }

void pl_gmouse_show() { pl_mouse_show(); }

void pl_gmouse_hide() { pl_mouse_hide(); }

int pl_gmouse_visible() { return pl_mouse_visible(); }

void pl_gmouse_set_pos(int x, int y) { pl_mouse_set_pos(x, flip(y)); }

void pl_gmouse_limit(int x1, int y1, int x2, int y2) {
    pl_mouse_limit_x(x1, x2);
    pl_mouse_limit_y(flip(y1), flip(y2));
}

void pl_gmouse_position(int *x, int *y) {
    int dx = 0, dy = 0;
    pl_mouse_position(&dx, &dy);
    if (x) *x = dx;
    if (y) *y = flip(dy);
}

int pl_gmouse_next_press(PlGmousePress *press) {
    if (q.count == 0) pl_input_poll(true, "a mouse press");
    if (q.count == 0) return 0;
    PlGmousePress p = at(0);
    q.first = (q.first + 1) % PL_GMOUSE_QUEUE;
    --q.count;
    q.taken[p.button] = 1;
    if (press) *press = p;
    return 1;
}

int pl_gmouse_press_count(int button) {
    if (button < PL_GMOUSE_LEFT || button > PL_GMOUSE_MIDDLE || !q.taken[button]) return 0;
    q.taken[button] = 0;
    int n = 1, kept = 0;
    for (int i = 0; i < q.count; ++i) {
        if (at(i).button == button) ++n;
        else at(kept++) = at(i);
    }
    q.count = kept;
    return n;
}

void pl_gmouse_flush() {
    q.first = q.count = 0;
    for (int &t : q.taken) t = 0;
}
