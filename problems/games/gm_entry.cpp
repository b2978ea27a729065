/*
 * Enters and edits a game on screen, working in gm_work. The two counts are typed in a small form
 * first, and the payoffs then in the console kit's grid. The grid's callbacks draw and store one
 * cell at a time, mapping 0-based grid slots onto the 1-based matrix. Only when both steps end
 * without Esc is gm_work committed into gm_task, which marks the task unsolved. gm_sync_task
 * copies a game in either direction, and prog_show_task draws gm_work read-only.
 */
#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>

#include "consolekit.h"
#include "consoleshell.h"
#include "gm.h"
#include "platform.h"
#include "tk_real_cell.h"

namespace {

constexpr int FRAME_COL = 1;
constexpr int COUNT_ROW = 3, ROWS_COL = 45, COLS_COL = 71, COUNT_WIDTH = 2;
constexpr int VISIBLE_ROWS = 7;
constexpr int GRID_TOP = 9, GRID_LEFT = 18, GRID_RIGHT = 77;
constexpr int HEADING_ROW = 7, HEADING_WIDTH = 5, LABEL_COL = 13, LABEL_WIDTH = 2, EDIT_COL = 34;

}  // namespace

void gm_clear_work_matrix() {
    // Every cell is zeroed, row and column 0 included, so cells outside the counts read 0 when a
    // count is raised later.
    for (auto &row : gm_work.payoff) std::fill(std::begin(row), std::end(row), 0.0);
}

void gm_reset_task() {
    // The committed task takes the working counts and all-zero payoffs, and the number format goes
    // back to the new-task default.
    gm_task.rows = gm_work.rows;
    gm_task.cols = gm_work.cols;
    for (auto &row : gm_task.payoff) std::fill(std::begin(row), std::end(row), 0.0);
    g_real_width = GM_NEW_WIDTH;
    g_real_decimals = GM_NEW_DECIMALS;
}

void gm_sync_task(int restore) {
    if (!restore) {
        prog_commit_task();
        return;
    }
    gm_work.rows = gm_task.rows;
    gm_work.cols = gm_task.cols;
    // Only cells inside the committed counts are copied; the rest of gm_work keeps what it held.
    for (int i = 1; i <= gm_task.rows; ++i)
        for (int j = 1; j <= gm_task.cols; ++j) gm_work.payoff[i][j] = gm_task.payoff[i][j];
}

void prog_commit_task() {
    gm_task.rows = gm_work.rows;
    gm_task.cols = gm_work.cols;
    for (int i = 1; i <= gm_work.rows; ++i)
        for (int j = 1; j <= gm_work.cols; ++j) gm_task.payoff[i][j] = gm_work.payoff[i][j];
    // A commit makes any earlier solution stale, so the task is marked unsolved.
    g_task_solved = 0;
}

void prog_show_task(int code) {
    gm_draw_task_frame(1, code);
    gm_edit_counts(0);
    gm_edit_payoff_grid(0);
}

void gm_draw_task_frame(int with_matrix, int code) {
    prog_title_bar(code);
    ck_use_colour(CK_OPIS);
    tk_print_at(2, FRAME_COL, "┌────────────────────────────────────────────────────────────────────────────┐"_mz);
    tk_print_at(3, FRAME_COL, "│ Liczba strategii:        Gracz I (max.  )         Gracz II (max.  )        │"_mz);
    tk_print_at(4, FRAME_COL, "└────────────────────────────────────────────────────────────────────────────┘"_mz);
    // The largest allowed count is printed into the "(max.  )" gaps.
    ck_print_at(41, 3, ck_colour(CK_OPIS), 2, "%2d", GM_MAX_STRATEGIES);
    ck_print_at(67, 3, ck_colour(CK_OPIS), 2, "%2d", GM_MAX_STRATEGIES);
    if (with_matrix) {
        ck_use_colour(CK_OPIS);
        tk_print_at(4, FRAME_COL, "├──────────────┬─────────────────────────────────────────────────────────────┤"_mz);
        tk_print_at(5, FRAME_COL, "│              │                          Gracz II                           │"_mz);
        tk_print_at(6, FRAME_COL, "│  Strategie   ├─────────────────────────────────────────────────────────────┤"_mz);
        tk_print_at(7, FRAME_COL, "│              │                                                             │"_mz);
        tk_print_at(8, FRAME_COL, "├──────────┬───┼─────────────────────────────────────────────────────────────┤"_mz);
        const int k = std::min<int>(gm_work.rows, VISIBLE_ROWS);
        for (int r = 0; r < k; ++r)
            tk_print_at(9 + r, FRAME_COL,
                        "│          │   │                                                             │"_mz);
        tk_print_at(9 + k, FRAME_COL, "├──────────┴───┴─────────────────────────────────────────────────────────────┤"_mz);
        tk_print_at(10 + k, FRAME_COL, "│                                                                            │"_mz);
        tk_print_at(11 + k, FRAME_COL, "└────────────────────────────────────────────────────────────────────────────┘"_mz);
        tk_print_at(k / 2 + 9, 3, "Gracz I");
    }
    ck_use_colour(CK_NORMAL);
}

