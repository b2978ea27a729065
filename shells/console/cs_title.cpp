/*
 * Draws the two-line title bar: the program title, the help hint, the current task file name, the
 * chosen function's name and the automatic-mode marker. It also prints the out-of-memory notice on
 * the plain console. prog_title_bar first clears the whole screen, so callers draw their own
 * content after it.
 */
#include <cstring>

#include "consolekit.h"
#include "consoleshell.h"
#include "platform.h"

namespace {

constexpr int MARKER_COL = 77;
constexpr int FILE_NAME_COL = 62;
constexpr int HELP_FIELD_COL = 2;

const char *const FUNCTION_NAMES[] = {
    "Wybór funkcji"_mz,
    "Wprowadzenie zadania",
    "Wczytanie zadania z pliku",
    "Edycja zadania",
    "Rozwiązanie zadania"_mz,
    "Przeglądanie rozwiązania"_mz,
    "Wydrukowanie rozwiązania"_mz,
    "Zapis rozwiązania do pliku"_mz,
    "Przykład demonstracyjny"_mz,
};
constexpr int FUNCTIONS = sizeof FUNCTION_NAMES / sizeof FUNCTION_NAMES[0];

}  // namespace

void prog_title_bar(int code) {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(0, 0);
    pl_fill(0, 0, 1, PL_COLS - 1, ' ', ck_colour(CK_TITLE));
    ck_use_colour(CK_TITLE);
    tk_print_centered(0, g_program_title ? g_program_title : "");
    tk_print_at(0, HELP_FIELD_COL, "F1-pomoc");
    tk_print_at(0, FILE_NAME_COL, g_task_file_name);
    // A code outside the table leaves row 1 blank.
    if (code >= 0 && code < FUNCTIONS) tk_print_centered(1, FUNCTION_NAMES[code]);
    ck_use_colour(CK_NORMAL);
    cs_show_auto_marker(g_auto_mode);
}

// Writes "(A)" at column 77 when on, or blanks over it in the title colour when off.
void cs_show_auto_marker(int on) {
    if (on) {
        ck_use_colour(CK_GETREAD);
        tk_print_at(0, MARKER_COL, "(A)");
    } else {
        ck_use_colour(CK_TITLE);
        tk_print_at(0, MARKER_COL, "   ");
    }
    ck_use_colour(CK_NORMAL);
}

int cs_out_of_memory(int code) {
    // Nothing of the screen is set up yet: the plain console tells it.
    static const char *const lines[] = {
        "\n", "Za mało pamięci do uruchomienia programu"_mz, "\n\n", "Naciśnij dowolny klawisz dla kontynuacji ..."_mz,
    };
    // Each line goes out in full by its strlen length, with no screen colours involved.
    for (const char *line : lines) pl_console_write(line, static_cast<int>(std::strlen(line)));
    // The code passed in is returned unchanged after the wait.
    ck_wait_timed(300);
    return code;
}
