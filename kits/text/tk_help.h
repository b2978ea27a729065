// Context help: F1 (or a click on "F1-pomoc") shows the section of the help
// file whose number is g_help_context, in a framed window, until a key or a
// click.
//
// A help file is a sequence of sections, in any order. A section is a header
// line of 8 characters - the section number in characters 1-4, a separator,
// the number of text lines in characters 6-8, both decimal with leading
// zeros or blanks allowed - followed by that many text lines. Lines end with
// LF or CR LF; the bytes are Mazovia. The first section with the wanted
// number is the one shown.
#pragma once
#include <cstdio>

// The help file's name; the program's start-up sets it from its
// configuration (default "tekst.hlp"). A name without a directory is looked
// for in the current directory, then in $VESTRAL_HELP_DIR, then in the
// package's help folder beside the executables; a name with a directory is
// taken as it is.
extern const char *g_tk_help_file;

// Text lines of a section are at most this long; the rest of a longer line
// is not shown.
constexpr int TK_HELP_LINE_MAX = 98;

// Shows section g_help_context. Nothing happens when the context is 0, the
// file cannot be found, the section is missing or the file ends before the
// section does. A section larger than the screen shows its top left part.
void tk_help();

// Opens a help file for reading: a name with a directory as it is, else
// from the current directory, then from $VESTRAL_HELP_DIR, then from the
// package's help folder beside the build tree. Null when there is none.
FILE *tk_open_help_file(const char *name);
