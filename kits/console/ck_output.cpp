/*
 * Writes the console programs' output: positioned fields, framed messages, frames, cursor moves
 * and a yes/no question. All text goes through the text kit's writers, which apply the screen
 * letter conversion. Most routines leave the normal colour current when they return. The yes/no
 * question builds a two-item menu in the console menu table and runs it, so it replaces whatever
 * the caller had stored there.
 */
#include "ck_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ck_keys.h"
#include "ck_menu.h"
#include "ck_screen.h"
#include "platform.h"
#include "tk_numtext.h"
#include "tk_output.h"

namespace {

constexpr int MESSAGE_MAX = 78;     // a longer message gets no frame
constexpr int QUESTION_EXTRA = 14;  // the frame of a question: text, answers and margins

int clip_row(int row) { return std::clamp(row, 0, PL_ROWS - 1); }

// Rows above and below a framed line: two where the screen has room.
int frame_depth(int row) { return row >= 2 && row <= 22 ? 2 : 1; }

}  // namespace

// Null target or size 0 returns target untouched. A null source gives an empty string. At most
// size - 1 characters are copied, so the result is always terminated.
char *ck_translate_letters(char *target, size_t size, const char *source) {
    if (!target || size == 0) return target;
    size_t i = 0;
    if (source) {
        for (; source[i] && i + 1 < size; ++i)
            target[i] = static_cast<char>(cm_letter(static_cast<unsigned char>(source[i]), g_screen_letters));
    }
    target[i] = 0;
    return target;
}

// The text kit's writers convert byte by byte on the way out, with the same
// letter table and the same g_screen_letters, so they are the filter.
void ck_put_char(int c) { tk_put_char(c); }

void ck_put_text(const char *text) { tk_put_string(text); }

void ck_put_char_at(int row, int column, int c) { tk_put_char_at(row, column, c); }

void ck_print_at(int column, int row, int colour, int width, const char *format, ...) {
    char text[CK_PRINT_MAX + 1] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    // The buffer holds CK_PRINT_MAX + 1 bytes, so clamping keeps text[width] inside it. For width
    // 5, "abcdefg" is cut to "abcde", and "ab" is padded to "ab   ".
    width = std::clamp(width, 0, CK_PRINT_MAX);
    const int length = static_cast<int>(std::strlen(text));
    if (length > width) text[width] = 0;
    for (int i = std::min(length, width); i < width; ++i) text[i] = ' ';
    text[width] = 0;
    if (row < 0 || row > PL_ROWS - 1) row = PL_ROWS - 1;
    const unsigned char attr = static_cast<unsigned char>(colour);
    // Cells beside the screen are not there: what would fall on them is
    // dropped, never moved onto the screen.
    const int skip = column < 0 ? std::min(width, -column) : 0;
    // With column -3 and width 10, skip is 3: cells from column 0 are filled and the text is
    // written from its fourth character. A field that starts past the last column writes nothing.
    if (width > skip && column + skip <= PL_COLS - 1) {
        pl_fill(row, column + skip, row, column + width - 1, ' ', attr);
        pl_set_attr(attr);
        pl_cursor_set(row, column + skip);
        tk_put_string(text + skip);
    }
    ck_use_colour(CK_NORMAL);
}

void ck_fill_blanks(char *buffer, int n, size_t size) { cm_fill(buffer, ' ', n, size); }

void ck_beep() {
    constexpr unsigned TONE = 4000, MS = 100;
    pl_beep(TONE, MS);
}

void ck_message(int row, const char *text, int full_width) {
    if (!text) text = "";
    const int length = static_cast<int>(std::strlen(text));
    if (row >= 1 && row <= 23 && length <= MESSAGE_MAX) {
        int half = 40;
        if (!full_width) {
            // The width grows by 2 up to three times, stopping early once it passes 78. Length 20
            // gives w 26 and a frame over columns 27..52. Length 75 gives w 79 and columns 1..78.
            int w = length;
            for (int i = 0; i < 3; ++i) {
                w += 2;
                if (w > MESSAGE_MAX) break;
            }
            half = w / 2;
        }
        // Rows 2..22 get a five-row box. Rows 1 and 23 get a three-row box, so the frame stays on
        // the screen.
        const int d = frame_depth(row);
        ck_draw_box(row - d, 40 - half, row + d, 39 + half, 1, ck_colour(CK_BOX), PL_FRAME_SINGLE);
    }
    ck_use_colour(CK_BOX);
    tk_print_centered(row, text);
    ck_use_colour(CK_NORMAL);
}

void ck_draw_box(int top, int left, int bottom, int right, int fill, int colour, int kind) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, PL_ROWS - 1);
    right = std::min(right, PL_COLS - 1);
    if (right >= left && bottom >= top) {
        const unsigned char attr = colour < 0 ? ck_colour(CK_NORMAL) : static_cast<unsigned char>(colour);
        if (fill == 1) pl_fill(top, left, bottom, right, ' ', attr);
        pl_frame(top, left, bottom, right, kind, attr);
    }
    ck_use_colour(CK_NORMAL);
}

int ck_cursor_right(int n) {
    int row, col;
    pl_cursor_get(&row, &col);
    // A negative n moves left. Any move off either side puts the cursor at column 0.
    col += n;
    if (col < 0 || col > PL_COLS - 1) col = 0;
    pl_cursor_set(row, col);
    return col;
}

void ck_clear_from(int row, int column) {
    row = clip_row(row);
    column = std::clamp(column, 0, PL_COLS - 1);
    pl_cursor_set(row, column);
    pl_clear_from(row, column, pl_attr());
}

int ck_ask_yes_no(int row, int column, const char *text, int default_yes, int framed) {
    if (!text) text = "";
    const int length = static_cast<int>(std::strlen(text));
    if (framed && row >= 1 && row <= 23) {
        // With text length 30, w is 44, the box starts at column 18 and the text at 20. "Tak" then
        // stands at 52 and "Nie" at 57. A question wider than the screen stays unframed at the
        // given column.
        const int w = length + QUESTION_EXTRA;
        if (w <= PL_COLS) {
            column = 40 - w / 2;
            const int d = frame_depth(row);
            ck_draw_box(row - d, column, row + d, column + w - 1, 1, ck_colour(CK_BOX), PL_FRAME_SINGLE);
            column += 2;
        }
    }
    ck_use_colour(CK_BOX);
    tk_print_at(row, column, text);
    ck_use_colour(CK_NORMAL);

    // Clearing empties the menu table and its exit keys, so a caller's menu must be added again
    // after the question.
    ck_menu_clear();
    const int yes_col = column + length + 2;
    ck_menu_add_item_desc(row, yes_col, "Tak", nullptr);
    ck_menu_add_item_desc(row, yes_col + 5, "Nie", nullptr);
    const int yes = 1, no = 2;
    const int answer = ck_menu_run(default_yes ? yes : no, 0, 0);
    // Esc (item 0) counts as the default answer, so it returns 1 whichever answer is the default.
    if (answer == 0) return 1;
    return (default_yes ? answer == yes : answer == no) ? 1 : 0;
}
