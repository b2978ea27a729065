// The exact side of the simplex kit: a task's numbers taken exactly, the
// doubles that show exact values, and the certification of a double run
// against programmes whose optima are worked out by hand or by an
// enumeration of vertices written here.
#include "sx_simplex.h"
#include "sx_test_arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using Q = mpq_class;

Q q(const char *text) {
    Q v(text);
    v.canonicalize();
    return v;
}

TEST(ExactNumbers, ATaskNumberIsTheDecimalItWasTypedAs) {
    struct Case {
        double x;
        const char *exact;
    } cases[] = {{0.1, "1/10"},       {-99999.99, "-9999999/100"}, {2.9999999999, "29999999999/10000000000"},
                 {0.0, "0"},          {1e11 - 0.1, "999999999999/10"},  {37044509.06996, "3704450906996/100000"},
                 {3.0, "3"},          {1e-5, "1/100000"}};
    for (const Case &c : cases) EXPECT_EQ(q(c.exact), sx_exact_decimal(c.x)) << c.exact;
}

// The exact value rounded to k decimals, half away from zero, as printf
// would show it.
std::string rounded(const Q &x, int k) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(k));
    const Q scaled = abs(x) * scale + Q(1, 2);
    mpz_class units;
    mpz_fdiv_q(units.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    std::string digits = units.get_str();
    while (static_cast<int>(digits.size()) <= k) digits.insert(0, 1, '0');
    std::string text = digits.substr(0, digits.size() - k);
    if (k > 0) {
        text += '.';
        text.append(digits, digits.size() - k, static_cast<size_t>(k));
    }
    return (sgn(x) < 0 && sgn(units) != 0 ? "-" : "") + text;
}

std::string printed(double x, int k) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", k, x);
    return text;
}

TEST(ExactNumbers, ShownDoublesPrintTheExactValueRight) {
    // Values near 1e6 with nine decimals need more digits than a double
    // holds: the double nearest them can print the ninth decimal wrong.
    // 401731655915499/1418088050 is the value of the game (547972.68,
    // 0.93; 0.12, 586498.81).
    const Q game = q("401731655915499/1418088050");
    EXPECT_EQ("283291.052283741", printed(sx_exact_printable(game, {9, 2}), 9));
    EXPECT_EQ("283291.05", printed(sx_exact_printable(game, {9, 2}), 2));
    // Random fractions of every size: each count of decimals asked for is
    // printed as the exact value rounds.
    uint64_t seed = 7;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 17) % range;
    };
    for (int n = 0; n < 3000; ++n) {
        Q x(mpz_class(static_cast<unsigned long>(next(100000000000ull))) * (n % 2 ? 1 : -1),
            mpz_class(static_cast<unsigned long>(1 + next(n % 3 ? 100000 : 1000000000))));
        x.canonicalize();
        if (abs(x) > 1000000) continue;
        const double d = sx_exact_printable(x, {9, 2});
        EXPECT_EQ(rounded(x, 9), printed(d, 9)) << x.get_str();
        if (rounded(x, 9) != "0.000000000") {
            EXPECT_EQ(rounded(x, 2), printed(d, 2)) << x.get_str();
        }
        const Q p = abs(x) / (abs(x) + 1);
        EXPECT_EQ(rounded(p, 6), printed(sx_exact_printable(p, {6}), 6)) << p.get_str();
    }
    // A value that rounds to zero shows without a sign.
    EXPECT_EQ("0.00000", printed(sx_exact_printable(q("-1/10000000"), {5}), 5));
    // Exact halves, which a double holds exactly and printf would round to
    // even, show rounded away from zero as their text is; the other counts
    // of the list still print right.
    struct Tie {
        const char *x;
        int first, second;  // the counts of decimals asked for; second -1: none
    } ties[] = {{"25/32", 4, -1}, {"-25/32", 4, -1}, {"5/2", 0, -1}, {"-7/2", 0, -1},
                {"1/8", 2, 3},    {"3/8", 5, 2},     {"1/32", 4, 6}, {"-1/32", 4, -1}};
    for (const Tie &t : ties) {
        const Q x = q(t.x);
        const double d = t.second < 0 ? sx_exact_printable(x, {t.first}) : sx_exact_printable(x, {t.first, t.second});
        for (int k : {t.first, t.second})
            if (k >= 0) {
                EXPECT_EQ(sx_exact_text(x, k), printed(d, k)) << t.x << " " << k;
            }
    }
}

