// The network drawing of the graphic programs: the drawing area, vertex
// circles, arcs trimmed to the circles with their arrow heads, vertex
// markers, the full redraw; and the pointing operations over it: placing,
// picking and moving vertices, picking arcs by their labels, placing labels
// clear of other arcs and moving them along their arcs.
//
// One piece of code serves every program. It reaches the program's working
// task through g_network, which each program defines once with nd_network()
// over its own vertex table and arc records; it draws labels through the
// program's prog_draw_label and picks arcs through its prog_pick_arc.
//
// Coordinates are the graphics kit's: origin bottom left, y upwards.
// Vertices are numbered from 1 where a routine takes or gives a "number",
// and indexed from 0 where it takes an "index"; arcs always by index.
#pragma once
#include <cstdint>

#include "gk_state.h"

// ---------------------------------------------------------------------------
// Records.

constexpr int ND_MAX_VERTICES = 9;
constexpr int ND_MAX_ARCS = 15;       // activities, edges
constexpr int ND_MAX_DECISIONS = 20;  // decisions of dynamic programming

// A vertex (event, graph vertex, state): its centre.
struct Vertex {
    int16_t x, y;
    int16_t boundary;  // dynamic programming: the stage boundary of the state; 0 elsewhere
};

// The arcs of the four kinds of program. Every record starts with its two
// vertex numbers (1-based) and has label_pos (where the label sits along the
// arc, as a fraction from the start vertex; 0.5 when cleared) and label_box
// (the label as last drawn; all zero: none drawn yet).
struct CpmActivity {
    int16_t start, end;
    int16_t normal_time, crash_time;
    int16_t normal_cost, crash_cost;
    float label_pos;
    Box label_box;
    char name[4];
};

struct PertActivity {
    int16_t start, end;
    float optimistic, most_likely, pessimistic;
    float label_pos;
    Box label_box;
    char name[4];
};

struct NetEdge {
    int16_t from, to;
    int16_t value1, value2;
    float label_pos;
    Box label_box;
};

struct DpDecision {
    int16_t start, end;
    int16_t value;
    float label_pos;
    Box label_box;
    char name[2];
};

// ---------------------------------------------------------------------------
// What differs between the programs' builds of the pointing operations.

struct NdTexts {
    const char *choose_vertex;    // which vertex to move (help 104); null: vertices are not moved
    const char *new_place;        // where it goes, "%1d" the vertex number
    const char *choose_arc;       // whose label to move
    int16_t choose_arc_help;      // help section while the arc is chosen
    const char *place_label;      // where the label goes (help 102)
};
// Critical path and PERT (events and activities), the three network
// programs (vertices and edges), dynamic programming (decisions; states
// are not moved).
extern const NdTexts g_nd_texts_events;
extern const NdTexts g_nd_texts_edges;
extern const NdTexts g_nd_texts_decisions;

// ---------------------------------------------------------------------------
// The binding of the drawing to a program's working task.

struct NdNetwork {
    int16_t *vertex_count;
    Vertex *vertices;
    int16_t *arc_count;
    void *arcs;  // the first arc record
    int (*start)(const void *arcs, int i);
    int (*end)(const void *arcs, int i);
    float *(*label_pos)(void *arcs, int i);
    Box *(*label_box)(void *arcs, int i);
    const NdTexts *texts;
};
// Each program defines it:  NdNetwork g_network = nd_network(...);
extern NdNetwork g_network;

template <class Arc>
constexpr int nd_record_start(const Arc &a) {
    if constexpr (requires { a.from; }) {
        return a.from;
    } else {
        return a.start;
    }
}
template <class Arc>
constexpr int nd_record_end(const Arc &a) {
    if constexpr (requires { a.to; }) {
        return a.to;
    } else {
        return a.end;
    }
}

