// The task of the graphic PERT program: its two copies, clearing,
// committing, validation, sorting, the expected times and variances, and
// the activity label on the network.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "graphicshell.h"
#include "nd_pick.h"
#include "pertg_task.h"
#include "platform.h"

// The shell's settings for this program: its trace and help file names, the ".Z72" task extension
// with its size cap, the title, arrow heads on the network, and the PERT program kind.
ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z72",
    .title = "METODA PERT",
    .arrow_heads = 1,
    .program_kind = CM_KIND_PERT,
    .task_file_max = PERTG_TASK_FILE_MAX,
});

// The working copy, which the dialogues edit; prog_copy_task copies it to and from the committed
// copy below.
PertTask g_pertg_task;
PertTask g_pertg_committed;
// Built from pointers to the working copy's counts and arrays, so the network routines act on
// g_pertg_task and not on the committed copy.
NdNetwork g_network = nd_network(&g_pertg_task.vertex_count, g_pertg_task.vertices, &g_pertg_task.activity_count,
                                 g_pertg_task.activities, &g_nd_texts_events);
const ArcNameFn g_arc_name = [](int arc) -> const char * { return g_pertg_task.activities[arc].name; };

PertArcResult g_pertg_results[PERTG_MAX_ACTIVITIES];
int16_t g_te_decimals = 3;
int16_t g_variance_decimals = 3;
int16_t g_sigma_decimals = 3;

namespace {

// Counts clamped to the array sizes, so every loop here stays inside the arrays even when a stored
// count is out of range.
int events() { return std::clamp<int>(g_pertg_task.vertex_count, 0, PERTG_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_pertg_task.activity_count, 0, PERTG_MAX_ACTIVITIES); }

// Lexicographic order on (start, end), the order pertg_sort_activities leaves the activities in.
bool precedes(const PertActivity &a, const PertActivity &b) {
    return a.start < b.start || (a.start == b.start && a.end < b.end);
}

// Direction is ignored, so validation counts p - q and q - p as the same activity defined twice.
bool joins(const PertActivity &a, int p, int q) { return (a.start == p && a.end == q) || (a.start == q && a.end == p); }

// Shows the message and returns 0, so a validation check can return its result directly; b
// defaults to 0 for messages with one number.
int refuse(const char *format, int a, int b = 0) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format, a, b);
    gk_error_box(text);
    return 0;
}

}  // namespace


// Every field is zeroed, then each label is put halfway along its activity (label_pos 0.5), and
// the solve starts in the conversational mode.
void prog_clear_task() {
    PertTask &t = g_pertg_task;
    t = PertTask{};
    for (PertActivity &a : t.activities) a.label_pos = 0.5f;
    g_solve_mode = GS_MODE_CONVERSATIONAL;
}

// Direction 0 commits the working copy; any other value restores it from the committed one.
void prog_copy_task(int direction) {
    if (direction == 0) g_pertg_committed = g_pertg_task;
    else g_pertg_task = g_pertg_committed;
}

// Returns 1 only when every check passes; the first failure shows its message and returns 0. Event
// numbers must lie in 1 ... n and differ, no pair of events may be joined twice, every event must
// be connected, only event 1 may lack an incoming activity and only event n an outgoing one.
int prog_validate_task() {
    const PertTask &t = g_pertg_task;
    const int n = events(), m = activities();
    for (int k = 0; k < m; ++k) {
        const PertActivity &a = t.activities[k];
        if (a.start < 1 || a.start > n)
            return MZ_CALL(refuse, "Nieprawidłowy numer zdarzenia początkowego dla czynności %1d - %1d", a.start,
                           a.end);
        if (a.end < 1 || a.end > n)
            return MZ_CALL(refuse, "Nieprawidłowy numer zdarzenia końcowego dla czynności %1d - %1d", a.start, a.end);
        if (a.start == a.end)
            return MZ_CALL(refuse, "Nieprawidłowe numery zdarzeń dla czynności %1d - %1d", a.start, a.end);
    }
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j)
            if (joins(t.activities[j], t.activities[i].start, t.activities[i].end))
                return MZ_CALL(refuse, "Czynność %1d - %1d jest zdefiniowana więcej niż raz", t.activities[i].start,
                               t.activities[i].end);
    for (int e = 1; e <= n; ++e) {
        bool starts = false, ends = false;
        for (int k = 0; k < m; ++k) {
            starts = starts || t.activities[k].start == e;
            ends = ends || t.activities[k].end == e;
        }
        if (!starts && !ends) return MZ_CALL(refuse, "Zdarzenie %1d nie jest połączone z żadnym innym zdarzeniem", e);
        if (e > 1 && !ends) return MZ_CALL(refuse, "Zdarzenie %1d nie może być zdarzeniem początkowym", e);
        if (e < n && !starts) return MZ_CALL(refuse, "Zdarzenie %1d nie może być zdarzeniem końcowym", e);
    }
    return 1;
}

// Each pass moves the largest remaining activity up to index p; equal pairs are never swapped, so
// their order is kept.
void pertg_sort_activities() {
    PertActivity *a = g_pertg_task.activities;
    for (int p = activities() - 1; p >= 0; --p)
        for (int q = 0; q < p; ++q)
            if (precedes(a[q + 1], a[q])) std::swap(a[q], a[q + 1]);
}

