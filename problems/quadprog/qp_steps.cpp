// The screens of the conversational and automatic modes: the student
// formulates the substitute problem and takes every decision of the
// simplex iterations, or watches the program take them; and the result
// screens, which every mode shows.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qp_screen.h"
#include "quadprog.h"
#include "textshell.h"
#include "tk_help.h"
#include "tk_real_cell.h"

using namespace qp_screen;

namespace {

constexpr double NO_REFERENCE = HUGE_VAL;
// The step screens hold at most QP_STEP_MAX constraints and variables.
constexpr int STEP_ROWS = 2 * QP_STEP_MAX;
constexpr int STEP_COLUMNS = 3 * STEP_ROWS;
// Index and value tables show one column of variables up to this many.
constexpr int ONE_COLUMN_MAX = 15;

const char *const WRONG = "Twoja odpowiedź nie jest poprawna"_mz;

bool conversational() { return g_solve_mode == TS_MODE_CONVERSATIONAL; }
bool final_mode() { return g_solve_mode >= TS_MODE_FINAL; }

struct Number {
    char text[TK_TEXT_BUFFER_SIZE];
};
Number number(double value, int width = 13) {
    tk_format_real(value, width, 4, NO_REFERENCE);
    Number n;
    std::snprintf(n.text, sizeof n.text, "%s", g_text_buffer);
    return n;
}

// The pick lists of the steps: framed, in the table slot, the current item
// in the input slot, barred columns in the spare one.
QpPickOptions with_step_colours(QpPickOptions list) {
    list.normal = PAL_TABLE;
    list.highlight = PAL_INPUT;
    list.disabled = PAL_SPARE;
    return list;
}

void line_of(int row, int col, int length, int slot) {
    for (int i = 0; i < length; ++i) cell(row, col + i, H, slot);
}

// Every step screen starts from a clean screen under the shell's header.
void new_screen(const char *title) {
    tk_status("");
    ts_header("Rozwiązywanie zadania"_mz);
    text(2, 0, PAL_TITLE, title);
}

void iteration_screen() {
    char title[20];
    std::snprintf(title, sizeof title, "  Iteracja %3d  ", g_qp_work.iteration);
    new_screen(title);
}

// Esc in a step: the solve-mode menu. 1 when the student goes on (the step
// is shown again in the mode chosen), 0 when the solve is given up.
int step_escape() {
    tk_status("");
    return ts_solve_mode_menu();
}

// Waits after an automatic screen; Esc there opens the solve-mode menu too.
enum Answer { ANSWERED, ESCAPED };
Answer automatic_wait(const char *status) {
    if (status) tk_status(status);
    const int key = tk_wait_confirm();
    tk_status("");
    return key == tk_key::ESC ? ESCAPED : ANSWERED;
}

// A yes/no question in a box on rows 22 to 24. Conversational: the student
// answers, a wrong answer is only reported. Automatic: the right answer is
// shown and the program waits.
struct Question {
    int left, right;
    int text_col;
    const char *text;
    int yes_col, no_col;
};
Answer ask(const Question &q, bool yes_is_right) {
    PlCell saved[3 * PL_COLS];
    pl_save_rect(22, 0, 24, PL_COLS - 1, saved);
    box(22, q.left, 24, q.right, PAL_FRAME);
    text(23, q.text_col, PAL_FRAME, q.text);
    Answer answer = ANSWERED;
    if (conversational()) {
        g_help_context = TK_HELP_QP_WOLFE_STEP;
        tk_menu_add(23, q.yes_col, " Tak ");
        tk_menu_add(23, q.no_col, " Nie ");
        const int choice = tk_menu_run(1);
        if (choice == 0) answer = ESCAPED;
        else if ((choice == 1) != yes_is_right) {
            // The message takes the same rows: the question goes first, so
            // that no piece of its box stays beside the message's.
            pl_restore_rect(22, 0, 24, PL_COLS - 1, saved);
            tk_message(WRONG);
        }
    } else {
        text(23, q.yes_col, yes_is_right ? PAL_INPUT : PAL_FRAME, " Tak ");
        text(23, q.no_col, yes_is_right ? PAL_FRAME : PAL_INPUT, " Nie ");
        answer = automatic_wait(nullptr);
    }
    pl_restore_rect(22, 0, 24, PL_COLS - 1, saved);
    pl_set_attr(attr(PAL_NORMAL));
    return answer;
}

bool is_basic(int column) { return qp_basic_row(column) >= 0; }

// ------------------------------------------------- variables in one or two columns

// The boxes of optimality indices and of the substitute solution list the
// variables in one column, or in two when there are many.
struct VariableTable {
    int columns;  // 1 or 2
    int half;     // rows used
    int name_col[2];
};
VariableTable variable_table(const char *header, const char *double_header) {
    const int count = g_qp_sub->column_count;
    VariableTable t{};
    if (count <= ONE_COLUMN_MAX) {
        t.columns = 1;
        t.half = count;
        t.name_col[0] = t.name_col[1] = 25;
        box(3, 20, count + 6, 59, PAL_TABLE);
        text(4, 22, PAL_TABLE, header);
        line_of(5, 22, 36, PAL_TABLE);
    } else {
        t.columns = 2;
        t.half = (count + 1) / 2;
        t.name_col[0] = 6;
        t.name_col[1] = 44;
        box(3, 1, t.half + 6, 78, PAL_TABLE);
        text(4, 3, PAL_TABLE, double_header);
        line_of(5, 3, 74, PAL_TABLE);
    }
    return t;
}
void variable_place(const VariableTable &t, int j, int *row, int *col) {
    const int second = j >= t.half ? 1 : 0;
    *row = 6 + j - second * t.half;
    *col = t.name_col[second];
}

// The optimality indices; barred columns in the spare colour, `chosen`
// highlighted.
void draw_indices(int chosen) {
    iteration_screen();
    const QpSubstitute &s = *g_qp_sub;
    const VariableTable t =
        variable_table("  Zmienna    Wskaźnik optymalności  "_mz,
                       "  Zmienna    Wskaźnik optymalności      Zmienna    Wskaźnik optymalności  "_mz);
    for (int j = 0; j < s.column_count; ++j) {
        int row, col;
        variable_place(t, j, &row, &col);
        const int slot = j == chosen ? PAL_INPUT : g_qp_work.allowed[j] ? PAL_TABLE : PAL_SPARE;
        textf(row, col - 1, slot, is_basic(j) ? " %5s *       %13s " : " %5s         %13s ", s.names[j],
              number(s.index[j]).text);
    }
}

// The ratio test of the entering column; `chosen` row highlighted.
void draw_ratios(int chosen) {
    iteration_screen();
    const QpSubstitute &s = *g_qp_sub;
    const int j = g_qp_work.entering;
    box(3, 7, s.row_count + 8, 72, PAL_TABLE);
    text(4, 9, PAL_TABLE, " Zmienna       Wektor       Kolumna macierzy       Wektor     ");
    text(5, 9, PAL_TABLE, " bazowa        wyrazów       współczynników       ilorazów    "_mz);
    textf(6, 9, PAL_TABLE, "               wolnych     dla zmiennej %5s                 ", s.names[j]);
    line_of(7, 9, 62, PAL_TABLE);
    for (int r = 0; r < s.row_count; ++r) {
        const int slot = r == chosen ? PAL_INPUT : PAL_TABLE;
        const int row = 8 + r;
        if (r == chosen) pl_fill(row, 9, row, 70, ' ', attr(slot));
        text(row, 11, slot, s.names[s.basis[r]]);
        text(row, 20, slot, number(s.tableau[r][s.column_count]).text);
        text(row, 38, slot, number(s.tableau[r][j]).text);
        text(row, 56, slot, qp_entry_positive(r, j) ? number(qp_ratio(r, j)).text : "     -       ");
    }
}

// ------------------------------------------------------ substitute problem

// What the student has typed of the substitute problem.
double student_matrix[STEP_ROWS][STEP_COLUMNS + 1];
double student_cost[STEP_COLUMNS];
int16_t student_rows;                // the number of constraints given
int16_t student_counts[QP_GROUPS];  // the group counts given
// How far the student got: 0 the number of constraints, 1..6 the group
// counts, 7 the table, 8 + i the basic variable of row i.
int progress;
constexpr int TABLE_STAGE = 1 + QP_GROUPS;
constexpr int BASIS_STAGE = TABLE_STAGE + 1;

// The grid's table column shown in each column slot, noted while the cost
// row is drawn, just before the headings: the kit holds fewer heading
// texts than this table has columns, so its headings are written here.
int16_t slot_column[TK_GRID_SLOTS];
GridOutput kit_output;

void substitute_heading(int row, int col, int ink, const char *s) {
    if (row == g_grid.heading_row) {
        const int offset = std::max(0, (g_real_width - g_grid.heading_width) / 2);
        for (int slot = 0; slot < g_grid.visible_cols && slot < TK_GRID_SLOTS; ++slot) {
            const int c = slot_column[slot];
            if (g_grid_col_pos[slot] + offset == col && c >= 0 && c < g_qp_sub->column_count) {
                char heading[QP_NAME_SIZE + 1];
                std::snprintf(heading, sizeof heading, "%5s", g_qp_sub->names[c]);
                kit_output.text(row, col, ink, heading);
                return;
            }
        }
    }
    kit_output.text(row, col, ink, s);
}

// The right-hand side's column: at column 67 while its numbers fit there,
// further left once typing has widened the common format, so that a cell
// of any width still ends inside the box with a blank before its edge (up
// to 12 places; 13 fill the section from its left edge at 63 to the box's).
constexpr int RHS_COL = 67;
constexpr int TABLE_RIGHT = 77;
constexpr int RHS_SECTION_LEFT = 63;
int rhs_col() { return std::max(RHS_SECTION_LEFT + 1, std::min(RHS_COL, TABLE_RIGHT - 1 - g_real_width)); }
// The common width the right-hand side's column was last placed for.
int16_t rhs_width;

// After a widening the kit has cleared 13 places from the old column,
// past the box's edge: the column moves to its new place and the box's
// right part over the constraint rows is drawn again.
void place_rhs_column() {
    rhs_width = g_real_width;
    if (g_grid.visible_cols <= 0) return;
    g_grid_col_pos[g_grid.visible_cols - 1] = static_cast<int16_t>(rhs_col());
    for (int row = g_grid.area_top; row <= g_grid.area_bottom; ++row) {
        pl_fill(row, 64, row, TABLE_RIGHT - 1, ' ', attr(PAL_TABLE));
        cell(row, TABLE_RIGHT, V, PAL_TABLE);
        pl_fill(row, TABLE_RIGHT + 1, row, PL_COLS - 1, ' ', attr(PAL_NORMAL));
    }
}

void draw_student_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    // Every widening ends in a redraw of the whole grid, which starts here.
    if (g_real_width != rhs_width) place_rhs_column();
    if (row == 0 && col_slot >= 0 && col_slot < TK_GRID_SLOTS) slot_column[col_slot] = static_cast<int16_t>(col);
    const double value = row == 0 ? student_cost[col] : student_matrix[row - 1][col];
    const int r = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    tk_print_field(r, c, g_palette[highlight ? PAL_ACTIVE : PAL_INPUT], g_real_width, "%*.*f", g_real_width,
                   g_real_decimals, value);
    if (highlight) pl_cursor_set(r, c);
}

