/*
 * Runs the student's shortest-path solve in the conversational, automatic and final modes of
 * g_solve_mode, deciding each step through the method functions of netg_method.h. pathg_solve
 * clears every label, makes vertex 1 permanent and then iterates. From the second iteration on,
 * pathg_choose_permanent fixes the next permanent vertex, and pathg_consider_edges walks the
 * proper edges of that vertex, each through pathg_ask_label with its distance and predecessor
 * questions. Afterwards pathg_ask_path traces every path back to vertex 1 before the result window
 * and the reports. All steps share g_path_vertices (indexed by vertex number), g_current_vertex
 * and the per-edge proper and considered flags.
 */
#include <cstdio>
#include <cstring>

#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "pathg.h"

// Index 0 is never a vertex. A label box whose x2 is zero counts as not yet drawn.
PathNode g_path_vertices[NETG_VERTEX_MAX + 1];
int16_t g_start_vertex = 1;
// The vertex whose edges the current iteration considers.
int16_t g_current_vertex = 1;
int16_t g_permanent_count = 0;
int16_t g_path_iteration = 0;
int16_t g_path_proper[NETG_EDGE_MAX];
int16_t g_path_considered[NETG_EDGE_MAX];

namespace {

// The typed distance gets four characters and is limited to 0 ... 9999.
constexpr int FIELD_DISTANCE = 4;
constexpr int DISTANCE_MAX = 9999;

int n() { return g_network_task.vertex_count; }
int edges() { return g_network_task.edge_count; }
// Callers pass one of the edge's ends as v. The other end comes back.
int far_end(int edge, int v) {
    const NetEdge &e = g_network_task.edges[edge];
    return e.from == v ? e.to : e.from;
}

// pathg_solve zeroes every box, so a vertex labelled for the first time has nothing to erase.
bool drawn(const Box &b) { return b.x2 != 0; }

void refused() { gk_error_box("Twój wybór nie jest poprawny"_mz); }
void wrong() { gk_error_box("Twoja odpowiedź nie jest poprawna"_mz); }

// A permanent vertex as it stays: vertex 1 as the start symbol, any other
// as a marked vertex.
void draw_permanent(int v) {
    if (v == 1) pathg_draw_start_vertex(0);
    else nd_draw_vertex_marker(v, 1, 0);
}

void draw_all_labels_normally() {
    for (int v = 1; v <= n(); ++v)
        if (g_path_vertices[v].state != 0) pathg_draw_vertex_labels(v, v, 0);
}

// The pointing hand at vertex v for one wait of the automatic mode.
int point_at_vertex(int v) {
    const Vertex &p = g_network_task.vertices[v - 1];
    gk_pointer_show(g_colours.pointer, p.x, p.y);
    gk_wait_event();
    gk_pointer_hide();
    if (g_last_key != gk_key::ESC) return 1;
    return gs_solve_mode_menu();
}

// Vertex numbers start at 1, so neither value can be mistaken for a vertex.
constexpr int GIVEN_UP = -1, NOT_ASKED = 0;

// Conversational mode: the vertex the student points at (help 201) until
// `accepts` takes it, any other refused; Enter beeps and Esc opens the
// solve-mode menu. The vertex; GIVEN_UP when the student gave up in the
// menu; NOT_ASKED once the mode is automatic or final.
template <class Accepts>
int pick_accepted_vertex(Accepts accepts) {
    for (;;) {
        // The mode is read again on each round because the solve-mode menu may have changed it.
        // The caller then acts for the automatic or final mode.
        if (g_solve_mode == GS_MODE_AUTOMATIC || g_solve_mode == GS_MODE_FINAL) return NOT_ASKED;
        g_help_context = GK_HELP_POINT_AT_VERTEX;
        const NetgPick pick = pathg_pick_vertex();
        if (pick.key == gk_key::ESC) {
            if (!gs_solve_mode_menu()) return GIVEN_UP;
            continue;
        }
        if (pick.key == gk_key::ENTER) {
            gk_beep_warning();
            continue;
        }
        if (accepts(pick.vertex)) return pick.vertex;
        refused();
    }
}

// The distance question of the label: o's new distance typed
// (conversational) or shown (automatic). 0 when the student gave up.
int ask_distance(int o) {
    char line1[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(line1, sizeof line1, "Podaj odległość wierzchołka %1d     ", o);
    const char *line2 = " od wierzchołka początkowego      "_mz;
    // pathg_ask_label has already applied the offer, so the answer is checked against the label
    // the vertex now holds, whether the offer improved it or not.
    const int expected = g_path_vertices[o].distance;
    if (g_solve_mode == GS_MODE_CONVERSATIONAL) gk_prompt_box2_keypad(line1, line2);
    else gk_prompt_box2(line1, line2);
    const int y = g_prompt_field_y[1], x = g_prompt_field_x[1];
    int result = 1;
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) break;
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            gk_show_int(expected, y, x, FIELD_DISTANCE, g_colours.select_text, g_colours.select_back);
            result = netg_auto_wait();
            break;
        }
        g_help_context = GK_HELP_NUMBER_ANSWER;
        int16_t value = 0;
        // The value restarts at 0 on each round, and the field closes by itself once four digits
        // are typed.
        gk_edit_int(&value, y, x, 0, DISTANCE_MAX, {.width = FIELD_DISTANCE, .end_when_full = true});
        // After Esc the loop reads the mode again, so a switch to automatic shows the answer and a
        // switch to final ends with 1.
        if (g_field_end_key == gk_key::ESC) {
            if (!gs_solve_mode_menu()) {
                result = 0;
                break;
            }
            continue;
        }
        if (value == expected) break;
        wrong();
    }
    // Reached on every exit, including a give-up, so the keypad and prompt never stay open.
    gk_keypad_close();
    gk_show_prompt("");
    return result;
}

