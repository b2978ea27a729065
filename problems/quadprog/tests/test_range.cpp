// Tasks over the whole range of numbers the task file takes, from
// 0.0000000001 to 9999999999999, against Wolfe's method run exactly in
// rational arithmetic on the task's own decimals: the program must give the
// exact run's solution, or say what the exact run says when it finds none.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qp_test_task.h"
#include "quadprog.h"

namespace {

// ------------------------------------------- the method, run exactly

enum Exact { EXACT_SOLVED, EXACT_NOT_FOUND, EXACT_INFEASIBLE, EXACT_CYCLING };

struct ExactResult {
    Exact outcome = EXACT_CYCLING;
    std::vector<mpq_class> x;
    mpq_class value;
    std::vector<mpq_class> column_value;  // every column's value in the final table (0 when not basic)
};

using Matrix = std::vector<std::vector<mpq_class>>;

// Ax <= b, x >= 0 has a solution: phase one with Bland's rule.
bool exactly_feasible(const Task &t) {
    const int m = t.m, n = t.n, cols = n + 2 * m;  // x, slacks, artificials; then b
    Matrix a(m, std::vector<mpq_class>(cols + 1));
    std::vector<int> basis(m);
    for (int i = 0; i < m; ++i) {
        const int sign = t.b[i].digits < 0 ? -1 : 1;
        for (int j = 0; j < n; ++j) a[i][j] = sign * t.A[i][j].exact();
        a[i][n + i] = sign;
        a[i][cols] = sign * t.b[i].exact();
        if (sign > 0) basis[i] = n + i;
        else a[i][n + m + i] = 1, basis[i] = n + m + i;
    }
    for (;;) {
        int enter = -1;
        for (int j = 0; j < n + m && enter < 0; ++j) {
            mpq_class reduced = 0;
            for (int i = 0; i < m; ++i)
                if (basis[i] >= n + m) reduced -= a[i][j];
            if (reduced < 0) enter = j;
        }
        if (enter < 0) break;
        int leave = -1;
        for (int i = 0; i < m; ++i) {
            if (a[i][enter] <= 0) continue;
            if (leave < 0) {
                leave = i;
                continue;
            }
            const mpq_class r = a[i][cols] / a[i][enter], best = a[leave][cols] / a[leave][enter];
            if (r < best || (r == best && basis[i] < basis[leave])) leave = i;
        }
        const mpq_class p = a[leave][enter];
        for (auto &v : a[leave]) v /= p;
        for (int i = 0; i < m; ++i) {
            if (i == leave || a[i][enter] == 0) continue;
            const mpq_class f = a[i][enter];
            for (int j = 0; j <= cols; ++j) a[i][j] -= f * a[leave][j];
        }
        basis[leave] = enter;
    }
    for (int i = 0; i < m; ++i)
        if (basis[i] >= n + m && a[i][cols] != 0) return false;
    return true;
}

// Wolfe's substitute problem and the simplex with restricted entry, every
// rule as the method states it: the most negative index first (the lowest
// column among equal ones), the smallest ratio, a column whose partner is
// basic enters only in the partner's row when that row attains the
// minimum, the lowest tied row leaves.
ExactResult exact_run(const Task &t) {
    const int m = t.m, n = t.n, rows = m + n;
    const int xs = n, y = n + m, ys = n + 2 * m, structural = 2 * rows;
    Matrix a(rows, std::vector<mpq_class>(structural));
    std::vector<mpq_class> rhs(rows);
    std::vector<int> basis(rows, -1);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) a[i][j] = t.A[i][j].exact();
        a[i][xs + i] = 1;
        rhs[i] = t.b[i].exact();
    }
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) a[m + k][j] = 2 * t.C[k][j].exact();
        for (int i = 0; i < m; ++i) a[m + k][y + i] = t.A[i][k].exact();
        a[m + k][ys + k] = -1;
        rhs[m + k] = t.p[k].exact();
    }
    for (int r = 0; r < rows; ++r) {
        if (rhs[r] < 0) {
            for (auto &v : a[r]) v = -v;
            rhs[r] = -rhs[r];
            if (r >= m) basis[r] = ys + (r - m);
        } else if (r < m) {
            basis[r] = xs + r;
        }
    }
    std::vector<int> artificial_rows;
    for (int r = 0; r < rows; ++r)
        if (basis[r] < 0) artificial_rows.push_back(r);
    if (artificial_rows.empty()) artificial_rows.push_back(m);
    const int columns = structural + static_cast<int>(artificial_rows.size());
    for (auto &row : a) row.resize(columns);
    std::vector<mpq_class> cost(columns);
    for (size_t k = 0; k < artificial_rows.size(); ++k) {
        const int c = structural + static_cast<int>(k);
        a[artificial_rows[k]][c] = 1;
        basis[artificial_rows[k]] = c;
        cost[c] = 1;
    }
    auto partner = [&](int j) {
        if (j < n) return ys + j;
        if (j < n + m) return j + m;
        if (j < n + 2 * m) return j - m;
        if (j < structural) return j - ys;
        return -1;
    };
    ExactResult result;
    for (int iteration = 0; iteration < 300; ++iteration) {
        std::vector<mpq_class> index(columns);
        for (int j = 0; j < columns; ++j) {
            index[j] = cost[j];
            for (int r = 0; r < rows; ++r) index[j] -= cost[basis[r]] * a[r][j];
        }
        std::vector<bool> tried(columns, false);
        int enter = -1, leave = -1;
        for (;;) {
            int j = -1;
            for (int c = 0; c < columns; ++c)
                if (!tried[c] && index[c] < 0 && (j < 0 || index[c] < index[j])) j = c;
            if (j < 0) break;
            tried[j] = true;
            int first = -1;
            for (int r = 0; r < rows; ++r)
                if (a[r][j] > 0 && (first < 0 || rhs[r] / a[r][j] < rhs[first] / a[first][j])) first = r;
            if (first < 0) continue;
            int partner_row = -1;
            for (int r = 0; r < rows; ++r)
                if (partner(j) >= 0 && basis[r] == partner(j)) partner_row = r;
            if (partner_row >= 0) {
                if (a[partner_row][j] > 0 && rhs[partner_row] / a[partner_row][j] == rhs[first] / a[first][j]) {
                    enter = j, leave = partner_row;
                    break;
                }
                continue;
            }
            enter = j, leave = first;
            break;
        }
        if (enter < 0) {
            bool left = false;
            for (int r = 0; r < rows; ++r)
                if (basis[r] >= structural && rhs[r] != 0) left = true;
            if (left) {
                result.outcome = exactly_feasible(t) ? EXACT_NOT_FOUND : EXACT_INFEASIBLE;
                return result;
            }
            result.outcome = EXACT_SOLVED;
            result.column_value.assign(columns, 0);
            for (int r = 0; r < rows; ++r) result.column_value[basis[r]] = rhs[r];
            result.x.assign(n, 0);
            for (int r = 0; r < rows; ++r)
                if (basis[r] < n) result.x[basis[r]] = rhs[r];
            result.value = 0;
            for (int i = 0; i < n; ++i) {
                result.value += t.p[i].exact() * result.x[i];
                for (int j = 0; j < n; ++j) result.value -= result.x[i] * t.C[i][j].exact() * result.x[j];
            }
            return result;
        }
        const mpq_class p = a[leave][enter];
        for (auto &v : a[leave]) v /= p;
        rhs[leave] /= p;
        for (int r = 0; r < rows; ++r) {
            if (r == leave || a[r][enter] == 0) continue;
            const mpq_class f = a[r][enter];
            for (int j = 0; j < columns; ++j) a[r][j] -= f * a[leave][j];
            rhs[r] -= f * rhs[leave];
        }
        basis[leave] = enter;
    }
    return result;  // cycling
}

