/*
 * Draws the on-screen keypad into a panel and reads clicks on it as key presses, keeping the
 * pixels under the panel in g_keypad. gk_keypad_open saves and paints the panel. It must run after
 * gk_init_layout, because key_x and key_y place each key by g_keypad_layout's offsets from the
 * panel corner. gk_keypad_close puts the pixels back and frees them. gk_wait_keypad loops over
 * keys and presses until one of them sets g_last_key; a single left click is mapped through
 * key_place to the KEYS table and that key is shown pressed.
 */
#include "gk_keypad.h"

#include <new>

#include "gk_help.h"
#include "gk_internal.h"
#include "gk_screen.h"
#include "gk_wait.h"
#include "gmouse.h"
#include "graphics.h"
#include "platform.h"

using namespace gk_detail;

KeypadState g_keypad = {{0, 0, -1, -1}, {0, 0, -1, -1}, 0, 0, nullptr};

namespace {

constexpr unsigned PRESS_MS = 400;
constexpr unsigned char LEFT_ARROW = 27;  // the font's glyph for the Backspace key

// Keys by row (top to bottom) and column.
constexpr int KEYS[3][4] = {{'1', '2', '3', '4'}, {'5', '6', '7', '8'}, {'9', '0', '.', 8}};

// With h 16 a key face is 24 pixels wide and its cell 32. gk_init_layout spaces the keys 2h (32)
// apart, so neighbouring cells touch.
int key_size() { return g_char_height * 3 / 2; }
// The key's cell: its face and the gap around it.
int cell_size() { return key_size() + g_char_height / 2; }

// Fills the whole cell in the inner colour first, which also clears the gap. Then it draws the
// outline from four straight sides and four corner arcs of radius r, and floods the face from an
// inside point out to the outline colour, so the outline must be closed. With h 16, k is 24 and r
// is 3.
void draw_key(int x, int y, int c, int face, int text) {
    const int h = g_char_height, k = key_size(), r = 3 * h / 16;
    const int outline = g_colours.key_outline;
    pl_gr_fill_box(x, y, x + cell_size(), y + cell_size(), g_colours.keypad_inner);
    pl_gr_line(x + r, y + k, x + k - r, y + k, outline);
    pl_gr_line(x + r, y, x + k - r, y, outline);
    pl_gr_line(x, y + r, x, y + k - r, outline);
    pl_gr_line(x + k, y + r, x + k, y + k - r, outline);
    pl_gr_arc(x + r, y + k - r, r, 900, 1800, outline);
    pl_gr_arc(x + k - r, y + k - r, r, 0, 900, outline);
    pl_gr_arc(x + r, y + r, r, 1800, 2700, outline);
    pl_gr_arc(x + k - r, y + r, r, 2700, 3600, outline);
    // The bevel across the face's lower-left corner.
    pl_gr_line(x + 2, y + 2 + r, x + 2 + r, y + 2, outline);
    pl_gr_flood_fill(x + 10 * h / 16, y + 10 * h / 16, face, outline);
    // Code 8 has no printable glyph, so it is drawn as the font's left arrow at code 27.
    pl_gr_char(x + 11 * h / 16, y + 9 * h / 16, static_cast<unsigned char>(c == 8 ? LEFT_ARROW : c), text);
}

int key_x(int col) { return g_keypad.panel.x1 + g_keypad_layout.col_offset[col]; }
int key_y(int row) { return g_keypad.panel.y1 + g_keypad_layout.row_offset[row]; }

}  // namespace

void gk_keypad_draw_key(int x, int y, int c) { draw_key(x, y, c, g_colours.key_fill, g_colours.key_text); }

void gk_keypad_press_key(int x, int y, int c) {
    // The buffer is 4096 bytes and static, so no allocation is needed. The cell is saved and later
    // put back only when some of it lies on the display and its image fits in the buffer.
    static uint8_t under[64 * 64];
    const int s = cell_size();
    const Box cell = clip_to_display(make_box(x, y, x + s, y + s));
    const bool held = !box_empty(cell) && pl_gr_image_size(cell.x1, cell.y1, cell.x2, cell.y2) <= sizeof under;
    if (held) pl_gr_read_image(cell.x1, cell.y1, cell.x2, cell.y2, under);
    draw_key(x, y, c, g_colours.key_text, g_colours.key_fill);
    pl_sleep_ms(PRESS_MS);
    if (held) pl_gr_write_image(cell.x1, cell.y1, cell.x2, cell.y2, under);
    flush_mouse();
}

