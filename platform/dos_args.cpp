// "@NAME" arguments: a command line too long for DOS was handed over in an
// environment variable or a file, and the programs still start that way.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"

namespace {

// DOS passed at most this many words to a program, its own name included.
constexpr std::size_t kMaxWords = 32;

bool read_words_file(const char *path, std::string *out) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat sb;
    if (fstat(fd, &sb) != 0 || S_ISDIR(sb.st_mode)) {
        ::close(fd);
        return false;
    }
    char buf[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out->append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

void add_words(const std::string &text, std::vector<std::string> *words) {
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (i > start) words->push_back(text.substr(start, i - start));
    }
}

}  // namespace

std::vector<std::string> pl_expand_args(int argc, char **argv) {
    std::vector<std::string> out;
    if (argc <= 0 || !argv) return out;
    out.emplace_back(argv[0] ? argv[0] : "");
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '@' && arg[1]) {
            const char *value = std::getenv(arg + 1);
            std::string text;
            if (value) {
                add_words(value, &out);
                continue;
            }
            if (read_words_file(arg + 1, &text)) {
                add_words(text, &out);
                continue;
            }
        }
        out.emplace_back(arg);
    }
    if (out.size() > kMaxWords) out.resize(kMaxWords);
    return out;
}
