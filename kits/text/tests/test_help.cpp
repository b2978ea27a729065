// The help viewer over help files written here, the lookup of the file, and
// the help file the text programs ship.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

// Frame corner codes as single bytes, compared against the low byte of a screen cell.
constexpr unsigned char D_TOP_LEFT = 201, D_TOP_RIGHT = 187, D_BOTTOM_LEFT = 200, D_BOTTOM_RIGHT = 188;

using Screen = std::array<PlCell, PL_ROWS * PL_COLS>;

// Copies every cell in row-major order (index r * PL_COLS + c), the same layout Shown reads from,
// so two snapshots can be compared whole.
Screen whole_screen() {
    Screen s;
    for (int r = 0; r < PL_ROWS; ++r)
        for (int c = 0; c < PL_COLS; ++c) s[r * PL_COLS + c] = pl_cell_at(r, c);
    return s;
}

// Every cell different, so that a cell restored to the wrong place shows.
void fill_pattern() {
    for (int r = 0; r < PL_ROWS; ++r)
        for (int c = 0; c < PL_COLS; ++c)
            pl_set_cell(r, c, pl_cell(static_cast<unsigned char>('!' + (r * 7 + c) % 90), static_cast<unsigned char>(0x10 + r)));
}

// A cell's low byte is its character and its high byte is its attribute, which is how ch and attr
// split it.
struct Shown {
    bool waited = false;  // the viewer waited for a key: a window stood there
    Screen screen{};      // the screen while it waited
    unsigned char ch(int r, int c) const { return static_cast<unsigned char>(screen[r * PL_COLS + c] & 0xFF); }
    unsigned char attr(int r, int c) const { return static_cast<unsigned char>(screen[r * PL_COLS + c] >> 8); }
    // Reads n characters along row r from column c. It checks characters only, not attributes.
    std::string text(int r, int c, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(ch(r, c + i));
        return s;
    }
};

// Each test gets its own temporary directory for help files. The global help-file pointer is saved
// here and put back afterwards, because tests point it at their own files and at literals.
class Help : public KitTest {
protected:
    std::string dir;
    const char *file_before = nullptr;

    void SetUp() override {
        KitTest::SetUp();
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs the string's writable
        // buffer, and dir is taken only after it succeeds.
        std::string templ = (std::filesystem::temp_directory_path() / "vestral-help-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        dir = templ;
        file_before = g_tk_help_file;
    }
    void TearDown() override {
        // The global is restored before the directory goes, so it never outlives the test pointing
        // into a removed path.
        g_tk_help_file = file_before;
        std::filesystem::remove_all(dir);
        KitTest::TearDown();
    }

    // Writes a help file (bytes as given) and makes it the program's.
    std::string write(const std::string &bytes, const std::string &name = "pomoc.hlp") {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        // g_tk_help_file keeps only the raw pointer, so the path lives in a member; a local string
        // would leave the global dangling once write returns.
        path_ = path;
        g_tk_help_file = path_.c_str();
        return path;
    }

    // Runs the viewer for `context`, looking at the screen while it waits.
    Shown show(int context) {
        Shown s;
        // The context is the section number the viewer looks up.
        g_help_context = static_cast<int16_t>(context);
        script::use();
        // The step runs before the scripted Enter, while the viewer waits for input, so it
        // captures the window. If the viewer returns without waiting, waited stays false.
        script::then([&s] {
            s.waited = true;
            s.screen = whole_screen();
        });
        script::key(pl_key::ENTER);
        tk_help();
        // Drops any scripted input the viewer never read, as happens when no window opens, so the
        // next call starts clean.
        pl_input_clear();
        return s;
    }

private:
    std::string path_;
};

// Three sections, one of them twice, one with a long header, one with
// blanks in its numbers, and a section 0 that no context may show.
const char *const kSections =
    "0007 002\nSiodma A\nSiodma B\n"
    "0000 001\nZero\n"
    "0003 001\nTrzy pierwsza\n"
    "0012 002 dwie linie\nReszta\nDruga\n"
    "0003 001\nTrzy druga\n"
    "   5   1\nPiec\n";

// Covers four rules: the first section with a number wins (context 3), only the 8-character header
// is parsed, blanks in numbers are accepted, and context 0 or an absent number opens nothing.
TEST_F(Help, FindsTheFirstSectionWithTheNumber) {
    write(kSections);
    struct Case {
        int context;
        std::vector<std::string> lines;  // empty: no window
    } cases[] = {
        {7, {"Siodma A", "Siodma B"}},
        {3, {"Trzy pierwsza"}},
        {12, {"Reszta", "Druga"}},  // what follows the header's 8th character is not read
        {5, {"Piec"}},
        {0, {}},
        {99, {}},
    };
    for (const Case &c : cases) {
        // The screen is reset for each case so an earlier frame cannot satisfy a later check.
        pl_screen_reset(0);
        const Shown s = show(c.context);
        EXPECT_EQ(!c.lines.empty(), s.waited) << c.context;
        // Text starts at row 3, column 2, and the two following blanks show the window's padding.
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(c.lines[i] + "  ", s.text(3 + static_cast<int>(i), 2, static_cast<int>(c.lines[i].size()) + 2))
                << c.context;
        if (!c.lines.empty()) {
            // The bottom frame sits right under the last text line. For example, two lines on rows
            // 3 and 4 put the corner on row 5.
            EXPECT_EQ(D_BOTTOM_LEFT, s.ch(3 + static_cast<int>(c.lines.size()), 0)) << c.context;
        }
    }
}

// Section 4 claims 5 lines but the file holds only 2, so nothing opens and the reset screen of
// blanks with attribute 0x07 stays untouched.
TEST_F(Help, ASectionThatIsCutShortOrAFileMissingShowsNothing) {
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"lines missing", "0001 001\nJedna\n0004 005\nA\nB\n"},
        {"header cut", "0001 001\nJedna\n00"},
        {"empty file", ""},
    };
    for (const Case &c : cases) {
        write(c.bytes);
        pl_screen_reset(0);
        EXPECT_FALSE(show(4).waited) << c.name;
        Screen blank;
        blank.fill(pl_cell(' ', 0x07));
        EXPECT_EQ(blank, whole_screen()) << c.name;
    }
    // A path that does not exist and a null pointer both show nothing.
    g_tk_help_file = "/nie/ma/takiego/pliku.hlp";
    EXPECT_FALSE(show(1).waited);
    g_tk_help_file = nullptr;
    EXPECT_FALSE(show(1).waited);
}

