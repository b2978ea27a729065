#include "textfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TextCookie {
    int fd = -1;
    bool text = true;
    bool failed = false;
    std::string final_path;  // set when the file replaces another on close
    std::string temp_path;
};

bool write_all(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

ssize_t cookie_write(void *c, const char *buf, size_t size) {
    auto *k = static_cast<TextCookie *>(c);
    bool ok = true;
    if (!k->text) {
        ok = write_all(k->fd, buf, size);
    } else {
        size_t start = 0;
        for (size_t i = 0; i < size && ok; ++i) {
            if (buf[i] != '\n') continue;
            ok = write_all(k->fd, buf + start, i - start) && write_all(k->fd, "\r\n", 2);
            start = i + 1;
        }
        if (ok) ok = write_all(k->fd, buf + start, size - start);
    }
    if (!ok) {
        k->failed = true;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

ssize_t cookie_read(void *c, char *buf, size_t size) {
    auto *k = static_cast<TextCookie *>(c);
    for (;;) {
        ssize_t n = ::read(k->fd, buf, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !k->text) return n;
        size_t out = 0;
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') buf[out++] = buf[i];
        if (out > 0) return static_cast<ssize_t>(out);
        // a read of nothing but CRs: read on rather than report the end
    }
}

int cookie_seek(void *c, off64_t *offset, int whence) {
    auto *k = static_cast<TextCookie *>(c);
    off64_t r = ::lseek64(k->fd, *offset, whence);
    if (r < 0) return -1;
    *offset = r;
    return 0;
}

int cookie_close(void *c) {
    auto *k = static_cast<TextCookie *>(c);
    int result = 0;
    if (!k->temp_path.empty()) {
        if (!k->failed && ::fsync(k->fd) != 0) k->failed = true;
    }
    if (::close(k->fd) != 0) k->failed = true;
    if (!k->temp_path.empty()) {
        if (!k->failed && ::rename(k->temp_path.c_str(), k->final_path.c_str()) != 0) k->failed = true;
        if (k->failed) ::unlink(k->temp_path.c_str());
    }
    if (k->failed) result = -1;
    delete k;
    return result;
}

FILE *wrap(TextCookie *k, const char *mode) {
    cookie_io_functions_t io{cookie_read, cookie_write, cookie_seek, cookie_close};
    FILE *f = fopencookie(k, mode, io);
    if (!f) {
        ::close(k->fd);
        if (!k->temp_path.empty()) ::unlink(k->temp_path.c_str());
        delete k;
    }
    return f;
}

}  // namespace

FILE *pl_fopen_text(const char *path, const char *mode) {
    if (!path || !mode) return nullptr;
    int flags;
    bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    // Non-blocking while it is looked at, so that a FIFO under the name
    // (a report, the log, a task) cannot hold the program up; only a plain
    // file is a file here.
    int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int refused = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = refused;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto *k = new TextCookie;
    k->fd = fd;
    char m[4] = {mode[0], plus ? '+' : '\0', '\0', '\0'};
    return wrap(k, m);
}

namespace {

// Something other than a plain file stands under the name.
bool other_than_a_file(const char *path) {
    struct stat st;
    return ::stat(path, &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

unsigned pl_replacement_mode(const char *path) {
    struct stat st;
    if (path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

FILE *pl_fopen_replace(const char *path, int text) {
    if (!path || !*path) return nullptr;
    if (other_than_a_file(path)) {
        errno = EISDIR;
        return nullptr;
    }
    std::string p = path;
    size_t slash = p.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : p.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string tmpl = dir + "/." + base + ".XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    ::fchmod(fd, pl_replacement_mode(path));
    auto *k = new TextCookie;
    k->fd = fd;
    k->text = text != 0;
    k->final_path = p;
    k->temp_path = tmpl;
    return wrap(k, "w");
}
