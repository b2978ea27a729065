// Entry of a task: the frame, the header (kind, stages, states on every
// boundary) and the decision table, and the shell's new and edit hooks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dpt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

// Single-line box-drawing characters, given by their byte in the screen's character set. The
// trailing glyphs show which is which.
constexpr unsigned char LINE_V = 179;    // │
constexpr unsigned char LINE_H = 196;    // ─
constexpr unsigned char TOP_LEFT = 218;  // ┌
constexpr unsigned char TOP_RIGHT = 191;
constexpr unsigned char BOTTOM_LEFT = 192;
constexpr unsigned char BOTTOM_RIGHT = 217;
constexpr unsigned char TEE_RIGHT = 195;  // ├
constexpr unsigned char TEE_LEFT = 180;   // ┤

// The header of the entry screen.
constexpr int KIND_ROW = 3, KIND_MAX_COL = 33, KIND_MIN_COL = 49;
constexpr int STAGES_ROW = 5, STAGES_COL = 50;
// The count for boundary k is drawn at COUNTS_COL + COUNT_PITCH * k. For example, boundary 2 is
// drawn at column 24.
constexpr int STAGE_NUMBERS_ROW = 7, COUNTS_ROW = 8, COUNTS_COL = 18, COUNT_PITCH = 3;
constexpr int FINAL_COUNT_ROW = 10, FINAL_COUNT_COL = 18;

// Decision table: four rows at most on screen, the value typed on row 20.
constexpr int GRID_TOP = 15, GRID_ROWS = 4;
// The start and end state columns are placed by hand at START_COL and END_COL. The grid's own area
// is only the 13-column value cell from column 56.
constexpr int START_COL = 36, END_COL = 48, VALUE_COL = 56, VALUE_CELL = 13;
constexpr int LABEL_COL = 13, LABEL_WIDTH = 13;
constexpr int VALUE_EDIT_ROW = 20, VALUE_EDIT_COL = 33;
// State numbers are entered and shown in three digits.
constexpr int STATE_DIGITS = 3;


// Keeps only the low byte of a palette entry, the screen attribute.
unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

// Draws a full-width horizontal rule with the given end pieces.
void edge(int row, unsigned char left, unsigned char right) {
    const unsigned char a = attr(PAL_TABLE);
    pl_fill(row, 0, row, PL_COLS - 1, LINE_H, a);
    pl_set_cell(row, 0, pl_cell(left, a));
    pl_set_cell(row, PL_COLS - 1, pl_cell(right, a));
}

void bordered(int row) {
    const unsigned char a = attr(PAL_TABLE);
    pl_fill(row, 0, row, PL_COLS - 1, ' ', a);
    pl_set_cell(row, 0, pl_cell(LINE_V, a));
    pl_set_cell(row, PL_COLS - 1, pl_cell(LINE_V, a));
}

// Restores the normal attribute afterwards, so later output is not drawn in the slot's colours.
void print_in(int slot, int row, int col, const char *text) {
    pl_set_attr(attr(slot));
    tk_print_at(row, col, text);
    pl_set_attr(attr(PAL_NORMAL));
}

int16_t *counts() { return g_dpt_task.states_per_boundary; }
// Clamped, so a stray stage_count can never index past the per-boundary arrays.
int stages() { return std::clamp<int>(g_dpt_task.stage_count, 0, DPT_MAX_STAGES); }

// Clamps before narrowing, so "70000" becomes 32767 instead of wrapping. Text that is not a number
// parses as 0.
int16_t to_int16(const char *text) {
    return static_cast<int16_t>(std::clamp(std::strtol(text, nullptr, 10), -32768L, 32767L));
}

// ---- the counts of the boundaries 0..N-1: a grid of one row ----

void count_draw(int, int col, int row_slot, int col_slot, int highlight) {
    // col is the boundary index. The highlighted cell is drawn in the active colours and gets the
    // cursor.
    const int row = g_grid_row_pos[row_slot], c = g_grid_col_pos[col_slot];
    tk_print_field(row, c, highlight ? g_palette[PAL_ACTIVE] : g_palette[PAL_INPUT], 2, "%2d", counts()[col]);
    if (highlight) pl_cursor_set(row, c);
}

