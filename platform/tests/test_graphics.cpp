#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "gr_frame.h"
#include "graphics.h"

namespace {

using Picture = std::vector<std::string>;

// The pixels of a box as text, rows from the top: '.' for colour 0, else the
// colour's hex digit.
Picture picture(int x1, int y1, int x2, int y2) {
    Picture p;
    for (int y = y2; y >= y1; --y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            int c = pl_gr_pixel(x, y);
            row += c == 0 ? '.' : "0123456789abcdef"[c];
        }
        p.push_back(row);
    }
    return p;
}

// The same picture around (cx, cy), r pixels each way.
Picture around(int cx, int cy, int r) { return picture(cx - r, cy - r, cx + r, cy + r); }

int count_colour(int colour) {
    int n = 0;
    const uint8_t *f = pl_gr_frame();
    for (int i = 0; i < PL_GR_WIDTH * PL_GR_HEIGHT; ++i) n += f[i] == colour;
    return n;
}

class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        pl_gr_open();
    }
    void TearDown() override { pl_gr_close(); }
};

TEST_F(Graphics, OpeningGivesABlackScreenWithTheDisplayAndCharacterBoxes) {
    pl_gr_fill_box(0, 0, 639, 479, PL_GR_WHITE);
    pl_gr_set_clip(10, 10, 20, 20);
    pl_gr_close();
    EXPECT_EQ(0, pl_gr_active());
    pl_gr_open();
    EXPECT_EQ(1, pl_gr_active());
    EXPECT_EQ(PL_GR_WIDTH * PL_GR_HEIGHT, count_colour(0));
    PlGrBox d = pl_gr_display_box(), c = pl_gr_char_box(), clip = pl_gr_clip();
    EXPECT_EQ((std::vector<int>{0, 0, 639, 479}), (std::vector<int>{d.x1, d.y1, d.x2, d.y2}));
    EXPECT_EQ((std::vector<int>{0, 0, 7, 15}), (std::vector<int>{c.x1, c.y1, c.x2, c.y2}));
    EXPECT_EQ((std::vector<int>{0, 0, 639, 479}), (std::vector<int>{clip.x1, clip.y1, clip.x2, clip.y2}));
}

TEST_F(Graphics, TheOriginIsTheBottomLeftPixel) {
    pl_gr_fill_box(0, 0, 0, 0, PL_GR_RED);
    // Frame rows run from the top: (0, 0) is the first pixel of the last row.
    EXPECT_EQ(PL_GR_RED, pl_gr_frame()[479 * 640]);
    EXPECT_EQ(0, pl_gr_frame()[0]);
    EXPECT_EQ(-1, pl_gr_pixel(-1, 0));
    EXPECT_EQ(-1, pl_gr_pixel(0, 480));
}

TEST_F(Graphics, LinesSetTheNearestPixelsAndAreTheSameBothWays) {
    struct Case {
        int x1, y1, x2, y2;
        Picture expected;  // the box 0..4 x 0..2
    };
    const Case cases[] = {
        {0, 1, 4, 1, {".....", "11111", "....."}},
        {2, 0, 2, 2, {"..1..", "..1..", "..1.."}},
        {0, 0, 2, 2, {"..1..", ".1...", "1...."}},
        // y = x / 2: the half-way rows (x = 1 and 3) round down
        {0, 0, 4, 2, {"....1", "..11.", "11..."}},
        {0, 2, 4, 0, {"11...", "..11.", "....1"}},
        {3, 1, 3, 1, {".....", "...1.", "....."}},
    };
    for (const Case &c : cases) {
        for (int backwards = 0; backwards < 2; ++backwards) {
            pl_gr_fill_box(0, 0, 10, 10, 0);
            if (backwards) pl_gr_line(c.x2, c.y2, c.x1, c.y1, 1);
            else pl_gr_line(c.x1, c.y1, c.x2, c.y2, 1);
            EXPECT_EQ(c.expected, picture(0, 0, 4, 2))
                << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << (backwards ? " drawn backwards" : "");
        }
    }
}

TEST_F(Graphics, ASteepLineStepsAcrossOncePerRow) {
    // x = y / 2: the half-way columns (y = 1 and 3) round down, as above.
    pl_gr_line(0, 0, 2, 4, 3);
    EXPECT_EQ((Picture{"..3", ".3.", ".3.", "3..", "3.."}), picture(0, 0, 2, 4));
}

