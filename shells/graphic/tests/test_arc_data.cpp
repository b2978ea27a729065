// Changing one arc's data through the shared routine, with the named-arc
// pick, the test program's labels and an entry that stands for any
// program's: what is picked, what the entry gets, what stays highlighted.
#include <gtest/gtest.h>

#include "gs_named_arcs.h"
#include "nd_arc_data.h"
#include "platform.h"

namespace {

int g_entered_arc = -1;
int g_entry_result = 1;
int g_help_seen = -1;
int g_label_during = -1;

// The colour just inside arc i's label box.
int label_colour(int arc) {
    const Box &b = g_work.arcs[arc].label_box;
    return pl_gr_pixel(b.x1 + 1, b.y1 + 1);
}

int fake_entry(int arc) {
    g_entered_arc = arc;
    g_label_during = label_colour(arc);
    return g_entry_result;
}

const NdArcDataEntry ENTRY = {77, "Wskaż czynność", fake_entry};

class ArcData : public GsTest {
protected:
    void SetUp() override {
        GsTest::SetUp();
        set_budowa();
        nd_redraw_network();
        g_entered_arc = -1;
        g_help_seen = -1;
    }
    // The pick gets `key`; the help section of the pick is noted.
    static void pick(uint16_t key) {
        gscript::then([key] {
            g_help_seen = g_help_context;
            pl_input_key(key);
        });
    }
};

TEST_F(ArcData, NothingPickedChangesNothing) {
    pick(pl_key::ENTER);
    EXPECT_EQ(1, pertg_change_arc_data(ENTRY));
    EXPECT_EQ(77, g_help_seen);
    EXPECT_EQ(-1, g_entered_arc);
    pick(pl_key::ESC);
    EXPECT_EQ(1, pertg_change_arc_data(ENTRY));
    EXPECT_EQ(-1, g_entered_arc);
}

TEST_F(ArcData, ThePickedArcGoesToTheEntry) {
    struct Case {
        int entry_result, result, label;
    } cases[] = {
        {1, 1, g_colours.drawing_back},  // accepted: the label drawn normally again
        {0, 0, g_colours.drawing_ink},   // Esc: left highlighted, the caller gives up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry_result);
        g_entry_result = c.entry_result;
        pick(pl_key_word_for_char('C'));
        EXPECT_EQ(c.result, pertg_change_arc_data(ENTRY));
        EXPECT_EQ(2, g_entered_arc);
        EXPECT_EQ(g_colours.drawing_ink, g_label_during);  // highlighted while its data are entered
        EXPECT_EQ(c.label, label_colour(2));
        // Redrawing the arc erases its label; the label is drawn again in
        // either case, so its frame stands.
        const Box &b = g_work.arcs[2].label_box;
        EXPECT_EQ(g_colours.drawing_ink, pl_gr_pixel(b.x1, b.y1));
        nd_redraw_network();
    }
}

}  // namespace
