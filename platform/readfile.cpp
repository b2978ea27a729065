#include "readfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textfile.h"

namespace {

// Reads f to its end and closes it; nothing is appended unless all of it
// was read within max bytes (EFBIG beyond them).
bool read_all(FILE *f, std::string *out, std::size_t max) {
    std::string bytes;
    char buf[4096];
    bool ok = true;
    for (std::size_t n; ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        if (bytes.size() + n > max) {
            ok = false;
            errno = EFBIG;
        }
        bytes.append(buf, n);
    }
    ok = ok && !std::ferror(f);
    const int e = errno;
    std::fclose(f);
    if (ok) out->append(bytes);
    errno = e;
    return ok;
}

}  // namespace

bool pl_read_whole_file(const char *path, std::string *out, std::size_t max) {
    FILE *f = pl_fopen_read(path, 0, max);
    return f && read_all(f, out, max);
}

bool pl_read_key_script(const char *path, std::string *out) {
    struct stat sb;
    if (::stat(path, &sb) != 0 || !S_ISFIFO(sb.st_mode)) return pl_read_whole_file(path, out);
    // A pipe is read to the writer's end: a driver that runs the programs
    // one after another hands each its own part of the events this way.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    FILE *f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return false;
    }
    return read_all(f, out, PL_READ_WHOLE_MAX);
}
