// The checks of the quadratic-form matrix, the ".Z60" file and the print
// width of the task's numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "quadprog.h"
#include "textkit.h"
#include "textshell.h"

namespace {

using namespace std::string_literals;

QpTask with_matrix(const std::vector<std::vector<double>> &c) {
    QpTask t{};
    t.variable_count = static_cast<int16_t>(c.size());
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = 0; j < c.size(); ++j) t.quadratic[i][j] = c[i][j];
    return t;
}

TEST(QpMatrix, SymmetryAndSemidefiniteness) {
    struct Case {
        const char *what;
        std::vector<std::vector<double>> c;
        QpMatrixVerdict verdict;
    } cases[] = {
        {"pairs within 5e-11 are equal", {{2, 1}, {1 + 1e-11, 2}}, QP_MATRIX_OK},
        {"1e-10 apart is asymmetric", {{2, 1}, {1 + 1e-10, 2}}, QP_MATRIX_ASYMMETRIC},
        {"asymmetry is found before definiteness", {{-1, 2}, {0, -1}}, QP_MATRIX_ASYMMETRIC},
        // Symmetric enough, but x = (1, -1) gives -1e-11: the minor -1e-11
        // is far beyond the rounding of its terms of size 1.
        {"a pair 1e-11 apart beside an all-ones block", {{1, 1}, {1 + 1e-11, 1}}, QP_MATRIX_INDEFINITE},
        // A negative number is negative however small: x = (0, 1) gives
        // -1e-11.
        {"a tiny negative diagonal", {{0, 0}, {0, -1e-11}}, QP_MATRIX_INDEFINITE},
        // C = 1e8 (x1)² - 0.001 (x2)²: x = (0, 1) gives -0.001, which is
        // not small beside the 1e8 that does not meet it.
        {"a small negative beside a large positive diagonal", {{1e8, 0}, {0, -0.001}}, QP_MATRIX_INDEFINITE},
        {"the same at the small end", {{1e-5, 0}, {0, -1e-11}}, QP_MATRIX_INDEFINITE},
        {"second leading minor -3", {{1, 2}, {2, 1}}, QP_MATRIX_INDEFINITE},
        {"a zero leading block", {{0, 0}, {0, 5}}, QP_MATRIX_OK},
        // Leading minors 0 and 0 pass, yet x = (0, 1) gives -1.
        {"a negative diagonal behind a zero one", {{0, 0}, {0, -1}}, QP_MATRIX_INDEFINITE},
        // Minors 0 and -1: x = (1, -1) gives -2.
        {"a zero diagonal beside a non-zero entry", {{0, 1}, {1, 0}}, QP_MATRIX_INDEFINITE},
        // Leading minors 1, 0, 0, but x = (0, 0, 1) gives -2.
        {"three by three, minors all >= 0", {{1, 0, 0}, {0, 0, 0}, {0, 0, -2}}, QP_MATRIX_INDEFINITE},
        {"positive definite", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, QP_MATRIX_OK},
        {"singular, all ones", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, QP_MATRIX_OK},
        {"singular with large numbers", {{1e6, 1e6}, {1e6, 1e6}}, QP_MATRIX_OK},
        // Schur complement 0.999 - 1 = -0.001: x = (-0.5, 1) gives -0.001.
        {"barely indefinite", {{4, 2}, {2, 0.999}}, QP_MATRIX_INDEFINITE},
        // Schur complement 0.99999999999999 - 1 = -1e-14, within the
        // rounding of a double's elimination: x = (1, -1) gives -1e-14.
        {"indefinite by 1e-14", {{1, 1}, {1, 0.99999999999999}}, QP_MATRIX_INDEFINITE},
        // As it can be typed: a > 0 and ad - b² = -1e-22.
        {"indefinite by 1e-22", {{1.00000000001, 1}, {1, 0.99999999999}}, QP_MATRIX_INDEFINITE},
        {"singular by typed decimals", {{0.1, 0.3}, {0.3, 0.9}}, QP_MATRIX_OK},
        // 0.3 and 0.30000000001 pair as symmetric; the symmetric part has
        // c12 = 0.300000000005, so x = (3, -1) gives -3e-11.
        {"an asymmetric pair makes it indefinite", {{0.1, 0.3}, {0.30000000001, 0.9}}, QP_MATRIX_INDEFINITE},
    };
    for (const Case &c : cases) EXPECT_EQ(c.verdict, qp_matrix_verdict(with_matrix(c.c))) << c.what;
}

