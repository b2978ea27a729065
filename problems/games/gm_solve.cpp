#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "consolekit.h"
#include "consoleshell.h"
#include "gm.h"
#include "platform.h"

namespace {

constexpr int CONVERSATIONAL_LIMIT = 5;  // strategies of either player
constexpr double WAIT = 300;
constexpr int MESSAGE_ROW = 23, ERROR_ROW = 18;
// The right choice of the automatic mode: the reverse colour, intensified.
constexpr unsigned char INTENSITY = 0x08;

const char *const DOMINANCE_TITLE = "  Poszukiwanie strategii zdominowanych  ";
const char *const SADDLE_TITLE = "  Wyznaczanie punktu siodłowego  "_mz;
const char *const LP_TITLE = "  Konstrukcja zadań programowania liniowego  "_mz;
const char *const RESULT_TITLE = "  Rozwiązanie optymalne  "_mz;

bool conversational() { return !g_auto_mode && !g_final_mode; }

void clear_bottom() {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(22, 0);
}

// Esc in a step: the mode menu. false when the student gives the solve up.
bool mode_menu() { return cs_solve_mode_menu() == 1; }

// The automatic mode's pause after a step; false when Esc ended it.
bool automatic_pause() {
    g_help_context = CK_HELP_AUTOMATIC_STEP;
    const int key = ck_wait_timed(WAIT);
    g_help_context = CK_HELP_NONE;
    return key != tk_key::ESC;
}

// A yes/no step; false when the solve was given up.
bool question(const char *text, bool truth) {
    for (;;) {
        if (g_final_mode) return true;
        clear_bottom();
        cs_show_auto_marker(g_auto_mode);
        const int shown = conversational() ? 0 : truth ? 1 : 2;
        g_help_context = shown ? CK_HELP_AUTOMATIC_STEP : CK_HELP_CONVERSATIONAL_QUESTION;
        const int answer = cs_ask_yes_no_scored(MESSAGE_ROW, 0, text, 1, shown, 1, WAIT);
        g_help_context = CK_HELP_NONE;
        if (answer == 0) {
            if (!mode_menu()) return false;
            continue;
        }
        if (!shown) cs_check_yes_no_answer(answer == 1, truth ? 1 : 0);
        return true;
    }
}

// One candidate of a choice step: where it stands, its text and whether
// choosing it is right.
struct Candidate {
    int row, col;
    char text[16];
    bool right;
};
// Every cell: the final mode passes through the choices of any game.
constexpr int MAX_CANDIDATES = GM_MAX_STRATEGIES * GM_MAX_STRATEGIES;

// A choice among candidates at their places on the screen, drawn by
// `redraw`; cells (grid_cols > 0) are linked as the grid they form. The
// chosen candidate (0-based) in *chosen; false when the solve was given up.
bool choose(const Candidate *c, int n, int grid_cols, int help, const char *message, void (*redraw)(), int *chosen) {
    int right = 0;
    while (right < n && !c[right].right) ++right;
    for (;;) {
        if (g_final_mode) {
            *chosen = right;
            return true;
        }
        redraw();
        ck_message(MESSAGE_ROW, message, 0);
        if (g_auto_mode) {
            const unsigned char shown = static_cast<unsigned char>(ck_colour(CK_REVERSE) | INTENSITY);
            ck_print_at(c[right].col, c[right].row, shown, static_cast<int>(std::strlen(c[right].text)), "%s",
                        c[right].text);
            if (!automatic_pause()) {
                if (!mode_menu()) return false;
                continue;
            }
            *chosen = right;
            return true;
        }
        ck_menu_clear();
        for (int k = 0; k < n; ++k) ck_menu_add_item_desc(c[k].row, c[k].col, c[k].text, nullptr);
        if (grid_cols > 0) {
            for (int k = 0; k < n; ++k) {
                const int item = k + 1, col = k % grid_cols;
                if (col > 0) ck_menu_link_item(item, item - 1, CK_LINK_LEFT);
                if (col < grid_cols - 1 && item < n) ck_menu_link_item(item, item + 1, CK_LINK_RIGHT);
                if (k >= grid_cols) ck_menu_link_item(item, item - grid_cols, CK_LINK_UP);
                if (k + grid_cols < n) ck_menu_link_item(item, item + grid_cols, CK_LINK_DOWN);
            }
        }
        g_help_context = static_cast<int16_t>(help);
        const int item = ck_menu_run(1, 0, 0);
        g_help_context = CK_HELP_NONE;
        if (item == 0) {
            if (!mode_menu()) return false;
            continue;
        }
        if (cs_score_answer(c[item - 1].right ? 1 : 0)) {
            *chosen = item - 1;
            return true;
        }
    }
}

void dominance_screen() { gm_show_matrix(1, GM_NO_MARGINS, DOMINANCE_TITLE); }

// The strategies of a player as candidates on the matrix screen.
int strategy_candidates(int player, Candidate *c, bool (*right)(int)) {
    const GmMatrixPlace p = gm_matrix_place(1, GM_NO_MARGINS);
    const int n = player == GM_PLAYER_I ? gm_work.rows : gm_work.cols;
    for (int k = 1; k <= n; ++k) {
        Candidate &x = c[k - 1];
        const int id = player == GM_PLAYER_I ? gm_row_ids[k] : gm_col_ids[k];
        std::snprintf(x.text, sizeof x.text, " %c ", '0' + id);
        x.row = player == GM_PLAYER_I ? p.row_line(k) : p.heading_line();
        x.col = player == GM_PLAYER_I ? p.left + 13 : p.cell_col(k) + 3;
        x.right = right(k);
    }
    return n;
}

int chosen_dominated = 0;
bool row_marked(int k) { return gm_row_dominated[k] != 0; }
bool col_marked(int k) { return gm_col_dominated[k] != 0; }
bool row_dominates(int k) { return gm_row_is_dominated(chosen_dominated, k) != 0; }
bool col_dominates(int k) { return gm_col_is_dominated(chosen_dominated, k) != 0; }

// One player's pass of removals; *removed tells whether it removed any.
// false when the solve was given up.
bool dominance_pass(int player, bool *removed) {
    const bool first = player == GM_PLAYER_I;
    *removed = false;
    for (;;) {
        const bool found = (first ? gm_find_dominated_rows() : gm_find_dominated_cols()) != 0;
        if (!g_final_mode) dominance_screen();
        if (!question(first ? "Czy istnieje strategia zdominowana dla Gracza I ?"
                            : "Czy istnieje strategia zdominowana dla Gracza II ?",
                      found))
            return false;
        if (!found) return true;

        Candidate c[GM_MAX_STRATEGIES];
        int n = strategy_candidates(player, c, first ? row_marked : col_marked);
        int k = 0;
        if (!choose(c, n, 0, CK_HELP_GM_STRATEGY,
                    first ? "Wybierz strategię zdominowaną Gracza I"_mz : "Wybierz strategię zdominowaną Gracza II"_mz,
                    dominance_screen, &k))
            return false;
        chosen_dominated = k + 1;
        n = strategy_candidates(player, c, first ? row_dominates : col_dominates);
        int d = 0;
        if (!choose(c, n, 0, CK_HELP_GM_STRATEGY,
                    first ? "Wybierz strategię dominującą Gracza I"_mz : "Wybierz strategię dominującą Gracza II"_mz,
                    dominance_screen, &d))
            return false;

        const int16_t *ids = first ? gm_row_ids : gm_col_ids;
        gm_report_matrix(g_full_stream, GM_REPORT_STEP, player, ids[chosen_dominated], ids[d + 1]);
        if (first) gm_remove_row(chosen_dominated);
        else gm_remove_col(chosen_dominated);
        *removed = true;
    }
}

bool dominance_stage() {
    bool removed_i = false, removed_ii = false;
    if (!dominance_pass(GM_PLAYER_I, &removed_i) || !dominance_pass(GM_PLAYER_II, &removed_ii)) return false;
    bool any = removed_i || removed_ii;
    while (removed_ii) {
        if (!dominance_pass(GM_PLAYER_I, &removed_i)) return false;
        any = any || removed_i;
        if (!removed_i) break;
        if (!dominance_pass(GM_PLAYER_II, &removed_ii)) return false;
        any = any || removed_ii;
    }
    if (!any) gm_report_stage(GM_STAGE_NO_DOMINANCE, 0, 0);
    gm_report_stage(GM_STAGE_SADDLE, 0, 0);
    return true;
}

void saddle_screen() {
    gm_show_matrix(1, GM_MINMAX_MARGINS, SADDLE_TITLE);
}

// The student's minima and maxima; false when the solve was given up.
bool minmax_step() {
    for (;;) {
        if (g_final_mode) return true;
        saddle_screen();
        clear_bottom();
        ck_message(MESSAGE_ROW, "Podaj wartości minimalne/maksymalne dla strategii"_mz, 0);
        if (g_auto_mode) {
            gm_fill_minmax_answer();
            gm_minmax_form(1);
            if (!automatic_pause()) {
                if (!mode_menu()) return false;
                continue;
            }
            return true;
        }
        if (!gm_minmax_form(0)) {
            if (!mode_menu()) return false;
            continue;
        }
        if (gm_check_minmax()) {
            cs_score_answer(1);
            return true;
        }
        gm_minmax_wrong(0);
        cs_score_answer(0);
    }
}

// The saddle stage; *solved when the game has a saddle point, false when
// the solve was given up.
bool saddle_stage(int *saddle_row, int *saddle_col, bool *solved) {
    int r = 0, c = 0;
    const int saddle = gm_find_saddle_point(&r, &c);
    gm_report_matrix(g_full_stream, GM_REPORT_TABLE, 0, 0, 0);
    gm_report_matrix(g_full_stream, GM_REPORT_MINMAX, 0, 0, 0);
    if (saddle) gm_report_stage(GM_STAGE_SADDLE_FOUND, gm_row_ids[r], gm_col_ids[c]);
    else gm_report_stage(GM_STAGE_NO_SADDLE, 0, 0);

    if (!minmax_step()) return false;
    // One spelling whatever the answer: the question must not give it away.
    if (!question("Czy istnieje punkt siodłowy ?"_mz, saddle != 0)) return false;
    *solved = saddle != 0;
    if (!saddle) return true;

    const GmMatrixPlace p = gm_matrix_place(1, GM_MINMAX_MARGINS);
    static Candidate cells[MAX_CANDIDATES];
    int n = 0;
    for (int i = 1; i <= gm_work.rows; ++i) {
        for (int j = 1; j <= gm_work.cols; ++j) {
            Candidate &x = cells[n++];
            cs_format_number(gm_work.payoff[i][j], 9, 2, 0);
            std::snprintf(x.text, sizeof x.text, "%.9s", g_text_buffer);
            x.row = p.row_line(i);
            x.col = p.cell_col(j);
            x.right = i == r && j == c;
        }
    }
    gm_fill_minmax_answer();
    int chosen = 0;
    if (!choose(cells, n, gm_work.cols, CK_HELP_GM_CELL, "Wskaż punkt siodłowy"_mz, saddle_screen, &chosen))
        return false;
    *saddle_row = r;
    *saddle_col = c;
    gm_strategy_i[r] = 1.0;
    gm_strategy_ii[c] = 1.0;
    gm_exact_strategy_i[r] = gm_exact_strategy_ii[c] = 1;
    gm_game_value = gm_work.payoff[r][c];
    gm_exact_game_value = sx_exact_decimal(gm_game_value);
    return true;
}

// A player's programme; false when the solve was given up.
bool lp_step(int player) {
    gm_lp_size(player);
    gm_lp_form_clear();
    for (;;) {
        if (g_final_mode) return true;
        gm_show_matrix(0, GM_NO_MARGINS, LP_TITLE);
        const int top = gm_matrix_place(0, GM_NO_MARGINS).bottom();
        clear_bottom();
        ck_message(MESSAGE_ROW,
                   player == GM_PLAYER_I ? "Sformułuj zadanie PL dla gracza I"_mz : "Sformułuj zadanie PL dla gracza II"_mz,
                   0);
        if (g_auto_mode) {
            gm_lp_fill_answer(player);
            gm_lp_frame(player, top);
            gm_lp_form(player, top, 1);
            if (!automatic_pause()) {
                if (!mode_menu()) return false;
                continue;
            }
            return true;
        }
        gm_lp_frame(player, top);
        if (!gm_lp_form(player, top, 0)) {
            if (!mode_menu()) return false;
            continue;
        }
        if (gm_lp_check(player)) {
            cs_score_answer(1);
            return true;
        }
        gm_lp_wrong(0);
        cs_score_answer(0);
    }
}

// The screen a failed solve ends on keeps the title bar: the final mode
// cleared the whole screen, the other modes show the programme's form. The
// matrix is shown again when it fits the screen.
void failure_screen() {
    if (g_final_only) prog_title_bar(CS_FN_SOLVE);
    else gm_show_matrix(0, GM_NO_MARGINS, LP_TITLE);
    clear_bottom();
}

void solver_failed() {
    failure_screen();
    ck_message(ERROR_ROW, "Błąd"_mz, 0);
    g_help_context = CK_HELP_RESULT;
    ck_wait_timed(WAIT);
    g_help_context = CK_HELP_NONE;
}

// Player I's programme bounds the value variable below by 0, so it has a
// feasible point exactly when the game's value is not negative: the only
// way that programme fails. The student is told why and what to do.
void negative_value() {
    static const char *const lines[] = {
        "Wartość tej gry jest ujemna."_mz,
        ""_mz,
        "W zadaniu PL gracza I wartość gry jest zmienną, która nie może"_mz,
        "być ujemna: to zadanie nie ma rozwiązania dopuszczalnego."_mz,
        ""_mz,
        "Dodaj tę samą stałą do wszystkich wypłat (np. tak, by każda"_mz,
        "była dodatnia) i rozwiąż zadanie ponownie: strategie optymalne"_mz,
        "się nie zmienią, a wartość gry wzrośnie o tę stałą."_mz,
    };
    constexpr int count = static_cast<int>(std::size(lines));
    constexpr int width = 68, left = (PL_COLS - width) / 2, bottom = 22, top = bottom - count - 1;
    failure_screen();
    const int colour = ck_colour(CK_BOX);
    ck_draw_box(top, left, bottom, left + width - 1, 1, colour, PL_FRAME_SINGLE);
    ck_use_colour(CK_BOX);
    tk_print_centered(top, " Błąd "_mz);
    for (int k = 0; k < count; ++k) tk_print_at(top + 1 + k, left + 3, lines[k]);
    ck_use_colour(CK_NORMAL);
    g_help_context = CK_HELP_GM_NEGATIVE_VALUE;
    ck_wait_timed(WAIT);
    g_help_context = CK_HELP_NONE;
}

// Both programmes; false when the solve was given up or failed.
bool lp_stage() {
    for (int player : {GM_PLAYER_I, GM_PLAYER_II}) {
        if (!lp_step(player)) return false;
        gm_lp_fill_answer(player);
        gm_report_lp(player);
        if (!(player == GM_PLAYER_I ? gm_solve_player_i() : gm_solve_player_ii())) {
            if (player == GM_PLAYER_I) negative_value();
            else solver_failed();
            return false;
        }
    }
    // Each programme's optimum is certified exactly; being each other's
    // duals, their values are one number.
    if (gm_exact_value_i != gm_exact_value_ii) {
        solver_failed();
        return false;
    }
    gm_game_value = gm_value_i;
    gm_exact_game_value = gm_exact_value_i;
    return true;
}

}  // namespace

