#include <algorithm>
#include <cstring>

#include "patht.h"
#include "textkit.h"

PathTextNode g_path_nodes[NETT_NODE_MAX + 1];
PathTextLine g_path_lines[NETT_NODE_MAX];
int16_t g_path_line_count = 0;
int16_t g_path_text_width = 0;

namespace {

// Stands for no distance at all in the overflow mark of tk_format_real;
// no path is negative.
constexpr double NO_REFERENCE = -1.0;

void path_text(int v, char *text, size_t size) {
    // Backwards from v along the predecessors; a path has at most n nodes.
    int nodes[NETT_NODE_MAX];
    int count = 0;
    for (int u = v; u >= 1 && u <= NETT_NODE_MAX && count < NETT_NODE_MAX; u = g_path_nodes[u].predecessor) {
        nodes[count++] = u;
        if (u == 1) break;
    }
    size_t used = 0;
    text[0] = 0;
    for (int i = count - 1; i >= 0 && used < size; --i) {
        const int w = std::snprintf(text + used, size - used, i > 0 ? "%d-" : "%d", nodes[i]);
        if (w < 0) break;
        used += static_cast<size_t>(w);
    }
}

}  // namespace

void patht_solve(const PathTextTask &task) {
    const int n = std::clamp<int>(task.node_count, 0, NETT_NODE_MAX);
    // Equal lengths must stay equal: two sums of the same decimals may
    // differ in their last binary digits, and only a difference beyond the
    // tolerance counts as shorter.
    const double tolerance = nett_tolerance(task);
    for (PathTextNode &v : g_path_nodes) v = PathTextNode{};
    g_path_line_count = 0;
    g_path_text_width = 0;
    if (n < 1) return;

    g_path_nodes[1].state = 2;
    int current = 1;
    // Each round makes one node permanent, so n rounds label every node
    // that can be reached.
    for (int round = 1; round < n; ++round) {
        for (int i = 0; i < task.edge_count; ++i) {
            const NetTextEdge &e = task.edges[i];
            int other;
            if (e.from == current) other = e.to;
            else if (e.to == current) other = e.from;
            else continue;
            if (other < 1 || other > n) continue;
            PathTextNode &o = g_path_nodes[other];
            const double d = g_path_nodes[current].distance + e.length;
            if (o.state == 0) {
                o.predecessor = static_cast<int16_t>(current);
                o.distance = d;
                o.state = 1;
            } else if (o.state == 1 && d < o.distance - tolerance) {
                o.predecessor = static_cast<int16_t>(current);
                o.distance = d;
            }
        }
        int best = 0;
        for (int v = 1; v <= n; ++v)
            if (g_path_nodes[v].state == 1 && (best == 0 || g_path_nodes[v].distance < g_path_nodes[best].distance - tolerance))
                best = v;
        if (best == 0) break;
        g_path_nodes[best].state = 2;
        current = best;
    }

    for (int v = 2; v <= n; ++v) {
        PathTextLine &line = g_path_lines[g_path_line_count++];
        std::snprintf(line.label, sizeof line.label, "%2u", static_cast<unsigned>(v) % 100u);  // nodes are 1..20
        path_text(v, line.text, sizeof line.text);
        tk_format_real(g_path_nodes[v].distance, 16, g_real_decimals, NO_REFERENCE);
        std::snprintf(line.distance, sizeof line.distance, "%.*s", PATHT_DISTANCE_SIZE - 1, g_text_buffer);
        g_path_text_width = std::max<int16_t>(g_path_text_width, static_cast<int16_t>(std::strlen(line.text)));
    }
}