// ------------------------------------------------------ the program

class Range : public QpTest {};

// The program's answer printed as it prints it (4 decimals) agrees with the
// exact one: within half a unit of the last printed decimal, or within the
// rounding that a double carries at that size.
bool agrees(double computed, const mpq_class &exact, double size) {
    const double right = exact.get_d();
    return std::fabs(computed - right) <= std::max(5e-5, 1e-9 * std::max(std::fabs(right), size));
}

// What the program did, against the exact run; empty when it agrees.
std::string disagreement(const Task &t, const QpTask &task, const ExactResult &ref) {
    const QpWork &w = g_qp_work;
    const char *names[5] = {};
    names[QP_SOLVED] = "rozwiązanie";
    names[QP_INFEASIBLE] = "sprzeczne";
    names[QP_NOT_FOUND] = "brak rozwiązania";
    names[QP_LIMIT_REACHED] = "limit";
    names[QP_NUMERIC_FAILURE] = "błąd numeryczny";
    if (ref.outcome == EXACT_SOLVED) {
        if (w.outcome != QP_SOLVED) return std::string("wynik: ") + names[w.outcome];
        // The size that rounding is measured against: the terms of the
        // value p·x - xᵀCx.
        double terms = 0.0;
        for (int i = 0; i < t.n; ++i) {
            const double xi = ref.x[i].get_d();
            terms += std::fabs(task.linear[i] * xi);
            for (int j = 0; j < t.n; ++j) terms += std::fabs(xi * task.quadratic[i][j] * ref.x[j].get_d());
        }
        std::string out;
        for (int j = 0; j < t.n; ++j)
            if (!agrees(w.solution[j], ref.x[j], 0.0))
                out += " x" + std::to_string(j + 1) + "=" + std::to_string(w.solution[j]) + " zamiast " +
                       std::to_string(ref.x[j].get_d());
        if (!agrees(w.objective, ref.value, terms))
            out += " wartość " + std::to_string(w.objective) + " zamiast " + std::to_string(ref.value.get_d());
        return out;
    }
    const int expected = ref.outcome == EXACT_INFEASIBLE ? QP_INFEASIBLE : QP_NOT_FOUND;
    if (w.outcome != expected) return std::string("wynik: ") + names[w.outcome] + " zamiast " + names[expected];
    return "";
}

