// The test program's arc pick: whatever the test set in g_hooks.
#include "graphicshell.h"
#include "gs_hooks.h"

int prog_pick_arc(const char *prompt) { return g_hooks.pick_arc(prompt); }
