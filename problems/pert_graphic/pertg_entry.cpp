// A new task: the events placed with the pointer, the activities entered
// by pointing at their two events, the times in a small form; and the data
// table of the task.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cm_text.h"
#include "gk_help.h"
#include "graphics.h"
#include "pertg_task.h"

namespace {

// format must take exactly one int; the text is cut to the prompt buffer.
void prompt(const char *format, int value) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format, value);
    gk_show_prompt(text);
}

// Each activity's letter by the order of its pair of events: "A" for the
// first pair, "B" for the next, ...
void name_activities() {
    PertTask &t = g_pertg_task;
    // Starts one before 'A' so that the first pre-increment gives 'A'. The pairs are taken by
    // start j and then end i > j, so on three events (1,2), (1,3) and (2,3) become A, B and C, and
    // a repeated pair gets the next letter for each copy.
    char letter = 'A' - 1;
    for (int j = 1; j <= t.vertex_count; ++j)
        for (int i = j + 1; i <= t.vertex_count; ++i)
            for (int k = 0; k < t.activity_count; ++k) {
                PertActivity &a = t.activities[k];
                if (a.start != j || a.end != i) continue;
                a.name[0] = ++letter;
                a.name[1] = '\0';
            }
}

}  // namespace

int prog_new_task() {
    PertTask &t = g_pertg_task;
    nd_show_work_screen(1, "Wprowadzanie zadania");
    g_help_context = GK_HELP_ELEMENT_COUNT;
    gk_prompt_box_keypad("Podaj liczbę zdarzeń (3-9)  "_mz);
    int16_t n = 0;
    // The count must lie in PERTG_MIN_NEW_EVENTS..PERTG_MAX_EVENTS and is one digit, so the field
    // ends as soon as the digit is typed.
    const int given = gk_edit_int(&n, g_prompt_field_y[0], g_prompt_field_x[0], PERTG_MIN_NEW_EVENTS, PERTG_MAX_EVENTS,
                                  {.width = 1, .end_when_full = true});
    gk_keypad_close();
    if (!given || n == 0) return 0;

    for (int i = 1; i <= n; ++i) {
        MZ_CALL(prompt, "Wskaż miejsce położenia zdarzenia nr %1d", i);
        if (!nd_place_vertex(i - 1)) return 0;
        // vertex_count grows with each placed event, so a cancel part-way leaves only the placed
        // events counted.
        t.vertex_count = static_cast<int16_t>(i);
    }

    // One activity per pair of events at most, capped by the table size: 5 events give 10.
    const int most = std::min(n * (n - 1) / 2, PERTG_MAX_ACTIVITIES);
    for (int k = 0;;) {
        // Result 2 gives up the whole entry; 1 means entry is over and the task is validated, and
        // a failed check keeps entering at the same k; 0 stores activity k and moves on.
        const int result = pertg_enter_activity(k);
        if (result == 2) return 0;
        if (result == 1) {
            if (prog_validate_task()) break;
            continue;
        }
        if (++k == most) {
            gk_error_box("Wprowadzono wszystkie możliwe czynności"_mz);
            break;
        }
    }

    g_help_context = GK_HELP_NONE;
    // After naming and sorting, each activity's label is placed in its final position and the
    // expected times are computed for the table.
    name_activities();
    pertg_sort_activities();
    for (int k = 0; k < t.activity_count; ++k) nd_place_label_auto(k);
    pertg_expected_times();
    nd_redraw_network();
    pertg_show_table();
    nd_clear_drawing_area(1);
    gk_show_prompt("");
    nd_redraw_network();
    return 1;
}

// Returns 0 once the activity and its times are stored, 2 if its times are given up, and otherwise
// the value from nd_pick_arc_ends unchanged.
int pertg_enter_activity(int k) {
    PertTask &t = g_pertg_task;
    int start = 0, end = 0;
    const int picked = nd_pick_arc_ends(g_nd_activity_entry, {.pointer_at_centre = false, .clears_prompt = false},
                                        k + 1, &start, &end);
    if (picked != ND_ARC_ENDS_CHOSEN) return picked;
    PertActivity &a = t.activities[k];
    // The count includes the new activity before its times are asked for.
    t.activity_count = static_cast<int16_t>(k + 1);
    a.start = static_cast<int16_t>(start);
    a.end = static_cast<int16_t>(end);
    // The new arc is drawn highlighted while its times are typed and then redrawn in the drawing
    // ink.
    nd_draw_arc(k, g_colours.highlight, PL_GR_SOLID, 1);
    if (!pertg_enter_activity_times(k)) return 2;
    // The markers first: the areas they put back hold the arc's ends
    // as they were before it was drawn.
    nd_remove_vertex_markers();
    nd_draw_arc(k, g_colours.drawing_ink, PL_GR_SOLID, 1);
    return 0;
}

