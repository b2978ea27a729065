// Choosing an arc of the network by its name or its label: the pick that
// every conversational step, the data change and the label move of the
// programs whose arcs carry one-letter names use (the critical path
// method, PERT, dynamic programming). It is their prog_pick_arc, one piece
// of code for all three: the arcs are reached through the drawing's
// binding g_network (their count and label boxes) and their names through
// g_arc_name, which each such program defines once over its own records:
//
//     const ArcNameFn g_arc_name = [](int i) -> const char * { return g_task.activities[i].name; };
//
// Link the library shell_graphic_pick whole
// ("$<LINK_LIBRARY:WHOLE_ARCHIVE,shell_graphic_pick>"): the shell's label
// move reaches prog_pick_arc from a library that comes later on the link
// line. Programs that pick arcs otherwise (the network programs pick
// edges) define their own prog_pick_arc and leave this library out.
#pragma once

// The name of arc i (0-based) of the working task.
using ArcNameFn = const char *(*)(int arc);
extern const ArcNameFn g_arc_name;

// Asks the student, with the prompt (none when empty), to choose an arc:
// by a left click on its label or by typing its name's one character
// (upper case, as the names are). Returns the arc's index (0-based), or -1
// for Enter, Esc or a right click; then g_last_key is 13 for Enter and 27
// for the other two. A key that names no arc and a click beside every
// label beep and the student tries again. The caller sets g_help_context.
int prog_pick_arc(const char *prompt);

// The arc whose name is the one character `key`, -1 when none is.
int nd_arc_named(int key);
