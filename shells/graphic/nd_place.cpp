/*
 * Implements the pointing operations on the drawn network: picking vertices by click or digit key,
 * entering an arc by its two ends, placing and moving vertices, and placing labels automatically
 * or by pointing. The per-program wording comes from the NdTexts tables here, through
 * g_network.texts, and from g_nd_activity_entry. Each placement of a vertex goes through
 * point_place and nd_place_allowed, which keep centres inside g_placement_box and apart from one
 * another. Label positions are stored as fractions along the arc by fraction_along, and each
 * completed move ends with nd_redraw_network so the erased parts are repainted.
 */
#include <algorithm>
#include <cstdio>

#include "graphics.h"
#include "graphicshell.h"
#include "platform.h"

const NdTexts g_nd_texts_events = {
    "Wskaż zdarzenie, które ma być przesunięte"_mz,
    MZ_FORMAT("Wskaż nowe miejsce położenia zdarzenia nr %1d", 0),
    "Wskaż czynność, której opis ma być przesunięty"_mz,
    GK_HELP_CHOOSE_ACTIVITY,
    "Wskaż miejsce w którym należy umieścić opis czynności"_mz,
};
const NdTexts g_nd_texts_edges = {
    "Wskaż wierzchołek, który ma być przesunięty"_mz,
    MZ_FORMAT("Wskaż nowe miejsce położenia wierzchołka nr %1d", 0),
    "Wskaż krawędź, której cecha ma być przesunięta"_mz,
    GK_HELP_CHANGE_ARC,
    "Wskaż miejsce w którym należy umieścić cechę krawędzi"_mz,
};
// With choose_vertex null, nd_move_vertex returns 0 at once.
const NdTexts g_nd_texts_decisions = {
    nullptr,
    nullptr,
    "Wskaż decyzję, której opis ma być przesunięty"_mz,
    GK_HELP_CHOOSE_DECISION,
    "Wskaż miejsce w którym należy umieścić opis decyzji"_mz,
};

// Both refusals are set. A start numbered above its end is refused (start 3 with end 2, for
// example), and so is a pair already joined in either direction, because nd_find_arc ignores
// direction.
const NdArcEntry g_nd_activity_entry = {
    .start_prompt = MZ_FORMAT("Wskaż zdarzenie początkowe czynności nr %1d", 0),
    .end_prompt = MZ_FORMAT("Wskaż zdarzenie końcowe czynności nr %1d", 0),
    .start_help = GK_HELP_ACTIVITY_START,
    .end_help = GK_HELP_ACTIVITY_END,
    .reversed = {"Numer zdarzenia początkowego nie może być większy"_mz,
                 "          od numeru zdarzenia końcowego          "_mz},
    .joined = MZ_FORMAT("Czynność łącząca zdarzenia %1d i %1d już istnieje", 0, 0),
};

namespace {

constexpr unsigned BEEP_PLACE_1 = 3500, BEEP_PLACE_2 = 2000;
// The fractions are tried in this order: the midpoint, then tenths toward the start vertex, then
// tenths toward the end. 0 and 1 are left out, since they would put the label on a vertex centre.
constexpr double LABEL_FRACTIONS[] = {0.5, 0.4, 0.3, 0.2, 0.1, 0.6, 0.7, 0.8, 0.9};

Box display() {
    return Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)};
}

