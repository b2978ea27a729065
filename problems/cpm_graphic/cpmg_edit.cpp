/*
 * Runs the edit menu for an entered task. prog_edit_task loops over a popup menu whose items
 * depend on whether the task has time-cost data, maps the chosen number through one of two action
 * tables, and runs that action. An action that fails ends editing with 0. Changing an activity's
 * data highlights its arc and label, runs the shared times/costs form, then redraws it plain.
 * Completing the crash data turns the task into a time-cost one and walks every activity through
 * that form.
 */
#include "cpmg.h"
#include "graphicshell.h"
#include "mazovia.h"
#include "nd_pick.h"

namespace {

// The edit menu's actions; the task without time-cost data has one more.
enum EditAction { MOVE_VERTEX, MOVE_LABEL, CHANGE_DATA, COMPLETE_DATA, DATA_TABLE, END_EDIT };

// Menu item n (counting from 1) runs entry n-1 of this table or of WITHOUT_COSTS. For example,
// item 4 is DATA_TABLE here but COMPLETE_DATA there, so both tables must follow the order of the
// menu strings built in prog_edit_task.
constexpr EditAction WITH_COSTS[] = {MOVE_VERTEX, MOVE_LABEL, CHANGE_DATA, DATA_TABLE, END_EDIT};
constexpr EditAction WITHOUT_COSTS[] = {MOVE_VERTEX, MOVE_LABEL, CHANGE_DATA, COMPLETE_DATA, DATA_TABLE, END_EDIT};

// Undoes the highlight put on arc i and its label before a form.
void draw_plain(int i) {
    nd_draw_arc(i, g_colours.drawing_ink, 0, 1);
    prog_draw_label(i, 0);
}

}  // namespace

// Marks the centre of activity i's label box, e.g. x1=10 and x2=30 give x=20, and waits for any
// one event before hiding the pointer and clearing the prompt.
void cpmg_point_at_activity(const char *prompt, int i) {
    gk_show_prompt(prompt);
    const Box &b = g_cpm_task.activities[i].label_box;
    gk_pointer_show(g_colours.pointer, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    gk_wait_event();
    gk_pointer_hide();
    gk_show_prompt("");
}

int cpmg_change_activity_data() {
    g_help_context = GK_HELP_CHOOSE_ACTIVITY;
    const int i = prog_pick_arc(g_cpm_task.time_cost == 1
                                    ? "Wskaż czynność, której czasy trwania i koszty realizacji należy zmienić"_mz
                                    : "Wskaż czynność, której czas trwania należy zmienić"_mz);
    // A cancelled pick returns 1, so the menu goes on; only an escaped form returns 0 and ends
    // editing.
    if (i < 0) return 1;
    nd_draw_arc(i, g_colours.highlight, 0, 1);
    prog_draw_label(i, 1);
    if (!cpmg_enter_times_costs(i)) return 0;
    draw_plain(i);
    return 1;
}

int cpmg_complete_crash_data() {
    CpmTask &t = g_cpm_task;
    // Set before the loop so cpmg_enter_times_costs asks for both times and both costs; an escape
    // leaves time_cost at 1 with only the activities before it completed.
    t.time_cost = 1;
    for (int i = 0; i < t.activity_count; ++i) {
        nd_draw_arc(i, g_colours.cpm_mark, 0, 1);
        prog_draw_label(i, 1);
        if (!cpmg_enter_times_costs(i)) return 0;
        draw_plain(i);
    }
    return 1;
}

int prog_edit_task() {
    // The menu reopens on the previous choice.
    int last = 1;
    for (;;) {
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        // Read again on each pass because COMPLETE_DATA sets time_cost to 1, after which the
        // five-item menu is shown.
        const bool with_costs = g_cpm_task.time_cost == 1;
        const char *items =
            with_costs ? "1. Przesunięcie wierzchołka|2. Zmiana położenia opisu czynności|"
                         "3. Modyfikacja czasów trwania i kosztów|4. Wyświetlenie tabeli z danymi|"
                         "5. Koniec modyfikacji zadania"_mz
                       : "1. Przesunięcie wierzchołka|2. Zmiana położenia opisu czynności|"
                         "3. Modyfikacja czasu trwania czynności|4. Uzupełnienie danych do analizy czasowo-kosztowej|"
                         "5. Wyświetlenie tabeli z danymi|6. Koniec modyfikacji zadania"_mz;
        const int choice = gk_popup_menu(0, items, last, "", 1, 1);
        // choice runs from 1 up, and the table index choice-1 relies on that; 0 ends editing with
        // 0.
        if (choice == 0) return 0;
        last = choice;
        const EditAction action = with_costs ? WITH_COSTS[choice - 1] : WITHOUT_COSTS[choice - 1];
        switch (action) {
        case MOVE_VERTEX:
            if (!nd_move_vertex()) return 0;
            break;
        case MOVE_LABEL:
            if (!nd_move_arc_label()) return 0;
            break;
        case CHANGE_DATA:
            if (!cpmg_change_activity_data()) return 0;
            cpmg_compute_crash_data();
            break;
        case COMPLETE_DATA:
            if (!cpmg_complete_crash_data()) return 0;
            cpmg_compute_crash_data();
            break;
        case DATA_TABLE:
            // The table covers the drawing, so the area is cleared and the network redrawn.
            cpmg_show_data_table();
            nd_clear_drawing_area(1);
            gk_show_prompt("");
            nd_redraw_network();
            break;
        case END_EDIT:
            cpmg_compute_crash_data();
            // Marks the model as not ready; cpmg_defaults_from_model sets it back to 1.
            g_cpm_model_ready = 0;
            return 1;
        }
        gk_show_prompt("");
    }
}
