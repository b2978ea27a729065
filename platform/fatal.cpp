#include "fatal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Everything the handler reads lives in fixed storage and is switched on by
// a flag set last, so the handler never sees half of a change.
struct Restore {
    volatile sig_atomic_t armed = 0;
    int out_fd = -1, in_fd = -1;
    char bytes[512] = {};
    std::size_t n = 0;
    bool have_mode = false;
    termios mode{};
};
Restore restore;

constexpr int kTempSlots = 8;
struct TempSlot {
    volatile sig_atomic_t used = 0;
    char path[PL_FATAL_TEMP_SIZE] = {};
};
TempSlot temps[kTempSlots];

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

// Only calls that are async-signal-safe. The temporaries go first: nothing
// can hold them up, while a terminal stopped by flow control can hold up the
// write.
void on_fatal(int sig) {
    const int saved_errno = errno;
    for (TempSlot &t : temps)
        if (t.used) ::unlink(t.path);
    if (restore.armed) {
        write_all(restore.out_fd, restore.bytes, restore.n);
        if (restore.have_mode) ::tcsetattr(restore.in_fd, TCSANOW, &restore.mode);
    }
    // The action is the default one again (SA_RESETHAND) and the signal is
    // not blocked (SA_NODEFER): this ends the process as the signal would
    // have without the handler, core dump included.
    ::raise(sig);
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
    // A second kill while the first one is handled waits: the terminal is
    // given back once.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&fatal.sa_mask, sig);
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
        sigaction(sig, &fatal, nullptr);
}

void pl_fatal_restore_set(int out_fd, const char *bytes, std::size_t n, int in_fd, const termios *mode) {
    restore.armed = 0;
    publish();
    restore.out_fd = out_fd;
    restore.in_fd = in_fd;
    restore.n = bytes && n <= sizeof restore.bytes ? n : 0;
    if (restore.n) std::memcpy(restore.bytes, bytes, restore.n);
    restore.have_mode = mode != nullptr;
    if (mode) restore.mode = *mode;
    publish();
    restore.armed = 1;
}

void pl_fatal_restore_clear() {
    restore.armed = 0;
    publish();
}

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
