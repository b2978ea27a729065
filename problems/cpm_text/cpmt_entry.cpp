// Entry and editing of the activity network: the frame with the kind
// question and the event count, and the activity table in the grid.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cm_text.h"
#include "cpmt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_arc_table.h"

namespace {

// Screen rows and columns of the header frame: the Tak and Nie answers sit on KIND_ROW at the two
// answer columns, the typed event count at COUNT_COL, and the largest allowed count inside "(max.
// )" at COUNT_MAX_COL.
constexpr int FRAME_TOP = 2;
constexpr int KIND_ROW = 3, KIND_YES_COL = 55, KIND_NO_COL = 60;
constexpr int COUNT_ROW = 5, COUNT_COL = 51, COUNT_MAX_COL = 47;
// The first table row on screen; rows 7 and 8 above it hold the column headings and row 9 the rule
// under them.
constexpr int TABLE_TOP = 10;
constexpr int REAL_CELL = 13;  // a real number is centred in this many columns

// Frozen columns of the table, screen column of each, and the scrolling
// area behind them, for the two kinds of task.
constexpr int16_t TIME_COST_COLS[] = {11, 18, 23, 37, 51};
// The column past the frozen ones (the crash cost of a time-cost task, or the time of a plain one)
// is drawn in the area between these two columns.
constexpr int TIME_COST_AREA_LEFT = 65, TIME_COST_AREA_RIGHT = 77, TIME_COST_LABEL_COL = 3;
constexpr int16_t PLAIN_COLS[] = {28, 45};
constexpr int PLAIN_AREA_LEFT = 58, PLAIN_AREA_RIGHT = 70, PLAIN_LABEL_COL = 10;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

// Clamped so that loops and indexes over the table stay inside the activity array whatever the
// count holds.
int activity_rows() { return std::clamp<int>(g_cpmt_task.activity_count, 0, CPMT_MAX_ACTIVITIES); }

void line(int row, const char *text) { tk_print_at(row, 0, text); }

void rule(int row, const char *left, const char *right) {
    char text[PL_COLS + 1];
    cm_rule_text(text, left, PL_COLS - 2, right);
    line(row, text);
}

void framed_blank(int row) {
    char text[PL_COLS + 1];
    std::snprintf(text, sizeof text, "%s%*s%s", "│"_mz, PL_COLS - 2, "", "│"_mz);
    line(row, text);
}

// The real number a table column holds.
double *real_field(CpmTextActivity &a, int col) {
    // A plain task has the time as its only real column, so every column maps to normal_time; in a
    // time-cost task columns 2..5 are normal time, crash time, normal cost and crash cost.
    if (g_cpmt_task.time_cost != 1) return &a.normal_time;
    switch (col) {
    case 2: return &a.normal_time;
    case 3: return &a.crash_time;
    case 4: return &a.normal_cost;
    default: return &a.crash_cost;
    }
}

bool event_ok(int e) { return e >= 1 && e <= g_cpmt_task.event_count; }

// PgDn jumps to the start event of a row one screen further down, but not
// past the empty rows at the end of the table, so that the student lands
// where the next activity is to be typed.
void page_down() {
    GridState &g = g_grid;
    const int m = activity_rows();
    const int row = g.cur_row;
    // Example: cursor row 3, 10 visible rows, 20 rows of which 0..5 are filled: the target starts
    // at 13 and steps back while the row above it is empty, stopping at 6, the first empty row
    // after the last activity.
    int target = std::min(row + g.visible_rows, m - 1);
    while (target > row + 1 && cpmt_activity_empty(g_cpmt_task.activities[target - 1])) --target;
    if (target < row) target = row;
    // The screen slot moves by as many rows as the cursor, but no further than the last visible
    // slot; with no rows the target of -1 is raised to the cursor's own row.
    g.cur_slot_row = static_cast<int16_t>(std::min(g.cur_slot_row + (target - row), std::max(0, g.visible_rows - 1)));
    g.cur_row = static_cast<int16_t>(target);
    g.cur_col = 0;
    g.cur_slot_col = 0;
}

// Returns 1 to let the grid carry out the key that closed a valid cell; for PgDn page_down has
// already moved the cursor, so 0 is returned.
int accept(int key) {
    if (key == tk_key::PGDN) {
        page_down();
        return 0;  // the move is made here, not by the grid
    }
    return 1;
}

// Sends the cursor to the other event cell of the row while the pair is incomplete.
void go_to_column(int key, int col) {
    if (key == 0) return;  // a click chose its own cell
    g_grid.cur_col = static_cast<int16_t>(col);
    g_grid.cur_slot_col = static_cast<int16_t>(col);
}

int16_t typed_event() {
    // Text that strtol cannot read gives 0; the clamp keeps the value to two digits and a sign.
    const long value = std::strtol(g_text_buffer, nullptr, 10);
    return static_cast<int16_t>(std::clamp<long>(value, -99, 99));
}

// The most decimals held by the task's times and costs but the one the
// cursor stands on, which is being typed over.
int task_decimals() {
    const GridState &g = g_grid;
    const double *typed = nullptr;
    // Only columns 2 and up hold reals, and the row is range-checked before it is indexed; the
    // pointer is only compared, never read.
    if (g.cur_col >= 2 && g.cur_row >= 0 && g.cur_row < CPMT_MAX_ACTIVITIES)
        typed = real_field(g_cpmt_task.activities[g.cur_row], g.cur_col);
    int most = 0;
    for (int k = 0; k < activity_rows(); ++k) {
        const CpmTextActivity &a = g_cpmt_task.activities[k];
        // All four fields count in either kind of task, including those a plain task does not
        // show.
        for (const double *v : {&a.normal_time, &a.crash_time, &a.normal_cost, &a.crash_cost})
            if (v != typed) most = std::max(most, tk_real_decimals(*v));
    }
    return most;
}

void finish_entry() {
    cpmt_fit_widths();
    CpmTextTask &t = g_cpmt_task;
    // Only trailing empty rows are dropped: with 8 rows of which rows 6 and 7 are empty the count
    // becomes 6, while an empty row between activities stays.
    int m = activity_rows();
    while (m > 0 && cpmt_activity_empty(t.activities[m - 1])) --m;
    t.activity_count = static_cast<int16_t>(m);
}

}  // namespace