// The window's right column is width + 3 and its bottom row is 3 + line count. For example, 30
// characters plus the line end give width 31, so the right column is 34; an empty section gives
// bottom row 3.
TEST_F(Help, WindowFitsTheSectionAndIsAtLeast26Wide) {
    struct Case {
        std::vector<std::string> lines;
        int right, bottom;
    } cases[] = {
        // Short lines: width 26, columns 0 to 29.
        {{"Pierwsza", "Druga", "Trzecia"}, 29, 6},
        // 30 characters and the line end: width 31.
        {{"Krotka", std::string(30, 'x')}, 34, 5},
        {{}, 29, 3},
    };
    for (const Case &c : cases) {
        // Builds an 8-character header with the count padded to three digits. For example, 3 lines
        // give "0002 003".
        std::string bytes = "0002 " + std::string(c.lines.size() < 10 ? "00" : "0") + std::to_string(c.lines.size()) + "\n";
        for (const std::string &l : c.lines) bytes += l + "\n";
        write(bytes);
        pl_screen_reset(0);
        const Shown s = show(2);
        ASSERT_TRUE(s.waited) << c.right;
        EXPECT_EQ(D_TOP_LEFT, s.ch(2, 0)) << c.right;
        EXPECT_EQ(D_TOP_RIGHT, s.ch(2, c.right)) << c.right;
        EXPECT_EQ(D_BOTTOM_LEFT, s.ch(c.bottom, 0)) << c.right;
        EXPECT_EQ(D_BOTTOM_RIGHT, s.ch(c.bottom, c.right)) << c.right;
        // The column past the frame and the row under it keep their reset contents.
        EXPECT_EQ(' ', s.ch(2, c.right + 1)) << c.right;
        EXPECT_EQ(0x07, s.attr(c.bottom + 1, 0)) << c.right;
        EXPECT_EQ(g_palette[PAL_HELP], s.attr(3, 1)) << c.right;
        // The prompt sits on the bottom line from column (width - 22) / 2.
        const int prompt = (c.right - 3 - 22) / 2;
        EXPECT_EQ(" Naciśnij dowolny klawisz "_mz, s.text(c.bottom, prompt, 26)) << c.right;
        EXPECT_EQ(g_palette[PAL_TITLE] | 0x80, s.attr(c.bottom, prompt)) << c.right;
    }
}

