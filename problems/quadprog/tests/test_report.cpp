// The input data as the reports write them: number formats, wrapped rows
// and the column of right-hand sides.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "mazovia.h"
#include "qp_test_task.h"
#include "quadprog.h"
#include "textkit.h"
#include "textshell.h"

namespace {

std::vector<std::string> report_lines(int width, int decimals) {
    g_real_width = static_cast<int16_t>(width);
    g_real_decimals = static_cast<int16_t>(decimals);
    g_short_stream = nullptr;
    const std::string text = report_text(g_main_stream, qp_report_input);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line after the one that starts with `heading`.
std::string after(const std::vector<std::string> &lines, const std::string &heading, int skip = 1) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(heading, 0) == 0 && i + skip < lines.size()) return lines[i + skip];
    return "<" + heading + " not found>";
}

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_qp_committed) {
            ASSERT_EQ(1, prog_init());
        }
        g_solve_mode = TS_MODE_CONVERSATIONAL;
        std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", "PROBA.Z60");
    }
};

TEST_F(Report, ShortRowsOfTwoVariables) {
    QpTask &t = *g_qp_committed;
    t = QpTask{};
    t.variable_count = 2;
    t.constraint_count = 1;
    t.quadratic[0][0] = 1;
    t.quadratic[1][1] = 2.5;
    t.linear[0] = 4;
    t.linear[1] = -6;
    t.constraints[0][0] = 1;
    t.constraints[0][1] = 2;
    t.rhs[0] = 3;
    // Width 8 with one decimal: numbers 9 wide with 2 decimals. A row of
    // two terms (16 characters each from position 5) reaches 37; one pad of
    // 16 fits before 77 - 9 = 68, a second would not.
    const std::vector<std::string> lines = report_lines(8, 1);
    EXPECT_EQ(" 1.  c( 1, 1)=1.00       c( 1, 2)=0.00     ", after(lines, "Wiersz"));
    EXPECT_EQ("        p( 1)=4.00          p( 2)=-6.00    ", after(lines, "Wektor funkcji liniowej p"));
    EXPECT_EQ(" 1.       1.00*x( 1)      2.00*x( 2)" + std::string(16, ' ') + " <=      3.00",
              after(lines, "Ograniczenia", 2));
    EXPECT_EQ("Liczba ograniczeń: 1 "_mz, after(lines, "       Ax  <=  b", 2));
    EXPECT_EQ("                             ZESTAWIENIE PEŁNE"_mz, lines[10]);
    // The date (10 characters), then the name right-aligned in 67.
    EXPECT_EQ(77u, lines[0].size());
    EXPECT_EQ("PROBA.Z60", lines[0].substr(lines[0].size() - 9));
}

TEST_F(Report, LongRowsWrap) {
    QpTask &t = *g_qp_committed;
    t = QpTask{};
    t.variable_count = 5;
    t.constraint_count = 1;
    for (int j = 0; j < 5; ++j) {
        t.quadratic[0][j] = j + 1;
        t.constraints[0][j] = -(j + 1);
    }
    t.rhs[0] = 100;
    // Width 7 without decimals: numbers 10 wide with 2 decimals. Terms of
    // C take 21 characters from position 4: three fit (4 + 63 = 67, a
    // fourth would reach 88 > 80). Constraint terms take 17 from 5: after
    // three (56) a fourth would pass 77 - 10 = 67.
    const std::vector<std::string> lines = report_lines(7, 0);
    EXPECT_EQ(" 1.  c( 1, 1)=1.00        c( 1, 2)=2.00        c( 1, 3)=3.00      ", after(lines, "Wiersz"));
    EXPECT_EQ("     c( 1, 4)=4.00        c( 1, 5)=5.00      ", after(lines, "Wiersz", 2));
    const std::string first = " 1.       -1.00*x( 1)      -2.00*x( 2)      -3.00*x( 3)";
    const std::string second = "          -4.00*x( 4)      -5.00*x( 5)";
    // The second line: 5 + 34 = 39, one pad of 17 (to 56), then b.
    EXPECT_EQ(first, after(lines, "Ograniczenia", 2));
    EXPECT_EQ(second + std::string(17, ' ') + " <=     100.00", after(lines, "Ograniczenia", 3));
}

}  // namespace
