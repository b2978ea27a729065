// Exact solves of a basis matrix in whole numbers: a dense kernel that needs
// rows exchanged, singletons of values other than one, the transpose, and
// singular matrices of every kind the factors meet, against solutions
// worked out by hand.
#include "sx_simplex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Q = mpq_class;
using Z = mpz_class;

// A matrix given by rows (dense), kept as the factors read it: by columns.
struct Matrix {
    std::vector<std::vector<Z>> rows;
    SxColumns columns;
    explicit Matrix(std::vector<std::vector<Z>> by_rows) : rows(std::move(by_rows)) {
        const int m = static_cast<int>(rows.size());
        columns.assign(m + 1, {});
        for (int i = 0; i < m; ++i)
            for (int k = 0; k < m; ++k)
                if (sgn(rows[i][k]) != 0) columns[k + 1].push_back({i + 1, &rows[i][k]});
    }
    int size() const { return static_cast<int>(rows.size()); }
};

// The solution of a factored matrix for rhs (by rows from 0), as fractions.
std::vector<Q> solve(const SxBasisFactor &f, const std::vector<Z> &rhs) {
    std::vector<Z> r(rhs.size() + 1);
    for (size_t i = 0; i < rhs.size(); ++i) r[i + 1] = rhs[i];
    SxWhole z;
    f.solve(r, z);
    EXPECT_GT(sgn(z.den), 0);
    std::vector<Q> out;
    for (size_t k = 1; k < z.num.size(); ++k) {
        Q v(z.num[k], z.den);
        v.canonicalize();
        out.push_back(v);
    }
    return out;
}

TEST(BasisFactor, ADenseKernelWithRowsExchanged) {
    // [[0 2 1] [1 1 0] [2 0 3]] z = (7, 3, 11): by hand z = (1, 2, 3), the
    // first column's zero forcing an exchange (no row or column is a
    // singleton, so all of it is the kernel).
    const Matrix a({{0, 2, 1}, {1, 1, 0}, {2, 0, 3}});
    SxBasisFactor f;
    ASSERT_TRUE(f.build(a.size(), a.columns));
    EXPECT_EQ((std::vector<Q>{1, 2, 3}), solve(f, {7, 3, 11}));
    // The same factors serve another right-hand side: (2, 1, 2) is the
    // first column, so z = (1, 0, 0).
    EXPECT_EQ((std::vector<Q>{1, 0, 0}), solve(f, {0, 1, 2}));
}

TEST(BasisFactor, SingletonsOfOtherValuesThanOneAndTheTranspose) {
    // [[2 0 1] [0 3 1] [0 0 4]] z = (5, 7, 8): z3 = 8/4 = 2, z2 = (7 - 2)/3
    // = 5/3, z1 = (5 - 2)/2 = 3/2. The transpose [[2 0 0] [0 3 0] [1 1 4]]
    // y = (2, 6, 9): y1 = 1, y2 = 2, y3 = (9 - 1 - 2)/4 = 3/2.
    const Matrix a({{2, 0, 1}, {0, 3, 1}, {0, 0, 4}});
    SxBasisFactor f;
    ASSERT_TRUE(f.build(a.size(), a.columns));
    EXPECT_EQ((std::vector<Q>{Q(3, 2), Q(5, 3), 2}), solve(f, {5, 7, 8}));
    SxColumns transposed;
    sx_transpose(a.size(), a.columns, transposed);
    SxBasisFactor ft;
    ASSERT_TRUE(ft.build(a.size(), transposed));
    EXPECT_EQ((std::vector<Q>{1, 2, Q(3, 2)}), solve(ft, {2, 6, 9}));
    // A singleton of a negative value and a kernel beside it:
    // [[-5 0 0] [1 1 2] [0 3 4]] z = (10, 1, 2): z1 = -2, then
    // z2 + 2 z3 = 3 and 3 z2 + 4 z3 = 2 give z2 = -4, z3 = 7/2.
    const Matrix b({{-5, 0, 0}, {1, 1, 2}, {0, 3, 4}});
    ASSERT_TRUE(f.build(b.size(), b.columns));
    EXPECT_EQ((std::vector<Q>{-2, -4, Q(7, 2)}), solve(f, {10, 1, 2}));
}

TEST(BasisFactor, SingularMatricesAreRefused) {
    const struct {
        const char *what;
        std::vector<std::vector<Z>> rows;
    } cases[] = {
        {"the third row the sum of the first two", {{1, 2, 3}, {4, 5, 6}, {5, 7, 9}}},
        {"a column of zeros", {{1, 0}, {2, 0}}},
        {"a row of zeros", {{1, 2}, {0, 0}}},
        {"two singletons in one row", {{1, 2, 0}, {0, 0, 1}, {0, 0, 1}}},
        {"a kernel singular after singletons", {{1, 0, 0}, {7, 2, 4}, {5, 1, 2}}},
    };
    for (const auto &c : cases) {
        const Matrix a(c.rows);
        SxBasisFactor f;
        EXPECT_FALSE(f.build(a.size(), a.columns)) << c.what;
    }
}

}  // namespace
