// The graphic task shell: the start of every graphic problem program, its
// main menu and task commands, the trace files and the solve-mode menu, the
// report viewer, copy and printing - and what each graphic program supplies
// to it: its configuration, its hooks, and (nd_network.h) the binding of its
// working task to the network drawing.
//
// A graphic program is a thin main over this shell:
//
//     ProgramConfig g_config = ProgramConfig::graphic({
//         .trace_name = "trace.!!!",
//         .trace1_name = "trace1.!!!",
//         .help_file = "sieci.hlp",
//         .task_ext = ".Z80",
//         .title = "NAJKRÓTSZE DROGI W SIECI"_mz,
//         .arrow_heads = 0,
//         .program_kind = CM_KIND_SHORTPATH,
//         .task_file_max = NETG_TASK_FILE_MAX,
//     });
//     NdNetwork g_network = nd_network(&g_task.vertex_count, g_task.vertices,
//                                      &g_task.edge_count, g_task.edges, &g_nd_texts_edges);
//     int main(int argc, char **argv) { pl_start_graphic(&argc, &argv); return gs_main(argc, argv); }
//
// plus the prog_ hooks below. Everything else it needs of the screen (the
// boxes, menus, fields, waits and the colour scheme g_colours) is the
// graphic kit's (graphickit.h); g_text_buffer, g_help_context, g_last_key
// and g_error_log are what every family shares (cm_state.h).
#pragma once
#include <cstdint>
#include <cstdio>

#include "cm_lines.h"
#include "cm_options.h"
#include "cm_print.h"
#include "cm_state.h"
#include "cm_taskfile.h"
#include "graphickit.h"
#include "nd_network.h"

// ---------------------------------------------------------------------------
// Configuration: each program defines its constants (ProgramConfig
// g_config, cm_state.h) with the graphic family's fields: the trace files,
// "sieci.hlp", the task extension, the title, arrow_heads, program_kind and
// task_file_max; read-only while it runs.

// The option words g_screen_letters, g_driver_mode, g_printer_letters and
// g_printer_mode are those of cm_options.h, set by gs_main. The graphic
// programs draw Polish letters with their own font, so only the printer's
// two are read in this family.

// ---------------------------------------------------------------------------
// Hooks every graphic problem program supplies. Non-zero results mean done.

// Empties the working task: no vertices, no arcs, label positions 0.5.
void prog_clear_task();
// The program's entry dialogue into the working task (the shell has set
// g_task_name and cleared the task). Non-zero when a task was entered, 0
// when the student gave up.
int prog_new_task();
// Checks the working task; on the first fault shows it in an error box and
// returns 0; 1 when valid.
int prog_validate_task();
// direction 0: committed copy <- working copy (commit); 1: working copy <-
// committed copy (restore).
void prog_copy_task(int direction);
// g_main_stream is open for reading on the chosen file and g_drawing_area is
// set. Reads the file into the working task, checks it (positions through
// nd_vertex_from_fractions and nd_label_pos_valid), sets g_task_name to the
// first 12 characters of g_text_buffer and shows the task. Non-zero when
// the task was read and is valid. The shell closes the file.
int prog_read_task();
// g_main_stream is open for writing on the chosen file (written whole or
// not at all). Writes the working task; 1 when the stream took it without
// error. The shell closes the stream, which replaces the file only after
// a 1 and a close without error.
int prog_write_task();
// Runs the edit menu on the working task, which the shell has restored and
// drawn. Non-zero when the student accepted the changes, 0 for Esc.
int prog_edit_task();
// Solves the restored working task in g_solve_mode, writing both trace
// files (g_main_stream, g_short_stream). Non-zero when a solution was
// reached; the task counts as solved only when the trace files are then
// closed without error as well.
int prog_solve();
// Draws the label of arc `arc` (0-based) at its label position and stores
// its label_box; the network redraw passes flag 0.
void prog_draw_label(int arc, int flag);
// Asks the student, with the prompt, to choose an arc (by its label, its end
// vertices or its name, as the program defines). The arc's index (0-based),
// or -1 on Enter or Esc (then g_last_key tells which). Programs whose arcs
// carry one-letter names link the pick of nd_pick.h instead of their own.
int prog_pick_arc(const char *prompt);

// ---------------------------------------------------------------------------
// The task's state, shared with the problem programs.

