// Reading a whole file into memory, for the layer's own small files (key
// scripts, "@NAME" argument files, the file "type" shows) and the reports
// the shells copy.
#pragma once
#include <cstddef>
#include <string>

// Bytes a whole-file read takes at most unless the caller says otherwise.
constexpr std::size_t PL_READ_WHOLE_MAX = std::size_t{64} << 20;

// Appends the file's bytes to *out; false when it cannot be opened or read
// (errno tells why). Only a regular file is read, and never waited for: a
// folder gives EISDIR, a device or a FIFO EINVAL, a file of more than max
// bytes EFBIG, each with nothing appended.
bool pl_read_whole_file(const char *path, std::string *out, std::size_t max = PL_READ_WHOLE_MAX);

// The headless backend's key script: a file as above, or a named pipe read
// to its writer's end (the one input allowed to wait, as the one who runs
// the program writes it).
bool pl_read_key_script(const char *path, std::string *out);
