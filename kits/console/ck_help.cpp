#include "ck_help.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "cm_help.h"
#include "platform.h"
#include "tk_output.h"

const char *g_ck_help_file = "tekst_qv.hlp";

namespace {

constexpr int LINE_READ = 99;   // characters of a help line a read takes
constexpr int MIN_WIDTH = 26;
constexpr int TOP = 2;
constexpr int TEXT_COL = 2;
constexpr unsigned char BLINK = 0x80;

}  // namespace

int ck_help_show() {
    if (g_help_context == CK_HELP_NONE) return 0;
    FILE *f = cm_open_help_file(g_ck_help_file);
    if (!f) return 0;
    static char lines[CK_HELP_LINES_SHOWN][CM_HELP_LINE_SIZE];  // the help never shows inside itself
    HelpSection section;
    const bool found = cm_help_read_section(f, g_help_context, lines, CK_HELP_LINES_SHOWN, LINE_READ, &section);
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
        char text[CM_HELP_LINE_SIZE];
        std::memcpy(text, lines[i], sizeof text);  // the whole line, its terminator within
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
