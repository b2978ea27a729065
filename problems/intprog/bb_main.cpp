// The program's start and its main menu.
#include <cstdio>
#include <new>

#include "cm_options.h"
#include "consolekit.h"
#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"

const char *const g_program_title = "METODA PODZIAŁU I OGRANICZEŃ"_mz;

namespace {

constexpr int HELP_MAIN_MENU = 9991;
constexpr int MENU_ITEMS = 127;
constexpr double MESSAGE_WAIT = 5;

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

double **allocate_tableau() {
    double **rows = new (std::nothrow) double *[BB_LP_ROWS + 1]();
    if (!rows) return nullptr;
    for (int i = 0; i <= BB_LP_ROWS; ++i) {
        rows[i] = new (std::nothrow) double[BB_LP_COLS + 1]();
        if (!rows[i]) return nullptr;
    }
    return rows;
}

void tell(const char *message) {
    ck_message(23, message, 0);
    ck_wait_timed(MESSAGE_WAIT);
}

void empty_trace_file(const char *name) {
    if (FILE *f = pl_fopen_text(name, "w")) std::fclose(f);
}

void report_command(int command) {
    prog_title_bar(command);
    const int kind = cs_report_kind_menu();
    if (kind == 0) return;
    const char *file = kind == 1 ? CS_TRACE_FULL : CS_TRACE_SHORT;
    if (command == CS_FN_BROWSE)
        ck_view_file(file);
    else if (command == CS_FN_PRINT)
        ck_print_file(file);
    else
        cs_save_report_text(kind == 1 ? 1 : 0);
}

}  // namespace

int bb_allocate_work_areas() {
    if (!bb_build_tableau && !(bb_build_tableau = allocate_tableau())) return 0;
    if (!bb_simplex_tableau && !(bb_simplex_tableau = allocate_tableau())) return 0;
    if (!bb_pivot_tableau && !(bb_pivot_tableau = allocate_tableau())) return 0;
    if (!bb_nodes) {
        bb_nodes = new (std::nothrow) BbNode *[BB_NODE_POINTERS]();
        if (!bb_nodes) return 0;
        for (int k = 0; k < BB_NODES; ++k) {
            bb_nodes[k] = new (std::nothrow) BbNode();
            if (!bb_nodes[k]) {
                bb_nodes = nullptr;
                return 0;
            }
            bb_nodes[k]->number = static_cast<int16_t>(k);
        }
    }
    return 1;
}

int bb_main(int argc, char **argv) {
    if (!bb_allocate_work_areas()) return cs_out_of_memory(BB_EXIT_NO_MEMORY);
    ck_read_options(argc, argv);
    g_menu_item_limit = MENU_ITEMS;
    ck_screen_init();
    ck_exit_stream_add(&g_full_stream);
    ck_exit_stream_add(&g_task_stream);

    cs_set_task_ext(".Z20");
    g_task_entered = 0;
    empty_trace_file(CS_TRACE_FULL);
    empty_trace_file(CS_TRACE_SHORT);
    g_task_file_name[0] = 0;
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);

    int last = 1;
    for (;;) {
        g_final_only = g_auto_mode = g_final_mode = 0;
        ck_use_colour(CK_NORMAL);
        prog_title_bar(CS_FN_CHOICE);
        ck_draw_box(10, 21, 19, 58, 1, ck_colour(CK_BOX), PL_FRAME_DOUBLE);
        ck_menu_clear();
        for (int i = 0; i < MAIN_COUNT; ++i) ck_menu_add_item_desc(11 + i, 24, MAIN_ITEMS[i], nullptr);
        g_help_context = HELP_MAIN_MENU;
        const int item = ck_menu_run(last, 0, 0);
        g_help_context = 0;
        if (item == 0 || item == MAIN_COUNT) break;
        last = item;
        if (item == 1) {
            if (bb_new_task()) cs_save_task();
            continue;
        }
        if (item == 2) {
            cs_load_task();
            continue;
        }
        if (!g_task_entered) {
            tell("Zadanie nie zostało jeszcze wprowadzone"_mz);
            continue;
        }
        if (item == 3) {
            if (bb_edit_task()) cs_save_task();
            continue;
        }
        if (item == 4) {
            g_task_solved = 0;
            bb_solve();
            continue;
        }
        if (!g_task_solved) {
            tell("Zadanie nie zostało jeszcze rozwiązane"_mz);
            continue;
        }
        report_command(item);
    }

    ck_set_cursor_shape(static_cast<uint16_t>(g_console_colours[CK_CURSOR_STARTUP]));
    ck_use_colour(CK_NORMAL);
    pl_cursor_set(0, 0);
    ck_clear_from(0, 0);
    return 0;
}
