// A small console program over the console kit, for the end-to-end tests:
// its main menu opens a form, a pick list, a table in the grid, the report
// viewer, printing and the copy of a report; F1 shows help from
// "tekst_qv.hlp" and Ctrl+C ends it. It keeps a log of the commands chosen,
// which Ctrl+C must not lose.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "consolekit.h"
#include "platform.h"

namespace {

// The report file that write_report creates and that the viewer, printer and copy commands read.
constexpr const char *REPORT = "trace.!!!";
constexpr const char *LOG = "dziennik.!!!";
constexpr int RESULT_ROW = 20;

// Closed and nulled at the end of main; its address is handed to ck_exit_stream_add.
FILE *g_log = nullptr;

// The options of the console programs, each group a pass of its own in
// which the first matching argument decides.
void read_options(int argc, char **argv) {
    // Returns the first word that prefixes some argument, case-insensitively, scanning arguments
    // in order; e.g. with "/l /m" the answer is "/L".
    auto first = [&](std::initializer_list<const char *> words) -> const char * {
        for (int i = 1; i < argc; ++i)
            for (const char *w : words)
                if (strncasecmp(argv[i], w, std::strlen(w)) == 0) return w;
        return nullptr;
    };
    if (first({"/E"})) g_driver_mode = 3;
    if (const char *w = first({"/M", "/L", "/N"})) {
        // The letter after the slash decides: M gives 0, L gives 1, anything else (N) gives 2.
        g_screen_letters = static_cast<int16_t>(w[1] == 'M' ? 0 : w[1] == 'L' ? 1 : 2);
        if (g_driver_mode != 3) g_driver_mode = g_screen_letters;
    }
    // Here the third character decides, so "/DL" gives 1.
    if (const char *w = first({"/DM", "/DL", "/DN"})) g_printer_letters = static_cast<int16_t>(w[2] == 'M' ? 0 : w[2] == 'L' ? 1 : 2);
    if (const char *w = first({"/DA", "/DI"})) g_printer_mode = static_cast<int16_t>(w[2] == 'A' ? 1 : 0);
    if (first({"/C"})) g_read_colors_def = 1;
}

// ck_print_at takes the column before the row, unlike pl_cursor_set; the text goes to row 20 from
// column 0.
void show_result(const char *text) { ck_print_at(0, RESULT_ROW, ck_colour(CK_NORMAL), 80, "%s", text); }

void note(const char *what) {
    if (g_log) std::fprintf(g_log, "%s\n", what);
}

// A report of 40 lines with Polish letters, a table line and one line
// wider than the screen, for the viewer, the printer and the copy.
void write_report() {
    // When the file cannot be created nothing is written, and the report commands show their
    // failure text.
    FILE *f = pl_fopen_replace(REPORT, 1);
    if (!f) return;
    std::fprintf(f, "%s\n", "Raport próbny - zażółć gęślą jaźń"_mz);
    std::fprintf(f, "%s\n", "│ x(1) │ x(2) │"_mz);
    char wide[251];
    // Digits cycle from '1': i = 0 gives '1', i = 9 gives '0', for 250 characters.
    for (int i = 0; i < 250; ++i) wide[i] = static_cast<char>('0' + (i + 1) % 10);
    wide[250] = 0;
    std::fprintf(f, "%s\n", wide);
    for (int i = 4; i <= 40; ++i) std::fprintf(f, "Wiersz %d\n", i);
    std::fclose(f);
}

void form() {
    // The statics keep the last values entered, so the form reopens with them.
    static int16_t count = 3;
    static double coefficient = 1.5;
    // Nine bytes: eight characters and the terminator.
    static char name[9] = "ZADANIE ";
    ck_print_at(10, 5, ck_colour(CK_NORMAL), 28, "%s", "Liczba pozycji (1-20):");
    ck_print_at(10, 6, ck_colour(CK_NORMAL), 28, "%s", "Współczynnik:"_mz);
    ck_print_at(10, 7, ck_colour(CK_NORMAL), 28, "%s", "Nazwa:");
    ck_form_clear();
    ck_form_add_field(&count, 'i', 5, 40, 2, 0, 1, 20, nullptr);
    ck_form_add_field(&coefficient, 'd', 6, 40, 9, 2, -1000, 1000, nullptr);
    ck_form_add_field(name, 's', 7, 40, 8, 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    g_help_context = CK_HELP_FORM;
    ck_form_run();
    g_help_context = CK_HELP_NONE;
    char text[81];
    // Esc ends the form with "Rezygnacja"; any other end shows the three values.
    if (g_last_key == tk_key::ESC)
        std::snprintf(text, sizeof text, "%s", "Rezygnacja");
    else
        MZ_SNPRINTF(text, sizeof text, "Liczba: %d  Współczynnik: %.2f  Nazwa: %s", count, coefficient, name);
    show_result(text);
}

void pick_list() {
    // Kept across calls, so the list opens on the last item chosen.
    static int last = 1;
    ck_menu_clear();
    for (int k = 1; k <= 30; ++k) {
        char item[20], description[40];
        std::snprintf(item, sizeof item, "Pozycja %2d", k);
        std::snprintf(description, sizeof description, "Opis pozycji %d", k);
        ck_menu_add_item_desc(0, 0, item, description);
    }
    g_desc_row = 17;
    g_desc_col = 20;
    g_help_context = CK_HELP_FILE_PICKER;
    const int chosen = ck_list_run(4, 20, 15, 59, last, 1, 1, 0);
    g_help_context = CK_HELP_NONE;
    char text[40];
    // A positive result is an item number; anything else counts as giving up.
    if (chosen > 0) {
        last = chosen;
        MZ_SNPRINTF(text, sizeof text, "Wybrano pozycję %d", chosen);
    } else {
        std::snprintf(text, sizeof text, "%s", "Rezygnacja");
    }
    show_result(text);
}

// The table: 4 rows of 3 reals.
constexpr int TABLE_ROWS = 4, TABLE_COLS = 3;
double g_table[TABLE_ROWS][TABLE_COLS];

void draw_cell(int row, int col, int row_slot, int col_slot, int highlight) {
    // The value is formatted to g_real_width characters, 9 here, and the highlighted cell also
    // gets the cursor at its start.
    ck_print_at(g_grid_col_pos[col_slot], g_grid_row_pos[row_slot], ck_colour(highlight ? CK_GETREAD : CK_INPUT),
                g_real_width, "%*.*f", g_real_width, g_real_decimals, g_table[row][col]);
    if (highlight) pl_cursor_set(g_grid_row_pos[row_slot], g_grid_col_pos[col_slot]);
}

// Every cell gets kind 0 at the real width.
void cell_format(int, int, int *kind, int *width) {
    *kind = 0;
    *width = g_real_width;
}

int store_cell() {
    // A buffer starting with a blank leaves the cell as it was; anything else is read with strtod
    // into the current grid cell.
    if (g_text_buffer[0] != ' ') g_table[g_grid.cur_row][g_grid.cur_col] = std::strtod(g_text_buffer, nullptr);
    return 1;
}

// Called by the grid while idle, it sets the table's help context each time.
void grid_idle() { g_help_context = CK_HELP_TASK_TABLE; }

void table() {
    // With width 9 and 2 decimals, the cells print like "     1.50".
    g_real_width = 9;
    g_real_decimals = 2;
    tk_grid_reset();
    g_grid.area_top = 7;
    // Rows 7 to 10 hold the four table rows.
    g_grid.area_bottom = 7 + TABLE_ROWS - 1;
    g_grid.area_left = 12;
    g_grid.area_right = 70;
    g_grid.row_count = TABLE_ROWS;
    g_grid.col_count = TABLE_COLS;
    g_grid.show_headings = 1;
    g_grid.heading_row = 5;
    g_grid.heading_width = 5;
    g_grid.show_labels = 1;
    g_grid.label_col = 8;
    g_grid.label_width = 2;
    tk_grid_layout();
    ck_grid_bind();
    for (int c = 0; c < TABLE_COLS; ++c)
        std::snprintf(g_grid_headings[c], sizeof g_grid_headings[c], "x(%2d)", c + 1);
    // Labels " 1" to " 4" fill the row-label table after the grid is laid out and bound.
    for (int r = 0; r < TABLE_ROWS; ++r) std::snprintf(g_grid_row_labels[r], CK_GRID_LABEL_SIZE, "%2d", r + 1);
    g_grid_callbacks = GridCallbacks{draw_cell, cell_format, store_cell, grid_idle};
    // The sum covers all 12 cells, whether the edit finished or was broken off.
    const int done = ck_grid_edit();
    double sum = 0;
    for (auto &row : g_table)
        for (double v : row) sum += v;
    char text[40];
    std::snprintf(text, sizeof text, done ? "Suma: %.2f" : "Przerwano, suma: %.2f", sum);
    show_result(text);
}

}  // namespace

void prog_title_bar(int code) {
    static const char *const functions[] = {
        "Menu", "Formularz", "Lista", "Tabela", "", "Przeglądanie"_mz, "Wydruk", "Zapis"};
    // Codes outside 0-7 show no function name; code 4 is empty too.
    const char *function = code >= 0 && code < 8 ? functions[code] : "";
    ck_print_at(0, 0, ck_colour(CK_TITLE), 80, MZ_FORMAT(" F1-pomoc   PRÓBA ZESTAWU KONSOLI   %s", function),
                function);
}

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    read_options(argc, argv);
    ck_screen_init();
    // A click on columns 0-9 of row 0, over "F1-pomoc", acts as F1.
    ck_mouse_region_add(tk_key::F1, 0, 1, 0, 9);
    write_report();
    g_log = pl_fopen_replace(LOG, 1);
    // Passing the address lets the kit see g_log as it stands at any moment, which is why it is
    // nulled after the close below.
    ck_exit_stream_add(&g_log);

