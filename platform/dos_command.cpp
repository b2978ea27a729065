// The command interpreter the programs call. It is not a shell: it knows the
// three commands the system issues and refuses every other line, so no text
// from outside ever reaches /bin/sh.
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "chargen.h"
#include "clock.h"
#include "dos.h"
#include "readfile.h"
#include "screen.h"

namespace {

std::vector<std::string> split_words(const char *line) {
    std::vector<std::string> words;
    std::string w;
    for (const char *p = line;; ++p) {
        if (*p == 0 || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            if (!w.empty()) words.push_back(w);
            w.clear();
            if (*p == 0) break;
        } else {
            w += *p;
        }
    }
    return words;
}

bool is(const std::string &word, const char *name) { return strcasecmp(word.c_str(), name) == 0; }

// The file the system writes is "error"; one copied from a DOS disk may be
// spelled in capitals, and DOS would not have told them apart.
bool read_in_cwd(const char *name, std::string *out) {
    if (pl_read_whole_file(name, out)) return true;
    out->clear();
    DIR *d = opendir(".");
    if (!d) return false;
    std::string other;
    while (const dirent *e = readdir(d))
        if (strcasecmp(e->d_name, name) == 0 && std::strcmp(e->d_name, name) != 0) {
            other = e->d_name;
            break;
        }
    closedir(d);
    return !other.empty() && pl_read_whole_file(other.c_str(), out);
}

// Teletype output as the BIOS did it for TYPE: the text takes the attribute
// already on screen, a full line wraps, and a line feed on the last row
// scrolls the whole screen.
struct Teletype {
    int row = 0, col = 0;

    Teletype() { pl_cursor_get(&row, &col); }

    unsigned char attr_here() const { return static_cast<unsigned char>(pl_cell_at(row, col) >> 8); }

    void new_line() {
        col = 0;
        if (row == PL_ROWS - 1) pl_scroll_up(0, 0, PL_ROWS - 1, PL_COLS - 1, attr_here());
        else ++row;
    }

    void glyph(unsigned char b) {
        pl_set_cell(row, col, pl_cell(b, attr_here()));
        if (++col == PL_COLS) new_line();
    }

    void put(unsigned char b) {
        switch (b) {
        case '\n': new_line(); break;
        case '\r': col = 0; break;
        case 8:
            if (col > 0) --col;
            break;
        case 7: pl_beep(1193180 / 800, 150); break;
        case '\t':
            do glyph(' ');
            while (col % 8 != 0);
            break;
        default: glyph(b); break;
        }
    }

    void show(const std::string &bytes) {
        for (char c : bytes) put(static_cast<unsigned char>(c));
        pl_cursor_set(row, col);
        // Also on the plain console, where it stays readable after the
        // program has ended.
        pl_console_write(bytes.data(), static_cast<int>(bytes.size()));
    }
};

int type_file(const char *name) {
    std::string text;
    if (!read_in_cwd(name, &text)) {
        Teletype().show("Nie znaleziono pliku\r\n");
        return 1;
    }
    std::size_t eof = text.find('\x1A');  // DOS text ends at Ctrl+Z
    if (eof != std::string::npos) text.resize(eof);
    Teletype().show(text);
    return 0;
}

}  // namespace

int pl_command(const char *line) {
    if (!line) return -1;
    std::vector<std::string> w = split_words(line);
    if (w.size() == 1 && is(w[0], "cls")) {
        pl_clear_from(0, 0, 0x07);
        pl_cursor_set(0, 0);
        return 0;
    }
    if (w.size() == 2 && is(w[0], "type") && is(w[1], "error")) return type_file("error");
    if (w.size() == 2 && (is(w[0], "qv_pl__.com") || is(w[0], "qv_pl__"))) {
        // The resident letter driver is not run: loading it only ever meant
        // new glyphs in the character generator.
        if (is(w[1], "/M")) {
            pl_chargen_set(PL_CHARSET_MAZOVIA);
            return 0;
        }
        if (is(w[1], "/L")) {
            pl_chargen_set(PL_CHARSET_LATIN2);
            return 0;
        }
    }
    return -1;
}
