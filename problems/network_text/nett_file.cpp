// The task files: ".Z83" (maximum flow) and ".Z81" (shortest paths and the
// spanning tree, one format for both programs). Two count lines, then a
// line per edge with its nodes and reals in the task's common print format.
#include <algorithm>
#include <cstdio>

#include "nett_editor.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_arc_table.h"

template <class Edge>
NettFileFault nett_parse_task(NetTextTask<Edge> &task, FILE *file, int *width, int *decimals) {
    // The file is read through a CmTaskText bounded by the largest task file of this edge kind;
    // when it yields no stream, the file is refused as unreadable before any count is read.
    const CmTaskText text(file, nett_task_file_max<Edge>);
    FILE *in = text.stream();
    if (!in) return NETT_FILE_UNREADABLE;
    int16_t nodes = 0, edges = 0;
    if (!tk_read_int_token(in, &nodes)) return NETT_FILE_UNREADABLE;
    if (nodes < 1 || nodes > NETT_NODE_MAX) return NETT_FILE_BAD;
    if (!tk_read_int_token(in, &edges)) return NETT_FILE_UNREADABLE;
    if (edges < 1 || edges > NETT_EDGE_MAX) return NETT_FILE_BAD;
    // The counts are stored only once both are in range, but each edge is written into task.edges
    // as it is read, so a refusal part way leaves the new counts and the edges read so far in the
    // task.
    task.node_count = nodes;
    task.edge_count = edges;
    int most_places = 0, most_decimals = 0;
    for (int i = 0; i < edges; ++i) {
        Edge &e = task.edges[i];
        if (!tk_read_int_token(in, &e.from) || !tk_read_int_token(in, &e.to)) return NETT_FILE_UNREADABLE;
        for (int k = 0; k < nett_reals<Edge>; ++k) {
            double value = 0;
            int places = 0, digits = 0;
            if (!tk_read_real_token(in, &value, &places, &digits)) return NETT_FILE_UNREADABLE;
            // No capacity or length is negative: the table refuses one in
            // its cell, and a file must not bring one in behind its back.
            if (value < 0) return NETT_FILE_BAD;
            // A "-0" passes the negativity check because -0 < 0 is false; storing it as +0 keeps
            // it from printing as "-0.0".
            nett_real(e, k) = value == 0 ? 0.0 : value;
            // ".5" is shown "0.5": the places it is printed with count.
            most_places = std::max({most_places, places, tk_real_places(nett_real(e, k), digits)});
            most_decimals = std::max(most_decimals, digits);
        }
    }
    // The decimal point costs a column only when some real has decimals: "12.5" and "100" give 3
    // places and 1 decimal, so a width of 3 + 1 + 1 = 5; whole numbers alone give just the places.
    const int needed = most_decimals > 0 ? most_places + most_decimals + 1 : most_places;
    if (needed > TK_REAL_WIDTH_MAX) return NETT_FILE_BAD;
    *width = needed;
    *decimals = most_decimals;
    return NETT_FILE_OK;
}

template <class Edge>
int nett_read_task(NetTextTask<Edge> &task) {
    char name[TS_TASK_NAME_SIZE];
    // The name is kept aside and copied into g_task_name only after the task passes its checks, so
    // a refused file leaves the shown task name as it was.
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);
    int width = 0, decimals = 0;
    switch (nett_parse_task(task, g_main_stream, &width, &decimals)) {
    case NETT_FILE_OK: break;
    case NETT_FILE_UNREADABLE: tk_message("Błąd odczytu pliku"_mz); return 0;
    case NETT_FILE_BAD: tk_message("Błędne dane w pliku"_mz); return 0;
    }
    // Here the width can only grow, and the decimals become the file's; both are fitted again
    // below once the graph is valid. A task refused by the checks keeps these values.
    g_real_width = static_cast<int16_t>(std::max<int>(width, g_real_width));
    g_real_decimals = static_cast<int16_t>(decimals);
    // Sorting comes before the checks, since a valid task needs from < to in (from, to) order; a
    // file edge written "5 2" is turned around here rather than refused.
    nett_sort_edges(task);
    if (!nett_validate_task(task)) return 0;
    nett_fit_widths(task, task.edge_count);
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", name);

    // One row per node pair, capped at 50: 6 nodes give 15 rows, 20 nodes give 190, cut to 50.
    const int rows = nett_edge_rows(task.node_count);
    nett_frame<Edge>(1, "Wczytanie zadania z pliku", rows);
    tk_count_field(0, &task.node_count, NETT_COUNT_COL);
    // Drawn only (flag 0): the student sees the loaded task and confirms before the shell goes on.
    nett_grid(task, rows, 0);
    tk_wait_confirm();
    return 1;
}

template <class Edge>
int nett_write_task(const NetTextTask<Edge> &task) {
    FILE *out = g_main_stream;
    if (!out) return 0;
    // The format is the one nett_parse_task reads: the two counts on their own lines, then the
    // nodes "%2d" and each real in the common width and decimals, every field followed by a space.
    std::fprintf(out, "%d\n", task.node_count);
    std::fprintf(out, "%d\n", task.edge_count);
    for (int i = 0; i < task.edge_count && i < NETT_EDGE_MAX; ++i) {
        const Edge &e = task.edges[i];
        std::fprintf(out, "%2d ", e.from);
        std::fprintf(out, "%2d ", e.to);
        for (int k = 0; k < nett_reals<Edge>; ++k)
            std::fprintf(out, "%*.*f ", g_real_width, g_real_decimals, nett_real(e, k));
        std::fprintf(out, "\n");
    }
    // Success is judged from the stream's error flag once every line has been written.
    return std::ferror(out) ? 0 : 1;
}

// Explicit instantiations for both edge records, so the template definitions can stay in this
// file.
template NettFileFault nett_parse_task(FlowTextTask &, FILE *, int *, int *);
template NettFileFault nett_parse_task(PathTextTask &, FILE *, int *, int *);
template int nett_read_task(FlowTextTask &);
template int nett_read_task(PathTextTask &);
template int nett_write_task(const FlowTextTask &);
template int nett_write_task(const PathTextTask &);
