/*
 * Runs the graphic file picker over the list and layout code shared through cm_filelist.h. The
 * list is collected, sized and centred, then drawn in a framed box. A loop then highlights the
 * current entry, shows its details line, and waits for keys or clicks. Moves go to
 * cm_file_list_move with this kit's key codes, and clicks go through gk_file_list_hit.
 */
#include "gk_picker.h"

#include <cstdio>

#include "gk_boxes.h"
#include "gk_help.h"
#include "gk_internal.h"
#include "gk_screen.h"
#include "gk_wait.h"
#include "graphics.h"
#include "platform.h"

using namespace gk_detail;

GkFileList g_gk_file_list = {};

namespace {

// Width in cells of the area around the details line; a click in it counts as choosing the
// highlighted file.
constexpr int DETAILS_CLICK_CELLS = 40;
constexpr CmPickKeys KEYS = {gk_key::HOME, gk_key::END,  gk_key::PGUP, gk_key::PGDN,
                             gk_key::LEFT, gk_key::RIGHT, gk_key::UP,   gk_key::DOWN};

GkFileList &fl = g_gk_file_list;

bool exists(int row, int col) { return cm_file_list_has(&fl, row, col); }

FileEntry *entry_at(int row, int col) { return cm_file_list_entry(&fl, row, col); }

int entry_x(int col) { return fl.x1 + 3 * g_char_width + (col - 1) * CM_PICK_COL_CELLS * g_char_width; }
// Row 1 lies 5 character rows from g_screen_height and each later row one h further. details_y
// lies two rows beyond the last entry row.
int entry_y(int row) { return g_screen_height - (4 + row) * g_char_height; }
int details_y() { return g_screen_height - (fl.rows + 6) * g_char_height; }

void lay_out() {
    fl.width = static_cast<int16_t>(cm_file_list_lay_out(&fl) * g_char_width);
    fl.x1 = static_cast<int16_t>((g_screen_width - fl.width) / 2);
}

Box table_box() {
    const int h = g_char_height, H = g_screen_height;
    return make_box(fl.x1, H - (fl.rows + 7) * h, fl.x1 + fl.width - 1, H - 3 * h - 1);
}

void draw_table() {
    const int w = g_char_width, h = g_char_height;
    const Box b = table_box();
    pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.menu_back);
    const Box in = make_box(b.x1 + w / 2, b.y1 + h / 2, b.x2 - w / 2, b.y2 - h / 2);
    pl_gr_box(in.x1, in.y1, in.x2, in.y2, g_colours.menu_text);
    pl_gr_line(in.x1, in.y1 + 2 * h, in.x2, in.y1 + 2 * h, g_colours.menu_text);
    for (int r = 1; r <= fl.rows; ++r)
        for (int c = 1; c <= fl.cols; ++c)
            if (exists(r, c)) gk_file_list_draw(r, c, 0);
}

}  // namespace

void gk_file_list_draw(int row, int col, int highlight) {
    if (!exists(row, col)) return;
    const int text = highlight ? g_colours.select_text : g_colours.menu_text;
    const int back = highlight ? g_colours.select_back : g_colours.menu_back;
    const int x = entry_x(col), y = entry_y(row);
    // Twelve blanks go down first, so the background colour covers the whole place even when the
    // name is short.
    gk_draw_text(y, x, "            ", text, back);
    gk_draw_text(y, x, entry_at(row, col)->name, text, back);
}

void gk_file_list_details() {
    const int w = g_char_width;
    const int x = (g_screen_width - CM_PICK_DETAILS_CELLS * w) / 2, y = details_y();
    // 38 blanks clear the previous file's details. The new text may use as many cells as reach the
    // inner frame's right edge.
    gk_draw_text(y, x, "                                      ", g_colours.menu_text, g_colours.menu_back);
    char text[GK_TEXT_BUFFER_SIZE];
    cm_file_list_details(entry_at(fl.cur_row, fl.cur_col), text, sizeof text, (table_box().x2 - w / 2 - x) / w);
    gk_draw_text(y, x, text, g_colours.menu_text, g_colours.menu_back);
}

int gk_file_list_hit(int x, int y) {
    const int w = g_char_width, h = g_char_height;
    const int dx = (g_screen_width - DETAILS_CLICK_CELLS * w) / 2;
    // The click area is 40 cells wide and 2h tall, starting half a row before details_y in y, so
    // it covers the details line. A click there keeps the current entry and counts as a choice.
    const int dy = static_cast<int>(g_screen_height - (fl.rows + 6.5) * h);
    if (in_box(make_box(dx, dy, dx + DETAILS_CLICK_CELLS * w - 1, dy + 2 * h - 1), x, y)) return 1;
    for (int r = 1; r <= fl.rows; ++r)
        for (int c = 1; c <= fl.cols; ++c) {
            const int ex = entry_x(c), ey = entry_y(r);
            if (exists(r, c) && in_box(make_box(ex, ey, ex + CM_PICK_COL_CELLS * w - 1, ey + h - 1), x, y)) {
                fl.cur_row = static_cast<int16_t>(r);
                fl.cur_col = static_cast<int16_t>(c);
                return 1;
            }
        }
    gk_beep(BEEP_WRONG_PLACE);
    return 0;
}

int gk_pick_file() {
    // A negative count is a memory failure and ends the program. When there are no files the
    // student is told so, and the help context is never set.
    const int found = cm_file_list_collect(&fl, nullptr, g_gk_task_ext);
    if (found < 0) gk_fatal("Brak pamieci dla nazw plikow\n");
    if (found == 0) {
        gk_error_box("Brak plików z danymi"_mz);
        return 0;
    }
    g_help_context = GK_HELP_FILE_PICKER;
    lay_out();
    draw_table();
    const int w = g_char_width, h = g_char_height;
    gk_mouse_show(entry_x(1) + CM_PICK_COL_CELLS * w / 2, entry_y(1) + h / 2, display_box());

    int previous_row = 1, previous_col = 1, chosen = -1;
    while (chosen < 0) {
        // Each pass repaints the last highlight plain, then the current entry and its details, so
        // moves made by key and by click both show.
        gk_file_list_draw(previous_row, previous_col, 0);
        gk_file_list_draw(fl.cur_row, fl.cur_col, 1);
        gk_file_list_details();
        previous_row = fl.cur_row;
        previous_col = fl.cur_col;
        gk_wait_event();
        const int key = g_last_key;
        if (key == -1) {
            // Right clicks, and left clicks that miss, just lead to another wait; gk_file_list_hit
            // beeps for a miss.
            if (g_mouse_event == 1 && gk_file_list_hit(g_mouse_x, g_mouse_y)) chosen = 1;
            continue;
        }
        if (key == gk_key::ENTER) chosen = 1;
        else if (key == gk_key::ESC) chosen = 0;
        else if (!cm_file_list_move(&fl, key, &KEYS)) gk_beep(BEEP_KEY);
    }
    gk_mouse_hide(0, 0);
    // snprintf cuts the name to fit the buffer and terminates it. It must run before
    // cm_file_list_release, which releases the list that the entry belongs to.
    if (chosen) std::snprintf(g_text_buffer, GK_TEXT_BUFFER_SIZE, "%s", entry_at(fl.cur_row, fl.cur_col)->name);
    cm_file_list_release(&fl);
    g_help_context = GK_HELP_NONE;
    return chosen;
}
