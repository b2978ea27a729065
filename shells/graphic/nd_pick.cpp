/*
 * Lets the student choose an arc by typing its one-character name or, with a mouse, by
 * left-clicking its drawn label. It loops with a warning beep until it gets a choice, Enter, Esc
 * or a right click. Names come from g_arc_name and labels from the binding's label boxes.
 */
#include "nd_pick.h"

#include <cstring>

#include "clock.h"
#include "graphicshell.h"

namespace {

Box display() {
    return Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)};
}

bool ends_the_pick(int key) { return key == gk_key::ENTER || key == gk_key::ESC; }

}  // namespace

int nd_arc_named(int key) {
    // Extended keys (400 and up) name nothing, whatever their low byte.
    if (key <= 0 || key > 255) return -1;
    // The key becomes a one-character string, so only a name of exactly that character matches,
    // and the first such arc wins.
    const char typed[2] = {static_cast<char>(key), 0};
    const int n = nd_arc_count();
    for (int i = 0; i < n; ++i)
        if (std::strcmp(g_arc_name(i), typed) == 0) return i;
    return -1;
}

int prog_pick_arc(const char *prompt) {
    const bool with_prompt = prompt && prompt[0];
    if (with_prompt) gk_show_prompt(prompt);
    int chosen = -1;
    if (g_mouse_present) {
        gk_mouse_show(g_placement_centre_x, g_placement_centre_y, display());
        for (;;) {
            gk_wait_event();
            if (ends_the_pick(g_last_key)) break;
            if (g_last_key != gk_key::NONE) {
                if ((chosen = nd_arc_named(g_last_key)) >= 0) break;
                gk_beep_warning();
            } else if (g_mouse_event == 1) {
                const int arc = nd_arc_label_at(g_mouse_x, g_mouse_y);
                // Only an index within the current arc count is taken.
                if (arc >= 0 && arc < nd_arc_count()) {
                    chosen = arc;
                    break;
                }
                gk_beep_warning();
            }
        }
        gk_mouse_hide(0, 0);
    } else {
        for (;;) {
            gk_wait_key();
            if (ends_the_pick(g_last_key)) break;
            if ((chosen = nd_arc_named(g_last_key)) >= 0) break;
            gk_beep_warning();
        }
    }
    if (with_prompt) gk_show_prompt("");
    // A right click is handed back to the caller as Esc in g_last_key.
    if (g_mouse_event == 2) g_last_key = gk_key::ESC;
    return chosen;
}
