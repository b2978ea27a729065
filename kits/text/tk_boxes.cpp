#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cm_wait.h"
#include "platform.h"
#include "tk_dialogs.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_output.h"

namespace {

// Every box stands on the three bottom rows.
constexpr int BOX_TOP = 22, BOX_BOTTOM = 24;
constexpr int BOX_CELLS = (BOX_BOTTOM - BOX_TOP + 1) * PL_COLS;
constexpr int MESSAGE_MAX = 74;   // widest text a message or status box holds
constexpr int QUESTION_MAX = 63;  // widest question beside " Tak " and " Nie "

struct SavedRows {
    PlCell cells[BOX_CELLS];
    void save() { pl_save_rect(BOX_TOP, 0, BOX_BOTTOM, PL_COLS - 1, cells); }
    void restore() const { pl_restore_rect(BOX_TOP, 0, BOX_BOTTOM, PL_COLS - 1, cells); }
};

// The text cut to at most `max` characters.
struct BoxText {
    char text[PL_COLS + 1];
    int length;
    BoxText(const char *source, int max) {
        const size_t n = source ? strnlen(source, static_cast<size_t>(max)) : 0;
        if (n) std::memcpy(text, source, n);
        text[n] = 0;
        length = static_cast<int>(n);
    }
};

// Blank, frame and write a one-line box from column c0 - 3 to c0 + length + extra.
void draw_box(const BoxText &t, int c0, int extra) {
    const unsigned char frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    pl_fill(BOX_TOP, c0 - 3, BOX_BOTTOM, c0 + t.length + extra, ' ', frame);
    pl_frame(BOX_TOP, c0 - 3, BOX_BOTTOM, c0 + t.length + extra, PL_FRAME_SINGLE, frame);
    pl_set_attr(frame);
    tk_print_at(BOX_TOP + 1, c0, t.text);
}

SavedRows status_rows;
bool status_shown = false;
char status_text[PL_COLS + 1];

}  // namespace

int tk_ask_yes_no(const char *text) {
    const BoxText t(text, QUESTION_MAX);
    const int c0 = std::max(0, (69 - t.length) / 2);
    SavedRows saved;
    saved.save();
    draw_box(t, c0, 13);
    int answer = 0;
    while (answer == 0) {
        tk_menu_add(BOX_TOP + 1, c0 + t.length + 1, " Tak ");
        tk_menu_add(BOX_TOP + 1, c0 + t.length + 6, " Nie ");
        answer = tk_menu_run(1);
    }
    saved.restore();
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    return answer == 1 ? 1 : 0;
}

void tk_message(const char *text) {
    const uint16_t shape = tk_cursor_get_shape();
    tk_cursor_set_shape(g_hidden_cursor);
    const BoxText t(text, MESSAGE_MAX);
    const int c0 = (PL_COLS - t.length) / 2;
    // A status box on the same rows ("Proszę czekać ...") is taken away
    // first, so that no part of it stands beside a shorter message, and
    // comes back after the message.
    const bool status = status_shown;
    if (status) status_rows.restore();
    SavedRows saved;
    saved.save();
    draw_box(t, c0, 2);
    tk_put_char(7);
    const int16_t help = g_help_context;
    g_help_context = TK_HELP_NONE;
    tk_wait_confirm();
    g_help_context = help;
    saved.restore();
    if (status) {
        const BoxText shown(status_text, MESSAGE_MAX);
        draw_box(shown, (PL_COLS - shown.length) / 2, 2);
    }
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    tk_cursor_set_shape(shape);
}

void tk_status(const char *text) {
    // A second box replaces the first over the same background.
    if (status_shown) status_rows.restore();
    status_shown = false;
    if (!text || !*text) return;
    const BoxText t(text, MESSAGE_MAX);
    status_rows.save();
    status_shown = true;
    std::snprintf(status_text, sizeof status_text, "%s", t.text);
    draw_box(t, (PL_COLS - t.length) / 2, 2);
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}

int tk_wait_confirm() {
    const int16_t mouse_before = g_mouse_active;
    g_mouse_active = 1;
    int result = -1;
    while (result < 0) {
        int event = tk_wait_event();
        if (event < 0) {
            result = tk_key::ESC;
        } else if (event > 0) {
            if (g_help_context > TK_HELP_NONE && tk_click_on_help()) tk_help();
            else result = tk_key::ENTER;
        } else {
            int key = tk_get_key();
            if (key == 0) continue;  // a hot key was handled
            if (key == tk_key::F1 && g_help_context > TK_HELP_NONE) tk_help();
            else result = key;
        }
    }
    g_mouse_active = mouse_before;
    return result;
}

uint16_t tk_wait_key_timed(int seconds) {
    g_last_key = cm_wait_key_timed(seconds);
    return g_last_key;
}

void tk_fatal_exit() {
    if (g_error_log) {
        std::fclose(g_error_log);
        g_error_log = nullptr;
    }
    pl_command("cls");
    pl_command("type error");
    std::exit(1);
}
