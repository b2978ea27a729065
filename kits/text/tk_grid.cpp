#include "tk_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "tk_dialogs.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_numtext.h"
#include "tk_output.h"

namespace {

void text_blank(int row, int col, int width, int ink) {
    if (width <= 0) return;
    const unsigned char attr = static_cast<unsigned char>(g_palette[std::clamp(ink, 0, PAL_SLOTS - 1)]);
    pl_fill(row, col, row, col + width - 1, ' ', attr);
}

void text_print(int row, int col, int ink, const char *text) {
    pl_set_attr(static_cast<unsigned char>(g_palette[std::clamp(ink, 0, PAL_SLOTS - 1)]));
    tk_print_at(row, col, text);
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}

void text_cursor(int row, int col) { pl_cursor_set(row, col); }

// The host's input and shapes, the text kit's where the host has none.
int host_wait() { return g_grid_output.wait ? g_grid_output.wait() : tk_wait_event(); }
int host_get_key() { return g_grid_output.get_key ? g_grid_output.get_key() : tk_get_key(); }
void host_help() {
    if (g_grid_output.help) g_grid_output.help();
    else tk_help();
}
int host_click_on_help() { return g_grid_output.click_on_help ? g_grid_output.click_on_help() : tk_click_on_help(); }
void host_edit_shape(int edit) {
    if (g_grid_output.edit_shape) g_grid_output.edit_shape(edit);
    else tk_cursor_edit(edit);
}

}  // namespace

GridState g_grid = {};
int16_t g_grid_row_pos[TK_GRID_SLOTS] = {};
int16_t g_grid_col_pos[TK_GRID_SLOTS] = {};
char g_grid_headings[TK_GRID_HEADINGS][TK_GRID_HEADING_SIZE] = {};
GridCallbacks g_grid_callbacks = {};
int (*g_grid_task_decimals)() = nullptr;
// The text kit's own input, help and shapes stand behind the null members.
GridOutput g_grid_output = {text_blank, text_print, text_cursor, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0};

namespace {

// Widest real cell once typing has widened the common format.
constexpr int WIDEST_REAL = TK_REAL_WIDTH_MAX;

// One direction of the table (rows or columns) as it lies on screen: the
// first `lo` slots show the first table entries, the last `hi` slots the
// last ones, and the slots between scroll over the rest. The window of the
// scrolling slots is given by its origin, the table entry in slot `lo`.
// Everything is clamped to the table and to the slot arrays, so a program's
// odd set-up (or an empty table) can never index past them.
struct Axis {
    int count;    // table rows or columns
    int visible;  // slots on screen
    int lo, hi;   // frozen slots at the start and at the end

    int scroll() const { return visible - lo - hi; }
    bool scroll_slot(int s) const { return s >= lo && s < visible - hi; }
    bool frozen(int i) const { return i < lo || i >= count - hi; }
    int max_origin() const { return std::max(lo, count - hi - scroll()); }

