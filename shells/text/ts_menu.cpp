#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cm_names.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_field.h"
#include "tk_numtext.h"
#include "tk_picker.h"

int16_t g_task_entered = 0;
int16_t g_task_solved = 0;
int16_t g_solve_mode = TS_MODE_CONVERSATIONAL;
char g_task_name[TS_TASK_NAME_SIZE] = "            ";
char g_task_file[TS_TASK_NAME_SIZE] = "";
FILE *g_main_stream = nullptr;
FILE *g_short_stream = nullptr;

namespace {

constexpr int MENU_TOP = 10, MENU_LEFT = 21, MENU_BOTTOM = 19, MENU_RIGHT = 58;
constexpr int MENU_ITEM_COL = 24;
constexpr int MENU_LEAVE = 8;

// The committed task's real width and decimals. The working copy's may be
// anything (a cleared task has the program's defaults, a grid widens them),
// so they come back whenever the working copy is put back.
int16_t committed_width = TK_REAL_WIDTH_MIN;
int16_t committed_decimals = 1;

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

void set_name(char *target, const char *name) {
    std::snprintf(target, TS_TASK_NAME_SIZE, "%.*s", TS_TASK_NAME_SIZE - 1, name);
}

// The working copy becomes the committed task, which came from `file`.
void commit(const char *file) {
    prog_copy_task(0);
    committed_width = g_real_width;
    committed_decimals = g_real_decimals;
    set_name(g_task_file, file);
    g_task_entered = 1;
    g_task_solved = 0;
}

void restore_working() {
    prog_copy_task(1);
    g_real_width = committed_width;
    g_real_decimals = committed_decimals;
}

// A dialogue was abandoned or failed: the committed task, under its name,
// is again what edit, solve and save work on.
void back_to_committed(const char *name) {
    set_name(g_task_name, name);
    if (g_task_entered) prog_copy_task(1);
    g_real_width = committed_width;
    g_real_decimals = committed_decimals;
}

// The save dialogue. `own` is the file the working copy came from, spelled
// as on disk: saving over it needs no question ("" for a task never
// saved). On success `saved` receives the file written, as on disk.
int save_task(const char *own, char (&saved)[TS_TASK_NAME_SIZE]) {
    for (;;) {
        char name[TS_FILE_NAME_CHARS + 1];
        if (!ts_ask_file_name(name, 0)) return 0;
        if (!name[0]) {
            tk_message("Zła nazwa pliku"_mz);
            continue;
        }
        char file[TS_TASK_NAME_SIZE];
        std::snprintf(file, sizeof file, "%s%s", name, g_config.task_ext);

        char target[TS_TASK_NAME_SIZE];
        if (cm_save_target(file, own, target, sizeof target) == CM_SAVE_OTHER) {
            // The file named as it stands in the folder: the one replaced.
            MZ_SNPRINTF(g_text_buffer, TK_TEXT_BUFFER_SIZE, "Zadanie %s już istnieje.  Czy na pewno zapisać ?",
                        target);
            pl_put_char(7);
            if (!tk_ask_yes_no(g_text_buffer)) continue;
        }

        g_main_stream = pl_fopen_replace(target, 1);
        if (!g_main_stream) {
            tk_message("Błąd zapisu pliku"_mz);
            return 0;
        }
        // The task replaces the old file only when the hook wrote it whole.
        const int written = prog_write_task();
        const int closed = pl_fclose_replace(g_main_stream, written == 1) == 0;
        g_main_stream = nullptr;
        if (!closed) {
            tk_message("Błąd zapisu pliku"_mz);
            return 0;
        }
        set_name(g_task_name, file);
        set_name(saved, target);
        return 1;
    }
}

// Asked to end from outside its screens (Ctrl+C under the notice that the
// terminal is too small): a solve's reports get their end as a finished
// solve gives them, a task being saved is given up (its old file stays), a
// task being read is closed; then the program ends as this menu's "0" ends
// it.
void close_requested() {
    if (ts_trace_is_open()) {
        ts_trace_close();
    } else if (g_main_stream) {
        pl_fclose_replace(g_main_stream, 0);
        g_main_stream = nullptr;
    }
    std::exit(ts_finish());
}

}  // namespace

int ts_ask_file_name(char *name, int end_when_full) {
    std::memset(name, ' ', TS_FILE_NAME_CHARS);
    name[TS_FILE_NAME_CHARS] = '\0';
    for (int i = 0; i < TS_FILE_NAME_CHARS && g_task_name[i] && g_task_name[i] != '.'; ++i) name[i] = g_task_name[i];

    pl_fill(22, 23, 24, 56, ' ', attr(PAL_FRAME));
    pl_frame(22, 23, 24, 56, PL_FRAME_SINGLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_FRAME));
    tk_print_at(23, 27, "Podaj nazwę pliku"_mz);
    g_help_context = TK_HELP_FIELD;
    tk_input_text(name, 23, 45, TS_FILE_NAME_CHARS, end_when_full, g_palette[PAL_INPUT]);
    ts_clear_from(22, 0);
    if (g_last_key == tk_key::ESC) return 0;
    // A name that starts with a blank is no name at all.
    if (name[0] == ' ') name[0] = '\0';
    cm_trim_right(name);
    cm_upper(name);
    return 1;
}

