/*
 * Shows the launcher's title screen or its menus, and ends the process with the exit code of the
 * program the student chose. ln_main sets up the screen and a Ctrl+C hot key. With the
 * title-screen option it shows that screen and returns 0. Otherwise it enters main_menu, which
 * loops for good: items 1–6 exit with their own number, 7–9 open a submenu whose items map to
 * codes through a table, and the last item or Esc exits with LN_END. F2 in any menu opens the
 * configuration dialog and then redraws the same menu. Every exit goes through
 * ln_exit_with_program, which gives the screen back first.
 */
#include <cstdlib>
#include <cstring>

#include "consolekit.h"
#include "launcher.h"
#include "platform.h"

namespace {

// Printed in the title bar of every menu and spelled out letter by letter on the title screen.
constexpr const char *PACKAGE = "VESTRAL";
// Stored in g_menu_item_limit by ln_main; the largest menu here, the main one, has 10 items.
constexpr int LAUNCHER_MENU_ITEMS = 15;
constexpr double TITLE_SCREEN_WAIT = 300;
constexpr int CTRL_C = 3;

// The main menu: items 1..6 are programs, 7..9 open submenus, 10 ends.
constexpr int MAIN_ROW = 9, MAIN_COL = 24;
// ck_menu_run returns an item's 1-based position, so the order here is the order of exit codes:
// positions 1–6 are passed straight to ln_exit_with_program.
const char *const MAIN_ITEMS[] = {
    " 1. Programowanie liniowe         ",
    " 2. Programowanie całoliczbowe    "_mz,
    " 3. Zagadnienie transportowe      ",
    " 4. Programowanie celowe          ",
    " 5. Gry dwuosobowe o sumie zero   ",
    " 6. Programowanie kwadratowe      ",
    " 7. Zarządzanie projektami        "_mz,
    " 8. Programowanie sieciowe        ",
    " 9. Programowanie dynamiczne      ",
    " 0. Zakończenie działania systemu "_mz,
};
// This is 10, and choosing the last item ends the package like Esc does.
constexpr int MAIN_COUNT = sizeof MAIN_ITEMS / sizeof MAIN_ITEMS[0];
constexpr int LAST_PROGRAM_ITEM = 6;
// Items 7–9 index SUBMENUS by item - 7, so SUBMENUS must follow the order of these three items.
constexpr int FIRST_SUBMENU_ITEM = 7;

// A submenu: its items (the last returns to the main menu) and the
// programs of the others.
struct Submenu {
    // Bottom row of the frame; it equals SUB_TOP + count + 1, e.g. 10 + 5 + 1 = 16 for the project
    // menu.
    int bottom;
    const char *const *items;
    // Number of items including the return item; programs holds count - 1 codes, and item i uses
    // programs[i - 1].
    int count;
    const int *programs;
};
// Items are drawn from row SUB_TOP + 1 down, one per row, at column SUB_COL inside the frame.
constexpr int SUB_TOP = 10, SUB_LEFT = 9, SUB_RIGHT = 69, SUB_COL = 12;

const char *const PROJECT_ITEMS[] = {
    " 1. Metoda ścieżki krytycznej (CPM) - wersja graficzna "_mz,
    " 2. Metoda ścieżki krytycznej (CPM) - wersja tekstowa  "_mz,
    " 3. Metoda PERT - wersja graficzna                     ",
    " 4. Metoda PERT - wersja tekstowa                      ",
    " 0. Powrót do głównego menu                            "_mz,
};
const int PROJECT_PROGRAMS[] = {LN_CPM_GRAPHIC, LN_CPM_TEXT, LN_PERT_GRAPHIC, LN_PERT_TEXT};

const char *const NETWORK_ITEMS[] = {
    " 1. Minimalne drzewo rozpinające - wersja graficzna "_mz,
    " 2. Minimalne drzewo rozpinające - wersja tekstowa  "_mz,
    " 3. Najkrótsze drogi w sieci - wersja graficzna     "_mz,
    " 4. Najkrótsze drogi w sieci - wersja tekstowa      "_mz,
    " 5. Maksymalny przepływ w sieci - wersja graficzna  "_mz,
    " 6. Maksymalny przepływ w sieci - wersja tekstowa   "_mz,
    " 0. Powrót do głównego menu                         "_mz,
};
const int NETWORK_PROGRAMS[] = {LN_SPANTREE_GRAPHIC, LN_SPANTREE_TEXT, LN_SHORTPATH_GRAPHIC,
                                LN_SHORTPATH_TEXT,   LN_MAXFLOW_GRAPHIC, LN_MAXFLOW_TEXT};

const char *const DYNPROG_ITEMS[] = {
    " 1. Programowanie dynamiczne - wersja graficzna ",
    " 2. Programowanie dynamiczne - wersja tekstowa  ",
    " 0. Powrót do głównego menu                     "_mz,
};
const int DYNPROG_PROGRAMS[] = {LN_DYNPROG_GRAPHIC, LN_DYNPROG_TEXT};

// Each count must match its item array, e.g. NETWORK_ITEMS has 7 items and NETWORK_PROGRAMS has 6
// codes.
const Submenu SUBMENUS[] = {
    {16, PROJECT_ITEMS, 5, PROJECT_PROGRAMS},
    {18, NETWORK_ITEMS, 7, NETWORK_PROGRAMS},
    {14, DYNPROG_ITEMS, 3, DYNPROG_PROGRAMS},
};

void configure() {
    // start_.ini is written only when the dialog returns nonzero.
    if (ln_config_dialog()) ln_write_start_ini();
}

// The header and the framed rectangle a menu stands in.
void menu_frame(int top, int left, int bottom, int right) {
    // ln_title_bar clears the whole screen, so a submenu replaces the main menu rather than
    // standing over it.
    ln_title_bar("Wybór programu"_mz, PACKAGE);
    ck_draw_box(top, left, bottom, right, 1, ck_colour(CK_BOX), PL_FRAME_DOUBLE);
}

// Runs a menu with F2 as its exit key; the chosen item (0 after Esc).
int run_menu(int start, int help) {
    // The help context holds only while the menu runs and is reset to CK_HELP_NONE afterwards.
    g_help_context = static_cast<int16_t>(help);
    ck_menu_exit_key_add(0);
    ck_menu_exit_key_add(tk_key::F2);
    // Callers tell F2 apart from an ordinary choice by g_last_key, not by the returned item.
    const int item = ck_menu_run(start, 0, 0);
    ck_menu_exit_key_add(0);
    g_help_context = CK_HELP_NONE;
    return item;
}

// Until the student leaves the submenu (its last item or Esc) or chooses a
// program, which ends the launcher.
void run_submenu(const Submenu &s, int &start) {
    for (;;) {
        menu_frame(SUB_TOP, SUB_LEFT, s.bottom, SUB_RIGHT);
        ck_menu_clear();
        for (int i = 0; i < s.count; ++i) ck_menu_add_item_desc(SUB_TOP + 1 + i, SUB_COL, s.items[i], nullptr);
        const int item = run_menu(start, CK_HELP_LAUNCHER_PROGRAMS);
        // Remembered so that the redraw after F2, or the next visit, starts on the same item;
        // main_menu passes one start value shared by all three submenus.
        start = item;
        if (g_last_key == tk_key::F2) {
            configure();
            continue;
        }
        // item == s.count is the "0. Powrót" item; returning lets main_menu redraw the main menu.
        if (item == 0 || item == s.count) return;
        // For example, network item 3 gives programs[2], LN_SHORTPATH_GRAPHIC; this call does not
        // return.
        ln_exit_with_program(s.programs[item - 1]);
    }
}

[[noreturn]] void main_menu() {
    int main_start = 1, sub_start = 1;
    // Turns a click on the "F1-pomoc" label, which ln_title_bar prints from column 2 of row 0,
    // into the F1 key.
    ck_mouse_region_add(tk_key::F1, 0, 2, 0, 9);
    for (;;) {
        ck_use_colour(CK_NORMAL);
        menu_frame(8, 21, 19, 60);
        ck_menu_clear();
        for (int i = 0; i < MAIN_COUNT; ++i) ck_menu_add_item_desc(MAIN_ROW + i, MAIN_COL, MAIN_ITEMS[i], nullptr);
        const int item = run_menu(main_start, CK_HELP_LAUNCHER_CLASSES);
        main_start = item;
        if (g_last_key == tk_key::F2) {
            configure();
            continue;
        }
        if (item == 0 || item == MAIN_COUNT) ln_exit_with_program(LN_END);
        // Items 1–6 are exit codes in their own right.
        if (item <= LAST_PROGRAM_ITEM) ln_exit_with_program(item);
        run_submenu(SUBMENUS[item - FIRST_SUBMENU_ITEM], sub_start);
    }
}

// "V E S T R A L" in three lines of letters, the middle one the longest.
void title_letters() {
    // For the 7 letters, base 2 and rest 1 give sizes {2, 3, 2}: "V E", "S T R", "A L", printed on
    // rows 4, 6 and 8.
    const int n = static_cast<int>(std::strlen(PACKAGE));
    const int base = n / 3, rest = n % 3;
    const int sizes[3] = {base + (rest == 2 ? 1 : 0), base + (rest >= 1 ? 1 : 0), base};
    int from = 0;
    for (int line = 0; line < 3; ++line) {
        char spaced[2 * 16] = "";
        int k = 0;
        // The k + 2 bound leaves room for a space, a letter and the terminator, so up to 16
        // letters fit in the 32 bytes.
        for (int i = 0; i < sizes[line] && k + 2 < static_cast<int>(sizeof spaced); ++i) {
            if (i > 0) spaced[k++] = ' ';
            spaced[k++] = PACKAGE[from + i];
        }
        spaced[k] = 0;
        from += sizes[line];
        tk_print_centered(4 + 2 * line, spaced);
    }
}

void title_screen() {
    // Covers the screen with 5×10 blocks; a block takes CK_OPIS where (2r + c) % 20 == 0, e.g. at
    // (0,0), (0,20), (5,10) and (10,0).
    for (int r = 0; r <= 20; r += 5)
        for (int c = 0; c <= 70; c += 10)
            pl_fill(r, c, r + 4, c + 9, ' ', ck_colour((2 * r + c) % 20 == 0 ? CK_OPIS : CK_NORMAL));
    ck_draw_box(2, 8, 13, 71, 1, ck_colour(CK_BOX), PL_FRAME_SINGLE);
    ck_use_colour(CK_BOX);
    title_letters();
    ck_use_colour(CK_INFO);
    tk_print_centered(11, "  Wersja 1.00 (1997)  ");
    pl_fill(19, 15, 23, 64, ' ', ck_colour(CK_TITLE));
    ck_use_colour(CK_TITLE);
    tk_print_centered(20, "Autorzy programów:"_mz);
    tk_print_centered(22, "Zespół VESTRAL"_mz);
    ck_use_colour(CK_NORMAL);
    ck_wait_timed(TITLE_SCREEN_WAIT);
}

// Ctrl+C leaves the package: code 1 would start linear programming.
void end_package() { ln_exit_with_program(LN_END); }

// Restores the cursor shape saved at startup and clears the screen; runs before every exit and
// after the title screen.
void give_screen_back() {
    ck_set_cursor_shape(static_cast<uint16_t>(g_console_colours[CK_CURSOR_STARTUP]));
    ck_use_colour(CK_NORMAL);
    ck_clear_from(0, 0);
}

}  // namespace

