// Pointing at the network: choosing a vertex, placing one, moving a vertex
// and moving a label, with the mouse and with the keyboard alone.
#include <string>

#include "gs_hooks.h"

namespace {

class Pointing : public GsTest {
protected:
    void mouse() {
        with_mouse();
        nd_clear_drawing_area(1);
    }
    static uint16_t ch(char c) { return pl_key_word_for_char(static_cast<unsigned char>(c)); }
};

std::vector<std::pair<int, int>> nine() {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < 9; ++i) v.push_back({60 + 50 * i, 150 + 20 * i});
    return v;
}

TEST_F(Pointing, AVertexIsChosenByItsDigitOrByAClick) {
    struct Case {
        const char *what;
        bool mouse;
        int vertices;
        std::function<void()> script;
        int chosen;
        std::vector<unsigned> beeps;
    } cases[] = {
        {"digit", false, 9, [] { gscript::key(ch('x')); gscript::key(ch('0')); gscript::key(ch('9')); }, 9,
         {hz(4000), hz(4000)}},
        {"digit beyond the count", false, 3, [] { gscript::key(ch('4')); gscript::key(pl_key::ESC); }, 0,
         {hz(4000)}},
        {"digit with a mouse", true, 9, [] { gscript::key(ch('9')); }, 9, {}},
        {"click", true, 9, [] { gscript::click(30, 400); gscript::click(112, 168); }, 2, {hz(4000)}},
        {"right click", true, 9, [] { gscript::click(112, 168, 1); }, 0, {}},
    };
    for (const Case &c : cases) {
        if (c.mouse) mouse();
        set_network(nine(), {});
        g_work.vertex_count = static_cast<int16_t>(c.vertices);
        gscript::beeps.clear();
        c.script();
        EXPECT_EQ(c.chosen, nd_pick_vertex()) << c.what;
        EXPECT_EQ(c.beeps, gscript::beeps) << c.what;
    }
}

TEST_F(Pointing, AVertexIsPlacedWhereItKeepsClearOfTheOthers) {
    mouse();
    set_network({{200, 200}}, {});
    int help = -1;
    gscript::then([&] {
        help = g_help_context;
        gscript::click_now(222, 200);
    });
    gscript::click(223, 200);
    EXPECT_EQ(1, nd_place_vertex(1));
    EXPECT_EQ(102, help);
    EXPECT_EQ((std::vector<unsigned>{hz(3500), hz(2000)}), gscript::beeps);
    EXPECT_EQ(223, g_work.vertices[1].x);
    EXPECT_EQ(200, g_work.vertices[1].y);
    EXPECT_EQ(0, pl_gr_pixel(233, 200));  // its circle
    EXPECT_TRUE(shows("219,192:2"));

    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, nd_place_vertex(2));
    EXPECT_EQ(0, g_work.vertices[2].x);
}

TEST_F(Pointing, WithoutAMouseTheKeyboardPointerPlacesTheVertex) {
    // The pointer starts with its corner on the placement box's centre
    // (291, 263); its tip stands 15 pixels higher.
    set_network({}, {});
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, nd_place_vertex(0));
    EXPECT_EQ(291, g_work.vertices[0].x);
    EXPECT_EQ(278, g_work.vertices[0].y);

    // Placed again: one step right (6 pixels) and one up (4).
    gscript::key(pl_key::RIGHT);
    gscript::key(pl_key::UP);
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, nd_place_vertex(0));
    EXPECT_EQ(297, g_work.vertices[0].x);
    EXPECT_EQ(282, g_work.vertices[0].y);
}

