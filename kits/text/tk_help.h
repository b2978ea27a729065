// Context help: F1 (or a click on "F1-pomoc") shows the section of the help
// file whose number is g_help_context, in a framed window, until a key or a
// click. The file's format is that of every family (cm_help.h).
#pragma once
#include <cstdio>

#include "cm_help.h"

// The help file's name; the program's start-up sets it from its
// configuration (default "tekst.hlp"). A name without a directory is looked
// for in the current directory, then in $VESTRAL_HELP_DIR, then in the
// package's help folder beside the executables; a name with a directory is
// taken as it is.
extern const char *g_tk_help_file;

// Text lines of a section are at most this long; the rest of a longer line
// is not shown.
constexpr int TK_HELP_LINE_MAX = 98;

// Shows section g_help_context. Nothing happens when the context is 0, the
// file cannot be found, the section is missing or the file ends before the
// section does. A section larger than the screen shows its top left part.
void tk_help();
