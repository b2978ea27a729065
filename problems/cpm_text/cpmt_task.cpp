/*
 * Holds the working and committed copies of the activity network, and checks, copies, reads and
 * writes them. cpmt_check_task applies its rules in a fixed order and stops at the first fault,
 * calling cpmt_event_order to find a cycle; cpmt_validate_task shows that fault in a box. Reading
 * a task file fills the working copy token by token, widens the shared print format (g_real_width,
 * g_real_decimals) from the digits as written, validates, and then refits the format with
 * cpmt_fit_widths before the loaded table is shown. Writing prints every number in that same
 * shared format.
 */
#include "cpmt_task.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"

// Shell settings for this program: its trace and help files, the task file extension, the title
// and the largest task file the reader accepts.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z71",
    .title = "METODA ŚCIEŻKI KRYTYCZNEJ"_mz,
    .report_kinds = 1,
    .task_file_max = CPMT_TASK_FILE_MAX,
});

CpmTextTask g_cpmt_task = {};
CpmTextTask g_cpmt_committed = {};

namespace {

// Size of every message buffer here, including the fallback used when a caller passes none.
constexpr int MESSAGE_SIZE = 100;

// Counts are clamped to the array bounds, so a negative or oversized count never indexes past the
// arrays; a negative count gives 0.
int clamped_events(const CpmTextTask &t) { return std::clamp<int>(t.event_count, 0, CPMT_MAX_EVENTS); }
int clamped_activities(const CpmTextTask &t) { return std::clamp<int>(t.activity_count, 0, CPMT_MAX_ACTIVITIES); }

// Events are numbered from 1, so 0 (not given) fails, as does anything above n.
bool event_ok(int e, int n) { return e >= 1 && e <= n; }

// Follows activities backwards among the events not yet placed: every such
// event has a predecessor among them, so after n steps the walk stands on
// a cycle.
int event_on_cycle(const CpmTextTask &t, const bool placed[]) {
    const int n = clamped_events(t), m = clamped_activities(t);
    // The walk starts at the lowest unplaced event; with every event placed it stays 0 and 0 is
    // returned.
    int e = 0;
    for (int i = 1; i <= n && !e; ++i)
        if (!placed[i]) e = i;
    for (int step = 0; step < n && e; ++step) {
        int previous = 0;
        for (int k = 0; k < m && !previous; ++k) {
            const CpmTextActivity &a = t.activities[k];
            if (a.end == e && event_ok(a.start, n) && !placed[a.start]) previous = a.start;
        }
        // With no unplaced predecessor the walk stops early and returns the event it stands on.
        if (!previous) break;
        e = previous;
    }
    return e;
}

}  // namespace

// One row per unordered pair of events, capped: 5 events give 10 rows, 20 events would give 190
// and get 50, and 0 or 1 event gives 0.
int cpmt_table_rows(int event_count) {
    const int n = std::clamp(event_count, 0, CPMT_MAX_EVENTS);
    return std::min(n * (n - 1) / 2, CPMT_MAX_ACTIVITIES);
}

int cpmt_activity_empty(const CpmTextActivity &a) {
    return a.start == 0 && a.end == 0 && a.normal_time == 0 && a.crash_time == 0 && a.normal_cost == 0 &&
           a.crash_cost == 0;
}