// Limits 1000, 100 and 10 give 0, 1 and 2 decimals, and 3 is the rest; comparing num with limit *
// den avoids division. Example: 250 / 1 fails 1000 and passes 100, so 1 decimal. With root,
// sqrt(num / den) >= limit is tested as num >= limit² * den.
int pertg_value_decimals(int64_t num, int64_t den, bool root) {
    int decimals = 0;
    for (int64_t limit = 1000; decimals < 3; limit /= 10, ++decimals)
        if (num >= (root ? limit * limit : limit) * den) break;
    return decimals;
}

// The buffer only receives the text gk_round_real formats; the rounded value is returned.
float pertg_round(float x, int width, int decimals) {
    char text[GK_TEXT_BUFFER_SIZE];
    return gk_round_real(x, text, width, decimals);
}

namespace {

// A typed time in whole tenths: it has one decimal, which its float holds
// to far better than half a tenth.
int64_t tenths(float x) { return std::max<int64_t>(0, std::llround(static_cast<double>(x) * 10.0)); }

}  // namespace

// Example: times 2.0, 4.0, 8.0 are 20, 40, 80 tenths; the sum 20 + 160 + 80 = 260 sixtieths gives
// te 4.333, and (80 - 20)² = 3600 gives variance 1.
void pertg_expected_times() {
    const int m = activities();
    // In tenths the expected time is (a + 4m + b) / 6 tenths, that is
    // sixtieths of the unit, and the variance (b - a)^2 / 36 hundredths.
    int64_t sixtieths[PERTG_MAX_ACTIVITIES] = {}, spread_squared[PERTG_MAX_ACTIVITIES] = {};
    int64_t largest_te = 0, largest_variance = 0;
    for (int k = 0; k < m; ++k) {
        const PertActivity &a = g_pertg_task.activities[k];
        PertArcResult &r = g_pertg_results[k];
        r.start = a.start;
        r.end = a.end;
        r.label_pos = a.label_pos;
        const int64_t o = tenths(a.optimistic), ml = tenths(a.most_likely), p = tenths(a.pessimistic);
        sixtieths[k] = o + 4 * ml + p;
        spread_squared[k] = (p - o) * (p - o);
        // Cleared here; only the later solve steps mark critical activities and the path.
        r.critical = 0;
        r.on_max_variance_path = 0;
        largest_te = std::max(largest_te, sixtieths[k]);
        largest_variance = std::max(largest_variance, spread_squared[k]);
    }
    // One count of decimals for all expected times, taken from the largest: 260 sixtieths is below
    // 600, so 3 decimals.
    g_te_decimals = static_cast<int16_t>(pertg_value_decimals(largest_te, 60));
    g_variance_decimals = static_cast<int16_t>(pertg_value_decimals(largest_variance, 3600));
    const int64_t te_scale = pertg_power_of_ten(g_te_decimals), variance_scale = pertg_power_of_ten(g_variance_decimals);
    for (int k = 0; k < m; ++k) {
        PertArcResult &r = g_pertg_results[k];
        // Rounded exactly in whole units of the last decimal: 260 * 1000 / 60 = 4333.33, which
        // rounds to 4333, that is 4.333.
        r.te = pertg_from_units(pertg_round_quotient(sixtieths[k] * te_scale, 60), g_te_decimals);
        r.variance =
            pertg_from_units(pertg_round_quotient(spread_squared[k] * variance_scale, 3600), g_variance_decimals);
    }
}

// The label sits at label_pos along the segment from start to end event, its box a quarter
// character wider than the name on each side and 0.625 character heights above and below its
// centre. label_box is stored before drawing, so later hit tests match what was drawn. Flag 0
// draws a framed label, any other flag draws it in inverted colours.
void prog_draw_label(int arc, int flag) {
    if (arc < 0 || arc >= activities()) return;
    PertActivity &a = g_pertg_task.activities[arc];
    if (a.start < 1 || a.start > events() || a.end < 1 || a.end > events()) return;
    const Vertex &s = g_pertg_task.vertices[a.start - 1];
    const Vertex &e = g_pertg_task.vertices[a.end - 1];
    const int w = g_char_width, h = g_char_height;
    const int lx = s.x + static_cast<int>(a.label_pos * static_cast<float>(e.x - s.x));
    const int ly = s.y + static_cast<int>(a.label_pos * static_cast<float>(e.y - s.y));
    const int nw = w * static_cast<int>(std::strlen(a.name));
    const int px = lx - nw / 2;
    a.label_box = Box{static_cast<int16_t>(px - 0.25 * w - 1), static_cast<int16_t>(ly - 0.625 * h - 1),
                      static_cast<int16_t>(px + nw + 0.25 * w), static_cast<int16_t>(ly + 0.625 * h)};
    const Box &b = a.label_box;
    const Box &area = g_drawing_area;
    pl_gr_set_clip(area.x1, area.y1, area.x2, area.y2);
    if (flag == 0) {
        pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_back);
        pl_gr_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_ink);
        pl_gr_text(px, static_cast<int>(ly - 0.5 * h), a.name, g_colours.drawing_ink);
    } else {
        pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, g_colours.drawing_ink);
        pl_gr_text(px, static_cast<int>(ly - 0.5 * h), a.name, g_colours.drawing_back);
    }
    pl_gr_reset_clip();
}
