// The table editor of the console programs: the text kit's grid (tk_grid.h:
// the same g_grid, layout, callbacks, cursor moves and typing) drawn on the
// console's output and colours and read through the console's keys. A
// program sets up g_grid with tk_grid_reset and tk_grid_layout, installs
// g_grid_callbacks and calls the routines below, which bind the grid to
// the console first.
//
// Where the console grid differs from the text one: moves and clicks never
// store a cell (only typing does), End ends the editing at once, cells of
// kinds other than real and integer take any first key (substitutions
// apply, so '<' may arrive as 0xF3), headings and labels are written as
// they are, F1 and the "F1-pomoc" field work through the hot key and the
// mouse region, and the cursor shows the console's insert shape.
//
// Headings and row labels are the tables the grid reads, bound here to the
// console's sizes:
// - g_grid_headings: the text kit's 26 headings of up to 15 characters,
//   enough for every console table (CK_GRID_MAX_COLUMNS) with room to spare
//   for the console's 11-character headings;
// - g_grid_row_labels: pointed at the console's own store of
//   CK_GRID_ROW_LABELS labels. A program writes at most CK_GRID_LABEL_SIZE
//   bytes into a label (11 characters and the terminator); the store keeps
//   TK_ROW_LABEL_SIZE bytes each, so a text-kit bound is safe as well.
#pragma once

#include "tk_grid.h"
#include "tk_state.h"

constexpr int CK_GRID_MAX_COLUMNS = 22;  // 20 variables and two frozen columns
constexpr int CK_GRID_MAX_ROWS = 21;     // an objective row and 20 constraints
constexpr int CK_GRID_ROW_LABELS = 50;
constexpr int CK_GRID_LABEL_SIZE = 12;
constexpr int CK_GRID_HEADING_SIZE = 12;
static_assert(TK_GRID_HEADINGS >= CK_GRID_MAX_COLUMNS);
static_assert(TK_GRID_HEADING_SIZE >= CK_GRID_HEADING_SIZE);
static_assert(CK_GRID_ROW_LABELS >= CK_GRID_MAX_ROWS);
static_assert(TK_ROW_LABEL_SIZE >= CK_GRID_LABEL_SIZE);

// Puts the grid on the console: its output, input and shapes, and the row
// labels. ck_screen_init does it; the routines below do it again, so a
// grid set up by a text-kit routine still edits as a console grid.
void ck_grid_bind();

// 1 when the editing ended with Enter on the last cell or with End, 0 on
// Esc; g_last_key holds the ending key. The normal colour is current
// afterwards.
int ck_grid_edit();
// Every visible cell, the headings and the labels.
void ck_grid_draw();
// Types the cursor cell from `first_key`: the key that ended the typing, or
// 0 (refused, or a click moved the cursor).
int ck_grid_edit_cell(int first_key);