// The binding over a working task: its vertex count and table, its arc
// count and table of records with start/end (or from/to), label_pos and
// label_box. A constant expression, so g_network is ready before any code
// runs.
template <class Arc>
constexpr NdNetwork nd_network(int16_t *vertex_count, Vertex *vertices, int16_t *arc_count, Arc *arcs,
                               const NdTexts *texts) {
    return NdNetwork{
        vertex_count,
        vertices,
        arc_count,
        arcs,
        [](const void *a, int i) { return nd_record_start(static_cast<const Arc *>(a)[i]); },
        [](const void *a, int i) { return nd_record_end(static_cast<const Arc *>(a)[i]); },
        [](void *a, int i) { return &static_cast<Arc *>(a)[i].label_pos; },
        [](void *a, int i) { return &static_cast<Arc *>(a)[i].label_box; },
        texts,
    };
}

// The working task as the drawing sees it.
int nd_vertex_count();
int nd_arc_count();
Vertex &nd_vertex(int index);  // 0-based
int nd_arc_start(int arc);     // vertex number, 1-based
int nd_arc_end(int arc);
float &nd_arc_label_pos(int arc);
Box &nd_arc_label_box(int arc);

// ---------------------------------------------------------------------------
// The drawing area and the placement box.

// Between the prompt area and the status bar: x 0 to W - 1, y 5h to
// H - 2h - 1. Task files store positions relative to it.
extern Box g_drawing_area;
// g_placement_box (gk_state.h) is where vertex centres may be placed; its
// centre, where the pointing operations put the pointer first:
extern int16_t g_placement_centre_x, g_placement_centre_y;

// Sets g_drawing_area; with draw non-zero also clears and frames it and
// computes g_placement_box and its centre.
void nd_clear_drawing_area(int draw);
// gs_header(name), then nd_clear_drawing_area(1). Callers pass mode 1.
void nd_show_work_screen(int mode, const char *name);

// Positions in task files: fractions of the drawing area, fx = (x - x1) /
// (x2 - x1 + 1), likewise fy. nd_vertex_from_fractions accepts only finite
// fractions within 0 ... 1 and then sets the vertex's centre, x1 + fx *
// (x2 - x1 + 1) rounded to the nearest pixel (so that a save and a load
// give back the same pixel); 0 leaves the vertex alone (the reader shows
// "Błędne dane w pliku").
int nd_vertex_from_fractions(float fx, float fy, Vertex *v);
void nd_vertex_fractions(const Vertex &v, float *fx, float *fy);
// 1 when a label position read from a file is finite and within -1 ... 2
// (a dragged label may lie a little beyond its arc's ends).
int nd_label_pos_valid(float pos);

// ---------------------------------------------------------------------------
// Drawing.

// Every old label box erased first, then every vertex, every arc (thin,
// drawing_ink) and every label (prog_draw_label(arc, 0)).
void nd_redraw_network();
// Circle of g_vertex_radius around vertex `index` and its number in it.
void nd_draw_vertex(int index);
// Erases the arc's old label box, draws the arc from circle to circle in
// the colour and line style, 1 or 2 pixels wide, and its arrow head when
// g_config.arrow_heads. An arc between two vertices at one place is drawn
// as nothing.
void nd_draw_arc(int arc, int colour, int style, int width);
// The vertex `number` (1-based) as a filled disc, the area under it saved
// in marker save slot 1 (slot 1) or 2 (any other slot); style 0:
// marker_fill and marker_digit, else marker2_fill and marker2_digit. Puts
// g_mouse_x/y at the vertex.
void nd_draw_vertex_marker(int number, int slot, int style);
// Puts back the area saved under a marker (slot 1, or 2 for any other).
void nd_remove_vertex_marker(int slot);
// Both markers removed, the second one first.
void nd_remove_vertex_markers();
// The graphics kit's save slots the two markers use.
constexpr int ND_MARKER_SAVE_1 = 1, ND_MARKER_SAVE_2 = 2;
// Distance between (x, y) and (px, py), truncated.
int nd_point_distance(int x, int y, int px, int py);

