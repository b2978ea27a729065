/*
 * Holds the three report commands: browse, print and save to NAME.TXT. Each goes through
 * choose_report, which refuses until a task is entered and solved, draws the header and asks which
 * report (full or short) to use. Printing hands cm_print_report the g_ts_print_dialogs table,
 * whose not-ready callback is ts_printer_not_ready. Saving asks for a name, confirms when the file
 * already exists and copies the report through ts_copy_report, which shows any copy failure
 * itself.
 */
#include <cstdio>
#include <cstring>

#include "cm_copy.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_field.h"
#include "tk_numtext.h"

// In order: the message and status routines, the question asked when the printer is not ready, and
// that question's text.
const ReportPrintDialogs g_ts_print_dialogs = {tk_message, tk_status, ts_printer_not_ready,
                                                "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku"_mz};

namespace {

// The report a command works on, after the state checks, the header and
// the report kind; nullptr when there is none or the student left.
const char *choose_report(const char *subtitle) {
    if (!g_task_entered) {
        tk_message("Zadanie nie zostało jeszcze wprowadzone"_mz);
        return nullptr;
    }
    if (!g_task_solved) {
        tk_message("Zadanie nie zostało jeszcze rozwiązane"_mz);
        return nullptr;
    }
    ts_header(subtitle);
    // Menu answer 1 picks the full trace and 2 the short one; any other answer ends the command.
    switch (ts_report_kind_menu()) {
    case 1: return g_config.trace_name;
    case 2: return g_config.trace1_name;
    default: return nullptr;
    }
}

}  // namespace

void ts_browse_report() {
    if (const char *report = choose_report("Przeglądanie rozwiązania"_mz)) ts_view_report(report);
}

void ts_print_task_report() {
    const char *report = choose_report("Drukowanie rozwiązania"_mz);
    if (!report) return;
    tk_status("Proszę czekać - trwa drukowanie rozwiązania"_mz);
    cm_print_report(report, CM_PRINT_LINE, &g_ts_print_dialogs);
    tk_status("");
}

void ts_save_report() {
    const char *report = choose_report("Zapis rozwiązania"_mz);
    if (!report) return;
    char name[TS_FILE_NAME_CHARS + 1];
    // The second argument is 1 here, unlike the task save, which passes 0.
    if (!ts_ask_file_name(name, 1)) return;
    if (!name[0]) {
        tk_message("Zła nazwa pliku"_mz);
        return;
    }
    // Holds the name plus the four characters of ".TXT" and the terminator.
    char file[TS_FILE_NAME_CHARS + 5];
    std::snprintf(file, sizeof file, "%s.TXT", name);

    char target[TS_FILE_NAME_CHARS + 5];
    // When the file exists, target receives its name as the folder spells it, and the question
    // quotes that spelling.
    if (pl_find_file(file, target, sizeof target)) {
        MZ_SNPRINTF(g_text_buffer, TK_TEXT_BUFFER_SIZE, "Plik %s już istnieje.  Czy na pewno zapisać ?", target);
        if (!tk_ask_yes_no(g_text_buffer)) return;
    }
    tk_status("Proszę czekać - trwa zapis rozwiązania"_mz);
    if (!ts_copy_report(report, target)) {
        tk_status("");
        return;
    }
    // The confirmation shows the name as typed, not the folder's spelling.
    MZ_SNPRINTF(g_text_buffer, TK_TEXT_BUFFER_SIZE, "Rozwiązanie zapisano do pliku %s", file);
    tk_status(g_text_buffer);
    tk_wait_confirm();
    tk_status("");
}

// Returns 1 only for CM_COPY_DONE; every other result is shown through cm_copy_failure_text and
// gives 0.
int ts_copy_report(const char *source, const char *target) {
    const CmCopyResult result = cm_copy_report(source, target, 1, CM_COPY_SCREEN);
    if (result == CM_COPY_DONE) return 1;
    tk_message(cm_copy_failure_text(result));
    return 0;
}

int ts_printer_not_ready() {
    ts_answer_box(20, 7, 71);
    tk_print_at(21, 10, "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku"_mz);
    tk_print_at(22, 24, "Czy chcesz kontynuować wydruk ?"_mz);
    // Only the first answer, TAK, continues; the box covered rows 20 down, so the printing status
    // is shown again after the clear.
    const int choice = ts_two_answers(23, 35, " TAK ", " NIE ");
    ts_clear_from(20, 0);
    if (choice != 1) return 0;
    tk_status("Proszę czekać - trwa drukowanie zestawienia"_mz);
    return 1;
}
