/*
 * Draws the two-row status bar and the mode mark, opens and closes the two trace files, and runs
 * the solve-mode menu. One flag tracks whether the trace files are open, so a close request can
 * end a solve's reports.
 */
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "graphicshell.h"
#include "platform.h"

namespace {

// From gs_trace_open to gs_trace_close: g_main_stream is "trace.!!!".
bool trace_open = false;

int text_x_centred(const char *text) {
    // Example: 640 wide with 8-pixel characters, a 10-character text starts at (640 - 80) / 2 =
    // 280.
    return (g_screen_width - static_cast<int>(std::strlen(text)) * g_char_width) / 2;
}

// Creates one trace file; the stream stays null when it cannot be.
int create_trace(const char *name, FILE **stream) {
    *stream = pl_fopen_text(name, "w");
    if (*stream) return 1;
    gk_error_box("Błąd zapisu zbioru transakcyjnego"_mz);
    return 0;
}

// Ends a trace file with its form feed and closes it; 0 when either failed.
int close_trace(FILE **stream) {
    // A file that was never created counts as closed cleanly.
    if (!*stream) return 1;
    const bool written = std::fprintf(*stream, "%c", 12) == 1;
    const bool closed = std::fclose(*stream) == 0;
    *stream = nullptr;
    return written && closed ? 1 : 0;
}

// "(A)" in the automatic mode, blanks in the others.
void draw_mode_mark() {
    const int y = g_screen_height - g_char_height, x = g_screen_width - 3 * g_char_width;
    if (g_solve_mode == GS_MODE_AUTOMATIC) gk_draw_text(y, x, "(A)", g_colours.menu_text, g_colours.menu_back);
    else gk_draw_text(y, x, "   ", g_colours.status_text, g_colours.status_back);
}

}  // namespace

void gs_header(const char *name) {
    const int h = g_char_height, w = g_char_width, H = g_screen_height, W = g_screen_width;
    pl_gr_fill_box(0, 0, W - 1, H - 1, g_colours.screen_back);
    pl_gr_fill_box(0, H - 2 * h, W - 1, H - 1, g_colours.status_back);
    const int top = H - h;
    pl_gr_text(2 * w, top, "F1-pomoc", g_colours.status_text);
    // The box spans columns 1 to 10, one cell around "F1-pomoc" drawn from column 2.
    g_help_box = {static_cast<int16_t>(w), static_cast<int16_t>(top), static_cast<int16_t>(11 * w - 1),
                  static_cast<int16_t>(H - 1)};
    pl_gr_text(text_x_centred(g_config.title), top, g_config.title, g_colours.status_text);
    const int name_len = static_cast<int>(std::strlen(g_task_name));
    // The name ends six cells before the right edge, so the last three cells stay free for "(A)".
    // A 12-character name starts at W - 18 * w.
    pl_gr_text(W - (name_len + 6) * w, top, g_task_name, g_colours.status_text);
    // The screen was just cleared, so other modes need no blanking here.
    if (g_solve_mode == GS_MODE_AUTOMATIC) draw_mode_mark();
    pl_gr_text(text_x_centred(name), H - 2 * h, name, g_colours.status_text);
}

int gs_trace_open() {
    // The flag is set before either file exists, so after a partial failure gs_trace_close still
    // closes whatever did open.
    trace_open = true;
    g_main_stream = nullptr;
    g_short_stream = nullptr;
    if (!create_trace(g_config.trace_name, &g_main_stream)) return 0;
    // When the first file fails, the second is never tried and g_short_stream stays null.
    return create_trace(g_config.trace1_name, &g_short_stream);
}

int gs_trace_close() {
    trace_open = false;
    const int main_closed = close_trace(&g_main_stream);
    const int short_closed = close_trace(&g_short_stream);
    return main_closed && short_closed ? 1 : 0;
}

int gs_trace_is_open() { return trace_open ? 1 : 0; }

int gs_solve_mode_menu() {
    g_help_context = GK_HELP_MODE_MENU;
    // The menu starts on the current mode's item.
    const int choice = gk_popup_menu(
        0, "1. Tryb konwersacyjny|2. Tryb automatyczny|3. Rozwiązanie końcowe|4. Rezygnacja"_mz, g_solve_mode,
        " Rozwiązywanie zadania "_mz, 1, 1);
    // The given-up values 4 and 0 are stored as well.
    g_solve_mode = static_cast<int16_t>(choice);
    if (choice == GS_MODE_GIVEN_UP || choice == GS_MODE_ESCAPED) return 0;
    draw_mode_mark();
    if (choice == GS_MODE_AUTOMATIC) g_help_context = GK_HELP_AUTOMATIC;
    return 1;
}
