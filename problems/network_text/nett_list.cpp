// A scrolling list of result lines that looks and answers like the kit's
// list box, but asks for each line only when it is shown, so that it holds
// any number of them (a maximum flow may need more augmenting chains than
// the kit's item table has room for).
#include <algorithm>

#include "nett_report.h"
#include "platform.h"
#include "textkit.h"

namespace {

constexpr unsigned char TEE_DOWN = 194, TEE_UP = 193;  // ┬ ┴
constexpr unsigned char ARROW_UP = 30, ARROW_DOWN = 31, THUMB = 254;

// A window onto lines numbered from 1. While a bar is shown, first + v - 1 never passes count:
// down scrolls only while lines remain below, and the page and Ctrl+End moves stop at last_first.
struct LineList {
    int top, left, bottom, right;
    int v;      // rows in the window
    int count;  // lines
    int width;  // characters of a line on screen
    bool bar;
    int first;  // line in the window's first row
    int f;      // cursor row, 1..v
    NettLineText line;

    int current() const { return first + f - 1; }
    // The first line of the last full window: 30 lines in 10 rows give 21; when every line fits,
    // 1.
    int last_first() const { return std::max(1, count - v + 1); }
};

void put(int row, int col, unsigned char ch) {
    pl_set_cell(row, col, pl_cell(ch, static_cast<unsigned char>(g_palette[PAL_FRAME])));
}

// With a bar, a second frame three columns wide along the right edge makes the bar's column, tees
// joining it to the top and bottom borders. When the window has one row there is no inner row to
// spare, so the arrows go on the border rows themselves.
void draw_frame(const LineList &b, int joins) {
    const auto frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    pl_fill(b.top, b.left, b.bottom, b.right, ' ', frame);
    pl_frame(b.top, b.left, b.bottom, b.right, PL_FRAME_SINGLE, frame);
    if (b.bar) {
        pl_frame(b.top, b.right - 2, b.bottom, b.right, PL_FRAME_SINGLE, frame);
        put(b.top, b.right - 2, TEE_DOWN);
        put(b.bottom, b.right - 2, TEE_UP);
        put(b.v == 1 ? b.top : b.top + 1, b.right - 1, ARROW_UP);
        put(b.v == 1 ? b.bottom : b.bottom - 1, b.right - 1, ARROW_DOWN);
    }
    // The joins turn the box's corners into tees so the box meets a frame drawn around it.
    if (joins & TK_JOIN_TOP) {
        put(b.top, b.left, BOX_TEE_RIGHT);
        put(b.top, b.right, BOX_TEE_LEFT);
    }
    if (joins & TK_JOIN_BOTTOM) {
        put(b.bottom, b.left, BOX_TEE_RIGHT);
        put(b.bottom, b.right, BOX_TEE_LEFT);
    }
}

void draw_lines(const LineList &b) {
    char text[TK_MENU_TEXT + 1];
    for (int r = 1; r <= b.v; ++r) {
        const int item = b.first + r - 1;
        text[0] = 0;
        // The callback is asked only for lines that exist; rows past count are printed blank.
        if (item <= b.count) b.line(item, text, sizeof text);
        const int ink = r == b.f ? g_palette[PAL_INPUT] : g_palette[PAL_FRAME];
        tk_print_field(b.top + r, b.left + 1, ink, b.width, "%s", text);
    }
    if (b.bar && b.v >= 4) {
        const int col = b.right - 1;
        pl_fill(b.top + 2, col, b.top + b.v - 1, col, ' ', static_cast<unsigned char>(g_palette[PAL_FRAME]));
        // In a wide type: a current line times the bar's rows may pass 16 bits.
        const long long offset = static_cast<long long>(b.current()) * (b.v - 2) / b.count;
        put(b.top + 1 + static_cast<int>(std::max<long long>(1, offset)), col, THUMB);
    } else if (b.bar && b.v == 3) {
        put(b.top + 2, b.right - 1, THUMB);
    } else if (b.bar && b.v == 1) {
        put(b.top + 1, b.right - 1, THUMB);
    }
}

void up(LineList &b) {
    if (b.f > 1) --b.f;
    else if (b.first > 1) --b.first;
}

void down(LineList &b) {
    if (b.f < b.v) ++b.f;
    else if (b.first + b.v - 1 < b.count) ++b.first;
}

// A page begins with the line that was on the last row (PgDn) or ends
// with the one on the first row (PgUp), as in the kit's list box.
void page_down(LineList &b) {
    if (b.current() >= b.count) return;
    // With one row a page would advance by zero lines, so it moves one line instead.
    if (b.v == 1) return down(b);
    const int first = b.first + b.v - 1;
    if (first + b.v - 1 > b.count) {
        b.first = b.last_first();
        b.f = b.count - b.first + 1;
    } else {
        b.first = first;
        b.f = 1;
    }
}

void page_up(LineList &b) {
    if (b.current() <= 1) return;
    if (b.v == 1) return up(b);
    const int first = b.first - b.v + 1;
    if (first < 1) {
        b.first = 1;
        b.f = 1;
    } else {
        b.first = first;
        b.f = b.v;
    }
}

void click(LineList &b) {
    const int row = g_click_cell.row, col = g_click_cell.col;
    // A click on the text moves the cursor to the clicked row; the window does not scroll.
    if (col >= b.left + 1 && col <= b.left + b.width && row > b.top && row < b.bottom) {
        b.f = std::min(row - b.top, b.v);
        return;
    }
    if (!b.bar || col != b.right - 1) return;
    const int up_row = b.v == 1 ? b.top : b.top + 1;
    const int down_row = b.v == 1 ? b.bottom : b.bottom - 1;
    if (row == up_row) return up(b);
    if (row == down_row) return down(b);
    // Clicks between the arrows page only when the window has more than three rows; with three,
    // the single row between them is the fixed thumb.
    if (b.v <= 3 || row <= up_row || row >= down_row) return;
    // Between the arrows: a page towards the click.
    const long long thumb = std::max<long long>(1, static_cast<long long>(b.current()) * (b.v - 2) / b.count);
    if (row - b.top - 1 > thumb) page_down(b);
    else if (row - b.top - 1 < thumb) page_up(b);
}

}  // namespace

