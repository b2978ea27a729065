// The files the programs read and write, under one rule: a file is a plain
// file. Nothing is written through a link, no FIFO or device is ever opened
// as a file (so nothing waits on one), and a file read for its contents is
// read only up to a size its reader gives.
//
// Files in text mode behave as the programs' run time had them: lines
// written with "\n" reach the disk as CR LF, and reading turns CR LF back
// into "\n", so every reader accepts files with either line end. A CR that
// no LF follows ends no line: it is read as the byte it is.
//
// A stream that reads has a position (ftell, fseek) as fopen's streams
// have: in byte mode the file's; in text mode the text's, a CR LF pair
// counting as its one LF, so that a text-mode stream stands, seeks and
// tells as fopen's would on a file of that text. It goes to any position
// from the start, from where it stands or from the end (found by reading
// the text to it): one behind is reached by reading the text again from
// the start, one beyond the end reads nothing. A position before the start
// is refused with EINVAL and the stream stays where it stood (a letter
// pushed back by ungetc may be given up by it, as the C library may do on
// any seek of its own files).
//
// A stream that writes (pl_fopen_text "w", pl_fopen_replace) writes on at
// its end and has no position: every fseek and ftell is refused with
// EINVAL, and the stream writes on where it stood. (Before it is asked, the
// C library writes out what the stream holds, as fflush does; a seek whose
// write fails gives that write's error.)
#pragma once
#include <cstdio>

// A reading stream without a size limit (the reports the programs write
// themselves, viewed a few lines at a time).
constexpr unsigned long long PL_READ_ANY = ~0ull;

// Opens path like fopen with text-mode line ends, to read ("r") or to
// write a new file ("w"); any other mode is refused with EINVAL, and the
// file is not touched. Only a plain file is opened, at once: a folder under
// the name gives EISDIR, a FIFO or a device EINVAL, also when a link leads
// to it. Writing never goes through a link: "w" takes a symbolic link
// under the name away (and a plain file that has a second name) and makes
// a new file in its place, which gets what the umask leaves of 0666; what
// the link led to is not touched. Reading follows a link to a plain file.
FILE *pl_fopen_text(const char *path, const char *mode);

// Opens a plain file for reading (text = 1 in text mode, 0 its bytes as
// they are), refused as above, or with EFBIG when it holds more than max
// bytes. A read that would hand over a byte beyond the file's first max
// bytes (a file that grew) fails with EFBIG, and so does every read after
// it. A seek back reads the file again, within the limit as before.
FILE *pl_fopen_read(const char *path, int text, unsigned long long max);

// Opens path for writing so that it is written whole or not at all: the
// bytes go to a temporary file in the same directory, and fclose renames it
// over path only when every write succeeded. fclose reports a failed write
// or rename with EOF; the old file is then untouched. text = 1 writes "\n"
// as CR LF, text = 0 writes the bytes as they are. A folder (EISDIR) or a
// FIFO or device (EINVAL) under path, directly or through a link, is never
// replaced: nullptr at once. A link to a plain file is itself replaced, the
// file it led to untouched. A file it replaces keeps its mode; a new file
// gets what the umask leaves of 0666, as every other file the programs
// create.
// A stream still open when the program ends by exit is given up: the old
// file stays as it was and no temporary is left.
FILE *pl_fopen_replace(const char *path, int text);

// Closes a stream of pl_fopen_replace. keep = 1 is fclose; keep = 0 gives
// the writing up: the old file stays as it was, and the result is EOF. Any
// other stream is closed as by fclose (keep = 0 still gives EOF).
int pl_fclose_replace(FILE *f, int keep);
