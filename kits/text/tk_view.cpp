/*
 * Drives a report viewer's keys. tk_view_keys reads keys through the caller's read_key and moves
 * the window with the cm_window functions, or the column and offset with move_across. It calls
 * show only when what is on screen changed.
 */
#include "tk_view.h"

#include "platform.h"
#include "tk_keys.h"

namespace {

// A key's move of the column and the offset; true when the view shifted.
bool move_across(int key, int max_offset, int *col, int *offset) {
    // Returns true only when the offset changed; a move of the cursor alone needs no redraw,
    // because the loop sets the cursor on each turn.
    switch (key) {
    case tk_key::HOME: {
        const bool shifted = *offset != 0;
        *col = *offset = 0;
        return shifted;
    }
    case tk_key::END: {
        const bool shifted = *offset < max_offset;
        *col = PL_COLS - 1;
        *offset = max_offset;
        return shifted;
    }
    case tk_key::LEFT:
        if (*col > 0) {
            --*col;
            return false;
        }
        // At column 0, Left shifts the view one character instead, until the offset reaches 0.
        if (*offset == 0) return false;
        --*offset;
        return true;
    case tk_key::RIGHT:
        if (*col < PL_COLS - 1) {
            ++*col;
            return false;
        }
        if (*offset >= max_offset) return false;
        ++*offset;
        return true;
    default: return false;
    }
}

}  // namespace

void tk_view_keys(ReportWindow *w, const TkViewKeys &keys) {
    int offset = 0;  // first character shown in column 0
    int col = 0;
    keys.show(*w, offset);
    for (;;) {
        pl_cursor_set(keys.first_row + w->row - 1, col);
        const int key = keys.read_key();
        if (key == tk_key::ESC) return;
        bool redraw = false;
        switch (key) {
        case tk_key::UP: redraw = cm_window_up(w); break;
        case tk_key::DOWN: redraw = cm_window_down(w); break;
        case tk_key::PGUP: redraw = cm_window_page_up(w); break;
        case tk_key::PGDN: redraw = cm_window_page_down(w); break;
        case tk_key::CTRL_HOME:
        case tk_key::CTRL_END:
            if (key == tk_key::CTRL_HOME) cm_window_top(w);
            else cm_window_bottom(w);
            // Going to either end of the report also resets the horizontal view, so the first
            // columns show.
            col = offset = 0;
            redraw = true;
            break;
        default: redraw = move_across(key, keys.max_offset, &col, &offset); break;
        }
        if (redraw) keys.show(*w, offset);
    }
}
