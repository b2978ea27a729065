// Texts, frames, the prompt-area boxes, the yes/no question and the window
// stack.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gk_fixture.h"
#include "gk_help.h"

namespace {

using Boxes = GkTest;

// A pushed window must come back pixel for pixel over drawing that covers it and over a second,
// full-screen window popped before it.
TEST_F(Boxes, ThePushedWindowComesBackExactly) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    gk_push_window({100, 50, 300, 200});
    pl_gr_fill_box(90, 40, 310, 210, 4);
    gk_push_window({0, 0, 639, 479});
    pl_gr_fill_box(0, 0, 639, 479, 1);
    EXPECT_EQ(2, g_window_count);
    gk_pop_window();
    gk_pop_window();
    // The fill went 10 pixels beyond the first window: only the window's
    // own area has the pattern again (colour (x / 8 * 7 + y / 8 * 3) % 16).
    EXPECT_EQ(4, pl_gr_pixel(95, 45));
    // The pattern colour at (100, 50) is (12 * 7 + 6 * 3) % 16 = 102 % 16 = 6.
    EXPECT_EQ(6, pl_gr_pixel(100, 50));
    EXPECT_EQ((37 * 7 + 25 * 3) % 16, pl_gr_pixel(300, 200));
    EXPECT_EQ(4, pl_gr_pixel(301, 200));
    fill_pattern();
    gk_push_window({100, 50, 300, 200});
    pl_gr_fill_box(100, 50, 300, 200, 4);
    gk_pop_window();
    // Drawing only inside the window leaves nothing changed after the pop, so the whole frame
    // hashes as before.
    EXPECT_EQ(before, pl_gr_frame_hash());
    gk_pop_window();  // an empty stack: nothing
    EXPECT_EQ(before, pl_gr_frame_hash());
}

// Each case lists the row count of every strip. The checks require strips that run from y1 up to
// y2 without gap or overlap, each the full width of the box. A 640 by 100 box is 64000 pixels and
// fits one strip; one more row needs two, split 51 and 50.
TEST_F(Boxes, AWindowIsSavedInStripsOfAtMostAbout64000Bytes) {
    struct Case {
        Box box;
        std::vector<int> rows;
    } cases[] = {
        {{0, 0, 639, 479}, {97, 97, 97, 97, 92}},  // 307200 pixels
        {{0, 0, 639, 99}, {100}},                    // 64000: one strip
        {{0, 0, 639, 100}, {51, 50}},                // 64640: two
        {{10, 20, 29, 39}, {20}},
    };
    for (const Case &c : cases) {
        gk_push_window(c.box);
        const SavedWindow &w = g_windows[g_window_count - 1];
        ASSERT_EQ(static_cast<int>(c.rows.size()), w.strip_count);
        int y = c.box.y1;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(y, w.strips[i].y1);
            EXPECT_EQ(c.rows[i], w.strips[i].y2 - w.strips[i].y1 + 1);
            EXPECT_EQ(c.box.x1, w.strips[i].x1);
            EXPECT_EQ(c.box.x2, w.strips[i].x2);
            y = w.strips[i].y2 + 1;
        }
        EXPECT_EQ(c.box.y2 + 1, y);
        gk_pop_window();
    }
}

// A window from x -100 to 200 and y 400 to 600 is saved only as x 0..200, y 400..479; one wholly
// off the display gets no strips, and popping both must give the part on the display back.
TEST_F(Boxes, OnlyThePartOfAWindowOnTheDisplayIsSaved) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    gk_push_window({-100, 400, 200, 600});
    const SavedWindow &w = g_windows[0];
    ASSERT_EQ(1, w.strip_count);
    EXPECT_EQ(0, w.strips[0].x1);
    EXPECT_EQ(400, w.strips[0].y1);
    EXPECT_EQ(200, w.strips[0].x2);
    EXPECT_EQ(479, w.strips[0].y2);
    pl_gr_fill_box(0, 0, 639, 479, 2);
    gk_push_window({700, 500, 800, 600});  // wholly off the display
    EXPECT_EQ(0, g_windows[1].strip_count);
    gk_pop_window();
    gk_pop_window();
    pl_gr_fill_box(0, 0, 639, 399, 0);
    fill_pattern();  // the rest, which the window did not cover
    EXPECT_EQ(before, pl_gr_frame_hash());
}

