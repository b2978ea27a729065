/*
 * Sends characters and texts to the platform screen, each byte passed through cm_letter with
 * g_screen_letters. The positioned writers clip the position into the screen first, and
 * tk_print_field builds on them with a blanked field cut to its width. tk_cursor_init fills
 * g_cursor_shapes, which tk_cursor_edit then picks from.
 */
#include "tk_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform.h"

namespace {

int clip_row(int row) { return std::clamp(row, 0, PL_ROWS - 1); }
int clip_col(int col) { return std::clamp(col, 0, PL_COLS - 1); }

}  // namespace

void tk_cursor_set_shape(uint16_t shape) { pl_set_cursor_shape(shape); }

uint16_t tk_cursor_get_shape() { return pl_cursor_shape(); }

void tk_cursor_init(int mono) {
    g_cursor_shapes[CURSOR_STARTUP] = tk_cursor_get_shape();
    g_cursor_shapes[CURSOR_NORMAL] = mono == 1 ? 0x0A0C : 0x0710;
    g_cursor_shapes[CURSOR_EDIT] = mono == 1 ? 0x090C : 0x0510;
}

void tk_cursor_edit(int flag) { tk_cursor_set_shape(g_cursor_shapes[flag ? CURSOR_EDIT : CURSOR_NORMAL]); }

void tk_cursor_down(int n) {
    int row, col;
    pl_cursor_get(&row, &col);
    row += n;
    // A negative row goes to the last row too, not the first: row 0 with n = -1 ends on PL_ROWS -
    // 1.
    if (row < 0 || row > PL_ROWS - 1) row = PL_ROWS - 1;
    pl_cursor_set(row, col);
}

void tk_put_char(int c) { pl_put_char(cm_letter(static_cast<unsigned char>(c), g_screen_letters)); }

void tk_put_string(const char *text) {
    if (!text) return;
    // Converted byte by byte on the way out: no copy to allocate, and the
    // caller's text stays as it is.
    for (const char *p = text; *p; ++p) tk_put_char(static_cast<unsigned char>(*p));
}

void tk_put_char_at(int row, int col, int c) {
    pl_cursor_set(clip_row(row), clip_col(col));
    tk_put_char(c);
}

void tk_print_at(int row, int col, const char *text) {
    pl_cursor_set(clip_row(row), clip_col(col));
    tk_put_string(text);
}

void tk_print_centered(int row, const char *text) {
    if (!text) return;
    int length = static_cast<int>(std::strlen(text));
    // A text longer than the screen gives a negative column, which tk_print_at clips to 0.
    tk_print_at(row, (PL_COLS - length) / 2, text);
}

void tk_print_field(int row, int col, int attribute, int width, const char *format, ...) {
    char text[PL_COLS + 1] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    row = clip_row(row);
    col = clip_col(col);
    width = std::clamp(width, 0, PL_COLS);
    // The text is cut before the fill, so it never runs past the blanked cells; a width of 0
    // prints nothing but still restores the normal attribute.
    if (width < static_cast<int>(std::strlen(text))) text[width] = 0;
    unsigned char attr = static_cast<unsigned char>(attribute);
    if (width > 0) {
        pl_fill(row, col, row, col + width - 1, ' ', attr);
        pl_set_attr(attr);
        tk_print_at(row, col, text);
    }
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}
