#include <cstdio>

#include "consolekit.h"
#include "consoleshell.h"
#include "cm_options.h"
#include "gm.h"
#include "platform.h"

const char *const g_program_title = "GRY DWUOSOBOWE O SUMIE ZERO";

namespace {

constexpr int OUT_OF_MEMORY = 10;
constexpr int MENU_ITEMS = 50;
// A report that could not be written is told as the main menu tells a
// command it refuses: the menu comes back after a few seconds, or at a key.
constexpr double REPORT_FAILED_WAIT = 5;

// Empties a trace file, or opens it for a solve to write.
FILE *open_trace(const char *name) { return pl_fopen_text(name, "w"); }

// Closes a trace file; false when anything written to it failed to reach
// the disk.
bool close_trace(FILE *&stream) {
    if (!stream) return true;
    const bool written = std::ferror(stream) == 0;
    const bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    return written && closed;
}

// The main opens both trace files around the driver, which marks the task
// solved.
int solve() {
    g_full_stream = open_trace(CS_TRACE_FULL);
    g_short_stream = open_trace(CS_TRACE_SHORT);
    if (g_full_stream && g_short_stream) {
        gm_solve();
        cs_after_solve();
    }
    // A report that did not reach the disk whole is no report: the task
    // stays unsolved, as no report could be browsed.
    const bool opened = g_full_stream && g_short_stream;
    const bool full_closed = close_trace(g_full_stream);
    const bool short_closed = close_trace(g_short_stream);
    if (!opened || !full_closed || !short_closed) {
        ck_message(23, "Błąd zapisu zbioru transakcyjnego"_mz, 0);
        ck_wait_timed(REPORT_FAILED_WAIT);
        return 0;
    }
    return g_task_solved != 0;
}

}  // namespace

int gm_main(int argc, char **argv) {
    if (!gm_alloc_tableaux()) return cs_out_of_memory(OUT_OF_MEMORY);
    ck_read_options(argc, argv);
    g_menu_item_limit = MENU_ITEMS;
    ck_screen_init();

    cs_set_task_kind(".Z50", GM_TASK_FILE_MAX);
    g_task_entered = 0;
    for (const char *name : {CS_TRACE_FULL, CS_TRACE_SHORT}) {
        FILE *f = open_trace(name);
        close_trace(f);
    }
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    ck_exit_stream_add(&g_full_stream);
    ck_exit_stream_add(&g_short_stream);
    ck_exit_stream_add(&g_task_stream);

    cs_main_menu({gm_new_task, gm_edit_task, solve});
    return 0;
}
