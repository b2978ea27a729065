// The maximum-flow program, text version.
#include "flowt.h"
#include "mazovia.h"
#include "nett_hooks.h"
#include "platform.h"
#include "textshell.h"

// The shell reads this setup: trace and help file names, the task extension, the title, one report
// kind and a task-file limit sized for FlowTextEdge records.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z83",
    .title = "MAKSYMALNY PRZEPŁYW W SIECI"_mz,
    .report_kinds = 1,
    .task_file_max = nett_task_file_max<FlowTextEdge>,
});

// Solves the shell's working flow task.
int prog_solve() { return flowt_prog_solve(nett_flow_working()); }

int main(int argc, char **argv) {
    // Platform start-up runs before the shell and may change the arguments.
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
