// The activity network of the critical path method, text version: events
// and activities with durations and, for the time-cost analysis, crash
// durations and costs; its check, its entry screens and its task file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cm_taskfile.h"

constexpr int CPMT_MAX_EVENTS = 20;
constexpr int CPMT_MAX_ACTIVITIES = 50;
// The largest ".Z71" file: three counts, then each activity's events,
// times and costs.
constexpr unsigned long long CPMT_TASK_FILE_MAX = cm_task_file_max(3 + 6 * CPMT_MAX_ACTIVITIES);
// Rows of the entry table on screen at a time.
constexpr int CPMT_VISIBLE_ROWS = 8;
// The critical path method and the time-cost analyses work in exact
// rationals from the typed decimals (cpmt_crash.h).

struct CpmTextActivity {
    int16_t number;     // row in the entry table (0-based), set by the ordering
    int16_t start;      // event numbers, 0 = not given yet
    int16_t end;
    double normal_time;
    double crash_time;
    double normal_cost;
    double crash_cost;
};

struct CpmTextTask {
    int16_t time_cost;       // 1: crash times and costs are part of the task
    int16_t event_count;     // n, 1..CPMT_MAX_EVENTS
    int16_t activity_count;  // m, 1..CPMT_MAX_ACTIVITIES
    CpmTextActivity activities[CPMT_MAX_ACTIVITIES];
};

// The working copy (entry, editing, loading and solving use it) and the
// committed copy, which survives a cancelled dialogue.
extern CpmTextTask g_cpmt_task;
extern CpmTextTask g_cpmt_committed;

// Rows the entry table offers for n events: one per pair of events, at
// most CPMT_MAX_ACTIVITIES.
int cpmt_table_rows(int event_count);

// 1 when the activity holds nothing at all (no events, all four numbers 0).
int cpmt_activity_empty(const CpmTextActivity &a);

// Checks a task. 0 when it is valid; otherwise the first fault's message
// (Mazovia) is left in `message` and a non-zero number tells which rule
// failed (CpmtFault).
enum CpmtFault {
    CPMT_OK = 0,
    CPMT_BAD_START,
    CPMT_BAD_END,
    CPMT_SAME_EVENTS,
    CPMT_DUPLICATE,
    CPMT_ISOLATED,
    CPMT_NO_SOURCE,
    CPMT_NO_SINK,
    CPMT_CYCLE,
    CPMT_BAD_TIMES,
    CPMT_BAD_COSTS,
};
int cpmt_check_task(const CpmTextTask &task, char *message, size_t size);

// Places the events of the task in an order in which every activity runs
// forward: position[e] (1..n) for events 1..n. 0 when the activities form a
// cycle; `cycle_event` (may be null) then names an event on it.
int cpmt_event_order(const CpmTextTask &task, int16_t position[CPMT_MAX_EVENTS + 1], int *cycle_event);

// The working copy checked; the first fault is shown in a message box.
// 1 valid, 0 after the message.
int cpmt_validate_task();

// Common print width and decimals (g_real_width, g_real_decimals) from the
// working copy's numbers.
void cpmt_fit_widths();

// Screens of entry, editing and loading.
// Header lines and the entry frame; with_table adds the activity table.
void cpmt_frame(int with_table, const char *subtitle);
// Shows the kind and the event count (show_only), and asks for them
// (enter). 0 when the student left with Esc.
int cpmt_header_entry(int show_only, int enter);
// Sets up the activity table and edits it (1) or only draws it (0). 0 when
// the editing ended with Esc.
int cpmt_grid(int edit);

// Grid callbacks of the activity table (tk_arc_cell_format is in tk_arc_table.h).
void cpmt_draw_cell(int row, int col, int row_slot, int col_slot, int highlight);
int cpmt_store_cell();
void cpmt_idle();