// Without the table the frame closes under the event count; with it come the headings for the
// task's kind, up to CPMT_VISIBLE_ROWS blank rows, and a blank line between two rules.
void cpmt_frame(int with_table, const char *subtitle) {
    ts_header(subtitle);
    pl_set_attr(attr(PAL_TABLE));
    rule(FRAME_TOP, "┌"_mz, "┐"_mz);
    line(KIND_ROW, "│             Czy zadanie z analizą czasowo-kosztową ?                         │"_mz);
    rule(KIND_ROW + 1, "├"_mz, "┤"_mz);
    line(COUNT_ROW, "│                          Liczba zdarzeń (max.  )                             │"_mz);
    if (!with_table) {
        rule(COUNT_ROW + 1, "└"_mz, "┘"_mz);
    } else {
        rule(COUNT_ROW + 1, "├"_mz, "┤"_mz);
        if (g_cpmt_task.time_cost == 1) {
            line(7, "│  Nr      Zdarzenie          Czas realizacji        Koszt realizacji w czasie │"_mz);
            line(8, "│ czyn.  pocz.  końc.     normalny   przyspieszony   normalnym  przyspieszonym │"_mz);
        } else {
            line(7, "│        Numer          Zdarzenie        Zdarzenie             Czas            │"_mz);
            line(8, "│      czynności        początkowe        końcowe           realizacji         │"_mz);
        }
        rule(9, "├"_mz, "┤"_mz);
        const int shown = std::min(activity_rows(), CPMT_VISIBLE_ROWS);
        for (int i = 0; i < shown; ++i) framed_blank(TABLE_TOP + i);
        rule(TABLE_TOP + shown, "├"_mz, "┤"_mz);
        framed_blank(TABLE_TOP + shown + 1);
        rule(TABLE_TOP + shown + 2, "└"_mz, "┘"_mz);
    }
    tk_print_field(COUNT_ROW, COUNT_MAX_COL, attr(PAL_TABLE), 2, "%2d", CPMT_MAX_EVENTS);
    pl_set_attr(attr(PAL_NORMAL));
}