// The predecessor question: pointed at (conversational) or shown by the
// hand (automatic). 0 when the student gave up.
int ask_predecessor(const PathOffer &offer, int c) {
    const int o = offer.far;
    gk_show_prompt("Wskaż wierzchołek poprzedzający"_mz);
    const int v = pick_accepted_vertex([&](int p) { return pathg_predecessor_ok(offer, c, p); });
    if (v == GIVEN_UP) return 0;
    if (v != NOT_ASKED) {
        // With an equal distance, either c or the old predecessor is accepted, and the one the
        // student points at becomes the label. Otherwise the predecessor set by pathg_offer stays.
        g_path_vertices[o].predecessor = static_cast<int16_t>(v);
        return 1;
    }
    if (g_solve_mode == GS_MODE_AUTOMATIC) return point_at_vertex(g_path_vertices[o].predecessor);
    return 1;
}

// Rows are placed by multiples of the character height h. For n = 5 the heading sits at 6h, the
// rule at 5h, and vertices 2 ... 5 at 4h down to h.
void draw_result(const Box &window) {
    const int w = g_char_width, h = g_char_height, count = n();
    auto text = [](int y, int x, const char *s) { gk_draw_text(y, x, s, g_colours.menu_text, g_colours.menu_back); };
    text((count + 1) * h, window.x1 + 7 * w, "Węzeł       Najkrótsza droga      Odległość"_mz);
    netg_draw_rule(count * h, window.x1 + 3 * w, 51);
    for (int v = 2; v <= count; ++v) {
        char line[GK_TEXT_BUFFER_SIZE];
        std::snprintf(line, sizeof line, "%1d         %-17s       %4d", v, g_path_vertices[v].path,
                      g_path_vertices[v].distance);
        text((count + 1 - v) * h, window.x1 + 9 * w, line);
    }
}

}  // namespace

