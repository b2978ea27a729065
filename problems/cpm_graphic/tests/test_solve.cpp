// A programme the simplex cannot finish ends the solve with an error box
// and leaves the task unsolved, whether it is the one behind the default
// limits or the analysis itself. The screen is open on the graphic kit's
// scripted backend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cpmg_fixture.h"
#include "gk_fixture.h"
#include "keyboard.h"
#include "mazovia.h"

namespace {

class CpmgSolveTest : public GkTest {
protected:
    bool refused = false;  // the error box stood on the screen

    void SetUp() override {
        GkTest::SetUp();
        nd_clear_drawing_area(0);
        g_main_stream = g_short_stream = nullptr;
    }
    void TearDown() override {
        g_simplex_move_limit = CPMG_SIMPLEX_MOVES;
        GkTest::TearDown();
    }
    // The next step reads the screen, then dismisses the box with Enter.
    void expect_error_box() {
        gscript::then([this] {
            for (const std::string &s : strings_shown())
                refused = refused || s.find("Nie można rozwiązać zadania programowania liniowego"_mz) != std::string::npos;
            pl_input_key(pl_key::ENTER);
        });
    }
};

TEST_F(CpmgSolveTest, ProgrammeBehindTheDefaultLimitsRunsOutOfMoves) {
    use_task(budowa());
    g_simplex_move_limit = 1;
    gscript::text("2");  // the time analysis
    gscript::key(pl_key::ENTER);
    expect_error_box();
    EXPECT_EQ(0, prog_solve());
    EXPECT_TRUE(refused);
    EXPECT_EQ(0, g_cpm_model_ready);
}

TEST_F(CpmgSolveTest, AnalysisThatRunsOutOfMovesIsNotASolution) {
    use_task(budowa());
    ASSERT_EQ(1, cpmg_defaults_from_model());
    g_cost_limit = 44;
    // Six reductions leave 0 on the way to the optimum, one a move at most.
    g_simplex_move_limit = 1;
    expect_error_box();
    EXPECT_EQ(0, cpmg_solve_time_lp());
    EXPECT_TRUE(refused);
}

}  // namespace
