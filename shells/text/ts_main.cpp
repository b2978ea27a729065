/*
 * Starts the text shell and closes it down. ts_main reads the options and opens the "error" log.
 * It then allocates the grid row-label table and the program's state, and on failure prints a
 * message to the plain console and returns 1. After that it opens the screen, loads the letter
 * driver, picks the palette and mouse, sets up the cursor and runs the main menu. ts_finish is the
 * one way out: it restores the startup cursor, clears the screen and returns close_log's result,
 * which makes g_error_log the state shared with the out-of-memory path.
 */
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

// One attribute per PAL_ slot; choose_palette copies whichever table matches the screen into
// g_palette.
constexpr uint16_t MONO_PALETTE[PAL_SLOTS] = {0x0F, 0x09, 0x78, 0x70, 0x07, 0x07, 0x0F, 0x07, 0x78};
constexpr uint16_t COLOUR_PALETTE[PAL_SLOTS] = {0x4F, 0x4F, 0x0E, 0x71, 0x31, 0x20, 0x27, 0x70, 0x1F};

// Returns 0 when no log is open, otherwise fclose's result; nulling the pointer makes a second
// call return 0 instead of closing twice.
int close_log() {
    if (!g_error_log) return 0;
    int result = std::fclose(g_error_log);
    g_error_log = nullptr;
    return result;
}

// Nothing is on screen yet: the words go to the plain console.
int out_of_memory() {
    pl_put_string("Brak pamieci !");
    close_log();
    return 1;
}

// Only EGA and VGA adapters get a driver; modes 0 and 2 share the "/M" command, and mode 3 (set by
// "/E") falls to the default and loads nothing.
void load_letter_driver() {
    if (pl_adapter() != PL_ADAPTER_EGA && pl_adapter() != PL_ADAPTER_VGA) return;
    switch (g_driver_mode) {
    case 0:
    case 2: pl_command("qv_pl__.com /M"); break;
    case 1: pl_command("qv_pl__.com /L"); break;
    default: break;
    }
}

void choose_palette() {
    const uint16_t *values = pl_screen_is_mono() ? MONO_PALETTE : COLOUR_PALETTE;
    for (int slot = 0; slot < PAL_SLOTS; ++slot) g_palette[slot] = values[slot];
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}

// The 8x8 cell defaults are set before the reset check, so they hold even without a mouse; a
// 40-column screen doubles the cell width to 16, and the vertical limit is the top pixel of the
// last row, (PL_ROWS - 1) * 8.
void set_up_mouse() {
    g_mouse_present = 0;
    g_mouse_cell_width = 8;
    g_mouse_cell_height = 8;
    if (!pl_mouse_reset()) return;
    if (pl_screen_cols() == 40) g_mouse_cell_width = 16;
    pl_mouse_limit_y(0, (PL_ROWS - 1) * g_mouse_cell_height);
    g_mouse_present = 1;
}

}  // namespace

// The log is opened before the allocations so that out_of_memory's close_log closes it.
int ts_main(int argc, char **argv) {
    cm_read_options(argc, argv);
    g_error_log = pl_fopen_text("error", "w");
    if (!ts_row_labels_alloc()) return out_of_memory();
    if (!prog_init()) return out_of_memory();

    pl_screen_open();
    load_letter_driver();
    choose_palette();
    set_up_mouse();
    tk_cursor_init(pl_video_mode() == 7 ? 1 : 0);
    tk_cursor_set_shape(g_hidden_cursor);

    ts_main_menu();
    return ts_finish();
}

int ts_finish() {
    tk_cursor_set_shape(g_cursor_shapes[CURSOR_STARTUP]);
    ts_clear_from(0, 0);
    return close_log();
}

int ts_row_labels_alloc() {
    // A second call (tests run the start more than once) replaces the table.
    static int allocated = 0;
    if (g_grid_row_labels) {
        for (int i = 0; i < allocated; ++i) std::free(g_grid_row_labels[i]);
        std::free(g_grid_row_labels);
        g_grid_row_labels = nullptr;
    }
    const int count = g_grid_row_label_count;
    allocated = count;
    // count + 1 zeroed slots leave a null pointer after the last label; with count 4, slots 0-3
    // get labels and slot 4 stays null.
    g_grid_row_labels = static_cast<char **>(std::calloc(static_cast<size_t>(count) + 1, sizeof(char *)));
    if (!g_grid_row_labels) return 0;
    for (int i = 0; i < count; ++i) {
        // If one label fails, the earlier ones stay; because allocated was already set to count,
        // the next call frees them all, free of a null slot included.
        g_grid_row_labels[i] = static_cast<char *>(std::calloc(TK_ROW_LABEL_SIZE, 1));
        if (!g_grid_row_labels[i]) return 0;
    }
    return 1;
}

void ts_clear_from(int row, int col) {
    // The normal attribute is set as well as used for the clear, so later output is in normal
    // colours too.
    const unsigned char normal = static_cast<unsigned char>(g_palette[PAL_NORMAL]);
    pl_set_attr(normal);
    pl_cursor_set(row, col);
    pl_clear_from(row, col, normal);
}