TEST_F(Graphics, LineStylesRepeatA16PixelPattern) {
    pl_gr_line(0, 0, 31, 0, 2, 0xF0F0);
    EXPECT_EQ((Picture{"2222....2222....2222....2222...."}), picture(0, 0, 31, 0));
    pl_gr_line(0, 1, 19, 1, 2, 7);
    EXPECT_EQ((Picture{".............222...."}), picture(0, 1, 19, 1));
}

TEST_F(Graphics, BoxOutlinesTakeTheirCornersInEitherOrder) {
    pl_gr_box(4, 3, 1, 1, 5);
    EXPECT_EQ((Picture{"......", ".5555.", ".5..5.", ".5555.", "......"}), picture(0, 0, 5, 4));
    pl_gr_fill_box(0, 0, 5, 4, 0);
    pl_gr_fill_box(1, 3, 4, 1, 6);
    EXPECT_EQ((Picture{"......", ".6666.", ".6666.", ".6666.", "......"}), picture(0, 0, 5, 4));
}

TEST_F(Graphics, ACircleOfRadiusThreeIsTheRingOfPixelsNearestTheRadius) {
    // Pixels within half a pixel of the radius, worked out by hand:
    // (3, 0), (3, 1), (2, 2) and their mirror images.
    const Picture ring = {
        "..111..",
        ".1...1.",
        "1.....1",
        "1.....1",
        "1.....1",
        ".1...1.",
        "..111..",
    };
    pl_gr_arc(50, 50, 3, 0, 3600, 1);
    EXPECT_EQ(ring, around(50, 50, 3));
    pl_gr_fill_box(40, 40, 60, 60, 0);
    // No aspect correction: the same ring whatever the circle's place.
    pl_gr_arc(100, 400, 3, 0, 3600, 1);
    EXPECT_EQ(ring, around(100, 400, 3));
}

TEST_F(Graphics, ArcsRunCounterClockwiseFromEastInTenthsOfADegree) {
    struct Case {
        int start, end;
        Picture expected;
    };
    const Case cases[] = {
        {0, 900, {"...11..", ".....1.", "......1", "...1..1", ".......", ".......", "......."}},
        {900, 1800, {"..11...", ".1.....", "1......", "1..1...", ".......", ".......", "......."}},
        {1800, 2700, {".......", ".......", ".......", "1..1...", "1......", ".1.....", "..11..."}},
        {2700, 3600, {".......", ".......", ".......", "...1..1", "......1", ".....1.", "...11.."}},
        // an end below the start runs on through east
        {2700, 900, {"...11..", ".....1.", "......1", "...1..1", "......1", ".....1.", "...11.."}},
    };
    for (const Case &c : cases) {
        pl_gr_fill_box(40, 40, 60, 60, 0);
        pl_gr_fill_box(50, 50, 50, 50, 1);  // the centre, for orientation
        pl_gr_arc(50, 50, 3, c.start, c.end, 1);
        EXPECT_EQ(c.expected, around(50, 50, 3)) << c.start << " to " << c.end;
    }
}

TEST_F(Graphics, FourQuarterArcsMakeTheWholeCircle) {
    pl_gr_arc(50, 50, 12, 0, 3600, 1);
    std::vector<uint8_t> whole(pl_gr_image_size(30, 30, 70, 70));
    pl_gr_read_image(30, 30, 70, 70, whole.data());
    pl_gr_fill_box(30, 30, 70, 70, 0);
    for (int q = 0; q < 4; ++q) pl_gr_arc(50, 50, 12, q * 900, q * 900 + 900, 1);
    std::vector<uint8_t> quarters(whole.size());
    pl_gr_read_image(30, 30, 70, 70, quarters.data());
    EXPECT_EQ(whole, quarters);
}

TEST_F(Graphics, FloodFillFillsTheInsideOfACircleOnly) {
    pl_gr_arc(50, 50, 3, 0, 3600, 1);
    pl_gr_flood_fill(50, 50, 4, 1);
    EXPECT_EQ((Picture{
                  "..111..",
                  ".14441.",
                  "1444441",
                  "1444441",
                  "1444441",
                  ".14441.",
                  "..111..",
              }),
              around(50, 50, 3));
    EXPECT_EQ(21, count_colour(4));
}

