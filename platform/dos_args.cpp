// "@NAME" arguments: a command line too long for DOS was handed over in an
// environment variable or a file, and the programs still start that way.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"
#include "readfile.h"

namespace {

// DOS passed at most this many words to a program, its own name included.
constexpr std::size_t kMaxWords = 32;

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
            if (pl_read_whole_file(arg + 1, &text)) {
                add_words(text, &out);
                continue;
            }
        }
        out.emplace_back(arg);
    }
    if (out.size() > kMaxWords) out.resize(kMaxWords);
    return out;
}
