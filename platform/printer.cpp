// The printer port. A file named by VESTRAL_PRINTER stands for the printer
// itself; otherwise a print job is spooled to a temporary file and handed to
// `lp` when it ends. The spooler is started with an argument vector, never
// through a shell.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend.h"
#include "fatal.h"
#include "printer.h"

namespace {

struct Job {
    int fd = -1;
    std::string path;
    char *guard = nullptr;  // the fatal handler's copy of the path, when it had room for one
};

Job job;
bool end_at_exit = false;
unsigned spooler_limit_ms = PL_SPOOLER_LIMIT_MS;

const char *printer_file() { return std::getenv("VESTRAL_PRINTER"); }

bool write_all(int fd, const char *bytes, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, bytes, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        bytes += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Whether the printer file could be appended to, without creating it: asking
// for the status must leave no empty printout behind.
bool file_ready(const char *path) {
    if (!*path) return false;
    struct stat sb;
    if (stat(path, &sb) == 0) {
        if (S_ISDIR(sb.st_mode)) return false;
        int fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    std::string p(path);
    std::size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    return stat(dir.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode) && access(dir.c_str(), W_OK | X_OK) == 0;
}

// The spooler as found on PATH. Only absolute entries are searched: an
// empty one, "." or any other relative one names a folder by the working
// directory, and a program named lp lying among the student's files must
// not be what prints.
std::string find_lp() {
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string cand = dir + "/lp";
        struct stat sb;
        if (stat(cand.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && access(cand.c_str(), X_OK) == 0) return cand;
    }
    return {};
}

void end_job_at_exit() { pl_printer_end_job(); }

bool start_job() {
    if (job.fd >= 0) return true;
    const char *tmpdir = std::getenv("TMPDIR");
    std::string name = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/vestral-print-XXXXXX";
    // Named in the fatal handler's storage before it exists: a kill leaves
    // no spooled job behind.
    char *guard = pl_fatal_temp_claim(name.c_str());
    int fd = mkstemp(guard ? guard : name.data());
    if (fd < 0) {
        pl_fatal_temp_release(guard);
        return false;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    job.fd = fd;
    job.path = guard ? guard : name.c_str();
    job.guard = guard;
    // A program that prints and ends without closing the job still prints.
    if (!end_at_exit) {
        end_at_exit = true;
        std::atexit(end_job_at_exit);
    }
    return true;
}

uint64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

// Waits for the spooler (the leader of a process group of its own) to end;
// one that has not ended within the limit is killed with all it started.
// True when it ended by itself with code 0.
bool wait_spooler(pid_t pid) {
    const uint64_t deadline = now_ms() + spooler_limit_ms;
    // Readable once the spooler has ended; where the system gives no such
    // descriptor, the wait looks every 50 ms.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    bool done = false;
    for (;;) {
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) {
            done = true;
            break;
        }
        if (got < 0 && errno != EINTR) break;
        const uint64_t now = now_ms();
        if (now >= deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);  // also when it has left its group
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        const uint64_t left = std::min<uint64_t>(deadline - now, ended >= 0 ? INT_MAX : 50);
        if (ended >= 0) {
            pollfd p{ended, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        } else {
            const timespec pause{0, static_cast<long>(left) * 1000000L};
            nanosleep(&pause, nullptr);
        }
    }
    if (ended >= 0) ::close(ended);
    return done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs lp on the spooled file and waits for it. Its own output ("request id
// is ...", its complaints) would land on the program's screen, so it goes to
// /dev/null; where that cannot be had, lp is not run and the job fails.
bool run_lp(const std::string &lp, const std::string &file) {
    // A fatal signal between the start and the naming of the spooler's
    // group would leave the spooler running: none comes in between.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    pid_t pid = fork();
    if (pid < 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
        char *const args[] = {const_cast<char *>("lp"), const_cast<char *>(file.c_str()), nullptr};
        execvp(lp.c_str(), args);
        _exit(127);
    }
    setpgid(pid, pid);  // whichever of the two comes first
    pl_fatal_spooler_set(pid);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    const bool done = wait_spooler(pid);
    pl_fatal_spooler_clear();
    return done;
}

}  // namespace

unsigned char pl_printer_status() {
    if (const char *file = printer_file()) return file_ready(file) ? PL_PRINTER_READY : PL_PRINTER_NOT_READY;
    if (job.fd >= 0) return PL_PRINTER_READY;
    return find_lp().empty() ? PL_PRINTER_NOT_READY : PL_PRINTER_READY;
}

int pl_printer_write(const char *bytes, std::size_t n) {
    if (!bytes && n) return 0;
    if (const char *file = printer_file()) {
        // Opened for each write and closed at once: whatever was printed is
        // in the file however the program ends.
        int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return 0;
        bool ok = write_all(fd, bytes, n);
        ok = ::close(fd) == 0 && ok;
        return ok ? 1 : 0;
    }
    if (job.fd < 0 && find_lp().empty()) return 0;
    if (!start_job()) return 0;
    return write_all(job.fd, bytes, n) ? 1 : 0;
}

int pl_printer_end_job() {
    if (job.fd < 0) return 1;  // nothing spooled (or printing to a file)
    Job done = job;
    job = Job{};
    bool ok = ::close(done.fd) == 0;
    std::string lp = find_lp();
    if (ok && !lp.empty()) {
        // What the program said before the print (a "please wait") is seen
        // while the spooler runs.
        pl_backend()->present();
        ok = run_lp(lp, done.path);
    } else {
        ok = false;
    }
    ::unlink(done.path.c_str());
    pl_fatal_temp_release(done.guard);
    return ok ? 1 : 0;
}

void pl_printer_set_spooler_limit(unsigned ms) { spooler_limit_ms = ms; }
