/*
 * Draws the network between the prompt area and the status bar, and converts vertex positions to
 * and from fractions of that area. The accessors read the program's task only through g_network,
 * so every other routine here works on vertex and arc indices alone. nd_clear_drawing_area has to
 * run before any conversion or placement, because it sets g_drawing_area and, when it draws, the
 * placement box and its centre that the pointing code starts from. nd_arc_line computes each arc
 * trimmed to the vertex circles, draw_arc_lines strokes it, and nd_redraw_network repaints the
 * whole picture in a fixed layer order.
 */
#include <cmath>

#include "graphics.h"
#include "graphicshell.h"

// These are the values nd_clear_drawing_area computes for a 640 by 480 screen with 8 by 16 pixel
// characters, and they stand until it first runs.
Box g_drawing_area = {0, 80, 639, 447};
int16_t g_placement_centre_x = 291, g_placement_centre_y = 263;

namespace {

// cos 20° and sin 20° as the arrow heads have always been drawn.
constexpr double HEAD_COS = 0.93969, HEAD_SIN = 0.342012;

// Truncates toward zero, as static_cast does: 3.9 gives 3 and -3.9 gives -3.
int16_t i16(double v) { return static_cast<int16_t>(v); }

void fill(const Box &b, int colour) { pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, colour); }

// A box whose x2 is 0 counts as no label drawn, which matches the all-zero box that nd_move_vertex
// writes.
bool label_drawn(const Box &b) { return b.x2 != 0; }