TEST_F(Graphics, FloodFillDoesNotLeakThroughDiagonalSteps) {
    // Circles of every size have diagonal steps; nothing may pass them.
    for (int r : {5, 10, 23, 40}) {
        pl_gr_fill_box(0, 0, 639, 479, 0);
        pl_gr_arc(320, 240, r, 0, 3600, 1);
        pl_gr_flood_fill(320, 240, 12, 1);
        for (int y = 0; y < 480; y += 1)
            for (int x = 0; x < 640; x += 1) {
                int dx = x - 320, dy = y - 240;
                if (dx * dx + dy * dy > (r + 1) * (r + 1)) {
                    ASSERT_EQ(0, pl_gr_pixel(x, y)) << "r " << r << " at " << x << "," << y;
                }
                if (dx * dx + dy * dy < (r - 1) * (r - 1)) {
                    ASSERT_EQ(12, pl_gr_pixel(x, y)) << "r " << r << " at " << x << "," << y;
                }
            }
    }
    // A single diagonal line is a wall for a fill on either side of it.
    pl_gr_fill_box(0, 0, 639, 479, 0);
    pl_gr_set_clip(0, 0, 4, 4);
    pl_gr_line(0, 0, 4, 4, 1);
    pl_gr_flood_fill(4, 0, 2, 1);
    EXPECT_EQ((Picture{"....1", "...12", "..122", ".1222", "12222"}), picture(0, 0, 4, 4));
}

TEST_F(Graphics, FloodFillCrossesPixelsThatAlreadyHaveTheFillColour) {
    pl_gr_box(0, 0, 6, 4, 1);
    pl_gr_fill_box(1, 1, 3, 3, 9);  // part of the inside already in the fill colour
    pl_gr_flood_fill(5, 2, 9, 1);
    EXPECT_EQ((Picture{"1111111", "1999991", "1999991", "1999991", "1111111"}), picture(0, 0, 6, 4));
    // On the boundary itself, or outside the clip box, nothing happens.
    uint64_t before = pl_gr_frame_hash();
    pl_gr_flood_fill(0, 0, 7, 1);
    pl_gr_set_clip(100, 100, 200, 200);
    pl_gr_flood_fill(3, 2, 7, 1);
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Graphics, FloodFillStopsAtTheClipBox) {
    pl_gr_set_clip(10, 10, 12, 11);
    pl_gr_flood_fill(11, 11, 3, 15);
    pl_gr_reset_clip();
    EXPECT_EQ((Picture{".....", ".333.", ".333.", "....."}), picture(9, 9, 13, 12));
}

TEST_F(Graphics, ExclusiveOrDrawnTwiceLeavesTheScreenAsItWas) {
    // A background with every colour, so flipped bits show everywhere.
    for (int x = 0; x < 640; x += 4) pl_gr_fill_box(x, 0, x + 3, 479, (x / 4) % 16);
    const uint64_t before = pl_gr_frame_hash();
    const PlGrPoint corners[] = {{10, 10}, {60, 15}, {40, 70}, {10, 10}};
    const uint8_t bits[] = {0xA5, 0x5A, 0xFF, 0x81};
    struct Draw {
        const char *what;
        void (*draw)(const PlGrPoint *, const uint8_t *);
    };
    const Draw draws[] = {
        {"filled box", [](const PlGrPoint *, const uint8_t *) { pl_gr_fill_box(5, 5, 100, 50, 7, PL_GR_XOR); }},
        {"outline", [](const PlGrPoint *, const uint8_t *) { pl_gr_box(5, 5, 100, 50, 14, 0, PL_GR_XOR); }},
        {"line", [](const PlGrPoint *, const uint8_t *) { pl_gr_line(3, 7, 300, 201, 9, 0, PL_GR_XOR); }},
        {"circle", [](const PlGrPoint *, const uint8_t *) { pl_gr_arc(200, 200, 30, 0, 3600, 5, PL_GR_XOR); }},
        {"polygon", [](const PlGrPoint *c, const uint8_t *) { pl_gr_polygon(4, c, 11, 0, PL_GR_XOR); }},
        {"text", [](const PlGrPoint *, const uint8_t *) { pl_gr_text(30, 300, "Ala \x86", 13, PL_GR_XOR); }},
        {"bit matrix", [](const PlGrPoint *, const uint8_t *b) { pl_gr_bitmap(400, 100, 16, 2, b, 6, PL_GR_XOR); }},
        {"box beyond the display",
         [](const PlGrPoint *, const uint8_t *) { pl_gr_fill_box(-20, 470, 700, 500, 15, PL_GR_XOR); }},
    };
    for (const Draw &d : draws) {
        d.draw(corners, bits);
        EXPECT_NE(before, pl_gr_frame_hash()) << d.what;
        d.draw(corners, bits);
        EXPECT_EQ(before, pl_gr_frame_hash()) << d.what;
    }
}

