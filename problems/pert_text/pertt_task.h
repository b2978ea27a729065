// The task of the text PERT program: a network of numbered events joined by
// activities, each with three time estimates. Entry and editing happen in
// the working copy; the committed copy is what the last save or load left.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cm_taskfile.h"

constexpr int PERTT_MAX_EVENTS = 20;
constexpr int PERTT_MAX_ACTIVITIES = 50;
// The largest ".Z73" file: two counts, then each activity's events and
// three times.
constexpr unsigned long long PERTT_TASK_FILE_MAX = cm_task_file_max(2 + 5 * PERTT_MAX_ACTIVITIES);

struct PertTextActivity {
    int16_t start;  // event number 1..n, 0 while the row is empty
    int16_t end;
    double optimistic;   // a
    double most_likely;  // m
    double pessimistic;  // b
};

struct PertTextTask {
    int16_t event_count;     // 1..20, 0 after clearing
    int16_t activity_count;  // 0..50
    PertTextActivity activities[PERTT_MAX_ACTIVITIES];
};

extern PertTextTask g_pertt_task;       // working copy
extern PertTextTask g_pertt_committed;  // committed copy

// Rows the entry table offers for n events: one per pair of events, at
// most PERTT_MAX_ACTIVITIES.
int pertt_offered_rows(int event_count);
// Rows of the table on screen now (set before the frame and grid are drawn).
extern int g_pertt_rows;

// 1 when the row holds nothing: no events and three zero times.
int pertt_row_empty(const PertTextActivity &a);
// activity_count := the last non-empty of the first `rows` rows + 1.
void pertt_drop_trailing_rows(PertTextTask *task, int rows);

// The first rule the task breaks, formatted into message (Mazovia text);
// 1 when it breaks none.
int pertt_check_task(const PertTextTask &task, char *message, size_t size);
// The same for the working copy, the failure shown in a message box.
int pertt_validate_task();
// 1 when the activities leave no event unplaced in the order of the solve
// (no cycle); else 0 with *on_cycle an event that lies on a cycle.
int pertt_acyclic(const PertTextTask &task, int *on_cycle);

// Fits g_real_width and g_real_decimals to the working copy's times.
void pertt_fit_widths();

// Reads a ".Z73" task into the working copy, with its width and decimals;
// 0 with the message (Mazovia text) when the file is short or wrong or
// holds a NUL byte.
int pertt_read_stream(FILE *stream, char *message, size_t size);
// Writes the working copy in the ".Z73" form; 0 when a write failed.
int pertt_write_stream(FILE *stream);

// Screens and the entry grid.
void pertt_frame(int flag, const char *title);
int pertt_grid(int flag);
void pertt_draw_cell(int row, int field, int row_slot, int col_slot, int cursor);
int pertt_store_cell();
void pertt_idle();
