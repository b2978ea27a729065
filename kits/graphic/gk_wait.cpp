/*
 * Runs every wait of the graphic dialogues: each one drops the keys and presses that came before
 * it, then polls the keyboard and the mouse in turn until something ends it, and leaves the
 * outcome in g_last_key, g_mouse_event, g_press_count and g_mouse_x/g_mouse_y. take_press records
 * the first left or right press, then sleeps the double-click time before counting that button's
 * presses, so a double click arrives as one event with a count above 1. Without a mouse,
 * gk_wait_point hands over to the keyboard pointer, which draws the glyph over a saved patch of
 * screen and writes the patch back before each move and at the end. gk_pointer_show keeps a patch
 * of its own, so the two glyphs never restore each other's area.
 */
#include "gk_wait.h"

#include <algorithm>

#include "gk_help.h"
#include "gk_internal.h"
#include "gmouse.h"
#include "graphics.h"
#include "input.h"
#include "platform.h"

using namespace gk_detail;

const uint8_t g_pointer_glyph[GK_POINTER_ROWS] = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF,
                                                  0xFC, 0xF8, 0xF8, 0xCC, 0x8C, 0x06, 0x06};

// The duration is fixed at 60 ms; only the pitch varies, through the timer divisor.
void gk_beep(unsigned divisor) { pl_beep(divisor, 60); }

void gk_beep_warning() { gk_beep(GK_BEEP_WARNING); }

namespace gk_detail {

// Both corners are included, so a 640 by 480 screen gives 0..639 by 0..479.
Box display_box() { return make_box(0, 0, g_screen_width - 1, g_screen_height - 1); }

// Puts the corners in order, then intersects with the display. A box wholly off the screen comes
// out with crossed corners, e.g. x 700..800 on a 640-wide display gives x1 700 and x2 639, which
// the caller treats as empty.
Box clip_to_display(Box b) {
    const Box d = display_box();
    if (b.x1 > b.x2) std::swap(b.x1, b.x2);
    if (b.y1 > b.y2) std::swap(b.y1, b.y2);
    b.x1 = std::max(b.x1, d.x1);
    b.y1 = std::max(b.y1, d.y1);
    b.x2 = std::min(b.x2, d.x2);
    b.y2 = std::min(b.y2, d.y2);
    return b;
}

// Extended keys come out as 400 + scan code, ordinary ones as their character.
int read_key() { return gk_key_code(pl_key_read()); }

void flush_keys() {
    // Only what is already in the buffer: asking the backend for more here
    // would take, and drop, input that comes after the wait has begun.
    while (pl_input_keys_waiting() > 0) g_last_key = static_cast<int16_t>(read_key());
}

void flush_mouse() {
    // Zeroing the counts too: a press left over from before the wait must
    // not make the next single click count as a double one.
    if (g_mouse_present) pl_gmouse_flush();
}

// Middle and other buttons are skipped and the loop looks at the next press. After a left or right
// press the sleep lets a second press arrive, and only then is the count read, so a double click
// yields g_press_count 2 rather than two separate events.
int take_press() {
    if (!g_mouse_present) return 0;
    PlGmousePress p;
    while (pl_gmouse_next_press(&p)) {
        if (p.button != PL_GMOUSE_LEFT && p.button != PL_GMOUSE_RIGHT) continue;
        g_mouse_event = static_cast<int16_t>(p.button == PL_GMOUSE_LEFT ? 1 : 2);
        g_mouse_x = static_cast<int16_t>(p.x);
        g_mouse_y = static_cast<int16_t>(p.y);
        pl_sleep_ms(DOUBLE_CLICK_MS);
        g_press_count = static_cast<int16_t>(pl_gmouse_press_count(p.button));
        return 1;
    }
    return 0;
}

}  // namespace gk_detail

