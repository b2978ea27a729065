// Entry and editing of a task: the two sizes, then the tables [C | p] and
// [A | b], each typed on the line below the table.
#include <algorithm>
#include <cstdlib>

#include "qp_screen.h"
#include "quadprog.h"
#include "textshell.h"
#include "tk_help.h"
#include "tk_real_cell.h"

using namespace qp_screen;

namespace {

// Drives entry and editing of a quadratic programming task on the shared text grid. qp_draw_frame
// draws the boxed screen, qp_size_fields shows or reads the two counts, and run_table configures
// g_grid and its callbacks for either the [C | p] or the [A | b] table. The file-level `table`
// selects which arrays cell_value points into, so run_table sets it before the grid calls any
// callback. enter_tables repeats the quadratic table until qp_check_matrix accepts it, then runs
// the constraint table and shrinks the widths.
constexpr int BODY_TOP = 10;    // first table row on screen
constexpr int BODY_ROWS = 8;    // table rows shown at a time
constexpr int LABEL_COL = 9;    // bar between the row numbers and the numbers
constexpr int P_COL = 61;       // the frozen last column (p or b)
constexpr int TYPING_COL = 32;

// Values 1 and 2 also serve as the kind passed to qp_draw_frame, where 0 draws the size lines
// alone.
enum Table { QUADRATIC = 1, CONSTRAINTS = 2 };
Table table = QUADRATIC;

int table_rows(Table t) { return t == QUADRATIC ? g_qp_task->variable_count : g_qp_task->constraint_count; }

// Column variable_count is the frozen last column, holding p in the quadratic table and b in the
// constraints; every other column maps into the matrix.
double *cell_value(int row, int col) {
    QpTask &t = *g_qp_task;
    const bool last = col == t.variable_count;
    if (table == QUADRATIC) return last ? &t.linear[row] : &t.quadratic[row][col];
    return last ? &t.rhs[row] : &t.constraints[row][col];
}

void draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    const int r = g_grid_row_pos[row_slot];
    int c = g_grid_col_pos[col_slot];
    // The last column is 13 wide on screen; its number stands in the middle.
    if (col == g_qp_task->variable_count) c += (TK_REAL_WIDTH_MAX - g_real_width) / 2;
    tk_print_field(r, c, g_palette[highlight ? PAL_ACTIVE : PAL_INPUT], g_real_width, "%*.*f", g_real_width,
                   g_real_decimals, *cell_value(row, col));
    if (highlight) pl_cursor_set(r, c);
}

int store_cell() {
    // A leading space means nothing was typed, so the value is kept; otherwise strtod reads the
    // number from the start of the buffer. Returning 1 always lets the grid move on.
    if (g_text_buffer[0] != ' ') *cell_value(g_grid.cur_row, g_grid.cur_col) = std::strtod(g_text_buffer, nullptr);
    return 1;
}

void idle() { g_help_context = TK_HELP_TASK_TABLE; }

// Both tables are one task: the numbers of the other table count too.
int task_decimals() { return qp_task_decimals(*g_qp_task, cell_value(g_grid.cur_row, g_grid.cur_col)); }

int run_table(Table t, int edit) {
    table = t;
    const int rows = table_rows(t);
    const int n = g_qp_task->variable_count;
    tk_grid_reset();
    g_grid.frozen_right = 1;
    g_grid.row_count = static_cast<int16_t>(rows);
    g_grid.col_count = static_cast<int16_t>(n + 1);
    g_grid.area_top = BODY_TOP;
    // At most 8 rows show: with 3 rows the bottom is 10 - 1 + 3 = 12.
    g_grid.area_bottom = static_cast<int16_t>(BODY_TOP - 1 + std::min(rows, BODY_ROWS));
    g_grid.area_left = 11;
    g_grid.area_right = 57;
    g_grid.show_headings = 1;
    g_grid.heading_width = 2;
    g_grid.heading_row = 6;
    g_grid.show_labels = 1;
    g_grid.label_width = 2;
    g_grid.label_col = 5;
    for (int c = 0; c <= n && c < TK_GRID_HEADINGS; ++c)
        std::snprintf(g_grid_headings[c], TK_GRID_HEADING_SIZE, "%2d", c + 1);
    for (int r = 0; r < rows && r < g_grid_row_label_count; ++r)
        std::snprintf(g_grid_row_labels[r], TK_ROW_LABEL_SIZE, "%2d", r + 1);
    tk_grid_layout();
    // After layout, the last visible column is moved to column 61, to the right of the ≤ sign
    // drawn at column 59.
    if (g_grid.visible_cols > 0) g_grid_col_pos[g_grid.visible_cols - 1] = P_COL;
    // The typing line lands on the frame's last inner line: with 8 visible rows, 8 + 11 = 19,
    // which is 10 + 8 + 1.
    g_grid.edit_row = static_cast<int16_t>(g_grid.visible_rows + 11);
    g_grid.edit_col = TYPING_COL;
    g_grid_callbacks = {draw_cell, qp_real_cell_format, store_cell, idle};
    g_grid_task_decimals = task_decimals;
    // Without editing, the table is only drawn, and drawing counts as success.
    if (!edit) {
        tk_grid_draw();
        return 1;
    }
    return tk_grid_edit();
}

