// The graph editor of the three programs: a new task drawn by pointing,
// the edge values, the edit menu and the data table.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "netg.h"

NetworkTask g_network_task;
NetworkTask g_network_committed;
// g_network holds pointers to the counts and arrays of g_network_task, so every nd_ drawing and
// picking call works on the working copy, not on the committed one.
NdNetwork g_network = nd_network(&g_network_task.vertex_count, g_network_task.vertices, &g_network_task.edge_count,
                                 g_network_task.edges, &g_nd_texts_edges);

namespace {

// The frame is 51 characters wide: the rule of 47 starts two characters in (x1 + 2 * w), which
// leaves two characters on each side.
constexpr int TABLE_WIDTH = 51;  // characters
constexpr int TABLE_RULE = 47;

const NdArcEntry EDGE_ENTRY = {
    .start_prompt = MZ_FORMAT("Wskaż wierzchołek początkowy krawędzi nr %1d", 0),
    .end_prompt = MZ_FORMAT("Wskaż wierzchołek końcowy krawędzi nr %1d", 0),
    .start_help = GK_HELP_ARC_START,
    .end_help = GK_HELP_CHOOSE_VERTEX,
    .reversed = {nullptr, nullptr},
    .joined = MZ_FORMAT("Krawędź łącząca wierzchołki %1d i %1d już istnieje", 0, 0),
};

}  // namespace

void prog_clear_task() {
    netg_clear(g_network_task);
    g_solve_mode = GS_MODE_CONVERSATIONAL;
}

void prog_copy_task(int direction) {
    // Direction 0 commits the working task; any other value puts the committed task back into the
    // working copy.
    if (direction == 0) g_network_committed = g_network_task;
    else g_network_task = g_network_committed;
}

int prog_validate_task() {
    char message[GK_TEXT_BUFFER_SIZE];
    // netg_check_task writes the fault text into message, and that text is shown only when the
    // check fails.
    if (netg_check_task(g_network_task, netg_kind(), message, sizeof message)) return 1;
    gk_error_box(message);
    return 0;
}

void netg_sort_edges() { netg_sort_edges(g_network_task); }

int prog_new_task() {
    NetworkTask &t = g_network_task;
    nd_show_work_screen(1, "Wprowadzanie zadania");
    g_help_context = GK_HELP_ELEMENT_COUNT;
    gk_prompt_box_keypad("Podaj liczbę wierzchołków (3-9)  "_mz);
    gk_edit_int(&t.vertex_count, g_prompt_field_y[0], g_prompt_field_x[0], NETG_VERTEX_MIN, NETG_VERTEX_MAX,
                {.width = 1, .end_when_full = true});
    gk_keypad_close();
    gk_show_prompt("");
    // Esc or a count of 0 ends the new task with 0 before any vertex is placed.
    if (g_field_end_key == gk_key::ESC || t.vertex_count == 0) return 0;

    // Vertex number k goes into slot k - 1, and failing to place any one vertex ends the whole new
    // task with 0.
    for (int k = 1; k <= t.vertex_count; ++k) {
        MZ_CALL(nd_show_prompt_number, "Wskaż miejsce położenia wierzchołka nr %1d", k);
        const int placed = nd_place_vertex(k - 1);
        gk_show_prompt("");
        if (!placed) return 0;
    }

    const int n = t.vertex_count;
    // most is the number of pairs in a complete graph, capped at NETG_EDGE_MAX; for example n = 5
    // gives 10 edges.
    const int most = std::min(n * (n - 1) / 2, NETG_EDGE_MAX);
    int i = 0;
    for (;;) {
        // r is 2 when the entry was abandoned, 1 when the student ended it and 0 for an edge
        // entered; i stays the same after a failed validation, so the next edge keeps its number.
        const int r = netg_enter_edge(i);
        if (r == 2) return 0;
        if (r == 1) {
            if (prog_validate_task()) break;
            continue;
        }
        // Reaching most ends the entry without prog_validate_task.
        if (++i >= most) {
            gk_error_box("Wprowadzono wszystkie możliwe krawędzie"_mz);
            break;
        }
    }

    // Edges are sorted before their labels are placed, so the label placement runs over the final
    // edge indices.
    netg_sort_edges();
    for (int e = 0; e < t.edge_count; ++e) nd_place_label_auto(e);
    nd_redraw_network();
    netg_show_table();
    // The table is drawn over the network, so the drawing area is cleared and the network drawn
    // again once gk_wait_event returns.
    nd_clear_drawing_area(1);
    gk_show_prompt("");
    nd_redraw_network();
    return 1;
}

