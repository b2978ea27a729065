// The entry screens of the task: the frame with the sense and the two
// counts, the table of the objective and the constraints, and the table of
// the bounds and integrality flags; the new-task and edit commands.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cm_text.h"
#include "consolekit.h"
#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"

namespace {


// Screen row and column of the two sense items and of the two count fields. The item texts are
// drawn at the same places the menu later uses, so the highlighted item replaces the plain one in
// place.
constexpr int SENSE_ROW = 3, MAX_COL = 33, MIN_COL = 49;
constexpr int COUNT_ROW = 5, N_COL = 35, M_COL = 69;
constexpr const char *MAX_ITEM = " MAKSYMALIZACJA ";
constexpr const char *MIN_ITEM = " MINIMALIZACJA ";

// The constraint table.
constexpr int OBJECTIVE_ROW = 7, RELATION_COL = 58, RHS_COL = 61;
// TABLE_TOP matches the first blank row bb_draw_task_frame draws under the headings. TABLE_ROWS is
// the most constraint rows visible at once; a longer task scrolls inside those eight rows.
constexpr int TABLE_TOP = 11, TABLE_LEFT = 8, TABLE_RIGHT = 55, TABLE_ROWS = 8;
constexpr int HEADING_ROW = 9, LABEL_COL = 4, EDIT_COL = 32;

// The bounds table.
constexpr int BOUNDS_TOP = 8, BOUNDS_LEFT = 23, BOUNDS_RIGHT = 36, BOUNDS_ROWS = 12;
// After tk_grid_layout these columns override the positions of the last two visible slots, so the
// upper bound and the flag stay under their headings.
constexpr int UPPER_COL = 40, FLAG_COL = 61, BOUNDS_LABEL_COL = 12;

// Takes the row first, while ck_print_at takes the column first. The printed width is the text's
// length in bytes.
void text_at(int row, int column, int colour, const char *text) {
    ck_print_at(column, row, colour, static_cast<int>(std::strlen(text)), "%s", text);
}

// "├", 76 "─" and "┤" or another pair of ends, from column 1.
void rule(int row, const char *left, const char *right) {
    char text[80];
    cm_rule_text(text, left, 76, right);
    text_at(row, 1, ck_colour(CK_OPIS), text);
}
// A blank line inside the frame: border characters at columns 1 and 78 with 76 blanks between.
// Only the first character of each converted "│" literal is used.
void empty_row(int row) {
    char text[80];
    text[0] = *"│"_mz;
    std::memset(text + 1, ' ', 76);
    text[77] = *"│"_mz;
    text[78] = 0;
    text_at(row, 1, ck_colour(CK_OPIS), text);
}

// True when every one of the first TK_GRID_TYPED characters of the edit buffer is a blank. The
// store callbacks then accept the cell and leave its number as it was.
bool nothing_typed() {
    for (int i = 0; i < TK_GRID_TYPED; ++i)
        if (g_text_buffer[i] != ' ') return false;
    return true;
}

// Maps a grid cell to its number in bb_work. Row 0 is the objective, c[col + 1]. Column n + 1 is
// the right-hand side, a[row][0]. Other cells are coefficients, a[row][col + 1]. For n = 3,
// columns 0..2 give a[row][1..3], column 3 is the relation (never passed here) and column 4 gives
// a[row][0].
double *task_number(int row, int col) {
    BbTask &w = bb_work;
    if (row == 0) return &w.c[col + 1];
    if (col == w.n + 1) return &w.a[row][0];
    return &w.a[row][col + 1];
}

// 1 only when the grid reports an edit and it did not end on ESC.
int ending_key_result(int edited) { return edited && g_last_key != tk_key::ESC ? 1 : 0; }

}  // namespace

// ---- Frame and header ----

