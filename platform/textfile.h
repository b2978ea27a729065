// Files in text mode, as the programs' run time had them: lines written
// with "\n" reach the disk as CR LF, and reading turns CR LF (and any stray
// CR) back into "\n", so every reader accepts files with either line end.
#pragma once
#include <cstdio>

// Opens path like fopen ("r", "w", "w+", "a", "r+") with text-mode line ends.
// Only a plain file is opened: a folder gives EISDIR, a FIFO or a device
// EINVAL, at once.
FILE *pl_fopen_text(const char *path, const char *mode);

// Opens path for writing so that it is written whole or not at all: the
// bytes go to a temporary file in the same directory, and fclose renames it
// over path only when every write succeeded. fclose reports a failed write
// or rename with EOF; the old file is then untouched. text = 1 writes "\n"
// as CR LF, text = 0 writes the bytes as they are. A folder or a device
// under path can never be replaced by a file: nullptr at once. A file it
// replaces keeps its mode; a new file gets what the umask leaves of 0666,
// as every other file the programs create.
FILE *pl_fopen_replace(const char *path, int text);

// The mode of a file written in path's place: the replaced file's own, or
// for a new file what the umask leaves of 0666.
unsigned pl_replacement_mode(const char *path);
