/*
 * Builds the screen file's text from the live machine state: each row's glyphs, each cell's
 * attribute as two hex digits, a state section of cursor, mode, charset, mouse, beeps, printer and
 * clock, a graphics section once graphics were used, then the console text. pl_screenfile_write
 * puts that text on disk through a temporary file renamed over the target and, once graphics were
 * used, also writes a PNG beside it. The two path helpers share one rule: the last dot starts an
 * extension only when it lies after the last slash and is not the base name's first character.
 */
#include "screenfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "chargen.h"
#include "clock.h"
#include "codepage.h"
#include "gr_frame.h"
#include "gmouse.h"
#include "graphics.h"
#include "headless.h"
#include "mouse.h"
#include "printer.h"
#include "screen.h"

namespace {

// CR is dropped and LF kept as it is; every other byte goes through pl_glyph. No line end is added
// at the end.
void add_glyphs(std::string &out, const std::string &bytes) {
    for (char c : bytes) {
        if (c == '\r') continue;
        if (c == '\n') out += '\n';
        else out += pl_glyph(static_cast<unsigned char>(c));
    }
}

// Any value other than the two Polish sets is reported as cp437.
const char *charset_name(int charset) {
    switch (charset) {
    case PL_CHARSET_MAZOVIA: return "mazovia";
    case PL_CHARSET_LATIN2: return "latin2";
    default: return "cp437";
    }
}

// A byte of the graphics font as its character: the font holds the Polish
// letters at their Mazovia code points, whatever the text screen's letters.
void add_font_char(std::string &out, unsigned char b) {
    // Starts from the CP437 code point and takes the Unicode letter instead when b is one of the
    // Mazovia Polish bytes; the result is encoded as UTF-8 in one to three bytes, e.g. 0xE9 gives
    // 0xC3 0xA9.
    char32_t cp = pl_cp::kCp437[b];
    for (int i = 0; i < pl_cp::kPolishCount; ++i)
        if (pl_cp::kPolishMazovia[i] == b) cp = pl_cp::kPolishUnicode[i];
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void add_graphics(std::string &out) {
    char line[96];
    out += "-- graphics\n";
    // Reports PL_GR_MODE while graphics are active, else the text mode in force, so the frame hash
    // then belongs to the last frame shown.
    std::snprintf(line, sizeof line, "mode %d\nframe %016llx\n", pl_gr_active() ? PL_GR_MODE : pl_video_mode(),
                  static_cast<unsigned long long>(pl_gr_frame_hash()));
    out += line;
    int x = 0, y = 0;
    pl_gmouse_position(&x, &y);
    std::snprintf(line, sizeof line, "pointer %d %d\n", x, y);
    out += line;
    std::vector<PlGrString> strings = pl_gr_strings();
    out += "strings " + std::to_string(strings.size()) + "\n";
    for (const PlGrString &s : strings) {
        std::snprintf(line, sizeof line, "string %d %d %d ", s.x, s.y, s.colour);
        out += line;
        for (char c : s.text) add_font_char(out, static_cast<unsigned char>(c));
        out += '\n';
    }
}

// Loops over short writes and retries after EINTR; any other error, or a write of zero bytes,
// returns false.
bool write_all(int fd, const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string pl_screenfile_text() {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // Only a size hint of 12000 bytes; the string still grows past it when needed.
    out.reserve(PL_ROWS * PL_COLS * 6);
    for (int r = 0; r < PL_ROWS; ++r) {
        for (int c = 0; c < PL_COLS; ++c) out += pl_glyph(static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF));
        out += '\n';
    }
    out += "-- attributes\n";
    for (int r = 0; r < PL_ROWS; ++r) {
        for (int c = 0; c < PL_COLS; ++c) {
            // The high byte is the attribute, written as two lower-case digits: 0x1F gives "1f".
            unsigned a = pl_cell_at(r, c) >> 8;
            out += hex[a >> 4];
            out += hex[a & 15];
        }
        out += '\n';
    }

    char line[96];
    out += "-- state\n";
    int row = 0, col = 0;
    pl_cursor_get(&row, &col);
    std::snprintf(line, sizeof line, "cursor %d %d shape %04x\n", row, col, static_cast<unsigned>(pl_cursor_shape()));
    out += line;
    std::snprintf(line, sizeof line, "mode %d\ncharset %s\nmouse %d visible %d\n", pl_video_mode(),
                  charset_name(pl_chargen()), pl_mouse_present(), pl_mouse_visible());
    out += line;
    const std::vector<PlBeepRecord> &beeps = pl_headless_beeps();
    out += "beeps " + std::to_string(beeps.size()) + "\n";
    for (const PlBeepRecord &b : beeps) {
        std::snprintf(line, sizeof line, "beep %u %u\n", b.hz, b.ms);
        out += line;
    }
    std::snprintf(line, sizeof line, "printer %02x\nclock %llu\n", static_cast<unsigned>(pl_printer_status()),
                  static_cast<unsigned long long>(pl_clock_ms()));
    out += line;
    // Without graphics use the section is left out entirely, so text-only screen files stay
    // unchanged.
    if (pl_gr_used()) add_graphics(out);
    out += "-- console\n";
    add_glyphs(out, pl_headless_console());
    return out;
}

// A null or empty path writes nothing and returns 0.
int pl_screenfile_write(const char *path) {
    if (!path || !*path) return 0;
    std::string text = pl_screenfile_text();
    // Readers (the test scripts) must never see half a screen, so the text
    // goes to a temporary name beside the file and is renamed over it.
    // The temporary name is made anew: whatever stands there (one left by
    // an earlier run, or a link) is taken away, never written through.
    std::string tmp = std::string(path) + ".tmp" + std::to_string(static_cast<long>(getpid()));
    ::unlink(tmp.c_str());
    // O_EXCL makes open fail rather than reuse anything that appeared at the name after the
    // unlink; the result is then 0.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return 0;
    bool ok = write_all(fd, text);
    // The close result counts, since a write error can first show there; ok needs both.
    ok = ::close(fd) == 0 && ok;
    // Once the text is in place, the result follows the PNG write when graphics were used, so a
    // failed PNG returns 0 although the text file was replaced.
    if (ok && std::rename(tmp.c_str(), path) == 0) return !pl_gr_used() || pl_gr_write_png(pl_screenfile_png_path(path).c_str());
    ::unlink(tmp.c_str());
    return 0;
}

// "dir.d/screen" gives "dir.d/screen.png", since the dot lies before the base name; ".screen"
// gives ".screen.png".
std::string pl_screenfile_png_path(const std::string &path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= base) return path + ".png";
    return path.substr(0, dot) + ".png";
}

std::string pl_screenfile_snap_path(const std::string &path, const std::string &name) {
    std::size_t slash = path.find_last_of('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    // A dot in a directory name or at the start of the file name (".screen")
    // does not begin an extension.
    if (dot == std::string::npos || dot <= base) return path + "-" + name;
    // The last dot counts: "run.tar.gz" with "x" gives "run.tar-x.gz".
    return path.substr(0, dot) + "-" + name + path.substr(dot);
}
