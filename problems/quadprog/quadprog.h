// Quadratic programming by Wolfe's method:
//
//     px - x'Cx --> max,   Ax <= b,   x >= 0.
//
// The task is entered in two tables ([C | p] and [A | b]) and kept in ".Z60"
// files. Solving turns the Kuhn-Tucker conditions into a linear programme
// (the substitute problem) whose artificial variables the simplex method
// drives out of the basis, letting a variable enter only when its
// complementary partner leaves the basis or stays out of it.
#pragma once
#include <cstdint>
#include <cstdio>

#include "cm_taskfile.h"

constexpr int QP_MAX_CONSTRAINTS = 20;  // m
constexpr int QP_MAX_VARIABLES = 20;    // n
// The largest ".Z60" file: the sizes, the linear part, the quadratic
// matrix, the rows of the constraints with their right-hand sides.
constexpr unsigned long long QP_TASK_FILE_MAX =
    cm_task_file_max(2 + QP_MAX_VARIABLES * (1 + QP_MAX_VARIABLES) + QP_MAX_CONSTRAINTS * (QP_MAX_VARIABLES + 1));
// Larger tasks are solved in the final mode only: their column names would
// not fit five characters, nor their tables the step screens.
constexpr int QP_STEP_MAX = 5;
// ---- Tolerances ----
//
// Absolute, for numbers near 1: two entries of C paired in the symmetry
// test. Far above the rounding of a typed number, far below its last
// decimal.
constexpr double QP_EPS = 5e-11;
// Share of the sum of the magnitudes of the terms a number of C's
// elimination (qp_leading_minor) was computed from, within which it is 0:
// a few hundred units in the last place of a double, more than the at most
// 20 steps of the elimination leave behind.
constexpr double QP_ELIMINATION_ROUNDING = 1e-13;
// The same share for the substitute problem's simplex (QpSubstitute::
// size): ten times the elimination's, as its entries go through many
// more pivots (one for every column that enters the basis).
constexpr double QP_ROUNDING = 1e-12;

struct QpTask {
    int16_t constraint_count;  // m, 0 in an empty task
    int16_t variable_count;    // n, 0 in an empty task
    double linear[QP_MAX_VARIABLES];                         // p
    double quadratic[QP_MAX_VARIABLES][QP_MAX_VARIABLES];    // C, n x n
    double constraints[QP_MAX_CONSTRAINTS][QP_MAX_VARIABLES];  // A, m x n
    double rhs[QP_MAX_CONSTRAINTS];                          // b
};
// The working copy (entry, editing, files) and the committed copy (what
// the solve reads); both allocated by prog_init.
extern QpTask *g_qp_task;
extern QpTask *g_qp_committed;

// ---------------------------------------------------------------- the task

enum QpMatrixVerdict { QP_MATRIX_OK = 0, QP_MATRIX_ASYMMETRIC, QP_MATRIX_INDEFINITE };
// Symmetry of C (entries paired within QP_EPS), then whether xᵀCx >= 0 for
// every x, decided exactly on the typed numbers: the symmetric part of C
// is factored in rationals with the largest remaining diagonal as pivot,
// which meets a negative pivot, or a zero diagonal beside a non-zero
// entry, exactly when C is not semidefinite. (Leading minors alone do not
// settle the question: [[0, 0], [0, -1]] has none negative.)
QpMatrixVerdict qp_matrix_verdict(const QpTask &task);
int qp_semidefinite(const QpTask &task);
// Determinant of the leading k x k block of C by elimination with partial
// pivoting; 0.0 when a pivot column holds nothing beyond rounding. An
// approximation: the verdict above is decided by the exact factor.
double qp_leading_minor(const QpTask &task, int k);
// The verdict for the working copy, told to the student. 0 refuses an
// asymmetric C; an indefinite one is only warned about (1), since the solve
// refuses it anyway and the student may still mean to change it.
int qp_check_matrix();
// Narrows g_real_width and g_real_decimals to what the working copy's
// numbers need (never below the least width).
void qp_shrink_widths();
// The most decimals (tk_real_decimals) any number of the task holds; the
// number at `except` (null for none) is left out.
int qp_task_decimals(const QpTask &task, const double *except);

