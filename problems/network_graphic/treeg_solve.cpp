/*
 * Runs Prim's method for the spanning tree as an interactive exercise. treeg_solve resets the
 * shared g_tree_* state, has a start vertex chosen, then repeats iterations of marking candidate
 * edges and joining one edge, and finally sums the tree length, shows the result window and writes
 * the reports. The step functions handle the solve modes the same way: final mode skips all
 * interaction, automatic mode shows the computed answer and waits, and otherwise the student picks
 * and a wrong pick is refused and asked again. The order matters: the start sets g_tree_in before
 * candidates are computed, joining reads the candidates of the same iteration, and the iteration
 * report reads the edge just joined.
 */
#include <cstdio>

#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "treeg.h"

int16_t g_tree_in[NETG_VERTEX_MAX + 1];
int16_t g_tree_member_edge[NETG_EDGE_MAX];
int16_t g_tree_candidate[NETG_EDGE_MAX];
int16_t g_tree_marked[NETG_EDGE_MAX];
// Stays 1 unless the student picks another start vertex.
int16_t g_tree_start = 1;
int16_t g_tree_vertex_count = 0;
int16_t g_tree_iteration = 0;
// -1 until the first edge is joined.
int16_t g_tree_last_edge = -1;
int16_t g_tree_length = 0;

namespace {

int n() { return g_network_task.vertex_count; }
int edges() { return g_network_task.edge_count; }

void refused() { gk_error_box("Twój wybór nie jest poprawny"_mz); }

// Paints over the arc in the background colour first, then draws it at width 2 in the tree colour.
void draw_tree_edge(int e) {
    nd_draw_arc(e, g_colours.drawing_back, PL_GR_SOLID, 1);
    nd_draw_arc(e, g_colours.tree_mark, PL_GR_SOLID, 2);
    prog_draw_label(e, 0);
}

// With highlight 1, candidates are drawn and labelled as highlighted; with 0 they return to plain
// ink.
void draw_candidates(int highlight) {
    for (int i = 0; i < edges(); ++i)
        if (g_tree_candidate[i]) {
            nd_draw_arc(i, highlight ? g_colours.highlight : g_colours.drawing_ink, PL_GR_SOLID, 1);
            prog_draw_label(i, highlight);
        }
}

// Rows are placed in character-height units: for n = 4, the header is at 7h, a rule at 6h, the
// three tree edges at 5h, 4h and 3h, a rule at 2h and the total at h. This fits the window height
// of (n + 5) * h - 1 set by treeg_show_result.
void draw_result(const Box &window) {
    const NetworkTask &t = g_network_task;
    const int w = g_char_width, h = g_char_height, count = n();
    auto text = [](int y, int x, const char *s) { gk_draw_text(y, x, s, g_colours.menu_text, g_colours.menu_back); };
    text((count + 3) * h, window.x1 + 9 * w, "Krawędź                 Długość połączenia"_mz);
    netg_draw_rule((count + 2) * h, window.x1 + 3 * w, 51);
    int row = 0;
    for (int i = 0; i < t.edge_count; ++i) {
        if (!g_tree_member_edge[i]) continue;
        char line[GK_TEXT_BUFFER_SIZE];
        std::snprintf(line, sizeof line, "%1d - %1d                          %4d", t.edges[i].from, t.edges[i].to,
                      t.edges[i].value1);
        text((count + 1 - row++) * h, window.x1 + 10 * w, line);
    }
    netg_draw_rule(2 * h, window.x1 + 3 * w, 51);
    char total[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(total, sizeof total, "Minimalne drzewo rozpinające:  %4d", g_tree_length);
    text(h, window.x1 + 10 * w, total);
}

}  // namespace

int treeg_solve() {
    const NetworkTask &t = g_network_task;
    // Every flag and counter is cleared, so a repeated solve starts from an empty tree.
    for (int16_t &f : g_tree_in) f = 0;
    for (int i = 0; i < NETG_EDGE_MAX; ++i) g_tree_member_edge[i] = g_tree_candidate[i] = g_tree_marked[i] = 0;
    g_tree_iteration = 0;
    g_tree_vertex_count = 0;
    g_tree_last_edge = -1;
    nd_redraw_network();
    // 0 means the student gave up in the solve-mode menu, and the whole solve ends without a
    // result.
    if (!treeg_choose_start()) return 0;
    treeg_report_header();
    for (;;) {
        // For n = 3: iteration 1 marks and joins (2 vertices), iteration 2 marks and joins (3
        // vertices), and iteration 3 only marks and then stops at the check below.
        ++g_tree_iteration;
        char message[GK_TEXT_BUFFER_SIZE];
        std::snprintf(message, sizeof message, " Iteracja %1d ", g_tree_iteration);
        gk_show_message(message);
        if (!treeg_mark_candidates()) return 0;
        // The tree grows by one vertex an iteration; the checks keep out
        // graphs with a part the growth could never reach.
        if (g_tree_vertex_count >= n() || g_tree_iteration >= n()) break;
        if (!treeg_join_edge()) return 0;
        treeg_report_iteration();
    }
    // In final mode none of the steps drew anything, so the finished tree is drawn here all at
    // once.
    if (g_solve_mode == GS_MODE_FINAL) {
        for (int v = 1; v <= n(); ++v) nd_draw_vertex_marker(v, 1, 0);
        for (int i = 0; i < t.edge_count; ++i) {
            if (g_tree_member_edge[i]) {
                draw_tree_edge(i);
            } else {
                nd_draw_arc(i, g_colours.drawing_ink, PL_GR_SOLID, 1);
                prog_draw_label(i, 0);
            }
        }
    }
    // The length is summed from the member flags, so it is computed after the loop and before
    // either result output.
    g_tree_length = 0;
    for (int i = 0; i < t.edge_count; ++i)
        if (g_tree_member_edge[i]) g_tree_length = static_cast<int16_t>(g_tree_length + t.edges[i].value1);
    treeg_show_result();
    treeg_report_result();
    return 1;
}

int treeg_choose_start() {
    gk_show_message(" Wierzchołek początkowy "_mz);
    gk_show_prompt("Wskaż wierzchołek początkowy"_mz);
    int start = 1;
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) break;
        // Automatic mode keeps start = 1 and only points at vertex 1, the first entry of vertices.
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            const Vertex &v = g_network_task.vertices[0];
            gk_pointer_show(g_colours.pointer, v.x, v.y);
            gk_wait_event();
            gk_pointer_hide();
            if (g_last_key == gk_key::ESC && !gs_solve_mode_menu()) return 0;
            break;
        }
        g_help_context = GK_HELP_POINT_AT_VERTEX;
        const int v = nd_pick_vertex();
        // A pick of 0 means no vertex was picked, which leads to the solve-mode menu.
        if (v != 0) {
            start = v;
            break;
        }
        if (!gs_solve_mode_menu()) return 0;
    }
    nd_draw_vertex_marker(start, 1, 0);
    gk_show_prompt("");
    g_tree_start = static_cast<int16_t>(start);
    // g_tree_in is indexed by vertex number, from 1 to n.
    g_tree_in[start] = 1;
    g_tree_vertex_count = 1;
    return 1;
}

