// The distribution and quantile tables of the probability questions, and
// the dialogues in which the student points at the right cell, as with a
// printed table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cm_normal.h"
#include "cm_quantiles.h"
#include "cm_text.h"
#include "gk_help.h"
#include "gmouse.h"
#include "graphics.h"
#include "graphicshell.h"
#include "pertg_task.h"
#include "platform.h"

namespace {

constexpr int TABLE_BACK = PL_GR_LIGHTBLUE;
constexpr int TABLE_TEXT = PL_GR_WHITE;
constexpr int CURSOR_COLOUR = PL_GR_YELLOW;
constexpr int LINE_LENGTH = 80;
// Row values of the distribution pages run from -2.7 to 2.7.
constexpr int FIRST_ROW = -27, LAST_PAGE = 18, ROWS = 10, COLUMNS = 10;
constexpr int LARGEST_Z_HUNDREDTHS = 279;

// A table on the screen: where its text rows lie, and the cursor's cells.
struct Table {
    int x1, top;      // the rectangle's left edge and the y just above its top edge
    int data_rows;    // 10 or 5
    int value_pos;    // text position of the first value cell
    int value_step;   // 7 or 6
    int value_width;  // 6 or 5
};

constexpr int ROW_HEADING_WIDTH = 4;

Table distribution_table() {
    const int width = 75 * g_char_width + 4;
    return Table{(g_screen_width - width) / 2, g_screen_height - 4 * g_char_height, ROWS, 6, 7, 6};
}

Table quantile_table() {
    const int width = 64 * g_char_width + 4;
    return Table{(g_screen_width - width) / 2, g_screen_height - 10 * g_char_height, PERTT_QUANTILE_ROWS, 5, 6, 5};
}

// Text row r of the table, from its top.
int text_y(const Table &t, int r) { return t.top - (r + 1) * g_char_height; }
int text_x(const Table &t, int pos) { return t.x1 + 2 + pos * g_char_width; }

// A text row built in a line of blanks, drawn as one string.
struct Line {
    char text[LINE_LENGTH + 1];
    Line() {
        std::memset(text, ' ', LINE_LENGTH);
        text[LINE_LENGTH] = '\0';
    }
    void put(int pos, const char *s) {
        for (int i = 0; s[i] && pos + i < LINE_LENGTH; ++i) text[pos + i] = s[i];
    }
    void put(int pos, char c) { text[pos] = c; }
    // A rule of `length` lines crossed at `pos` (inside it); it ends the row.
    void rule(int length, int pos, const char *cross) {
        cm_rule_text(text, "", length, "");
        text[pos] = cross[0];
    }
    void draw(const Table &t, int r) {
        int end = LINE_LENGTH;
        while (end > 0 && text[end - 1] == ' ') --end;
        text[end] = '\0';
        pl_gr_text(text_x(t, 0), text_y(t, r), text, TABLE_TEXT);
    }
};

void fill_table(const Table &t, int width_chars, int height_rows) {
    pl_gr_fill_box(t.x1, t.top - height_rows * g_char_height, t.x1 + width_chars * g_char_width + 3, t.top - 1,
                   TABLE_BACK);
}

// The cursor's cell (row 0 the heading row, column 0 the row headings).
Box cell_box(const Table &t, int row, int col) {
    const int r = row == 0 ? 2 : 3 + row;
    const int pos = col == 0 ? 0 : t.value_pos + (col - 1) * t.value_step;
    const int width = col == 0 ? ROW_HEADING_WIDTH : t.value_width;
    const int x = text_x(t, pos), y = text_y(t, r);
    return Box{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width * g_char_width - 1),
               static_cast<int16_t>(y + g_char_height - 1)};
}

void invert(const Table &t, int row, int col) {
    const Box b = cell_box(t, row, col);
    pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, CURSOR_COLOUR, PL_GR_XOR);
}