Decimal dec(long long digits, int exponent) { return {digits, exponent}; }

TEST_F(Range, TasksOfTheFaultReport) {
    struct Case {
        const char *what;
        const char *file;
        std::vector<double> x;
        double value;
    } cases[] = {
        // max x - x², x <= 2e10: 1 - 2x = 0 inside the bound, x = 0.5,
        // value 0.25. A solution is not small beside b, which it never
        // meets.
        {"a bound far away", "1 1\n 1\n 1\n 1\n 20000000000\n", {0.5}, 0.25},
        {"the same bound nearer", "1 1\n 1\n 1\n 1\n 2000000000\n", {0.5}, 0.25},
        // max x - 0.01x², 9e8 x <= 9e8: the top x = 50 is cut at x = 1,
        // value 1 - 0.01 = 0.99.
        {"a constraint row of large numbers", "1 1\n 1.00\n 0.01\n 900000000.00\n 900000000.00\n", {1}, 0.99},
        {"the row divided by 1e8", "1 1\n 1.00\n 0.01\n 9.00\n 9.00\n", {1}, 0.99},
        // max x1 + 2x2 - 1e-10 (x1² + x2²), x1 + x2 <= 1: with x2 = 1 its
        // row gives y = 2 - 2e-10, and x1's gradient 1 - y < 0 keeps x1 at
        // 0. Value 2 - 1e-10.
        {"small quadratic numbers", "2 1\n 1 2\n 0.0000000001 0\n 0 0.0000000001\n 1 1\n 1\n", {0, 1},
         2 - 1e-10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QpTask task = read(c.file);
        solve_large(task);
        ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
        for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(c.x[j], g_qp_work.solution[j], 1e-12) << j;
        EXPECT_NEAR(c.value, g_qp_work.objective, 1e-12);
    }
}

TEST_F(Range, AMatrixNegativeBesideALargeDiagonalIsRefused) {
    // C = diag(1e8, -0.001): x = (0, 1) gives -0.001; the second leading
    // minor is -1e5. The same with 100 in place of 1e8.
    for (const char *file : {"2 1\n 0 0\n 100000000 0\n 0 -0.001\n 1 1\n 100\n",
                             "2 1\n 0 0\n 100 0\n 0 -0.001\n 1 1\n 100\n"}) {
        const QpTask task = read(file);
        EXPECT_EQ(QP_MATRIX_INDEFINITE, qp_matrix_verdict(task)) << file;
        EXPECT_EQ(0, qp_semidefinite(task)) << file;
        EXPECT_LT(qp_leading_minor(task, 2), 0.0) << file;
    }
}

TEST_F(Range, WhereTheMethodItselfFindsNoSolutionTheProgramSaysSo) {
    // C = 0 (a linear programme): max x, x <= 1. The exact run: x'1 is
    // basic, y1 has the only negative index but its partner x'1 is basic
    // in a row where y1 has 0, so nothing enters and w1 = 1 stays.
    Task lp;
    lp.n = lp.m = 1;
    lp.p = {dec(1, 0)};
    lp.C = {{dec(0, 0)}};
    lp.A = {{dec(1, 0)}};
    lp.b = {dec(1, 0)};
    // The same at the ends of the range.
    Task large = lp, small = lp;
    large.A = {{dec(9, 12)}};
    large.b = {dec(9, 12)};
    small.A = {{dec(1, -10)}};
    small.p = {dec(1, -10)};
    for (const Task *t : {&lp, &large, &small}) {
        SCOPED_TRACE(t->file());
        const ExactResult ref = exact_run(*t);
        ASSERT_EQ(EXACT_NOT_FOUND, ref.outcome);
        solve_large(read(t->file()));
        EXPECT_EQ(QP_NOT_FOUND, g_qp_work.outcome);
        EXPECT_EQ(0, g_qp_work.feasible);
    }
}

// ------------------------------------------------------- random tasks

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // A number the file takes (13 characters at most) of about 10^e.
    Decimal number(int e, bool may_be_negative) {
        for (;;) {
            const Decimal d{pick(1, 9) * (may_be_negative && pick(0, 2) == 0 ? -1 : 1), e};
            if (d.text().size() <= 13) return d;
            e += e < 0 ? 1 : -1;
        }
    }
    // sizes: 0 every number of one size, from 0.0000000001 to
    // 9000000000000; 1 each number its own size within a window of sizes
    // that the file takes together (integer places and decimals within 13
    // characters), the window itself anywhere in that range.
    Task task(int sizes) {
        const int decimals = pick(0, 11);
        const int highest = decimals > 0 ? 10 - decimals : 12;
        const int lowest = -decimals;
        const int common = pick(-10, 12);
        Task t;
        t.n = pick(1, 3);
        t.m = pick(1, 3);
        auto e = [&] { return sizes == 0 ? common : pick(lowest, std::max(lowest, highest)); };
        // C: a diagonal, at times with one off-diagonal pair under the
        // geometric mean of its two diagonals (so C stays semidefinite),
        // at times with a zero diagonal (C singular).
        t.C.assign(t.n, std::vector<Decimal>(t.n, Decimal{}));
        for (int j = 0; j < t.n; ++j)
            if (pick(0, 4) > 0) t.C[j][j] = number(e(), false);
        if (t.n >= 2 && pick(0, 1) == 0 && t.C[0][0].digits && t.C[1][1].digits) {
            // |c12| <= sqrt(c11 c22): digits no larger than the smaller
            // diagonal's, at the lower of the two sizes.
            const int lo = std::min(t.C[0][0].exponent, t.C[1][1].exponent);
            const long long most = std::min(t.C[0][0].digits, t.C[1][1].digits);
            const Decimal off{pick(1, static_cast<int>(most)) * (pick(0, 1) ? 1 : -1), lo};
            t.C[0][1] = t.C[1][0] = off;
        }
        for (int j = 0; j < t.n; ++j) t.p.push_back(number(e(), true));
        for (int i = 0; i < t.m; ++i) {
            t.A.emplace_back();
            for (int j = 0; j < t.n; ++j) t.A.back().push_back(pick(0, 3) == 0 ? Decimal{} : number(e(), true));
            t.b.push_back(number(e(), true));
        }
        return t;
    }

private:
    std::mt19937 random_;
};

