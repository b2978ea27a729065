// Start-up metrics and layout, and the fatal end.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gk_fixture.h"

namespace {

using Screen = GkTest;

TEST_F(Screen, StartUpGivesTheMetricsTheKeypadPanelAndTheVertexSizes) {
    EXPECT_EQ(480, g_screen_height);
    EXPECT_EQ(640, g_screen_width);
    EXPECT_EQ(16, g_char_height);
    EXPECT_EQ(8, g_char_width);
    EXPECT_EQ(10, g_vertex_radius);
    EXPECT_EQ(15, g_arc_head_length);
    const KeypadLayout &k = g_keypad_layout;
    // The panel spans x 495 to 639 and y 0 to 112.
    EXPECT_EQ(495, k.panel_x);
    EXPECT_EQ(0, k.panel_y);
    EXPECT_EQ(639, k.panel_x + k.panel_width);
    EXPECT_EQ(112, k.panel_y + k.panel_height);
    EXPECT_EQ(72, k.row_offset[0]);
    EXPECT_EQ(40, k.row_offset[1]);
    EXPECT_EQ(8, k.row_offset[2]);
    EXPECT_EQ(8, k.col_offset[0]);
    EXPECT_EQ(104, k.col_offset[3]);
    EXPECT_EQ(PolishFont, pl_gr_font()->low_glyphs);
    EXPECT_EQ(PolishFont + 2048, pl_gr_font()->high_glyphs);
}

TEST_F(Screen, PolishCapitalsAreDrawnWithThePolishGlyphs) {
    // Ł is an L with a stroke: its stem and its foot; code page 437's pound
    // sign at 0x9C has no upright stem in the left column.
    pl_gr_fill_box(0, 0, 63, 31, 0);
    gk_draw_text(0, 0, "\x9C\xA3\xA0", 15, 0);
    auto lit = [](int x, int y) { return pl_gr_pixel(x, y) == 15; };
    int stem = 0;
    for (int row = 2; row <= 11; ++row)
        for (int col = 0; col < 3; ++col)
            if (lit(col, 15 - row)) ++stem;
    EXPECT_GE(stem, 10);
    // Ó and Ź carry an accent above the letter's body (rows 1 to 4).
    for (int letter = 1; letter <= 2; ++letter) {
        int accent = 0;
        for (int row = 0; row <= 3; ++row)
            for (int col = 0; col < 8; ++col)
                if (lit(letter * 8 + col, 15 - row)) ++accent;
        EXPECT_GT(accent, 0) << "letter " << letter;
    }
}

// A fatal end in a child process: its exit code and what it left in "error"
// or on the console.
class Fatal : public GkTest {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("gk-fatal-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        std::filesystem::create_directories(dir);
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        GkTest::SetUp();
    }
    void TearDown() override {
        GkTest::TearDown();
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path old;
};

TEST_F(Fatal, TheMessageGoesIntoTheLogWhichIsShownAndTheProgramEndsWith1) {
    EXPECT_EXIT(
        {
            g_error_log = std::fopen("error", "w");
            gk_fatal("Za duzo okien do zapamietania\n");
        },
        ::testing::ExitedWithCode(1), "Za duzo okien do zapamietania");
    std::ifstream in(dir / "error");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ("Za duzo okien do zapamietania\n", ss.str());
}

TEST_F(Fatal, WithoutALogTheMessageIsShownOnTheTextScreen) {
    g_error_log = nullptr;
    EXPECT_EXIT(gk_fatal("Brak miejsca do zapisania okna do pamieci\n"), ::testing::ExitedWithCode(1),
                "Brak miejsca do zapisania okna do pamieci");
    EXPECT_FALSE(std::filesystem::exists(dir / "error"));
}

}  // namespace
