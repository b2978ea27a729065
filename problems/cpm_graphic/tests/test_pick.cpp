// Choosing an activity by its name or its label, with and without a
// mouse. The screen is open on the graphic kit's scripted backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "cpmg_fixture.h"
#include "cpmg_pick.h"
#include "gk_fixture.h"
#include "keyboard.h"

namespace {

class CpmgPickTest : public GkTest {
protected:
    void SetUp() override {
        GkTest::SetUp();
        nd_clear_drawing_area(1);
        use_task(budowa());
        nd_redraw_network();  // every label drawn: their boxes take clicks
    }
    int refusals() const { return static_cast<int>(std::count(gscript::beeps.begin(), gscript::beeps.end(), hz(4000))); }
    static void centre(const Box &b, int *x, int *y) {
        *x = (b.x1 + b.x2) / 2;
        *y = (b.y1 + b.y2) / 2;
    }
};

TEST_F(CpmgPickTest, ANameIsTypedInUpperCase) {
    gscript::text("aC");
    EXPECT_EQ(2, prog_pick_arc("Wskaż"));
    EXPECT_EQ(1, refusals());  // "a" names nothing
}

TEST_F(CpmgPickTest, EnterAndEscPickNothingAndTellWhichItWas) {
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(-1, prog_pick_arc(""));
    EXPECT_EQ(13, g_last_key);
    gscript::key(pl_key::ESC);
    EXPECT_EQ(-1, prog_pick_arc(""));
    EXPECT_EQ(27, g_last_key);
}

TEST_F(CpmgPickTest, WithAMouseALabelIsClickedAndARightClickIsEsc) {
    with_mouse();
    int x, y;
    centre(g_cpm_task.activities[4].label_box, &x, &y);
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
