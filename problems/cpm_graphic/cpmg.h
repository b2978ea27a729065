// The critical path method, graphic version: an activity network of at most
// 9 events and 15 activities drawn on the screen, optionally with the data
// of a time-cost analysis; the forward and backward passes and the critical
// activities taught step by step on the drawing; the time and cost analyses
// written as linear programmes in on-screen templates and solved by a
// bounded-variable simplex method in single precision.
//
// Events are numbered so that every activity runs from a lower to a higher
// number (event 1 the only start, event n the only end), and the activities
// are kept sorted by (start, end); the passes rely on both.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cm_taskfile.h"
#include "nd_network.h"

constexpr int CPMG_MAX_EVENTS = ND_MAX_VERTICES;
constexpr int CPMG_MAX_ACTIVITIES = ND_MAX_ARCS;
// The largest ".Z70" file: three counts, each event's place, each
// activity's events, times, costs, label place and name.
constexpr unsigned long long CPMG_TASK_FILE_MAX = cm_task_file_max(3 + 2 * CPMG_MAX_EVENTS + 8 * CPMG_MAX_ACTIVITIES);
constexpr int CPMG_MAX_VALUE = 999;     // durations and costs
constexpr int CPMG_MAX_ANSWER = 9999;   // typed times and limits
// Reals computed in single precision are compared with this tolerance.
constexpr double CPMG_TOLERANCE = 0.001;

// ---------------------------------------------------------------------------
// The task (cpmg_task.cpp).

struct CpmTask {
    int16_t time_cost;       // 1: crash times and both costs belong to the task
    int16_t activity_count;  // 1..15 (0 while a new task is entered)
    CpmActivity activities[CPMG_MAX_ACTIVITIES];
    int16_t vertex_count;    // 1..9
    Vertex vertices[CPMG_MAX_EVENTS];
};
// The working copy (every dialogue, the drawing and the solver) and the
// committed copy.
extern CpmTask g_cpm_task;
extern CpmTask g_cpm_committed;

// What follows from an activity's data for the analyses, with the cells of
// its label on the analysis screen, which template clicks hit.
struct CpmCrashData {
    int16_t max_reduction;  // normal_time - crash_time
    float unit_cost;        // extra cost of one unit of reduction
    Box name_box, normal_time_box, unit_cost_box, max_reduction_box;
};
extern CpmCrashData g_crash_data[CPMG_MAX_ACTIVITIES];
// 1 once the default limits were computed for the current task.
extern int16_t g_cpm_model_ready;

// Bubble sort of whole records by (start, end).
void cpmg_sort_activities();
// Letters "A", "B", ... in the order of the (start, end) pairs.
void cpmg_name_activities();
// max_reduction and unit_cost of every activity (a task with time-cost
// data only).
void cpmg_compute_crash_data();

// The first broken rule of the network, its message (Mazovia) left in
// `message`; 1 when the task is valid.
int cpmg_check_task(const CpmTask &task, char *message, size_t size);
// The numbers of one activity as the entry forms accept them: every value
// 0..999, crash time not above normal time and, with time-cost data, the
// cost rules (a higher crash cost for a shorter crash time, equal costs for
// equal times). 1 when they hold.
int cpmg_values_valid(const CpmActivity &a, int time_cost);

// The ".Z70" file: written from a task; read into one. Reading checks every
// value as the entry does (counts, positions, names of at most 3
// characters, numbers, start before end) and returns 1 when the file was
// sound; 0 means "Błędne dane w pliku", also for a file with a NUL byte
// anywhere. The network rules are checked afterwards by the caller.
void cpmg_write_task(FILE *f, const CpmTask &task);
int cpmg_read_task(FILE *f, CpmTask *task);

// The activity's label point (the start vertex plus label_pos times the
// arc), truncated.
void cpmg_label_point(int i, int *x, int *y);
// The data table at the bottom of the screen; waits for an event.
void cpmg_show_data_table();

// The colours of the panels that hold tables and templates.
void cpmg_table_frame(Box box);
// Text in the table colours at (x, y).
void cpmg_table_text(int x, int y, const char *text);
// A plain label frame: the box filled with the drawing background and
// framed in the network colour.
void cpmg_label_frame(const Box &b);

// ---------------------------------------------------------------------------
// Entry and editing (cpmg_entry.cpp, cpmg_edit.cpp).

// Activity i+1 by pointing: 0 entered, 1 the student ended the entry, 2
// abandoned.
int cpmg_enter_activity(int i);
// The duration (and cost) forms of activity i: 1 accepted, 0 Esc.
int cpmg_enter_times_costs(int i);
// Shows the prompt, points the hand at the activity's label, waits for an
// event and takes hand and prompt away; the caller reads g_last_key.
void cpmg_point_at_activity(const char *prompt, int i);
int cpmg_change_activity_data();
int cpmg_complete_crash_data();

// ---------------------------------------------------------------------------
// The critical path method (cpmg_times.cpp, cpmg_solve.cpp).

struct CpmActivityTimes {
    float duration;  // what the computation uses
    float earliest_start;
    float latest_start;
    float earliest_finish;
    float latest_finish;
    float slack;
    char critical[4];  // "Tak", "Nie", or empty before the computation
    // What the drawing shows: 0 nothing, 1 ES, 2 forward step done, 3 LF,
    // 4 backward step done.
    int16_t step_state;
};
extern CpmActivityTimes g_times[CPMG_MAX_ACTIVITIES];
extern int16_t g_cpm_method;  // 1 critical path method, 2 time analysis, 3 cost analysis
extern float g_project_time;  // T
extern int16_t g_step_marks[CPMG_MAX_ACTIVITIES];
extern int16_t g_chosen_activity;

