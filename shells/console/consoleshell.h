// The console task shell: the dialogues the games program and the
// integer-programming program share. The title bar every screen of theirs
// draws, the solve-mode menus and the checking of the student's answers,
// the task-file and report-file dialogues, and the formatting of numbers
// for their screens and reports.
//
// The shell works on the console kit (consolekit.h). Each program supplies
// its title (g_program_title) and the task hooks below; its main starts up
// and runs the main menu (cs_main_menu) with the program's own commands.
#pragma once
#include "cm_taskfile.h"
#include "tk_picker.h"
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

// ---- Each program supplies ----

// The program's title, centred on row 0 of every screen (Mazovia bytes).
extern const char *const g_program_title;

// Reads the task from g_task_stream, opened for reading (binary); 1 when
// the task was read. Ends with cs_close_task_stream.
int prog_read_task();
// Makes the task just read the committed task and clears g_task_solved.
void prog_commit_task();
// Shows the task read-only, under the title bar of function `code`.
void prog_show_task(int code);
// Writes the committed task to g_task_stream, opened for writing
// (binary); 1 when written without error. Ends with cs_close_task_stream.
int prog_write_task();

// ---- The task's state, shared with the programs ----

extern int16_t g_task_entered;  // a task exists (entered or loaded)
// The current task was solved and the trace files hold its report. The
// programs clear it whenever the task changes and before solving.
extern int16_t g_task_solved;
// The solve mode: both 0 in the conversational mode, never both 1.
extern int16_t g_auto_mode;
extern int16_t g_final_mode;
// The current task may be solved in the final mode only.
extern int16_t g_final_only;

// The trace files: the full and the short report.
constexpr const char *CS_TRACE_FULL = "trace.!!!";
constexpr const char *CS_TRACE_SHORT = "trace1.!!!";
// "trace.!!!" and "trace1.!!!" while a solve writes them; null otherwise.
extern FILE *g_full_stream;
extern FILE *g_short_stream;

// Task naming.
constexpr int CS_NAME_CHARS = 8;  // a task file's name without its extension
constexpr int CS_EXT_SIZE = 5;    // ".Z50" and its terminator
constexpr int CS_FILE_NAME_SIZE = 13;
// The task name: 8 characters padded with blanks, upper case; "ZADANIE "
// for a new task. Shown in the reports.
extern char g_task_name[CS_NAME_CHARS + 1];
// The task-file extension with its dot (".Z50", ".Z20") and the chooser's
// search pattern ("*.Z50"); cs_set_task_kind sets both.
extern char g_task_ext[CS_EXT_SIZE];
extern char g_task_mask[CS_EXT_SIZE + 1];
// The largest task file a load reads (cm_taskfile.h): no valid task of the
// program's kind is longer.
extern unsigned long long g_task_file_max;
// The file name in use, shown by the title bar (row 0, column 62).
extern char g_task_file_name[CS_FILE_NAME_SIZE];
// The file (its name as on disk) that the committed task was loaded from
// or last saved to; "" when none. Saving over it needs no question.
extern char g_task_source_file[CS_FILE_NAME_SIZE];
// The task file while it is read or written; null otherwise.
extern FILE *g_task_stream;

// Sets g_task_ext and g_task_mask from an extension such as ".Z50", and
// g_task_file_max.
void cs_set_task_kind(const char *ext, unsigned long long file_max);
// The names of a new task: "ZADANIE " in g_task_name, "ZADANIE" and the
// extension in the title bar, and no file it came from. The programs' new
// task command calls it.
void cs_new_task_name();

// ---- The main menu ----

// What a program does for the commands of its main menu.
struct CsMainMenuHooks {
    // 1 when a new task was entered (it is then offered for saving), 0
    // when the entry was given up.
    int (*new_task)();
    // 1 when the task was changed (offered for saving), 0 otherwise.
    int (*edit_task)();
    // Solves the task and writes the trace files. 1 when the task was
    // solved; on 0 it stays unsolved, whatever the driver marked.
    int (*solve)();
};
// The main menu, from "1. Wprowadzenie nowego zadania" to "0. Powrót do
// wyboru problemu", until the student leaves it; then the start-up cursor
// shape and an empty screen. The commands that need a task, or a solved
// one, say so when there is none.
void cs_main_menu(const CsMainMenuHooks &hooks);

// ---- Title bar, solve modes and answers ----

// Function codes of the title bar's second row.
enum ConsoleFunction : int {
    CS_FN_CHOICE = 0,  // "Wybór funkcji"
    CS_FN_ENTRY = 1,
    CS_FN_LOAD = 2,
    CS_FN_EDIT = 3,
    CS_FN_SOLVE = 4,
    CS_FN_BROWSE = 5,
    CS_FN_PRINT = 6,
    CS_FN_SAVE = 7,
    CS_FN_DEMO = 8,
};
// The console kit's hook, supplied by this shell: clears the screen and
// draws rows 0 and 1 (title, "F1-pomoc", the task file's name, the name of
// function `code`, none outside 0..8, and "(A)" in the automatic mode).
void prog_title_bar(int code);
// "(A)" at row 0, column 77 when on, else blanks in the title colour.
void cs_show_auto_marker(int on);

// Tells on the plain console that memory ran out at start and waits up to
// 300 s for a key; returns code (the mains end with it).
int cs_out_of_memory(int code);

