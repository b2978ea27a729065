/*
 * Every cell is kind 0; it is typed 13 wide while g_grid has an edit cell, else g_real_width wide.
 */
#include "tk_real_cell.h"

#include "tk_grid.h"
#include "tk_state.h"

void qp_real_cell_format(int /*row*/, int /*col*/, int *kind, int *width) {
    *kind = 0;
    *width = g_grid.edit_row >= 0 && g_grid.edit_col >= 0 ? TK_REAL_WIDTH_MAX : g_real_width;
}
