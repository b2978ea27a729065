// The spanning-tree program, text version.
#include "mazovia.h"
#include "nett_hooks.h"
#include "platform.h"
#include "textshell.h"
#include "treet.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "tekst.hlp", ".Z81", "MINIMALNE DRZEWO ROZPINAJĄCE"_mz, 1,
                          nett_task_file_max<NetTextEdge>};

int prog_solve() { return treet_prog_solve(nett_length_working()); }

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