// Each test of this fixture runs in its own temporary directory named after the process, so the
// error file a dying program writes there is removed afterwards and the working directory is
// restored.
class Dying : public Boxes {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gk-boxes-" + std::to_string(::getpid()));
    std::filesystem::path old = std::filesystem::current_path();
    void SetUp() override {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        Boxes::SetUp();
    }
    void TearDown() override {
        Boxes::TearDown();
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
};

// The error log is opened first so that the fatal path has somewhere to write; six pushes in a row
// must end the program with exit code 1 and the message on the console.
TEST_F(Dying, ASixthWindowIsFatal) {
    EXPECT_EXIT(
        {
            g_error_log = std::fopen("error", "w");
            for (int i = 0; i < 6; ++i) gk_push_window({0, 0, 10, 10});
        },
        ::testing::ExitedWithCode(1), "Za duzo okien do zapamietania");
}

// The first argument is the row and the second the column: "ab" at (100, 200) fills x 200..215 and
// y 100..115, two 8 by 16 cells. The label reaches 2 pixels left of its column and one row above
// its cells: x 98..117, y 300..316.
TEST_F(Boxes, TextFillsItsCellsAndLabelsALittleMore) {
    pl_gr_fill_box(0, 0, 639, 479, 0);
    gk_draw_text(100, 200, "ab", 15, 4);
    EXPECT_EQ(4, pl_gr_pixel(200, 100));
    EXPECT_EQ(4, pl_gr_pixel(215, 115));
    EXPECT_EQ(0, pl_gr_pixel(216, 100));
    EXPECT_EQ(0, pl_gr_pixel(200, 116));
    EXPECT_TRUE(shows("200,100:ab"));

    // x - 2 ... x + 2.25 * 8 - 1, y ... y + 16.
    pl_gr_fill_box(0, 0, 639, 479, 0);
    gk_draw_text_at_point(300, 100, "ab", 15, 4);
    EXPECT_EQ(4, pl_gr_pixel(98, 300));
    EXPECT_EQ(0, pl_gr_pixel(97, 300));
    EXPECT_EQ(4, pl_gr_pixel(117, 316));
    EXPECT_EQ(0, pl_gr_pixel(118, 300));
    EXPECT_EQ(0, pl_gr_pixel(100, 299));
    EXPECT_EQ(0, pl_gr_pixel(100, 317));
}

// With h 16 and w 8 the single outline is inset 4 across and 8 up and down: 104 and 195, 108 and
// 191. The double one is inset w/2 - 2 = 2 and h/2 - 2 = 6, with a second outline 3 pixels further
// in.
TEST_F(Boxes, FramesHaveOneOrTwoOutlines) {
    pl_gr_fill_box(0, 0, 639, 479, 0);
    gk_draw_frame({100, 100, 199, 199}, 15, 4, 1);
    EXPECT_EQ(4, pl_gr_pixel(100, 100));
    EXPECT_EQ(15, pl_gr_pixel(104, 108));  // inset w/2, h/2
    EXPECT_EQ(15, pl_gr_pixel(195, 191));
    EXPECT_EQ(4, pl_gr_pixel(105, 150));

    gk_draw_frame({300, 100, 399, 199}, 15, 4, 2);
    EXPECT_EQ(15, pl_gr_pixel(302, 150));  // w/2 - 2
    EXPECT_EQ(15, pl_gr_pixel(305, 150));  // 3 further in
    EXPECT_EQ(4, pl_gr_pixel(303, 150));
    EXPECT_EQ(15, pl_gr_pixel(350, 106));  // h/2 - 2
    EXPECT_EQ(15, pl_gr_pixel(350, 109));
}

// The box is (28 + 6) * 8 = 272 wide, centred: (640 - 272) / 2 = 184, and its field lies on row
// 16. For two prompts the box width follows the longer one, 18 characters: (18 + 6) * 8 = 192,
// from (640 - 192) / 2 = 224, with the first field on row 32 and the second on row 16.
TEST_F(Boxes, PromptBoxesReserveTheirFieldsTwoCellsAfterThePrompt) {
    const char *prompt = "Podaj liczb\x91 zdarze\xA4 (3-9)  ";  // 28 characters, the last two blanks
    // Without the keypad: box (28 + 6) * 8 = 272 wide, from x 184.
    gk_prompt_box(prompt);
    EXPECT_EQ(16, g_prompt_field_y[0]);
    EXPECT_EQ(184 + 24 + 27 * 8, g_prompt_field_x[0]);
    EXPECT_EQ(g_colours.menu_back, pl_gr_pixel(184, 0));
    EXPECT_EQ(g_colours.screen_back, pl_gr_pixel(183, 0));

    gk_prompt_box2("Pierwszy   ", "Drugi, dluzszy    ");
    EXPECT_EQ(32, g_prompt_field_y[0]);
    EXPECT_EQ(16, g_prompt_field_y[1]);
    // The longer prompt is 18 wide: box 192 from x 224.
    EXPECT_EQ(224 + 24 + 9 * 8, g_prompt_field_x[0]);
    EXPECT_EQ(224 + 24 + 15 * 8, g_prompt_field_x[1]);
}

// With the keypad the box is centred left of it: (495 - 256) / 2 = 119. The prompt "Napis" gives a
// box (5 + 6) * 8 = 88 wide and its text 24 pixels in. Without a mouse the box is centred on the
// whole width: (640 - 256) / 2 = 192.
TEST_F(Boxes, WithTheKeypadShownPromptsAreCentredLeftOfIt) {
    with_mouse();
    const char *prompt = "Podaj d\x92ugo\x9E\x86 kraw\x91" "dzi    ";  // 26 characters
    gk_prompt_box_keypad(prompt);
    EXPECT_EQ(1, g_keypad_shown);
    // (26 + 6) * 8 = 256 wide, centred in 0 ... 495: from x 119.
    EXPECT_EQ(119 + 24 + 23 * 8, g_prompt_field_x[0]);
    gk_show_prompt("Napis");
    EXPECT_TRUE(shows(std::to_string((495 - 88) / 2 + 24) + ",16:Napis"));
    gk_keypad_close();

    // Without a mouse there is no keypad and the whole width serves.
    pl_input_mouse_available(0);
    gk_open_screen();
    gk_prompt_box_keypad(prompt);
    EXPECT_EQ(0, g_keypad_shown);
    EXPECT_EQ(192 + 24 + 23 * 8, g_prompt_field_x[0]);
}

// The prompt area is rows 0..79 across the whole width; row 80 must keep the pattern.
TEST_F(Boxes, AnEmptyPromptClearsThePromptArea) {
    fill_pattern();
    gk_show_prompt("");
    for (int x : {0, 320, 639})
        for (int y : {0, 79}) EXPECT_EQ(g_colours.screen_back, pl_gr_pixel(x, y)) << x << "," << y;
    EXPECT_NE(g_colours.screen_back, pl_gr_pixel(0, 80));
}

// Row 432 is 480 - 3 * 16; the background reaches from x 8 to 631 and up to row 447.
TEST_F(Boxes, TheMessageLineIsTheThirdRowFromTheTop) {
    gk_show_message(" Krok do przodu ");
    EXPECT_TRUE(shows("8,432: Krok do przodu "));
    EXPECT_EQ(g_colours.drawing_back, pl_gr_pixel(8, 447));
    EXPECT_EQ(g_colours.drawing_back, pl_gr_pixel(631, 432));
}

// The first step checks, while the box waits, that the 15-character text is shown centred: box (15
// + 6) * 8 = 168 wide, text 24 pixels in. The key that ends it is consumed, the warning beep
// sounded once, and the screen under the box came back exactly.
TEST_F(Boxes, TheErrorBoxBeepsWaitsAndPutsTheScreenBack) {
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    bool shown = false;
    gscript::then([&] { shown = shows(std::to_string((640 - 21 * 8) / 2 + 24) + ",16:Z\x92" "a nazwa pliku"); });
    gscript::key(pl_key_word_for_char('x'));
    gk_error_box("Z\x92" "a nazwa pliku");
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::vector<unsigned>{hz(4000)}, gscript::beeps);
    EXPECT_EQ(before, pl_gr_frame_hash());
    EXPECT_EQ(-1, g_last_key);
}