    static const char *const items[] = {
        " 1. Formularz            ", " 2. Lista pozycji        ", " 3. Tabela               ",
        " 4. Przeglądanie raportu "_mz, " 5. Wydruk raportu       ", " 6. Zapis raportu        ",
        " 0. Koniec               ",
    };
    int choice = 1;
    for (;;) {
        ck_use_colour(CK_NORMAL);
        ck_clear_from(0, 0);
        prog_title_bar(0);
        ck_draw_box(10, 25, 18, 54, 1, ck_colour(CK_BOX), PL_FRAME_DOUBLE);
        ck_menu_clear();
        for (int i = 0; i < 7; ++i) ck_menu_add_item_desc(11 + i, 27, items[i], nullptr);
        g_help_context = CK_HELP_MAIN_MENU;
        const int chosen = ck_menu_run(choice, 0, 0);
        g_help_context = CK_HELP_NONE;
        // Both 0 and the seventh item ("0. Koniec") ask before ending; "no" shows the menu again.
        if (chosen == 0 || chosen == 7) {
            if (ck_ask_yes_no(23, 0, "Czy zakończyć pracę ?"_mz, 1, 1)) break;
            continue;
        }
        choice = chosen;
        ck_clear_from(1, 0);
        // The report commands draw the title bars of browsing, printing
        // and saving (5, 6, 7), as the problem programs do.
        prog_title_bar(chosen <= 3 ? chosen : chosen + 1);
        // The chosen item's text goes to the log before the command runs.
        note(items[chosen - 1]);
        switch (chosen) {
        case 1: form(); break;
        case 2: pick_list(); break;
        case 3: table(); break;
        case 4:
            if (!ck_view_file(REPORT)) show_result("Nie można odczytać raportu"_mz);
            break;
        case 5:
            if (!ck_print_file(REPORT)) show_result("Nie można odczytać raportu"_mz);
            else show_result("Wydrukowano raport");
            break;
        case 6:
            show_result(ck_copy_text_file(REPORT, "RAPORT.TXT", 1) ? "Zapisano RAPORT.TXT" : "Błąd zapisu"_mz);
            break;
        default: break;
        }
        // What the command left stays until a key or a click.
        ck_message(23, "Naciśnij dowolny klawisz"_mz, 0);
        ck_wait_timed(300);
    }
    if (g_log) std::fclose(g_log);
    g_log = nullptr;
    // The cursor is set back to the startup shape before the final clear.
    ck_set_cursor_shape(static_cast<uint16_t>(g_console_colours[CK_CURSOR_STARTUP]));
    ck_use_colour(CK_NORMAL);
    ck_clear_from(0, 0);
    return 0;
}