// show_only redraws the chosen answer and the count; enter asks the kind question and then the
// count. 0 when either is left without an answer.
int cpmt_header_entry(int show_only, int enter) {
    CpmTextTask &t = g_cpmt_task;
    auto show_kind = [&] {
        tk_print_field(KIND_ROW, KIND_YES_COL, attr(t.time_cost == 1 ? PAL_INPUT : PAL_TABLE), 5, " Tak ");
        tk_print_field(KIND_ROW, KIND_NO_COL, attr(t.time_cost == 1 ? PAL_TABLE : PAL_INPUT), 5, " Nie ");
    };
    auto show_count = [&] { tk_print_field(COUNT_ROW, COUNT_COL, attr(PAL_INPUT), 2, "%2d", t.event_count); };
    if (show_only) {
        show_kind();
        show_count();
    }
    if (!enter) return 1;

    // The two answers are drawn as part of the frame, the chosen one in the
    // colour of the field being entered.
    const uint16_t frame = g_palette[PAL_FRAME], input = g_palette[PAL_INPUT];
    g_palette[PAL_FRAME] = g_palette[PAL_TABLE];
    g_palette[PAL_INPUT] = g_palette[PAL_ACTIVE];
    g_help_context = TK_HELP_QUESTION;
    tk_menu_add(KIND_ROW, KIND_YES_COL, " Tak ");
    tk_menu_add(KIND_ROW, KIND_NO_COL, " Nie ");
    // The current answer is passed as 1 for Tak or 2 for Nie; a result of 0 means no choice was
    // made.
    const int choice = tk_menu_run(t.time_cost == 1 ? 1 : 2);
    g_palette[PAL_FRAME] = frame;
    g_palette[PAL_INPUT] = input;
    if (choice == 0) {
        show_kind();
        return 0;
    }
    t.time_cost = choice == 1 ? 1 : 0;
    show_kind();

    g_help_context = TK_HELP_FIELD;
    tk_input_int(&t.event_count, COUNT_ROW, COUNT_COL, 2, 1, 1, CPMT_MAX_EVENTS, g_palette[PAL_ACTIVE]);
    g_help_context = TK_HELP_NONE;
    if (g_last_key == tk_key::ESC) return 0;
    show_count();
    return 1;
}

// A time-cost task gets five frozen columns and a scrolling sixth, a plain task two and a third.
// With edit 0 the table is only drawn and 1 returned; otherwise the grid's edit result is passed
// on.
int cpmt_grid(int edit) {
    const int m = activity_rows();
    tk_grid_reset();
    GridState &g = g_grid;
    g.area_top = TABLE_TOP;
    g.area_bottom = static_cast<int16_t>(TABLE_TOP - 1 + std::min(m, CPMT_VISIBLE_ROWS));
    g.row_count = static_cast<int16_t>(m);
    g.show_labels = 1;
    g.label_width = 2;
    if (g_cpmt_task.time_cost == 1) {
        g.frozen_left = 5;
        g.col_count = 6;
        g.area_left = TIME_COST_AREA_LEFT;
        g.area_right = TIME_COST_AREA_RIGHT;
        g.label_col = TIME_COST_LABEL_COL;
        for (int i = 0; i < 5; ++i) g_grid_col_pos[i] = TIME_COST_COLS[i];
    } else {
        g.frozen_left = 2;
        g.col_count = 3;
        g.area_left = PLAIN_AREA_LEFT;
        g.area_right = PLAIN_AREA_RIGHT;
        g.label_col = PLAIN_LABEL_COL;
        for (int i = 0; i < 2; ++i) g_grid_col_pos[i] = PLAIN_COLS[i];
    }
    if (g_grid_row_labels)
        for (int i = 0; i < m && i < g_grid_row_label_count; ++i)
            if (g_grid_row_labels[i]) std::snprintf(g_grid_row_labels[i], TK_ROW_LABEL_SIZE, "%2d", i + 1);
    tk_grid_layout();
    g_grid_callbacks = {cpmt_draw_cell, tk_arc_cell_format, cpmt_store_cell, cpmt_idle};
    g_grid_task_decimals = task_decimals;
    if (!edit) {
        tk_grid_draw();
        return 1;
    }
    return tk_grid_edit();
}