bool inside(const Box &b, int x, int y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

// The vertex number a digit key names, 0 when it names none.
int digit_vertex(int key) {
    const int n = nd_vertex_count();
    // With 5 vertices, keys '1' to '5' give 1 to 5, while '0', '6' and any non-digit give 0.
    return key >= '1' && key < '1' + n ? key - '0' : 0;
}

// Where along arc `arc` (from its start vertex) the point lies, as a
// fraction; false for an arc between two vertices at one place.
bool fraction_along(int arc, double px, double py, float *pos) {
    const Vertex &a = nd_vertex(nd_arc_start(arc) - 1);
    const Vertex &b = nd_vertex(nd_arc_end(arc) - 1);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return false;
    *pos = static_cast<float>(((px - a.x) * dx + (py - a.y) * dy) / dd);
    return true;
}

// Points until the student gives a place that nd_place_allowed takes (with
// the two-tone beep for any other); false on Esc. The mouse is hidden
// afterwards.
bool point_place(int count, int except, int *x, int *y) {
    g_help_context = GK_HELP_POINT_AT_DRAWING;
    for (;;) {
        // The pointer goes back to the placement centre before every attempt, including after a
        // refused place.
        g_mouse_x = g_placement_centre_x;
        g_mouse_y = g_placement_centre_y;
        gk_wait_point();
        if (g_last_key == gk_key::ESC) {
            gk_mouse_hide(0, 0);
            return false;
        }
        if (nd_place_allowed(g_mouse_x, g_mouse_y, count, except)) break;
        // A refused place sounds two tones in a row.
        gk_beep(BEEP_PLACE_1);
        gk_beep(BEEP_PLACE_2);
    }
    gk_mouse_hide(0, 0);
    *x = g_mouse_x;
    *y = g_mouse_y;
    return true;
}

// Arc j need not keep clear of a label on arc i when it joins the same two
// vertices, or when it lies wholly at or beyond one end of arc i in x or
// in y.
bool out_of_the_way(int i, int j) {
    const int p = nd_arc_start(i), q = nd_arc_end(i);
    const int r = nd_arc_start(j), s = nd_arc_end(j);
    // Arcs that share both vertices are excused, whichever way round they run.
    if ((r == p && s == q) || (r == q && s == p)) return true;
    const Vertex &a = nd_vertex(p - 1), &b = nd_vertex(q - 1);
    const Vertex &c = nd_vertex(r - 1), &d = nd_vertex(s - 1);
    // A vertical arc i has no x range to lie beyond, so only the y test can excuse arc j, and the
    // same holds the other way for a horizontal arc. For example, if arc i spans x 100 to 200, an
    // arc j with both ends at x 250 is out of the way.
    if (a.x != b.x) {
        const int lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if ((c.x <= lo && d.x <= lo) || (c.x >= hi && d.x >= hi)) return true;
    }
    if (a.y != b.y) {
        const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if ((c.y <= lo && d.y <= lo) || (c.y >= hi && d.y >= hi)) return true;
    }
    return false;
}

}  // namespace

int nd_vertex_at(int x, int y) {
    const int n = nd_vertex_count();
    for (int i = 0; i < n; ++i)
        if (nd_point_distance(x, y, nd_vertex(i).x, nd_vertex(i).y) < g_vertex_radius + 3) return i + 1;
    return 0;
}

int nd_arc_label_at(int x, int y) {
    const int n = nd_arc_count();
    for (int i = 0; i < n; ++i) {
        const Box &b = nd_arc_label_box(i);
        // An all-zero box is a label not drawn yet, not one at the origin.
        if (b.x2 != 0 && inside(b, x, y)) return i;
    }
    return -1;
}

int nd_find_arc(int p, int q) {
    const int n = nd_arc_count();
    for (int i = 0; i < n; ++i) {
        const int s = nd_arc_start(i), e = nd_arc_end(i);
        // An arc matches whichever way round it joins p and q.
        if ((s == p && e == q) || (s == q && e == p)) return i;
    }
    return -1;
}

namespace {

// The vertex the student clicks or types by its digit, other than `except`
// (0 for none); ND_PICK_ENTER for Enter where `enter_ends`, ND_PICK_ESC for
// Esc (a right click); anything else beeps. With a mouse the pointer starts
// at the placement box's centre when `from_centre`, else where it is.
int pick_vertex(bool enter_ends, int except, bool from_centre) {
    // The excluded vertex maps to 0, so choosing it beeps just like choosing nothing.
    auto chosen_or_none = [except](int v) { return v == except ? 0 : v; };
    // Without a mouse, only keys count and no pointer is shown.
    if (!g_mouse_present) {
        for (;;) {
            gk_wait_key();
            if (g_last_key == gk_key::ESC) return ND_PICK_ESC;
            if (g_last_key == gk_key::ENTER && enter_ends) return ND_PICK_ENTER;
            if (const int v = chosen_or_none(digit_vertex(g_last_key))) return v;
            gk_beep_warning();
        }
    }
    if (from_centre)
        gk_mouse_show(g_placement_centre_x, g_placement_centre_y, display());
    else
        gk_mouse_show(g_mouse_x, g_mouse_y, display());
    int chosen = 0;
    for (;;) {
        gk_wait_event();
        if (g_last_key == gk_key::ESC) {
            chosen = ND_PICK_ESC;
            break;
        }
        if (g_last_key == gk_key::ENTER && enter_ends) {
            chosen = ND_PICK_ENTER;
            break;
        }
        // A key takes precedence. Only an event with no key and mouse event 1 is a click;
        // otherwise the key is read as a digit.
        const bool click = g_last_key == gk_key::NONE && g_mouse_event == 1;
        chosen = chosen_or_none(click ? nd_vertex_at(g_mouse_x, g_mouse_y) : digit_vertex(g_last_key));
        if (chosen) break;
        gk_beep_warning();
    }
    gk_mouse_hide(0, 0);
    return chosen;
}

}  // namespace

void nd_show_prompt_number(const char *format, int number) {
    char text[GK_TEXT_BUFFER_SIZE];
    // snprintf cuts the text to fit the buffer.
    std::snprintf(text, sizeof text, format, number);
    gk_show_prompt(text);
}

