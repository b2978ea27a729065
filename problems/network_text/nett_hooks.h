// The text task shell's hooks of the network programs live in one file per
// kind of edge record: nett_flow_hooks.cpp (two capacities an edge, the
// maximum flow) and nett_length_hooks.cpp (one length, shared by the
// shortest paths and the spanning tree). Each program adds its
// configuration and its solve, which works on the working copy kept here.
#pragma once
#include "nett_task.h"

FlowTextTask &nett_flow_working();
PathTextTask &nett_length_working();
