/*
 * Names each arc of the working task by index for the named-arc pick, and builds the BUDOWA
 * network with those names.
 */
#include "gs_named_arcs.h"

#include "nd_pick.h"

std::vector<std::string> g_arc_names;

// Uses at, so an index without a name throws.
const ArcNameFn g_arc_name = [](int i) -> const char * { return g_arc_names.at(static_cast<size_t>(i)).c_str(); };

void set_budowa() {
    set_network({{80, 263}, {200, 360}, {200, 170}, {360, 263}, {496, 263}},
                {{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 4}, {4, 5}});
    g_arc_names = {"A", "B", "C", "D", "E", "F"};
}
