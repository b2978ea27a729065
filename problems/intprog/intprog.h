// Integer programming by branch and bound: a linear programme of up to 20
// variables and 20 constraints whose chosen variables must take whole
// values. The task is entered in forms and tables or loaded from a ".Z20"
// file; every subproblem's linear relaxation is solved by the two-cost-row
// simplex method of the simplex kit (its result certified in exact
// arithmetic), and the tree of subproblems is grown with the student
// choosing what to split, on which variable and with which bounds.
#pragma once
#include <cstdint>

#include "cm_taskfile.h"
#include "sx_simplex.h"

// ---- Limits ----

constexpr int BB_MAX_VARS = 20;
constexpr int BB_MAX_ROWS = 20;
// The largest ".Z20" file: the counts, the sense and a flag a variable; the
// objective; each row's coefficients, relation and right-hand side; the
// bounds.
constexpr unsigned long long BB_TASK_FILE_MAX =
    cm_task_file_max(3 + 4 * BB_MAX_VARS + BB_MAX_ROWS * (BB_MAX_VARS + 2));
// The relaxation: the task's rows, a lower-bound and an upper-bound row per
// variable; a slack or an artificial (and a surplus) per row.
constexpr int BB_LP_ROWS = BB_MAX_ROWS + 2 * BB_MAX_VARS;                  // 60
constexpr int BB_LP_COLS = BB_MAX_VARS + 2 * BB_MAX_ROWS + 3 * BB_MAX_VARS;  // 120
// Subproblem records 0..250; at most 125 splits fit.
constexpr int BB_NODES = 251;
constexpr int BB_NODE_POINTERS = 252;
// The iterations stop once this many records are in use.
constexpr int BB_NODE_LIMIT = BB_NODES - 2;

// Places in which a number is typed: a coefficient or a right-hand side on
// the constraint table's typing line, a bound in its cell of the bounds
// table. A task file holds no number that its field could not show.
constexpr int BB_TYPED_WIDTH = 13;
constexpr int BB_BOUND_WIDTH = 12;
// Decimals a number keeps in a task file. A coefficient or right-hand side
// typed with more is refused, so that the task saved and loaded again is
// the task that was typed.
constexpr int BB_FILE_DECIMALS = 5;

// Relation characters (Mazovia code page).
constexpr unsigned char BB_EQUAL = '=';
constexpr unsigned char BB_GREATER_EQUAL = 0xF2;
constexpr unsigned char BB_LESS_EQUAL = 0xF3;

// Exit codes of the program beside 0.
constexpr int BB_EXIT_CTRL_C = 1;
constexpr int BB_EXIT_NO_MEMORY = 10;
constexpr int BB_EXIT_NO_SPLIT = 11;

// ---- Tolerances ----
//
// Results are exact (the relaxations are certified in rational
// arithmetic, and the tree compares exact objective values); what is left
// are the method's own tolerances and the comparison of what a student
// types.

// A variable's exact value within this of a whole number is that number
// (the method's integrality test), provided that the point with it keeps
// every row and bound exactly at the same objective value.
constexpr double BB_WHOLE_TOLERANCE = 1e-11;
// A subproblem the student picks to split is accepted when its objective
// exceeds the best one's by no more than this.
constexpr double BB_CHOICE_TOLERANCE = 1e-11;
// A bound the student types for a split is the whole number asked for when
// it is this close to it, or within this many units in the last place of
// that number where that is more: a typed number is a double.
constexpr double BB_INTEGRAL_TOLERANCE = 1e-9;
constexpr double BB_INTEGRAL_ULPS = 4;
double bb_integral_tolerance(double x);

// ---- The task ----

// One copy of the task. The working copy is what the entry screens edit and
// a task file is read into; the committed copy is what solving, saving and
// the reports use: its objective is in minimisation form (negated for a
// maximisation task) and its rows entered on screen have non-negative
// right-hand sides.
struct BbTask {
    int16_t n, m;
    // Element 0: the sense, 1.0 maximisation, 0.0 minimisation; 1..n the
    // objective coefficients.
    double c[BB_MAX_VARS + 1];
    // Rows 1..m; column 0 the right-hand side, columns 1..n the coefficients.
    double a[BB_MAX_ROWS + 1][BB_MAX_VARS + 1];
    // Relation of each row and its terminator: '=', 0xF2 (>=) or 0xF3 (<=).
    char rel[BB_MAX_ROWS + 1][2];
    double lower[BB_MAX_VARS + 1], upper[BB_MAX_VARS + 1];
    // Working copy: 'T' or 'N' in the editor, 'C' or 'R' as read from a
    // file, with a terminator.
    char flag[BB_MAX_VARS + 1][2];
    // Committed copy: 1 when the variable must be integral.
    int16_t integer[BB_MAX_VARS + 1];
};
extern BbTask bb_work;
extern BbTask bb_task;

