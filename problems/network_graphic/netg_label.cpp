// The edge labels on the network, and the waits in which the student
// points at vertices and edges: picking an edge by its two vertices or its
// label, the note that points at an edge, and the shared pick of the solve
// dialogues.
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "netg.h"
#include "platform.h"

namespace {

Box display() {
    return Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)};
}

// A label box with x2 == 0 counts as never drawn; netg_clear and a new edge both leave the box all
// zero.
bool drawn(const Box &b) { return b.x2 != 0; }

// The vertex a digit key names, 0 for none.
int digit_vertex(int key) {
    const int n = g_network_task.vertex_count;
    // Only digits up to the vertex count name a vertex; for example with 5 vertices the keys 1 to
    // 5 map to 1 to 5, and 6 to 9 map to 0.
    return key >= '1' && key <= '0' + n ? key - '0' : 0;
}

}  // namespace


CmProgramKind netg_kind() { return g_config.program_kind; }

void netg_draw_label_text(int i, const char *text, int highlight, int mark, int mark_length) {
    NetEdge &e = g_network_task.edges[i];
    const Vertex &a = g_network_task.vertices[e.from - 1];
    const Vertex &b = g_network_task.vertices[e.to - 1];
    const int w = g_char_width, h = g_char_height;
    const int len = static_cast<int>(std::strlen(text));
    const double p = e.label_pos;
    // The label centre lies at fraction label_pos along the edge from `from` to `to`; for example
    // a.x = 100, b.x = 300 and p = 0.25 give px = 150.
    const int px = a.x + static_cast<int>((b.x - a.x) * p);
    const int py = a.y + static_cast<int>((b.y - a.y) * p);
    // The text is centred on px: three characters of width 8 give xs = px - 12.
    const int xs = px - (w * len) / 2;
    // The box reaches a quarter character to the left and 0.625 of a character height above and
    // below the centre, so the framed text has a small margin.
    const Box box = {static_cast<int16_t>(xs - w / 4.0 - 1), static_cast<int16_t>(py - 0.625 * h - 1),
                     static_cast<int16_t>(xs + (len + 0.25) * w), static_cast<int16_t>(py + 0.625 * h)};
    const Box &area = g_drawing_area;
    // Clipping keeps a label near the edge of the drawing area from drawing over the menus and
    // prompts outside it.
    pl_gr_set_clip(area.x1, area.y1, area.x2, area.y2);
    // A label whose text changed length leaves no rim of the old one.
    if (drawn(e.label_box)) {
        const Box &old = e.label_box;
        pl_gr_fill_box(old.x1, old.y1, old.x2, old.y2, g_colours.drawing_back);
    }
    e.label_box = box;
    // highlight swaps the ink and background colours for the whole label.
    const int ink = highlight ? g_colours.drawing_back : g_colours.drawing_ink;
    const int back = highlight ? g_colours.drawing_ink : g_colours.drawing_back;
    pl_gr_fill_box(box.x1, box.y1, box.x2, box.y2, back);
    pl_gr_box(box.x1, box.y1, box.x2, box.y2, g_colours.drawing_ink);
    const int ty = py - h / 2;
    pl_gr_text(xs, ty, text, ink);
    // The marked part is drawn again with the colours swapped, and a mark that does not fit inside
    // the text is ignored; for example "3;5" with mark 2 and length 1 inverts only "5".
    if (mark_length > 0 && mark >= 0 && mark + mark_length <= len) {
        char part[GK_TEXT_BUFFER_SIZE];
        std::snprintf(part, sizeof part, "%.*s", mark_length, text + mark);
        gk_draw_text(ty, xs + mark * w, part, back, ink);
    }
    pl_gr_reset_clip();
}

void prog_draw_label(int arc, int flag) {
    const NetEdge &e = g_network_task.edges[arc];
    char text[16];
    // A maximum-flow label reads "value1;value2", for example "4;0"; the other kinds show value1
    // alone.
    if (netg_kind() == CM_KIND_MAXFLOW) std::snprintf(text, sizeof text, "%1d;%1d", e.value1, e.value2);
    else std::snprintf(text, sizeof text, "%1d", e.value1);
    netg_draw_label_text(arc, text, flag, 0, 0);
}

