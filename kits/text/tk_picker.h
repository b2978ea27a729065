// The file picker: the task files of the program's extension in a framed
// table of up to five columns, with the size, date and time of the
// highlighted file below it. Its entries and their name sort are shared
// with the other families' pickers (cm_names.h).
#pragma once
#include <cstdint>

#include "cm_names.h"
#include "tk_state.h"

// The task-file extension with its dot (".Z71"); the program's start-up sets
// it from its configuration. Unset (null) the picker offers every file.
extern const char *g_tk_task_ext;

// The picker's table: slots 1..count (slot 0 stays empty) and its layout.
constexpr int TK_PICK_MAX = 80;       // files offered at most
constexpr int TK_PICK_COLUMNS = 5;    // table columns at most
constexpr int TK_PICK_COL_WIDTH = 13;
struct FileList {
    FileEntry *entries[TK_PICK_MAX + 1];
    int16_t count;      // N
    int16_t rows;       // R
    int16_t cols;       // C
    int16_t last_row;   // L: entries in the last row
    int16_t top, left;  // the frame's top-left corner
    int16_t width;      // the frame's width
    int16_t cur_row, cur_col;  // highlighted entry, 1-based
};
extern FileList g_file_list;

// Lets the student choose one of the files "*<g_tk_task_ext>" of the
// current directory. 1 when a file was chosen (its name in g_text_buffer),
// 0 when there is none ("Brak plików z danymi") or the student left with
// Esc or a right click.
int tk_file_pick();
// The same over another directory; the name given back has no directory.
int tk_file_pick_in(const char *directory);
