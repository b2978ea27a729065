// Editing a drawn task in place: events and labels moved, the times of an
// activity changed, the data table shown.
#include "gk_help.h"
#include "pertg_task.h"

// The prompt and handler used by pertg_change_arc_data when activity times are changed: the chosen
// activity's times go through the same form as in new-task entry.
const NdArcDataEntry g_pertg_time_entry = {
    GK_HELP_CHOOSE_ACTIVITY, "Wskaż czynność, której czasy trwania należy zmienić"_mz, pertg_enter_activity_times};

namespace {

constexpr int ITEM_MOVE_EVENT = 1, ITEM_MOVE_LABEL = 2, ITEM_TIMES = 3, ITEM_TABLE = 4, ITEM_END = 5;

}  // namespace

int prog_edit_task() {
    // The menu reopens on the item chosen last.
    int last = ITEM_MOVE_EVENT;
    for (;;) {
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        const int item = gk_popup_menu(0,
                                       "1. Przesunięcie zdarzenia|2. Zmiana położenia opisu czynności|"
                                       "3. Modyfikacja czasów trwania czynności|4. Wyświetlenie tabeli z danymi|"
                                       "5. Koniec modyfikacji zadania"_mz,
                                       last, "", 1, 1);
        // Leaving the menu, or a failed move or change, ends editing with 0.
        if (item == 0) return 0;
        last = item;
        switch (item) {
        case ITEM_MOVE_EVENT:
            if (!nd_move_vertex()) return 0;
            break;
        case ITEM_MOVE_LABEL:
            if (!nd_move_arc_label()) return 0;
            break;
        case ITEM_TIMES:
            if (!pertg_change_arc_data(g_pertg_time_entry)) return 0;
            // Changed times need their expected times and variances computed again.
            pertg_expected_times();
            break;
        case ITEM_TABLE:
            pertg_show_table();
            // The table is drawn over the network, so the area is cleared and the network redrawn.
            nd_clear_drawing_area(1);
            gk_show_prompt("");
            nd_redraw_network();
            break;
        case ITEM_END:
        default:
            // Finishing, or any unknown item, recomputes the expected times before returning 1.
            pertg_expected_times();
            return 1;
        }
        gk_show_prompt("");
    }
}
