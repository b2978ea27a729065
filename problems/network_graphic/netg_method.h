// The graph side of the three graphic network programs that needs no
// screen: the task record, its checks and edge order, the task-file reader,
// and the steps of the three methods - augmenting chains for the maximum
// flow, Dijkstra's labelling for the shortest paths, Prim's growth for the
// spanning tree. The solve dialogues run these steps in every mode, so the
// program never decides a step in two places.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cm_state.h"
#include "cm_taskfile.h"
#include "nd_network.h"

// The program kind of g_config says what an edge carries and how the task
// is solved: one length (CM_KIND_SPANTREE, CM_KIND_SHORTPATH) or a capacity
// each way (CM_KIND_MAXFLOW).

constexpr int NETG_VERTEX_MAX = ND_MAX_VERTICES;  // 9
constexpr int NETG_VERTEX_MIN = 3;                // a new task has at least 3
constexpr int NETG_EDGE_MAX = ND_MAX_ARCS;        // 15
constexpr int NETG_VALUE_MAX = 999;               // a length or a capacity

// The task, held as a working and a committed copy. An entered edge has the
// smaller vertex number in `from`; one read from a file may not.
struct NetworkTask {
    int16_t edge_count;  // 0 ... 15
    NetEdge edges[NETG_EDGE_MAX];
    int16_t vertex_count;  // 3 ... 9 after entry, 1 ... 9 from a file
    Vertex vertices[NETG_VERTEX_MAX];
};

// Empties a task: no vertices or edges, every record zero, label positions
// 0.5.
void netg_clear(NetworkTask &task);

// The first fault of the task in the order the student is told about them,
// its message (Mazovia) in `message`; 1 when the task is valid. The
// shortest-path and spanning-tree kinds also need every vertex joined to
// vertex 1 by a chain of edges: their methods would otherwise wait for a
// step that never comes.
int netg_check_task(const NetworkTask &task, CmProgramKind kind, char *message, size_t size);

// 1 when vertex v (1-based) is joined to vertex 1 by a chain of edges.
int netg_joined_to_first(const NetworkTask &task, int v);

// Bubble sort of the edges by (from, to); whole records move, label
// position and box with them. Equal pairs keep their order.
void netg_sort_edges(NetworkTask &task);

// ---------------------------------------------------------------------------
// Task files ".Z80" (one length an edge) and ".Z82" (a capacity each way):
// vertex count, edge count, a line of two position fractions per vertex, a
// line of from, to, value1, value2 and the label position per edge.

// The largest task file: two counts, each vertex's place, each edge's
// vertices, two values and label place.
constexpr unsigned long long NETG_TASK_FILE_MAX = cm_task_file_max(2 + 2 * NETG_VERTEX_MAX + 5 * NETG_EDGE_MAX);

struct NetgFileTask {
    int16_t vertex_count, edge_count;
    float fx[NETG_VERTEX_MAX], fy[NETG_VERTEX_MAX];  // fractions of the drawing area
    NetEdge edges[NETG_EDGE_MAX];                    // label boxes zero
};

enum NetgFileFault {
    NETG_FILE_OK = 0,
    NETG_FILE_UNREADABLE = 1,  // "Błąd odczytu pliku": the file ends early or a number is malformed
    NETG_FILE_BAD = 2,         // "Błędne dane w pliku": a number out of its range
};

// Reads and checks the numbers: counts 1 ... 9 and 1 ... 15, vertex numbers
// 1 ... n, lengths and (maximum flow) both capacities 0 ... 999. The
// spanning-tree and shortest-path files carry a second value they never use;
// it only has to be a 16-bit number. Positions are checked by whoever places
// them on the screen. A NUL byte anywhere in the file is taken for a
// malformed number.
NetgFileFault netg_parse_task(FILE *in, CmProgramKind kind, NetgFileTask *file);

// Writes the task in the same format; positions as fractions fx, fy.
void netg_write_numbers(FILE *out, const NetworkTask &task, const float *fx, const float *fy);

// ---------------------------------------------------------------------------
// Maximum flow by augmenting chains, from vertex 1 (source) to vertex n
// (sink).

// Spare capacities of an edge, in edge order.
struct FlowResidual {
    int16_t residual;          // from -> to
    int16_t reverse_residual;  // to -> from
    int16_t usable;            // the search may still step from -> to
    int16_t reverse_usable;    // ... to -> from
};