int store_student_cell() {
    if (g_text_buffer[0] == ' ') return 1;
    const double value = std::strtod(g_text_buffer, nullptr);
    const int row = g_grid.cur_row, col = g_grid.cur_col;
    if (row == 0) {
        if (col < STEP_COLUMNS) student_cost[col] = value;
    } else if (row - 1 < STEP_ROWS && col <= STEP_COLUMNS) {
        student_matrix[row - 1][col] = value;
    }
    return 1;
}

void substitute_idle() { g_help_context = TK_HELP_QP_SUBSTITUTE_TABLE; }

// Typing in this table widens the common format in which the reports of
// the solve show the task: the task's numbers must stay whole in it, and
// so must what the student has typed into the other cells.
int substitute_decimals() {
    const int row = g_grid.cur_row, col = g_grid.cur_col;
    int most = qp_task_decimals(*g_qp_committed, nullptr);
    for (int j = 0; j < STEP_COLUMNS; ++j)
        if (row != 0 || col != j) most = std::max(most, tk_real_decimals(student_cost[j]));
    for (int r = 0; r < STEP_ROWS; ++r)
        for (int j = 0; j <= STEP_COLUMNS; ++j)
            if (row != r + 1 || col != j) most = std::max(most, tk_real_decimals(student_matrix[r][j]));
    return most;
}

