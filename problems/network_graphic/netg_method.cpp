/*
 * Does the work of the three graphic network programs that needs no screen: checking a task,
 * sorting its edges, reading and writing task files, and the bookkeeping of each step of the solve
 * dialogues. Vertices are numbered from 1 to vertex_count, edges are 0-based indices into
 * task.edges, and one from/to pair serves both directions, with other_end picking the far end.
 * Maximum flow keeps one FlowResidual per edge, with the spare capacity each way and a mark for
 * whether a step that way may still be tried, and searches chains from vertex 1 to the last vertex
 * depth-first. The shortest-path and spanning-tree checks compare the student's answer with the
 * choice the automatic rule would make, and they accept ties.
 */
#include "netg_method.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "mazovia.h"

namespace {

// Vertex numbers run from 1 to n, so 0 can stand for no vertex.
bool valid_vertex(int v, int n) { return v >= 1 && v <= n; }

// The vertex at the other end of edge e from v; 0 when v is no end of it.
int other_end(const NetEdge &e, int v) {
    if (e.from == v) return e.to;
    if (e.to == v) return e.from;
    return 0;
}

// ---------------------------------------------------------------------------
// Tokens of a task file: blanks, tabs, CR and LF separate them.

constexpr int TOKEN_MAX = 31;

enum TokenResult { TOKEN_OK, TOKEN_MISSING, TOKEN_MALFORMED, TOKEN_RANGE };

// A token longer than any number cannot be one: the reading stops at its
// first character past the limit (whatever follows, even gigabytes without
// a blank), and the token comes back empty, so that it counts as malformed.
bool read_token(FILE *in, char *token) {
    // Leading white space is skipped. false comes back only when the input ends before a token
    // starts, and the buffer must hold TOKEN_MAX + 1 characters.
    int c;
    do {
        c = std::fgetc(in);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    int n = 0;
    while (c != EOF && !std::isspace(c)) {
        if (n == TOKEN_MAX) {
            token[0] = 0;
            return true;
        }
        token[n++] = static_cast<char>(c);
        c = std::fgetc(in);
    }
    token[n] = 0;
    return true;
}

// An integer token, read wide and narrowed only within min ... max.
TokenResult read_int(FILE *in, int min, int max, int16_t *value) {
    char token[TOKEN_MAX + 1];
    if (!read_token(in, token)) return TOKEN_MISSING;
    if (!token[0]) return TOKEN_MALFORMED;
    char *end = nullptr;
    errno = 0;
    // The value is parsed as a long long and checked against min and max before it is narrowed to
    // int16_t; for example "70000" with max 9 gives TOKEN_RANGE rather than a wrapped value.
    const long long v = std::strtoll(token, &end, 10);
    // Trailing characters such as "3x" make the token malformed, and so does a sign with no
    // digits.
    if (end == token || *end != 0) return TOKEN_MALFORMED;
    if (errno == ERANGE || v < min || v > max) return TOKEN_RANGE;
    *value = static_cast<int16_t>(v);
    return TOKEN_OK;
}

TokenResult read_float(FILE *in, float *value) {
    char token[TOKEN_MAX + 1];
    if (!read_token(in, token)) return TOKEN_MISSING;
    if (!token[0]) return TOKEN_MALFORMED;
    char *end = nullptr;
    // Floats get no range check here; the positions are checked by the caller.
    const float v = std::strtof(token, &end);
    if (end == token || *end != 0) return TOKEN_MALFORMED;
    *value = v;
    return TOKEN_OK;
}

// Only an out-of-range number counts as bad data (NETG_FILE_BAD); a missing or malformed token
// makes the file unreadable.
NetgFileFault fault_of(TokenResult r) { return r == TOKEN_RANGE ? NETG_FILE_BAD : NETG_FILE_UNREADABLE; }

}  // namespace

void netg_clear(NetworkTask &task) {
    task.vertex_count = 0;
    task.edge_count = 0;
    // Every slot is reset, not just the counts, so a later edge starts with a zero label box (not
    // drawn) and its label at 0.5.
    for (Vertex &v : task.vertices) v = Vertex{0, 0, 0};
    for (NetEdge &e : task.edges) e = NetEdge{0, 0, 0, 0, 0.5f, Box{0, 0, 0, 0}};
}

int netg_joined_to_first(const NetworkTask &task, int v) {
    const int n = task.vertex_count;
    if (!valid_vertex(v, n)) return 0;
    // Breadth-first search from vertex 1 that follows edges in both directions. Each vertex is
    // queued at most once, so NETG_VERTEX_MAX entries are enough.
    bool seen[NETG_VERTEX_MAX + 1] = {};
    int queue[NETG_VERTEX_MAX];
    int head = 0, tail = 0;
    seen[1] = true;
    queue[tail++] = 1;
    while (head < tail) {
        const int u = queue[head++];
        if (u == v) return 1;
        for (int i = 0; i < task.edge_count; ++i) {
            const int w = other_end(task.edges[i], u);
            if (!valid_vertex(w, n) || seen[w]) continue;
            seen[w] = true;
            queue[tail++] = w;
        }
    }
    return 0;
}

int netg_check_task(const NetworkTask &task, CmProgramKind kind, char *message, size_t size) {
    const int n = task.vertex_count, m = task.edge_count;
    // The first pass checks both end numbers of every edge and that the two ends differ, and it
    // reports the first edge that fails.
    for (int i = 0; i < m; ++i) {
        const NetEdge &e = task.edges[i];
        const char *fault = nullptr;
        if (!valid_vertex(e.from, n))
            fault = MZ_FORMAT("Nieprawidłowy numer wierzchołka początkowego dla krawędzi %1d - %1d", e.from, e.to);
        else if (!valid_vertex(e.to, n))
            fault = MZ_FORMAT("Nieprawidłowy numer wierzchołka końcowego dla krawędzi %1d - %1d", e.from, e.to);
        else if (e.from == e.to)
            fault = MZ_FORMAT("Nieprawidłowe numery wierzchołków dla krawędzi %1d - %1d", e.from, e.to);
        if (fault) {
            std::snprintf(message, size, fault, e.from, e.to);
            return 0;
        }
    }
    // Two edges are duplicates in either orientation; for example 2-5 and 5-2 count as the same
    // edge.
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j) {
            const NetEdge &a = task.edges[i], &b = task.edges[j];
            if ((a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from)) {
                MZ_SNPRINTF(message, size, "Krawędź %1d - %1d jest zdefiniowana więcej niż raz", a.from, a.to);
                return 0;
            }
        }
    // Every kind needs each vertex to lie on at least one edge.
    for (int v = 1; v <= n; ++v) {
        bool joined = false;
        for (int i = 0; i < m && !joined; ++i) joined = other_end(task.edges[i], v) != 0;
        if (!joined) {
            MZ_SNPRINTF(message, size, "Wierzchołek %1d nie jest połączony z żadnym innym wierzchołkiem", v);
            return 0;
        }
    }
    // Only spanning tree and shortest paths also need every vertex to be reachable from vertex 1;
    // maximum flow does not check this.
    if (kind == CM_KIND_SPANTREE || kind == CM_KIND_SHORTPATH) {
        for (int v = 2; v <= n; ++v)
            if (!netg_joined_to_first(task, v)) {
                MZ_SNPRINTF(message, size, "Wierzchołek %1d nie jest połączony z wierzchołkiem 1", v);
                return 0;
            }
    }
    // On success the message is left empty.
    if (size > 0) message[0] = 0;
    return 1;
}