// Every duration set to the normal (0) or the crash (1) time.
void cpmg_set_durations(int crash);
// Every CpmActivityTimes and g_project_time from the durations.
void cpmg_compute_times();
// The activity the program takes next in the forward (backward) pass: the
// first unmarked one by start event (end event from n down), then end event
// (start event from n down), then table position; -1 when all are marked.
int cpmg_forward_choice();
int cpmg_backward_choice();
// 1 when the student may take activity i now: unmarked, and no unmarked
// activity ends at its start event (starts at its end event).
int cpmg_forward_allowed(int i);
int cpmg_backward_allowed(int i);
// 1 when |a - b| < 0.001.
int cpmg_equal(double a, double b);

int cpmg_solve_cpm();
void cpmg_draw_time_label(int i, int duration_highlighted, int highlighted_value);
void cpmg_draw_event_time(int event, int highlighted);
void cpmg_draw_critical();
// 0 when its wait ended with Esc. form 1: the critical path method, 0: the
// analyses.
int cpmg_results_table(int form);
// The mode menu after Esc: 1 go on (in g_solve_mode), 0 give up.
int cpmg_mode_menu();
// The message " Rozwiązanie optymalne ".
void cpmg_show_optimum_message();
// Wait for Enter, Esc or a left click; 0 for Esc.
int cpmg_wait_enter_esc_click();
// The prompt area cleared, the panel's part above it refilled and the
// drawing area framed again.
void cpmg_close_panel(int panel_top);

// ---------------------------------------------------------------------------
// The analyses (cpmg_lp.cpp, cpmg_analysis.cpp).

struct CpmEventTimes {
    float earliest;
    float latest;
};
extern CpmEventTimes g_event_times[CPMG_MAX_EVENTS + 1];  // events 1..n
// Entries 1..n: the activity through which each event is reached on a
// longest path (-1 for event 1); entries n+1 on: the other activities in
// table order, -1 after the last.
extern int16_t g_path_pred[CPMG_MAX_ACTIVITIES + 2];

constexpr int CPMG_ROWS = CPMG_MAX_ACTIVITIES + 2;
constexpr int CPMG_COLUMNS = 2 * CPMG_MAX_ACTIVITIES + 2;
extern float g_tableau[CPMG_ROWS][CPMG_COLUMNS];
extern int16_t g_last_row;                       // R
extern int16_t g_column_state[CPMG_COLUMNS];      // 0 at 0, 1 at the upper bound, 2 basic
extern int16_t g_row_basis[CPMG_ROWS];
extern float g_crash_amount[CPMG_MAX_ACTIVITIES];
extern float g_extra_cost;
extern float g_normal_duration, g_crashed_duration, g_max_extra_cost;

extern int16_t g_analysis_kind;  // 1 time analysis, 2 cost analysis
extern int16_t g_time_limit, g_default_time_limit;
extern int16_t g_cost_limit, g_default_cost_limit;

// The simplex gives up after g_simplex_move_limit moves (a programme of
// 15 activities needs a few dozen).
constexpr int CPMG_SIMPLEX_MOVES = 500;
extern int g_simplex_move_limit;
// Results of cpmg_simplex.
enum CpmgSimplexResult { CPMG_LP_OPTIMAL = 1, CPMG_LP_UNBOUNDED = 0, CPMG_LP_NO_END = -1 };

void cpmg_compute_event_times();
void cpmg_build_path_row(int a, int row, int with_constraint);
int cpmg_pivot(float (*t)[CPMG_COLUMNS], int last_row, int last_col, int row, int col, float tolerance);
int cpmg_simplex();
// Build the tableau of the time (cost) analysis from g_cost_limit
// (g_time_limit) and run the simplex; the cpmg_simplex result.
int cpmg_build_and_run_time_lp();
int cpmg_build_and_run_cost_lp();
// Crash amounts, durations, g_extra_cost and the event times of the
// shortened network from the final tableau, checked against the limit of
// the programme last built.
void cpmg_lp_results();
// The default limits from the task: g_normal_duration, g_crashed_duration,
// g_max_extra_cost (the cost analysis down to the crashed duration) and the
// two defaults; sets g_cpm_model_ready. 0 when that programme could not be
// solved.
int cpmg_defaults_from_model();
// The same, with an error box when it fails.
int cpmg_compute_default_limits();
// Build, solve and show the analysis; 0 (after an error box) when the
// programme could not be solved.
int cpmg_solve_time_lp();
int cpmg_solve_cost_lp();

int cpmg_time_analysis();
int cpmg_cost_analysis();
void cpmg_show_analysis_screen();
void cpmg_draw_analysis_label(int i);
int cpmg_enter_constraints();
int cpmg_enter_cost_row(int limit);
int cpmg_enter_time_row(int limit);
int cpmg_show_lp_solution();
void cpmg_draw_lp_network();
void cpmg_draw_result_label(int i);

// ---------------------------------------------------------------------------
// The report (cpmg_report.cpp).

void cpmg_report_header();
void cpmg_report_forward_heading();
void cpmg_report_forward_step(int i);
void cpmg_report_project_time();
void cpmg_report_backward_heading();
void cpmg_report_backward_step(int i);
void cpmg_report_cpm_results();
void cpmg_report_lp_model();
void cpmg_report_lp_results();
// The cost terms "%5.1f*y(%s)" of every activity, five to a line.
void cpmg_report_cost_terms(FILE *f);
