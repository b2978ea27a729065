// Entry and editing of the task: the event count above a table of
// activities, edited with the kit's grid.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pertt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_arc_table.h"

namespace {

// The table's columns: the two events, then the three times.
constexpr int FIELD_START = 0, FIELD_END = 1, FIELD_OPTIMISTIC = 2;
constexpr int TIME_SLOT = 13;  // screen columns a time is centred in
constexpr int VISIBLE_ROWS_MAX = 9;
constexpr int TABLE_TOP = 9;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

// A frame line: left corner, 78 times the middle character, right corner.
void frame_line(int row, const char *left, const char *middle, const char *right) {
    char line[PL_COLS + 1];
    line[0] = left[0];
    std::memset(line + 1, middle[0], PL_COLS - 2);
    line[PL_COLS - 1] = right[0];
    line[PL_COLS] = 0;
    tk_print_at(row, 0, line);
}

double *time_of(PertTextActivity &a, int field) {
    switch (field) {
    case FIELD_OPTIMISTIC: return &a.optimistic;
    case FIELD_OPTIMISTIC + 1: return &a.most_likely;
    default: return &a.pessimistic;
    }
}

int16_t typed_int() {
    const long value = std::strtol(g_text_buffer, nullptr, 10);
    return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

bool leaves_upwards(int key) {
    return key == tk_key::HOME || key == tk_key::UP || key == tk_key::PGUP || key == tk_key::END;
}

void cursor_to_field(int field) {
    g_grid.cur_col = static_cast<int16_t>(field);
    g_grid.cur_slot_col = static_cast<int16_t>(field);  // the event columns are frozen
}

// PgDn moves a page, but not past the first of the empty rows at the end of
// the table: the student lands where the next activity goes.
void page_down() {
    GridState &g = g_grid;
    const PertTextActivity *acts = g_pertt_task.activities;
    const int target = std::min(g.cur_row + g.visible_rows, g.row_count - 1);
    if (target < 0) return;
    int u = target;
    if (target > 0 && acts[target - 1].start == 0)
        while (u - 1 > g.cur_row && acts[u - 1].start == 0) --u;
    g.cur_slot_row = static_cast<int16_t>(std::min(g.cur_slot_row + (u - g.cur_row), g.visible_rows - 1));
    g.cur_row = static_cast<int16_t>(u);
    cursor_to_field(FIELD_START);
}

// The most decimals held by the table's times but the one the cursor
// stands on, which is being typed over.
int task_decimals() {
    const GridState &g = g_grid;
    int most = 0;
    for (int k = 0; k < std::clamp(g_pertt_rows, 0, PERTT_MAX_ACTIVITIES); ++k)
        for (int field = FIELD_OPTIMISTIC; field < FIELD_OPTIMISTIC + 3; ++field)
            if (k != g.cur_row || field != g.cur_col)
                most = std::max(most, tk_real_decimals(*time_of(g_pertt_task.activities[k], field)));
    return most;
}

}  // namespace

void pertt_frame(int flag, const char *title) {
    ts_header(title);
    pl_set_attr(attr(PAL_TABLE));
    const char *const count_line =
        "│                          Liczba zdarzeń (max.  )                             │"_mz;
    frame_line(2, "┌"_mz, "─"_mz, "┐"_mz);
    tk_print_at(3, 0, count_line);
    if (!flag) {
        frame_line(4, "└"_mz, "─"_mz, "┘"_mz);
    } else {
        frame_line(4, "├"_mz, "─"_mz, "┤"_mz);
        tk_print_at(5, 0, "│   Numer          Zdarzenie              Czas realizacji czynności            │"_mz);
        tk_print_at(6, 0, "│   czyn-     począt-      koń-      optymis-    najbardziej      pesymis-     │"_mz);
        tk_print_at(7, 0, "│   ności     kowe         cowe      tyczny      prawdopodobny    tyczny       │"_mz);
        frame_line(8, "├"_mz, "─"_mz, "┤"_mz);
        const int k = std::min(g_pertt_rows, VISIBLE_ROWS_MAX);
        for (int r = 0; r < k; ++r) frame_line(TABLE_TOP + r, "│"_mz, " ", "│"_mz);
        frame_line(k + 9, "├"_mz, "─"_mz, "┤"_mz);
        frame_line(k + 10, "│"_mz, " ", "│"_mz);  // the line where times are typed
        frame_line(k + 11, "└"_mz, "─"_mz, "┘"_mz);
    }
    char most[4];
    std::snprintf(most, sizeof most, "%2d", PERTT_MAX_EVENTS);
    tk_print_at(3, 47, most);
    pl_set_attr(attr(PAL_NORMAL));
}

int pertt_grid(int flag) {
    GridState &g = g_grid;
    tk_grid_reset();
    const int rows = std::clamp(g_pertt_rows, 0, PERTT_MAX_ACTIVITIES);
    g.area_top = TABLE_TOP;
    g.area_bottom = static_cast<int16_t>(rows <= VISIBLE_ROWS_MAX ? TABLE_TOP - 1 + rows : 17);
    g.area_left = 64;
    g.area_right = 76;
    g.col_count = 5;
    g.frozen_left = 4;
    g_grid_col_pos[0] = 16;
    g_grid_col_pos[1] = 28;
    g_grid_col_pos[2] = 34;
    g_grid_col_pos[3] = 49;
    g.row_count = static_cast<int16_t>(rows);
    g.show_labels = 1;
    g.label_width = 2;
    g.label_col = 5;
    if (g_grid_row_labels)
        for (int r = 0; r < std::min(rows, g_grid_row_label_count); ++r)
            if (g_grid_row_labels[r]) std::snprintf(g_grid_row_labels[r], TK_ROW_LABEL_SIZE, "%2d", r + 1);
    tk_grid_layout();
    g_grid_callbacks = {pertt_draw_cell, tk_arc_cell_format, pertt_store_cell, pertt_idle};
    g_grid_task_decimals = task_decimals;
    if (flag) return tk_grid_edit() ? 1 : 0;
    tk_grid_draw();
    return 1;
}

void pertt_draw_cell(int row, int field, int row_slot, int col_slot, int cursor) {
    if (row < 0 || row >= PERTT_MAX_ACTIVITIES) return;
    PertTextActivity &a = g_pertt_task.activities[row];
    const int ends[2] = {a.start, a.end};
    tk_grid_draw_ends_cell(field, row_slot, col_slot, cursor, ends, field >= FIELD_OPTIMISTIC ? *time_of(a, field) : 0,
                           TIME_SLOT);
    pl_set_attr(attr(PAL_NORMAL));
}

int pertt_store_cell() {
    GridState &g = g_grid;
    if (g.cur_row < 0 || g.cur_row >= PERTT_MAX_ACTIVITIES) return 0;
    PertTextActivity &a = g_pertt_task.activities[g.cur_row];
    const int n = g_pertt_task.event_count;
    const int key = g_last_key;
    const bool typed = g_text_buffer[0] != ' ';
    auto valid = [n](int e) { return e >= 1 && e <= n; };
    int result = 0;
    if (g.cur_col == FIELD_START) {
        if (typed) a.start = typed_int();
        if (a.start != 0) {
            if (!valid(a.start)) {
                result = 0;
            } else if (valid(a.end) && a.end != a.start) {
                result = 1;
            } else if (key != 0) {
                cursor_to_field(FIELD_END);
            }
        } else if (pertt_row_empty(a) && leaves_upwards(key)) {
            result = 1;
        } else if (key == tk_key::ENTER && pertt_row_empty(a)) {
            // Enter on the start of an empty row ends the table.
            g_pushed_key = tk_key::END;
        }
    } else if (g.cur_col == FIELD_END) {
        if (typed) a.end = typed_int();
        if (a.end == 0) {
            result = key == tk_key::LEFT ? 1 : 0;
        } else if (!valid(a.end)) {
            result = 0;
        } else if (valid(a.start) && a.start != a.end) {
            result = 1;
        } else if (key != 0) {
            cursor_to_field(FIELD_START);
        }
    } else {
        double *time = time_of(a, g.cur_col);
        if (typed) *time = std::strtod(g_text_buffer, nullptr);
        if (*time == 0.0) *time = 0.0;  // "-0" would be written "-0.0"
        result = *time >= 0.0 ? 1 : 0;
    }
    if (result == 1 && key == tk_key::PGDN) {
        page_down();
        return 0;
    }
    return result;
}

void pertt_idle() { g_help_context = TK_HELP_TASK_TABLE; }

int prog_new_task() {
    PertTextTask &t = g_pertt_task;
    pertt_frame(0, "Wprowadzanie zadania");
    for (;;) {
        if (!tk_count_field(1, &t.event_count)) return 0;
        g_pertt_rows = pertt_offered_rows(t.event_count);
        pertt_frame(1, "Wprowadzanie zadania");
        tk_count_field(0, &t.event_count);
        if (!pertt_grid(1)) return 0;
        // The count first: the widths are fitted to the activities that
        // stay, and before this a new task has none.
        pertt_drop_trailing_rows(&t, g_pertt_rows);
        pertt_fit_widths();
        if (pertt_validate_task()) return 1;
    }
}

int prog_edit_task() {
    PertTextTask &t = g_pertt_task;
    for (;;) {
        g_pertt_rows = pertt_offered_rows(t.event_count);
        pertt_frame(1, "Edycja zadania");
        pertt_grid(0);
        if (!tk_count_field(1, &t.event_count)) return 0;
        g_pertt_rows = pertt_offered_rows(t.event_count);
        pertt_frame(1, "Edycja zadania");
        tk_count_field(0, &t.event_count);
        if (!pertt_grid(1)) return 0;
        // The count first: the widths are fitted to the activities that
        // stay, and before this a new task has none.
        pertt_drop_trailing_rows(&t, g_pertt_rows);
        pertt_fit_widths();
        if (pertt_validate_task()) return 1;
    }
}