void netg_sort_edges(NetworkTask &task) {
    // Bubble sort by (from, to), and it keeps equal keys in order; for example (2,5), (1,3), (2,4)
    // becomes (1,3), (2,4), (2,5).
    for (int j = task.edge_count - 1; j >= 0; --j)
        for (int i = 0; i < j; ++i) {
            const NetEdge &a = task.edges[i], &b = task.edges[i + 1];
            if (a.from > b.from || (a.from == b.from && a.to > b.to)) std::swap(task.edges[i], task.edges[i + 1]);
        }
}

// ---------------------------------------------------------------------------
// Task files.

NetgFileFault netg_parse_task(FILE *file_in, CmProgramKind kind, NetgFileTask *file) {
    *file = NetgFileTask{};
    // The file is zeroed first, so a failed parse returns the numbers read up to the fault with
    // the rest zero. A null stream from CmTaskText means the file cannot be read.
    const CmTaskText text(file_in, NETG_TASK_FILE_MAX);
    FILE *in = text.stream();
    if (!in) return NETG_FILE_UNREADABLE;
    TokenResult r;
    // The file order is: vertex count, edge count, an x and y fraction for each vertex, then from,
    // to, value1, value2 and label_pos for each edge.
    if ((r = read_int(in, 1, NETG_VERTEX_MAX, &file->vertex_count)) != TOKEN_OK) return fault_of(r);
    if ((r = read_int(in, 1, NETG_EDGE_MAX, &file->edge_count)) != TOKEN_OK) return fault_of(r);
    const int n = file->vertex_count;
    for (int v = 0; v < n; ++v) {
        if ((r = read_float(in, &file->fx[v])) != TOKEN_OK) return fault_of(r);
        if ((r = read_float(in, &file->fy[v])) != TOKEN_OK) return fault_of(r);
    }
    // In maximum flow the second value is the reverse capacity, 0 to NETG_VALUE_MAX; the other
    // kinds accept any int16_t value.
    const int second_min = kind == CM_KIND_MAXFLOW ? 0 : INT16_MIN;
    const int second_max = kind == CM_KIND_MAXFLOW ? NETG_VALUE_MAX : INT16_MAX;
    for (int i = 0; i < file->edge_count; ++i) {
        NetEdge &e = file->edges[i];
        // Only the range 1 to n is checked here; a loop edge or a duplicate edge is left to
        // netg_check_task.
        if ((r = read_int(in, 1, n, &e.from)) != TOKEN_OK) return fault_of(r);
        if ((r = read_int(in, 1, n, &e.to)) != TOKEN_OK) return fault_of(r);
        if ((r = read_int(in, 0, NETG_VALUE_MAX, &e.value1)) != TOKEN_OK) return fault_of(r);
        if ((r = read_int(in, second_min, second_max, &e.value2)) != TOKEN_OK) return fault_of(r);
        if ((r = read_float(in, &e.label_pos)) != TOKEN_OK) return fault_of(r);
    }
    return NETG_FILE_OK;
}

