// The program's start: options, row labels and the run from start to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"
#include "test_args.h"
#include "textkit.h"
#include "textshell.h"

// The shell reads its trace file names, help file, task extension and title from this definition;
// with report_kinds at 1 the report kind menu returns 1 at once without asking.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z99",
    .title = "PROGRAM PRÓBNY"_mz,
    .report_kinds = 1,
    .task_file_max = 4096,
});

namespace {

// The value prog_init returns. SetUp puts it back to 1 before each Start test, and
// start_without_memory sets it to 0 to make ts_main take its out-of-memory path.
int init_result = 1;

// What the main menu found when it ran.
struct MenuSeen {
    int runs = 0;
    uint16_t shape = 0;
    uint16_t palette[PAL_SLOTS] = {};
    // -1 until the menu copies g_mouse_present, so a test can tell whether the menu ever ran.
    int16_t mouse_present = -1;
    int charset = -1;
} seen;

}  // namespace

int prog_init() { return init_result; }

// ts_main calls this once after its set-up. It records the cursor shape, palette, mouse flag and
// character set as they are then, before the end restores them.
void ts_main_menu() {
    ++seen.runs;
    seen.shape = pl_cursor_shape();
    for (int i = 0; i < PAL_SLOTS; ++i) seen.palette[i] = g_palette[i];
    seen.mouse_present = g_mouse_present;
    seen.charset = pl_chargen();
    pl_fill(0, 0, 24, 79, '#', 0x4E);  // something for the end to clear
}

