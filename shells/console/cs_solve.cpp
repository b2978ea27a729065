/*
 * Holds the dialogues shown while a task is solved: the mode menu, which sets g_auto_mode and
 * g_final_mode for conversational, automatic or final solving; the offer to switch to final
 * solving; and yes/no questions whose answers are scored against the expected one.
 * cs_solve_mode_menu saves the whole screen and restores it as soon as its menu ends. With
 * g_final_only set, that menu offers only the final solution or cancelling, and leaves the mode
 * flags as they were. Scoring clears rows 22 onward and, on a wrong answer, beeps and shows a
 * message for CS_LONG_WAIT. cs_trace_final_header writes the final-results heading to each open
 * trace stream.
 */
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "consolekit.h"
#include "consoleshell.h"
#include "platform.h"

namespace {

constexpr int MENU_COL = 26;
constexpr double FINAL_QUESTION_WAIT = 5;

// The item numbers as ck_menu_run returns them; 4 (cancel) and 0 (Esc) fall to the switch's
// default and give 0.
enum ModeItem : int { ITEM_CONVERSATIONAL = 1, ITEM_AUTOMATIC = 2, ITEM_FINAL = 3 };

struct SavedScreen {
    PlCell cells[PL_ROWS * PL_COLS];
    void save() { pl_save_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, cells); }
    void restore() const { pl_restore_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, cells); }
};

// Runs a menu with the screen and the help context put back afterwards.
int run_mode_menu(SavedScreen &screen, int start) {
    // The caller's help context is put back rather than cleared, since this menu can open inside
    // another dialogue.
    const int16_t help = g_help_context;
    g_help_context = CK_HELP_MODE_MENU;
    const int item = ck_menu_run(start, 0, 0);
    g_help_context = help;
    // The screen comes back before the choice acts, so the final choice's clear and waiting
    // message come after it.
    screen.restore();
    return item;
}

}  // namespace

int cs_solve_mode_menu() {
    // Static: the whole screen is too large for the stack of a dialogue
    // that may run deep inside a solve.
    static SavedScreen screen;
    screen.save();
    const unsigned char prompt = ck_colour(CK_PROMPT);

    if (g_final_only) {
        ck_draw_box(21, 24, 24, 55, 1, prompt, PL_FRAME_DOUBLE);
        ck_use_colour(CK_INFO);
        tk_print_centered(21, " Rozwiązywanie zadania. "_mz);
        ck_use_colour(CK_NORMAL);
        ck_menu_clear();
        ck_menu_add_item_desc(22, MENU_COL, "   1. Rozwiązanie końcowe   "_mz, nullptr);
        ck_menu_add_item_desc(23, MENU_COL, "   2. Rezygnacja            ", nullptr);
        // Only item 1 gives 1; cancelling or Esc gives 0.
        return run_mode_menu(screen, 1) == 1 ? 1 : 0;
    }

    ck_draw_box(19, 24, 24, 55, 1, prompt, PL_FRAME_DOUBLE);
    ck_use_colour(CK_INFO);
    tk_print_centered(19, " Rozwiązywanie zadania "_mz);
    ck_use_colour(CK_NORMAL);
    ck_menu_clear();
    ck_menu_add_item_desc(20, MENU_COL, "   1. Tryb konwersacyjny    ", nullptr);
    ck_menu_add_item_desc(21, MENU_COL, "   2. Tryb automatyczny     ", nullptr);
    ck_menu_add_item_desc(22, MENU_COL, "   3. Rozwiązania końcowe   "_mz, nullptr);
    ck_menu_add_item_desc(23, MENU_COL, "   4. Rezygnacja            ", nullptr);
    // The menu opens on the current mode, with final taking precedence: g_auto_mode 1 and
    // g_final_mode 0 open on item 2.
    const int start = g_final_mode ? ITEM_FINAL : g_auto_mode ? ITEM_AUTOMATIC : ITEM_CONVERSATIONAL;
    switch (run_mode_menu(screen, start)) {
    case ITEM_FINAL:
        g_final_mode = 1;
        g_auto_mode = 0;
        ck_use_colour(CK_NORMAL);
        ck_clear_from(0, 0);
        tk_print_centered(15, "Proszę czekać"_mz);
        return 1;
    case ITEM_AUTOMATIC:
        g_final_mode = 0;
        g_auto_mode = 1;
        cs_show_auto_marker(1);
        return 1;
    case ITEM_CONVERSATIONAL:
        g_final_mode = 0;
        g_auto_mode = 0;
        cs_show_auto_marker(0);
        return 1;
    default: return 0;
    }
}

