/*
 * Checks the DOS-style layer against real files in temporary folders: 8.3 name checks and wildcard
 * matching, directory search with packed dates and attributes, choosing which spelling of a name a
 * save replaces, expanding @ arguments, and the built-in commands run on the headless screen. Each
 * test builds its files with the test_env helpers, and a Cwd guard moves into the folder when a
 * path is given relative to it. The Command fixture puts the headless backend in place before each
 * command test and restores the character set and backend afterwards. A fork and alarm guard the
 * tests that could block on a FIFO.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "platform.h"
#include "readfile.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using test_env::TempDir;

TEST(Dos, NamesThatFitEightDotThree) {
    const char *fit[] = {
        "A", "ZADANIE", "ZADANIE1.Z71", "trace.!!!", "start_.ini", "error", "Mixed.Txt", "12345678.123",
        "#$%&'()-.@^_", "{}~`!.x",
    };
    const char *unfit[] = {
        "", ".", ".ini", "a.", "123456789", "123456789.z", "12345678.1234", "a.b.c", "a..b", "a b", "a+b",
        "a,b", "a[b]", "a;b", "a=b", "a*", "a?", "\"a\"", "a/b", "a\\b", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
        "\xC3\xA9.txt", "a.b c",
    };
    // A name fits only with 1 to 8 characters, an optional dot and 1 to 3 more characters. It has
    // at most one dot, and no spaces, no characters from the refused set and no bytes above 0x7F.
    for (const char *n : fit) EXPECT_EQ(1, pl_fits_83(n)) << n;
    for (const char *n : unfit) EXPECT_EQ(0, pl_fits_83(n)) << n;
}

TEST(Dos, WildcardsMatchPerNamePart) {
    struct Case {
        const char *pattern, *name;
        int want;
    } cases[] = {
        {"*.Z71", "TASK.z71", 1},     {"*.z71", "TASK.Z71", 1},    {"*.Z71", "TASK.Z7", 0},
        {"*.Z71", "TASK.Z711", 0},    {"*.Z71", "TASK", 0},        {"*.*", "TASK", 1},
        {"*.*", "a.b", 1},            {"*", "TASK.Z71", 1},        {"*", "TASK", 1},
        {"TASK", "task", 1},          {"TASK", "TASK.Z71", 0},     {"T*", "TASK", 1},
        {"T*", "TASK.Z71", 0},        {"*.", "TASK", 1},           {"*.", "TASK.Z71", 0},
        {"TASK?.*", "TASK.Z71", 1},   {"TASK?.*", "TASK1.Z71", 1}, {"TASK?.*", "TASK12.Z71", 0},
        {"A?C", "ABC", 1},            {"A?C", "AC", 0},            {"??", "A", 1},
        {"?", "AB", 0},               {"A*B.*", "AXYZ.Z", 1},      {"*.Z?", "X.Z", 1},
        {"*.Z?", "X.Z71", 0},         {"*.??1", "X.Z71", 1},       {"*.??1", "X.Z72", 0},
        {"Z*.Z71", "ADANIE.Z71", 0},  {"*.Z7*", "a.Z71", 1},       {"*.Z7*", "a.Z8", 0},
        {"trace.!!!", "TRACE.!!!", 1}, {"*.TXT", "a.txt", 1},      {"?????????.*", "ABCDEFGH.X", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(c.want, pl_wildcard_match(c.pattern, c.name)) << c.pattern << " " << c.name;
}

// Builds a time_t from local calendar fields. tm_isdst of -1 lets mktime work out daylight saving,
// so the packed date read back matches the hour given here.
std::time_t local_time(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void set_mtime(const fs::path &p, std::time_t when) {
    timespec ts[2] = {{when, 0}, {when, 0}};
    // Access and modification times are both set; ASSERT_EQ in a void helper only ends the helper,
    // not the calling test.
    ASSERT_EQ(0, utimensat(AT_FDCWD, p.c_str(), ts, 0));
}

TEST(Dos, DirectorySearchListsMatchingRegularFilesByName) {
    TempDir dir;
    test_env::write_file(dir / "B.Z71", "abc");
    test_env::write_file(dir / "a.z71", "");
    test_env::write_file(dir / "C.TXT", "x");
    test_env::write_file(dir / "toolongname.z71", "x");
    test_env::write_file(dir / "two.dots.z71", "x");
    test_env::write_file(dir / "r\xC3\xB3.z71", "x");
    fs::create_directory(dir / "sub.z71");
    fs::create_symlink("B.Z71", dir / "link.z71");
    fs::create_symlink("nowhere", dir / "dead.z71");
    set_mtime(dir / "a.z71", local_time(2021, 3, 4, 13, 45, 58));
    set_mtime(dir / "B.Z71", 0);  // 1970: before the packed date can say
    ASSERT_EQ(0, chmod((dir / "B.Z71").c_str(), 0444));

    // The pattern is tried with both '/' and '\\' before the wildcard, and in both cases of
    // extension. Left out of the results are a name longer than 8.3, a name with two dots, a name
    // with non-ASCII bytes, a folder and a link that leads nowhere.
    for (const std::string &pattern : {dir.path.string() + "/*.Z71", dir.path.string() + "\\*.z71"}) {
        std::vector<PlFileInfo> found = pl_dir_search(pattern.c_str());
        ASSERT_EQ(3u, found.size()) << pattern;
        // Without regard to case: a before B, although 'B' < 'a' as bytes.
        EXPECT_STREQ("a.z71", found[0].name);
        EXPECT_STREQ("B.Z71", found[1].name);
        EXPECT_STREQ("link.z71", found[2].name);
        EXPECT_EQ(0u, found[0].size);
        EXPECT_EQ(3u, found[1].size);
        EXPECT_EQ(3u, found[2].size);  // the file the link names
        // 2021-03-04 13:45:58: (41 << 9 | 3 << 5 | 4), (13 << 11 | 45 << 5 | 29)
        EXPECT_EQ(21092, found[0].date);
        EXPECT_EQ(28093, found[0].time);
        // An mtime of 1970 is clamped to the earliest packed date, 1<<5|1, which is month 1 and
        // day 1 of 1980, with time 0.
        EXPECT_EQ(0x0021, found[1].date);  // 1980-01-01
        EXPECT_EQ(0, found[1].time);
        // 0x20 is the archive bit; the 0444 mode adds the read-only bit 0x01, giving 0x21.
        EXPECT_EQ(0x20, found[0].attrib);
        EXPECT_EQ(0x21, found[1].attrib);
    }
    std::vector<PlFileInfo> txt = pl_dir_search((dir.path.string() + "/*.txt").c_str());
    ASSERT_EQ(1u, txt.size());
    EXPECT_STREQ("C.TXT", txt[0].name);
    // A missing folder and a pattern with an empty name part both give an empty list rather than
    // an error.
    EXPECT_TRUE(pl_dir_search((dir.path.string() + "/nothere/*.*").c_str()).empty());
    EXPECT_TRUE(pl_dir_search((dir.path.string() + "/").c_str()).empty());
    EXPECT_EQ(4u, pl_dir_search((dir.path.string() + "/*.*").c_str()).size());  // a.z71 B.Z71 C.TXT link.z71
}

// The rules the cases trace, in order: the task's own file wins if it is still a regular file in
// the same folder under any case-insensitive spelling; otherwise the exact spelling wins;
// otherwise the first spelling in byte order wins. With no match, found holds the asked name
// unchanged and the result is 0.
TEST(Dos, ASaveFindsTheTasksOwnFileAmongSpellingsOfItsName) {
    // Folder contents, the name a save asks for (typed names are upper
    // case), the task's own file, and what the save must replace.
    struct Case {
        const char *what;
        std::vector<std::string> folder;
        const char *asked, *own, *replaced;  // replaced "": no file, a new one
    } cases[] = {
        {"one spelling, not the own", {"budowa.z71"}, "BUDOWA.Z71", "", "budowa.z71"},
        {"one spelling, the own", {"budowa.z71"}, "BUDOWA.Z71", "budowa.z71", "budowa.z71"},
        {"one spelling, the own gone", {"budowa.z71"}, "BUDOWA.Z71", "Budowa.Z71", "budowa.z71"},
        {"the own among three", {"Budowa.Z71", "BUDOWA.z71", "budowa.z71"}, "BUDOWA.Z71", "Budowa.Z71",
         "Budowa.Z71"},
        {"the own last by bytes", {"Budowa.Z71", "BUDOWA.z71", "budowa.z71"}, "BUDOWA.Z71", "budowa.z71",
         "budowa.z71"},
        {"the own beside the exact spelling", {"BUDOWA.Z71", "budowa.z71"}, "BUDOWA.Z71", "budowa.z71",
         "budowa.z71"},
        {"the own asked in another case", {"Budowa.Z71", "BUDOWA.z71"}, "budowa.Z71", "Budowa.Z71", "Budowa.Z71"},
        {"several, no own: the first by bytes", {"Budowa.Z71", "budowa.z71"}, "BUDOWA.Z71", "", "Budowa.Z71"},
        {"several, the own gone: the exact spelling", {"BUDOWA.Z71", "budowa.z71"}, "BUDOWA.Z71", "Budowa.Z71",
         "BUDOWA.Z71"},
        {"several, the own gone: the first by bytes", {"BUDOWA.z71", "budowa.z71"}, "BUDOWA.Z71", "Budowa.Z71",
         "BUDOWA.z71"},
        {"the own is another task", {"KOPIA.Z71", "budowa.z71"}, "BUDOWA.Z71", "KOPIA.Z71", "budowa.z71"},
        {"the own is no longer a file", {"budowa.z71", "Budowa.Z71/"}, "BUDOWA.Z71", "Budowa.Z71", "budowa.z71"},
        {"nothing under the name", {"KOPIA.Z71"}, "BUDOWA.Z71", "KOPIA.Z71", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const std::string &name : c.folder) {
            if (name.back() == '/') fs::create_directory(dir.path / name.substr(0, name.size() - 1));
            else test_env::write_file(dir.path / name, name);
        }
        // Named from the working folder, as the shells name files, and with
        // a folder in front, where own must carry the same folder.
        char found[4096];
        {
            test_env::Cwd cwd(dir.path);
            const int exists = pl_find_file(c.asked, found, sizeof found, c.own);
            EXPECT_EQ(*c.replaced ? 1 : 0, exists);
            // Each case runs twice: once by a bare name from the working folder, and once with the
            // folder in front of both asked and own. An empty own stays empty rather than becoming
            // the prefix alone.
            EXPECT_STREQ(*c.replaced ? c.replaced : c.asked, found);
        }
        const std::string prefix = dir.path.string() + "/";
        const std::string asked = prefix + c.asked, own = *c.own ? prefix + c.own : "";
        pl_find_file(asked.c_str(), found, sizeof found, own.c_str());
        EXPECT_EQ(*c.replaced ? prefix + c.replaced : asked, found);
    }
}

// An own file under the same name in another folder does not count. "BUDOWA.z71" sorts before
// "Budowa.Z71" because 'U' (0x55) comes before 'u' (0x75).
TEST(Dos, AnOwnFileInAnotherFolderIsNotTheOneReplaced) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    test_env::write_file(dir / "Budowa.Z71", "here");
    test_env::write_file(dir / "BUDOWA.z71", "here too");
    test_env::write_file(dir / "sub" / "Budowa.Z71", "below");
    test_env::Cwd cwd(dir.path);
    char found[64];
    EXPECT_EQ(1, pl_find_file("BUDOWA.Z71", found, sizeof found, "sub/Budowa.Z71"));
    EXPECT_STREQ("BUDOWA.z71", found);
    EXPECT_EQ(1, pl_find_file("sub/BUDOWA.Z71", found, sizeof found, "Budowa.Z71"));
    EXPECT_STREQ("sub/Budowa.Z71", found);
    EXPECT_EQ(1, pl_find_file("BUDOWA.Z71", found, sizeof found, nullptr));
    EXPECT_STREQ("BUDOWA.z71", found);
}

// args is taken by value so the strings that argv points into stay alive until pl_expand_args
// returns; argv ends with a null pointer like a real argv.
std::vector<std::string> expand(std::vector<std::string> args) {
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return pl_expand_args(static_cast<int>(args.size()), argv.data());
}

TEST(Dos, AtArgumentsExpandFromTheEnvironmentOrAFile) {
    TempDir dir;
    std::string file = (dir / "args").string();
    test_env::write_file(file, "four five\r\nsix\n");
    test_env::Var a("VESTRAL_T_ARGS_A", " one\ttwo\r\nthree  ");
    test_env::Var empty("VESTRAL_T_ARGS_EMPTY", "");
    test_env::Var nested("VESTRAL_T_ARGS_NESTED", "@VESTRAL_T_ARGS_A y");
    test_env::Var missing("VESTRAL_T_ARGS_MISSING", nullptr);

    using V = std::vector<std::string>;
    // argv[0] is never expanded. Words split on spaces, tabs, CR and LF. A bare "@" and an unset
    // variable stay as they are. An empty variable adds nothing. Words taken from a variable are
    // not expanded again, so the nested "@VESTRAL_T_ARGS_A" passes through literally.
    EXPECT_EQ((V{"prog", "one", "two", "three", "x", "four", "five", "six", "@", "@VESTRAL_T_ARGS_MISSING"}),
              expand({"prog", "@VESTRAL_T_ARGS_A", "x", "@" + file, "@", "@VESTRAL_T_ARGS_MISSING",
                      "@VESTRAL_T_ARGS_EMPTY"}));
    EXPECT_EQ((V{"@VESTRAL_T_ARGS_A", "@VESTRAL_T_ARGS_A", "y"}), expand({"@VESTRAL_T_ARGS_A", "@VESTRAL_T_ARGS_NESTED"}));
    EXPECT_TRUE(pl_expand_args(0, nullptr).empty());

    // A word of a file that holds a NUL byte is left out whole, not passed
    // on as what stands before the NUL ("/M") nor joined round it ("/DN"):
    // "start_.ini" handed over as "@start_.ini".
    using namespace std::string_literals;
    const std::string start_ini = (dir / "start_.ini").string();
    // The std::string literal keeps the NUL bytes that a plain C string would cut off. Only "/DI"
    // holds no NUL.
    test_env::write_file(start_ini, " /M\0x /D\0N /L\0\r\n/DI\r\n"s);
    EXPECT_EQ((V{"prog", "/DI"}), expand({"prog", "@" + start_ini}));
}

TEST(DosDeathTest, AnAtArgumentThatIsNoSmallPlainFileEndsTheStart) {
    // Only a regular file of words is read: a device, a FIFO, a folder or a
    // huge file would hang the start or fill the memory, and a link that
    // leads nowhere or round in a loop is no file of words either. Each
    // ends the start at once, with the code of its own (no program's
    // number) and one Polish line naming the argument and saying why; an
    // alarm turns a hang into a failure.
    TempDir dir;
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string zero = (dir / "zero").string();
    ASSERT_EQ(0, symlink("/dev/zero", zero.c_str()));
    const std::string sparse = (dir / "sparse").string();
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, ftruncate(fd, off_t{1} << 30));  // 1 GiB of nothing: no blocks on disk
        ::close(fd);
    }
    const std::string just_over = (dir / "over").string();
    test_env::write_file(just_over, std::string(64 * 1024 + 1, ' '));
    const std::string loop = (dir / "loop").string();
    ASSERT_EQ(0, symlink("loop", loop.c_str()));
    const std::string nowhere = (dir / "nowhere").string();
    ASSERT_EQ(0, symlink("missing", nowhere.c_str()));
    const struct {
        std::string name, why;
    } cases[] = {
        {fifo, "to nie jest zwykły plik (urządzenie lub potok)"},
        {zero, "to nie jest zwykły plik (urządzenie lub potok)"},
        {sparse, "plik jest większy niż 64 KiB"},
        {just_over, "plik jest większy niż 64 KiB"},
        {dir.path.string(), "to folder, a nie plik"},
        {loop, "dowiązania tworzą pętlę"},
        {nowhere, "dowiązanie prowadzi donikąd"},
    };
    EXPECT_GT(PL_EXIT_ARGUMENT_FILE, 18);
    // Escapes '(', ')' and '.' so that the reason text matches itself literally inside the
    // death-test regex.
    auto literal = [](const std::string &text) {
        std::string out;
        for (char ch : text) out += std::string(std::strchr("().", ch) ? "\\" : "") + ch;
        return out;
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                alarm(10);
                expand({"prog", "@" + c.name});
            },
            ::testing::ExitedWithCode(PL_EXIT_ARGUMENT_FILE),
            "^@" + c.name + ": nie można odczytać argumentów z pliku " + c.name + ": " + literal(c.why) + "\\.\n$")
            << c.name;
    }
    // A file of exactly the limit is still an argument file.
    const std::string at_limit = (dir / "limit").string();
    // 1 + 65534 + 1 bytes is exactly 65536, one byte under just_over, which is refused.
    test_env::write_file(at_limit, "a" + std::string(64 * 1024 - 2, ' ') + "b");
    EXPECT_EQ((std::vector<std::string>{"prog", "a", "b"}), expand({"prog", "@" + at_limit}));
}

// 40 words plus "prog" and "last" make 42; the cap of 32 keeps "prog" and w1 to w31 and drops
// everything after, "last" included.
TEST(Dos, AtMostThirtyTwoWordsSurvive) {
    std::string many;
    for (int i = 1; i <= 40; ++i) many += "w" + std::to_string(i) + " ";
    test_env::Var v("VESTRAL_T_ARGS_MANY", many.c_str());
    std::vector<std::string> out = expand({"prog", "@VESTRAL_T_ARGS_MANY", "last"});
    ASSERT_EQ(32u, out.size());
    EXPECT_EQ("prog", out[0]);
    EXPECT_EQ("w1", out[1]);
    EXPECT_EQ("w31", out[31]);
}

// A cell holds the character in its low byte and the attribute in its high byte.
unsigned char ch(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
unsigned char at(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }
std::string row_text(int r, int from, int n) {
    std::string s;
    for (int c = from; c < from + n; ++c) s += static_cast<char>(ch(r, c));
    return s;
}

class Command : public ::testing::Test {
protected:
    // Unsetting VESTRAL_SCREEN and loading an empty key script gives each test a known screen and
    // no queued keys.
    test_env::Var no_screen{"VESTRAL_SCREEN", nullptr};
    TempDir dir;
    void SetUp() override {
        pl_use_backend(&pl_headless_backend);
        pl_headless_load_script("");
        pl_screen_reset(0);
        pl_chargen_set(PL_CHARSET_CP437);
    }
    void TearDown() override {
        pl_chargen_set(PL_CHARSET_CP437);
        pl_use_backend(nullptr);
    }
};

// Only "qv_pl__" (with an optional .com, any case and surrounding blanks, and exactly /M or /L),
// "cls" and "type error" are accepted. Every other line returns -1 and leaves the character set,
// the screen and the folder untouched; the cell at (3,3) and the file count check this.
TEST_F(Command, OnlyTheKnownCommandsRun) {
    struct Case {
        const char *line;
        int want;
        int charset;  // after the command; refused lines change nothing
    } cases[] = {
        {"qv_pl__.com /M", 0, PL_CHARSET_MAZOVIA}, {"  QV_PL__ /l ", 0, PL_CHARSET_LATIN2},
        {"Qv_Pl__.CoM\t/m", 0, PL_CHARSET_MAZOVIA}, {"qv_pl__.com /N", -1, PL_CHARSET_CP437},
        {"qv_pl__.com", -1, PL_CHARSET_CP437},      {"qv_pl__.com /M x", -1, PL_CHARSET_CP437},
        {"qv_pl__.exe /M", -1, PL_CHARSET_CP437},   {"qv_pl__.com/M", -1, PL_CHARSET_CP437},
        {"cls x", -1, PL_CHARSET_CP437},            {"cls;", -1, PL_CHARSET_CP437},
        {"type", -1, PL_CHARSET_CP437},             {"type other", -1, PL_CHARSET_CP437},
        {"type error x", -1, PL_CHARSET_CP437},     {"rm -rf /", -1, PL_CHARSET_CP437},
        {"cls && touch x", -1, PL_CHARSET_CP437},   {"", -1, PL_CHARSET_CP437},
        {"   ", -1, PL_CHARSET_CP437},
    };
    test_env::Cwd cwd(dir.path);
    for (const Case &c : cases) {
        pl_chargen_set(PL_CHARSET_CP437);
        pl_set_cell(3, 3, pl_cell('M', 0x1E));
        EXPECT_EQ(c.want, pl_command(c.line)) << c.line;
        EXPECT_EQ(c.charset, pl_chargen()) << c.line;
        EXPECT_EQ(pl_cell('M', 0x1E), pl_cell_at(3, 3)) << c.line;
    }
    EXPECT_EQ(-1, pl_command(nullptr));
    EXPECT_EQ(0, test_env::files_in(dir.path));
}

TEST_F(Command, ClsBlanksTheScreenInTheNormalAttribute) {
    // The screen is filled with 'X' in 0x1F first so that any cell cls misses shows up.
    pl_fill(0, 0, 24, 79, 'X', 0x1F);
    pl_cursor_set(10, 10);
    pl_set_attr(0x4E);
    EXPECT_EQ(0, pl_command("  CLS  "));
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(pl_cell(' ', 0x07), pl_cell_at(r, c)) << r << "," << c;
    int row = -1, col = -1;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(0, row);
    EXPECT_EQ(0, col);
    EXPECT_EQ(0x4E, pl_attr());  // the program's own attribute is not DOS's business
}

TEST_F(Command, TypeErrorShowsTheFileAndScrollsOnTheLastRow) {
    // The 0x1A byte ends the output, so "not shown" never reaches the screen or the captured
    // console.
    test_env::write_file(dir / "error", "Linia 1\r\nLinia 2\r\n\x1Anot shown");
    pl_set_cell(0, 0, pl_cell('M', 0x07));
    pl_fill(23, 0, 23, 79, ' ', 0x1E);
    pl_cursor_set(23, 0);
    test_env::Cwd cwd(dir.path);
    // Trace: "Linia 1" is printed on row 23, whose cells carry 0x1E, and the line feed moves to
    // row 24. "Linia 2" is printed there in 0x07, and its line feed on the last row scrolls
    // everything up one row. Row 0's 'M' is lost and row 24 is left blank.
    EXPECT_EQ(0, pl_command("type error"));
    // The line feed on row 24 moved everything up by one row.
    EXPECT_EQ(' ', ch(0, 0));
    EXPECT_EQ("Linia 1 ", row_text(22, 0, 8));
    EXPECT_EQ(0x1E, at(22, 0));  // the text takes the attribute on screen
    EXPECT_EQ("Linia 2 ", row_text(23, 0, 8));
    EXPECT_EQ(0x07, at(23, 0));
    EXPECT_EQ(std::string(80, ' '), row_text(24, 0, 80));
    int row = -1, col = -1;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(24, row);
    EXPECT_EQ(0, col);
    EXPECT_EQ("Linia 1\r\nLinia 2\r\n", pl_headless_console());
}

TEST_F(Command, TypeErrorWrapsLongLinesAndExpandsTabs) {
    // The tab moves 'a' on to column 8; byte 0xA7 is put on screen as it is. A bare LF also
    // returns to column 0. The 85 'x' bytes fill row 1 and wrap 5 onto row 2, leaving the cursor
    // at (2,5).
    test_env::write_file(dir / "ERROR", "a\tb\xA7\n" + std::string(85, 'x'));
    test_env::Cwd cwd(dir.path);
    EXPECT_EQ(0, pl_command("TYPE Error"));  // DOS names: any case on either side
    EXPECT_EQ('a', ch(0, 0));
    EXPECT_EQ(' ', ch(0, 7));
    EXPECT_EQ('b', ch(0, 8));
    EXPECT_EQ(0xA7, ch(0, 9));
    EXPECT_EQ(std::string(80, 'x'), row_text(1, 0, 80));
    EXPECT_EQ("xxxxx ", row_text(2, 0, 6));
    int row = -1, col = -1;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(2, row);
    EXPECT_EQ(5, col);
}

TEST_F(Command, TypeOfAMissingFileSaysSo) {
    pl_cursor_set(4, 2);
    test_env::Cwd cwd(dir.path);
    // A missing file returns 1, and the message is written at the cursor position and to the
    // console capture.
    EXPECT_EQ(1, pl_command("type error"));
    EXPECT_EQ("Nie znaleziono pliku", row_text(4, 2, 20));
    EXPECT_NE(std::string::npos, pl_headless_console().find("Nie znaleziono pliku"));
}

}  // namespace

namespace {

TEST(Dos, AKeyScriptMayComeThroughANamedPipeWhereAWholeFileReadRefusesOne) {
    // A driver that runs the programs one after another writes each its own
    // part of the events into a pipe; any other whole-file read passes a
    // pipe over.
    TempDir dir;
    const std::string fifo = (dir / "keys").string();
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    std::string refused;
    // A whole-file read refuses a FIFO rather than blocking on it, and sets errno to EINVAL.
    EXPECT_FALSE(pl_read_whole_file(fifo.c_str(), &refused));
    EXPECT_EQ(EINVAL, errno);

    // The writer is a child because opening a FIFO for writing blocks until a reader opens it;
    // _exit keeps the child from running the test framework's teardown.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const char events[] = "wait 0\nEnter\n";
        const bool ok = fd >= 0 && ::write(fd, events, sizeof events - 1) == static_cast<ssize_t>(sizeof events - 1);
        _exit(ok ? 0 : 1);
    }
    // The alarm turns a read that never returns into a failure, and alarm(0) cancels it once the
    // script has arrived.
    alarm(10);
    std::string script;
    EXPECT_TRUE(pl_read_key_script(fifo.c_str(), &script));
    alarm(0);
    int status = 0;
    ASSERT_EQ(writer, waitpid(writer, &status, 0));
    EXPECT_EQ(0, status);
    EXPECT_EQ("wait 0\nEnter\n", script);

    // A plain file is read as any other.
    const std::string plain = (dir / "plain").string();
    test_env::write_file(plain, "Esc\n");
    script.clear();
    EXPECT_TRUE(pl_read_key_script(plain.c_str(), &script));
    EXPECT_EQ("Esc\n", script);
}

}  // namespace
