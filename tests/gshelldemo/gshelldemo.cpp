// A small graphic problem program over the graphic task shell, for the
// end-to-end tests: a network of 2 to 9 vertices and up to 15 directed arcs
// with a value each, drawn by pointing; its "solution" is the arc of the
// largest value, which the student points at in the conversational mode.
// It has every hook a graphic program has and reaches the drawing through
// g_network, as the real programs do.
//
// Task file ".Z99": "n m", then n lines "fx fy" (positions as fractions of
// the drawing area), then m lines "from to value label_pos".
#include <cstdio>
#include <cstring>

#include "graphicshell.h"
#include "platform.h"

namespace {

// Holds a whole task; g_work is the one drawn and edited, g_committed a saved copy that
// prog_copy_task exchanges with it by whole-struct assignment.
struct DemoTask {
    int16_t vertex_count;
    Vertex vertices[ND_MAX_VERTICES];
    int16_t arc_count;
    NetEdge arcs[ND_MAX_ARCS];
};

DemoTask g_work, g_committed;

// References, so w and h always read the current character size.
const int16_t &w = g_char_width;
const int16_t &h = g_char_height;

// The format takes a single int; it is reached through MZ_CALL with formats holding one %1d.
void prompt(const char *format, int n) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format, n);
    gk_show_prompt(text);
}

// A number typed into a keypad prompt; false on Esc.
bool ask_number(const char *text, int16_t *value, int width, int min, int max) {
    gk_prompt_box_keypad(text);
    g_help_context = GK_HELP_ELEMENT_COUNT;
    gk_edit_int(value, g_prompt_field_y[0], g_prompt_field_x[0], min, max, {.width = width});
    gk_keypad_close();
    gk_show_prompt("");
    // g_field_end_key is the key that ended the field, so only Esc counts as giving up; any other
    // end keeps the value in *value.
    return g_field_end_key != gk_key::ESC;
}

// Returns true once arc i is stored with a value and false on any give-up; the loop repeats only
// after an arc from the same start to the same end was refused.
bool enter_arc(int i) {
    for (;;) {
        MZ_CALL(prompt, "Wskaż początek łuku nr %1d", i + 1);
        g_help_context = GK_HELP_ARC_START;
        const int p = nd_pick_vertex();
        // 0 from nd_pick_vertex means no vertex was chosen, which ends the entry with false.
        if (!p) return false;
        nd_draw_vertex_marker(p, 1, 0);
        MZ_CALL(prompt, "Wskaż koniec łuku nr %1d", i + 1);
        int q;
        while ((q = nd_pick_vertex()) == p) pl_beep(4000, 60);
        // The marker goes before q is tested, so no path leaves it on the screen.
        nd_remove_vertex_marker(1);
        gk_show_prompt("");
        if (!q) return false;
        if (nd_find_arc(p, q) >= 0) {
            char text[GK_TEXT_BUFFER_SIZE];
            MZ_SNPRINTF(text, sizeof text, "Łuk łączący wierzchołki %1d i %1d już istnieje", p, q);
            gk_error_box(text);
            continue;
        }
        g_work.arcs[i] = NetEdge{static_cast<int16_t>(p), static_cast<int16_t>(q), 0, 0, 0.5f, {0, 0, 0, 0}};
        // The count is raised before nd_draw_arc, so through g_network's count pointer arc i
        // belongs to the network when it is drawn; after Esc at the value it stays raised, and
        // prog_new_task then returns 0.
        g_work.arc_count = static_cast<int16_t>(i + 1);
        nd_draw_arc(i, g_colours.highlight, 0, 1);
        // The arc is drawn highlighted while its value is asked, then redrawn in ink.
        if (!ask_number("Podaj wartość łuku (0-999)  "_mz, &g_work.arcs[i].value1, 3, 0, 999)) return false;
        nd_draw_arc(i, g_colours.drawing_ink, 0, 1);
        return true;
    }
}

// The strict > keeps the first arc of the largest value: values 5, 7, 7 give index 1. With no arcs
// it returns 0.
int best_arc() {
    int best = 0;
    for (int i = 1; i < g_work.arc_count; ++i)
        if (g_work.arcs[i].value1 > g_work.arcs[best].value1) best = i;
    return best;
}

