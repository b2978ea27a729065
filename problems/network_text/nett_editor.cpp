#include "nett_editor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "nett_report.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_arc_table.h"

namespace {

constexpr int COUNT_MAX_COL = 47;  // the 20 inside "(max.  )"

// Table rows on screen before the table scrolls, and the rows they take.
constexpr int TABLE_TOP = 8;
constexpr int TABLE_ROWS_SHOWN = 10;
// Real cells are centred in slots this wide (the widest common width).
constexpr int REAL_SLOT = 13;

// Where the columns of each kind of edge table stand. The node columns and
// all reals but the last are frozen at the left; the last real scrolls
// alone in the area, so that a widened common format still fits.
struct TableLayout {
    const char *heading1;
    const char *heading2;
    int rule_margin;  // blanks on either side of the line under the headings
    int16_t columns;
    int16_t frozen;
    int16_t frozen_col[3];
    int16_t area_left, area_right;
    int16_t label_col;
};

const TableLayout FLOW_TABLE = {
    "│        Numer        Węzeł        Węzeł                       Przepływ        │"_mz,
    "│       krawędzi    początkowy    końcowy      Przepływ        powrotny        │"_mz,
    5, 4, 3, {24, 37, 44}, 60, 72, 10,
};
const TableLayout LENGTH_TABLE = {
    "│                Numer        Węzeł        Węzeł       Długość                 │"_mz,
    "│               krawędzi    początkowy    końcowy      krawędzi                │"_mz,
    12, 3, 2, {32, 45, 0}, 52, 64, 18,
};

template <class Edge>
const TableLayout &table_layout() {
    if constexpr (nett_reals<Edge> == 2) return FLOW_TABLE;
    else return LENGTH_TABLE;
}

// The task the grid's callbacks work on while a table is on screen.
template <class Edge>
NetTextTask<Edge> *g_editing = nullptr;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

// A line of the entry frame across the screen.
void frame_line(int row, unsigned char first, unsigned char fill, unsigned char last) {
    nett_box_line(row, 0, PL_COLS, first, fill, last);
}

void rule_line(int row, int margin) {
    char line[PL_COLS + 1];
    std::memset(line, ' ', PL_COLS);
    std::memset(line + 1 + margin, BOX_H, PL_COLS - 2 - 2 * margin);
    line[0] = line[PL_COLS - 1] = static_cast<char>(BOX_V);
    line[PL_COLS] = 0;
    tk_print_at(row, 0, line);
}

bool node_ok(int v, int n) { return v >= 1 && v <= n; }

bool leaves_empty_row(int key) {
    return key == tk_key::HOME || key == tk_key::UP || key == tk_key::PGUP || key == tk_key::END;
}

// The typed text as the run time's conversions read it: leading blanks
// skipped, the number up to the first character that does not belong.
int typed_int() { return static_cast<int>(std::strtol(g_text_buffer, nullptr, 10)); }
double typed_real() {
    const double v = std::strtod(g_text_buffer, nullptr);
    return v == 0 ? 0.0 : v;  // "-0" is stored as 0
}

template <class Edge>
void draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    NetTextTask<Edge> *task = g_editing<Edge>;
    if (!task || row < 0 || row >= NETT_EDGE_MAX) return;
    const Edge &e = task->edges[row];
    const int ends[2] = {e.from, e.to};
    tk_grid_draw_ends_cell(col, row_slot, col_slot, highlight, ends, col >= 2 ? nett_real(e, col - 2) : 0, REAL_SLOT);
}

// PgDn from an accepted cell stops at the first of the empty rows that
// follow, so that a page move never leaves a gap of empty rows behind.
template <class Edge>
void page_down_to_empty_rows(const NetTextTask<Edge> &task) {
    GridState &g = g_grid;
    const int current = g.cur_row;
    const int target = std::min(current + g.visible_rows, g.row_count - 1);
    int u = target;
    if (target >= 1 && task.edges[target - 1].from == 0)
        while (u - 1 > current && task.edges[u - 1].from == 0) --u;
    const int slot = std::min(g.cur_slot_row + (u - current), g.visible_rows - 1);
    g.cur_row = static_cast<int16_t>(u);
    g.cur_slot_row = static_cast<int16_t>(std::max(slot, 0));
    g.cur_col = 0;
    g.cur_slot_col = 0;
}