TEST_F(Graphics, ExclusiveOrTouchesSharedPixelsOnce) {
    // Where the outline's sides and the polygon's edges meet, a pixel drawn
    // twice in one call would flip back and leave a gap.
    pl_gr_box(0, 0, 3, 2, 1, 0, PL_GR_XOR);
    EXPECT_EQ((Picture{"1111", "1..1", "1111"}), picture(0, 0, 3, 2));
    const PlGrPoint tri[] = {{10, 0}, {14, 0}, {10, 4}, {10, 0}};
    pl_gr_polygon(4, tri, 2, 0, PL_GR_XOR);
    EXPECT_EQ((Picture{"2....", "22...", "2.2..", "2..2.", "22222"}), picture(10, 0, 14, 4));
}

TEST_F(Graphics, APolygonClosesItself) {
    const PlGrPoint open[] = {{0, 0}, {4, 0}, {4, 3}};
    pl_gr_polygon(3, open, 3);
    // The closing side from (4, 3) to (0, 0) rounds its half-way pixel (2, 1.5) down.
    EXPECT_EQ((Picture{"....3", "...33", ".33.3", "33333"}), picture(0, 0, 4, 3));
}

TEST_F(Graphics, WriteModeAndMaskWorkOnTheColourPlanes) {
    pl_gr_fill_box(0, 0, 3, 0, 0b1010);
    pl_gr_fill_box(0, 0, 0, 0, 0b0101, PL_GR_REPLACE, 0b0011);  // low planes take 01
    pl_gr_fill_box(1, 0, 1, 0, 0b0110, PL_GR_XOR);
    pl_gr_fill_box(2, 0, 2, 0, 0b1111, PL_GR_XOR, 0b1000);
    EXPECT_EQ(0b1001, pl_gr_pixel(0, 0));
    EXPECT_EQ(0b1100, pl_gr_pixel(1, 0));
    EXPECT_EQ(0b0010, pl_gr_pixel(2, 0));
    EXPECT_EQ(0b1010, pl_gr_pixel(3, 0));
}

