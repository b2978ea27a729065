/*
 * Reads a new task. prog_new_task asks whether the task has time-cost analysis, reads an event
 * count of 3 to 9, has each event placed, then calls cpmg_enter_activity until the user finishes
 * with a task that passes validation or the activity limit is reached. cpmg_enter_activity picks
 * two events, appends an activity running from the lower to the higher event number, and fills its
 * numbers through cpmg_enter_times_costs. That form reads one duration, or, with time-cost data, a
 * checked pair of times and then a checked pair of costs. After entry the activities are named and
 * sorted, their labels placed, the crash data computed and the data table shown.
 */
#include <algorithm>
#include <cstdio>

#include "cpmg.h"
#include "graphicshell.h"
#include "mazovia.h"

namespace {

// A form of two integer fields 0..999 over *first and *second
// (gk_edit_int_pair); `check` refuses a pair with a beep and the form
// again. 0 for Esc.
int two_fields(const char *prompt1, const char *prompt2, int16_t *first, int16_t *second,
               bool (*check)(const CpmActivity &), const CpmActivity &a) {
    gk_prompt_box2_keypad(prompt1, prompt2);
    for (;;) {
        if (!gk_edit_int_pair(first, second, 0, CPMG_MAX_VALUE, 3, GK_HELP_NUMBER_FIELD)) return 0;
        // check reads a, the activity whose fields first and second point into, so it sees the
        // values just typed.
        if (check(a)) return 1;
        gk_beep_warning();
    }
}

// Equal times are allowed and mean the activity cannot be shortened.
bool durations_fit(const CpmActivity &a) { return a.crash_time <= a.normal_time; }

// Different times need a strictly higher crash cost, e.g. times 8/5 with costs 10/16, a unit cost
// of 2. Equal times need equal costs, so times 5/5 with costs 10/12 are refused with a beep.
bool costs_fit(const CpmActivity &a) {
    if (a.crash_time != a.normal_time) return a.normal_cost < a.crash_cost;
    return a.normal_cost == a.crash_cost;
}

void close_form() {
    gk_keypad_close();
    gk_show_prompt("");
}

}  // namespace

int cpmg_enter_times_costs(int i) {
    CpmActivity &a = g_cpm_task.activities[i];
    // A task without time-cost data only edits normal_time.
    if (g_cpm_task.time_cost != 1) {
        g_help_context = GK_HELP_NUMBER_FIELD;
        gk_prompt_box_keypad("Czas trwania czynności    "_mz);
        const int ok = gk_edit_int(&a.normal_time, g_prompt_field_y[0], g_prompt_field_x[0], 0, CPMG_MAX_VALUE,
                                   {.width = 3, .end_when_full = true});
        close_form();
        return ok ? 1 : 0;
    }
    // The costs form is reached only if the times form was not escaped.
    if (!two_fields("Czasy trwania czynności : normalny    "_mz, "                     przyspieszony    "_mz,
                    &a.normal_time, &a.crash_time, durations_fit, a) ||
        !two_fields("Koszty realizacji w czasie : normalnym    "_mz, "                        przyspieszonym    "_mz,
                    &a.normal_cost, &a.crash_cost, costs_fit, a)) {
        close_form();
        return 0;
    }
    close_form();
    return 1;
}

// Returns 0 once an activity is stored, 2 when its form was escaped, or the non-chosen result of
// nd_pick_arc_ends as it stands; prog_new_task reads 1 as a request to finish.
int cpmg_enter_activity(int i) {
    CpmTask &t = g_cpm_task;
    int start = 0, end = 0;
    const int picked =
        nd_pick_arc_ends(g_nd_activity_entry, {.pointer_at_centre = true, .clears_prompt = true}, i + 1, &start, &end);
    if (picked != ND_ARC_ENDS_CHOSEN) return picked;
    // The activity is counted before its form, so an escape still leaves it in activity_count.
    const int k = t.activity_count++;
    CpmActivity &a = t.activities[k];
    // The smaller event number becomes the start. cpmg_compute_event_times walks events in rising
    // order and reads the start event's time as already known.
    a.start = static_cast<int16_t>(std::min(start, end));
    a.end = static_cast<int16_t>(std::max(start, end));
    nd_draw_arc(k, g_colours.highlight, 0, 1);
    const int entered = cpmg_enter_times_costs(k);
    // The vertex markers go whether or not the form succeeded.
    nd_remove_vertex_markers();
    if (!entered) return 2;
    nd_draw_arc(k, g_colours.drawing_ink, 0, 1);
    return 0;
}

// Returns 1 when the task is fully entered, and 0 on Esc at any stage.
int prog_new_task() {
    CpmTask &t = g_cpm_task;
    nd_show_work_screen(0, "Wprowadzanie zadania"_mz);
    g_help_context = GK_HELP_QUESTION;
    const int with_costs = gk_ask_yes_no("Czy zadanie z analizą czasowo-kosztową ?"_mz);
    // The Esc key is read from g_last_key, because the yes/no result alone does not show it.
    if (g_last_key == gk_key::ESC) return 0;
    t.time_cost = static_cast<int16_t>(with_costs);

    g_help_context = GK_HELP_ELEMENT_COUNT;
    gk_prompt_box_keypad("Podaj liczbę zdarzeń (3-9)  "_mz);
    const int counted = gk_edit_int(&t.vertex_count, g_prompt_field_y[0], g_prompt_field_x[0], 3, 9,
                                    {.width = 1, .end_when_full = true});
    close_form();
    if (!counted || t.vertex_count == 0) return 0;
    const int n = t.vertex_count;

    for (int k = 1; k <= n; ++k) {
        MZ_CALL(nd_show_prompt_number, "Wskaż miejsce położenia zdarzenia nr %1d", k);
        const int placed = nd_place_vertex(k - 1);
        gk_show_prompt("");
        if (!placed) return 0;
    }

    // Each pair of events can hold at most one activity, e.g. n=4 gives 6 and n=9 gives 36, capped
    // at CPMG_MAX_ACTIVITIES.
    const int limit = std::min(n * (n - 1) / 2, CPMG_MAX_ACTIVITIES);
    for (int i = 0;;) {
        const int r = cpmg_enter_activity(i);
        if (r == 2) return 0;
        // A failed validation keeps the same i and goes on entering activities.
        if (r == 1) {
            if (prog_validate_task()) break;
            continue;
        }
        // i counts only activities stored by a completed form.
        if (++i == limit) {
            gk_error_box("Wprowadzono wszystkie możliwe czynności"_mz);
            break;
        }
    }

    g_help_context = GK_HELP_NONE;
    // Labels are placed after the sort, because sorting reorders the activity indices.
    cpmg_name_activities();
    cpmg_sort_activities();
    for (int i = 0; i < t.activity_count; ++i) nd_place_label_auto(i);
    cpmg_compute_crash_data();
    nd_redraw_network();
    cpmg_show_data_table();
    nd_clear_drawing_area(1);
    gk_show_prompt("");
    nd_redraw_network();
    g_cpm_model_ready = 0;
    return 1;
}
