// File names of the console shell's save dialogues: the name field, the
// task name's forms and the look-up of a file already on disk.
#pragma once
#include <cstddef>

#include "platform.h"

// Characters a typed file name may hold.
extern const char CS_NAME_CHARACTERS[];

// The name upper-cased up to its first blank (8 characters at most) and
// padded with blanks to 8. target may be source.
void cs_normalise_name(char *target, size_t size, const char *source);
// The name upper-cased up to its first blank, 8 characters at most.
void cs_name_base(char *target, size_t size, const char *source);
// The task name of a file: what stands before its first ".", upper-cased
// and padded to 8; "ZADANIE " when it has no ".".
void cs_task_name_from_file(char *target, size_t size, const char *file_name);
// Whether a file of that name exists, its case not counting (a task saved
// as "TEST.Z50" replaces a "test.z50" rather than standing beside it).
// target receives the name as on disk, or the name itself when none.
bool cs_existing_file(char *target, size_t size, const char *name);

// Runs the one-field form of a file name (8 characters at (23, 46)) over
// `name` (9 bytes). 0 when it was left with Esc.
int cs_ask_name_field(char *name, int help_context);
// Tells that a file needs a name, waits and clears rows 22..24.
void cs_refuse_empty_name();

// What stood on rows top..bottom before a save dialogue drew its boxes
// there (the name, "Proszę czekać"): put back before an error message, so
// that no part of a box stands beside the message's own.
struct CsSavedRows {
    static constexpr int MAX_ROWS = 10;
    PlCell cells[MAX_ROWS * PL_COLS];
    int top = 0, bottom = -1;
    void save(int first, int last) {
        top = first;
        bottom = last < first + MAX_ROWS ? last : first + MAX_ROWS - 1;
        pl_save_rect(top, 0, bottom, PL_COLS - 1, cells);
    }
    void restore() const {
        if (bottom >= top) pl_restore_rect(top, 0, bottom, PL_COLS - 1, cells);
    }
};