TEST_F(Range, RandomTasksOverTheWholeRangeAgreeWithTheExactMethod) {
    Generator g(20261214);
    int counts[4] = {};
    int wrong = 0;
    for (int trial = 0; trial < 600; ++trial) {
        Task t;
        QpTask task;
        do t = g.task(trial % 2);
        while (!try_read(t.file(), &task));
        const ExactResult ref = exact_run(t);
        if (ref.outcome == EXACT_CYCLING) continue;
        ++counts[ref.outcome];
        ASSERT_EQ(QP_MATRIX_OK, qp_matrix_verdict(task)) << t.file();
        solve_large(task);
        const std::string fault = disagreement(t, task, ref);
        if (!fault.empty()) {
            ++wrong;
            ADD_FAILURE() << t.file() << fault;
        }
    }
    EXPECT_EQ(0, wrong);
    // The sample exercises every outcome.
    EXPECT_GT(counts[EXACT_SOLVED], 200);
    EXPECT_GT(counts[EXACT_NOT_FOUND], 10);
    EXPECT_GT(counts[EXACT_INFEASIBLE], 10);
}

// ------------------------------------------- every printed decimal

// The program's printed results against the exact run's, rounded; the
// number of values compared (ties left out).
int compare_printed(const ExactResult &ref, int n) {
    const Printed got = printed_results();
    int compared = 0;
    EXPECT_EQ(static_cast<size_t>(n), got.x.size());
    std::string want;
    for (int j = 0; j < n && j < static_cast<int>(got.x.size()); ++j)
        if (four_decimals(ref.x[j], &want)) {
            ++compared;
            EXPECT_EQ(want, got.x[j]) << "x" << j + 1;
        }
    if (four_decimals(ref.value, &want)) {
        ++compared;
        EXPECT_EQ(want, got.objective) << "objective";
    }
    return compared;
}