int gm_edit_counts(int edit) {
    if (!edit) {
        const unsigned char input = ck_colour(CK_INPUT);
        ck_print_at(ROWS_COL, COUNT_ROW, input, COUNT_WIDTH, "%2d", gm_work.rows);
        ck_print_at(COLS_COL, COUNT_ROW, input, COUNT_WIDTH, "%2d", gm_work.cols);
        ck_use_colour(CK_NORMAL);
        return 1;
    }
    ck_form_clear();
    // Both counts are edited in place in gm_work and kept within 1..GM_MAX_STRATEGIES.
    ck_form_add_field(&gm_work.rows, 'i', COUNT_ROW, ROWS_COL, COUNT_WIDTH, 0, 1, GM_MAX_STRATEGIES, nullptr);
    ck_form_add_field(&gm_work.cols, 'i', COUNT_ROW, COLS_COL, COUNT_WIDTH, 0, 1, GM_MAX_STRATEGIES, nullptr);
    // While the form runs it draws in the input colour under the form's help context. Both
    // settings are restored whatever key ends the form.
    const int16_t get = g_console_colours[CK_GET];
    const int16_t help = g_help_context;
    g_console_colours[CK_GET] = g_console_colours[CK_INPUT];
    g_help_context = CK_HELP_FORM;
    ck_form_run_grid_within_limits();
    g_console_colours[CK_GET] = get;
    g_help_context = help;
    return g_last_key == tk_key::ESC ? 0 : 1;
}

int gm_edit_payoff_grid(int edit) {
    tk_grid_reset();
    g_grid.area_top = GRID_TOP;
    g_grid.area_bottom = static_cast<int16_t>(gm_work.rows < 8 ? gm_work.rows + 8 : 15);
    g_grid.area_left = GRID_LEFT;
    g_grid.area_right = GRID_RIGHT;
    g_grid.show_headings = 1;
    g_grid.heading_row = HEADING_ROW;
    g_grid.heading_width = HEADING_WIDTH;
    g_grid.show_labels = 1;
    g_grid.label_col = LABEL_COL;
    g_grid.label_width = LABEL_WIDTH;
    g_grid.row_count = gm_work.rows;
    g_grid.col_count = gm_work.cols;
    tk_grid_layout();
    // The typing line is the frame's empty line below the body, e.g. 13 for 3 visible rows.
    g_grid.edit_row = static_cast<int16_t>(g_grid.visible_rows + 10);
    g_grid.edit_col = EDIT_COL;
    // Labels and headings are 1-based task numbers, bounded by the grid's label and heading
    // arrays.
    for (int i = 0; i < gm_work.rows && i < g_grid_row_label_count; ++i)
        std::snprintf(g_grid_row_labels[i], CK_GRID_LABEL_SIZE, "%2d", i + 1);
    for (int j = 0; j < gm_work.cols && j < TK_GRID_HEADINGS; ++j)
        std::snprintf(g_grid_headings[j], CK_GRID_HEADING_SIZE, "%2d", j + 1);
    g_grid_callbacks = GridCallbacks{gm_draw_payoff_cell, qp_real_cell_format, gm_store_payoff_cell, gm_grid_idle};
    if (!edit) {
        ck_grid_draw();
        return 1;
    }
    return ck_grid_edit() ? 1 : 0;
}

void gm_draw_payoff_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    const int r = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    // Grid rows and columns are 0-based and the matrix is 1-based, hence the +1. The highlighted
    // cell is drawn in the read colour and takes the cursor.
    cs_print_number_at(c, r, ck_colour(highlight ? CK_GETREAD : CK_INPUT), gm_work.payoff[row + 1][col + 1],
                       g_real_width, g_real_decimals);
    if (highlight) pl_cursor_set(r, c);
}

int gm_store_payoff_cell() {
    const char *text = g_text_buffer;
    while (*text == ' ') ++text;
    if (!*text) return 1;  // nothing was typed
    gm_work.payoff[g_grid.cur_row + 1][g_grid.cur_col + 1] = std::strtod(text, nullptr);
    return 1;
}

void gm_grid_idle() { g_help_context = CK_HELP_TASK_TABLE; }

int gm_new_task() {
    gm_draw_task_frame(0, CS_FN_ENTRY);
    // The counts are typed over the task's own: Esc here leaves the task
    // that was there, solved or not, as it was.
    gm_work.rows = gm_task.rows;
    gm_work.cols = gm_task.cols;
    if (!gm_edit_counts(1)) return 0;
    // From here on the old task is gone. Esc in the grid below leaves gm_task with the new counts,
    // zero payoffs, and not entered.
    g_task_entered = 0;
    g_task_solved = 0;
    cs_new_task_name();
    gm_reset_task();
    // gm_work takes the zeroed task, so the grid starts from zeros.
    gm_sync_task(1);
    gm_draw_task_frame(1, CS_FN_ENTRY);
    gm_edit_counts(0);
    if (!gm_edit_payoff_grid(1)) return 0;
    gm_sync_task(0);
    g_task_entered = 1;
    return 1;
}

int gm_edit_task() {
    // Zeroing first matters because gm_sync_task copies only the committed counts, so cells
    // brought in by larger counts start at 0.
    gm_clear_work_matrix();
    gm_sync_task(1);
    prog_show_task(CS_FN_EDIT);
    // Esc on the counts returns without a commit. gm_task stays unchanged, although gm_work holds
    // the typed counts.
    if (!gm_edit_counts(1)) return 0;
    // The frame is redrawn for the new row count before the grid is edited.
    gm_draw_task_frame(1, CS_FN_EDIT);
    gm_edit_counts(0);
    if (!gm_edit_payoff_grid(1)) return 0;
    gm_sync_task(0);
    g_task_solved = 0;
    return 1;
}