TEST_F(Graphics, DrawingIsClippedAtEveryEdgeOfTheDisplay) {
    pl_gr_fill_box(-100, -100, 1000, 1000, 2);
    EXPECT_EQ(PL_GR_WIDTH * PL_GR_HEIGHT, count_colour(2));
    pl_gr_fill_box(0, 0, 639, 479, 0);
    // Lines and shapes that run off each edge keep only their part on it.
    pl_gr_line(-10, 5, 3, 5, 1);       // left
    pl_gr_line(636, 7, 700, 7, 1);     // right
    pl_gr_line(9, 470, 9, 900, 1);     // top
    pl_gr_line(11, -50, 11, 2, 1);     // bottom
    pl_gr_arc(0, 240, 5, 0, 3600, 1);  // a circle half off the left edge
    EXPECT_EQ((Picture{"1111"}), picture(0, 5, 3, 5));
    EXPECT_EQ((Picture{"1111"}), picture(636, 7, 639, 7));
    EXPECT_EQ((Picture{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), picture(9, 470, 9, 479));
    EXPECT_EQ((Picture{"1", "1", "1"}), picture(11, 0, 11, 2));
    EXPECT_EQ(1, pl_gr_pixel(5, 240));
    EXPECT_EQ(1, pl_gr_pixel(0, 245));
    // The circle keeps 15 of its 28 pixels: those with x >= 0.
    EXPECT_EQ(4 + 4 + 10 + 3 + 15, count_colour(1));
}

TEST_F(Graphics, DrawingIsClippedAtEveryEdgeOfTheClipBox) {
    pl_gr_set_clip(20, 10, 10, 20);  // corners in either order
    PlGrBox c = pl_gr_clip();
    EXPECT_EQ((std::vector<int>{10, 10, 20, 20}), (std::vector<int>{c.x1, c.y1, c.x2, c.y2}));
    pl_gr_text(0, 12, "XXXX", 2);  // the second and third cells reach into the box
    pl_gr_line(0, 15, 30, 15, 1);
    pl_gr_line(15, 0, 15, 30, 1);
    pl_gr_reset_clip();
    for (int i = 0; i <= 30; ++i) {
        bool in = i >= 10 && i <= 20;
        EXPECT_EQ(in ? 1 : 0, pl_gr_pixel(i, 15) == 1) << "x " << i;
        EXPECT_EQ(in ? 1 : 0, pl_gr_pixel(15, i) == 1) << "y " << i;
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x > 20 || y < 10 || y > 20) {
                ASSERT_EQ(0, pl_gr_pixel(x, y)) << x << "," << y;
            }
    // A clip box off the display lets nothing through.
    pl_gr_set_clip(700, 10, 800, 20);
    pl_gr_fill_box(0, 0, 639, 479, 5);
    pl_gr_reset_clip();
    EXPECT_EQ(0, count_colour(5));
}

TEST_F(Graphics, TextDrawsForegroundPixelsOnlyFromTheCellsLowerLeftCorner) {
    // A font of one known glyph: 'A' is a hollow 3 x 4 box in the rows
    // 11 to 14 of its cell (rows from the top), the rest blank.
    static uint8_t glyphs[256 * 16] = {};
    const uint8_t a_rows[4] = {0xE0, 0xA0, 0xA0, 0xE0};
    std::memcpy(&glyphs['A' * 16 + 11], a_rows, 4);
    const PlGrFont font{glyphs, glyphs + 128 * 16, {0, 0, 7, 15}, 4};
    pl_gr_set_font(&font);
    pl_gr_fill_box(0, 0, 30, 20, 9);
    pl_gr_text(2, 1, "AA", 4);
    // The cell's bottom row (15) is at y 1, so the glyph rows 11-14 land on
    // y 5 down to y 2; the second cell starts 8 pixels to the right.
    EXPECT_EQ((Picture{
                  "99999999999999999999",
                  "99444999994449999999",
                  "99494999994949999999",
                  "99494999994949999999",
                  "99444999994449999999",
                  "99999999999999999999",
              }),
              picture(0, 1, 19, 6));
    pl_gr_set_font(nullptr);
    EXPECT_EQ(pl_gr_polish_font, pl_gr_font()->low_glyphs);
}

TEST_F(Graphics, BitMatricesLeaveZeroBitsTransparent) {
    pl_gr_fill_box(0, 0, 11, 2, 3);
    const uint8_t rows[] = {0x80, 0x10, 0x41, 0x80};  // 10 wide, 2 rows: two bytes a row
    pl_gr_bitmap(1, 1, 10, 2, rows, 14);
    // Bits past the width (the first row's 0x10) draw nothing.
    EXPECT_EQ((Picture{"3e3333333333", "33e33333ee33", "333333333333"}), picture(0, 0, 11, 2));
}

TEST_F(Graphics, PointInBoxIncludesTheEdges) {
    struct Case {
        int x, y, inside;
    };
    const Case cases[] = {{10, 20, 1}, {15, 25, 1}, {12, 22, 1}, {9, 22, 0}, {16, 22, 0}, {12, 19, 0}, {12, 26, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.inside, pl_gr_point_in_box(c.x, c.y, 10, 20, 15, 25)) << c.x << "," << c.y;
        EXPECT_EQ(c.inside, pl_gr_point_in_box(c.x, c.y, 15, 25, 10, 20)) << c.x << "," << c.y << " inverted";
    }
}

TEST_F(Graphics, ImagesAreOneByteAPixelFromTheTopRow) {
    pl_gr_fill_box(0, 1, 0, 1, 1);  // top left of the 2 x 2 box
    pl_gr_fill_box(1, 1, 1, 1, 2);
    pl_gr_fill_box(0, 0, 0, 0, 3);
    pl_gr_fill_box(1, 0, 1, 0, 4);
    EXPECT_EQ(4u, pl_gr_image_size(1, 1, 0, 0));
    uint8_t buf[4] = {};
    pl_gr_read_image(0, 0, 1, 1, buf);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4}), std::vector<uint8_t>(buf, buf + 4));
    // Written back elsewhere, and off the display's corner: what is off is skipped.
    pl_gr_write_image(639, 479, 640, 480, buf);
    EXPECT_EQ((Picture{"3"}), picture(639, 479, 639, 479));
    uint8_t off[4] = {9, 9, 9, 9};
    pl_gr_read_image(639, 479, 640, 480, off);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 3, 0}), std::vector<uint8_t>(off, off + 4));
}

