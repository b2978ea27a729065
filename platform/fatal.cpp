#include "fatal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Everything the handlers read lives in fixed storage and is switched on by
// a flag set last, so a handler never sees half of a change.
struct Restore {
    volatile sig_atomic_t armed = 0;
    int out_fd = -1, in_fd = -1;
    char bytes[512] = {};
    std::size_t n = 0;
    bool have_mode = false;
    termios mode{};
    char retake[512] = {};
    std::size_t retake_n = 0;
};
Restore restore;
volatile sig_atomic_t continued = 0;

constexpr int kTempSlots = 8;
struct TempSlot {
    volatile sig_atomic_t used = 0;
    char path[PL_FATAL_TEMP_SIZE] = {};
};
TempSlot temps[kTempSlots];
// The spooler's process group, 0 when none is waited for.
volatile sig_atomic_t spooler = 0;
static_assert(sizeof(pid_t) <= sizeof(sig_atomic_t));

// Signals the failing instruction raises (or the program itself: abort).
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};
// Signals sent from outside: a kill, a hang-up, a broken pipe, a timer, a
// CPU-time limit, a power failure. The real-time signals join them.
constexpr int kKills[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
                          SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
                          SIGPWR,
#endif
#ifdef SIGSTKFLT
                          SIGSTKFLT,
#endif
};

template <class Each> void each_kill(Each each) {
    for (int sig : kKills) each(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

void publish() { std::atomic_signal_fence(std::memory_order_seq_cst); }

void write_all(int fd, const char *p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void give_back() {
    write_all(restore.out_fd, restore.bytes, restore.n);
    if (restore.have_mode) ::tcsetattr(restore.in_fd, TCSANOW, &restore.mode);
}

// Only calls that are async-signal-safe. The spooler and the temporaries go
// first: nothing can hold them up, while a terminal stopped by flow control
// can hold up the write.
void on_fatal(int sig) {
    const int saved_errno = errno;
    if (const pid_t group = spooler) {
        ::kill(-group, SIGKILL);
        ::kill(group, SIGKILL);
    }
    for (TempSlot &t : temps)
        if (t.used) ::unlink(t.path);
    if (restore.armed) give_back();
    // The action is the default one again (SA_RESETHAND). The signal itself
    // is let through (a fault never is blocked, SA_NODEFER; a kill is, by
    // sa_mask), so raise ends the process here as the signal would have
    // without the handler, core dump included. Any other kill stays blocked
    // until then: the terminal is given back once.
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, sig);
    ::sigprocmask(SIG_UNBLOCK, &self, nullptr);
    ::raise(sig);
    errno = saved_errno;
}

// A stop: the terminal goes back to the shell as it was, the process stops
// by the signal's own default action (so the shell sees it stopped by
// SIGTSTP), and once it continues the program's mode and screen come back.
void on_stop(int sig) {
    const int saved_errno = errno;
    const bool gave_back = restore.armed;
    termios own{};
    bool have_own = false;
    if (gave_back) {
        have_own = restore.have_mode && ::tcgetattr(restore.in_fd, &own) == 0;
        give_back();
    }
    struct sigaction stop {}, mine {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(sig, &stop, &mine);
    sigset_t self, before;
    sigemptyset(&self);
    sigaddset(&self, sig);
    ::sigprocmask(SIG_UNBLOCK, &self, &before);
    ::raise(sig);  // returns after SIGCONT
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(sig, &mine, nullptr);
    if (gave_back && restore.armed) {
        // From the background this waits (SIGTTOU stops the process again)
        // until the terminal is the program's.
        if (have_own) ::tcsetattr(restore.in_fd, TCSANOW, &own);
        write_all(restore.out_fd, restore.retake, restore.retake_n);
        continued = continued + 1;
    }
    errno = saved_errno;
}

}  // namespace

void pl_fatal_install() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);

    struct sigaction fatal {};
    fatal.sa_handler = on_fatal;
    sigemptyset(&fatal.sa_mask);
    // A second kill, or a stop, while the first one is handled waits.
    each_kill([&](int sig) { sigaddset(&fatal.sa_mask, sig); });
    sigaddset(&fatal.sa_mask, SIGTSTP);
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
    each_kill([&](int sig) { sigaction(sig, &fatal, nullptr); });
    for (int sig : kFaults) sigaction(sig, &fatal, nullptr);

    struct sigaction stop {};
    stop.sa_handler = on_stop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
}

void pl_fatal_restore_set(int out_fd, const char *bytes, std::size_t n, int in_fd, const termios *mode,
                          const char *retake, std::size_t retake_n) {
    restore.armed = 0;
    publish();
    restore.out_fd = out_fd;
    restore.in_fd = in_fd;
    restore.n = bytes && n <= sizeof restore.bytes ? n : 0;
    if (restore.n) std::memcpy(restore.bytes, bytes, restore.n);
    restore.have_mode = mode != nullptr;
    if (mode) restore.mode = *mode;
    restore.retake_n = retake && retake_n <= sizeof restore.retake ? retake_n : 0;
    if (restore.retake_n) std::memcpy(restore.retake, retake, restore.retake_n);
    publish();
    restore.armed = 1;
}

void pl_fatal_restore_clear() {
    restore.armed = 0;
    publish();
}

unsigned pl_fatal_continued() { return static_cast<unsigned>(continued); }

char *pl_fatal_temp_claim(const char *path_template) {
    const std::size_t n = path_template ? std::strlen(path_template) : 0;
    if (n == 0 || n >= PL_FATAL_TEMP_SIZE) return nullptr;
    for (TempSlot &t : temps) {
        if (t.used) continue;
        std::memcpy(t.path, path_template, n + 1);
        publish();
        t.used = 1;
        return t.path;
    }
    return nullptr;
}

void pl_fatal_temp_release(char *slot) {
    for (TempSlot &t : temps)
        if (t.path == slot) {
            t.used = 0;
            publish();
        }
}

void pl_fatal_spooler_set(pid_t group) {
    spooler = group;
    publish();
}

void pl_fatal_spooler_clear() {
    spooler = 0;
    publish();
}