bool inside(const Box &b, int x, int y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

Box display() { return Box{0, 0, static_cast<int16_t>(g_screen_width - 1), static_cast<int16_t>(g_screen_height - 1)}; }

// The cell of the table under (x, y): false when there is none.
bool cell_at(const Table &t, int x, int y, int *row, int *col) {
    for (int r = 0; r <= t.data_rows; ++r)
        for (int c = 0; c <= COLUMNS; ++c)
            if (inside(cell_box(t, r, c), x, y)) {
                *row = r;
                *col = c;
                return true;
            }
    return false;
}

// The automatic mode shows the cell and waits.
int show_cell(const Table &t, int target_row, int target_col) {
    invert(t, target_row, target_col);
    gk_wait_event();
    if (g_last_key == gk_key::ESC && !gs_solve_mode_menu()) return 0;
    return 1;
}

// The pointing dialogue's cursor: its cell, shown inverted, and where the
// mouse was last seen.
struct Cursor {
    const Table &t;
    int row = 0, col = 0;
    int mouse_x = 0, mouse_y = 0;

    void move_to(int r, int c) {
        invert(t, row, col);
        row = r;
        col = c;
        invert(t, row, col);
    }
    // The mouse shown over the cursor's cell; where it is counts as no move.
    void show_mouse() {
        if (!g_mouse_present) return;
        const Box b = cell_box(t, row, col);
        gk_mouse_show((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, display());
        pl_gmouse_position(&mouse_x, &mouse_y);
    }
    // The cursor follows the mouse: to the cell under the pointer, or a
    // cell towards it when the pointer is off the table.
    void follow_mouse() {
        int x, y;
        pl_gmouse_position(&x, &y);
        if (x == mouse_x && y == mouse_y) return;
        mouse_x = x;
        mouse_y = y;
        int r = row, c = col;
        if (!cell_at(t, x, y, &r, &c)) {
            const Box b = cell_box(t, row, col);
            if (x < b.x1 && c > 0) --c;
            else if (x > b.x2 && c < COLUMNS) ++c;
            if (y > b.y2 && r > 0) --r;
            else if (y < b.y1 && r < t.data_rows) ++r;
        }
        if (r != row || c != col) move_to(r, c);
    }
    // An arrow moves the cursor a cell (a beep at the table's edge); any
    // other key beeps.
    void arrow(int key) {
        int r = row, c = col;
        switch (key) {
        case gk_key::UP: --r; break;
        case gk_key::DOWN: ++r; break;
        case gk_key::LEFT: --c; break;
        case gk_key::RIGHT: ++c; break;
        default: gk_beep(PERTG_BEEP_KEY); return;
        }
        if (r < 0 || r > t.data_rows || c < 0 || c > COLUMNS)
            gk_beep(PERTG_BEEP_EDGE);
        else
            move_to(r, c);
    }
    // A click takes the cursor to the cell clicked.
    void click() {
        int r, c;
        if (cell_at(t, g_mouse_x, g_mouse_y, &r, &c) && (r != row || c != col)) move_to(r, c);
    }
};

// The student moves the cursor to the target cell and confirms it (Enter,
// or a click, which counts as Enter where it takes the cursor). 1 when
// done (in whatever mode the solve goes on), 0 when the student gave up.
int point_at_cell(const Table &t, int target_row, int target_col, int help, unsigned wrong_beep) {
    Cursor cursor{.t = t};
    invert(t, cursor.row, cursor.col);
    cursor.show_mouse();
    int result = 1;
    for (;;) {
        g_help_context = static_cast<int16_t>(help);
        pertg_poll_event();
        // A move made before the key arrived counts first; a press is
        // older than where the mouse is now, so a move after it waits for
        // the next poll.
        if (g_mouse_present && g_mouse_event == 0) cursor.follow_mouse();
        const int key = g_last_key;
        const bool esc = key == gk_key::ESC || (key == gk_key::NONE && g_mouse_event == 2);
        const bool confirm = key == gk_key::ENTER || (key == gk_key::NONE && g_mouse_event == 1);
        if (key == gk_key::NONE && g_mouse_event == 1)
            cursor.click();
        else if (key != gk_key::NONE && !esc && !confirm)
            cursor.arrow(key);
        if (confirm) {
            if (cursor.row == target_row && cursor.col == target_col) break;
            gk_beep(wrong_beep);
        } else if (esc) {
            if (!gs_solve_mode_menu()) {
                result = 0;
                break;
            }
            if (g_solve_mode != GS_MODE_CONVERSATIONAL) {
                invert(t, cursor.row, cursor.col);
                break;
            }
            // The menu hid the mouse and moved it.
            cursor.show_mouse();
        }
    }
    gk_mouse_hide(0, 0);
    if (result == 0 || g_solve_mode != GS_MODE_AUTOMATIC) return result;
    // Switched to the automatic mode: the program shows the cell.
    return show_cell(t, target_row, target_col);
}

int point(const Table &t, int target_row, int target_col, int help, unsigned wrong_beep) {
    if (g_solve_mode == GS_MODE_CONVERSATIONAL) return point_at_cell(t, target_row, target_col, help, wrong_beep);
    if (g_solve_mode == GS_MODE_AUTOMATIC) return show_cell(t, target_row, target_col);
    return 1;
}

// The text rows above a table's data: the title, a rule, the column
// headings 0.00 ... 0.09 and a rule, the rules crossed by the bar that
// ends the row headings.
struct Heading {
    const char *title;
    int title_pos;
    int rule_length;
    int bar_pos;
    int first_pos, step;  // where the column headings begin
};

void draw_heading(const Table &t, const Heading &h) {
    Line title;
    title.put(h.title_pos, h.title);
    title.draw(t, 0);
    Line top;
    top.rule(h.rule_length, h.bar_pos, "┬"_mz);
    top.draw(t, 1);
    Line heading;
    heading.put(h.bar_pos, "│"_mz);
    char cell[16];
    for (int j = 0; j < COLUMNS; ++j) {
        std::snprintf(cell, sizeof cell, "%4.2f", 0.01 * j);
        heading.put(h.first_pos + h.step * j, cell);
    }
    heading.draw(t, 2);
    Line cross;
    cross.rule(h.rule_length, h.bar_pos, "┼"_mz);
    cross.draw(t, 3);
}

void write_below(int y, const char *format, double value) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format, value);
    pl_gr_text((g_screen_width - 25 * g_char_width) / 2, y, text, TABLE_TEXT);
}

}  // namespace