// C = v vᵀ with v = (1, 3, 7)·10^e is semidefinite and singular, but its
// entries, read from decimals, are not exact binary numbers, and its minors
// come out of the elimination as rounding of either sign. Taking 10^(2e)
// off c33 makes it indefinite (x orthogonal to v with x3 = 1 gives
// -10^(2e)); adding it keeps it semidefinite. The same at every size the
// fields take.
TEST(QpMatrix, RoundingIsToldFromNegativeMinorsAtEverySize) {
    const int v[] = {1, 3, 7};
    for (int e = -5; e <= 5; ++e) {
        for (int change : {-1, 0, 1}) {
            QpTask t{};
            t.variable_count = 3;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    char text[32];
                    const int digits = v[i] * v[j] + (i == 2 && j == 2 ? change : 0);
                    std::snprintf(text, sizeof text, "%de%d", digits, 2 * e);
                    t.quadratic[i][j] = std::strtod(text, nullptr);
                }
            SCOPED_TRACE(std::to_string(e) + " " + std::to_string(change));
            EXPECT_EQ(change < 0 ? QP_MATRIX_INDEFINITE : QP_MATRIX_OK, qp_matrix_verdict(t));
            // The leading minors: c11 > 0, the 2 x 2 block is singular.
            EXPECT_GT(qp_leading_minor(t, 1), 0.0);
            EXPECT_EQ(0.0, qp_leading_minor(t, 2));
        }
    }
}

struct File {
    FILE *f = std::tmpfile();
    ~File() {
        if (f) std::fclose(f);
    }
    std::string text() {
        std::fflush(f);
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        return s;
    }
};

File file_with(const std::string &content) {
    File file;
    std::fwrite(content.data(), 1, content.size(), file.f);
    std::rewind(file.f);
    return file;
}

void default_widths() {
    g_real_width = 7;
    g_real_decimals = 1;
}

TEST(QpFile, WrittenInItsLayoutAndReadBack) {
    QpTask t{};
    t.variable_count = 2;
    t.constraint_count = 1;
    t.linear[0] = 4;
    t.linear[1] = -6.25;
    t.quadratic[0][0] = 1;
    t.quadratic[0][1] = t.quadratic[1][0] = 0.5;
    t.quadratic[1][1] = 2;
    t.constraints[0][0] = 1;
    t.constraints[0][1] = 1;
    t.rhs[0] = 12.5;
    g_real_width = 7;
    g_real_decimals = 2;
    File file;
    ASSERT_EQ(1, qp_write_file(file.f, t));
    EXPECT_EQ("2 1\n"
              "    4.00   -6.25\n"
              "    1.00    0.50\n"
              "    0.50    2.00\n"
              "    1.00    1.00\n"
              "   12.50\n",
              file.text());

    std::rewind(file.f);
    default_widths();
    QpTask back{};
    ASSERT_EQ(QP_READ_OK, qp_read_file(file.f, &back));
    EXPECT_EQ(2, back.variable_count);
    EXPECT_EQ(1, back.constraint_count);
    EXPECT_EQ(-6.25, back.linear[1]);
    EXPECT_EQ(0.5, back.quadratic[1][0]);
    EXPECT_EQ(2.0, back.quadratic[1][1]);
    EXPECT_EQ(1.0, back.constraints[0][1]);
    EXPECT_EQ(12.5, back.rhs[0]);
    // Widest number "-6.25" and "12.50": 2 places, 2 decimals; the width
    // stays 7, the decimals become 2.
    EXPECT_EQ(7, g_real_width);
    EXPECT_EQ(2, g_real_decimals);
}

TEST(QpFile, RefusedFiles) {
    struct Case {
        const char *what;
        std::string content;
        QpReadStatus status;
    } cases[] = {
        {"empty", "", QP_READ_ERROR},
        {"m missing", "2\n", QP_READ_ERROR},
        {"m = 21", "1 21\n", QP_READ_BAD_SIZE},
        {"n = 0", "0 1\n", QP_READ_BAD_SIZE},
        {"b cut short", "1 2\n 1\n 2\n 1\n 1\n 3\n", QP_READ_ERROR},
        {"a malformed number", "1 1\n 1\n 1.2.3\n 1\n 1\n", QP_READ_ERROR},
        // A NUL byte spoils the file wherever it stands.
        {"a NUL inside a number", "1 1\n 1\n 1\0002\n 1\n 1\n"s, QP_READ_ERROR},
        {"a NUL after the last line", "1 1\n 1\n 2\n 1\n 1\n\0"s, QP_READ_ERROR},
        // A CR that ends no line stands inside the last number.
        {"a lone CR inside the last number", "1 1\n 1\n 2\n 1\n 1\r4.0\n", QP_READ_ERROR},
        {"a lone CR before the last digit", "1 1\n 1\n 2\n 1\n 4.0\r5\n", QP_READ_ERROR},
        // 7 places and 6 decimals need 14 characters.
        {"too wide together", "1 1\n 1234567.1\n 0.123456\n 1\n 1\n", QP_READ_TOO_WIDE},
        {"as wide as allowed", "1 1\n 123456.1\n 0.123456\n 1\n 1\n", QP_READ_OK},
    };
    for (const Case &c : cases) {
        default_widths();
        File file = file_with(c.content);
        QpTask t{};
        EXPECT_EQ(c.status, qp_read_file(file.f, &t)) << c.what;
    }
    // The last file: 6 places and 6 decimals.
    EXPECT_EQ(13, g_real_width);
    EXPECT_EQ(6, g_real_decimals);
}

