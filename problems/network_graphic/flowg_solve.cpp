/*
 * Runs a maximum-flow solve by augmenting chains and checks each step the student takes.
 * flowg_solve resets the residuals, then loops: flowg_build_chain always runs the program's own
 * search into g_found_chain first, then, depending on the solve mode, lets the student point out a
 * chain, shows the found one, or takes it silently, leaving the result in g_current_chain.
 * flowg_ask_amount sets g_flow_amount from that chain, and flowg_update_capacities asks for and
 * stores the new residual pair of each edge on it. The screen helpers, the reports and the result
 * window all read the same globals, so each iteration must finish these steps in this order.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "flowg.h"
#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"

// One pair per edge of g_network_task, at the same index: residual is the spare capacity from the
// edge's from end to its to end, and reverse_residual is the spare capacity the other way. Both
// questions and reports follow this order.
FlowResidual g_flow_residuals[NETG_EDGE_MAX];
FlowgChain g_current_chain, g_found_chain;
int16_t g_flow_amount = 0;
int16_t g_max_flow = 0;
int16_t g_flow_iteration = 0;
FlowKeptChain g_kept_chains[FLOWG_KEPT_MAX];
// Counts the entries used in g_kept_chains; it never exceeds FLOWG_KEPT_MAX.
int16_t g_kept_chain_count = 0;

namespace {

// Field widths in digits for the amount and capacity answers.
constexpr int FIELD_AMOUNT = 3;
constexpr int FIELD_CAPACITY = 4;  // up to twice the largest capacity

// Vertices are numbered from 1, so the sink's number is the vertex count, while its record sits at
// index vertex_count - 1.
int sink() { return g_network_task.vertex_count; }
// length counts edges, so a chain of length k ends at vertex[k]; an empty chain is just the source
// at vertex[0].
int last_vertex() { return g_current_chain.vertex[g_current_chain.length]; }

// Edges can be walked either way. Callers only pass a v that is one of the edge's ends.
int other_end(const NetEdge &e, int v) { return e.from == v ? e.to : e.from; }

// The chain in the prompt's field: "1-3-5", the field as wide as a chain
// through every vertex.
int16_t g_chain_field_x = 0, g_chain_field_y = 0;

// Pads the chain text to 2*sink()-1 characters. With 5 vertices that is 9, the length of
// "1-2-3-4-5", so a shortened chain overwrites what a longer one left behind. chain_prompt must
// have set the field position first.
void show_chain_field() {
    char text[GK_TEXT_BUFFER_SIZE], field[GK_TEXT_BUFFER_SIZE];
    flowg_chain_text(g_current_chain, text, sizeof text);
    std::snprintf(field, sizeof field, "%-*s", 2 * sink() - 1, text);
    gk_draw_text(g_chain_field_y, g_chain_field_x, field, g_colours.select_text, g_colours.select_back);
}

// The prompt leaves 2*(sink()+1) blank characters after the text for the chain field, and the
// field's screen position is read back from prompt field 0.
void chain_prompt() {
    char prompt[GK_TEXT_BUFFER_SIZE];
    std::snprintf(prompt, sizeof prompt, "%s%*s", "Skonstruuj drogę od źródła do ujścia"_mz, 2 * (sink() + 1), "");
    gk_prompt_box(prompt);
    g_chain_field_x = g_prompt_field_x[0];
    g_chain_field_y = g_prompt_field_y[0];
}

void refused() { gk_error_box("Twój wybór nie jest poprawny"_mz); }

// The student's chain as far as it goes, taken back from the screen.
void take_back_chain() {
    flowg_show_candidates(0);
    flowg_show_chain_steps(0, g_current_chain.length - 1, 0, 0);
    g_current_chain.length = 0;
    show_chain_field();
}

// The chain the student builds, until it is accepted (1) or the mode
// changes (2); 0 when he gave up.
int build_by_student(int found) {
    g_current_chain = FlowgChain{};
    g_current_chain.vertex[0] = 1;
    show_chain_field();
    flowg_show_candidates(1);
    for (;;) {
        g_help_context = GK_HELP_AUGMENTING_PATH;
        const NetgPick pick = flowg_pick_vertex_or_edge();
        if (pick.key == gk_key::ESC) {
            // Leaving conversational mode hands control back with 2 so the caller can take the
            // chain back. Staying in it just resumes picking.
            if (!gs_solve_mode_menu()) return 0;
            if (g_solve_mode != GS_MODE_CONVERSATIONAL) return 2;
            continue;
        }
        if (pick.key == gk_key::ENTER) {
            if (last_vertex() == sink() || !found) return 1;
            gk_error_box("Istnieje jeszcze droga od źródła do ujścia"_mz);
            continue;
        }
        int target = pick.vertex;
        const int k = g_current_chain.length;
        // Backspace targets the previous vertex, which the step-back branch below treats as
        // undoing the last step.
        if (pick.key == gk_key::BACKSPACE) {
            if (k == 0) {
                gk_beep_warning();
                continue;
            }
            target = g_current_chain.vertex[k - 1];
        } else if (pick.edge >= 0) {
            const NetEdge &e = g_network_task.edges[pick.edge];
            if (e.from != last_vertex() && e.to != last_vertex()) {
                refused();
                continue;
            }
            target = other_end(e, last_vertex());
        }
        // Picking the previous vertex, whether by vertex, edge or Backspace, removes the last
        // step: it unhighlights that step, shortens the chain and redraws the candidates from the
        // new end.
        if (k > 0 && target == g_current_chain.vertex[k - 1]) {
            flowg_show_candidates(0);
            flowg_show_chain_steps(k - 1, k - 1, 0, 0);
            --g_current_chain.length;
            show_chain_field();
            flowg_show_candidates(1);
            continue;
        }
        // A chain that has reached the sink can only be stepped back or confirmed.
        if (last_vertex() == sink()) {
            gk_beep_warning();
            continue;
        }
        // Extends a copy, so a refused step leaves the chain and the screen unchanged.
        FlowgChain longer = g_current_chain;
        if (!flowg_extend_chain(g_network_task, g_flow_residuals, &longer, target)) {
            refused();
            continue;
        }
        flowg_show_candidates(0);
        g_current_chain = longer;
        flowg_show_chain_steps(k, k, 1, 1);
        show_chain_field();
        flowg_show_candidates(1);
    }
}

// Repeats the first corner to close the outline. The fill starts one pixel right of and below
// corners[0]; for both arrows that point lies inside the tail rectangle.
void draw_arrow(const PlGrPoint (&corners)[7]) {
    PlGrPoint closed[8];
    std::copy(std::begin(corners), std::end(corners), closed);
    closed[7] = corners[0];
    pl_gr_polygon(8, closed, g_colours.drawing_ink);
    pl_gr_flood_fill(corners[0].x + 1, corners[0].y + 1, g_colours.marker2_fill, g_colours.drawing_ink);
}

// Asks for a value in a field of the prompt box until it equals `expected`
// (conversational) or shows it (automatic). 0 when the student gave up;
// the mode may have changed meanwhile.
int ask_value(int field, int expected, int width, int max) {
    // The final mode asks nothing. The automatic mode shows the expected value and returns what
    // netg_auto_wait returns.
    for (;;) {
        if (g_solve_mode == GS_MODE_FINAL) return 1;
        const int y = g_prompt_field_y[field], x = g_prompt_field_x[field];
        if (g_solve_mode == GS_MODE_AUTOMATIC) {
            gk_show_int(expected, y, x, width, g_colours.select_text, g_colours.select_back);
            return netg_auto_wait();
        }
        g_help_context = GK_HELP_NUMBER_ANSWER;
        int16_t value = 0;
        gk_edit_int(&value, y, x, 0, max, {.width = width, .end_when_full = true});
        // After the mode menu the loop starts again, so a switch to automatic or final mode ends
        // the question at the checks above.
        if (g_field_end_key == gk_key::ESC) {
            if (!gs_solve_mode_menu()) return 0;
            continue;
        }
        // A wrong answer brings an error box and the same question again, until the answer matches
        // or the student gives up.
        if (value == expected) return 1;
        gk_error_box("Twoja odpowiedź nie jest poprawna"_mz);
    }
}

void two_column_line(FILE *out, int a, int b, int ab, int ba) {
    std::fprintf(out, "   %1d - %1d       %3d         %1d - %1d       %3d    \n", a, b, ab, b, a, ba);
}

void two_column_heading(FILE *out) { std::fputs("  Krawędź   Przepływ      Krawędź   Przepływ  \n"_mz, out); }

// Lists each edge's starting capacities: value1 from→to and value2 to→from.
void report_input(FILE *out) {
    const NetworkTask &t = g_network_task;
    two_column_heading(out);
    cm_report_rule(out, "", 45, "-\n");
    for (int i = 0; i < t.edge_count; ++i) {
        const NetEdge &e = t.edges[i];
        two_column_line(out, e.from, e.to, e.value1, e.value2);
    }
    cm_report_rule(out, "", 46, "\n\n\n");
}

// Positions are counted in character rows: the heading at row c+4, a rule at c+3, chain i at row
// c+2-i, a rule at 2 and the total at 1. With c = 3 the chains fall on rows 5, 4 and 3, inside the
// (c+6)-row window.
void draw_result(const Box &window) {
    const int w = g_char_width, h = g_char_height, c = g_kept_chain_count;
    const int x = window.x1 + 7 * w;
    auto text = [](int y, int x, const char *s) { gk_draw_text(y, x, s, g_colours.menu_text, g_colours.menu_back); };
    text((c + 4) * h, x, "Droga                    Wielkość przepływu"_mz);
    netg_draw_rule((c + 3) * h, window.x1 + 3 * w, 51);
    for (int i = 0; i < c; ++i) {
        char line[GK_TEXT_BUFFER_SIZE];
        const FlowKeptChain &k = g_kept_chains[i];
        // The precision keeps the read within the 19 characters before the end of the text array.
        std::snprintf(line, sizeof line, "%-17.*s                %3d", static_cast<int>(sizeof k.text) - 1, k.text,
                      k.amount);
        text((c + 2 - i) * h, x, line);
    }
    netg_draw_rule(2 * h, window.x1 + 3 * w, 51);
    char total[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(total, sizeof total, "Maksymalny przepływ      =      %4d", g_max_flow);
    text(h, x, total);
}

}  // namespace

// Returns 0 as soon as any step reports that the student gave up, so nothing after that step runs
// in that case.
int flowg_solve() {
    const NetworkTask &t = g_network_task;
    flowg_init_residuals(t, g_flow_residuals);
    nd_redraw_network();
    flowg_report_header();
    flowg_mark_source_sink();
    g_max_flow = 0;
    g_kept_chain_count = 0;
    g_flow_iteration = 0;
    for (;;) {
        ++g_flow_iteration;
        char message[GK_TEXT_BUFFER_SIZE];
        std::snprintf(message, sizeof message, " Iteracja %1d ", g_flow_iteration);
        gk_show_message(message);
        const int built = flowg_build_chain();
        if (built == 0) return 0;
        if (built == 1) break;
        if (!flowg_ask_amount()) return 0;
        // Only the first FLOWG_KEPT_MAX chains are listed; later ones still add to g_max_flow.
        if (g_kept_chain_count < FLOWG_KEPT_MAX) {
            FlowKeptChain &kept = g_kept_chains[g_kept_chain_count++];
            flowg_chain_text(g_current_chain, kept.text, sizeof kept.text);
            kept.amount = g_flow_amount;
        }
        flowg_report_iteration();
        if (!flowg_update_capacities()) return 0;
        flowg_report_update();
        g_max_flow = static_cast<int16_t>(g_max_flow + g_flow_amount);
    }
    // In the final mode no labels were drawn during the loop, so all edges are labelled here once,
    // with no highlight.
    if (g_solve_mode == GS_MODE_FINAL)
        for (int i = 0; i < t.edge_count; ++i) flowg_draw_edge_flow(i, t.edges[i].from, 0);
    flowg_show_result();
    flowg_report_result();
    return 1;
}

// The source arrow's tip touches the left of vertex 1 and points into it. The sink arrow starts
// right of the sink and points away from it.
void flowg_mark_source_sink() {
    const double R = g_vertex_radius, w = g_char_width, h = g_char_height;
    auto pt = [](double x, double y) { return PlGrPoint{static_cast<int>(x), static_cast<int>(y)}; };
    nd_draw_vertex_marker(1, 1, 1);
    nd_draw_vertex_marker(sink(), 1, 1);
    {
        // Vertex records are 0-based: vertex 1 is at index 0.
        const Vertex &v = g_network_task.vertices[0];
        const double x = v.x, y = v.y;
        const PlGrPoint source[7] = {pt(x - R - 3 * w - 2, y - h / 4),    pt(x - R - 3 * w - 2, y + h / 4),
                                     pt(x - R - 1.75 * w - 2, y + h / 4), pt(x - R - 1.75 * w - 2, y + h / 2),
                                     pt(x - R - 2, y),                    pt(x - R - 1.75 * w - 2, y - h / 2),
                                     pt(x - R - 1.75 * w - 2, y - h / 4)};
        draw_arrow(source);
    }
    {
        const Vertex &v = g_network_task.vertices[sink() - 1];
        const double x = v.x, y = v.y;
        const PlGrPoint target[7] = {pt(x + R + 2, y - h / 4),           pt(x + R + 2, y + h / 4),
                                     pt(x + R + 1.25 * w + 2, y + h / 4), pt(x + R + 1.25 * w + 2, y + h / 2),
                                     pt(x + R + 3 * w + 2, y),            pt(x + R + 1.25 * w + 2, y - h / 2),
                                     pt(x + R + 1.25 * w + 2, y - h / 4)};
        draw_arrow(target);
    }
}

NetgPick flowg_pick_vertex_or_edge() {
    return netg_wait_pick(NETG_PICK_ENTER | NETG_PICK_BACKSPACE | NETG_PICK_LABELS, nullptr);
}

// Writes the label "residual;reverse" and highlights the spare capacity that leaves vertex. With 7
// and 3 the label is "7;3" and len1 = 1: leaving from the from end marks "7" (start 0, length 1),
// otherwise it marks "3" (start 2, length 3-1-1 = 1).
void flowg_draw_edge_flow(int edge, int vertex, int highlight) {
    const FlowResidual &r = g_flow_residuals[edge];
    char first[8], text[16];
    std::snprintf(first, sizeof first, "%1d", r.residual);
    std::snprintf(text, sizeof text, "%s;%1d", first, r.reverse_residual);
    const int len1 = static_cast<int>(std::strlen(first));
    const bool leaves_from = g_network_task.edges[edge].from == vertex;
    const int mark = leaves_from ? 0 : len1 + 1;
    const int mark_length = !highlight ? 0 : leaves_from ? len1 : static_cast<int>(std::strlen(text)) - len1 - 1;
    netg_draw_label_text(edge, text, 0, mark, mark_length);
}

// Step j runs over edge[j] from vertex[j], so each label highlights the direction the chain
// travels.
void flowg_show_chain_steps(int first, int last, int highlight, int flow_highlight) {
    for (int j = first; j <= last; ++j) {
        const int e = g_current_chain.edge[j];
        nd_draw_arc(e, highlight ? g_colours.highlight : g_colours.drawing_ink, PL_GR_SOLID, 1);
        flowg_draw_edge_flow(e, g_current_chain.vertex[j], flow_highlight);
    }
}

// The candidates are the edges at the chain's end that lead to a vertex not yet on the chain.
void flowg_show_candidates(int highlight) {
    const NetworkTask &t = g_network_task;
    const int v = last_vertex();
    for (int i = 0; i < t.edge_count; ++i) {
        const NetEdge &e = t.edges[i];
        if ((e.from == v || e.to == v) && !flowg_on_chain(g_current_chain, other_end(e, v)))
            flowg_draw_edge_flow(i, v, highlight);
    }
}

// Returns 0 when the student gave up, 1 when no chain is left, and 2 when g_current_chain holds a
// chain to push. In conversational mode that chain is the student's own, which may differ from
// g_found_chain.
int flowg_build_chain() {
    const int found = flowg_find_chain(g_network_task, g_flow_residuals, &g_found_chain);
    if (g_solve_mode == GS_MODE_FINAL) {
        g_current_chain = g_found_chain;
        return found ? 2 : 1;
    }
    chain_prompt();
    int chain = found;
    if (g_solve_mode == GS_MODE_CONVERSATIONAL) {
        const int r = build_by_student(found);
        if (r == 0) return 0;
        if (r == 1) {
            flowg_show_candidates(0);
            // An accepted chain that stops short of the sink was accepted only because no chain
            // exists, so it counts as none.
            chain = last_vertex() == sink();
            if (!chain) flowg_show_chain_steps(0, g_current_chain.length - 1, 0, 0);
        } else {
            // A mode change during building falls through to the automatic or final branch below,
            // which uses the found chain.
            take_back_chain();
        }
    }
    if (g_solve_mode == GS_MODE_AUTOMATIC) {
        g_current_chain = g_found_chain;
        if (found) {
            flowg_show_chain_steps(0, g_current_chain.length - 1, 1, 1);
            show_chain_field();
        } else {
            gk_show_prompt("Nie ma już więcej dróg od źródła do ujścia"_mz);
        }
        if (!netg_auto_wait()) return 0;
        chain = found;
    } else if (g_solve_mode == GS_MODE_FINAL) {
        g_current_chain = g_found_chain;
        chain = found;
    }
    gk_show_prompt("");
    return chain ? 2 : 1;
}

// The amount comes from g_current_chain, so in conversational mode it is the student's chain's
// amount. A keypad is opened only in conversational mode, and the close that follows is done in
// every mode.
int flowg_ask_amount() {
    const FlowgChain &c = g_current_chain;
    g_flow_amount = static_cast<int16_t>(flowg_chain_amount(c));
    if (g_solve_mode == GS_MODE_FINAL) return 1;
    flowg_show_chain_steps(0, c.length - 1, 1, 1);
    const char *prompt = "Określ wielkość przepływu    "_mz;
    if (g_solve_mode == GS_MODE_AUTOMATIC) gk_prompt_box(prompt);
    else gk_prompt_box_keypad(prompt);
    const int answered = ask_value(0, g_flow_amount, FIELD_AMOUNT, NETG_VALUE_MAX);
    gk_keypad_close();
    if (!answered) return 0;
    gk_show_prompt("");
    flowg_show_chain_steps(0, c.length - 1, 0, 0);
    return 1;
}

// The labels show the old values while the student answers, because the new pair is stored only
// after both questions for that edge. The from→to capacity is asked first, then to→from.
int flowg_update_capacities() {
    const NetworkTask &t = g_network_task;
    const FlowgChain &c = g_current_chain;
    const int b = g_flow_amount;
    // A chain visits each vertex once: "1-2-3-4-5-6-7-8-9" at the most.
    char text[2 * NETG_VERTEX_MAX], line1[GK_TEXT_BUFFER_SIZE], line2[GK_TEXT_BUFFER_SIZE];
    flowg_chain_text(c, text, sizeof text);
    MZ_SNPRINTF(line1, sizeof line1, "(przepustowość drogi %s = %d)", text, b);
    for (int j = 0; j < c.length; ++j) {
        const int e = c.edge[j];
        int16_t residual = 0, reverse = 0;
        flowg_step_after(t, g_flow_residuals, c, j, b, &residual, &reverse);
        const bool shown = g_solve_mode != GS_MODE_FINAL;
        if (shown) {
            nd_draw_arc(e, g_colours.highlight, PL_GR_SOLID, 1);
            flowg_draw_edge_flow(e, c.vertex[j], 1);
            const int ends[2][2] = {{t.edges[e].from, t.edges[e].to}, {t.edges[e].to, t.edges[e].from}};
            const int expected[2] = {residual, reverse};
            // The mode is checked again before each question, so a switch to the final mode skips
            // the remaining questions while the computed values are still stored below.
            for (int k = 0; k < 2 && g_solve_mode != GS_MODE_FINAL; ++k) {
                MZ_SNPRINTF(line2, sizeof line2, "Określ nową przepustowość krawędzi %1d - %1d    ", ends[k][0],
                            ends[k][1]);
                if (g_solve_mode == GS_MODE_CONVERSATIONAL) {
                    gk_prompt_box2_keypad(line1, line2);
                } else {
                    gk_keypad_close();  // left open by a question answered before the mode changed
                    gk_prompt_box2(line1, line2);
                }
                if (!ask_value(1, expected[k], FIELD_CAPACITY, FLOWG_RESIDUAL_MAX)) {
                    gk_keypad_close();
                    return 0;
                }
            }
        }
        // The values are stored in every mode, answered or not.
        g_flow_residuals[e].residual = residual;
        g_flow_residuals[e].reverse_residual = reverse;
        if (shown) flowg_show_chain_steps(j, j, 0, 0);
    }
    gk_keypad_close();
    gk_show_prompt("");
    if (g_solve_mode != GS_MODE_FINAL) flowg_show_chain_steps(0, c.length - 1, 0, 0);
    return 1;
}

void flowg_show_result() { netg_result_window((g_kept_chain_count + 6) * g_char_height - 1, draw_result); }

void flowg_report_header() {
    netg_report_header("                        Maksymalny przepływ w sieci"_mz, report_input);
    if (g_main_stream) std::fputs("PRZEBIEG OBLICZEŃ\n\n\n"_mz, g_main_stream);
}

// Called before flowg_update_capacities, so the table shows the residuals as they were before this
// chain's push, and c.spare holds each step's spare capacity along the chain.
void flowg_report_iteration() {
    FILE *out = g_main_stream;
    if (!out) return;
    const NetworkTask &t = g_network_task;
    const FlowgChain &c = g_current_chain;
    std::fprintf(out, "Iteracja %2d\n\n", g_flow_iteration);
    std::fputs("  Krawędź   Przepływ  \n"_mz, out);
    cm_report_rule(out, "", 22, "\n");
    for (int j = 0; j < c.length; ++j)
        std::fprintf(out, "   %1d - %1d       %3d    \n", c.vertex[j], c.vertex[j + 1], c.spare[j]);
    cm_report_rule(out, "", 22, "\n\n");
    MZ_FPRINTF(out, "Wielkość wyznaczonego przepływu: %1d\n\n", g_flow_amount);
    std::fputs("Dotychczasowe przepustowości krawędzi\n\n"_mz, out);
    two_column_heading(out);
    cm_report_rule(out, "", 45, "-\n");
    for (int i = 0; i < t.edge_count; ++i)
        two_column_line(out, t.edges[i].from, t.edges[i].to, g_flow_residuals[i].residual,
                        g_flow_residuals[i].reverse_residual);
    cm_report_rule(out, "", 46, "\n\n");
}

// Lists only the chain's edges, after the update, giving the spare capacity from each end in
// travel order.
void flowg_report_update() {
    FILE *out = g_main_stream;
    if (!out) return;
    const NetworkTask &t = g_network_task;
    const FlowgChain &c = g_current_chain;
    std::fputs("Zmodyfikowane przepustowości krawędzi\n\n"_mz, out);
    two_column_heading(out);
    cm_report_rule(out, "", 46, "\n");
    for (int j = 0; j < c.length; ++j) {
        const NetEdge &e = t.edges[c.edge[j]];
        const FlowResidual &r = g_flow_residuals[c.edge[j]];
        const int a = c.vertex[j];
        two_column_line(out, a, c.vertex[j + 1], flowg_spare_from(e, r, a), flowg_spare_from(e, r, c.vertex[j + 1]));
    }
    cm_report_rule(out, "", 46, "\n\n\n");
}

// Writes the same results to the main and the short streams, skipping any that is null.
void flowg_report_result() {
    FILE *const streams[2] = {g_main_stream, g_short_stream};
    for (FILE *out : streams) {
        if (!out) continue;
        std::fputs("WYNIKI KOŃCOWE\n\n"_mz, out);
        std::fputs("    Droga                    Wielkość przepływu    \n"_mz, out);
        cm_report_rule(out, "", 50, "\n");
        for (int i = 0; i < g_kept_chain_count; ++i)
            std::fprintf(out, "    %-17s                %3d\n", g_kept_chains[i].text, g_kept_chains[i].amount);
        cm_report_rule(out, "", 51, "\n\n");
        MZ_FPRINTF(out, "Maksymalny przepływ: %1d\n\n\n", g_max_flow);
    }
}