double pertg_distribution_cell(int row_index, int column, int negative_zero) {
    // The argument in hundredths, so that the cell is Phi of the decimal
    // itself: 0.1 + 0.02 in doubles is not the double of 0.12.
    const bool negative = row_index < 0 || (row_index == 0 && negative_zero);
    const int hundredths = 10 * row_index + (negative ? -column : column);
    return pertt_normal_cdf(hundredths / 100.0, 1);
}

void pertg_show_distribution_table(int a, int negative_zero) {
    const Table t = distribution_table();
    fill_table(t, 75, 17);
    draw_heading(t, {"DYSTRYBUANTA ROZKŁADU NORMALNEGO"_mz, 21, 75, 5, 8, 7});
    char cell[16];
    for (int k = 0; k < ROWS; ++k) {
        const int index = a + k;
        Line data;
        const double value = index == 0 && negative_zero ? -0.0 : index / 10.0;
        std::snprintf(cell, sizeof cell, "%4.1f", value);
        data.put(0, cell);
        data.put(5, "│"_mz);
        for (int j = 0; j < COLUMNS; ++j) {
            std::snprintf(cell, sizeof cell, "%6.4f ", pertg_distribution_cell(index, j, negative_zero));
            data.put(6 + 7 * j, cell);
        }
        data.draw(t, 4 + k);
    }
}

