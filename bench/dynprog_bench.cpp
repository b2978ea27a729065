// Benchmark of the text dynamic-programming program on the largest task its
// limits allow: 20 stages, 20 states on each of the 21 boundaries (420
// states) and every one of the 20 x 20 x 20 = 8000 decisions. The task is
// written to a ".Z91" file in a fresh directory; the program runs headless
// on a key script that loads the file, solves it (the report goes to
// "trace.!!!"), scrolls the 400-line strategy to its end and browses the
// report. Printed: wall time, processor time and peak resident memory of
// the program's run, and whether the report holds the optimum that a plain
// recursion here computes.
//
//   dynprog_bench [program] [--keep]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_run.h"
#include "mazovia.h"

namespace {

constexpr int STAGES = 20, PER_BOUNDARY = 20;
constexpr int STATES = (STAGES + 1) * PER_BOUNDARY;

// State number (1-based) of state i (0-based) on boundary b.
int state(int b, int i) { return b * PER_BOUNDARY + i + 1; }

// A fixed spread of values 0.00 .. 99.99, the same on every run.
double value(int b, int i, int j) {
    unsigned x = static_cast<unsigned>(b * 7919 + i * 104729 + j * 1299709 + 12345);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<double>(x % 10000) / 100.0;
}

std::string write_task(const std::string &path) {
    std::ofstream f(path, std::ios::binary);
    f << "1\r\n" << STATES << "\r\n" << STAGES * PER_BOUNDARY * PER_BOUNDARY << "\r\n" << STAGES << "\r\n";
    for (int b = 0; b <= STAGES; ++b) f << PER_BOUNDARY << ' ';
    f << "\r\n";
    char line[64];
    for (int b = 0; b < STAGES; ++b)
        for (int i = 0; i < PER_BOUNDARY; ++i)
            for (int j = 0; j < PER_BOUNDARY; ++j) {
                std::snprintf(line, sizeof line, "%3d %3d %7.2f\r\n", state(b, i), state(b + 1, j), value(b, i, j));
                f << line;
            }
    return f ? "" : "cannot write " + path;
}

// The best total gain over all paths, boundary by boundary from the end.
double optimum() {
    std::vector<double> best(PER_BOUNDARY, 0.0);
    for (int b = STAGES - 1; b >= 0; --b) {
        std::vector<double> here(PER_BOUNDARY);
        for (int i = 0; i < PER_BOUNDARY; ++i) {
            here[i] = value(b, i, 0) + best[0];
            for (int j = 1; j < PER_BOUNDARY; ++j) here[i] = std::max(here[i], value(b, i, j) + best[j]);
        }
        best = here;
    }
    double result = best[0];
    for (double v : best) result = std::max(result, v);
    return result;
}

}  // namespace

int main(int argc, char **argv) {
    std::string program = DYNPROG_TEXT_PATH;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else program = argv[i];
    }
    const std::string dir = bench_fresh_dir("dynprog-bench");
    if (dir.empty()) return 2;
    if (std::string error = write_task(dir + "/DUZE.Z91"); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Menu item 2 and the only file; the loaded task is shown until a key;
    // item 4 solves; the strategy scrolls to its end and Esc leaves the
    // result screens; item 5 browses the report to its end.
    std::string script = "text 2\nEnter\nEnter\nEnter\ntext 4\nEnter\n";
    for (int i = 0; i < 25; ++i) script += "PgDn\n";
    script += "snap strategy\nEsc\ntext 5\nEnter\nCtrl+End\nEsc\nEsc\n";
    BenchRun r;
    if (!bench_run_headless(program, dir, script, &r)) return 2;
    const int code = r.exit_code;
    const double wall = r.wall, cpu = r.cpu;

    const std::string report = bench_read_file(dir + "/trace.!!!");
    char expected[64];
    std::snprintf(expected, sizeof expected, "%s%.2f ", "Wartość funkcji celu: "_mz, optimum());
    const bool found = report.find(expected) != std::string::npos;
    const bool last_state = bench_read_file(dir + "/screen-strategy.txt").find(" 400 ") != std::string::npos;

    std::printf("task:          %d stages, %d states, %d decisions\n", STAGES, STATES, STAGES * PER_BOUNDARY * PER_BOUNDARY);
    std::printf("program:       %s\n", program.c_str());
    std::printf("exit code:     %d\n", code);
    std::printf("wall time:     %.3f s\n", wall);
    std::printf("cpu time:      %.3f s\n", cpu);
    std::printf("peak memory:   %ld KiB (resident)\n", r.peak_kib);
    std::printf("report:        %zu bytes, optimum %.2f %s\n", report.size(), optimum(),
                found ? "found" : "NOT FOUND");
    std::printf("strategy:      state 400 %s after scrolling\n", last_state ? "shown" : "NOT SHOWN");
    if (keep) std::printf("left in:       %s\n", dir.c_str());
    else std::filesystem::remove_all(dir);
    return code == 0 && found && last_state ? 0 : 1;
}
