// The test program's arcs with one-letter names, for the shell's
// named-arc pick: gs_named_arcs.cpp defines g_arc_name over them.
#pragma once
#include <string>
#include <vector>

#include "gs_hooks.h"

// The name of each arc of the working task, by index.
extern std::vector<std::string> g_arc_names;

// The project network of the examples' BUDOWA: events 1 to 5, activities
// A (1-2), B (1-3), C (2-4), D (2-5), E (3-4), F (4-5), their labels apart
// from each other.
void set_budowa();