// The student points at the arc of the largest value (conversational), or
// is shown it (automatic). false when the solve was given up.
bool find_best(int best) {
    // Final mode returns at once. In the conversational mode a wrong arc gives an error and
    // another try, and a pick that is neither an arc nor Esc also retries; Esc there, or Esc while
    // the answer is shown in any other mode, opens gs_solve_mode_menu, and false from it gives the
    // solve up.
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) return true;
        if (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_ACTIVITY_CONSIDERED;
            const int a = prog_pick_arc("Wskaż łuk o największej wartości"_mz);
            // Values are compared, not indices, so any arc tied with the best is accepted.
            if (a >= 0 && g_work.arcs[a].value1 == g_work.arcs[best].value1) return true;
            if (a >= 0) {
                gk_error_box("Twój wybór nie jest poprawny"_mz);
                continue;
            }
            if (g_last_key != gk_key::ESC) continue;
        } else {
            const Box &b = g_work.arcs[best].label_box;
            // The pointer goes to the centre of the label box that prog_draw_label stored; a box
            // from x 100 to 130 gives x = 115.
            gk_pointer_show(g_colours.pointer, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            gk_wait_event();
            gk_pointer_hide();
            if (g_last_key != gk_key::ESC) return true;
        }
        if (!gs_solve_mode_menu()) return false;
    }
}

// The full report goes to g_main_stream and a short one to g_short_stream; both end with the best
// arc's value and its ends.
void write_reports(int best) {
    FILE *full = g_main_stream, *brief = g_short_stream;
    MZ_FPRINTF(full, "PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE PEŁNE\n");
    MZ_FPRINTF(full, "┌─────┬────────┐\n");
    MZ_FPRINTF(full, "│ Łuk │ Wartość│\n");
    for (int i = 0; i < g_work.arc_count; ++i)
        MZ_FPRINTF(full, "│ %1d-%1d │ %6d │\n", g_work.arcs[i].from, g_work.arcs[i].to, g_work.arcs[i].value1);
    MZ_FPRINTF(full, "└─────┴────────┘\n");
    MZ_FPRINTF(full, "Wiersz dłuższy niż ekran: ");
    // Nine ten-character groups give a 90-character run after the label.
    for (int i = 0; i < 9; ++i) std::fprintf(full, "%d123456789", i);
    std::fprintf(full, "\n");
    const NetEdge &e = g_work.arcs[best];
    MZ_FPRINTF(full, "Największa wartość: %d (łuk %d-%d)\n", e.value1, e.from, e.to);
    MZ_FPRINTF(brief, "PRÓBA POWŁOKI GRAFICZNEJ - ZESTAWIENIE SKRÓCONE\n");
    MZ_FPRINTF(brief, "Największa wartość: %d (łuk %d-%d)\n", e.value1, e.from, e.to);
}

}  // namespace

ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z99",
    .title = "PRÓBA POWŁOKI GRAFICZNEJ"_mz,
    .arrow_heads = 1,
    .program_kind = CM_KIND_MAXFLOW,
    .task_file_max = 4096,
});
// g_network holds pointers into g_work, so it sees every change, including the whole-struct
// assignments in prog_clear_task and prog_copy_task, which keep the same storage.
NdNetwork g_network =
    nd_network(&g_work.vertex_count, g_work.vertices, &g_work.arc_count, g_work.arcs, &g_nd_texts_edges);

void prog_clear_task() {
    g_work = DemoTask{};
    // Each label_pos is then set to 0.5, which puts a label halfway between its arc's vertices in
    // prog_draw_label.
    for (NetEdge &e : g_work.arcs) e.label_pos = 0.5f;
    g_solve_mode = GS_MODE_CONVERSATIONAL;
}

// Asks for 2 to 9 vertices and places them, then 1 to 15 arcs, and only when all arcs exist places
// their labels and redraws. Any give-up returns 0 at once, leaving what was entered so far in
// g_work.
int prog_new_task() {
    nd_show_work_screen(1, "Wprowadzanie zadania");
    int16_t n = 0;
    if (!ask_number("Podaj liczbę wierzchołków (2-9)  "_mz, &n, 1, 2, 9)) return 0;
    for (int k = 0; k < n; ++k) {
        MZ_CALL(prompt, "Wskaż miejsce położenia wierzchołka nr %1d", k + 1);
        if (!nd_place_vertex(k)) return 0;
        // The count grows with each placed vertex, so the vertices already placed are part of
        // g_network for the next placement.
        g_work.vertex_count = static_cast<int16_t>(k + 1);
        gk_show_prompt("");
    }
    int16_t m = 0;
    if (!ask_number("Podaj liczbę łuków (1-15)  "_mz, &m, 2, 1, 15)) return 0;
    for (int i = 0; i < m; ++i)
        if (!enter_arc(i)) return 0;
    for (int i = 0; i < m; ++i) nd_place_label_auto(i);
    nd_redraw_network();
    return 1;
}

