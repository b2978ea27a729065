// Integer programming by branch and bound: a linear programme of up to 20
// variables and 20 constraints whose chosen variables must take whole
// values. The task is entered in forms and tables or loaded from a ".Z20"
// file; every subproblem's linear relaxation is solved by the two-cost-row
// simplex method, and the tree of subproblems is grown with the student
// choosing what to split, on which variable and with which bounds.
#pragma once
#include <cstdint>

// ---- Limits ----

constexpr int BB_MAX_VARS = 20;
constexpr int BB_MAX_ROWS = 20;
// The relaxation: the task's rows, a lower-bound and an upper-bound row per
// variable; a slack or an artificial (and a surplus) per row.
constexpr int BB_LP_ROWS = BB_MAX_ROWS + 2 * BB_MAX_VARS;                  // 60
constexpr int BB_LP_COLS = BB_MAX_VARS + 2 * BB_MAX_ROWS + 3 * BB_MAX_VARS;  // 120
// Subproblem records 0..250; at most 125 splits fit.
constexpr int BB_NODES = 251;
constexpr int BB_NODE_POINTERS = 252;
// The iterations stop once this many records are in use.
constexpr int BB_NODE_LIMIT = BB_NODES - 2;
// Each relaxation's simplex runs at most this many pivots per row and
// column of its tableau.
constexpr int BB_SIMPLEX_ITERATIONS_PER_SIZE = 50;
// Pivots in a row that leave the vertex where it was before the pivot
// choice turns to Bland's rule.
constexpr int BB_IN_PLACE_LIMIT = 50;

// Relation characters (Mazovia code page).
constexpr unsigned char BB_EQUAL = '=';
constexpr unsigned char BB_GREATER_EQUAL = 0xF2;
constexpr unsigned char BB_LESS_EQUAL = 0xF3;

// Exit codes of the program beside 0.
constexpr int BB_EXIT_CTRL_C = 1;
constexpr int BB_EXIT_NO_MEMORY = 10;
constexpr int BB_EXIT_NO_SPLIT = 11;

// ---- Tolerances ----

// Objective values of subproblems (pruning, the incumbent, the node choice,
// the marking of the list, the alternative optima) are compared allowing
// this much, relative to the size of the numbers compared and never less
// than the same amount absolute.
constexpr double BB_RELATIVE_TOLERANCE = 1e-9;
// The tolerance for numbers of the given size.
double bb_tolerance(double magnitude);
// a and b are equal within the tolerance of the larger of the two.
int bb_values_equal(double a, double b);
// a exceeds b by more than the tolerance.
int bb_value_above(double a, double b);
// A relaxation's point keeps a row when it misses it by no more than this
// fraction of the row's largest term (right-hand side included), and a
// bound when it strays past it by no more than this fraction of the
// bound's size (at least 1).
constexpr double BB_FEASIBLE_TOLERANCE = 1e-9;
// A relaxation whose double run ends with an artificial this fraction of
// its row's size above zero has no feasible point; nearer to zero, it is
// solved again exactly.
constexpr double BB_CLEAR_SHORTFALL = 1e-6;
// A value is a whole number when it is this close to one, or within this
// many units in the last place of the value where that is more.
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
// How the last simplex run ended: optimal, no pivot (unbounded), no feasible
// point (found in exact arithmetic), or out of iterations (a double run
// only; the relaxation is then solved exactly).
enum BbSimplexEnd : int { BB_LP_OPTIMAL = 0, BB_LP_UNBOUNDED = 1, BB_LP_ITERATIONS = 2, BB_LP_INFEASIBLE = 3 };
extern int bb_simplex_end;

int bb_is_integral(double x);
// The relaxation's point from the simplex tableau into x[1..n]: taken into
// the subproblem's bounds, and an integral variable within rounding of a
// whole number within them set to it. 0 when some value lay past a bound
// by more than rounding.
int bb_read_point(double *x);
// 1 when x keeps every row of the task, as the task holds it.
int bb_point_holds(const double *x);
void bb_clear_lp();
void bb_build_lp();
// Takes the current record's bounds and builds its relaxation.
void bb_load_node_lp();
// Solves the relaxation: the simplex method in doubles, and again in exact
// arithmetic when that run ends without an optimum or at a point that
// breaks a row or a bound. An unbounded relaxation is told on row 0.
void bb_simplex();
// One pivot on gm_lp_leave, gm_lp_enter.
void bb_simplex_pivot();
// Reads the result into the current record.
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
};
extern BbNode **bb_nodes;
extern int16_t bb_node_count;
extern BbNode *bb_current;
extern int16_t bb_incumbent;
extern double bb_incumbent_value;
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
void bb_solve_node(int k);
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
