// The graphics kit's screen and its drawing operations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "backend.h"
#include "gr_frame.h"
#include "graphics.h"
#include "input.h"
#include "mouse.h"
#include "screen.h"

namespace {

// The kit's coordinates put (0, 0) at the bottom-left pixel with y growing upwards, while the
// frame is stored top row first, so every frame access goes through index_of.
constexpr int W = PL_GR_WIDTH, H = PL_GR_HEIGHT;
constexpr int kPixels = W * H;
// Strings are checked and pruned once this many are recorded, so a program
// that keeps drawing never grows the list without bound.
constexpr std::size_t kStringsPruneAt = 4096;

// What a drawn string left behind: the hash of its clipped cells right after drawing, compared
// later to tell whether those pixels are still unchanged.
struct StringRecord {
    PlGrString s;
    PlGrBox box;  // the cells' pixels inside the clip box
    uint64_t hash;
};

struct SavedArea {
    bool used = false;
    PlGrBox box{};
    std::vector<uint8_t> pixels;
};

// The whole graphics state lives in this single object. frame holds one colour index (0-15) per
// pixel, and changes grows whenever the frame is altered, so backends can tell when to redraw.
struct Gr {
    bool active = false;
    bool used = false;
    uint8_t frame[kPixels] = {};
    // One pass of a drawing call marks the pixels it has set, so that no
    // pixel is touched twice by one call (exclusive-or shapes undo exactly).
    uint32_t stamp[kPixels] = {};
    // Number of the current drawing call's pass; a pixel whose stamp equals it has already been
    // set by this call.
    uint32_t pass = 0;
    uint64_t changes = 0;
    PlGrBox clip{0, 0, W - 1, H - 1};
    PlGrFont font{};
    SavedArea saved[PL_GR_SAVE_SLOTS];
    std::vector<StringRecord> strings;
};

// Never destroyed: a screen file written at exit may still read it.
Gr &g() {
    // Allocated on first use and never freed. The default font takes the high glyphs 128 * 16
    // bytes after the low ones and has 8 x 16 cells.
    static Gr *gr = [] {
        Gr *n = new Gr;
        n->font = {pl_gr_polish_font, pl_gr_polish_font + 128 * 16, {0, 0, 7, 15}, 4};
        return n;
    }();
    return *gr;
}

// Example: (0, 0) maps to (479 - 0) * 640 + 0 = 306560, the first byte of the last stored row.
inline int index_of(int x, int y) { return (H - 1 - y) * W + x; }

void order(int &a, int &b) {
    if (a > b) std::swap(a, b);
}

// Begins one drawing call's pass; wraps around by clearing the marks.
void begin_pass() {
    Gr &s = g();
    // Stamps start at zero, so a pass numbered 0 would treat every pixel as already set; on wrap
    // all marks are cleared and counting restarts at 1.
    if (++s.pass == 0) {
        std::memset(s.stamp, 0, sizeof s.stamp);
        s.pass = 1;
    }
}

// Only the low four bits of mask take part. XOR flips the masked bits of colour; any other mode
// replaces the masked bits and keeps the rest. Example: p = 0x0C, colour = 0x03, mask = 0x05 in
// replace mode gives (0x0C & 0x0A) | 0x01 = 0x09.
inline void apply(uint8_t &p, int colour, int mode, int mask) {
    int m = mask & 0x0F;
    if (mode == PL_GR_XOR) p = static_cast<uint8_t>(p ^ (colour & m));
    else p = static_cast<uint8_t>((p & ~m & 0x0F) | (colour & m));
}

// A pixel of the current pass, clipped.
inline void plot(int x, int y, int colour, int mode, int mask) {
    Gr &s = g();
    if (x < s.clip.x1 || x > s.clip.x2 || y < s.clip.y1 || y > s.clip.y2) return;
    int i = index_of(x, y);
    // A pixel already set in this pass is skipped, so an exclusive-or shape crossing itself (box
    // corners, polygon vertices) flips it only once.
    if (s.stamp[i] == s.pass) return;
    s.stamp[i] = s.pass;
    apply(s.frame[i], colour, mode, mask);
    ++s.changes;
}

// Pattern position i of a line style: on or off.
inline bool style_on(int style, int i) {
    // A style whose low 16 bits are zero draws a solid line. Otherwise bit 15 gives position 0 and
    // the pattern repeats every 16 pixels: 0xF0F0 draws four pixels, skips four, and so on.
    if ((style & 0xFFFF) == 0) return true;
    return ((style >> (15 - (i & 15))) & 1) != 0;
}

// The pixels of a line, always walked from the same end (the one with the
// smaller coordinate along the major axis) so that drawing a line backwards
// sets the same pixels with the same pattern.
void line_pixels(int x1, int y1, int x2, int y2, int colour, int style, int mode, int mask) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    // After this swap the major coordinate always grows (sx or sy is +1 on the major axis), and
    // only the minor direction can be negative.
    if ((dx >= dy && x1 > x2) || (dx < dy && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    if (dx >= dy) {
        int err = 2 * dy - dx;
        // The pattern index i counts steps along the major axis from 0 in every call, so each edge
        // of a box or polygon starts its own pattern.
        for (int i = 0; i <= dx; ++i) {
            if (style_on(style, i)) plot(x, y, colour, mode, mask);
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            if (style_on(style, i)) plot(x, y, colour, mode, mask);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

// The 64-bit FNV-1a step and its offset basis, as pl_gr_frame_hash promises in the header.
uint64_t fnv(uint64_t h, uint8_t b) { return (h ^ b) * 1099511628211ull; }
constexpr uint64_t kFnvStart = 14695981039346656037ull;

// Walks the box in the frame's own order (top row first). The box must lie inside the display,
// which record_string guarantees by clipping to the clip box.
uint64_t box_hash(const PlGrBox &b) {
    const Gr &s = g();
    uint64_t h = kFnvStart;
    for (int y = b.y2; y >= b.y1; --y)
        for (int x = b.x1; x <= b.x2; ++x) h = fnv(h, s.frame[index_of(x, y)]);
    return h;
}

// Tells only whether the pixels match, not who drew them: a string overdrawn and then restored to
// the same pixels counts as intact again.
bool intact(const StringRecord &r) { return box_hash(r.box) == r.hash; }

// Must be called after the glyphs are drawn, since the hash captures the pixels as they stand.
// Example: x = 10, y = 20, three characters in 8 x 16 cells give the box 10..33 x 20..35 before
// clipping.
void record_string(int x, int y, const char *text, std::size_t n, int colour) {
    Gr &s = g();
    const PlGrBox &cb = s.font.box;
    int cw = cb.x2 + 1, ch = cb.y2 + 1;
    PlGrBox b{std::max(x, s.clip.x1), std::max(y, s.clip.y1),
              std::min(x + static_cast<int>(n) * cw - 1, s.clip.x2), std::min(y + ch - 1, s.clip.y2)};
    // An empty string or one wholly clipped away is not recorded.
    if (n == 0 || b.x1 > b.x2 || b.y1 > b.y2) return;
    StringRecord r{{x, y, colour, std::string(text, n)}, b, box_hash(b)};
    // Only a record with the same position and the same text is replaced; different text at the
    // same place keeps the older record, which then usually fails intact.
    auto same = [&](const StringRecord &o) { return o.s.x == x && o.s.y == y && o.s.text == r.s.text; };
    s.strings.erase(std::remove_if(s.strings.begin(), s.strings.end(), same), s.strings.end());
    // Pruning drops only records that are no longer intact, so the list can remain at or above the
    // threshold when every string is still whole.
    if (s.strings.size() >= kStringsPruneAt)
        s.strings.erase(std::remove_if(s.strings.begin(), s.strings.end(), [](const StringRecord &o) { return !intact(o); }),
                        s.strings.end());
    s.strings.push_back(std::move(r));
}

// A glyph row is one byte with bit 7 leftmost, so at most 8 columns are drawn even in a wider
// cell. Rows are stored top first, so row r lands at y + ch - 1 - r. Bytes of 128 and above index
// the high table by their low seven bits.
void glyph(int x, int y, unsigned char c, int colour, int mode, int mask) {
    const PlGrFont &f = g().font;
    int cw = std::min(f.box.x2 + 1, 8), ch = f.box.y2 + 1;
    if (cw <= 0 || ch <= 0) return;
    const uint8_t *table = c < 128 ? f.low_glyphs : f.high_glyphs;
    if (!table) return;
    const uint8_t *rows = table + static_cast<std::size_t>(c & 0x7F) * static_cast<std::size_t>(ch);
    for (int r = 0; r < ch; ++r)
        for (int col = 0; col < cw; ++col)
            if (rows[r] & (0x80 >> col)) plot(x + col, y + ch - 1 - r, colour, mode, mask);
}

void clear_saved() {
    for (SavedArea &a : g().saved) a = SavedArea{};
}

}  // namespace

// Colour index i of the frame is shown as entry i.
const uint32_t pl_gr_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
// 'X' marks outline pixels, 'o' fill pixels and '.' transparent ones, twelve characters per row.
constexpr const char *kArrow[PL_GR_ARROW_H] = {
    "X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......",
    "XooooX......", "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..",
    "XoooooooooX.", "XooooooXXXXX", "XoooXooX....", "XooXXooX....", "XoX.XooX....",
    "XX...XooX...", "X....XooX...", "......XooX..", "......XXX...",
};
struct ArrowRows {
    uint16_t rows[PL_GR_ARROW_H];
};
// Column c sets bit 11 - c, so the leftmost pixel is bit 11: "XX.........." gives 0xC00 for the
// outline.
constexpr ArrowRows arrow_rows(char which) {
    ArrowRows a{};
    for (int r = 0; r < PL_GR_ARROW_H; ++r)
        for (int c = 0; c < PL_GR_ARROW_W; ++c)
            if (kArrow[r][c] == which) a.rows[r] = static_cast<uint16_t>(a.rows[r] | (1u << (PL_GR_ARROW_W - 1 - c)));
    return a;
}
constexpr ArrowRows kOutline = arrow_rows('X'), kFill = arrow_rows('o');
}  // namespace

const uint16_t pl_gr_arrow_outline[PL_GR_ARROW_H] = {
    kOutline.rows[0],  kOutline.rows[1],  kOutline.rows[2],  kOutline.rows[3],  kOutline.rows[4],
    kOutline.rows[5],  kOutline.rows[6],  kOutline.rows[7],  kOutline.rows[8],  kOutline.rows[9],
    kOutline.rows[10], kOutline.rows[11], kOutline.rows[12], kOutline.rows[13], kOutline.rows[14],
    kOutline.rows[15], kOutline.rows[16], kOutline.rows[17], kOutline.rows[18],
};
const uint16_t pl_gr_arrow_fill[PL_GR_ARROW_H] = {
    kFill.rows[0],  kFill.rows[1],  kFill.rows[2],  kFill.rows[3],  kFill.rows[4],  kFill.rows[5],  kFill.rows[6],
    kFill.rows[7],  kFill.rows[8],  kFill.rows[9],  kFill.rows[10], kFill.rows[11], kFill.rows[12], kFill.rows[13],
    kFill.rows[14], kFill.rows[15], kFill.rows[16], kFill.rows[17], kFill.rows[18],
};

// The frame is cleared to colour 0, and the clip, font, strings and saved areas are all reset. A
// backend without gr_open is simply not asked.
void pl_gr_open() {
    const PlBackend *b = pl_backend();
    if (b == &pl_terminal_backend) {
        // A graphic program started as a text one: say so rather than draw
        // where nobody sees it.
        std::fprintf(stderr, "Ekran graficzny wymaga okna: program graficzny uruchomiono jak tekstowy.\n");
        std::exit(1);
    }
    if (b->gr_open && !b->gr_open()) std::exit(1);  // the backend has said why
    Gr &s = g();
    s.active = true;
    s.used = true;
    std::memset(s.frame, 0, sizeof s.frame);
    // Counted as a change so a backend redraws the cleared frame.
    ++s.changes;
    s.clip = {0, 0, W - 1, H - 1};
    s.font = {pl_gr_polish_font, pl_gr_polish_font + 128 * 16, {0, 0, 7, 15}, 4};
    s.strings.clear();
    clear_saved();
    pl_mouse_limit_x(0, W - 1);
    pl_mouse_limit_y(0, H - 1);
    pl_input_mouse_forget();
}

// Does nothing unless the mode is open. The frame and the string records are kept, so the last
// picture can still be read after closing.
void pl_gr_close() {
    Gr &s = g();
    if (!s.active) return;
    s.active = false;
    clear_saved();
    pl_input_mouse_forget();
    // The mouse limits go back to 0..639 x 0..199.
    pl_mouse_limit_x(0, 639);
    pl_mouse_limit_y(0, 199);
    const PlBackend *b = pl_backend();
    if (b->gr_close) b->gr_close();
}

int pl_gr_active() { return g().active ? 1 : 0; }

PlGrBox pl_gr_display_box() { return {0, 0, W - 1, H - 1}; }

PlGrBox pl_gr_char_box() { return g().font.box; }

// The font is copied; nullptr restores the default one.
void pl_gr_set_font(const PlGrFont *font) {
    if (font) g().font = *font;
    else g().font = {pl_gr_polish_font, pl_gr_polish_font + 128 * 16, {0, 0, 7, 15}, 4};
}

const PlGrFont *pl_gr_font() { return &g().font; }

// Corners may be given in either order and are clamped to the display. Example: (700, 10, 800, 20)
// becomes x1 = 700 and x2 = 639, so the clip is empty.
void pl_gr_set_clip(int x1, int y1, int x2, int y2) {
    order(x1, x2);
    order(y1, y2);
    PlGrBox &c = g().clip;
    c = {std::max(x1, 0), std::max(y1, 0), std::min(x2, W - 1), std::min(y2, H - 1)};
    // A box wholly off the display clips everything away.
    if (c.x1 > c.x2 || c.y1 > c.y2) c = {1, 1, 0, 0};
}

void pl_gr_reset_clip() { g().clip = {0, 0, W - 1, H - 1}; }

PlGrBox pl_gr_clip() { return g().clip; }

// The loops cover only the clipped part, so a huge box costs no more than the visible part.
void pl_gr_fill_box(int x1, int y1, int x2, int y2, int colour, int mode, int mask) {
    order(x1, x2);
    order(y1, y2);
    begin_pass();
    const PlGrBox &c = g().clip;
    for (int y = std::max(y1, c.y1); y <= std::min(y2, c.y2); ++y)
        for (int x = std::max(x1, c.x1); x <= std::min(x2, c.x2); ++x) plot(x, y, colour, mode, mask);
}

// All four edges share one pass, so each corner is set once and an exclusive-or box drawn twice
// vanishes completely.
void pl_gr_box(int x1, int y1, int x2, int y2, int colour, int style, int mode, int mask) {
    order(x1, x2);
    order(y1, y2);
    begin_pass();
    line_pixels(x1, y2, x2, y2, colour, style, mode, mask);
    line_pixels(x2, y1, x2, y2, colour, style, mode, mask);
    line_pixels(x1, y1, x2, y1, colour, style, mode, mask);
    line_pixels(x1, y1, x1, y2, colour, style, mode, mask);
}

void pl_gr_line(int x1, int y1, int x2, int y2, int colour, int style, int mode, int mask) {
    begin_pass();
    line_pixels(x1, y1, x2, y2, colour, style, mode, mask);
}

// Example: start = 900, end = 0 gives span = -900, which becomes 2700, so the arc runs 270 degrees
// counter-clockwise from 90 degrees. A radius of 0 plots only the centre.
void pl_gr_arc(int cx, int cy, int radius, int start, int end, int colour, int mode, int mask) {
    if (radius < 0) return;
    begin_pass();
    // Angles in tenths of a degree, the span measured counter-clockwise
    // from the start; a span of 3600 or more is the whole circle.
    long span = static_cast<long>(end) - start;
    bool full = span >= 3600 || span <= -3600;
    span %= 3600;
    if (span < 0) span += 3600;
    long from = start % 3600;
    if (from < 0) from += 3600;
    auto on_arc = [&](int dx, int dy) {
        if (full) return true;
        if (dx == 0 && dy == 0) return true;
        // Because y grows upwards, atan2 measures counter-clockwise angles as they appear on
        // screen; the result is converted to tenths of a degree.
        double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 1800.0 / std::numbers::pi;
        double rel = a - static_cast<double>(from);
        while (rel < 0) rel += 3600.0;
        while (rel >= 3600.0) rel -= 3600.0;
        // Half a tenth of slack, so that arcs meeting at an angle share the
        // pixel that lies on it (a quarter arc ends exactly on an axis).
        return rel <= static_cast<double>(span) + 0.05 || rel >= 3600.0 - 0.05;
    };
    auto eight = [&](int a, int b) {
        // The eight octant images coincide on the axes and diagonals; the pass stamps keep such
        // pixels from being set twice.
        const int pts[8][2] = {{a, b}, {b, a}, {-b, a}, {-a, b}, {-a, -b}, {-b, -a}, {b, -a}, {a, -b}};
        for (const auto &p : pts)
            if (on_arc(p[0], p[1])) plot(cx + p[0], cy + p[1], colour, mode, mask);
    };
    // The midpoint circle: every pixel within half a pixel of the radius.
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        eight(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

// A single corner draws one pixel, using pattern position 0. The closing edge is drawn only when
// the last corner differs from the first.
void pl_gr_polygon(int n, const PlGrPoint *corners, int colour, int style, int mode, int mask) {
    if (n <= 0 || !corners) return;
    begin_pass();
    if (n == 1) {
        line_pixels(corners[0].x, corners[0].y, corners[0].x, corners[0].y, colour, style, mode, mask);
        return;
    }
    for (int i = 0; i + 1 < n; ++i)
        line_pixels(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, colour, style, mode, mask);
    const PlGrPoint &a = corners[n - 1], &b = corners[0];
    if (a.x != b.x || a.y != b.y) line_pixels(a.x, a.y, b.x, b.y, colour, style, mode, mask);
}

// Filling stops only at pixels whose whole index equals boundary; the fill colour itself never
// stops it. A start point outside the clip, or one already in the boundary colour, changes
// nothing.
void pl_gr_flood_fill(int x, int y, int colour, int boundary, int mask) {
    Gr &s = g();
    const PlGrBox c = s.clip;
    auto inside = [&](int px, int py) { return px >= c.x1 && px <= c.x2 && py >= c.y1 && py <= c.y2; };
    boundary &= 0x0F;
    if (!inside(x, y) || s.frame[index_of(x, y)] == boundary) return;
    begin_pass();
    // The pass marks double as the visited map: a pixel that already has
    // the fill colour is still crossed, and none is entered twice.
    std::vector<int> todo;
    todo.push_back(index_of(x, y));
    s.stamp[todo.back()] = s.pass;
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        apply(s.frame[i], colour, PL_GR_REPLACE, mask);
        // Recovers (x, y) from the index, inverting index_of.
        int px = i % W, py = H - 1 - i / W;
        const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto &p : next) {
            if (!inside(p[0], p[1])) continue;
            int j = index_of(p[0], p[1]);
            if (s.stamp[j] == s.pass || s.frame[j] == boundary) continue;
            s.stamp[j] = s.pass;
            todo.push_back(j);
        }
    }
    // Counted once for the whole fill, not once per pixel.
    ++s.changes;
}

// The character is recorded as a one-byte string.
void pl_gr_char(int x, int y, unsigned char c, int colour, int mode, int mask) {
    begin_pass();
    glyph(x, y, c, colour, mode, mask);
    char b = static_cast<char>(c);
    record_string(x, y, &b, 1, colour);
}

void pl_gr_text(int x, int y, const char *text, int colour, int mode, int mask) {
    if (!text) return;
    begin_pass();
    // Cells advance by the full cell width even when only 8 columns of a glyph are drawn. There is
    // no wrapping, so text beyond the clip is simply cut.
    int cw = g().font.box.x2 + 1;
    std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i)
        glyph(x + static_cast<int>(i) * cw, y, static_cast<unsigned char>(text[i]), colour, mode, mask);
    record_string(x, y, text, n, colour);
}

void pl_gr_bitmap(int x, int y, int width, int height, const uint8_t *rows, int colour, int mode, int mask) {
    if (!rows || width <= 0 || height <= 0) return;
    begin_pass();
    // Each row is padded to whole bytes: a width of 10 takes 2 bytes per row, and rows are given
    // top first.
    int stride = (width + 7) / 8;
    for (int r = 0; r < height; ++r)
        for (int col = 0; col < width; ++col)
            if (rows[r * stride + col / 8] & (0x80 >> (col % 8))) plot(x + col, y + height - 1 - r, colour, mode, mask);
}

// Inclusive on all four edges, with corners in either order.
int pl_gr_point_in_box(int x, int y, int x1, int y1, int x2, int y2) {
    order(x1, x2);
    order(y1, y2);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2 ? 1 : 0;
}

// One byte per pixel, ignoring the display: (0, 0, 9, 4) needs 50 bytes.
std::size_t pl_gr_image_size(int x1, int y1, int x2, int y2) {
    order(x1, x2);
    order(y1, y2);
    return static_cast<std::size_t>(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1);
}

// buf must hold pl_gr_image_size bytes. Rows are written top first, and pixels outside the display
// read as 0.
void pl_gr_read_image(int x1, int y1, int x2, int y2, uint8_t *buf) {
    if (!buf) return;
    order(x1, x2);
    order(y1, y2);
    const Gr &s = g();
    for (int y = y2; y >= y1; --y)
        for (int x = x1; x <= x2; ++x)
            *buf++ = x >= 0 && x < W && y >= 0 && y < H ? s.frame[index_of(x, y)] : 0;
}

// Pixels outside the display are skipped, but buf still advances, so the layout matches
// pl_gr_read_image. The clip, drawing modes and pass stamps play no part; only the low four bits
// of each byte are kept.
void pl_gr_write_image(int x1, int y1, int x2, int y2, const uint8_t *buf) {
    if (!buf) return;
    order(x1, x2);
    order(y1, y2);
    Gr &s = g();
    for (int y = y2; y >= y1; --y)
        for (int x = x1; x <= x2; ++x, ++buf)
            if (x >= 0 && x < W && y >= 0 && y < H) s.frame[index_of(x, y)] = *buf & 0x0F;
    ++s.changes;
}

// Overwrites whatever the slot held before. 0 only for a slot number out of range.
int pl_gr_save_area(int slot, int x1, int y1, int x2, int y2) {
    if (slot < 0 || slot >= PL_GR_SAVE_SLOTS) return 0;
    order(x1, x2);
    order(y1, y2);
    SavedArea &a = g().saved[slot];
    a = SavedArea{};
    a.pixels.resize(pl_gr_image_size(x1, y1, x2, y2));
    pl_gr_read_image(x1, y1, x2, y2, a.pixels.data());
    a.box = {x1, y1, x2, y2};
    a.used = true;
    return 1;
}

// The slot is emptied after writing, so a second restore does nothing.
void pl_gr_restore_area(int slot) {
    if (slot < 0 || slot >= PL_GR_SAVE_SLOTS) return;
    SavedArea &a = g().saved[slot];
    if (!a.used) return;
    pl_gr_write_image(a.box.x1, a.box.y1, a.box.x2, a.box.y2, a.pixels.data());
    a = SavedArea{};
}

// -1 outside the display; the clip plays no part.
int pl_gr_pixel(int x, int y) {
    if (x < 0 || x >= W || y < 0 || y >= H) return -1;
    return g().frame[index_of(x, y)];
}

const uint8_t *pl_gr_frame() { return g().frame; }

uint64_t pl_gr_changes() { return g().changes; }

int pl_gr_used() { return g().used ? 1 : 0; }

uint64_t pl_gr_frame_hash() {
    uint64_t h = kFnvStart;
    for (uint8_t b : g().frame) h = fnv(h, b);
    return h;
}

// Records that are no longer intact are only skipped here; they stay in the list until a prune
// removes them.
std::vector<PlGrString> pl_gr_strings() {
    std::vector<PlGrString> out;
    for (const StringRecord &r : g().strings)
        if (intact(r)) out.push_back(r.s);
    return out;
}
