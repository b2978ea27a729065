/*
 * Loads a task from a file the user picks and saves it under a name the user types, around hooks
 * that do the reading and writing. cs_load_task scans the folder with g_task_mask and sorts the
 * hits. It shows them in a boxed menu laid out by chooser_layout, opens the chosen file into
 * g_task_stream and calls prog_read_task. cs_save_task asks for a name and checks it against
 * existing files with cm_save_target. It then opens a replacing stream and calls prog_write_task.
 * Both paths end in cs_close_task_stream, which clears g_task_stream and uses task_stream_writing
 * to decide between committing a replacement and a plain close.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "consolekit.h"
#include "consoleshell.h"
#include "cm_filelist.h"
#include "cm_names.h"
#include "cs_names.h"
#include "platform.h"

namespace {

// The first menu row is one below the box's top edge, which choose_file draws at row 3.
constexpr int FIRST_ITEM_ROW = 4;
constexpr int ITEM_STEP = 13;  // columns between two files of a row
constexpr int MAX_COLUMNS = 5;
constexpr int LOADED_WIDTH = 13, LOADED_DECIMALS = 2;
// These characters draw the separator line inside the box and join it to the frame at both ends.
constexpr unsigned char LINE = 0xC4, JOIN_LEFT = 0xC3, JOIN_RIGHT = 0xB4;

// The chooser's arrangement of n files: rows of up to five, the box at
// least as wide as three columns.
struct ChooserLayout {
    int rows, columns, left, right;
};
// For n = 11: rows = (11 + 4) / 5 = 3, columns = (11 + 2) / 3 = 4, width = 52, left = 12, right =
// 67. For n = 1 the width is still 13 * 3 = 39, giving left 18 and right 60.
ChooserLayout chooser_layout(int n) {
    ChooserLayout l{};
    if (n <= MAX_COLUMNS) {
        l.rows = 1;
        l.columns = n;
    } else {
        // Rows are ceil(n / 5) and then columns are ceil(n / rows), which evens out the rows. Six
        // files make 2 rows of 3 rather than 5 and 1.
        l.rows = (n + MAX_COLUMNS - 1) / MAX_COLUMNS;
        l.columns = (n + l.rows - 1) / l.rows;
    }
    const int width = ITEM_STEP * std::max(l.columns, 3);
    // Centres the box within 76 columns; right adds 3 columns to the width for the frame and
    // margin.
    l.left = (76 - width) / 2;
    l.right = width + l.left + 3;
    return l;
}

// Shows the text on row 23, then waits with ck_wait_timed for CK_MESSAGE_WAIT.
void message_and_wait(const char *text) {
    ck_message(23, text, 0);
    ck_wait_timed(CK_MESSAGE_WAIT);
}

// One key or click, taken away; F1 shows help and the wait goes on.
void wait_and_consume() {
    // The mouse is switched on for the wait so that a click also ends it; the caller's setting
    // comes back afterwards.
    const int16_t active = g_mouse_active;
    g_mouse_active = 1;
    for (;;) {
        if (ck_wait_key_or_click() == CK_WAIT_CLICK) break;
        if (ck_get_key(1) != 0) break;
    }
    g_mouse_active = active;
}

// Returns ck_menu_run's choice, a 1-based index into g_file_entries, or 0 when the user leaves the
// menu. start is the item highlighted first.
int choose_file(int n, int start) {
    const ChooserLayout l = chooser_layout(n);
    ck_menu_clear();
    for (int i = 0; i < n; ++i) {
        const FileEntry &e = g_file_entries[i];
        char item[CK_MENU_TEXT + 1], description[CK_MENU_TEXT + 1];
        std::snprintf(item, sizeof item, "%-12.13s", e.name);
        char size[16];
        cm_file_size_text(static_cast<long>(e.size), size, sizeof size);
        // The size is formatted by cm_file_size_text. The date and time are unpacked in the FAT
        // layout: day in bits 0–4, month in bits 5–8 and the year from 1980 in bits 9 and up;
        // hours in bits 11–15 and minutes in bits 5–10, with seconds dropped.
        std::snprintf(description, sizeof description, "%-12.13s%8s  %02d-%02d-%04d  %02d:%02d", e.name, size, e.date & 0x1F, (e.date >> 5) & 0x0F, 1980 + (e.date >> 9),
                      (e.time >> 11) & 0x1F, (e.time >> 5) & 0x3F);
        // Item i goes to row 4 + i / columns and column left + 2 + 13 * (i % columns). With 11
        // files in 4 columns, item 5 lands at row 5, column 12 + 2 + 13 = 27.
        ck_menu_add_item_desc(FIRST_ITEM_ROW + i / l.columns, l.left + 2 + ITEM_STEP * (i % l.columns), item,
                              description);
    }
    prog_title_bar(CS_FN_LOAD);
    ck_message(23, "Wybierz plik", 0);
    const unsigned char box = ck_colour(CK_BOX);
    // The box spans rows 3 to rows + 6. The separator at rows + 4 parts the file list from the
    // description line at rows + 5.
    ck_draw_box(3, l.left, l.rows + 6, l.right, 1, box, PL_FRAME_SINGLE);
    const int line_row = l.rows + 4;
    pl_fill(line_row, l.left + 1, line_row, l.right - 1, LINE, box);
    pl_set_cell(line_row, l.left, pl_cell(JOIN_LEFT, box));
    pl_set_cell(line_row, l.right, pl_cell(JOIN_RIGHT, box));
    g_desc_row = static_cast<int16_t>(l.rows + 5);
    // Centres the 38-column description between the box's sides. For one file that is (60 - 18 -
    // 38) / 2 + 18 = 20.
    g_desc_col = static_cast<int16_t>((l.right - l.left - 38) / 2 + l.left);

    // For the menu, the prompt-message colour becomes the box colour so the description matches
    // the box. That colour and the help context are both put back before returning.
    const int16_t message_colour = g_console_colours[CK_PROMPT_MESSAGE];
    g_console_colours[CK_PROMPT_MESSAGE] = box;
    g_help_context = CK_HELP_FILE_PICKER;
    const int chosen = ck_menu_run(start, l.rows, l.columns);
    g_help_context = CK_HELP_NONE;
    g_console_colours[CK_PROMPT_MESSAGE] = message_colour;
    return chosen;
}

// g_task_stream writes a task (pl_fopen_replace): it replaces the old file
// only when it was written whole and closed without error.
bool task_stream_writing = false;

}  // namespace

// Returns result when no stream is open or everything closed cleanly, else 0. A replacing stream
// is committed only when it has no error and result is 1; a failed commit also yields 0.
// g_task_stream is cleared before closing, so a later call is a no-op and the hooks may close the
// stream themselves.
int cs_close_task_stream(int result) {
    FILE *f = g_task_stream;
    if (!f) return result;
    g_task_stream = nullptr;
    bool ok = std::ferror(f) == 0;
    if (task_stream_writing) ok = pl_fclose_replace(f, ok && result == 1) == 0 && ok;
    else if (std::fclose(f) != 0) ok = false;
    task_stream_writing = false;
    return ok ? result : 0;
}

void cs_load_task() {
    // The file name shown on entry is put back on Esc or on bad data, so the title bar keeps
    // naming the old task.
    char shown_before[CS_FILE_NAME_SIZE];
    std::snprintf(shown_before, sizeof shown_before, "%s", g_task_file_name);
    // The chooser reopens on the last pick when that file failed to open; the loop repeats only in
    // that case.
    int start = 1;
    for (;;) {
        const int n = cs_scan_task_files(g_task_mask, 0);
        if (n == 0) {
            prog_title_bar(CS_FN_LOAD);
            message_and_wait("Brak plików z danymi"_mz);
            return;
        }
        cs_sort_file_entries(n);
        const int chosen = choose_file(n, start);
        if (chosen == 0) {
            std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", shown_before);
            return;
        }
        start = chosen;
        const FileEntry &file = g_file_entries[chosen - 1];
        // The file name is set before reading, so the title bar drawn by prog_show_task names the
        // loaded file.
        std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", file.name);
        g_task_stream = pl_fopen_read(file.name, 0, g_task_file_max);
        task_stream_writing = false;
        if (!g_task_stream) {
            message_and_wait("Wystąpił błąd przy otwarciu pliku"_mz);
            continue;
        }
        ck_message(23, "Proszę czekać"_mz, 0);
        const int read = prog_read_task();
        cs_close_task_stream(read);  // in case the hook left it open
        // Only a read result of exactly 1 commits. The task is then marked entered, named after
        // the file and remembered as the source for a later save, and the number display is set to
        // 13 columns with 2 decimals.
        if (read == 1) {
            g_task_entered = 1;
            cs_task_name_from_file(g_task_name, sizeof g_task_name, file.name);
            std::snprintf(g_task_source_file, sizeof g_task_source_file, "%s", file.name);
            prog_commit_task();
            g_real_width = LOADED_WIDTH;
            g_real_decimals = LOADED_DECIMALS;
            prog_show_task(CS_FN_LOAD);
            wait_and_consume();
        } else {
            ck_use_colour(CK_NORMAL);
            ck_clear_from(22, 0);
            std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", shown_before);
            message_and_wait("Błąd danych"_mz);
        }
        return;
    }
}

// Returns 1 after a complete save and 0 when the user leaves with Esc. The name and file name held
// on entry are put back on Esc. Rows 22 to 24 are saved so that each retry can restore them.
int cs_save_task() {
    char old_name[CS_NAME_CHARS + 1];
    std::snprintf(old_name, sizeof old_name, "%s", g_task_name);
    char old_file_name[CS_FILE_NAME_SIZE];
    std::snprintf(old_file_name, sizeof old_file_name, "%s", g_task_file_name);
    cs_normalise_name(g_task_name, sizeof g_task_name, g_task_name);
    const unsigned char box = ck_colour(CK_BOX);
    CsSavedRows under;
    under.save(22, 24);
    for (;;) {
        ck_draw_box(22, 23, 24, 56, 1, box, PL_FRAME_SINGLE);
        ck_use_colour(CK_BOX);
        tk_print_at(23, 26, "Podaj nazwę pliku:"_mz);
        ck_use_colour(CK_NORMAL);
        // A false answer means the dialogue was left, and the entry name and file name are put
        // back.
        if (!cs_ask_name_field(g_task_name, CK_HELP_FORM)) {
            std::snprintf(g_task_name, sizeof g_task_name, "%s", old_name);
            std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", old_file_name);
            ck_use_colour(CK_NORMAL);
            ck_clear_from(22, 0);
            return 0;
        }
        cs_normalise_name(g_task_name, sizeof g_task_name, g_task_name);
        char base[CS_NAME_CHARS + 1];
        cs_name_base(base, sizeof base, g_task_name);
        // A name with no base is refused, for example one erased to nothing. The field then starts
        // again from the old name.
        if (!base[0]) {
            under.restore();
            cs_refuse_empty_name();
            std::snprintf(g_task_name, sizeof g_task_name, "%s", old_name);
            cs_normalise_name(g_task_name, sizeof g_task_name, g_task_name);
            continue;
        }
        // Joins the base and the task extension, so TEST and ".Z20" give TEST.Z20.
        std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s%s", base, g_task_ext);

        char target[CS_FILE_NAME_SIZE];
        // cm_save_target writes the actual path to use into target. CM_SAVE_OTHER asks before
        // replacing. As the tests show, rewriting the task's own source file asks nothing, even
        // when its spelling differs in case.
        if (cm_save_target(g_task_file_name, g_task_source_file, target, sizeof target) == CM_SAVE_OTHER) {
            char question[CK_PRINT_MAX + 1];
            // The file named as it stands in the folder: the one replaced.
            MZ_SNPRINTF(question, sizeof question, "Zadanie %s już istnieje. Czy na pewno zapisać ?", target);
            // A non-zero answer declines the replacement. The old name returns and the name
            // dialogue runs again.
            if (ck_ask_yes_no(23, 5, question, 0, 1)) {
                std::snprintf(g_task_name, sizeof g_task_name, "%s", old_name);
                cs_normalise_name(g_task_name, sizeof g_task_name, g_task_name);
                ck_use_colour(CK_NORMAL);
                ck_clear_from(22, 0);
                continue;
            }
        }

        // The task takes the target's place only when it was written whole:
        // a failed save leaves an older task file as it was. A folder, a
        // FIFO or a device under the name is never replaced.
        g_task_stream = pl_fopen_replace(target, 0);
        if (!g_task_stream) {
            under.restore();
            message_and_wait("Błąd otwarcia pliku"_mz);
            continue;
        }
        // From here cs_close_task_stream treats the stream as a replacement, committing it only on
        // success.
        task_stream_writing = true;

        const unsigned char opis = ck_colour(CK_OPIS);
        ck_draw_box(22, 5, 24, 74, 1, opis, PL_FRAME_SINGLE);
        ck_use_colour(CK_OPIS);
        tk_print_centered(23, "Proszę czekać"_mz);
        ck_use_colour(CK_NORMAL);
        int written = prog_write_task();
        written = cs_close_task_stream(written);  // in case the hook left it open
        if (written == 1) {
            std::snprintf(g_task_source_file, sizeof g_task_source_file, "%s", target);
            g_help_context = CK_HELP_NONE;
            ck_use_colour(CK_NORMAL);
            return 1;
        }
        // After a failed write the file name is cleared. A later Esc in the dialogue puts back the
        // name held on entry.
        g_task_file_name[0] = 0;
        under.restore();
        message_and_wait("Błąd zapisu"_mz);
    }
}
