#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"
#include "textfile.h"

namespace {

class TextFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char t[] = "/tmp/vestral-textfile-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(t));
        dir = t;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string raw(const std::string &name) {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    void put(const std::string &name, const std::string &bytes) {
        std::ofstream f(dir + "/" + name, std::ios::binary);
        f << bytes;
    }
};

TEST_F(TextFile, LinesAreWrittenWithCrLfAndReadBackWithout) {
    std::string path = dir + "/a.txt";
    FILE *f = pl_fopen_text(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "1 2\n3.5\n\f");
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("1 2\r\n3.5\r\n\f", raw("a.txt"));

    f = pl_fopen_text(path.c_str(), "r");
    ASSERT_NE(nullptr, f);
    char line[32];
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("1 2\n", line);
    double a = 0;
    ASSERT_EQ(1, std::fscanf(f, "%lf", &a));
    EXPECT_EQ(3.5, a);
    std::fclose(f);
}

TEST_F(TextFile, ReadersAcceptBothLineEnds) {
    put("lf.txt", "ab\ncd\n");
    put("crlf.txt", "ab\r\ncd\r\n");
    for (const char *name : {"lf.txt", "crlf.txt"}) {
        FILE *f = pl_fopen_text((dir + "/" + name).c_str(), "r");
        ASSERT_NE(nullptr, f);
        std::string all;
        int c;
        while ((c = std::fgetc(f)) != EOF) all += static_cast<char>(c);
        std::fclose(f);
        EXPECT_EQ("ab\ncd\n", all) << name;
    }
}

TEST_F(TextFile, ReplacementIsAllOrNothing) {
    std::string path = dir + "/TASK.Z71";
    put("TASK.Z71", "old\r\n");
    FILE *f = pl_fopen_replace(path.c_str(), 1);
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "new\n");
    EXPECT_EQ("old\r\n", raw("TASK.Z71"));  // nothing visible before the close
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("new\r\n", raw("TASK.Z71"));

    // A write that fails leaves the old file and no temporary behind.
    f = pl_fopen_replace(path.c_str(), 1);
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "partial\n");
    ASSERT_EQ(0, std::fflush(f));
    // Simulate a full disk: the target's directory entry turns into a
    // directory, so the rename cannot replace it.
    ASSERT_EQ(0, unlink(path.c_str()));
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    EXPECT_EQ(EOF, std::fclose(f));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(1, entries);  // no temporary file left behind
}

TEST_F(TextFile, BinaryReplacementKeepsBytes) {
    std::string path = dir + "/G.Z50";
    FILE *f = pl_fopen_replace(path.c_str(), 0);
    ASSERT_NE(nullptr, f);
    std::fwrite("a\nb\r", 1, 4, f);
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ(std::string("a\nb\r"), raw("G.Z50"));
}

TEST_F(TextFile, ReplacementInAMissingDirectoryFailsAtOnce) {
    EXPECT_EQ(nullptr, pl_fopen_replace((dir + "/none/X.TXT").c_str(), 1));
    EXPECT_EQ(nullptr, pl_fopen_text((dir + "/none/X.TXT").c_str(), "w"));
}

