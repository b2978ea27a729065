// The graphic network programs (spanning tree, shortest paths, maximum
// flow): one graph editor, one task file format and one drawing of the
// edge labels, chosen at run time by g_config.program_kind, under three
// solve dialogues (flowg.h, pathg.h, treeg.h).
#pragma once
#include <cstdio>

#include "cm_report.h"
#include "graphicshell.h"
#include "mazovia.h"
#include "netg_method.h"

// The working copy (which the drawing shows and the dialogues change) and
// the committed copy (the task the student accepted).
extern NetworkTask g_network_task;
extern NetworkTask g_network_committed;

// The program kind of g_config (CM_KIND_SPANTREE, CM_KIND_SHORTPATH,
// CM_KIND_MAXFLOW).
CmProgramKind netg_kind();

// Enters edge number i + 1 by pointing at its two vertices: 0 entered, 1
// the student ended the entry (Enter at the first prompt), 2 abandoned
// (Esc).
int netg_enter_edge(int i);
// Asks the value (lengths) or the two capacities (maximum flow) of edge i:
// 1 entered, 0 Esc.
int netg_enter_edge_values(int i);
// Bubble sort of the working edges by (from, to).
void netg_sort_edges();
// The data table over the drawing; waits for a key or a click.
void netg_show_table();
// Edit-menu action 3: the student picks an edge and gives its values again.
int netg_change_edge_values();
// A bottom box with the text and the two vertices of edge i, the pointing
// hand on the edge's label; one wait. The key that ended it is g_last_key.
void netg_show_edge_note(const char *text, int i);

// The label of edge i drawn with `text` in place of the edge's values; the
// characters from `mark` (mark_length of them) inverted, none when
// mark_length is 0; the whole label inverted with `highlight`. The old box
// is erased first and the new one stored in label_box.
void netg_draw_label_text(int i, const char *text, int highlight, int mark, int mark_length);

// A box at the bottom with the prompt, "-" and two one-character fields,
// as the edge picking and the edge note show it; the place of field k goes
// to *x and *y.
void netg_pair_box(const char *prompt, int *x0, int *x1, int *y);

// What a solve dialogue's wait left: a vertex, an edge, or a key.
struct NetgPick {
    int vertex;  // 1-based, 0 for none
    int edge;    // 0-based, -1 for none
    int key;     // 13 Enter, 27 Esc, 8 Backspace, 0 when a vertex or an edge was picked
};

// Waits until the student names a vertex (its digit, a click on it or,
// with vertex_label_at, on something that stands for it), clicks an edge's
// label (with NETG_PICK_LABELS) or presses Esc, Enter (NETG_PICK_ENTER) or
// Backspace (NETG_PICK_BACKSPACE); anything else beeps. A right click is
// Esc. With a mouse its cursor is shown meanwhile.
constexpr int NETG_PICK_ENTER = 1, NETG_PICK_BACKSPACE = 2, NETG_PICK_LABELS = 4;
NetgPick netg_wait_pick(int flags, int (*vertex_label_at)(int x, int y));

// The automatic mode's one wait: Esc there opens the solve-mode menu. 0
// when the student gave the solve up in it.
int netg_auto_wait();

// The head of every network report, into the full and then the short
// report: date and task name, time, the titles with the program's own
// title line (no line end), and the input data, whose table `input` writes. The caller goes on
// with the full report's own part.
void netg_report_header(const char *program_line, void (*input)(FILE *out));
// The input table of the two length programs: edges with their lengths.
void netg_report_lengths(FILE *out);

// A rule of `count` horizontal box lines at (x, y) in the menu colours.
void netg_draw_rule(int y, int x, int count);
// " Rozwiązanie optymalne " in the message line and a result window (on
// the window stack) 57 characters wide, centred, from the bottom of the
// screen up to top_y, which `draw` fills in. Enter or a left click hides
// it, showing the network, and shows it again; Esc ends.
void netg_result_window(int top_y, void (*draw)(const Box &window));
