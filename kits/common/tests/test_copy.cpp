// The report copy of the three families: line ends and letters on the way,
// and a report that cannot be read whole or a target that cannot be written
// never costs the target what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "cm_copy.h"
#include "cm_options.h"

namespace {

class ReportCopy : public ::testing::Test {
protected:
    std::string dir;
    int16_t screen_letters = g_screen_letters, printer_letters = g_printer_letters;
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "vestral-copy-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        g_screen_letters = screen_letters;
        g_printer_letters = printer_letters;
    }
    std::string path(const char *name) const { return dir + "/" + name; }
    void put(const char *name, const std::string &bytes) { std::ofstream(path(name), std::ios::binary) << bytes; }
    std::string got(const char *name) const {
        std::ifstream f(path(name), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

TEST_F(ReportCopy, LineEndsAndLettersAsEachFamilyWritesThem) {
    // Mazovia "ą" is 0x86: Latin 2 0xA5, plain "a". A vertical line (0xB3)
    // and a corner (0xDA) are a blank and a "-" in plain printer letters.
    const std::string report = std::string("a\x86\r\nb\xB3\xDA\nc\rd\r\n");
    struct Case {
        int text_lines;
        CmCopyLetters letters;
        int16_t set;  // the screen or printer letter set in force
        std::string expected;
    } cases[] = {
        {0, CM_COPY_AS_IS, 0, report},
        {1, CM_COPY_SCREEN, 0, "a\x86\r\nb\xB3\xDA\r\ncd\r\n"},
        {1, CM_COPY_SCREEN, 1, "a\xA5\r\nb\xB3\xDA\r\ncd\r\n"},
        {1, CM_COPY_SCREEN, 2, "aa\r\nb\xB3\xDA\r\ncd\r\n"},
        {0, CM_COPY_PRINTER, 1, "a\xA5\r\nb\xB3\xDA\nc\rd\r\n"},
        {0, CM_COPY_PRINTER, 2, "aa\r\nb -\nc\rd\r\n"},
    };
    put("trace.!!!", report);
    for (const Case &c : cases) {
        g_screen_letters = g_printer_letters = c.set;
        ASSERT_EQ(CM_COPY_DONE, cm_copy_report(path("trace.!!!").c_str(), path("OUT.TXT").c_str(), c.text_lines,
                                               c.letters));
        EXPECT_EQ(c.expected, got("OUT.TXT")) << c.text_lines << " " << c.letters << " " << c.set;
    }
}

TEST_F(ReportCopy, AReportThatCannotBeReadWholeLeavesTheTargetAsItWas) {
    put("OUT.TXT", "older\r\n");
    ASSERT_EQ(0, mkfifo(path("fifo.!!!").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", path("zero.!!!").c_str()));
    ASSERT_EQ(0, mkdir(path("folder.!!!").c_str(), 0755));
    for (const char *source : {"none.!!!", "fifo.!!!", "zero.!!!", "folder.!!!"}) {
        alarm(10);  // a hang fails instead of holding the suite
        EXPECT_EQ(CM_COPY_UNREADABLE, cm_copy_report(path(source).c_str(), path("OUT.TXT").c_str(), 1, CM_COPY_AS_IS))
            << source;
        alarm(0);
        EXPECT_EQ("older\r\n", got("OUT.TXT")) << source;
    }
    // A folder where the copy should go cannot be replaced.
    put("trace.!!!", "report\r\n");
    ASSERT_EQ(0, mkdir(path("DIR.TXT").c_str(), 0755));
    EXPECT_EQ(CM_COPY_UNCREATED, cm_copy_report(path("trace.!!!").c_str(), path("DIR.TXT").c_str(), 0, CM_COPY_AS_IS));
    EXPECT_EQ(CM_COPY_UNCREATED,
              cm_copy_report(path("trace.!!!").c_str(), path("none/X.TXT").c_str(), 0, CM_COPY_AS_IS));
}

}  // namespace
