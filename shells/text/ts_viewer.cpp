/*
 * Shows a report file in a scrolling window. ts_view_report opens the file and fills a
 * ReportWindow with cm_window_open. It then hands tk_view_keys two callbacks: read_key for input
 * and show for drawing the window at a horizontal offset. The cursor position and shape and the
 * mouse flag are saved before drawing and restored after the window is freed.
 */
#include <cstdio>
#include <cstring>

#include "cm_lines.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_view.h"

namespace {

constexpr int FIRST_ROW = 3;  // screen row of window row 1
// The largest horizontal scroll that still fits PL_COLS characters inside a TS_VIEW_LINE line.
constexpr int MAX_OFFSET = TS_VIEW_LINE - PL_COLS;

// Ring slots 1 to CM_VIEW_ROWS are drawn, slot 0 never; slot 1 lands on screen row 3.
void show(const ReportWindow &w, int offset) {
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    char display[PL_COLS + 1];
    for (int i = 1; i <= CM_VIEW_ROWS; ++i) {
        std::memcpy(display, w.ring[i] + offset, PL_COLS);
        display[PL_COLS] = '\0';
        tk_print_at(FIRST_ROW + i - 1, 0, display);
    }
}

// A key; a right click counts as Esc. F1 and a click on "F1-pomoc" show
// the viewer's help (0 comes back then).
int read_key() {
    g_help_context = TK_HELP_REPORT_VIEWER;
    g_mouse_active = 1;
    for (;;) {
        const int event = tk_wait_event();
        if (event < 0) return tk_key::ESC;
        int key = 0;
        if (event > 0) {
            // A mouse event other than a click on the help text is ignored and the wait starts
            // again.
            if (!tk_click_on_help()) continue;
            key = tk_key::F1;
        } else {
            key = tk_get_key();
        }
        if (key == tk_key::F1) {
            tk_help();
            return 0;
        }
        // A zero key is not returned; the loop waits for the next event.
        if (key) return key;
    }
}

}  // namespace

void ts_view_report(const char *name) {
    FILE *report = pl_fopen_read(name, 0, PL_READ_ANY);
    if (!report) {
        tk_message("Nie można odczytać zbioru do wyświetlenia"_mz);
        return;
    }
    ReportWindow w;
    // On failure the file is closed and the screen is left untouched.
    if (!cm_window_open(&w, report, TS_VIEW_LINE)) {
        std::fclose(report);
        return;
    }
    int start_row = 0, start_col = 0;
    // Saved before the header is drawn, so the caller's cursor comes back when browsing ends.
    pl_cursor_get(&start_row, &start_col);
    const uint16_t start_shape = tk_cursor_get_shape();
    const int16_t mouse_before = g_mouse_active;

    ts_header("Przeglądanie rozwiązania"_mz);
    tk_cursor_edit(1);
    tk_view_keys(&w, {FIRST_ROW, MAX_OFFSET, read_key, show});
    cm_window_free(&w);
    std::fclose(report);
    g_mouse_active = mouse_before;
    g_help_context = TK_HELP_NONE;
    pl_cursor_set(start_row, start_col);
    tk_cursor_set_shape(start_shape);
}