void set_row_label(int row, bool with_basis) {
    if (row + 1 >= g_grid_row_label_count) return;
    char label[32];
    if (with_basis) std::snprintf(label, sizeof label, "%2d. %5s", row + 1, g_qp_sub->names[g_qp_sub->basis[row]]);
    else std::snprintf(label, sizeof label, "%2d.      ", row + 1);
    std::snprintf(g_grid_row_labels[row + 1], TK_ROW_LABEL_SIZE, "%.16s", label);
}

void setup_substitute_grid() {
    const QpSubstitute &s = *g_qp_sub;
    tk_grid_reset();
    g_grid.frozen_top = 1;
    g_grid.frozen_right = 1;
    g_grid.row_count = static_cast<int16_t>(s.row_count + 1);
    g_grid.col_count = static_cast<int16_t>(s.column_count + 1);
    g_grid.area_top = 11;
    g_grid.area_bottom = static_cast<int16_t>(10 + s.row_count);
    g_grid.area_left = 18;
    g_grid.area_right = 61;
    g_grid.show_headings = 1;
    g_grid.heading_width = 5;
    g_grid.heading_row = 9;
    g_grid.show_labels = 1;
    g_grid.label_width = 9;
    g_grid.label_col = 6;
    for (int c = 0; c < s.column_count && c < TK_GRID_HEADINGS; ++c)
        std::snprintf(g_grid_headings[c], TK_GRID_HEADING_SIZE, "%5s", s.names[c]);
    tk_grid_layout();
    g_grid_row_pos[0] = 7;
    if (g_grid.visible_cols > 0) g_grid_col_pos[g_grid.visible_cols - 1] = static_cast<int16_t>(rhs_col());
    rhs_width = g_real_width;
    for (int16_t &c : slot_column) c = -1;
    g_grid_callbacks = {draw_student_cell, qp_real_cell_format, store_student_cell, substitute_idle};
    g_grid_task_decimals = substitute_decimals;
}