void bb_draw_task_frame(int with_table, int code) {
    prog_title_bar(code);
    rule(2, "┌"_mz, "┐"_mz);
    text_at(3, 1, ck_colour(CK_OPIS),
            "│              Rodzaj zadania :                                              │"_mz);
    rule(4, "├"_mz, "┤"_mz);
    text_at(5, 1, ck_colour(CK_OPIS),
            "│       Liczba zmiennych (max.  )        Liczba ograniczeń (max.  )          │"_mz);
    // Two digits and the terminator fill the "(max.  )" gaps at columns 31 and 65.
    char limit[4];
    std::snprintf(limit, sizeof limit, "%2d", BB_MAX_VARS);
    text_at(5, 31, ck_colour(CK_OPIS), limit);
    std::snprintf(limit, sizeof limit, "%2d", BB_MAX_ROWS);
    text_at(5, 65, ck_colour(CK_OPIS), limit);
    // Without the table the frame closes under the counts. With it, k = min(m, 8) constraint rows
    // sit at rows 11..10+k. Rules go at 6, 8, 10 and 11+k, the objective row is 7, the headings
    // row is 9, and one more blank row comes before the bottom. For m = 3 that gives constraint
    // rows 11..13, a rule at 14, a blank row at 15 and the bottom at 16.
    if (!with_table) {
        rule(6, "└"_mz, "┘"_mz);
    } else {
        const int k = std::min<int>(bb_work.m, TABLE_ROWS);
        for (int row : {6, 8, 10, 11 + k}) rule(row, "├"_mz, "┤"_mz);
        for (int row : {7, 9}) empty_row(row);
        for (int row = 11; row <= 10 + k; ++row) empty_row(row);
        empty_row(12 + k);
        rule(13 + k, "└"_mz, "┘"_mz);
    }
    ck_use_colour(CK_NORMAL);
}

// The sense is kept in c[0]: 1.0 means maximise (item 1) and 0.0 means minimise (item 2). With
// edit 0 the function only draws the sense and counts. Otherwise it runs the menu and then a form
// limiting n to 1..BB_MAX_VARS and m to 1..BB_MAX_ROWS. It returns 0 when either step is left
// without a choice or with ESC.
int bb_edit_task_header(int edit) {
    const int input = ck_colour(CK_INPUT), opis = ck_colour(CK_OPIS);
    int item = bb_work.c[0] == 0.0 ? 2 : 1;
    auto show_sense = [&] {
        text_at(SENSE_ROW, MAX_COL, item == 1 ? input : opis, MAX_ITEM);
        text_at(SENSE_ROW, MIN_COL, item == 2 ? input : opis, MIN_ITEM);
    };
    if (!edit) {
        show_sense();
        ck_print_at(N_COL, COUNT_ROW, input, 2, "%2d", bb_work.n);
        ck_print_at(M_COL, COUNT_ROW, input, 2, "%2d", bb_work.m);
        return 1;
    }
    // The prompt colours and the help context are globals. They are saved and restored around the
    // menu so only this menu draws in the description and read-back colours.
    const int16_t prompt = g_console_colours[CK_PROMPT], active = g_console_colours[CK_PROMPT_ACTIVE];
    g_console_colours[CK_PROMPT] = g_console_colours[CK_OPIS];
    g_console_colours[CK_PROMPT_ACTIVE] = g_console_colours[CK_GETREAD];
    const int16_t help = g_help_context;
    g_help_context = CK_HELP_QUESTION;
    ck_menu_clear();
    ck_menu_add_item_desc(SENSE_ROW, MAX_COL, MAX_ITEM, nullptr);
    ck_menu_add_item_desc(SENSE_ROW, MIN_COL, MIN_ITEM, nullptr);
    const int chosen = ck_menu_run(item, 0, 0);
    g_help_context = help;
    g_console_colours[CK_PROMPT] = prompt;
    g_console_colours[CK_PROMPT_ACTIVE] = active;
    // No choice leaves c[0] and the shown sense unchanged.
    if (chosen == 0) return 0;
    item = chosen;
    show_sense();
    bb_work.c[0] = item == 1 ? 1.0 : 0.0;

    ck_form_clear();
    ck_form_add_field(&bb_work.n, 'i', COUNT_ROW, N_COL, 2, 0, 1, BB_MAX_VARS, nullptr);
    ck_form_add_field(&bb_work.m, 'i', COUNT_ROW, M_COL, 2, 0, 1, BB_MAX_ROWS, nullptr);
    // The same save and restore applies to the field colour during the form.
    const int16_t get = g_console_colours[CK_GET];
    g_console_colours[CK_GET] = g_console_colours[CK_INPUT];
    g_help_context = CK_HELP_FORM;
    ck_form_run_grid_within_limits();
    g_help_context = help;
    g_console_colours[CK_GET] = get;
    return g_last_key == tk_key::ESC ? 0 : 1;
}

