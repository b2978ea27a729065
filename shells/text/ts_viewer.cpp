#include <cstdio>
#include <cstring>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "ts_lines.h"

namespace {

constexpr int FIRST_ROW = 3;  // screen row of window row 1
constexpr int MAX_OFFSET = TS_VIEW_LINE - PL_COLS;

void show(const ReportWindow &w, int offset) {
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    char display[PL_COLS + 1];
    for (int i = 1; i <= TS_VIEW_ROWS; ++i) {
        std::memcpy(display, w.ring[i] + offset, PL_COLS);
        display[PL_COLS] = '\0';
        tk_print_at(FIRST_ROW + i - 1, 0, display);
    }
}

// A key; a right click counts as Esc and a click on "F1-pomoc" as F1.
int read_key() {
    for (;;) {
        const int event = tk_wait_event();
        if (event < 0) return tk_key::ESC;
        if (event > 0) {
            if (tk_click_on_help()) return tk_key::F1;
            continue;
        }
        if (const int key = tk_get_key()) return key;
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
    if (!ts_window_open(&w, report, TS_VIEW_LINE)) {
        std::fclose(report);
        return;
    }
    int start_row = 0, start_col = 0;
    pl_cursor_get(&start_row, &start_col);
    const uint16_t start_shape = tk_cursor_get_shape();
    const int16_t mouse_before = g_mouse_active;

    ts_header("Przeglądanie rozwiązania"_mz);
    tk_cursor_edit(1);
    int offset = 0;  // first character shown in column 0
    int col = 0;
    show(w, offset);
    for (;;) {
        g_help_context = 41;
        g_mouse_active = 1;
        pl_cursor_set(FIRST_ROW + w.row - 1, col);
        const int key = read_key();
        if (key == tk_key::ESC) break;
        int redraw = 0;
        switch (key) {
        case tk_key::F1: tk_help(); break;
        case tk_key::HOME:
            redraw = offset != 0;
            offset = 0;
            col = 0;
            break;
        case tk_key::END:
            redraw = offset < MAX_OFFSET;
            offset = MAX_OFFSET;
            col = PL_COLS - 1;
            break;
        case tk_key::LEFT:
            if (col > 0) {
                --col;
            } else if (offset > 0) {
                --offset;
                redraw = 1;
            }
            break;
        case tk_key::RIGHT:
            if (col < PL_COLS - 1) {
                ++col;
            } else if (offset < MAX_OFFSET) {
                ++offset;
                redraw = 1;
            }
            break;
        case tk_key::UP: redraw = ts_window_up(&w); break;
        case tk_key::DOWN: redraw = ts_window_down(&w); break;
        case tk_key::PGUP: redraw = ts_window_page_up(&w); break;
        case tk_key::PGDN: redraw = ts_window_page_down(&w); break;
        case tk_key::CTRL_HOME:
        case tk_key::CTRL_END:
            redraw = key == tk_key::CTRL_HOME ? ts_window_top(&w) : ts_window_bottom(&w);
            offset = 0;
            col = 0;
            break;
        default: break;
        }
        if (redraw) show(w, offset);
    }
    ts_window_free(&w);
    std::fclose(report);
    g_mouse_active = mouse_before;
    g_help_context = 0;
    pl_cursor_set(start_row, start_col);
    tk_cursor_set_shape(start_shape);
}
