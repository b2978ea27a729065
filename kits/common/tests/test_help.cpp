// Reading a section of a help file: the header line read whole, LF and
// CR LF line ends, long lines, and files that end too soon; and where a
// program finds its help file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cm_help.h"
#include "temp_stream.h"

namespace {

// A help file over the given bytes, opened as the viewers open it.
using HelpFile = TempStream;

// Lines of a help file joined with the given line end.
std::string joined(const std::vector<std::string> &lines, const std::string &end) {
    std::string s;
    for (const std::string &l : lines) s += l + end;
    return s;
}

struct Read {
    int found = 0;
    HelpSection section{};
    std::vector<std::string> lines;
};

Read read(FILE *f, int number, int keep = 99, int max_lines = 21) {
    static char slots[30][CM_HELP_LINE_SIZE];
    std::memset(slots, '#', sizeof slots);
    Read r;
    r.found = cm_help_read_section(f, number, slots, max_lines, keep, &r.section);
    for (int i = 0; r.found && i < r.section.count && i < max_lines; ++i) r.lines.emplace_back(slots[i]);
    return r;
}

// Sections out of order, one number twice, a header with words after its
// 8th character, blanks in the numbers.
const std::vector<std::string> kFile = {
    "0007 002", "Siodma A",    "Siodma B",  //
    "0003 001", "Trzy pierwsza",            //
    "0012 002 dwie linie", "Reszta", "Druga",
    "0003 001", "Trzy druga",  //
    "   5   1", "Piec",
};

TEST(HelpSectionReader, FindsTheFirstSectionAloneWithLfOrCrLf) {
    struct Case {
        int number;
        int count, width;  // width: the longest line and one line end
        std::vector<std::string> lines;
    } cases[] = {
        {7, 2, 9, {"Siodma A", "Siodma B"}},
        {3, 1, 14, {"Trzy pierwsza"}},
        {12, 2, 7, {"Reszta", "Druga"}},
        {5, 1, 5, {"Piec"}},
    };
    for (const char *end : {"\n", "\r\n"}) {
        const std::string shown = end[0] == '\r' ? "CR LF" : "LF";
        for (const Case &c : cases) {
            HelpFile file(joined(kFile, end));
            const Read r = read(file.f, c.number);
            ASSERT_EQ(1, r.found) << shown << ", section " << c.number;
            EXPECT_EQ(c.number, r.section.number) << shown;
            EXPECT_EQ(c.count, r.section.count) << shown << ", section " << c.number;
            EXPECT_EQ(c.width, r.section.width) << shown << ", section " << c.number;
            EXPECT_EQ(c.lines, r.lines) << shown << ", section " << c.number;
        }
        HelpFile file(joined(kFile, end));
        EXPECT_EQ(0, read(file.f, 99).found) << shown;
    }
}

TEST(HelpSectionReader, ACrLfHeaderWithTrailingBlanksLeavesNoEmptyLine) {
    HelpFile file("0001 002  \r\nPierwsza\r\nDruga\r\n0002 001\r\nDwa\r\n");
    Read r = read(file.f, 1);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ((std::vector<std::string>{"Pierwsza", "Druga"}), r.lines);
    // The stream stands at the next header.
    r = read(file.f, 2);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(std::vector<std::string>{"Dwa"}, r.lines);
}

// A NUL byte shows as a blank and ends neither a header nor a line: the
// section keeps its two lines and the second its last word.
TEST(HelpSectionReader, ANulByteIsABlankNotALineEnd) {
    using namespace std::string_literals;
    HelpFile file("0001\000002\nA\nB\0C\n0002 001\nDwa\n"s);
    Read r = read(file.f, 1);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(2, r.section.count);
    EXPECT_EQ((std::vector<std::string>{"A", "B C"}), r.lines);
    r = read(file.f, 2);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(std::vector<std::string>{"Dwa"}, r.lines);
}

TEST(HelpSectionReader, LongLinesAreCutAndTheLinesStayInStep) {
    const std::string wide(150, 'x');
    HelpFile file("0001 003\n" + wide + "\nabc\nxyz\n0002 001\nDwa\n");
    // Ten characters kept, two lines stored; the third is read and measured.
    Read r = read(file.f, 1, 10, 2);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(3, r.section.count);
    EXPECT_EQ(151, r.section.width);
    EXPECT_EQ((std::vector<std::string>{std::string(10, 'x'), "abc"}), r.lines);
    r = read(file.f, 2);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(std::vector<std::string>{"Dwa"}, r.lines);

    // No more than a slot holds, whatever the caller asks.
    HelpFile again("0001 001\n" + wide + "\n");
    r = read(again.f, 1, 500);
    ASSERT_EQ(1, r.found);
    EXPECT_EQ(std::string(CM_HELP_LINE_SIZE - 1, 'x'), r.lines[0]);
}

TEST(HelpSectionReader, AFileThatEndsTooSoonFindsNothing) {
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"section cut short", "0001 001\nJedna\n0004 003\nA\nB\n"},
        {"skipped section cut short", "0001 005\nA\n0004 001\nB\n"},
        {"header cut", "0001 001\nJedna\n00"},
        {"empty file", ""},
    };
    for (const Case &c : cases) {
        HelpFile file(c.bytes);
        EXPECT_EQ(0, read(file.f, 4).found) << c.name;
    }
}