// The launcher needs no title bar of a task; the kit's viewer, which calls
// it, is never run here.
void prog_title_bar(int) {}

// A null title or menu name prints as an empty line, and rows 0–1 keep the title colour.
void ln_title_bar(const char *menu_name, const char *title) {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(0, 0);
    pl_fill(0, 0, 1, PL_COLS - 1, ' ', ck_colour(CK_TITLE));
    ck_use_colour(CK_TITLE);
    tk_print_centered(0, title ? title : "");
    tk_print_centered(1, menu_name ? menu_name : "");
    tk_print_at(0, 2, "F1-pomoc");
    ck_use_colour(CK_NORMAL);
}

// The code becomes the process's exit status, which the command script reads to choose a program.
void ln_exit_with_program(int code) {
    give_screen_back();
    std::exit(code);
}

int ln_main(int argc, char **argv) {
    pl_set_cannot_run_exit(LN_CANNOT_RUN);
    ln_read_options(argc, argv);
    g_menu_item_limit = LAUNCHER_MENU_ITEMS;
    ck_screen_init();
    ck_hot_key_add(CTRL_C, end_package);
    // With the title-screen option the menus never run and the process returns 0.
    if (ln_title_screen_wanted(argc, argv)) {
        title_screen();
        give_screen_back();
        return 0;
    }
    // main_menu never returns, so this path needs no return value.
    main_menu();
}