    // The window's origin as the cursor (entry `cur` in slot `slot`) shows
    // it: a cursor in a frozen slot means the window at that end.
    int origin(int cur, int slot) const {
        if (slot < lo) return lo;
        if (slot >= visible - hi) return max_origin();
        return std::clamp(cur - slot + lo, lo, max_origin());
    }
    // The table entry in a slot, -1 for none.
    int entry(int slot, int origin) const {
        if (slot < 0 || slot >= visible) return -1;
        if (slot < lo) return slot;
        if (slot >= visible - hi) return count - (visible - slot);
        return origin + slot - lo;
    }
    // The slot of entry i, scrolling the window (origin) as little as
    // possible; -1 when the entry cannot be shown.
    int place(int i, int *origin) const {
        if (i < 0 || i >= count || visible <= 0) return -1;
        if (i < lo) return i;
        if (i >= count - hi) return visible - (count - i);
        const int n = scroll();
        if (n <= 0) return -1;
        if (i < *origin) *origin = i;
        else if (i > *origin + n - 1) *origin = i - n + 1;
        *origin = std::clamp(*origin, lo, max_origin());
        return lo + i - *origin;
    }
};

Axis make_axis(int count, int visible, int frozen_lo, int frozen_hi) {
    Axis a;
    a.count = std::max(0, count);
    a.visible = std::clamp(visible, 0, std::min(TK_GRID_SLOTS, a.count));
    a.lo = std::clamp(frozen_lo, 0, a.visible);
    a.hi = std::clamp(frozen_hi, 0, a.visible - a.lo);
    return a;
}

Axis rows() { return make_axis(g_grid.row_count, g_grid.visible_rows, g_grid.frozen_top, g_grid.frozen_bottom); }
Axis cols() { return make_axis(g_grid.col_count, g_grid.visible_cols, g_grid.frozen_left, g_grid.frozen_right); }

int row_pos(int slot) { return slot >= 0 && slot < TK_GRID_SLOTS ? g_grid_row_pos[slot] : 0; }
int col_pos(int slot) { return slot >= 0 && slot < TK_GRID_SLOTS ? g_grid_col_pos[slot] : 0; }

const char *heading(int col) { return col >= 0 && col < TK_GRID_HEADINGS ? g_grid_headings[col] : ""; }

const char *row_label(int row) {
    if (!g_grid_row_labels || row < 0 || row >= g_grid_row_label_count) return "";
    const char *label = g_grid_row_labels[row];
    return label ? label : "";
}

bool corner(const Axis &ra, const Axis &ca, int row, int col) { return ra.frozen(row) && ca.frozen(col); }

// Columns of a row the cursor may enter: frozen rows meet the frozen
// columns only in corners, which belong to the program.
int first_cell(const Axis &ra, const Axis &ca, int row) {
    if (!ra.frozen(row)) return ca.count > 0 ? 0 : -1;
    return ca.lo < ca.count - ca.hi ? ca.lo : -1;
}
int last_cell(const Axis &ra, const Axis &ca, int row) {
    if (!ra.frozen(row)) return ca.count - 1;
    return ca.lo < ca.count - ca.hi ? ca.count - ca.hi - 1 : -1;
}

bool has_cells() {
    const Axis ra = rows(), ca = cols();
    for (int r = 0; r < ra.count; ++r) {
        int ro = ra.lo, co = ca.lo;
        const int c = first_cell(ra, ca, r);
        if (c >= 0 && ra.place(r, &ro) >= 0 && ca.place(c, &co) >= 0) return true;
    }
    return false;
}

// Makes the cursor a cell the grid can show, whatever a callback did to it.
void settle_axis(const Axis &a, int16_t &cur, int16_t &slot) {
    if (a.count == 0 || a.visible == 0) {
        cur = 0;
        slot = 0;
        return;
    }
    int c = std::clamp<int>(cur, 0, a.count - 1);
    int origin = a.origin(c, std::clamp<int>(slot, 0, a.visible - 1));
    int s = a.place(c, &origin);
    if (s < 0) {
        // An entry of the scrolling part with no scrolling slots on screen.
        c = a.lo > 0 ? 0 : a.count - 1;
        s = a.place(c, &origin);
    }
    cur = static_cast<int16_t>(c);
    slot = static_cast<int16_t>(std::max(s, 0));
}

void settle() {
    settle_axis(rows(), g_grid.cur_row, g_grid.cur_slot_row);
    settle_axis(cols(), g_grid.cur_col, g_grid.cur_slot_col);
}

// Moves the cursor to table cell (row, col), scrolling the windows as
// little as possible. False when that is no cell the cursor may enter.
bool move_to(int row, int col) {
    GridState &g = g_grid;
    const Axis ra = rows(), ca = cols();
    if (row < 0 || row >= ra.count || col < 0 || col >= ca.count || corner(ra, ca, row, col)) return false;
    int ro = ra.origin(g.cur_row, g.cur_slot_row);
    int co = ca.origin(g.cur_col, g.cur_slot_col);
    const int rs = ra.place(row, &ro), cs = ca.place(col, &co);
    if (rs < 0 || cs < 0) return false;
    g.cur_row = static_cast<int16_t>(row);
    g.cur_col = static_cast<int16_t>(col);
    g.cur_slot_row = static_cast<int16_t>(rs);
    g.cur_slot_col = static_cast<int16_t>(cs);
    return true;
}

bool move_home() {
    const Axis ra = rows(), ca = cols();
    for (int r = 0; r < ra.count; ++r) {
        const int c = first_cell(ra, ca, r);
        if (c >= 0 && move_to(r, c)) return true;
    }
    return false;
}

// One window of scrolling rows down, the cursor on the same slot; when the
// window is at its end already, to the last table row.
void page_down() {
    GridState &g = g_grid;
    const Axis ra = rows();
    const int r = g.cur_row;
    if (ra.hi > 0 && r >= ra.count - ra.hi) return;
    if (r < ra.lo) {
        move_to(ra.lo, g.cur_col);
        return;
    }
    const int origin = ra.origin(r, g.cur_slot_row);
    const int target = std::min(origin + ra.scroll(), ra.max_origin());
    if (target > origin) g.cur_row = static_cast<int16_t>(r + target - origin);
    else move_to(ra.count - 1, g.cur_col);
}

void page_up() {
    GridState &g = g_grid;
    const Axis ra = rows();
    const int r = g.cur_row;
    if (r < ra.lo) return;
    if (ra.hi > 0 && r >= ra.count - ra.hi) {
        move_to(ra.count - ra.hi - 1, g.cur_col);
        return;
    }
    const int origin = ra.origin(r, g.cur_slot_row);
    const int target = std::max(origin - ra.scroll(), ra.lo);
    if (target < origin) g.cur_row = static_cast<int16_t>(r - (origin - target));
    else move_to(0, g.cur_col);
}

// Enter: the next cell of the row, else the first cell of the next row
// that has one. False on the table's last cell.
bool next_cell() {
    const GridState &g = g_grid;
    const Axis ra = rows(), ca = cols();
    for (int r = g.cur_row; r < ra.count; ++r) {
        const int first = r == g.cur_row ? g.cur_col + 1 : first_cell(ra, ca, r);
        const int last = last_cell(ra, ca, r);
        if (first < 0) continue;
        for (int c = first; c <= last; ++c)
            if (move_to(r, c)) return true;
    }
    return false;
}

int format_width(int row, int col) {
    int kind = 0, width = g_real_width;
    if (g_grid_callbacks.cell_format) g_grid_callbacks.cell_format(row, col, &kind, &width);
    return width;
}

// The table cell under the last click, by the cells' widths on screen.
bool clicked_cell(int *row, int *col) {
    const GridState &g = g_grid;
    const Axis ra = rows(), ca = cols();
    const int ro = ra.origin(g.cur_row, g.cur_slot_row), co = ca.origin(g.cur_col, g.cur_slot_col);
    for (int rs = 0; rs < ra.visible; ++rs) {
        if (row_pos(rs) != g_click_cell.row) continue;
        const int r = ra.entry(rs, ro);
        for (int cs = 0; cs < ca.visible; ++cs) {
            const int c = ca.entry(cs, co);
            if (r < 0 || c < 0 || corner(ra, ca, r, c)) continue;
            int width = g_real_width;
            if (ra.frozen(r) || ca.frozen(c)) width = std::min<int>(format_width(r, c), g_real_width);
            if (g_click_cell.col >= col_pos(cs) && g_click_cell.col < col_pos(cs) + width) {
                *row = r;
                *col = c;
                return true;
            }
        }
    }
    return false;
}

int store(int key) {
    g_last_key = static_cast<uint16_t>(key);
    return g_grid_callbacks.store_cell ? g_grid_callbacks.store_cell() : 1;
}

void blank_typed() { cm_fill(g_text_buffer, ' ', TK_GRID_TYPED); }

void draw_headings(int chosen) {
    const GridState &g = g_grid;
    const Axis ca = cols();
    const int co = ca.origin(g.cur_col, g.cur_slot_col);
    const int width = std::max<int>(0, g_real_width);
    const int hw = std::clamp<int>(g.heading_width, 0, TK_GRID_HEADING_SIZE - 1);
    const int offset = std::max(0, (width - hw) / 2);
    for (int cs = ca.lo; cs < ca.visible - ca.hi; ++cs) {
        const int c = ca.entry(cs, co);
        int ink = PAL_TABLE;
        if (chosen >= 0) ink = c == chosen ? PAL_ACTIVE : PAL_INPUT;
        char text[TK_GRID_HEADING_SIZE + 1];
        if (g_grid_output.plain_titles) std::snprintf(text, sizeof text, "%.*s", hw, heading(c));
        else std::snprintf(text, sizeof text, "%*.*s", hw, TK_GRID_HEADING_SIZE - 1, heading(c));
        if (static_cast<int>(std::strlen(text)) > width - offset) text[std::max(0, width - offset)] = 0;
        if (!g_grid_output.plain_titles) g_grid_output.blank(g.heading_row, col_pos(cs), width, PAL_TABLE);
        g_grid_output.text(g.heading_row, col_pos(cs) + offset, ink, text);
    }
}

void draw_labels() {
    const GridState &g = g_grid;
    const Axis ra = rows();
    const int ro = ra.origin(g.cur_row, g.cur_slot_row);
    const int lw = std::clamp<int>(g.label_width, 0, TK_ROW_LABEL_SIZE - 1);
    for (int rs = ra.lo; rs < ra.visible - ra.hi; ++rs) {
        // Padded to the width, so that a row without a label shows none.
        char text[TK_ROW_LABEL_SIZE];
        if (g_grid_output.plain_titles) std::snprintf(text, sizeof text, "%.*s", lw, row_label(ra.entry(rs, ro)));
        else std::snprintf(text, sizeof text, "%-*.*s", lw, lw, row_label(ra.entry(rs, ro)));
        g_grid_output.text(row_pos(rs), g.label_col, PAL_TABLE, text);
    }
}

void draw_cursor_cell() {
    const GridState &g = g_grid;
    const Axis ra = rows(), ca = cols();
    if (!g_grid_callbacks.draw_cell || g.cur_row >= ra.count || g.cur_col >= ca.count) return;
    if (corner(ra, ca, g.cur_row, g.cur_col)) return;
    g_grid_callbacks.draw_cell(g.cur_row, g.cur_col, g.cur_slot_row, g.cur_slot_col, 1);
    // The program may move the cursor while drawing (an empty row is
    // entered at its start).
    settle();
}

// The common format once a real typed as `typed` (up to its first blank)
// is taken in: as many integer places and decimals as the format and the
// text each have, the decimals given up for what exceeds WIDEST_REAL.
struct RealFormat {
    int places, decimals, width;
};

RealFormat widened_format(const char *typed) {
    int p = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
    int d = g_real_decimals;
    int tp = 0, td = 0;
    bool point = false;
    for (const char *c = typed; *c && *c != ' '; ++c) {
        if (*c == '.') point = true;
        else if (point) ++td;
        else ++tp;
    }
    p = std::max(p, tp);
    d = std::max(d, td);
    int width = d > 0 ? p + d + 1 : p;
    if (width > WIDEST_REAL) {
        d = std::max(0, d - (width - WIDEST_REAL));
        width = WIDEST_REAL;
    }
    return {p, d, width};
}

// Whether the typed real may be taken in: the widened format must still
// show every decimal the typed number and the task's others hold. When it
// would not, the student is told how many decimals fit.
bool widening_keeps_digits(const char *typed) {
    if (!g_grid_task_decimals) return true;
    const RealFormat f = widened_format(typed);
    const int held = std::max(tk_real_decimals(std::strtod(typed, nullptr)), g_grid_task_decimals());
    if (held <= f.decimals) return true;
    char message[TK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(message, sizeof message, "Za dużo cyfr: miejsc całkowitych: %d, po przecinku najwyżej: %d", f.places,
                f.decimals);
    tk_message(message);
    return false;
}

// The common width after a real has been typed: wide enough for the
// typed text's integer places and decimals, at most WIDEST_REAL.
void widen_for(const char *typed) {
    const RealFormat f = widened_format(typed);
    const int width = f.width, d = f.decimals;
    const bool changed = width != g_real_width;
    g_real_width = static_cast<int16_t>(width);
    g_real_decimals = static_cast<int16_t>(d);
    if (!changed) return;

    GridState &g = g_grid;
    const Axis before = cols();
    int16_t right_frozen[TK_GRID_SLOTS];
    for (int i = 0; i < before.hi; ++i) right_frozen[i] = g_grid_col_pos[before.visible - before.hi + i];
    int origin = before.origin(g.cur_col, g.cur_slot_col);

    tk_grid_layout();

    // Fewer columns fit now: the right frozen columns keep their screen
    // places but move to the slots at the new end.
    const Axis after = cols();
    for (int i = 0; i < after.hi; ++i)
        g_grid_col_pos[after.visible - after.hi + i] = right_frozen[before.hi - after.hi + i];
    const int slot = after.place(g.cur_col, &origin);
    if (slot >= 0) g.cur_slot_col = static_cast<int16_t>(slot);
    settle();

    // Old cells stand where the new ones will not all cover them.
    const int area_width = g.area_right - g.area_left + 1;
    const Axis ra = rows();
    if (g.show_headings) g_grid_output.blank(g.heading_row, g.area_left, area_width, PAL_TABLE);
    for (int row = std::max<int>(0, g.area_top); row <= std::min<int>(PL_ROWS - 1, g.area_bottom); ++row) {
        g_grid_output.blank(row, g.area_left, area_width, PAL_TABLE);
        for (int cs = 0; cs < after.lo; ++cs) g_grid_output.blank(row, col_pos(cs), WIDEST_REAL, PAL_TABLE);
        for (int cs = after.visible - after.hi; cs < after.visible; ++cs)
            g_grid_output.blank(row, col_pos(cs), WIDEST_REAL, PAL_TABLE);
    }
    for (int rs = 0; rs < ra.visible; ++rs)
        if (!ra.scroll_slot(rs)) g_grid_output.blank(row_pos(rs), g.area_left, area_width, PAL_TABLE);
}

bool is_move_key(int key) {
    switch (key) {
    case tk_key::ENTER:
    case tk_key::ESC:
    case tk_key::HOME:
    case tk_key::UP:
    case tk_key::PGUP:
    case tk_key::LEFT:
    case tk_key::RIGHT:
    case tk_key::END:
    case tk_key::DOWN:
    case tk_key::PGDN: return true;
    default: return false;
    }
}

void end_of_dialogue() {
    g_mouse_active = 0;
    pl_set_attr(static_cast<unsigned char>(g_palette[PAL_NORMAL]));
}

}  // namespace

void tk_grid_reset() {
    g_grid = GridState{};
    g_grid_task_decimals = nullptr;
    g_grid.edit_row = -1;
    g_grid.edit_col = -1;
}

void tk_grid_layout() {
    GridState &g = g_grid;
    const int width = std::max<int>(1, g_real_width);
    const int pitch = width + 1;  // one blank between columns
    const int area_cols = std::max(0, g.area_right - g.area_left + 1);
    // The last column needs no blank behind it.
    int visible = area_cols / pitch + (area_cols % pitch == width ? 1 : 0);
    visible += std::max<int>(0, g.frozen_left) + std::max<int>(0, g.frozen_right);
    g.visible_cols = static_cast<int16_t>(std::clamp(visible, 0, std::min<int>(TK_GRID_SLOTS, std::max<int>(0, g.col_count))));
    const Axis ca = cols();
    for (int s = ca.lo; s < ca.visible - ca.hi; ++s)
        g_grid_col_pos[s] = static_cast<int16_t>(g.area_left + (s - ca.lo) * pitch);

    const int area_rows = std::max(0, g.area_bottom - g.area_top + 1);
    visible = area_rows + std::max<int>(0, g.frozen_top) + std::max<int>(0, g.frozen_bottom);
    g.visible_rows = static_cast<int16_t>(std::clamp(visible, 0, std::min<int>(TK_GRID_SLOTS, std::max<int>(0, g.row_count))));
    const Axis ra = rows();
    for (int s = ra.lo; s < ra.visible - ra.hi; ++s) g_grid_row_pos[s] = static_cast<int16_t>(g.area_top + (s - ra.lo));
}

void tk_grid_draw() {
    const GridState &g = g_grid;
    const Axis ra = rows(), ca = cols();
    const int ro = ra.origin(g.cur_row, g.cur_slot_row), co = ca.origin(g.cur_col, g.cur_slot_col);
    if (auto draw = g_grid_callbacks.draw_cell) {
        auto cell = [&](int rs, int cs) {
            const int r = ra.entry(rs, ro), c = ca.entry(cs, co);
            if (r >= 0 && c >= 0 && !corner(ra, ca, r, c)) draw(r, c, rs, cs, 0);
        };
        const int row_end = ra.visible - ra.hi, col_end = ca.visible - ca.hi;
        for (int rs = 0; rs < ra.lo; ++rs)
            for (int cs = ca.lo; cs < col_end; ++cs) cell(rs, cs);
        for (int rs = row_end; rs < ra.visible; ++rs)
            for (int cs = ca.lo; cs < col_end; ++cs) cell(rs, cs);
        for (int rs = ra.lo; rs < row_end; ++rs) {
            for (int cs = 0; cs < ca.lo; ++cs) cell(rs, cs);
            for (int cs = col_end; cs < ca.visible; ++cs) cell(rs, cs);
        }
        for (int rs = ra.lo; rs < row_end; ++rs)
            for (int cs = ca.lo; cs < col_end; ++cs) cell(rs, cs);
    }
    if (g.show_headings) draw_headings(-1);
    if (g.show_labels) draw_labels();
}

int tk_grid_edit_cell(int first_key) {
    GridState &g = g_grid;
    const GridCallbacks &cb = g_grid_callbacks;
    if (!cb.cell_format || !has_cells()) return 0;
    settle();
    int kind = 0, width = 0;
    cb.cell_format(g.cur_row, g.cur_col, &kind, &width);
    const char *first_keys = kind == 0 ? "+-.0123456789" : kind == 1 ? "+-0123456789" : "0123456789";
    const bool any_first = g_grid_output.any_first_key && kind != 0 && kind != 1;
    if (first_key <= 0 || first_key >= 256 || (!any_first && !std::strchr(first_keys, first_key))) return 0;
    width = std::clamp(width, 1, TK_GRID_TYPED);
    blank_typed();
    g_text_buffer[0] = static_cast<char>(first_key);
    if (width == 1) return store(tk_key::ENTER) ? tk_key::ENTER : 0;

    const bool on_line = g.edit_row >= 0;
    const int row = on_line ? g.edit_row : row_pos(g.cur_slot_row);
    const int col = on_line ? g.edit_col : col_pos(g.cur_slot_col);
    auto show = [&] {
        char text[TK_GRID_TYPED + 1];
        std::snprintf(text, sizeof text, "%.*s", width, g_text_buffer);
        g_grid_output.text(row, col, PAL_ACTIVE, text);
    };
    show();
    const int16_t mouse_before = g_mouse_active;
    g_mouse_active = 1;
    int pos = 1;
    int key = 0;
    bool clicked = false, hit = false;
    int hit_row = 0, hit_col = 0;
    while (pos < width) {
        g_grid_output.cursor(row, col + pos);
        const int event = host_wait();
        if (event < 0) {
            key = tk_key::ESC;
            break;
        }
        if (event > 0) {
            if (host_click_on_help()) {
                host_help();
                continue;
            }
            clicked = true;
            hit = clicked_cell(&hit_row, &hit_col);
            break;
        }
        key = host_get_key();
        if (key == 0) continue;
        if (is_move_key(key)) break;
        if (key == tk_key::F1) {
            host_help();
            continue;
        }
        if (key == tk_key::BACKSPACE) {
            if (pos > 0) g_text_buffer[--pos] = ' ';
            show();
            continue;
        }
        const bool digit = key >= '0' && key <= '9';
        const bool sign = (key == '+' || key == '-') && pos == 0 && (kind == 0 || kind == 1);
        const bool point = key == '.' && kind == 0 && !std::memchr(g_text_buffer, '.', static_cast<size_t>(pos));
        if (!digit && !sign && !point) continue;
        g_text_buffer[pos++] = static_cast<char>(key);
        show();
    }
    if (pos >= width && !clicked && !is_move_key(key)) key = tk_key::ENTER;
    g_mouse_active = mouse_before;
    if (on_line) g_grid_output.blank(g.edit_row, g.edit_col, TK_GRID_TYPED, PAL_TABLE);

    if (kind == 0 && !g.fixed_width && !widening_keeps_digits(g_text_buffer)) return 0;
    if (!store(clicked ? 0 : key)) return 0;
    if (kind == 0 && !g.fixed_width) widen_for(g_text_buffer);
    if (clicked) {
        if (hit) move_to(hit_row, hit_col);
        return 0;
    }
    return key;
}

int tk_grid_edit() {
    GridState &g = g_grid;
    const GridCallbacks &cb = g_grid_callbacks;
    g.cur_row = g.cur_col = g.cur_slot_row = g.cur_slot_col = 0;
    move_home();
    host_edit_shape(1);
    g_mouse_active = 1;
    int handed = 0;
    int result = -1;
    int ending = 0;
    while (result < 0) {
        if (cb.on_idle) cb.on_idle();
        blank_typed();
        int key = handed;
        handed = 0;
        if (key == 0) {
            tk_grid_draw();
            draw_cursor_cell();
            g_mouse_active = 1;
            const int event = host_wait();
            if (event < 0) {
                key = tk_key::ESC;
            } else if (event > 0) {
                if (host_click_on_help()) {
                    key = tk_key::F1;
                } else {
                    int row, col;
                    if (has_cells() && clicked_cell(&row, &col) && (g_grid_output.moves_keep_cell || store(0)))
                        move_to(row, col);
                    continue;
                }
            } else {
                key = host_get_key();
                if (key == 0) continue;  // a hot key was handled
            }
        }
        const bool cells = has_cells();
        switch (key) {
        case tk_key::ESC:
            result = 0;
            ending = key;
            continue;
        case tk_key::F1: host_help(); continue;
        case tk_key::END:
        case tk_key::ENTER:
            if (!cells) {
                result = 1;
                ending = key;
                continue;
            }
            break;
        default:
            if (!cells) continue;
            break;
        }
        if (!is_move_key(key)) {
            const int typed = tk_grid_edit_cell(key);
            if (is_move_key(typed)) handed = typed;
            continue;
        }
        if (!g_grid_output.moves_keep_cell && !store(key)) {
            settle();
            continue;
        }
        settle();
        switch (key) {
        case tk_key::UP: move_to(g.cur_row - 1, g.cur_col); break;
        case tk_key::DOWN: move_to(g.cur_row + 1, g.cur_col); break;
        case tk_key::LEFT: move_to(g.cur_row, g.cur_col - 1); break;
        case tk_key::RIGHT: move_to(g.cur_row, g.cur_col + 1); break;
        case tk_key::HOME: move_home(); break;
        case tk_key::PGDN: page_down(); break;
        case tk_key::PGUP: page_up(); break;
        case tk_key::ENTER:
            if (!next_cell()) {
                result = 1;
                ending = key;
            }
            break;
        case tk_key::END:
            result = 1;
            ending = key;
            break;
        default: break;
        }
    }
    tk_grid_draw();
    host_edit_shape(0);
    tk_cursor_set_shape(g_hidden_cursor);
    end_of_dialogue();
    g_help_context = TK_HELP_NONE;
    g_last_key = static_cast<uint16_t>(ending);
    return result;
}

namespace {

// Browsing keeps the window in the cursor fields: the first scrolling row
// and column shown, in the first scrolling slots.
void set_window(const Axis &ra, const Axis &ca, int row_origin, int col_origin) {
    GridState &g = g_grid;
    g.cur_row = static_cast<int16_t>(ra.scroll() > 0 ? row_origin : 0);
    g.cur_slot_row = static_cast<int16_t>(ra.scroll() > 0 ? ra.lo : 0);
    g.cur_col = static_cast<int16_t>(ca.scroll() > 0 ? col_origin : 0);
    g.cur_slot_col = static_cast<int16_t>(ca.scroll() > 0 ? ca.lo : 0);
}

// The heading under the last click, -1 for none.
int clicked_heading(const Axis &ca, int col_origin) {
    const GridState &g = g_grid;
    if (g_click_cell.row != g.heading_row) return -1;
    for (int cs = ca.lo; cs < ca.visible - ca.hi; ++cs)
        if (g_click_cell.col >= col_pos(cs) && g_click_cell.col < col_pos(cs) + g_real_width)
            return ca.entry(cs, col_origin);
    return -1;
}

int browse(bool choose) {
    const Axis ra = rows(), ca = cols();
    int ro = ra.lo, co = ca.lo;
    const int first_col = ca.lo, last_col = ca.count - ca.hi - 1;
    int chosen = ca.scroll() > 0 ? first_col : -1;
    int ending = 0;
    while (ending == 0) {
        set_window(ra, ca, ro, co);
        tk_grid_draw();
        if (choose && g_grid.show_headings) draw_headings(chosen);
        g_mouse_active = 1;
        const int event = host_wait();
        int key;
        if (event < 0) {
            key = tk_key::ESC;
        } else if (event > 0) {
            if (host_click_on_help()) {
                key = tk_key::F1;
            } else {
                if (choose) {
                    const int c = clicked_heading(ca, co);
                    if (c >= 0) chosen = c;
                }
                key = tk_key::ENTER;
            }
        } else {
            key = host_get_key();
        }
        const int n = std::max(1, ra.scroll());
        switch (key) {
        case tk_key::ENTER:
        case tk_key::ESC:
        case tk_key::END: ending = key; break;
        case tk_key::F1: host_help(); break;
        case tk_key::UP: ro = std::max(ra.lo, ro - 1); break;
        case tk_key::DOWN: ro = std::min(ra.max_origin(), ro + 1); break;
        case tk_key::PGUP: ro = std::max(ra.lo, ro - n); break;
        case tk_key::PGDN: ro = std::min(ra.max_origin(), ro + n); break;
        case tk_key::HOME:
            ro = ra.lo;
            co = ca.lo;
            if (chosen >= 0) chosen = first_col;
            break;
        case tk_key::LEFT:
        case tk_key::RIGHT: {
            const int step = key == tk_key::LEFT ? -1 : 1;
            if (choose && chosen >= 0) {
                chosen = std::clamp(chosen + step, first_col, last_col);
                ca.place(chosen, &co);
            } else {
                co = std::clamp(co + step, ca.lo, ca.max_origin());
            }
            break;
        }
        default: break;
        }
    }
    set_window(ra, ca, ro, co);
    end_of_dialogue();
    g_last_key = static_cast<uint16_t>(ending);
    if (!choose) return 1;
    return ending == tk_key::ESC ? -1 : chosen;
}

}  // namespace

int tk_grid_browse() { return browse(false); }

int tk_grid_browse_columns() { return browse(true); }

void tk_grid_draw_ends_cell(int col, int row_slot, int col_slot, int highlight, const int ends[2], double real,
                            int real_slot) {
    if (row_slot < 0 || row_slot >= TK_GRID_SLOTS) return;
    if (highlight && ends[0] == 0 && col != 0) {
        g_grid.cur_col = 0;
        g_grid.cur_slot_col = 0;
        col = 0;
        col_slot = 0;
    }
    if (col_slot < 0 || col_slot >= TK_GRID_SLOTS) return;
    const int r = g_grid_row_pos[row_slot];
    int c = g_grid_col_pos[col_slot];
    const int ink = g_palette[highlight ? PAL_ACTIVE : PAL_INPUT];
    if (col <= 1) {
        tk_print_field(r, c, ink, 2, "%2d", ends[col]);
    } else {
        c += std::max(0, (real_slot - g_real_width) / 2);
        tk_print_field(r, c, ink, g_real_width, "%*.*f", g_real_width, g_real_decimals, real);
    }
    if (highlight) pl_cursor_set(r, c);
}