int cpmt_event_order(const CpmTextTask &t, int16_t position[CPMT_MAX_EVENTS + 1], int *cycle_event) {
    const int n = clamped_events(t), m = clamped_activities(t);
    bool active[CPMT_MAX_ACTIVITIES];
    bool placed[CPMT_MAX_EVENTS + 1] = {};
    // Only activities whose two events are both in range can block an event, so bad numbers never
    // stall the ordering.
    for (int k = 0; k < m; ++k) active[k] = event_ok(t.activities[k].start, n) && event_ok(t.activities[k].end, n);
    // Positions are cleared on every call, so events left unplaced by a cycle read 0.
    for (int e = 0; e <= CPMT_MAX_EVENTS; ++e) position[e] = 0;
    if (cycle_event) *cycle_event = 0;
    // Each pass places the first event no remaining activity leads into. A
    // pass that places nothing means every remaining event lies on or behind
    // a cycle: stop there rather than scan for ever.
    for (int count = 1; count <= n; ++count) {
        int next = 0;
        for (int e = 1; e <= n && !next; ++e) {
            if (placed[e]) continue;
            bool entered = false;
            for (int k = 0; k < m && !entered; ++k) entered = active[k] && t.activities[k].end == e;
            if (!entered) next = e;
        }
        if (!next) {
            if (cycle_event) *cycle_event = event_on_cycle(t, placed);
            return 0;
        }
        placed[next] = true;
        // Example: activities 2→1 and 1→3 with n = 3. Pass 1 places event 2, the only one not
        // entered. That frees 2→1, so pass 2 places 1 and pass 3 places 3, giving positions 2, 1
        // and 3 to events 1, 2 and 3.
        position[next] = static_cast<int16_t>(count);
        // Placing an event retires its outgoing activities, which may leave their end events
        // unentered for the next pass.
        for (int k = 0; k < m; ++k)
            if (t.activities[k].start == next) active[k] = false;
    }
    return 1;
}

int cpmt_check_task(const CpmTextTask &t, char *message, size_t size) {
    char scratch[MESSAGE_SIZE];
    // A null or empty buffer falls back to local scratch, so the rules still run and only the
    // returned code tells the result.
    if (!message || size == 0) {
        message = scratch;
        size = sizeof scratch;
    }
    message[0] = '\0';
    const int n = clamped_events(t), m = clamped_activities(t);

    // The range checks come first because the later steps index arrays by event number; an
    // out-of-range number would step outside has_successor or has_predecessor.
    for (int k = 0; k < m; ++k) {
        const CpmTextActivity &a = t.activities[k];
        if (!event_ok(a.start, n)) {
            MZ_SNPRINTF(message, size, "Nieprawidłowy numer zdarzenia początkowego dla czynności nr %1d", k + 1);
            return CPMT_BAD_START;
        }
        if (!event_ok(a.end, n)) {
            MZ_SNPRINTF(message, size, "Nieprawidłowy numer zdarzenia końcowego dla czynności nr %1d", k + 1);
            return CPMT_BAD_END;
        }
        if (a.start == a.end) {
            MZ_SNPRINTF(message, size, "Nieprawidłowe numery zdarzeń dla czynności nr %1d", k + 1);
            return CPMT_SAME_EVENTS;
        }
    }

    // Every ordered pair is compared, and reversed pairs count too: 1→2 and 2→1 are reported as
    // one activity defined twice. The message names the events of the first of the two.
    for (int j = 0; j < m; ++j) {
        const CpmTextActivity &a = t.activities[j];
        for (int i = 0; i < m; ++i) {
            const CpmTextActivity &b = t.activities[i];
            if (i == j) continue;
            if ((a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start)) {
                MZ_SNPRINTF(message, size, "Czynność %1d - %1d jest zdefiniowana więcej niż raz", a.start, a.end);
                return CPMT_DUPLICATE;
            }
        }
    }

    // Safe to index by event number: the first loop has kept every start and end within 1..n.
    bool has_successor[CPMT_MAX_EVENTS + 1] = {};
    bool has_predecessor[CPMT_MAX_EVENTS + 1] = {};
    for (int k = 0; k < m; ++k) {
        has_successor[t.activities[k].start] = true;
        has_predecessor[t.activities[k].end] = true;
    }
    for (int e = 1; e <= n; ++e) {
        if (!has_successor[e] && !has_predecessor[e]) {
            MZ_SNPRINTF(message, size, "Zdarzenie %1d nie jest połączone z żadnym innym zdarzeniem", e);
            return CPMT_ISOLATED;
        }
    }
    // A source has no incoming activity and a sink no outgoing one. More than one of either is
    // reported with the same message as none.
    int sources = 0, sinks = 0;
    for (int e = 1; e <= n; ++e) {
        if (!has_predecessor[e]) ++sources;
        if (!has_successor[e]) ++sinks;
    }
    if (sources != 1) {
        std::snprintf(message, size, "%s", "Brak wierzchołka początkowego"_mz);
        return CPMT_NO_SOURCE;
    }
    if (sinks != 1) {
        std::snprintf(message, size, "%s", "Brak wierzchołka końcowego"_mz);
        return CPMT_NO_SINK;
    }

    // One start and one end event do not rule out a loop in between, and no
    // ordering, pass or analysis has a meaning on a network with one.
    int16_t position[CPMT_MAX_EVENTS + 1];
    int cycle_event = 0;
    if (!cpmt_event_order(t, position, &cycle_event)) {
        MZ_SNPRINTF(message, size, "Czynności tworzą cykl przechodzący przez zdarzenie %1d", cycle_event);
        return CPMT_CYCLE;
    }

    // These rules apply only to time-cost tasks. Crash time may not exceed normal time. A
    // shortened activity must cost strictly more (5→3 at 10→16 passes), and an unshortened one
    // must cost the same (4→4 at 8→9 fails).
    if (t.time_cost == 1) {
        for (int k = 0; k < m; ++k) {
            const CpmTextActivity &a = t.activities[k];
            if (a.crash_time > a.normal_time) {
                MZ_SNPRINTF(message, size, "Błędnie podane czasy realizacji dla czynności nr %1d", k + 1);
                return CPMT_BAD_TIMES;
            }
            const bool shortened = a.crash_time != a.normal_time;
            if ((shortened && a.crash_cost <= a.normal_cost) || (!shortened && a.crash_cost != a.normal_cost)) {
                MZ_SNPRINTF(message, size, "Błędnie podane koszty realizacji dla czynności nr %1d", k + 1);
                return CPMT_BAD_COSTS;
            }
        }
    }
    return CPMT_OK;
}

