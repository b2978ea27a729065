/*
 * Manages the trace files of a solve and the small question boxes the solve uses. ts_trace_open
 * creates the main trace in g_main_stream and, when report_kinds is 2, the short one in
 * g_short_stream. ts_trace_close ends each with a form feed and closes it. The trace_open flag
 * lets the close-request handler tell an open trace from a task file held in g_main_stream. The
 * mode menu saves rows 19-24 before drawing and restores them afterwards, then marks automatic
 * mode in the header.
 */
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

int create_trace(const char *name, FILE **stream) {
    *stream = pl_fopen_text(name, "w");
    if (*stream) return 1;
    tk_message("Błąd zapisu zbioru transakcyjnego"_mz);
    return 0;
}

// Ends a trace file with its form feed and closes it; 0 when either failed.
int close_trace(FILE **stream) {
    // A stream that was never opened counts as closed, so a missing short trace does not fail the
    // close.
    if (!*stream) return 1;
    // Both steps run even if the form feed fails, so the stream is always closed and nulled.
    const bool written = std::fputc('\f', *stream) != EOF;
    const bool closed = std::fclose(*stream) == 0;
    *stream = nullptr;
    return written && closed ? 1 : 0;
}

// From the trace files' opening to their close: the task streams hold the
// reports.
bool trace_open = false;

}  // namespace

int ts_trace_open() {
    // The flag is raised before creating, so after a failed create the close request still takes
    // the trace path and closes whatever did open.
    trace_open = true;
    if (!create_trace(g_config.trace_name, &g_main_stream)) return 0;
    if (g_config.report_kinds == 2 && !create_trace(g_config.trace1_name, &g_short_stream)) return 0;
    return 1;
}

int ts_trace_close() {
    trace_open = false;
    // Both closes happen before their results are combined, so the short trace is closed even when
    // the main one failed.
    const int main_closed = close_trace(&g_main_stream);
    const int short_closed = close_trace(&g_short_stream);
    return main_closed && short_closed ? 1 : 0;
}

int ts_trace_is_open() { return trace_open ? 1 : 0; }

int ts_report_kind_menu() {
    // With a single report kind nothing is drawn and 1, the full trace, comes back.
    if (g_config.report_kinds != 2) return 1;
    pl_fill(6, 13, 11, 66, ' ', attr(PAL_FRAME));
    pl_frame(6, 13, 11, 66, PL_FRAME_DOUBLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_TITLE));
    tk_print_centered(6, " Rodzaj zestawienia ");
    g_help_context = TK_HELP_QUESTION;
    tk_menu_add(8, 18, " 1. Zestawienie pełne - wszystkie iteracje  "_mz);
    tk_menu_add(9, 18, " 2. Zestawienie skrócone                    "_mz);
    return tk_menu_run(1);
}

int ts_solve_mode_menu() {
    constexpr int TOP = 19, BOTTOM = 24, LEFT = 22, RIGHT = 57;
    // One cell per position in rows 19 to 24 across the whole width: 6 * PL_COLS cells.
    PlCell saved[(BOTTOM - TOP + 1) * PL_COLS];
    pl_save_rect(TOP, 0, BOTTOM, PL_COLS - 1, saved);
    pl_fill(TOP, LEFT, BOTTOM, RIGHT, ' ', attr(PAL_FRAME));
    pl_frame(TOP, LEFT, BOTTOM, RIGHT, PL_FRAME_DOUBLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_TITLE));
    tk_print_centered(TOP, " Rozwiązywanie zadania "_mz);
    g_help_context = TK_HELP_MODE_MENU;
    tk_menu_add(20, 26, "   1. Tryb konwersacyjny    ");
    tk_menu_add(21, 26, "   2. Tryb automatyczny     ");
    tk_menu_add(22, 26, "   3. Rozwiązanie końcowe   "_mz);
    tk_menu_add(23, 26, "   4. Rezygnacja            ");
    // The menu starts on the current mode.
    const int choice = tk_menu_run(g_solve_mode);
    pl_restore_rect(TOP, 0, BOTTOM, PL_COLS - 1, saved);
    // Giving up leaves the mode as it was; the shell sets it back to 1
    // before the next solve anyway.
    if (choice < TS_MODE_CONVERSATIONAL || choice > TS_MODE_FINAL) {
        pl_set_attr(attr(PAL_NORMAL));
        return 0;
    }
    g_solve_mode = static_cast<int16_t>(choice);
    // The "(A)" mark goes at column 77, the spot ts_header uses; any other mode blanks it in the
    // header colour.
    if (choice == TS_MODE_AUTOMATIC) {
        pl_set_attr(attr(PAL_FRAME));
        tk_print_at(0, 77, "(A)");
        g_help_context = TK_HELP_AUTOMATIC;
    } else {
        pl_set_attr(attr(PAL_HEADER));
        tk_print_at(0, 77, "   ");
    }
    pl_set_attr(attr(PAL_NORMAL));
    return 1;
}

void ts_answer_box(int top, int left, int right) {
    ts_clear_from(top, 0);
    // The box always reaches row 24, whatever its top.
    pl_fill(top, left, 24, right, ' ', attr(PAL_FRAME));
    pl_frame(top, left, 24, right, PL_FRAME_SINGLE, attr(PAL_FRAME));
    pl_set_attr(attr(PAL_FRAME));
}

int ts_two_answers(int row, int col, const char *first, const char *second) {
    int choice = 0;
    // A 0 from the menu shows the pair again, so the question cannot be left without an answer.
    while (choice == 0) {
        g_help_context = TK_HELP_QUESTION;
        tk_menu_add(row, col, first);
        // The second answer starts right after the first; " Tak " at column 61 puts " Nie " at 66.
        tk_menu_add(row, col + static_cast<int>(std::strlen(first)), second);
        choice = tk_menu_run(1);
    }
    return choice;
}

int ts_ask_final_only() {
    ts_answer_box(21, 6, 73);
    tk_print_at(22, 9, "Zadania nie można rozwiązać w trybie konwersacyjnym."_mz);
    tk_print_at(23, 9, "   Czy chcesz przejść do rozwiązania końcowego ?    "_mz);
    const int choice = ts_two_answers(23, 61, " Tak ", " Nie ");
    g_help_context = TK_HELP_NONE;
    ts_clear_from(21, 0);
    // Only the first answer gives 1.
    return choice == 1 ? 1 : 0;
}
