#include <cmath>
#include <cstdio>
#include <string>

#include "gm_fixture.h"

namespace {

using namespace std::string_literals;

std::string written(const GameTask &task) {
    FILE *f = std::tmpfile();
    EXPECT_EQ(1, gm_write_game(f, task));
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

int read_back(const std::string &text, GameTask &task) {
    FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    const int ok = gm_read_game(f, task);
    std::fclose(f);
    return ok;
}

GameTask game(const Matrix &m) {
    load_game(m);
    return gm_task;
}

TEST(TaskFile, LayoutOfTheCountsAndTheRows) {
    EXPECT_EQ("1 1 \n 7\n\n", written(game({{7}})));
    EXPECT_EQ("1 1 \n 1234.56\n\n", written(game({{1234.56}})));
    EXPECT_EQ("2 3 \n 3 -1 0.5\n -2 4 -12.5\n\n", written(game({{3, -1, 0.5}, {-2, 4, -12.5}})));
}

TEST(TaskFile, PayoffsSurviveASaveAndReload) {
    const Matrix m = {{1234.56, 123456, -0.1}, {1.0 / 3, 999999.99, 1e-7}};
    const GameTask saved = game(m);
    GameTask back{};
    ASSERT_EQ(1, read_back(written(saved), back));
    ASSERT_EQ(2, back.rows);
    ASSERT_EQ(3, back.cols);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(saved.payoff[i][j], back.payoff[i][j]) << i << "," << j;
}

TEST(TaskFile, OlderFilesStillRead) {
    // Five significant digits in fields of 21, CR LF line ends.
    const std::string old = "2 2 \r\n               3.0000              -12.500\r\n"
                            "           1.2346e+05              0.50000\r\n\r\n";
    GameTask back{};
    ASSERT_EQ(1, read_back(old, back));
    EXPECT_EQ(3.0, back.payoff[1][1]);
    EXPECT_EQ(-12.5, back.payoff[1][2]);
    EXPECT_EQ(123460.0, back.payoff[2][1]);
    EXPECT_EQ(0.5, back.payoff[2][2]);
}

TEST(TaskFile, BrokenFilesAreRefusedAndChangeNothing) {
    const std::string broken[] = {
        "",
        "0 2 \n\n",               // no strategy
        "21 1 \n",                // more than twenty
        "2 x \n",                 // text for a count
        "2.5 2 \n 1 2\n 3 4\n",   // a count must be whole
        "2 2 \n 1 2\n 3\n",       // a payoff missing
        "2 2 \n 1 2\n 3 abc\n",   // text for a payoff
        "1 1 \n nan\n",           // no number
        // What a conversion takes besides decimals is no payoff.
        "1 1 \n 0x10\n",
        "1 1 \n 0x1p2\n",
        "1 1 \n inf\n",
        "1 1 \n -infinity\n",
        "1 1 \n 1e\n",
        "1 1 \n 1e+\n",
        "1 1 \n .\n",
        "1 1 \n -\n",
        // More than the 13 places a payoff is typed in, its minus sign
        // included, even without decimals.
        "1 1 \n 10000000000000\n",
        "1 1 \n -1000000000000\n",
        "1 1 \n 9999999999999.5\n",
        "1 1 \n 1.1e39\n",
        "1 1 \n 1.1e62\n",
        // A NUL byte is no character of a task file, wherever it stands:
        // it would otherwise end the word, and "5<NUL>7" be read as 5.
        "2 2\n5\0007 -1\n-2 4\n\n"s,
        "2 2\n3\000abc -1\n-2 4\n\n"s,
        "2 2\n5 \000 -1\n-2 4\n\n"s,
        "2 2\n5 -1\n-2 4\n\n\0"s,
    };
    for (const std::string &text : broken) {
        GameTask task = game({{9, 8}});
        EXPECT_EQ(0, read_back(text, task)) << text;
        EXPECT_EQ(1, task.rows) << text;
        EXPECT_EQ(2, task.cols) << text;
        EXPECT_EQ(8, task.payoff[1][2]) << text;
    }
}

TEST(TaskFile, DecimalsInEveryFormAreRead) {
    GameTask back{};
    ASSERT_EQ(1, read_back("2 3 \n 1e3 .5 5.\n -2.5E-1 +7 0.00000000001\n", back));
    EXPECT_EQ(1000.0, back.payoff[1][1]);
    EXPECT_EQ(0.5, back.payoff[1][2]);
    EXPECT_EQ(5.0, back.payoff[1][3]);
    EXPECT_EQ(-0.25, back.payoff[2][1]);
    EXPECT_EQ(7.0, back.payoff[2][2]);
    EXPECT_EQ(1e-11, back.payoff[2][3]);
}

TEST(TaskFile, PayoffsAsWideAsTheirFieldAreRead) {
    // 13 places, a minus sign among them; a payoff with more decimals than
    // its cell shows is read all the same.
    GameTask back{};
    ASSERT_EQ(1, read_back("2 2 \n 9999999999999 -999999999999\n 9999999999999.4 -0.0000001\n", back));
    EXPECT_EQ(9999999999999.0, back.payoff[1][1]);
    EXPECT_EQ(-999999999999.0, back.payoff[1][2]);
    EXPECT_EQ(9999999999999.4, back.payoff[2][1]);
    EXPECT_EQ(-1e-7, back.payoff[2][2]);
}

TEST(TaskFile, SmallestAndLargestGamesReadBackAsWritten) {
    // 1 x 1 and 20 x 20; the large one with signs, fractions and payoffs
    // from 1e-7 to 1e8, every entry different.
    Matrix large(20, std::vector<double>(20));
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            large[i][j] = ((i + j) % 2 ? -1 : 1) * (i * 20 + j + 1) * std::pow(10.0, j % 14 - 7) / 3;
    for (const Matrix &m : {Matrix{{-0.5}}, large}) {
        const GameTask saved = game(m);
        GameTask back{};
        ASSERT_EQ(1, read_back(written(saved), back)) << m.size();
        ASSERT_EQ(saved.rows, back.rows);
        ASSERT_EQ(saved.cols, back.cols);
        for (int i = 1; i <= saved.rows; ++i)
            for (int j = 1; j <= saved.cols; ++j) EXPECT_EQ(saved.payoff[i][j], back.payoff[i][j]) << i << "," << j;
    }
}

TEST(TaskFile, CountsTheReaderRefusesAreNotWritten) {
    const int16_t counts[][2] = {{3, 0}, {0, 3}, {0, 0}, {21, 1}, {1, 21}, {-1, 2}};
    for (const auto &c : counts) {
        GameTask task = game({{1}});
        task.rows = c[0];
        task.cols = c[1];
        FILE *f = std::tmpfile();
        EXPECT_EQ(0, gm_write_game(f, task)) << c[0] << " x " << c[1];
        EXPECT_EQ(0L, std::ftell(f)) << c[0] << " x " << c[1];
        std::fclose(f);
    }
}

}  // namespace
