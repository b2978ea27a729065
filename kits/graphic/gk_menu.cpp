/*
 * Builds a pop-up menu from one '|'-separated string into g_popup_menu, draws it centred with its
 * items stacked from top_y, and runs a key and mouse loop until an item is chosen or Esc ends it.
 * parse fills in the rows, hot keys, count and width, and gk_popup_menu then lays out the item
 * boxes from them. draw_item repaints one row in plain or highlight colours. The screen under the
 * frame may be saved first and is then restored at the end. g_help_context is cleared on the way
 * out.
 */
#include "gk_menu.h"

#include <cctype>
#include <cstring>
#include <new>

#include "gk_boxes.h"
#include "gk_help.h"
#include "gk_internal.h"
#include "gk_screen.h"
#include "gk_wait.h"
#include "graphics.h"

using namespace gk_detail;

PopupMenu g_popup_menu = {};

namespace {

PopupMenu &m = g_popup_menu;

// Only A-Z are lowered and other bytes pass unchanged, so hot keys ignore case only for ASCII
// letters.
int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Column 0 of each row stays blank and the text starts at column 1. Characters past column 58 are
// dropped, but the hot key is still the item's first character. A trailing '|' adds one empty
// item, and a '|' after the fifteenth item ends parsing.
void parse(const char *items) {
    for (auto &row : m.items) {
        std::memset(row, ' ', GK_MENU_ROW - 1);
        row[GK_MENU_ROW - 1] = 0;
    }
    std::memset(m.hot_keys, 0, sizeof m.hot_keys);
    int item = 0, col = 1;
    for (const char *p = items ? items : ""; *p; ++p) {
        if (*p == '|') {
            if (++item == GK_MENU_ITEMS) break;
            col = 1;
            continue;
        }
        if (col == 1) m.hot_keys[item] = static_cast<char>(lower(static_cast<unsigned char>(*p)));
        if (col <= GK_MENU_ITEM_TEXT) m.items[item][col] = *p;
        ++col;
    }
    m.item_count = static_cast<int16_t>(item == GK_MENU_ITEMS ? GK_MENU_ITEMS : item + 1);
    // Example: for the items 'Open|Quit' the last used column is 4, so width is 6 and each row
    // reads ' Open ' with its terminator at column 6. A null or empty string gives one blank item
    // of width 2.
    int last = 0;
    for (int i = 0; i < m.item_count; ++i)
        for (int c = 0; c <= GK_MENU_ITEM_TEXT; ++c)
            if (m.items[i][c] != ' ' && c > last) last = c;
    m.width = static_cast<int16_t>(last + 2);
    for (int i = 0; i < m.item_count; ++i) {
        m.items[i][m.width - 1] = ' ';
        m.items[i][m.width] = 0;
    }
}

void draw_item(int i, bool highlighted) {
    const Box &b = m.item_boxes[i];
    const int text = highlighted ? g_colours.select_text : g_colours.menu_text;
    const int back = highlighted ? g_colours.select_back : g_colours.menu_back;
    pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, back);
    pl_gr_text(b.x1, b.y1, m.items[i], text);
}

}  // namespace

int gk_popup_menu(int top_y, const char *items, int default_item, const char *title, int esc_allowed,
                  int save_background) {
    const int w = g_char_width, h = g_char_height, W = g_screen_width;
    parse(items);
    const int n = m.item_count;

    // There are three character cells of margin on each side of the rows and one row beyond the
    // items at each end. Example with h 16, n 3 and top_y 300: height is 80, y1 is 221, and item
    // 0's box starts at 269, so item 0 lies nearest top_y. When height is at least top_y + 2, y1
    // is set to 0.
    const int width_px = (m.width + 6) * w, height = (n + 2) * h;
    const int x1 = (W - width_px) / 2;
    const int y1 = height >= top_y + 2 ? 0 : top_y - height + 1;
    const Box frame = make_box(x1, y1, x1 + width_px - 1, y1 + height - 1);
    for (int i = 0; i < n; ++i) {
        const int bx = x1 + 3 * w, by = y1 + (n - i) * h;
        m.item_boxes[i] = make_box(bx, by, bx + m.width * w - 1, by + h - 1);
    }

    uint8_t *saved = nullptr;
    const Box under = clip_to_display(frame);
    // Only the part of the frame that lies on the display is saved, and nothing at all when none
    // of it does.
    if (save_background && !box_empty(under)) {
        saved = new (std::nothrow) uint8_t[pl_gr_image_size(under.x1, under.y1, under.x2, under.y2)];
        if (!saved) gk_fatal("Brak miejsca do zapisania okna do pamieci\n");
        pl_gr_read_image(under.x1, under.y1, under.x2, under.y2, saved);
    }

    gk_draw_frame(frame, g_colours.menu_text, g_colours.menu_back, 2);
    if (title && *title) {
        const int len = static_cast<int>(std::strlen(title));
        gk_draw_text(m.item_boxes[0].y1 + h, (W - len * w) / 2, title, g_colours.title_text, g_colours.title_back);
    }
    for (int i = 0; i < n; ++i) draw_item(i, false);

    // A default out of range selects the first item. The mouse starts at the centre of the
    // highlighted item.
    int current = default_item >= 1 && default_item <= n ? default_item - 1 : 0;
    int previous = current;
    {
        const Box &b = m.item_boxes[current];
        gk_mouse_show(b.x1 + m.width * w / 2, b.y1 + h / 2, display_box());
    }
    int end_key = 0;
    while (end_key == 0) {
        // The previous item is repainted plain before the current one is highlighted, so exactly
        // one item is ever highlighted; when both are the same, the highlight simply stays.
        draw_item(previous, false);
        draw_item(current, true);
        previous = current;
        gk_wait_event();
        const int key = g_last_key;
        if (key == -1) {
            // Only left presses are handled here. A left click on an item chooses it at once; a
            // left click anywhere else beeps.
            if (g_mouse_event != 1) continue;
            int hit = -1;
            for (int i = 0; i < n && hit < 0; ++i)
                if (in_box(m.item_boxes[i], g_mouse_x, g_mouse_y)) hit = i;
            if (hit < 0) {
                gk_beep(BEEP_WRONG_PLACE);
            } else {
                current = hit;
                end_key = gk_key::ENTER;
            }
            continue;
        }
        switch (key) {
        case gk_key::UP:
        case gk_key::LEFT: current = current > 0 ? current - 1 : n - 1; break;
        case gk_key::DOWN:
        case gk_key::RIGHT: current = current < n - 1 ? current + 1 : 0; break;
        case gk_key::HOME: current = 0; break;
        case gk_key::END: current = n - 1; break;
        case gk_key::ENTER: end_key = key; break;
        case gk_key::ESC:
            if (esc_allowed) end_key = key;
            break;
        default: {
            int found = -1;
            // Codes of 256 and above come from extended keys and never match a hot key. When
            // several items start with the same letter, the topmost one wins.
            if (key < 256)
                for (int i = 0; i < n && found < 0; ++i)
                    if (m.hot_keys[i] != 0 && static_cast<unsigned char>(m.hot_keys[i]) == lower(key)) found = i;
            if (found < 0) gk_beep(BEEP_WRONG_PLACE);
            else current = found;
            break;
        }
        }
    }

    gk_mouse_hide(0, 0);
    if (saved) {
        pl_gr_write_image(under.x1, under.y1, under.x2, under.y2, saved);
        delete[] saved;
    }
    g_help_context = GK_HELP_NONE;
    return end_key == gk_key::ESC ? 0 : current + 1;
}
