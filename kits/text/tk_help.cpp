#include "tk_help.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform.h"
#include "tk_keys.h"
#include "tk_output.h"
#include "tk_state.h"

const char *g_tk_help_file = "tekst.hlp";

namespace {

constexpr int HEADER_READ = 9;  // the 8 characters and the line end
constexpr int MIN_WIDTH = 26;
constexpr int TOP = 2;
constexpr int TEXT_COL = 2;
// The window's last row is the screen's last, its last column the screen's.
constexpr int MAX_LINES_SHOWN = PL_ROWS - 1 - (TOP + 1);
constexpr unsigned char BLINK = 0x80;

struct File {
    FILE *f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

FILE *open_in(const std::string &dir, const char *name) {
    if (dir.empty()) return nullptr;
    return std::fopen((dir + "/" + name).c_str(), "rb");
}

// Reads like fgets with room for `max` characters: up to and including the
// line end, or `max` characters of a longer line, whose rest stays for the
// next read. CR LF counts as one line end. -1 at the end of the file.
int read_chunk(FILE *f, char *buf, int max) {
    int n = 0;
    while (n < max) {
        int ch = std::getc(f);
        if (ch == EOF) break;
        if (ch == '\r') {
            const int next = std::getc(f);
            if (next == '\n') ch = '\n';
            else if (next != EOF) std::ungetc(next, f);
        }
        buf[n++] = static_cast<char>(ch);
        if (ch == '\n') break;
    }
    buf[n] = 0;
    return n == 0 ? -1 : n;
}

// A whole text line: its length counted with the line end (as the window's
// width is measured), its first TK_HELP_LINE_MAX characters in buf without
// the line end. -1 at the end of the file.
int read_text_line(FILE *f, char (&buf)[TK_HELP_LINE_MAX + 2]) {
    const int n = read_chunk(f, buf, TK_HELP_LINE_MAX + 1);
    if (n < 0) return -1;
    int length = n;
    if (buf[n - 1] == '\n') {
        buf[n - 1] = 0;
    } else {
        // Longer than a help line may be: the rest is dropped, so that the
        // section keeps the number of lines its header gives.
        char rest[TK_HELP_LINE_MAX + 2];
        int m;
        while ((m = read_chunk(f, rest, TK_HELP_LINE_MAX + 1)) > 0) {
            length += m;
            if (rest[m - 1] == '\n') break;
        }
        buf[TK_HELP_LINE_MAX] = 0;
    }
    return length;
}

// Characters first..first+count-1 of a header as a number, read as atoi
// would (leading blanks, a sign, digits); missing characters count as none.
int header_field(const char *header, int first, int count) {
    char field[8] = "";
    int n = 0;
    const int length = static_cast<int>(std::strlen(header));
    for (int i = first; i < first + count && i < length && header[i] != '\n'; ++i) field[n++] = header[i];
    field[n] = 0;
    return std::atoi(field);
}

struct Section {
    int count = 0;  // text lines
    int width = 0;  // longest line with its line end
    char lines[MAX_LINES_SHOWN][TK_HELP_LINE_MAX + 2] = {};
};

// Finds section `number` and reads it; false when the file ends first.
bool read_section(FILE *f, int number, Section *s) {
    int skip = 0;
    char header[HEADER_READ + 1];
    char line[TK_HELP_LINE_MAX + 2];
    for (;;) {
        for (; skip > 0; --skip)
            if (read_text_line(f, line) < 0) return false;
        if (read_chunk(f, header, HEADER_READ) < 0) return false;
        skip = header_field(header, 5, 3);
        if (header_field(header, 0, 4) == number) break;
    }
    s->count = skip > 0 ? skip : 0;
    for (int i = 0; i < s->count; ++i) {
        const int length = read_text_line(f, line);
        if (length < 0) return false;
        if (length > s->width) s->width = length;
        if (i < MAX_LINES_SHOWN) std::memcpy(s->lines[i], line, sizeof line);
    }
    return true;
}

void put_line(int row, const char *text, int max) {
    pl_cursor_set(row, TEXT_COL);
    for (int i = 0; i < max && text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        tk_put_char(c < ' ' ? ' ' : c);  // no control byte (a CR above all) may act on the screen
    }
}

void wait_and_drop_key() {
    if (tk_wait_event() != 0) return;
    if (g_pushed_key != 0) g_pushed_key = 0;
    else pl_key_read();
}

}  // namespace

void tk_help() {
    if (g_help_context == 0) return;
    File file;
    file.f = tk_open_help_file(g_tk_help_file);
    if (!file.f) return;
    static Section section;  // large, and the help never runs inside itself
    section = Section{};
    if (!read_section(file.f, g_help_context, &section)) return;
    std::fclose(file.f);
    file.f = nullptr;

    // The window is kept on the screen: its frame and the prompt must show
    // whatever the section's size.
    int width = section.width < MIN_WIDTH ? MIN_WIDTH : section.width;
    int right = width + 3;
    if (right > PL_COLS - 1) {
        right = PL_COLS - 1;
        width = right - 3;
    }
    const int shown = section.count < MAX_LINES_SHOWN ? section.count : MAX_LINES_SHOWN;
    const int bottom = TOP + 1 + shown;

    static PlCell saved[PL_ROWS * PL_COLS];
    pl_save_rect(TOP, 0, bottom, right, saved);
    const uint16_t shape = tk_cursor_get_shape();
    int cursor_row, cursor_col;
    pl_cursor_get(&cursor_row, &cursor_col);
    const unsigned char attr_before = pl_attr();
    tk_cursor_set_shape(g_hidden_cursor);

    const unsigned char help = static_cast<unsigned char>(g_palette[PAL_HELP]);
    pl_fill(TOP, 0, bottom, right, ' ', help);
    pl_frame(TOP, 0, bottom, right, PL_FRAME_DOUBLE, help);
    pl_set_attr(help);
    for (int i = 0; i < shown; ++i) put_line(TOP + 1 + i, section.lines[i], width);
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_TITLE] | BLINK));
    tk_print_at(bottom, (width - 22) / 2, " Naciśnij dowolny klawisz "_mz);

    wait_and_drop_key();

    pl_restore_rect(TOP, 0, bottom, right, saved);
    pl_set_attr(attr_before);
    pl_cursor_set(cursor_row, cursor_col);
    tk_cursor_set_shape(shape);
}

FILE *tk_open_help_file(const char *name) {
    if (!name || !*name) return nullptr;
    if (std::strchr(name, '/')) return std::fopen(name, "rb");
    if (FILE *f = std::fopen(name, "rb")) return f;
    if (const char *dir = std::getenv("VESTRAL_HELP_DIR")) {
        if (FILE *f = open_in(dir, name)) return f;
    }
    // Run straight from the build tree (build/bin/program), the package's
    // help folder is two levels up.
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return nullptr;
    exe[n] = 0;
    if (char *slash = std::strrchr(exe, '/')) *slash = 0;
    return open_in(std::string(exe) + "/../../help", name);
}