void count_format(int, int, int *kind, int *width) {
    *kind = 1;
    *width = 2;
    // Counts are typed where they are shown, with no separate edit position. This differs from the
    // decision values, which get a fixed edit row and column.
    g_grid.edit_row = -1;
    g_grid.edit_col = -1;
}

int count_store() {
    // A buffer that starts with a space leaves the count as it was. The stored count is accepted
    // only when it lies in 1..DPT_MAX_BOUNDARY_STATES, so a 0 keeps the cursor on the cell.
    int16_t &s = counts()[std::clamp<int>(g_grid.cur_col, 0, DPT_MAX_STAGES)];
    if (g_text_buffer[0] != ' ') s = to_int16(g_text_buffer);
    return s >= 1 && s <= DPT_MAX_BOUNDARY_STATES;
}

void count_idle() { g_help_context = TK_HELP_DP_STATE_COUNTS; }

// Edits the counts of boundaries 0..N-1 as one row of N cells; the final boundary is asked for
// separately. The shared real width and decimals are set to 2 and 0 for the editor and restored on
// every return. With N = 3, the area runs from column 18 to 29.
int edit_counts() {
    const int16_t width = g_real_width, decimals = g_real_decimals;
    g_real_width = 2;
    g_real_decimals = 0;
    tk_grid_reset();
    g_grid.area_top = g_grid.area_bottom = COUNTS_ROW;
    g_grid.area_left = COUNTS_COL;
    g_grid.area_right = static_cast<int16_t>(COUNT_PITCH * stages() + COUNTS_COL + 2);
    g_grid.row_count = 1;
    g_grid.col_count = static_cast<int16_t>(stages());
    tk_grid_layout();
    g_grid_callbacks = {count_draw, count_format, count_store, count_idle};
    const int result = tk_grid_edit();
    g_real_width = width;
    g_real_decimals = decimals;
    return result;
}

// Boundaries 0..N-1 go on the counts row, and boundary N goes on its own row of final states.
void show_counts() {
    for (int k = 0; k < stages(); ++k)
        tk_print_field(COUNTS_ROW, COUNTS_COL + COUNT_PITCH * k, g_palette[PAL_INPUT], 2, "%2d", counts()[k]);
    tk_print_field(FINAL_COUNT_ROW, FINAL_COUNT_COL, g_palette[PAL_INPUT], 2, "%2d", counts()[stages()]);
}

// A changed number of stages keeps the final states final: the old last
// boundary's count moves to the new last boundary, and every boundary
// between or beyond starts empty.
void move_final_count(int old_n, int n) {
    int16_t *s = counts();
    // There is nothing to move for a task without stages yet, or when N is unchanged. With old_n =
    // 3 and n = 5, s[5] takes s[3], and s[3] and s[4] are zeroed. With old_n = 5 and n = 3, s[3]
    // takes s[5], and s[4] onward are zeroed. Boundaries below the smaller N keep their counts.
    if (old_n <= 0 || old_n == n) return;
    s[n] = s[old_n];
    s[old_n] = 0;
    // The check against n keeps the count just moved when N grew.
    for (int b = std::min(old_n, n) + 1; b <= DPT_MAX_STAGES; ++b)
        if (b != n) s[b] = 0;
}

// ---- the decision table ----

void set_label(int row) {
    // Skips rows that have no label buffer.
    if (!g_grid_row_labels || row < 0 || row >= g_grid_row_label_count || !g_grid_row_labels[row]) return;
    const DpTextTask &t = g_dpt_task;
    const int start = t.decision_start[row];
    // The stage stays in its column for four-digit row numbers too.
    char number[12];
    std::snprintf(number, sizeof number, "%3d", row + 1);
    // Only a state that can be left has a stage to show.
    if (start > 0 && start <= t.state_count && dpt_stage_of_state(start) <= t.stage_count)
        std::snprintf(g_grid_row_labels[row], TK_ROW_LABEL_SIZE, "%-11s%2d", number, dpt_stage_of_state(start));
    else
        std::snprintf(g_grid_row_labels[row], TK_ROW_LABEL_SIZE, "%-13s", number);
}

