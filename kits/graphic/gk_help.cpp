/*
 * Shows the help section for the current g_help_context in a framed pop-up window. The section is
 * read from the help file into a temporary line array, and the screen under the window is saved
 * with gk_push_window. The lines are drawn, and after any key the area is restored with
 * gk_pop_window. File and Lines close the file and free the lines on every early return. Nothing
 * is shown when the context is GK_HELP_NONE or when the file, memory or section is missing.
 */
#include "gk_help.h"

#include <cstdio>
#include <new>

#include "gk_boxes.h"
#include "gk_internal.h"
#include "gk_wait.h"
#include "gmouse.h"
#include "graphics.h"
#include "platform.h"

using namespace gk_detail;

namespace {

// The same 26 cells the footer is centred with below.
constexpr int MIN_WIDTH = 26;

struct File {
    FILE *f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

struct Lines {
    char (*text)[CM_HELP_LINE_SIZE] = nullptr;
    ~Lines() { delete[] text; }
};

}  // namespace

void gk_show_help() {
    if (g_help_context == GK_HELP_NONE) return;
    File file;
    file.f = cm_open_help_file(g_gk_help_file);
    if (!file.f) return;
    Lines lines;
    lines.text = new (std::nothrow) char[GK_HELP_LINES][CM_HELP_LINE_SIZE];
    if (!lines.text) return;
    HelpSection section;
    if (!cm_help_read_section(file.f, g_help_context, lines.text, GK_HELP_LINES, GK_HELP_WIDTH, &section)) return;
    // The file is closed before drawing and waiting.
    std::fclose(file.f);
    file.f = nullptr;

    // The window keeps below the status bar and inside the screen: a larger
    // section shows its top left part.
    const int w = g_char_width, h = g_char_height, H = g_screen_height;
    int width = section.width < MIN_WIDTH ? MIN_WIDTH : section.width;
    if (width > GK_HELP_WIDTH) width = GK_HELP_WIDTH;
    const int n = section.count < GK_HELP_LINES ? section.count : GK_HELP_LINES;
    // The window is n + 2 rows tall and its top edge lies two rows below the screen's top. With n
    // = 10, h = 16 and H = 480 it spans y 256 to 447.
    const int y1 = H - (n + 4) * h;
    const Box window = make_box(0, y1, (width + 4) * w - 1, y1 + (n + 2) * h - 1);

    int mouse_x = 0, mouse_y = 0;
    // The pointer is hidden before saving, so its image is neither saved under the window nor
    // drawn over.
    const bool cursor_hidden = g_mouse_present && g_mouse_cursor_shown;
    if (cursor_hidden) {
        pl_gmouse_position(&mouse_x, &mouse_y);
        gk_mouse_hide(mouse_x, mouse_y);
    }
    gk_push_window(window);
    gk_draw_frame(window, g_colours.help_text, g_colours.help_back, 2);
    for (int i = 0; i < n; ++i) {
        char *line = lines.text[i];
        for (char *p = line; *p; ++p)
            if (static_cast<unsigned char>(*p) < ' ') *p = ' ';  // no control byte is drawn as a glyph
        pl_gr_text(2 * w, (n - i) * h + y1, line, g_colours.help_text);
    }
    // The footer sits on the window's bottom row, over the frame, centred in 26 cells.
    gk_draw_text(y1, (window.x2 - 26 * w) / 2, " Naciśnij dowolny klawisz "_mz, g_colours.title_text,
                 g_colours.title_back);
    gk_wait_any();
    gk_pop_window();
    // The pointer comes back at the position it had before the window opened.
    if (cursor_hidden) gk_mouse_show(mouse_x, mouse_y, display_box());
}
