// Two-person zero-sum games: a payoff matrix (what player II pays player I)
// is entered, stored in ".Z50" files, reduced by dominated strategies,
// tested for a saddle point and, when there is none, solved through the
// two players' linear programmes by the simplex method of the simplex kit,
// whose results are certified in exact arithmetic. The program is built on
// the console kit and the console task shell.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "cm_taskfile.h"
#include "sx_simplex.h"

// ---- The task ----

constexpr int GM_MAX_STRATEGIES = 20;
constexpr int GM_MATRIX = GM_MAX_STRATEGIES + 1;  // row and column 0 unused
// The largest ".Z50" file: the two counts and the payoffs of the largest
// game.
constexpr unsigned long long GM_TASK_FILE_MAX = cm_task_file_max(2 + GM_MAX_STRATEGIES * GM_MAX_STRATEGIES);
struct GameTask {
    int16_t rows;  // strategies of player I (maximising), 1..20
    int16_t cols;  // strategies of player II (minimising), 1..20
    double payoff[GM_MATRIX][GM_MATRIX];
};
// The copy the entry screens edit and a task file is read into, and the
// committed copy that solving, saving and the reports use. While solving,
// gm_work holds the game as reduced so far.
extern GameTask gm_work;
extern GameTask gm_task;

// Solver work areas, allocated once at start: row-pointer tables of
// GM_TABLEAU_ROWS rows of GM_TABLEAU_COLS doubles. b holds the model of a
// player's programme, c the student's programme and then the simplex
// tableau, a the scratch tableau of a pivot.
constexpr int GM_TABLEAU_ROWS = 64;
constexpr int GM_TABLEAU_COLS = 127;
extern double **gm_tableau_a;
extern double **gm_tableau_b;
extern double **gm_tableau_c;
// 1 when every area could be had (they are zeroed), 0 otherwise.
int gm_alloc_tableaux();

// Grid format of a new task.
constexpr int GM_NEW_WIDTH = 9, GM_NEW_DECIMALS = 2;

// ---- Main program and task entry ----

int gm_main(int argc, char **argv);
int gm_new_task();
int gm_edit_task();
void gm_clear_work_matrix();
void gm_reset_task();
// restore 1: the working task takes the committed one; 0: commits it.
void gm_sync_task(int restore);
void gm_draw_task_frame(int with_matrix, int code);
int gm_edit_counts(int edit);
int gm_edit_payoff_grid(int edit);
void gm_draw_payoff_cell(int row, int col, int row_slot, int col_slot, int highlight);
int gm_store_payoff_cell();
void gm_grid_idle();

// Writes `task` in the ".Z50" form; 1 when the stream took it all.
int gm_write_game(FILE *f, const GameTask &task);
// Reads a ".Z50" task into `task`; 1 when it is complete and in range
// (task is changed only then). A file with a NUL byte anywhere is refused.
int gm_read_game(FILE *f, GameTask &task);

// ---- Dominated strategies and the saddle point ----

extern int16_t gm_row_ids[GM_MATRIX], gm_col_ids[GM_MATRIX];
extern int16_t gm_row_dominated[GM_MATRIX], gm_col_dominated[GM_MATRIX];
extern double gm_row_min[GM_MATRIX], gm_col_max[GM_MATRIX];
extern double gm_maximin, gm_minimax;
extern double gm_typed_row_min[GM_MATRIX], gm_typed_col_max[GM_MATRIX];
// Task numbers of the strategies removed so far, in the order removed.
extern int16_t gm_removed_rows[GM_MATRIX], gm_removed_cols[GM_MATRIX];
extern int16_t gm_removed_row_count, gm_removed_col_count;

int gm_row_is_dominated(int a, int b);
int gm_find_dominated_rows();
void gm_remove_row(int a);
int gm_col_is_dominated(int a, int b);
int gm_find_dominated_cols();
void gm_remove_col(int a);
// 0 when no single row and column attain maximin = minimax, else
// (row - 1) * cols + col with row and col set.
int gm_find_saddle_point(int *row, int *col);
void gm_fill_minmax_answer();
int gm_check_minmax();
int gm_minmax_wrong(int ok);
// The form of the row minima and column maxima beside the matrix screen
// with margins; 1, or 0 after Esc.
int gm_minmax_form(int show_only);

// ---- The players' linear programmes ----