enum QpReadStatus {
    QP_READ_OK = 0,
    QP_READ_ERROR,      // a number is missing or malformed, or a NUL byte stands anywhere
    QP_READ_BAD_SIZE,   // m or n outside 1..20
    QP_READ_TOO_WIDE,   // a number needs more than 13 characters
};
// The ".Z60" layout: n and m; p; the rows of C; the rows of A; b. Reading
// sets g_real_width and g_real_decimals to what the numbers need.
QpReadStatus qp_read_file(FILE *stream, QpTask *task);
// 1 when every number was written (the stream stays open).
int qp_write_file(FILE *stream, const QpTask &task);

// ------------------------------------------------------ substitute problem

constexpr int QP_MAX_ROWS = QP_MAX_CONSTRAINTS + QP_MAX_VARIABLES;  // m + n
constexpr int QP_MAX_COLUMNS = 3 * QP_MAX_ROWS;  // structural and artificial
constexpr int QP_NAME_SIZE = 6;                  // five characters and a zero

// Variable groups in column order: x, the slacks x', the multipliers y of
// Ax <= b and y' of x >= 0, then the artificial v (constraint rows) and w
// (gradient rows).
enum QpGroup { QP_GROUP_X = 0, QP_GROUP_XS, QP_GROUP_Y, QP_GROUP_YS, QP_GROUP_V, QP_GROUP_W, QP_GROUPS };

