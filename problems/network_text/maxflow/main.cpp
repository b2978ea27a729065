// The maximum-flow program, text version.
#include "flowt.h"
#include "mazovia.h"
#include "nett_hooks.h"
#include "platform.h"
#include "textshell.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "tekst.hlp", ".Z83", "MAKSYMALNY PRZEPŁYW W SIECI"_mz, 1,
                          nett_task_file_max<FlowTextEdge>};

int prog_solve() { return flowt_prog_solve(nett_flow_working()); }

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
