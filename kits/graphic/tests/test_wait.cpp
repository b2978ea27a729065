// The event waits, the keyboard pointer and the pointer glyph.
#include <filesystem>
#include <fstream>

#include "gk_fixture.h"
#include "gk_help.h"

namespace {

using Wait = GkTest;

// A help file with one section, 7, of three lines.
struct HelpFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("gk-wait-help-" + std::to_string(::getpid()) + ".hlp");
    const char *before = g_gk_help_file;
    std::string name = path.string();
    HelpFile() {
        std::ofstream(path) << "0007 003\nPierwsza\nDruga\nTrzecia\n";
        g_gk_help_file = name.c_str();
    }
    ~HelpFile() {
        g_gk_help_file = before;
        std::filesystem::remove(path);
    }
};

// 1 when the help window (its closing prompt) is on the screen now.
bool help_shown() {
    for (const PlGrString &s : pl_gr_strings())
        if (s.text == " Naciśnij dowolny klawisz "_mz) return true;
    return false;
}

TEST_F(Wait, MousePressesBecomeKeysOrPositions) {
    with_mouse();
    struct Case {
        int button, clicks;
        int key, event;
    } cases[] = {
        {0, 1, -1, 1},  // a single left click: the caller looks at the place
        {0, 2, 13, 1},  // a double click is Enter
        {1, 1, 27, 2},  // a right click is Esc
    };
    for (const Case &c : cases) {
        gscript::click(200, 300, c.button, c.clicks);
        gk_wait_event();
        EXPECT_EQ(c.key, g_last_key) << c.button << "/" << c.clicks;
        EXPECT_EQ(c.event, g_mouse_event);
        EXPECT_EQ(c.clicks, g_press_count);
        EXPECT_EQ(200, g_mouse_x);
        EXPECT_EQ(300, g_mouse_y);
    }
}

TEST_F(Wait, KeysEndTheWaitWithTheirCodes) {
    struct Case {
        uint16_t word;
        int key;
    } cases[] = {{pl_key_word_for_char('a'), 'a'}, {pl_key::HOME, 471}, {pl_key::PGDN, 481},
                 {pl_key_word_for_char(0xA5), 0xA5}, {pl_key::ESC, 27},
                 {0xFF00, 400 + 255}};  // the highest extended key
    for (const Case &c : cases) {
        gscript::key(c.word);
        gk_wait_event();
        EXPECT_EQ(c.key, g_last_key);
        EXPECT_EQ(0, g_mouse_event);
    }
}

TEST_F(Wait, KeysTypedBeforeTheWaitAreDropped) {
    pl_input_key(pl_key_word_for_char('x'));
    pl_input_key(pl_key_word_for_char('y'));
    gscript::key(pl_key_word_for_char('z'));
    gk_wait_event();
    EXPECT_EQ('z', g_last_key);
}

TEST_F(Wait, F1ShowsHelpOnlyWhereThereIsAContext) {
    HelpFile help;
    bool seen = true;
    // Context 0: F1 does nothing and the wait goes on to the next key.
    g_help_context = GK_HELP_NONE;
    gscript::key(pl_key::F1);
    gscript::then([&] { seen = help_shown(); });
    gscript::key(pl_key_word_for_char('q'));
    gk_wait_event();
    EXPECT_FALSE(seen);
    EXPECT_EQ('q', g_last_key);

    // Context 7: the help window opens, a key closes it, the wait goes on.
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    g_help_context = 7;
    gscript::key(pl_key::F1);
    gscript::then([&] { seen = help_shown(); });
    gscript::key(pl_key::ENTER);  // closes the help
    gscript::key(pl_key_word_for_char('q'));
    gk_wait_event();
    EXPECT_TRUE(seen);
    EXPECT_EQ('q', g_last_key);
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Wait, AClickOnTheHelpBoxShowsHelpAndIsDropped) {
    HelpFile help;
    with_mouse();
    g_help_context = 7;
    bool seen = false;
    gscript::click(20, 470);  // inside "F1-pomoc"
    gscript::then([&] { seen = help_shown(); });
    gscript::click(300, 200);  // closes the help
    gscript::click(100, 100, 1);
    gk_wait_event();
    EXPECT_TRUE(seen);
    EXPECT_EQ(27, g_last_key);  // the right click, not the click on the box
}

TEST_F(Wait, WaitAnyConsumesThePress) {
    with_mouse();
    gscript::click(10, 10, 0, 2);
    gk_wait_any();
    EXPECT_EQ(-1, g_last_key);
    EXPECT_EQ(0, g_mouse_event);
    gscript::key(pl_key::F1);  // no help here: F1 is just a key
    g_help_context = 7;
    gk_wait_any();
    EXPECT_EQ(-1, g_last_key);
}

TEST_F(Wait, WaitKeyReadsExtendedKeysAndShowsHelpOnF1) {
    HelpFile help;
    bool seen = false;
    g_help_context = 7;
    gscript::key(pl_key::F1);
    gscript::then([&] { seen = help_shown(); });
    gscript::key(pl_key::ESC);
    gscript::key(pl_key::DOWN);
    gk_wait_key();
    EXPECT_TRUE(seen);
    EXPECT_EQ(480, g_last_key);
}

