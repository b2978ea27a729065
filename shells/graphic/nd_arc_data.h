// Changing the data of one arc of a drawn network: the student picks the
// arc (prog_pick_arc), it is highlighted with its label, the program's own
// value entry runs on it, and it is drawn normally again.
//
// The routine works on whatever program calls it: it reaches the arcs
// through the network drawing's binding (g_network) and the program's
// hooks prog_pick_arc and prog_draw_label; what differs between programs
// is given in an NdArcDataEntry: the PERT program changes the three time
// estimates of an activity, the dynamic-programming program the value of
// a decision.
//
//     const NdArcDataEntry entry = {help_section, "Wskaż ..."_mz, enter_the_arc_data};
//     if (!pertg_change_arc_data(entry)) ...  // the student gave up
#pragma once
#include <cstdint>

struct NdArcDataEntry {
    // Help section while the arc is picked.
    int16_t help_context;
    // The pick prompt.
    const char *prompt;
    // The program's entry of the arc's data (arc index, 0-based): 1 when
    // accepted, 0 only when the student left it with Esc.
    int (*enter)(int arc);
};

// 1 when the arc was changed or nothing was picked (Enter, Esc or a right
// click in the pick); 0 when the student gave up in the value entry - the
// arc then stays highlighted, as the caller abandons the whole edit.
int pertg_change_arc_data(const NdArcDataEntry &entry);