int pathg_solve() {
    // Clears states, distances, paths and label boxes, so nothing of an earlier solve remains.
    for (PathNode &p : g_path_vertices) p = PathNode{};
    g_path_iteration = 0;
    nd_redraw_network();
    pathg_start();
    pathg_report_header();
    for (;;) {
        ++g_path_iteration;
        char message[GK_TEXT_BUFFER_SIZE];
        std::snprintf(message, sizeof message, " Iteracja %1d ", g_path_iteration);
        gk_show_message(message);
        // Iteration 1 works from vertex 1, which pathg_start made permanent. Every later iteration
        // first fixes the next permanent vertex.
        if (g_path_iteration > 1 && !pathg_choose_permanent()) return 0;
        if (!pathg_consider_edges()) return 0;
        // Each iteration makes one more vertex permanent; the checks keep out
        // graphs in which some vertex could never be reached.
        if (g_permanent_count >= n() || g_path_iteration >= n()) break;
        // The loop breaks before this call, so the last iteration, whose vertex has no proper edge
        // left, is not reported. With n = 4, iterations 1 ... 3 are reported.
        pathg_report_iteration();
    }
    if (g_solve_mode != GS_MODE_FINAL) {
        // pathg_choose_permanent left the last permanent vertex highlighted, so it is drawn
        // plainly here.
        nd_draw_vertex_marker(g_current_vertex, 1, 0);
        gk_show_message(" Najkrótsze drogi "_mz);
        // The mode is tested for each vertex, so a switch to final in the menu skips the remaining
        // paths.
        for (int v = 2; v <= n() && g_solve_mode != GS_MODE_FINAL; ++v)
            if (!pathg_ask_path(v)) return 0;
    }
    // The final mode drew nothing during the steps, so the finished network is drawn here: every
    // vertex permanent and every label plain.
    if (g_solve_mode == GS_MODE_FINAL) {
        pathg_draw_start_vertex(0);
        for (int v = 2; v <= n(); ++v) nd_draw_vertex_marker(v, 1, 0);
        pathg_draw_edges(0, edges() - 1, 0);
        draw_all_labels_normally();
    }
    // The paths are built only now, after every predecessor the student chose between equal
    // distances.
    pathg_build_paths();
    pathg_show_result();
    pathg_report_result();
    return 1;
}

// Vertex 1 starts permanent with distance 0 and no predecessor, and its symbol is drawn
// highlighted.
void pathg_start() {
    PathNode &start = g_path_vertices[1];
    start.state = 2;
    start.distance = 0;
    start.predecessor = 0;
    g_start_vertex = 1;
    g_current_vertex = 1;
    g_permanent_count = 1;
    pathg_draw_start_vertex(1);
    pathg_draw_vertex_labels(1, 1, 0);
}

// The box is filled first to erase the round vertex. The outline repeats its first corner to close
// the five-sided shape, which reaches from y - r to y + 2r.
void pathg_draw_start_vertex(int highlight) {
    const Vertex &v = g_network_task.vertices[0];
    const int r = g_vertex_radius, x = v.x, y = v.y;
    pl_gr_fill_box(x - r, y - r, x + r, y + 2 * r, g_colours.drawing_back);
    const PlGrPoint corners[6] = {{x - r, y - r}, {x - r, y + r}, {x, y + 2 * r},
                                  {x + r, y + r}, {x + r, y - r}, {x - r, y - r}};
    pl_gr_polygon(6, corners, g_colours.drawing_ink);
    pl_gr_flood_fill(x, y, highlight ? g_colours.marker2_fill : g_colours.marker_fill, g_colours.drawing_ink);
    pl_gr_char(x - g_char_width / 2, y - g_char_height / 2, '1',
               highlight ? g_colours.marker2_digit : g_colours.marker_digit);
}

void pathg_draw_edges(int first, int last, int highlight) {
    for (int i = first; i <= last; ++i) {
        nd_draw_arc(i, highlight ? g_colours.highlight : g_colours.drawing_ink, PL_GR_SOLID, 1);
        prog_draw_label(i, highlight);
    }
}

