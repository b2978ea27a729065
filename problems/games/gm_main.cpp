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
constexpr int HELP_MAIN_MENU = 9991;
constexpr double MESSAGE_WAIT = 5;
constexpr int MENU_COL = 24, MENU_ROW = 11;

const char *const MAIN_ITEMS[] = {
    " 1. Wprowadzenie nowego zadania ",
    " 2. Wczytanie zadania z pliku   ",
    " 3. Edycja zadania              ",
    " 4. Rozwiązanie zadania         "_mz,
    " 5. Przeglądanie rozwiązania    "_mz,
    " 6. Wydrukowanie rozwiązania    "_mz,
    " 7. Zapis rozwiązania do pliku  "_mz,
    " 0. Powrót do wyboru problemu   "_mz,
};
constexpr int MAIN_COUNT = sizeof MAIN_ITEMS / sizeof MAIN_ITEMS[0];

enum Command : int { NEW = 1, LOAD, EDIT, SOLVE, BROWSE, PRINT, SAVE_REPORT, LEAVE };

void message_and_wait(const char *text) {
    ck_message(23, text, 0);
    ck_wait_timed(MESSAGE_WAIT);
}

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

void solve() {
    g_task_solved = 0;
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
        g_task_solved = 0;
        message_and_wait("Błąd zapisu zbioru transakcyjnego"_mz);
    }
}

void report(int command) {
    prog_title_bar(command);
    const int kind = cs_report_kind_menu();
    if (kind == 0) return;
    const char *name = kind == 1 ? CS_TRACE_FULL : CS_TRACE_SHORT;
    if (command == BROWSE) ck_view_file(name);
    else if (command == PRINT) ck_print_file(name);
    else cs_save_report_text(kind == 1);
}

}  // namespace

int gm_main(int argc, char **argv) {
    if (!gm_alloc_tableaux()) return cs_out_of_memory(OUT_OF_MEMORY);
    ck_read_options(argc, argv);
    g_menu_item_limit = MENU_ITEMS;
    ck_screen_init();

    cs_set_task_ext(".Z50");
    g_task_entered = 0;
    for (const char *name : {CS_TRACE_FULL, CS_TRACE_SHORT}) {
        FILE *f = open_trace(name);
        close_trace(f);
    }
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    ck_exit_stream_add(&g_full_stream);
    ck_exit_stream_add(&g_short_stream);
    ck_exit_stream_add(&g_task_stream);

    int choice = NEW;
    for (;;) {
        g_final_only = g_auto_mode = g_final_mode = 0;
        ck_use_colour(CK_NORMAL);
        prog_title_bar(CS_FN_CHOICE);
        ck_draw_box(10, 21, 19, 58, 1, ck_colour(CK_BOX), PL_FRAME_DOUBLE);
        ck_menu_clear();
        for (int i = 0; i < MAIN_COUNT; ++i) ck_menu_add_item_desc(MENU_ROW + i, MENU_COL, MAIN_ITEMS[i], nullptr);
        g_help_context = HELP_MAIN_MENU;
        const int item = ck_menu_run(choice, 0, 0);
        g_help_context = 0;
        if (item == 0 || item == LEAVE) break;
        choice = item;

        if (item == NEW) {
            if (gm_new_task()) cs_save_task();
            continue;
        }
        if (item == LOAD) {
            cs_load_task();
            continue;
        }
        if (!g_task_entered) {
            message_and_wait("Zadanie nie zostało jeszcze wprowadzone"_mz);
            continue;
        }
        if (item == EDIT) {
            if (gm_edit_task()) cs_save_task();
        } else if (item == SOLVE) {
            solve();
        } else if (!g_task_solved) {
            message_and_wait("Zadanie nie zostało jeszcze rozwiązane"_mz);
        } else {
            report(item);
        }
    }

    ck_set_cursor_shape(static_cast<uint16_t>(g_console_colours[CK_CURSOR_STARTUP]));
    ck_use_colour(CK_NORMAL);
    ck_clear_from(0, 0);
    pl_cursor_set(0, 0);
    return 0;
}