void decision_draw(int row, int col, int row_slot, int col_slot, int highlight) {
    const DpTextTask &t = g_dpt_task;
    // An empty row is always entered at its start state.
    if (highlight && col != 0 && t.decision_start[row] == 0) {
        g_grid.cur_col = 0;
        g_grid.cur_slot_col = 0;
        col = 0;
        col_slot = 0;
    }
    const int r = g_grid_row_pos[row_slot];
    int c = g_grid_col_pos[col_slot];
    const int a = highlight ? g_palette[PAL_ACTIVE] : g_palette[PAL_INPUT];
    if (col < 2) {
        tk_print_field(r, c, a, STATE_DIGITS, "%3d", col == 0 ? t.decision_start[row] : t.decision_end[row]);
    } else {
        // Centres the value in its 13-column cell. For example, a width of 7 is shifted right by
        // 3.
        c += (VALUE_CELL - g_real_width) / 2;
        tk_print_field(r, c, a, g_real_width, "%*.*f", g_real_width, g_real_decimals, t.decision_value[row]);
    }
    if (highlight) pl_cursor_set(r, c);
}

// The state columns are three-digit fields typed in place. The value column is typed on the edit
// line at row 20, column 33, in a 13-column field.
void decision_format(int, int col, int *kind, int *width) {
    if (col < 2) {
        *kind = 1;
        *width = STATE_DIGITS;
        g_grid.edit_row = -1;
        g_grid.edit_col = -1;
    } else {
        *kind = 0;
        *width = VALUE_CELL;
        g_grid.edit_row = VALUE_EDIT_ROW;
        g_grid.edit_col = VALUE_EDIT_COL;
    }
}

void cursor_to(int row, int row_slot, int col) {
    g_grid.cur_row = static_cast<int16_t>(row);
    g_grid.cur_slot_row = static_cast<int16_t>(row_slot);
    g_grid.cur_col = static_cast<int16_t>(col);
    // Both state columns are frozen, so a column's slot is its own index.
    g_grid.cur_slot_col = static_cast<int16_t>(col);  // the two state columns are frozen: slot = column
}

// After an accepted PgDn: a page that would end on an empty row leaves a
// gap of empty rows behind, so the cursor stops after the last filled row
// of the page instead. 1 lets the PgDn go on.
int page_down_allowed(int row) {
    const DpTextTask &t = g_dpt_task;
    // Example: with row 2, four visible rows and 20 rows in all, the target is 6. If row 5 has a
    // start state, the PgDn goes on. Otherwise, if row 3 is the last filled row among rows 2..5,
    // the cursor goes to row 4 in slot cur_slot_row + 2, capped at 3. The 0 returned then refuses
    // the PgDn itself.
    const int target = std::min<int>(row + g_grid.visible_rows, g_grid.row_count - 1);
    // The first test holds when the cursor is already on the last row.
    if (target - 1 < row || t.decision_start[target - 1] != 0) return 1;
    int last_filled = -1;
    for (int r = row; r <= target - 1; ++r)
        if (t.decision_start[r] != 0) last_filled = r;
    const int next = last_filled >= 0 ? last_filled + 1 : row + 1;
    const int slot = std::min<int>(g_grid.cur_slot_row + (next - row), g_grid.visible_rows - 1);
    cursor_to(next, slot, 0);
    return 0;
}

// Only PgDn has a further check; every other key leaves an accepted cell as usual.
int accepted(int row) { return g_last_key == tk_key::PGDN ? page_down_allowed(row) : 1; }

