// The dynamic-programming program's main gives its table a row label for
// every decision before the shell starts.
#include "dpt_task.h"
#include "textkit.h"

void fuzz_text_program_main() { g_grid_row_label_count = DPT_MAX_DECISIONS; }