void netg_write_numbers(FILE *out, const NetworkTask &task, const float *fx, const float *fy) {
    std::fprintf(out, "%d\n", task.vertex_count);
    std::fprintf(out, "%d\n", task.edge_count);
    for (int v = 0; v < task.vertex_count; ++v) {
        // The output uses the same order that netg_parse_task reads: fractions with four decimals,
        // and label_pos in %f form with six.
        std::fprintf(out, "%6.4f ", static_cast<double>(fx[v]));
        std::fprintf(out, "%6.4f ", static_cast<double>(fy[v]));
        std::fprintf(out, "\n");
    }
    for (int i = 0; i < task.edge_count; ++i) {
        const NetEdge &e = task.edges[i];
        std::fprintf(out, "%2d ", e.from);
        std::fprintf(out, "%2d ", e.to);
        std::fprintf(out, "%3d ", e.value1);
        std::fprintf(out, "%3d ", e.value2);
        std::fprintf(out, "%f ", static_cast<double>(e.label_pos));
        std::fprintf(out, "\n");
    }
}

// ---------------------------------------------------------------------------
// Maximum flow.

void flowg_init_residuals(const NetworkTask &task, FlowResidual *res) {
    // Each residual starts at its capacity: residual = value1 (from to to) and reverse_residual =
    // value2 (to to from). Both marks start at 0 until set_marks opens them.
    for (int i = 0; i < task.edge_count; ++i)
        res[i] = FlowResidual{task.edges[i].value1, task.edges[i].value2, 0, 0};
}

