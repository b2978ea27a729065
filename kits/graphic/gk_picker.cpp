#include "gk_picker.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "gk_boxes.h"
#include "gk_internal.h"
#include "gk_screen.h"
#include "gk_wait.h"
#include "graphics.h"
#include "platform.h"

using namespace gk_detail;

GkFileList g_gk_file_list = {};

namespace {

constexpr int COL_CELLS = 13;
constexpr int MIN_CELLS = 44;
constexpr int DETAILS_BLANKS = 38;
constexpr int DETAILS_CLICK_CELLS = 40;

GkFileList &fl = g_gk_file_list;

bool exists(int row, int col) {
    return row >= 1 && col >= 1 && col <= fl.cols && (row < fl.rows || (row == fl.rows && col <= fl.last_row));
}

FileEntry *entry_at(int row, int col) { return fl.entries[(row - 1) * fl.cols + col]; }

int entry_x(int col) { return fl.x1 + 3 * g_char_width + (col - 1) * COL_CELLS * g_char_width; }
int entry_y(int row) { return g_screen_height - (4 + row) * g_char_height; }
int details_y() { return g_screen_height - (fl.rows + 6) * g_char_height; }

int last_row_of(int col) { return col <= fl.last_row ? fl.rows : fl.rows - 1; }

void move_to(int row, int col) {
    if (!exists(row, col)) return;
    fl.cur_row = static_cast<int16_t>(row);
    fl.cur_col = static_cast<int16_t>(col);
}

void key_move(int key) {
    const int r = fl.cur_row, c = fl.cur_col, R = fl.rows, C = fl.cols;
    switch (key) {
    case gk_key::HOME: move_to(1, 1); break;
    case gk_key::END: move_to(R, fl.last_row); break;
    case gk_key::PGUP: move_to(1, c); break;
    case gk_key::PGDN: move_to(last_row_of(c), c); break;
    case gk_key::LEFT:
        if (c > 1) move_to(r, c - 1);
        else if (r > 1) move_to(r - 1, C);
        else move_to(R, fl.last_row);
        break;
    case gk_key::RIGHT:
        if (exists(r, c + 1)) move_to(r, c + 1);
        else if (r < R) move_to(r + 1, 1);
        else move_to(1, 1);
        break;
    case gk_key::UP:
        if (r > 1) {
            move_to(r - 1, c);
        } else {
            const int prev = c > 1 ? c - 1 : C;
            move_to(last_row_of(prev), prev);
        }
        break;
    case gk_key::DOWN:
        if (exists(r + 1, c)) move_to(r + 1, c);
        else move_to(1, c < C ? c + 1 : 1);
        break;
    default: beep(BEEP_KEY); break;
    }
}

// The first GK_PICK_MAX names in name order, so the list is always the start
// of the full list whatever order the directory holds them in.
int collect() {
    std::string pattern = "*";
    if (g_gk_task_ext) pattern += g_gk_task_ext;
    std::vector<PlFileInfo> found = pl_dir_search(pattern.c_str());
    std::vector<const PlFileInfo *> order(found.size() + 1, nullptr);
    for (size_t i = 0; i < found.size(); ++i) order[i + 1] = &found[i];
    tk_sort_names(order.data(), static_cast<int>(found.size()));

    const int n = found.size() < GK_PICK_MAX ? static_cast<int>(found.size()) : GK_PICK_MAX;
    for (int k = 1; k <= n; ++k) {
        FileEntry *e = new (std::nothrow) FileEntry{};
        if (!e) gk_fatal("Brak pamieci dla nazw plikow\n");
        std::snprintf(e->name, sizeof e->name, "%s", order[k]->name);
        e->size = order[k]->size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(order[k]->size);
        e->date = order[k]->date;
        e->time = order[k]->time;
        fl.entries[k] = e;
    }
    fl.count = static_cast<int16_t>(n);
    return n;
}

void release() {
    for (FileEntry *&e : fl.entries) {
        delete e;
        e = nullptr;
    }
    fl.count = 0;
}

void lay_out() {
    const int n = fl.count;
    int rows = 1, cols = n;
    if (n > GK_PICK_COLUMNS) {
        rows = (n + GK_PICK_COLUMNS - 1) / GK_PICK_COLUMNS;
        cols = (n + rows - 1) / rows;
    }
    fl.rows = static_cast<int16_t>(rows);
    fl.cols = static_cast<int16_t>(cols);
    fl.last_row = static_cast<int16_t>(n - (rows - 1) * cols);
    int cells = COL_CELLS * cols + 5;
    if (cells < MIN_CELLS) cells = MIN_CELLS;
    fl.width = static_cast<int16_t>(cells * g_char_width);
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
    gk_draw_text(y, x, "            ", text, back);
    gk_draw_text(y, x, entry_at(row, col)->name, text, back);
}

void gk_file_list_details() {
    const int w = g_char_width;
    const int x = (g_screen_width - DETAILS_BLANKS * w) / 2, y = details_y();
    gk_draw_text(y, x, "                                      ", g_colours.menu_text, g_colours.menu_back);
    const FileEntry *e = entry_at(fl.cur_row, fl.cur_col);
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, "%-12s   %6ld  %02d-%02d-%4d  %02d:%02d", e->name, static_cast<long>(e->size),
                  e->date & 31, (e->date >> 5) & 15, (e->date >> 9) + 1980, e->time >> 11, (e->time >> 5) & 63);
    // A size of seven digits or more must not run over the frame.
    const int room = (table_box().x2 - w / 2 - x) / w;
    if (room >= 0 && room < static_cast<int>(sizeof text)) text[room] = 0;
    gk_draw_text(y, x, text, g_colours.menu_text, g_colours.menu_back);
}

