#include "dpt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

int main(int argc, char **argv) {
    // One row label for every decision the table may hold; the shell
    // allocates them before the program's own start-up.
    g_grid_row_label_count = DPT_MAX_DECISIONS;
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