// A label reads "distance,predecessor", or "0,S" for vertex 1, and only the distance is
// highlighted. Over a range, unlabelled vertices are skipped, while a single vertex is drawn
// whatever its state.
void pathg_draw_vertex_labels(int first, int last, int highlight) {
    const int w = g_char_width, h = g_char_height, r = g_vertex_radius;
    for (int v = first; v <= last; ++v) {
        PathNode &p = g_path_vertices[v];
        if (first != last && p.state == 0) continue;
        char number[8], rest[8];
        if (v == 1) {
            std::snprintf(number, sizeof number, "0");
            std::snprintf(rest, sizeof rest, ",S");
        } else {
            std::snprintf(number, sizeof number, "%1d", p.distance);
            std::snprintf(rest, sizeof rest, ",%1d", p.predecessor);
        }
        const int len1 = static_cast<int>(std::strlen(number));
        const int len = len1 + static_cast<int>(std::strlen(rest));
        // The old box is erased first because the new text may be shorter, for example when 12
        // becomes 9.
        if (drawn(p.label_box))
            pl_gr_fill_box(p.label_box.x1, p.label_box.y1, p.label_box.x2, p.label_box.y2, g_colours.drawing_back);
        const Vertex &c = g_network_task.vertices[v - 1];
        // The box is len + 1 characters wide and centred on the vertex. With "12,3" and 8-pixel
        // characters, x1 = c.x - 20, the box is 40 pixels wide and the text starts at c.x - 16.
        // The box ends 2 pixels short of the vertex's radius.
        const int x1 = c.x - ((len + 1) * w) / 2, y1 = c.y - r - h - 6;
        p.label_box = Box{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                          static_cast<int16_t>(x1 + (len + 1) * w - 1), static_cast<int16_t>(y1 + h + 4)};
        pl_gr_fill_box(p.label_box.x1, p.label_box.y1, p.label_box.x2, p.label_box.y2, g_colours.drawing_back);
        pl_gr_box(p.label_box.x1, p.label_box.y1, p.label_box.x2, p.label_box.y2, g_colours.drawing_ink);
        const int tx = c.x - (len * w) / 2, ty = y1 + 2;
        if (highlight) gk_draw_text_at_point(ty, tx, number, g_colours.drawing_back, g_colours.drawing_ink);
        else gk_draw_text(ty, tx, number, g_colours.drawing_ink, g_colours.drawing_back);
        pl_gr_text(tx + len1 * w, ty, rest, g_colours.drawing_ink);
    }
}

int pathg_consider_edges() {
    const NetworkTask &t = g_network_task;
    const int c = g_current_vertex;
    for (int i = 0; i < t.edge_count; ++i) {
        // The proper flags are fixed at the start of the iteration, because labels given during it
        // cannot make a vertex permanent.
        g_path_proper[i] = static_cast<int16_t>(pathg_proper(t, g_path_vertices, c, i));
        g_path_considered[i] = 0;
    }
    // The final mode applies the offers silently in table order and makes each far vertex
    // temporary.
    if (g_solve_mode == GS_MODE_FINAL) {
        for (int i = 0; i < t.edge_count; ++i)
            if (g_path_proper[i]) {
                const PathOffer offer = pathg_offer(t, g_path_vertices, c, i);
                g_path_vertices[offer.far].state = 1;
            }
        return 1;
    }
    for (;;) {
        int e = -1;
        if (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_ARCS_CONSIDERED;
            e = prog_pick_arc("Wskaż rozpatrywaną krawędź"_mz);
            if (e < 0) {
                if (g_last_key == gk_key::ESC) {
                    if (!gs_solve_mode_menu()) return 0;
                    continue;
                }
                // A pick of no edge other than Esc ends the step only once every proper edge has
                // been considered.
                bool all = true;
                for (int i = 0; i < t.edge_count; ++i) all = all && (!g_path_proper[i] || g_path_considered[i]);
                if (all) break;
                gk_error_box("Nie rozpatrzono wszystkich właściwych krawędzi"_mz);
                continue;
            }
            // Only improper edges are refused. A considered edge may be picked again, and its new
            // offer through c cannot be strictly shorter than the one it already made.
            if (!g_path_proper[e]) {
                refused();
                continue;
            }
        } else {
            // The automatic mode takes the first proper edge not yet considered, in table order.
            for (int i = 0; i < t.edge_count && e < 0; ++i)
                if (g_path_proper[i] && !g_path_considered[i]) e = i;
            if (e < 0) break;
            if (g_solve_mode == GS_MODE_AUTOMATIC) {
                netg_show_edge_note("Wskaż rozpatrywaną krawędź"_mz, e);
                if (g_last_key == gk_key::ESC && !gs_solve_mode_menu()) return 0;
            }
        }
        if (g_solve_mode != GS_MODE_FINAL) {
            const int o = far_end(e, c);
            // The edge and the labels at both ends are highlighted. The far vertex's label is
            // highlighted only if it already has one.
            nd_draw_arc(e, g_colours.highlight, PL_GR_SOLID, 1);
            draw_all_labels_normally();
            pathg_draw_vertex_labels(c, c, 1);
            if (g_path_vertices[o].state != 0) pathg_draw_vertex_labels(o, o, 1);
            prog_draw_label(e, 1);
        }
        if (!pathg_ask_label(e)) return 0;
        g_path_considered[e] = 1;
    }
    gk_show_prompt("");
    if (g_solve_mode != GS_MODE_FINAL) {
        pathg_draw_edges(0, t.edge_count - 1, 0);
        draw_all_labels_normally();
    }
    return 1;
}