int cs_ask_final_instead() {
    const unsigned char box = ck_colour(CK_BOX);
    ck_draw_box(21, 10, 24, 69, 1, box, PL_FRAME_DOUBLE);
    ck_use_colour(CK_BOX);
    tk_print_at(22, 12, "Zadania nie można rozwiązać w trybie konwersacyjnym"_mz);
    ck_use_colour(CK_NORMAL);
    g_help_context = CK_HELP_QUESTION;
    // The expected answer is Tak; with shown 0 the user chooses, and only Tak gives 1.
    const int answer =
        cs_ask_yes_no_scored(23, 12, "Czy chcesz przejść do rozwiązania końcowego ?"_mz, 1, 0, 0, FINAL_QUESTION_WAIT);
    g_help_context = CK_HELP_NONE;
    return answer == 1 ? 1 : 0;
}

void cs_mark_solved() { g_task_solved = 1; }

void cs_tell_wrong(const char *text) {
    ck_beep();
    ck_message(23, text, 0);
    ck_wait_timed(CS_LONG_WAIT);
}

int cs_score_answer(int right) {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(22, 0);
    if (!right) {
        cs_tell_wrong("Twoja odpowiedź nie jest poprawna"_mz);
        ck_use_colour(CK_NORMAL);
        ck_clear_from(22, 0);
    }
    // Returns right unchanged, so callers can score and branch in one call.
    return right;
}

int cs_check_yes_no_answer(int said_yes, int truth) {
    const bool yes = truth > 0;
    // The result follows the truth, not the user's answer: said_yes 1 with truth 0 is scored wrong
    // and returns 0, so the caller goes on with the right value.
    cs_score_answer((said_yes != 0) == yes ? 1 : 0);
    return yes ? 1 : 0;
}

void cs_message_wait(const char *text, double seconds) {
    // Rows 22..24 are kept on the stack and put back, so the message leaves nothing behind.
    PlCell rows[3 * PL_COLS];
    pl_save_rect(22, 0, 24, PL_COLS - 1, rows);
    ck_message(23, text, 0);
    ck_wait_timed(seconds);
    pl_restore_rect(22, 0, 24, PL_COLS - 1, rows);
}

int cs_ask_yes_no_scored(int row, int column, const char *text, int expect_yes, int shown, int framed,
                         double seconds) {
    if (!text) text = "";
    const int length = static_cast<int>(std::strlen(text));
    if (framed == 1 && row >= 1 && row <= 23) {
        // The 14 extra columns hold the margins and the Tak and Nie answers. For text of length
        // 40: width 54, box columns 13..66, text at 15, Tak at 57 and Nie at 62.
        const int width = length + 14;
        if (width <= PL_COLS) {
            column = 40 - width / 2;
            // The box reaches two rows above and below the text on rows 2..22, and one row on rows
            // 1 and 23, so row 1 boxes rows 0..2 and stays on screen.
            const int depth = row >= 2 && row <= 22 ? 2 : 1;
            ck_draw_box(row - depth, column, row + depth, column + width - 1, 1, ck_colour(CK_BOX), PL_FRAME_SINGLE);
            column += 2;
        }
    }
    ck_use_colour(CK_BOX);
    tk_print_at(row, column, text);
    ck_use_colour(CK_NORMAL);

    // Tak starts two columns after the text and Nie five columns after Tak.
    const int yes_col = column + length + 2;
    const int no_col = column + length + 7;
    // With shown 1 (the expected answer) or 2 (the other), the answer is only displayed for the
    // wait; the result is shown, or 0 if Esc ends the wait.
    if (shown == 1 || shown == 2) {
        // The answer the program gives: "Tak" when it is the expected one
        // and the expected answer is "Tak", or when it is the other one
        // and the expected answer is "Nie".
        const bool yes_shown = (shown == 1) == (expect_yes != 0);
        const unsigned char prompt = ck_colour(CK_PROMPT), active = ck_colour(CK_PROMPT_ACTIVE);
        ck_print_at(yes_col, row, yes_shown ? active : prompt, 3, "%s", "Tak");
        ck_print_at(no_col, row, yes_shown ? prompt : active, 3, "%s", "Nie");
        ck_use_colour(CK_NORMAL);
        return ck_wait_timed(seconds) == tk_key::ESC ? 0 : shown;
    }

    ck_menu_clear();
    ck_menu_add_item_desc(row, yes_col, "Tak", nullptr);
    ck_menu_add_item_desc(row, no_col, "Nie", nullptr);
    constexpr int YES = 1, NO = 2;
    // The cursor starts on the expected answer. The result is 0 for Esc, 1 for the expected answer
    // and 2 for the other: with expect_yes 0, choosing Tak (1) gives 2.
    const int answer = ck_menu_run(expect_yes ? YES : NO, 0, 0);
    if (answer == 0) return 0;
    const bool expected = expect_yes ? answer == YES : answer == NO;
    return expected ? 1 : 2;
}

void cs_trace_final_header() {
    // A null stream, meaning a trace that is not open, is skipped.
    for (FILE *stream : {g_full_stream, g_short_stream})
        if (stream) std::fprintf(stream, "\n\n%s\n\n", "WYNIKI KOŃCOWE"_mz);
}

void cs_after_solve() {}