TEST_F(Graphics, ImagesIgnoreTheClipBox) {
    pl_gr_fill_box(0, 0, 9, 9, 6);
    std::vector<uint8_t> saved(pl_gr_image_size(0, 0, 9, 9));
    pl_gr_read_image(0, 0, 9, 9, saved.data());
    pl_gr_fill_box(0, 0, 9, 9, 0);
    pl_gr_set_clip(100, 100, 200, 200);
    pl_gr_write_image(0, 0, 9, 9, saved.data());
    EXPECT_EQ(100, count_colour(6));
}

TEST_F(Graphics, SavedAreasComeBackByHandle) {
    pl_gr_fill_box(10, 10, 20, 20, 5);
    ASSERT_EQ(1, pl_gr_save_area(2, 10, 10, 20, 20));
    pl_gr_fill_box(0, 0, 30, 30, 1);
    pl_gr_restore_area(2);
    EXPECT_EQ(121, count_colour(5));
    // The slot is empty now: restoring again changes nothing.
    pl_gr_fill_box(10, 10, 20, 20, 7);
    pl_gr_restore_area(2);
    EXPECT_EQ(121, count_colour(7));
    // Saving into a used slot replaces the old save.
    pl_gr_save_area(3, 0, 0, 0, 0);
    pl_gr_save_area(3, 10, 10, 20, 20);
    pl_gr_fill_box(0, 0, 30, 30, 8);
    pl_gr_restore_area(3);
    EXPECT_EQ(121, count_colour(7));
    EXPECT_EQ(8, pl_gr_pixel(0, 0));
    EXPECT_EQ(0, pl_gr_save_area(-1, 0, 0, 1, 1));
    EXPECT_EQ(0, pl_gr_save_area(PL_GR_SAVE_SLOTS, 0, 0, 1, 1));
    pl_gr_restore_area(PL_GR_SAVE_SLOTS);  // out of range: nothing
}

TEST_F(Graphics, StringsAreListedWhileTheirCellsAreIntact) {
    pl_gr_text(8, 16, "Ala", 1);
    pl_gr_text(8, 100, "kot", 2);
    pl_gr_text(8, 16, "Ala", 1);  // drawn again: one record
    pl_gr_char(300, 200, 0x9C, 3);
    auto texts = [] {
        std::vector<std::string> t;
        for (const PlGrString &s : pl_gr_strings())
            t.push_back(std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.colour) + " " + s.text);
        return t;
    };
    EXPECT_EQ((std::vector<std::string>{"8 100 2 kot", "8 16 1 Ala", "300 200 3 \x9C"}), texts());
    // One pixel of a cell changed, even a background one, and the string is gone.
    pl_gr_fill_box(8 + 23, 16, 8 + 23, 16, 4);
    EXPECT_EQ((std::vector<std::string>{"8 100 2 kot", "300 200 3 \x9C"}), texts());
    // Cleared and drawn over by a filled box: gone too.
    pl_gr_fill_box(0, 90, 100, 130, 0);
    EXPECT_EQ((std::vector<std::string>{"300 200 3 \x9C"}), texts());
    // A string clipped in part is checked on its visible part.
    pl_gr_set_clip(0, 0, 319, 479);
    pl_gr_text(310, 300, "abcd", 5);
    pl_gr_reset_clip();
    pl_gr_fill_box(330, 300, 340, 315, 6);  // beside it, where the clip cut it off
    EXPECT_EQ(2u, pl_gr_strings().size());
    pl_gr_close();
    pl_gr_open();
    EXPECT_TRUE(pl_gr_strings().empty());
}

TEST_F(Graphics, TheFrameHashIsFnv1aOfTheIndexBytes) {
    // FNV-1a of 307200 zero bytes, and with one byte changed, computed here
    // step by step from the algorithm's definition.
    auto fnv = [](int changed_at, uint8_t value) {
        uint64_t h = 14695981039346656037ull;
        for (int i = 0; i < 640 * 480; ++i) {
            h ^= i == changed_at ? value : 0;
            h *= 1099511628211ull;
        }
        return h;
    };
    EXPECT_EQ(fnv(-1, 0), pl_gr_frame_hash());
    pl_gr_fill_box(639, 479, 639, 479, 7);  // top right: the 640th byte
    EXPECT_EQ(fnv(639, 7), pl_gr_frame_hash());
}