// The offer is applied before the questions so that ask_distance knows the expected distance. A
// vertex that was already temporary simply stays temporary.
int pathg_ask_label(int edge) {
    const int c = g_current_vertex;
    const PathOffer offer = pathg_offer(g_network_task, g_path_vertices, c, edge);
    const int o = offer.far;
    if (g_solve_mode != GS_MODE_FINAL) {
        if (!ask_distance(o)) return 0;
        if (!ask_predecessor(offer, c)) return 0;
        pathg_draw_vertex_labels(c, c, 0);
        pathg_draw_vertex_labels(o, o, 0);
        prog_draw_label(edge, 0);
        gk_show_prompt("");
    }
    g_path_vertices[o].state = 1;
    return 1;
}

// The automatic choice is the first temporary vertex with the smallest distance, and the student
// may pick any tied vertex. For example, with vertex 3 at 7, vertex 5 at 7 and vertex 4 at 9, the
// program takes 3 and the student may take 3 or 5.
int pathg_choose_permanent() {
    const int count = n();
    const int candidate = pathg_candidate(g_path_vertices, count);
    int chosen = candidate;
    if (g_solve_mode != GS_MODE_FINAL) {
        for (int v = 1; v <= count; ++v)
            if (g_path_vertices[v].state == 1) pathg_draw_vertex_labels(v, v, 1);
        gk_show_prompt("Wskaż wierzchołek cechowany na stałe"_mz);
        const int v = pick_accepted_vertex([&](int p) { return pathg_permanent_ok(g_path_vertices, count, p); });
        if (v == GIVEN_UP) return 0;
        if (v != NOT_ASKED)
            chosen = v;
        else if (g_solve_mode == GS_MODE_AUTOMATIC && !point_at_vertex(candidate))
            return 0;
        // The previous current vertex is redrawn as permanent, and the new one is marked
        // highlighted.
        draw_permanent(g_current_vertex);
        nd_draw_vertex_marker(chosen, 1, 1);
        draw_all_labels_normally();
        gk_show_prompt("");
    }
    if (chosen == 0) return 1;  // nothing temporary: a graph the checks keep out
    g_path_vertices[chosen].state = 2;
    g_current_vertex = static_cast<int16_t>(chosen);
    ++g_permanent_count;
    return 1;
}

NetgPick pathg_pick_vertex() { return netg_wait_pick(NETG_PICK_ENTER, pathg_label_at); }

