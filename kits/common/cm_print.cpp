#include "cm_print.h"

#include <cstdlib>
#include <cstring>

#include "cm_letters.h"
#include "cm_options.h"
#include "cm_wait.h"
#include "platform.h"

const char g_pcl_setup[CM_PCL_SETUP_LENGTH + 1] =
    "\x1b&l0A\x1b&l0O\x1b&l0L\x1b"
    "9\x1b(\x1b&k5W\x1b&l1E\x1b(17U\x1b(s0P\x1b(s10.50H\x1b(s12V\x1b(s3T\x1b(s17U";
static_assert(sizeof g_pcl_setup == CM_PCL_SETUP_LENGTH + 1);

namespace {

constexpr unsigned char STATUS_ERROR = 0x01 | 0x08 | 0x20;  // time-out, I/O error, out of paper
constexpr unsigned char STATUS_READY = 0x10 | 0x80;         // selected, not busy
constexpr int READY_TRIES = 5;
constexpr unsigned char VERTICAL_LINE = 179;
constexpr unsigned char BOX_FIRST = 180, BOX_LAST = 218;

// Sends the bytes when the printer is ready, asking the student after
// every failure whether to try again. 0 when the student stopped.
bool send(const char *bytes, size_t n, const ReportPrintDialogs *dialogs) {
    for (;;) {
        if (cm_printer_ready() && pl_printer_write(bytes, n)) return true;
        if (!dialogs->not_ready()) return false;
    }
}

}  // namespace

int cm_printer_ready() {
    for (int attempt = 0; attempt < READY_TRIES; ++attempt) {
        const unsigned char status = pl_printer_status();
        if (status & STATUS_ERROR) return 0;
        if ((status & STATUS_READY) == STATUS_READY) return 1;
        cm_wait_key_timed(1);  // a key cuts the second short and is taken
    }
    return 0;
}

void cm_printer_letters(char *line) {
    for (char *p = line; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (g_printer_letters == 2 && c == VERTICAL_LINE) {
            *p = ' ';
        } else if (g_printer_letters == 2 && c >= BOX_FIRST && c <= BOX_LAST) {
            *p = '-';
        } else {
            *p = static_cast<char>(cm_letter(c, g_printer_letters));
        }
    }
}

int cm_print_report(const char *name, int line_length, const ReportPrintDialogs *dialogs) {
    FILE *report = pl_fopen_text(name, "r");
    if (!report) {
        dialogs->message("Nie można odczytać zbioru do drukowania"_mz);
        return 0;
    }
    const size_t size = static_cast<size_t>(line_length) + 1;
    char *line = static_cast<char *>(std::malloc(size));
    char *out = static_cast<char *>(std::malloc(size + 3));  // blank, text, CR LF
    if (!line || !out) {
        std::free(line);
        std::free(out);
        std::fclose(report);
        return 0;
    }
    dialogs->status("Proszę czekać - trwa drukowanie zestawienia"_mz);

    const bool pcl = g_printer_mode == 1;
    bool first = true;
    bool page_full = false;  // 61 lines out since the last page break
    bool stopped = false;
    int lines = 0;
    while (!stopped && std::fgets(line, static_cast<int>(size), report)) {
        if (first && pcl && !send(g_pcl_setup, CM_PCL_SETUP_LENGTH, dialogs)) {
            stopped = true;
            break;
        }
        first = false;

        size_t n = std::strlen(line);
        bool line_end = n > 0 && line[n - 1] == '\n';
        if (line_end) line[--n] = '\0';
        if (!line_end) {
            // A chunk of a longer line: it gets a line of its own, so the
            // page count stays true to the paper.
            const int next = std::getc(report);
            if (next != EOF) {
                std::ungetc(next, report);
                line_end = true;
            }
        }
        cm_printer_letters(line);

        // A line that starts a page itself (the report's own form feed)
        // needs no break before it: that would waste a sheet.
        if (page_full && line[0] != '\f' && !send("\f", 1, dialogs)) {
            stopped = true;
            break;
        }
        page_full = false;

        out[0] = ' ';
        std::memcpy(out + 1, line, n);
        size_t length = n + 1;
        if (line_end) {
            out[length++] = '\r';
            out[length++] = '\n';
        }
        stopped = !send(out, length, dialogs);

        if (std::memchr(line, '\f', n)) {
            lines = 0;
        } else if (pcl && ++lines == CM_PCL_PAGE_LINES) {
            lines = 0;
            page_full = true;
        }
    }
    if (page_full && !stopped) send("\f", 1, dialogs);
    // What went out before a stop is printed too, so its refusal is said
    // as well.
    if (!pl_printer_end_job()) dialogs->message(dialogs->refused);
    std::free(line);
    std::free(out);
    std::fclose(report);
    return 1;
}
