// The file picker of the graphic programs: every task file of the
// program's extension in the current directory, in a framed table of up to
// five columns with the size, date and time of the highlighted file below
// it. Keys move as in the text programs' picker; a click on a name chooses
// that file.
#pragma once
#include <cstdint>

#include "cm_names.h"
#include "gk_state.h"

constexpr int GK_PICK_MAX = 80;      // files offered at most
constexpr int GK_PICK_COLUMNS = 5;   // table columns at most

// The table while the picker runs: entries 1 ... count (slot 0 stays
// empty), R rows of K columns, L entries in the last row.
struct GkFileList {
    FileEntry *entries[GK_PICK_MAX + 1];
    int16_t count;     // N
    int16_t rows;      // R
    int16_t cols;      // K
    int16_t last_row;  // L
    int16_t x1;        // the box's left edge
    int16_t width;     // the box's width in pixels
    int16_t cur_row, cur_col;  // highlighted entry, 1-based
};
extern GkFileList g_gk_file_list;

// Lets the student choose one of the files "*<g_gk_task_ext>". 1 when a
// file was chosen (its name in g_text_buffer), 0 when there is none
// ("Brak plików z danymi") or the student left with Esc or a right click.
// Help section 2 while it waits.
int gk_pick_file();

// Steps of the picker. Entry (row, col) drawn highlighted or plain; the
// details line of the highlighted entry; a single left click at (x, y): 1
// when it chose an entry (the highlight moved there), 0 when it beeped.
void gk_file_list_draw(int row, int col, int highlight);
void gk_file_list_details();
int gk_file_list_hit(int x, int y);
