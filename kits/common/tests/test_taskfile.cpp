// The text of a task file as its reader gets it: every byte as it stands,
// and nothing at all from a file that holds a NUL byte, cannot be read to
// its end or is longer than the largest task of its kind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "cm_taskfile.h"
#include "temp_stream.h"
#include "textfile.h"

namespace {

using namespace std::string_literals;

// What a reader reads from the text; "(refused)" when there is no stream.
std::string handed_over(FILE *in, unsigned long long max) {
    const CmTaskText text(in, max);
    if (!text.stream()) return "(refused)";
    std::string got;
    for (int c; (c = std::fgetc(text.stream())) != EOF;) got += static_cast<char>(c);
    return got;
}

TEST(TaskText, HandsOverEveryByteOrRefusesAFileWithANul) {
    const std::string long_task(9000, '7');  // NULs beyond the first few kilobytes are found too
    struct Case {
        const char *what;
        std::string bytes;
        unsigned long long max;
        std::string expected;
    } cases[] = {
        {"a task", "2 2\r\n5 7\r\n-1 4\r\n", 100, "2 2\r\n5 7\r\n-1 4\r\n"},
        {"an empty file", "", 100, ""},
        {"exactly as long as the largest task", "1 2 3", 5, "1 2 3"},
        {"a byte longer", "1 2 3 ", 5, "(refused)"},
        {"a NUL inside a number", "2 2\n5\0007 -1\n"s, 100, "(refused)"},
        {"a NUL first", "\0002 2\n"s, 100, "(refused)"},
        {"a NUL between words", "2 \000 2\n"s, 100, "(refused)"},
        {"a NUL after the last line", "2 2\n5 7\n\0"s, 100, "(refused)"},
        {"a NUL far on", long_task + "\0 1"s, 10000, "(refused)"},
        {"the same without it", long_task + " 1", 10000, long_task + " 1"},
        {"Mazovia letters and a Ctrl+Z", "A \x86\xA4 B\r\n\x1A", 100, "A \x86\xA4 B\r\n\x1A"},
    };
    for (const Case &c : cases) {
        TempStream in(c.bytes);
        EXPECT_EQ(c.expected, handed_over(in.f, c.max)) << c.what;
    }
}

TEST(TaskText, TakesTheRestOfTheStreamFromWhereItStands) {
    TempStream in("skip 5 7\n");
    ASSERT_EQ('s', std::fgetc(in.f));
    ASSERT_EQ('k', std::fgetc(in.f));
    EXPECT_EQ("ip 5 7\n", handed_over(in.f, 100));
}

TEST(TaskText, ANullOrFailingStreamIsRefused) {
    EXPECT_EQ("(refused)", handed_over(nullptr, 100));

    // A stream whose reading fails after a few bytes, as a disk might.
    cookie_io_functions_t io{};
    io.read = [](void *c, char *buf, size_t size) -> ssize_t {
        int *calls = static_cast<int *>(c);
        if ((*calls)++ > 0 || size < 4) {
            errno = EIO;
            return -1;
        }
        std::memcpy(buf, "2 2 ", 4);
        return 4;
    };
    int calls = 0;
    FILE *in = fopencookie(&calls, "r", io);
    ASSERT_NE(nullptr, in);
    EXPECT_EQ("(refused)", handed_over(in, 100));
    std::fclose(in);
}

// The programs read their task files through the platform's text-mode
// stream, which also stops at the size given when it was opened: a task
// of nearly that size is handed over whole, its CR LF read as LF.
TEST(TaskText, ReadsThePlatformsTextStreamToItsLimit) {
    std::string folder = (std::filesystem::temp_directory_path() / "vestral-tasktext-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(folder.data()));
    const std::string path = folder + "/TASK.Z71";
    std::string lines;
    while (lines.size() < 3000) lines += "12 34\r\n";
    std::string expected;
    for (char c : lines)
        if (c != '\r') expected += c;

    for (const std::string &bytes : {lines, lines + "\0"s}) {
        std::ofstream(path, std::ios::binary) << bytes;
        FILE *in = pl_fopen_read(path.c_str(), 1, bytes.size());
        ASSERT_NE(nullptr, in);
        EXPECT_EQ(bytes == lines ? expected : "(refused)", handed_over(in, bytes.size())) << bytes.size();
        std::fclose(in);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
