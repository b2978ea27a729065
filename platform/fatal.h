// The way out of the process on a fatal signal (a kill, a hang-up, a crash).
// The handler may strike anywhere, inside malloc, stdio, curses or SDL, so
// it does only what is safe there: it writes the bytes prepared to give the
// terminal back, sets the terminal's saved mode, unlinks the temporaries of
// the files being saved, and ends the process by the same signal. Normal
// ends give the terminal back through the backend's close, as before.
#pragma once
#include <cstddef>
#include <termios.h>

// Installs the handler for the signals that end the program, and ignores
// SIGXFSZ, so that a file-size limit fails a write (EFBIG, said as a full
// disk) instead of killing the program in the middle of a save.
void pl_fatal_install();

// What gives the terminal back: `bytes` are written to out_fd, then `mode`
// (when not nullptr) is set on in_fd. Copied; replaces what was set before.
// Too many bytes keep only the mode.
void pl_fatal_restore_set(int out_fd, const char *bytes, std::size_t n, int in_fd, const termios *mode);
// The terminal needs nothing any more (it has been given back).
void pl_fatal_restore_clear();

// The temporaries of files being replaced. claim copies the template (a
// path ending in "XXXXXX") into a slot of fixed storage and returns the
// slot's buffer, for mkstemp to fill in place: from then on a fatal signal
// unlinks whatever name the buffer holds. nullptr when the template is too
// long or every slot is taken (the temporary then goes unguarded). release
// ends the guard: after the temporary was renamed or unlinked.
constexpr std::size_t PL_FATAL_TEMP_SIZE = 4096;
char *pl_fatal_temp_claim(const char *path_template);
void pl_fatal_temp_release(char *slot);