template <class Edge>
int store_cell() {
    NetTextTask<Edge> *task = g_editing<Edge>;
    GridState &g = g_grid;
    if (!task || g.cur_row < 0 || g.cur_row >= NETT_EDGE_MAX) return 0;
    Edge &e = task->edges[g.cur_row];
    const int n = task->node_count;
    const int key = g_last_key;
    const bool typed = g_text_buffer[0] != ' ';
    int result = 0;

    if (g.cur_col == 0) {
        if (typed) e.from = static_cast<int16_t>(std::clamp(typed_int(), -99, 99));
        if (e.from != 0) {
            if (!node_ok(e.from, n)) {
                result = 0;
            } else if (node_ok(e.to, n) && e.to != e.from) {
                result = 1;
            } else if (key != 0) {
                g.cur_col = 1;
                g.cur_slot_col = 1;
            }
        } else if (leaves_empty_row(key) && nett_edge_empty(e)) {
            result = 1;
        } else if (key == tk_key::ENTER && nett_edge_empty(e)) {
            // Enter on the first field of an empty row ends the table.
            g_pushed_key = tk_key::END;
        }
    } else if (g.cur_col == 1) {
        if (typed) e.to = static_cast<int16_t>(std::clamp(typed_int(), -99, 99));
        if (e.to == 0) {
            result = key == tk_key::LEFT ? 1 : 0;
        } else if (!node_ok(e.to, n)) {
            result = 0;
        } else if (node_ok(e.from, n) && e.from != e.to) {
            result = 1;
        } else if (key != 0) {
            g.cur_col = 0;
            g.cur_slot_col = 0;
        }
    } else if (g.cur_col - 2 < nett_reals<Edge>) {
        double &value = nett_real(e, g.cur_col - 2);
        if (typed) value = typed_real();
        result = value >= 0 ? 1 : 0;
    }

    if (result && key == tk_key::PGDN) {
        page_down_to_empty_rows(*task);
        result = 0;
    }
    return result;
}

void idle() { g_help_context = TK_HELP_TASK_TABLE; }

// The most decimals held by the reals of the table's edges but the one the
// cursor stands on, which is being typed over.
template <class Edge>
int table_decimals() {
    const NetTextTask<Edge> *task = g_editing<Edge>;
    if (!task) return 0;
    const GridState &g = g_grid;
    int most = 0;
    for (int i = 0; i < std::clamp<int>(g.row_count, 0, NETT_EDGE_MAX); ++i)
        for (int k = 0; k < nett_reals<Edge>; ++k)
            if (i != g.cur_row || k != g.cur_col - 2)
                most = std::max(most, tk_real_decimals(nett_real(task->edges[i], k)));
    return most;
}

// After the table: the common width fitted to what was typed, the empty
// rows at the end dropped; then the graph must pass its checks.
template <class Edge>
int accept_table(NetTextTask<Edge> &task, int edge_rows) {
    nett_fit_widths(task, edge_rows);
    int count = 0;
    for (int i = 0; i < edge_rows; ++i)
        if (!nett_edge_empty(task.edges[i])) count = i + 1;
    task.edge_count = static_cast<int16_t>(count);
    if (!nett_validate_task(task)) return 0;
    nett_sort_edges(task);
    return 1;
}

int count_field(int flag, int16_t *count) { return tk_count_field(flag, count, NETT_COUNT_COL); }

}  // namespace

