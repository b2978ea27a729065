// The task side shared by the three text network programs: entry and edit
// screens over the grid editor, the checks of a graph, the common print
// width of its reals and the task files ".Z83" (two capacities an edge) and
// ".Z81" (one length). Every routine is one template over the edge record;
// both kinds are built into the library.
#pragma once
#include <cstddef>
#include <cstdio>

#include "nett_task.h"

// Column of the node-count field: one right of where the PERT program keeps
// its event count, "Liczba węzłów" being one letter longer.
constexpr int NETT_COUNT_COL = 52;

// Working copy emptied: no nodes, no edges, every record zero; the common
// print width back to 7 with 1 decimal.
template <class Edge>
void nett_clear_task(NetTextTask<Edge> &task);

// flag 0 commits the working copy, 1 restores it from the committed one:
// counts, nodes and reals of the task's edges (never the solver's work
// fields). A restored working copy holds nothing behind its last edge, so
// rows typed in an abandoned edit do not come back in the next one.
// Returns the number of edges copied.
template <class Edge>
int nett_copy_task(NetTextTask<Edge> &working, NetTextTask<Edge> &committed, int flag);

// "Wprowadzanie zadania" and "Edycja zadania": the node count, then the
// edge table, until the graph is valid (1) or the student leaves with Esc
// (0). An accepted task has every edge with from < to, in (from, to) order.
template <class Edge>
int nett_new_task(NetTextTask<Edge> &task);
template <class Edge>
int nett_edit_task(NetTextTask<Edge> &task);

// The graph's checks. 1 when the task is valid; otherwise 0 with the first
// failure's message (Mazovia) in `message`. nett_validate_task shows it.
template <class Edge>
int nett_check_task(const NetTextTask<Edge> &task, char *message, size_t size);
template <class Edge>
int nett_validate_task(const NetTextTask<Edge> &task);

// 1 when node v is joined to the last node by a chain of edges, each taken
// in either direction.
template <class Edge>
int nett_reaches_last_node(const NetTextTask<Edge> &task, int v);

// Makes from < to in every edge (a flow edge's capacities change places
// with its nodes, so each keeps its direction) and sorts the edges by
// (from, to). Equal pairs keep their order.
template <class Edge>
void nett_sort_edges(NetTextTask<Edge> &task);

// Fits g_real_width and g_real_decimals to the reals of the first `count`
// edges: as narrow as they allow, at least 7 wide and, below 12 integer
// places, with at least one decimal.
template <class Edge>
void nett_fit_widths(const NetTextTask<Edge> &task, int count);

// Why a task file was refused.
enum NettFileFault {
    NETT_FILE_OK = 0,
    NETT_FILE_UNREADABLE = 1,  // "Błąd odczytu pliku": a number is missing or malformed
    NETT_FILE_BAD = 2,         // "Błędne dane w pliku": a count out of range, a negative real, a real too wide
};

// Reads the numbers of a task file into the task: node count, edge count,
// then from, to and the reals of every edge. The width and decimals the
// reals need come back in *width and *decimals. A NUL byte anywhere in the
// file makes it unreadable, as a malformed number does.
template <class Edge>
NettFileFault nett_parse_task(NetTextTask<Edge> &task, FILE *in, int *width, int *decimals);

// The shell's hooks over a task: reading from g_main_stream (the task is
// shown read-only when it is valid; every refusal is a message and 0) and
// writing to it (closed in every case; 1 when written and closed cleanly).
template <class Edge>
int nett_read_task(NetTextTask<Edge> &task);
template <class Edge>
int nett_write_task(const NetTextTask<Edge> &task);

// The frame of the entry screens under the header with `subtitle`: the
// node-count line alone (flag 0), or with the edge table's headings and
// rows for `edge_rows` rows (flag 1).
template <class Edge>
void nett_frame(int flag, const char *subtitle, int edge_rows);

// The edge table over the grid editor: edited (flag 1; 0 when left with
// Esc, else 1) or only drawn (flag 0, returns 1).
template <class Edge>
int nett_grid(NetTextTask<Edge> &task, int edge_rows, int flag);
