// "@NAME" arguments: a command line too long for DOS was handed over in an
// environment variable or a file, and the programs still start that way.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"
#include "readfile.h"

namespace {

// DOS passed at most this many words to a program, its own name included.
constexpr std::size_t kMaxWords = 32;
// An argument file far larger than 32 words could ever need is no
// argument file.
constexpr std::size_t kMaxArgFile = 64 * 1024;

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
            if (pl_read_whole_file(arg + 1, &text, kMaxArgFile)) {
                add_words(text, &out);
                continue;
            }
            // A name that is nothing stays a plain argument; anything that
            // stands under it but cannot be read as a small file of words
            // (a device, a FIFO, a folder, a huge file) ends the start.
            const int why = errno;
            struct stat st;
            if (::stat(arg + 1, &st) == 0) {
                std::fprintf(stderr, "%s: %s\n", arg, std::strerror(why));
                std::exit(1);
            }
        }
        out.emplace_back(arg);
    }
    if (out.size() > kMaxWords) out.resize(kMaxWords);
    return out;
}