NetgPick netg_wait_pick(int flags, int (*vertex_label_at)(int x, int y)) {
    NetgPick pick{0, -1, 0};
    // The mouse cursor may move over the whole screen while the wait lasts.
    if (g_mouse_present) gk_mouse_show(g_mouse_x, g_mouse_y, display());
    for (;;) {
        if (g_mouse_present) gk_wait_event();
        else gk_wait_key();
        const int key = g_last_key;
        // Esc always ends the wait, while Enter and Backspace end it only when their flag is
        // given; the key that did so is returned in pick.key.
        if (key == gk_key::ESC || (key == gk_key::ENTER && (flags & NETG_PICK_ENTER)) ||
            (key == gk_key::BACKSPACE && (flags & NETG_PICK_BACKSPACE))) {
            pick.key = key;
            break;
        }
        // A digit naming a vertex wins over any mouse handling.
        if ((pick.vertex = digit_vertex(key)) != 0) break;
        // No key and no mouse event means nothing happened, so the wait goes on without a beep.
        if (key == gk_key::NONE && g_mouse_event == 0) continue;  // nothing arrived
        // On a click, a label (if labels are allowed) is tried first, then a vertex, then
        // vertex_label_at; a click that finds none of these beeps.
        if (key == gk_key::NONE && g_mouse_event == 1) {
            const int x = g_mouse_x, y = g_mouse_y;
            if ((flags & NETG_PICK_LABELS) && (pick.edge = nd_arc_label_at(x, y)) >= 0) break;
            if ((pick.vertex = nd_vertex_at(x, y)) != 0) break;
            if (vertex_label_at && (pick.vertex = vertex_label_at(x, y)) != 0) break;
        }
        gk_beep_warning();
    }
    if (g_mouse_present) gk_mouse_hide(0, 0);
    return pick;
}

void netg_pair_box(const char *prompt, int *x0, int *x1, int *y) {
    const int w = g_char_width, h = g_char_height;
    const int len = static_cast<int>(std::strlen(prompt));
    // The box is the prompt plus 12 characters wide and centred. The prompt starts 3 characters
    // in, the two fields sit at prompt + 4 and prompt + 8, and the "-" sits between them at prompt
    // + 6.
    const int width = (len + 12) * w, left = (g_screen_width - width) / 2;
    const Box box = {static_cast<int16_t>(left), 0, static_cast<int16_t>(left + width - 1),
                     static_cast<int16_t>(3 * h - 1)};
    pl_gr_fill_box(box.x1, box.y1, box.x2, box.y2, g_colours.menu_back);
    gk_draw_text(h, left + 3 * w, prompt, g_colours.menu_text, g_colours.menu_back);
    *x0 = left + (len + 4) * w;
    *x1 = left + (len + 8) * w;
    *y = h;
    gk_draw_text(h, left + (len + 6) * w, "-", g_colours.menu_text, g_colours.menu_back);
    gk_draw_char_cell(' ', *x0, h, g_colours.select_text, g_colours.select_back);
    gk_draw_char_cell(' ', *x1, h, g_colours.select_text, g_colours.select_back);
    // The inner frame lies half a character inside the filled box.
    pl_gr_box(box.x1 + w / 2, box.y1 + h / 2, box.x2 - w / 2, box.y2 - h / 2, g_colours.menu_text);
}

int prog_pick_arc(const char *prompt) {
    for (;;) {
        gk_show_prompt("");
        int x0 = 0, x1 = 0, y = 0;
        // With a null or empty prompt no box is drawn, and the picking works the same.
        const bool box = prompt && prompt[0];
        if (box) netg_pair_box(prompt, &x0, &x1, &y);
        const NetgPick first = netg_wait_pick(NETG_PICK_ENTER | NETG_PICK_LABELS, nullptr);
        // Esc or Enter at the first vertex ends the picking with -1.
        if (first.key) break;
        if (first.edge >= 0) {
            gk_show_prompt("");
            return first.edge;
        }
        // The first vertex's digit is shown in the left field before the second vertex is asked.
        if (box) gk_draw_char_cell('0' + first.vertex, x0, y, g_colours.select_text, g_colours.select_back);
        NetgPick second;
        do {
            second = netg_wait_pick(NETG_PICK_ENTER, nullptr);
            // Naming the first vertex again beeps, and the wait is repeated until another vertex
            // or a key comes.
            if (second.vertex == first.vertex) gk_beep_warning();
        } while (second.vertex == first.vertex);
        if (second.key) break;
        if (box) gk_draw_char_cell('0' + second.vertex, x1, y, g_colours.select_text, g_colours.select_back);
        // When no edge joins the two vertices, an error box is shown and the loop starts again
        // with an empty pair box.
        const int edge = nd_find_arc(first.vertex, second.vertex);
        if (edge >= 0) {
            gk_show_prompt("");
            return edge;
        }
        char text[GK_TEXT_BUFFER_SIZE];
        MZ_SNPRINTF(text, sizeof text, "Nie ma krawędzi łączącej wierzchołki %1hd i %1hd",
                    static_cast<short>(first.vertex), static_cast<short>(second.vertex));
        gk_error_box(text);
    }
    gk_show_prompt("");
    return -1;
}

void netg_show_edge_note(const char *text, int i) {
    gk_show_prompt("");
    const NetEdge &e = g_network_task.edges[i];
    int x0 = 0, x1 = 0, y = 0;
    netg_pair_box(text, &x0, &x1, &y);
    gk_draw_char_cell('0' + e.from, x0, y, g_colours.select_text, g_colours.select_back);
    gk_draw_char_cell('0' + e.to, x1, y, g_colours.select_text, g_colours.select_back);
    const Box &b = e.label_box;
    // The pointing hand goes to the centre of the stored label box, so the label must already have
    // been drawn.
    gk_pointer_show(g_colours.pointer, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    gk_wait_event();
    gk_pointer_hide();
}
