// The graphic maximum-flow program.
#include "flowg.h"
#include "graphics.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "sieci.hlp", ".Z82", "MAKSYMALNY PRZEPŁYW W SIECI"_mz, 0,
                          NETG_MAXFLOW, NETG_TASK_FILE_MAX};

int prog_solve() { return flowg_solve(); }

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
