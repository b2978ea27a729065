// The way out of the process on a fatal signal (a kill, a hang-up, a crash,
// a limit passed), and the way round a stop (Ctrl+Z, SIGTSTP). The handlers
// may strike anywhere, inside malloc, stdio, curses or SDL, so they do only
// what is safe there. A fatal signal writes the bytes prepared to give the
// terminal back, sets the terminal's saved mode, unlinks the temporaries of
// the files being saved and of print jobs, and ends the process by the same
// signal. A stop gives the terminal back the same way before the process
// stops; once it continues, the mode the program had is set again and the
// bytes prepared to take the terminal are written, and the backend draws its
// whole screen anew. Normal ends give the terminal back through the
// backend's close.
#pragma once
#include <cstddef>
#include <sys/types.h>
#include <termios.h>

// Installs the handler for every signal whose default action ends the
// process (those that can be caught) and the one for SIGTSTP, and ignores
// SIGXFSZ, so that a file-size limit fails a write (EFBIG, said as a full
// disk) instead of killing the program in the middle of a save.
void pl_fatal_install();

// What gives the terminal back: `bytes` are written to out_fd, then `mode`
// (when not nullptr) is set on in_fd. After a stop, `retake` is written to
// out_fd once the program's own mode is set on in_fd again. Copied;
// replaces what was set before. Too many bytes keep only the mode.
void pl_fatal_restore_set(int out_fd, const char *bytes, std::size_t n, int in_fd, const termios *mode,
                          const char *retake = nullptr, std::size_t retake_n = 0);
// The terminal needs nothing any more (it has been given back).
void pl_fatal_restore_clear();
// How many times the program has continued after a stop that gave the
// terminal back: whatever the terminal showed is gone when this changes.
unsigned pl_fatal_continued();

// The temporaries of files being replaced and of print jobs. claim copies the template (a
// path ending in "XXXXXX") into a slot of fixed storage and returns the
// slot's buffer, for mkstemp to fill in place: from then on a fatal signal
// unlinks whatever name the buffer holds. nullptr when the template is too
// long or every slot is taken (the temporary then goes unguarded). release
// ends the guard: after the temporary was renamed or unlinked.
constexpr std::size_t PL_FATAL_TEMP_SIZE = 4096;
char *pl_fatal_temp_claim(const char *path_template);
void pl_fatal_temp_release(char *slot);

// The spooler the program waits for runs in a process group of its own, out
// of reach of the signals the terminal sends to the program's group: a fatal
// signal ends that group (and the spooler, should it have left it) with the
// program. set names it once the group exists, before the wait; clear once
// the spooler has been reaped, so that no process that took its number later
// is struck.
void pl_fatal_spooler_set(pid_t group);
void pl_fatal_spooler_clear();
