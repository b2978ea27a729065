// The file picker over real directories: which files it offers and in what
// order, its layout, the moves of the highlight, clicks and the details line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "tk_help.h"

namespace {

constexpr unsigned char VLINE = 179, TOP_LEFT = 218, BOTTOM_LEFT = 192, TEE_RIGHT = 195, TEE_LEFT = 180;

// Each test gets its own directory from mkdtemp and sets g_tk_task_ext to ".Z71", the extension
// the picker offers. TearDown removes the directory and clears the extension for later tests.
class Picker : public KitTest {
protected:
    std::string dir;

    void SetUp() override {
        KitTest::SetUp();
        std::string templ = (std::filesystem::temp_directory_path() / "vestral-picker-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        dir = templ;
        g_tk_task_ext = ".Z71";
        // The chosen name comes back in g_text_buffer, so it is zeroed first to make an empty
        // result visible.
        std::memset(g_text_buffer, 0, TK_TEXT_BUFFER_SIZE);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        g_tk_task_ext = nullptr;
        KitTest::TearDown();
    }

    // A file of `size` bytes last written at the given local time.
    void make(const std::string &name, long size = 10, int year = 2024, int month = 1, int day = 2, int hour = 3,
              int minute = 4) {
        const std::string path = dir + "/" + name;
        // O_TRUNC followed by ftruncate makes the file exactly `size` bytes, which the details
        // line then shows.
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << path;
        ASSERT_EQ(0, ftruncate(fd, size));
        close(fd);
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = 10;
        // With tm_isdst -1, mktime decides whether summer time applies, so the picker shows the
        // local time that was given. The seconds never appear, since only HH:MM is shown.
        t.tm_isdst = -1;
        // The access and modification times are both set to the same instant.
        const timespec times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
    }
    // Files F01.Z71 .. Fnn.Z71.
    void numbered(int n) {
        for (int i = 1; i <= n; ++i) {
            char name[16];
            // The two digits make the names sort by number, F01 before F10.
            std::snprintf(name, sizeof name, "F%02d.Z71", i);
            make(name);
        }
    }
    // Returns the picker's result: 1 with the chosen name in g_text_buffer, 0 when nothing was
    // chosen.
    int pick() { return tk_file_pick_in(dir.c_str()); }
};

// Each case maps a file count to rows, columns, entries in the last row, frame width and left
// column. For example, 11 files take 3 rows of 4 with 3 in the last row, in a frame 57 wide from
// column 11. Both 80 and 83 files give 16 rows of 5.
TEST_F(Picker, LayoutFollowsTheNumberOfFiles) {
    struct Case {
        int files;
        int rows, cols, last_row, width, left;
    } cases[] = {
        {1, 1, 1, 1, 44, 18},   {3, 1, 3, 3, 44, 18},   {5, 1, 5, 5, 70, 5},    {6, 2, 3, 3, 44, 18},
        {11, 3, 4, 3, 57, 11},  {16, 4, 4, 4, 57, 11},  {80, 16, 5, 5, 70, 5},  {83, 16, 5, 5, 70, 5},
    };
    for (const Case &c : cases) {
        // The directory is emptied and made again because every case needs a different count.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        numbered(c.files);
        pl_screen_reset(0);
        keys({pl_key::ESC});
        ASSERT_EQ(0, pick()) << c.files;
        int shown = 0;
        for (int r = 1; r <= c.rows; ++r)
            for (int k = 0; k < c.cols; ++k)
                if (cell_char(3 + r, c.left + 2 + 13 * k) == 'F') ++shown;
        // No more than 80 names appear, even with 83 files.
        EXPECT_EQ(std::min(c.files, 80), shown) << c.files;
        EXPECT_EQ(c.rows, g_file_list.rows) << c.files;
        EXPECT_EQ(c.cols, g_file_list.cols) << c.files;
        EXPECT_EQ(c.last_row, g_file_list.last_row) << c.files;
        const int right = c.left + c.width - 1;
        EXPECT_EQ(TOP_LEFT, cell_char(3, c.left)) << c.files;
        // The tee-joined separator is at row rows + 4, the details line at rows + 5 and the bottom
        // edge at rows + 6. One file gives rows 5, 6 and 7.
        EXPECT_EQ(TEE_RIGHT, cell_char(c.rows + 4, c.left)) << c.files;
        EXPECT_EQ(TEE_LEFT, cell_char(c.rows + 4, right)) << c.files;
        EXPECT_EQ(BOTTOM_LEFT, cell_char(c.rows + 6, c.left)) << c.files;
        EXPECT_EQ(VLINE, cell_char(c.rows + 5, right)) << c.files;
        // The column just right of the frame stays blank.
        EXPECT_EQ(' ', cell_char(c.rows + 6, right + 1)) << c.files;
        // Names are padded to 12 characters. The first entry starts highlighted in PAL_INPUT, and
        // its neighbour is drawn in PAL_FRAME.
        EXPECT_EQ("F01.Z71     ", screen_text(4, c.left + 2, 12)) << c.files;
        EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(4, c.left + 2)) << c.files;
        if (c.files > 1) {
            EXPECT_EQ(g_palette[PAL_FRAME], cell_attr(4, c.left + 15)) << c.files;
        }
    }
}

TEST_F(Picker, OnlyTheFirstEightyNamesInSortedOrderAreOffered) {
    // Made in reverse so that the directory's own order does not help.
    for (int i = 83; i >= 1; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.Z71", i);
        make(name);
    }
    // END goes to the last offered entry. F80 shows that the list is sorted before it is cut at
    // 80, not cut in directory order.
    keys({pl_key::END, pl_key::ENTER});
    ASSERT_EQ(1, pick());
    EXPECT_STREQ("F80.Z71", g_text_buffer);
}

TEST_F(Picker, OffersRegularFilesOfTheExtensionSortedByBytes) {
    // Both ".Z71" and ".z71" are offered. "C.Z72", "X.Z7", "NAZWADLUGA.Z71" and the directory
    // "D.Z71" are left out, which leaves six files.
    for (const char *name : {"b.z71", "B.Z71", "9.Z71", "10.Z71", "AB.Z71", "a.z71", "C.Z72", "NAZWADLUGA.Z71", "X.Z7"})
        make(name);
    std::filesystem::create_directory(dir + "/D.Z71");
    keys({pl_key::ESC});
    ASSERT_EQ(0, pick());
    // Six files: two rows of three, frame from column 18.
    auto fields = [](std::initializer_list<std::string> names) {
        std::string row;
        // Each entry takes 13 columns, its name followed by blanks.
        for (const std::string &n : names) row += n + std::string(13 - n.size(), ' ');
        return row;
    };
    // Byte order puts digits before capitals and capitals before small letters, and "10" comes
    // before "9".
    EXPECT_EQ(fields({"10.Z71", "9.Z71", "AB.Z71"}), screen_text(4, 20, 39));
    EXPECT_EQ(fields({"B.Z71", "a.z71", "b.z71"}), screen_text(5, 20, 39));
}

TEST_F(Picker, KeysMoveTheHighlightWithWrapAround) {
    using namespace pl_key;
    // Eleven files lie in 3 rows of 4, the last row F09 F10 F11.
    // Three files lie in one row.
    struct Case {
        int files;
        std::vector<uint16_t> keys;
        const char *want;
    } cases[] = {
        {11, {}, "F01.Z71"},
        {11, {RIGHT}, "F02.Z71"},
        {11, {LEFT}, "F11.Z71"},
        {11, {END}, "F11.Z71"},
        {11, {END, RIGHT}, "F01.Z71"},
        {11, {RIGHT, RIGHT, RIGHT, RIGHT}, "F05.Z71"},
        {11, {DOWN, LEFT}, "F04.Z71"},
        {11, {END, LEFT, LEFT, LEFT}, "F08.Z71"},
        {11, {END, PGUP}, "F03.Z71"},
        {11, {PGDN}, "F09.Z71"},
        {11, {RIGHT, RIGHT, RIGHT, PGDN}, "F08.Z71"},
        {11, {UP}, "F08.Z71"},
        {11, {RIGHT, UP}, "F09.Z71"},
        {11, {DOWN, DOWN, DOWN}, "F02.Z71"},
        {11, {END, UP}, "F07.Z71"},
        {11, {RIGHT, RIGHT, RIGHT, DOWN, DOWN}, "F01.Z71"},
        {11, {END, DOWN}, "F04.Z71"},
        {11, {END, HOME}, "F01.Z71"},
        {11, {0x2D78 /* x */, RIGHT}, "F02.Z71"},
        {3, {UP}, "F03.Z71"},
        {3, {END, DOWN}, "F01.Z71"},
        {3, {PGDN, PGUP}, "F01.Z71"},
    };
    // Counts how many files are in the directory now, so cases with the same count reuse it and it
    // is rebuilt only when the count changes.
    int made = 0;
    for (const Case &c : cases) {
        if (made != c.files) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directory(dir);
            numbered(c.files);
            made = c.files;
        }
        pl_input_clear();
        // The case's keys are queued with a final Enter, so the highlighted entry is the one
        // chosen.
        for (uint16_t k : c.keys) pl_input_key(k);
        pl_input_key(ENTER);
        EXPECT_EQ(1, pick()) << c.want;
        EXPECT_STREQ(c.want, g_text_buffer) << c.files << " files, case wanting " << c.want;
    }
}

