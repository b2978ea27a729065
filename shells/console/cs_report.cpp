/*
 * Offers the choice between the full and the short report, and saves the chosen trace as a text
 * file under a typed name. cs_save_report_text loops. It seeds the name from g_task_name, refuses
 * an empty name, asks before replacing a file already under that name, and otherwise creates a new
 * file. It then copies the trace while a waiting box shows. Rows 15..24 are saved once at the
 * start and put back before each error message. cs_report_heading writes a report's heading
 * through cm_report_heading with this console's layout.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cm_report.h"
#include "consolekit.h"
#include "consoleshell.h"
#include "cs_names.h"
#include "platform.h"

namespace {

void message_and_wait(const char *text) {
    ck_message(23, text, 0);
    ck_wait_timed(CK_MESSAGE_WAIT);
}

// Makes the report's file when nothing stands under its name (`made`
// says so). A link that leads nowhere is no file: the copy replaces the
// link, as every save does, and is never written through it. False when
// the name can take no file.
bool create_new(const char *name, bool &made) {
    made = false;
    // O_CREAT with O_EXCL fails with EEXIST for anything under the name, a dangling link included,
    // so no existing file is truncated or followed.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        made = true;
        return true;
    }
    const int why = errno;
    struct stat st {};
    // Returns true with made false only when the name is a link; any other failure means the name
    // can take no file.
    return why == EEXIST && ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

int cs_report_kind_menu() {
    const unsigned char box = ck_colour(CK_BOX);
    ck_draw_box(6, 13, 11, 66, 1, box, PL_FRAME_DOUBLE);
    ck_use_colour(CK_INFO);
    tk_print_centered(6, " Rodzaj zestawienia ");
    ck_use_colour(CK_NORMAL);
    ck_menu_clear();
    ck_menu_add_item_desc(8, 18, " 1. Zestawienie pełne - wszystkie iteracje  "_mz, nullptr);
    ck_menu_add_item_desc(9, 18, " 2. Zestawienie skrócone                    "_mz, nullptr);
    g_help_context = CK_HELP_MAIN_MENU;
    // Opens on item 1 and returns 0 for Esc, 1 for the full report or 2 for the short one.
    const int item = ck_menu_run(1, 0, 0);
    g_help_context = CK_HELP_NONE;
    return item;
}

void cs_save_report_text(int full) {
    const unsigned char box = ck_colour(CK_BOX);
    CsSavedRows under;
    // Rows 15..24 cover both the waiting box (15..19) and the name box (22..24), exactly
    // CsSavedRows' ten rows.
    under.save(15, 24);
    for (;;) {
        // The field starts from the task's name each time round.
        char name[CS_NAME_CHARS + 1];
        cs_normalise_name(name, sizeof name, g_task_name);
        ck_draw_box(22, 23, 24, 56, 1, box, PL_FRAME_SINGLE);
        ck_use_colour(CK_BOX);
        tk_print_at(23, 26, "Podaj nazwę pliku:"_mz);
        ck_use_colour(CK_NORMAL);
        if (!cs_ask_name_field(name, CK_HELP_REPORT_NAME)) break;

        char base[CS_NAME_CHARS + 1];
        cs_name_base(base, sizeof base, name);
        std::snprintf(g_text_buffer, sizeof g_text_buffer, "%s", base);
        if (!base[0]) {
            under.restore();
            cs_refuse_empty_name();
            continue;
        }
        char file[CS_FILE_NAME_SIZE];
        // A base of "TEST" gives "TEST.TXT".
        std::snprintf(file, sizeof file, "%s.TXT", base);
        char target[CS_FILE_NAME_SIZE];
        bool created = false;
        if (cs_existing_file(target, sizeof target, file)) {
            char question[CK_PRINT_MAX + 1];
            MZ_SNPRINTF(question, sizeof question, "Plik %s istnieje. Czy na pewno zapisać ?", target);
            // A nonzero answer clears the prompt rows and asks for another name; zero goes on to
            // write over target.
            if (ck_ask_yes_no(23, 5, question, 0, 1)) {
                ck_use_colour(CK_NORMAL);
                ck_clear_from(22, 0);
                continue;
            }
        } else if (!create_new(target, created)) {
            under.restore();
            message_and_wait("Błąd otwarcia pliku"_mz);
            continue;
        }
        const unsigned char title = ck_colour(CK_TITLE);
        ck_draw_box(15, 5, 19, 74, 1, title, PL_FRAME_SINGLE);
        ck_use_colour(CK_TITLE);
        tk_print_centered(17, "Proszę czekać"_mz);
        ck_use_colour(CK_NORMAL);
        if (!ck_copy_text_file(full ? CS_TRACE_FULL : CS_TRACE_SHORT, target, 1)) {
            // An empty file of the dialogue's own making is no report.
            if (created) ::unlink(target);
            under.restore();
            message_and_wait("Błąd zapisu"_mz);
        }
        // The dialogue ends after any copy attempt, successful or not; only an empty name, a
        // declined overwrite or a failed create ask again.
        break;
    }
    g_help_context = CK_HELP_NONE;
    ck_use_colour(CK_NORMAL);
}

void cs_report_heading(FILE *f, const std::tm &now, int full) {
    cm_report_heading(f, now,
                      {.task_name = g_task_file_name,
                       .name_width = 68,
                       .package_indent = 9,
                       .centre = 39,
                       .centre_titles = true,
                       .full = full != 0,
                       .titles = {g_program_title}});
}