// The sizes, then the tables; the [C | p] table again until C is symmetric.
int enter_tables(const char *subtitle) {
    qp_draw_frame(QUADRATIC, subtitle);
    qp_size_fields(0);
    do {
        // A refused table abandons the whole entry; a table that is not symmetric is shown for
        // editing again.
        if (!qp_quadratic_grid(1)) return 0;
    } while (!qp_check_matrix());
    qp_draw_frame(CONSTRAINTS, subtitle);
    qp_size_fields(0);
    if (!qp_constraint_grid(1)) return 0;
    qp_shrink_widths();
    return 1;
}

}  // namespace

void qp_draw_frame(int kind, const char *subtitle) {
    ts_header(subtitle);
    const int s = PAL_TABLE;
    rule(2, 0, 79, TOP_LEFT, TOP_RIGHT, s);
    bordered(3, 0, 79, s);
    bordered(4, 0, 79, s);
    text(3, 18, s, "Liczba warunków ograniczających (max.  )"_mz);
    text(4, 33, s, "Liczba zmiennych (max.  )");
    char limit[4];
    std::snprintf(limit, sizeof limit, "%2d", QP_MAX_CONSTRAINTS);
    text(3, 55, s, limit);
    std::snprintf(limit, sizeof limit, "%2d", QP_MAX_VARIABLES);
    text(4, 55, s, limit);
    // Kind 0 closes the frame right under the two size lines.
    if (kind == 0) {
        rule(5, 0, 79, BOTTOM_LEFT, BOTTOM_RIGHT, s);
        pl_set_attr(attr(PAL_NORMAL));
        return;
    }
    rule(5, 0, 79, TEE_RIGHT, TEE_LEFT, s);
    cell(5, LABEL_COL, TEE_DOWN, s);
    for (int row = 6; row <= 8; ++row) {
        bordered(row, 0, 79, s);
        cell(row, LABEL_COL, V, s);
    }
    text(6, 1, s, " Numer  ");
    text(6, 63, s, "Numer kolumny");
    text(7, 1, s, " wier-  ");
    rule(7, LABEL_COL, 79, TEE_RIGHT, TEE_LEFT, s);
    text(8, 1, s, " sza    ");
    if (kind == QUADRATIC) {
        text(8, 12, s, "Macierz formy kwadratowej");
        text(8, 61, s, "Wektor f.liniowej");
    } else {
        text(8, 12, s, "Ograniczenia");
    }
    rule(9, 0, 79, TEE_RIGHT, TEE_LEFT, s);
    cell(9, LABEL_COL, CROSS, s);
    // The frame draws as many body lines as the grid shows, capped at BODY_ROWS.
    const int lines = std::clamp(table_rows(kind == QUADRATIC ? QUADRATIC : CONSTRAINTS), 0, BODY_ROWS);
    for (int i = 0; i < lines; ++i) {
        bordered(BODY_TOP + i, 0, 79, s);
        cell(BODY_TOP + i, LABEL_COL, V, s);
        if (kind == CONSTRAINTS) text(BODY_TOP + i, 59, s, "≤"_mz);
    }
    const int below = BODY_TOP + lines;
    rule(below, 0, 79, TEE_RIGHT, TEE_LEFT, s);
    cell(below, LABEL_COL, TEE_UP, s);
    bordered(below + 1, 0, 79, s);
    rule(below + 2, 0, 79, BOTTOM_LEFT, BOTTOM_RIGHT, s);
    pl_set_attr(attr(PAL_NORMAL));
}

int qp_size_fields(int edit) {
    QpTask &t = *g_qp_task;
    if (!edit) {
        tk_print_field(3, 59, g_palette[PAL_INPUT], 2, "%2d", t.constraint_count);
        tk_print_field(4, 59, g_palette[PAL_INPUT], 2, "%2d", t.variable_count);
        return 1;
    }
    g_help_context = TK_HELP_FIELD;
    // Each count is read in the range 1 to its maximum; Escape on the first count skips the
    // second.
    tk_input_int(&t.constraint_count, 3, 59, 2, 1, 1, QP_MAX_CONSTRAINTS, g_palette[PAL_ACTIVE]);
    if (g_last_key == tk_key::ESC) return 0;
    g_help_context = TK_HELP_FIELD;
    tk_input_int(&t.variable_count, 4, 59, 2, 1, 1, QP_MAX_VARIABLES, g_palette[PAL_ACTIVE]);
    return g_last_key == tk_key::ESC ? 0 : 1;
}

int qp_quadratic_grid(int edit) { return run_table(QUADRATIC, edit); }

int qp_constraint_grid(int edit) { return run_table(CONSTRAINTS, edit); }

int prog_new_task() {
    qp_draw_frame(0, "Wprowadzanie zadania");
    if (!qp_size_fields(1)) return 0;
    return enter_tables("Wprowadzanie zadania");
}

int prog_edit_task() {
    qp_draw_frame(QUADRATIC, "Edycja zadania");
    qp_size_fields(0);
    // Editing first shows the current task, then reads the sizes and reruns both tables.
    qp_quadratic_grid(0);
    if (!qp_size_fields(1)) return 0;
    return enter_tables("Edycja zadania");
}
