// Context help of the graphic programs: the section of the help file
// (g_gk_help_file, "sieci.hlp") numbered g_help_context, in a framed window
// under the status bar, until a key or a click.
#pragma once
#include "cm_help.h"
#include "gk_state.h"

// The most a window shows: 26 lines of 76 characters (the status bar above,
// the closing prompt on the window's bottom row). Longer sections show
// their top left part.
constexpr int GK_HELP_LINES = 26;
constexpr int GK_HELP_WIDTH = 76;

// Shows section g_help_context. Nothing happens when the context is 0, the
// file cannot be found, the section is missing or the file ends before the
// section does.
void gk_show_help();
