// The spanning-tree program, text version.
#include "mazovia.h"
#include "nett_hooks.h"
#include "platform.h"
#include "textshell.h"
#include "treet.h"

// Designated fields fill the text configuration; the ".Z81" extension and NetTextEdge file limit
// are the shortest-path program's too, so both programs take the same task files.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z81",
    .title = "MINIMALNE DRZEWO ROZPINAJĄCE"_mz,
    .report_kinds = 1,
    .task_file_max = nett_task_file_max<NetTextEdge>,
});

// The solve hook runs the spanning-tree solver on the length task from nett_length_working() and
// returns its result.
int prog_solve() { return treet_prog_solve(nett_length_working()); }

int main(int argc, char **argv) {
    // The platform starts first and may change argc and argv before the shell reads them.
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
