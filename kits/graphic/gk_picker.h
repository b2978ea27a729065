// The file picker of the graphic programs: every task file of the
// program's extension in the current directory, in a framed table of up to
// five columns with the size, date and time of the highlighted file below
// it. Its list, layout and moves are the text programs' picker's
// (cm_filelist.h); a click on a name chooses that file.
#pragma once
#include <cstdint>

#include "cm_filelist.h"
#include "gk_state.h"

// The table while the picker runs: the shared list and where its box
// stands.
struct GkFileList : CmFileList {
    int16_t x1;     // the box's left edge
    int16_t width;  // the box's width in pixels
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