// Runs one of the kit's grid dialogues with the headings of this table.
template <typename F>
auto with_headings(F dialogue) {
    kit_output = g_grid_output;
    g_grid_output.text = substitute_heading;
    auto result = dialogue();
    g_grid_output = kit_output;
    return result;
}

void draw_substitute_screen() {
    const QpSubstitute &s = *g_qp_sub;
    new_screen("  Formułowanie zadania zastępczego  "_mz);
    box(3, 2, 6, 77, PAL_TABLE);
    text(4, 5, PAL_TABLE, "Ilość ograniczeń"_mz);
    text(4, 34, PAL_TABLE, "Typ zmiennej");
    static const char *const letters[QP_GROUPS] = {"x", "x'", "y", "y'", "v", "w"};
    for (int g = 0; g < QP_GROUPS; ++g) text(4, 54 + 4 * g, PAL_TABLE, letters[g]);
    text(5, 34, PAL_TABLE, "Ilość zmiennych"_mz);
    if (progress > 0) textf(5, 12, PAL_TITLE, "%2d", student_rows);
    for (int g = 0; g < QP_GROUPS && g < progress - 1; ++g) textf(5, 54 + 4 * g, PAL_TITLE, "%1d", student_counts[g]);
    if (progress < TABLE_STAGE) return;

    // The table: cost row, headings, one line per constraint.
    const int rows = s.row_count;
    rule(6, 2, 77, TEE_RIGHT, TEE_LEFT, PAL_TABLE);
    cell(6, 16, TEE_DOWN, PAL_TABLE);
    cell(6, 63, TEE_DOWN, PAL_TABLE);
    for (int row = 7; row <= 10 + rows; ++row) {
        if (row == 8 || row == 10) {
            rule(row, 2, 77, TEE_RIGHT, TEE_LEFT, PAL_TABLE);
            cell(row, 16, CROSS, PAL_TABLE);
            cell(row, 63, CROSS, PAL_TABLE);
        } else {
            bordered(row, 2, 77, PAL_TABLE);
            cell(row, 16, V, PAL_TABLE);
            cell(row, 63, V, PAL_TABLE);
        }
    }
    rule(11 + rows, 2, 77, BOTTOM_LEFT, BOTTOM_RIGHT, PAL_TABLE);
    cell(11 + rows, 16, TEE_UP, PAL_TABLE);
    cell(11 + rows, 63, TEE_UP, PAL_TABLE);
    text(7, 4, PAL_TABLE, "Wsp.f.celu");
    text(9, 4, PAL_TABLE, "Zm.bazowa");
    text(7, 68, PAL_TABLE, "Wyraz");
    text(9, 68, PAL_TABLE, "wolny");
    for (int r = 0; r < rows; ++r) set_row_label(r, progress > BASIS_STAGE + r);
    setup_substitute_grid();
    with_headings([] {
        tk_grid_draw();
        return 0;
    });
}

