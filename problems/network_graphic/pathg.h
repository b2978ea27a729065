// Shortest paths from vertex 1 by Dijkstra's labelling over the undirected
// edges, with every step of the student checked: the vertex made
// permanent, the edges considered, every new distance and predecessor, and
// every path traced back.
#pragma once
#include <cstdint>

#include "netg.h"

extern PathNode g_path_vertices[NETG_VERTEX_MAX + 1];  // by vertex number
extern int16_t g_start_vertex;                        // always 1
extern int16_t g_current_vertex;                      // made permanent last
extern int16_t g_permanent_count;
extern int16_t g_path_iteration;
// Per edge, for the current iteration: it joins the current vertex to one
// that is not permanent; the student (or the program) has considered it.
extern int16_t g_path_proper[NETG_EDGE_MAX];
extern int16_t g_path_considered[NETG_EDGE_MAX];

// The solve of shortpath_graphic: 1 with the result, 0 when the student
// gave up in the solve-mode menu.
int pathg_solve();

void pathg_start();
void pathg_draw_start_vertex(int highlight);
int pathg_consider_edges();
void pathg_draw_edges(int first, int last, int highlight);
void pathg_draw_vertex_labels(int first, int last, int highlight);
int pathg_ask_label(int edge);
int pathg_choose_permanent();
NetgPick pathg_pick_vertex();
int pathg_label_at(int x, int y);
int pathg_ask_path(int v);
NetgPick pathg_pick_path_step();
void pathg_build_paths();
void pathg_show_result();
void pathg_report_header();
void pathg_report_iteration();
void pathg_report_result();