int nd_pick_vertex() {
    // Enter is not accepted here and no vertex is excluded, so the result is a vertex number, or 0
    // for Esc.
    const int v = pick_vertex(false, 0, true);
    return v == ND_PICK_ESC ? 0 : v;
}

int nd_pick_arc_ends(const NdArcEntry &entry, NdPickManner manner, int number, int *start, int *end) {
    auto clear_prompt = [manner] {
        if (manner.clears_prompt) gk_show_prompt("");
    };
    for (;;) {
        nd_show_prompt_number(entry.start_prompt, number);
        g_help_context = entry.start_help;
        // A negative result here, from Enter or Esc, ends the entry with no marker drawn yet.
        const int s = pick_vertex(true, 0, manner.pointer_at_centre);
        if (s < 0) {
            clear_prompt();
            return s == ND_PICK_ENTER ? ND_ARC_ENTRY_ENDED : ND_ARC_ENTRY_ESC;
        }
        nd_draw_vertex_marker(s, 1, 0);

        nd_show_prompt_number(entry.end_prompt, number);
        g_help_context = entry.end_help;
        // The end pick excludes the start vertex and refuses Enter, so only a different vertex or
        // Esc comes back.
        const int e = pick_vertex(false, s, manner.pointer_at_centre);
        if (e < 0) {
            clear_prompt();
            // Esc at the end removes the start marker, leaving the screen as it was before the
            // entry.
            nd_remove_vertex_marker(1);
            return ND_ARC_ENTRY_ESC;
        }
        nd_draw_vertex_marker(e, 2, 0);
        clear_prompt();

        // A refused pair clears both markers, and the loop asks for the start again with the same
        // arc number.
        if (entry.reversed[0] && s > e) {
            gk_prompt_box2(entry.reversed[0], entry.reversed[1]);
            gk_beep_warning();
            gk_wait_any();
            clear_prompt();
            nd_remove_vertex_markers();
            continue;
        }
        if (entry.joined && nd_find_arc(s, e) >= 0) {
            char text[GK_TEXT_BUFFER_SIZE];
            std::snprintf(text, sizeof text, entry.joined, s, e);
            gk_error_box(text);
            nd_remove_vertex_markers();
            continue;
        }
        *start = s;
        *end = e;
        return ND_ARC_ENDS_CHOSEN;
    }
}

int nd_place_allowed(int x, int y, int count, int except) {
    if (!inside(g_placement_box, x, y)) return 0;
    // Circles of radius R must have at least 3 pixels between their edges. With R 10 the spacing
    // is 23, so a distance of 22.9, truncated to 22, is refused.
    const int spacing = 2 * g_vertex_radius + 3;
    // Only the first count vertices are checked. except skips the moved vertex's own old position.
    for (int i = 0; i < count; ++i)
        if (i != except && nd_point_distance(x, y, nd_vertex(i).x, nd_vertex(i).y) < spacing) return 0;
    return 1;
}

int nd_place_vertex(int count) {
    int x = 0, y = 0;
    // The new vertex goes in the next free slot, at index count; the vertex count itself is not
    // changed here.
    if (!point_place(count, -1, &x, &y)) return 0;
    nd_vertex(count).x = static_cast<int16_t>(x);
    nd_vertex(count).y = static_cast<int16_t>(y);
    nd_draw_vertex(count);
    return 1;
}

int nd_label_clear_of_arc(int x, int y, int p, int q) {
    const Vertex &a = nd_vertex(p - 1), &b = nd_vertex(q - 1);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return 1;
    // t is not clamped, so the distance is measured to the whole infinite line. The foot point is
    // truncated to whole pixels relative to vertex p.
    const double t = ((x - a.x) * dx + (y - a.y) * dy) / dd;
    const int fx = a.x + static_cast<int>(t * dx), fy = a.y + static_cast<int>(t * dy);
    const int clearance =
        cm_labels_keep_heights_away(g_config.program_kind) ? 2 * g_char_height : 2 * g_char_width;
    return nd_point_distance(x, y, fx, fy) >= clearance ? 1 : 0;
}

void nd_place_label_auto(int arc) {
    const Vertex &a = nd_vertex(nd_arc_start(arc) - 1);
    const Vertex &b = nd_vertex(nd_arc_end(arc) - 1);
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) return;
    const int n = nd_arc_count();
    // The midpoint is the fallback when no fraction is clear of every other arc.
    double px = (a.x + b.x) * 0.5, py = (a.y + b.y) * 0.5;
    for (const double f : LABEL_FRACTIONS) {
        // For example, start (0,0), end (100,50) and fraction 0.5 give (50,25).
        const int cx = static_cast<int>(a.x + f * dx), cy = static_cast<int>(a.y + f * dy);
        bool clear = true;
        for (int j = 0; j < n && clear; ++j) {
            if (j == arc || out_of_the_way(arc, j)) continue;
            // A candidate fails as soon as one arc that is neither this arc nor out of its way
            // comes within the clearance.
            clear = nd_label_clear_of_arc(cx, cy, nd_arc_start(j), nd_arc_end(j));
        }
        if (clear) {
            px = cx;
            py = cy;
            break;
        }
    }
    // The chosen pixel is turned back into a fraction, so label_pos reflects the truncated point
    // and lies close to f rather than exactly on it.
    fraction_along(arc, px, py, &nd_arc_label_pos(arc));
}

