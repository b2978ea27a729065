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

constexpr int MENU_ITEMS = 127;

// Allocates BB_LP_ROWS + 1 rows of BB_LP_COLS + 1 zeroed doubles, so that index 0 fits in both.
// Returns nullptr when any allocation fails.
double **allocate_tableau() {
    double **rows = new (std::nothrow) double *[BB_LP_ROWS + 1]();
    if (!rows) return nullptr;
    for (int i = 0; i <= BB_LP_ROWS; ++i) {
        rows[i] = new (std::nothrow) double[BB_LP_COLS + 1]();
        if (!rows[i]) return nullptr;
    }
    return rows;
}

void empty_trace_file(const char *name) {
    if (FILE *f = pl_fopen_text(name, "w")) std::fclose(f);
}

}  // namespace

// Each area is allocated only while its pointer is still null, so a later call retries just what
// is missing. When a node fails, bb_nodes is set back to null and the next call rebuilds all
// nodes. Each node gets its index as its number.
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

// The work areas are allocated before options or screen setup, and a failure exits through
// cs_out_of_memory. Both trace files are emptied on every start.
int bb_main(int argc, char **argv) {
    if (!bb_allocate_work_areas()) return cs_out_of_memory(BB_EXIT_NO_MEMORY);
    ck_read_options(argc, argv);
    g_menu_item_limit = MENU_ITEMS;
    ck_screen_init();
    ck_exit_stream_add(&g_full_stream);
    ck_exit_stream_add(&g_task_stream);

    cs_set_task_kind(".Z20", BB_TASK_FILE_MAX);
    g_task_entered = 0;
    empty_trace_file(CS_TRACE_FULL);
    empty_trace_file(CS_TRACE_SHORT);
    g_task_file_name[0] = 0;
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);

    cs_main_menu({bb_new_task, bb_edit_task, bb_solve});
    return 0;
}
