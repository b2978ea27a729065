// Choosing an arc by its name or its label, with and without a mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include "gs_named_arcs.h"
#include "keyboard.h"
#include "nd_pick.h"

namespace {

class NamedPick : public GsTest {
protected:
    void SetUp() override {
        GsTest::SetUp();
        set_budowa();
        nd_redraw_network();  // every label drawn: their boxes take clicks
    }
    int refusals() const { return static_cast<int>(std::count(gscript::beeps.begin(), gscript::beeps.end(), hz(4000))); }
};

TEST_F(NamedPick, ANameIsTypedInUpperCase) {
    gscript::text("aC");
    EXPECT_EQ(2, prog_pick_arc("Wskaż"));
    EXPECT_EQ(1, refusals());  // "a" names nothing
}

TEST_F(NamedPick, EnterAndEscPickNothingAndTellWhichItWas) {
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(-1, prog_pick_arc(""));
    EXPECT_EQ(13, g_last_key);
    gscript::key(pl_key::ESC);
    EXPECT_EQ(-1, prog_pick_arc(""));
    EXPECT_EQ(27, g_last_key);
}

TEST_F(NamedPick, WithAMouseALabelIsClickedAndARightClickIsEsc) {
    with_mouse();
    const int x = 280, y = 216;  // E's label: halfway from (200, 170) to (360, 263)
    gscript::click(20, 100);  // beside every label
    gscript::click(x, y);
    EXPECT_EQ(4, prog_pick_arc("Wskaż"));
    EXPECT_EQ(1, refusals());
    gscript::click(x, y, 1);
    EXPECT_EQ(-1, prog_pick_arc(""));
    EXPECT_EQ(27, g_last_key);
    // A name still counts with the mouse at hand.
    gscript::text("F");
    EXPECT_EQ(5, prog_pick_arc(""));
}

}  // namespace
