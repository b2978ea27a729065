/*
 * Writes the game solver's text reports to a stdio stream: the task as entered, the payoff table
 * with row minima and column maxima, dominance steps, stage messages, each player's linear
 * programme, and the final result box. All writing goes through out, which does nothing when the
 * stream is null, so the reports never check their stream themselves. The reports read the shared
 * solver state: gm_task, gm_work, gm_row_ids and gm_col_ids, the minima and maxima, the removal
 * lists and gm_lp. Strategy indices run from 1. Stage and programme reports always go to
 * g_full_stream.
 */
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>

#include "consolekit.h"
#include "consoleshell.h"
#include "gm.h"
#include "platform.h"

namespace {

// Declared with the printf format attribute so the compiler checks each call's arguments against
// its format string.
void out(FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
void out(FILE *f, const char *format, ...) {
    // A null stream turns every report into a no-op, which is why callers can pass g_full_stream
    // without testing it first.
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
}

// cs_format_number leaves its text in g_text_buffer; copying it into a string keeps it valid after
// later numbers are formatted.
std::string number(double x, int width, int decimals) {
    cs_format_number(x, width, decimals, 0);
    return g_text_buffer;
}

// Repeats a whole piece, so a multi-byte box glyph still counts as one screen column per copy; n
// of zero or less gives an empty string.
std::string repeat(const char *piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// A payoff as the student gave it: every decimal it has, at least two.
std::string payoff_text(double x) { return cs_typed_text(x, 2); }

// A line of the final box: the text, then blanks up to its closing bar.
constexpr int BOX_WIDTH = 72;
void box_line(FILE *f, const std::string &text) {
    // pad counts the bytes of text and is clamped at zero, so an over-long line pushes the bar
    // right instead of passing a negative width. Example: 20 bytes of text get 51 blanks, putting
    // the bar 72nd.
    const int pad = BOX_WIDTH - 1 - static_cast<int>(text.size());
    out(f, "%s%*s%s\n", text.c_str(), pad > 0 ? pad : 0, "", "│"_mz);
}

// Each payoff cell is a blank, a 9-wide number and a bar, 11 columns in all. The cells therefore
// span 11*cols-1 columns before the last bar, and the Min column is 10 wide.
void report_table(FILE *f) {
    const int cols = gm_work.cols;
    const char *h = "─"_mz;
    out(f, "\n%s%s%s%s%s\n", "┌────────────────┬"_mz, repeat(h, 11 * cols - 1).c_str(), "┬"_mz, repeat(h, 10).c_str(),
        "┐"_mz);
    const int inner = 11 * cols - 1;
    // Centres the 8-character player label over the cells. With 3 columns inner is 32, so 12
    // blanks go before it and 12 after.
    const int before = (inner - 8) / 2;
    out(f, "%s%*s%s%*s%s%10s%s\n", "│                │"_mz, before, "", "Gracz II", inner - 8 - before, "", "│"_mz, "",
        "│"_mz);
    out(f, "%s%s%s%s\n", "│   Strategie    ├"_mz, repeat("──────────┬"_mz, cols - 1).c_str(), "──────────┤"_mz,
        "  Min     │"_mz);
    out(f, "%s", "│                │"_mz);
    // Headings and row labels print gm_col_ids[j] and gm_row_ids[i], not the working indices j and
    // i.
    for (int j = 1; j <= cols; ++j) out(f, "%6d    %s", gm_col_ids[j], "│"_mz);
    out(f, "%10s%s\n", "", "│"_mz);
    out(f, "%s%s%s\n", "├───────────┬────┼"_mz, repeat("──────────┼"_mz, cols).c_str(), "──────────┤"_mz);
    for (int i = 1; i <= gm_work.rows; ++i) {
        // A separator goes only between rows; the first row sits right under the heading rule.
        if (i > 1)
            out(f, "%s%s%s\n", "│           ├────┼"_mz, repeat("──────────┼"_mz, cols).c_str(), "──────────┤"_mz);
        // Only the first row carries the player label; the other rows keep its width in blanks.
        out(f, "%s%s%s %2d %s", "│"_mz, i == 1 ? "  Gracz I  " : "           ", "│"_mz, gm_row_ids[i], "│"_mz);
        for (int j = 1; j <= cols; ++j) out(f, " %s%s", number(gm_work.payoff[i][j], 9, 2).c_str(), "│"_mz);
        out(f, " %s%s\n", number(gm_row_min[i], 9, 2).c_str(), "│"_mz);
    }
    // The Min column closes on this rule, so the Max line below has cells only under the payoff
    // columns.
    out(f, "%s%s%s\n", "├───────────┴────┼"_mz, repeat("──────────┼"_mz, cols).c_str(), "──────────┘"_mz);
    out(f, "%s", "│      Max       │"_mz);
    for (int j = 1; j <= cols; ++j) out(f, " %s%s", number(gm_col_max[j], 9, 2).c_str(), "│"_mz);
    out(f, "\n%s%s%s\n", "└────────────────┴"_mz, repeat("──────────┴"_mz, cols - 1).c_str(), "──────────┘"_mz);
}

void report_minmax(FILE *f) {
    out(f, "\n     Gracz I                        Gracz II\n");
    out(f, "Strategia         Min          Strategia         Max\n");
    // Player I's minima and player II's maxima share lines, max(rows, cols) of them.
    const int lines = gm_work.rows > gm_work.cols ? gm_work.rows : gm_work.cols;
    for (int k = 1; k <= lines; ++k) {
        if (k <= gm_work.rows) out(f, "    %2d      %s", gm_row_ids[k], number(gm_row_min[k], 9, 2).c_str());
        else out(f, "%21s", "");
        if (k <= gm_work.cols) out(f, "%10s    %2d      %s", "", gm_col_ids[k], number(gm_col_max[k], 9, 2).c_str());
        out(f, "\n");
    }
}

// Terms of a programme's row on one report line.
constexpr int TERMS_A_LINE = 4;

// Prints coefficients 1..n as value*variable(j) and starts a new line before terms 5, 9 and so on.
// With n = 6, terms 1 to 4 share a line and 5 and 6 go on the next. No newline follows the last
// term.
void lp_terms(FILE *f, const double *coefficients, int n, char variable) {
    for (int j = 1; j <= n; ++j) {
        if (j > 1 && (j - 1) % TERMS_A_LINE == 0) out(f, "\n");
        out(f, "%s*%c(%2d) ", number(coefficients[j], 9, 2).c_str(), variable, j);
    }
}

}  // namespace

// Joins the ids as 2-wide numbers split by commas, so {3, 12} gives " 3,12". With count 0 it gives
// "nie ma" and ids is not read.
std::string gm_removed_text(const int16_t *ids, int count) {
    if (count == 0) return "nie ma";
    std::string s;
    char item[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(item, sizeof item, "%s%2d", i ? "," : "", ids[i]);
        s += item;
    }
    return s;
}

// Reads the current local time and passes it, with the full flag, to cs_report_heading.
void gm_report_header(FILE *f, int full) {
    std::tm now{};
    pl_local_time(&now);
    cs_report_heading(f, now, full);
}

// GM_DATA_INPUT writes the task as entered, from gm_task. Any other kind writes the result box
// from gm_work's ids, the removal lists and the game value. A saddle_row above zero means a saddle
// point exists; its working indices are printed through gm_row_ids and gm_col_ids.
void gm_report_data(FILE *f, int kind, int saddle_row, int saddle_col) {
    if (!f) return;
    if (kind == GM_DATA_INPUT) {
        out(f, "%s\n\n", "DANE WEJŚCIOWE"_mz);
        out(f, "Liczba strategii dla gracza I:  %2d\n", gm_task.rows);
        out(f, "Liczba strategii dla gracza II: %2d\n", gm_task.cols);
        out(f, "\n%s\n%s\n", "Macierz wypłat"_mz, "Wiersz");
        for (int i = 1; i <= gm_task.rows; ++i) {
            out(f, "%2d. ", i);
            for (int j = 1; j <= gm_task.cols; ++j) {
                out(f, "w(%2d,%2d)=%s", i, j, payoff_text(gm_task.payoff[i][j]).c_str());
                // Three payoffs fit on a line. A continuation is indented 4 blanks so it sits
                // under the first entry after the "nn. " prefix.
                if (j == gm_task.cols) out(f, "\n");
                else if (j % 3 == 0) out(f, "\n    ");
                else out(f, "     ");
            }
        }
        // Only the full log goes on to list the computation, so only that stream gets this
        // heading.
        if (f == g_full_stream) out(f, "\n%s\n\n", "PRZEBIEG OBLICZEŃ"_mz);
        return;
    }

    const std::string rule = repeat("─"_mz, BOX_WIDTH - 2);
    out(f, "%s%s%s\n", "┌"_mz, rule.c_str(), "┐"_mz);
    out(f, "%s\n", "│  Strategie zdominowane dla gracza I:                                 │"_mz);
    box_line(f, std::string("│    "_mz) + gm_removed_text(gm_removed_rows, gm_removed_row_count));
    out(f, "%s\n", "│  Strategie zdominowane dla gracza II:                                │"_mz);
    box_line(f, std::string("│    "_mz) + gm_removed_text(gm_removed_cols, gm_removed_col_count));
    out(f, "%s\n", "│  Punkt siodłowy:                                                     │"_mz);
    // Without a saddle point the box grows a table of both players' strategy probabilities. It has
    // max(rows, cols) lines, with blanks where the shorter side has ended.
    if (saddle_row > 0) {
        char text[80];
        std::snprintf(text, sizeof text, "Gracz I - strategia %2d    Gracz II - strategia %2d", gm_row_ids[saddle_row],
                      gm_col_ids[saddle_col]);
        box_line(f, std::string("│    "_mz) + text);
    } else {
        box_line(f, std::string("│    "_mz) + "nie ma");
        out(f, "%s%s%s\n", "├"_mz, rule.c_str(), "┤"_mz);
        out(f, "%s\n", "│             Gracz I                            Gracz II              │"_mz);
        out(f, "%s\n", "│                                                                      │"_mz);
        out(f, "%s\n", "│   Strategia  Prawdopodobieństwo      Strategia  Prawdopodobieństwo   │"_mz);
        out(f, "%s\n", "│   ─────────  ──────────────────      ─────────  ──────────────────   │"_mz);
        const int lines = gm_work.rows > gm_work.cols ? gm_work.rows : gm_work.cols;
        for (int k = 1; k <= lines; ++k) {
            out(f, "%s      ", "│"_mz);
            if (k <= gm_work.rows) out(f, "%2d%s", gm_row_ids[k], gm_format_strategy(GM_PLAYER_I, k, 18, 6));
            else out(f, "%20s", "");
            out(f, "%15s", "");
            if (k <= gm_work.cols) out(f, "%2d%s", gm_col_ids[k], gm_format_strategy(GM_PLAYER_II, k, 18, 6));
            else out(f, "%20s", "");
            out(f, "         %s\n", "│"_mz);
        }
    }
    out(f, "%s%s%s\n", "├"_mz, rule.c_str(), "┤"_mz);
    out(f, "%s%s%25s\n", "│  Wartość gry = "_mz, gm_format_game_value(30, 9), "│"_mz);
    out(f, "%s%s%s\n", "└"_mz, rule.c_str(), "┘"_mz);
}

// a and b are read only for GM_STAGE_SADDLE_FOUND; unknown kinds write nothing.
void gm_report_stage(int kind, int a, int b) {
    FILE *f = g_full_stream;
    switch (kind) {
    case GM_STAGE_DOMINANCE: out(f, "\n%s\n", "Poszukiwanie strategii zdominowanych"); break;
    case GM_STAGE_NO_DOMINANCE: out(f, "\n%s\n", "Nie ma strategii zdominowanych"); break;
    case GM_STAGE_SADDLE: out(f, "\n%s\n", "Wyznaczenie punktu siodłowego"_mz); break;
    case GM_STAGE_NO_SADDLE: out(f, "\n%s\n", "Nie istnieje punkt siodłowy"_mz); break;
    case GM_STAGE_SADDLE_FOUND:
        out(f, "\n%s\n", "Istnieje punkt siodłowy:"_mz);
        out(f, "  Gracz I  - strategia %2d\n", a);
        out(f, "  Gracz II - strategia %2d\n", b);
        break;
    default: break;
    }
}

// player, a and b are read only for GM_REPORT_STEP, where a is the dominated strategy and b the
// dominating one.
void gm_report_matrix(FILE *f, int kind, int player, int a, int b) {
    switch (kind) {
    case GM_REPORT_TABLE: report_table(f); break;
    case GM_REPORT_MINMAX: report_minmax(f); break;
    case GM_REPORT_STEP:
        out(f, "\n%s\n", player == GM_PLAYER_I ? "Gracz I" : "Gracz II");
        out(f, "  Strategia zdominowana: %2d\n", a);
        out(f, "%s%2d\n", "  Strategia dominująca: "_mz, b);
        break;
    default: break;
    }
}

// Writes a player's programme to the full log: first the objective from gm_lp_user_cost, then each
// of gm_lp.in.rows constraints from gm_tableau_c. Column 0 of each constraint row holds its
// right-hand side.
void gm_report_lp(int player) {
    FILE *f = g_full_stream;
    if (!f) return;
    const int m = gm_lp.in.rows, n = gm_lp.in.cols;
    const char variable = player == GM_PLAYER_I ? 'x' : 'y';
    if (player == GM_PLAYER_I) out(f, "\n%s\n", "Konstrukcja zadań programowania liniowego"_mz);
    out(f, "\n%s\n\n", player == GM_PLAYER_I ? "Zadanie PL dla Gracza I" : "Zadanie PL dla Gracza II");
    lp_terms(f, gm_lp_user_cost, n, variable);
    out(f, "%smin\n\n", "──────> "_mz);
    for (int i = 1; i <= m; ++i) {
        lp_terms(f, gm_tableau_c[i], n, variable);
        // The relation is the first character of the row's typed text. The unsigned cast passes
        // characters above 127 as non-negative values.
        const std::string relation = cs_relation_text(static_cast<unsigned char>(gm_lp_user_rel[i][0]));
        out(f, "%s %s\n", relation.c_str(), number(gm_tableau_c[i][0], 9, 2).c_str());
    }
}
