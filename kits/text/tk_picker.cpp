/*
 * Runs the file picker over the shared g_file_list. cm_file_list_collect fills it, lay_out centres
 * the frame and draw_table paints every entry and the details line. choose then loops on events
 * until Enter, a click on an entry or on the details line, or a way out. Moves go through
 * cm_file_list_move and redraw, which unhighlights the old entry before highlighting cur_row,
 * cur_col. The chosen name is copied into g_text_buffer before the list is released.
 */
#include "tk_picker.h"

#include <cstdio>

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
constexpr int DETAILS_COL = 21;
constexpr unsigned BEEP_DIVISOR = 2300;
constexpr unsigned BEEP_MS = 60;
constexpr CmPickKeys KEYS = {tk_key::HOME, tk_key::END,  tk_key::PGUP, tk_key::PGDN,
                             tk_key::LEFT, tk_key::RIGHT, tk_key::UP,   tk_key::DOWN};

FileList &fl = g_file_list;

bool exists(int row, int col) { return cm_file_list_has(&fl, row, col); }

// Screen column of list column col, counted from 1: two cells inside the frame's left edge, then
// CM_PICK_COL_CELLS per column.
int entry_col(int col) { return fl.left + 2 + CM_PICK_COL_CELLS * (col - 1); }

FileEntry *entry_at(int row, int col) { return cm_file_list_entry(&fl, row, col); }

void tk_pick_draw_item(int row, int col, int highlight) {
    const unsigned char attr = static_cast<unsigned char>(g_palette[highlight ? PAL_INPUT : PAL_FRAME]);
    // List row 1 stands on screen row TOP + 1, just under the frame's top line.
    const int r = TOP + row, c = entry_col(col);
    pl_fill(r, c, r, c + CM_PICK_COL_CELLS - 2, ' ', attr);
    pl_set_attr(attr);
    tk_print_at(r, c, entry_at(row, col)->name);
}

void tk_pick_show_details() {
    const unsigned char frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    // The details line sits on rows + 5, between the separator at rows + 4 and the bottom edge at
    // rows + 6. Its text is limited to the cells from DETAILS_COL to the column inside the right
    // edge.
    const int row = fl.rows + 5;
    const int last = fl.left + fl.width - 2;  // inside the right edge
    pl_fill(row, DETAILS_COL, row, DETAILS_COL + CM_PICK_DETAILS_CELLS - 1, ' ', frame);
    char text[PL_COLS + 1];
    cm_file_list_details(entry_at(fl.cur_row, fl.cur_col), text, sizeof text, last - DETAILS_COL + 1);
    pl_set_attr(frame);
    tk_print_at(row, DETAILS_COL, text);
}

// Draws the old entry plain and the new one highlighted.
void redraw(int old_row, int old_col) {
    tk_pick_draw_item(old_row, old_col, 0);
    tk_pick_draw_item(fl.cur_row, fl.cur_col, 1);
    tk_pick_show_details();
}

void move_to(int row, int col) {
    const int old_row = fl.cur_row, old_col = fl.cur_col;
    fl.cur_row = static_cast<int16_t>(row);
    fl.cur_col = static_cast<int16_t>(col);
    redraw(old_row, old_col);
}

int tk_pick_hit() {
    const int row = g_click_cell.row - TOP, col = g_click_cell.col;
    if (row >= 1 && row <= fl.rows) {
        for (int c = 1; c <= fl.cols; ++c) {
            // A click in the cells of an existing entry highlights that entry and chooses it at
            // once.
            if (col >= entry_col(c) && col < entry_col(c) + CM_PICK_COL_CELLS && exists(row, c)) {
                move_to(row, c);
                return 1;
            }
        }
    }
    // A click on the details line also counts as a choice, of the entry already highlighted; a
    // click anywhere else gives 0.
    return g_click_cell.row == fl.rows + 5 && col >= DETAILS_COL && col < DETAILS_COL + CM_PICK_DETAILS_CELLS ? 1 : 0;
}

void key_move(int key) {
    // The old position is kept before cm_file_list_move changes cur_row and cur_col, so redraw can
    // unhighlight it; a move that fails beeps instead.
    const int old_row = fl.cur_row, old_col = fl.cur_col;
    if (cm_file_list_move(&fl, key, &KEYS)) redraw(old_row, old_col);
    else pl_beep(BEEP_DIVISOR, BEEP_MS);
}

void lay_out() {
    const int width = cm_file_list_lay_out(&fl);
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
        // A negative event leaves, a positive one is a click, and 0 means a key is waiting.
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
    const int found = cm_file_list_collect(&fl, directory, g_tk_task_ext);
    // A negative count means the names could not be stored; the message goes to the error log when
    // there is one, and the program ends.
    if (found < 0) {
        if (g_error_log) std::fprintf(g_error_log, "%s\n", "Brak pamieci dla nazw plikow");
        tk_fatal_exit();
    }
    if (found == 0) {
        g_help_context = TK_HELP_NONE;
        tk_message("Brak plików z danymi"_mz);
        return 0;
    }
    g_help_context = TK_HELP_FILE_PICKER;
    lay_out();
    g_mouse_active = 1;
    draw_table();

    const int chosen = choose();
    // Copied before cm_file_list_release, while the entry still exists, and bounded by
    // TK_TEXT_BUFFER_SIZE.
    if (chosen) std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "%s", entry_at(fl.cur_row, fl.cur_col)->name);
    cm_file_list_release(&fl);
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    g_mouse_active = 0;
    g_help_context = TK_HELP_NONE;
    return chosen;
}
