// The files a picker offers and the name sort that orders them, shared by
// the pickers of the text and graphic families, and the file a task save
// replaces, shared by the save dialogues of the three families.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dos.h"

// One file offered by a picker. Date and time are packed as DOS keeps them:
// date = day + 32 * month + 512 * (year - 1980),
// time = seconds / 2 + 32 * minute + 2048 * hour.
struct FileEntry {
    char name[13];  // 8.3 at most, with its terminator
    int32_t size;   // bytes
    uint16_t date;
    uint16_t time;
};

// Sorts slots 1..count ascending by name, byte by byte as unsigned bytes
// (a prefix before the longer name): upper case before lower case, digits
// before letters.
void cm_sort_names(char **table, int count);
void cm_sort_names(FileEntry **table, int count);
// The same over what a directory search found, so that a picker can offer
// the first names in order whatever order the directory holds them in.
void cm_sort_names(const PlFileInfo **table, int count);

// What a task save finds under the name it is to write.
enum CmSaveTarget {
    CM_SAVE_NEW,    // nothing: a new file
    CM_SAVE_OWN,    // the task's own file, replaced without a question
    CM_SAVE_OTHER,  // another task's file, replaced only after the question
};

// The file a save of `file` (a name in the current folder) writes, in
// `target` as it stands on disk (`file` itself when nothing does). The file
// of that name, in whatever case it stands on disk, is the one replaced:
// the folder never holds the task twice. Of several spellings the task's
// own file, byte for byte `own` (the name it came from as on disk; "" or
// nullptr for a task that has none), is the one; the others hold other
// tasks.
CmSaveTarget cm_save_target(const char *file, const char *own, char *target, std::size_t size);
