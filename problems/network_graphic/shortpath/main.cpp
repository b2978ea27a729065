// The graphic shortest-path program.
#include "graphics.h"
#include "pathg.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "sieci.hlp", ".Z80", "NAJKRÓTSZE DROGI W SIECI"_mz, 0,
                          NETG_SHORTPATH, NETG_TASK_FILE_MAX};

int prog_solve() { return pathg_solve(); }

int main(int argc, char **argv) {
    // pl_start_graphic receives argc and argv by address, so it can change them before gs_main
    // reads them.
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
