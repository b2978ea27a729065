// Reading a whole file into memory, for the layer's own small files (key
// scripts, "@NAME" argument files, the file "type" shows).
#pragma once
#include <string>

// Appends the file's bytes to *out; false when it cannot be opened or read,
// or is a directory (errno tells why).
bool pl_read_whole_file(const char *path, std::string *out);