// Each case scripts the answer and the key the question ends with. Enter takes TAK, which starts
// selected; Right moves to NIE; letters answer directly. Esc or a right click anywhere answers no,
// with Esc as the key and mouse event 2. The click at (358, 31) hits the last column of " TAK "
// (319..358), and a click beside both buttons beeps and changes nothing.
TEST_F(Boxes, TheQuestionAnswersTakOrNie) {
    with_mouse();
    // "Zapisa\x86 ?" is 9 long: box (9 + 17) * 8 = 208 wide from x 216;
    // " TAK " from x 216 + 13 * 8 - 1 = 319, " NIE " from 359, on y 16-31.
    struct Case {
        std::function<void()> script;
        int result, last_key;
    } cases[] = {
        {[] { gscript::key(pl_key::ENTER); }, 1, 13},
        {[] { gscript::key(pl_key::RIGHT); gscript::key(pl_key::ENTER); }, 0, 13},
        {[] { gscript::key(pl_key::LEFT); gscript::key(pl_key::LEFT); gscript::key(pl_key::ENTER); }, 1, 13},
        {[] { gscript::key(pl_key_word_for_char('n')); }, 0, 'n'},
        {[] { gscript::key(pl_key_word_for_char('T')); }, 1, 'T'},
        {[] { gscript::key(pl_key::ESC); }, 0, 27},
        {[] { gscript::click(400, 300, 1); }, 0, 27},
        {[] { gscript::click(360, 20); }, 0, 13},
        {[] { gscript::click(358, 31); }, 1, 13},
        {[] { gscript::key(pl_key_word_for_char('x')); gscript::click(400, 20); gscript::key(pl_key::ENTER); }, 1, 13},
    };
    int i = 0;
    for (const Case &c : cases) {
        c.script();
        int help = -1;
        // Wraps the first scripted step so that it records g_help_context at the moment the
        // question waits; the question must set it to 3 and clear it again when it ends.
        gscript::steps.front().run = [run = gscript::steps.front().run, &help] {
            help = g_help_context;
            run();
        };
        EXPECT_EQ(c.result, gk_ask_yes_no("Zapisa\x86 ?")) << i;
        EXPECT_EQ(c.last_key, g_last_key) << i;
        EXPECT_EQ(c.last_key, g_field_end_key) << i;
        EXPECT_EQ(3, help) << i;
        EXPECT_EQ(GK_HELP_NONE, g_help_context);
        if (c.last_key == 27) {
            EXPECT_EQ(2, g_mouse_event);
        }
        ++i;
    }
    // The click beside the buttons beeped.
    EXPECT_EQ(hz(2000), gscript::beeps.back());
    // The question's place is the cleared prompt area again.
    EXPECT_EQ(g_colours.screen_back, pl_gr_pixel(320, 20));
}

}  // namespace