bool student_table_right() {
    const QpSubstitute &s = *g_qp_sub;
    for (int j = 0; j < s.column_count; ++j)
        if (student_cost[j] != s.cost[j]) return false;
    for (int r = 0; r < s.row_count; ++r)
        for (int j = 0; j <= s.column_count; ++j)
            if (student_matrix[r][j] != s.tableau[r][j]) return false;
    return true;
}

void fill_student_answers() {
    const QpSubstitute &s = *g_qp_sub;
    student_rows = s.row_count;
    std::copy(s.group_counts, s.group_counts + QP_GROUPS, student_counts);
    for (int j = 0; j < s.column_count; ++j) student_cost[j] = s.cost[j];
    for (int r = 0; r < s.row_count; ++r)
        for (int j = 0; j <= s.column_count; ++j) student_matrix[r][j] = s.tableau[r][j];
    progress = BASIS_STAGE + s.row_count;
}

// One integer answer in a field of the box; wrong answers are refused
// until the right one is given.
Answer ask_count(int16_t *value, int col, int width, int max, int right) {
    for (;;) {
        tk_status("Wprowadź zadanie zastępcze"_mz);
        g_help_context = TK_HELP_QP_SUBSTITUTE_SIZE;
        tk_input_int(value, 5, col, width, 1, 0, max, g_palette[PAL_ACTIVE]);
        tk_status("");
        if (g_last_key == tk_key::ESC) return ESCAPED;
        if (*value == right) {
            textf(5, col, PAL_TITLE, "%*d", width, *value);
            return ANSWERED;
        }
        tk_message(WRONG);
    }
}

// The conversational formulation from where the student is.
Answer formulate() {
    const QpSubstitute &s = *g_qp_sub;
    if (progress == 0) {
        if (ask_count(&student_rows, 12, 2, 99, s.row_count) == ESCAPED) return ESCAPED;
        progress = 1;
    }
    while (progress < TABLE_STAGE) {
        const int g = progress - 1;
        if (ask_count(&student_counts[g], 54 + 4 * g, 1, 9, s.group_counts[g]) == ESCAPED) return ESCAPED;
        ++progress;
    }
    if (progress == TABLE_STAGE) {
        draw_substitute_screen();
        for (;;) {
            tk_status("Wprowadź zadanie zastępcze"_mz);
            const int ended = with_headings([] { return tk_grid_edit(); });
            tk_status("");
            if (!ended) return ESCAPED;
            if (student_table_right()) break;
            tk_message("Twoja odpowiedź nie jest poprawna !"_mz);
        }
        progress = BASIS_STAGE;
    }
    while (progress < BASIS_STAGE + s.row_count) {
        const int row = progress - BASIS_STAGE;
        char status[PL_COLS];
        MZ_SNPRINTF(status, sizeof status, "Podaj zmienną bazową dla ograniczenia nr %2d", row + 1);
        tk_status(status);
        g_help_context = TK_HELP_QP_WOLFE_STEP;
        const int column = with_headings([] { return tk_grid_browse_columns(); });
        tk_status("");
        if (column < 0) return ESCAPED;
        if (column != s.basis[row]) {
            tk_message(WRONG);
            continue;
        }
        set_row_label(row, true);
        ++progress;
    }
    with_headings([] {
        tk_grid_draw();
        return 0;
    });
    return tk_wait_confirm() == tk_key::ESC ? ESCAPED : ANSWERED;
}

Answer show_substitute() {
    fill_student_answers();
    draw_substitute_screen();
    tk_status("Wprowadź zadanie zastępcze"_mz);
    g_help_context = TK_HELP_QP_SUBSTITUTE_VIEW;
    with_headings([] { return tk_grid_browse(); });
    tk_status("");
    g_help_context = TK_HELP_AUTOMATIC;
    return g_last_key == tk_key::ESC ? ESCAPED : ANSWERED;
}

}  // namespace

// ------------------------------------------------------------ the steps