TEST_F(Range, AnObjectiveNear1e10KeepsEveryPrintedDecimal) {
    // max 1935.61 x1 + 17021572.93 x2 - (264 x1² + 124 x1 x2 + 171 x2²),
    // 589.96 x1 + 6.04 x2 <= 25876.01. By hand: x1 = 0 (its gradient
    // 1935.61 - 124 x2 - 589.96 y is negative) and the constraint binds:
    // x2 = 25876.01 / 6.04, the value 17021572.93 x2 - 171 x2² =
    // 79557007936769221 / 1140050 = 69783788374.868843...
    Task t;
    t.n = 2;
    t.m = 1;
    t.p = {dec(193561, -2), dec(1702157293, -2)};
    t.C = {{dec(264, 0), dec(62, 0)}, {dec(62, 0), dec(171, 0)}};
    t.A = {{dec(58996, -2), dec(604, -2)}};
    t.b = {dec(2587601, -2)};
    const ExactResult ref = exact_run(t);
    ASSERT_EQ(EXACT_SOLVED, ref.outcome);
    ASSERT_EQ(mpq_class(0), ref.x[0]);
    ASSERT_EQ(mpq_class(2587601, 604), ref.x[1]);
    ASSERT_EQ(mpq_class(mpz_class("79557007936769221"), mpz_class(1140050)), ref.value);
    solve_large(read(t.file()));
    ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
    const Printed got = printed_results();
    EXPECT_EQ((std::vector<std::string>{"0.0000", "4284.1076"}), got.x);
    EXPECT_EQ("69783788374.8688", got.objective);
    EXPECT_EQ(3, compare_printed(ref, 2));
}

