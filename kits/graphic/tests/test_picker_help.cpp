// The file picker and the help viewer.
#include <filesystem>
#include <fstream>

#include "gk_fixture.h"
#include "gk_help.h"

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, the current one while it runs.
class InDir : public GkTest {
protected:
    // Each test gets its own directory named after the process id and the test name, so tests
    // never share files; TearDown deletes it with everything in it.
    fs::path dir = fs::temp_directory_path() /
                   ("gk-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // These three are captured when the fixture is constructed, before SetUp changes the working
    // directory and the globals, so TearDown can put the old values back.
    fs::path old = fs::current_path();
    const char *ext_before = g_gk_task_ext;
    const char *help_before = g_gk_help_file;
    // The directory is created and made current before the base SetUp runs, so the base setup
    // already happens inside it; the ".Z80" extension limits what the picker lists, which is why
    // X.Z71 and A.Z71 never appear.
    void SetUp() override {
        fs::create_directories(dir);
        fs::current_path(dir);
        g_gk_task_ext = ".Z80";
        GkTest::SetUp();
    }
    // This undoes SetUp in reverse order: the base first, then the globals, and the old directory
    // becomes current again before the test directory is removed.
    void TearDown() override {
        GkTest::TearDown();
        g_gk_task_ext = ext_before;
        g_gk_help_file = help_before;
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // Every file gets the same short contents; the names are relative to the test directory.
    void files(std::initializer_list<const char *> names) {
        for (const char *n : names) std::ofstream(dir / n) << "1 2 3\n";
    }
};

using Picker = InDir;

// Three files: one row of three in a box 44 characters wide (352 pixels,
// from x 144); entry c at x 144 + 24 + (c - 1) * 104, y 480 - 5 * 16 = 400;
// the details line at y 480 - 7 * 16 = 368, its click area from
// y 480 - 7.5 * 16 = 360, 32 high, x 160 to 479.
TEST_F(Picker, AClickOnANameChoosesIt) {
    with_mouse();
    files({"C.Z80", "A.Z80", "B.Z80", "X.Z71"});
    bool table = false;
    gscript::then([&] {
        table = shows("168,400:A.Z80") && shows("272,400:B.Z80") && shows("376,400:C.Z80") &&
                g_gk_file_list.cols == 3 && g_gk_file_list.width == 352 && g_help_context == GK_HELP_FILE_PICKER;
    });
    // The names are shown sorted, so C.Z80 is the third entry, drawn from x 376 and y 400; this
    // click lands inside it.
    gscript::click(380, 405);
    EXPECT_EQ(1, gk_pick_file());
    EXPECT_TRUE(table);
    EXPECT_STREQ("C.Z80", g_text_buffer);
    EXPECT_EQ(GK_HELP_NONE, g_help_context);
    // The picker leaves the mouse cursor hidden when it returns.
    EXPECT_EQ(0, g_mouse_cursor_shown);
}

TEST_F(Picker, AClickBesideTheTableBeepsAndTheDetailsLineChoosesTheHighlightedFile) {
    with_mouse();
    files({"A.Z80", "B.Z80", "C.Z80"});
    gscript::key(pl_key::RIGHT);
    gscript::click(300, 395);  // between the table (from y 400) and the details area (to y 391)
    gscript::click(300, 362);  // the details line's area
    EXPECT_EQ(1, gk_pick_file());
    EXPECT_STREQ("B.Z80", g_text_buffer);
    // Only the click beside the table beeps; the click on the details line is accepted silently.
    EXPECT_EQ(std::vector<unsigned>{hz(2000)}, gscript::beeps);
}

TEST_F(Picker, ADoubleClickOnAnotherNameChoosesTheHighlightedOne) {
    with_mouse();
    files({"A.Z80", "B.Z80", "C.Z80"});
    // The double click lands on C.Z80 but acts as Enter on the highlight, which is still on the
    // first entry.
    gscript::click(380, 405, 0, 2);
    EXPECT_EQ(1, gk_pick_file());
    EXPECT_STREQ("A.Z80", g_text_buffer);
}

// Every pick starts on F01; Left goes to F11. The keys walk down the columns: Down three times
// from F01 goes F05, F09 and then on to the top of the next column, F02; Up from F01 wraps to the
// bottom of column 4, F08.
TEST_F(Picker, KeysMoveRoundTheTableAndEscLeaves) {
    // Eleven files: 3 rows of 4, the last row with 3.
    files({"F01.Z80", "F02.Z80", "F03.Z80", "F04.Z80", "F05.Z80", "F06.Z80", "F07.Z80", "F08.Z80", "F09.Z80",
           "F10.Z80", "F11.Z80"});
    struct Case {
        std::vector<uint16_t> keys;
        const char *chosen;
    } cases[] = {
        {{pl_key::END, pl_key::RIGHT}, "F01.Z80"},        // from the last to the first
        {{pl_key::LEFT}, "F11.Z80"},                      // from the first to the last
        {{pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::PGDN}, "F08.Z80"},  // column 4 ends in row 2
        {{pl_key::DOWN, pl_key::DOWN, pl_key::DOWN}, "F02.Z80"},
        {{pl_key::UP}, "F08.Z80"},
        {{pl_key::PGDN, pl_key::PGUP, pl_key::HOME}, "F01.Z80"},
    };
    for (const Case &c : cases) {
        for (uint16_t k : c.keys) gscript::key(k);
        gscript::key(pl_key::ENTER);
        EXPECT_EQ(1, gk_pick_file());
        EXPECT_STREQ(c.chosen, g_text_buffer);
    }
    // The layout left by the last pick matches eleven names in 4 columns, with 3 rows and 3
    // entries in the last.
    EXPECT_EQ(3, g_gk_file_list.rows);
    EXPECT_EQ(4, g_gk_file_list.cols);
    EXPECT_EQ(3, g_gk_file_list.last_row);
    // The 'q' is expected to beep once at 2300 Hz. The buffer is emptied first, so the check shows
    // that Esc writes no name into it.
    gscript::key(pl_key_word_for_char('q'));
    gscript::key(pl_key::ESC);
    g_text_buffer[0] = 0;
    EXPECT_EQ(0, gk_pick_file());
    EXPECT_STREQ("", g_text_buffer);
    EXPECT_EQ(std::vector<unsigned>{hz(2300)}, gscript::beeps);
}

TEST_F(Picker, NoFileShowsAnErrorBox) {
    // Only a file with another extension is present, so the picker finds nothing to offer. The
    // message is looked for among the drawn strings while the box waits, and Enter dismisses it.
    files({"A.Z71"});
    bool said = false;
    gscript::then([&] {
        for (const PlGrString &s : pl_gr_strings()) said = said || s.text == "Brak plików z danymi"_mz;
    });
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(0, gk_pick_file());
    EXPECT_TRUE(said);
}

TEST_F(Picker, OnlyTheFirstEightyNamesAreOffered) {
    for (int i = 0; i < 85; ++i) {
        char name[16];
        // The files are created from T84 down to T00. End lands on T79, so the names kept are the
        // 80 lowest, not the first 80 created.
        std::snprintf(name, sizeof name, "T%02d.Z80", 84 - i);
        files({name});
    }
    gscript::key(pl_key::END);
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, gk_pick_file());
    EXPECT_STREQ("T79.Z80", g_text_buffer);
}

class Help : public InDir {
protected:
    // The file is written in binary mode so that a "\r\n" in the text reaches the viewer
    // unchanged.
    void write_help(const std::string &text) {
        std::ofstream(dir / "pomoc.hlp", std::ios::binary) << text;
        g_gk_help_file = "pomoc.hlp";
    }
};

TEST_F(Help, AShortSectionGetsAWindowTwentySixWideAndComesOffWhole) {
    // Each section starts with a header of a four-digit number and a three-digit line count.
    // Section 7 has three lines, one of which ends in CRLF, and "Dwa" must appear without the
    // carriage return.
    write_help("0001 001\nInna\n0007 003\nJeden\nDwa\r\nTrzy\n");
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    std::vector<std::string> seen;
    int corner = -1, outside = -1;
    gscript::then([&] {
        seen = strings_shown();
        // The pixels at x 239 and x 240 sit on either side of the window's right edge.
        corner = pl_gr_pixel(239, 368);
        outside = pl_gr_pixel(240, 368);
    });
    gscript::key(pl_key::ESC);
    g_help_context = 7;
    gk_show_help();
    // 30 characters wide (x 0 to 239), 5 rows from y 480 - 7 * 16 = 368.
    EXPECT_EQ(g_colours.help_back, corner);
    EXPECT_NE(g_colours.help_back, outside);
    auto has = [&](const std::string &s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    EXPECT_TRUE(has("16,416:Jeden"));
    EXPECT_TRUE(has("16,400:Dwa"));
    EXPECT_TRUE(has("16,384:Trzy"));
    EXPECT_TRUE(has(std::string("15,368:") + " Naciśnij dowolny klawisz "_mz));
    EXPECT_EQ(before, pl_gr_frame_hash());
    EXPECT_EQ(7, g_help_context);  // the dialogue's context stays
}

TEST_F(Help, ALargeSectionShowsWhatFitsBelowTheStatusBar) {
    std::string text = "0021 030\n";
    // There are 30 lines of 90 characters, more than fit: only 26 lines of 76 characters are
    // expected, from "A" at y 416 down to the 26th letter, "Z", at y 16.
    for (int i = 0; i < 30; ++i) text += std::string(90, static_cast<char>('A' + i % 26)) + "\n";
    write_help(text);
    std::vector<std::string> seen;
    int top = -1, above = -1;
    gscript::then([&] {
        seen = strings_shown();
        top = pl_gr_pixel(639, 447);
        above = pl_gr_pixel(0, 448);
    });
    gscript::key(pl_key::ENTER);
    g_help_context = 21;
    gk_show_help();
    // 26 lines of 76 characters: the window spans the whole width, from y 0
    // up to 447, under the status bar.
    EXPECT_EQ(g_colours.help_back, top);
    EXPECT_NE(g_colours.help_back, above);
    auto has = [&](const std::string &s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    EXPECT_TRUE(has("16,416:" + std::string(76, 'A')));
    EXPECT_TRUE(has("16,16:" + std::string(76, 'Z')));
    EXPECT_TRUE(has(std::string("215,0:") + " Naciśnij dowolny klawisz "_mz));
}

TEST_F(Help, NothingHappensWithoutAContextAFileOrTheSection) {
    // Context 0 is none, 3 has no section, and section 2 announces 5 lines but the file ends after
    // one.
    write_help("0001 002\nA\nB\n0002 005\nkrotka\n");
    fill_pattern();
    const uint64_t before = pl_gr_frame_hash();
    for (int context : {0, 3, 2}) {  // none, missing, cut short
        g_help_context = static_cast<int16_t>(context);
        gk_show_help();  // returns at once: no key is waited for
        EXPECT_EQ(before, pl_gr_frame_hash());
    }
    g_gk_help_file = "brak.hlp";
    g_help_context = 1;
    gk_show_help();
    EXPECT_EQ(before, pl_gr_frame_hash());
}

TEST_F(Help, TheMouseCursorIsHiddenWhileTheWindowIsShownAndComesBackWhereItWas) {
    with_mouse();
    write_help("0004 001\nTekst\n");
    // The cursor is first shown at (300, 100); the click later ends the help wait, and the
    // position is checked against where the cursor was before the window opened.
    gk_mouse_show(300, 100, {0, 0, 639, 479});
    int visible = -1;
    gscript::then([&] { visible = pl_gmouse_visible(); });
    gscript::click(200, 200);
    g_help_context = 4;
    gk_show_help();
    EXPECT_EQ(0, visible);
    EXPECT_EQ(1, pl_gmouse_visible());
    int x, y;
    pl_gmouse_position(&x, &y);
    EXPECT_EQ(300, x);
    EXPECT_EQ(100, y);
    // The cursor is hidden again, so the mouse state does not carry past this test.
    gk_mouse_hide(0, 0);
}

// The package's help file: every section fits the window.
TEST(HelpFile, EverySectionOfSieciHlpFitsTheWindow) {
    // The test depends on this environment variable and stops at once if it is unset.
    const char *dir = std::getenv("VESTRAL_HELP_DIR");
    ASSERT_NE(nullptr, dir);
    std::ifstream in(fs::path(dir) / "sieci.hlp", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<int> numbers;
    std::string header, line;
    while (std::getline(in, header)) {
        // Each header must be exactly 8 characters: the section number is read from offset 0 and
        // the line count from offset 5.
        ASSERT_EQ(8u, header.size()) << header;
        const int number = std::stoi(header.substr(0, 4)), count = std::stoi(header.substr(5, 3));
        numbers.push_back(number);
        EXPECT_LE(count, GK_HELP_LINES) << number;
        for (int i = 0; i < count; ++i) {
            // The body is read by the header's count, so a file that ends inside a section fails
            // here.
            ASSERT_TRUE(std::getline(in, line)) << number;
            EXPECT_LE(line.size(), static_cast<size_t>(GK_HELP_WIDTH)) << number << ": " << line;
        }
    }
    // Every listed section must be present; the file may hold other sections as well.
    const int wanted[] = {1,   2,   3,   5,   8,   9,   21,  22,  41,  101, 102, 103, 104, 105, 106, 121, 122,
                          123, 141, 142, 143, 201, 202, 203, 204, 211, 221, 231, 232, 233, 241, 242, 243, 244, 245, 246};
    for (int n : wanted) EXPECT_NE(numbers.end(), std::find(numbers.begin(), numbers.end(), n)) << n;
}

}  // namespace
