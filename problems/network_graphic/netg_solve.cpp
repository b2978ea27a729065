// What the three solve dialogues share: the automatic mode's wait, the
// head of the reports and the result window.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "clock.h"
#include "cm_report.h"
#include "cm_text.h"
#include "gk_help.h"
#include "netg.h"

namespace {

constexpr int RESULT_WIDTH = 57;  // characters

}  // namespace

// One wait of the automatic mode: any event but Esc goes on with 1, while Esc opens the solve-mode
// menu and its answer is returned, 0 when the student gave up there.
int netg_auto_wait() {
    gk_wait_event();
    if (g_last_key != gk_key::ESC) return 1;
    return gs_solve_mode_menu();
}

// Writes the heading and input data to each report stream that is open, both stamped with the same
// local time. Index 0, the main stream, gets the full heading and the short stream the short one.
// `input` then prints the task's own table.
void netg_report_header(const char *program_line, void (*input)(FILE *out)) {
    const std::tm now = cm_local_time();
    const NetworkTask &t = g_network_task;
    FILE *const streams[2] = {g_main_stream, g_short_stream};
    for (int k = 0; k < 2; ++k) {
        FILE *out = streams[k];
        if (!out) continue;
        cm_report_heading(out, now,
                          {.task_name = g_task_name,
                           .centre = 37,
                           .full = k == 0,
                           .titles = {CM_TITLE_NETWORKS, program_line}});
        std::fputs("DANE WEJŚCIOWE\n\n"_mz, out);
        MZ_FPRINTF(out, "Liczba węzłów :   %2d\n", t.vertex_count);
        MZ_FPRINTF(out, "Liczba krawędzi : %2d\n\n", t.edge_count);
        input(out);
    }
}

// The edge table of the two length programs: one row per edge in table order between 27-character
// rules.
void netg_report_lengths(FILE *out) {
    const NetworkTask &t = g_network_task;
    std::fputs("  Krawędź          Długość\n"_mz, out);
    cm_report_rule(out, "", 27, "-\n");
    for (int i = 0; i < t.edge_count; ++i)
        std::fprintf(out, "   %1d - %1d             %3d\n", t.edges[i].from, t.edges[i].to, t.edges[i].value1);
    cm_report_rule(out, "", 27, "-\n\n\n");
}

void netg_draw_rule(int y, int x, int count) {
    char rule[GK_TEXT_BUFFER_SIZE];
    cm_rule_text(rule, "", count, "");
    gk_draw_text(y, x, rule, g_colours.menu_text, g_colours.menu_back);
}

// The result window spans the top of the screen up to top_y, 57 characters wide and centred. For
// example, with a 640-pixel screen and 8-pixel characters, x1 = (640 - 456) / 2 = 92. Enter or a
// click hides it so the finished network shows, and the next Enter or click brings it back. Esc
// ends in either state. `shown` records whether the window is pushed, so it is popped exactly
// once.
void netg_result_window(int top_y, void (*draw)(const Box &window)) {
    gk_show_message(" Rozwiązanie optymalne "_mz);
    g_help_context = GK_HELP_FINAL_RESULTS;
    const int w = g_char_width;
    const int x1 = (g_screen_width - RESULT_WIDTH * w) / 2;
    const Box window = {static_cast<int16_t>(x1), 0, static_cast<int16_t>(x1 + RESULT_WIDTH * w - 1),
                        static_cast<int16_t>(top_y)};
    bool shown = false;
    for (;;) {
        if (!shown) {
            gk_push_window(window);
            gk_draw_frame(window, g_colours.menu_text, g_colours.menu_back, 1);
            draw(window);
            shown = true;
        }
        g_help_context = GK_HELP_FINAL_RESULTS;
        gk_wait_event();
        if (g_last_key == gk_key::ESC) break;
        const bool toggle = g_last_key == gk_key::ENTER || (g_last_key == gk_key::NONE && g_mouse_event == 1);
        if (!toggle) continue;
        gk_pop_window();
        shown = false;
        // Hidden: the network with its final state shows until the next
        // Enter or click.
        g_help_context = GK_HELP_FINAL_RESULTS;
        do {
            gk_wait_event();
        } while (g_last_key != gk_key::ESC && g_last_key != gk_key::ENTER &&
                 !(g_last_key == gk_key::NONE && g_mouse_event == 1));
        if (g_last_key == gk_key::ESC) break;
    }
    if (shown) gk_pop_window();
    g_help_context = GK_HELP_NONE;
}
