// Draws every kind of shape the graphics kit has and the whole font, then
// marks where the student clicks: a left click with its position, a double
// click with "podwójne", until Esc or a right click. "/n" ends at once
// after drawing. Before and after the graphics mode it writes one line on
// the plain console.
#include <cstdio>
#include <cstring>

#include "gmouse.h"
#include "graphics.h"
#include "platform.h"

namespace {

void draw() {
    pl_gr_fill_box(0, 0, 639, 479, PL_GR_LIGHTGRAY);
    pl_gr_box(4, 4, 635, 475, PL_GR_BLACK);
    pl_gr_text(16, 448, "Grafika: linie, łuki, wielokąty, wypełnianie, pismo"_mz, PL_GR_BLUE);
    // Lines in every direction, and a dotted one.
    for (int a = 0; a < 16; ++a) pl_gr_line(100, 340, 100 + (a % 4 - 2) * 30, 340 + (a / 4 - 2) * 30, a);
    pl_gr_line(20, 260, 200, 260, PL_GR_BLACK, 7);
    // A key of the on-screen keypad: four quarter arcs and sides, filled.
    int x = 260, y = 290, k = 24, r = 3;
    pl_gr_arc(x + r, y + k - r, r, 900, 1800, PL_GR_BLUE);
    pl_gr_arc(x + k - r, y + k - r, r, 0, 900, PL_GR_BLUE);
    pl_gr_arc(x + r, y + r, r, 1800, 2700, PL_GR_BLUE);
    pl_gr_arc(x + k - r, y + r, r, 2700, 3600, PL_GR_BLUE);
    pl_gr_line(x + r, y + k, x + k - r, y + k, PL_GR_BLUE);
    pl_gr_line(x + r, y, x + k - r, y, PL_GR_BLUE);
    pl_gr_line(x, y + r, x, y + k - r, PL_GR_BLUE);
    pl_gr_line(x + k, y + r, x + k, y + k - r, PL_GR_BLUE);
    pl_gr_flood_fill(x + 10, y + 10, PL_GR_RED, PL_GR_BLUE);
    pl_gr_char(x + 11, y + 9 - 4, '7', PL_GR_YELLOW);
    // A vertex: a circle filled up to its outline, with its number.
    pl_gr_arc(360, 300, 10, 0, 3600, PL_GR_BLACK);
    pl_gr_flood_fill(360, 300, PL_GR_LIGHTRED, PL_GR_BLACK);
    pl_gr_char(356, 292, '1', PL_GR_WHITE);
    // An arrow as a closed polygon, filled.
    const PlGrPoint arrow[] = {{420, 296}, {420, 304}, {434, 304}, {434, 308}, {450, 300}, {434, 292}, {434, 296}};
    pl_gr_polygon(7, arrow, PL_GR_BLACK);
    pl_gr_flood_fill(421, 297, PL_GR_BLUE, PL_GR_BLACK);
    // The pointer glyph of the keyboard pointer, as a bit matrix.
    const uint8_t glyph[] = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF, 0xFC, 0xF8, 0xF8, 0xCC, 0x8C, 0x06, 0x06};
    pl_gr_bitmap(500, 290, 8, 15, glyph, PL_GR_MAGENTA);
    // The font, 16 characters a row.
    for (int c = 0; c < 256; ++c) pl_gr_char(320 + (c % 16) * 16, 230 - (c / 16) * 16 - 16, static_cast<unsigned char>(c), PL_GR_BLACK);
}

}  // namespace

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    pl_console_write("Demonstracja grafiki\n", 21);
    pl_gr_open();
    int mouse = pl_gmouse_reset();
    draw();
    bool once = argc > 1 && std::strcmp(argv[1], "/n") == 0;
    if (mouse) pl_gmouse_show();
    while (!once) {
        if (pl_key_test()) {
            if (pl_key_read() == pl_key::ESC) break;
            continue;
        }
        PlGmousePress p;
        if (!mouse || !pl_gmouse_next_press(&p)) continue;
        if (p.button == PL_GMOUSE_RIGHT) break;
        pl_sleep_ms(350);
        char text[32];
        if (pl_gmouse_press_count(p.button) > 1) std::snprintf(text, sizeof text, "%s", "podwójne"_mz);
        else std::snprintf(text, sizeof text, "%d,%d", p.x, p.y);
        pl_gr_line(p.x - 3, p.y, p.x + 3, p.y, PL_GR_WHITE, 0, PL_GR_XOR);
        pl_gr_line(p.x, p.y - 3, p.x, p.y + 3, PL_GR_WHITE, 0, PL_GR_XOR);
        pl_gr_text(p.x + 6, p.y + 2, text, PL_GR_BLACK);
    }
    pl_gr_close();
    pl_console_write("Koniec demonstracji\n", 20);
    return 0;
}
