#include "ck_help.h"
#include "tk_help.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "platform.h"
#include "tk_output.h"

const char *g_ck_help_file = "tekst_qv.hlp";

namespace {

constexpr int HEADER_READ = 9;  // the 8 characters and the line end
constexpr int LINE_READ = 99;   // characters of a help line a read takes
constexpr int MIN_WIDTH = 26;
constexpr int TOP = 2;
constexpr int TEXT_COL = 2;
constexpr unsigned char BLINK = 0x80;

// A line of the file: its length counted with its line end (CR LF counts
// as one), its first `max` characters in buf without the line end. -1 at
// the end of the file.
int read_line(FILE *f, char *buf, int max) {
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
        if (kept < max) buf[kept++] = static_cast<char>(c);
    }
    buf[kept] = 0;
    return any ? length : -1;
}

// Characters first..first+count-1 of a header as a number (leading blanks
// or zeros, as atoi reads them).
int header_field(const char *header, int first, int count) {
    char field[8] = "";
    const int length = static_cast<int>(std::strlen(header));
    int n = 0;
    for (int i = first; i < first + count && i < length; ++i) field[n++] = header[i];
    field[n] = 0;
    return std::atoi(field);
}

struct Section {
    int count = 0;  // text lines of the section
    int width = 0;  // its longest line, line end counted
    char lines[CK_HELP_LINES_SHOWN][LINE_READ + 1] = {};
};

bool read_section(FILE *f, int number, Section *s) {
    char header[HEADER_READ + 1];
    char line[LINE_READ + 1];
    for (;;) {
        if (read_line(f, header, HEADER_READ) < 0) return false;
        const int count = std::max(0, header_field(header, 5, 3));
        if (header_field(header, 0, 4) == number) {
            s->count = count;
            break;
        }
        for (int i = 0; i < count; ++i)
            if (read_line(f, line, LINE_READ) < 0) return false;
    }
    for (int i = 0; i < s->count; ++i) {
        const int length = read_line(f, line, LINE_READ);
        if (length < 0) return false;
        s->width = std::max(s->width, length);
        if (i < CK_HELP_LINES_SHOWN) std::memcpy(s->lines[i], line, sizeof line);
    }
    return true;
}

}  // namespace

int ck_help_show() {
    if (g_help_context == 0) return 0;
    FILE *f = tk_open_help_file(g_ck_help_file);
    if (!f) return 0;
    static Section section;  // the help never shows inside itself
    section = Section{};
    const bool found = read_section(f, g_help_context, &section);
    std::fclose(f);
    if (!found) return 0;

    // However large the section, the window stays on the screen: its top
    // left part shows, with the frame and the closing prompt.
    const int width = std::clamp(section.width, MIN_WIDTH, CK_HELP_WIDTH_SHOWN);
    const int shown = std::min(section.count, CK_HELP_LINES_SHOWN);
    const int bottom = TOP + 1 + shown;
    const int right = width + 3;

    static PlCell saved[PL_ROWS * PL_COLS];
    pl_save_rect(TOP, 0, bottom, right, saved);
    const uint16_t shape = pl_cursor_shape();
    ck_set_cursor_shape(g_hidden_cursor);
    const unsigned char help = ck_colour(CK_HELP);
    ck_draw_box(TOP, 0, bottom, right, 1, help, PL_FRAME_DOUBLE);
    for (int i = 0; i < shown; ++i) {
        // No control byte of the file may act on the screen.
        char text[LINE_READ + 1];
        std::snprintf(text, sizeof text, "%s", section.lines[i]);
        for (char *c = text; *c; ++c)
            if (static_cast<unsigned char>(*c) < ' ') *c = ' ';
        ck_print_at(TEXT_COL, TOP + 1 + i, help, std::min<int>(width, right - TEXT_COL), "%s", text);
    }
    pl_set_attr(static_cast<unsigned char>(ck_colour(CK_INFO) | BLINK));
    tk_print_at(bottom, (width - 22) / 2, " Naciśnij dowolny klawisz "_mz);

    const int16_t mouse_before = g_mouse_active;
    g_mouse_active = 1;
    if (ck_wait_key_or_click() == CK_WAIT_KEY) ck_get_key(0);
    g_mouse_active = mouse_before;

    pl_restore_rect(TOP, 0, bottom, right, saved);
    ck_set_cursor_shape(shape);
    ck_use_colour(CK_GETREAD);
    g_pushed_key = 0;
    return 0;
}