constexpr int FLOWG_STEP_MAX = NETG_VERTEX_MAX - 1;  // a chain visits each vertex once
// After a step the spare capacities of an edge add up to its two
// capacities, so one direction may hold up to twice the largest capacity.
constexpr int FLOWG_RESIDUAL_MAX = 2 * NETG_VALUE_MAX;

struct FlowgChain {
    int16_t length;                      // k, the steps
    int16_t vertex[FLOWG_STEP_MAX + 1];  // P[0 ... k], P[0] the source
    int16_t edge[FLOWG_STEP_MAX];        // E[0 ... k-1]
    int16_t spare[FLOWG_STEP_MAX];       // R[0 ... k-1], in the direction of travel
};

// Spare capacities from the task's capacities.
void flowg_init_residuals(const NetworkTask &task, FlowResidual *res);
// Spare capacity of the edge leaving vertex v (one of its ends).
int flowg_spare_from(const NetEdge &e, const FlowResidual &r, int v);
// The search of the program: depth first over simple chains from the
// source, a step straight into the sink first, then the first usable edge
// in table order; a dead end loses the mark of the step into it. 1 with the
// chain found, 0 when there is none.
int flowg_find_chain(const NetworkTask &task, FlowResidual *res, FlowgChain *chain);
// 1 when vertex v is on the chain.
int flowg_on_chain(const FlowgChain &chain, int v);
// Appends the step from the chain's last vertex to `target` when an edge
// joins them with spare capacity 1 or more that way and target is not on
// the chain yet: 1, else 0 and the chain unchanged.
int flowg_extend_chain(const NetworkTask &task, const FlowResidual *res, FlowgChain *chain, int target);
// The smallest spare capacity of the chain's steps.
int flowg_chain_amount(const FlowgChain &chain);
// Spare capacities of step j's edge after `amount` went through the chain.
void flowg_step_after(const NetworkTask &task, const FlowResidual *res, const FlowgChain &chain, int j,
                      int amount, int16_t *residual, int16_t *reverse_residual);
// The chain's vertices "1-3-5" into text.
void flowg_chain_text(const FlowgChain &chain, char *text, size_t size);

// ---------------------------------------------------------------------------
// Shortest paths from vertex 1 by Dijkstra's labelling.

constexpr int PATHG_TEXT_SIZE = 20;  // "1-2-3-4-5-6-7-8-9" and its terminator

struct PathNode {
    int16_t state;        // 0 unlabelled, 1 temporary, 2 permanent
    int16_t predecessor;  // the vertex the label came from
    int16_t distance;     // from vertex 1
    char path[PATHG_TEXT_SIZE];
    Box label_box;
};

// The label offer of edge `edge` from the current vertex c to its far end:
// what the far vertex had before and what it is offered.
struct PathOffer {
    int16_t far;        // the far vertex o
    int16_t distance;   // d = distance(c) + length
    int16_t old_state, old_distance, old_predecessor;
};

// 1 when the edge joins c to a vertex that is not permanent.
int pathg_proper(const NetworkTask &task, const PathNode *nodes, int c, int edge);
// Offers the edge's far vertex the distance through c: it takes distance
// and predecessor when unlabelled or when the offer is strictly shorter
// (its state is the caller's business).
PathOffer pathg_offer(const NetworkTask &task, PathNode *nodes, int c, int edge);
// 1 when `answer` may be the far vertex's predecessor after the offer:
// c when it improved on or equalled the old label, the old predecessor when
// it was not beaten. With an equal distance both are right.
int pathg_predecessor_ok(const PathOffer &offer, int c, int answer);
// The automatic choice of the next permanent vertex: the first temporary
// vertex in number order with the smallest distance; 0 when none is
// temporary.
int pathg_candidate(const PathNode *nodes, int n);
// 1 when v is temporary and its distance equals the smallest: any of tied
// vertices may be made permanent.
int pathg_permanent_ok(const PathNode *nodes, int n, int v);
// Builds every vertex's path text from the predecessors.
void pathg_build_paths(PathNode *nodes, int n);

// ---------------------------------------------------------------------------
// Minimum spanning tree by Prim's method.

// Marks the candidate edges (exactly one end in the tree; in_tree is
// indexed by vertex number) and returns how many there are.
int treeg_candidates(const NetworkTask &task, const int16_t *in_tree, int16_t *candidate);
// The automatic choice: the first candidate in table order with the
// smallest length; -1 for none.
int treeg_auto_choice(const NetworkTask &task, const int16_t *candidate);
// 1 when the edge is a candidate of the smallest length (ties: any).
int treeg_join_ok(const NetworkTask &task, const int16_t *candidate, int edge);