// The solve-mode menu. 1 when solving goes on: the conversational,
// automatic or final mode is set in the flags (with g_final_only, only the
// final mode is offered and no flag changes); 0 when the student gives the
// solve up (flags unchanged).
int cs_solve_mode_menu();
// "Zadania nie można rozwiązać w trybie konwersacyjnym": 1 when the
// student agrees to the final mode.
int cs_ask_final_instead();
void cs_mark_solved();

// How long a wrong answer's message, and a step the automatic mode shows,
// wait for a key (seconds).
constexpr double CS_LONG_WAIT = 300;
// A wrong answer told: the beep, the text framed on row 23 and the long
// wait for a key.
void cs_tell_wrong(const char *text);
// Clears rows 22..24; a wrong answer (right 0) is told ("Twoja odpowiedź
// nie jest poprawna") and rows 22..24 cleared again. Returns right.
int cs_score_answer(int right);
// Scores a yes/no answer: right when the student said "Tak" and truth > 0,
// or "Nie" and truth <= 0. Returns 1 when truth > 0.
int cs_check_yes_no_answer(int said_yes, int truth);
// A framed message on row 23 for at most `seconds`; rows 22..24 are put
// back afterwards.
void cs_message_wait(const char *text, double seconds);
// A yes/no question at (row, column), framed when asked and it fits.
// shown 0: the student answers. shown 1 or 2 (automatic mode): the answer
// is shown highlighted for at most `seconds`. Returns 1 or 2 in the sense
// of expect_yes (1 the expected answer: "Tak" when expect_yes is 1, "Nie"
// when it is 0), 0 after Esc.
int cs_ask_yes_no_scored(int row, int column, const char *text, int expect_yes, int shown, int framed,
                         double seconds);
// "WYNIKI KOŃCOWE" between blank lines in both trace streams.
void cs_trace_final_header();
// Called right after a solve driver returns; there is nothing to do then.
void cs_after_solve();

// ---- Task files and reports ----

constexpr int CS_FILE_ENTRIES = 50;
// One task file found by the scan: the same record the text kit's picker
// uses (name, size, DOS date and time).
extern FileEntry g_file_entries[CS_FILE_ENTRIES];

// Fills g_file_entries with the files matching the pattern whose names fit
// 8.3: attributes 0 takes plain and archived files, otherwise a file with
// an attribute bit in common. The matches are sorted by name before the
// first CS_FILE_ENTRIES are taken. Returns how many were taken.
int cs_scan_task_files(const char *pattern, int attributes);
// Sorts the first count entries by name (bytes compared unsigned).
void cs_sort_file_entries(int count);

// The load command: the chooser of task files, then prog_read_task. The
// outcome is in g_task_entered and the committed task.
void cs_load_task();
// Asks for the file name and writes the committed task through
// prog_write_task, whole or not at all. Saving over an existing file asks
// first unless it is the file the task came from under the same name. 1
// when written; 0 when the student left with Esc (names as they were).
int cs_save_task();
// Closes g_task_stream: result when nothing failed (writing, flushing or
// closing), else 0.
int cs_close_task_stream(int result);

// 1 full report, 2 short report, 0 Esc. The caller redraws the screen.
int cs_report_kind_menu();
// The heading of the full (full non-zero) or the short report at `now`,
// under the program's title and the task file's name, into f.
void cs_report_heading(FILE *f, const std::tm &now, int full);
// Saves the full ("trace.!!!", full non-zero) or the short ("trace1.!!!")
// report in a ".TXT" file named by the student, letters converted to the
// printer letter set.
void cs_save_report_text(int full);

// ---- Numbers ----

// 1 when x prints in a field of `width` places with `decimals` decimals and
// has no more decimals than that.
int cs_number_fits(double x, int width, int decimals);
// x in g_text_buffer, right-aligned in width places: with `decimals`
// decimals, or with as many of them as the field holds, rounded half away
// from zero from the decimal x reads back from (the number as typed), and
// with no minus sign before a value shown as zero. A number whose whole
// part does not fit even without decimals becomes a right-aligned marker,
// ">> 0" or "<< 0", ">>> 0" or "<<< 0" when x equals ref.
void cs_format_number(double x, int width, int decimals, double ref);
// The same for a value known exactly, of which x is the nearest double:
// `text` is its decimal ("[-]digits[.digits]"), complete or cut off (not
// rounded) after more decimals than are shown, and the digits shown are
// rounded from it in place of x's (a double holds about 16 of them).
void cs_format_decimal(const char *text, double x, int width, int decimals, double ref);
// 1 when x shows in a field of `width` places without the overflow marker:
// rounded half away from zero to a whole number, from the number as typed,
// it takes no more places, its minus sign included.
int cs_whole_fits(double x, int width);
// Draws x at (column, row) in `colour` as cs_format_number lays it out in
// width places with `decimals` decimals: a cell of the entry tables of the
// games and integer-programming programs. g_text_buffer, which holds what
// is typed in a cell, is left as it was.
void cs_print_number_at(int column, int row, int colour, double x, int width, int decimals);
// The decimal x reads back from (the number as typed or written in a task
// file), every decimal of it and at least `min_decimals`, in no field.
std::string cs_typed_text(double x, int min_decimals);
// The text of a relation character in g_text_buffer: "<=" for 0xF3 (≤),
// ">=" for 0xF2 (≥), " =" for any other.
const char *cs_relation_text(int code);
