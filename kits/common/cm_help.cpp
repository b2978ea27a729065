#include "cm_help.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "textfile.h"

namespace {

constexpr int HEADER_CHARS = 8;

// A help file no larger than any help the package could hold; F1 must
// never wait on a device, a pipe or a file of a gigabyte.
FILE *open_help(const char *path) { return pl_fopen_read(path, 0, CM_HELP_FILE_MAX); }

FILE *open_in(const std::string &dir, const char *name) {
    if (dir.empty()) return nullptr;
    return open_help((dir + "/" + name).c_str());
}

// The folder of the running program, "" when it cannot be told.
std::string program_folder() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = 0;
    char *slash = std::strrchr(exe, '/');
    if (!slash) return "";
    *slash = 0;
    return exe;
}

// True when both name the same existing folder, however written.
bool same_folder(const std::string &a, const char *b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A whole line of the file: its length counted with its line end (CR LF
// counts as one), its first `keep` characters in buf without the line end.
// A NUL byte is kept as the blank it shows as, so that it never ends a
// header or a text line early. -1 at the end of the file.
int read_line(FILE *f, char *buf, int keep) {
    int length = 0, kept = 0;
    bool any = false;
    for (int c; (c = std::getc(f)) != EOF;) {
        any = true;
        if (c == '\r') {
            const int next = std::getc(f);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, f);
        }
        ++length;
        if (c == '\n') break;
        if (kept < keep) buf[kept++] = c == 0 ? ' ' : static_cast<char>(c);
    }
    buf[kept] = 0;
    return any ? length : -1;
}

// Characters first..first+count-1 of a header as a number (leading blanks
// or zeros, as atoi reads them); missing characters count as none.
int header_field(const char *header, int first, int count) {
    char field[HEADER_CHARS + 1] = "";
    const int length = static_cast<int>(std::strlen(header));
    int n = 0;
    for (int i = first; i < first + count && i < length; ++i) field[n++] = header[i];
    field[n] = 0;
    return std::atoi(field);
}

}  // namespace

FILE *cm_open_help_file(const char *name) {
    if (!name || !*name) return nullptr;
    if (std::strchr(name, '/')) return open_help(name);
    if (FILE *f = open_help(name)) return f;
    if (const char *dir = std::getenv("VESTRAL_HELP_DIR")) {
        if (FILE *f = open_in(dir, name)) return f;
    }
    const std::string programs = program_folder();
    if (programs.empty()) return nullptr;
    // Installed, the help folder stands where the installation put it
    // beside the programs' folder, whatever the prefix.
    if (FILE *f = open_in(programs + "/" VESTRAL_HELP_FROM_PROGRAMS, name)) return f;
    // Run from the build tree, the programs have not been installed: the
    // help files are those of the source tree they were built from.
    if (same_folder(programs, VESTRAL_BUILD_PROGRAMS_DIR)) return open_in(VESTRAL_SOURCE_HELP_DIR, name);
    return nullptr;
}

int cm_help_read_section(FILE *f, int number, char (*lines)[CM_HELP_LINE_SIZE], int max_lines, int keep,
                         HelpSection *section) {
    keep = std::clamp(keep, 0, CM_HELP_LINE_SIZE - 1);
    *section = HelpSection{0, 0, 0};
    // The whole header line is read, so that its line end, CR LF or LF, and
    // anything written after the 8th character never become a text line.
    char header[HEADER_CHARS + 1];
    char line[CM_HELP_LINE_SIZE];
    for (;;) {
        if (read_line(f, header, HEADER_CHARS) < 0) return 0;
        const int count = std::max(0, header_field(header, 5, 3));
        if (header_field(header, 0, 4) == number) {
            section->number = number;
            section->count = count;
            break;
        }
        for (int i = 0; i < count; ++i)
            if (read_line(f, line, 0) < 0) return 0;
    }
    for (int i = 0; i < section->count; ++i) {
        const int length = read_line(f, line, keep);
        if (length < 0) return 0;
        section->width = std::max(section->width, length);
        if (i < max_lines) std::memcpy(lines[i], line, sizeof line);
    }
    return 1;
}