int qp_enter_substitute() {
    // Larger tasks are solved finally; their tables would not fit here.
    if (final_mode() || g_qp_sub->row_count > STEP_ROWS) return 1;
    std::memset(student_matrix, 0, sizeof student_matrix);
    std::memset(student_cost, 0, sizeof student_cost);
    student_rows = 0;
    for (int16_t &c : student_counts) c = 0;
    progress = 0;
    tk_hotkey_set(tk_key::F2, qp_show_initial_task);
    for (;;) {
        if (final_mode()) return 1;
        Answer answer;
        if (conversational()) {
            draw_substitute_screen();
            answer = formulate();
        } else {
            answer = show_substitute();
        }
        if (answer == ANSWERED) return 1;
        if (!step_escape()) return 0;
    }
}

int qp_ask_optimal() {
    const double min_index = qp_min_index();
    static const Question question = {15, 63, 18, "Czy rozwiązanie jest optymalne ?"_mz, 51, 56};
    for (;;) {
        if (final_mode()) return 1;
        draw_indices(-1);
        if (ask(question, min_index >= 0) == ANSWERED) return 1;
        if (!step_escape()) return 0;
    }
}

int qp_choose_entering() {
    QpWork &w = g_qp_work;
    const QpSubstitute &s = *g_qp_sub;
    w.entering = static_cast<int16_t>(qp_lowest_entering());
    const char *status = "Wybierz zmienną wprowadzaną do bazy"_mz;
    for (;;) {
        if (final_mode()) return 1;
        if (!conversational()) {
            draw_indices(w.entering);
            if (automatic_wait(status) == ANSWERED) return 1;
            if (!step_escape()) return 0;
            continue;
        }
        draw_indices(-1);
        PickItems items;
        for (int j = 0; j < s.column_count; ++j)
            items.add("%s%5s%s%13s", w.allowed[j] ? "" : "~", s.names[j], is_basic(j) ? " *       " : "         ",
                      number(s.index[j]).text);
        const bool two = s.column_count > ONE_COLUMN_MAX;
        tk_status(status);
        g_help_context = TK_HELP_QP_WOLFE_STEP;
        QpPickOptions list;
        list.top = 6;
        list.left[0] = two ? 5 : 24;
        list.left[1] = 43;
        list.two_columns = two;
        const int choice = qp_pick_list(items.text, with_step_colours(list));
        tk_status("");
        if (choice == 0) {
            if (!step_escape()) return 0;
            continue;
        }
        const int j = choice - 1;
        if (!qp_ties_minimum(j)) {
            tk_message(WRONG);
            continue;
        }
        w.entering = static_cast<int16_t>(j);
        return 1;
    }
}

int qp_ask_entry_valid() {
    QpWork &w = g_qp_work;
    w.entering_candidate = static_cast<int16_t>(std::max(0, qp_candidate_place(w.entering)));
    const bool may_enter = w.candidate_rows[w.entering_candidate] > 0;
    static const Question question = {15, 62, 18, "Czy twój wybór był prawidłowy ?"_mz, 50, 55};
    for (;;) {
        if (final_mode()) return 1;
        draw_ratios(-1);
        if (ask(question, may_enter) == ANSWERED) return 1;
        if (!step_escape()) return 0;
    }
}

int qp_choose_leaving() {
    QpWork &w = g_qp_work;
    const QpSubstitute &s = *g_qp_sub;
    const int k = w.entering_candidate;
    w.leaving = w.leaving_rows[k][0];
    const char *status = "Wybierz zmienną usuwaną z bazy"_mz;
    for (;;) {
        if (final_mode()) return 1;
        if (!conversational()) {
            draw_ratios(w.leaving);
            if (automatic_wait(status) == ANSWERED) return 1;
            if (!step_escape()) return 0;
            continue;
        }
        draw_ratios(-1);
        PickItems items;
        const int j = w.entering;
        for (int r = 0; r < s.row_count; ++r) {
            const bool positive = qp_entry_positive(r, j);
            items.add("%5s    %s     %s     %s", s.names[s.basis[r]], number(s.tableau[r][s.column_count]).text,
                      number(s.tableau[r][j]).text, positive ? number(qp_ratio(r, j)).text : "      -      ");
        }
        tk_status(status);
        g_help_context = TK_HELP_QP_WOLFE_STEP;
        QpPickOptions list;
        list.top = 8;
        list.left[0] = 10;
        const int choice = qp_pick_list(items.text, with_step_colours(list));
        tk_status("");
        if (choice == 0) {
            if (!step_escape()) return 0;
            continue;
        }
        const int row = choice - 1;
        bool allowed = false;
        for (int i = 0; i < w.candidate_rows[k]; ++i)
            if (w.leaving_rows[k][i] == row) allowed = true;
        if (!allowed) {
            tk_message(WRONG);
            continue;
        }
        w.leaving = static_cast<int16_t>(row);
        return 1;
    }
}

