// The graphics kit: a 640 x 480 screen of 4-bit pixels (the 16 VGA colours),
// origin at the bottom-left pixel, x to the right, y upwards. Boxes name two
// corners and include both; corners may come in either order.
//
// Every drawing call takes a colour, a write mode (replace or exclusive-or)
// and a bit mask of the colour planes it may change (replace: the masked
// bits take the colour's bits; exclusive-or: the pixel's masked bits are
// flipped where the colour has a 1). Every drawing call is clipped to the
// display and to the clip box. One call touches each pixel once, so an
// exclusive-or shape drawn twice leaves the screen as it was.
//
// Images (read/write of a rectangle, save/restore by handle) are clipped to
// the display only: a saved area always comes back whole, whatever clip box
// is set when it is written back.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int PL_GR_WIDTH = 640;
constexpr int PL_GR_HEIGHT = 480;
// The video mode number of the graphics mode (the text modes are 3 and 7).
constexpr int PL_GR_MODE = 18;

// The kit's named colours: the 16 VGA colours in their standard order.
enum PlGrColour {
    PL_GR_BLACK = 0,
    PL_GR_BLUE = 1,
    PL_GR_GREEN = 2,
    PL_GR_CYAN = 3,
    PL_GR_RED = 4,
    PL_GR_MAGENTA = 5,
    PL_GR_BROWN = 6,
    PL_GR_LIGHTGRAY = 7,
    PL_GR_DARKGRAY = 8,
    PL_GR_LIGHTBLUE = 9,
    PL_GR_LIGHTGREEN = 10,
    PL_GR_LIGHTCYAN = 11,
    PL_GR_LIGHTRED = 12,
    PL_GR_LIGHTMAGENTA = 13,
    PL_GR_YELLOW = 14,
    PL_GR_WHITE = 15,
};

// Write modes.
enum PlGrMode { PL_GR_REPLACE = 0, PL_GR_XOR = 1 };
// The bit mask that lets a call change all four colour planes.
constexpr int PL_GR_ALL_PLANES = 0x0F;

// Line styles: 0 is a solid line; any other value is a 16-pixel pattern,
// bit 15 first, repeated along the line (style 7: three pixels of every 16).
constexpr int PL_GR_SOLID = 0;

struct PlGrBox {
    int x1, y1, x2, y2;  // (x1, y1) lower left, (x2, y2) upper right, both included
};

struct PlGrPoint {
    int x, y;
};

// A replaceable font: 8 pixels wide at most (one byte a row, bit 7 the
// leftmost pixel), box.y2 + 1 rows a glyph, first byte the top row.
struct PlGrFont {
    const uint8_t *low_glyphs;   // glyphs 0-127
    const uint8_t *high_glyphs;  // glyphs 128-255
    PlGrBox box;                 // character box, e.g. 0, 0, 7, 15
    int baseline;                // rows of the box below the base line
};

// The package's 8 x 16 font of 256 glyphs, 16 bytes a glyph (4096 bytes):
// code page 437 with the eighteen Polish letters at their Mazovia code points
// and a left arrow at code 27. The graphics mode starts with it installed.
extern const uint8_t pl_gr_polish_font[4096];

// Starts the 640 x 480 x 16 mode: the screen black, the clip box the whole
// display, the package's font installed, the mouse limited to the display.
// Under the window backend the window opens now; when no display can show
// it, the program says so in one line on the console and ends with 1 (the
// call does not return).
void pl_gr_open();
// Returns to the text mode that was active before pl_gr_open. The last
// frame stays readable (pl_gr_frame, the screen file) until the next open.
void pl_gr_close();
// 1 while the graphics mode is on.
int pl_gr_active();

// The display box (0, 0, 639, 479) and the installed font's character box.
PlGrBox pl_gr_display_box();
PlGrBox pl_gr_char_box();

// Installs a font; the glyph tables must live as long as it is installed.
// nullptr installs the package's font again.
void pl_gr_set_font(const PlGrFont *font);
const PlGrFont *pl_gr_font();

// The clip box, intersected with the display. pl_gr_reset_clip makes it the
// whole display again.
void pl_gr_set_clip(int x1, int y1, int x2, int y2);
void pl_gr_reset_clip();
PlGrBox pl_gr_clip();

// A filled box.
void pl_gr_fill_box(int x1, int y1, int x2, int y2, int colour, int mode = PL_GR_REPLACE,
                    int mask = PL_GR_ALL_PLANES);
