/*
 * Picks an arc, highlights it with its label, runs the program's entry, then redraws it in ink; an
 * out-of-range pick changes nothing.
 */
#include "nd_arc_data.h"

#include "graphics.h"
#include "graphicshell.h"

int pertg_change_arc_data(const NdArcDataEntry &entry) {
    g_help_context = entry.help_context;
    const int arc = prog_pick_arc(entry.prompt);
    if (arc < 0 || arc >= nd_arc_count()) return 1;
    nd_draw_arc(arc, g_colours.highlight, PL_GR_SOLID, 1);
    prog_draw_label(arc, 1);
    if (!entry.enter(arc)) return 0;
    nd_draw_arc(arc, g_colours.drawing_ink, PL_GR_SOLID, 1);
    prog_draw_label(arc, 0);
    return 1;
}
