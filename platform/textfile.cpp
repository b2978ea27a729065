#include "textfile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "fatal.h"

namespace {

struct TextCookie {
    int fd = -1;
    bool text = true;
    bool failed = false;
    // A stream that writes ("w", pl_fopen_replace) has no position; one
    // that reads has one.
    bool writing = false;
    // A reading stream's limit: the bytes of the file it may take (the
    // first `limit` of them); the bytes taken so far (the file's offset);
    // and whether a read has failed on the limit, which every later read
    // then does too.
    unsigned long long limit = PL_READ_ANY;
    unsigned long long taken = 0;
    bool over_limit = false;
    // A text-mode stream's bytes from the file not yet handed over: a CR
    // is dropped only when an LF follows it, and that may be known only
    // from the next read.
    char ahead[4096];
    size_t ahead_at = 0, ahead_end = 0;
    bool file_ended = false;  // the last read of the file found its end
    // A text-mode reading stream's position counts the text it reads, a
    // CR LF pair as its one LF: `position` is where the stream stands,
    // `to_pass` the bytes of text still to be passed over (a seek forward)
    // before the next byte read is the one at `position`.
    unsigned long long position = 0, to_pass = 0;
    std::string final_path;  // set when the file replaces another on close
    std::string temp_path;
    char *temp_guard = nullptr;  // the temporary's slot for a fatal signal
    FILE *file = nullptr;        // the stream this is the cookie of
    TextCookie *next = nullptr;  // the next open stream
};

// The temporary is gone (renamed or unlinked): a fatal signal no longer
// needs to take it away.
void forget_temp(TextCookie *k) {
    pl_fatal_temp_release(k->temp_guard);
    k->temp_guard = nullptr;
}

// Every open stream, linked through `next`, so that a caller can give a
// replacing one up by its FILE. The list also keeps what a stream holds
// reachable until it is closed: a program may end by exit with a stream
// open (its log), and the C library, which keeps the FILE in a list of its
// own, holds the cookie where a leak checker does not look. A plain pointer,
// which no destructor clears at exit.
TextCookie *open_streams = nullptr;

void forget_stream(TextCookie *k) {
    for (TextCookie **at = &open_streams; *at; at = &(*at)->next)
        if (*at == k) {
            *at = k->next;
            return;
        }
}

// A program that ends by exit with a stream of pl_fopen_replace still open
// has not finished what it was writing: the stream is given up, its
// temporary unlinked and the file it was to replace left as it was. The
// C library flushes the stream after this (and a later handler may close
// it): its descriptor is closed, so that goes nowhere and renames nothing.
void give_up_replacements() {
    for (TextCookie *k = open_streams; k; k = k->next) {
        if (k->temp_path.empty()) continue;
        ::close(k->fd);
        k->fd = -1;
        ::unlink(k->temp_path.c_str());
        forget_temp(k);
        k->temp_path.clear();
        k->failed = true;
    }
}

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

// Reads the file's bytes as they are, at most size of them, within the
// stream's limit.
ssize_t read_bytes(TextCookie *k, char *buf, size_t size) {
    if (k->over_limit) {
        errno = EFBIG;
        return -1;
    }
    for (;;) {
        // One byte past the limit is asked for, so that a file that has
        // grown beyond it fails rather than seems to end there.
        size_t want = size;
        if (k->limit != PL_READ_ANY) {
            const unsigned long long left = k->taken < k->limit ? k->limit - k->taken : 0;
            if (left < size) want = static_cast<size_t>(left) + 1;
        }
        const ssize_t n = ::read(k->fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n;
        k->taken += static_cast<unsigned long long>(n);
        if (k->limit != PL_READ_ANY && k->taken > k->limit) {
            // What was taken beyond the limit is never handed over, nor
            // anything after it.
            k->over_limit = true;
            errno = EFBIG;
            return -1;
        }
        return n;
    }
}

// Reads on into the bytes ahead, behind those still there; false on a
// failed read. The end of the file is noted.
bool read_ahead(TextCookie *k) {
    const ssize_t n = read_bytes(k, k->ahead + k->ahead_end, sizeof k->ahead - k->ahead_end);
    if (n < 0) return false;
    k->ahead_end += static_cast<size_t>(n);
    k->file_ended = n == 0;
    return true;
}

// Text mode: the CR of a CR LF pair is dropped, so the pair reads as LF;
// any other CR (one before another byte, one at the end of the file) is a
// byte of the text like any other and is handed over.
ssize_t read_text(TextCookie *k, char *buf, size_t size) {
    size_t out = 0;
    while (out < size) {
        if (k->ahead_at == k->ahead_end) {
            // What is there goes now; the file is read again on the next call.
            if (out > 0) break;
            k->ahead_at = k->ahead_end = 0;
            if (!read_ahead(k)) return -1;
            if (k->ahead_end == 0) return 0;
        }
        const char c = k->ahead[k->ahead_at];
        if (c == '\r' && k->ahead_at + 1 == k->ahead_end && !k->file_ended) {
            // The byte after this CR is in the file still: the CR moves to
            // the front and the file is read on behind it.
            k->ahead[0] = c;
            k->ahead_at = 0;
            k->ahead_end = 1;
            if (!read_ahead(k)) {
                // The CR stays ahead; what is there goes now, and the file
                // is read again on the next call (a failure on the limit
                // comes back there, as it does on every later read).
                if (out > 0) break;
                return -1;
            }
            continue;
        }
        ++k->ahead_at;
        if (c == '\r' && k->ahead_at < k->ahead_end && k->ahead[k->ahead_at] == '\n') continue;
        buf[out++] = c;
    }
    return static_cast<ssize_t>(out);
}

// Passes over the text a seek went forward by; 0 at the end of the file
// (the rest is not there), -1 on a failed read.
ssize_t pass_over(TextCookie *k) {
    while (k->to_pass > 0) {
        char passed[512];
        const size_t want = k->to_pass < sizeof passed ? static_cast<size_t>(k->to_pass) : sizeof passed;
        const ssize_t n = read_text(k, passed, want);
        if (n <= 0) return n;
        k->to_pass -= static_cast<unsigned long long>(n);
    }
    return 1;
}

// Text mode: the text still to be passed over first, then the text asked
// for, counted into the stream's position.
ssize_t read_text_on(TextCookie *k, char *buf, size_t size) {
    const ssize_t passed = pass_over(k);
    if (passed <= 0) return passed;
    const ssize_t n = read_text(k, buf, size);
    if (n > 0) k->position += static_cast<unsigned long long>(n);
    return n;
}

ssize_t cookie_read(void *c, char *buf, size_t size) {
    auto *k = static_cast<TextCookie *>(c);
    if (size == 0) return 0;
    return k->text ? read_text_on(k, buf, size) : read_bytes(k, buf, size);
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

// Stands a text-mode stream at `target`, its file read up to the text's
// position `reached`: a position ahead is reached by passing over the text
// up to it on the next read, one behind by reading the file again from its
// start.
int stand_at(TextCookie *k, unsigned long long target, unsigned long long reached) {
    if (target < reached) {
        if (::lseek64(k->fd, 0, SEEK_SET) != 0) return -1;
        k->taken = 0;
        k->ahead_at = k->ahead_end = 0;
        k->file_ended = false;
        reached = 0;
    }
    k->to_pass = target - reached;
    k->position = target;
    return 0;
}

// Reads the rest of the text, from `*reached` on, to the file's end:
// `*reached` is then its length. false on a failed read (`*reached` is how
// far the file was read).
bool pass_to_end(TextCookie *k, unsigned long long *reached) {
    k->to_pass = ~0ull;
    const ssize_t passed = pass_over(k);
    *reached += ~0ull - k->to_pass;
    return passed >= 0;
}

// A text-mode reading stream goes to a position in its text, from its
// start, from where it stands, or from its end, whose place is found by
// reading the text to it. A position before the start is refused, and the
// stream stays where it stood.
int seek_text(TextCookie *k, off64_t *offset, int whence) {
    unsigned long long reached = k->position - k->to_pass;
    unsigned long long from = 0;
    switch (whence) {
    case SEEK_SET: break;
    case SEEK_CUR: from = k->position; break;
    case SEEK_END:
        if (!pass_to_end(k, &reached)) {
            const int why = errno;
            stand_at(k, k->position, reached);
            errno = why;
            return -1;
        }
        from = reached;
        break;
    default: errno = EINVAL; return -1;
    }
    const off64_t start = static_cast<off64_t>(from);
    if (*offset < -start || (*offset > 0 && *offset > INT64_MAX - start)) {
        if (stand_at(k, k->position, reached) == 0) errno = EINVAL;
        return -1;
    }
    const unsigned long long target = from + static_cast<unsigned long long>(*offset);
    if (stand_at(k, target, reached) != 0) return -1;
    *offset = static_cast<off64_t>(target);
    return 0;
}

int cookie_seek(void *c, off64_t *offset, int whence) {
    auto *k = static_cast<TextCookie *>(c);
    if (k->writing) {
        errno = EINVAL;
        return -1;
    }
    if (k->text) return seek_text(k, offset, whence);
    // Byte mode reads nothing ahead: the position is the file's offset.
    const off64_t r = ::lseek64(k->fd, *offset, whence);
    if (r < 0) return -1;
    k->taken = static_cast<unsigned long long>(r);
    *offset = r;
    return 0;
}

int cookie_close(void *c) {
    auto *k = static_cast<TextCookie *>(c);
    forget_stream(k);
    int result = 0;
    if (!k->temp_path.empty()) {
        if (!k->failed && ::fsync(k->fd) != 0) k->failed = true;
    }
    if (k->fd >= 0 && ::close(k->fd) != 0) k->failed = true;
    if (!k->temp_path.empty()) {
        if (!k->failed && ::rename(k->temp_path.c_str(), k->final_path.c_str()) != 0) k->failed = true;
        if (k->failed) ::unlink(k->temp_path.c_str());
        forget_temp(k);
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
        forget_temp(k);
        delete k;
        return nullptr;
    }
    k->file = f;
    k->next = open_streams;
    open_streams = k;
    return f;
}

// Closes fd, leaving errno as `why`; -1.
int refuse(int fd, int why) {
    ::close(fd);
    errno = why;
    return -1;
}

// What is refused for standing under a file's name: a folder (EISDIR), a
// FIFO, a device or a socket (EINVAL); 0 for a plain file.
int refusal(const struct stat &st) {
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

// The descriptor back to blocking I/O, once the file is known to be plain.
int blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(fd, errno);
    return fd;
}

// Opens a plain file for reading without waiting on it; EFBIG when it holds
// more than max bytes.
int open_reading(const char *path, int flags, unsigned long long max) {
    const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) return refuse(fd, errno);
    if (const int why = refusal(st)) return refuse(fd, why);
    if (static_cast<unsigned long long>(st.st_size) > max) return refuse(fd, EFBIG);
    return blocking(fd);
}

bool is_link(const char *path) {
    struct stat st;
    return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

// Opens a file to be written anew, never through a link. What the name
// leads to decides first: a folder, a FIFO or a device is refused, through
// a link too. A link under the name, or a second name of a file, is then
// taken away and a new file made in its place, so that only this name's
// bytes change. What the file held is cut away.
int open_writing(const char *path) {
    struct stat st;
    if (::stat(path, &st) == 0) {
        if (const int why = refusal(st)) {
            errno = why;
            return -1;
        }
    }
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        const bool may_replace = attempt == 0;
        if (fd < 0) {
            if (errno == ELOOP && may_replace && is_link(path) && ::unlink(path) == 0) continue;
            return -1;
        }
        if (::fstat(fd, &st) != 0) return refuse(fd, errno);
        if (const int why = refusal(st)) return refuse(fd, why);
        if (st.st_nlink > 1 && may_replace) {
            ::close(fd);
            if (::unlink(path) != 0) return -1;
            continue;
        }
        if (st.st_nlink > 1) return refuse(fd, EMLINK);
        if (::ftruncate(fd, 0) != 0) return refuse(fd, errno);
        return blocking(fd);
    }
}

// A stream that reads ("r") or one that writes a new file ("w"); every
// other mode is refused.
FILE *open_stream(const char *path, const char *mode, unsigned long long max, bool text) {
    const bool reading = mode && std::strcmp(mode, "r") == 0;
    if (!path || (!reading && (!mode || std::strcmp(mode, "w") != 0))) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = reading ? open_reading(path, O_RDONLY, max) : open_writing(path);
    if (fd < 0) return nullptr;
    auto *k = new TextCookie;
    k->fd = fd;
    k->text = text;
    k->writing = !reading;
    k->limit = max;
    return wrap(k, mode);
}

// A plain file under the name keeps its mode; a new file, also one that
// takes a link's place, gets the umask's.
mode_t replacement_mode(const char *path) {
    struct stat st;
    if (::lstat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FILE *pl_fopen_text(const char *path, const char *mode) { return open_stream(path, mode, PL_READ_ANY, true); }

FILE *pl_fopen_read(const char *path, int text, unsigned long long max) {
    return open_stream(path, "r", max, text != 0);
}

FILE *pl_fopen_replace(const char *path, int text) {
    if (!path || !*path) {
        errno = ENOENT;
        return nullptr;
    }
    struct stat st;
    if (::stat(path, &st) == 0) {
        if (const int why = refusal(st)) {
            errno = why;
            return nullptr;
        }
    }
    std::string p = path;
    size_t slash = p.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : p.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string tmpl = dir + "/." + base + ".XXXXXX";
    // The name is made in the guarded slot itself, so that from the moment
    // the file exists a fatal signal knows what to unlink.
    char *guard = pl_fatal_temp_claim(tmpl.c_str());
    char *name = guard ? guard : tmpl.data();
    int fd = ::mkostemp(name, O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        pl_fatal_temp_release(guard);
        errno = why;
        return nullptr;
    }
    if (::fchmod(fd, replacement_mode(path)) != 0) {
        const int why = errno;
        ::close(fd);
        ::unlink(name);
        pl_fatal_temp_release(guard);
        errno = why;
        return nullptr;
    }
    static const bool given_up_at_exit = std::atexit(give_up_replacements) == 0;
    (void)given_up_at_exit;
    auto *k = new TextCookie;
    k->fd = fd;
    k->text = text != 0;
    k->final_path = p;
    k->temp_path = name;
    k->temp_guard = guard;
    k->writing = true;
    FILE *f = wrap(k, "w");
    return f;
}

int pl_fclose_replace(FILE *f, int keep) {
    if (!f) return EOF;
    if (!keep)
        for (TextCookie *k = open_streams; k; k = k->next)
            if (k->file == f && !k->temp_path.empty()) k->failed = true;
    const int closed = std::fclose(f);
    return keep ? closed : EOF;
}
