#include "tk_picker.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform.h"
#include "tk_dialogs.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_output.h"

const char *g_tk_task_ext = nullptr;
FileList g_file_list = {};

namespace {

constexpr unsigned char TEE_RIGHT = 195;  // ├
constexpr unsigned char TEE_LEFT = 180;   // ┤
constexpr int TOP = 3;
constexpr int MIN_WIDTH = 44;
constexpr int DETAILS_COL = 21;
constexpr int DETAILS_BLANKS = 38;
constexpr unsigned BEEP_DIVISOR = 2300;
constexpr unsigned BEEP_MS = 60;

FileList &fl = g_file_list;

bool exists(int row, int col) {
    return row >= 1 && col >= 1 && col <= fl.cols && (row < fl.rows || (row == fl.rows && col <= fl.last_row));
}

int entry_col(int col) { return fl.left + 2 + TK_PICK_COL_WIDTH * (col - 1); }

FileEntry *entry_at(int row, int col) { return fl.entries[(row - 1) * fl.cols + col]; }

void tk_pick_draw_item(int row, int col, int highlight) {
    const unsigned char attr = static_cast<unsigned char>(g_palette[highlight ? PAL_INPUT : PAL_FRAME]);
    const int r = TOP + row, c = entry_col(col);
    pl_fill(r, c, r, c + TK_PICK_COL_WIDTH - 2, ' ', attr);
    pl_set_attr(attr);
    tk_print_at(r, c, entry_at(row, col)->name);
}

void tk_pick_show_details() {
    const unsigned char frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    const int row = fl.rows + 5;
    const int last = fl.left + fl.width - 2;  // inside the right edge
    pl_fill(row, DETAILS_COL, row, DETAILS_COL + DETAILS_BLANKS - 1, ' ', frame);
    const FileEntry *e = entry_at(fl.cur_row, fl.cur_col);
    char text[PL_COLS + 1];
    std::snprintf(text, sizeof text, "%-12s   %6ld  %02d-%02d-%4d  %02d:%02d", e->name, static_cast<long>(e->size),
                  e->date & 31, (e->date >> 5) & 15, (e->date >> 9) + 1980, e->time >> 11, (e->time >> 5) & 63);
    // A size of seven digits or more would run into the frame.
    const int room = last - DETAILS_COL + 1;
    if (room >= 0 && room < static_cast<int>(sizeof text)) text[room] = 0;
    pl_set_attr(frame);
    tk_print_at(row, DETAILS_COL, text);
}

void move_to(int row, int col) {
    if (!exists(row, col)) return;
    tk_pick_draw_item(fl.cur_row, fl.cur_col, 0);
    fl.cur_row = static_cast<int16_t>(row);
    fl.cur_col = static_cast<int16_t>(col);
    tk_pick_draw_item(row, col, 1);
    tk_pick_show_details();
}

// Row of the last entry in a column: the last row is short on the right.
int last_row_of(int col) { return col <= fl.last_row ? fl.rows : fl.rows - 1; }

int tk_pick_hit() {
    const int row = g_click_cell.row - TOP, col = g_click_cell.col;
    if (row >= 1 && row <= fl.rows) {
        for (int c = 1; c <= fl.cols; ++c) {
            if (col >= entry_col(c) && col < entry_col(c) + TK_PICK_COL_WIDTH && exists(row, c)) {
                move_to(row, c);
                return 1;
            }
        }
    }
    return g_click_cell.row == fl.rows + 5 && col >= DETAILS_COL && col < DETAILS_COL + DETAILS_BLANKS ? 1 : 0;
}

// Moves of the highlight; each wraps around at the table's edges.
void key_move(int key) {
    const int r = fl.cur_row, c = fl.cur_col, R = fl.rows, C = fl.cols;
    switch (key) {
        case tk_key::HOME: move_to(1, 1); break;
        case tk_key::END: move_to(R, fl.last_row); break;
        case tk_key::PGUP: move_to(1, c); break;
        case tk_key::PGDN: move_to(last_row_of(c), c); break;
        case tk_key::LEFT:
            if (c > 1) move_to(r, c - 1);
            else if (r > 1) move_to(r - 1, C);
            else move_to(R, fl.last_row);
            break;
        case tk_key::RIGHT:
            if (exists(r, c + 1)) move_to(r, c + 1);
            else if (r < R) move_to(r + 1, 1);
            else move_to(1, 1);
            break;
        case tk_key::UP:
            if (r > 1) {
                move_to(r - 1, c);
            } else {
                const int prev = c > 1 ? c - 1 : C;
                move_to(last_row_of(prev), prev);
            }
            break;
        case tk_key::DOWN:
            if (exists(r + 1, c)) move_to(r + 1, c);
            else move_to(1, c < C ? c + 1 : 1);
            break;
        default: pl_beep(BEEP_DIVISOR, BEEP_MS); break;
    }
}

[[noreturn]] void out_of_memory() {
    if (g_error_log) std::fprintf(g_error_log, "%s\n", "Brak pamieci dla nazw plikow");
    tk_fatal_exit();
}

// Fills the table with the first TK_PICK_MAX names in name order, so the
// list shown is always the start of the full list, whatever order the
// directory holds them in.
int collect(const char *directory) {
    const char *ext = g_tk_task_ext ? g_tk_task_ext : "";
    std::string pattern;
    if (directory && *directory) pattern = std::string(directory) + "/";
    pattern += "*";
    pattern += ext;
    std::vector<PlFileInfo> found = pl_dir_search(pattern.c_str());

    std::vector<const PlFileInfo *> order(found.size() + 1, nullptr);
    for (size_t i = 0; i < found.size(); ++i) order[i + 1] = &found[i];
    tk_sort_names(order.data(), static_cast<int>(found.size()));

    const int n = found.size() < TK_PICK_MAX ? static_cast<int>(found.size()) : TK_PICK_MAX;
    for (int k = 1; k <= n; ++k) {
        FileEntry *e = new (std::nothrow) FileEntry{};
        if (!e) out_of_memory();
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
    if (n > TK_PICK_COLUMNS) {
        rows = (n + TK_PICK_COLUMNS - 1) / TK_PICK_COLUMNS;
        cols = (n + rows - 1) / rows;
    }
    fl.rows = static_cast<int16_t>(rows);
    fl.cols = static_cast<int16_t>(cols);
    fl.last_row = static_cast<int16_t>(n - (rows - 1) * cols);
    int width = TK_PICK_COL_WIDTH * cols + 5;
    if (width < MIN_WIDTH) width = MIN_WIDTH;
    fl.width = static_cast<int16_t>(width);
    fl.left = static_cast<int16_t>((PL_COLS - width) / 2);
    fl.top = TOP;
}

void draw_table() {
    const unsigned char frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    const int right = fl.left + fl.width - 1, separator = fl.rows + 4;
    pl_fill(TOP, fl.left, fl.rows + 6, right, ' ', frame);
    pl_frame(TOP, fl.left, fl.rows + 6, right, PL_FRAME_SINGLE, frame);
    pl_frame(TOP, fl.left, separator, right, PL_FRAME_SINGLE, frame);
    pl_set_cell(separator, fl.left, pl_cell(TEE_RIGHT, frame));
    pl_set_cell(separator, right, pl_cell(TEE_LEFT, frame));
    for (int r = 1; r <= fl.rows; ++r)
        for (int c = 1; c <= fl.cols; ++c)
            if (exists(r, c)) tk_pick_draw_item(r, c, r == 1 && c == 1);
    tk_pick_show_details();
}

// 1 with the highlighted entry chosen, 0 when the student left.
int choose() {
    for (;;) {
        const int event = tk_wait_event();
        if (event < 0) return 0;
        if (event > 0) {
            if (tk_click_on_help()) tk_help();
            else if (tk_pick_hit()) return 1;
            continue;
        }
        const int key = tk_get_key();
        switch (key) {
            case 0: break;  // a hot key had it
            case tk_key::ENTER: return 1;
            case tk_key::ESC: return 0;
            case tk_key::F1: tk_help(); break;
            default: key_move(key); break;
        }
    }
}

}  // namespace

int tk_file_pick() { return tk_file_pick_in(nullptr); }

int tk_file_pick_in(const char *directory) {
    release();
    if (collect(directory) == 0) {
        g_help_context = 0;
        tk_message("Brak plików z danymi"_mz);
        return 0;
    }
    g_help_context = 2;
    lay_out();
    fl.cur_row = 1;
    fl.cur_col = 1;
    g_mouse_active = 1;
    draw_table();

    const int chosen = choose();
    if (chosen) std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "%s", entry_at(fl.cur_row, fl.cur_col)->name);
    release();
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    g_mouse_active = 0;
    g_help_context = 0;
    return chosen;
}