// The arc's end points trimmed to the circles, and its arrow head; 0 when
// the two vertices coincide (the arc has no direction).
struct NdArcLine {
    int x1, y1, x2, y2;                    // from the start circle's edge to the end circle's edge
    int head_x1, head_y1, head_x2, head_y2;  // far ends of the two head lines (from x2, y2)
};
int nd_arc_line(int arc, NdArcLine *line);

// ---------------------------------------------------------------------------
// Picking and placing.

// Number (1-based) of the first vertex whose centre is closer than R + 3 to
// the point, 0 if none.
int nd_vertex_at(int x, int y);
// Index of the first arc whose label_box holds the point (corners
// included; a label never drawn, all zero, holds nothing), -1 if none.
int nd_arc_label_at(int x, int y);
// Index of the first arc joining vertices p and q in either direction, -1
// if none.
int nd_find_arc(int p, int q);
// The vertex the student chose by a click or its digit; 0 on Esc.
int nd_pick_vertex();

// The prompt `format` ("%1d") with `number` in it.
void nd_show_prompt_number(const char *format, int number);

// Entering an arc by pointing at its two end vertices: the prompts
// ("%1d": the arc's number, where they show it) and help sections, and the
// pairs refused.
struct NdArcEntry {
    const char *start_prompt, *end_prompt;
    int16_t start_help, end_help;
    const char *reversed[2];  // the two lines refusing a start above the end; null: no such refusal
    const char *joined;       // the error box for a pair already joined ("%1d" twice); null: the caller checks
};
// Critical path and PERT: an activity from a lower event to a higher one.
extern const NdArcEntry g_nd_activity_entry;
// How the pointing goes in a program.
struct NdPickManner {
    bool pointer_at_centre;  // the pointer starts at the placement box's centre, else where it is
    bool clears_prompt;      // the prompt is cleared as each end is given and when the entry ends
};
constexpr int ND_PICK_ENTER = -1, ND_PICK_ESC = -2;
constexpr int ND_ARC_ENDS_CHOSEN = 0, ND_ARC_ENTRY_ENDED = 1, ND_ARC_ENTRY_ESC = 2;
// Asks for the two ends of arc number `number`: a click on a vertex or its
// digit, the end other than the start (Enter is taken only for the start,
// anything else beeps). Enter at the start ends the entry
// (ND_ARC_ENTRY_ENDED); Esc at either gives up (ND_ARC_ENTRY_ESC, no marker
// left). A refused pair (the reversed box with a beep and a wait, or the
// joined error box) takes the markers away and is asked again.
// ND_ARC_ENDS_CHOSEN: *start and *end are marked (marker slots 1 and 2).
int nd_pick_arc_ends(const NdArcEntry &entry, NdPickManner manner, int number, int *start, int *end);
// 1 when the point may hold the centre of a vertex: inside g_placement_box
// and at least 2R + 3 from the centre of every other vertex among the first
// `count` (`except`, 0-based, is left out; -1 for none).
int nd_place_allowed(int x, int y, int count, int except);
// Places vertex number count + 1 where the student points and draws it; 1,
// or 0 on Esc.
int nd_place_vertex(int count);
// Sets the arc's label_pos to the first place along it that keeps clear of
// every other arc, else its midpoint. An arc whose vertices coincide keeps
// its label_pos.
void nd_place_label_auto(int arc);
// 1 when (x, y) keeps the label clearance (2h for the kinds of network
// cm_labels_keep_heights_away names, else 2w) from the whole line through
// vertices p and q; a "line" through two vertices at one place is no line
// and is always clear.
int nd_label_clear_of_arc(int x, int y, int p, int q);
// Moves a vertex the student chooses to a new place: 1, or 0 when given up.
int nd_move_vertex();
// Moves the label of an arc the student chooses (prog_pick_arc): 1, or 0.
int nd_move_arc_label();
// Places the arc's label where the student points near the arc: 1, or 0 on
// Esc.
int nd_drag_label(int arc);