struct QpSubstitute {
    int16_t row_count;     // m + n
    int16_t column_count;  // 2m + 2n + artificial columns; the right-hand side follows
    int16_t group_counts[QP_GROUPS];
    double tableau[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    int16_t basis[QP_MAX_ROWS];  // basic column of each row
    double cost[QP_MAX_COLUMNS + 1];
    double index[QP_MAX_COLUMNS + 1];  // optimality indices c_j - z_j
    char names[QP_MAX_COLUMNS][QP_NAME_SIZE];
    // Beside every entry and index, the size of the terms it was computed
    // from: the built number itself, then every product a pivot subtracted
    // from it. An entry within QP_ROUNDING of its size is 0 for the
    // method's tests; one the size of its own terms is trusted however
    // small it is beside the rest of the task.
    double size[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    double index_size[QP_MAX_COLUMNS + 1];
};
extern QpSubstitute *g_qp_sub;

// Builds the substitute problem of the task: Ax + x' = b (rows 0..m-1) and
// 2Cx + Aᵀy - y' = p (rows m..m+n-1), rows with a negative right-hand side
// negated, an artificial variable in every row without a basic one. With
// short_names only the x columns are named ("x( 1)"), else every column
// ("x (1)", "y'(2)", "v (1)").
void qp_build_substitute(const QpTask &task, int short_names);
// Structural columns: 2m + 2n; artificial ones follow.
int qp_structural_columns();
// The complementary partner of a structural column (x_j and y'_j, x'_i and
// y_i), -1 for an artificial one.
int qp_partner(int column);
// The row in which a column is basic, -1 when it is not basic.
int qp_basic_row(int column);
// The sizes of a freshly built table: every entry its own size.
void qp_measure_substitute();
// 1 when the entry of a row and column counts as positive for the ratio
// test.
int qp_entry_positive(int row, int column);

// ---------------------------------------------------------- the simplex

enum QpOutcome {
    QP_SOLVED = 0,       // no artificial variable left positive
    QP_INFEASIBLE,       // the constraints Ax <= b, x >= 0 have no solution
    QP_NOT_FOUND,        // an artificial variable stayed positive, yet the constraints hold somewhere
    QP_LIMIT_REACHED,    // the method was stopped after g_qp_iteration_limit iterations
    QP_NUMERIC_FAILURE,  // the exact solve failed: nothing is known of the task
};

// The method's state during one solve.
struct QpWork {
    int16_t iteration;
    int16_t allowed[QP_MAX_COLUMNS + 1];  // may still be proposed in this iteration
    double min_index;                     // smallest index over the allowed columns
    int16_t min_column;                   // the lowest allowed column that has it
    int16_t candidates[QP_MAX_COLUMNS];   // negative index, most negative first
    int16_t candidate_rows[QP_MAX_COLUMNS];  // rows that may leave; 0: may not enter
    int16_t leaving_rows[QP_MAX_COLUMNS][QP_MAX_ROWS];
    int16_t candidate_count;
    int16_t entering;
    int16_t entering_candidate;  // its place in candidates
    int16_t leaving;
    int16_t feasible;  // 1 when the solution below is the task's
    int16_t outcome;   // QpOutcome
    double solution[QP_MAX_VARIABLES];
    double objective;
};
extern QpWork g_qp_work;

// Iterations before the method gives up; degenerate substitute problems can
// otherwise cycle for ever, above all in the final modes where no student
// is there to stop them.
constexpr int QP_ITERATION_LIMIT = 1000;
extern int g_qp_iteration_limit;

// The first optimality indices of the built problem.
void qp_first_indices();
// Ranks the columns with a negative index and finds for each the rows that
// may leave the basis (none when the partner rule forbids its entry).
void qp_rank_candidates();
// Smallest index over the allowed columns (g_qp_work.min_index).
double qp_min_index();
// The allowed column with the smallest index, the lowest one among ties.
int qp_lowest_entering();
// 1 when an allowed column's index equals the smallest one: indices that
// differ only by rounding are equal.
int qp_ties_minimum(int column);
// Place of a column in g_qp_work.candidates, -1 when it is none.
int qp_candidate_place(int column);
// Ratio right-hand side / entry of a row for a column.
double qp_ratio(int row, int column);
// Pivots the tableau and the indices on (row, column).
void qp_pivot(int row, int column);
// The iterations, with the questions and reports of the current mode, until
// an iteration is optimal (1) or the student gives up (0). *limited tells
// that the method was stopped after g_qp_iteration_limit iterations.
int qp_iterate(int *limited);
// After the last iteration: the outcome, decided exactly from the task's
// decimals. The final table is solved again in rational numbers; when its
// values keep their bounds with no artificial variable left it is the
// solution. Otherwise an exact phase one decides whether the constraints
// hold anywhere ("sprzeczne" when not), and on a feasible task the method
// goes on in exact numbers from that table (from the built one when its
// exact values leave a bound) by the same rules until no column can enter
// (a solution, or QP_NOT_FOUND with an artificial variable left) or until
// g_qp_iteration_limit exact iterations (QP_LIMIT_REACHED); a failure of
// the exact solve itself is QP_NUMERIC_FAILURE, never a result. The solution
// and the objective are the exact ones, each the double that prints right
// with the 4 decimals shown; so are the shown table's values.
void qp_finish(const QpTask &task, int limited);
// 1 when Ax <= b, x >= 0 is proven to have a solution, decided exactly
// (0 also when the exact solve failed).
int qp_constraints_feasible(const QpTask &task);

// The driver: the iterations with their questions and reports, then the
// results. 0 when the student gave the solve up.
int qp_simplex();

// ------------------------------------------------------------- the screens

// Entry: the frame of kind 0 (sizes), 1 ([C | p]) or 2 ([A | b]).
void qp_draw_frame(int kind, const char *subtitle);
int qp_size_fields(int edit);
int qp_quadratic_grid(int edit);
int qp_constraint_grid(int edit);

// The step screens of the conversational (1) and automatic (2) modes; each
// returns 0 when the student gave the solve up in the solve-mode menu.
int qp_enter_substitute();
int qp_ask_optimal();
int qp_choose_entering();
int qp_ask_entry_valid();
int qp_choose_leaving();
int qp_show_results();
// F2 during the steps: the task as it was entered.
void qp_show_initial_task();

// Where and how a pick list is shown.
struct QpPickOptions {
    int top = 0;              // the row of the first item
    int left[2] = {0, 0};     // the left column of the first and the second column
    int framed = 1;           // a box around the list (the rows under it given back afterwards)
    const char *title = "";   // centred on the box's top line
    int initial = 1;          // the item chosen at first (1..)
    int two_columns = 0;      // the second half of the items beside the first
    int normal = 0;           // palette slots: enabled items and the box,
    int highlight = 0;        // the current item,
    int disabled = 0;         // items that may not be chosen
};
// A list of choices. items: the texts split at '|', an item starting with
// '~' is disabled. Returns the chosen item (1..), 0 on Esc or a right click.
int qp_pick_list(const char *items, const QpPickOptions &options);

// ------------------------------------------------------------- the reports

void qp_report_input();
void qp_report_substitute();
void qp_report_indices();
void qp_report_ratios();
void qp_report_leaving();
void qp_report_results();

// A solve mode beyond the shell's three: a task too large for the step
// screens is solved finally, with short column names and no iteration
// records.
constexpr int QP_MODE_LARGE = 4;