namespace {

// What every wait for a key or a press does first: forgets the keys and
// presses that came before it, then waits for the next key or mouse press
// (g_last_key, or g_mouse_event with its place). With `help` F1 and a left
// click on the "F1-pomoc" box show help while there is a context, and the
// wait goes on.
void wait_key_or_press(bool help) {
    // Flushing before the flags are cleared keeps input typed or clicked before the wait from
    // ending it at once.
    flush_keys();
    flush_mouse();
    g_mouse_event = 0;
    g_last_key = -1;
    // The keyboard is looked at first in each round, so a waiting key wins over a press that came
    // at the same time.
    while (g_last_key == -1 && g_mouse_event == 0) {
        if (pl_key_test()) {
            const int key = read_key();
            // F1 is swallowed even when there is no help context: it never reaches the caller as a
            // key.
            if (help && key == gk_key::F1) {
                if (g_help_context > GK_HELP_NONE) gk_show_help();
                continue;
            }
            g_last_key = static_cast<int16_t>(key);
        } else if (take_press()) {
            // A help click clears g_mouse_event so that the loop goes on; any other left click, or
            // a right click, ends the wait.
            if (help && g_mouse_event == 1 && g_help_context > GK_HELP_NONE &&
                in_box(g_help_box, g_mouse_x, g_mouse_y)) {
                gk_show_help();
                g_mouse_event = 0;
            }
        }
    }
}

// The area under the keyboard pointer's glyph, kept to the display.
struct Under {
    // Starts with crossed corners and nothing held, so a restore before the first save writes
    // nothing.
    Box box = {0, 0, -1, -1};
    uint8_t pixels[21 * 24] = {};  // (x - 6 ... x + 14) x (y - 4 ... y + 19)
    bool held = false;

    // The clipped box is never larger than the 21 by 24 area, so it fits the pixel buffer; held
    // stays false when the area is wholly off the display.
    void save(int x1, int y1, int x2, int y2) {
        box = clip_to_display(make_box(x1, y1, x2, y2));
        held = !box_empty(box);
        if (held) pl_gr_read_image(box.x1, box.y1, box.x2, box.y2, pixels);
    }
    // Clearing held makes a second restore harmless instead of writing an old patch over newer
    // drawing.
    void restore() {
        if (held) pl_gr_write_image(box.x1, box.y1, box.x2, box.y2, pixels);
        held = false;
    }
};

// Two separate patches, so the keyboard pointer and gk_pointer_show can each be taken off without
// disturbing the other.
Under g_keyboard_under;
Under g_pointer_under;

// The glyph's rows go upwards from (x, y), so its tip sits 15 rows above y; gk_pointer_show passes
// y - 15 for a tip at y, and the keyboard pointer reports y + 15.
void draw_glyph(int colour, int x, int y) {
    pl_gr_bitmap(x, y, 8, GK_POINTER_ROWS, g_pointer_glyph, colour, PL_GR_REPLACE, PL_GR_ALL_PLANES);
}

// The area is saved before drawing, so restore gives back the screen without the glyph.
void place_keyboard_pointer(int colour, int x, int y) {
    g_keyboard_under.save(x - 6, y - 4, x + 14, y + 19);
    draw_glyph(colour, x, y);
}

}  // namespace

// A right click becomes Esc and a left double click Enter; a single left click leaves g_last_key
// at -1 for the caller to look at the mouse position.
void gk_wait_event() {
    wait_key_or_press(true);
    if (g_mouse_event == 2) g_last_key = gk_key::ESC;
    else if (g_mouse_event == 1 && g_press_count > 1) g_last_key = gk_key::ENTER;
}

// Both flags are cleared so that the caller sees no key or event from a wait meant only to pause.
void gk_wait_any() {
    wait_key_or_press(false);
    g_mouse_event = 0;
    g_last_key = -1;
}

// With a mouse the cursor is shown before the flush, and keys other than F1, Enter and Esc are
// read and dropped. Unlike wait_key_or_press, F1 and the help-box click show help whatever
// g_help_context holds.
void gk_wait_point() {
    flush_keys();
    if (g_mouse_present) {
        gk_mouse_show(g_mouse_x, g_mouse_y, display_box());
        flush_mouse();
        g_mouse_event = 0;
        g_last_key = -1;
        while (g_mouse_event == 0) {
            if (pl_key_test()) {
                const int key = read_key();
                if (key == gk_key::F1) {
                    gk_show_help();
                } else if (key == gk_key::ENTER || key == gk_key::ESC) {
                    g_last_key = static_cast<int16_t>(key);
                    break;
                }
            } else if (take_press()) {
                if (g_mouse_event == 1 && in_box(g_help_box, g_mouse_x, g_mouse_y)) {
                    gk_show_help();
                    g_mouse_event = 0;
                }
            }
        }
    } else {
        g_last_key = -1;
        // The keyboard pointer returns 1 for Enter and 2 for Esc, which stands in for a left or
        // right press.
        g_mouse_event = static_cast<int16_t>(gk_keyboard_pointer(g_colours.pointer, display_box()));
    }
    // A right click and the keyboard pointer's Esc both come out as Esc, as a keyboard Esc already
    // did.
    if (g_mouse_event == 2) g_last_key = gk_key::ESC;
}

