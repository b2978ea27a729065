/*
 * Opens a report into a ReportWindow ring and browses it until Esc, redrawing the 21 rows whenever
 * the window moves and keeping a one-cell cursor drawn in exclusive-or. Copying and the
 * print-retry question pass the shared cm_ routines' outcomes to the graphic kit's boxes.
 */
#include <cstdio>
#include <cstring>

#include "cm_copy.h"
#include "graphics.h"
#include "graphicshell.h"
#include "platform.h"

const ReportPrintDialogs g_gs_print_dialogs = {gk_error_box, gk_show_prompt, gs_ask_print_retry,
                                                "Wystąpił błąd wydruku"_mz};

namespace {

constexpr int CURSOR_COLOUR = PL_GR_LIGHTGRAY;

}  // namespace

int gs_view_row_y(int row) {
    // t is half the rows left over beyond a 24-row block, plus 2. With a 480-pixel screen and
    // 16-pixel characters: t = (30 - 24) / 2 + 2 = 5, so row 1 gets y 384 and row 21 gets y 64.
    const int t = (g_screen_height / g_char_height - 24) / 2 + 2;
    return g_screen_height - (t + row) * g_char_height;
}

void gs_view_draw_lines(int offset, char *const *ring) {
    char display[GS_VIEW_COLS + 1];
    for (int r = 1; r <= CM_VIEW_ROWS; ++r) {
        // Exactly 80 bytes are copied whatever the line holds, so each ring slot needs offset + 80
        // readable bytes.
        std::memcpy(display, ring[r] + offset, GS_VIEW_COLS);
        display[GS_VIEW_COLS] = '\0';
        gk_draw_text(gs_view_row_y(r), 0, display, g_colours.report_text, g_colours.screen_back);
    }
}

void gs_view_cursor(int row, int col, int old_row, int old_col, int first) {
    const int w = g_char_width, h = g_char_height;
    auto invert = [&](int r, int c) {
        const int y = gs_view_row_y(r);
        // Exclusive-or makes a second fill of the same cell restore it; that is how the old cursor
        // is erased.
        pl_gr_fill_box(c * w, y, c * w + w - 1, y + h - 1, CURSOR_COLOUR, PL_GR_XOR);
    };
    // After a redraw the old cell already shows fresh text, and inverting it again would leave a
    // stray block.
    if (!first) invert(old_row, old_col);
    invert(row, col);
}

void gs_view_report(const char *name) {
    FILE *report = pl_fopen_read(name, 0, PL_READ_ANY);
    if (!report) {
        gk_error_box("Nie można odczytać zbioru do wyświetlenia"_mz);
        return;
    }
    ReportWindow w;
    if (!cm_window_open(&w, report, GS_VIEW_LINE)) {
        std::fclose(report);
        return;
    }
    g_help_context = GK_HELP_REPORT_VIEWER;
    gs_header("Przeglądanie rozwiązania"_mz);
    int col = 0;
    gs_view_draw_lines(0, w.ring);
    // Nothing has been drawn yet, so first = 1 and only the new cell is inverted.
    gs_view_cursor(w.row, col, w.row, col, 1);
    for (;;) {
        g_help_context = GK_HELP_REPORT_VIEWER;
        gk_wait_event();
        const int key = g_last_key;
        if (key == gk_key::ESC) break;
        const int old_row = w.row, old_col = col;
        int redraw = 0;
        switch (key) {
        case gk_key::HOME: col = 0; break;
        case gk_key::END: col = GS_VIEW_COLS - 1; break;
        case gk_key::LEFT:
            if (col > 0) --col;
            break;
        case gk_key::RIGHT:
            if (col < GS_VIEW_COLS - 1) ++col;
            break;
        case gk_key::UP: redraw = cm_window_up(&w); break;
        case gk_key::DOWN: redraw = cm_window_down(&w); break;
        case gk_key::PGUP: redraw = cm_window_page_up(&w); break;
        case gk_key::PGDN: redraw = cm_window_page_down(&w); break;
        case gk_key::CTRL_HOME:
        case gk_key::CTRL_END:
            redraw = key == gk_key::CTRL_HOME ? cm_window_top(&w) : cm_window_bottom(&w);
            // Jumping to the top or bottom also puts the cursor back in the first column.
            col = 0;
            break;
        default: break;  // mouse presses and other keys mean nothing here
        }
        if (redraw) gs_view_draw_lines(0, w.ring);
        // The redraw flag doubles as `first`. A bare column move still erases the old cell.
        if (redraw || w.row != old_row || col != old_col) gs_view_cursor(w.row, col, old_row, old_col, redraw);
    }
    cm_window_free(&w);
    std::fclose(report);
    g_help_context = GK_HELP_NONE;
}

int gs_copy_report(const char *source, const char *target) {
    const CmCopyResult result = cm_copy_report(source, target, 0, CM_COPY_AS_IS);
    if (result == CM_COPY_DONE) return 1;
    gk_error_box(cm_copy_failure_text(result));
    return 0;
}

int gs_ask_print_retry() { return gk_ask_yes_no("Wystąpił błąd wydruku. Czy chcesz kontynuować wydruk ?"_mz); }