TEST_F(Picker, EveryMoveRedrawsOnlyTheOldAndTheNewEntry) {
    numbered(11);
    script::use();
    bool checked = false;
    script::key(pl_key::END);
    script::then([&] {
        // Layout 3 x 4 from column 11: F11 is row 3, column 3.
        EXPECT_EQ(g_palette[PAL_FRAME], cell_attr(4, 13));
        // After END, F01 at 4,13 is back in PAL_FRAME, and F11 on row 6 at column 39 is
        // highlighted through its last cell at 50.
        EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, 13 + 26));
        EXPECT_EQ(g_palette[PAL_INPUT], cell_attr(6, 13 + 26 + 11));
        EXPECT_EQ(TK_HELP_FILE_PICKER, g_help_context);
        EXPECT_EQ(1, g_mouse_active);
        checked = true;
    }, 10);
    script::key(0x2D78, 10);  // no meaning here: a beep, nothing moves
    script::key(pl_key::ENTER, 10);
    EXPECT_EQ(1, pick());
    EXPECT_TRUE(checked);
    EXPECT_STREQ("F11.Z71", g_text_buffer);
    // The key with no meaning gives exactly one beep.
    EXPECT_EQ(1, script::beeps);
    // Once the picker returns, the help context and mouse state are back to off.
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
    EXPECT_EQ(0, g_mouse_active);
}