int nd_move_vertex() {
    const NdTexts &t = *g_network.texts;
    if (!t.choose_vertex) return 0;
    gk_show_prompt(t.choose_vertex);
    g_help_context = GK_HELP_CHOOSE_VERTEX;
    const int v = nd_pick_vertex();
    if (v == 0) return 0;

    const Vertex &old = nd_vertex(v - 1);
    // '0' + v is the same digit that nd_draw_vertex drew as '1' + (v - 1).
    pl_gr_arc(old.x, old.y, g_vertex_radius, 0, 3600, g_colours.drawing_back);
    pl_gr_char(old.x - g_char_width / 2, old.y - g_char_height / 2, static_cast<unsigned char>('0' + v),
               g_colours.drawing_back);
    const int arcs = nd_arc_count();
    for (int i = 0; i < arcs; ++i) {
        if (nd_arc_start(i) != v && nd_arc_end(i) != v) continue;
        // Each arc touching the vertex is erased along with its old label, and its box is zeroed
        // so that it counts as not drawn.
        nd_draw_arc(i, g_colours.drawing_back, PL_GR_SOLID, 1);
        nd_arc_label_box(i) = Box{0, 0, 0, 0};
    }

    char prompt[GK_TEXT_BUFFER_SIZE];
    std::snprintf(prompt, sizeof prompt, t.new_place, v);
    gk_show_prompt(prompt);
    int x = 0, y = 0;
    // Every vertex except the moved one is checked for spacing, so the new place may overlap its
    // own old place.
    if (!point_place(nd_vertex_count(), v - 1, &x, &y)) return 0;
    nd_vertex(v - 1).x = static_cast<int16_t>(x);
    nd_vertex(v - 1).y = static_cast<int16_t>(y);
    // The full redraw repaints whatever the erasing cut from other vertices and arcs.
    nd_redraw_network();
    return 1;
}

int nd_move_arc_label() {
    const NdTexts &t = *g_network.texts;
    g_help_context = t.choose_arc_help;
    const int arc = prog_pick_arc(t.choose_arc);
    // An index outside the arc count also counts as giving up.
    if (arc < 0 || arc >= nd_arc_count()) return 0;
    // The chosen arc is drawn in the highlight colour, over its erased label, while the student
    // points.
    nd_draw_arc(arc, g_colours.highlight, PL_GR_SOLID, 1);
    if (!nd_drag_label(arc)) return 0;
    nd_redraw_network();
    return 1;
}

int nd_drag_label(int arc) {
    const Vertex &a = nd_vertex(nd_arc_start(arc) - 1);
    const Vertex &b = nd_vertex(nd_arc_end(arc) - 1);
    const int R = g_vertex_radius, w = g_char_width, h = g_char_height;
    // A label may be placed only within the box spanned by the two centres, widened by R on every
    // side.
    const Box allowed = {static_cast<int16_t>(std::min(a.x, b.x) - R), static_cast<int16_t>(std::min(a.y, b.y) - R),
                         static_cast<int16_t>(std::max(a.x, b.x) + R), static_cast<int16_t>(std::max(a.y, b.y) + R)};
    g_help_context = GK_HELP_POINT_AT_DRAWING;
    gk_show_prompt(g_network.texts->place_label);
    const int mid_x = (a.x + b.x) / 2, mid_y = (a.y + b.y) / 2;
    for (;;) {
        // The pointer is put back before every attempt, 3w/2 to the left of and h/2 below the
        // midpoint.
        g_mouse_x = static_cast<int16_t>(mid_x - 3 * w / 2);
        g_mouse_y = static_cast<int16_t>(mid_y - h / 2);
        gk_wait_point();
        if (g_last_key == gk_key::ESC) {
            gk_mouse_hide(0, 0);
            return 0;
        }
        if (inside(allowed, g_mouse_x, g_mouse_y)) break;
        gk_beep_warning();
    }
    gk_mouse_hide(0, 0);
    // Two vertices at one place give no direction to measure along: the
    // label keeps its place.
    fraction_along(arc, g_mouse_x, g_mouse_y, &nd_arc_label_pos(arc));
    return 1;
}
