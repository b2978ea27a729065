// Dynamic programming over a staged decision network, text version.
//
// States lie on the boundaries 0..N between N stages and are numbered 1..S
// boundary by boundary: boundary 0 holds states 1..s_0, boundary k the s_k
// states after those of boundary k-1. A decision leads from a state of
// boundary k-1 to a state of boundary k (stage k) and carries a value, a
// gain to maximise (kind 1) or a loss to minimise (kind 2).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cm_taskfile.h"

constexpr int DPT_MAX_STAGES = 20;
constexpr int DPT_MAX_BOUNDARY_STATES = 20;
constexpr int DPT_BOUNDARIES = DPT_MAX_STAGES + 1;
constexpr int DPT_MAX_STATES = DPT_BOUNDARIES * DPT_MAX_BOUNDARY_STATES;  // 420
constexpr int DPT_MAX_DECISIONS = 8000;
// The heap arrays of a task have one slot more than the decisions.
constexpr int DPT_DECISION_SLOTS = DPT_MAX_DECISIONS + 1;
// The largest ".Z91" file: four counts, the states of each boundary, each
// decision's two states and value.
constexpr unsigned long long DPT_TASK_FILE_MAX = cm_task_file_max(4 + (DPT_MAX_STAGES + 1) + 3 * DPT_MAX_DECISIONS);

constexpr int DPT_KIND_MAX = 1;  // maximise gains
constexpr int DPT_KIND_MIN = 2;  // minimise losses

struct DpTextTask {
    int16_t kind;
    int16_t stage_count;     // N
    int16_t state_count;     // S = s_0 + ... + s_N
    int16_t decision_count;  // rows of the table
    int16_t states_per_boundary[DPT_BOUNDARIES];  // s_0..s_N; 0 beyond N
    // Table position p (0-based) is decision number p + 1; a start and an
    // end of 0 make an empty row.
    int16_t *decision_start;
    int16_t *decision_end;
    double *decision_value;
};
// The working copy (what the screens, the file and the solver use) and
// the committed copy the shell keeps across abandoned dialogues.
extern DpTextTask g_dpt_task;
extern DpTextTask g_dpt_committed;

struct DpTextSolution {
    // Per state 1..S (slot 0 unused): the number of the best decision
    // leaving it (table position + 1, 0 for final states) and the best
    // total value from the state to the end.
    int16_t best_decision[DPT_MAX_STATES + 1];
    double state_value[DPT_MAX_STATES + 1];
    int16_t optimal_initial_state;
};
extern DpTextSolution g_dpt_solution;

// The stage in which a state is left: its boundary number + 1. States of
// boundary N and above S give N + 1, states <= 0 give 0.
int dpt_stage_of_state(int state);
// Sum of s_k * s_k+1 over the stages: every decision the counts allow, at
// most DPT_MAX_DECISIONS.
int dpt_possible_decisions();

// A decision is sound when both states exist and the end lies on the next
// boundary after the start.
int dpt_decision_sound(int start, int end);

// The task rules. 1 when they all hold; else 0 with the first failing
// rule's message (Mazovia) in `message`. dpt_validate shows that message.
// With `file_row` (a table read from a file and then sorted: the file's
// row of each position), an empty row among filled ones is named by its
// row in the file, which is where the student looks for it.
int dpt_find_fault(char *message, size_t size, const int16_t *file_row = nullptr);
int dpt_validate(const int16_t *file_row = nullptr);
// Orders the decisions by (start, end), values with them; equal pairs keep
// their order. `file_row`, when given, receives each position's row
// before the sort (0-based).
void dpt_sort_decisions(int16_t *file_row = nullptr);
// Drops the trailing rows whose start, end and value are all zero.
void dpt_trim();
// Drops rows without states (only a value) from the end of a valid table:
// they are no decisions and would sort to the front.
void dpt_drop_empty_rows();
// Common print width and decimals from the values of the decisions.
void dpt_set_widths();

// Results of reading a ".Z91" stream into the working copy.
enum DptReadResult { DPT_READ_OK = 0, DPT_READ_ERROR = 1, DPT_READ_BAD_DATA = 2 };
// Reads the numbers of a task file and sets the common width and decimals
// the values need; no ordering, no rules, nothing shown. A NUL byte
// anywhere in the file is a read error, as a malformed number is.
int dpt_read_stream(std::FILE *stream);

// Entry screens.
void dpt_draw_frame(int with_table, const char *subtitle);
int dpt_header_entry(int edit);
int dpt_decision_grid(int edit);

// Solving: the backward recursion fills g_dpt_solution; the two result
// screens return 0 when left with Esc; the report goes to g_main_stream.
void dpt_backward_recursion();
int dpt_show_strategy();
int dpt_show_solution();
void dpt_report_input();
void dpt_report_results();
