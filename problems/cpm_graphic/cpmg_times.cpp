/*
 * Computes each activity's earliest and latest start and finish, its slack and a critical flag for
 * the working task, and helps step through activities in forward or backward order.
 * cpmg_set_durations must run first, because cpmg_compute_times reads the durations it stores in
 * g_times. The step helpers read g_step_marks, where a nonzero entry marks an activity already
 * taken.
 */
#include <cmath>
#include <cstring>

#include "cpmg.h"

CpmActivityTimes g_times[CPMG_MAX_ACTIVITIES] = {};
int16_t g_cpm_method = 1;
float g_project_time = 0;
int16_t g_step_marks[CPMG_MAX_ACTIVITIES] = {};
int16_t g_chosen_activity = 0;

// Returns 1 when the values differ by less than CPMG_TOLERANCE, else 0.
int cpmg_equal(double a, double b) { return std::fabs(a - b) < CPMG_TOLERANCE ? 1 : 0; }

void cpmg_set_durations(int crash) {
    const CpmTask &t = g_cpm_task;
    for (int i = 0; i < t.activity_count; ++i)
        g_times[i].duration = crash ? t.activities[i].crash_time : t.activities[i].normal_time;
}

void cpmg_compute_times() {
    const CpmTask &t = g_cpm_task;
    const int n = t.vertex_count, m = t.activity_count;
    for (int i = 0; i < m; ++i) {
        CpmActivityTimes &r = g_times[i];
        r.earliest_start = r.latest_start = r.earliest_finish = r.latest_finish = r.slack = 0;
        r.critical[0] = 0;
        r.step_state = 0;
    }
    // Events in number order are an order of precedence: every activity
    // runs from a lower to a higher number.
    for (int e = 1; e < n; ++e) {
        // An event's earliest time is the largest earliest finish among activities ending there;
        // event 1 has none and gets 0. For example, with finishes of 4 and 7 at event e, every
        // activity leaving e starts at 7.
        float reached = 0;
        for (int i = 0; i < m; ++i)
            if (t.activities[i].end == e && g_times[i].earliest_finish > reached) reached = g_times[i].earliest_finish;
        for (int i = 0; i < m; ++i)
            if (t.activities[i].start == e) {
                g_times[i].earliest_start = reached;
                g_times[i].earliest_finish = reached + g_times[i].duration;
            }
    }
    float project = 0;
    for (int i = 0; i < m; ++i)
        if (t.activities[i].end == n && g_times[i].earliest_finish > project) project = g_times[i].earliest_finish;
    g_project_time = project;
    // Descending order means every activity leaving e has already had its latest start set, since
    // it ends at a higher event. At the last event, needed stays at the project time.
    for (int e = n; e >= 2; --e) {
        float needed = project;
        for (int i = 0; i < m; ++i)
            if (t.activities[i].start == e && g_times[i].latest_start < needed) needed = g_times[i].latest_start;
        for (int i = 0; i < m; ++i)
            if (t.activities[i].end == e) {
                g_times[i].latest_finish = needed;
                g_times[i].latest_start = needed - g_times[i].duration;
            }
    }
    for (int i = 0; i < m; ++i) {
        CpmActivityTimes &r = g_times[i];
        r.slack = r.latest_start - r.earliest_start;
        // Slack under the tolerance marks the activity critical, "Tak", and otherwise "Nie".
        std::strcpy(r.critical, static_cast<double>(r.slack) < CPMG_TOLERANCE ? "Tak" : "Nie");
    }
}

// Takes the first unmarked activity, ordered by start event and then end event; returns -1 once
// all are marked.
int cpmg_forward_choice() {
    const CpmTask &t = g_cpm_task;
    for (int s = 1; s <= t.vertex_count; ++s)
        for (int e = 1; e <= t.vertex_count; ++e)
            for (int i = 0; i < t.activity_count; ++i)
                if (!g_step_marks[i] && t.activities[i].start == s && t.activities[i].end == e) return i;
    return -1;
}

// Uses the reverse order, by end event and then start event, both descending.
int cpmg_backward_choice() {
    const CpmTask &t = g_cpm_task;
    for (int e = t.vertex_count; e >= 1; --e)
        for (int s = t.vertex_count; s >= 1; --s)
            for (int i = 0; i < t.activity_count; ++i)
                if (!g_step_marks[i] && t.activities[i].start == s && t.activities[i].end == e) return i;
    return -1;
}

// Allowed only if no unmarked activity still ends at this activity's start event.
int cpmg_forward_allowed(int i) {
    const CpmTask &t = g_cpm_task;
    if (i < 0 || i >= t.activity_count || g_step_marks[i]) return 0;
    for (int k = 0; k < t.activity_count; ++k)
        if (!g_step_marks[k] && t.activities[k].end == t.activities[i].start) return 0;
    return 1;
}

// Allowed only if no unmarked activity still starts at this activity's end event.
int cpmg_backward_allowed(int i) {
    const CpmTask &t = g_cpm_task;
    if (i < 0 || i >= t.activity_count || g_step_marks[i]) return 0;
    for (int k = 0; k < t.activity_count; ++k)
        if (!g_step_marks[k] && t.activities[k].start == t.activities[i].end) return 0;
    return 1;
}
