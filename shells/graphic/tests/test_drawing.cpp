// What the network drawing puts on the screen: the drawing area, vertex
// circles, arcs one or two pixels wide with or without heads, the full
// redraw, vertex markers and the status bar.
#include <vector>

#include "graphicshell.h"
#include "gs_hooks.h"

namespace {

using Drawing = GsTest;

// The colour numbers that the expected pixels below use for ink and for the drawing background.
constexpr int INK = 0, BACK = 7;

// Reads a rectangle of the screen into a buffer sized by pl_gr_image_size, so saved areas can be
// compared whole.
std::vector<uint8_t> image(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> pixels(pl_gr_image_size(x1, y1, x2, y2));
    pl_gr_read_image(x1, y1, x2, y2, pixels.data());
    return pixels;
}

TEST_F(Drawing, TheAreaIsClearedAndFramedBetweenThePromptAreaAndTheStatusBar) {
    // Paints the whole screen in colour 2, so any pixel still in 2 afterwards was left untouched.
    pl_gr_fill_box(0, 0, 639, 479, 2);
    nd_clear_drawing_area(0);  // only the area's place
    EXPECT_EQ(2, pl_gr_pixel(10, 100));
    EXPECT_EQ(0, g_drawing_area.x1);
    EXPECT_EQ(80, g_drawing_area.y1);
    EXPECT_EQ(639, g_drawing_area.x2);
    EXPECT_EQ(447, g_drawing_area.y2);
    // With 1, only rows 80 to 447 are cleared; rows 79 and 448 keep colour 2.
    nd_clear_drawing_area(1);
    EXPECT_EQ(BACK, pl_gr_pixel(0, 80));
    EXPECT_EQ(BACK, pl_gr_pixel(639, 447));
    EXPECT_EQ(2, pl_gr_pixel(0, 79));
    EXPECT_EQ(2, pl_gr_pixel(0, 448));
    EXPECT_EQ(INK, pl_gr_pixel(4, 88));  // the frame, inset w/2 and h/2
    EXPECT_EQ(INK, pl_gr_pixel(635, 439));
    EXPECT_EQ(BACK, pl_gr_pixel(5, 89));
}

TEST_F(Drawing, AVertexIsACircleWithItsNumber) {
    set_network({{100, 200}, {200, 300}}, {});
    nd_draw_vertex(1);
    // Vertex 2 is at (200,300): the pixels 10 away on each axis are the circle's ink, and 11 away
    // is background.
    EXPECT_EQ(INK, pl_gr_pixel(210, 300));
    EXPECT_EQ(INK, pl_gr_pixel(190, 300));
    EXPECT_EQ(INK, pl_gr_pixel(200, 310));
    EXPECT_EQ(INK, pl_gr_pixel(200, 290));
    EXPECT_EQ(BACK, pl_gr_pixel(211, 300));
    // The number's cell starts half a cell left of and above the centre, at 200 - 4 and 300 - 8.
    EXPECT_TRUE(shows("196,292:2"));
}

TEST_F(Drawing, ArcsAreOneOrTwoPixelsWideWithHeadsOnlyWhereTheProgramAsks) {
    struct Pixel {
        int x, y, colour;
    };
    struct Case {
        const char *what;
        std::pair<int, int> from, to;
        int arrow_heads, width;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"thin", {100, 200}, {200, 200}, 1, 1,
         {{110, 200, INK}, {150, 200, INK}, {190, 200, INK}, {109, 200, BACK}, {191, 200, BACK}, {150, 201, BACK},
          {176, 195, INK}, {176, 205, INK}}},
        {"thin without heads", {100, 200}, {200, 200}, 0, 1,
         {{150, 200, INK}, {176, 195, BACK}, {176, 205, BACK}}},
        // Nearer horizontal: one pixel above and one below, not on the line;
        // the heads once more a pixel lower.
        {"double, flat", {100, 200}, {200, 200}, 1, 2,
         {{150, 201, INK}, {150, 199, INK}, {150, 200, BACK}, {176, 195, INK}, {176, 194, INK}}},
        {"double, steep", {300, 300}, {300, 100}, 0, 2,
         {{299, 200, INK}, {301, 200, INK}, {300, 200, BACK}, {300, 290, BACK}}},
    };
    for (const Case &c : cases) {
        nd_clear_drawing_area(1);
        set_network({c.from, c.to}, {{1, 2}});
        // Each case sets the head switch that nd_draw_arc reads from the configuration.
        g_config.arrow_heads = static_cast<int16_t>(c.arrow_heads);
        nd_draw_arc(0, INK, 0, c.width);
        for (const Pixel &p : c.pixels)
            EXPECT_EQ(p.colour, pl_gr_pixel(p.x, p.y)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(Drawing, AnArcErasesItsOldLabelAndAnArcWithoutLengthIsNothing) {
    set_network({{100, 200}, {200, 200}}, {{1, 2}});
    // A box painted in colour 4 stands in as an arc's earlier label.
    g_work.arcs[0].label_box = {140, 190, 160, 210};
    pl_gr_fill_box(140, 190, 160, 210, 4);
    nd_draw_arc(0, INK, 0, 1);
    EXPECT_EQ(BACK, pl_gr_pixel(141, 195));
    EXPECT_EQ(INK, pl_gr_pixel(150, 200));

    // Both ends are at (300,300), so neither width may change a single pixel of the frame.
    set_network({{300, 300}, {300, 300}}, {{1, 2}});
    const uint64_t before = pl_gr_frame_hash();
    for (int width : {1, 2}) nd_draw_arc(0, INK, 0, width);
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Drawing, ARedrawErasesEveryOldLabelBeforeItDrawsSoNothingIsLeftCut) {
    set_network({{100, 200}, {300, 200}, {100, 350}, {300, 350}}, {{1, 2}, {3, 4}});
    // Old labels: arc 0's over vertex 1's circle, arc 1's over arc 0's line.
    g_work.arcs[0].label_box = {85, 195, 95, 205};
    g_work.arcs[1].label_box = {150, 195, 170, 205};
    pl_gr_fill_box(85, 195, 95, 205, 4);
    pl_gr_fill_box(150, 195, 170, 205, 4);
    nd_redraw_network();
    EXPECT_EQ(INK, pl_gr_pixel(90, 200));   // the circle's left edge
    EXPECT_EQ(INK, pl_gr_pixel(160, 200));  // arc 0
    EXPECT_EQ(BACK, pl_gr_pixel(160, 203));
    EXPECT_EQ(BACK, pl_gr_pixel(86, 203));
    // Labels come last, over the arcs, in arc order.
    EXPECT_EQ((std::vector<int>{0, 1}), g_hooks.labels_drawn);
    // prog_draw_label puts arc 0's label at x 200, the middle of 100 to 300, with a box from 192
    // to 207; it is not highlighted, so the inside is background and the frame at x 192 is ink.
    EXPECT_EQ(BACK, pl_gr_pixel(200, 200));
    EXPECT_EQ(INK, pl_gr_pixel(192, 200));
}

TEST_F(Drawing, ARedrawOfLabelsNeverDrawnErasesNothing) {
    set_network({{100, 200}, {300, 200}}, {{1, 2}});
    // A zero label_box must not erase the pixel at the origin, which stays colour 5.
    pl_gr_fill_box(0, 0, 0, 0, 5);
    nd_redraw_network();
    EXPECT_EQ(5, pl_gr_pixel(0, 0));
}

TEST_F(Drawing, AMarkerFillsTheVertexAndGoesAwayWithItsSavedArea) {
    set_network({{200, 200}, {300, 300}}, {{1, 2}});
    nd_redraw_network();
    // Saves the 23 by 23 squares around both vertices, so their removal can be checked against
    // them.
    const auto around1 = image(189, 189, 211, 211);
    const auto around2 = image(289, 289, 311, 311);
    // The mouse is zeroed so the test can see the marker move it to the vertex centre.
    g_mouse_x = g_mouse_y = 0;

    nd_draw_vertex_marker(1, 1, 0);
    EXPECT_EQ(200, g_mouse_x);
    EXPECT_EQ(200, g_mouse_y);
    EXPECT_EQ(g_colours.marker_fill, pl_gr_pixel(206, 200));  // inside, beside the digit's cell
    EXPECT_EQ(g_colours.marker_fill, pl_gr_pixel(193, 200));
    EXPECT_EQ(INK, pl_gr_pixel(210, 200));
    EXPECT_TRUE(shows("196,192:1"));
    int digit = 0;
    // Counts the marker_digit pixels in the 8 by 16 cell of the number at (196,192).
    for (int x = 196; x <= 203; ++x)
        for (int y = 192; y <= 207; ++y) digit += pl_gr_pixel(x, y) == g_colours.marker_digit;
    EXPECT_GT(digit, 5);

    nd_draw_vertex_marker(2, 7, 1);  // any slot but 1 is the second
    EXPECT_EQ(g_colours.marker2_fill, pl_gr_pixel(306, 300));

    // Removing one marker restores its saved area exactly and leaves the other marker in place.
    nd_remove_vertex_marker(1);
    EXPECT_EQ(around1, image(189, 189, 211, 211));
    EXPECT_EQ(g_colours.marker2_fill, pl_gr_pixel(306, 300));
    nd_remove_vertex_marker(2);
    EXPECT_EQ(around2, image(289, 289, 311, 311));
}

TEST_F(Drawing, TheStatusBarShowsTheTitleTheTaskAndTheAutomaticMode) {
    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "ZADANIE.Z99");
    g_solve_mode = GS_MODE_CONVERSATIONAL;
    gs_header("Funkcje programu");
    EXPECT_TRUE(shows("16,464:F1-pomoc"));
    EXPECT_TRUE(shows(std::string("300,464:") + "PRÓBA"_mz));  // (640 - 5 * 8) / 2
    EXPECT_TRUE(shows("504,464:ZADANIE.Z99"));          // 640 - (11 + 6) * 8
    EXPECT_TRUE(shows("256,448:Funkcje programu"));     // (640 - 16 * 8) / 2
    // In conversational mode, no automatic mark is drawn.
    EXPECT_FALSE(shows("616,464:(A)"));
    // The help box covers x 8 to 87, ten character cells, on the bottom text row.
    EXPECT_EQ(8, g_help_box.x1);
    EXPECT_EQ(464, g_help_box.y1);
    EXPECT_EQ(87, g_help_box.x2);
    EXPECT_EQ(479, g_help_box.y2);
    EXPECT_EQ(g_colours.screen_back, pl_gr_pixel(10, 10));
    EXPECT_EQ(g_colours.status_back, pl_gr_pixel(0, 448));

    g_solve_mode = GS_MODE_AUTOMATIC;
    gs_header("Rozwiązywanie zadania"_mz);
    // In automatic mode, the mark appears at the right edge, on the menu background.
    EXPECT_TRUE(shows("616,464:(A)"));
    EXPECT_EQ(g_colours.menu_back, pl_gr_pixel(639, 464));
}

TEST_F(Drawing, TheModeMenuPutsTheAutomaticMarkOnAndOffAtOnce) {
    g_solve_mode = GS_MODE_CONVERSATIONAL;
    gs_header("Rozwiązywanie zadania"_mz);
    struct Case {
        uint16_t key;
        int result, mode, marked, help;
    } cases[] = {
        {'2', 1, 2, 1, 22},
        {'1', 1, 1, 0, 0},
        {'3', 1, 3, 0, 0},
        {'4', 0, 4, 0, 0},
        {0, 0, 0, 0, 0},  // Esc
    };
    for (const Case &c : cases) {
        // The Esc case sends no digit, only Esc.
        if (c.key) gscript::key(pl_key_word_for_char(static_cast<unsigned char>(c.key)));
        gscript::key(c.key ? pl_key::ENTER : pl_key::ESC);
        EXPECT_EQ(c.result, gs_solve_mode_menu()) << char(c.key);
        EXPECT_EQ(c.mode, g_solve_mode);
        if (c.result) {
            // The mark is checked only when the menu accepts a choice.
            EXPECT_EQ(c.marked, shows("616,464:(A)") ? 1 : 0) << char(c.key);
        }
        // Only the choice of 2 leaves help context 22.
        EXPECT_EQ(c.help, g_help_context);
        // After each refusal, the mode goes back to automatic, so the Esc case shows the menu
        // itself setting the mode to 0.
        if (c.result == 0) g_solve_mode = GS_MODE_AUTOMATIC;
    }
}

}  // namespace
