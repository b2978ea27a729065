#include "readfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads fd to its end and closes it; nothing is appended unless all of it
// was read within max bytes.
bool read_all(int fd, std::string *out, std::size_t max) {
    // The file may still grow while it is read: the limit holds for what
    // is read, not only for the size it had.
    std::string bytes;
    char buf[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > max) {
            ok = false;
            errno = EFBIG;
            break;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    int e = errno;
    ::close(fd);
    if (ok) out->append(bytes);
    errno = e;
    return ok;
}

}  // namespace

bool pl_read_whole_file(const char *path, std::string *out, std::size_t max) {
    // Non-blocking, so that a FIFO under the name cannot hold the open up.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat sb;
    int refused = 0;
    if (::fstat(fd, &sb) != 0) refused = errno;
    else if (S_ISDIR(sb.st_mode)) refused = EISDIR;
    else if (!S_ISREG(sb.st_mode)) refused = EINVAL;
    else if (static_cast<unsigned long long>(sb.st_size) > max) refused = EFBIG;
    if (refused) {
        ::close(fd);
        errno = refused;
        return false;
    }
    return read_all(fd, out, max);
}

bool pl_read_key_script(const char *path, std::string *out) {
    struct stat sb;
    if (::stat(path, &sb) != 0 || !S_ISFIFO(sb.st_mode)) return pl_read_whole_file(path, out);
    // A pipe is read to the writer's end: a driver that runs the programs
    // one after another hands each its own part of the events this way.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    return read_all(fd, out, PL_READ_WHOLE_MAX);
}
