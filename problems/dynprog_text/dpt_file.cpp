// The task file ".Z91": kind, S, the number of decisions and N on lines of
// their own, the boundary counts s_0..s_N on one line, then one line per
// decision: start, end and value in the common width and decimals.
#include <algorithm>
#include <cstdio>

#include "dpt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

int dpt_read_stream(std::FILE *file) {
    const CmTaskText text(file, DPT_TASK_FILE_MAX);
    std::FILE *stream = text.stream();
    if (!stream) return DPT_READ_ERROR;
    DpTextTask &t = g_dpt_task;
    int16_t kind = 0, states = 0, decisions = 0, stages = 0;
    if (!tk_read_int_token(stream, &kind)) return DPT_READ_ERROR;
    // The writer only ever stores these two; anything else is no task of ours.
    if (kind != DPT_KIND_MAX && kind != DPT_KIND_MIN) return DPT_READ_BAD_DATA;
    t.kind = kind;
    if (!tk_read_int_token(stream, &states)) return DPT_READ_ERROR;
    if (states < 1 || states > DPT_MAX_STATES) return DPT_READ_BAD_DATA;
    t.state_count = states;
    if (!tk_read_int_token(stream, &decisions)) return DPT_READ_ERROR;
    if (decisions < 1 || decisions > DPT_MAX_DECISIONS) return DPT_READ_BAD_DATA;
    t.decision_count = decisions;
    if (!tk_read_int_token(stream, &stages)) return DPT_READ_ERROR;
    if (stages < 1 || stages > DPT_MAX_STAGES) return DPT_READ_BAD_DATA;
    t.stage_count = stages;

    int sum = 0;
    for (int b = 0; b <= stages; ++b) {
        int16_t count = 0;
        if (!tk_read_int_token(stream, &count)) return DPT_READ_ERROR;
        if (count < 1 || count > DPT_MAX_BOUNDARY_STATES) return DPT_READ_BAD_DATA;
        t.states_per_boundary[b] = count;
        sum += count;
    }
    // State numbers, the stage of a state and the arrays of the solution
    // all follow from the counts; a stored S that disagrees is corrupt.
    if (sum != states) return DPT_READ_BAD_DATA;

    int places = 0, digits = 0;
    for (int p = 0; p < decisions; ++p) {
        int vp = 0, vd = 0;
        if (!tk_read_int_token(stream, &t.decision_start[p]) || !tk_read_int_token(stream, &t.decision_end[p]) ||
            !tk_read_real_token(stream, &t.decision_value[p], &vp, &vd))
            return DPT_READ_ERROR;
        // ".5" is shown "0.5": the places it is printed with count.
        places = std::max({places, vp, tk_real_places(t.decision_value[p], vd)});
        digits = std::max(digits, vd);
    }
    const int width = digits > 0 ? places + digits + 1 : places;
    if (width > TK_REAL_WIDTH_MAX) return DPT_READ_BAD_DATA;
    if (width > g_real_width) g_real_width = static_cast<int16_t>(width);
    g_real_decimals = static_cast<int16_t>(digits);
    return DPT_READ_OK;
}

int prog_read_task() {
    // The chosen file's name, before anything else uses the shared buffer.
    char name[TS_TASK_NAME_SIZE];
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);

    switch (dpt_read_stream(g_main_stream)) {
    case DPT_READ_ERROR: tk_message("Błąd odczytu pliku"_mz); return 0;
    case DPT_READ_BAD_DATA: tk_message("Błędne dane w pliku"_mz); return 0;
    default: break;
    }
    static int16_t file_row[DPT_MAX_DECISIONS];
    dpt_sort_decisions(file_row);
    if (!dpt_validate(file_row)) return 0;
    dpt_set_widths();
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", name);

    dpt_draw_frame(1, "Wczytanie zadania z pliku");
    dpt_header_entry(0);
    dpt_decision_grid(0);
    tk_wait_confirm();
    return 1;
}

int prog_write_task() {
    const DpTextTask &t = g_dpt_task;
    std::FILE *f = g_main_stream;
    std::fprintf(f, "%d\n%d\n%d\n%d\n", t.kind, t.state_count, t.decision_count, t.stage_count);
    for (int b = 0; b <= t.stage_count; ++b) std::fprintf(f, "%2d ", t.states_per_boundary[b]);
    std::fprintf(f, "\n");
    for (int p = 0; p < t.decision_count; ++p)
        std::fprintf(f, "%2d %2d %*.*f\n", t.decision_start[p], t.decision_end[p], g_real_width, g_real_decimals,
                     t.decision_value[p]);
    return std::ferror(f) ? 0 : 1;
}
