// The ".Z20" task file, and the copies between the working and the
// committed task.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bb_fixture.h"

namespace {

using namespace std::string_literals;

class TaskFile : public IntprogTest {
protected:
    void SetUp() override {
        IntprogTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "bb_file_XXXXXX").string();
        const int fd = mkstemp(tmpl.data());
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = tmpl;
    }
    void TearDown() override {
        std::remove(path_.c_str());
        IntprogTest::TearDown();
    }
    // The committed task as prog_write_task writes it.
    std::string written() {
        g_task_stream = std::fopen(path_.c_str(), "wb");
        EXPECT_EQ(1, prog_write_task());
        EXPECT_EQ(nullptr, g_task_stream);
        FILE *f = std::fopen(path_.c_str(), "rb");
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    }
    // prog_read_task over the bytes, then the commit when it succeeded.
    int read(const std::string &bytes) {
        FILE *f = std::fopen(path_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        g_task_stream = std::fopen(path_.c_str(), "rb");
        const int ok = prog_read_task();
        EXPECT_EQ(nullptr, g_task_stream);
        if (ok) prog_commit_task();
        return ok;
    }
    static std::string field(const char *digits) { return std::string(21 - std::strlen(digits), ' ') + digits; }

    std::string path_;
};

const std::string LE = "\xF3", GE = "\xF2";

TEST_F(TaskFile, WrittenLayout) {
    // max 5 x1 + 4 x2, 3 x1 + 2 x2 <= 6, 0 <= x <= 10, both integral.
    enter_task(true, {5, 4}, {{{3, 2}, '<', 6}}, {0, 0}, {10, 10});
    const std::string expected = "2 1 - C C\n" + field("5.00000") + field("4.00000") + "\n" + field("3.00000") +
                                 field("2.00000") + " " + LE + field("6.00000") + "\n\n" + field("0.00000") +
                                 field("0.00000") + "\n" + field("10.00000") + field("10.00000") + "\n";
    EXPECT_EQ(expected, written());

    // A minimisation with a continuous variable, an equality and a negative
    // coefficient.
    enter_task(false, {-12.5, 1}, {{{1, -1}, '=', 2}}, {1, 0}, {3, 4}, {'N', 'T'});
    const std::string second = "2 1 + R C\n" + field("-12.50000") + field("1.00000") + "\n" + field("1.00000") +
                               field("-1.00000") + " =" + field("2.00000") + "\n\n" + field("1.00000") +
                               field("0.00000") + "\n" + field("3.00000") + field("4.00000") + "\n";
    EXPECT_EQ(second, written());
}

TEST_F(TaskFile, ReadBackAndCommitted) {
    enter_task(true, {5, 4}, {{{3, 2}, '<', 6}}, {0, 0}, {10, 10});
    ASSERT_EQ(1, read(written()));
    EXPECT_EQ(2, bb_task.n);
    EXPECT_EQ(1, bb_task.m);
    EXPECT_EQ(1.0, bb_task.c[0]);
    EXPECT_EQ(-5.0, bb_task.c[1]);
    EXPECT_EQ(-4.0, bb_task.c[2]);
    EXPECT_EQ(6.0, bb_task.a[1][0]);
    EXPECT_EQ(static_cast<char>(BB_LESS_EQUAL), bb_task.rel[1][0]);
    EXPECT_EQ(1, bb_task.integer[1]);
    // The entry screens show the objective as typed.
    bb_sync_task(1);
    EXPECT_EQ(5.0, bb_work.c[1]);
    EXPECT_EQ(4.0, bb_work.c[2]);
}

TEST_F(TaskFile, TheWidestNumbersReadBack) {
    // The widest numbers the entry fields hold: 13 places for a coefficient
    // and a right-hand side, 12 for a bound.
    enter_task(false, {9999999999999, -123456789012.5}, {{{-999999999999, 0.00001}, '>', 9999999999999}}, {0, 0},
               {999999999999, 99999999999.9});
    const std::string text = written();
    ASSERT_EQ(1, read(text));
    EXPECT_EQ(9999999999999, bb_task.c[1]);
    EXPECT_EQ(-123456789012.5, bb_task.c[2]);
    EXPECT_EQ(-999999999999, bb_task.a[1][1]);
    EXPECT_EQ(0.00001, bb_task.a[1][2]);
    EXPECT_EQ(9999999999999, bb_task.a[1][0]);
    EXPECT_EQ(999999999999, bb_task.upper[1]);
    EXPECT_EQ(99999999999.9, bb_task.upper[2]);
    EXPECT_EQ(text, written());

    // 1e15 needs all 21 places of its field and more: a blank still
    // separates it from the number before it, and the reader refuses it.
    enter_task(false, {1, 1e15}, {{{1, 1}, '<', 5}}, {0, 0}, {10, 10});
    const std::string wide = written();
    EXPECT_NE(std::string::npos, wide.find(field("1.00000") + " 1000000000000000.00000\n")) << wide;
    EXPECT_EQ(0, read(wide));
}

TEST_F(TaskFile, ReaderCases) {
    const std::string body = " 5 4\n 3 2 " + LE + " 6\n\n 0 0\n 10 10\n";
    struct Case {
        const char *what;
        std::string bytes;
        int ok;
        int integral1, integral2;
    } cases[] = {
        {"flags T and N", "2 1 - T N" + body, 1, 1, 1},
        {"flag R", "2 1 - C R" + body, 1, 1, 0},
        {"any mixture of blanks and line ends", "2\n1\n-\nC\nC 5\r\n4 3\n2\n" + LE + "6 0\n0 10 10", 1, 1, 1},
        {"relation written as <=", "2 1 - C C\n 5 4\n 3 2 <= 6\n\n 0 0\n 10 10\n", 0, 0, 0},
        {"count 0", "0 1 - C C" + body, 0, 0, 0},
        {"count 21", "21 1 - C C" + body, 0, 0, 0},
        {"sense neither + nor -", "2 1 * C C" + body, 0, 0, 0},
        {"file ends early", "2 1 - C C\n 5 4\n 3 2 " + LE + " 6\n\n 0 0\n 10", 0, 0, 0},
        {"text for a number", "2 1 - C C\n 5 x\n", 0, 0, 0},
        // A NUL byte is no character of a task file, not even for a flag.
        {"a NUL for a flag", "2 1 - C \0"s + body, 0, 0, 0},
        {"a NUL inside a number", "2 1 - C C\n 5\0004\n 3 2 "s + LE + " 6\n\n 0 0\n 10 10\n", 0, 0, 0},
        // The entry screen takes no negative bound, nor does the reader:
        // the relaxation keeps every variable at 0 or above.
        {"a negative lower bound", "2 1 - C C\n 5 4\n 3 2 " + LE + " 6\n\n 0 -5\n 10 10\n", 0, 0, 0},
        {"a negative upper bound", "2 1 - C C\n 5 4\n 3 2 " + LE + " 6\n\n 0 0\n -1 10\n", 0, 0, 0},
        {"a zero written with a minus", "2 1 - C C\n 5 4\n 3 2 " + LE + " 6\n\n -0 0\n 10 10\n", 1, 1, 1},
    };
    for (const Case &c : cases) {
        bb_task = BbTask{};
        EXPECT_EQ(c.ok, read(c.bytes)) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(c.integral1, bb_task.integer[1]) << c.what;
        EXPECT_EQ(c.integral2, bb_task.integer[2]) << c.what;
        EXPECT_EQ(6.0, bb_task.a[1][0]) << c.what;
        EXPECT_EQ(10.0, bb_task.upper[2]) << c.what;
    }
}

TEST_F(TaskFile, NothingButBlanksFollowsTheLastNumber) {
    // max x1, x1 <= 5, 0 <= x1 <= u: the upper bound is the file's last
    // number, and what follows it is no part of the task.
    const std::string head = "1 1 - C\n1\n1 " + LE + " 5\n\n0\n";
    struct Case {
        std::string ending;
        int ok;
    } cases[] = {
        {"10", 1},
        {"10\n", 1},
        {"10\r\n", 1},
        {"10 \t\n\n  \r\n\n", 1},
        // A number glued to text, and a word after the task.
        {"0x10\n", 0},
        {"10x\n", 0},
        {"7,9\n", 0},
        {"3abc\n", 0},
        {"10\n\nkoniec\n", 0},
    };
    for (const Case &c : cases) {
        bb_task = BbTask{};
        EXPECT_EQ(c.ok, read(head + c.ending)) << c.ending;
        EXPECT_EQ(c.ok ? 10.0 : 0.0, bb_task.upper[1]) << c.ending;
    }
}

TEST_F(TaskFile, ANumberTheEntryFieldCannotHoldIsRefused) {
    // A coefficient or right-hand side is typed in 13 places, a bound in 12
    // (the bounds are not negative); a minus sign takes one of them. A
    // number fits when its text rounded to a whole number does: the field
    // shows it with fewer decimals, or none.
    struct Case {
        const char *c, *a, *b, *lower, *upper;
        int ok;
    } cases[] = {
        {"9999999999999", "1", "5", "0", "10", 1},
        {"10000000000000", "1", "5", "0", "10", 0},
        {"-999999999999", "1", "5", "0", "10", 1},
        {"-1000000000000", "1", "5", "0", "10", 0},
        {"9999999999999.4", "1", "5", "0", "10", 1},
        {"9999999999999.5", "1", "5", "0", "10", 0},
        {"-999999999999.5", "1", "5", "0", "10", 0},
        {"-0.4", "1", "5", "0", "10", 1},
        {"0.000001", "1", "5", "0", "10", 1},
        {"1e12", "1", "5", "0", "10", 1},
        {"1e13", "1", "5", "0", "10", 0},
        {"1e70", "1", "5", "0", "10", 0},
        {"1", "-1000000000000", "5", "0", "10", 0},
        {"1", "-999999999999", "5", "0", "10", 1},
        {"1", "1", "9999999999999", "0", "10", 1},
        {"1", "1", "10000000000000", "0", "10", 0},
        {"1", "1", "5", "0", "999999999999", 1},
        {"1", "1", "5", "0", "999999999999.4", 1},
        {"1", "1", "5", "0", "99999999999.9", 1},
        {"1", "1", "5", "0", "1000000000000", 0},
        {"1", "1", "5", "0", "999999999999.5", 0},
        {"1", "1", "5", "1000000000000", "1000000000000", 0},
    };
    for (const Case &c : cases) {
        const std::string text = std::string("1 1 - R\n") + c.c + "\n" + c.a + " " + LE + " " + c.b + "\n\n" +
                                 c.lower + "\n" + c.upper + "\n";
        bb_task = BbTask{};
        EXPECT_EQ(c.ok, read(text)) << text;
        EXPECT_EQ(c.ok ? 1 : 0, bb_task.n) << text;
    }
}

TEST_F(TaskFile, RowWithNegativeRightHandSide) {
    // Read from a file, -x1 >= -3 stays as it is, and is written back so.
    ASSERT_EQ(1, read("1 1 + C\n 1\n -1 " + GE + " -3\n\n 0\n 10\n"));
    EXPECT_EQ(-3.0, bb_task.a[1][0]);
    EXPECT_EQ(-1.0, bb_task.a[1][1]);
    EXPECT_EQ(static_cast<char>(BB_GREATER_EQUAL), bb_task.rel[1][0]);
    EXPECT_NE(std::string::npos, written().find(field("-1.00000") + " " + GE + field("-3.00000")));
    // Entered on screen, the same row is committed as x1 <= 3; an equality
    // stays one.
    enter_task(false, {1, 1}, {{{-1, -1}, '>', -4}, {{-1, 0}, '<', -1}, {{1, -2}, '=', -3}}, {0, 0}, {10, 10});
    EXPECT_EQ(4.0, bb_task.a[1][0]);
    EXPECT_EQ(1.0, bb_task.a[1][1]);
    EXPECT_EQ(static_cast<char>(BB_LESS_EQUAL), bb_task.rel[1][0]);
    EXPECT_EQ(static_cast<char>(BB_GREATER_EQUAL), bb_task.rel[2][0]);
    EXPECT_EQ(-1.0, bb_task.a[3][1]);
    EXPECT_EQ(2.0, bb_task.a[3][2]);
    EXPECT_EQ(static_cast<char>(BB_EQUAL), bb_task.rel[3][0]);
}

TEST_F(TaskFile, DefaultsOfANewTaskAndOfEditing) {
    bb_work.n = 2;
    bb_work.m = 1;
    bb_work.c[0] = 1.0;
    bb_default_task();
    bb_sync_task(1);
    EXPECT_EQ(99999999999.9, bb_work.upper[1]);
    EXPECT_EQ(0.0, bb_work.lower[2]);
    EXPECT_EQ('T', bb_work.flag[2][0]);
    EXPECT_EQ(static_cast<char>(BB_LESS_EQUAL), bb_work.rel[1][0]);
    // Growing the task while editing: the new variable shows the working
    // defaults.
    bb_clear_work_task();
    bb_sync_task(1);
    EXPECT_EQ(1e10, bb_work.upper[3]);
    EXPECT_EQ('T', bb_work.flag[3][0]);
    EXPECT_EQ(1.0, bb_work.c[0]);
}

TEST_F(TaskFile, SmallestAndLargestTasksReadBackAsWritten) {
    // One variable and one constraint; twenty of each with all three
    // relations, negative right-hand sides, both flags and the new task's
    // upper bound. Each number has at most five decimals, as the file.
    std::vector<Row> rows;
    for (int i = 0; i < 20; ++i) {
        Row r{{}, "<>="[i % 3], (i % 2 ? -1 : 1) * (i + 0.25)};
        for (int j = 0; j < 20; ++j) r.a.push_back((i + j) % 4 == 0 ? 0.0 : (i * 20 + j - 150) / 8.0);
        rows.push_back(r);
    }
    std::vector<double> c20, lower20, upper20;
    std::vector<char> flags20;
    for (int j = 0; j < 20; ++j) {
        c20.push_back((j - 10) * 1234.5 + j / 32.0);
        lower20.push_back(j);
        upper20.push_back(j % 2 ? 99999999999.9 : 100 + j);
        flags20.push_back(j % 3 ? 'T' : 'N');
    }
    struct Case {
        const char *what;
        bool maximise;
        std::vector<double> c;
        std::vector<Row> rows;
        std::vector<double> lower, upper;
        std::vector<char> flags;
    } cases[] = {
        {"1 x 1, minimised", false, {-2.5}, {{{0.00001}, '=', -7}}, {0}, {0}, {'N'}},
        {"1 x 1, maximised", true, {0}, {{{-1}, '>', 0}}, {3}, {3}, {'T'}},
        {"20 x 20, maximised", true, c20, rows, lower20, upper20, flags20},
        {"20 x 20, minimised", false, c20, rows, lower20, upper20, flags20},
    };
    for (const Case &k : cases) {
        read_task(k.maximise, k.c, k.rows, k.lower, k.upper, k.flags);
        const BbTask saved = bb_task;
        const std::string text = written();
        bb_task = BbTask{};
        ASSERT_EQ(1, read(text)) << k.what;
        const BbTask &t = bb_task;
        ASSERT_EQ(saved.n, t.n) << k.what;
        ASSERT_EQ(saved.m, t.m) << k.what;
        EXPECT_EQ(saved.c[0], t.c[0]) << k.what;
        for (int j = 1; j <= t.n; ++j) {
            EXPECT_EQ(saved.c[j], t.c[j]) << k.what << " c" << j;
            EXPECT_EQ(saved.lower[j], t.lower[j]) << k.what << " l" << j;
            EXPECT_EQ(saved.upper[j], t.upper[j]) << k.what << " u" << j;
            EXPECT_EQ(saved.integer[j], t.integer[j]) << k.what << " flag " << j;
        }
        for (int i = 1; i <= t.m; ++i) {
            EXPECT_EQ(saved.rel[i][0], t.rel[i][0]) << k.what << " row " << i;
            for (int j = 0; j <= t.n; ++j) EXPECT_EQ(saved.a[i][j], t.a[i][j]) << k.what << " a" << i << "," << j;
        }
        EXPECT_EQ(text, written()) << k.what;
    }
}

TEST_F(TaskFile, CountsTheReaderRefusesAreNotWritten) {
    const int16_t counts[][2] = {{2, 0}, {0, 1}, {21, 1}, {1, 21}};
    for (const auto &k : counts) {
        enter_task(true, {5, 4}, {{{3, 2}, '<', 6}}, {0, 0}, {10, 10});
        bb_task.n = k[0];
        bb_task.m = k[1];
        g_task_stream = std::fopen(path_.c_str(), "wb");
        EXPECT_EQ(0, prog_write_task()) << k[0] << " " << k[1];
        EXPECT_EQ(nullptr, g_task_stream);
        FILE *f = std::fopen(path_.c_str(), "rb");
        EXPECT_EQ(EOF, std::fgetc(f)) << k[0] << " " << k[1];
        std::fclose(f);
    }
}

}  // namespace