void ts_task_reset() {
    g_task_entered = 0;
    g_task_solved = 0;
    g_solve_mode = TS_MODE_CONVERSATIONAL;
    set_name(g_task_name, "            ");
    g_task_file[0] = '\0';
    committed_width = g_real_width;
    committed_decimals = g_real_decimals;
}

void ts_header(const char *subtitle) {
    ts_clear_from(0, 0);
    pl_fill(0, 0, 1, PL_COLS - 1, ' ', attr(PAL_HEADER));
    pl_set_attr(attr(PAL_HEADER));
    tk_print_at(0, 2, "F1-pomoc");
    tk_print_centered(0, g_config.title);
    tk_print_centered(1, subtitle);
    char name[TS_TASK_NAME_SIZE + 1];
    std::snprintf(name, sizeof name, "%12s", g_task_name);
    tk_print_at(0, 62, name);
    if (g_solve_mode == TS_MODE_AUTOMATIC) {
        pl_set_attr(attr(PAL_FRAME));
        tk_print_at(0, 77, "(A)");
    }
    pl_set_attr(attr(PAL_NORMAL));
}

void ts_main_menu() {
    pl_set_close_request_handler(close_requested);
    g_tk_help_file = g_config.help_file;
    ts_task_reset();
    int last = 1;
    for (;;) {
        g_solve_mode = TS_MODE_CONVERSATIONAL;
        ts_header("Funkcje programu");
        g_help_context = TK_HELP_MAIN_MENU;
        pl_fill(MENU_TOP, MENU_LEFT, MENU_BOTTOM, MENU_RIGHT, ' ', attr(PAL_FRAME));
        pl_frame(MENU_TOP, MENU_LEFT, MENU_BOTTOM, MENU_RIGHT, PL_FRAME_DOUBLE, attr(PAL_FRAME));
        static const char *const items[] = {
            " 1. Wprowadzenie nowego zadania "_mz, " 2. Wczytanie zadania z pliku   "_mz,
            " 3. Edycja zadania              "_mz, " 4. Rozwiązanie zadania         "_mz,
            " 5. Przeglądanie rozwiązania    "_mz, " 6. Wydrukowanie rozwiązania    "_mz,
            " 7. Zapis rozwiązania do pliku  "_mz, " 0. Powrót do wyboru problemu   "_mz,
        };
        int row = MENU_TOP + 1;
        for (const char *item : items) tk_menu_add(row++, MENU_ITEM_COL, item);
        const int choice = tk_menu_run(last);
        if (choice == 0 || choice == MENU_LEAVE) return;
        last = choice;
        switch (choice) {
        case 1: ts_new_task(); break;
        case 2: ts_load_task(); break;
        case 3: ts_edit_task(); break;
        case 4: ts_solve_task(); break;
        case 5: ts_browse_report(); break;
        case 6: ts_print_task_report(); break;
        case 7: ts_save_report(); break;
        default: break;
        }
    }
}

void ts_new_task() {
    char previous[TS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "ZADANIE%s", g_config.task_ext);
    prog_clear_task();
    // A new task belongs to no file yet: saving it over any existing one,
    // the committed task's own included, asks first.
    char saved[TS_TASK_NAME_SIZE];
    if (prog_new_task() && save_task("", saved)) {
        commit(saved);
        return;
    }
    back_to_committed(previous);
}

void ts_load_task() {
    char previous[TS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    prog_clear_task();
    ts_header("Wczytanie zadania z pliku");
    g_tk_task_ext = g_config.task_ext;
    if (!tk_file_pick()) {
        back_to_committed(previous);
        return;
    }
    // The reader may use the shared buffer for its numbers.
    char file[TS_TASK_NAME_SIZE];
    set_name(file, g_text_buffer);
    g_main_stream = pl_fopen_read(file, 1, g_config.task_file_max);
    if (!g_main_stream) {
        tk_message("Błąd odczytu pliku"_mz);
        back_to_committed(previous);
        return;
    }
    const int read = prog_read_task();
    const int closed = std::fclose(g_main_stream) == 0;
    g_main_stream = nullptr;
    if (!closed) tk_message("Błąd odczytu pliku"_mz);
    if (closed && read == 1) {
        commit(file);
        return;
    }
    back_to_committed(previous);
}

void ts_edit_task() {
    if (!g_task_entered) {
        tk_message("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return;
    }
    char previous[TS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    restore_working();
    char saved[TS_TASK_NAME_SIZE];
    if (prog_edit_task() && save_task(g_task_file, saved)) {
        commit(saved);
        return;
    }
    back_to_committed(previous);
}

int ts_save_task() {
    char saved[TS_TASK_NAME_SIZE];
    return save_task(g_task_file, saved);
}

void ts_solve_task() {
    if (!g_task_entered) {
        tk_message("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return;
    }
    g_solve_mode = TS_MODE_CONVERSATIONAL;
    g_task_solved = 0;
    restore_working();
    // A solve may widen the numbers for its own screens.
    const int16_t width = g_real_width;
    const int16_t decimals = g_real_decimals;
    const int solved = ts_trace_open() && prog_solve();
    // A report that did not reach the disk whole is no report.
    const int closed = ts_trace_close();
    if (!closed) tk_message("Błąd zapisu zbioru transakcyjnego"_mz);
    g_task_solved = solved && closed ? 1 : 0;
    g_real_width = width;
    g_real_decimals = decimals;
}
