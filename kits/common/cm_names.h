// The files a picker offers and the name sort that orders them, shared by
// the pickers of the text and graphic families.
#pragma once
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
