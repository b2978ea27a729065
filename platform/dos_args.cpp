// "@NAME" arguments: a command line too long for DOS was handed over in an
// environment variable or a file, and the programs still start that way.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "dos.h"
#include "readfile.h"

namespace {

// DOS passed at most this many words to a program, its own name included.
constexpr std::size_t kMaxWords = 32;
// An argument file far larger than 32 words could ever need is no
// argument file.
constexpr std::size_t kMaxArgFile = 64 * 1024;

// A program takes its words as C strings, where a NUL byte would end a word
// early ("/M", NUL, "x" would be "/M"): a word that holds one is no word of
// the package's, and is left out.
void add_words(const std::string &text, std::vector<std::string> *words) {
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        std::string word = text.substr(start, i - start);
        if (!word.empty() && word.find('\0') == std::string::npos) words->push_back(std::move(word));
    }
}

// Whether anything at all stands under the name: a link counts even when
// it leads nowhere or round in a loop; only a name that is free is none.
bool something_stands(const char *name) {
    struct stat st;
    if (::lstat(name, &st) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG;
}

// Says on the console, in the words the student reads, why the file of
// arguments named by "@NAME" was refused.
void say_refused(const char *arg, int why) {
    const char *name = arg + 1;
    switch (why) {
    case EISDIR:
        std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s: to folder, a nie plik.\n", arg, name);
        break;
    case EINVAL:
        std::fprintf(stderr,
                     "%s: nie można odczytać argumentów z pliku %s: "
                     "to nie jest zwykły plik (urządzenie lub potok).\n",
                     arg, name);
        break;
    case EFBIG:
        std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s: plik jest większy niż 64 KiB.\n", arg,
                     name);
        break;
    case ELOOP:
        std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s: dowiązania tworzą pętlę.\n", arg, name);
        break;
    case ENOENT:
        std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s: dowiązanie prowadzi donikąd.\n", arg,
                     name);
        break;
    case EACCES:
        std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s: brak prawa do odczytu.\n", arg, name);
        break;
    default: std::fprintf(stderr, "%s: nie można odczytać argumentów z pliku %s.\n", arg, name); break;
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
            // (a device, a FIFO, a folder, a huge file, a link that leads
            // nowhere or round in a loop) ends the start.
            const int why = errno;
            if (something_stands(arg + 1)) {
                say_refused(arg, why);
                std::exit(PL_EXIT_ARGUMENT_FILE);
            }
        }
        out.emplace_back(arg);
    }
    if (out.size() > kMaxWords) out.resize(kMaxWords);
    return out;
}