namespace {

void draw_substitute_solution() {
    new_screen("  Rozwiązanie zadania zastępczego  "_mz);
    const QpSubstitute &s = *g_qp_sub;
    const VariableTable t =
        variable_table("  Zmienna       Wartość zmiennej    "_mz,
                       "  Zmienna       Wartość zmiennej         Zmienna      Wartość zmiennej    "_mz);
    for (int j = 0; j < s.column_count; ++j) {
        int row, col;
        variable_place(t, j, &row, &col);
        const int r = qp_basic_row(j);
        text(row, col, PAL_TABLE, s.names[j]);
        if (r >= 0) text(row, col + 6, PAL_TABLE, "*");
        text(row, col + 14, PAL_TABLE, number(r >= 0 ? s.tableau[r][s.column_count] : 0.0).text);
    }
}

void show_optimal() {
    const QpTask &t = *g_qp_committed;
    const QpWork &w = g_qp_work;
    const int n = t.variable_count;
    const int k = std::min(n, 13);
    new_screen("  Rozwiązanie optymalne  "_mz);
    box(3, 17, k + 8, 62, PAL_TABLE);
    rule(5, 17, 62, TEE_RIGHT, TEE_LEFT, PAL_TABLE);
    rule(k + 6, 17, 62, TEE_RIGHT, TEE_LEFT, PAL_TABLE);
    text(4, 24, PAL_TABLE, "Zmienna         Wartość zmiennej"_mz);
    text(k + 7, 21, PAL_TABLE, "Wartość funkcji celu:"_mz);
    text(k + 7, 43, PAL_TABLE, number(w.objective, 16).text);
    char line[2 * TK_TEXT_BUFFER_SIZE];
    auto variable_line = [&](int j) {
        std::snprintf(line, sizeof line, "      %5s            %13s", g_qp_sub->names[j], number(w.solution[j]).text);
        return line;
    };
    if (n <= 13) {
        for (int j = 0; j < n; ++j) text(6 + j, 18, PAL_TABLE, variable_line(j));
        g_help_context = TK_HELP_RESULT_TABLE;
        tk_wait_confirm();
        g_help_context = TK_HELP_NONE;
        return;
    }
    for (int j = 0; j < n; ++j) tk_menu_add(0, 0, variable_line(j));
    const uint16_t frame = g_palette[PAL_FRAME];
    g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
    g_help_context = TK_HELP_RESULT_LIST;
    tk_list_box(5, 17, k + 6, 62, 1, 0, 1, TK_JOIN_TOP | TK_JOIN_BOTTOM);
    g_palette[PAL_FRAME] = frame;
}

void show_not_found(const char *message) {
    ts_clear_from(22, 0);
    tk_status(message);
    g_help_context = TK_HELP_NONE;
    tk_wait_confirm();
    tk_status("");
}

}  // namespace

int qp_show_results() {
    const QpWork &w = g_qp_work;
    const bool found = w.outcome == QP_SOLVED;
    static const Question question = {1, 78, 4, "Czy istnieje rozwiązanie zadania programowania kwadratowego ?"_mz, 66,
                                      71};
    while (!final_mode()) {
        draw_substitute_solution();
        if (ask(question, found) == ANSWERED) break;
        if (!step_escape()) return 0;
    }
    tk_status("");
    switch (w.outcome) {
    case QP_SOLVED: show_optimal(); break;
    case QP_INFEASIBLE:
        if (final_mode()) show_not_found("Zadanie jest sprzeczne");
        break;
    case QP_NOT_FOUND: show_not_found("Metoda nie znalazła rozwiązania zadania"_mz); break;
    case QP_LIMIT_REACHED: {
        char message[PL_COLS];
        MZ_SNPRINTF(message, sizeof message, "Metoda nie znalazła rozwiązania w %d iteracjach",
                    g_qp_iteration_limit);
        show_not_found(message);
        break;
    }
    case QP_NUMERIC_FAILURE: show_not_found("Błąd numeryczny przy rozwiązywaniu zadania"_mz); break;
    default: break;
    }
    return 1;
}