template <class Edge>
void nett_frame(int flag, const char *subtitle, int edge_rows) {
    const TableLayout &layout = table_layout<Edge>();
    ts_header(subtitle);
    pl_set_attr(attr(PAL_TABLE));
    frame_line(2, BOX_TOP_LEFT, BOX_H, BOX_TOP_RIGHT);
    tk_print_at(3, 0, "│                          Liczba węzłów  (max.  )                             │"_mz);
    if (flag == 0) {
        frame_line(4, BOX_BOTTOM_LEFT, BOX_H, BOX_BOTTOM_RIGHT);
    } else {
        frame_line(4, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
        tk_print_at(5, 0, layout.heading1);
        tk_print_at(6, 0, layout.heading2);
        rule_line(7, layout.rule_margin);
        const int shown = std::clamp(edge_rows, 0, TABLE_ROWS_SHOWN);
        for (int i = 0; i < shown; ++i) frame_line(TABLE_TOP + i, BOX_V, ' ', BOX_V);
        frame_line(TABLE_TOP + shown, BOX_TEE_RIGHT, BOX_H, BOX_TEE_LEFT);
        frame_line(TABLE_TOP + shown + 1, BOX_V, ' ', BOX_V);  // real cells are typed here
        frame_line(TABLE_TOP + shown + 2, BOX_BOTTOM_LEFT, BOX_H, BOX_BOTTOM_RIGHT);
    }
    tk_print_field(3, COUNT_MAX_COL, attr(PAL_TABLE), 2, "%2d", NETT_NODE_MAX);
    pl_set_attr(attr(PAL_NORMAL));
}

template <class Edge>
int nett_grid(NetTextTask<Edge> &task, int edge_rows, int flag) {
    const TableLayout &layout = table_layout<Edge>();
    edge_rows = std::clamp(edge_rows, 0, NETT_EDGE_MAX);
    g_editing<Edge> = &task;
    tk_grid_reset();
    GridState &g = g_grid;
    g.area_top = TABLE_TOP;
    g.area_bottom = static_cast<int16_t>(TABLE_TOP - 1 + std::min(edge_rows, TABLE_ROWS_SHOWN));
    g.area_left = layout.area_left;
    g.area_right = layout.area_right;
    g.row_count = static_cast<int16_t>(edge_rows);
    g.col_count = layout.columns;
    g.frozen_left = layout.frozen;
    for (int i = 0; i < layout.frozen; ++i) g_grid_col_pos[i] = layout.frozen_col[i];
    g.show_labels = 1;
    g.label_width = 2;
    g.label_col = layout.label_col;
    if (g_grid_row_labels)
        for (int i = 0; i < edge_rows && i < g_grid_row_label_count; ++i)
            if (g_grid_row_labels[i]) std::snprintf(g_grid_row_labels[i], TK_ROW_LABEL_SIZE, "%2d", i + 1);
    tk_grid_layout();
    g_grid_callbacks = {draw_cell<Edge>, tk_arc_cell_format, store_cell<Edge>, idle};
    g_grid_task_decimals = table_decimals<Edge>;
    if (flag) return tk_grid_edit() ? 1 : 0;
    tk_grid_draw();
    return 1;
}

template <class Edge>
void nett_clear_task(NetTextTask<Edge> &task) {
    task = NetTextTask<Edge>{};
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

template <class Edge>
int nett_copy_task(NetTextTask<Edge> &working, NetTextTask<Edge> &committed, int flag) {
    NetTextTask<Edge> &target = flag ? working : committed;
    const NetTextTask<Edge> &source = flag ? committed : working;
    const int count = std::clamp<int>(source.edge_count, 0, NETT_EDGE_MAX);
    target.node_count = source.node_count;
    target.edge_count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        target.edges[i].from = source.edges[i].from;
        target.edges[i].to = source.edges[i].to;
        for (int k = 0; k < nett_reals<Edge>; ++k) nett_real(target.edges[i], k) = nett_real(source.edges[i], k);
    }
    if (flag)
        for (int i = count; i < NETT_EDGE_MAX; ++i) {
            target.edges[i].from = target.edges[i].to = 0;
            for (int k = 0; k < nett_reals<Edge>; ++k) nett_real(target.edges[i], k) = 0;
        }
    return count;
}

template <class Edge>
int nett_new_task(NetTextTask<Edge> &task) {
    const char *subtitle = "Wprowadzanie zadania";
    nett_frame<Edge>(0, subtitle, 0);
    for (;;) {
        if (!count_field(1, &task.node_count)) return 0;
        const int rows = nett_edge_rows(task.node_count);
        nett_frame<Edge>(1, subtitle, rows);
        count_field(0, &task.node_count);
        if (!nett_grid(task, rows, 1)) return 0;
        // A refused graph keeps what was typed for the next round.
        if (accept_table(task, rows)) return 1;
    }
}

template <class Edge>
int nett_edit_task(NetTextTask<Edge> &task) {
    const char *subtitle = "Edycja zadania";
    for (;;) {
        int rows = nett_edge_rows(task.node_count);
        nett_frame<Edge>(1, subtitle, rows);
        count_field(0, &task.node_count);
        nett_grid(task, rows, 0);
        if (!count_field(1, &task.node_count)) return 0;
        rows = nett_edge_rows(task.node_count);
        nett_frame<Edge>(1, subtitle, rows);
        count_field(0, &task.node_count);
        if (!nett_grid(task, rows, 1)) return 0;
        if (accept_table(task, rows)) return 1;
    }
}

template void nett_frame<FlowTextEdge>(int, const char *, int);
template void nett_frame<NetTextEdge>(int, const char *, int);
template int nett_grid(FlowTextTask &, int, int);
template int nett_grid(PathTextTask &, int, int);
template void nett_clear_task(FlowTextTask &);
template void nett_clear_task(PathTextTask &);
template int nett_copy_task(FlowTextTask &, FlowTextTask &, int);
template int nett_copy_task(PathTextTask &, PathTextTask &, int);
template int nett_new_task(FlowTextTask &);
template int nett_new_task(PathTextTask &);
template int nett_edit_task(FlowTextTask &);
template int nett_edit_task(PathTextTask &);