// Returns 1 to let the cursor leave the start column. A start state past the last state, or on the
// final boundary, is refused. A start that does not form a sound decision with the row's end is
// also refused, and unless the key was 0 the cursor moves to the end column so that it can be
// fixed there.
int store_start(int row) {
    DpTextTask &t = g_dpt_task;
    if (g_text_buffer[0] != ' ') t.decision_start[row] = to_int16(g_text_buffer);
    const int start = t.decision_start[row];
    const int key = g_last_key;
    set_label(row);
    if (start > 0) {
        if (start > t.state_count || dpt_stage_of_state(start) > stages()) return 0;
        if (dpt_decision_sound(start, t.decision_end[row])) return accepted(row);
        if (key != 0) cursor_to(row, g_grid.cur_slot_row, 1);
        return 0;
    }
    // No state has a number below 1.
    if (start < 0) return 0;
    // A row counts as empty only when its end state and value are also zero. A row with an end or
    // a value but no start can therefore not be left by any key.
    const bool empty = t.decision_end[row] == 0 && t.decision_value[row] == 0.0;
    switch (key) {
    case tk_key::HOME:
    case tk_key::UP:
    case tk_key::PGUP:
    case tk_key::END: return empty ? 1 : 0;
    case tk_key::ENTER:
        // Enter on an empty row ends the table, as End does.
        if (empty) g_pushed_key = tk_key::END;
        return 0;
    default: return 0;
    }
}

// An end of 0 is refused except for Left, which returns the cursor to the start column. Any other
// end must be a state number and form a sound decision. When it does not, and the key was not 0,
// the cursor goes back to the start column.
int store_end(int row) {
    DpTextTask &t = g_dpt_task;
    if (g_text_buffer[0] != ' ') t.decision_end[row] = to_int16(g_text_buffer);
    const int end = t.decision_end[row];
    if (end == 0) return g_last_key == tk_key::LEFT ? 1 : 0;
    if (end < 1 || end > t.state_count) return 0;
    if (dpt_decision_sound(t.decision_start[row], end)) return accepted(row);
    if (g_last_key != 0) cursor_to(row, g_grid.cur_slot_row, 0);
    return 0;
}

int decision_store() {
    const int row = g_grid.cur_row;
    switch (g_grid.cur_col) {
    case 0: return store_start(row);
    case 1: return store_end(row);
    default:
        // The value is parsed as a double. A buffer that starts with a space keeps the old value,
        // and there is no range check here.
        if (g_text_buffer[0] != ' ') g_dpt_task.decision_value[row] = std::strtod(g_text_buffer, nullptr);
        return accepted(row);
    }
}

void decision_idle() { g_help_context = TK_HELP_TASK_TABLE; }

// The most decimals held by the values of the other decisions: the one
// under the cursor is being typed over.
int decision_decimals() {
    const DpTextTask &t = g_dpt_task;
    int most = 0;
    // Clamped, so a stray decision_count cannot run past the value array.
    for (int p = 0; p < std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS); ++p)
        if (p != g_grid.cur_row) most = std::max(most, tk_real_decimals(t.decision_value[p]));
    return most;
}

}  // namespace

// Without the table, the box closes at row 11 under the header. With it, rows 11–20 are framed. A
// rule at row 14 sits under the column headings, and a tee rule at row 19 separates grid rows
// 15–18 from the value edit line at row 20. The bottom of the box is at row 21.
void dpt_draw_frame(int with_table, const char *subtitle) {
    ts_header(subtitle);
    edge(2, TOP_LEFT, TOP_RIGHT);
    for (int row = 3; row <= 10; ++row) bordered(row);
    print_in(PAL_TABLE, 3, 17, "Rodzaj zadania");
    print_in(PAL_TABLE, 5, 27, "Liczba etapów (max.  )"_mz);
    char limit[4];
    // The two-digit limit fills the two blanks before the closing parenthesis of the label, at
    // columns 46 and 47.
    std::snprintf(limit, sizeof limit, "%2d", DPT_MAX_STAGES);
    print_in(PAL_TABLE, 5, 46, limit);
    print_in(PAL_TABLE, 7, 3, "Etap:");
    print_in(PAL_TABLE, 8, 3, "Liczba stanów:"_mz);
    print_in(PAL_TABLE, 9, 3, "Liczba stanów"_mz);
    print_in(PAL_TABLE, 10, 4, "końcowych:"_mz);
    if (!with_table) {
        edge(11, BOTTOM_LEFT, BOTTOM_RIGHT);
        pl_set_attr(attr(PAL_NORMAL));
        return;
    }
    for (int row = 11; row <= 20; ++row) bordered(row);
    print_in(PAL_TABLE, 12, 13, "Nr");
    print_in(PAL_TABLE, 12, 23, "Etap");
    print_in(PAL_TABLE, 12, 35, "Stan");
    print_in(PAL_TABLE, 12, 47, "Stan");
    // The heading of the value column depends on the task's kind.
    print_in(PAL_TABLE, 12, 59, g_dpt_task.kind == DPT_KIND_MAX ? "Korzyść"_mz : "Strata");
    print_in(PAL_TABLE, 13, 11, "decyzji");
    print_in(PAL_TABLE, 13, 32, "początkowy"_mz);
    print_in(PAL_TABLE, 13, 46, "końcowy"_mz);
    pl_fill(14, 9, 14, 70, LINE_H, attr(PAL_TABLE));
    edge(19, TEE_RIGHT, TEE_LEFT);
    edge(21, BOTTOM_LEFT, BOTTOM_RIGHT);
    pl_set_attr(attr(PAL_NORMAL));
}

