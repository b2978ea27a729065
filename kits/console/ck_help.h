// Context help of the console programs: the section of "tekst_qv.hlp" whose
// number is g_help_context, in a framed window over the top left of the
// screen, until a key or a click. The file has the section format of every
// family (cm_help.h).
#pragma once

// The help file's name. A name without a directory is looked for in the
// current directory, then in $VESTRAL_HELP_DIR, then in the package's help
// folder beside the executables.
extern const char *g_ck_help_file;

// Lines of a section the window shows (rows 3..23) and the widest line it
// shows whole (the frame ends in column 79); a larger section shows its top
// left part.
constexpr int CK_HELP_LINES_SHOWN = 21;
constexpr int CK_HELP_WIDTH_SHOWN = 76;

// Shows section g_help_context; nothing when it is 0, the file or the
// section is missing or the file ends inside the section. Returns 0.
int ck_help_show();