int cpmt_validate_task() {
    char message[MESSAGE_SIZE];
    // On a fault the message is shown with tk_message and 0 is returned.
    if (cpmt_check_task(g_cpmt_task, message, sizeof message) == CPMT_OK) return 1;
    tk_message(message);
    return 0;
}

void cpmt_fit_widths() {
    // The current format split into integer places and decimals: a width of 8 with 2 decimals
    // gives 5 places.
    const int start_places = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
    const int start_decimals = g_real_decimals;
    int places = 0, decimals = 0;
    const CpmTextTask &t = g_cpmt_task;
    for (int k = 0; k < clamped_activities(t); ++k) {
        const CpmTextActivity &a = t.activities[k];
        for (double value : {a.normal_time, a.crash_time, a.normal_cost, a.crash_cost}) {
            // Each value starts from the current places and decimals, which tk_real_size reads and
            // writes back; the largest over all four numbers of every activity is kept.
            int p = start_places, d = start_decimals;
            tk_real_size(value, &p, &d);
            places = std::max(places, p);
            decimals = std::max(decimals, d);
        }
    }
    // Whole numbers still get one decimal, unless they need 12 or more integer places.
    if (decimals == 0 && places < 12) decimals = 1;
    // Places, the point and the decimals: 5 places with 2 decimals make a width of 8.
    const int width = decimals > 0 ? places + decimals + 1 : places;
    g_real_width = static_cast<int16_t>(std::clamp(width, TK_REAL_WIDTH_MIN, TK_REAL_WIDTH_MAX));
    g_real_decimals = static_cast<int16_t>(decimals);
}

int prog_init() { return 1; }