TEST_F(TextFile, OnlyAPlainFileIsOpened) {
    // A FIFO, a device or a folder under the name of a report, the log or
    // a task is refused at once, for reading and for writing; an alarm
    // turns a hang into a failure.
    ASSERT_EQ(0, mkfifo((dir + "/trace.!!!").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", (dir + "/error").c_str()));
    ASSERT_EQ(0, mkdir((dir + "/TASK.Z71").c_str(), 0755));
    alarm(10);
    for (const char *name : {"trace.!!!", "error", "TASK.Z71"})
        for (const char *mode : {"r", "w", "a"}) {
            errno = 0;
            EXPECT_EQ(nullptr, pl_fopen_text((dir + "/" + name).c_str(), mode)) << name << " " << mode;
            EXPECT_NE(0, errno) << name << " " << mode;
        }
    alarm(0);
    // A plain file reads as before.
    put("PLAIN.TXT", "a\r\n");
    FILE *f = pl_fopen_text((dir + "/PLAIN.TXT").c_str(), "r");
    ASSERT_NE(nullptr, f);
    char line[8] = {};
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("a\n", line);
    std::fclose(f);
}

TEST_F(TextFile, AFolderUnderTheNameIsNoFileToReplace) {
    // A folder can never be replaced by a file: the replacement fails at
    // once, leaves no temporary behind, and the folder counts as no file.
    const std::string folder = dir + "/OUT.TXT";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    put("TASK.Z71", "old\r\n");
    EXPECT_EQ(nullptr, pl_fopen_replace(folder.c_str(), 1));
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(2, entries);
    char found[4096];
    EXPECT_EQ(0, pl_find_file(folder.c_str(), found, sizeof found));
    EXPECT_EQ(1, pl_find_file((dir + "/TASK.Z71").c_str(), found, sizeof found));
    EXPECT_EQ(0, pl_find_file((dir + "/NONE.Z71").c_str(), found, sizeof found));
}

// Sets the umask until the end of the scope.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

TEST_F(TextFile, ANewFileFollowsTheUmaskAReplacedOneKeepsItsMode) {
    auto mode_of = [&](const std::string &name) {
        struct stat st;
        EXPECT_EQ(0, stat((dir + "/" + name).c_str(), &st)) << name;
        return st.st_mode & 07777;
    };
    auto replace = [&](const std::string &name) {
        FILE *f = pl_fopen_replace((dir + "/" + name).c_str(), 1);
        ASSERT_NE(nullptr, f) << name;
        std::fputs("report\n", f);
        ASSERT_EQ(0, std::fclose(f)) << name;
    };
    struct Case {
        mode_t umask;
        mode_t existing;  // 0: no file before
        mode_t expected;
    } cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {027, 0, 0640},
        {022, 0600, 0600}, {022, 0640, 0640}, {077, 0664, 0664}, {000, 0400, 0400},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string name = "R" + std::to_string(n++) + ".TXT";
        Umask mask(c.umask);
        if (c.existing) {
            put(name, "old\r\n");
            ASSERT_EQ(0, chmod((dir + "/" + name).c_str(), c.existing));
        }
        replace(name);
        EXPECT_EQ(c.expected, mode_of(name)) << name << " umask " << std::oct << c.umask << " before " << c.existing;
    }
    // A trace file written in place follows the umask as well.
    Umask mask(077);
    FILE *f = pl_fopen_text((dir + "/trace.!!!").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
    EXPECT_EQ(0600u, mode_of("trace.!!!"));
}

TEST_F(TextFile, TheFileASaveReplacesIsFoundInAnyCase) {
    char found[4096];
    auto find = [&](const std::string &name) -> std::string {
        const std::string path = dir + "/" + name;
        if (!pl_find_file(path.c_str(), found, sizeof found)) {
            EXPECT_EQ(path, found);  // the name itself when there is none
            return "";
        }
        return std::string(found).substr(dir.size() + 1);
    };
    put("budowa.z71", "1\r\n");
    put("Gra.Z50", "2\r\n");
    put("SIEC.Z80", "3\r\n");
    put("siec.z80", "4\r\n");
    put("NOREAD.Z71", "5\r\n");
    ASSERT_EQ(0, chmod((dir + "/NOREAD.Z71").c_str(), 0));
    ASSERT_EQ(0, mkdir((dir + "/folder.txt").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((dir + "/pipe.txt").c_str(), 0600));
    struct Case {
        const char *asked, *on_disk;
    } cases[] = {
        {"BUDOWA.Z71", "budowa.z71"}, {"budowa.z71", "budowa.z71"}, {"GRA.Z50", "Gra.Z50"},
        {"SIEC.Z80", "SIEC.Z80"},     {"siec.z80", "siec.z80"},      {"Siec.z80", "SIEC.Z80"},
        {"NOREAD.Z71", "NOREAD.Z71"}, {"noread.z71", "NOREAD.Z71"},  {"FOLDER.TXT", ""},
        {"PIPE.TXT", ""},             {"BUDOWA.Z7", ""},             {"NONE.Z71", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(c.on_disk, find(c.asked)) << c.asked;

    // Without a folder in the name the current one is searched.
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(dir.c_str()));
    EXPECT_EQ(1, pl_find_file("BUDOWA.Z71", found, sizeof found));
    EXPECT_STREQ("budowa.z71", found);
    ASSERT_EQ(0, chdir(cwd));
}

}  // namespace
