/*
 * Holds the program's task: the working network, a committed copy and per-activity crash data,
 * with the shell hooks that clear, copy, check, save and load it. g_network points the nd_ network
 * library at the counts and arrays inside g_cpm_task, so its drawing and editing act on this same
 * task in place. Loading runs in order: parse and range-check the file, sort activities by events,
 * check the network's shape, then derive crash data and show the network and the data table. The
 * file is plain text: three counts, one line of vertex fractions per event, one line per activity.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "cm_text.h"
#include "cpmg.h"
#include "cpmg_exact.h"
#include "graphics.h"
#include "graphicshell.h"
#include "mazovia.h"
#include "nd_pick.h"

ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA ŚCIEŻKI KRYTYCZNEJ"_mz,
    .arrow_heads = 1,
    .program_kind = CM_KIND_CPM,
    .task_file_max = CPMG_TASK_FILE_MAX,
});

// The working task that editing and solving use; g_cpm_committed is the copy prog_copy_task saves
// to and restores from.
CpmTask g_cpm_task = {};
CpmTask g_cpm_committed = {};
// Filled by cpmg_compute_crash_data in the order g_cpm_task.activities has at that call, so a
// later reorder leaves it out of step until the next call.
CpmCrashData g_crash_data[CPMG_MAX_ACTIVITIES] = {};
int16_t g_cpm_model_ready = 0;

// Counts are passed by address, so the library reads the current ones after every edit or load.
NdNetwork g_network = nd_network(&g_cpm_task.vertex_count, g_cpm_task.vertices, &g_cpm_task.activity_count,
                                 g_cpm_task.activities, &g_nd_texts_events);
const ArcNameFn g_arc_name = [](int i) -> const char * { return g_cpm_task.activities[i].name; };

namespace {

// Sized for the %31s read in cpmg_read_task plus its terminator; the name itself must still fit
// a.name.
constexpr int NAME_TOKEN = 32;  // a name token is read whole, then refused when it is too long

int16_t i16(double v) { return static_cast<int16_t>(v); }


// Inclusive range 0..CPMG_MAX_VALUE for times and costs.
bool in_range(int v) { return v >= 0 && v <= CPMG_MAX_VALUE; }

}  // namespace

// ---------------------------------------------------------------------------
// Hooks of the shell.

void prog_clear_task() {
    // Empties the task, makes it a time-cost task by default, puts every label at the middle of
    // its arc and resets the solve mode.
    CpmTask &t = g_cpm_task;
    t = CpmTask{};
    t.time_cost = 1;
    for (CpmActivity &a : t.activities) a.label_pos = 0.5f;
    g_solve_mode = GS_MODE_CONVERSATIONAL;
}

void prog_copy_task(int direction) {
    // Direction 0 commits the working task; any other value discards it and restores the committed
    // one.
    if (direction == 0) g_cpm_committed = g_cpm_task;
    else g_cpm_task = g_cpm_committed;
}

int prog_validate_task() {
    char message[GK_TEXT_BUFFER_SIZE];
    // On failure the first problem found is shown and 0 returned.
    if (cpmg_check_task(g_cpm_task, message, sizeof message)) return 1;
    gk_error_box(message);
    return 0;
}

int prog_write_task() {
    cpmg_write_task(g_main_stream, g_cpm_task);
    // Only the stream's error flag decides the result; the single writes are not checked.
    return std::ferror(g_main_stream) ? 0 : 1;
}

int prog_read_task() {
    if (!cpmg_read_task(g_main_stream, &g_cpm_task)) {
        gk_error_box("Błędne dane w pliku"_mz);
        return 0;
    }
    // Sorted by (start, end) before validation; crash data comes after, so g_crash_data matches
    // the sorted order.
    cpmg_sort_activities();
    if (!prog_validate_task()) return 0;
    cpmg_compute_crash_data();
    // The task name is the first 12 characters of g_text_buffer.
    std::snprintf(g_task_name, sizeof g_task_name, "%.12s", g_text_buffer);
    nd_show_work_screen(1, "Wczytanie zadania z pliku"_mz);
    nd_redraw_network();
    // Esc after the network is shown skips the data table.
    gk_wait_event();
    if (g_last_key != gk_key::ESC) cpmg_show_data_table();
    g_cpm_model_ready = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// The network.

void cpmg_sort_activities() {
    // Bubble sort by start event, then end event; equal pairs keep their order. E.g. 2-3, 1-3, 1-2
    // becomes 1-2, 1-3, 2-3.
    CpmTask &t = g_cpm_task;
    for (int last = t.activity_count - 1; last >= 0; --last) {
        for (int j = 0; j < last; ++j) {
            const CpmActivity &a = t.activities[j], &b = t.activities[j + 1];
            if (b.start < a.start || (b.start == a.start && b.end < a.end)) {
                const CpmActivity swap = t.activities[j];
                t.activities[j] = t.activities[j + 1];
                t.activities[j + 1] = swap;
            }
        }
    }
}

// Gives single-letter names A, B, C... in order of (start, end) with start < end; activities
// sharing a pair get consecutive letters, and one with start >= end keeps its old name.
void cpmg_name_activities() {
    CpmTask &t = g_cpm_task;
    char letter = 'A' - 1;
    for (int s = 1; s <= t.vertex_count; ++s)
        for (int e = s + 1; e <= t.vertex_count; ++e)
            for (int i = 0; i < t.activity_count; ++i)
                if (t.activities[i].start == s && t.activities[i].end == e) {
                    t.activities[i].name[0] = ++letter;
                    t.activities[i].name[1] = 0;
                }
}

// Only for time-cost tasks: max_reduction is normal minus crash time and unit_cost the extra cost
// per unit of time saved. Times 10 and 6 with costs 100 and 180 give reduction 4 and unit cost 80
// / 4 = 20. Equal times give unit cost 0 rather than a division by zero.
void cpmg_compute_crash_data() {
    const CpmTask &t = g_cpm_task;
    if (t.time_cost != 1) return;
    for (int i = 0; i < t.activity_count; ++i) {
        const CpmActivity &a = t.activities[i];
        CpmCrashData &c = g_crash_data[i];
        c.max_reduction = static_cast<int16_t>(a.normal_time - a.crash_time);
        c.unit_cost = a.normal_time == a.crash_time
                          ? 0.0f
                          : static_cast<float>(a.crash_cost - a.normal_cost) /
                                static_cast<float>(a.normal_time - a.crash_time);
    }
}

// Returns 1 for a well-formed network, else 0 with the first problem written into message. Checks
// in turn: each activity's events lie in 1..n and differ; no two events are joined twice in either
// direction; every event is joined to something, only event 1 lacks incoming and only event n
// lacks outgoing activities.
int cpmg_check_task(const CpmTask &t, char *message, size_t size) {
    const int n = t.vertex_count, m = t.activity_count;
    for (int i = 0; i < m; ++i) {
        const CpmActivity &a = t.activities[i];
        const char *format = nullptr;
        if (a.start < 1 || a.start > n)
            format = MZ_FORMAT("Nieprawidłowy numer zdarzenia początkowego dla czynności %1d - %1d", a.start, a.end);
        else if (a.end < 1 || a.end > n)
            format = MZ_FORMAT("Nieprawidłowy numer zdarzenia końcowego dla czynności %1d - %1d", a.start, a.end);
        else if (a.start == a.end)
            format = MZ_FORMAT("Nieprawidłowe numery zdarzeń dla czynności %1d - %1d", a.start, a.end);
        if (format) {
            std::snprintf(message, size, format, a.start, a.end);
            return 0;
        }
    }
    for (int j = 0; j < m; ++j) {
        const CpmActivity &a = t.activities[j];
        for (int k = 0; k < m; ++k) {
            const CpmActivity &b = t.activities[k];
            // k != j keeps an activity from matching itself; a-b and b-a count as the same pair.
            if (k != j && ((a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start))) {
                MZ_SNPRINTF(message, size, "Czynność %1d - %1d jest zdefiniowana więcej niż raz", a.start, a.end);
                return 0;
            }
        }
    }
    for (int e = 1; e <= n; ++e) {
        bool starts = false, ends = false;
        for (int i = 0; i < m; ++i) {
            starts = starts || t.activities[i].start == e;
            ends = ends || t.activities[i].end == e;
        }
        const char *format = nullptr;
        if (!starts && !ends) format = MZ_FORMAT("Zdarzenie %1d nie jest połączone z żadnym innym zdarzeniem", e);
        else if (e > 1 && !ends) format = MZ_FORMAT("Zdarzenie %1d nie może być zdarzeniem początkowym", e);
        else if (e < n && !starts) format = MZ_FORMAT("Zdarzenie %1d nie może być zdarzeniem końcowym", e);
        if (format) {
            std::snprintf(message, size, format, e);
            return 0;
        }
    }
    return 1;
}

// All four numbers must be in range and crash time no longer than normal time even when costs are
// unused. For time-cost tasks a shortenable activity must cost strictly more when crashed, and one
// that cannot be shortened must cost the same: times 5 and 5 with costs 40 and 40 pass, times 5
// and 3 with costs 40 and 40 fail.
int cpmg_values_valid(const CpmActivity &a, int time_cost) {
    if (!in_range(a.normal_time) || !in_range(a.crash_time) || !in_range(a.normal_cost) || !in_range(a.crash_cost))
        return 0;
    if (a.crash_time > a.normal_time) return 0;
    if (time_cost != 1) return 1;
    if (a.crash_time != a.normal_time) return a.normal_cost < a.crash_cost ? 1 : 0;
    return a.normal_cost == a.crash_cost ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The task file.

void cpmg_write_task(FILE *f, const CpmTask &t) {
    // Writes what cpmg_read_task reads: time_cost, event count and activity count on their own
    // lines, then each vertex as fractions, then per activity start, end, normal and crash time,
    // normal and crash cost, label position and name.
    std::fprintf(f, "%d\n", t.time_cost);
    std::fprintf(f, "%d\n", t.vertex_count);
    std::fprintf(f, "%d\n", t.activity_count);
    for (int k = 0; k < t.vertex_count; ++k) {
        float fx, fy;
        nd_vertex_fractions(t.vertices[k], &fx, &fy);
        std::fprintf(f, "%6.4f %6.4f \n", fx, fy);
    }
    for (int i = 0; i < t.activity_count; ++i) {
        const CpmActivity &a = t.activities[i];
        std::fprintf(f, "%2d %2d %3d %3d %3d %3d %f %s \n", a.start, a.end, a.normal_time, a.crash_time,
                     a.normal_cost, a.crash_cost, a.label_pos, a.name);
    }
}

int cpmg_read_task(FILE *file, CpmTask *task) {
    // "%31s" would take a NUL into a name and end the name there.
    const CmTaskText text(file, CPMG_TASK_FILE_MAX);
    // When no stream comes back the read fails.
    FILE *f = text.stream();
    if (!f) return 0;
    CpmTask &t = *task;
    // Counts are read wide and checked before they size anything.
    long time_cost = -1, vertices = -1, activities = -1;
    if (std::fscanf(f, "%ld", &time_cost) != 1 || std::fscanf(f, "%ld", &vertices) != 1 ||
        std::fscanf(f, "%ld", &activities) != 1)
        return 0;
    // time_cost must be 0 or 1, and both counts from 1 up to their limits, before any loop uses
    // them.
    if ((time_cost != 0 && time_cost != 1) || vertices < 1 || vertices > CPMG_MAX_EVENTS || activities < 1 ||
        activities > CPMG_MAX_ACTIVITIES)
        return 0;
    t.time_cost = static_cast<int16_t>(time_cost);
    t.vertex_count = static_cast<int16_t>(vertices);
    t.activity_count = static_cast<int16_t>(activities);
    for (int k = 0; k < t.vertex_count; ++k) {
        float fx = 0, fy = 0;
        if (std::fscanf(f, "%f", &fx) != 1 || std::fscanf(f, "%f", &fy) != 1) return 0;
        // A vertex whose fractions are refused fails the whole read.
        if (!nd_vertex_from_fractions(fx, fy, &t.vertices[k])) return 0;
    }
    for (int i = 0; i < t.activity_count; ++i) {
        CpmActivity &a = t.activities[i];
        long v[6];
        float pos = 0.5f;
        char name[NAME_TOKEN] = {};
        for (long &x : v)
            if (std::fscanf(f, "%ld", &x) != 1) return 0;
        if (std::fscanf(f, "%f", &pos) != 1 || std::fscanf(f, "%31s", name) != 1) return 0;
        for (long x : v)
            if (x < -1000 || x > 1000) return 0;  // far out of every range: never narrowed
        a.start = static_cast<int16_t>(v[0]);
        a.end = static_cast<int16_t>(v[1]);
        a.normal_time = static_cast<int16_t>(v[2]);
        a.crash_time = static_cast<int16_t>(v[3]);
        a.normal_cost = static_cast<int16_t>(v[4]);
        a.crash_cost = static_cast<int16_t>(v[5]);
        // The name must leave room for its terminator in a.name; the token buffer was zero-filled,
        // so the bytes copied after the name are zeros.
        if (!nd_label_pos_valid(pos) || std::strlen(name) >= sizeof a.name) return 0;
        a.label_pos = pos;
        std::memcpy(a.name, name, sizeof a.name);
        if (!cpmg_values_valid(a, t.time_cost)) return 0;
        // An activity running backwards would send the passes and the
        // path walk round in circles; the network rules leave it to us.
        const bool events_known = a.start >= 1 && a.start <= t.vertex_count && a.end >= 1 && a.end <= t.vertex_count;
        if (events_known && a.start > a.end) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Labels and tables.

void cpmg_label_point(int i, int *x, int *y) {
    // Point on the straight line from the start vertex to the end vertex at fraction label_pos:
    // with 0.5 and x running from 100 to 300, x = 200.
    const CpmActivity &a = g_cpm_task.activities[i];
    const Vertex &s = g_cpm_task.vertices[a.start - 1], &e = g_cpm_task.vertices[a.end - 1];
    *x = s.x + static_cast<int>(a.label_pos * static_cast<float>(e.x - s.x));
    *y = s.y + static_cast<int>(a.label_pos * static_cast<float>(e.y - s.y));
}

void cpmg_label_frame(const Box &b) {
    pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_back);
    pl_gr_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_ink);
}

// Label drawn outside the solve: the name above the normal time, the box sized by the time's width
// and centred on the label point. When highlighted the box is filled with ink and the name starts
// at its left edge rather than centred.
void prog_draw_label(int i, int highlighted) {
    const CpmActivity &a = g_cpm_task.activities[i];
    const int cw = g_char_width, ch = g_char_height;
    int lx, ly;
    cpmg_label_point(i, &lx, &ly);
    char duration[8];
    std::snprintf(duration, sizeof duration, "%1d", a.normal_time);
    const int tw = cw * static_cast<int>(std::strlen(duration));
    const int nw = cw * static_cast<int>(std::strlen(a.name));
    const int px = lx - tw / 2;
    Box &b = g_cpm_task.activities[i].label_box;
    b = {i16(px - 0.25 * cw - 1), i16(ly - 1.125 * ch - 1), i16(px + tw + 0.25 * cw), i16(ly + 1.125 * ch)};
    if (highlighted) {
        pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_ink);
        pl_gr_text(px, ly, a.name, g_colours.drawing_back);
        pl_gr_text(px, ly - ch, duration, g_colours.drawing_back);
    } else {
        cpmg_label_frame(b);
        pl_gr_text(px + (tw - nw) / 2, ly, a.name, g_colours.drawing_ink);
        pl_gr_text(px, ly - ch, duration, g_colours.drawing_ink);
    }
}

void cpmg_table_frame(Box box) { gk_draw_frame(box, g_colours.drawing_ink, g_colours.drawing_back, 1); }

void cpmg_table_text(int x, int y, const char *text) { pl_gr_text(x, y, text, g_colours.drawing_ink); }

// Shows the task's data in a centred panel and waits for one event: full columns with crash data
// for time-cost tasks, otherwise events and time only.
void cpmg_show_data_table() {
    const CpmTask &t = g_cpm_task;
    const int cw = g_char_width, ch = g_char_height;
    const bool full = t.time_cost == 1;
    static const char *const HEAD_FULL[] = {
        "Czyn-    Zdarzenie     Czas realizacji   Koszt realizacji Maks.      Jedn.   "_mz,
        "ność   począt-  koń-   nor-   przys-     nor-   przys-    przyspie-  koszt   "_mz,
        "       kowe     cowe   malny  pieszony   malny  pieszony  szenie     przysp. "_mz,
    };
    static const char *const HEAD_SHORT[] = {
        "  Czyn-        Węzeł        Węzeł         Czas    "_mz,
        "  ność       początkowy    końcowy     realizacji "_mz,
    };
    const char *const *head = full ? HEAD_FULL : HEAD_SHORT;
    const int heads = full ? 3 : 2, rule = full ? 76 : 50, cells = full ? 80 : 56;
    // The lines, found by the letters in turn.
    int order[CPMG_MAX_ACTIVITIES], lines = 0;
    // Rows follow the names A, B, C... and stop at the first letter no activity has, so only an
    // unbroken run of letters from A is listed.
    for (int k = 0; k < t.activity_count; ++k) {
        const char want[2] = {static_cast<char>('A' + k), 0};
        int found = -1;
        for (int i = 0; i < t.activity_count && found < 0; ++i)
            if (std::strcmp(t.activities[i].name, want) == 0) found = i;
        if (found < 0) break;
        order[lines++] = found;
    }
    // Top margin, headings, rule, a blank row in the full table, the lines and a bottom margin;
    // the full table with 5 lines gives 1 + 3 + 1 + 1 + 5 + 1 = 12 rows.
    const int rows = 1 + heads + 1 + (full ? 1 : 0) + lines + 1;
    const int width = cells * cw, x1 = (g_screen_width - width) / 2;
    const Box panel = {i16(x1), 0, i16(x1 + width - 1), i16(rows * ch - 1)};
    cpmg_table_frame(panel);
    const int tx = x1 + 2 * cw;
    int row = 1;  // from the top
    // Rows count from the top: row 0 is at (rows - 1) * ch and the last row at 0.
    auto y_of = [&](int r) { return (rows - 1 - r) * ch; };
    for (int k = 0; k < heads; ++k) cpmg_table_text(tx, y_of(row++), head[k]);
    char line[128];
    cm_rule_text(line, "", rule, "");
    cpmg_table_text(tx, y_of(row++), line);
    if (full) ++row;
    for (int k = 0; k < lines; ++k) {
        const CpmActivity &a = t.activities[order[k]];
        if (full)
            std::snprintf(line, sizeof line,
                          "  %s      %1d        %1d     %3d     %3d       %3d     %3d      %3d        %s", a.name,
                          a.start, a.end, a.normal_time, a.crash_time, a.normal_cost, a.crash_cost,
                          g_crash_data[order[k]].max_reduction,
                          cpmg_exact_text(cpmg_exact_unit_cost(order[k]), 5, 1).c_str());
        else
            std::snprintf(line, sizeof line, "    %s            %1d            %1d            %3d    ", a.name, a.start,
                          a.end, a.normal_time);
        cpmg_table_text(tx, y_of(row++), line);
    }
    gk_wait_event();
}
