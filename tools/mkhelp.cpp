// Builds a help file of the text programs from its UTF-8 source, or checks
// that a shipped help file is what its source gives.
//
//   mkhelp SOURCE OUTPUT          writes OUTPUT (whole, or not at all)
//   mkhelp --check SOURCE OUTPUT  exit 0 when OUTPUT matches, else 1
//
// Source: a line "@N" (anything after the number is a note for whoever
// edits the text) starts section N; the lines after it, up to the next "@"
// line, are its text; blank lines at the end of a section are dropped, so
// sections may be set apart by blank lines. Lines beginning with "#" are
// comments. The output holds per section the header "NNNN CCC" (number,
// count of lines) and the lines, Polish letters in Mazovia, LF line ends.
//
// Every section must fit the help window without being cut: at most
// MAX_LINES lines of at most MAX_CHARS characters.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codepage.h"

namespace {

constexpr int MAX_LINES = 21;  // rows 3..23 between the frame lines
constexpr int MAX_CHARS = 75;  // with its line end 76 wide: the frame ends in column 79
constexpr int MAX_SECTION = 9999;

struct Section {
    int number;
    int source_line;
    std::vector<std::string> lines;  // already Mazovia
};

int errors = 0;

void error(const char *source, int line, const std::string &what) {
    std::fprintf(stderr, "%s:%d: %s\n", source, line, what.c_str());
    ++errors;
}

// The line in the system's bytes; characters without a byte are errors.
std::string to_mazovia(const char *source, int line_no, const std::string &utf8) {
    std::string out;
    unsigned long i = 0;
    const unsigned long n = utf8.size();
    while (i < n) {
        const char32_t cp = pl_cp::utf8_next(utf8.data(), n, i);
        if (cp == 0xFFFFFFFFu) {
            error(source, line_no, "malformed UTF-8");
            return out;
        }
        const int b = pl_cp::mazovia_byte(cp);
        if (b < 0x20 || b == 0x7F) {
            char what[64];
            std::snprintf(what, sizeof what, "character U+%04X has no place in a help text", static_cast<unsigned>(cp));
            error(source, line_no, what);
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

bool read_file(const char *path, std::string *out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<Section> parse(const char *source, const std::string &text) {
    std::vector<Section> sections;
    std::set<int> numbers;
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            char *end = nullptr;
            errno = 0;
            const long number = std::strtol(line.c_str() + 1, &end, 10);
            if (end == line.c_str() + 1 || errno || number < 1 || number > MAX_SECTION) {
                error(source, line_no, "a section starts with @ and its number (1 to 9999)");
                continue;
            }
            if (!numbers.insert(static_cast<int>(number)).second)
                error(source, line_no, "section " + std::to_string(number) + " is there twice");
            sections.push_back({static_cast<int>(number), line_no, {}});
            continue;
        }
        if (sections.empty()) {
            if (line.find_first_not_of(' ') != std::string::npos) error(source, line_no, "text before the first section");
            continue;
        }
        std::string bytes = to_mazovia(source, line_no, line);
        if (static_cast<int>(bytes.size()) > MAX_CHARS)
            error(source, line_no, "line longer than " + std::to_string(MAX_CHARS) + " characters");
        sections.back().lines.push_back(bytes);
    }
    for (Section &s : sections) {
        while (!s.lines.empty() && s.lines.back().find_first_not_of(' ') == std::string::npos) s.lines.pop_back();
        if (static_cast<int>(s.lines.size()) > MAX_LINES)
            error(source, s.source_line, "section " + std::to_string(s.number) + " has more than " +
                                             std::to_string(MAX_LINES) + " lines");
    }
    return sections;
}

std::string build(const std::vector<Section> &sections) {
    std::string out;
    for (const Section &s : sections) {
        char header[16];
        std::snprintf(header, sizeof header, "%04d %03d\n", s.number, static_cast<int>(s.lines.size()));
        out += header;
        for (const std::string &l : s.lines) out += l + "\n";
    }
    return out;
}

bool write_whole(const char *path, const std::string &bytes) {
    const std::string temp = std::string(path) + ".new";
    FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 3 || check)) {
        std::fprintf(stderr, "usage: mkhelp [--check] SOURCE OUTPUT\n");
        return 2;
    }
    const char *source = argv[check ? 2 : 1];
    const char *output = argv[check ? 3 : 2];
    std::string text;
    if (!read_file(source, &text)) {
        std::fprintf(stderr, "%s: cannot read\n", source);
        return 2;
    }
    const std::string bytes = build(parse(source, text));
    if (errors) return 1;
    if (check) {
        std::string shipped;
        if (!read_file(output, &shipped) || shipped != bytes) {
            std::fprintf(stderr, "%s does not match %s; run tools/mkhelp\n", output, source);
            return 1;
        }
        return 0;
    }
    if (!write_whole(output, bytes)) {
        std::fprintf(stderr, "%s: cannot write\n", output);
        return 1;
    }
    return 0;
}
