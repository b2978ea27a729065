// The graphic dynamic-programming program: the staged network drawn and
// edited on the screen, its task file ".Z90", and the solution by backward
// recursion in the conversational, automatic and final modes. The shell's
// hooks (prog_...) are defined here too, but for prog_pick_arc: the
// shell's named-arc pick (nd_pick.h) over the decisions' names.
#pragma once
#include <cstdio>

#include "dpg_core.h"
#include "graphicshell.h"

// ---------------------------------------------------------------------------
// Task entry, drawing and editing (dpg_task.cpp).

// The x of every boundary's column of states on the current drawing area.
void dpg_boundary_columns(int columns[DPG_MAX_STAGES + 1]);
// With a non-zero mode word the header, a cleared drawing area and " max "
// or " min "; always the caption "ETAP k" of every stage between its
// columns.
void dpg_show_work_screen(int mode, const char *name);
// One decision drawn into the working task from its two states, with its
// value: 0 a decision was added, 1 Enter (the student has finished), 2 Esc.
int dpg_enter_decision(int count);
// The value of decision i through the keypad prompt: 1 entered, 0 Esc.
int dpg_enter_decision_value(int i);
// The table of the decisions in a box at the bottom, until a key or click.
void dpg_show_data_table();
// The pointer glyph at decision i's label with the prompt shown, until a
// key or click; g_last_key tells which.
void dpg_point_at_decision(const char *prompt, int i);

// The largest ".Z90" file: four counts, each state's place and boundary,
// each decision's states, value, label place and name.
constexpr unsigned long long DPG_TASK_FILE_MAX = cm_task_file_max(4 + 3 * DPG_MAX_STATES + 5 * DPG_MAX_DECISIONS);

// Reads a task file's fields into the working copy; 1 when every field was
// read and dpg_file_layout_sound holds, 0 otherwise (nothing shown). A file
// with a NUL byte anywhere is refused before anything is read into it.
int dpg_read_stream(std::FILE *stream);
// Writes the working copy in the ".Z90" layout (the stream stays open).
void dpg_write_stream(std::FILE *stream);

// ---------------------------------------------------------------------------
// Solving (dpg_solve.cpp) and the report (dpg_report.cpp).

// The solver's state while one solve runs.
struct DpSolver {
    int16_t done_count;
    int16_t state;          // the state being considered
    int16_t initial_state;  // the optimal initial state
    int16_t last_stage;     // the last stage written to the report; 0 none
    int16_t marked;         // 1 while the considered state's mark is drawn
    int16_t drawn;          // 1 when the steps at the considered state drew on the network
    char path[24];          // the optimal path, e.g. "1-B-3-E"
};
extern DpSolver g_dpg_solver;

int dpg_choose_state();
int dpg_mark_admissible();
int dpg_optimal_value();
int dpg_optimal_decision();
int dpg_optimal_initial_state();
int dpg_optimal_path();
// The value labels "f,decision" of states from ... to (1-based) that lie
// before the last boundary and are done, of a state of the last boundary
// once its 0 has been shown, and of a single state asked for alone;
// highlighted: the value stands out.
void dpg_draw_state_values(int from, int to, int highlight);
// As nd_pick_vertex, except that Enter also ends the wait (result 0); the
// caller looks at g_last_key.
int dpg_pick_state();
// The window of the optimal strategy and the window of the optimal
// solution, in turn until Esc.
void dpg_strategy_screens();

// The report: the header and the input data into both trace files, each
// state's recursion into the full one, the final results into both.
void dpg_report_header();
void dpg_report_state();
void dpg_report_results();
// The same into given streams (the full one may be null).
void dpg_write_header(std::FILE *full, std::FILE *brief);
void dpg_write_state(std::FILE *full, int state);
void dpg_write_results(std::FILE *full, std::FILE *brief);