int netg_enter_edge(int i) {
    NetworkTask &t = g_network_task;
    int first = 0, second = 0;
    // Any result other than ND_ARC_ENDS_CHOSEN goes back to the caller unchanged as the 1 (ended)
    // or 2 (abandoned) of netg_enter_edge.
    const int picked =
        nd_pick_arc_ends(EDGE_ENTRY, {.pointer_at_centre = false, .clears_prompt = true}, i + 1, &first, &second);
    if (picked != ND_ARC_ENDS_CHOSEN) return picked;
    // The smaller vertex becomes from; for example pointing at 5 and then 2 stores edge 2-5.
    // Values start at 0, the label sits halfway (0.5), and the zero label box counts as not yet
    // drawn.
    NetEdge &e = t.edges[t.edge_count++];
    e = NetEdge{static_cast<int16_t>(std::min(first, second)),
                static_cast<int16_t>(std::max(first, second)),
                0,
                0,
                0.5f,
                Box{0, 0, 0, 0}};
    const int index = t.edge_count - 1;
    // The edge stays highlighted while its values are asked and goes back to the drawing ink only
    // after they are entered.
    nd_draw_arc(index, g_colours.highlight, PL_GR_SOLID, 1);
    // Esc on the values returns 2 even though edge_count has already grown, and prog_new_task then
    // ends with 0.
    if (!netg_enter_edge_values(index)) return 2;
    nd_draw_arc(index, g_colours.drawing_ink, PL_GR_SOLID, 1);
    nd_remove_vertex_markers();
    return 0;
}

int netg_enter_edge_values(int i) {
    NetEdge &e = g_network_task.edges[i];
    g_help_context = GK_HELP_NUMBER_FIELD;
    if (netg_kind() != CM_KIND_MAXFLOW) {
        // The length and spanning-tree kinds ask one value, 0 to NETG_VALUE_MAX, in a field three
        // characters wide.
        gk_prompt_box_keypad("Podaj długość krawędzi    "_mz);
        gk_edit_int(&e.value1, g_prompt_field_y[0], g_prompt_field_x[0], 0, NETG_VALUE_MAX,
                    {.width = 3, .end_when_full = true});
    } else {
        // The first field is the capacity from `from` to `to`, as the
        // prompt says: an edge read from a file may run from the larger
        // vertex number to the smaller one.
        char line1[GK_TEXT_BUFFER_SIZE], line2[GK_TEXT_BUFFER_SIZE];
        MZ_SNPRINTF(line1, sizeof line1, "Podaj przepływ od %1d do %1d    ", e.from, e.to);
        MZ_SNPRINTF(line2, sizeof line2, "Podaj przepływ od %1d do %1d    ", e.to, e.from);
        gk_prompt_box2_keypad(line1, line2);
        // value1 is the capacity from `from` to `to` and value2 the capacity back; both use the
        // same range and width.
        gk_edit_int_pair(&e.value1, &e.value2, 0, NETG_VALUE_MAX, 3, GK_HELP_NUMBER_FIELD);
    }
    gk_keypad_close();
    gk_show_prompt("");
    return g_field_end_key == gk_key::ESC ? 0 : 1;
}