// With edit 0, this only redraws the header from the task. With edit 1, the kind, N, the counts of
// boundaries 0..N-1 and the final count are asked for in that order. It returns 0 as soon as the
// student leaves, and the fields entered up to then stay stored. On success it sets state_count to
// the sum of all N + 1 counts.
int dpt_header_entry(int edit) {
    DpTextTask &t = g_dpt_task;
    const int old_n = t.stage_count;

    if (edit) {
        // The menu is drawn in table and active colours for its run only, and both palette slots
        // are restored before the result is looked at.
        const uint16_t frame = g_palette[PAL_FRAME], input = g_palette[PAL_INPUT];
        g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
        g_palette[PAL_INPUT] = g_palette[PAL_ACTIVE];
        tk_menu_add(KIND_ROW, KIND_MAX_COL, " MAKSYMALIZACJA ");
        tk_menu_add(KIND_ROW, KIND_MIN_COL, " MINIMALIZACJA ");
        g_help_context = TK_HELP_QUESTION;
        const int kind = tk_menu_run(t.kind);
        g_palette[PAL_FRAME] = frame;
        g_palette[PAL_INPUT] = input;
        // A 0 from the menu ends the entry before anything is stored, so the kind is left as it
        // was.
        if (kind == 0) return 0;
        t.kind = static_cast<int16_t>(kind);
    }
    const bool maximise = t.kind == DPT_KIND_MAX;
    print_in(maximise ? PAL_INPUT : PAL_TABLE, KIND_ROW, KIND_MAX_COL, " MAKSYMALIZACJA ");
    print_in(maximise ? PAL_TABLE : PAL_INPUT, KIND_ROW, KIND_MIN_COL, " MINIMALIZACJA ");

    if (edit) {
        g_help_context = TK_HELP_FIELD;
        tk_input_int(&t.stage_count, STAGES_ROW, STAGES_COL, 2, 1, 1, DPT_MAX_STAGES, g_palette[PAL_ACTIVE]);
        if (g_last_key == tk_key::ESC) return 0;
    } else {
        tk_print_field(STAGES_ROW, STAGES_COL, g_palette[PAL_INPUT], 2, "%2d", t.stage_count);
    }
    // old_n was read before the stage count was edited, so the final count follows N when N
    // changes.
    move_final_count(old_n, stages());

    // Clears stale stage numbers and counts up to column 76, since the previous N may have been
    // larger.
    pl_fill(STAGE_NUMBERS_ROW, COUNTS_COL, STAGE_NUMBERS_ROW, COUNTS_COL + 58, ' ', attr(PAL_TABLE));
    pl_fill(COUNTS_ROW, COUNTS_COL, COUNTS_ROW, COUNTS_COL + 58, ' ', attr(PAL_TABLE));
    for (int k = 1; k <= stages(); ++k)
        tk_print_field(STAGE_NUMBERS_ROW, COUNTS_COL + COUNT_PITCH * (k - 1), g_palette[PAL_TABLE], 2, "%2d", k);

    int16_t *s = counts();
    if (edit) {
        for (;;) {
            for (;;) {
                if (!edit_counts()) return 0;
                int empty = 0;
                // Finds the first stage whose initial boundary, k - 1, has no states. The counts
                // are then edited again, naming that stage in the message.
                for (int k = 1; k <= stages() && !empty; ++k)
                    if (s[k - 1] == 0) empty = k;
                if (!empty) break;
                char message[TK_MENU_TEXT + 1];
                MZ_SNPRINTF(message, sizeof message, "Źle podana liczba stanów dla etapu nr %1d", empty);
                tk_message(message);
            }
            g_help_context = TK_HELP_FIELD;
            tk_input_int(&s[stages()], FINAL_COUNT_ROW, FINAL_COUNT_COL, 2, 1, 1, DPT_MAX_BOUNDARY_STATES,
                         g_palette[PAL_ACTIVE]);
            if (g_last_key == tk_key::ESC) return 0;
            int sum = 0;
            for (int b = 0; b <= stages(); ++b) sum += s[b];
            // When all states together exceed DPT_MAX_STATES, the message is shown and both the
            // counts and the final count are entered again.
            if (sum <= DPT_MAX_STATES) break;
            tk_message("Za duża liczba stanów"_mz);
        }
    }
    int sum = 0;
    for (int b = 0; b <= stages(); ++b) sum += s[b];
    t.state_count = static_cast<int16_t>(sum);
    show_counts();
    return 1;
}

