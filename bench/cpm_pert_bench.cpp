// Benchmark of the text critical-path and PERT programs on the largest
// tasks their limits allow: 20 events and 50 activities (every event to
// the next one, two and three, as far as 50 go), times and costs of ten
// significant digits. Each program runs headless in a fresh directory on
// a key script that loads the task and solves it `rounds` times: the
// critical-path program by its cost analysis (the duration bounds, the
// cheapest cost of the fully shortened network and the programme for a
// limit half-way between the bounds), the PERT program for the deadline
// met with probability 0.95. Printed per program: wall time, processor
// time and peak resident memory of the run, and whether the report holds
// the results (for the cost analysis, the project time at the limit).
//
//   cpm_pert_bench [--cpm program] [--pert program] [--rounds n] [--keep]

#include <algorithm>
#include <cmath>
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

constexpr int EVENTS = 20, ACTIVITIES = 50;

struct Arc {
    int start, end;
};

std::vector<Arc> arcs() {
    std::vector<Arc> list;
    for (int step = 1; step <= 3; ++step)
        for (int e = 1; e + step <= EVENTS && static_cast<int>(list.size()) < ACTIVITIES; ++e)
            list.push_back({e, e + step});
    return list;
}

// A fixed spread of whole hundredths, the same on every run.
long long spread(int k, int salt, long long top) {
    unsigned x = static_cast<unsigned>(k * 7919 + salt * 104729 + 12345);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<long long>(x % static_cast<unsigned>(top));
}

// Hundredths as a task file writes them.
std::string hundredths(long long h) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%02lld", h / 100, h % 100);
    return text;
}

// Longest path from event 1 to event n over the durations (hundredths);
// the arcs run forwards, so one sweep in event order does.
long long longest(const std::vector<Arc> &list, const std::vector<long long> &d) {
    std::vector<long long> early(EVENTS + 1, 0);
    for (int e = 2; e <= EVENTS; ++e)
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].end == e) early[e] = std::max(early[e], early[list[k].start] + d[k]);
    return early[EVENTS];
}

struct Task {
    std::string file;      // the task file
    std::string solve;     // keys of one solve from the main menu
    std::string expected;  // a line the report must hold
};

Task cpm_task() {
    const std::vector<Arc> list = arcs();
    std::vector<long long> normal, crash;
    std::ostringstream f;
    f << "1\r\n" << EVENTS << "\r\n" << list.size() << "\r\n";
    for (size_t k = 0; k < list.size(); ++k) {
        const long long n = 10000000 + spread(static_cast<int>(k), 1, 90000000);  // 100000.00 .. 999999.99
        const long long c = n - spread(static_cast<int>(k), 2, static_cast<long long>(n / 2));
        const long long cost = spread(static_cast<int>(k), 3, 100000000);
        const long long extra = n > c ? 100 + spread(static_cast<int>(k), 4, 900000000) : 0;
        normal.push_back(n), crash.push_back(c);
        f << list[k].start << ' ' << list[k].end << ' ' << hundredths(n) << ' ' << hundredths(c) << ' '
          << hundredths(cost) << ' ' << hundredths(cost + extra) << "\r\n";
    }
    const long long limit = (longest(list, normal) + longest(list, crash)) / 2;
    // Item 4 solves, item 3 of the methods is the cost analysis; the limit
    // field ends after its second decimal; Esc leaves the solution list.
    // The cheapest shortening reaches the limit exactly.
    char line[160];
    std::snprintf(line, sizeof line, "%s%15s\r\n", "Czas trwania przedsięwzięcia       "_mz, hundredths(limit).c_str());
    return {f.str(), "text 4\nEnter\ntext 3\nEnter\ntext " + hundredths(limit) + "\nEsc\n", line};
}

Task pert_task() {
    const std::vector<Arc> list = arcs();
    std::ostringstream f;
    f << EVENTS << "\r\n" << list.size() << "\r\n";
    for (size_t k = 0; k < list.size(); ++k) {
        const long long a = 10000000 + spread(static_cast<int>(k), 5, 40000000);
        const long long m = a + spread(static_cast<int>(k), 6, 20000000);
        const long long b = m + spread(static_cast<int>(k), 7, 30000000);
        f << list[k].start << ' ' << list[k].end << ' ' << hundredths(a) << ' ' << hundredths(m) << ' '
          << hundredths(b) << "\r\n";
    }
    // Item 4, question 2, p = 0.95 (the field ends when full), the answer.
    return {f.str(), "text 4\nEnter\ntext 2\nEnter\ntext 0.95\nEnter\n", "WYNIKI KOŃCOWE\r\n"_mz};
}

size_t count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int run(const char *name, const std::string &program, const Task &task, const char *extension, int rounds,
        bool keep) {
    const std::string dir = bench_fresh_dir("cpm-pert-bench");
    if (dir.empty()) return 2;
    {
        std::ofstream f(dir + "/DUZE" + extension, std::ios::binary);
        f << task.file;
    }
    // Item 2 and the only file; the loaded task is shown until a key.
    std::string script = "text 2\nEnter\nEnter\nEnter\n";
    for (int i = 0; i < rounds; ++i) script += task.solve;
    script += "Esc\n";
    BenchRun r;
    if (!bench_run_headless(program, dir, script, &r)) return 2;
    const int code = r.exit_code;
    const double wall = r.wall, cpu = r.cpu;
    // The report holds the last solve: its results once.
    const std::string report = bench_read_file(dir + "/trace.!!!");
    const bool solved = count(report, task.expected) >= 1;

    std::printf("%s\n", name);
    std::printf("  task:          %d events, %d activities, %d solves\n", EVENTS, ACTIVITIES, rounds);
    std::printf("  program:       %s\n", program.c_str());
    std::printf("  exit code:     %d\n", code);
    std::printf("  wall time:     %.3f s (%.2f ms a solve)\n", wall, 1000 * wall / rounds);
    std::printf("  cpu time:      %.3f s (%.2f ms a solve)\n", cpu, 1000 * cpu / rounds);
    std::printf("  peak memory:   %ld KiB (resident)\n", r.peak_kib);
    std::printf("  report:        %zu bytes, results %s\n", report.size(), solved ? "found" : "NOT FOUND");
    if (keep) std::printf("  left in:       %s\n", dir.c_str());
    else std::filesystem::remove_all(dir);
    return code == 0 && solved ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    std::string cpm = CPM_TEXT_PATH, pert = PERT_TEXT_PATH;
    int rounds = 200;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else if (std::strcmp(argv[i], "--cpm") == 0 && i + 1 < argc) cpm = argv[++i];
        else if (std::strcmp(argv[i], "--pert") == 0 && i + 1 < argc) pert = argv[++i];
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }
    const int a = run("critical path method, cost analysis", cpm, cpm_task(), ".Z71", rounds, keep);
    const int b = run("PERT, deadline for p = 0.95", pert, pert_task(), ".Z73", rounds, keep);
    return a || b;
}
