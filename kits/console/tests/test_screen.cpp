// Screen set-up: the colour table and "colors.def", the video mode, the
// mouse, the cursor shapes, the letter driver, the hot keys, and the end of
// a program on Ctrl+C.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "console_fixture.h"

namespace {

using namespace std::string_literals;

// Binary mode keeps the cases' bytes exact, NULs and CR LF pairs included, which several
// colors.def cases depend on.
void write_file(const std::string &name, const std::string &content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

// A file that cannot be opened gives an empty string.
std::string read_file(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each character is converted alone and anything that is not a hex digit counts as 0, e.g. ('z',
// '9') gives 0x09 and ('9', '\0') gives 0x90.
TEST(HexPair, DigitsInEitherCaseAndAnythingElseAsZero) {
    struct Case {
        char high, low;
        int want;
    } cases[] = {
        {'1', 'F', 0x1F}, {'1', 'f', 0x1F}, {'a', 'B', 0xAB}, {'F', 'F', 0xFF}, {'0', '0', 0x00},
        {'4', 'G', 0x40},  // not a digit: 0
        {'z', '9', 0x09}, {' ', '-', 0x00}, {'9', '\0', 0x90},
    };
    for (const Case &c : cases) EXPECT_EQ(c.want, ck_hex_pair_to_byte(c.high, c.low)) << c.high << c.low;
}

class ColorsDef : public ConsoleTest {};

TEST_F(ColorsDef, LinesReplaceTheirSlotsAndNothingElse) {
    // CK_COLORS_LINE filler characters before a valid setting make a line longer than the limit;
    // the setting at its end must not be applied.
    const std::string long_line = std::string(CK_COLORS_LINE, 'x') + "color_reverse=2B\n";
    struct Case {
        const char *name;
        std::string file;
        std::map<int, int> changed;  // slot -> attribute; every other slot keeps its default
    } cases[] = {
        {"plain line", "color_normal=1F\n", {{CK_NORMAL, 0x1F}}},
        {"key and digits in any case", "COLOR_NORMAL=1f\n", {{CK_NORMAL, 0x1F}}},
        {"help slot", "color_help=5A\n", {{CK_HELP, 0x5A}}},
        {"longer key that begins like another", "color_prompt_active=3C\n", {{CK_PROMPT_ACTIVE, 0x3C}}},
        {"shorter key of the pair", "color_prompt=3C\n", {{CK_PROMPT, 0x3C}}},
        {"description line", "color_prompt_message=61\n", {{CK_PROMPT_MESSAGE, 0x61}}},
        {"not at the line's start", "xcolor_box=1E\n", {}},
        {"non-hex digit counts 0", "color_box=4G\n", {{CK_BOX, 0x40}}},
        {"value cut short", "color_passive=\n", {{CK_PASSIVE, 0x00}}},
        {"last line without its line feed", "color_title=2E", {}},
        {"only the unfinished last line is lost", "color_get=5B\ncolor_info=6C", {{CK_GET, 0x5B}}},
        {"CR LF line ends", "color_input=17\r\ncolor_getread=4E\r\n", {{CK_INPUT, 0x17}, {CK_GETREAD, 0x4E}}},
        {"unknown keys are skipped", "color_unknown=12\ncolor_opis=3D\n", {{CK_OPIS, 0x3D}}},
        {"other lines are skipped", "# kolory\n\ncolor_quest=2A\n", {{CK_QUEST, 0x2A}}},
        {"the last setting of a slot wins", "color_box=11\ncolor_box=22\n", {{CK_BOX, 0x22}}},
        {"an over-long line is dropped whole", long_line, {}},
        // A line holding a NUL is dropped whole too, wherever the NUL
        // stands: straight after the "=" it would cut the value short.
        {"a NUL straight after the key", "color_normal=\0" "1F\ncolor_box=2A\n"s, {{CK_BOX, 0x2A}}},
        {"a NUL between the digits", "color_normal=1\0F\n"s, {}},
        {"a NUL after the digits", "color_normal=1F\0\n"s, {}},
        {"a NUL in the key", "color_nor\0mal=1F\n"s, {}},
        {"a NUL line between two good ones", "color_get=5B\n\0\ncolor_info=6C\n"s,
         {{CK_GET, 0x5B}, {CK_INFO, 0x6C}}},
        // A CR that ends no line is a character like any other: no digit.
        {"a lone CR between the digits", "color_title=2\rE\n", {{CK_TITLE, 0x20}}},
        {"reverse slot", "color_reverse=2B\n", {{CK_REVERSE, 0x2B}}},
    };
    for (const Case &c : cases) {
        // SetUp() puts every slot back to its default before each case, and a fresh InTempDir
        // makes this case's colors.def the only one in the working directory.
        SetUp();
        InTempDir dir;
        write_file("colors.def", c.file);
        ck_read_colors_def();
        for (int i = 0; i < CK_COLOUR_SLOTS; ++i) {
            const int slot = CK_FIRST_COLOUR + i;
            const auto it = c.changed.find(slot);
            // Slot CK_FIRST_COLOUR + i is compared with kColourDefaults[i] unless the case names
            // it.
            EXPECT_EQ(it != c.changed.end() ? it->second : kColourDefaults[i], g_console_colours[slot])
                << c.name << ", slot " << slot;
        }
    }
}

TEST_F(ColorsDef, NoFileLeavesTheDefaults) {
    InTempDir dir;
    ck_read_colors_def();
    for (int i = 0; i < CK_COLOUR_SLOTS; ++i) EXPECT_EQ(kColourDefaults[i], g_console_colours[CK_FIRST_COLOUR + i]);
}

class ScreenInit : public ConsoleTest {
protected:
    // The character generator is set to CP437 before and after each test, so a test that switches
    // it does not change the next one.
    void SetUp() override {
        ConsoleTest::SetUp();
        pl_chargen_set(PL_CHARSET_CP437);
    }
    void TearDown() override {
        pl_chargen_set(PL_CHARSET_CP437);
        ConsoleTest::TearDown();
    }
};

// From the cases: modes 2, 3 and 7 stay; 1, 13 and 16 become 3; 0, 17 and 19 become 7.
TEST_F(ScreenInit, TextModesStayAndOthersBecomeColourOrMonochromeText) {
    struct Case {
        int before, after;
    } cases[] = {{1, 3}, {0, 7}, {19, 7}, {17, 7}, {7, 7}, {2, 2}, {3, 3}, {13, 3}, {16, 3}};
    for (const Case &c : cases) {
        pl_set_video_mode(c.before);
        ck_screen_init();
        EXPECT_EQ(c.after, pl_video_mode()) << "mode " << c.before;
    }
}

TEST_F(ScreenInit, MonochromeAndColourAdaptersGetTheirAttributesAndCursorShapes) {
    struct Case {
        int mode;
        int normal, prompt_active, title, help;
        uint16_t cursor_normal, cursor_insert;
    } cases[] = {
        {3, 0x31, 0x71, 0x1F, 0x70, 0x0707, 0x0307},
        {7, 0x07, 0x70, 0x78, 0x07, 0x0B0C, 0x060C},
    };
    for (const Case &c : cases) {
        pl_set_video_mode(c.mode);
        // This shape is set before ck_screen_init so the test can see it kept as CK_CURSOR_STARTUP
        // while the cursor itself is hidden.
        pl_set_cursor_shape(0x0D0E);
        ck_screen_init();
        EXPECT_EQ(c.normal, g_console_colours[CK_NORMAL]) << c.mode;
        EXPECT_EQ(c.prompt_active, g_console_colours[CK_PROMPT_ACTIVE]) << c.mode;
        EXPECT_EQ(c.title, g_console_colours[CK_TITLE]) << c.mode;
        EXPECT_EQ(c.help, g_console_colours[CK_HELP]) << c.mode;
        EXPECT_EQ(c.cursor_normal, static_cast<uint16_t>(g_console_colours[CK_CURSOR_NORMAL])) << c.mode;
        EXPECT_EQ(c.cursor_insert, static_cast<uint16_t>(g_console_colours[CK_CURSOR_INSERT])) << c.mode;
        EXPECT_EQ(0x0D0E, g_console_colours[CK_CURSOR_STARTUP]) << c.mode;
        // The cursor is hidden and the normal colour is current.
        EXPECT_EQ(PL_CURSOR_HIDDEN, pl_cursor_shape());
        EXPECT_EQ(c.normal, pl_attr());
    }
}

// colors.def is ignored until g_read_colors_def is set; then its setting replaces the mode 7
// default and becomes the current attribute, while slots it does not name keep the monochrome
// values.
TEST_F(ScreenInit, ColoursFileIsReadOnlyWithItsOptionAndWinsOverTheAdapterDefaults) {
    InTempDir dir;
    write_file("colors.def", "color_normal=1E\n");
    pl_set_video_mode(7);
    ck_screen_init();
    EXPECT_EQ(0x07, g_console_colours[CK_NORMAL]);
    g_read_colors_def = 1;
    ck_screen_init();
    EXPECT_EQ(0x1E, g_console_colours[CK_NORMAL]);
    EXPECT_EQ(0x1E, pl_attr());
    EXPECT_EQ(0x70, g_console_colours[CK_PROMPT_ACTIVE]);  // the rest: monochrome
}

TEST_F(ScreenInit, LetterDriverSwitchesTheCharacterGeneratorAndRunsNothing) {
    InTempDir dir;
    // A program of the driver's name lying in the working directory must
    // never be what runs.
    write_file("qv_pl__.com", "#!/bin/sh\ntouch ran\n");
    chmod("qv_pl__.com", 0755);
    // From the cases: driver modes 0 and 2 select Mazovia, 1 selects Latin 2 and 3 selects CP437.
    struct Case {
        int driver_mode, charset;
    } cases[] = {
        {0, PL_CHARSET_MAZOVIA}, {1, PL_CHARSET_LATIN2}, {2, PL_CHARSET_MAZOVIA}, {3, PL_CHARSET_CP437}};
    for (const Case &c : cases) {
        pl_chargen_set(PL_CHARSET_CP437);
        g_driver_mode = static_cast<int16_t>(c.driver_mode);
        ck_screen_init();
        EXPECT_EQ(c.charset, pl_chargen()) << "driver mode " << c.driver_mode;
    }
    struct stat sb;
    EXPECT_NE(0, stat("ran", &sb));
}

TEST_F(ScreenInit, RegistersCtrlCAndF1AndStartsWithNoKeyPushedBack) {
    // A key is pushed back first so that ck_screen_init clearing it can be seen.
    g_pushed_key = 'x';
    ck_screen_init();
    std::map<int, void (*)()> hot;
    // Entries with key 0 are empty and skipped; exactly two handlers must remain, for key 3
    // (Ctrl+C) and F1.
    for (const HotKey &h : g_hot_keys)
        if (h.key) hot[h.key] = h.handler;
    EXPECT_EQ((std::map<int, void (*)()>{{3, ck_exit_on_ctrl_c}, {tk_key::F1, ck_help_hot_key}}), hot);
    EXPECT_EQ(0, g_pushed_key);
}

TEST_F(ScreenInit, MouseStartsWithoutTheClicksMadeBeforeIt) {
    pl_input_mouse_available(1);
    pl_input_mouse_move(80, 40);
    // A press and release made before ck_screen_init must not be counted by pl_mouse_presses
    // afterwards.
    pl_input_mouse_button(0, 1);
    pl_input_mouse_button(0, 0);
    ck_screen_init();
    EXPECT_EQ(1, g_mouse_present);
    EXPECT_EQ(0, pl_mouse_presses(0, nullptr, nullptr));
}

TEST_F(ScreenInit, NoMouseKeepsTheMouseOff) {
    g_mouse_present = 0;
    ck_screen_init();
    EXPECT_EQ(0, g_mouse_present);
}

using CtrlCDeathTest = ScreenInit;

TEST_F(CtrlCDeathTest, EndsWithCode1AndWritesTheOpenReports) {
    InTempDir dir;
    // Reports written whole or not at all reach their file only when they
    // are closed; exit alone would leave nothing behind.
    static FILE *full = nullptr;
    static FILE *brief = nullptr;
    static FILE *unused = nullptr;
    // The block runs in a child that must end with code 1 on Ctrl+C; registering &full twice and
    // the never-opened &unused must not stop the open reports being closed, and the expected
    // contents show each "\n" written through these streams reaching the file as CR LF.
    EXPECT_EXIT(
        {
            ck_screen_init();
            full = pl_fopen_replace("trace.!!!", 1);
            brief = pl_fopen_replace("trace1.!!!", 1);
            ck_exit_stream_add(&full);
            ck_exit_stream_add(&brief);
            ck_exit_stream_add(&full);    // once is enough
            ck_exit_stream_add(&unused);  // never opened
            std::fputs("Iteracja 1\n", full);
            std::fputs("Wynik\n", brief);
            pl_input_key(pl_key::CTRL_C);
            ck_get_key(0);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("Iteracja 1\r\n", read_file("trace.!!!"));
    EXPECT_EQ("Wynik\r\n", read_file("trace1.!!!"));
}

TEST_F(ScreenInit, StreamRegistryIsBounded) {
    static FILE *streams[CK_EXIT_STREAMS + 1] = {};
    // CK_EXIT_STREAMS entries are accepted; one more, or a null address, is refused with 0.
    for (int i = 0; i < CK_EXIT_STREAMS; ++i) EXPECT_EQ(1, ck_exit_stream_add(&streams[i])) << i;
    EXPECT_EQ(0, ck_exit_stream_add(&streams[CK_EXIT_STREAMS]));
    EXPECT_EQ(0, ck_exit_stream_add(nullptr));
}

}  // namespace
