/*
 * Drives the headless backend from key scripts and checks what a program sees: keys and clicks
 * handed over one at a time, a virtual clock that moves only when the program waits or sleeps, and
 * a text screen file with cells, attributes, state and console output. Each fixture test selects
 * the headless backend, resets the screen, character set and input, loads a script, then calls the
 * same input and screen functions a program would. Death tests run in a child process and check
 * exit codes and messages for a bad script, a script that runs out, and the close button.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "headless.h"
#include "input.h"
#include "platform.h"
#include "screenfile.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using test_env::TempDir;
using EnvGuard = test_env::Var;
using test_env::files_in;

std::string slurp(const fs::path &p) { return test_env::read_file(p); }

// Returns how many script events the pump delivered, 1 or 0 in these tests; "a test" is the label
// for what is being waited for.
int pump(int timeout = 0) { return pl_headless_backend.pump(timeout, "a test"); }

class Headless : public ::testing::Test {
protected:
    // Clear these variables for every fixture test, so only a test's own guard sets them.
    EnvGuard no_screen{"VESTRAL_SCREEN", nullptr};
    EnvGuard no_mouse_flag{"VESTRAL_NOMOUSE", nullptr};
    EnvGuard no_mono{"VESTRAL_MONO", nullptr};

    void SetUp() override {
        pl_use_backend(&pl_headless_backend);
        pl_screen_reset(0);
        pl_chargen_set(PL_CHARSET_CP437);
        pl_input_clear();
        pl_input_mouse_forget();
    }
    void TearDown() override {
        pl_input_clear();
        pl_input_mouse_forget();
        pl_chargen_set(PL_CHARSET_CP437);
        pl_use_backend(nullptr);
    }
    // Call this after any guard the test declares, so that the script and the mouse reset both see
    // those variables.
    void load(const char *script) {
        pl_headless_load_script(script);
        pl_mouse_reset();
    }
};

TEST_F(Headless, AClickAndTheKeyAfterItArriveOneAtATime) {
    load("click 3 2\nEnter\n");
    // A loop that looks at the keyboard first must not find the Enter while
    // the click is still untaken.
    EXPECT_EQ(0, pl_key_test());
    EXPECT_EQ(0, pl_input_keys_waiting());
    int x = -1, y = -1;
    EXPECT_EQ(1, pl_mouse_status(&x, &y));  // the press is latched although released
    // Script cells become pixels at eight per column and per row: click 3 2 gives 3×8, 2×8 = 24,
    // 16.
    EXPECT_EQ(24, x);
    EXPECT_EQ(16, y);
    // Taking the press is what releases the queued Enter; until then no key is waiting.
    EXPECT_EQ(1, pl_mouse_presses(0, &x, &y));
    EXPECT_EQ(0, pl_input_keys_waiting());
    EXPECT_EQ(pl_key::ENTER, pl_key_read());
    EXPECT_EQ(0, pl_input_keys_waiting());
}

TEST_F(Headless, KeysComeInScriptOrderOnePerPump) {
    load("F2\nEsc\nCtrl+C\n");
    EXPECT_EQ(1, pump());
    EXPECT_EQ(0, pump());  // F2 not taken yet: nothing more comes
    EXPECT_EQ(1, pl_input_keys_waiting());
    EXPECT_EQ(pl_key::F2, pl_key_read());
    EXPECT_EQ(pl_key::ESC, pl_key_read());
    EXPECT_EQ(0, pl_input_keys_waiting());
    // Ctrl+C arrives as its raw BIOS word.
    EXPECT_EQ(0x2E03, pl_key_read());
}

TEST_F(Headless, TextTypesMazoviaBytesOneCharacterPerPump) {
    load("text Zażółć 1\n");
    // Z and a carry their scan codes; Polish letters come with scan code 0.
    const uint16_t want[] = {0x2C5A, 0x1E61, 0x00A7, 0x00A2, 0x0092, 0x008D, 0x3920, 0x0231};
    for (uint16_t w : want) {
        // After each read nothing else is queued, so the text is handed over one character at a
        // time.
        EXPECT_EQ(w, pl_key_read());
        EXPECT_EQ(0, pl_input_keys_waiting());
    }
}

TEST_F(Headless, VirtualTimeMovesOnlyWhenTheProgramWaits) {
    load("wait 299\nwait 2\nEnter\nwait 0.35\n");
    ASSERT_EQ(0u, pl_clock_ms());
    // A title screen that waits 300 s for a key ends at once.
    bool key = false;
    // Each pl_key_test with nothing to deliver uses up the next wait: 299 s leaves the clock at
    // 299000, still under the limit, and 2 s more brings it to 301000, so the loop ends with the
    // Enter not yet delivered.
    while (pl_clock_ms() < 300000)
        if (pl_key_test()) {
            key = true;
            break;
        }
    EXPECT_FALSE(key);
    EXPECT_EQ(301000u, pl_clock_ms());
    EXPECT_EQ(pl_key::ENTER, pl_key_read());
    EXPECT_EQ(301000u, pl_clock_ms());  // delivering costs no time
    pl_sleep_ms(1234);
    EXPECT_EQ(302234u, pl_clock_ms());
    // The wait 0.35 event counts as one delivered event and adds 350 ms, though the pump asked for
    // only 10: 302234 + 350 = 302584.
    EXPECT_EQ(1, pump(10));
    EXPECT_EQ(302584u, pl_clock_ms());
}

TEST_F(Headless, AnUntakenClickIsForgottenAfterTwentyPumps) {
    load("click 1 1\nEnter\n");
    // The first pump delivers the click; the Enter behind it is held back.
    ASSERT_EQ(1, pump());
    uint64_t t0 = pl_clock_ms();
    // While the click stays untaken, each pump(10) advances the clock by its timeout: 20 × 10 =
    // 200 ms.
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(0, pump(10)) << i;
        EXPECT_EQ(1, pl_input_mouse_unseen()) << i;
        EXPECT_EQ(0, pl_input_keys_waiting()) << i;
    }
    EXPECT_EQ(t0 + 200, pl_clock_ms());  // the waiting pumps did wait
    // The twenty-first pump drops the click, so presses reads 0, and delivers the Enter without
    // moving the clock.
    EXPECT_EQ(1, pump(10));
    EXPECT_EQ(t0 + 200, pl_clock_ms());
    EXPECT_EQ(0, pl_input_mouse_unseen());
    EXPECT_EQ(1, pl_input_keys_waiting());
    EXPECT_EQ(0, pl_mouse_presses(0, nullptr, nullptr));
    EXPECT_EQ(pl_key::ENTER, pl_key_read());
}

TEST_F(Headless, RightAndGraphicClicksLandOnTheirPixels) {
    load("rclick 2 3\ngclick 100 79\ngrclick 639 0\n");
    pl_mouse_limit_y(0, 479);  // as a graphic program sets it
    int x = -1, y = -1;
    // rclick 2 3 is button 1 at 2×8, 3×8 = 16, 24.
    EXPECT_EQ(1, pl_mouse_presses(1, &x, &y));
    EXPECT_EQ(16, x);
    EXPECT_EQ(24, y);
    // A graphic click counts y up from the bottom of the y limit, so that limit must be set first:
    // 479 − 79 = 400.
    EXPECT_EQ(1, pl_mouse_presses(0, &x, &y));
    EXPECT_EQ(100, x);
    EXPECT_EQ(400, y);  // 79 up from the bottom row 479
    EXPECT_EQ(1, pl_mouse_presses(1, &x, &y));
    EXPECT_EQ(639, x);
    EXPECT_EQ(479, y);
    EXPECT_EQ(0, pl_mouse_status(nullptr, nullptr) & 3);  // released again
}

TEST_F(Headless, EnvironmentTakesTheMouseAndTheColourAway) {
    {
        EnvGuard nomouse("VESTRAL_NOMOUSE", "1");
        load("click 1 1\nEnter\n");
        // VESTRAL_NOMOUSE removes the mouse but keeps colour.
        EXPECT_EQ(0, pl_mouse_present());
        EXPECT_EQ(1, pl_headless_backend.has_colour());
        EXPECT_EQ(pl_key::ENTER, pl_key_read());  // the click did nothing and held nothing up
        EXPECT_EQ(0, pl_input_mouse_unseen());
    }
    {
        EnvGuard mono("VESTRAL_MONO", "1");
        load("");
        // VESTRAL_MONO removes colour but keeps the mouse.
        EXPECT_EQ(1, pl_mouse_present());
        EXPECT_EQ(0, pl_headless_backend.has_colour());
    }
}

TEST_F(Headless, ScreenFileShowsCellsAttributesAndState) {
    // The printer path lies in a directory that does not exist, and the state section reports the
    // printer status that results.
    EnvGuard printer("VESTRAL_PRINTER", "/nonexistent-vestral-dir/printer.txt");
    load("wait 1.5\n");
    // This pump takes the wait 1.5, which becomes the clock 1500 line.
    ASSERT_EQ(1, pump());
    pl_chargen_set(PL_CHARSET_MAZOVIA);
    pl_set_cell(0, 0, pl_cell(0x86, 0x1F));  // ą in Mazovia, å in CP437
    pl_set_cell(0, 1, pl_cell(0xC9, 0x07));
    pl_set_cell(24, 79, pl_cell('Z', 0x70));
    pl_cursor_set(5, 7);
    pl_set_cursor_shape(0x2000);
    pl_mouse_show();
    // Beeps are given as divisors of the 1193180 Hz timer clock; the file reports them back as 440
    // and 800 Hz with their lengths.
    pl_beep(1193180 / 440, 200);
    pl_beep(1193180 / 800, 150);
    const char console[] = "Brak pami\x91" "ci !\r\nOK";
    pl_console_write(console, sizeof console - 1);

    // The file holds 25 lines of 80 glyphs in UTF-8, then two hex digits of attribute per cell,
    // then state lines, then console text with \r\n turned into \n.
    std::string blank(80, ' ');
    std::string want = "ą╔" + std::string(78, ' ') + "\n";
    for (int r = 1; r < 24; ++r) want += blank + "\n";
    want += std::string(79, ' ') + "Z\n";
    want += "-- attributes\n";
    std::string plain;
    for (int c = 0; c < 80; ++c) plain += "07";
    want += "1f" + plain.substr(2) + "\n";
    for (int r = 1; r < 24; ++r) want += plain + "\n";
    want += plain.substr(2) + "70\n";
    want +=
        "-- state\n"
        "cursor 5 7 shape 2000\n"
        "mode 3\n"
        "charset mazovia\n"
        "mouse 1 visible 1\n"
        "beeps 2\n"
        "beep 440 200\n"
        "beep 800 150\n"
        "printer 28\n"
        "clock 1500\n"
        "-- console\n"
        "Brak pamięci !\nOK";
    EXPECT_EQ(want, pl_screenfile_text());

    // Glyphs are those of the character generator at the moment of writing.
    pl_chargen_set(PL_CHARSET_CP437);
    std::string text = pl_screenfile_text();
    EXPECT_EQ(0u, text.find("å╔ "));
    EXPECT_NE(std::string::npos, text.find("charset cp437\n"));
    EXPECT_NE(std::string::npos, text.find("Brak pami\xC3\xA6" "ci !"));  // 0x91 is æ in CP437
}

TEST(ScreenFile, SnapNameGoesBeforeTheExtension) {
    struct Case {
        const char *path, *name, *want;
    } cases[] = {
        {"out/screen.txt", "menu", "out/screen-menu.txt"},
        {"out/screen", "menu", "out/screen-menu"},
        {"out.d/screen", "menu", "out.d/screen-menu"},
        {"a.b.txt", "x", "a.b-x.txt"},
        {"/tmp/.screen", "x", "/tmp/.screen-x"},
        {"screen.txt", "v1.2", "screen-v1.2.txt"},
    };
    // The name goes before the last dot of the file name; a dot in a directory or at the start of
    // the file name does not begin an extension, and with no extension the name is appended.
    for (const Case &c : cases) EXPECT_EQ(c.want, pl_screenfile_snap_path(c.path, c.name)) << c.path;
}

TEST_F(Headless, SnapsAndTheCloseWriteTheScreenFile) {
    TempDir dir;
    fs::path screen = dir.path / "screen.txt";
    EnvGuard env("VESTRAL_SCREEN", screen.c_str());
    load("snap one\nsnap two\n");
    pl_set_cell(0, 0, pl_cell('A', 0x07));
    // Each pump takes one snap and writes screen-NAME.txt beside the screen file; the screen file
    // itself is written only at close.
    ASSERT_EQ(1, pump());
    std::string first = pl_screenfile_text();
    pl_set_cell(0, 0, pl_cell('B', 0x07));
    ASSERT_EQ(1, pump());
    EXPECT_EQ(first, slurp(dir.path / "screen-one.txt"));
    EXPECT_EQ('A', first[0]);
    EXPECT_EQ(pl_screenfile_text(), slurp(dir.path / "screen-two.txt"));
    EXPECT_FALSE(fs::exists(screen));

    pl_headless_backend.close();
    EXPECT_EQ(pl_screenfile_text(), slurp(screen));
    // After the file is removed, a second close does not write it again, so only the two snap
    // files remain.
    fs::remove(screen);
    pl_headless_backend.close();  // the exit path may run it again
    EXPECT_FALSE(fs::exists(screen));
    EXPECT_EQ(2, files_in(dir.path));  // no temporaries left
}

TEST(HeadlessDeathTest, ABadScriptStopsTheProgramWithCode96) {
    EXPECT_EXIT(pl_headless_load_script("Enter\n\nBogus key\n"), ::testing::ExitedWithCode(96),
                "key script line 3: unknown key");
}

TEST(HeadlessDeathTest, WaitingAfterTheLastEventEndsWithCode97AndAScreenFile) {
    TempDir dir;
    fs::path screen = dir.path / "screen.txt";
    EnvGuard env("VESTRAL_SCREEN", screen.c_str());
    // text ok yields two keys; the third read finds the script spent, writes the screen file and
    // exits with 97.
    EXPECT_EXIT(
        {
            pl_use_backend(&pl_headless_backend);
            pl_screen_reset(0);
            pl_input_clear();
            pl_headless_load_script("text ok\n");
            pl_key_read();
            pl_key_read();
            pl_put_string("done");
            pl_key_read();
        },
        ::testing::ExitedWithCode(97), "key script exhausted while waiting for a key");
    std::string text = slurp(screen);
    // done was written at the top left after the screen reset, and the screen file is the only
    // file left.
    EXPECT_EQ(0u, text.find("done  "));
    EXPECT_EQ(1, files_in(dir.path));
}

// Set in the child to the key read before the close, so the handler can report it.
uint16_t key_before_close = 0;
void say_closed() {
    std::fprintf(stderr, "closed after %04x\n", key_before_close);
    std::exit(5);
}

// "close" is the window's close button: where the program waits for input
// it runs the program's handler, and without one the program ends with 0.
// What comes after it is never delivered.
TEST(HeadlessDeathTest, ACloseRunsTheProgramsHandlerOrEndsTheProgramWithZero) {
    EnvGuard env("VESTRAL_SCREEN", nullptr);
    struct Case {
        void (*handler)();
        int code;
        const char *said;
    } cases[] = {{say_closed, 5, "^closed after 1c0d\n$"}, {nullptr, 0, "^$"}};
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                pl_use_backend(&pl_headless_backend);
                pl_input_clear();
                pl_headless_load_script("Enter\nclose\nEsc\n");
                pl_set_close_request_handler(c.handler);
                key_before_close = pl_key_read();
                const uint16_t after = pl_key_read();
                std::fprintf(stderr, "read %04x\n", after);
                std::exit(9);
            },
            ::testing::ExitedWithCode(c.code), c.said);
    }
}

TEST(HeadlessDeathTest, AKeyNobodyReadsDoesNotHangTheLastWait) {
    EnvGuard env("VESTRAL_SCREEN", nullptr);
    EXPECT_EXIT(
        {
            pl_use_backend(&pl_headless_backend);
            pl_headless_load_script("Enter\n");
            pl_input_clear();
            for (;;) pl_input_poll(true, "a mouse press");  // watches only the mouse
        },
        ::testing::ExitedWithCode(97), "exhausted while waiting for a mouse press");
}

TEST(HeadlessDeathTest, PollingThatNeverWaitsStillEnds) {
    EnvGuard env("VESTRAL_SCREEN", nullptr);
    EXPECT_EXIT(
        {
            pl_use_backend(&pl_headless_backend);
            pl_headless_load_script("");
            pl_input_clear();
            for (;;) pl_input_poll(false, "a mouse press");
        },
        ::testing::ExitedWithCode(97), "exhausted while waiting for a mouse press");
}

}  // namespace