int flowg_spare_from(const NetEdge &e, const FlowResidual &r, int v) {
    // v is taken to be an end of e: anything other than from reads the reverse direction.
    return e.from == v ? r.residual : r.reverse_residual;
}

int flowg_on_chain(const FlowgChain &chain, int v) {
    // The chain has length + 1 vertices, so index length is included in the scan.
    for (int i = 0; i <= chain.length; ++i)
        if (chain.vertex[i] == v) return 1;
    return 0;
}

namespace {

// The marks of the steps that leave vertex v: spare capacity that way and
// a far end not yet on the chain.
void set_marks(const NetworkTask &task, FlowResidual *res, const FlowgChain &chain, int v) {
    // Only the marks of edges at v are recomputed, and a mark opens only with at least 1 unit
    // spare.
    for (int i = 0; i < task.edge_count; ++i) {
        const NetEdge &e = task.edges[i];
        if (e.from == v) res[i].usable = res[i].residual >= 1 && !flowg_on_chain(chain, e.to);
        if (e.to == v) res[i].reverse_usable = res[i].reverse_residual >= 1 && !flowg_on_chain(chain, e.from);
    }
}

// The edge of the next step from v, or -1: straight into the sink first.
int next_step(const NetworkTask &task, const FlowResidual *res, int v, int sink) {
    // A usable step straight into the sink is taken first; otherwise the first usable edge in
    // index order is taken.
    for (int i = 0; i < task.edge_count; ++i) {
        const NetEdge &e = task.edges[i];
        if ((e.from == v && e.to == sink && res[i].usable) || (e.to == v && e.from == sink && res[i].reverse_usable))
            return i;
    }
    for (int i = 0; i < task.edge_count; ++i) {
        const NetEdge &e = task.edges[i];
        if ((e.from == v && res[i].usable) || (e.to == v && res[i].reverse_usable)) return i;
    }
    return -1;
}

void append(const NetworkTask &task, const FlowResidual *res, FlowgChain *chain, int edge) {
    const int v = chain->vertex[chain->length];
    const NetEdge &e = task.edges[edge];
    chain->edge[chain->length] = static_cast<int16_t>(edge);
    chain->spare[chain->length] = static_cast<int16_t>(flowg_spare_from(e, res[edge], v));
    chain->vertex[++chain->length] = static_cast<int16_t>(other_end(e, v));
}

}  // namespace

// Depth-first search for a chain from vertex 1 to vertex vertex_count over usable steps. It
// returns 1 with the chain ending at the sink, or 0 when it falls back to vertex 1 with no usable
// step left. The marks in res change along the way.
int flowg_find_chain(const NetworkTask &task, FlowResidual *res, FlowgChain *chain) {
    const int sink = task.vertex_count;
    *chain = FlowgChain{};
    chain->vertex[0] = 1;
    if (sink < 2) return 0;
    set_marks(task, res, *chain, 1);
    for (;;) {
        const int v = chain->vertex[chain->length];
        const int edge = next_step(task, res, v, sink);
        // At FLOWG_STEP_MAX steps the end vertex is treated like a dead end.
        if (edge >= 0 && chain->length < FLOWG_STEP_MAX) {
            append(task, res, chain, edge);
            if (chain->vertex[chain->length] == sink) return 1;
            set_marks(task, res, *chain, chain->vertex[chain->length]);
            continue;
        }
        if (chain->length == 0) return 0;
        // A dead end: the step into it is closed, the search goes on from
        // the vertex before with its other marks as they were.
        const int back = chain->edge[chain->length - 1];
        const int previous = chain->vertex[chain->length - 1];
        if (task.edges[back].from == previous) res[back].usable = 0;
        else res[back].reverse_usable = 0;
        --chain->length;
    }
}

