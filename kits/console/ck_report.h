// What a console program does with a finished report (a trace file): browse
// it on the screen, print it, copy it into a text file.
#pragma once

// Hook each console program supplies: draws the title bar of function
// `code` (5 browsing, 6 printing, ...) on row 0.
void prog_title_bar(int code);

// Characters of a report line the viewer keeps (the rest of a longer line
// is not shown) and the columns it can shift to the left.
constexpr int CK_VIEW_LINE = 280;
constexpr int CK_VIEW_MAX_OFFSET = 200;
// Browses the report 21 lines at a time on rows 3..23 until Esc. 1 after
// browsing, 0 when it cannot be opened or no memory is left (nothing shown).
int ck_view_file(const char *name);

// Prints the report on the standard printer: letters converted for the
// printer, in PCL mode the set-up first and a form feed after every 61
// lines, a form feed at the end. A failing printer asks whether to go on;
// a job the printer refuses when it ends is said.
// 1 when printing ended (completely or stopped by the student), 0 when the
// report cannot be opened or no memory is left.
int ck_print_file(const char *name);
// 1 when the first printer port reports ready: an error bit gives 0 at once,
// a busy printer is asked again after a second up to 5 times.
int ck_printer_ready();
// Tells that the printer failed and asks whether to go on: 1 to retry, 0 to
// stop.
int ck_printer_error_prompt(const char *name);
// Converts a line in place to the printer letters (g_printer_letters); with
// plain letters the line characters become "-" and the vertical line a blank.
void ck_printer_letters(char *line);

// Copies source into target byte for byte (line ends as they are), with
// convert set turning the letters into the printer letters: the common
// report copy (cm_copy_report). 1 when copied; 0 when the source cannot be
// read whole or the target cannot be written.
int ck_copy_text_file(const char *source, const char *target, int convert);
