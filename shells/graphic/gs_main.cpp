#include <cstdio>
#include <cstdlib>

#include "graphics.h"
#include "graphicshell.h"
#include "platform.h"

void gs_set_colours() {
    ColourScheme &c = g_colours;
    c.menu_text = PL_GR_WHITE;
    c.menu_back = PL_GR_RED;
    c.title_text = PL_GR_YELLOW;
    c.title_back = PL_GR_BLACK;
    c.select_text = PL_GR_BLUE;
    c.select_back = PL_GR_LIGHTGRAY;
    c.report_text = PL_GR_BLUE;
    c.screen_back = PL_GR_CYAN;
    c.drawing_ink = PL_GR_BLACK;
    c.drawing_back = PL_GR_LIGHTGRAY;
    c.status_text = PL_GR_WHITE;
    c.status_back = PL_GR_BLUE;
    c.help_text = PL_GR_WHITE;
    c.help_back = PL_GR_GREEN;
    c.cpm_mark = PL_GR_BROWN;
    c.marker_fill = PL_GR_LIGHTRED;
    c.marker_digit = PL_GR_LIGHTCYAN;
    c.marker2_fill = PL_GR_BLUE;
    c.marker2_digit = PL_GR_LIGHTCYAN;
    c.highlight = PL_GR_LIGHTMAGENTA;
    c.tree_mark = PL_GR_YELLOW;
    c.pointer = PL_GR_CYAN;
    c.keypad_panel = 5;
    c.keypad_frame = 6;
    c.keypad_inner_frame = 8;
    c.keypad_inner = PL_GR_YELLOW;
    c.key_fill = PL_GR_RED;
    c.key_outline = PL_GR_BLUE;
    c.key_text = PL_GR_WHITE;
}

namespace {

// The end of the program, by "0" in the main menu or by the window's close
// button: the log closed, then the text mode again; the exit code. The
// files are whole before the window system is touched.
int finish() {
    int code = 0;
    if (g_error_log) {
        code = std::fclose(g_error_log) == 0 ? 0 : 1;
        g_error_log = nullptr;
    }
    pl_gr_close();
    return code;
}

// The window closed in the middle of anything: a solve's reports get their
// end as a finished solve gives it, a task being saved is given up (its old
// file stays), a task being read is closed; then the program ends as "0"
// ends it.
void close_requested() {
    if (gs_trace_is_open()) {
        gs_trace_close();
    } else if (g_main_stream) {
        pl_fclose_replace(g_main_stream, 0);
        g_main_stream = nullptr;
    }
    std::exit(finish());
}

}  // namespace

int gs_main(int argc, char **argv) {
    pl_set_close_request_handler(close_requested);
    cm_read_options(argc, argv);
    // Without a log the kit's fatal end shows its message on the console.
    g_error_log = pl_fopen_text("error", "w");
    gk_open_screen();
    gk_init_layout();
    gs_set_colours();
    g_gk_help_file = g_config.help_file;
    g_gk_task_ext = g_config.task_ext;

    gs_main_menu();
    return finish();
}