TEST_F(Help, CrLfLinesShowAsLfLinesAndNoCrReachesTheScreen) {
    write("0001 003\nAlfa\nBeta\nGamma\n");
    // Both screens are compared whole, so a CR that reached any cell would make them differ.
    const Shown lf = show(1);
    write("0001 003\r\nAlfa\r\nBeta\r\nGamma\r\n");
    const Shown crlf = show(1);
    ASSERT_TRUE(crlf.waited);
    EXPECT_EQ(lf.screen, crlf.screen);
    // A stray CR inside a line shows as a blank.
    write("0001 001\nAl\rfa\n");
    const Shown stray = show(1);
    EXPECT_EQ("Al fa", stray.text(3, 2, 5));
    for (const Shown *s : {&crlf, &stray})
        for (PlCell cell : s->screen) EXPECT_NE('\r', cell & 0xFF);
}

TEST_F(Help, AHugeSectionStaysOnTheScreenAndEverythingComesBack) {
    std::string bytes = "0009 040\n";
    for (int i = 0; i < 40; ++i) {
        std::string line(98, static_cast<char>('a' + i % 26));
        line[0] = static_cast<char>('A' + i % 26);
        bytes += line + "\n";
    }
    write(bytes);
    // The patterned screen, odd cursor position, cursor shape and attribute all have to come back
    // exactly once the viewer closes.
    fill_pattern();
    pl_cursor_set(17, 33);
    pl_set_cursor_shape(0x0607);
    pl_set_attr(0x5A);
    const Screen before = whole_screen();
    const Shown s = show(9);
    ASSERT_TRUE(s.waited);
    EXPECT_EQ(D_TOP_LEFT, s.ch(2, 0));
    EXPECT_EQ(D_TOP_RIGHT, s.ch(2, 79));
    EXPECT_EQ(D_BOTTOM_LEFT, s.ch(24, 0));
    EXPECT_EQ(D_BOTTOM_RIGHT, s.ch(24, 79));
    // 21 lines, each cut to 76 characters with a blank before the frame.
    EXPECT_EQ("A" + std::string(75, 'a') + " ", s.text(3, 2, 77));
    EXPECT_EQ("U" + std::string(75, 'u') + " ", s.text(23, 2, 77));
    // The width is 79 - 3 = 76, so the prompt starts at column (76 - 22) / 2 = 27.
    EXPECT_EQ(" Naciśnij dowolny klawisz "_mz, s.text(24, 27, 26));
    // Rows above the window are untouched even while it stands.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < PL_COLS; ++c) EXPECT_EQ(before[r * PL_COLS + c], s.screen[r * PL_COLS + c]);
    EXPECT_EQ(before, whole_screen());
    int row, col;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(17, row);
    EXPECT_EQ(33, col);
    EXPECT_EQ(0x0607, pl_cursor_shape());
    EXPECT_EQ(0x5A, pl_attr());
}

TEST_F(Help, ALineLongerThanAHelpLineKeepsTheSectionsLinesInStep) {
    // A 150-character line still counts as one line, so "Koniec" stays second and section 2 is
    // still found after it.
    write("0001 002\n" + std::string(150, 'x') + "\nKoniec\n0002 001\nDwa\n");
    const Shown one = show(1);
    EXPECT_EQ("Koniec", one.text(4, 2, 6));
    EXPECT_EQ(D_BOTTOM_LEFT, one.ch(5, 0));
    EXPECT_EQ("Dwa", show(2).text(3, 2, 3));
}

TEST_F(Help, RightClickOrKeyClosesAndTheKeyIsNotPassedOn) {
    write("0001 001\nTekst\n");
    // With the mouse active, a right click closes the window. Empty steps show the viewer consumed
    // the click, and the blank cell shows the screen was restored.
    with_mouse();
    g_mouse_active = 1;
    g_help_context = 1;
    script::use();
    script::click(40, 12, 1, 10);
    tk_help();
    EXPECT_TRUE(script::steps.empty());
    EXPECT_EQ(' ', cell_char(3, 2));
    script::key(0x2D78, 10);
    tk_help();
    EXPECT_TRUE(script::steps.empty());
    // The key that closed the window is neither left in the input nor pushed back for the caller.
    EXPECT_EQ(0, pl_key_test());
    EXPECT_EQ(0, g_pushed_key);
}

// The working directory and VESTRAL_HELP_DIR are process-wide, so both are saved and restored
// around each test.
class HelpLookup : public Help {
protected:
    std::string cwd_before;
    std::string env_before;
    bool had_env = false;
    void SetUp() override {
        Help::SetUp();
        cwd_before = std::filesystem::current_path();
        if (const char *e = std::getenv("VESTRAL_HELP_DIR")) {
            had_env = true;
            env_before = e;
        }
    }
    void TearDown() override {
        std::filesystem::current_path(cwd_before);
        if (had_env) setenv("VESTRAL_HELP_DIR", env_before.c_str(), 1);
        else unsetenv("VESTRAL_HELP_DIR");
        Help::TearDown();
    }
};

