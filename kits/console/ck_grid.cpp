#include "ck_grid.h"

#include "ck_keys.h"
#include "ck_output.h"
#include "ck_screen.h"
#include "platform.h"
#include "tk_output.h"

namespace {

// The grid names its inks by the text kit's palette roles.
int colour_of(int ink) {
    switch (ink) {
    case PAL_TABLE: return CK_OPIS;
    case PAL_ACTIVE: return CK_GETREAD;
    case PAL_INPUT: return CK_INPUT;
    default: return CK_NORMAL;
    }
}

void console_blank(int row, int col, int width, int ink) {
    if (width > 0) pl_fill(row, col, row, col + width - 1, ' ', ck_colour(colour_of(ink)));
}

void console_text(int row, int col, int ink, const char *text) {
    ck_use_colour(colour_of(ink));
    tk_print_at(row, col, text);
    ck_use_colour(CK_NORMAL);
}

void console_cursor(int row, int col) { pl_cursor_set(row, col); }

int console_wait() { return ck_wait_key_or_click() == CK_WAIT_CLICK ? 1 : 0; }

int console_get_key() { return ck_get_key(1); }

// F1 and the "F1-pomoc" field reach the console's help through its hot key
// and its mouse region; a plain F1 key means nothing here.
void console_help() {}

int console_click_on_help() { return 0; }

const GridOutput CONSOLE_GRID = {
    console_blank, console_text, console_cursor, console_wait, console_get_key, console_help,
    console_click_on_help, ck_set_edit_cursor,
    1,  // moves_keep_cell
    1,  // any_first_key
    1,  // plain_titles
};

char label_store[CK_GRID_ROW_LABELS][TK_ROW_LABEL_SIZE];
char *label_table[CK_GRID_ROW_LABELS + 1];

}  // namespace

void ck_grid_bind() {
    g_grid_output = CONSOLE_GRID;
    if (g_grid_row_labels != label_table) {
        for (int i = 0; i < CK_GRID_ROW_LABELS; ++i) label_table[i] = label_store[i];
        label_table[CK_GRID_ROW_LABELS] = nullptr;
        g_grid_row_labels = label_table;
        g_grid_row_label_count = CK_GRID_ROW_LABELS;
    }
}

int ck_grid_edit() {
    ck_grid_bind();
    const int result = tk_grid_edit();
    ck_use_colour(CK_NORMAL);
    return result;
}

void ck_grid_draw() {
    ck_grid_bind();
    tk_grid_draw();
    ck_use_colour(CK_NORMAL);
}

int ck_grid_edit_cell(int first_key) {
    ck_grid_bind();
    const int key = tk_grid_edit_cell(first_key);
    ck_use_colour(CK_NORMAL);
    return key;
}
