// Running a built program headless for a benchmark: a fresh folder, a key
// script, and the time and memory the run took.
#pragma once
#include <string>

struct BenchRun {
    int exit_code = -1;  // -1 when the program did not end by itself
    double wall = 0;     // seconds
    double cpu = 0;      // seconds, user and system
    long peak_kib = 0;   // peak resident memory
};

// A fresh folder under /tmp named from `prefix`; empty when none could be
// made (the reason is printed).
std::string bench_fresh_dir(const char *prefix);

// Runs `program` in `dir` with the key script `script` (written there as
// keys.txt; the screen goes to screen.txt beside it). False when the run
// could not be started or waited for (the reason is printed).
bool bench_run_headless(const std::string &program, const std::string &dir, const std::string &script, BenchRun *run);

// A file's bytes, empty when it cannot be read.
std::string bench_read_file(const std::string &path);