TEST(ExactNumbers, TheTextOfAnExactValueIsItsRoundedDecimal) {
    // Worked out by hand: values below the last decimal, values past the
    // 16 digits of a double, halves (away from zero) and zeros without a
    // sign. The game (9999999999.99, 0.01; 0.02, 9999999998.99) has the
    // value (ad - bc) / (a + d - b - c) = 4999999999.75249999998750...
    struct Case {
        const char *x;
        int decimals;
        const char *text;
    } cases[] = {
        {"1/250000", 6, "0.000004"},           {"1/250000", 10, "0.0000040000"},
        {"1/250000", 5, "0.00000"},            {"-1/250000", 5, "0.00000"},
        {"-1/250000", 6, "-0.000004"},         {"1/1000000000", 9, "0.000000001"},
        {"999999999999/10", 5, "99999999999.90000"}, {"999999999999/10", 10, "99999999999.9000000000"},
        {"109999989/100", 10, "1099999.8900000000"},
        {"999999999898000000000099/199999999989500", 9, "4999999999.752500000"},
        {"999999999898000000000099/199999999989500", 2, "4999999999.75"},
        {"1/8", 2, "0.13"},                    {"-1/8", 2, "-0.13"},
        {"-5/2", 0, "-3"},                     {"0", 3, "0.000"},
        {"-99999999999/1", 2, "-99999999999.00"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.text, sx_exact_text(q(c.x), c.decimals)) << c.x << " " << c.decimals;
}

TEST(ExactNumbers, TheDigitsOfAnExactValueAreCutNotRounded) {
    // The first decimal dropped is the one a later rounding looks at, so
    // nothing may have been rounded into the digits kept; a negative value
    // keeps its sign even where its digits are all zero.
    struct Case {
        const char *x;
        int decimals;
        const char *text;
    } cases[] = {
        {"1/8", 2, "0.12"},
        {"-1/8", 2, "-0.12"},
        {"2/3", 3, "0.666"},
        {"-5/2", 0, "-2"},
        {"-1/10000000", 5, "-0.00000"},
        {"0", 2, "0.00"},
        {"999999999898000000000099/199999999989500", 10, "4999999999.7524999999"},
        {"-999999999998000000000001", 6, "-999999999998000000000001.000000"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.text, sx_exact_digits(q(c.x), c.decimals)) << c.x << " " << c.decimals;
}

TEST(ExactNumbers, ShownDoublesOfTheDecimalListsThePrograms) {
    // The lists the programs pass: a variable (report 5, result list 6), an
    // objective (also the solution window's 10), a game's value (9, 2) and a
    // strategy (6). Values of 1e-9 ... 1e-5 print right at every count; a
    // value that rounds to zero at the first count shows it without a sign.
    struct List {
        std::vector<int> decimals;
        double (*shown)(const Q &);
    } lists[] = {
        {{5, 6}, [](const Q &x) { return sx_exact_printable(x, {5, 6}); }},
        {{5, 6, 10}, [](const Q &x) { return sx_exact_printable(x, {5, 6, 10}); }},
        {{9, 2}, [](const Q &x) { return sx_exact_printable(x, {9, 2}); }},
        {{6}, [](const Q &x) { return sx_exact_printable(x, {6}); }},
    };
    const char *small[] = {"1/1000000000", "7/1000000000", "1/250000", "3/100000", "1/100000", "123/10000000",
                           "1/3000000",    "2/300000"};
    for (const List &list : lists)
        for (const char *text : small) {
            const Q x = q(text);
            const double d = list.shown(x);
            for (int k : list.decimals) EXPECT_EQ(rounded(x, k), printed(d, k)) << text << " " << k;
            EXPECT_EQ(rounded(-x, list.decimals[0]), printed(list.shown(-x), list.decimals[0])) << "-" << text;
        }
}

// ---- Certification ----

// A programme min c x over rows a x (<, >, =) b and bounds 0 <= x <= u,
// in the standard form the programs build: a slack for <=, an artificial
// and a surplus for >=, an artificial for =, and a row with a slack for
// each upper bound.
struct Row {
    std::vector<double> a;
    char rel;
    double b;
};

struct Programme : SxTestArrays<32, 40> {
    int n = 0;
    std::vector<double> c, u;
    std::vector<Row> rows;

    double start[32][40] = {};
    double *st[32];
    int16_t first[32] = {};

    void build() {
        n = static_cast<int>(c.size());
        int m = 0, cols = n;
        auto row = [&](const std::vector<double> &a, double b) {
            ++m;
            for (int j = 0; j < n; ++j) start[m][j + 1] = a[j];
            start[m][0] = b;
        };
        auto column = [&](int i, double v) {
            start[i][++cols] = v;
            return cols;
        };
        for (const Row &r : rows) {
            const bool turn = r.b < 0;
            std::vector<double> a = r.a;
            for (double &x : a) x = turn ? -x : x;
            char rel = r.rel;
            if (turn && rel != '=') rel = rel == '<' ? '>' : '<';
            row(a, turn ? -r.b : r.b);
            const int k = column(m, 1.0);
            first[m] = static_cast<int16_t>(k);
            if (rel == '<') continue;
            g[k] = 1.0;
            if (rel == '>') column(m, -1.0);
        }
        for (int j = 0; j < n; ++j) {
            std::vector<double> e(n, 0.0);
            e[j] = 1.0;
            row(e, u[j]);
            first[m] = static_cast<int16_t>(column(m, 1.0));
        }
        for (int j = 0; j < n; ++j) f[j + 1] = c[j];
        for (int i = 0; i < 32; ++i) {
            st[i] = start[i];
            for (int j = 0; j < 40; ++j) t[i][j] = start[i][j];
            basis[i] = first[i];
        }
        bind(m, cols);
        lp.in.drop_artificials = true;
    }
};

// The reference optimum: every choice of n tight constraints among the
// rows and the bounds, solved exactly, the best point that keeps them all.
std::optional<Q> vertex_optimum(const Programme &p) {
    struct Con {
        std::vector<Q> a;
        char rel;
        Q b;
    };
    const int n = p.n;
    std::vector<Con> cons;
    for (const Row &r : p.rows) {
        Con c{{}, r.rel, sx_exact_decimal(r.b)};
        for (double a : r.a) c.a.push_back(sx_exact_decimal(a));
        cons.push_back(c);
    }
    for (int j = 0; j < n; ++j) {
        Con lo{std::vector<Q>(n, 0), '>', 0}, hi{std::vector<Q>(n, 0), '<', sx_exact_decimal(p.u[j])};
        lo.a[j] = hi.a[j] = 1;
        cons.push_back(lo);
        cons.push_back(hi);
    }
    std::optional<Q> best;
    const int k = static_cast<int>(cons.size());
    std::vector<int> pick(n);
    for (int i = 0; i < n; ++i) pick[i] = i;
    for (;;) {
        std::vector<std::vector<Q>> a(n, std::vector<Q>(n + 1));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) a[i][j] = cons[pick[i]].a[j];
            a[i][n] = cons[pick[i]].b;
        }
        bool singular = false;
        for (int col = 0; col < n && !singular; ++col) {
            int r = col;
            while (r < n && sgn(a[r][col]) == 0) ++r;
            if (r == n) {
                singular = true;
                break;
            }
            std::swap(a[r], a[col]);
            for (int i = 0; i < n; ++i) {
                if (i == col || sgn(a[i][col]) == 0) continue;
                const Q factor = a[i][col] / a[col][col];
                for (int j = col; j <= n; ++j) a[i][j] -= factor * a[col][j];
            }
        }
        if (!singular) {
            std::vector<Q> x(n);
            for (int i = 0; i < n; ++i) x[i] = a[i][n] / a[i][i];
            bool keeps = true;
            for (const Con &c : cons) {
                Q lhs = 0;
                for (int j = 0; j < n; ++j) lhs += c.a[j] * x[j];
                keeps = keeps && (c.rel == '<' ? lhs <= c.b : c.rel == '>' ? lhs >= c.b : lhs == c.b);
            }
            if (keeps) {
                Q value = 0;
                for (int j = 0; j < n; ++j) value += sx_exact_decimal(p.c[j]) * x[j];
                if (!best || value < *best) best = value;
            }
        }
        int i = n - 1;
        while (i >= 0 && pick[i] == k - n + i) --i;
        if (i < 0) break;
        ++pick[i];
        for (int j = i + 1; j < n; ++j) pick[j] = pick[j - 1] + 1;
    }
    return best;
}