// ---- The constraint table ----

void bb_draw_task_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    // row and col are task positions. row_slot and col_slot are screen slots, whose coordinates
    // come from the position tables filled by the layout. In constraint rows, column n prints the
    // relation's one character.
    const int colour = ck_colour(highlight ? CK_GETREAD : CK_INPUT);
    const int r = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    if (row >= 1 && col == bb_work.n) {
        ck_print_at(c, r, colour, 1, "%.1s", bb_work.rel[row]);
        return;
    }
    cs_print_number_at(c, r, colour, *task_number(row, col), g_real_width, g_real_decimals);
}

void bb_task_cell_format(int row, int col, int *kind, int *width) {
    if (row >= 1 && col == bb_work.n) {
        *kind = 2;
        *width = 1;
        return;
    }
    *kind = 0;
    *width = BB_TYPED_WIDTH;
}

// Returns 0 to refuse the typed text. A relation cell accepts only the three relation codes; '<'
// and '>' are mapped to two of them while the grid is edited. A blank number keeps the cell. A
// number with more decimals than bb_file_keeps allows is refused with a message instead of being
// stored.
int bb_store_task_cell() {
    const int row = g_grid.cur_row, col = g_grid.cur_col;
    if (row >= 1 && col == bb_work.n) {
        const unsigned char c = static_cast<unsigned char>(g_text_buffer[0]);
        if (c != BB_EQUAL && c != BB_GREATER_EQUAL && c != BB_LESS_EQUAL) return 0;
        bb_work.rel[row][0] = static_cast<char>(c);
        bb_work.rel[row][1] = 0;
        return 1;
    }
    if (nothing_typed()) return 1;
    // No end pointer is checked: trailing characters are ignored, and text that starts with no
    // number reads as 0.
    const double typed = std::strtod(g_text_buffer, nullptr);
    if (!bb_file_keeps(typed)) {
        // The task file would keep it cut; the cell keeps its number.
        static_assert(BB_FILE_DECIMALS == 5, "the message names the decimals a task keeps");
        cs_message_wait("Liczba ma za dużo cyfr po przecinku (najwyżej 5)"_mz, CS_LONG_WAIT);
        return 0;
    }
    *task_number(row, col) = typed;
    return 1;
}

void bb_task_grid_idle() {
    g_help_context = g_grid.cur_row >= 1 && g_grid.cur_col == bb_work.n ? CK_HELP_RELATION_COLUMN : CK_HELP_TASK_TABLE;
}

// The grid has m + 1 rows and n + 2 columns: the coefficients, the relation and the right-hand
// side. Row 0, the objective, is frozen at OBJECTIVE_ROW above the scrolling area. The two right
// columns are frozen at fixed columns. The area bottom for m = 5 is row 15; for m = 12 it is row
// 18, eight rows.
int bb_edit_constraint_grid(int edit) {
    const int n = bb_work.n, m = bb_work.m;
    tk_grid_reset();
    GridState &g = g_grid;
    g.area_top = TABLE_TOP;
    g.area_bottom = static_cast<int16_t>(m <= TABLE_ROWS ? m + TABLE_TOP - 1 : TABLE_TOP + TABLE_ROWS - 1);
    g.area_left = TABLE_LEFT;
    g.area_right = TABLE_RIGHT;
    g.frozen_right = 2;
    g.frozen_top = 1;
    g.show_headings = 1;
    g.heading_row = HEADING_ROW;
    g.heading_width = 5;
    g.show_labels = 1;
    g.label_col = LABEL_COL;
    g.label_width = 2;
    g.row_count = static_cast<int16_t>(m + 1);
    g.col_count = static_cast<int16_t>(n + 2);
    g_real_width = 13;
    g_real_decimals = 2;
    // Every column, the relation and right-hand side included, is headed "x(nn)", up to
    // TK_GRID_HEADINGS columns.
    for (int c = 0; c <= n + 1 && c < TK_GRID_HEADINGS; ++c)
        std::snprintf(g_grid_headings[c], TK_GRID_HEADING_SIZE, "x(%2d)", c + 1);
    g_grid_row_labels[0][0] = 0;
    for (int r = 1; r <= m; ++r) std::snprintf(g_grid_row_labels[r], CK_GRID_LABEL_SIZE, "%2d", r);
    tk_grid_layout();
    // These overrides must follow tk_grid_layout, which fills the position tables.
    g_grid_row_pos[0] = OBJECTIVE_ROW;
    if (g.visible_cols >= 2) {
        g_grid_col_pos[g.visible_cols - 2] = RELATION_COL;
        g_grid_col_pos[g.visible_cols - 1] = RHS_COL;
    }
    g.edit_row = static_cast<int16_t>(g.visible_rows + TABLE_TOP);
    g.edit_col = EDIT_COL;
    // The callbacks are global, so each table installs its own set before drawing or editing. The
    // bounds table replaces this set.
    g_grid_callbacks = {bb_draw_task_cell, bb_task_cell_format, bb_store_task_cell, bb_task_grid_idle};
    if (!edit) {
        ck_grid_draw();
        return 1;
    }
    // The mappings hold only during this edit and are removed afterwards.
    ck_key_map_add('<', BB_LESS_EQUAL);
    ck_key_map_add('>', BB_GREATER_EQUAL);
    const int edited = ck_grid_edit();
    ck_key_map_remove('<');
    ck_key_map_remove('>');
    return ending_key_result(edited);
}