void cpmt_draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    if (row < 0 || row >= CPMT_MAX_ACTIVITIES) return;
    CpmTextActivity &a = g_cpmt_task.activities[row];
    // Event columns pass 0 as their real value; from column 2 on, the column's number is given to
    // the drawer in a cell REAL_CELL wide.
    const int ends[2] = {a.start, a.end};
    tk_grid_draw_ends_cell(col, row_slot, col_slot, highlight, ends, col >= 2 ? *real_field(a, col) : 0, REAL_CELL);
}

// Stores the typed text and decides whether the cursor may leave the cell: 1 lets the key act, 0
// keeps the cursor. A buffer starting with a blank leaves the field as it was.
int cpmt_store_cell() {
    GridState &g = g_grid;
    if (g.cur_row < 0 || g.cur_row >= CPMT_MAX_ACTIVITIES) return 1;
    CpmTextActivity &a = g_cpmt_task.activities[g.cur_row];
    const int key = g_last_key;
    const int col = g.cur_col;
    if (g_text_buffer[0] != ' ') {
        if (col == 0) a.start = typed_event();
        else if (col == 1) a.end = typed_event();
        else *real_field(a, col) = std::strtod(g_text_buffer, nullptr);
    }

    if (col == 0) {
        // A start event of 0 marks an empty row: only a row with nothing else in it may stay that
        // way, and only Home, Up, PgUp or End may leave it.
        if (a.start == 0) {
            if (!cpmt_activity_empty(a)) return 0;
            if (key == tk_key::HOME || key == tk_key::UP || key == tk_key::PGUP || key == tk_key::END) return 1;
            // Enter on an empty row after the last activity: the table is
            // done, as with End.
            if (key == tk_key::ENTER) g_pushed_key = tk_key::END;
            return 0;
        }
        // A start outside 1..n is refused; a valid end that differs from it completes the row's
        // events.
        if (!event_ok(a.start)) return 0;
        if (event_ok(a.end) && a.end != a.start) return accept(key);
        // Otherwise the end is still missing or equals the start, so the cursor is sent there.
        go_to_column(key, 1);
        return 0;
    }
    if (col == 1) {
        // An end of 0 may only be left with Left, back to the start.
        if (a.end == 0) return key == tk_key::LEFT ? 1 : 0;
        if (!event_ok(a.end)) return 0;
        if (event_ok(a.start) && a.start != a.end) return accept(key);
        go_to_column(key, 0);
        return 0;
    }
    if (*real_field(a, col) < 0) return 0;
    return accept(key);
}

void cpmt_idle() { g_help_context = TK_HELP_TASK_TABLE; }

// Loops until cpmt_validate_task accepts the task: header, table sized from the event count by
// cpmt_table_rows, editing, trimming. Returns 0 when the header or the grid is left.
int prog_new_task() {
    const char *subtitle = "Wprowadzanie zadania";
    CpmTextTask &t = g_cpmt_task;
    cpmt_frame(0, subtitle);
    for (;;) {
        if (!cpmt_header_entry(0, 1)) return 0;
        t.activity_count = static_cast<int16_t>(cpmt_table_rows(t.event_count));
        cpmt_frame(1, subtitle);
        cpmt_header_entry(1, 0);
        if (!cpmt_grid(1)) return 0;
        finish_entry();
        if (cpmt_validate_task()) return 1;
    }
}

// Shows the current task first, read-only, then asks the header again (a changed event count
// resizes the table) and edits the table; it repeats from the shown table until the task passes
// the check.
int prog_edit_task() {
    const char *subtitle = "Edycja zadania";
    CpmTextTask &t = g_cpmt_task;
    for (;;) {
        t.activity_count = static_cast<int16_t>(cpmt_table_rows(t.event_count));
        cpmt_frame(1, subtitle);
        cpmt_header_entry(1, 0);
        cpmt_grid(0);
        if (!cpmt_header_entry(0, 1)) return 0;
        t.activity_count = static_cast<int16_t>(cpmt_table_rows(t.event_count));
        cpmt_frame(1, subtitle);
        cpmt_header_entry(1, 0);
        if (!cpmt_grid(1)) return 0;
        finish_entry();
        if (cpmt_validate_task()) return 1;
    }
}