// A new task is a time-cost task, printed at the narrowest width with one decimal.
void prog_clear_task() {
    g_cpmt_task = CpmTextTask{};
    g_cpmt_task.time_cost = 1;
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

// A non-zero to_working restores the committed copy into the working one; zero commits the working
// copy.
void prog_copy_task(int to_working) {
    const CpmTextTask &from = to_working ? g_cpmt_committed : g_cpmt_task;
    CpmTextTask &to = to_working ? g_cpmt_task : g_cpmt_committed;
    if (&from == &to) return;
    to.time_cost = from.time_cost;
    to.event_count = from.event_count;
    to.activity_count = from.activity_count;
    const int m = clamped_activities(from);
    // Rows beyond the task are emptied: rows typed into an abandoned
    // dialogue must not come back in the next one.
    for (int k = 0; k < CPMT_MAX_ACTIVITIES; ++k) to.activities[k] = k < m ? from.activities[k] : CpmTextActivity{};
}

namespace {

int read_failed(const char *text) {
    tk_message(text);
    return 0;
}

}  // namespace

int prog_read_task() {
    char name[TS_TASK_NAME_SIZE];
    // The task name is the first 12 characters of g_text_buffer. It is taken before reading and
    // stored in g_task_name only once the task passes validation.
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);
    const char *unreadable = "Błąd odczytu pliku"_mz;
    const char *wrong = "Błędne dane w pliku"_mz;
    // A NUL byte anywhere spoils the file, as a malformed number does.
    const CmTaskText text(g_main_stream, CPMT_TASK_FILE_MAX);
    FILE *f = text.stream();
    if (!f) return read_failed(unreadable);
    CpmTextTask &t = g_cpmt_task;

    int16_t value = 0;
    // Each header token either fails to read (unreadable file) or is out of range (wrong data).
    // The kind must be 0 or 1 and both counts at least 1.
    if (!tk_read_int_token(f, &value)) return read_failed(unreadable);
    if (value != 0 && value != 1) return read_failed(wrong);
    t.time_cost = value;
    if (!tk_read_int_token(f, &value)) return read_failed(unreadable);
    if (value < 1 || value > CPMT_MAX_EVENTS) return read_failed(wrong);
    t.event_count = value;
    if (!tk_read_int_token(f, &value)) return read_failed(unreadable);
    if (value < 1 || value > CPMT_MAX_ACTIVITIES) return read_failed(wrong);
    t.activity_count = value;

    int places = 0, decimals = 0;
    // The bound is the activity count just checked against CPMT_MAX_ACTIVITIES, so the rows stay
    // within the array.
    for (int k = 0; k < t.activity_count; ++k) {
        CpmTextActivity &a = t.activities[k];
        if (!tk_read_int_token(f, &a.start) || !tk_read_int_token(f, &a.end)) return read_failed(unreadable);
        for (double *number : {&a.normal_time, &a.crash_time, &a.normal_cost, &a.crash_cost}) {
            int p = 0, d = 0;
            if (!tk_read_real_token(f, number, &p, &d)) return read_failed(unreadable);
            // No duration or cost is below zero; the entry table refuses
            // such numbers too.
            if (*number < 0) return read_failed(wrong);
            // ".5" is shown "0.5": the places it is printed with count.
            places = std::max({places, p, tk_real_places(*number, d)});
            decimals = std::max(decimals, d);
        }
    }
    // Width from the widest integer part and the most decimals over all numbers. A file needing
    // more than TK_REAL_WIDTH_MAX is refused as wrong data.
    const int width = decimals > 0 ? places + decimals + 1 : places;
    if (width > TK_REAL_WIDTH_MAX) return read_failed(wrong);
    // Reading only widens the current width here; cpmt_fit_widths adjusts it after validation.
    g_real_width = static_cast<int16_t>(std::max<int>(g_real_width, width));
    g_real_decimals = static_cast<int16_t>(decimals);

    if (!cpmt_validate_task()) return 0;
    cpmt_fit_widths();
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", name);

    // The loaded header and table are shown read-only until confirmed, with the task-table help
    // meanwhile.
    cpmt_frame(1, "Wczytanie zadania z pliku");
    cpmt_header_entry(1, 0);
    cpmt_grid(0);
    g_help_context = TK_HELP_TASK_TABLE;
    tk_wait_confirm();
    g_help_context = TK_HELP_NONE;
    return 1;
}

// Writes the layout prog_read_task reads: kind and counts one per line, then one line per
// activity. Returns 0 when the stream reports an error.
int prog_write_task() {
    FILE *f = g_main_stream;
    const CpmTextTask &t = g_cpmt_task;
    std::fprintf(f, "%d\n%d\n%d\n", t.time_cost, t.event_count, t.activity_count);
    // All four numbers of every activity use the one shared width and decimals.
    const int w = g_real_width, d = g_real_decimals;
    for (int k = 0; k < clamped_activities(t); ++k) {
        const CpmTextActivity &a = t.activities[k];
        std::fprintf(f, "%2d %2d %*.*f %*.*f %*.*f %*.*f \n", a.start, a.end, w, d, a.normal_time, w, d, a.crash_time,
                     w, d, a.normal_cost, w, d, a.crash_cost);
    }
    return std::ferror(f) ? 0 : 1;
}
