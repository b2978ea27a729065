#include <algorithm>
#include <cstdio>

#include "flowt.h"
#include "textkit.h"

FlowChain g_flow_chains[FLOWT_CHAIN_MAX];
int g_flow_chain_count = 0;
double g_flow_total = 0;

namespace {

// The search's view of the task: which nodes the current chain holds, and
// how much may still pass an edge in a direction. Spare capacity within
// the tolerance of zero is none: decimal capacities leave binary dust
// behind, and a chain must never carry dust.
struct Search {
    FlowTextTask *task;
    double tolerance;
    bool on_chain[NETT_NODE_MAX + 1];
    int chain[NETT_NODE_MAX + 1];
    int length;

    int n() const { return task->node_count; }
    bool open(double spare) const { return spare > tolerance; }
    bool node_ok(int v) const { return v >= 1 && v <= n(); }

    void push(int v) {
        chain[length++] = v;
        on_chain[v] = true;
    }
    void pop() { on_chain[chain[--length]] = false; }

    // The marks of the edges at the current node: a step is open when the
    // edge has spare capacity that way and leads off the chain.
    void set_marks(int current) {
        for (int i = 0; i < task->edge_count; ++i) {
            FlowTextEdge &e = task->edges[i];
            if (e.from == current)
                e.usable = open(e.residual) && node_ok(e.to) && !on_chain[e.to];
            else if (e.to == current)
                e.reverse_usable = open(e.reverse_residual) && node_ok(e.from) && !on_chain[e.from];
        }
    }

    // Whether the sink can be reached from v through open steps off the
    // chain. The exhaustive search would explore such a dead end and come
    // back empty-handed; asking first spares it the (in the worst case
    // exponential) walk and changes no chain it finds.
    bool leads_to_sink(int v) const {
        bool seen[NETT_NODE_MAX + 1] = {};
        int queue[NETT_NODE_MAX];
        int head = 0, tail = 0;
        seen[v] = true;
        queue[tail++] = v;
        while (head < tail) {
            const int u = queue[head++];
            if (u == n()) return true;
            for (int i = 0; i < task->edge_count; ++i) {
                const FlowTextEdge &e = task->edges[i];
                int w = 0;
                if (e.from == u && open(e.residual)) w = e.to;
                else if (e.to == u && open(e.reverse_residual)) w = e.from;
                if (!node_ok(w) || seen[w] || on_chain[w]) continue;
                seen[w] = true;
                queue[tail++] = w;
            }
        }
        return false;
    }

    // The next step from the current node: straight into the sink when an
    // edge allows it, else the first open edge in table order whose far
    // node still leads to the sink. Returns the far node, 0 for none.
    int choose_step(int current) {
        for (int i = 0; i < task->edge_count; ++i) {
            const FlowTextEdge &e = task->edges[i];
            if ((e.from == current && e.to == n() && e.usable) || (e.to == current && e.from == n() && e.reverse_usable))
                return n();
        }
        for (int i = 0; i < task->edge_count; ++i) {
            FlowTextEdge &e = task->edges[i];
            if (e.from == current && e.usable) {
                if (leads_to_sink(e.to)) return e.to;
                e.usable = 0;
            } else if (e.to == current && e.reverse_usable) {
                if (leads_to_sink(e.from)) return e.from;
                e.reverse_usable = 0;
            }
        }
        return 0;
    }

    // The edge between two consecutive chain nodes (the first in table
    // order), and whether the chain runs along it from -> to.
    FlowTextEdge *edge_between(int a, int b, bool *forward) const {
        for (int i = 0; i < task->edge_count; ++i) {
            FlowTextEdge &e = task->edges[i];
            if (e.from == a && e.to == b) {
                *forward = true;
                return &e;
            }
            if (e.from == b && e.to == a) {
                *forward = false;
                return &e;
            }
        }
        return nullptr;
    }

    // Depth-first from the source over simple chains. A dead end gives up
    // its edge in that direction and the search backs up one node, whose
    // other marks stay as they were. 1 when the chain reached the sink.
    bool find_chain() {
        while (length > 0) pop();
        push(1);
        set_marks(1);
        while (length > 0) {
            const int current = chain[length - 1];
            const int next = choose_step(current);
            if (next != 0) {
                push(next);
                if (next == n()) return true;
                set_marks(next);
                continue;
            }
            if (length == 1) return false;
            const int previous = chain[length - 2];
            bool forward = false;
            if (FlowTextEdge *e = edge_between(previous, current, &forward)) {
                if (forward) e->usable = 0;
                else e->reverse_usable = 0;
            }
            pop();
        }
        return false;
    }

    double bottleneck() const {
        double b = 0;
        for (int i = 0; i + 1 < length; ++i) {
            bool forward = false;
            const FlowTextEdge *e = edge_between(chain[i], chain[i + 1], &forward);
            const double spare = forward ? e->residual : e->reverse_residual;
            if (i == 0 || spare < b) b = spare;
        }
        return b;
    }

    void push_flow(double b) {
        for (int i = 0; i + 1 < length; ++i) {
            bool forward = false;
            FlowTextEdge *e = edge_between(chain[i], chain[i + 1], &forward);
            if (forward) {
                e->residual -= b;
                e->reverse_residual += b;
            } else {
                e->reverse_residual -= b;
                e->residual += b;
            }
        }
    }

    void record(FlowChain &c, double b) const {
        int used = 0;
        c.text[0] = 0;
        for (int i = 0; i < length; ++i) {
            const int w = std::snprintf(c.text + used, sizeof c.text - static_cast<size_t>(used),
                                        i + 1 < length ? "%1d-" : "%1d", chain[i]);
            if (w < 0 || used + w >= static_cast<int>(sizeof c.text)) break;
            used += w;
        }
        std::snprintf(c.amount, sizeof c.amount, "%13.*f", g_real_decimals, b);
        c.flow = b;
    }
};

}  // namespace

FlowtOutcome flowt_solve(FlowTextTask &task) {
    Search s{};
    s.task = &task;
    s.tolerance = nett_tolerance(task);
    for (int i = 0; i < task.edge_count; ++i) {
        FlowTextEdge &e = task.edges[i];
        e.residual = e.capacity;
        e.reverse_residual = e.reverse_capacity;
        e.usable = e.reverse_usable = 0;
    }
    g_flow_chain_count = 0;
    g_flow_total = 0;
    if (task.node_count < 2) return FLOWT_SOLVED;

    while (s.find_chain()) {
        if (g_flow_chain_count == FLOWT_CHAIN_MAX) return FLOWT_TOO_MANY_CHAINS;
        const double b = s.bottleneck();
        s.push_flow(b);
        g_flow_total += b;
        s.record(g_flow_chains[g_flow_chain_count++], b);
    }
    return FLOWT_SOLVED;
}
