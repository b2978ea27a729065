// The activity and edge tables of the CPM, PERT and network text programs:
// the grid's cell format and the field of the number of events or vertices
// above the table.
#pragma once
#include <cstdint>

// Event numbers are typed in place, times and costs on the edit line below
// the table (a grid cell callback).
void tk_arc_cell_format(int row, int col, int *kind, int *width);

// The column of the count field in the PERT program; the network programs
// put theirs one column further right.
constexpr int TK_COUNT_COL = 51;

// flag 1: edits *count (1..20) at row 3, column col; 0 when left with Esc,
// else 1. flag 0: only shows it and returns 1.
int tk_count_field(int flag, int16_t *count, int col = TK_COUNT_COL);