// The sense of a copy: 1 for a maximisation task (either zero counts as 0).
inline int bb_is_max(const BbTask &t) { return t.c[0] != 0.0; }

// The task's title, centred on row 0.
extern const char *const g_program_title;

// Working defaults for editing.
void bb_clear_work_task();
// Committed defaults for a new task of the working counts and sense.
void bb_default_task();
// restore 1: the working copy takes the committed one; restore 0: the
// committed copy takes the working one (rows with a negative right-hand
// side turned around). Returns 1.
int bb_sync_task(int restore);
// 1 for '=', 2 for >=, 0 for every other character (<=).
int bb_relation_code(int c);

// Program start: options, work areas, screen, main menu. The exit code.
int bb_main(int argc, char **argv);
// Allocates the tableaux and the subproblem records (once): 0 when memory
// ran out.
int bb_allocate_work_areas();

// Entry screens.
int bb_new_task();
int bb_edit_task();
void bb_draw_task_frame(int with_table, int code);
int bb_edit_task_header(int edit);
int bb_edit_constraint_grid(int edit);
int bb_edit_bounds_table(int edit);

// Grid callbacks of the constraint table and of the bounds table.
void bb_draw_task_cell(int row, int col, int row_slot, int col_slot, int highlight);
void bb_task_cell_format(int row, int col, int *kind, int *width);
int bb_store_task_cell();
void bb_task_grid_idle();
void bb_draw_bound_cell(int row, int col, int row_slot, int col_slot, int highlight);
void bb_bound_cell_format(int row, int col, int *kind, int *width);
int bb_store_bound_cell();
void bb_bound_grid_idle();

// Task file ".Z20": the text of one number as it is written (blank-padded
// to 21 characters, always at least one blank before it).
void bb_format_file_number(char *out, int size, double x);
// 1 when x reads back unchanged from its text in a task file: it has no
// more than BB_FILE_DECIMALS decimals (trailing zeros do not count).
int bb_file_keeps(double x);

// ---- The linear relaxation ----

// Tableaux of rows 0..BB_LP_ROWS, columns 0..BB_LP_COLS, allocated at start.
extern double **bb_build_tableau;
extern double **bb_simplex_tableau;
extern double **bb_pivot_tableau;
// Cost row 1 (the objective, minimised), cost row 2 (1 for artificials),
// their reduced costs, and the integer flag of each column.
extern double bb_objective_row[BB_LP_COLS + 1];
extern double bb_artificial_row[BB_LP_COLS + 1];
extern double bb_reduced[BB_LP_COLS + 1];
extern double bb_art_reduced[BB_LP_COLS + 1];
extern int16_t bb_column_integer[BB_LP_COLS + 1];
// The basic column of each row 1..M.
extern int16_t bb_basis[BB_LP_ROWS + 1];
// The built relaxation's size.
extern int16_t bb_lp_rows, bb_lp_cols;
// The bounds of the subproblem being solved.
extern double bb_lower[BB_MAX_VARS + 1], bb_upper[BB_MAX_VARS + 1];
// How the last relaxation ended, as certified in exact arithmetic:
// optimal, unbounded, or without a feasible point; or the exact method
// failed (a numerical failure of the solve, which is none of the results).
enum BbSimplexEnd : int { BB_LP_OPTIMAL = 0, BB_LP_UNBOUNDED = 1, BB_LP_INFEASIBLE = 3, BB_LP_FAILED = 4 };
extern int bb_simplex_end;
// Its exact result: the values of its columns, its basis, the exact pivots
// it took beyond the double run.
extern SxExact bb_relaxation;