// The arc's lines without touching its label.
void draw_arc_lines(int arc, int colour, int style, int width) {
    NdArcLine l;
    if (!nd_arc_line(arc, &l)) return;
    if (width == 1) {
        pl_gr_line(l.x1, l.y1, l.x2, l.y2, colour, style);
    } else {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        const double len = std::sqrt(dx * dx + dy * dy);
        // For a line from (0,0) to (30,40), dy/len is 0.8, which is not below the limit, so the
        // line counts as steep and its two copies go one pixel left and right. A zero-length line
        // counts as flat, and its copies go one pixel up and down.
        const bool flat = len == 0 || std::fabs(dy / len) < 0.8;
        const int sx = flat ? 0 : 1, sy = flat ? 1 : 0;
        pl_gr_line(l.x1 - sx, l.y1 + sy, l.x2 - sx, l.y2 + sy, colour, style);
        pl_gr_line(l.x1 + sx, l.y1 - sy, l.x2 + sx, l.y2 - sy, colour, style);
    }
    // The head is drawn only when arrow_heads is exactly 1. Its two strokes start at the trimmed
    // end point on the end vertex's circle.
    if (g_config.arrow_heads != 1) return;
    pl_gr_line(l.x2, l.y2, l.head_x1, l.head_y1, colour, style);
    pl_gr_line(l.x2, l.y2, l.head_x2, l.head_y2, colour, style);
    // A wide head gets a second copy one pixel lower, whatever the arc's slope.
    if (width != 1) {
        pl_gr_line(l.x2, l.y2 - 1, l.head_x1, l.head_y1 - 1, colour, style);
        pl_gr_line(l.x2, l.y2 - 1, l.head_x2, l.head_y2 - 1, colour, style);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The binding.

int nd_vertex_count() { return g_network.vertex_count ? *g_network.vertex_count : 0; }
// As with vertices, a null count pointer in the binding reads as zero arcs.
int nd_arc_count() { return g_network.arc_count ? *g_network.arc_count : 0; }
// The table is indexed directly, so index must lie in 0 to the vertex count minus 1.
Vertex &nd_vertex(int index) { return g_network.vertices[index]; }
int nd_arc_start(int arc) { return g_network.start(g_network.arcs, arc); }
int nd_arc_end(int arc) { return g_network.end(g_network.arcs, arc); }
// Returns a reference into the arc record itself, so a write through it changes the program's
// task.
float &nd_arc_label_pos(int arc) { return *g_network.label_pos(g_network.arcs, arc); }
Box &nd_arc_label_box(int arc) { return *g_network.label_box(g_network.arcs, arc); }

// ---------------------------------------------------------------------------
// The area.

void nd_clear_drawing_area(int draw) {
    // With 16-pixel characters on a 480-row screen the area runs from row 80 up to row 447.
    const int h = g_char_height, w = g_char_width, H = g_screen_height, W = g_screen_width;
    g_drawing_area = {0, i16(5 * h), i16(W - 1), i16(H - 2 * h - 1)};
    // Without drawing, only g_drawing_area changes and the placement box keeps its earlier value.
    if (!draw) return;
    fill(g_drawing_area, g_colours.drawing_back);
    const int fx1 = g_drawing_area.x1 + w / 2, fy1 = g_drawing_area.y1 + h / 2;
    const int fx2 = g_drawing_area.x2 - w / 2, fy2 = g_drawing_area.y2 - h / 2;
    pl_gr_box(fx1, fy1, fx2, fy2, g_colours.drawing_ink);
    const double R = g_vertex_radius;
    // The frame sits half a character inside the area, at 4,88 to 635,439 for that screen. The
    // placement box leaves 3.5 widths plus R on the left, 10.5 widths plus R on the right and 2.5R
    // above and below, so a circle centred on its edge stays inside the frame.
    g_placement_box = {i16(fx1 + 3.5 * w + R), i16(fy1 + 2.5 * R), i16(fx2 - 10.5 * w - R), i16(fy2 - 2.5 * R)};
    // For that screen the centre comes out at 291, 263 with any whole radius, because R cancels in
    // each sum.
    g_placement_centre_x = i16((g_placement_box.x1 + g_placement_box.x2) / 2);
    g_placement_centre_y = i16((g_placement_box.y1 + g_placement_box.y2) / 2);
}

// The mode argument is ignored.
void nd_show_work_screen(int, const char *name) {
    gs_header(name);
    nd_clear_drawing_area(1);
}

int nd_vertex_from_fractions(float fx, float fy, Vertex *v) {
    // A fraction that is not a number must never reach the conversion.
    if (!std::isfinite(fx) || !std::isfinite(fy) || fx < 0 || fx > 1 || fy < 0 || fy > 1) return 0;
    // Rounded, not truncated: a fraction written with a few decimals reads
    // back a hair below the pixel it came from, and truncating it would move
    // the vertex a pixel at every save and load.
    const Box &a = g_drawing_area;
    // With the area above (640 wide), fx 0.15625 gives x = 100, and a value read back as 0.156249
    // still rounds to 100. The height in pixels is 447 - 80 + 1 = 368.
    v->x = i16(a.x1 + std::lround(fx * static_cast<float>(a.x2 - a.x1 + 1)));
    v->y = i16(a.y1 + std::lround(fy * static_cast<float>(a.y2 - a.y1 + 1)));
    return 1;
}

// This is the inverse of nd_vertex_from_fractions, without rounding. A vertex on x2 gives 639/640,
// just below 1, because the divisor counts x2 - x1 + 1 pixels.
void nd_vertex_fractions(const Vertex &v, float *fx, float *fy) {
    const Box &a = g_drawing_area;
    *fx = static_cast<float>(v.x - a.x1) / static_cast<float>(a.x2 - a.x1 + 1);
    *fy = static_cast<float>(v.y - a.y1) / static_cast<float>(a.y2 - a.y1 + 1);
}

// Both ends, -1 and 2, are accepted, while NaN and infinities fail isfinite.
int nd_label_pos_valid(float pos) { return std::isfinite(pos) && pos >= -1 && pos <= 2 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Drawing.

int nd_point_distance(int x, int y, int px, int py) {
    // The distance is truncated, not rounded: (0,0) to (1,1) is 1.414 and gives 1, while (0,0) to
    // (3,4) gives 5.
    const double dx = x - px, dy = y - py;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int nd_arc_line(int arc, NdArcLine *line) {
    const Vertex &a = nd_vertex(nd_arc_start(arc) - 1);
    const Vertex &b = nd_vertex(nd_arc_end(arc) - 1);
    // The unit vector points from the end vertex back toward the start, so the start minus R and
    // the end plus R both step inward along the arc onto the circles' edges.
    const double dx = a.x - b.x, dy = a.y - b.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding vertices give no direction, so the record is left untouched and callers draw
    // nothing.
    if (len == 0) return 0;
    const double ux = dx / len, uy = dy / len, R = g_vertex_radius, L = g_arc_head_length;
    const double ex = b.x + R * ux, ey = b.y + R * uy;
    line->x1 = static_cast<int>(std::lround(a.x - R * ux));
    line->y1 = static_cast<int>(std::lround(a.y - R * uy));
    line->x2 = static_cast<int>(std::lround(ex));
    line->y2 = static_cast<int>(std::lround(ey));
    // Each head stroke is that unit vector turned by plus or minus 20 degrees and scaled by L.
    // With start (100,0), end (0,0), R 10 and L 8, the line runs from (90,0) to (10,0), and the
    // strokes end at (18,3) and (18,-3).
    line->head_x1 = static_cast<int>(std::lround(ex + L * (ux * HEAD_COS - uy * HEAD_SIN)));
    line->head_y1 = static_cast<int>(std::lround(ey + L * (ux * HEAD_SIN + uy * HEAD_COS)));
    line->head_x2 = static_cast<int>(std::lround(ex + L * (ux * HEAD_COS + uy * HEAD_SIN)));
    line->head_y2 = static_cast<int>(std::lround(ey + L * (-ux * HEAD_SIN + uy * HEAD_COS)));
    return 1;
}

void nd_draw_vertex(int index) {
    const Vertex &v = nd_vertex(index);
    pl_gr_arc(v.x, v.y, g_vertex_radius, 0, 3600, g_colours.drawing_ink);
    // The number is a single character, '1' + index, so indices 0 to 8 give the digits 1 to 9.
    pl_gr_char(v.x - g_char_width / 2, v.y - g_char_height / 2, static_cast<unsigned char>('1' + index),
               g_colours.drawing_ink);
}

void nd_draw_arc(int arc, int colour, int style, int width) {
    const Box &old = nd_arc_label_box(arc);
    // Only the old label area is erased here; this function does not draw the label again.
    if (label_drawn(old)) fill(old, g_colours.drawing_back);
    draw_arc_lines(arc, colour, style, width);
}

void nd_redraw_network() {
    // All old labels go first: erasing one while the others are drawn would
    // cut the circles and arcs already standing under it.
    const int arcs = nd_arc_count(), vertices = nd_vertex_count();
    for (int i = 0; i < arcs; ++i)
        if (label_drawn(nd_arc_label_box(i))) fill(nd_arc_label_box(i), g_colours.drawing_back);
    // Vertices come first, then lines, then labels, so each label lands on top of the circles and
    // arcs it overlaps.
    for (int i = 0; i < vertices; ++i) nd_draw_vertex(i);
    for (int i = 0; i < arcs; ++i) draw_arc_lines(i, g_colours.drawing_ink, PL_GR_SOLID, 1);
    for (int i = 0; i < arcs; ++i) prog_draw_label(i, 0);
}

void nd_draw_vertex_marker(int number, int slot, int style) {
    const Vertex &v = nd_vertex(number - 1);
    const int R = g_vertex_radius;
    g_mouse_x = v.x;
    g_mouse_y = v.y;
    // The saved square reaches one pixel beyond the circle, so restoring it brings back the whole
    // outline. Any slot other than 1 uses save slot 2.
    pl_gr_save_area(slot == 1 ? ND_MARKER_SAVE_1 : ND_MARKER_SAVE_2, v.x - R - 1, v.y - R - 1, v.x + R + 1,
                    v.y + R + 1);
    const int cx = v.x - g_char_width / 2, cy = v.y - g_char_height / 2;
    const unsigned char digit = static_cast<unsigned char>('0' + number);
    // The digit is painted out and the circle redrawn in ink, so the flood fill from the centre
    // stops at the circle.
    pl_gr_char(cx, cy, digit, g_colours.drawing_back);
    pl_gr_arc(v.x, v.y, R, 0, 3600, g_colours.drawing_ink);
    const int fill_colour = style == 0 ? g_colours.marker_fill : g_colours.marker2_fill;
    const int digit_colour = style == 0 ? g_colours.marker_digit : g_colours.marker2_digit;
    pl_gr_flood_fill(v.x, v.y, fill_colour, g_colours.drawing_ink);
    // The digit is drawn last so that it shows on top of the fill.
    pl_gr_char(cx, cy, digit, digit_colour);
}

void nd_remove_vertex_marker(int slot) { pl_gr_restore_area(slot == 1 ? ND_MARKER_SAVE_1 : ND_MARKER_SAVE_2); }

void nd_remove_vertex_markers() {
    // The saves are undone in reverse order, so where the two saved squares overlap, the pixels
    // return to how they were before the first marker.
    nd_remove_vertex_marker(2);
    nd_remove_vertex_marker(1);
}