// No flush here: a key typed before the call ends the wait. F1 shows help and the loop reads
// again.
void gk_wait_key() {
    g_last_key = -1;
    while (g_last_key == -1) {
        const int key = read_key();
        if (key == gk_key::F1) gk_show_help();
        else g_last_key = static_cast<int16_t>(key);
    }
}

// Starts from the last mouse place. Upward steps shrink to 1 pixel near the top: with limit y2
// 479, y 460 goes to 464, then to 465, then beeps. Left and right moves are clamped to the limit,
// and a key at an edge or any other key beeps instead of moving.
int gk_keyboard_pointer(int colour, Box limit) {
    int x = g_mouse_x, y = g_mouse_y;
    place_keyboard_pointer(colour, x, y);
    int result = 0;
    while (result == 0) {
        const int key = read_key();
        const int old_x = x, old_y = y;
        switch (key) {
        case gk_key::UP:
            if (y < limit.y2 - 14) y += y + 4 > limit.y2 - 14 ? 1 : 4;
            else gk_beep(BEEP_KEY);
            break;
        case gk_key::LEFT:
            if (limit.x1 < x) x = std::max(x - 6, static_cast<int>(limit.x1));
            else gk_beep(BEEP_KEY);
            break;
        case gk_key::RIGHT:
            if (x < limit.x2) x = std::min(x + 6, static_cast<int>(limit.x2));
            else gk_beep(BEEP_KEY);
            break;
        case gk_key::DOWN:
            // Moving down from y 3 with y1 0 gives y - 4 = -1, not above y1, so y becomes 1.
            if (limit.y1 < y) y = y - 4 > limit.y1 ? y - 4 : limit.y1 + 1;
            else gk_beep(BEEP_KEY);
            break;
        case gk_key::F1:
            if (g_help_context > GK_HELP_NONE) gk_show_help();
            break;
        case gk_key::ENTER: result = 1; break;
        case gk_key::ESC: result = 2; break;
        default: gk_beep(BEEP_KEY); break;
        }
        // The glyph is redrawn only when it moved, and the old patch goes back first so the new
        // save holds clean screen.
        if (result == 0 && (x != old_x || y != old_y)) {
            g_keyboard_under.restore();
            place_keyboard_pointer(colour, x, y);
        }
    }
    // Taking the glyph off before returning leaves no trace of it on the screen.
    g_keyboard_under.restore();
    g_mouse_x = static_cast<int16_t>(x);
    // The glyph was drawn from y upwards with its tip 15 rows up, so y + 15 is the tip that
    // callers use as the pointed place.
    g_mouse_y = static_cast<int16_t>(y + 15);
    g_mouse_event = static_cast<int16_t>(result);
    return result;
}

// The kit's record keeps show and hide calls paired: the cursor is shown only when recorded as
// hidden, so repeated calls do not stack.
void gk_mouse_show(int x, int y, Box limit) {
    if (!g_mouse_present) return;
    pl_gmouse_limit(limit.x1, limit.y1, limit.x2, limit.y2);
    pl_gmouse_set_pos(x, y);
    if (!g_mouse_cursor_shown) {
        pl_gmouse_show();
        g_mouse_cursor_shown = 1;
    }
}

void gk_mouse_hide(int x, int y) {
    if (!g_mouse_present) return;
    pl_gmouse_set_pos(x, y);
    if (g_mouse_cursor_shown) {
        pl_gmouse_hide();
        g_mouse_cursor_shown = 0;
    }
}

// Hiding first keeps only one pointer on the screen at a time. The saved area is the keyboard
// pointer's shifted down by 15 rows, because here y is the tip.
void gk_pointer_show(int colour, int x, int y) {
    gk_pointer_hide();
    g_pointer_under.save(x - 6, y - 19, x + 14, y + 4);
    draw_glyph(colour, x, y - 15);
}

void gk_pointer_hide() { g_pointer_under.restore(); }
