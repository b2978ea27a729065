/*
 * Keeps the working and committed copies of a PERT task and checks a task before it is solved.
 * Copying between the two copies clamps the activity count, and restoring the working copy also
 * blanks the rows behind it. pertt_check_task applies its rules in a fixed order and stops at the
 * first broken one, writing a Polish message; cycles are tested last, through pertt_acyclic.
 * pertt_fit_widths sets the shared display width and decimals from the working copy's times.
 */
#include "pertt_task.h"

#include <algorithm>
#include <cstring>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"

ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z73",
    .title = "METODA PERT",
    .report_kinds = 1,
    .task_file_max = PERTT_TASK_FILE_MAX,
});

PertTextTask g_pertt_task;
PertTextTask g_pertt_committed;
int g_pertt_rows = 0;

namespace {

// Only the first activity_count rows are copied, with the count clamped to
// 0..PERTT_MAX_ACTIVITIES, so a damaged count cannot index past the array; the target's later rows
// keep whatever they held.
void copy_task(PertTextTask *to, const PertTextTask &from) {
    to->event_count = from.event_count;
    to->activity_count = std::clamp<int16_t>(from.activity_count, 0, PERTT_MAX_ACTIVITIES);
    for (int k = 0; k < to->activity_count; ++k) to->activities[k] = from.activities[k];
}

bool valid_event(int e, int n) { return e >= 1 && e <= n; }

}  // namespace

int prog_init() { return 1; }

