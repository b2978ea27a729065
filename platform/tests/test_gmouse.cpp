/*
 * Tests for the graphics-mode mouse: presses fed to the input driver in driver pixels, rows from
 * the top, come out of a queue in kit pixels with y flipped and buttons numbered from one. The
 * tests cover press counts, flushing, queue overflow, limits, visibility and the hand-over to the
 * text driver outside graphics mode. The second fixture runs the headless backend from a script:
 * scripted graphic clicks, the screen file's graphics section and its PNG, and temporary names
 * that are links. Each fixture picks its backend and mouse first, opens graphics, then resets the
 * mouse; teardown closes graphics before forgetting the mouse.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <png.h>

#include "backend.h"
#include "gmouse.h"
#include "gr_frame.h"
#include "graphics.h"
#include "headless.h"
#include "input.h"
#include "mouse.h"
#include "platform.h"
#include "screenfile.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;

// Presses as the driver reports them: driver pixels, rows from the top.
void press(int button, int x, int driver_y) {
    // The move comes first so the press is recorded at this spot; a down then an up makes exactly
    // one press.
    pl_input_mouse_move(x, driver_y);
    pl_input_mouse_button(button, 1);
    pl_input_mouse_button(button, 0);
}

// Formatted as "button x y", so each check compares the three fields in one string.
std::string show(const PlGmousePress &p) {
    return std::to_string(p.button) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
}

class Gmouse : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        pl_input_mouse_available(1);
        pl_gr_open();
        // Reset runs only after graphics are open; it reports 1 because the mouse was made
        // available just above.
        ASSERT_EQ(1, pl_gmouse_reset());
    }
    void TearDown() override {
        pl_gr_close();
        pl_input_mouse_forget();
    }
};

TEST_F(Gmouse, PressesQueueInKitCoordinatesWithTheirButtons) {
    press(0, 10, 0);    // top left
    press(1, 639, 479);  // bottom right
    press(2, 5, 400);
    PlGmousePress p{};
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    // Driver button 0 at driver row 0 becomes button 1 at y 479, since kit y = 479 - driver row.
    EXPECT_EQ("1 10 479", show(p));
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ("2 639 0", show(p));
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    // 479 - 400 = 79, and driver button 2 becomes 3.
    EXPECT_EQ("3 5 79", show(p));
    EXPECT_EQ(0, pl_gmouse_next_press(&p));
    int x = -1, y = -1;
    // The position follows the last move, not the last press taken from the queue.
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(5, x);
    EXPECT_EQ(79, y);
}

TEST_F(Gmouse, ThePressCountTakesTheRestOfAMultipleClick) {
    PlGmousePress p{};
    // A single click.
    press(0, 100, 100);
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    // Taking a press and then counting it yields 1; counting again yields 0, because the press was
    // already consumed.
    EXPECT_EQ(1, pl_gmouse_press_count(PL_GMOUSE_LEFT));
    EXPECT_EQ(0, pl_gmouse_press_count(PL_GMOUSE_LEFT));  // counted already
    // A double click with a right press between its halves: the count takes
    // both left presses and leaves the right one queued.
    press(0, 100, 100);
    press(1, 200, 200);
    press(0, 101, 100);
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ(0, pl_gmouse_press_count(PL_GMOUSE_RIGHT));  // no right press taken
    // The count takes only the second left press and leaves the right press between them in the
    // queue.
    EXPECT_EQ(2, pl_gmouse_press_count(PL_GMOUSE_LEFT));
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ("2 200 279", show(p));
    EXPECT_EQ(0, pl_gmouse_next_press(&p));
    // Buttons 0 and 4 lie outside the known buttons and count nothing.
    EXPECT_EQ(0, pl_gmouse_press_count(0));
    EXPECT_EQ(0, pl_gmouse_press_count(4));
}

TEST_F(Gmouse, FlushEmptiesTheQueueAndZeroesTheCounts) {
    PlGmousePress p{};
    press(0, 1, 1);
    press(0, 1, 1);
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    pl_gmouse_flush();
    EXPECT_EQ(0, pl_gmouse_press_count(PL_GMOUSE_LEFT));
    EXPECT_EQ(0, pl_gmouse_next_press(&p));
}

TEST_F(Gmouse, AFullQueueKeepsTheNewestPresses) {
    // Three presses too many: those at x 0, 1 and 2 are dropped, so the oldest left is x 3 and the
    // newest is x PL_GMOUSE_QUEUE + 2.
    for (int i = 0; i < PL_GMOUSE_QUEUE + 3; ++i) press(0, i, 0);
    PlGmousePress p{};
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ(3, p.x);
    int n = 1;
    while (pl_gmouse_next_press(&p)) ++n;
    EXPECT_EQ(PL_GMOUSE_QUEUE, n);
    EXPECT_EQ(PL_GMOUSE_QUEUE + 2, p.x);
}

TEST_F(Gmouse, ResetLimitsAndPositionsWorkInKitCoordinates) {
    int x = -1, y = -1;
    pl_gmouse_position(&x, &y);
    // After reset the pointer sits at the display centre (320, 239) and is hidden.
    EXPECT_EQ(320, x);
    EXPECT_EQ(239, y);
    EXPECT_EQ(0, pl_gmouse_visible());
    // Both axes are clamped to 0..639 and 0..479.
    pl_gmouse_set_pos(700, -5);  // kept on the display
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(639, x);
    EXPECT_EQ(0, y);
    // The limit clamps the current (639, 0) at once, giving (500, 50).
    pl_gmouse_limit(500, 100, 100, 50);  // corners in either order: x 100-500, y 50-100
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(500, x);
    EXPECT_EQ(50, y);
    pl_gmouse_set_pos(10, 470);
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(100, x);
    EXPECT_EQ(100, y);
    // Driver (0, 0) is kit (0, 479), which the limit clamps to (100, 100).
    pl_input_mouse_move(0, 0);  // the device moves; the driver keeps it inside
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(100, x);
    EXPECT_EQ(100, y);
    pl_gmouse_show();
    EXPECT_EQ(1, pl_gmouse_visible());
    // The show count stops at visible, so one hide after two shows is enough to hide again.
    pl_gmouse_show();  // a show beyond the hides is ignored
    pl_gmouse_hide();
    EXPECT_EQ(0, pl_gmouse_visible());
}

TEST_F(Gmouse, OutsideTheGraphicsModePressesGoToTheTextDriver) {
    pl_gr_close();
    pl_mouse_reset();
    // With graphics closed, the press stays in driver rows: the text driver reports y 24, not 455.
    press(0, 16, 24);
    PlGmousePress p{};
    EXPECT_EQ(0, pl_gmouse_next_press(&p));
    int x = 0, y = 0;
    EXPECT_EQ(1, pl_mouse_presses(0, &x, &y));
    EXPECT_EQ(24, y);
    // Reopened so that TearDown's close has something to close.
    pl_gr_open();
}

TEST(GmouseAbsent, ResetSaysNoMouse) {
    pl_use_backend(nullptr);
    pl_input_mouse_available(0);
    pl_gr_open();
    EXPECT_EQ(0, pl_gmouse_reset());
    EXPECT_EQ(0, pl_gmouse_present());
    pl_gr_close();
    // Availability is restored so that tests after this one see a mouse again.
    pl_input_mouse_available(1);
}

// Headless runs: the script's graphic mouse lines and the screen file.
class GraphicHeadless : public ::testing::Test {
protected:
    // Both variables start each test with no value, so the host environment can neither ask for a
    // screen file nor hide the mouse.
    test_env::Var no_screen{"VESTRAL_SCREEN", nullptr};
    test_env::Var no_mouse_flag{"VESTRAL_NOMOUSE", nullptr};

    void SetUp() override { pl_use_backend(&pl_headless_backend); }
    void TearDown() override {
        pl_gr_close();
        pl_input_clear();
        pl_input_mouse_forget();
        pl_use_backend(nullptr);
    }
    // The script loads before graphics open and the mouse resets, so reset sees the backend's
    // mouse setting.
    void load(const char *script) {
        pl_headless_load_script(script);
        pl_gr_open();
        pl_gmouse_reset();
    }
};

TEST_F(GraphicHeadless, ScriptClicksArriveInKitPixels) {
    load("gclick 10 20\ngdclick 30 40\ngrclick 639 479\ngmove 5 6\nEnter\n");
    PlGmousePress p{};
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    // Script coordinates are already kit pixels and pass through unflipped.
    EXPECT_EQ("1 10 20", show(p));
    uint64_t before = pl_clock_ms();
    pl_sleep_ms(350);  // the program's wait for a second press costs no real time
    // The headless clock advances by exactly the time slept.
    EXPECT_EQ(before + 350, pl_clock_ms());
    EXPECT_EQ(1, pl_gmouse_press_count(PL_GMOUSE_LEFT));
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ("1 30 40", show(p));
    // gdclick queues two left presses: the next press takes the first and the count adds the
    // second, giving 2.
    EXPECT_EQ(2, pl_gmouse_press_count(PL_GMOUSE_LEFT));
    ASSERT_EQ(1, pl_gmouse_next_press(&p));
    EXPECT_EQ("2 639 479", show(p));
    EXPECT_EQ(1, pl_gmouse_press_count(PL_GMOUSE_RIGHT));
    // gmove moves without a press; the key after it comes next.
    EXPECT_EQ(pl_key::ENTER, pl_key_read());
    int x = 0, y = 0;
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(5, x);
    EXPECT_EQ(6, y);
}

TEST_F(GraphicHeadless, NoMouseMeansScriptClicksAreLost) {
    // With the flag set, reset finds no mouse; the clicks are dropped while the key after them
    // still arrives.
    test_env::Var no_mouse{"VESTRAL_NOMOUSE", "1"};
    load("gclick 10 20\nEsc\n");
    EXPECT_EQ(0, pl_gmouse_present());
    EXPECT_EQ(pl_key::ESC, pl_key_read());
}

// Reads an 8-bit palette PNG back with libpng: its palette and index bytes.
bool read_png(const fs::path &path, std::vector<uint8_t> *indices, std::vector<uint32_t> *palette) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Every libpng error, and the format check below, jumps back here: both structures are freed,
    // the file is closed and the result is false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != 640 || png_get_image_height(png, info) != 480 ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8)
        longjmp(png_jmpbuf(png), 1);
    png_colorp colours = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &colours, &n);
    for (int i = 0; i < n; ++i)
        palette->push_back(static_cast<uint32_t>(colours[i].red) << 16 | colours[i].green << 8 | colours[i].blue);
    indices->resize(640 * 480);
    for (int r = 0; r < 480; ++r) png_read_row(png, indices->data() + r * 640, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

TEST_F(GraphicHeadless, TheScreenFileCarriesTheGraphicsSectionAndAPngBesideIt) {
    test_env::TempDir dir;
    std::string screen = (dir.path / "screen.txt").string();
    test_env::Var env{"VESTRAL_SCREEN", screen.c_str()};
    // "snap two" writes screen-two.txt, and screen-two.png beside it.
    load("gmove 100 50\nsnap two\n");
    pl_gr_fill_box(0, 0, 639, 479, PL_GR_LIGHTGRAY);
    pl_gr_text(16, 32, "Łódź"_mz, PL_GR_BLUE);
    pl_gr_text(16, 64, "zakryty", PL_GR_RED);
    // Covering part of the "zakryty" cell drops that string, so the section lists just one string.
    pl_gr_fill_box(16, 64, 20, 70, PL_GR_LIGHTGRAY);
    // Kit (639, 0) is the bottom-right pixel, frame byte 479 * 640 + 639.
    pl_gr_fill_box(639, 0, 639, 0, PL_GR_YELLOW);
    // Each poll consumes one script line.
    pl_input_poll(false, "a test");  // the gmove
    pl_input_poll(false, "a test");  // the snap
    std::string text = test_env::read_file(dir.path / "screen-two.txt");
    char hash[32];
    // The frame hash is written as 16 lowercase hex digits.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(pl_gr_frame_hash()));
    std::string want = std::string("-- graphics\nmode 18\nframe ") + hash +
                       "\npointer 100 50\nstrings 1\nstring 16 32 1 Łódź\n-- console\n";
    EXPECT_NE(std::string::npos, text.find(want)) << text;

    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    ASSERT_TRUE(read_png(dir.path / "screen-two.png", &indices, &palette));
    ASSERT_EQ(16u, palette.size());
    EXPECT_EQ(0xAAAAAAu, palette[PL_GR_LIGHTGRAY]);
    EXPECT_EQ(0xFFFF55u, palette[PL_GR_YELLOW]);
    // The PNG's rows, top first, must equal the frame's index bytes.
    EXPECT_EQ(std::vector<uint8_t>(pl_gr_frame(), pl_gr_frame() + 640 * 480), indices);
    EXPECT_EQ(PL_GR_YELLOW, indices[479 * 640 + 639]);  // bottom right

    // Back in text mode the last frame is still described.
    pl_gr_close();
    // After closing, the file reports mode 3 but keeps the last frame's hash, and the PNG takes
    // the text file's base name.
    ASSERT_EQ(1, pl_screenfile_write(screen.c_str()));
    text = test_env::read_file(screen);
    EXPECT_NE(std::string::npos, text.find(std::string("-- graphics\nmode 3\nframe ") + hash)) << text;
    EXPECT_TRUE(fs::exists(dir.path / "screen.png"));
}

TEST_F(GraphicHeadless, TheScreenFileIsNeverWrittenThroughALinkUnderItsTemporaryName) {
    test_env::TempDir dir;
    std::string screen = (dir.path / "screen.txt").string();
    test_env::Var env{"VESTRAL_SCREEN", screen.c_str()};
    load("");
    pl_gr_fill_box(0, 0, 639, 479, PL_GR_LIGHTGRAY);
    // Links planted where the screen text and the PNG are first written.
    const std::string pid = std::to_string(static_cast<long>(getpid()));
    for (const char *name : {"screen.txt", "screen.png"}) {
        const fs::path victim = dir.path / (std::string("victim-") + name);
        test_env::write_file(victim, "kept");
        // Each link stands at the temporary name and points at a file that must stay "kept".
        fs::create_symlink(victim, dir.path / (std::string(name) + ".tmp" + pid));
    }
    ASSERT_EQ(1, pl_screenfile_write(screen.c_str()));
    for (const char *name : {"screen.txt", "screen.png"}) {
        EXPECT_EQ("kept", test_env::read_file(dir.path / (std::string("victim-") + name))) << name;
        // After the write, no temporary link remains and both final files are regular files rather
        // than links.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path / (std::string(name) + ".tmp" + pid)))) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path / name))) << name;
    }
    EXPECT_NE(std::string::npos, test_env::read_file(screen).find("-- graphics\n")) << test_env::read_file(screen);
}

}  // namespace
