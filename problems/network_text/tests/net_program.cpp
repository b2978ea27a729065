// The tests link the shell for its task state and streams, and the shell
// calls a program's hooks: these stand in for a program the tests never run.
#include "textshell.h"

ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z83",
    .title = "PROGRAM SIECIOWY",
    .report_kinds = 1,
    .task_file_max = 4096,
});

int prog_init() { return 1; }
void prog_clear_task() {}
int prog_new_task() { return 0; }
int prog_edit_task() { return 0; }
int prog_read_task() { return 0; }
int prog_write_task() { return 0; }
void prog_copy_task(int) {}
int prog_solve() { return 0; }
