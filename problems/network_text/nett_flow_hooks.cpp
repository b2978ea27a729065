// The shell's hooks over a task whose edges carry a capacity each way.
#include "nett_editor.h"
#include "nett_hooks.h"
#include "textshell.h"

namespace {

FlowTextTask working, committed;

}  // namespace

FlowTextTask &nett_flow_working() { return working; }

int prog_init() { return 1; }
void prog_clear_task() { nett_clear_task(working); }
int prog_new_task() { return nett_new_task(working); }
int prog_edit_task() { return nett_edit_task(working); }
int prog_read_task() { return nett_read_task(working); }
int prog_write_task() { return nett_write_task(working); }
void prog_copy_task(int to_working) { nett_copy_task(working, committed, to_working); }
