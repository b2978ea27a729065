// The network drawing's geometry: arcs trimmed to the circles, arrow
// heads, label clearance and automatic placement, vertex spacing, picking,
// and the positions kept in task files. Expected values are worked out by
// hand from the vertex radius R = 10, the head length 15, cos 20° =
// 0.93969, sin 20° = 0.342012, w = 8 and h = 16.
#include <cmath>
#include <cstdio>
#include <set>

#include "gs_hooks.h"

namespace {

using Geometry = GsTest;

std::set<std::pair<int, int>> heads(const NdArcLine &l) { return {{l.head_x1, l.head_y1}, {l.head_x2, l.head_y2}}; }

TEST_F(Geometry, ArcsRunFromCircleEdgeToCircleEdgeWithTheirHeadsAtTheEnd) {
    struct Case {
        std::pair<int, int> from, to;
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> heads;
    } cases[] = {
        // Horizontal: the heads 15 * cos 20° = 14.1 back and 5.13 aside.
        {{100, 200}, {200, 200}, 110, 200, 190, 200, {{176, 195}, {176, 205}}},
        // A 60-80-100 slope: u = (-0.6, -0.8) from the end towards the start.
        {{100, 100}, {160, 180}, 106, 108, 154, 172, {{150, 158}, {141, 164}}},
        // Straight down.
        {{300, 300}, {300, 100}, 300, 290, 300, 110, {{295, 124}, {305, 124}}},
    };
    for (const Case &c : cases) {
        set_network({c.from, c.to}, {{1, 2}});
        NdArcLine l;
        ASSERT_EQ(1, nd_arc_line(0, &l));
        EXPECT_EQ(c.x1, l.x1);
        EXPECT_EQ(c.y1, l.y1);
        EXPECT_EQ(c.x2, l.x2);
        EXPECT_EQ(c.y2, l.y2);
        EXPECT_EQ(c.heads, heads(l)) << c.from.first << "," << c.from.second;
    }
    // Two vertices at one place give no arc at all.
    set_network({{200, 200}, {200, 200}}, {{1, 2}});
    NdArcLine l;
    EXPECT_EQ(0, nd_arc_line(0, &l));
}

TEST_F(Geometry, TheLabelClearanceIsTwoCharacterHeightsOrWidthsFromTheWholeLine) {
    constexpr CmProgramKind FLOW = CM_KIND_MAXFLOW, DYNPROG = CM_KIND_DYNPROG, CPM = CM_KIND_CPM,
                            PERT = CM_KIND_PERT, PATH = CM_KIND_SHORTPATH;
    struct Case {
        CmProgramKind kind;
        int x, y, clear;
    } cases[] = {
        {FLOW, 200, 232, 1}, {FLOW, 200, 231, 0}, {FLOW, 200, 168, 1}, {FLOW, 200, 169, 0},  // 2h = 32
        {CPM, 200, 232, 1},  {DYNPROG, 200, 231, 0},
        {PERT, 200, 216, 1}, {PERT, 200, 215, 0}, {PATH, 200, 184, 1}, {PATH, 200, 185, 0},  // 2w = 16
        {PERT, 400, 210, 0}, {PERT, 400, 216, 1}, {PERT, 20, 190, 0},  // beyond the ends the line still counts
    };
    set_network({{100, 200}, {300, 200}}, {});
    for (const Case &c : cases) {
        g_config.program_kind = c.kind;
        EXPECT_EQ(c.clear, nd_label_clear_of_arc(c.x, c.y, 1, 2)) << c.kind << " " << c.x << "," << c.y;
    }
    // Along y = x the foot of (100, 132) is (116, 116): 22 away.
    set_network({{100, 100}, {200, 200}}, {});
    g_config.program_kind = PERT;
    EXPECT_EQ(1, nd_label_clear_of_arc(100, 132, 1, 2));
    g_config.program_kind = FLOW;
    EXPECT_EQ(0, nd_label_clear_of_arc(100, 132, 1, 2));
    // Two vertices at one place are no line: nothing is near it.
    set_network({{200, 200}, {200, 200}}, {});
    EXPECT_EQ(1, nd_label_clear_of_arc(200, 200, 1, 2));
}

TEST_F(Geometry, AutomaticLabelsTakeTheFirstClearPlaceAlongTheArc) {
    using V = std::vector<std::pair<int, int>>;
    const V cross = {{100, 200}, {300, 200}, {200, 100}, {200, 300}};
    constexpr CmProgramKind PERT = CM_KIND_PERT, FLOW = CM_KIND_MAXFLOW;  // 2w, 2h
    // The arc under test is arc 0; from (100, 200) to (301, 200) the first
    // candidate, 0.5, falls on x 200 (100 / 201 along), the midpoint on 0.5.
    struct Case {
        const char *what;
        V vertices;
        V arcs;
        CmProgramKind kind;
        float pos;
    } cases[] = {
        {"alone", {{100, 200}, {301, 200}}, {{1, 2}}, PERT, 100.0f / 201},
        {"crossed, 2w", cross, {{1, 2}, {3, 4}}, PERT, 0.4f},
        {"crossed, 2h", cross, {{1, 2}, {3, 4}}, FLOW, 0.3f},
        {"its twin joins the same vertices the other way", cross, {{1, 2}, {2, 1}, {3, 4}}, PERT, 0.4f},
        // y = x runs through (200, 200) but both its vertices lie left of x 100.
        {"wholly beyond the start in x", {{100, 200}, {300, 200}, {40, 40}, {80, 80}}, {{1, 2}, {3, 4}}, PERT, 0.5f},
        // Above a horizontal arc, yet not left out: y is only looked at when
        // the arc's ends differ in y.
        {"above a horizontal arc", {{100, 200}, {300, 200}, {200, 250}, {210, 350}}, {{1, 2}, {3, 4}}, PERT, 0.3f},
        // Below a vertical arc: its line runs through (200, 200).
        {"wholly below a vertical arc", {{200, 100}, {200, 300}, {182, 20}, {189, 90}}, {{1, 2}, {3, 4}}, PERT, 0.5f},
        {"no room anywhere: the midpoint", {{100, 200}, {301, 200}, {150, 190}, {250, 190}}, {{1, 2}, {3, 4}}, PERT,
         0.5f},
        {"an arc between two vertices at one place is left out",
         {{100, 200}, {301, 200}, {200, 200}, {200, 200}}, {{1, 2}, {3, 4}}, PERT, 100.0f / 201},
    };
    for (const Case &c : cases) {
        set_network(c.vertices, c.arcs);
        g_config.program_kind = c.kind;
        g_work.arcs[0].label_pos = -7;
        nd_place_label_auto(0);
        EXPECT_FLOAT_EQ(c.pos, g_work.arcs[0].label_pos) << c.what;
    }
    // An arc between two vertices at one place keeps its label where it was.
    set_network({{200, 200}, {200, 200}}, {{1, 2}});
    g_work.arcs[0].label_pos = 0.7f;
    nd_place_label_auto(0);
    EXPECT_EQ(0.7f, g_work.arcs[0].label_pos);
}

TEST_F(Geometry, VerticesKeepTwoRadiiAndThreePixelsApartInsideThePlacementBox) {
    EXPECT_EQ(42, g_placement_box.x1);
    EXPECT_EQ(113, g_placement_box.y1);
    EXPECT_EQ(541, g_placement_box.x2);
    EXPECT_EQ(414, g_placement_box.y2);
    EXPECT_EQ(291, g_placement_centre_x);
    EXPECT_EQ(263, g_placement_centre_y);

    set_network({{200, 200}, {300, 300}}, {});
    struct Case {
        int x, y, count, except, allowed;
    } cases[] = {
        {223, 200, 2, -1, 1}, {222, 200, 2, -1, 0}, {200, 177, 2, -1, 1}, {200, 178, 2, -1, 0},
        {216, 216, 2, -1, 0},  // 22.6 away
        {217, 217, 2, -1, 1},  // 24.0 away
        {210, 200, 1, -1, 0}, {210, 200, 0, -1, 1},  // only the vertices already placed count
        // A vertex being moved keeps clear of the others, lower or higher, not of itself.
        {210, 200, 2, 0, 1}, {300, 278, 2, 0, 0}, {200, 222, 2, 1, 0}, {300, 290, 2, 1, 1},
        // The placement box, edges included.
        {42, 113, 0, -1, 1}, {41, 113, 0, -1, 0}, {42, 112, 0, -1, 0}, {541, 414, 0, -1, 1},
        {542, 414, 0, -1, 0}, {541, 415, 0, -1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.allowed, nd_place_allowed(c.x, c.y, c.count, c.except)) << c.x << "," << c.y << " " << c.except;
}

TEST_F(Geometry, PickingFindsVerticesLabelsAndArcs) {
    set_network({{200, 200}, {300, 300}, {210, 200}}, {{1, 2}, {2, 3}, {3, 1}});
    struct Case {
        int x, y, vertex;
    } vertex_cases[] = {
        {212, 200, 1},  // 12 from vertex 1: the first of the two that are near
        {221, 200, 3}, {223, 200, 0}, {300, 312, 2}, {300, 313, 0},
        {191, 191, 1},  // 12.7
        {190, 191, 0},  // 13.5
    };
    for (const Case &c : vertex_cases) EXPECT_EQ(c.vertex, nd_vertex_at(c.x, c.y)) << c.x << "," << c.y;

    g_work.arcs[0].label_box = {100, 100, 120, 110};
    g_work.arcs[1].label_box = {115, 105, 140, 130};
    struct LabelCase {
        int x, y, arc;
    } label_cases[] = {
        {100, 100, 0}, {120, 110, 0}, {118, 108, 0},  // corners count; the first label wins
        {121, 110, 1}, {140, 130, 1}, {141, 130, -1}, {99, 100, -1},
        {0, 0, -1},  // a label never drawn (all zero) is not at the origin
    };
    for (const LabelCase &c : label_cases) EXPECT_EQ(c.arc, nd_arc_label_at(c.x, c.y)) << c.x << "," << c.y;

    EXPECT_EQ(0, nd_find_arc(1, 2));
    EXPECT_EQ(0, nd_find_arc(2, 1));
    EXPECT_EQ(2, nd_find_arc(1, 3));
    EXPECT_EQ(-1, nd_find_arc(1, 1));
    g_work.arc_count = 2;  // arcs beyond the count are not the task's
    EXPECT_EQ(-1, nd_find_arc(3, 1));
}

TEST_F(Geometry, DistancesAreTruncated) {
    EXPECT_EQ(5, nd_point_distance(0, 0, 3, 4));
    EXPECT_EQ(3, nd_point_distance(0, 0, 2, 3));   // 3.61
    EXPECT_EQ(22, nd_point_distance(216, 216, 200, 200));  // 22.6
    EXPECT_EQ(0, nd_point_distance(7, 7, 7, 7));
}

TEST_F(Geometry, TaskFilePositionsAreCheckedAndComeBackToTheSamePixel) {
    // The drawing area: x 0 to 639, y 80 to 447 (640 x 368).
    struct Case {
        float fx, fy;
        int ok, x, y;
    } cases[] = {
        {0, 0, 1, 0, 80},
        {0.5f, 0.5f, 1, 320, 264},
        {1, 1, 1, 640, 448},
        {NAN, 0.5f, 0, 0, 0},
        {0.5f, INFINITY, 0, 0, 0},
        {-INFINITY, 0.5f, 0, 0, 0},
        {-0.0001f, 0.5f, 0, 0, 0},
        {0.5f, 1.0001f, 0, 0, 0},
        {1e30f, 0.5f, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Vertex v = {-1, -1, 0};
        EXPECT_EQ(c.ok, nd_vertex_from_fractions(c.fx, c.fy, &v)) << c.fx << "," << c.fy;
        if (c.ok) {
            EXPECT_EQ(c.x, v.x);
            EXPECT_EQ(c.y, v.y);
        } else {
            EXPECT_EQ(-1, v.x);  // untouched
        }
    }
    // Every pixel of the area survives being written with six or four
    // decimals and read back.
    for (const char *format : {"%f %f", "%6.4f %6.4f"}) {
        int moved = 0;
        for (int x = 0; x <= 639; ++x) {
            for (int y = 80; y <= 447; y += (x % 7 == 0 ? 1 : 53)) {
                float fx, fy;
                nd_vertex_fractions(Vertex{static_cast<int16_t>(x), static_cast<int16_t>(y), 0}, &fx, &fy);
                char text[64];
                std::snprintf(text, sizeof text, format, static_cast<double>(fx), static_cast<double>(fy));
                float rx, ry;
                ASSERT_EQ(2, std::sscanf(text, "%f %f", &rx, &ry));
                Vertex v;
                ASSERT_EQ(1, nd_vertex_from_fractions(rx, ry, &v));
                moved += v.x != x || v.y != y;
            }
        }
        EXPECT_EQ(0, moved) << format;
    }

    struct PosCase {
        float pos;
        int ok;
    } positions[] = {{0.5f, 1}, {-1, 1}, {2, 1}, {-0.2f, 1}, {1.3f, 1}, {-1.01f, 0}, {2.01f, 0},
                     {NAN, 0},  {INFINITY, 0}, {-INFINITY, 0}};
    for (const PosCase &c : positions) EXPECT_EQ(c.ok, nd_label_pos_valid(c.pos)) << c.pos;
}

}  // namespace
