/*
 * Makes a fresh scratch folder under /tmp, runs a program in it as a child process, measures that
 * run, and reads whole files back. bench_run_headless writes the key script to keys.txt before
 * forking, so the child finds it in its working folder. The child's environment names keys.txt and
 * screen.txt relative to that folder. The parent uses wait4 so that one call returns both the exit
 * status and the child's resource usage.
 */
#include "bench_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

std::string bench_fresh_dir(const char *prefix) {
    // mkdtemp needs the six trailing X characters and replaces them in place; prefix
    // "dynprog-bench" gives "/tmp/dynprog-bench-XXXXXX".
    std::string path = std::string("/tmp/") + prefix + "-XXXXXX";
    // The copy is writable and NUL-terminated because mkdtemp edits its buffer.
    std::vector<char> tmpl(path.begin(), path.end());
    tmpl.push_back(0);
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return "";
    }
    return tmpl.data();
}

bool bench_run_headless(const std::string &program, const std::string &dir, const std::string &script, BenchRun *run) {
    {
        // The inner block closes the stream before the fork, so the child reads the whole script.
        std::ofstream keys(dir + "/keys.txt");
        keys << script;
        if (!keys.flush()) {
            std::fprintf(stderr, "%s/keys.txt: cannot be written\n", dir.c_str());
            return false;
        }
    }
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        // A failed chdir or exec exits with 127 through _exit, which skips the parent's copied
        // atexit handlers and stdio buffers; the parent then returns true with exit_code 127.
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("VESTRAL_KEYS", "keys.txt", 1);
        setenv("VESTRAL_SCREEN", "screen.txt", 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return false;
    }
    run->wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    run->cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
               usage.ru_stime.tv_usec / 1e6;
    run->peak_kib = usage.ru_maxrss;
    // A child ended by a signal reports -1.
    run->exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

std::string bench_read_file(const std::string &path) {
    // An unreadable file leaves the stream empty, so the result is "".
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
