// The shortest-path program, text version.
#include "mazovia.h"
#include "nett_hooks.h"
#include "patht.h"
#include "platform.h"
#include "textshell.h"

// The shell reads this configuration: the trace and help file names, ".Z81" task files, the title,
// and a task file limit sized by nett_task_file_max for NetTextEdge rows.
ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "tekst.hlp", ".Z81", "NAJKRÓTSZE DROGI W SIECI"_mz, 1,
                          nett_task_file_max<NetTextEdge>};

// The solve hook hands the length task from nett_length_working() to patht_prog_solve and passes
// back its result.
int prog_solve() { return patht_prog_solve(nett_length_working()); }

int main(int argc, char **argv) {
    // pl_start takes argc and argv by address and runs before ts_main, so the shell gets them as
    // pl_start leaves them.
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
