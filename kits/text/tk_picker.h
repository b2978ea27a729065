// The file picker: the task files of the program's extension in a framed
// table of up to five columns, with the size, date and time of the
// highlighted file below it. Its list, layout and moves are shared with
// the graphic programs' picker (cm_filelist.h).
#pragma once
#include <cstdint>

#include "cm_filelist.h"
#include "tk_state.h"

// The task-file extension with its dot (".Z71"); the program's start-up sets
// it from its configuration. Unset (null) the picker offers every file.
extern const char *g_tk_task_ext;

// The picker's table: the shared list and where its frame stands.
struct FileList : CmFileList {
    int16_t top, left;  // the frame's top-left corner
    int16_t width;      // the frame's width
};
extern FileList g_file_list;

// Lets the student choose one of the files "*<g_tk_task_ext>" of the
// current directory. 1 when a file was chosen (its name in g_text_buffer),
// 0 when there is none ("Brak plików z danymi") or the student left with
// Esc or a right click.
int tk_file_pick();
// The same over another directory; the name given back has no directory.
int tk_file_pick_in(const char *directory);
