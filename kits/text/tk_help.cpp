#include "tk_help.h"

#include <cstdio>

#include "platform.h"
#include "tk_keys.h"
#include "tk_output.h"
#include "tk_state.h"

const char *g_tk_help_file = "tekst.hlp";

namespace {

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
    if (g_help_context == TK_HELP_NONE) return;
    File file;
    file.f = cm_open_help_file(g_tk_help_file);
    if (!file.f) return;
    static char lines[MAX_LINES_SHOWN][CM_HELP_LINE_SIZE];  // the help never runs inside itself
    HelpSection section;
    if (!cm_help_read_section(file.f, g_help_context, lines, MAX_LINES_SHOWN, TK_HELP_LINE_MAX, &section)) return;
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
    for (int i = 0; i < shown; ++i) put_line(TOP + 1 + i, lines[i], width);
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_TITLE] | BLINK));
    tk_print_at(bottom, (width - 22) / 2, " Naciśnij dowolny klawisz "_mz);

    wait_and_drop_key();

    pl_restore_rect(TOP, 0, bottom, right, saved);
    pl_set_attr(attr_before);
    pl_cursor_set(cursor_row, cursor_col);
    tk_cursor_set_shape(shape);
}