TEST_F(Graphics, TheLastFrameStaysAfterReturningToText) {
    pl_gr_fill_box(0, 0, 9, 9, 12);
    uint64_t h = pl_gr_frame_hash();
    pl_gr_close();
    EXPECT_EQ(0, pl_gr_active());
    EXPECT_EQ(1, pl_gr_used());
    EXPECT_EQ(h, pl_gr_frame_hash());
    pl_gr_open();
}

// The font table: generated from a console font, checked here for what the
// programs rely on.
const uint8_t *glyph(int code) { return pl_gr_polish_font + code * 16; }

int rows_used(int code, int from, int to) {
    int n = 0;
    for (int r = from; r <= to; ++r) n += glyph(code)[r] != 0;
    return n;
}

TEST(GraphicsFont, BlankAndBlockGlyphs) {
    for (int code : {0x00, 0x20, 0xFF}) EXPECT_EQ(0, rows_used(code, 0, 15)) << code;
    struct Block {
        int code;
        uint8_t top, bottom;  // rows 0-7 and 8-15
    };
    const Block blocks[] = {{0xDB, 0xFF, 0xFF}, {0xDC, 0x00, 0xFF}, {0xDF, 0xFF, 0x00}, {0xDD, 0xF0, 0xF0}, {0xDE, 0x0F, 0x0F}};
    for (const Block &b : blocks)
        for (int r = 0; r < 16; ++r) EXPECT_EQ(r < 8 ? b.top : b.bottom, glyph(b.code)[r]) << b.code << " row " << r;
    // The shades grow darker in order.
    auto pixels = [](int code) {
        int n = 0;
        for (int r = 0; r < 16; ++r) n += __builtin_popcount(glyph(code)[r]);
        return n;
    };
    EXPECT_LT(pixels(0xB0), pixels(0xB1));
    EXPECT_LT(pixels(0xB1), pixels(0xB2));
    EXPECT_LT(pixels(0xB2), 128);
}

TEST(GraphicsFont, PolishLettersStandAtTheirMazoviaCodes) {
    // The ogonek hangs below the line (row 11); nothing else does. The
    // small letters' accents and dots stand above their body.
    for (int code : {0x8F, 0x90, 0x86, 0x91})  // Ą Ę ą ę
        EXPECT_GT(rows_used(code, 12, 14), 0) << std::hex << code;
    for (int code : {0x95, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1, 0x8D, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7})
        EXPECT_EQ(0, rows_used(code, 12, 15)) << std::hex << code;
    for (int code : {0x8D, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7})  // ć ń ó ś ź ż
        EXPECT_GT(rows_used(code, 1, 4), 0) << std::hex << code;
    for (int code : {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1, 0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E,
                     0xA6, 0xA7}) {
        EXPECT_GE(rows_used(code, 5, 11), 6) << std::hex << code;
        EXPECT_EQ(0, glyph(code)[15]) << std::hex << code;
    }
    // Ł has its foot across the cell and its stroke in the stem's rows;
    // code page 437's pound sign there would not.
    EXPECT_EQ(0xFE, glyph(0x9C)[11]);
    // Each Polish letter differs from its plain Latin letter.
    const std::pair<int, char> plain[] = {{0x86, 'a'}, {0x91, 'e'}, {0x92, 'l'}, {0xA2, 'o'}, {0x8F, 'A'}, {0x9C, 'L'}};
    for (auto [code, letter] : plain) EXPECT_NE(0, std::memcmp(glyph(code), glyph(letter), 16)) << letter;
}

TEST(GraphicsFont, LeftArrowAndMathSigns) {
    EXPECT_EQ(5, rows_used(27, 5, 9));
    EXPECT_EQ(0, rows_used(27, 0, 4) + rows_used(27, 10, 15));
    EXPECT_EQ(0xFF, glyph(27)[7]);  // the shaft runs across the cell
    // ≥ and ≤ are mirror images of each other within the seven columns the
    // glyphs use (the eighth is the gap between characters).
    int drawn = 0;
    for (int r = 0; r < 16; ++r) {
        uint8_t ge = glyph(0xF2)[r], le = glyph(0xF3)[r], mirrored = 0;
        for (int c = 0; c < 7; ++c)
            if (le & (0x80 >> c)) mirrored |= static_cast<uint8_t>(0x80 >> (6 - c));
        EXPECT_EQ(ge, mirrored) << "row " << r;
        drawn += ge != 0;
    }
    EXPECT_GE(drawn, 5);
}

}  // namespace
