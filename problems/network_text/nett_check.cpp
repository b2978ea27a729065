/*
 * Checks, orders and sizes the edge tables of network text tasks, for both flow tasks and path
 * tasks. nett_validate_task runs nett_check_task and shows the first problem it finds.
 * nett_sort_edges puts the lower node first in each edge, moving the two directional reals with
 * it, then orders the rows by their ends. nett_fit_widths sets the shared real format,
 * g_real_width and g_real_decimals, from the values in the table.
 */
#include <algorithm>
#include <cstdio>
#include <utility>

#include "mazovia.h"
#include "nett_editor.h"
#include "textkit.h"

namespace {

bool node_ok(int v, int n) { return v >= 1 && v <= n; }

// Only the two ends and the nett_reals<Edge> reals change rows; any other members of the edge stay
// where they were.
template <class Edge>
void swap_edges(Edge &a, Edge &b) {
    std::swap(a.from, b.from);
    std::swap(a.to, b.to);
    for (int k = 0; k < nett_reals<Edge>; ++k) std::swap(nett_real(a, k), nett_real(b, k));
}

}  // namespace

// Treats each edge as undirected: an edge with exactly one reached end reaches the other. Sweeps
// repeat until one adds nothing. Example with n=3 and edges 3-2, 2-1, starting from v=1: the first
// sweep reaches 2, the second reaches 3, and the result is 1.
template <class Edge>
int nett_reaches_last_node(const NetTextTask<Edge> &task, int v) {
    // Any search that answers the same yes or no serves: a breadth-first
    // sweep over the edges until nothing new is reached.
    const int n = task.node_count;
    if (!node_ok(v, n)) return 0;
    if (v == n) return 1;
    bool reached[NETT_NODE_MAX + 1] = {};
    reached[v] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < task.edge_count; ++i) {
            const Edge &e = task.edges[i];
            // Edges with out-of-range ends are skipped, so a broken row never indexes outside
            // `reached`.
            if (!node_ok(e.from, n) || !node_ok(e.to, n) || reached[e.from] == reached[e.to]) continue;
            reached[e.from] = reached[e.to] = true;
            grew = true;
        }
    }
    return reached[n] ? 1 : 0;
}

// Stops at the first failure and returns 0 with its message. The order is: node range and loops
// for each edge in table order, then repeated pairs, then each node in turn. Edge numbers in the
// messages count from 1.
template <class Edge>
int nett_check_task(const NetTextTask<Edge> &task, char *message, size_t size) {
    const int n = task.node_count;
    const int m = task.edge_count;
    for (int k = 0; k < m; ++k) {
        const Edge &e = task.edges[k];
        if (!node_ok(e.from, n)) {
            MZ_SNPRINTF(message, size, "Źle wprowadzony numer węzła początkowego dla krawędzi nr %1d", k + 1);
            return 0;
        }
        if (!node_ok(e.to, n)) {
            MZ_SNPRINTF(message, size, "Źle wprowadzony numer węzła końcowego dla krawędzi nr %1d", k + 1);
            return 0;
        }
        if (e.from == e.to) {
            MZ_SNPRINTF(message, size, "Źle wprowadzone numery węzłów dla krawędzi nr %1d", k + 1);
            return 0;
        }
    }
    for (int i = 0; i < m; ++i) {
        const Edge &a = task.edges[i];
        for (int j = i + 1; j < m; ++j) {
            const Edge &b = task.edges[j];
            // A pair given in either direction counts as a repeat. The message names the earlier
            // row's ends.
            if ((a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from)) {
                MZ_SNPRINTF(message, size, "Krawędź %1d - %1d jest zdefiniowana więcej niż raz", a.from, a.to);
                return 0;
            }
        }
    }
    for (int v = 1; v <= n; ++v) {
        bool joined = false;
        for (int i = 0; i < m && !joined; ++i) joined = task.edges[i].from == v || task.edges[i].to == v;
        if (!joined) {
            MZ_SNPRINTF(message, size, "Węzeł %1d nie jest połączony z żadnym innym węzłem", v);
            return 0;
        }
        // The last node is the target, so it is not tested for reachability. A node with no edge
        // at all gets its own message before this test.
        if (v < n && !nett_reaches_last_node(task, v)) {
            MZ_SNPRINTF(message, size, "Węzeł %1d nie jest połączony z węzłem końcowym", v);
            return 0;
        }
    }
    return 1;
}

template <class Edge>
int nett_validate_task(const NetTextTask<Edge> &task) {
    char message[TK_TEXT_BUFFER_SIZE];
    if (nett_check_task(task, message, sizeof message)) return 1;
    tk_message(message);
    return 0;
}

// A row entered as 5-2 with reals 3 and 1 becomes 2-5 with 1 and 3, since its two reals belong to
// opposite directions. A single real needs no swap.
template <class Edge>
void nett_sort_edges(NetTextTask<Edge> &task) {
    const int m = std::clamp<int>(task.edge_count, 0, NETT_EDGE_MAX);
    for (int i = 0; i < m; ++i) {
        Edge &e = task.edges[i];
        if (e.from <= e.to) continue;
        std::swap(e.from, e.to);
        if constexpr (nett_reals<Edge> == 2) std::swap(nett_real(e, 0), nett_real(e, 1));
    }
    // A bubble sort: it never exchanges equal pairs, so rows that join the
    // same nodes (which validation refuses anyway) keep their order.
    for (int j = m - 1; j >= 0; --j)
        for (int i = 0; i < j; ++i) {
            Edge &a = task.edges[i], &b = task.edges[i + 1];
            if (a.from > b.from || (a.from == b.from && a.to > b.to)) swap_edges(a, b);
        }
}

template <class Edge>
void nett_fit_widths(const NetTextTask<Edge> &task, int count) {
    // The integer places are taken from the current format: width 8 with 2 decimals gives 5.
    const int p0 = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
    const int d0 = g_real_decimals;
    int places = 0, decimals = 0;
    count = std::clamp(count, 0, NETT_EDGE_MAX);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < nett_reals<Edge>; ++k) {
            int p = p0, d = d0;
            tk_real_size(nett_real(task.edges[i], k), &p, &d);
            places = std::max(places, p);
            decimals = std::max(decimals, d);
        }
    // A table of whole numbers still shows one decimal unless it needs 12 or more places.
    if (decimals == 0 && places < 12) decimals = 1;
    // The extra 1 is the decimal point. Places 5 and decimals 2 give width 8, raised to
    // TK_REAL_WIDTH_MIN if it falls below that.
    const int width = decimals > 0 ? places + decimals + 1 : places;
    g_real_width = static_cast<int16_t>(std::max(width, TK_REAL_WIDTH_MIN));
    g_real_decimals = static_cast<int16_t>(decimals);
}

// Builds the templates for the two task kinds that are used outside this file.
template int nett_reaches_last_node(const FlowTextTask &, int);
template int nett_reaches_last_node(const PathTextTask &, int);
template int nett_check_task(const FlowTextTask &, char *, size_t);
template int nett_check_task(const PathTextTask &, char *, size_t);
template int nett_validate_task(const FlowTextTask &);
template int nett_validate_task(const PathTextTask &);
template void nett_sort_edges(FlowTextTask &);
template void nett_sort_edges(PathTextTask &);
template void nett_fit_widths(const FlowTextTask &, int);
template void nett_fit_widths(const PathTextTask &, int);