// ---- The bounds table ----

void bb_draw_bound_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    // Grid row r is variable r + 1. Column 0 is the lower bound, column 1 the upper bound and
    // column 2 the flag. The flag's letter is followed by "ak" or "ie", so T shows as "Tak" and
    // anything else as the letter then "ie".
    const int colour = ck_colour(highlight ? CK_GETREAD : CK_INPUT);
    const int r = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    const int j = row + 1;
    if (col == 2) {
        ck_print_at(c, r, colour, 1, "%.1s", bb_work.flag[j]);
        ck_print_at(c + 1, r, colour, 2, "%s", bb_work.flag[j][0] == 'T' ? "ak" : "ie");
        return;
    }
    cs_print_number_at(c, r, colour, col == 0 ? bb_work.lower[j] : bb_work.upper[j], g_real_width, g_real_decimals);
}

void bb_bound_cell_format(int, int col, int *kind, int *width) {
    if (col == 2) {
        *kind = 2;
        *width = 1;
        return;
    }
    *kind = 1;
    *width = g_real_width;
}

// The flag accepts only 'T' or 'N'; lower-case keys are mapped to these during editing. A negative
// bound is refused, and a blank keeps the cell.
int bb_store_bound_cell() {
    const int j = g_grid.cur_row + 1, col = g_grid.cur_col;
    if (col == 2) {
        const char c = g_text_buffer[0];
        if (c != 'T' && c != 'N') return 0;
        bb_work.flag[j][0] = c;
        bb_work.flag[j][1] = 0;
        return 1;
    }
    if (nothing_typed()) return 1;
    const double v = std::strtod(g_text_buffer, nullptr);
    if (v < 0.0) return 0;
    (col == 0 ? bb_work.lower[j] : bb_work.upper[j]) = v;
    return 1;
}

void bb_bound_grid_idle() { g_help_context = g_grid.cur_col == 2 ? CK_HELP_IP_INTEGER_FLAG : CK_HELP_TASK_TABLE; }

