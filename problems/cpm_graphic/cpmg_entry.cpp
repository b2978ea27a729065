#include <algorithm>
#include <cstdio>

#include "cpmg.h"
#include "graphicshell.h"
#include "mazovia.h"

namespace {

Box display() {
    return Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)};
}

constexpr int PICK_ENDED = -1, PICK_ESC = -2;

// An event chosen by a click on its circle or its digit. Enter ends the
// entry only where `enter_ends`; `except` is an event that may not be
// chosen (0 for none).
int wait_for_event(bool enter_ends, int except) {
    const int n = g_cpm_task.vertex_count;
    auto digit = [&](int key) { return key >= '1' && key < '1' + n ? key - '0' : 0; };
    auto acceptable = [&](int e) { return e >= 1 && e <= n && e != except; };
    int chosen = 0;
    if (g_mouse_present) {
        gk_mouse_show(g_placement_centre_x, g_placement_centre_y, display());
        for (;;) {
            gk_wait_event();
            if (g_last_key == gk_key::ESC) {
                chosen = PICK_ESC;
                break;
            }
            if (g_last_key == gk_key::ENTER && enter_ends) {
                chosen = PICK_ENDED;
                break;
            }
            int e = 0;
            if (g_last_key != gk_key::NONE) e = digit(g_last_key);
            else if (g_mouse_event == 1) e = nd_vertex_at(g_mouse_x, g_mouse_y);
            else continue;
            if (acceptable(e)) {
                chosen = e;
                break;
            }
            cpmg_beep();
        }
        gk_mouse_hide(0, 0);
        return chosen;
    }
    for (;;) {
        gk_wait_key();
        if (g_last_key == gk_key::ESC) return PICK_ESC;
        if (g_last_key == gk_key::ENTER && enter_ends) return PICK_ENDED;
        const int e = digit(g_last_key);
        if (acceptable(e)) return e;
        cpmg_beep();
    }
}

void prompt_with_number(const char *format, int number) {
    std::snprintf(g_text_buffer, sizeof g_text_buffer, format, number);
    gk_show_prompt(g_text_buffer);
}

void remove_marks() {
    nd_remove_vertex_marker(2);
    nd_remove_vertex_marker(1);
}

// A form of two integer fields 0..999 over *first and *second, moved
// between with Down/Up and Home, ended with End or from the second field;
// `check` refuses a pair with a beep and the first field again. 0 for Esc.
int two_fields(const char *prompt1, const char *prompt2, int16_t *first, int16_t *second,
               bool (*check)(const CpmActivity &), const CpmActivity &a) {
    gk_prompt_box2_keypad(prompt1, prompt2);
    const int y0 = g_prompt_field_y[0], x0 = g_prompt_field_x[0];
    const int y1 = g_prompt_field_y[1], x1 = g_prompt_field_x[1];
    const int ink = g_colours.select_text, back = g_colours.select_back;
    gk_show_int(*first, y0, x0, 3, ink, back);
    gk_show_int(*second, y1, x1, 3, ink, back);
    int field = 0;
    for (;;) {
        g_help_context = 105;
        bool to_check = false;
        if (field == 0) {
            if (!gk_edit_int(first, y0, x0, 3, 1, 0, CPMG_MAX_VALUE, ink, back, 0, 1, 0, 0, 1)) return 0;
            if (g_field_end_key == gk_key::END) to_check = true;
            else if (g_field_end_key != gk_key::HOME) field = 1;
        } else {
            if (!gk_edit_int(second, y1, x1, 3, 1, 0, CPMG_MAX_VALUE, ink, back, 1, 0, 0, 0, 1)) return 0;
            if (g_field_end_key == gk_key::HOME || g_field_end_key == gk_key::UP) field = 0;
            else to_check = true;
        }
        if (!to_check) continue;
        if (check(a)) return 1;
        cpmg_beep();
        field = 0;
    }
}