// A box outline, one pixel wide, on the box's own edge pixels.
void pl_gr_box(int x1, int y1, int x2, int y2, int colour, int style = PL_GR_SOLID, int mode = PL_GR_REPLACE,
               int mask = PL_GR_ALL_PLANES);
// A straight line from (x1, y1) to (x2, y2), both ends drawn.
void pl_gr_line(int x1, int y1, int x2, int y2, int colour, int style = PL_GR_SOLID, int mode = PL_GR_REPLACE,
                int mask = PL_GR_ALL_PLANES);
// A circular arc around (cx, cy) from angle start to angle end, in tenths of
// a degree (0 east, counter-clockwise; 0 to 3600 is the full circle; an end
// below the start runs on through 3600). No aspect correction: the pixels
// are square.
void pl_gr_arc(int cx, int cy, int radius, int start, int end, int colour, int mode = PL_GR_REPLACE,
               int mask = PL_GR_ALL_PLANES);
// The outline through n corners; the last corner is joined to the first
// (a list that repeats its first corner at the end draws the same).
void pl_gr_polygon(int n, const PlGrPoint *corners, int colour, int style = PL_GR_SOLID,
                   int mode = PL_GR_REPLACE, int mask = PL_GR_ALL_PLANES);
// Fills, from (x, y), every pixel reachable through its four neighbours
// without crossing a pixel of the boundary colour, within the clip box.
// Nothing happens when (x, y) itself has the boundary colour or lies outside
// the clip box. A diagonal step of an outline does not let the fill through.
void pl_gr_flood_fill(int x, int y, int colour, int boundary, int mask = PL_GR_ALL_PLANES);

// A character or a string in the installed font, the foreground pixels only
// (the background shows through), the first cell's lower-left corner at
// (x, y); character i of a string stands i character widths to the right.
void pl_gr_char(int x, int y, unsigned char c, int colour, int mode = PL_GR_REPLACE, int mask = PL_GR_ALL_PLANES);
void pl_gr_text(int x, int y, const char *text, int colour, int mode = PL_GR_REPLACE,
                int mask = PL_GR_ALL_PLANES);
// A bit matrix of width x height: rows from the top, (width + 7) / 8 bytes a
// row, bit 7 of a byte the leftmost pixel; its lower-left corner at (x, y).
// One bits are drawn in the colour, zero bits leave the screen as it is.
void pl_gr_bitmap(int x, int y, int width, int height, const uint8_t *rows, int colour,
                  int mode = PL_GR_REPLACE, int mask = PL_GR_ALL_PLANES);

// 1 when (x, y) lies in the box, edges included.
int pl_gr_point_in_box(int x, int y, int x1, int y1, int x2, int y2);

// Bytes an image of the box needs: one a pixel.
std::size_t pl_gr_image_size(int x1, int y1, int x2, int y2);
// Reads the box into buf, one byte a pixel (the colour 0-15), rows from the
// top, each from the left; pixels off the display read as 0.
void pl_gr_read_image(int x1, int y1, int x2, int y2, uint8_t *buf);
// Writes such an image back (only its low four bits count); pixels off the
// display are skipped.
void pl_gr_write_image(int x1, int y1, int x2, int y2, const uint8_t *buf);

// Areas saved by handle, PL_GR_SAVE_SLOTS of them (0 ... 15). Saving into a
// slot that holds an area frees the old one first. Restoring writes the area
// back where it was taken and empties the slot; restoring an empty slot does
// nothing. pl_gr_save_area returns 0 for a slot out of range.
constexpr int PL_GR_SAVE_SLOTS = 16;
int pl_gr_save_area(int slot, int x1, int y1, int x2, int y2);
void pl_gr_restore_area(int slot);

// The colour of a pixel, -1 off the display.
int pl_gr_pixel(int x, int y);

// Starts the machine for a graphic program, as pl_start does for the others:
// headless when VESTRAL_KEYS is set, else the window backend (SDL2), whose
// window opens with pl_gr_open. Before pl_gr_open and after pl_gr_close the
// program may write on the plain console. The window has a mouse unless
// VESTRAL_NOMOUSE is set, as in headless runs. Graphic programs link the
// platform_window library, which holds this call and the window backend;
// the other programs never need SDL.
void pl_start_graphic(int *argc, char ***argv);
