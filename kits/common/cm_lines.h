// Reading a report a line at a time, forwards and backwards, and the window
// of 21 report lines that the viewers of every family keep in memory. The
// report may be of any length: only the lines on screen are held, and the
// stream is moved by seeking. Nothing here draws; each viewer shows the
// ring in its own way.
//
// A stored line is `length` characters and a terminator: the line's text
// (at most length - 1 characters; the rest of a longer line is skipped, so
// that forward and backward steps agree on what a line is), control
// characters shown as blanks, padded with blanks. Lines end with LF or
// CR LF; a CR never reaches a stored line. The stream is opened in binary
// ("rb"): positions must be exact bytes of the file.
#pragma once
#include <cstdio>

constexpr int CM_VIEW_ROWS = 21;                 // report lines on screen
constexpr int CM_VIEW_RING = CM_VIEW_ROWS + 1;   // slot 0 is the work slot

// Reads the next line into buffer (length + 1 bytes). 1 when there was a
// line, 0 at the end of the file (buffer then all blanks). With advance 0
// the stream is put back where it was: the line is only looked at. An
// end-of-file condition met on the way is cleared.
int cm_view_read_line(FILE *stream, char *buffer, int length, int advance);

// Moves the stream from the start of a line back to the start of the line
// before it; 0 (and no move) when it stands at the start of the file. With
// read 1 that line is also read into buffer without advancing.
int cm_view_prev_line(FILE *stream, char *buffer, int length, int read);

// The ring of line buffers: slots 1..21 are the lines on screen, slot 0
// the one that scrolls in next.
// Down: slot 21 becomes slot 0, every other slot moves one on (0 -> 1 ...).
void cm_lines_rotate_down(char **ring);
// Up: slot 1 becomes slot 0, slots 2..21 move one back, slot 0 becomes 21.
void cm_lines_rotate_up(char **ring);

// The lines on screen over an open report, and the cursor row among them.
// While the report scrolls (it has at least 21 lines) the stream stands at
// the start of the line under the cursor.
struct ReportWindow {
    FILE *stream;
    char *ring[CM_VIEW_RING];
    int length;   // characters of a stored line
    int scrolls;  // 1 when the report has at least 21 lines
    int row;      // cursor row, 1..21
};

// Allocates the ring for lines of `length` characters (one block, freed by
// cm_window_free) and reads the first lines: the window starts with lines
// 1 to 21 and the cursor on row 21. 0 when no memory was left.
int cm_window_open(ReportWindow *w, FILE *stream, int length);
void cm_window_free(ReportWindow *w);

// Cursor moves. Each returns 1 when the ring changed (the caller redraws)
// and 0 when only the row moved or nothing did.
int cm_window_up(ReportWindow *w);
int cm_window_down(ReportWindow *w);
// A page: the cursor goes to the edge row, then the window scrolls, until
// it has moved 21 lines or met the edge of the file.
int cm_window_page_up(ReportWindow *w);
int cm_window_page_down(ReportWindow *w);
// The first 21 lines with the cursor on row 1; the last 21 lines with the
// cursor on row 21.
int cm_window_top(ReportWindow *w);
int cm_window_bottom(ReportWindow *w);