void pertg_show_quantile_table() {
    const Table t = quantile_table();
    fill_table(t, 64, 12);
    draw_heading(t, {"KWANTYLE ROZKŁADU NORMALNEGO"_mz, 19, 65, 4, 6, 6});
    char cell[16];
    for (int r = 0; r < PERTT_QUANTILE_ROWS; ++r) {
        Line data;
        std::snprintf(cell, sizeof cell, "%3.1f", 0.5 + 0.1 * r);
        data.put(0, cell);
        data.put(4, "│"_mz);
        for (int j = 0; j < COLUMNS; ++j) {
            std::snprintf(cell, sizeof cell, "%5.3f ", g_normal_quantiles[r][j]);
            data.put(5 + 6 * j, cell);
        }
        data.draw(t, 4 + r);
    }
}

PertgCell pertg_probability_cell(float z) {
    const int hundredths =
        std::min(static_cast<int>(std::lround(std::fabs(static_cast<double>(z)) * 100.0)), LARGEST_Z_HUNDREDTHS);
    const int tenths = hundredths / 10, digit = hundredths % 10;
    const bool negative = z < 0 && hundredths > 0;
    if (negative && tenths == 0) {
        // -0.01 ... -0.09: Phi of a negative z stands in the row -0.0, which
        // the page of the negative values ends with.
        return PertgCell{-(ROWS - 1), 1, ROWS, digit + 1};
    }
    const int q = negative ? -tenths : tenths;
    const int r = q - FIRST_ROW + 1;  // 1 ... 55
    const int page = r <= ROWS ? FIRST_ROW : r > 45 ? LAST_PAGE : q - 5;
    return PertgCell{page, 0, q - page + 1, digit + 1};
}

int pertg_point_probability(float z) {
    const PertgCell cell = pertg_probability_cell(z);
    const Table t = distribution_table();
    pertg_show_distribution_table(cell.page, cell.negative_zero);
    write_below(text_y(t, 4 + ROWS - 1 + 3), "Czas standaryzowany = %-5.2f", z);
    gk_show_prompt("Wskaż prawdopodobieństwo"_mz);
    const int result = point(t, cell.row, cell.col, GK_HELP_DISTRIBUTION_TABLE, GK_BEEP_WARNING);
    if (result) gk_show_prompt("");
    return result;
}

int pertg_point_quantile(float p, float *z) {
    const Table t = quantile_table();
    pertg_show_quantile_table();
    const int k = std::clamp(static_cast<int>(std::lround(p * 100.0)), 50, 99);
    write_below(text_y(t, 11), MZ_FORMAT("Prawdopodobieństwo = %4.2f", p), p);
    gk_show_prompt("Wskaż czas standaryzowany"_mz);
    const int result = point(t, k / 10 - 4, k % 10 + 1, GK_HELP_QUANTILE_TABLE, PERTG_BEEP_WRONG_CELL);
    *z = static_cast<float>(g_normal_quantiles[k / 10 - 5][k % 10]);
    if (result) gk_show_prompt("");
    return result;
}

void pertg_poll_event() {
    g_last_key = gk_key::NONE;
    g_mouse_event = 0;
    if (pl_key_test()) {
        const int key = gk_key_code(pl_key_read());
        if (key == gk_key::F1 && g_help_context > GK_HELP_NONE) gk_show_help();
        else g_last_key = static_cast<int16_t>(key);
        return;
    }
    if (!g_mouse_present) return;
    PlGmousePress press;
    while (pl_gmouse_next_press(&press)) {
        if (press.button != PL_GMOUSE_LEFT && press.button != PL_GMOUSE_RIGHT) continue;
        g_mouse_x = static_cast<int16_t>(press.x);
        g_mouse_y = static_cast<int16_t>(press.y);
        pl_sleep_ms(350);
        g_press_count = static_cast<int16_t>(pl_gmouse_press_count(press.button));
        if (press.button == PL_GMOUSE_LEFT && g_help_context > GK_HELP_NONE &&
            inside(g_help_box, g_mouse_x, g_mouse_y)) {
            gk_show_help();
            return;
        }
        g_mouse_event = static_cast<int16_t>(press.button == PL_GMOUSE_LEFT ? 1 : 2);
        return;
    }
}