void bb_clear_lp();
void bb_build_lp();
// Takes the current record's bounds and builds its relaxation.
void bb_load_node_lp();
// Solves the relaxation: the simplex method in doubles, its result
// certified (or, when it does not stand, found) in exact arithmetic. An
// unbounded relaxation is told on row 0.
void bb_simplex();
// Reads the result into the current record: its values and objective as
// shown, whether it is infeasible or integral, and of each integral
// variable whether its exact value is fractional and the whole number
// below it.
void bb_evaluate_node();

// ---- The tree ----

struct BbNode {
    double lower[BB_MAX_VARS + 1];
    double upper[BB_MAX_VARS + 1];
    double x[BB_MAX_VARS + 1];
    int16_t number;     // 0..250; shown as number + 1
    int16_t status;     // -1 infeasible, 0 fractional, 1 integral
    double objective;   // minimisation form
    int16_t active;     // may still be split
    int16_t child1, child2;  // -1 while not split
    // Of each variable: 1 when it must be integral and its exact value is
    // not whole, and then the whole number below that value (the split's
    // bounds come from these, never from the rounded x).
    int16_t fractional[BB_MAX_VARS + 1];
    double split_below[BB_MAX_VARS + 1];
};
extern BbNode **bb_nodes;
extern int16_t bb_node_count;
extern BbNode *bb_current;
extern int16_t bb_incumbent;
extern double bb_incumbent_value;
// The exact objective of each record (minimisation form): the tree's
// comparisons are made on these; the records' doubles are what is shown.
extern mpq_class bb_exact_objective[BB_NODES];
// The exact values of each record's variables.
extern mpq_class bb_exact_x[BB_NODES][BB_MAX_VARS + 1];
// x(j) of record k, or its objective value in the task's own sense, in
// g_text_buffer as cs_format_number writes a number, every decimal from
// the exact value.
void bb_format_node_x(int k, int j, int width, int decimals);
void bb_format_node_value(int k, int width, int decimals);
// The sign of record k's exact objective less record l's.
int bb_compare_objectives(int k, int l);
// 1 when record `picked` is no worse than record `best` by more than
// BB_CHOICE_TOLERANCE.
int bb_choice_within(int picked, int best);
extern int16_t bb_alternatives[BB_NODES];
extern int16_t bb_alt_count;
// -1 no integral solution, 0 stopped at the limit, 1 optimal.
extern int16_t bb_outcome;

int bb_solve();
void bb_update_incumbent(int k);
int bb_select_node(int count);
// Splits record k on x(var), or on its first eligible variable when var is
// 0. 0 when no variable can be split (the caller ends the program).
int bb_split_node(int k, int var);
// Splits record k, or tells that it cannot be split and ends the program
// with BB_EXIT_NO_SPLIT.
void bb_split_or_end(int k, int var);
int bb_find_alternatives();
void bb_progress_message(int k);
// Solves record k: progress screen, relaxation, evaluation, incumbent.
// 0 when the exact method failed on its relaxation: a message says so and
// the solve cannot go on.
int bb_solve_node(int k);
// The objective value of record k in the task's own sense.
double bb_shown_value(int k);
// Starts a new tree: the root's bounds are the committed ones.
void bb_start_tree();

// ---- The student's steps and the screens ----

struct BbListEntry {
    int16_t number;
    int16_t must_remove;
    int16_t shown;
};
extern BbListEntry bb_list[BB_NODES];
extern int16_t bb_list_last;

void bb_build_node_list();
int bb_list_step(int shown);
void bb_score_removal(int right);
void bb_score_choice(int right);
int bb_choose_node(int start, int shown);
int bb_choose_variable(int k);
int bb_enter_child_bounds(int k);
void bb_show_solutions(const char *title);
void bb_node_window(int k, int index);
void bb_solution_window(int k, int index);
void bb_iteration_header();
void bb_list_header();
const char *bb_format_list_row(int k);
void bb_solution_table_header();
void bb_solution_table_header2();
const char *bb_format_solution_row(int k, int j);
const char *bb_format_solution_row2(int k, int j);
void bb_node_window_frame();
int bb_column_width();
void bb_message2(int row, const char *first, const char *second);
// The student's answer for a bound equals the true one (a whole number)
// within the integrality tolerance.
int bb_bound_matches(double typed, double truth);
// 1 when the line of record k must be removed from the list: it is worse
// than the incumbent.
int bb_is_worse(int k);

// ---- The report ----

void bb_write_report(int full, int best);
void bb_report_header(int full);
void bb_report_input();
void bb_report_node(int k, int with_statements, int index, int brief);
