/*
 * Builds a picker's file list from a directory search, sorted by name and capped at CM_PICK_MAX,
 * and lays it row by row into a table of at most five columns with a highlight that keys move.
 * cm_file_list_collect must come before cm_file_list_lay_out, which sets the rows, columns and
 * highlight that has, entry and move read. Entries live in slots 1..count and belong to the list
 * until cm_file_list_release frees them.
 */
#include "cm_filelist.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "dos.h"

int cm_file_list_collect(CmFileList *list, const char *directory, const char *ext) {
    // Frees what an earlier fill left, so that refilling the same list does not leak its entries.
    cm_file_list_release(list);
    std::string pattern;
    if (directory && *directory) pattern = std::string(directory) + "/";
    pattern += "*";
    if (ext) pattern += ext;
    std::vector<PlFileInfo> found = pl_dir_search(pattern.c_str());

    // Slot 0 stays null because cm_sort_names sorts slots 1..count.
    std::vector<const PlFileInfo *> order(found.size() + 1, nullptr);
    for (size_t i = 0; i < found.size(); ++i) order[i + 1] = &found[i];
    cm_sort_names(order.data(), static_cast<int>(found.size()));

    // The cap comes after the sort, so that the names kept are the first in name order.
    const int n = found.size() < CM_PICK_MAX ? static_cast<int>(found.size()) : CM_PICK_MAX;
    for (int k = 1; k <= n; ++k) {
        FileEntry *e = new (std::nothrow) FileEntry{};
        if (!e) {
            cm_file_list_release(list);
            return -1;
        }
        std::snprintf(e->name, sizeof e->name, "%s", order[k]->name);
        // Sizes above what int32_t holds are shown as INT32_MAX.
        e->size = order[k]->size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(order[k]->size);
        e->date = order[k]->date;
        e->time = order[k]->time;
        list->entries[k] = e;
    }
    // The count is set only once every entry is allocated; a failed allocation leaves the count at
    // 0 through the release.
    list->count = static_cast<int16_t>(n);
    return n;
}

void cm_file_list_release(CmFileList *list) {
    for (FileEntry *&e : list->entries) {
        delete e;
        e = nullptr;
    }
    list->count = 0;
}

int cm_file_list_lay_out(CmFileList *list) {
    const int n = list->count;
    int rows = 1, cols = n;
    if (n > CM_PICK_COLUMNS) {
        // For 12 files: 3 rows of 4 columns, and the last row holds 12 - 2 * 4 = 4; for 11 files
        // it holds 3.
        rows = (n + CM_PICK_COLUMNS - 1) / CM_PICK_COLUMNS;
        cols = (n + rows - 1) / rows;
    }
    list->rows = static_cast<int16_t>(rows);
    list->cols = static_cast<int16_t>(cols);
    list->last_row = static_cast<int16_t>(n - (rows - 1) * cols);
    list->cur_row = 1;
    list->cur_col = 1;
    // Four columns give 13 * 4 + 5 = 57 cells; two columns give 31, raised to 44.
    const int cells = CM_PICK_COL_CELLS * cols + 5;
    return cells < CM_PICK_MIN_CELLS ? CM_PICK_MIN_CELLS : cells;
}

int cm_file_list_has(const CmFileList *list, int row, int col) {
    return row >= 1 && col >= 1 && col <= list->cols &&
           (row < list->rows || (row == list->rows && col <= list->last_row));
}

FileEntry *cm_file_list_entry(const CmFileList *list, int row, int col) {
    // Rows are cols entries apart and slot 0 is unused: with 4 columns, (2, 3) is slot 4 + 3 = 7.
    // The caller checks the cell with cm_file_list_has first.
    return list->entries[(row - 1) * list->cols + col];
}

namespace {

// Row of the last entry in a column: the last row is short on the right.
int last_row_of(const CmFileList *list, int col) { return col <= list->last_row ? list->rows : list->rows - 1; }

void go(CmFileList *list, int row, int col) {
    list->cur_row = static_cast<int16_t>(row);
    list->cur_col = static_cast<int16_t>(col);
}

}  // namespace

int cm_file_list_move(CmFileList *list, int key, const CmPickKeys *keys) {
    const int r = list->cur_row, c = list->cur_col, R = list->rows, C = list->cols, L = list->last_row;
    if (key == keys->home) {
        go(list, 1, 1);
    } else if (key == keys->end) {
        go(list, R, L);
    } else if (key == keys->page_up) {
        go(list, 1, c);
    } else if (key == keys->page_down) {
        go(list, last_row_of(list, c), c);
    } else if (key == keys->left) {
        // From the first entry, Left wraps to the last one, (R, L).
        if (c > 1) go(list, r, c - 1);
        else if (r > 1) go(list, r - 1, C);
        else go(list, R, L);
    } else if (key == keys->right) {
        if (cm_file_list_has(list, r, c + 1)) go(list, r, c + 1);
        else if (r < R) go(list, r + 1, 1);
        else go(list, 1, 1);
    } else if (key == keys->up) {
        // Up from the top row goes to the bottom entry of the column to the left, and from column
        // 1 to that of the last column.
        const int prev = c > 1 ? c - 1 : C;
        if (r > 1) go(list, r - 1, c);
        else go(list, last_row_of(list, prev), prev);
    } else if (key == keys->down) {
        // Down past a column's last entry goes to the top of the next column, and from the last
        // column back to column 1.
        if (cm_file_list_has(list, r + 1, c)) go(list, r + 1, c);
        else go(list, 1, c < C ? c + 1 : 1);
    } else {
        return 0;
    }
    return 1;
}

void cm_file_size_text(long bytes, char *text, size_t size) {
    // 99999999 is the largest 8-digit size; 123456789 bytes give ceil(123456789 / 1024) = 120564,
    // shown as 120564K.
    if (bytes <= 99999999L) std::snprintf(text, size, "%ld", bytes);
    else std::snprintf(text, size, "%ldK", (bytes + 1023) / 1024);
}

void cm_file_list_details(const FileEntry *entry, char *text, size_t size, int room) {
    // The size takes the name's longest 12 characters, one blank and 8
    // places, ending where a 6-digit size ended after three blanks, so that
    // the line is 40 characters for every size.
    char shown[16];
    cm_file_size_text(entry->size, shown, sizeof shown);
    // Unpacks the DOS fields: day in bits 0-4, month in bits 5-8, year from bit 9 on plus 1980;
    // hour in bits 11-15, minute in bits 5-10, and the seconds are not shown.
    std::snprintf(text, size, "%-12s %8s  %02d-%02d-%4d  %02d:%02d", entry->name, shown, entry->date & 31,
                  (entry->date >> 5) & 15, (entry->date >> 9) + 1980, entry->time >> 11, (entry->time >> 5) & 63);
    // A negative room, or one outside the buffer, leaves the line whole.
    if (room >= 0 && static_cast<size_t>(room) < size) text[room] = 0;
}
