// Shortest paths from node 1 to every other node by Dijkstra's method over
// the undirected edges.
#pragma once
#include <cstdint>
#include <cstdio>

#include "nett_task.h"

constexpr int PATHT_TEXT_SIZE = 51;      // a path through all 20 nodes: 50 characters
constexpr int PATHT_DISTANCE_SIZE = 18;  // the distance in 16 characters

struct PathTextNode {
    int16_t state;        // 0 unlabelled, 1 temporary label, 2 permanent label
    int16_t predecessor;  // the node the label came from, 0 for none
    double distance;      // length of the best path found so far
};

// One result line per node 2..n, in node order.
struct PathTextLine {
    char label[3];                         // the node, "%2d"
    char text[PATHT_TEXT_SIZE];            // the path from node 1, e.g. 1-3-6
    char distance[PATHT_DISTANCE_SIZE];    // 16 wide with the task's decimals
};

extern PathTextNode g_path_nodes[NETT_NODE_MAX + 1];  // indexed by node, 1..n
extern PathTextLine g_path_lines[NETT_NODE_MAX];
extern int16_t g_path_line_count;  // n - 1
extern int16_t g_path_text_width;  // the longest path text

// Labels the nodes and fills the lines.
void patht_solve(const PathTextTask &task);

int patht_report_input(FILE *out, const PathTextTask &task);
int patht_report_result(FILE *out);
void patht_show_result();
int patht_prog_solve(PathTextTask &task);