constexpr int GM_PLAYER_I = 1, GM_PLAYER_II = 2;
constexpr unsigned char GM_LESS_EQUAL = 0xF3, GM_GREATER_EQUAL = 0xF2;
// The student's programme: coefficients and right-hand sides in
// gm_tableau_c, the objective and one relation character a row (a
// one-character text, as the form's field edits it).
extern double gm_lp_user_cost[GM_TABLEAU_COLS];
extern char gm_lp_user_rel[GM_TABLEAU_ROWS][2];
extern int16_t gm_lp_row_taken[GM_TABLEAU_ROWS];
// The players' results as shown: each the double that prints the exact
// result right (strategies with 6 decimals, values with 9 and with 2).
extern double gm_strategy_i[GM_MATRIX], gm_strategy_ii[GM_MATRIX];
extern double gm_value_i, gm_value_ii;
// The same results exactly: each player's programme solved and certified.
extern mpq_class gm_exact_strategy_i[GM_MATRIX], gm_exact_strategy_ii[GM_MATRIX];
extern mpq_class gm_exact_value_i, gm_exact_value_ii;

// Sets gm_lp.in.rows and gm_lp.in.cols to the size of a player's programme over
// the reduced game.
void gm_lp_size(int player);
void gm_lp_build_model(int player);
int gm_lp_fill_answer(int player);
void gm_lp_form_clear();
int gm_lp_check(int player);
int gm_lp_wrong(int ok);
int gm_lp_frame(int player, int top);
int gm_lp_cell_width(int n);
int gm_lp_form(int player, int top, int show_only);
// 1 when the player's programme has a certified optimum (its results are
// then set), 0 when it has none.
int gm_solve_player_i();
int gm_solve_player_ii();

// ---- Simplex (the kit's method on this program's tableaux) ----

// The player's programme being built or solved: its size, tableau c with
// tableau a as the scratch of a pivot, and the cost rows and basis.
extern SxLp gm_lp;
// Binds gm_lp to this program's arrays.
void gm_lp_bind();
void gm_lp_clear();

// ---- Solve driver and its screens ----

extern int16_t gm_displayable;
void gm_solve();
int gm_payoffs_displayable();

// Layouts of the matrix screen: one line a row, or two lines a row (choice
// steps and margins); the margins show the typed minima and maxima or the
// players' probabilities.
enum GmMargins : int { GM_NO_MARGINS = 0, GM_MINMAX_MARGINS = 1, GM_RESULT_MARGINS = 2 };
void gm_show_matrix(int spaced, int margins, const char *title);
void gm_show_margins(int kind);
void gm_show_result(int saddle_row, int saddle_col);
// Where the matrix screen puts things: the screen line of a remaining row
// and the column of a remaining column's cell, and the margins' places.
struct GmMatrixPlace {
    int left, top, spaced, margins;
    int row_line(int i) const;      // the line of row i (1-based)
    int cell_col(int j) const;      // first column of column j's cell (9 wide)
    int heading_line() const;       // the line of the column numbers
    int min_col() const;            // first column of the right margin (9 wide)
    int max_line() const;           // the line of the bottom margin
    int bottom() const;             // the table's last line
};
GmMatrixPlace gm_matrix_place(int spaced, int margins);

// ---- Report ----

constexpr int GM_DATA_INPUT = -1, GM_DATA_RESULT = 1;
enum GmStage : int {
    GM_STAGE_DOMINANCE = 1,
    GM_STAGE_NO_DOMINANCE = 2,
    GM_STAGE_SADDLE = 3,
    GM_STAGE_NO_SADDLE = 4,
    GM_STAGE_SADDLE_FOUND = 5,
};
enum GmReportMatrix : int { GM_REPORT_TABLE = 1, GM_REPORT_MINMAX = 2, GM_REPORT_STEP = 3 };
void gm_report_header(FILE *f, int full);
void gm_report_data(FILE *f, int kind, int saddle_row, int saddle_col);
void gm_report_stage(int kind, int a, int b);
// GM_REPORT_STEP: player (1 or 2), the removed and the dominating
// strategy's task numbers in a and b.
void gm_report_matrix(FILE *f, int kind, int player, int a, int b);
void gm_report_lp(int player);
// The task numbers of removed strategies, "%2d" each and separated by
// commas, or "nie ma".
std::string gm_removed_text(const int16_t *ids, int count);
// The value of the game as solved: the saddle entry or the players' value,
// as a double and exactly.
extern double gm_game_value;
extern mpq_class gm_exact_game_value;
// The value of the game in g_text_buffer as cs_format_number writes a
// number, every decimal from the exact value.
const char *gm_format_game_value(int width, int decimals);
// The probability of the player's strategy k (of the reduced game) in
// g_text_buffer, every decimal from the exact value.
const char *gm_format_strategy(int player, int k, int width, int decimals);
