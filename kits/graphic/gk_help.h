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

// Sections of sieci.hlp (help/src/sieci.hlp.txt), by the screen or dialogue that
// shows them; g_help_context takes one of these, 0 when F1 shows nothing.
constexpr int GK_HELP_NONE = 0;                    // F1 shows nothing
constexpr int GK_HELP_MAIN_MENU = 1;               // main menu "Funkcje programu"
constexpr int GK_HELP_FILE_PICKER = 2;             // the file picker of a task
constexpr int GK_HELP_QUESTION = 3;                // yes/no questions and choices of a kind
constexpr int GK_HELP_FILE_NAME = 5;               // a file name
constexpr int GK_HELP_FINAL_RESULTS = 8;           // final results
constexpr int GK_HELP_EDIT_SOLVE_MENU = 9;         // the edit menu and the menu of calculations
constexpr int GK_HELP_MODE_MENU = 21;              // the solve-mode menu
constexpr int GK_HELP_AUTOMATIC = 22;              // automatic mode
constexpr int GK_HELP_REPORT_VIEWER = 41;          // the report viewer
constexpr int GK_HELP_ELEMENT_COUNT = 101;         // the number of the task's elements
constexpr int GK_HELP_POINT_AT_DRAWING = 102;      // pointing at a place on the drawing
constexpr int GK_HELP_ARC_START = 103;             // the start of an edge
constexpr int GK_HELP_CHOOSE_VERTEX = 104;         // choosing a vertex
constexpr int GK_HELP_NUMBER_FIELD = 105;          // numbers typed into a field
constexpr int GK_HELP_CHANGE_ARC = 106;            // changing an edge
constexpr int GK_HELP_ACTIVITY_START = 121;        // an activity's start event
constexpr int GK_HELP_ACTIVITY_END = 122;          // an activity's end event
constexpr int GK_HELP_CHOOSE_ACTIVITY = 123;       // choosing an activity
constexpr int GK_HELP_DECISION_START = 141;        // a decision's start state
constexpr int GK_HELP_DECISION_END = 142;          // a decision's end state
constexpr int GK_HELP_CHOOSE_DECISION = 143;       // choosing a decision
constexpr int GK_HELP_POINT_AT_VERTEX = 201;       // pointing at a vertex while solving
constexpr int GK_HELP_ARCS_CONSIDERED = 202;       // the edges considered
constexpr int GK_HELP_ARC_JOINED = 203;            // the edge joined
constexpr int GK_HELP_NUMBER_ANSWER = 204;         // a number answered
constexpr int GK_HELP_SHORTEST_PATH = 211;         // reading the shortest path
constexpr int GK_HELP_AUGMENTING_PATH = 221;       // building an augmenting path
constexpr int GK_HELP_CHOOSE_STATE = 231;          // choosing a state
constexpr int GK_HELP_ADMISSIBLE_DECISIONS = 232;  // admissible decisions
constexpr int GK_HELP_OPTIMAL_DECISION = 233;      // the optimal decision
constexpr int GK_HELP_ACTIVITY_CONSIDERED = 241;   // the activity considered
constexpr int GK_HELP_CRITICAL_ACTIVITIES = 242;   // critical activities
constexpr int GK_HELP_FORMULA_EVENT = 243;         // an event in a formula
constexpr int GK_HELP_FORMULA_VALUE = 244;         // a value in a formula
constexpr int GK_HELP_DISTRIBUTION_TABLE = 245;    // reading the distribution table
constexpr int GK_HELP_QUANTILE_TABLE = 246;        // reading the quantile table

// Shows section g_help_context. Nothing happens when the context is 0, the
// file cannot be found, the section is missing or the file ends before the
// section does.
void gk_show_help();
