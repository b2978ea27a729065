#include <cstdio>
#include <cstring>

#include "cm_names.h"
#include "cm_text.h"
#include "graphicshell.h"
#include "platform.h"

int16_t g_task_entered = 0;
int16_t g_task_solved = 0;
int16_t g_solve_mode = GS_MODE_CONVERSATIONAL;
char g_task_name[GS_TASK_NAME_SIZE] = "            ";
char g_task_file[GS_TASK_NAME_SIZE] = "";
FILE *g_main_stream = nullptr;
FILE *g_short_stream = nullptr;

namespace {

constexpr int MENU_LEAVE = 8;
constexpr int NAME_CHARS = 8;

void set_name(char *target, const char *name) {
    std::snprintf(target, GS_TASK_NAME_SIZE, "%.*s", GS_TASK_NAME_SIZE - 1, name);
}

int menu_top() { return static_cast<int>(0.6 * g_screen_height); }

// The working copy becomes the committed task, which lives in `file`.
void commit(const char *file) {
    prog_copy_task(0);
    set_name(g_task_file, file);
    g_task_entered = 1;
    g_task_solved = 0;
}

// A dialogue was given up or failed: the committed task, under its name,
// is again what everything works on.
void back_to_committed(const char *name) {
    set_name(g_task_name, name);
    if (g_task_entered) prog_copy_task(1);
}

// The name field of the save dialogues, prefilled with `name` (NAME_CHARS
// characters, blank padded). 0 on Esc; else the name trimmed.
int ask_name(char *name) {
    name[NAME_CHARS] = '\0';
    gk_prompt_box("Podaj nazwę pliku         "_mz);
    g_help_context = GK_HELP_FILE_NAME;
    gk_edit_name(name, g_prompt_field_y[0], g_prompt_field_x[0], NAME_CHARS, 1, g_colours.select_text,
                 g_colours.select_back);
    gk_show_prompt("");
    if (g_field_end_key == gk_key::ESC) return 0;
    gk_trim_right(name);
    return 1;
}

// The task save dialogue. `own` is the file the working copy belongs to,
// spelled as on disk: saving over it needs no question ("" for a task that
// has none yet). On success `saved` receives the file written, as on disk.
int save_task(const char *own, char (&saved)[GS_TASK_NAME_SIZE]) {
    for (;;) {
        char name[NAME_CHARS + 1];
        std::memset(name, ' ', NAME_CHARS);
        for (int i = 0; i < NAME_CHARS && g_task_name[i] && g_task_name[i] != '.'; ++i) name[i] = g_task_name[i];
        if (!ask_name(name)) return 0;
        // A name that starts with a blank is no name at all.
        if (!name[0] || name[0] == ' ') {
            gk_error_box("Zła nazwa pliku"_mz);
            continue;
        }
        cm_upper(name);
        char file[GS_TASK_NAME_SIZE];
        std::snprintf(file, sizeof file, "%s%s", name, g_config.task_ext);

        char target[GS_TASK_NAME_SIZE];
        if (cm_save_target(file, own, target, sizeof target) == CM_SAVE_OTHER) {
            // The file named as it stands in the folder: the one replaced.
            MZ_SNPRINTF(g_text_buffer, GK_TEXT_BUFFER_SIZE, "Zadanie %s już istnieje.  Czy na pewno zapisać ?",
                        target);
            gk_beep_warning();
            if (!gk_ask_yes_no(g_text_buffer)) {
                if (g_last_key == gk_key::ESC) return 0;
                continue;
            }
        }

        g_main_stream = pl_fopen_replace(target, 1);
        if (!g_main_stream) {
            gk_error_box("Błąd zapisu pliku"_mz);
            return 0;
        }
        // The task replaces the old file only when the hook wrote it whole.
        const int written = prog_write_task();
        const bool closed = pl_fclose_replace(g_main_stream, written == 1) == 0;
        g_main_stream = nullptr;
        if (!closed) {
            gk_error_box("Błąd zapisu pliku"_mz);
            return 0;
        }
        set_name(g_task_name, file);
        set_name(saved, target);
        return 1;
    }
}

// The report a report command works on, after the state checks, the
// header and the report kind; nullptr when there is none or the student
// left.
const char *choose_report(const char *name) {
    if (!g_task_entered) {
        gk_error_box("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return nullptr;
    }
    if (!g_task_solved) {
        gk_error_box("Zadanie nie zostało jeszcze rozwiązane"_mz);
        return nullptr;
    }
    gs_header(name);
    g_help_context = GK_HELP_QUESTION;
    switch (gk_popup_menu(menu_top(), "1. Zestawienie pełne - wszystkie iteracje|2. Zestawienie skrócone"_mz, 1,
                          " Rodzaj zestawienia ", 1, 0)) {
    case 1: return g_config.trace_name;
    case 2: return g_config.trace1_name;
    default: return nullptr;
    }
}

}  // namespace

void gs_main_menu() {
    set_name(g_task_name, "            ");
    int last = 1;
    for (;;) {
        g_solve_mode = GS_MODE_CONVERSATIONAL;
        gs_header("Funkcje programu");
        g_help_context = GK_HELP_MAIN_MENU;
        const int choice = gk_popup_menu(menu_top(),
                                         "1. Wprowadzenie nowego zadania|2. Wczytanie zadania z pliku|"
                                         "3. Edycja zadania|4. Rozwiązanie zadania|5. Przeglądanie rozwiązania|"
                                         "6. Wydrukowanie rozwiązania|7. Zapis rozwiązania do pliku|"
                                         "0. Powrót do wyboru problemu"_mz,
                                         last, "", 1, 0);
        if (choice == 0 || choice == MENU_LEAVE) return;
        last = choice;
        switch (choice) {
        case 1: gs_new_task(); break;
        case 2: gs_load_task(); break;
        case 3: gs_edit_task(); break;
        case 4: gs_solve_task(); break;
        case 5: gs_browse_report(); break;
        case 6: gs_print_task_report(); break;
        case 7: gs_save_report(); break;
        default: break;
        }
    }
}

void gs_new_task() {
    char previous[GS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "ZADANIE%s", g_config.task_ext);
    prog_clear_task();
    // A new task belongs to no file yet: saving it over any existing file,
    // the committed task's own included, asks first.
    char saved[GS_TASK_NAME_SIZE];
    if (prog_new_task() && prog_validate_task() && save_task("", saved)) {
        commit(saved);
        return;
    }
    back_to_committed(previous);
}

void gs_load_task() {
    char previous[GS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    prog_clear_task();
    gs_header("Wczytanie zadania z pliku");
    if (!gk_pick_file()) {
        back_to_committed(previous);
        return;
    }
    // The reader may use the shared buffer for its own texts.
    char file[GS_TASK_NAME_SIZE];
    set_name(file, g_text_buffer);
    g_main_stream = pl_fopen_read(file, 1, g_config.task_file_max);
    if (!g_main_stream) {
        gk_error_box("Błąd odczytu pliku"_mz);
        back_to_committed(previous);
        return;
    }
    nd_clear_drawing_area(0);
    const int read = prog_read_task();
    const bool closed = std::fclose(g_main_stream) == 0;
    g_main_stream = nullptr;
    if (!closed) gk_error_box("Błąd odczytu pliku"_mz);
    if (read && closed) {
        commit(file);
        return;
    }
    back_to_committed(previous);
}

void gs_edit_task() {
    if (!g_task_entered) {
        gk_error_box("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return;
    }
    char previous[GS_TASK_NAME_SIZE];
    set_name(previous, g_task_name);
    prog_copy_task(1);
    nd_show_work_screen(1, "Edycja zadania");
    nd_redraw_network();
    char saved[GS_TASK_NAME_SIZE];
    if (prog_edit_task() && prog_validate_task() && save_task(g_task_file, saved)) {
        commit(saved);
        return;
    }
    back_to_committed(previous);
}

int gs_save_task() {
    char saved[GS_TASK_NAME_SIZE];
    return save_task(g_task_file, saved);
}

void gs_solve_task() {
    if (!g_task_entered) {
        gk_error_box("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return;
    }
    g_solve_mode = GS_MODE_CONVERSATIONAL;
    g_task_solved = 0;
    prog_copy_task(1);
    const int opened = gs_trace_open();
    int solved = 0;
    if (opened) {
        nd_show_work_screen(1, "Rozwiązywanie zadania"_mz);
        solved = prog_solve();
    }
    // A report that did not reach the disk whole is no report.
    const int closed = gs_trace_close();
    if (opened && !closed) gk_error_box("Błąd zapisu zbioru transakcyjnego"_mz);
    g_task_solved = solved && closed ? 1 : 0;
}

void gs_browse_report() {
    if (const char *report = choose_report("Przeglądanie rozwiązania"_mz)) gs_view_report(report);
}

void gs_print_task_report() {
    if (const char *report = choose_report("Drukowanie rozwiązania"_mz)) {
        cm_print_report(report, CM_PRINT_LINE, &g_gs_print_dialogs);
    }
}

void gs_save_report() {
    const char *report = choose_report("Zapis rozwiązania"_mz);
    if (!report) return;
    char name[NAME_CHARS + 1];
    std::memset(name, ' ', NAME_CHARS);
    if (!ask_name(name)) return;
    if (!name[0] || name[0] == ' ') {
        gk_error_box("Zła nazwa pliku"_mz);
        return;
    }
    cm_upper(name);
    char file[NAME_CHARS + 5];
    std::snprintf(file, sizeof file, "%s.TXT", name);
    char target[NAME_CHARS + 5];
    if (pl_find_file(file, target, sizeof target)) {
        MZ_SNPRINTF(g_text_buffer, GK_TEXT_BUFFER_SIZE, "Plik %s już istnieje.  Czy na pewno zapisać ?", target);
        gk_beep_warning();
        if (!gk_ask_yes_no(g_text_buffer)) return;
    }
    if (!gs_copy_report(report, target)) return;
    MZ_SNPRINTF(g_text_buffer, GK_TEXT_BUFFER_SIZE, "Rozwiązanie zapisano do pliku %s", file);
    gk_show_prompt(g_text_buffer);
    gk_wait_event();
}
