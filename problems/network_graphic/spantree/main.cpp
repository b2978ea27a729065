// The graphic minimum-spanning-tree program.
#include "graphics.h"
#include "treeg.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "sieci.hlp", ".Z80", "MINIMALNE DRZEWO ROZPINAJĄCE"_mz, 0,
                          NETG_SPANTREE, NETG_TASK_FILE_MAX};

int prog_solve() { return treeg_solve(); }

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