constexpr int GS_TASK_NAME_SIZE = 14;
extern int16_t g_task_entered;  // 1 once a task was entered or loaded and committed
extern int16_t g_task_solved;   // the committed task was solved; the trace files hold its reports
// 1 conversational, 2 automatic (the status bar shows "(A)"), 3 final; 4 or
// 0 after the student gave the solve up in the mode menu. 1 again whenever
// the main menu shows and before every solve.
extern int16_t g_solve_mode;
// Solve modes, the values of g_solve_mode and the items of the mode menu;
// the last two are what the menu leaves when the student gave the solve up.
constexpr int GS_MODE_CONVERSATIONAL = 1;
constexpr int GS_MODE_AUTOMATIC = 2;  // the status bar shows "(A)"
constexpr int GS_MODE_FINAL = 3;
constexpr int GS_MODE_GIVEN_UP = 4;   // "4. Rezygnacja"
constexpr int GS_MODE_ESCAPED = 0;    // Esc
// The name at the right of the status bar: 12 blanks at start, "ZADANIE"
// + extension for a new task, the file's name after loading or saving.
extern char g_task_name[GS_TASK_NAME_SIZE];
// The file the committed task was loaded from or last saved to ("" when
// none): saving over it needs no question, saving over any other existing
// file asks first.
extern char g_task_file[GS_TASK_NAME_SIZE];
// The task file while it is read or written; "trace.!!!" while solving.
// Null whenever nothing is open on it.
extern FILE *g_main_stream;
// "trace1.!!!" while solving; null otherwise.
extern FILE *g_short_stream;

// ---------------------------------------------------------------------------
// Start-up (gs_main.cpp).

// Program entry: options, the log "error", the 640 x 480 screen with the
// Polish font and the layout, the colour scheme, the main menu, the log
// closed and the return to the text mode. Returns the result of closing
// the log (0 when clean).
// Closing the window ends the program the same way from wherever it waits,
// with the files the shell has open closed first (a solve's reports with
// their form feed).
int gs_main(int argc, char **argv);
// Fills every slot of g_colours from the graphics kit's named colours (the
// keypad's first three slots with the fixed numbers 5, 6 and 8).
void gs_set_colours();

// ---------------------------------------------------------------------------
// Main menu and task commands (gs_menu.cpp).

// "Funkcje programu" until "0." or Esc.
void gs_main_menu();
// The seven commands. New, load and edit commit the working task only when
// it was entered, read or edited, found valid and (new, edit) saved; any
// other end leaves the committed task and its name as they were.
void gs_new_task();
void gs_load_task();
void gs_edit_task();
void gs_solve_task();
void gs_browse_report();
void gs_print_task_report();
void gs_save_report();
// The task-file save dialogue over the working task: asks for a name
// (proposing g_task_name's), asks before replacing an existing file other
// than g_task_file, writes through prog_write_task. 1 saved (g_task_name is
// then the file's name), 0 given up or failed ("Błąd zapisu pliku").
int gs_save_task();

// ---------------------------------------------------------------------------
// Status bar, trace files and the solve-mode menu (gs_trace.cpp).

// Clears the screen and draws the status bar: "F1-pomoc" (and g_help_box),
// the title, g_task_name, "(A)" in the automatic mode, and the function's
// name on the second row.
void gs_header(const char *name);
// Creates both trace files into g_main_stream and g_short_stream: 1, or 0
// after the error box "Błąd zapisu zbioru transakcyjnego".
int gs_trace_open();
// Ends each open trace file with one form feed and closes it; the stream
// pointers are null afterwards. 1 when every write and close succeeded.
int gs_trace_close();
// 1 from gs_trace_open until gs_trace_close (g_main_stream and
// g_short_stream are the trace files then, as far as they are open).
int gs_trace_is_open();
// The solve-mode menu. g_solve_mode takes the choice (4 or 0 when the
// student gave up); 1 when a mode was chosen, 0 when the solve is given up.
// The status bar's "(A)" follows the mode at once.
int gs_solve_mode_menu();

// ---------------------------------------------------------------------------
// The report viewer, copy and printing (gs_report.cpp).

// Characters of a report line the viewer keeps; the 80 leftmost are shown.
constexpr int GS_VIEW_LINE = 100;
constexpr int GS_VIEW_COLS = 80;
// Browses the report until Esc.
void gs_view_report(const char *name);
// Draws ring slots 1 to 21, 80 characters each from `offset`, in
// report_text on screen_back.
void gs_view_draw_lines(int offset, char *const *ring);
// The one-cell cursor, drawn in exclusive-or: the old cell is put back
// unless the window was just redrawn (`first`), then the new cell is
// inverted.
void gs_view_cursor(int row, int col, int old_row, int old_col, int first);
// The screen y of window row r (1 ... 21).
int gs_view_row_y(int row);
// Copies a report byte for byte to `target`, written whole or not at all.
// 1 when copied, 0 after an error box.
int gs_copy_report(const char *source, const char *target);
// The printer failed: "Wystąpił błąd wydruku. Czy chcesz kontynuować
// wydruk ?". 1 to print again, 0 to stop.
int gs_ask_print_retry();
// The graphic kit's boxes for the shared report printer.
extern const ReportPrintDialogs g_gs_print_dialogs;