void netg_show_table() {
    const NetworkTask &t = g_network_task;
    const int w = g_char_width, h = g_char_height, m = t.edge_count;
    const int x1 = (g_screen_width - TABLE_WIDTH * w) / 2;
    // Rows count up from the bottom of the screen. With m = 3 the frame covers rows 0 to 6, the
    // heading is at row 5, the rule at row 4, and edges 0, 1 and 2 are at rows 3, 2 and 1.
    const Box box = {static_cast<int16_t>(x1), 0, static_cast<int16_t>(x1 + TABLE_WIDTH * w - 1),
                     static_cast<int16_t>((m + 4) * h - 1)};
    gk_draw_frame(box, g_colours.menu_text, g_colours.menu_back, 1);
    const bool flow = netg_kind() == CM_KIND_MAXFLOW;
    const int x = x1 + 2 * w;
    gk_draw_text((m + 2) * h, x,
                 flow ? "  Krawędź   Przepływ      Krawędź   Przepływ   "_mz
                      : "        Krawędź                 Długość        "_mz,
                 g_colours.menu_text, g_colours.menu_back);
    netg_draw_rule((m + 1) * h, x, TABLE_RULE);
    for (int i = 0; i < m; ++i) {
        const NetEdge &e = t.edges[i];
        char line[GK_TEXT_BUFFER_SIZE];
        // A flow row shows both directions of the edge: from-to with value1, then to-from with
        // value2.
        if (flow)
            std::snprintf(line, sizeof line, "  %1d - %1d        %3d         %1d - %1d         %3d   ", e.from, e.to,
                          e.value1, e.to, e.from, e.value2);
        else
            std::snprintf(line, sizeof line, "         %1d - %1d                    %3d          ", e.from, e.to,
                          e.value1);
        gk_draw_text((m - i) * h, x, line, g_colours.menu_text, g_colours.menu_back);
    }
    gk_wait_event();
}

int netg_change_edge_values() {
    g_help_context = GK_HELP_CHANGE_ARC;
    // prog_pick_arc returns the 0-based edge index, or -1 when the student gave up with Esc or
    // Enter.
    const int i = prog_pick_arc(netg_kind() == CM_KIND_MAXFLOW ? "Wskaż krawędź, dla której należy zmienić przepływ"_mz
                                                            : "Wskaż krawędź, której długość należy zmienić"_mz);
    if (i < 0) return 0;
    nd_draw_arc(i, g_colours.highlight, PL_GR_SOLID, 1);
    // The label is drawn inverted while its values are asked; an Esc returns 0 and leaves the edge
    // highlighted.
    prog_draw_label(i, 1);
    if (!netg_enter_edge_values(i)) return 0;
    nd_draw_arc(i, g_colours.drawing_ink, PL_GR_SOLID, 1);
    prog_draw_label(i, 0);
    return 1;
}

int prog_edit_task() {
    const char *items = netg_kind() == CM_KIND_MAXFLOW
                            ? "1. Przesunięcie wierzchołka|2. Zmiana położenia cechy krawędzi|3. Modyfikacja przepływu|"
                              "4. Wyświetlenie tabeli z danymi|5. Koniec modyfikacji zadania"_mz
                            : "1. Przesunięcie wierzchołka|2. Zmiana położenia cechy krawędzi|"
                              "3. Modyfikacja długości krawędzi|4. Wyświetlenie tabeli z danymi|"
                              "5. Koniec modyfikacji zadania"_mz;
    // last holds the previous choice, so the menu opens on it again.
    int last = 1;
    for (;;) {
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        const int choice = gk_popup_menu(0, items, last, "", 1, 1);
        if (choice != 0) last = choice;
        int done = 1;
        switch (choice) {
        // A menu left with Esc ends editing with 0, and choice 5 ends it with 1.
        case 0: return 0;
        case 1: done = nd_move_vertex(); break;
        case 2: done = nd_move_arc_label(); break;
        case 3: done = netg_change_edge_values(); break;
        case 4:
            netg_show_table();
            nd_clear_drawing_area(1);
            gk_show_prompt("");
            nd_redraw_network();
            break;
        default: return 1;
        }
        gk_show_prompt("");
        // Any action that returns 0 ends the whole edit with 0.
        if (!done) return 0;
    }
}
