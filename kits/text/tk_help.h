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

// Sections of tekst.hlp (help/src/tekst.hlp.txt), by the screen or dialogue that
// shows them; g_help_context takes one of these, 0 when F1 shows nothing.
constexpr int TK_HELP_NONE = 0;                  // F1 shows nothing
constexpr int TK_HELP_MAIN_MENU = 1;             // main menu "Funkcje programu"
constexpr int TK_HELP_FILE_PICKER = 2;           // the file picker of a task
constexpr int TK_HELP_QUESTION = 3;              // yes/no questions, task kind, report kind
constexpr int TK_HELP_QP_WOLFE_STEP = 4;         // conversational steps of Wolfe's method
constexpr int TK_HELP_FIELD = 5;                 // fields: file name, numbers of events, nodes, stages; task sizes
constexpr int TK_HELP_QP_SUBSTITUTE_SIZE = 6;    // quadratic programming: sizes of the substitute task
constexpr int TK_HELP_CALCULATION_MENU = 9;      // choice of calculations: CPM methods, PERT questions
constexpr int TK_HELP_MODE_MENU = 21;            // the solve-mode menu
constexpr int TK_HELP_AUTOMATIC = 22;            // automatic mode
constexpr int TK_HELP_TASK_TABLE = 31;           // the task's data table
constexpr int TK_HELP_DP_STATE_COUNTS = 32;      // dynamic programming: numbers of states in the stages
constexpr int TK_HELP_QP_SUBSTITUTE_TABLE = 35;  // quadratic programming: table of the substitute task
constexpr int TK_HELP_QP_SUBSTITUTE_VIEW = 37;   // quadratic programming: view of the substitute task
constexpr int TK_HELP_REPORT_VIEWER = 41;        // the report viewer
constexpr int TK_HELP_RESULT_LIST = 42;          // results in a scrolled list
constexpr int TK_HELP_ANALYSIS_LIST = 43;        // analyses in a scrolled list
constexpr int TK_HELP_RESULT_TABLE = 44;         // table of results

// Shows section g_help_context. Nothing happens when the context is 0, the
// file cannot be found, the section is missing or the file ends before the
// section does. A section larger than the screen shows its top left part.
void tk_help();
