// The text task shell: the start of every text problem program, and what
// each problem program supplies to it (its configuration and its hooks).
#pragma once
#include <cstdint>
#include <cstdio>

#include "cm_print.h"
#include "cm_state.h"
#include "cm_taskfile.h"

// Each program defines its constants (ProgramConfig g_config =
// ProgramConfig::text({…}), cm_state.h) with the text family's fields: the
// trace files, "tekst.hlp", the task extension, the title, report_kinds and
// task_file_max.

// Hooks every text problem program supplies.
int prog_init();             // start-up allocations; non-zero when they succeeded
void prog_clear_task();      // empties the working copy, default real width/decimals
int prog_new_task();         // non-zero: a valid task was entered
int prog_edit_task();        // non-zero: the edited working copy is accepted
int prog_read_task();        // 1: read and valid (g_main_stream open for reading)
int prog_write_task();       // 1: written without a stream error (the shell closes it)
void prog_copy_task(int to_working);  // 0 commits the working copy, 1 restores it
int prog_solve();            // non-zero: solved

// Program entry: options, the log "error", start-up allocations, screen,
// mouse and cursor set-up, the main menu, and the end. Returns the exit
// code: 1 when memory ran out at start, else the result of closing the log.
int ts_main(int argc, char **argv);
// The program's end, after its main menu or on a request to end from outside
// its screens: the startup cursor, the screen cleared, the log closed; the
// exit code.
int ts_finish();

// The main menu "Funkcje programu"; runs until the student leaves it.
void ts_main_menu();

// Allocates g_grid_row_labels: a zero-filled table of
// g_grid_row_label_count + 1 pointers and that many zero-filled labels.
// 1 on success, 0 when an allocation failed.
int ts_row_labels_alloc();

// Makes the normal attribute current, moves the cursor to (row, col) and
// clears from there to the end of the screen.
void ts_clear_from(int row, int col);

// The task's state, shared with the problem programs.
constexpr int TS_TASK_NAME_SIZE = 14;
extern int16_t g_task_entered;  // a task was entered, loaded or edited and committed
extern int16_t g_task_solved;   // the committed task was solved; the trace files hold its report
// 1 conversational, 2 automatic (the header shows "(A)"), 3 final; back to
// 1 whenever the main menu shows and before every solve.
extern int16_t g_solve_mode;
// Solve modes, the values of g_solve_mode and the items of the mode menu.
constexpr int TS_MODE_CONVERSATIONAL = 1;
constexpr int TS_MODE_AUTOMATIC = 2;  // the header shows "(A)"
constexpr int TS_MODE_FINAL = 3;
// The name in the header: 12 blanks, "ZADANIE" + extension for a new task,
// the file's name once the task was loaded or saved.
extern char g_task_name[TS_TASK_NAME_SIZE];
// The file the committed task was loaded from or last saved to ("" when
// none): saving over it needs no question.
extern char g_task_file[TS_TASK_NAME_SIZE];
// The task file while it is loaded or saved; "trace.!!!" while solving.
extern FILE *g_main_stream;
// "trace1.!!!" while solving, in programs with a short report.
extern FILE *g_short_stream;

// The shell's task state as at start: no task, 12 blanks for a name, the
// current real width and decimals taken as the committed task's.
void ts_task_reset();

// Clears the screen and draws the two header lines: title, subtitle, the
// task name and "(A)" during an automatic solve.
void ts_header(const char *subtitle);

// Main-menu commands 1 to 4. A new or edited task is committed only when
// the save dialogue wrote it; anything else leaves the committed task, its
// name, its real width and decimals as they were.
void ts_new_task();
void ts_load_task();
void ts_edit_task();
void ts_solve_task();
// Asks for a file name and writes the working copy through prog_write_task
// (whole or not at all). Saving over an existing file other than the one
// the committed task came from asks first. 1 when written.
int ts_save_task();

// The name fields of the save dialogues: "Podaj nazwę pliku" on rows 22 to
// 24 offering the task's name without its extension. 0 on Esc; else 1 with
// the name (TS_FILE_NAME_CHARS + 1 bytes) upper-cased without trailing
// blanks, empty when it was no name.
constexpr int TS_FILE_NAME_CHARS = 8;
int ts_ask_file_name(char *name, int end_when_full);

// The trace files around a solve. Open creates every trace file the
// program writes (1), or shows "Błąd zapisu zbioru transakcyjnego" (0).
// Close ends each open one with a form feed; 0 when any write or close
// failed.
int ts_trace_open();
int ts_trace_close();
// 1 from ts_trace_open to ts_trace_close: the task streams are the reports.
int ts_trace_is_open();
// 1 full report, 2 short report, 0 Esc; 1 at once with one report kind.
int ts_report_kind_menu();
// The solve-mode menu: 1 with the mode chosen in g_solve_mode, 0 when the
// student gave the solve up.
int ts_solve_mode_menu();
// "Zadania nie można rozwiązać w trybie konwersacyjnym." 1 when the student
// agrees to the final solution.
int ts_ask_final_only();
// A framed box from row top to row 24 in the frame attribute, the screen
// below row top cleared first; the caller writes its text into it.
void ts_answer_box(int top, int left, int right);
// Offers two answers side by side from (row, col) until one is chosen
// (Esc does not leave); 1 for the first, 2 for the second.
int ts_two_answers(int row, int col, const char *first, const char *second);

// Characters of a report line the text viewer keeps; 80 are on screen.
constexpr int TS_VIEW_LINE = 100;
// Browses a report until Esc.
void ts_view_report(const char *name);

// Main-menu commands 5 to 7: browse, print and save the report.
void ts_browse_report();
void ts_print_task_report();
void ts_save_report();
// Copies a report to a text file, letters converted to the screen letter
// set, written whole or not at all. 1 when copied, 0 after a message.
int ts_copy_report(const char *source, const char *target);
// The printer failed: asks whether to go on. 1 to try again, 0 to stop.
int ts_printer_not_ready();
// The text kit's boxes for the report printer.
extern const ReportPrintDialogs g_ts_print_dialogs;
