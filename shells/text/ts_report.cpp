#include <cstdio>
#include <cstring>
#include <string>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_field.h"
#include "tk_numtext.h"

const ReportPrintDialogs g_ts_print_dialogs = {tk_message, tk_status, ts_printer_not_ready};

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
    switch (ts_report_kind_menu()) {
    case 1: return g_config.trace_name;
    case 2: return g_config.trace1_name;
    default: return nullptr;
    }
}

// The whole file, or false when it could not be read to its end.
bool read_whole(FILE *in, std::string *bytes) {
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes->append(chunk, n);
    return !std::ferror(in);
}

}  // namespace

void ts_browse_report() {
    if (const char *report = choose_report("Przeglądanie rozwiązania"_mz)) ts_view_report(report);
}

void ts_print_task_report() {
    const char *report = choose_report("Drukowanie rozwiązania"_mz);
    if (!report) return;
    tk_status("Proszę czekać - trwa drukowanie rozwiązania"_mz);
    ts_print_report(report, TS_PRINT_LINE, &g_ts_print_dialogs);
    tk_status("");
}

void ts_save_report() {
    const char *report = choose_report("Zapis rozwiązania"_mz);
    if (!report) return;
    char name[TS_FILE_NAME_CHARS + 1];
    if (!ts_ask_file_name(name, 1)) return;
    if (!name[0]) {
        tk_message("Zła nazwa pliku"_mz);
        return;
    }
    char file[TS_FILE_NAME_CHARS + 5];
    std::snprintf(file, sizeof file, "%s.TXT", name);

    if (pl_file_exists(file)) {
        std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "Plik %s już istnieje.  Czy na pewno zapisać ?"_mz, file);
        if (!tk_ask_yes_no(g_text_buffer)) return;
    }
    tk_status("Proszę czekać - trwa zapis rozwiązania"_mz);
    if (!ts_copy_report(report, file)) {
        tk_status("");
        return;
    }
    std::snprintf(g_text_buffer, TK_TEXT_BUFFER_SIZE, "Rozwiązanie zapisano do pliku %s"_mz, file);
    tk_status(g_text_buffer);
    tk_wait_confirm();
    tk_status("");
}

int ts_copy_report(const char *source, const char *target) {
    FILE *in = pl_fopen_text(source, "r");
    if (!in) {
        tk_message("Nie można odczytać zbioru do skopiowania"_mz);
        return 0;
    }
    // Read first, so that a report that cannot be read to its end leaves
    // no half copy behind.
    std::string bytes;
    const bool read = read_whole(in, &bytes);
    std::fclose(in);
    if (!read) {
        tk_message("Nie można odczytać zbioru do skopiowania"_mz);
        return 0;
    }
    FILE *out = pl_fopen_replace(target, 1);
    if (!out) {
        tk_message("Nie można utworzyć zbioru"_mz);
        return 0;
    }
    for (char &c : bytes) c = static_cast<char>(tk_letter(static_cast<unsigned char>(c), g_screen_letters));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        tk_message("Błąd zapisu pliku"_mz);
        return 0;
    }
    return 1;
}

int ts_printer_not_ready() {
    ts_answer_box(20, 7, 71);
    tk_print_at(21, 10, "Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku"_mz);
    tk_print_at(22, 24, "Czy chcesz kontynuować wydruk ?"_mz);
    const int choice = ts_two_answers(23, 35, " TAK ", " NIE ");
    ts_clear_from(20, 0);
    if (choice != 1) return 0;
    tk_status("Proszę czekać - trwa drukowanie zestawienia"_mz);
    return 1;
}