int gk_file_list_hit(int x, int y) {
    const int w = g_char_width, h = g_char_height;
    const int dx = (g_screen_width - DETAILS_CLICK_CELLS * w) / 2;
    const int dy = static_cast<int>(g_screen_height - (fl.rows + 6.5) * h);
    if (in_box(make_box(dx, dy, dx + DETAILS_CLICK_CELLS * w - 1, dy + 2 * h - 1), x, y)) return 1;
    for (int r = 1; r <= fl.rows; ++r)
        for (int c = 1; c <= fl.cols; ++c) {
            const int ex = entry_x(c), ey = entry_y(r);
            if (exists(r, c) && in_box(make_box(ex, ey, ex + COL_CELLS * w - 1, ey + h - 1), x, y)) {
                move_to(r, c);
                return 1;
            }
        }
    beep(BEEP_WRONG_PLACE);
    return 0;
}

int gk_pick_file() {
    release();
    if (collect() == 0) {
        gk_error_box("Brak plików z danymi"_mz);
        return 0;
    }
    g_help_context = 2;
    lay_out();
    fl.cur_row = 1;
    fl.cur_col = 1;
    draw_table();
    const int w = g_char_width, h = g_char_height;
    gk_mouse_show(entry_x(1) + 13 * w / 2, entry_y(1) + h / 2, display_box());

    int previous_row = 1, previous_col = 1, chosen = -1;
    while (chosen < 0) {
        gk_file_list_draw(previous_row, previous_col, 0);
        gk_file_list_draw(fl.cur_row, fl.cur_col, 1);
        gk_file_list_details();
        previous_row = fl.cur_row;
        previous_col = fl.cur_col;
        gk_wait_event();
        const int key = g_last_key;
        if (key == -1) {
            if (g_mouse_event == 1 && gk_file_list_hit(g_mouse_x, g_mouse_y)) chosen = 1;
            continue;
        }
        if (key == gk_key::ENTER) chosen = 1;
        else if (key == gk_key::ESC) chosen = 0;
        else key_move(key);
    }
    gk_mouse_hide(0, 0);
    if (chosen) std::snprintf(g_text_buffer, GK_TEXT_BUFFER_SIZE, "%s", entry_at(fl.cur_row, fl.cur_col)->name);
    release();
    g_help_context = 0;
    return chosen;
}