int nett_line_list(int top, int left, int bottom, int right, int count, NettLineText line, int joins) {
    LineList b{};
    b.top = std::max(top, 0);
    b.left = std::max(left, 0);
    b.bottom = std::min(bottom, PL_ROWS - 1);
    b.right = std::min(right, PL_COLS - 1);
    // A rectangle with no inner row or column is replaced by the whole screen in that direction.
    if (b.bottom - b.top < 2) {
        b.top = 0;
        b.bottom = PL_ROWS - 1;
    }
    if (b.right - b.left < 2) {
        b.left = 0;
        b.right = PL_COLS - 1;
    }
    b.count = std::max(count, 0);
    b.line = line;
    b.v = b.bottom - b.top - 1;
    // When every line fits, the box shrinks to exactly count rows and shows no bar; a bar takes
    // two more columns from the text.
    if (b.count <= b.v) {
        b.bottom = b.top + b.count + 1;
        b.v = b.count;
        b.width = b.right - b.left - 1;
    } else {
        b.bar = true;
        b.width = b.right - b.left - 3;
    }
    b.first = 1;
    b.f = 1;
    draw_frame(b, joins);
    // An empty list, or one without a callback, is drawn and left at once with 0, without waiting
    // for a key.
    if (b.count == 0 || !line) return 0;

    // The mouse is turned on only for this list and its previous state restored on leaving.
    const int16_t mouse_before = g_mouse_active;
    g_mouse_active = 1;
    int result = -1;
    while (result < 0) {
        draw_lines(b);
        const int event = tk_wait_event();
        if (event < 0) {
            result = 0;
        } else if (event > 0) {
            if (tk_click_on_help()) tk_help();
            else click(b);
        } else {
            switch (tk_get_key()) {
            case tk_key::ENTER:
                g_last_key = tk_key::ENTER;
                // Enter returns the chosen line, 1..count, and Esc 0; g_last_key tells the caller
                // which key ended the list.
                result = b.current();
                break;
            case tk_key::ESC:
                g_last_key = tk_key::ESC;
                result = 0;
                break;
            case tk_key::UP: up(b); break;
            case tk_key::DOWN: down(b); break;
            case tk_key::HOME: b.f = 1; break;
            // The window is always full here (either it shrank to count rows or first + v - 1
            // stays within count), so End always lands on an existing line.
            case tk_key::END: b.f = b.v; break;
            case tk_key::CTRL_HOME:
                b.first = 1;
                b.f = 1;
                break;
            case tk_key::CTRL_END:
                b.first = b.last_first();
                b.f = b.count - b.first + 1;
                break;
            case tk_key::PGDN: page_down(b); break;
            case tk_key::PGUP: page_up(b); break;
            case tk_key::F1: tk_help(); break;
            default: break;
            }
        }
    }
    g_mouse_active = mouse_before;
    g_help_context = 0;
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
    return result;
}