// The frame's bottom is row n + 8 for n up to 12, otherwise row 20. For n = 5, variables fill rows
// 8..12 and the bottom is row 13. The vertical bars at columns 20, 37 and 54 run from row 3 to
// that bottom. The grid has one row per variable and shows at most 12 at once.
int bb_edit_bounds_table(int edit) {
    const int n = bb_work.n;
    prog_title_bar(CS_FN_SOLVE);
    const int opis = ck_colour(CK_OPIS);
    const int bottom = n < 13 ? n + 8 : 20;
    ck_draw_box(3, 9, std::min(n, BOUNDS_ROWS) + 8, 71, 1, opis, PL_FRAME_SINGLE);
    for (int col : {20, 37, 54})
        for (int row = 3; row <= bottom; ++row) pl_set_cell(row, col, pl_cell(static_cast<unsigned char>(*"│"_mz), static_cast<unsigned char>(opis)));
    text_at(3, 9, opis, "┌──────────┬────────────────┬────────────────┬────────────────┐"_mz);
    text_at(4, 9, opis, "│  Nazwa   │     Dolne      │     Górne      │ Nałożony waru- │"_mz);
    text_at(5, 9, opis, "│ Zmiennej │  ograniczenie  │  ograniczenie  │ nek całkowito- │"_mz);
    text_at(6, 9, opis, "│          │  dla zmiennej  │  dla zmiennej  │ liczbowości    │"_mz);
    text_at(7, 9, opis, "├──────────┼────────────────┼────────────────┼────────────────┤"_mz);
    text_at(bottom, 9, opis, "└──────────┴────────────────┴────────────────┴────────────────┘"_mz);
    ck_use_colour(CK_NORMAL);

    tk_grid_reset();
    GridState &g = g_grid;
    g.area_top = BOUNDS_TOP;
    g.area_bottom = static_cast<int16_t>(n <= BOUNDS_ROWS ? n + BOUNDS_TOP - 1 : BOUNDS_TOP + BOUNDS_ROWS - 1);
    g.area_left = BOUNDS_LEFT;
    g.area_right = BOUNDS_RIGHT;
    g.frozen_right = 2;
    g.show_labels = 1;
    g.label_col = BOUNDS_LABEL_COL;
    g.label_width = 5;
    g.row_count = static_cast<int16_t>(n);
    g.col_count = 3;
    tk_grid_layout();
    if (g.visible_cols >= 2) {
        g_grid_col_pos[g.visible_cols - 2] = UPPER_COL;
        g_grid_col_pos[g.visible_cols - 1] = FLAG_COL;
    }
    for (int r = 0; r < n; ++r) std::snprintf(g_grid_row_labels[r], CK_GRID_LABEL_SIZE, "x(%2d)", std::min(r + 1, BB_MAX_VARS));
    g_real_width = BB_BOUND_WIDTH;
    // Bounds are shown with no decimals.
    g_real_decimals = 0;
    g_grid_callbacks = {bb_draw_bound_cell, bb_bound_cell_format, bb_store_bound_cell, bb_bound_grid_idle};
    if (!edit) {
        ck_grid_draw();
        return 1;
    }
    ck_key_map_add('t', 'T');
    ck_key_map_add('n', 'N');
    const int edited = ck_grid_edit();
    ck_key_map_remove(0);
    return ending_key_result(edited);
}

// ---- Commands ----

void prog_show_task(int code) {
    bb_draw_task_frame(1, code);
    bb_edit_task_header(0);
    bb_edit_constraint_grid(0);
}

// The counts are zeroed and the sense set to maximise before the header is asked for. Once the
// header is accepted, the entered and solved flags are cleared before the tables. A cancel at
// either table therefore leaves no entered task. Only after both tables is bb_sync_task(0) called
// and the task marked entered.
int bb_new_task() {
    bb_draw_task_frame(0, CS_FN_ENTRY);
    bb_work.n = bb_work.m = 0;
    bb_work.c[0] = 1.0;
    bb_draw_task_frame(0, CS_FN_ENTRY);
    if (!bb_edit_task_header(1)) return 0;

    g_task_entered = 0;
    g_task_solved = 0;
    cs_new_task_name();
    bb_default_task();
    bb_sync_task(1);

    bb_draw_task_frame(1, CS_FN_ENTRY);
    bb_edit_task_header(0);
    if (!bb_edit_constraint_grid(1)) return 0;
    if (!bb_edit_bounds_table(1)) return 0;
    bb_sync_task(0);
    g_task_entered = 1;
    g_task_solved = 0;
    return 1;
}

// Starts from a cleared work task filled by bb_sync_task(1). A cancel at any step returns 0 before
// bb_sync_task(0). Success clears only the solved flag.
int bb_edit_task() {
    bb_clear_work_task();
    bb_sync_task(1);
    prog_show_task(CS_FN_EDIT);
    if (!bb_edit_task_header(1)) return 0;
    bb_draw_task_frame(1, CS_FN_EDIT);
    bb_edit_task_header(0);
    if (!bb_edit_constraint_grid(1)) return 0;
    if (!bb_edit_bounds_table(1)) return 0;
    bb_sync_task(0);
    g_task_solved = 0;
    return 1;
}