// Which file a lookup opened: the stream gives that file's bytes (every
// candidate below holds other ones).
bool opened_is(FILE *f, const std::string &path) {
    if (!f) return false;
    std::string got;
    for (int c; (c = std::fgetc(f)) != EOF;) got += static_cast<char>(c);
    std::ifstream in(path, std::ios::binary);
    std::stringstream want;
    want << in.rdbuf();
    return in && got == want.str();
}

// The unit tests run from the build tree, where ctest points
// VESTRAL_HELP_DIR at the source tree's help folder. Without the variable
// and without a copy in the current folder, a program of the build tree
// still finds that folder; a copy in the current folder or a folder named
// by the variable comes first.
TEST(HelpLookup, BuildTreeProgramsFallBackOnTheSourceTreesHelp) {
    const char *from_ctest = std::getenv("VESTRAL_HELP_DIR");
    if (!from_ctest) GTEST_SKIP() << "run through ctest, which names the source tree's help folder";
    const std::string source_help = std::string(from_ctest) + "/tekst.hlp";
    const std::filesystem::path before = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-helpdir-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    const std::string dir = tmpl;
    std::filesystem::create_directory(dir + "/praca");
    std::filesystem::create_directory(dir + "/inna");
    std::ofstream(dir + "/inna/tekst.hlp") << "0001 001\nZ katalogu VESTRAL_HELP_DIR\n";
    std::filesystem::current_path(dir + "/praca");

    unsetenv("VESTRAL_HELP_DIR");
    FILE *f = cm_open_help_file("tekst.hlp");
    EXPECT_TRUE(opened_is(f, source_help)) << "the source tree's help folder";
    if (f) std::fclose(f);
    EXPECT_EQ(nullptr, cm_open_help_file("brak_taki.hlp"));

    setenv("VESTRAL_HELP_DIR", (dir + "/inna").c_str(), 1);
    f = cm_open_help_file("tekst.hlp");
    EXPECT_TRUE(opened_is(f, dir + "/inna/tekst.hlp")) << "the folder the variable names comes first";
    if (f) std::fclose(f);

    std::ofstream("tekst.hlp") << "0001 001\nZ katalogu roboczego\n";
    f = cm_open_help_file("tekst.hlp");
    EXPECT_TRUE(opened_is(f, dir + "/praca/tekst.hlp")) << "the current folder comes first of all";
    if (f) std::fclose(f);

    setenv("VESTRAL_HELP_DIR", from_ctest, 1);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

// Only a regular file of sensible size in the working folder is help: a
// FIFO (which would block F1 for ever), a link to /dev/zero (endless), a
// huge sparse file (seconds of reading) and a folder are passed over as a
// missing file is, and the lookup goes on to the next folder. Every open
// runs under an alarm, so a hang fails the test instead of holding it.
TEST(HelpLookup, OnlyARegularFileOfSensibleSizeIsHelp) {
    const char *from_ctest = std::getenv("VESTRAL_HELP_DIR");
    const std::filesystem::path before = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-helpodd-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    const std::string dir = tmpl;
    std::filesystem::create_directory(dir + "/praca");
    std::filesystem::create_directory(dir + "/inna");
    std::filesystem::current_path(dir + "/praca");

    ASSERT_EQ(0, mkfifo("fifo.hlp", 0600));
    ASSERT_EQ(0, symlink("/dev/zero", "zero.hlp"));
    ASSERT_TRUE(std::filesystem::create_directory("folder.hlp"));
    auto sparse = [](const char *name, off_t size) {
        FILE *f = std::fopen(name, "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(0, ftruncate(fileno(f), size));  // no blocks on disk
        std::fclose(f);
    };
    sparse("huge.hlp", off_t{1} << 30);
    sparse("over.hlp", CM_HELP_FILE_MAX + 1);
    sparse("limit.hlp", CM_HELP_FILE_MAX);

    struct Case {
        const char *name;
        bool opened;
    } cases[] = {
        {"fifo.hlp", false}, {"zero.hlp", false},  {"folder.hlp", false},
        {"huge.hlp", false}, {"over.hlp", false},  {"limit.hlp", true},
    };
    setenv("VESTRAL_HELP_DIR", (dir + "/inna").c_str(), 1);
    for (const Case &c : cases) {
        alarm(10);
        FILE *f = cm_open_help_file(c.name);
        alarm(0);
        EXPECT_EQ(c.opened, f != nullptr) << c.name;
        if (f) std::fclose(f);
        // Named with a folder, the same.
        alarm(10);
        f = cm_open_help_file((dir + "/praca/" + c.name).c_str());
        alarm(0);
        EXPECT_EQ(c.opened, f != nullptr) << c.name << " with its folder";
        if (f) std::fclose(f);
    }

    // Passed over as missing: a good file further on is still found.
    std::ofstream(dir + "/inna/fifo.hlp") << "0001 001\nZ katalogu VESTRAL_HELP_DIR\n";
    alarm(10);
    FILE *f = cm_open_help_file("fifo.hlp");
    alarm(0);
    EXPECT_TRUE(opened_is(f, dir + "/inna/fifo.hlp"));
    if (f) std::fclose(f);

    if (from_ctest) setenv("VESTRAL_HELP_DIR", from_ctest, 1);
    else unsetenv("VESTRAL_HELP_DIR");
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

}  // namespace
