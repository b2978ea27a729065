#include "ck_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ck_help.h"
#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "cm_copy.h"
#include "cm_lines.h"
#include "cm_print.h"
#include "platform.h"
#include "tk_view.h"

namespace {

constexpr int FIRST_ROW = 3;  // screen row of the window's first line
constexpr int READY_TRIES = 5;
constexpr unsigned char STATUS_ERROR = 0x01 | 0x08 | 0x20;  // time-out, I/O error, out of paper
constexpr unsigned char STATUS_READY = 0x10 | 0x80;         // selected, not busy
constexpr char FORM_FEED = '\f';
const char *const PRINTER_FAILED = "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku !!!"_mz;

// The whole screen with the cursor, as it was before a dialogue took it.
struct SavedScreen {
    PlCell cells[PL_ROWS * PL_COLS];
    int row, col;
    uint16_t shape;
    unsigned char attr;
    void save() {
        pl_save_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, cells);
        pl_cursor_get(&row, &col);
        shape = pl_cursor_shape();
        attr = pl_attr();
    }
    void restore() const {
        pl_restore_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, cells);
        pl_cursor_set(row, col);
        pl_set_cursor_shape(shape);
        pl_set_attr(attr);
    }
};

// The viewer never runs inside itself, nor the printer inside the viewer.
SavedScreen view_screen, print_screen;

void show_window(const ReportWindow &w, int offset) {
    for (int i = 1; i <= CM_VIEW_ROWS; ++i)
        ck_print_at(0, FIRST_ROW + i - 1, ck_colour(CK_NORMAL), PL_COLS, "%.*s", PL_COLS, w.ring[i] + offset);
}

// Sends bytes once the printer is ready, asking the student after every
// failure. false when the student stopped the printing.
bool send(const char *bytes, size_t n, const char *name) {
    for (;;) {
        if (ck_printer_ready() && pl_printer_write(bytes, n)) return true;
        if (!ck_printer_error_prompt(name)) return false;
    }
}

// The message "<lead><name>" on row 23; the lead alone when the two do not
// fit the line.
void name_message(const char *lead, const char *name, const char *without_name) {
    char text[CK_PRINT_MAX + 1];
    const int n = std::snprintf(text, sizeof text, "%s%s", lead, name ? name : "");
    ck_message(23, n >= 0 && n < static_cast<int>(sizeof text) ? text : without_name, 0);
}

}  // namespace

int ck_view_file(const char *name) {
    FILE *f = name ? pl_fopen_read(name, 0, PL_READ_ANY) : nullptr;
    if (!f) return 0;
    ReportWindow w;
    // A ring line keeps one character less than its length, and a report
    // line is shown to its 280th character.
    if (!cm_window_open(&w, f, CK_VIEW_LINE + 1)) {
        std::fclose(f);
        return 0;
    }
    view_screen.save();
    g_help_context = CK_HELP_REPORT_VIEWER;
    prog_title_bar(5);
    ck_set_edit_cursor(1);
    tk_view_keys(&w, {FIRST_ROW, CK_VIEW_MAX_OFFSET, [] { return ck_get_key(1); }, show_window});
    cm_window_free(&w);
    std::fclose(f);
    view_screen.restore();
    g_help_context = CK_HELP_NONE;
    return 1;
}

int ck_printer_ready() {
    for (int attempt = 0; attempt < READY_TRIES; ++attempt) {
        const unsigned char status = pl_printer_status();
        if (status & STATUS_ERROR) return 0;
        if ((status & STATUS_READY) == STATUS_READY) return 1;
        ck_wait_timed(1.0);
    }
    return 0;
}

int ck_printer_error_prompt(const char *name) {
    prog_title_bar(6);
    ck_message(15, PRINTER_FAILED, 0);
    g_help_context = CK_HELP_QUESTION;
    const int stop = ck_ask_yes_no(23, 23, "Czy chcesz kontynuować wydruk ?"_mz, 0, 1);
    g_help_context = CK_HELP_NONE;
    if (stop) return 0;
    prog_title_bar(6);
    name_message("Kontynuacja wydruku pliku: ", name, "Kontynuacja wydruku pliku ...");
    return 1;
}

// The same conversion serves the text programs' printer.
void ck_printer_letters(char *line) { cm_printer_letters(line); }

int ck_print_file(const char *name) {
    FILE *f = name ? pl_fopen_text(name, "r") : nullptr;
    if (!f) return 0;
    print_screen.save();
    prog_title_bar(6);
    name_message("Wydruk pliku: ", name, "Wydruk pliku ...");

    const bool pcl = g_printer_mode == 1;
    // A line goes out as a line end, a blank and the line, so the last line
    // of a page is not followed by an empty one.
    char line[CK_VIEW_LINE + 2];
    char out[CK_VIEW_LINE + 8];
    int sent = 0;        // lines sent in all
    int on_page = 0;     // lines since the last form feed
    bool stopped = false;
    while (!stopped && std::fgets(line, sizeof line, f)) {
        size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n') line[--n] = 0;
        if (sent == 0 && pcl && !send(g_pcl_setup, CM_PCL_SETUP_LENGTH, name)) {
            stopped = true;
            break;
        }
        ck_printer_letters(line);
        const int length = std::snprintf(out, sizeof out, "\r\n %s", line);
        stopped = !send(out, static_cast<size_t>(std::clamp<int>(length, 0, sizeof out - 1)), name);
        ++sent;
        ++on_page;
        if (!stopped && pcl && on_page == CM_PCL_PAGE_LINES) {
            stopped = !send(&FORM_FEED, 1, name);
            on_page = 0;
        }
    }
    // The last sheet comes out of the printer too.
    if (!stopped && on_page > 0) send(&FORM_FEED, 1, name);
    // A spooler takes the job only now, too late for the question: its
    // refusal is said, and what went out before a stop is no exception.
    if (sent > 0 && !pl_printer_end_job()) {
        prog_title_bar(6);
        ck_message(15, PRINTER_FAILED, 0);
        ck_wait_timed(CK_MESSAGE_WAIT);
    }
    std::fclose(f);
    print_screen.restore();
    return 1;
}

int ck_copy_text_file(const char *source, const char *target, int convert) {
    return cm_copy_report(source, target, 0, convert ? CM_COPY_PRINTER : CM_COPY_AS_IS) == CM_COPY_DONE ? 1 : 0;
}