// Besides emptying the task, this resets the shared real-number format to the minimum width and
// one decimal.
void prog_clear_task() {
    g_pertt_task = PertTextTask{};
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

// With to_working 0 the working copy is committed; otherwise the working copy is restored from the
// committed one.
void prog_copy_task(int to_working) {
    if (!to_working) {
        copy_task(&g_pertt_committed, g_pertt_task);
        return;
    }
    copy_task(&g_pertt_task, g_pertt_committed);
    // Rows typed in an edit that was given up must not come back in the
    // next one: behind the committed activities the table is empty.
    for (int k = g_pertt_task.activity_count; k < PERTT_MAX_ACTIVITIES; ++k) g_pertt_task.activities[k] = {};
}

// One row per unordered pair of events: 5 events give 5*4/2 = 10 rows, while 11 events give 55,
// capped to 50. A negative count is taken as 0, and both 0 and 1 event give 0 rows.
int pertt_offered_rows(int event_count) {
    const int n = std::max(0, event_count);
    return std::min(n * (n - 1) / 2, PERTT_MAX_ACTIVITIES);
}

int pertt_row_empty(const PertTextActivity &a) {
    // == 0.0 holds for -0.0 as well.
    return a.start == 0 && a.end == 0 && a.optimistic == 0.0 && a.most_likely == 0.0 && a.pessimistic == 0.0;
}

// The count ends just after the last non-empty row, and empty rows before it are kept: for rows 10
// with data at indices 2 and 5 the count is 6. If every row is empty the count is 0.
void pertt_drop_trailing_rows(PertTextTask *task, int rows) {
    int count = 0;
    for (int k = 0; k < std::min(rows, PERTT_MAX_ACTIVITIES); ++k)
        if (!pertt_row_empty(task->activities[k])) count = k + 1;
    task->activity_count = static_cast<int16_t>(count);
}

// Each round places the lowest-numbered event that is ready and then starts a new scan. An
// activity whose start event is out of range never holds its end event back.
int pertt_acyclic(const PertTextTask &task, int *on_cycle) {
    const int n = std::clamp<int>(task.event_count, 0, PERTT_MAX_EVENTS);
    const int m = std::clamp<int>(task.activity_count, 0, PERTT_MAX_ACTIVITIES);
    bool placed[PERTT_MAX_EVENTS + 1] = {};
    int count = 0;
    // The placement of the solve: an event goes next once no activity from
    // an unplaced event ends at it. A round that places nothing means that
    // every unplaced event waits for another one, which only a cycle does.
    for (bool progress = true; count < n && progress;) {
        progress = false;
        for (int e = 1; e <= n; ++e) {
            if (placed[e]) continue;
            bool waits = false;
            for (int k = 0; k < m && !waits; ++k) {
                const PertTextActivity &a = task.activities[k];
                waits = a.end == e && valid_event(a.start, n) && !placed[a.start];
            }
            if (waits) continue;
            placed[e] = true;
            ++count;
            progress = true;
            break;
        }
    }
    if (count == n) return 1;
    if (on_cycle) {
        // Stepping back n times from an unplaced event along activities from
        // unplaced events must end on a cycle; name its lowest event.
        int e = 1;
        while (placed[e]) ++e;
        auto predecessor = [&](int v) {
            for (int k = 0; k < m; ++k) {
                const PertTextActivity &a = task.activities[k];
                if (a.end == v && valid_event(a.start, n) && !placed[a.start]) return static_cast<int>(a.start);
            }
            return v;  // cannot happen: v would have been placed
        };
        for (int i = 0; i < n; ++i) e = predecessor(e);
        int lowest = e;
        // One more walk round the cycle from e keeps the smallest event seen; i < n bounds the
        // walk.
        for (int v = predecessor(e), i = 0; v != e && i < n; v = predecessor(v), ++i) lowest = std::min(lowest, v);
        *on_cycle = lowest;
    }
    return 0;
}

// The rules are tested in order: event ranges and self-loops for each activity, then duplicates,
// then connections, then times, then cycles. Every later test may therefore rely on events being
// in 1..n.
int pertt_check_task(const PertTextTask &task, char *message, size_t size) {
    const int n = task.event_count;
    const int m = std::clamp<int>(task.activity_count, 0, PERTT_MAX_ACTIVITIES);
    const PertTextActivity *acts = task.activities;
    for (int k = 0; k < m; ++k) {
        const PertTextActivity &a = acts[k];
        if (!valid_event(a.start, n)) {
            MZ_SNPRINTF(message, size, "Nieprawidłowy numer zdarzenia początkowego dla czynności nr %1d", k + 1);
            return 0;
        }
        if (!valid_event(a.end, n)) {
            MZ_SNPRINTF(message, size, "Nieprawidłowy numer zdarzenia końcowego dla czynności nr %1d", k + 1);
            return 0;
        }
        if (a.start == a.end) {
            MZ_SNPRINTF(message, size, "Nieprawidłowe numery zdarzeń dla czynności nr %1d", k + 1);
            return 0;
        }
    }
    for (int j = 0; j < m; ++j)
        for (int i = j + 1; i < m; ++i) {
            const PertTextActivity &a = acts[j], &b = acts[i];
            // A pair joined in both directions also counts as a duplicate, so a two-event cycle is
            // reported here and pertt_acyclic sees only longer ones.
            if ((a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start)) {
                MZ_SNPRINTF(message, size, "Czynność %1d - %1d jest zdefiniowana więcej niż raz", a.start, a.end);
                return 0;
            }
        }
    for (int e = 1; e <= n; ++e) {
        bool starts = false, ends = false;
        for (int k = 0; k < m; ++k) {
            starts = starts || acts[k].start == e;
            ends = ends || acts[k].end == e;
        }
        if (!starts && !ends) {
            MZ_SNPRINTF(message, size, "Zdarzenie %1d nie jest połączone z żadnym innym zdarzeniem", e);
            return 0;
        }
        // Only event 1 may lack an incoming activity, and only event n may lack an outgoing one.
        if (e > 1 && !ends) {
            MZ_SNPRINTF(message, size, "Zdarzenie %1d nie może być zdarzeniem początkowym", e);
            return 0;
        }
        if (e < n && !starts) {
            MZ_SNPRINTF(message, size, "Zdarzenie %1d nie może być zdarzeniem końcowym", e);
            return 0;
        }
    }
    for (int k = 0; k < m; ++k) {
        const PertTextActivity &a = acts[k];
        // Equal times pass, for example a = m = b, which gives an activity with zero variance.
        if (a.optimistic > a.most_likely || a.most_likely > a.pessimistic) {
            MZ_SNPRINTF(message, size, "Błędnie podane czasy realizacji dla czynności nr %1d", k + 1);
            return 0;
        }
    }
    // The solve orders the events along the activities, which a cycle of
    // three or more events would make impossible.
    int on_cycle = 0;
    if (!pertt_acyclic(task, &on_cycle)) {
        MZ_SNPRINTF(message, size, "Sieć zawiera cykl przechodzący przez zdarzenie %1d", on_cycle);
        return 0;
    }
    return 1;
}

int pertt_validate_task() {
    char message[TK_TEXT_BUFFER_SIZE];
    if (pertt_check_task(g_pertt_task, message, sizeof message)) return 1;
    tk_message(message);
    return 0;
}

void pertt_fit_widths() {
    // The integer places in the current format: the width less the decimals and the point. For
    // example, width 7 with 1 decimal gives 5.
    const int places = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
    int widest = 0, decimals = 0;
    const PertTextTask &t = g_pertt_task;
    for (int k = 0; k < std::clamp<int>(t.activity_count, 0, PERTT_MAX_ACTIVITIES); ++k) {
        const double times[3] = {t.activities[k].optimistic, t.activities[k].most_likely, t.activities[k].pessimistic};
        for (double time : times) {
            int p = places, d = g_real_decimals;
            tk_real_size(time, &p, &d);
            widest = std::max(widest, p);
            decimals = std::max(decimals, d);
        }
    }
    // Whole numbers still show one decimal, unless that would leave no
    // room for their digits.
    if (decimals == 0 && widest < 12) decimals = 1;
    // One column is added for the decimal point. For example, widest 4 and decimals 2 give 7, and
    // the result is never below TK_REAL_WIDTH_MIN.
    const int width = decimals > 0 ? widest + decimals + 1 : widest;
    g_real_width = static_cast<int16_t>(std::max(width, TK_REAL_WIDTH_MIN));
    g_real_decimals = static_cast<int16_t>(decimals);
}