// Vertices are numbered from 1 in the arcs; each must be an end of some arc. With 3 vertices and
// the single arc 1-2, vertex 3 is reported and 0 returned.
int prog_validate_task() {
    for (int v = 1; v <= g_work.vertex_count; ++v) {
        bool joined = false;
        for (int i = 0; i < g_work.arc_count; ++i) joined |= g_work.arcs[i].from == v || g_work.arcs[i].to == v;
        if (!joined) {
            char text[GK_TEXT_BUFFER_SIZE];
            MZ_SNPRINTF(text, sizeof text, "Wierzchołek %1d nie jest połączony z innymi", v);
            gk_error_box(text);
            return 0;
        }
    }
    return 1;
}

void prog_copy_task(int direction) {
    // Direction 0 saves the working task; any other value brings the saved one back.
    if (direction == 0) g_committed = g_work;
    else g_work = g_committed;
}

// Each step runs only while ok holds, so reading stops at the first bad field. The counts are
// stored only after everything has been read, and the task must then also pass prog_validate_task;
// an arc line looks like "1 2 50 0.5".
int prog_read_task() {
    FILE *f = g_main_stream;
    int n = 0, m = 0;
    bool ok = std::fscanf(f, "%d %d", &n, &m) == 2 && n >= 2 && n <= ND_MAX_VERTICES && m >= 1 && m <= ND_MAX_ARCS;
    for (int k = 0; ok && k < n; ++k) {
        float fx, fy;
        ok = std::fscanf(f, "%f %f", &fx, &fy) == 2 && nd_vertex_from_fractions(fx, fy, &g_work.vertices[k]);
    }
    for (int i = 0; ok && i < m; ++i) {
        int from, to, value;
        float pos;
        ok = std::fscanf(f, "%d %d %d %f", &from, &to, &value, &pos) == 4 && from >= 1 && from <= n && to >= 1 &&
             to <= n && from != to && value >= 0 && value <= 999 && nd_label_pos_valid(pos);
        if (ok)
            g_work.arcs[i] = NetEdge{static_cast<int16_t>(from), static_cast<int16_t>(to), static_cast<int16_t>(value),
                                     0, pos, {0, 0, 0, 0}};
    }
    if (!ok) {
        gk_error_box("Błędne dane w pliku"_mz);
        return 0;
    }
    g_work.vertex_count = static_cast<int16_t>(n);
    g_work.arc_count = static_cast<int16_t>(m);
    if (!prog_validate_task()) return 0;
    // The task name takes at most 12 characters of g_text_buffer.
    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "%.12s", g_text_buffer);
    nd_show_work_screen(1, "Wczytanie zadania z pliku");
    nd_redraw_network();
    gk_wait_event();
    return 1;
}

// Writes the layout prog_read_task reads, with vertex positions turned back into fractions of the
// drawing area; 0 when the stream has an error.
int prog_write_task() {
    FILE *f = g_main_stream;
    std::fprintf(f, "%d %d\n", g_work.vertex_count, g_work.arc_count);
    for (int k = 0; k < g_work.vertex_count; ++k) {
        float fx, fy;
        nd_vertex_fractions(g_work.vertices[k], &fx, &fy);
        std::fprintf(f, "%f %f\n", static_cast<double>(fx), static_cast<double>(fy));
    }
    for (int i = 0; i < g_work.arc_count; ++i) {
        const NetEdge &e = g_work.arcs[i];
        std::fprintf(f, "%d %d %d %f\n", e.from, e.to, e.value1, static_cast<double>(e.label_pos));
    }
    return std::ferror(f) ? 0 : 1;
}