// Allocates and reads the area before painting, so the pixels saved are those from before the
// keypad. The pointer stays in g_keypad.saved until gk_keypad_close frees it.
void gk_keypad_open(int x, int y) {
    if (g_keypad_shown) return;
    const int h = g_char_height;
    const Box panel = make_box(x, y, x + 9 * h, y + 7 * h);
    uint8_t *saved = new (std::nothrow) uint8_t[pl_gr_image_size(panel.x1, panel.y1, panel.x2, panel.y2)];
    if (!saved) gk_fatal("Nie ma miejsca dla obszaru pod klawiatura\n");
    pl_gr_read_image(panel.x1, panel.y1, panel.x2, panel.y2, saved);
    g_keypad.panel = panel;
    g_keypad.saved = saved;
    g_keypad_shown = 1;

    pl_gr_box(panel.x1, panel.y1, panel.x2, panel.y2, g_colours.keypad_frame);
    // The panel has an outer frame, then a panel-coloured band h/8 in, then the inner field 6h/16
    // in. The inner field is the only area where key_place accepts clicks.
    const int a = h / 8;
    pl_gr_fill_box(panel.x1 + a, panel.y1 + a, panel.x2 - a, panel.y2 - a, g_colours.keypad_panel);
    pl_gr_box(panel.x1 + a, panel.y1 + a, panel.x2 - a, panel.y2 - a, g_colours.keypad_frame);
    const int b = 6 * h / 16;
    const Box inner = make_box(panel.x1 + b, panel.y1 + b, panel.x2 - b, panel.y2 - b);
    pl_gr_fill_box(inner.x1, inner.y1, inner.x2, inner.y2, g_colours.keypad_inner);
    pl_gr_box(inner.x1, inner.y1, inner.x2, inner.y2, g_colours.keypad_inner_frame);
    g_keypad.inner = inner;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) gk_keypad_draw_key(key_x(j), key_y(i), KEYS[i][j]);
    // gk_wait_keypad puts the mouse at this point.
    g_keypad.centre_x = static_cast<int16_t>((inner.x1 + inner.x2) / 2);
    g_keypad.centre_y = static_cast<int16_t>((inner.y1 + inner.y2) / 2);
}

void gk_keypad_close() {
    if (!g_keypad_shown) return;
    const Box &p = g_keypad.panel;
    pl_gr_write_image(p.x1, p.y1, p.x2, p.y2, g_keypad.saved);
    delete[] g_keypad.saved;
    g_keypad.saved = nullptr;
    g_keypad_shown = 0;
}

namespace {

// Row and column of the key a click in the inner field selects: the first
// row line below the click from the top, the first column line left of it
// from the right.
bool key_place(int x, int y, int *row, int *col) {
    // With h 16 the row offsets are 72, 40 and 8 from panel.y1. A click at panel.y1 + 50 fails the
    // first test (72) and passes the second (40), so it selects row 1. A click at or below offset
    // 8 falls through to row 2. Columns are scanned the other way, from offset 104 down to 8.
    if (!g_keypad_shown || !in_box(g_keypad.inner, x, y)) return false;
    *row = 2;
    for (int i = 0; i < 3; ++i)
        if (key_y(i) < y) {
            *row = i;
            break;
        }
    *col = 0;
    for (int j = 3; j >= 0; --j)
        if (key_x(j) < x) {
            *col = j;
            break;
        }
    return true;
}

}  // namespace

int gk_keypad_key_at(int x, int y) {
    int row, col;
    return key_place(x, y, &row, &col) ? KEYS[row][col] : -1;
}

void gk_wait_keypad() {
    // Old keys and clicks are dropped, so only input given during this wait counts.
    flush_keys();
    if (g_keypad_shown) {
        flush_mouse();
        gk_mouse_show(g_keypad.centre_x, g_keypad.centre_y, display_box());
    }
    g_mouse_event = 0;
    // -1 means "nothing yet" to the loop. Help leaves it at -1, so the wait goes on after the help
    // window closes.
    g_last_key = -1;
    while (g_last_key == -1) {
        if (pl_key_test()) {
            const int key = read_key();
            if (key == gk_key::F1) gk_show_help();
            else g_last_key = static_cast<int16_t>(key);
        } else if (take_press()) {
            int row, col;
            if (g_mouse_event == 1 && in_box(g_help_box, g_mouse_x, g_mouse_y)) {
                gk_show_help();
            } else if (g_mouse_event == 2) {
                g_last_key = gk_key::ESC;
            } else if (g_press_count > 1) {
                g_last_key = gk_key::ENTER;
            } else if (key_place(g_mouse_x, g_mouse_y, &row, &col)) {
                g_last_key = static_cast<int16_t>(KEYS[row][col]);
                gk_keypad_press_key(key_x(col), key_y(row), KEYS[row][col]);
            }
        }
    }
    gk_mouse_hide(0, 0);
}