int gm_payoffs_displayable() {
    for (int i = 1; i <= gm_task.rows; ++i)
        for (int j = 1; j <= gm_task.cols; ++j)
            if (!cs_number_fits(gm_task.payoff[i][j], 9, 2)) return 0;
    return 1;
}

void gm_solve() {
    g_auto_mode = g_final_mode = g_final_only = 0;
    gm_displayable = static_cast<int16_t>(gm_payoffs_displayable());
    gm_work = gm_task;
    for (int k = 0; k < GM_MATRIX; ++k) gm_row_ids[k] = gm_col_ids[k] = static_cast<int16_t>(k);
    std::fill(std::begin(gm_strategy_i), std::end(gm_strategy_i), 0.0);
    std::fill(std::begin(gm_strategy_ii), std::end(gm_strategy_ii), 0.0);
    for (mpq_class &p : gm_exact_strategy_i) p = 0;
    for (mpq_class &p : gm_exact_strategy_ii) p = 0;
    // A value left from an earlier game must never pass for this one's.
    gm_value_i = gm_value_ii = gm_game_value = 0.0;
    gm_exact_game_value = 0;
    gm_removed_row_count = gm_removed_col_count = 0;

    gm_report_header(g_full_stream, 1);
    gm_report_data(g_full_stream, GM_DATA_INPUT, 0, 0);
    gm_report_stage(GM_STAGE_DOMINANCE, 0, 0);
    gm_report_header(g_short_stream, 0);
    gm_report_data(g_short_stream, GM_DATA_INPUT, 0, 0);

    if (gm_task.rows > CONVERSATIONAL_LIMIT || gm_task.cols > CONVERSATIONAL_LIMIT || !gm_displayable) {
        g_final_only = 1;
        g_final_mode = 1;
        prog_title_bar(CS_FN_SOLVE);
        if (!cs_ask_final_instead()) return;
        prog_title_bar(CS_FN_SOLVE);
        ck_message(MESSAGE_ROW, "Proszę czekać na wyniki końcowe"_mz, 0);
    }

    int saddle_row = 0, saddle_col = 0;
    bool saddle = false;
    if (!dominance_stage() || !saddle_stage(&saddle_row, &saddle_col, &saddle)) {
        g_help_context = CK_HELP_NONE;
        return;
    }
    if (!saddle && !lp_stage()) {
        g_help_context = CK_HELP_NONE;
        return;
    }

    cs_trace_final_header();
    gm_report_data(g_full_stream, GM_DATA_RESULT, saddle_row, saddle_col);
    gm_report_data(g_short_stream, GM_DATA_RESULT, saddle_row, saddle_col);
    g_auto_mode = g_final_mode = 0;
    if (g_final_only) {
        g_help_context = CK_HELP_GM_RESULT_BOX;
        gm_show_result(saddle_row, saddle_col);
    } else {
        gm_show_matrix(1, GM_RESULT_MARGINS, nullptr);
        ck_use_colour(CK_INFO);
        tk_print_centered(2, RESULT_TITLE);
        ck_use_colour(CK_NORMAL);
        g_help_context = CK_HELP_RESULT;
        ck_wait_timed(WAIT);
    }
    g_help_context = CK_HELP_NONE;
    cs_mark_solved();
}
