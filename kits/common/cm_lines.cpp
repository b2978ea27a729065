/*
 * Reads report lines forward with getc and backward by seeking through the file in chunks. It also
 * keeps a ring of 22 line buffers over the stream for the cursor moves to scroll. cm_window_open
 * allocates the ring and fills rows 1..21; a scroll reads the incoming line into slot 0 and
 * rotates the pointers, so no text is copied. While the window scrolls, each move leaves the
 * stream at the start of the cursor's line, where the next move reads from.
 */
#include "cm_lines.h"

#include <cstdlib>
#include <cstring>

namespace {

// Bytes read at a time while searching backwards for a line end.
constexpr long BACK_CHUNK = 256;

void blank_line(char *buffer, int length) {
    std::memset(buffer, ' ', static_cast<size_t>(length));
    buffer[length] = '\0';
}

}  // namespace

int cm_view_read_line(FILE *stream, char *buffer, int length, int advance) {
    blank_line(buffer, length);
    // The position is only needed to put the stream back; a failed ftell (-1) leaves the stream
    // where the read stopped.
    const long start = advance ? 0 : std::ftell(stream);
    int stored = 0;
    int found = 0;
    for (int c; (c = std::getc(stream)) != EOF;) {
        found = 1;
        if (c == '\n') break;
        if (c == '\r') {
            const int next = std::getc(stream);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, stream);
        }
        // One place is kept for padding, so at most length - 1 characters are stored; the rest of
        // a longer line is read and dropped.
        if (stored < length - 1) buffer[stored++] = c < 32 ? ' ' : static_cast<char>(c);
    }
    // Clears the end-of-file flag so that the seeks and reads of later moves work.
    std::clearerr(stream);
    if (!advance && start >= 0) std::fseek(stream, start, SEEK_SET);
    return found;
}

int cm_view_prev_line(FILE *stream, char *buffer, int length, int read) {
    const long here = std::ftell(stream);
    // At the start of the file there is no line before; 0 also covers a failed ftell.
    if (here <= 0) return 0;
    // The byte before `here` ends the previous line; the one before that
    // line's start is the first line end found further back.
    long start = 0;
    char chunk[BACK_CHUNK];
    // The search starts at here - 2, since here - 1 ends the previous line. With here = 10 and a
    // '\n' at byte 6, the previous line starts at 7. With no '\n' before it, start stays 0, the
    // first line; a found start is at least 1, so 0 means none found.
    for (long last = here - 2; last >= 0 && start == 0;) {
        const long first = last - BACK_CHUNK + 1 > 0 ? last - BACK_CHUNK + 1 : 0;
        const size_t want = static_cast<size_t>(last - first + 1);
        if (std::fseek(stream, first, SEEK_SET) != 0 || std::fread(chunk, 1, want, stream) != want) break;
        for (long i = static_cast<long>(want) - 1; i >= 0; --i) {
            if (chunk[i] == '\n') {
                start = first + i + 1;
                break;
            }
        }
        last = first - 1;
    }
    std::clearerr(stream);
    std::fseek(stream, start, SEEK_SET);
    if (read) cm_view_read_line(stream, buffer, length, 0);
    return 1;
}

void cm_lines_rotate_down(char **ring) {
    // Scrolling up: the line just read into slot 0 becomes row 1, and row 21's buffer becomes the
    // work slot.
    char *last = ring[CM_VIEW_ROWS];
    for (int i = CM_VIEW_ROWS; i > 0; --i) ring[i] = ring[i - 1];
    ring[0] = last;
}

void cm_lines_rotate_up(char **ring) {
    // Scrolling down: row 1's buffer becomes the work slot, and the line read into slot 0 becomes
    // row 21.
    char *first = ring[1];
    for (int i = 1; i < CM_VIEW_ROWS; ++i) ring[i] = ring[i + 1];
    ring[CM_VIEW_ROWS] = ring[0];
    ring[0] = first;
}

namespace {

// Lines 1..21 from the stream's position, which is left at the 21st line.
// 1 when all 21 were there.
int fill_forward(ReportWindow *w) {
    int found = 1;
    for (int i = 1; i < CM_VIEW_ROWS; ++i) found &= cm_view_read_line(w->stream, w->ring[i], w->length, 1);
    found &= cm_view_read_line(w->stream, w->ring[CM_VIEW_ROWS], w->length, 0);
    return found;
}

// The window one line further on, the cursor staying on the bottom row.
int scroll_down(ReportWindow *w) {
    const long here = std::ftell(w->stream);
    // The first read steps past the bottom line (slot 0 is only scratch), and the second looks at
    // the line after it. That second read leaves the stream at the start of the new bottom line.
    cm_view_read_line(w->stream, w->ring[0], w->length, 1);
    if (cm_view_read_line(w->stream, w->ring[0], w->length, 0)) {
        cm_lines_rotate_up(w->ring);
        return 1;
    }
    // At the end of the report nothing rotates, and the stream goes back to the bottom line.
    std::fseek(w->stream, here, SEEK_SET);
    return 0;
}

// The window one line back, the cursor staying on the top row.
int scroll_up(ReportWindow *w) {
    if (!cm_view_prev_line(w->stream, w->ring[0], w->length, 1)) return 0;
    cm_lines_rotate_down(w->ring);
    return 1;
}

}  // namespace

