// The graphic minimum-spanning-tree program.
#include "graphics.h"
#include "treeg.h"

// The settings are named rather than positional: no arrow heads, and the program kind is
// CM_KIND_SPANTREE.
ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z80",
    .title = "MINIMALNE DRZEWO ROZPINAJĄCE"_mz,
    .arrow_heads = 0,
    .program_kind = CM_KIND_SPANTREE,
    .task_file_max = NETG_TASK_FILE_MAX,
});

int prog_solve() { return treeg_solve(); }

int main(int argc, char **argv) {
    // gs_main sees argc and argv only after pl_start_graphic has had them by address.
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
