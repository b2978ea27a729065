/*
 * Columns 0 and 1 take 2-wide integers edited in place; later columns take 13-wide reals edited
 * two rows below the table.
 */
#include "cpmt_cell.h"

#include "textkit.h"

void cpmt_cell_format(int /*row*/, int col, int *kind, int *width) {
    if (col <= 1) {
        *kind = 1;  // integer
        *width = 2;
        g_grid.edit_row = -1;
        g_grid.edit_col = -1;
    } else {
        *kind = 0;  // real
        *width = 13;
        g_grid.edit_row = static_cast<int16_t>(g_grid.area_bottom + 2);
        g_grid.edit_col = 33;
    }
}