// A relative name is looked up in the working directory first and in the VESTRAL_HELP_DIR folder
// second. Once both copies are gone, nothing opens.
TEST_F(HelpLookup, CurrentDirectoryFirstThenTheHelpFolder) {
    std::filesystem::create_directory(dir + "/praca");
    std::filesystem::create_directory(dir + "/pakiet");
    std::ofstream(dir + "/praca/probna.hlp", std::ios::binary) << "0001 001\nZ katalogu\n";
    std::ofstream(dir + "/pakiet/probna.hlp", std::ios::binary) << "0001 001\nZ pakietu\n";
    std::filesystem::current_path(dir + "/praca");
    setenv("VESTRAL_HELP_DIR", (dir + "/pakiet").c_str(), 1);
    g_tk_help_file = "probna.hlp";
    EXPECT_EQ("Z katalogu", show(1).text(3, 2, 10));
    std::filesystem::remove(dir + "/praca/probna.hlp");
    // "Z pakietu" is 9 characters, and the tenth cell is the window's padding blank.
    EXPECT_EQ("Z pakietu ", show(1).text(3, 2, 10));
    std::filesystem::remove(dir + "/pakiet/probna.hlp");
    EXPECT_FALSE(show(1).waited);
}

// The help file the text programs ship, read here on its own terms.
std::map<int, std::vector<std::string>> shipped_sections() {
    std::map<int, std::vector<std::string>> sections;
    std::string folder;
    // Without the variable, the folder is found relative to the test binary in the build tree.
    if (const char *env = std::getenv("VESTRAL_HELP_DIR")) {
        folder = env;
    } else {
        // Run by hand from the build tree: build/bin/<test>.
        folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/../../help";
    }
    std::ifstream in(folder + "/tekst.hlp", std::ios::binary);
    EXPECT_TRUE(in.good()) << folder;
    std::string line;
    while (std::getline(in, line)) {
        // The first four characters are the number and characters 5 to 7 are the count. atoi skips
        // leading blanks, so "   5" reads as 5.
        const int number = std::atoi(line.substr(0, 4).c_str());
        const int count = std::atoi(line.substr(5, 3).c_str());
        // Requires exactly 8 characters, which is stricter than the viewer, so shipped headers
        // carry no trailing text.
        EXPECT_EQ(8u, line.size()) << "header of section " << number;
        EXPECT_EQ(0u, sections.count(number)) << "section " << number << " twice";
        std::vector<std::string> &lines = sections[number];
        // Stops early at end of file, and the next check reports the short section.
        for (int i = 0; i < count && std::getline(in, line); ++i) lines.push_back(line);
        EXPECT_EQ(count, static_cast<int>(lines.size())) << "section " << number;
    }
    return sections;
}

TEST(ShippedHelp, HoldsEverySectionTheTextProgramsAskForAndEachFitsItsWindow) {
    const auto sections = shipped_sections();
    // Each section must hold 3 to 21 lines, each at most 75 characters, with no byte below a
    // space. A 75-character line gives width 76, so the right frame lands in column 79. Bytes from
    // 0x80 up pass, so multibyte letters are allowed.
    for (int number : {1, 2, 3, 4, 5, 6, 9, 21, 22, 31, 32, 35, 37, 41, 42, 43, 44}) {
        ASSERT_EQ(1u, sections.count(number)) << "section " << number;
        const std::vector<std::string> &lines = sections.at(number);
        EXPECT_LE(3u, lines.size()) << "section " << number;
        EXPECT_GE(21u, lines.size()) << "section " << number;  // rows 3 to 23
        for (const std::string &l : lines) {
            EXPECT_GE(75u, l.size()) << "section " << number << ": " << l;  // the frame ends in column 79
            for (unsigned char c : l) EXPECT_LE(' ', c) << "section " << number << ": " << l;
        }
    }
}

TEST_F(Help, TheShippedFileIsFoundAndShowsPolishLetters) {
    // The bare name is resolved by the same lookup as above, and section 1's first line must show
    // its Polish letters intact.
    g_tk_help_file = "tekst.hlp";
    EXPECT_EQ("MENU GŁÓWNE - FUNKCJE PROGRAMU"_mz, show(1).text(3, 2, 30));
}

}  // namespace