// The optimum the kit certifies: nothing when it proves the programme
// infeasible.
std::optional<Q> certified(Programme &p, SxExact &out) {
    p.build();
    sx_run(p.lp);
    const int end = sx_certify(p.lp.in, p.st, p.first, out);
    EXPECT_NE(SX_EXACT_UNBOUNDED, end);
    if (end != SX_EXACT_OPTIMAL) return std::nullopt;
    Q value = 0;
    for (int j = 1; j <= p.n; ++j) value += sx_exact_decimal(p.c[j - 1]) * out.value[j];
    EXPECT_EQ(value, out.objective);
    return value;
}

TEST(Certify, ProgrammesWorkedOutByHand) {
    struct Case {
        const char *what;
        std::vector<double> c, u;
        std::vector<Row> rows;
        bool feasible;
        const char *optimum;
        std::vector<const char *> x;
    } cases[] = {
        // 1/50000 beside 50000: the double run stops at (1, 0).
        {"min -x1 + 50000 x2, 50000 x1 >= 50000", {-1, 50000}, {10, 1}, {{{50000, 0}, '>', 50000}}, true, "-10",
         {"10", "0"}},
        // The vertex (2, 3) of the two rows, thirds on the way.
        {"min -x1 - x2, 3 x1 + x2 <= 9, x1 + 3 x2 = 11", {-1, -1}, {10, 10},
         {{{3, 1}, '<', 9}, {{1, 3}, '=', 11}}, true, "-5", {"2", "3"}},
        {"x1 = 2 against x1 <= 1", {0}, {1}, {{{1}, '=', 2}}, false, "", {}},
        // Two rows a hair apart: 3 x1 + x2 between 5 - 0.00001 and 5.
        {"nearly parallel rows", {-1, -2}, {10, 10}, {{{3, 1}, '<', 5}, {{3, 1}, '>', 4.99999}}, true, "-10",
         {"0", "5"}},
        {"a bound a hair from a whole number", {-1}, {2.9999999999}, {{{1}, '<', 100}}, true, "-29999999999/10000000000",
         {"29999999999/10000000000"}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        Programme p;
        p.c = c.c;
        p.u = c.u;
        p.rows = c.rows;
        SxExact out;
        const std::optional<Q> v = certified(p, out);
        ASSERT_EQ(c.feasible, v.has_value());
        if (!v) continue;
        EXPECT_EQ(q(c.optimum), *v);
        for (size_t j = 0; j < c.x.size(); ++j) EXPECT_EQ(q(c.x[j]), out.value[j + 1]) << j + 1;
    }
}

TEST(Certify, ASoundBasisIsCertifiedAsItIsAndAnyBasisLeadsToTheOptimum) {
    // min x1 + x2, x1 + 2 x2 >= 4, 3 x1 + x2 >= 6 (vertex (1.6, 1.2), 2.8).
    Programme p;
    p.c = {1, 1};
    p.u = {10, 10};
    p.rows = {{{1, 2}, '>', 4}, {{3, 1}, '>', 6}};
    SxExact out;
    ASSERT_EQ(q("14/5"), certified(p, out).value_or(0));
    EXPECT_EQ(0, out.pivots);
    // From the starting basis, from a basis with negative values and from
    // a singular one, the exact method ends at the same optimum.
    const std::vector<std::vector<int16_t>> bases = {
        {0, p.first[1], p.first[2], p.first[3], p.first[4]},
        {0, 1, 2, p.first[3], p.first[4]},  // x1, x2 basic in rows 1, 2
        {0, 1, 1, 1, 1},                    // no basis: the start instead
    };
    for (const auto &b : bases) {
        for (int i = 1; i <= p.lp.in.rows; ++i) p.basis[i] = b[i];
        SxExact again;
        ASSERT_EQ(SX_EXACT_OPTIMAL, sx_certify(p.lp.in, p.st, p.first, again));
        EXPECT_EQ(q("14/5"), again.objective);
        EXPECT_EQ(q("8/5"), again.value[1]);
    }
    // An unbounded direction: min -x1 with x1 - x2 <= 1 and no upper bound
    // row is told as such.
    SxTestArrays<2, 4> open;
    const double row[4] = {1, 1, -1, 1};
    for (int j = 0; j < 4; ++j) open.t[1][j] = row[j];
    open.f[1] = -1;
    open.basis[1] = 3;
    open.bind(1, 3);
    SxExact out2;
    EXPECT_EQ(SX_EXACT_UNBOUNDED, sx_certify(open.lp.in, open.tp, open.basis, out2));
}

TEST(Certify, FailuresOfTheMethodAreToldAsSuchNeverAsAResult) {
    // min x1 + x2, x1 + 2 x2 >= 4, 3 x1 + x2 >= 6 and the bounds: columns
    // x1, x2, then an artificial and a surplus for each row (3 ... 6) and
    // the bound rows' slacks (7, 8).
    Programme p;
    p.c = {1, 1};
    p.u = {10, 10};
    p.rows = {{{1, 2}, '>', 4}, {{3, 1}, '>', 6}};
    p.build();
    struct Case {
        const char *what;
        std::vector<int16_t> start;
        long step_limit;
        int end;
    } cases[] = {
        {"a column twice", {0, 3, 3, 7, 8}, SX_EXACT_STEP_LIMIT_DEFAULT, SX_EXACT_BAD_START},
        {"a column out of range", {0, 3, 5, 7, 99}, SX_EXACT_STEP_LIMIT_DEFAULT, SX_EXACT_BAD_START},
        // Row 2 has no column of the basis.
        {"a singular basis", {0, 3, 4, 7, 8}, SX_EXACT_STEP_LIMIT_DEFAULT, SX_EXACT_SINGULAR},
        {"the step limit", {0, 3, 5, 7, 8}, 1, SX_EXACT_STEP_LIMIT},
        {"the same basis with room for its steps", {0, 3, 5, 7, 8}, 10, SX_EXACT_OPTIMAL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The double run's basis is the start too: nothing else to go on.
        for (int i = 1; i <= p.lp.in.rows; ++i) p.basis[i] = c.start[i];
        SxExact out;
        EXPECT_EQ(c.end, sx_certify(p.lp.in, p.st, c.start.data(), out, nullptr, c.step_limit));
        if (c.end == SX_EXACT_OPTIMAL) EXPECT_EQ(q("14/5"), out.objective);
        else EXPECT_EQ(0, sgn(out.objective));
    }
    // A singular basis of the double run with a sound start is no failure.
    for (int i = 1; i <= p.lp.in.rows; ++i) p.basis[i] = i == 2 ? 4 : p.first[i];
    SxExact out;
    EXPECT_EQ(SX_EXACT_OPTIMAL, sx_certify(p.lp.in, p.st, p.first, out));
}

TEST(Certify, RandomProgrammesAgreeWithTheirVertices) {
    // Rows that mix coefficients of 0.01 ... 9.99 with 10 000 ... 99 999.99,
    // right-hand sides and bounds a hair from whole numbers, every relation.
    uint64_t seed = 29;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 20) % range;
    };
    auto coefficient = [&] {
        const double v = next(2) ? static_cast<double>(1 + next(999)) / 100
                                 : static_cast<double>(1000000 + next(9000000)) / 100;
        return next(3) ? v : -v;
    };
    auto hair = [&](double whole) {
        static const double offsets[] = {0, 1e-10, -1e-10, 1e-11, -1e-12, 0.01, -0.01};
        return whole + offsets[next(7)];
    };
    int feasible = 0, infeasible = 0;
    for (int n = 0; n < 150; ++n) {
        Programme p;
        const int vars = 2 + static_cast<int>(next(2)), rows = 1 + static_cast<int>(next(3));
        for (int j = 0; j < vars; ++j) {
            p.c.push_back(coefficient());
            p.u.push_back(hair(static_cast<double>(1 + next(9))));
        }
        for (int i = 0; i < rows; ++i) {
            Row r;
            double at = 0;
            for (int j = 0; j < vars; ++j) {
                r.a.push_back(coefficient());
                at += r.a.back() * static_cast<double>(next(3));
            }
            const int kind = static_cast<int>(next(4));
            r.rel = kind == 0 ? '=' : kind == 1 ? '>' : '<';
            r.b = hair(std::nearbyint(at));
            p.rows.push_back(r);
        }
        SCOPED_TRACE(testing::Message() << "programme " << n);
        SxExact out;
        const std::optional<Q> v = certified(p, out);
        const std::optional<Q> truth = vertex_optimum(p);
        ASSERT_EQ(truth.has_value(), v.has_value());
        if (!truth) {
            ++infeasible;
            continue;
        }
        ++feasible;
        EXPECT_EQ(*truth, *v);
    }
    EXPECT_GT(feasible, 40);
    EXPECT_GT(infeasible, 10);
}

}  // namespace