// Sets up a three-column grid: two frozen state columns and the value column. At most four rows
// are on screen; area_bottom is 14 + min(count, 4). With edit 0, the table is drawn and 1 is
// returned. Otherwise the result of the grid editor is returned, and 0 means the student left.
int dpt_decision_grid(int edit) {
    const DpTextTask &t = g_dpt_task;
    const int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);
    for (int row = 0; row < count; ++row) set_label(row);

    tk_grid_reset();
    g_grid.area_top = GRID_TOP;
    g_grid.area_bottom = static_cast<int16_t>(GRID_TOP - 1 + std::min(count, GRID_ROWS));
    g_grid.area_left = VALUE_COL;
    g_grid.area_right = VALUE_COL + VALUE_CELL - 1;
    g_grid.frozen_left = 2;
    g_grid.show_labels = 1;
    g_grid.label_col = LABEL_COL;
    g_grid.label_width = LABEL_WIDTH;
    g_grid.row_count = static_cast<int16_t>(count);
    g_grid.col_count = 3;
    g_grid_col_pos[0] = START_COL;
    g_grid_col_pos[1] = END_COL;
    tk_grid_layout();
    g_grid_callbacks = {decision_draw, decision_format, decision_store, decision_idle};
    // Lets the grid ask for the decimals held by the other rows' values.
    g_grid_task_decimals = decision_decimals;
    if (!edit) {
        tk_grid_draw();
        return 1;
    }
    return tk_grid_edit();
}

namespace {

// The header and then the decisions, again until the task is valid: 1, or
// 0 when the student leaves with Esc. An edit first shows the task as it is
// on each round.
int enter_task(const char *subtitle, bool edit) {
    DpTextTask &t = g_dpt_task;
    for (;;) {
        if (edit) {
            // The table gets as many rows as dpt_possible_decisions gives for the header as it
            // stands.
            t.decision_count = static_cast<int16_t>(dpt_possible_decisions());
            dpt_draw_frame(1, subtitle);
            dpt_header_entry(0);
            dpt_decision_grid(0);
        }
        if (!dpt_header_entry(1)) return 0;
        // Counted again after the header edit, because changed counts change the number of rows.
        t.decision_count = static_cast<int16_t>(dpt_possible_decisions());
        dpt_draw_frame(1, subtitle);
        dpt_header_entry(0);
        if (!dpt_decision_grid(1)) return 0;
        dpt_set_widths();
        dpt_trim();
        if (dpt_validate()) break;
    }
    // Only a task that passed dpt_validate has its empty rows dropped and its decisions sorted.
    dpt_drop_empty_rows();
    dpt_sort_decisions();
    return 1;
}

}  // namespace

int prog_new_task() {
    const char *subtitle = "Wprowadzanie zadania";
    // Draws the header-only frame, since a new task has no table to show before its header is
    // entered.
    dpt_draw_frame(0, subtitle);
    return enter_task(subtitle, false);
}

int prog_edit_task() { return enter_task("Edycja zadania", true); }