TEST_F(Picker, NoMatchingFileGivesTheMessageAndZero) {
    make("A.Z72");
    std::strcpy(g_text_buffer, "POPRZEDNI");
    script::use();
    std::string shown;
    // The picker is waiting here, so row 23 is searched for the message before Enter closes it.
    script::then([&] {
        for (int c = 0; c < 60; ++c)
            if (screen_text(23, c, 20) == "Brak plików z danymi"_mz) shown = screen_text(23, c, 20);
    });
    script::key(pl_key::ENTER);
    EXPECT_EQ(0, pick());
    EXPECT_EQ("Brak plików z danymi"_mz, shown);
    // With nothing chosen, the earlier contents of g_text_buffer stay as they were.
    EXPECT_STREQ("POPRZEDNI", g_text_buffer);
    EXPECT_EQ(TK_HELP_NONE, g_help_context);
}

TEST_F(Picker, ClicksChooseEntriesAndTheDetailsLineChoosesTheHighlighted) {
    with_mouse();
    // Three files: one row from column 18, entries at 20, 33 and 46, each
    // 13 columns wide; the details line is row 6, columns 21 to 58.
    struct Case {
        const char *name;
        std::vector<std::function<void()>> steps;
        int want;
        const char *chosen;
    } cases[] = {
        {"first column's last cell", {[] { script::click_now(32, 4); }}, 1, "F01.Z71"},
        {"second entry", {[] { script::click_now(33, 4); }}, 1, "F02.Z71"},
        {"third entry", {[] { script::click_now(50, 4); }}, 1, "F03.Z71"},
        {"details line", {[] { pl_input_key(pl_key::RIGHT); }, [] { script::click_now(58, 6); }}, 1, "F02.Z71"},
        {"outside, then Enter", {[] { script::click_now(70, 4); }, [] { script::click_now(59, 6); }, [] {
             script::click_now(40, 5);
         }, [] { pl_input_key(pl_key::ENTER); }},
         1, "F01.Z71"},
        {"right click", {[] { script::click_now(33, 4, 1); }}, 0, ""},
        {"F1-pomoc: help, then Esc", {[] { script::click_now(5, 0); }, [] { pl_input_key(pl_key::ESC); }, [] {
             pl_input_key(pl_key::ESC);
         }},
         0, ""},
    };
    numbered(3);
    for (const Case &c : cases) {
        // The buffer is cleared for each case, so the cases expecting "" really test that nothing
        // was written.
        std::memset(g_text_buffer, 0, TK_TEXT_BUFFER_SIZE);
        script::use();
        for (const auto &s : c.steps) script::then(s, 20);
        EXPECT_EQ(c.want, pick()) << c.name;
        EXPECT_STREQ(c.chosen, g_text_buffer) << c.name;
        // Keys left over from a case are dropped so they cannot reach the next one.
        pl_input_clear();
    }
}