int treeg_mark_candidates() {
    const NetworkTask &t = g_network_task;
    treeg_candidates(t, g_tree_in, g_tree_candidate);
    // Marks are cleared each iteration, while the candidates are recomputed from the current tree.
    for (int16_t &m : g_tree_marked) m = 0;
    // Once the tree is complete, automatic mode skips this step, but a student must still end it.
    const bool complete = g_tree_vertex_count >= n();
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL || (g_solve_mode == GS_MODE_AUTOMATIC && complete)) break;
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            draw_candidates(1);
            gk_show_prompt("Wskaż rozpatrywane krawędzie"_mz);
            if (!netg_auto_wait()) return 0;
            break;
        }
        g_help_context = GK_HELP_ARCS_CONSIDERED;
        const int e = prog_pick_arc("Wskaż rozpatrywane krawędzie"_mz);
        // A negative pick without ESC is the student ending the marking. It is accepted only when
        // every candidate is marked; with no candidates, the check passes at once.
        if (e < 0) {
            if (g_last_key == gk_key::ESC) {
                if (!gs_solve_mode_menu()) return 0;
                continue;
            }
            bool all = true;
            for (int i = 0; i < t.edge_count; ++i) all = all && (!g_tree_candidate[i] || g_tree_marked[i]);
            if (all) break;
            gk_error_box("Nie oznaczono wszystkich właściwych krawędzi"_mz);
            continue;
        }
        if (!g_tree_candidate[e]) {
            refused();
            continue;
        }
        nd_draw_arc(e, g_colours.highlight, PL_GR_SOLID, 1);
        prog_draw_label(e, 1);
        // Marking the same edge again changes nothing.
        g_tree_marked[e] = 1;
    }
    gk_show_prompt("");
    return 1;
}