TEST_F(Pointing, AMovedVertexKeepsClearOfLowerAndHigherNumbersAndTakesItsArcsAlong) {
    mouse();
    set_network({{200, 200}, {300, 300}, {400, 200}}, {{1, 2}, {2, 3}});
    g_work.arcs[0].label_pos = 0.25f;
    nd_redraw_network();
    g_hooks.labels_drawn.clear();
    bool asked = false;
    gscript::click(300, 300);
    gscript::then([&] {
        asked = shows_text("Wskaż nowe miejsce położenia wierzchołka nr 2"_mz);
        gscript::click_now(222, 200);  // 22 from vertex 1
    });
    gscript::click(400, 222);  // 22 from vertex 3
    gscript::click(350, 350);
    EXPECT_EQ(1, nd_move_vertex());
    EXPECT_TRUE(asked);
    EXPECT_EQ((std::vector<unsigned>{hz(3500), hz(2000), hz(3500), hz(2000)}), gscript::beeps);
    EXPECT_EQ(350, g_work.vertices[1].x);
    EXPECT_EQ(350, g_work.vertices[1].y);
    EXPECT_EQ(7, pl_gr_pixel(310, 300));  // the old circle is gone
    EXPECT_EQ(0, pl_gr_pixel(360, 350));
    EXPECT_EQ(0.25f, g_work.arcs[0].label_pos);
    EXPECT_EQ((std::vector<int>{0, 1}), g_hooks.labels_drawn);

    // Given up at either question the vertex stays where it was.
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, nd_move_vertex());
    gscript::key(ch('1'));
    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, nd_move_vertex());
    EXPECT_EQ(200, g_work.vertices[0].x);
    EXPECT_EQ(7, pl_gr_pixel(210, 200));  // erased until the next redraw

    // Where vertices are not moved nothing is asked.
    g_network.texts = &g_nd_texts_decisions;
    EXPECT_EQ(0, nd_move_vertex());
    g_network.texts = &g_nd_texts_edges;
}

TEST_F(Pointing, ALabelIsMovedAlongItsArcWithinTheArcsBox) {
    mouse();
    set_network({{100, 200}, {300, 200}, {100, 400}}, {{1, 3}, {1, 2}});
    nd_redraw_network();
    std::string prompt;
    int help = -1;
    g_hooks.pick_arc = [&](const char *text) {
        prompt = text;
        help = g_help_context;
        return 1;
    };
    // The arc's box widened by R: x 90 ... 310, y 190 ... 210.
    int highlighted = -1;
    bool asked = false;
    gscript::then([&] {
        highlighted = pl_gr_pixel(150, 200);
        asked = shows_text("Wskaż miejsce w którym należy umieścić cechę krawędzi"_mz);
        gscript::click_now(250, 211);
    });
    gscript::click(311, 200);
    gscript::click(250, 210);
    EXPECT_EQ(1, nd_move_arc_label());
    EXPECT_EQ("Wskaż krawędź, której cecha ma być przesunięta"_mz, prompt);
    EXPECT_EQ(106, help);
    EXPECT_EQ(g_colours.highlight, highlighted);
    EXPECT_TRUE(asked);
    EXPECT_EQ((std::vector<unsigned>{hz(4000), hz(4000)}), gscript::beeps);
    EXPECT_FLOAT_EQ(0.75f, g_work.arcs[1].label_pos);
    EXPECT_EQ(242, g_work.arcs[1].label_box.x1);  // drawn again at its new place

    // A little beyond the start: the fraction falls below 0.
    gscript::click(95, 205);
    EXPECT_EQ(1, nd_drag_label(1));
    EXPECT_FLOAT_EQ(-0.025f, g_work.arcs[1].label_pos);

    gscript::key(pl_key::ESC);
    EXPECT_EQ(0, nd_drag_label(1));
    EXPECT_FLOAT_EQ(-0.025f, g_work.arcs[1].label_pos);

    // Nothing picked, or an arc that is not the task's: nothing moves.
    for (int pick : {-1, 2}) {
        g_hooks.pick_arc = [pick](const char *) { return pick; };
        EXPECT_EQ(0, nd_move_arc_label());
    }
}

TEST_F(Pointing, WithoutAMouseTheLabelIsPlacedByTheKeyboardPointer) {
    // The pointer starts at (200 - 12, 200 - 8); its tip at (188, 207).
    set_network({{100, 200}, {300, 200}}, {{1, 2}});
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, nd_drag_label(0));
    EXPECT_FLOAT_EQ(0.44f, g_work.arcs[0].label_pos);
}

TEST_F(Pointing, ALabelOfAnArcWithoutLengthStaysWhereItWas) {
    mouse();
    set_network({{200, 200}, {200, 200}}, {{1, 2}});
    g_work.arcs[0].label_pos = 0.3f;
    gscript::click(205, 205);
    EXPECT_EQ(1, nd_drag_label(0));
    EXPECT_EQ(0.3f, g_work.arcs[0].label_pos);
}

TEST_F(Pointing, AnArcAddedDuringAnEditIsFoundByItsLabel) {
    set_network({{100, 200}, {300, 200}, {200, 350}}, {{1, 2}});
    g_work.arcs[1] = NetEdge{2, 3, 0, 0, 0.5f, {240, 260, 260, 280}};
    EXPECT_EQ(-1, nd_arc_label_at(250, 270));
    g_work.arc_count = 2;
    EXPECT_EQ(1, nd_arc_label_at(250, 270));
}

}  // namespace