int flowg_extend_chain(const NetworkTask &task, const FlowResidual *res, FlowgChain *chain, int target) {
    // The student's next vertex is refused when it is already on the chain or the chain is full.
    // The first edge that joins the end vertex to target decides: with less than 1 spare from the
    // end vertex, the step is refused.
    if (chain->length >= FLOWG_STEP_MAX || flowg_on_chain(*chain, target)) return 0;
    const int v = chain->vertex[chain->length];
    for (int i = 0; i < task.edge_count; ++i) {
        if (other_end(task.edges[i], v) != target) continue;
        if (flowg_spare_from(task.edges[i], res[i], v) < 1) return 0;
        append(task, res, chain, i);
        return 1;
    }
    return 0;
}

int flowg_chain_amount(const FlowgChain &chain) {
    int amount = 0;
    // The amount is the smallest spare capacity along the chain; for example spares 4, 2 and 7
    // give 2, and an empty chain gives 0.
    for (int j = 0; j < chain.length; ++j)
        if (j == 0 || chain.spare[j] < amount) amount = chain.spare[j];
    return amount;
}

// Computes the two residuals of step j after the amount is pushed, without changing res. A step
// along from-to lowers residual and raises the reverse one; for example 5 and 0 with amount 2
// become 3 and 2.
void flowg_step_after(const NetworkTask &task, const FlowResidual *res, const FlowgChain &chain, int j, int amount,
                      int16_t *residual, int16_t *reverse_residual) {
    const int e = chain.edge[j];
    const bool forward = task.edges[e].from == chain.vertex[j];
    *residual = static_cast<int16_t>(res[e].residual + (forward ? -amount : amount));
    *reverse_residual = static_cast<int16_t>(res[e].reverse_residual + (forward ? amount : -amount));
}

void flowg_chain_text(const FlowgChain &chain, char *text, size_t size) {
    // The text lists the chain's vertices joined by "-", for example "1-3-5", and it ends where
    // the buffer runs out.
    size_t used = 0;
    if (size > 0) text[0] = 0;
    for (int i = 0; i <= chain.length && used < size; ++i) {
        const int w = std::snprintf(text + used, size - used, i == 0 ? "%1d" : "-%1d", chain.vertex[i]);
        if (w < 0) break;
        used += static_cast<size_t>(w);
    }
}

// ---------------------------------------------------------------------------
// Shortest paths.

int pathg_proper(const NetworkTask &task, const PathNode *nodes, int c, int edge) {
    // An edge is proper when its index is in range and its far end from c is a vertex whose state
    // is not 2.
    if (edge < 0 || edge >= task.edge_count) return 0;
    const int o = other_end(task.edges[edge], c);
    return valid_vertex(o, task.vertex_count) && nodes[o].state != 2 ? 1 : 0;
}

// The old state, distance and predecessor are recorded before anything changes so the student's
// answer can be checked. The far end takes the new distance only if it was unreached (state 0) or
// the new distance is strictly shorter than its state-1 distance, and its state is not changed.
PathOffer pathg_offer(const NetworkTask &task, PathNode *nodes, int c, int edge) {
    PathOffer offer{};
    offer.far = static_cast<int16_t>(other_end(task.edges[edge], c));
    PathNode &o = nodes[offer.far];
    offer.old_state = o.state;
    offer.old_distance = o.distance;
    offer.old_predecessor = o.predecessor;
    // For example c at distance 4 with an edge of length 3 offers 7; against an old 9 the far
    // vertex becomes 7 via c.
    offer.distance = static_cast<int16_t>(nodes[c].distance + task.edges[edge].value1);
    if (o.state == 0 || (o.state == 1 && offer.distance < o.distance)) {
        o.distance = offer.distance;
        o.predecessor = static_cast<int16_t>(c);
    }
    return offer;
}

