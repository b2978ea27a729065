// The shortest-path program: its configuration and the shell's hooks over a
// task whose edges carry a length. Its ".Z81" files are the spanning-tree
// program's too.
#include "mazovia.h"
#include "nett_editor.h"
#include "patht.h"
#include "textshell.h"

ProgramConfig g_config = {"trace.!!!", "trace1.!!!", "tekst.hlp", ".Z81", "NAJKRÓTSZE DROGI W SIECI"_mz, 1};

namespace {

PathTextTask working, committed;

}  // namespace

int prog_init() { return 1; }
void prog_clear_task() { nett_clear_task(working); }
int prog_new_task() { return nett_new_task(working); }
int prog_edit_task() { return nett_edit_task(working); }
int prog_read_task() { return nett_read_task(working); }
int prog_write_task() { return nett_write_task(working); }
void prog_copy_task(int to_working) { nett_copy_task(working, committed, to_working); }
int prog_solve() { return patht_prog_solve(working); }
