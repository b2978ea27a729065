/*
 * Shows the event count at row 3, or with flag set lets it be edited, returning 0 after Esc.
 */
#include "pertt_count.h"

#include "textkit.h"

int pertt_count_field(int flag, int16_t *count, int col) {
    if (flag) {
        g_help_context = 5;
        tk_input_int(count, 3, col, 2, 1, 1, 20, g_palette[PAL_ACTIVE]);
        return g_last_key == tk_key::ESC ? 0 : 1;
    }
    tk_print_field(3, col, g_palette[PAL_INPUT], 2, "%2d", *count);
    return 1;
}
