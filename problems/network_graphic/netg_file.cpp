// The task files ".Z80" and ".Z82": positions stored as fractions of the
// drawing area, so that a task comes back where it was drawn.
#include <cstdio>

#include "netg.h"

int prog_read_task() {
    NetgFileTask file;
    // The file is parsed into a separate NetgFileTask. If it cannot be read, the working task is
    // left unchanged; any later fault clears it.
    const NetgFileFault fault = netg_parse_task(g_main_stream, netg_kind(), &file);
    if (fault == NETG_FILE_UNREADABLE) {
        gk_error_box("Błąd odczytu pliku"_mz);
        return 0;
    }
    NetworkTask &t = g_network_task;
    bool placed = fault == NETG_FILE_OK;
    // Each fraction pair is turned into a screen position written straight into the working
    // vertex, and the loop stops at the first position that fails.
    for (int v = 0; placed && v < file.vertex_count; ++v)
        placed = nd_vertex_from_fractions(file.fx[v], file.fy[v], &t.vertices[v]);
    // Label positions are only checked here; the parsed edges are copied over afterwards.
    for (int i = 0; placed && i < file.edge_count; ++i) placed = nd_label_pos_valid(file.edges[i].label_pos);
    if (!placed) {
        netg_clear(t);
        gk_error_box("Błędne dane w pliku"_mz);
        return 0;
    }
    t.vertex_count = file.vertex_count;
    t.edge_count = file.edge_count;
    for (int i = 0; i < file.edge_count; ++i) t.edges[i] = file.edges[i];

    netg_sort_edges();
    if (!prog_validate_task()) return 0;
    // The task name is the first 12 characters of g_text_buffer.
    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "%.12s", g_text_buffer);
    nd_show_work_screen(1, "Wczytanie zadania z pliku");
    nd_redraw_network();
    gk_wait_event();
    // After the network is shown, any key or click other than Esc also brings up the data table.
    if (g_last_key != gk_key::ESC) netg_show_table();
    return 1;
}

int prog_write_task() {
    FILE *out = g_main_stream;
    if (!out) return 0;
    const NetworkTask &t = g_network_task;
    float fx[NETG_VERTEX_MAX] = {}, fy[NETG_VERTEX_MAX] = {};
    for (int v = 0; v < t.vertex_count; ++v) nd_vertex_fractions(t.vertices[v], &fx[v], &fy[v]);
    netg_write_numbers(out, t, fx, fy);
    // Returns 0 when the stream reports a write error from any of the earlier writes.
    return std::ferror(out) ? 0 : 1;
}