int prog_edit_task() {
    int last = 1;
    for (;;) {
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        // 0 from the menu ends editing with 0 and choice 3 with 1; a move that returns 0 also ends
        // with 0.
        const int choice = gk_popup_menu(0, "1. Przesunięcie wierzchołka|2. Przesunięcie opisu łuku|3. Koniec"_mz,
                                         last, "", 1, 1);
        if (choice == 0) return 0;
        last = choice;
        if (choice == 3) return 1;
        const int done = choice == 1 ? nd_move_vertex() : nd_move_arc_label();
        gk_show_prompt("");
        if (!done) return 0;
    }
}

// The order matters: the network is redrawn, the arc is found, and only then are the arc, its
// inverted label and markers at both ends drawn and the reports written.
int prog_solve() {
    nd_redraw_network();
    const int best = best_arc();
    if (!find_best(best)) return 0;
    const NetEdge &e = g_work.arcs[best];
    nd_draw_arc(best, g_colours.highlight, 0, 2);
    prog_draw_label(best, 1);
    nd_draw_vertex_marker(e.from, 1, 0);
    nd_draw_vertex_marker(e.to, 2, 1);
    write_reports(best);
    gk_show_message(" Znaleziono łuk o największej wartości "_mz);
    gk_wait_event();
    return 1;
}

// The label is centred at from + label_pos·(to − from); with ends (100, 50) and (200, 150) and
// label_pos 0.5 that is (150, 100). A nonzero flag swaps ink and back and drops the frame. The box
// is kept in label_box for find_best.
void prog_draw_label(int arc, int flag) {
    NetEdge &e = g_work.arcs[arc];
    // Vertex numbers in arcs start at 1, the array at 0.
    const Vertex &a = g_work.vertices[e.from - 1], &b = g_work.vertices[e.to - 1];
    const int lx = a.x + static_cast<int>(e.label_pos * static_cast<float>(b.x - a.x));
    const int ly = a.y + static_cast<int>(e.label_pos * static_cast<float>(b.y - a.y));
    // Eight bytes fit any int16_t value with its sign and terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%1d", e.value1);
    const int tw = w * static_cast<int>(std::strlen(text));
    const int px = lx - tw / 2;
    // With w = 8, h = 16 and the value 42, tw is 16 and the box runs from px − 3 to px + 18 and
    // from ly − 11 to ly + 10.
    e.label_box = Box{static_cast<int16_t>(px - 0.25 * w - 1), static_cast<int16_t>(ly - 0.625 * h - 1),
                      static_cast<int16_t>(px + tw + 0.25 * w), static_cast<int16_t>(ly + 0.625 * h)};
    const Box &l = e.label_box;
    const int back = flag ? g_colours.drawing_ink : g_colours.drawing_back;
    const int ink = flag ? g_colours.drawing_back : g_colours.drawing_ink;
    pl_gr_fill_box(l.x1, l.y1, l.x2, l.y2, back);
    if (!flag) pl_gr_box(l.x1, l.y1, l.x2, l.y2, ink);
    pl_gr_text(px, ly - h / 2, text, ink);
}

// Returns the arc index, or a negative value after Esc or Enter. A click on a label picks its arc
// at once; otherwise two vertices, clicked or typed, pick the arc from the first to the second,
// and any miss beeps and starts over. An empty text leaves the prompt alone.
int prog_pick_arc(const char *text) {
    if (text[0]) gk_show_prompt(text);
    gk_mouse_show(g_placement_centre_x, g_placement_centre_y,
                  Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)});
    int first = 0, chosen = -1;
    for (;;) {
        if (g_mouse_present) gk_wait_event();
        else gk_wait_key();
        if (g_last_key == gk_key::ESC || g_last_key == gk_key::ENTER) break;
        int v = 0;
        if (g_last_key == gk_key::NONE && g_mouse_event == 1) {
            if ((chosen = nd_arc_label_at(g_mouse_x, g_mouse_y)) >= 0) break;
            v = nd_vertex_at(g_mouse_x, g_mouse_y);
        } else if (g_last_key >= '1' && g_last_key < '1' + g_work.vertex_count) {
            v = g_last_key - '0';
        }
        if (v && !first) {
            first = v;
            continue;
        }
        if (v && (chosen = nd_find_arc(first, v)) >= 0) break;
        first = 0;
        pl_beep(4000, 60);
    }
    gk_mouse_hide(0, 0);
    if (text[0]) gk_show_prompt("");
    return chosen;
}

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    // pl_start_graphic runs before gs_main, which calls the prog_ hooks above.
    return gs_main(argc, argv);
}