// A click inside a labelled vertex's box picks that vertex. 0 means the point is on no label.
int pathg_label_at(int x, int y) {
    for (int v = 1; v <= n(); ++v) {
        const PathNode &p = g_path_vertices[v];
        const Box &b = p.label_box;
        if (p.state != 0 && drawn(b) && x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return v;
    }
    return 0;
}

NetgPick pathg_pick_path_step() { return netg_wait_pick(NETG_PICK_ENTER | NETG_PICK_LABELS, pathg_label_at); }

// Traces the path from v back to vertex 1 one predecessor at a time. At each step the student
// names the expected vertex, its label or the edge joining them. Enter is accepted only after
// vertex 1 has been reached.
int pathg_ask_path(int v) {
    char prompt[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(prompt, sizeof prompt, "Podaj najkrótszą drogę do wierzchołka %1d:%*s", v, 2 * (n() + 1), "");
    gk_prompt_box(prompt);
    // The path backwards as it is traced, in a field as wide as a path
    // through every vertex.
    char path[GK_TEXT_BUFFER_SIZE];
    size_t used = static_cast<size_t>(std::snprintf(path, sizeof path, "%1d", v));
    const auto show_path = [&] {
        char field[GK_TEXT_BUFFER_SIZE];
        // The field is 2n - 1 characters wide, enough for a path through every vertex: for n = 5,
        // "5-4-3-2-1" has 9 characters.
        std::snprintf(field, sizeof field, "%-*s", 2 * n() - 1, path);
        gk_draw_text(g_prompt_field_y[0], g_prompt_field_x[0], field, g_colours.select_text, g_colours.select_back);
    };
    show_path();
    int a = v;
    while (g_solve_mode != GS_MODE_FINAL) {
        const int expected = a == 1 ? 0 : g_path_vertices[a].predecessor;
        const int expected_edge = a == 1 ? -1 : nd_find_arc(a, expected);
        if (g_solve_mode == GS_MODE_CONVERSATIONAL) {
            g_help_context = GK_HELP_SHORTEST_PATH;
            const NetgPick pick = pathg_pick_path_step();
            if (pick.key == gk_key::ESC) {
                if (!gs_solve_mode_menu()) return 0;
                continue;
            }
            if (pick.key == gk_key::ENTER) {
                if (a != 1) {
                    wrong();
                    continue;
                }
            } else if ((pick.vertex != 0 && pick.vertex != expected) ||
                       (pick.edge >= 0 && pick.edge != expected_edge) || a == 1) {
                refused();
                continue;
            }
        }
        if (a == 1) {
            if (g_solve_mode == GS_MODE_AUTOMATIC && !netg_auto_wait()) return 0;
            break;
        }
        // Appends "-p" for the predecessor p. Once `used` has reached the buffer size, nothing
        // more is written.
        if (used < sizeof path) used += static_cast<size_t>(std::snprintf(path + used, sizeof path - used, "-%1d", expected));
        show_path();
        // Each traced edge stays highlighted until the whole network is redrawn plainly after the
        // path.
        pathg_draw_edges(expected_edge, expected_edge, 1);
        a = expected;
    }
    gk_show_prompt("");
    pathg_draw_edges(0, edges() - 1, 0);
    draw_all_labels_normally();
    return 1;
}

void pathg_build_paths() { pathg_build_paths(g_path_vertices, n()); }

// The top at (n + 3)h - 1 leaves room for the n - 1 vertex rows, the rule, the heading and the
// frame.
void pathg_show_result() { netg_result_window((n() + 3) * g_char_height - 1, draw_result); }

void pathg_report_header() {
    netg_report_header("                         Najkrótsze drogi w sieci"_mz, netg_report_lengths);
    if (g_main_stream) std::fputs("PRZEBIEG OBLICZEŃ\n\n\n"_mz, g_main_stream);
}

// The rows come after every proper edge of the iteration has been considered, so each row shows
// the far vertex's label as it stands at the end of the iteration, not the offer made by that
// edge.
void pathg_report_iteration() {
    FILE *out = g_main_stream;
    if (!out) return;
    const NetworkTask &t = g_network_task;
    const int c = g_current_vertex;
    std::fprintf(out, "Iteracja %2d\n\n", g_path_iteration);
    MZ_FPRINTF(out, "Wierzchołek cechowany na stałe: %2d\n\n", c);
    std::fputs("  Rozpatrywane    Odległość od wierzchołka     Wierzchołek\n"_mz, out);
    std::fputs("    krawędzie           początkowego          poprzedzający\n"_mz, out);
    cm_report_rule(out, "", 60, "\n");
    for (int i = 0; i < t.edge_count; ++i) {
        if (!g_path_proper[i]) continue;
        const int o = far_end(i, c);
        std::fprintf(out, "     %1d - %1d                %4d                      %1d\n", c, o,
                     g_path_vertices[o].distance, g_path_vertices[o].predecessor);
    }
    cm_report_rule(out, "", 60, "\n\n\n");
}

// Both streams get the same table of vertices 2 ... n with their paths and distances.
void pathg_report_result() {
    FILE *const streams[2] = {g_main_stream, g_short_stream};
    for (FILE *out : streams) {
        if (!out) continue;
        std::fputs("WYNIKI KOŃCOWE\n\n"_mz, out);
        std::fputs("  Węzeł     Najkrótsza droga     Odległość\n"_mz, out);
        cm_report_rule(out, "", 43, "-\n");
        for (int v = 2; v <= n(); ++v)
            std::fprintf(out, "    %1d       %-17s      %4d\n", v, g_path_vertices[v].path, g_path_vertices[v].distance);
        cm_report_rule(out, "", 43, "-\n\n\n");
    }
}
