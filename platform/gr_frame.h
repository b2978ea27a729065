// The graphics screen as the backends, the screen file and the tests see it:
// the frame's index bytes, what changed, the strings still readable on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The 16 VGA colours as 0xRRGGBB.
extern const uint32_t pl_gr_palette[16];

// The 640 x 480 index bytes (0-15), rows from the top, each from the left:
// the pixel (x, y) is at (479 - y) * 640 + x. After pl_gr_close it still
// holds the last frame.
const uint8_t *pl_gr_frame();
// Grows with every change of the frame, so a backend redraws only when it
// differs from what it showed.
uint64_t pl_gr_changes();
// 1 once the graphics mode was opened in this run.
int pl_gr_used();
// FNV-1a (64 bits) of the 307200 index bytes in pl_gr_frame's order.
uint64_t pl_gr_frame_hash();

// A string drawn by pl_gr_text or pl_gr_char whose cells (the part inside
// the clip box it was drawn with) still hold exactly the pixels it left.
struct PlGrString {
    int x, y;          // lower-left corner of the first cell
    int colour;
    std::string text;  // the bytes as drawn (Mazovia)
};
// The strings still intact, in the order they were drawn; a string drawn
// again at the same place replaces its older record.
std::vector<PlGrString> pl_gr_strings();

// The arrow the backends draw over the frame as the mouse cursor: 12 pixels
// wide, 19 rows, tip at the top-left pixel. Rows from the top, bit 11 the
// leftmost pixel; outline pixels are drawn black, fill pixels white.
constexpr int PL_GR_ARROW_W = 12, PL_GR_ARROW_H = 19;
extern const uint16_t pl_gr_arrow_outline[PL_GR_ARROW_H];
extern const uint16_t pl_gr_arrow_fill[PL_GR_ARROW_H];

// Writes the frame as an indexed PNG in the VGA colours (whole or not at
// all); 1 on success.
int pl_gr_write_png(const char *path);
