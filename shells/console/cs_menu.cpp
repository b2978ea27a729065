/*
 * Runs the shell's main menu as a loop that redraws the title bar, the boxed list of eight items
 * and the menu, then acts on the chosen item. New and Load always run. Every other item needs
 * g_task_entered, and the three report items also need g_task_solved; when a flag is missing, a
 * timed refusal shows and the menu returns. A report item first asks for the report kind, then
 * views, prints or saves the full or short trace. Esc or the last item ends the loop, restores the
 * startup cursor shape and clears the screen.
 */
#include <cstdint>

#include "consolekit.h"
#include "consoleshell.h"
#include "platform.h"

namespace {

// A command the menu cannot carry out yet (no task, no solution) says why
// and the menu comes back after a few seconds, or at once at a key.
constexpr double REFUSAL_WAIT = 5;
// Item i sits at row 11+i, column 24, so the eight items fill rows 11..18 inside the box drawn
// over rows 10..19, columns 21..58.
constexpr int MENU_ROW = 11, MENU_COL = 24;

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

// The items' numbers as ck_menu_run returns them (0 is Esc); those of the
// report commands are the title bar's function codes too.
enum Command : int {
    NEW = 1,
    LOAD,
    EDIT,
    SOLVE,
    BROWSE = CS_FN_BROWSE,
    PRINT = CS_FN_PRINT,
    SAVE_REPORT = CS_FN_SAVE,
    LEAVE
};
// SOLVE is 4, so the report codes must be 5, 6 and 7 and LEAVE must be 8, the item count;
// otherwise a menu position would run another command.
static_assert(SOLVE + 1 == BROWSE && LEAVE == MAIN_COUNT);

void message_and_wait(const char *text) {
    ck_message(23, text, 0);
    ck_wait_timed(REFUSAL_WAIT);
}

// A kind of 0 (Esc) returns without acting. Kind 1 picks the full trace and kind 2 the short one;
// saving passes the kind rather than the file name.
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

void cs_main_menu(const CsMainMenuHooks &hooks) {
    // Kept across rounds so the menu reopens on the item chosen last.
    int choice = NEW;
    for (;;) {
        // Cleared every round, so the solve mode menu opens on the conversational item unless a
        // solve sets a mode again.
        g_final_only = g_auto_mode = g_final_mode = 0;
        ck_use_colour(CK_NORMAL);
        prog_title_bar(CS_FN_CHOICE);
        ck_draw_box(10, 21, 19, 58, 1, ck_colour(CK_BOX), PL_FRAME_DOUBLE);
        ck_menu_clear();
        for (int i = 0; i < MAIN_COUNT; ++i) ck_menu_add_item_desc(MENU_ROW + i, MENU_COL, MAIN_ITEMS[i], nullptr);
        g_help_context = CK_HELP_MAIN_MENU;
        const int item = ck_menu_run(choice, 0, 0);
        g_help_context = CK_HELP_NONE;
        if (item == 0 || item == LEAVE) break;
        choice = item;

        if (item == NEW) {
            if (hooks.new_task()) cs_save_task();
            continue;
        }
        if (item == LOAD) {
            cs_load_task();
            continue;
        }
        // Placed after New and Load so that those two work before any task exists.
        if (!g_task_entered) {
            message_and_wait("Zadanie nie zostało jeszcze wprowadzone"_mz);
            continue;
        }
        if (item == EDIT) {
            if (hooks.edit_task()) cs_save_task();
        } else if (item == SOLVE) {
            // Cleared before the hook runs, so the report items stay refused unless the solve sets
            // the flag again, as cs_mark_solved does.
            g_task_solved = 0;
            if (!hooks.solve()) g_task_solved = 0;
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
}
