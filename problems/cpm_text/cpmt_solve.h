// Solving the activity network: the order of events, the forward and
// backward passes of the critical path method, the result table and the
// report in "trace.!!!".
#pragma once
#include <cstdint>

#include "cpmt_task.h"

// Results per activity, in the order of the sorted working copy.
struct CpmTextResult {
    double earliest_start;
    double latest_start;
    double earliest_finish;
    double latest_finish;
    double slack;          // latest start - earliest start
    char critical_mark[4];  // "Tak", "Nie", or blanks before the computation
    double duration;       // the duration the passes used
};
extern CpmTextResult g_cpmt_results[CPMT_MAX_ACTIVITIES];

extern double g_project_time;  // T, the project duration
extern double g_extra_cost;    // additional cost of the time-cost analyses
// The computation chosen: 1 critical path method, 2 time analysis, 3 cost
// analysis.
extern int16_t g_cpm_choice;
// Position (1..n) of each event as it was entered, after the ordering.
extern int16_t g_cpmt_event_position[CPMT_MAX_EVENTS + 1];

// Numbers the events of the working copy so that every activity runs from
// a lower to a higher number (event 1 the start, n the end), remembers each
// activity's row in `number` and sorts the activities by (start, end).
// 0, leaving the task as it was, when the activities form a cycle.
int cpmt_order_events();

// Forward and backward passes over the ordered working copy with the
// normal times: the result records and g_project_time.
void cpmt_passes();

// The critical path method with its result table; 0 when the table was
// left with Esc.
int cpmt_critical_path();
// The result table: mode 1 after the critical path method, 2 after an
// analysis. 0 when left with Esc.
int cpmt_result_table(int mode);

// The end of a table screen whose lines sit in rows 7 .. shown + 6 of a
// frame from column `left`, `inner` wide: with the lines printed, a wait
// for Enter or Esc (help section `confirm_help`); otherwise a list box of
// the lines added as menu items, over the frame (help `list_help`). 0
// when left with Esc.
int cpmt_table_wait(bool printed, int shown, int left, int inner, int confirm_help, int list_help);

// The report: header and input data (from the committed copy), and the
// final results.
void cpmt_report_header();
void cpmt_report_results();

// Index in the sorted working copy of the activity entered in row `number`.
int cpmt_sorted_index(int number);
