// Printing a report on the standard printer: Polish letters converted to
// the printer's letter set, a PCL set-up and page breaks for PCL printers,
// and a ready test with a question when the printer fails. The families
// link the same routine and supply their own boxes for the three things it
// has to say.
#pragma once

// What the printer routine needs of the kit it is linked with.
struct ReportPrintDialogs {
    void (*message)(const char *text);  // the report cannot be read; the job was refused
    void (*status)(const char *text);   // shown while printing; returns at once
    int (*not_ready)();                 // printer failed: 1 to try again, 0 to stop
    // Said through message when the printer refused the finished job (a
    // spooler takes the job only when it ends, too late for the question).
    const char *refused;
};

// Characters a read of a report line takes, line end included; a longer
// line prints in chunks, each on a line of its own.
constexpr int CM_PRINT_LINE = 99;
// Lines on a PCL page before the routine ejects it.
constexpr int CM_PCL_PAGE_LINES = 61;
// The set-up sent to a PCL printer before the first line.
constexpr int CM_PCL_SETUP_LENGTH = 65;
extern const char g_pcl_setup[CM_PCL_SETUP_LENGTH + 1];

// Prints the report `name`, read in chunks of at most line_length
// characters; every line goes out with a blank before it and CR LF after.
// 1 when the file was printed to its end or the student stopped (a job the
// printer refused at its end is said), 0 when it cannot be read (after
// dialogs->message) or no memory was left.
int cm_print_report(const char *name, int line_length, const ReportPrintDialogs *dialogs);

// 1 when the first printer port reports ready. An error bit (time-out,
// I/O error, out of paper) gives 0 at once; a busy printer is asked again
// after a second (or a key) up to 5 times.
int cm_printer_ready();

// Converts a line in place to the printer letters (g_printer_letters).
// With plain letters the box-drawing characters become "-" and the
// vertical line a blank, which any printer can show.
void cm_printer_letters(char *line);