TEST_F(Picker, F1ShowsTheHelpOfThePickerAndTheChoiceGoesOn) {
    numbered(2);
    const std::string help = dir + "/pomoc.hlp";
    FILE *f = std::fopen(help.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // The help file holds two entries, and the picker's help must show the second one's text, not
    // "Menu".
    std::fputs("0001 001\nMenu\n0002 001\nWybierz plik\n", f);
    std::fclose(f);
    const char *help_before = g_tk_help_file;
    g_tk_help_file = help.c_str();
    script::use();
    std::string shown;
    script::key(pl_key::F1);
    script::then([&] { shown = screen_text(3, 2, 12); }, 10);
    script::key(pl_key::ESC, 10);  // closes the help only
    script::key(pl_key::RIGHT, 10);
    script::key(pl_key::ENTER, 10);
    EXPECT_EQ(1, pick());
    // The help file setting is restored before the checks, so a failed check cannot leave it
    // pointing into the removed directory.
    g_tk_help_file = help_before;
    EXPECT_EQ("Wybierz plik", shown);
    EXPECT_STREQ("F02.Z71", g_text_buffer);
}

TEST_F(Picker, ClickOnTheGapOfAShortLastRowChoosesNothing) {
    with_mouse();
    numbered(11);  // row 3 holds columns 1 to 3; column 4 starts at 11 + 2 + 39
    script::use();
    // Column 53 lies in column 4, which row 3 lacks, so the click chooses nothing and Enter takes
    // F01, still highlighted.
    script::click(53, 6, 0, 20);
    script::key(pl_key::ENTER, 20);
    EXPECT_EQ(1, pick());
    EXPECT_STREQ("F01.Z71", g_text_buffer);
}

TEST_F(Picker, DetailsLineShowsSizeDateAndTime) {
    make("MALY.Z71", 1234, 2023, 3, 5, 7, 8);
    make("ZERO.Z71", 0, 1999, 12, 31, 23, 59);
    script::use();
    std::string first, second;
    script::then([&] { first = screen_text(6, 21, 40); });
    script::key(pl_key::RIGHT);
    script::then([&] { second = screen_text(6, 21, 40); });
    script::key(pl_key::ESC);
    EXPECT_EQ(0, pick());
    // The line holds the name padded to 12, three blanks, the size right-aligned in 6, two blanks,
    // the date as DD-MM-YYYY, two blanks and HH:MM. An empty file shows 0.
    EXPECT_EQ(std::string("MALY.Z71    ") + "   " + "  1234" + "  " + "05-03-2023" + "  " + "07:08", first);
    EXPECT_EQ(std::string("ZERO.Z71    ") + "   " + "     0" + "  " + "31-12-1999" + "  " + "23:59", second);
}

// The line keeps its 40 characters for every size: the time stays whole
// and the frame untouched. Sizes of 9 digits or more are whole kilobytes,
// rounded up (1073741824 = 1048576 × 1024; 100000000 / 1024 = 97656.25).
TEST_F(Picker, AWideSizeKeepsTheWholeDetailsLineInsideTheFrame) {
    const struct {
        long size;
        const char *shown;  // 8 places
    } cases[] = {
        {999999L, "  999999"},     {1000000L, " 1000000"},     {99999999L, "99999999"},
        {100000000L, "  97657K"},  {123456789L, " 120564K"},   {1073741824L, "1048576K"},
        {2147483647L, "2097152K"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        // The file is removed each round, so only the current size is listed.
        std::filesystem::remove(dir + "/DUZY.Z71");
        make("DUZY.Z71", c.size, 2026, 12, 15, 23, 59);
        keys({pl_key::ESC});
        EXPECT_EQ(0, pick());
        // One file: frame columns 18 to 61, the line from 21 to 60.
        EXPECT_EQ("DUZY.Z71    " + std::string(" ") + c.shown + "  15-12-2026  23:59", screen_text(6, 21, 40));
        // The frame's right edge at column 61 stays intact whatever the size.
        EXPECT_EQ(VLINE, cell_char(6, 61));
        EXPECT_EQ(' ', cell_char(6, 62));
    }
}

}  // namespace