// Tasks of up to 6 constraints and 4 variables (every fifth of up to 10
// and 8) with two decimals, p up to 2e7 and C of tens to hundreds
// (positive definite: its diagonal outweighs the rest of each row), so
// that the objective runs to 1e10 and beyond while the solution stays near
// 1e3 to 1e5: each printed decimal of x and of the objective, and every
// basic value of the final table, against the exact run.
TEST_F(Range, RandomTasksWithLargeObjectivesPrintTheExactDigits) {
    std::mt19937 random(20261230);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(random); };
    int solved = 0, large = 0, compared = 0, basic_values = 0;
    for (int trial = 0; trial < 250; ++trial) {
        Task t;
        // Every fifth task larger, so that the final basis is factored
        // with rows exchanged.
        const bool larger = trial % 5 == 0;
        t.n = static_cast<int>(pick(1, larger ? 8 : 4));
        t.m = static_cast<int>(pick(1, larger ? 10 : 6));
        t.C.assign(t.n, std::vector<Decimal>(t.n, Decimal{}));
        for (int j = 0; j < t.n; ++j) t.C[j][j] = dec(pick(1000, 99999), -2);
        for (int i = 0; i < t.n; ++i)
            for (int j = i + 1; j < t.n; ++j) {
                const long long most = std::min(t.C[i][i].digits, t.C[j][j].digits) / (2 * t.n);
                if (pick(0, 1)) t.C[i][j] = t.C[j][i] = dec(pick(-most, most), -2);
            }
        for (int j = 0; j < t.n; ++j) t.p.push_back(dec(pick(100000, 2000000000) * (pick(0, 3) ? 1 : -1), -2));
        for (int i = 0; i < t.m; ++i) {
            t.A.emplace_back();
            for (int j = 0; j < t.n; ++j)
                t.A.back().push_back(pick(0, 4) ? dec(pick(1, 99999) * (pick(0, 4) ? 1 : -1), -2) : Decimal{});
            t.b.push_back(dec(pick(100000, 100000000), -2));
        }
        const ExactResult ref = exact_run(t);
        // Only an objective the 16 places show, 11 before the point.
        if (ref.outcome != EXACT_SOLVED || abs(ref.value) >= mpq_class(mpz_class("100000000000"))) continue;
        ++solved;
        if (abs(ref.value) >= mpq_class(mpz_class("10000000000"))) ++large;
        SCOPED_TRACE(t.file());
        solve_large(read(t.file()));
        ASSERT_EQ(QP_SOLVED, g_qp_work.outcome);
        compared += compare_printed(ref, t.n);
        // Every basic value of the final table, multipliers and slacks too,
        // is the exact one's nearest double (or next to it), where both runs
        // end in the same basis.
        const QpSubstitute &s = *g_qp_sub;
        for (int r = 0; r < s.row_count; ++r) {
            const int column = s.basis[r];
            if (column >= static_cast<int>(ref.column_value.size())) continue;
            const mpq_class &exact = ref.column_value[column];
            const double got = s.tableau[r][s.column_count];
            if (exact == 0) continue;
            ++basic_values;
            EXPECT_LE(std::fabs(got - exact.get_d()), std::ldexp(std::fabs(exact.get_d()), -52))
                << "column " << column << ": " << got << " exactly " << exact.get_d();
        }
    }
    EXPECT_GT(solved, 150);
    EXPECT_GT(large, 30);
    EXPECT_GT(compared, 400);
    EXPECT_GT(basic_values, 1000);
}

}  // namespace
