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

// Sections of tekst_qv.hlp (help/src/tekst_qv.hlp.txt), by the screen or dialogue that
// shows them; g_help_context takes one of these, 0 when F1 shows nothing.
constexpr int CK_HELP_NONE = 0;                        // F1 shows nothing
constexpr int CK_HELP_LAUNCHER_CLASSES = 5001;         // launcher: menu of problem classes
constexpr int CK_HELP_LAUNCHER_PROGRAMS = 5002;        // launcher: menu of the programs of one class
constexpr int CK_HELP_LAUNCHER_DEVICES = 5003;         // launcher: output devices
constexpr int CK_HELP_MAIN_MENU = 9991;                // the program's main menu and the choice of report kind
constexpr int CK_HELP_FORM = 9001;                     // form fields: the task's name and sizes
constexpr int CK_HELP_FILE_PICKER = 9002;              // the file picker of a task
constexpr int CK_HELP_REPORT_NAME = 9003;              // the name of a saved report
constexpr int CK_HELP_QUESTION = 9004;                 // yes/no questions and choices of a variant
constexpr int CK_HELP_TASK_TABLE = 9005;               // the task's data table
constexpr int CK_HELP_STRATEGY_MIN_MAX = 9006;         // the strategies' minima and maxima
constexpr int CK_HELP_RELATION_COLUMN = 9007;          // the relation column of the constraints' table
constexpr int CK_HELP_PLAYER_LP = 9008;                // the player's linear programme
constexpr int CK_HELP_CONVERSATIONAL_QUESTION = 9010;  // questions in the conversational mode
constexpr int CK_HELP_MODE_MENU = 9901;                // the solve-mode menu
constexpr int CK_HELP_AUTOMATIC_STEP = 9903;           // steps in the automatic mode
constexpr int CK_HELP_RESULT = 9904;                   // the task's result
constexpr int CK_HELP_REPORT_VIEWER = 9999;            // the report viewer
constexpr int CK_HELP_GM_STRATEGY = 3402;              // games: choosing a strategy
constexpr int CK_HELP_GM_CELL = 3405;                  // games: choosing an element of the matrix
constexpr int CK_HELP_GM_RESULT_BOX = 3406;            // games: the result in the final mode
constexpr int CK_HELP_GM_NEGATIVE_VALUE = 3407;        // games: a game of negative value
constexpr int CK_HELP_IP_INTEGER_FLAG = 2011;          // integer programming: the integrality flag
constexpr int CK_HELP_IP_LIST = 2501;                  // integer programming: ordering the list of subproblems
constexpr int CK_HELP_IP_NODE_BOUNDS = 2502;           // integer programming: a subproblem's variable bounds
constexpr int CK_HELP_IP_CHOOSE_NODE = 2504;           // integer programming: choosing the subproblem to divide
constexpr int CK_HELP_IP_CHOOSE_VARIABLE = 2506;       // integer programming: choosing the dividing variable
constexpr int CK_HELP_IP_NEW_BOUNDS = 2507;            // integer programming: bounds of the new subproblems
constexpr int CK_HELP_IP_SOLUTIONS = 2508;             // integer programming: optimal solutions

// Shows section g_help_context; nothing when it is 0, the file or the
// section is missing or the file ends inside the section. Returns 0.
int ck_help_show();
