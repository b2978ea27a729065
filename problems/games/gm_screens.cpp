/*
 * Draws the game's console screens and runs the forms the student fills in: the payoff matrix with
 * an optional margin column and row, the typed minima and maxima, the linear-programme grid, and
 * the solution box. GmMatrixPlace turns gm_work's size into screen lines and columns.
 * gm_show_matrix, gm_show_margins and gm_minmax_form all place their cells through it, so frame,
 * shown values and input fields line up. Forms are built with ck_form_clear and ck_form_add_field
 * calls. input_form then either draws a form or runs it under its own key map and help context,
 * restoring both afterwards.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "consolekit.h"
#include "consoleshell.h"
#include "gm.h"
#include "platform.h"

namespace {

// Screen row of the matrix's top border, one below TITLE_ROW.
constexpr int MATRIX_TOP = 3;
constexpr int LEFT_PART = 18;   // "│  Gracz I  │ nn " and the first cell's bar
constexpr int CELL = 10;        // a bar and a number of 9
constexpr int NUMBER = 9;
constexpr int TITLE_ROW = 2;
// Bounds for every number field on these forms.
constexpr double NUMBER_MIN = -99999.99, NUMBER_MAX = 999999.99;
constexpr double WAIT = 300;

std::string repeat(const char *piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

void line_at(int row, int col, const std::string &text) { tk_print_at(row, col, text.c_str()); }

// Returns the shared g_text_buffer itself, so each result must be used before the next number is
// formatted.
const char *number(double x, int width, int decimals) {
    cs_format_number(x, width, decimals, 0);
    return g_text_buffer;
}

// Draws the form, or runs it as a table under the help section: the input
// colour stands in for the get colour, so that values at rest look like
// the program's values, and '<' and '>' are typed as the relations when
// asked. 1, or 0 after Esc.
int input_form(int show_only, int help, bool relations) {
    const int16_t get = g_console_colours[CK_GET];
    g_console_colours[CK_GET] = g_console_colours[CK_INPUT];
    int result = 1;
    if (show_only) {
        ck_form_draw();
    } else {
        const int16_t saved_help = g_help_context;
        g_help_context = static_cast<int16_t>(help);
        // The key map is emptied both before and after the run, so the '<' and '>' mappings exist
        // only while this form runs.
        ck_key_map_remove(0);
        if (relations) {
            ck_key_map_add('<', GM_LESS_EQUAL);
            ck_key_map_add('>', GM_GREATER_EQUAL);
        }
        ck_form_run_grid();
        ck_key_map_remove(0);
        g_help_context = saved_help;
        // A grid ended by Esc is the only case that returns 0; drawing only always returns 1.
        result = g_last_key == tk_key::ESC ? 0 : 1;
    }
    // The get colour is put back whether or not the form was run.
    g_console_colours[CK_GET] = get;
    return result;
}

}  // namespace

int GmMatrixPlace::row_line(int i) const { return top + 3 + (spaced ? 2 : 1) * (i - 1); }
// Column j's leading bar: 18 columns of labels come first, then 10 columns per cell.
int GmMatrixPlace::cell_col(int j) const { return left + LEFT_PART + CELL * (j - 1); }
int GmMatrixPlace::heading_line() const { return top + 1; }
// The margin column comes right after the last payoff column.
int GmMatrixPlace::min_col() const { return cell_col(gm_work.cols + 1); }
// The Max line is two below the last row, leaving one line for its rule.
int GmMatrixPlace::max_line() const { return row_line(gm_work.rows) + 2; }
// With margins the bottom border sits below the Max line; otherwise it sits right under the last
// row.
int GmMatrixPlace::bottom() const { return margins ? max_line() + 1 : row_line(gm_work.rows) + 1; }

// Centres the frame across PL_COLS and clamps left at 0 when the matrix is wider than the screen.
// Margins add one cell of width.
GmMatrixPlace gm_matrix_place(int spaced, int margins) {
    const int width = LEFT_PART + CELL * gm_work.cols + (margins ? CELL : 0);
    return GmMatrixPlace{std::max(0, (PL_COLS - width) / 2), MATRIX_TOP, spaced, margins};
}

void gm_show_matrix(int spaced, int margins, const char *title) {
    prog_title_bar(CS_FN_SOLVE);
    if (title) {
        ck_use_colour(CK_INFO);
        tk_print_centered(TITLE_ROW, title);
    }
    const GmMatrixPlace p = gm_matrix_place(spaced, margins);
    const int cols = gm_work.cols, rows = gm_work.rows, x = p.left;
    const std::string cells_across = repeat("─"_mz, CELL * cols - 1);
    const std::string margin_top = margins ? std::string("┬"_mz) + repeat("─"_mz, NUMBER) : "";
    const std::string margin_mid = margins ? std::string("┼"_mz) + repeat("─"_mz, NUMBER) : "";
    const std::string inner = repeat("─────────┼"_mz, cols - 1) + repeat("─"_mz, NUMBER);

    ck_use_colour(CK_OPIS);
    line_at(p.top, x, std::string("┌────────────────┬"_mz) + cells_across + margin_top + "┐"_mz);
    // A single column is only 9 wide, so the label drops its padding blanks to fit. With 3 columns
    // the 10-wide label starts 9 columns into the 29-wide span.
    const int label = cols > 1 ? 10 : 8;
    tk_print_at(p.top, x + LEFT_PART + (CELL * cols - 1 - label) / 2, cols > 1 ? " Gracz II " : "Gracz II");

    std::string heading = "│   Strategie    │"_mz;
    char cell[16];
    for (int j = 1; j <= cols; ++j) {
        std::snprintf(cell, sizeof cell, "%5d    ", gm_col_ids[j]);
        heading += cell;
        heading += "│"_mz;
    }
    // GM_MINMAX_MARGINS heads the margin column with Min; any other nonzero kind gets a
    // probability heading.
    if (margins == GM_MINMAX_MARGINS) heading += std::string("   Min   ") + "│"_mz;
    else if (margins) heading += std::string("  Prawd. ") + "│"_mz;
    line_at(p.heading_line(), x, heading);
    line_at(p.top + 2, x, std::string("├───────────┬────┼"_mz) + inner + margin_mid + "┤"_mz);

    for (int i = 1; i <= rows; ++i) {
        const int r = p.row_line(i);
        // Rules between rows are drawn only when spaced; row_line has already left their lines
        // free.
        if (spaced && i > 1) line_at(r - 1, x, std::string("│           ├────┼"_mz) + inner + margin_mid + "┤"_mz);
        std::string text = std::string("│"_mz) + (i == 1 ? "  Gracz I  " : "           ") + "│"_mz;
        std::snprintf(cell, sizeof cell, "%2d  ", gm_row_ids[i]);
        text += cell;
        for (int j = 1; j <= cols; ++j) {
            text += "│"_mz;
            text += number(gm_work.payoff[i][j], NUMBER, 2);
        }
        text += "│"_mz;
        // The margin cells are left blank here and filled afterwards by gm_show_margins.
        if (margins) text += repeat(" ", NUMBER) + "│"_mz;
        line_at(r, x, text);
    }
    const int last = p.row_line(rows);
    if (margins) {
        // With margins the payoff part gets a rule and then a Max or probability line. The margin
        // column closes at the corner on this rule.
        line_at(last + 1, x, std::string("├───────────┴────┼"_mz) + inner + "┼─────────┘"_mz);
        std::string text = margins == GM_MINMAX_MARGINS ? "│      Max       "_mz : "│  Prawdopodob.  "_mz;
        for (int j = 1; j <= cols; ++j) text += std::string("│"_mz) + repeat(" ", NUMBER);
        text += "│"_mz;
        line_at(p.max_line(), x, text);
        line_at(p.bottom(), x, std::string("└────────────────┴"_mz) + repeat("─────────┴"_mz, cols - 1) +
                                   repeat("─"_mz, NUMBER) + "┘"_mz);
    } else {
        line_at(p.bottom(), x, std::string("└───────────┴────┴"_mz) + repeat("─────────┴"_mz, cols - 1) +
                                   repeat("─"_mz, NUMBER) + "┘"_mz);
    }
    ck_use_colour(CK_NORMAL);
    // Margin values are drawn last, over the blank cells, in the input colour.
    if (margins) gm_show_margins(margins);
}

// Fills the margin cells: the typed minima and maxima for GM_MINMAX_MARGINS, otherwise each
// strategy's probability. Places come from a spaced layout, the same one gm_minmax_form uses, so
// shown values fall on the form's fields.
void gm_show_margins(int kind) {
    const GmMatrixPlace p = gm_matrix_place(1, kind);
    const unsigned char input = ck_colour(CK_INPUT);
    for (int i = 1; i <= gm_work.rows; ++i) {
        if (kind == GM_MINMAX_MARGINS) ck_print_at(p.min_col(), p.row_line(i), input, NUMBER, "%9.2f", gm_typed_row_min[i]);
        else ck_print_at(p.min_col(), p.row_line(i), input, NUMBER, "%s", gm_format_strategy(GM_PLAYER_I, i, NUMBER, 6));
    }
    for (int j = 1; j <= gm_work.cols; ++j) {
        if (kind == GM_MINMAX_MARGINS) ck_print_at(p.cell_col(j), p.max_line(), input, NUMBER, "%9.2f", gm_typed_col_max[j]);
        else ck_print_at(p.cell_col(j), p.max_line(), input, NUMBER, "%s", gm_format_strategy(GM_PLAYER_II, j, NUMBER, 6));
    }
    // Only the result kind adds a box below the matrix with the game value. The box is the text's
    // length plus 4 wide (frame and one blank on each side) and is centred.
    if (kind == GM_RESULT_MARGINS) {
        char text[CK_PRINT_MAX + TK_TEXT_BUFFER_SIZE];  // the words and whatever the number takes
        std::snprintf(text, sizeof text, "%s%s", "Wartość gry = "_mz, gm_format_game_value(NUMBER, 2));
        const int width = static_cast<int>(std::strlen(text)) + 4;
        const int left = (PL_COLS - width) / 2, top = p.bottom() + 1;
        ck_draw_box(top, left, top + 2, left + width - 1, 1, ck_colour(CK_BOX), PL_FRAME_SINGLE);
        ck_use_colour(CK_BOX);
        tk_print_at(top + 1, left + 2, text);
    }
    ck_use_colour(CK_NORMAL);
}

// Fields are added in a fixed order, every row minimum and then every column maximum. They are
// bound directly to gm_typed_row_min and gm_typed_col_max, so typed values land in those arrays.
int gm_minmax_form(int show_only) {
    const GmMatrixPlace p = gm_matrix_place(1, GM_MINMAX_MARGINS);
    ck_form_clear();
    for (int i = 1; i <= gm_work.rows; ++i)
        ck_form_add_field(&gm_typed_row_min[i], 'd', p.row_line(i), p.min_col(), NUMBER, 2, NUMBER_MIN, NUMBER_MAX,
                          nullptr);
    for (int j = 1; j <= gm_work.cols; ++j)
        ck_form_add_field(&gm_typed_col_max[j], 'd', p.max_line(), p.cell_col(j), NUMBER, 2, NUMBER_MIN, NUMBER_MAX,
                          nullptr);
    return input_form(show_only, CK_HELP_STRATEGY_MIN_MAX, false);
}

// Returns ok unchanged, so it can wrap a check inside a condition; the message appears only when
// ok is 0.
int gm_minmax_wrong(int ok) {
    if (!ok) cs_message_wait("Podane wartości Min i Max dla strategii nie są poprawne"_mz, WAIT);
    return ok;
}

int gm_lp_wrong(int ok) {
    if (!ok) {
        ck_use_colour(CK_NORMAL);
        ck_clear_from(22, 0);
        cs_message_wait("Źle zdefiniowałeś problem PL"_mz, WAIT);
    }
    return ok;
}

namespace {

// Left column that centres an LP grid of n coefficient cells; with n = 3 it is 19.
int lp_left(int n) { return (68 - 10 * n) / 2; }

}  // namespace

// Draws the frame for m constraints and n variables. The objective row is at top + 2, a rule at
// top + 3, constraint rows from top + 4, and the bottom border at top + 4 + m. Bars follow each
// coefficient cell, and one more stands at right - 10; together they frame the 1-wide relation
// column and the 9-wide right-hand side. Returns the grid's left column.
int gm_lp_frame(int player, int top) {
    const int m = gm_lp.in.rows, n = gm_lp.in.cols;
    const int left = lp_left(n), right = left + 10 * n + 12;
    const int bottom = top + 4 + m, separator = top + 3;
    const unsigned char opis = ck_colour(CK_OPIS);
    ck_draw_box(top + 1, left, bottom, right, 1, opis, PL_FRAME_SINGLE);
    pl_fill(separator, left + 1, separator, right - 1, 0xC4, opis);
    pl_set_cell(separator, left, pl_cell(0xC3, opis));
    pl_set_cell(separator, right, pl_cell(0xB4, opis));
    auto bar = [&](int col) {
        pl_fill(top + 2, col, bottom - 1, col, 0xB3, opis);
        pl_set_cell(top + 1, col, pl_cell(0xC2, opis));
        pl_set_cell(separator, col, pl_cell(0xC5, opis));
        pl_set_cell(bottom, col, pl_cell(0xC1, opis));
    };
    for (int j = 1; j <= n; ++j) bar(left + 10 * j);
    bar(right - 10);
    ck_use_colour(CK_OPIS);
    // The objective label goes in the right-hand-side cell, which holds no field in the objective
    // row.
    tk_print_at(top + 2, right - 8, player == GM_PLAYER_I ? "cx->min" : "dy->min");
    ck_use_colour(CK_NORMAL);
    return left;
}

int gm_lp_form(int player, int top, int show_only) {
    const int m = gm_lp.in.rows, n = gm_lp.in.cols, left = lp_left(n);
    const unsigned char opis = ck_colour(CK_OPIS);
    // Variable labels are written into the rule line, each above its coefficient cell.
    for (int j = 1; j <= n; ++j)
        ck_print_at(10 * j + left - 8, top + 3, opis, 7, player == GM_PLAYER_I ? " x(%2d) " : " y(%2d) ", j);

    static const char relations[] = "\xF3=\xF2";  // ≤ = ≥
    // Fields must be added in the order field() numbers them: the n objective costs, then for each
    // row its n coefficients, its relation and its right-hand side, stored in gm_tableau_c[i][0].
    ck_form_clear();
    for (int j = 1; j <= n; ++j)
        ck_form_add_field(&gm_lp_user_cost[j], 'd', top + 2, left + 1 + 10 * (j - 1), NUMBER, 2, NUMBER_MIN, NUMBER_MAX,
                          nullptr);
    // Field numbers: the objective 0..n-1, then n + 2 fields a row.
    auto field = [n](int row, int k) { return row == 0 ? k : n + (row - 1) * (n + 2) + k; };
    // With n = 3, row 2's right-hand side (k = 4) is field 3 + 5 + 4 = 12.
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j)
            ck_form_add_field(&gm_tableau_c[i][j], 'd', top + 3 + i, left + 1 + 10 * (j - 1), NUMBER, 2, NUMBER_MIN,
                              NUMBER_MAX, nullptr);
        // The relation is a one-character text field stored in gm_lp_user_rel[i].
        ck_form_add_field(gm_lp_user_rel[i], 's', top + 3 + i, left + 1 + 10 * n, 1, 0, 0, 0, relations);
        ck_form_add_field(&gm_tableau_c[i][0], 'd', top + 3 + i, left + 3 + 10 * n, NUMBER, 2, NUMBER_MIN, NUMBER_MAX,
                          nullptr);
    }
    // Up and Down keep the column; the objective row has no relation and
    // right-hand side, so those go up to its last coefficient.
    for (int k = 0; k < n; ++k) {
        // Up from the objective stays put, and Down goes to row 1's field in the same column.
        ck_form_link_field(field(0, k), field(0, k), CK_LINK_UP);
        ck_form_link_field(field(0, k), field(1, k), CK_LINK_DOWN);
    }
    for (int i = 1; i <= m; ++i) {
        for (int k = 0; k < n + 2; ++k) {
            const int self = field(i, k);
            // From row 1, the relation and right-hand-side columns (k = n and n + 1) go up to the
            // objective's last cost, k = n - 1. Down from the last row stays on the same field.
            ck_form_link_field(self, i == 1 ? field(0, std::min(k, n - 1)) : field(i - 1, k), CK_LINK_UP);
            ck_form_link_field(self, i == m ? self : field(i + 1, k), CK_LINK_DOWN);
        }
    }

    // Run with '<' and '>' mapped to the two relation keys.
    return input_form(show_only, CK_HELP_PLAYER_LP, true);
}

namespace {

constexpr int RESULT_LEFT = 4, RESULT_WIDTH = 72, RESULT_TOP = 2;
constexpr int RESULT_LAST_ROW = 24;

// Pads with blanks to RESULT_WIDTH - 1 bytes, or cuts to that length, then closes with the box's
// right bar.
std::string pad_to_box(const std::string &text) {
    std::string s = text;
    while (static_cast<int>(s.size()) < RESULT_WIDTH - 1) s += ' ';
    return s.substr(0, RESULT_WIDTH - 1) + "│"_mz;
}

// Builds line k of the probability table. Past player I's last strategy, 20 blanks keep player
// II's column in place; past player II's last, the padding alone fills the line.
std::string probability_row(int k) {
    char text[120];
    std::string s = "│      "_mz;
    if (k <= gm_work.rows) {
        std::snprintf(text, sizeof text, "%2d%s", gm_row_ids[k], gm_format_strategy(GM_PLAYER_I, k, 18, 6));
        s += text;
    } else {
        s += std::string(20, ' ');
    }
    s += std::string(15, ' ');
    if (k <= gm_work.cols) {
        std::snprintf(text, sizeof text, "%2d%s", gm_col_ids[k], gm_format_strategy(GM_PLAYER_II, k, 18, 6));
        s += text;
    }
    return pad_to_box(s);
}

}  // namespace

// Shows the solution box and waits for a key. With a saddle point the box ends after the
// game-value line, at row 10. Without one, a probability table follows from row 14 and shows at
// most 10 strategies (rows 14 to 23), so the bottom border is at most row 24.
void gm_show_result(int saddle_row, int saddle_col) {
    prog_title_bar(CS_FN_SOLVE);
    const int strategies = std::max<int>(gm_work.rows, gm_work.cols);
    const int table_top = RESULT_TOP + 12;
    const int shown = saddle_row > 0 ? 0 : std::min(strategies, RESULT_LAST_ROW - 1 - table_top + 1);
    const int bottom = saddle_row > 0 ? RESULT_TOP + 8 : table_top + shown;
    const unsigned char box = ck_colour(CK_BOX);
    const int right = RESULT_LEFT + RESULT_WIDTH - 1;
    ck_draw_box(RESULT_TOP, RESULT_LEFT, bottom, right, 1, box, PL_FRAME_SINGLE);
    ck_use_colour(CK_INFO);
    tk_print_centered(RESULT_TOP, "  Rozwiązanie optymalne  "_mz);
    ck_use_colour(CK_BOX);

    int row = RESULT_TOP + 1;
    auto put = [&](const std::string &text) { line_at(row++, RESULT_LEFT, pad_to_box(text)); };
    put("│  Strategie zdominowane dla Gracza I:"_mz);
    put(std::string("│    "_mz) + gm_removed_text(gm_removed_rows, gm_removed_row_count));
    put("│  Strategie zdominowane dla Gracza II:"_mz);
    put(std::string("│    "_mz) + gm_removed_text(gm_removed_cols, gm_removed_col_count));
    put("│  Punkt siodłowy:"_mz);
    if (saddle_row > 0) {
        char text[80];
        std::snprintf(text, sizeof text, "Gracz I - strategia %2d    Gracz II - strategia %2d", gm_row_ids[saddle_row],
                      gm_col_ids[saddle_col]);
        put(std::string("│    "_mz) + text);
    } else {
        put(std::string("│    "_mz) + "nie ma");
    }
    std::string value = gm_format_game_value(20, 9);
    // Drops the leading blanks of the right-aligned value; an all-blank text is cleared
    // completely.
    value.erase(0, value.find_first_not_of(' '));
    put(std::string("│  Wartość gry : "_mz) + value);

    // With a saddle point there is no table, and one timed wait ends the display.
    if (saddle_row > 0) {
        ck_use_colour(CK_NORMAL);
        ck_wait_timed(WAIT);
        return;
    }
    const std::string rule = std::string("├"_mz) + repeat("─"_mz, RESULT_WIDTH - 2) + "┤"_mz;
    line_at(row++, RESULT_LEFT, rule);
    put("│             Gracz I                            Gracz II              │"_mz);
    put("│   Strategia  Prawdopodobieństwo      Strategia  Prawdopodobieństwo   │"_mz);
    line_at(row++, RESULT_LEFT, rule);

    // A table longer than the box scrolls with the arrows and the page keys;
    // any other key ends the display.
    int first = 1;
    for (;;) {
        for (int k = 0; k < shown; ++k) line_at(table_top + k, RESULT_LEFT, probability_row(first + k));
        ck_use_colour(CK_NORMAL);
        const int key = ck_wait_timed(WAIT);
        // last_first is the highest top index that still fills the box. With 15 strategies and 10
        // shown it is 6, so PgDn from 1 clamps to 6.
        const int last_first = strategies - shown + 1;
        int next = first;
        if (key == tk_key::DOWN) next = first + 1;
        else if (key == tk_key::UP) next = first - 1;
        else if (key == tk_key::PGDN) next = first + shown;
        else if (key == tk_key::PGUP) next = first - shown;
        else break;
        next = std::clamp(next, 1, std::max(1, last_first));
        // When the whole table fits, every key ends the display, because a scroll key cannot move
        // it. A longer table stays up when a key would scroll past an end.
        if (next == first && shown == strategies) break;
        first = next;
        ck_use_colour(CK_BOX);
    }
}
