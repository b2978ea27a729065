// The grid (table) editor: a table of rows and columns in a screen area,
// with rows and columns that may stay fixed ("frozen") at the four edges
// while the others scroll. The editor owns the cursor, scrolling, mouse
// hits and the typing of a cell; the program owns the data and reaches it
// through the four callbacks of g_grid_callbacks.
//
// A program sets up a grid like this: tk_grid_reset; the frozen counts, the
// area, row_count and col_count, the screen positions of the frozen slots,
// headings and labels; tk_grid_layout; the callbacks; then tk_grid_edit, or
// tk_grid_draw to show the table only.
#pragma once
#include <cstdint>

#include "tk_state.h"

// Row and column slots on screen, frozen ones included.
constexpr int TK_GRID_SLOTS = 21;
// Column headings, indexed by table column.
constexpr int TK_GRID_HEADINGS = 26;
constexpr int TK_GRID_HEADING_SIZE = 16;  // 15 characters and a zero
// What a typed cell may hold: g_text_buffer starts as this many blanks.
constexpr int TK_GRID_TYPED = 16;

struct GridState {
    // Non-zero: typing a real keeps the common width and decimals.
    int16_t fixed_width;
    int16_t frozen_left, frozen_right;  // frozen columns at either edge
    int16_t frozen_top, frozen_bottom;  // frozen rows at either edge
    int16_t show_headings;              // headings above the scrolling columns
    int16_t show_labels;                // labels beside the scrolling rows
    int16_t heading_width;
    int16_t label_width;
    int16_t heading_row;
    int16_t label_col;
    // Where real cells are typed: -1/-1 in the cell, else this screen line.
    int16_t edit_row, edit_col;
    int16_t row_count, col_count;
    int16_t visible_rows, visible_cols;  // set by tk_grid_layout
    int16_t cur_row, cur_col;            // table cell of the cursor
    int16_t cur_slot_row, cur_slot_col;  // its screen slot
    int16_t area_top, area_left, area_bottom, area_right;  // the scrolling part
};
extern GridState g_grid;

// Screen row of each row slot and column of each column slot. The layout
// fills the scrolling slots; the program fills the frozen ones.
extern int16_t g_grid_row_pos[TK_GRID_SLOTS];
extern int16_t g_grid_col_pos[TK_GRID_SLOTS];
extern char g_grid_headings[TK_GRID_HEADINGS][TK_GRID_HEADING_SIZE];

// The program's side of the table.
struct GridCallbacks {
    // Draws table cell (row, col) at (g_grid_row_pos[row_slot],
    // g_grid_col_pos[col_slot]); highlight 1 marks the cursor cell.
    void (*draw_cell)(int row, int col, int row_slot, int col_slot, int highlight);
    // Kind 0 real, 1 integer, other values digits only; width = characters
    // typed in the cell (1: the first key is the whole entry).
    void (*cell_format)(int row, int col, int *kind, int *width);
    // Checks and stores g_text_buffer into the cursor cell (TK_GRID_TYPED
    // blanks: nothing was typed). 0 refuses, and the cursor stays. Called
    // before every cursor move (unless g_grid_output.moves_keep_cell) and
    // after typing, with g_last_key holding the key that caused it (0 for a
    // mouse click).
    int (*store_cell)();
    // Start of every pass of the editing loop: the place to set the help
    // context.
    void (*on_idle)();
};
extern GridCallbacks g_grid_callbacks;

// The rest of the task, for the typing of a real cell: the most decimals
// (tk_real_decimals) that any real number of the task holds, the cursor
// cell left out, as typing replaces it. A program whose files and reports
// print every real of the task in the common format sets it beside the
// callbacks. With it the grid refuses a typed real whose widening of the
// common format would cut a decimal of any number (the typed one or
// another): a message says how many decimals fit beside the integer
// places, and the cell, the format and the cursor stay as they were. Null:
// the program keeps its numbers whole another way, and nothing is refused.
// tk_grid_reset clears it.
extern int (*g_grid_task_decimals)();

// Where the grid's own output goes: headings, labels, blanked areas and
// the typed field. The text kit's output by default; a kit that hosts the
// same grid on another screen puts its routines here. `ink` is a palette
// slot (PAL_TABLE, PAL_ACTIVE, PAL_INPUT) that such a kit maps to its own
// colours.
struct GridOutput {
    void (*blank)(int row, int col, int width, int ink);
    void (*text)(int row, int col, int ink, const char *text);
    void (*cursor)(int row, int col);
    // The hosting kit's input, help and cursor shapes while the grid edits;
    // a member left null keeps the text kit's own routine.
    int (*wait)();              // as tk_wait_event: 0 key, 1 left click, -1 right click
    int (*get_key)();           // as tk_get_key: 0 when a hot key took the key
    void (*help)();             // F1
    int (*click_on_help)();     // the last left click asked for help
    void (*edit_shape)(int edit);  // 1 while editing, 0 when the editing ends
    // Non-zero: only typing stores a cell; cursor moves and clicks leave
    // store_cell uncalled.
    int16_t moves_keep_cell;
    // Non-zero: cells of a kind other than real (0) and integer (1) take
    // any character as their first key, not only digits.
    int16_t any_first_key;
    // Non-zero: headings and row labels are written "%.*s" as they are,
    // without blanking or padding their fields first.
    int16_t plain_titles;
};
extern GridOutput g_grid_output;

// A cell of a table whose rows are arcs or activities: columns 0 and 1
// hold the two ends (whole numbers of two digits), the columns after them
// real numbers (`real`: the cell's value), each centred in `real_slot`
// columns, in the input colour or, highlighted, the active one with the
// cursor left on it. A row whose first end is 0 is empty and is always
// entered at its start: highlighting another of its cells moves the grid's
// cursor to column 0 and draws that cell.
void tk_grid_draw_ends_cell(int col, int row_slot, int col_slot, int highlight, const int ends[2], double real,
                            int real_slot);

// Every GridState field 0, edit_row and edit_col -1; no g_grid_task_decimals.
void tk_grid_reset();
// Visible rows and columns and the screen places of the scrolling slots,
// from the area and the common width g_real_width. Never more slots than
// TK_GRID_SLOTS, nor more than the table has rows or columns.
void tk_grid_layout();
// Draws every visible cell (no highlight), the headings and the labels.
void tk_grid_draw();
// Edits the table: 1 when it ended with Enter on the last cell or with End,
// 0 on Esc; g_last_key holds the ending key. An empty table is left with
// Enter or End (1) or Esc (0).
int tk_grid_edit();
// Types the cursor cell starting with `first_key`. Returns the key that
// ended the typing, 0 when the first key was refused, the store refused or
// a click moved the cursor.
int tk_grid_edit_cell(int first_key);
// Scrolls through the table without a cursor cell until Enter, Esc, End or
// a left click (as Enter); g_last_key holds the ending key. Returns 1.
int tk_grid_browse();
// As browsing, with one scrolling column chosen by Left/Right or a click on
// its heading. Returns the chosen table column, -1 on Esc.
int tk_grid_browse_columns();