bool durations_fit(const CpmActivity &a) { return a.crash_time <= a.normal_time; }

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
    const int ink = g_colours.select_text, back = g_colours.select_back;
    if (g_cpm_task.time_cost != 1) {
        g_help_context = 105;
        gk_prompt_box_keypad("Czas trwania czynności    "_mz);
        const int ok = gk_edit_int(&a.normal_time, g_prompt_field_y[0], g_prompt_field_x[0], 3, 1, 0, CPMG_MAX_VALUE,
                                   ink, back, 0, 0, 0, 0, 0);
        close_form();
        return ok ? 1 : 0;
    }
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

int cpmg_enter_activity(int i) {
    CpmTask &t = g_cpm_task;
    for (;;) {
        g_help_context = 121;
        MZ_CALL(prompt_with_number, "Wskaż zdarzenie początkowe czynności nr %1hd", i + 1);
        const int start = wait_for_event(true, 0);
        if (start < 0) {
            gk_show_prompt("");
            return start == PICK_ENDED ? 1 : 2;
        }
        nd_draw_vertex_marker(start, 1, 0);
        g_help_context = 122;
        MZ_CALL(prompt_with_number, "Wskaż zdarzenie końcowe czynności nr %1hd", i + 1);
        const int end = wait_for_event(false, start);
        if (end < 0) {
            gk_show_prompt("");
            nd_remove_vertex_marker(1);
            return 2;
        }
        nd_draw_vertex_marker(end, 2, 0);
        gk_show_prompt("");
        if (start > end) {
            gk_prompt_box2("Numer zdarzenia początkowego nie może być większy"_mz,
                           "          od numeru zdarzenia końcowego          "_mz);
            cpmg_beep();
            gk_wait_any();
            gk_show_prompt("");
            remove_marks();
            continue;
        }
        if (nd_find_arc(start, end) >= 0) {
            MZ_SNPRINTF(g_text_buffer, sizeof g_text_buffer, "Czynność łącząca zdarzenia %1d i %1d już istnieje",
                        start, end);
            gk_error_box(g_text_buffer);
            remove_marks();
            continue;
        }
        const int k = t.activity_count++;
        CpmActivity &a = t.activities[k];
        a.start = static_cast<int16_t>(std::min(start, end));
        a.end = static_cast<int16_t>(std::max(start, end));
        nd_draw_arc(k, g_colours.highlight, 0, 1);
        const int entered = cpmg_enter_times_costs(k);
        remove_marks();
        if (!entered) return 2;
        nd_draw_arc(k, g_colours.drawing_ink, 0, 1);
        return 0;
    }
}

int prog_new_task() {
    CpmTask &t = g_cpm_task;
    nd_show_work_screen(0, "Wprowadzanie zadania"_mz);
    g_help_context = 3;
    const int with_costs = gk_ask_yes_no("Czy zadanie z analizą czasowo-kosztową ?"_mz);
    if (g_last_key == gk_key::ESC) return 0;
    t.time_cost = static_cast<int16_t>(with_costs);

    g_help_context = 101;
    gk_prompt_box_keypad("Podaj liczbę zdarzeń (3-9)  "_mz);
    const int counted = gk_edit_int(&t.vertex_count, g_prompt_field_y[0], g_prompt_field_x[0], 1, 1, 3, 9,
                                    g_colours.select_text, g_colours.select_back, 0, 0, 0, 0, 0);
    close_form();
    if (!counted || t.vertex_count == 0) return 0;
    const int n = t.vertex_count;

    for (int k = 1; k <= n; ++k) {
        MZ_CALL(prompt_with_number, "Wskaż miejsce położenia zdarzenia nr %1d", k);
        const int placed = nd_place_vertex(k - 1);
        gk_show_prompt("");
        if (!placed) return 0;
    }

    const int limit = std::min(n * (n - 1) / 2, CPMG_MAX_ACTIVITIES);
    for (int i = 0;;) {
        const int r = cpmg_enter_activity(i);
        if (r == 2) return 0;
        if (r == 1) {
            if (prog_validate_task()) break;
            continue;
        }
        if (++i == limit) {
            gk_error_box("Wprowadzono wszystkie możliwe czynności"_mz);
            break;
        }
    }

    g_help_context = 0;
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
