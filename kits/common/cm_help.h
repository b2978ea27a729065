// Help files, the same format in all three families: a sequence of
// sections, in any order. A section is a header line - the section number
// in characters 1-4, a separator, the number of text lines in characters
// 6-8, both decimal with leading zeros or blanks allowed; anything after the
// 8th character is not read - followed by that many text lines. Lines end
// with LF or CR LF; the bytes are Mazovia. The first section with the
// wanted number is the one shown. Each family's viewer draws the section
// in its own way.
#pragma once
#include <cstdio>

// Opens a help file for reading: a name with a directory as it is, else
// from the current directory, then from $VESTRAL_HELP_DIR, then from the
// package's help folder where the installation put it (found from the
// program's own folder, so the prefix does not matter), and last, for a
// program run from its build tree, from the help folder of the source tree
// it was built from. Only a regular file of at most CM_HELP_FILE_MAX bytes
// counts: anything else under the name (a folder, a device, a FIFO, a huge
// file) is passed over as a missing file is. Null when there is none.
FILE *cm_open_help_file(const char *name);

// The largest help file read: far above any help of the package (tens of
// kilobytes), far below what would stall F1.
constexpr long CM_HELP_FILE_MAX = 1L << 20;

// A line slot of a section: the kept characters and a terminator.
constexpr int CM_HELP_LINE_SIZE = 100;

struct HelpSection {
    int number;  // from the header
    int count;   // text lines that follow the header
    int width;   // the longest text line, its line end counted as one character
};

// Reads on from the stream's position to the first section numbered
// `number` and reads its text lines: the first `keep` characters (at most
// CM_HELP_LINE_SIZE - 1) of line i go into lines[i] without the line end
// while i < max_lines; the lines after those are read and only measured. 1
// when the section was found and read whole, 0 when the file ends first.
int cm_help_read_section(FILE *f, int number, char (*lines)[CM_HELP_LINE_SIZE], int max_lines, int keep,
                         HelpSection *section);