TEST_F(Wait, PointingWithTheMouseEndsOnAPressEnterOrEsc) {
    with_mouse();
    g_mouse_x = 100;
    g_mouse_y = 200;
    gscript::key(pl_key_word_for_char('a'));  // ignored
    gscript::click(50, 60);
    gk_wait_point();
    EXPECT_EQ(1, g_mouse_event);
    EXPECT_EQ(-1, g_last_key);
    EXPECT_EQ(50, g_mouse_x);
    EXPECT_EQ(60, g_mouse_y);
    EXPECT_EQ(1, g_mouse_cursor_shown);  // the caller hides it
    gk_mouse_hide(0, 0);

    gscript::click(50, 60, 1);
    gk_wait_point();
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(2, g_mouse_event);

    gscript::key(pl_key::ENTER);
    gk_wait_point();
    EXPECT_EQ(13, g_last_key);
    EXPECT_EQ(0, g_mouse_event);
}

TEST_F(Wait, EscOfTheKeyboardPointerEndsAPointingWaitAsARightClickDoes) {
    g_mouse_x = 100;
    g_mouse_y = 100;
    gscript::key(pl_key::ESC);
    gk_wait_point();
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(2, g_mouse_event);
}

TEST_F(Wait, TheKeyboardPointerMovesInStepsAndBeepsAtTheLimits) {
    struct Case {
        int x, y;
        std::vector<uint16_t> keys;
        int end_x, end_y;  // the glyph's lower-left corner at the end
        int beeps;
    } cases[] = {
        {100, 100, {pl_key::RIGHT, pl_key::RIGHT, pl_key::UP, pl_key::DOWN, pl_key::DOWN, pl_key::LEFT}, 106, 96, 0},
        {636, 50, {pl_key::RIGHT, pl_key::RIGHT}, 639, 50, 1},     // to the right edge, then a beep
        {3, 50, {pl_key::LEFT, pl_key::LEFT}, 0, 50, 1},           // to the left edge, then a beep
        {10, 463, {pl_key::UP, pl_key::UP, pl_key::UP}, 10, 465, 1},  // by 1 near the top, then a beep
        {10, 3, {pl_key::DOWN, pl_key::DOWN}, 10, 1, 0},           // never below y1 + 1
        {10, 0, {pl_key::DOWN, pl_key_word_for_char('x')}, 10, 0, 2},
    };
    for (const Case &c : cases) {
        gscript::beeps.clear();
        g_mouse_x = static_cast<int16_t>(c.x);
        g_mouse_y = static_cast<int16_t>(c.y);
        for (uint16_t k : c.keys) gscript::key(k);
        gscript::key(pl_key::ENTER);
        EXPECT_EQ(1, gk_keyboard_pointer(3, {0, 0, 639, 479}));
        EXPECT_EQ(c.end_x, g_mouse_x) << c.x << "," << c.y;
        EXPECT_EQ(c.end_y + 15, g_mouse_y) << c.x << "," << c.y;
        EXPECT_EQ(1, g_mouse_event);
        EXPECT_EQ(static_cast<size_t>(c.beeps), gscript::beeps.size()) << c.x << "," << c.y;
        for (unsigned b : gscript::beeps) EXPECT_EQ(hz(2300), b);
    }
}

TEST_F(Wait, TheKeyboardPointerLeavesTheScreenAsItWasEvenAtTheCorners) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    const int corners[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}};
    for (const auto &c : corners) {
        g_mouse_x = static_cast<int16_t>(c[0]);
        g_mouse_y = static_cast<int16_t>(c[1]);
        uint64_t drawn = before;
        gscript::key(pl_key::LEFT);
        gscript::then([&] { drawn = pl_gr_frame_hash(); });
        gscript::key(pl_key::DOWN);
        gscript::key(pl_key::ESC);
        EXPECT_EQ(2, gk_keyboard_pointer(3, {0, 0, 639, 479}));
        EXPECT_NE(before, drawn) << c[0] << "," << c[1];  // the glyph was on the screen
        EXPECT_EQ(before, pl_gr_frame_hash()) << c[0] << "," << c[1];
    }
}

TEST_F(Wait, ThePointerGlyphHasItsTipAtThePointAndGoesAwayWhole) {
    fill_pattern();
    pl_gr_fill_box(100, 100, 140, 140, 0);
    const uint64_t before = pl_gr_frame_hash();
    gk_pointer_show(14, 110, 130);
    // The tip row's only pixel, the widest row, the last two rows' right pixels.
    EXPECT_EQ(14, pl_gr_pixel(110, 130 - 1));
    EXPECT_EQ(0, pl_gr_pixel(111, 130 - 1));
    for (int x = 110; x < 118; ++x) EXPECT_EQ(14, pl_gr_pixel(x, 130 - 8));
    EXPECT_EQ(14, pl_gr_pixel(115, 130 - 15));
    EXPECT_EQ(0, pl_gr_pixel(110, 130 - 15));
    gk_pointer_show(14, 120, 125);  // one at a time: the first goes first
    gk_pointer_hide();
    EXPECT_EQ(before, pl_gr_frame_hash());
    gk_pointer_hide();  // twice does nothing
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Wait, MouseShowAndHideKeepTheCursorShownOnce) {
    with_mouse();
    gk_mouse_show(100, 100, {0, 0, 639, 479});
    gk_mouse_show(120, 130, {0, 0, 639, 479});
    EXPECT_EQ(1, pl_gmouse_visible());
    int x, y;
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(120, x);
    EXPECT_EQ(130, y);
    gk_mouse_hide(0, 0);
    EXPECT_EQ(0, pl_gmouse_visible());
    gk_mouse_show(5, 5, {0, 0, 639, 479});
    EXPECT_EQ(1, pl_gmouse_visible());  // one hide undid one show
    gk_mouse_hide(0, 0);
}

}  // namespace