namespace {

// With the label count this program runs with, the table holds 50 labels and a null pointer at
// index 50 that ends it.
TEST(RowLabels, FiftyZeroedLabelsInFiftyOneSlots) {
    ASSERT_EQ(1, ts_row_labels_alloc());
    ASSERT_NE(nullptr, g_grid_row_labels);
    EXPECT_EQ(nullptr, g_grid_row_labels[50]);
    for (int i = 0; i < 50; ++i) {
        char *label = g_grid_row_labels[i];
        ASSERT_NE(nullptr, label) << i;
        for (int k = 0; k < TK_ROW_LABEL_SIZE; ++k) EXPECT_EQ(0, label[k]) << i << "/" << k;
        std::memset(label, 'x', TK_ROW_LABEL_SIZE - 1);  // sixteen characters and the terminator fit
    }
    // Each slot holds a label of its own, not one pointer shared by all of them.
    for (int i = 1; i < 50; ++i) EXPECT_NE(g_grid_row_labels[i - 1], g_grid_row_labels[i]);
    ASSERT_EQ(1, ts_row_labels_alloc());  // again: a fresh, zeroed table
    // Label 7 was filled with 'x' above, so a zero here shows the second call did not hand back
    // the old contents.
    EXPECT_EQ(0, g_grid_row_labels[7][0]);
}

// The cell just before (10, 40) keeps its '#'. The rest of row 10 and every row below are blanked
// in PAL_NORMAL's attribute. The cursor stays at the start point, and that attribute stays
// current.
TEST(ClearFrom, BlanksToTheEndInTheNormalAttribute) {
    pl_screen_reset(0);
    pl_fill(0, 0, 24, 79, '#', 0x07);
    g_palette[PAL_NORMAL] = 0x31;
    ts_clear_from(10, 40);
    EXPECT_EQ('#', pl_cell_at(10, 39) & 0xFF);
    EXPECT_EQ(pl_cell(' ', 0x31), pl_cell_at(10, 40));
    EXPECT_EQ(pl_cell(' ', 0x31), pl_cell_at(24, 79));
    EXPECT_EQ(pl_cell(' ', 0x31), pl_cell_at(11, 0));
    int row, col;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(10, row);
    EXPECT_EQ(40, col);
    EXPECT_EQ(0x31, pl_attr());
}

class Start : public ::testing::Test {
protected:
    // The suite runs in a fresh temporary directory, so the log "error" that ts_main creates lands
    // there. TearDownTestSuite deletes the log first, because rmdir only removes an empty
    // directory.
    static void SetUpTestSuite() {
        std::string templ = (std::filesystem::temp_directory_path() / "shell_text_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        dir_ = templ;
        ASSERT_NE(nullptr, getcwd(old_, sizeof old_));
        ASSERT_EQ(0, chdir(dir_.c_str()));
    }
    static void TearDownTestSuite() {
        std::remove("error");
        if (chdir(old_) == 0) rmdir(dir_.c_str());
    }
    // Each test starts with an empty snapshot, a succeeding prog_init, the CP437 set and no mouse,
    // so an earlier run's state cannot leak in.
    void SetUp() override {
        seen = MenuSeen{};
        init_result = 1;
        pl_chargen_set(PL_CHARSET_CP437);
        pl_input_mouse_available(0);
    }
    // Args owns the strings and the argv array, and both outlive the ts_main call made in this
    // scope.
    static int run(std::vector<std::string> args) {
        Args a(std::move(args));
        return ts_main(a.argc(), a.argv.data());
    }
    static inline std::string dir_;
    static inline char old_[4096] = "";
};

TEST_F(Start, PaletteAndCursorShapesFollowTheDisplay) {
    struct Case {
        int mono;
        uint16_t palette[PAL_SLOTS];
        uint16_t normal, edit;
    } cases[] = {
        {0, {0x4F, 0x4F, 0x0E, 0x71, 0x31, 0x20, 0x27, 0x70, 0x1F}, 0x0710, 0x0510},
        {1, {0x0F, 0x09, 0x78, 0x70, 0x07, 0x07, 0x0F, 0x07, 0x78}, 0x0A0C, 0x090C},
    };
    // Each display kind goes once through ts_main. Whether pl_screen_reset made the screen
    // monochrome picks the palette and the cursor shapes.
    for (const Case &c : cases) {
        pl_screen_reset(c.mono);  // start-up shape 0x0607
        seen = MenuSeen{};
        ASSERT_EQ(0, run({}));
        ASSERT_EQ(1, seen.runs);
        for (int i = 0; i < PAL_SLOTS; ++i) EXPECT_EQ(c.palette[i], seen.palette[i]) << "mono " << c.mono << " slot " << i;
        EXPECT_EQ(0x2000, seen.shape) << c.mono;  // hidden while the menu runs
        EXPECT_EQ(c.normal, g_cursor_shapes[CURSOR_NORMAL]) << c.mono;
        EXPECT_EQ(c.edit, g_cursor_shapes[CURSOR_EDIT]) << c.mono;
        EXPECT_EQ(0x0607, pl_cursor_shape()) << c.mono;  // given back at the end
        // The screen is cleared from the top in the normal attribute.
        const PlCell blank = pl_cell(' ', static_cast<unsigned char>(c.palette[PAL_NORMAL]));
        EXPECT_EQ(blank, pl_cell_at(0, 0)) << c.mono;
        EXPECT_EQ(blank, pl_cell_at(24, 79)) << c.mono;
        EXPECT_EQ(nullptr, g_error_log);
    }
}

// No option, /M and /N load Mazovia, and /L loads Latin-2. /E keeps CP437 even when /L follows it.
TEST_F(Start, DriverFormFollowsTheOptions) {
    struct Case {
        std::vector<std::string> args;
        int charset;
    } cases[] = {
        {{}, PL_CHARSET_MAZOVIA},
        {{"/M"}, PL_CHARSET_MAZOVIA},
        {{"/L"}, PL_CHARSET_LATIN2},
        {{"/N"}, PL_CHARSET_MAZOVIA},
        {{"/E"}, PL_CHARSET_CP437},
        {{"/E", "/L"}, PL_CHARSET_CP437},
    };
    for (const Case &c : cases) {
        pl_screen_reset(0);
        pl_chargen_set(PL_CHARSET_CP437);
        ASSERT_EQ(0, run(c.args));
        EXPECT_EQ(c.charset, seen.charset) << (c.args.empty() ? "(none)" : c.args[0]);
    }
}

TEST_F(Start, MousePresentWhenTheDriverAnswersWithTheRowsLimited) {
    pl_screen_reset(0);
    ASSERT_EQ(0, run({}));
    EXPECT_EQ(0, seen.mouse_present);

    pl_input_mouse_available(1);
    ASSERT_EQ(0, run({}));
    EXPECT_EQ(1, seen.mouse_present);
    EXPECT_EQ(8, g_mouse_cell_width);
    // Both coordinates lie beyond the screen. The y coordinate ends on the last of the 25 rows,
    // with each row 8 pixels high.
    pl_mouse_set_pos(100, 400);
    int x = 0, y = 0;
    pl_mouse_status(&x, &y);
    EXPECT_EQ(192, y);  // (25 - 1) * 8
}

// ts_main creates "error" in the working directory and has closed it by the end, so the test can
// open it again afterwards.
TEST_F(Start, LogIsCreatedAndLeftClosed) {
    pl_screen_reset(0);
    std::remove("error");
    ASSERT_EQ(0, run({}));
    FILE *f = std::fopen("error", "r");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
}

// Out of memory before the screen is prepared: the words on the console
// and exit code 1; the menu never runs.
int start_without_memory() {
    // prog_init now fails, so ts_main must end before opening the screen or running the menu.
    // Codes 40 and 41 differ from the 1 that EXPECT_EXIT wants, so either case makes the test
    // fail.
    init_result = 0;
    pl_screen_reset(0);
    Args a({});
    int code = ts_main(a.argc(), a.argv.data());
    if (pl_screen_is_open()) return 40;
    if (seen.runs != 0) return 41;
    std::string row0;
    // Row 0's first 14 characters go to stderr, so the death test's pattern can match the words
    // the shell wrote there.
    for (int c = 0; c < 14; ++c) row0 += static_cast<char>(pl_cell_at(0, c) & 0xFF);
    std::fprintf(stderr, "written: %s\n", row0.c_str());
    return code;
}

TEST_F(Start, FailedStartUpAllocationEndsWithCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the screen not yet open
    // The test passes only when the child exits with code 1 and its stderr matches the expected
    // words.
    EXPECT_EXIT(std::exit(start_without_memory()), ::testing::ExitedWithCode(1), "written: Brak pamieci !");
}

}  // namespace
