// The minimum spanning tree by Prim's method, with every step of the
// student checked: the start vertex, every candidate edge marked and the
// edge joined in each iteration.
#pragma once
#include <cstdint>

#include "netg.h"

extern int16_t g_tree_in[NETG_VERTEX_MAX + 1];       // vertex in the tree, by vertex number
extern int16_t g_tree_member_edge[NETG_EDGE_MAX];    // edge in the tree
extern int16_t g_tree_candidate[NETG_EDGE_MAX];      // exactly one end in the tree
extern int16_t g_tree_marked[NETG_EDGE_MAX];         // marked by the student as a candidate
extern int16_t g_tree_start;
extern int16_t g_tree_vertex_count;
extern int16_t g_tree_iteration;
extern int16_t g_tree_last_edge;
extern int16_t g_tree_length;

// The solve of spantree_graphic: 1 with the result, 0 when the student
// gave up in the solve-mode menu.
int treeg_solve();

int treeg_choose_start();
int treeg_mark_candidates();
int treeg_join_edge();
void treeg_show_result();
void treeg_report_header();
void treeg_report_iteration();
void treeg_report_result();
