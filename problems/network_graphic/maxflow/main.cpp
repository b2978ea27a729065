// The graphic maximum-flow program.
#include "flowg.h"
#include "graphics.h"

// program_kind is the value netg_kind returns, so the shared editor, edge labels, data table, task
// reader and checks take their maximum-flow branches.
ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z82",
    .title = "MAKSYMALNY PRZEPŁYW W SIECI"_mz,
    .arrow_heads = 0,
    .program_kind = CM_KIND_MAXFLOW,
    .task_file_max = NETG_TASK_FILE_MAX,
});

int prog_solve() { return flowg_solve(); }

int main(int argc, char **argv) {
    // The platform graphics start first and may change argc and argv, and gs_main then gets the
    // changed values.
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