int treeg_join_edge() {
    const NetworkTask &t = g_network_task;
    // The automatic choice is taken both in final and in automatic mode. A student's pick is
    // judged by treeg_join_ok.
    const int choice = treeg_auto_choice(t, g_tree_candidate);
    int joined = choice;
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) break;
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            netg_show_edge_note("Wskaż dołączaną krawędź"_mz, choice);
            if (g_last_key == gk_key::ESC && !gs_solve_mode_menu()) return 0;
            break;
        }
        g_help_context = GK_HELP_ARC_JOINED;
        const int e = prog_pick_arc("Wskaż dołączaną krawędź"_mz);
        if (e < 0) {
            if (g_last_key == gk_key::ESC && !gs_solve_mode_menu()) return 0;
            // ESC that returns from the menu retries silently; an empty pick without ESC beeps
            // first.
            if (g_last_key != gk_key::ESC) gk_beep_warning();
            continue;
        }
        if (treeg_join_ok(t, g_tree_candidate, e)) {
            joined = e;
            break;
        }
        refused();
    }
    if (joined < 0) return 1;  // no candidate: a graph the checks keep out
    const NetEdge &e = t.edges[joined];
    // The outside end is found before g_tree_in is updated below; afterwards both ends would read
    // as inside.
    const int outside = g_tree_in[e.from] ? e.to : e.from;
    if (g_solve_mode != GS_MODE_FINAL) {
        // Candidates go back to plain ink before the joined edge is drawn over them.
        draw_candidates(0);
        draw_tree_edge(joined);
        nd_draw_vertex_marker(outside, 1, 0);
    }
    g_tree_in[e.from] = g_tree_in[e.to] = 1;
    g_tree_member_edge[joined] = 1;
    g_tree_last_edge = static_cast<int16_t>(joined);
    ++g_tree_vertex_count;
    gk_show_prompt("");
    return 1;
}

void treeg_show_result() { netg_result_window((n() + 5) * g_char_height - 1, draw_result); }

void treeg_report_header() {
    netg_report_header("                       Minimalne drzewo rozpinające"_mz, netg_report_lengths);
    // The shared header is written first; the start vertex goes only to the main stream.
    if (!g_main_stream) return;
    std::fputs("PRZEBIEG OBLICZEŃ\n\n"_mz, g_main_stream);
    MZ_FPRINTF(g_main_stream, "Wierzchołek początkowy:  %1d\n\n\n", g_tree_start);
}

void treeg_report_iteration() {
    FILE *out = g_main_stream;
    if (!out) return;
    const NetworkTask &t = g_network_task;
    std::fprintf(out, "Iteracja %2d\n\n", g_tree_iteration);
    std::fputs("  Rozpatrywane krawędzie       Długość\n"_mz, out);
    cm_report_rule(out, "", 40, "\n");
    for (int i = 0; i < t.edge_count; ++i)
        if (g_tree_candidate[i])
            std::fprintf(out, "           %1d - %1d                 %3d\n", t.edges[i].from, t.edges[i].to,
                         t.edges[i].value1);
    cm_report_rule(out, "", 40, "\n\n");
    // This relies on treeg_join_edge having set g_tree_last_edge in the same iteration.
    const NetEdge &e = t.edges[g_tree_last_edge];
    MZ_FPRINTF(out, "Krawędź dołączana do tworzonego drzewa: %1d - %1d\n\n\n", e.from, e.to);
}

void treeg_report_result() {
    const NetworkTask &t = g_network_task;
    // The final results go to both report streams, and a stream that is null is skipped.
    FILE *const streams[2] = {g_main_stream, g_short_stream};
    for (FILE *out : streams) {
        if (!out) continue;
        std::fputs("WYNIKI KOŃCOWE\n\n"_mz, out);
        std::fputs("  Krawędź          Długość\n"_mz, out);
        cm_report_rule(out, "", 27, "-\n");
        for (int i = 0; i < t.edge_count; ++i)
            if (g_tree_member_edge[i])
                std::fprintf(out, "   %1d - %1d             %3d\n", t.edges[i].from, t.edges[i].to, t.edges[i].value1);
        cm_report_rule(out, "", 27, "-\n\n");
        MZ_FPRINTF(out, "Minimalne drzewo rozpinające: %1d\n\n\n", g_tree_length);
    }
}