// Returns 0 if editing is given up and 1 once optimistic <= most likely <= pessimistic holds.
int pertg_enter_activity_times(int i) {
    PertActivity &a = g_pertg_task.activities[i];
    const int w = g_char_width, h = g_char_height;
    // With a mouse the form stays left of the keypad panel; without one it uses the whole screen
    // width.
    const int area = g_mouse_present ? g_keypad_layout.panel_x : g_screen_width;
    pl_gr_fill_box(0, 0, area - 1, 4 * h - 1, g_colours.screen_back);
    const int x1 = (area - 51 * w) / 2;
    gk_draw_frame(
        Box{static_cast<int16_t>(x1), 0, static_cast<int16_t>(x1 + 51 * w - 1), static_cast<int16_t>(5 * h - 1)},
        g_colours.menu_text, g_colours.menu_back, 1);
    const char *labels[3] = {"Czasy                     optymistyczny", "trwania       najbardziej prawdopodobny",
                             "czynności                 pesymistyczny"_mz};
    float *values[3] = {&a.optimistic, &a.most_likely, &a.pessimistic};
    const int field_x = x1 + 43 * w;
    // Field 0 is drawn at y = 3h and field 2 at y = h, inside a frame from 0 to 5h - 1.
    auto row_y = [h](int field) { return (3 - field) * h; };
    auto show = [&](int field) {
        char text[GK_TEXT_BUFFER_SIZE];
        std::snprintf(text, sizeof text, "%5.1f", *values[field]);
        gk_draw_text(row_y(field), field_x, text, g_colours.select_text, g_colours.select_back);
    };
    for (int f = 0; f < 3; ++f) {
        gk_draw_text(row_y(f), x1 + 3 * w, labels[f], g_colours.menu_text, g_colours.menu_back);
        show(f);
    }
    if (g_mouse_present) gk_keypad_open(g_keypad_layout.panel_x, g_keypad_layout.panel_y);

    for (int field = 0;;) {
        g_help_context = GK_HELP_NUMBER_FIELD;
        const float before = *values[field];
        // Each time lies in 0..PERTG_MAX_TIME with width 5 and one decimal; Up ends the field only
        // below the first one.
        if (!gk_edit_real(values[field], row_y(field), field_x, 0.0f, PERTG_MAX_TIME,
                          {.width = 5, .decimals = 1, .up_ends = field > 0, .down_ends = true, .home_ends = true})) {
            gk_keypad_close();
            return 0;
        }
        // The task file and the tables keep a time with one decimal: a time
        // typed with more is refused, and its field keeps the time it had.
        if (pertg_round(*values[field], 5, 1) != *values[field]) {
            *values[field] = before;
            show(field);
            gk_error_box("Czas ma za dużo cyfr po przecinku (najwyżej 1)"_mz);
            continue;
        }
        show(field);
        // Field 0: End checks, Home stays, other keys go to 1. Field 1: End checks, Home or Up go
        // to 0, others go to 2. Field 2: Home goes to 0, Up to 1, others check.
        const int key = g_field_end_key;
        bool check = false;
        if (field == 0) {
            if (key == gk_key::END) check = true;
            else if (key != gk_key::HOME) field = 1;
        } else if (field == 1) {
            if (key == gk_key::END) check = true;
            else if (key == gk_key::HOME || key == gk_key::UP) field = 0;
            else field = 2;
        } else {
            if (key == gk_key::HOME) field = 0;
            else if (key == gk_key::UP) field = 1;
            else check = true;
        }
        if (!check) continue;
        // Times out of order, such as 3, 2, 5, beep and send editing back to the first field.
        if (a.optimistic <= a.most_likely && a.most_likely <= a.pessimistic) break;
        gk_beep_warning();
        field = 0;
    }
    gk_keypad_close();
    gk_show_prompt("");
    return 1;
}

void pertg_show_table() {
    const PertTask &t = g_pertg_task;
    const int w = g_char_width, h = g_char_height, m = t.activity_count;
    // The table is 80 characters wide, centred, and m + 6 rows high.
    const int x1 = (g_screen_width - 80 * w) / 2;
    gk_draw_frame(
        Box{static_cast<int16_t>(x1), 0, static_cast<int16_t>(x1 + 80 * w - 1), static_cast<int16_t>((m + 6) * h - 1)},
        g_colours.menu_text, g_colours.menu_back, 1);
    auto line = [&](int row, const char *text) {
        gk_draw_text(row * h, x1 + w, text, g_colours.menu_text, g_colours.menu_back);
    };
    // Headings use rows m + 4 to m + 2 and the rule row m + 1; activity i goes on row m - i, so
    // the first activity is on row m and the last on row 1.
    line(m + 4, " Czyn-   Zdarzenie        Czas realizacji czynności     Oczekiwany Wariancja "_mz);
    line(m + 3, " ność   począt- koń-   optymis- najbardziej    pesymis-  czas re-  czasu     "_mz);
    line(m + 2, "        kowe    cowe   tyczny   prawdopodobny  tyczny    alizacji  realizacji");
    char text[GK_TEXT_BUFFER_SIZE + 40];
    cm_rule_text(text, " ", 76, "");
    line(m + 1, text);
    for (int i = 0; i < m; ++i) {
        const PertActivity &a = t.activities[i];
        const PertArcResult &r = g_pertg_results[i];
        std::snprintf(text, sizeof text,
                      "   %s      %1d      %1d     %5.1f       %5.1f       %5.1f       %5.*f      %5.*f", a.name,
                      a.start, a.end, a.optimistic, a.most_likely, a.pessimistic, g_te_decimals, r.te,
                      g_variance_decimals, r.variance);
        line(m - i, text);
    }
    // Waits for one event; the callers then clear the area and redraw the network over the table.
    gk_wait_event();
}
