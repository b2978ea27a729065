// The list behind the text and graphic file pickers: which task files it
// holds, how they lie in rows and columns, and where the highlight goes on
// a key. Each picker draws the list and takes clicks in its own units.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cm_names.h"

constexpr int CM_PICK_MAX = 80;           // files offered at most
constexpr int CM_PICK_COLUMNS = 5;        // table columns at most
constexpr int CM_PICK_COL_CELLS = 13;     // a column's width in character cells
constexpr int CM_PICK_MIN_CELLS = 44;     // the table's width at least
constexpr int CM_PICK_DETAILS_CELLS = 38; // blanked before the details line is written

// Entries 1..count (slot 0 stays empty) run row by row: R rows of C
// columns, L entries in the last row. Each picker's own list adds where
// its table stands on the screen.
struct CmFileList {
    FileEntry *entries[CM_PICK_MAX + 1];
    int16_t count;     // N
    int16_t rows;      // R
    int16_t cols;      // C
    int16_t last_row;  // L
    int16_t cur_row, cur_col;  // highlighted entry, 1-based
};

// The key codes of the highlight's moves, as the caller's kit reads them.
struct CmPickKeys {
    int home, end, page_up, page_down, left, right, up, down;
};

// Fills the list with the first CM_PICK_MAX files "*<ext>" of `directory`
// (null or empty: the current one) in name order, so the list shown is
// always the start of the full list whatever order the directory holds
// them in. The number taken; -1 when an entry could not be allocated (the
// list is then empty again and the caller ends the program).
int cm_file_list_collect(CmFileList *list, const char *directory, const char *ext);
// Frees every entry; the list is empty.
void cm_file_list_release(CmFileList *list);

// Rows, columns and the last row's length for the list's count (one row
// up to five entries, else ceil(N / 5) rows of ceil(N / R)); the highlight
// starts on entry (1, 1). Gives back the table's width in character cells:
// 13 per column and 5 more, at least 44.
int cm_file_list_lay_out(CmFileList *list);

// 1 when (row, col) holds an entry.
int cm_file_list_has(const CmFileList *list, int row, int col);
FileEntry *cm_file_list_entry(const CmFileList *list, int row, int col);

// Moves the highlight for a move key: Home, End, PgUp, PgDn, and the
// arrows, which wrap round the table's edges. 0 for any other key (nothing
// moves). A move key always lands on an entry, possibly the same one.
int cm_file_list_move(CmFileList *list, int key, const CmPickKeys *keys);

// A file's size in at most 8 places: bytes while they have at most 8
// digits, else whole kilobytes, rounded up, with a "K".
void cm_file_size_text(long bytes, char *text, size_t size);

// The details line of an entry: name, size, day-month-year and hour:minute,
// 40 characters whatever the size (a size of 9 digits or more is shown in
// kilobytes), cut to `room` characters where a table is narrower.
void cm_file_list_details(const FileEntry *entry, char *text, size_t size, int room);