TEST(QpWidths, NarrowedToWhatTheNumbersNeed) {
    if (!g_qp_task) {
        ASSERT_EQ(1, prog_init());
    }
    struct Case {
        const char *what;
        int width, decimals;
        std::vector<double> numbers;  // p of a one-variable task, then C, A, b
        int new_width, new_decimals;
    } cases[] = {
        {"the least width is never narrowed", 7, 1, {1, 1, 1, 1}, 7, 1},
        {"fewer decimals", 10, 4, {1.5, 2, 3.25, 100.5}, 7, 2},
        {"more places than the least width", 13, 3, {123456789.5, 0, 0, 1}, 11, 1},
        {"nothing to narrow", 9, 2, {123456.25, 0, 0, 0}, 9, 2},
    };
    for (const Case &c : cases) {
        QpTask &t = *g_qp_task;
        t = QpTask{};
        t.variable_count = 1;
        t.constraint_count = 1;
        t.linear[0] = c.numbers[0];
        t.quadratic[0][0] = c.numbers[1];
        t.constraints[0][0] = c.numbers[2];
        t.rhs[0] = c.numbers[3];
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        qp_shrink_widths();
        EXPECT_EQ(c.new_width, g_real_width) << c.what;
        EXPECT_EQ(c.new_decimals, g_real_decimals) << c.what;
    }
}

TEST(QpTask, CopiesKeepWhatLiesBeyondTheSizes) {
    if (!g_qp_task) {
        ASSERT_EQ(1, prog_init());
    }
    // A task shrunk from 2 variables to 1 keeps C[1][1] in the working
    // copy, so that it comes back when the size grows again; the committed
    // copy takes only the task's own part.
    QpTask &w = *g_qp_task;
    w = QpTask{};
    w.variable_count = 2;
    w.constraint_count = 1;
    w.quadratic[1][1] = 7;
    w.rhs[0] = 3;
    prog_copy_task(0);
    w.variable_count = 1;
    w.quadratic[1][1] = 9;
    prog_copy_task(0);
    EXPECT_EQ(7.0, g_qp_committed->quadratic[1][1]);
    EXPECT_EQ(1, g_qp_committed->variable_count);
    prog_copy_task(1);
    EXPECT_EQ(9.0, w.quadratic[1][1]);
    EXPECT_EQ(3.0, w.rhs[0]);
}

TEST(QpFile, SmallestAndLargestTasksReadBackAsWritten) {
    // 1 x 1 at the least width, and 20 variables with 20 constraints whose
    // numbers fill the widest field, 13 characters, signs included.
    QpTask small{};
    small.variable_count = small.constraint_count = 1;
    small.linear[0] = -3.5;
    small.quadratic[0][0] = 2;
    small.constraints[0][0] = 0.5;
    small.rhs[0] = 9;
    QpTask large{};
    large.variable_count = large.constraint_count = 20;
    for (int i = 0; i < 20; ++i) {
        large.linear[i] = (i % 2 ? -1 : 1) * (123456789.25 + i);
        large.rhs[i] = 1234567890.5 - i;
        for (int j = 0; j < 20; ++j) {
            large.quadratic[i][j] = large.quadratic[j][i] = i == j ? 1000000 + i : -(i + j) / 4.0;
            large.constraints[i][j] = (i * 20 + j) * 0.75;
        }
    }
    struct Case {
        const char *what;
        const QpTask &task;
        int width, decimals;
    } cases[] = {{"1 x 1", small, 7, 1}, {"20 x 20", large, 13, 2}};
    for (const Case &c : cases) {
        g_real_width = static_cast<int16_t>(c.width);
        g_real_decimals = static_cast<int16_t>(c.decimals);
        File file;
        ASSERT_EQ(1, qp_write_file(file.f, c.task)) << c.what;
        const std::string text = file.text();
        std::rewind(file.f);
        default_widths();
        QpTask back{};
        ASSERT_EQ(QP_READ_OK, qp_read_file(file.f, &back)) << c.what << "\n" << text;
        EXPECT_EQ(c.width, g_real_width) << c.what;
        EXPECT_EQ(c.decimals, g_real_decimals) << c.what;
        const int n = c.task.variable_count, m = c.task.constraint_count;
        ASSERT_EQ(n, back.variable_count) << c.what;
        ASSERT_EQ(m, back.constraint_count) << c.what;
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(c.task.linear[j], back.linear[j]) << c.what << " p" << j;
            for (int i = 0; i < n; ++i) EXPECT_EQ(c.task.quadratic[i][j], back.quadratic[i][j]) << c.what;
            for (int i = 0; i < m; ++i) EXPECT_EQ(c.task.constraints[i][j], back.constraints[i][j]) << c.what;
        }
        for (int i = 0; i < m; ++i) EXPECT_EQ(c.task.rhs[i], back.rhs[i]) << c.what << " b" << i;
    }
}

}  // namespace