int cm_window_open(ReportWindow *w, FILE *stream, int length) {
    w->stream = stream;
    w->length = length;
    w->scrolls = 0;
    w->row = CM_VIEW_ROWS;
    // One more byte per slot for the terminator.
    const size_t slot = static_cast<size_t>(length) + 1;
    char *block = static_cast<char *>(std::malloc(slot * CM_VIEW_RING));
    if (!block) {
        // Null slots give cm_window_free nothing to free.
        for (char *&line : w->ring) line = nullptr;
        return 0;
    }
    for (int i = 0; i < CM_VIEW_RING; ++i) {
        w->ring[i] = block + slot * static_cast<size_t>(i);
        blank_line(w->ring[i], length);
    }
    // A report of fewer than 21 lines shows them over blank rows, and the stream is never moved
    // again.
    w->scrolls = fill_forward(w);
    return 1;
}

void cm_window_free(ReportWindow *w) {
    // The ring rotates, so the block's start is whichever slot is lowest.
    char *block = nullptr;
    // The slots were cut in order from one block, so the lowest pointer is the block's start.
    for (char *line : w->ring)
        if (line && (!block || line < block)) block = line;
    std::free(block);
    for (char *&line : w->ring) line = nullptr;
}

int cm_window_up(ReportWindow *w) {
    if (!w->scrolls) {
        if (w->row > 1) --w->row;
        return 0;
    }
    if (w->row > 1) {
        // Inside the window the stream follows the cursor one line back; the lines on screen do
        // not change.
        if (cm_view_prev_line(w->stream, w->ring[0], w->length, 0)) --w->row;
        return 0;
    }
    return scroll_up(w);
}

int cm_window_down(ReportWindow *w) {
    if (!w->scrolls) {
        if (w->row < CM_VIEW_ROWS) ++w->row;
        return 0;
    }
    if (w->row < CM_VIEW_ROWS) {
        if (cm_view_read_line(w->stream, w->ring[0], w->length, 1)) ++w->row;
        return 0;
    }
    return scroll_down(w);
}

int cm_window_page_up(ReportWindow *w) {
    if (!w->scrolls) {
        w->row = 1;
        return 0;
    }
    int changed = 0;
    // Every step counts toward the 21, whether it moves the cursor or scrolls. Page down from row
    // 5 takes 16 cursor steps to row 21, then 5 scrolls.
    for (int moved = 0; moved < CM_VIEW_ROWS; ++moved) {
        if (w->row > 1) {
            cm_window_up(w);
        } else if (scroll_up(w)) {
            changed = 1;
        } else {
            break;
        }
    }
    return changed;
}

int cm_window_page_down(ReportWindow *w) {
    if (!w->scrolls) {
        w->row = CM_VIEW_ROWS;
        return 0;
    }
    int changed = 0;
    for (int moved = 0; moved < CM_VIEW_ROWS; ++moved) {
        if (w->row < CM_VIEW_ROWS) {
            cm_window_down(w);
        } else if (scroll_down(w)) {
            changed = 1;
        } else {
            break;
        }
    }
    return changed;
}

int cm_window_top(ReportWindow *w) {
    w->row = 1;
    if (!w->scrolls) return 1;
    std::fseek(w->stream, 0, SEEK_SET);
    fill_forward(w);
    std::fseek(w->stream, 0, SEEK_SET);
    return 1;
}

int cm_window_bottom(ReportWindow *w) {
    w->row = CM_VIEW_ROWS;
    if (!w->scrolls) return 1;
    std::fseek(w->stream, 0, SEEK_END);
    long last_line = 0;
    // From the end, each step reads one line further back, filling rows 21 down to 1.
    for (int i = CM_VIEW_ROWS; i >= 1; --i) {
        cm_view_prev_line(w->stream, w->ring[i], w->length, 1);
        if (i == CM_VIEW_ROWS) last_line = std::ftell(w->stream);
    }
    // The cursor sits on row 21, so the stream goes back to the start of the last line, recorded
    // after the first step.
    std::fseek(w->stream, last_line, SEEK_SET);
    return 1;
}
