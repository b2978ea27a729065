/*
 * Provides the activity grid's cell format callback, which also sets where the grid edits each
 * cell, and the count field shown or edited on row 3.
 */
#include "tk_arc_table.h"

#include "textkit.h"

void tk_arc_cell_format(int /*row*/, int col, int *kind, int *width) {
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

int tk_count_field(int flag, int16_t *count, int col) {
    if (flag) {
        g_help_context = TK_HELP_FIELD;
        tk_input_int(count, 3, col, 2, 1, 1, 20, g_palette[PAL_ACTIVE]);
        // On Esc tk_input_int puts the old count back, so 0 tells the caller that the count was
        // left unchanged.
        return g_last_key == tk_key::ESC ? 0 : 1;
    }
    tk_print_field(3, col, g_palette[PAL_INPUT], 2, "%2d", *count);
    return 1;
}