int pathg_predecessor_ok(const PathOffer &offer, int c, int answer) {
    // Both answers are right on a tie: an old 7 via vertex 2 and an offer of 7 via c accept 2 or
    // c.
    if (answer == c && (offer.old_state == 0 || offer.distance <= offer.old_distance)) return 1;
    if (offer.old_state == 1 && answer == offer.old_predecessor && offer.distance >= offer.old_distance) return 1;
    return 0;
}

int pathg_candidate(const PathNode *nodes, int n) {
    // The state-1 vertex with the least distance wins, with ties going to the lower number; 0 when
    // no vertex is in state 1.
    int best = 0;
    for (int v = 1; v <= n; ++v)
        if (nodes[v].state == 1 && (best == 0 || nodes[v].distance < nodes[best].distance)) best = v;
    return best;
}

int pathg_permanent_ok(const PathNode *nodes, int n, int v) {
    const int best = pathg_candidate(nodes, n);
    // Any state-1 vertex whose distance equals the least distance may be the answer.
    return best != 0 && valid_vertex(v, n) && nodes[v].state == 1 && nodes[v].distance == nodes[best].distance;
}

void pathg_build_paths(PathNode *nodes, int n) {
    // For example predecessors 5 to 3 to 1 give vertex 5 the text "1-3-5".
    for (int v = 2; v <= n; ++v) {
        // Backwards along the predecessors; a path visits each vertex once.
        int chain[NETG_VERTEX_MAX];
        int count = 0;
        // count < n limits the walk even if the predecessors form a loop.
        for (int u = v; valid_vertex(u, n) && count < n; u = nodes[u].predecessor) {
            chain[count++] = u;
            if (u == 1) break;
        }
        char *text = nodes[v].path;
        size_t used = 0;
        text[0] = 0;
        // The chain is written from vertex 1 forward and stops where PATHG_TEXT_SIZE runs out.
        for (int i = count - 1; i >= 0 && used < PATHG_TEXT_SIZE; --i) {
            const int w = std::snprintf(text + used, PATHG_TEXT_SIZE - used, i > 0 ? "%1d-" : "%1d", chain[i]);
            if (w < 0) break;
            used += static_cast<size_t>(w);
        }
    }
}

// ---------------------------------------------------------------------------
// Spanning tree.

int treeg_candidates(const NetworkTask &task, const int16_t *in_tree, int16_t *candidate) {
    // An edge is a candidate when exactly one of its ends is in the tree; the count of candidates
    // is returned.
    int count = 0;
    for (int i = 0; i < task.edge_count; ++i) {
        const NetEdge &e = task.edges[i];
        const bool valid = valid_vertex(e.from, task.vertex_count) && valid_vertex(e.to, task.vertex_count);
        candidate[i] = valid && (in_tree[e.from] != 0) != (in_tree[e.to] != 0);
        count += candidate[i];
    }
    return count;
}

int treeg_auto_choice(const NetworkTask &task, const int16_t *candidate) {
    int chosen = -1;
    // The cheapest candidate wins, with ties going to the lower index; -1 when there is no
    // candidate.
    for (int i = 0; i < task.edge_count; ++i)
        if (candidate[i] && (chosen < 0 || task.edges[i].value1 < task.edges[chosen].value1)) chosen = i;
    return chosen;
}

int treeg_join_ok(const NetworkTask &task, const int16_t *candidate, int edge) {
    // Any candidate of the same value as the cheapest is accepted.
    const int best = treeg_auto_choice(task, candidate);
    return best >= 0 && edge >= 0 && edge < task.edge_count && candidate[edge] &&
           task.edges[edge].value1 == task.edges[best].value1;
}
