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
// Positions (ftell, fseek) in byte mode are the file's. In text mode they
// count the text as the program reads and writes it, a CR LF pair as its
// one LF. A stream that can read goes to any such position, from the start
// or from where it stands: one behind is reached by reading the text again
// from the start; one beyond the end reads nothing, and a write there
// leaves NUL bytes between. A stream that can only write ("w", and the
// streams of pl_fopen_replace) goes only back to the start. A write in
// the middle of a text takes the place of as many bytes of the file as it
// is long with its CR LF pairs, as in any text mode. Refused with EINVAL,
// the stream unmoved, are a position before the start, a position from
// the end (SEEK_END: it is not known before the text is read to it), any
// other position of a stream that only writes, and every seek and ftell of
// a stream that writes at the end of the file ("a", "a+"), whose position
// is not known either.
#pragma once
#include <cstdio>

// A reading stream without a size limit (the reports the programs write
// themselves, viewed a few lines at a time).
constexpr unsigned long long PL_READ_ANY = ~0ull;

// Opens path like fopen ("r", "w", "w+", "a", "r+") with text-mode line
// ends. Only a plain file is opened, at once: a folder under the name gives
// EISDIR, a FIFO or a device EINVAL, also when a link leads to it. Writing
// never goes through a link: "w" takes a symbolic link under the name away
// (and a plain file that has a second name) and makes a new file in its
// place, which gets what the umask leaves of 0666; what the link led to is
// not touched. "a" and "r+" refuse a link (ELOOP) or a file with a second
// name (EMLINK). Reading follows a link to a plain file.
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
FILE *pl_fopen_replace(const char *path, int text);

// Closes a stream of pl_fopen_replace. keep = 1 is fclose; keep = 0 gives
// the writing up: the old file stays as it was, and the result is EOF. Any
// other stream is closed as by fclose (keep = 0 still gives EOF).
int pl_fclose_replace(FILE *f, int keep);
