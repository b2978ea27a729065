// What the fuzz targets share: a machine whose every wait for input is
// answered with one key, and a scratch working folder for the files the
// readers open by name.
#pragma once
#include <cstddef>
#include <cstdint>

// Waits for input one input may see before its dialogue counts as one that
// never ends on the key given (the target then stops as on a hang).
constexpr int FUZZ_MAX_WAITS = 1000;

// Runs the platform on a backend without a screen: each time the program
// waits for input (it found none twice in a row) the key arrives; time is
// virtual, so timed waits end at once.
void fuzz_platform(uint16_t key);
// The key the next waits get.
void fuzz_answer_with(uint16_t key);
// A new input: the count of waits starts again.
void fuzz_input_begins();

// Makes a new folder in $TMPDIR (else /tmp) the current one; it is removed
// at exit.
void fuzz_scratch_folder();
// Writes the bytes to the named file of the current folder, replacing it.
void fuzz_put_file(const char *name, const uint8_t *data, size_t size);
