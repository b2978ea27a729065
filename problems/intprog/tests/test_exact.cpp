// Answers judged against a branch and bound of this test's own in rational
// arithmetic: a dense two-phase simplex method under Bland's rule for each
// relaxation, depth first on the first fractional variable. Tasks whose
// relaxations stop short in doubles, nearly parallel rows, bounds and
// right-hand sides a hair from whole numbers, coefficients of 0.01 beside
// 99 999.99 in one row.
#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "bb_fixture.h"

namespace {

using Q = mpq_class;

Q decimal(const char *text) {
    // "[-]digits[.digits]" exactly.
    std::string s = text, digits;
    int after = -1;
    for (char c : s) {
        if (c == '.') after = 0;
        else if (c != '-') {
            digits += c;
            if (after >= 0) ++after;
        }
    }
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(after < 0 ? 0 : after));
    Q v(mpz_class(digits, 10), scale);
    v.canonicalize();
    return s[0] == '-' ? Q(-v) : v;
}

// A task as its numbers' texts, the way a task file holds them.
struct Task {
    bool maximise;
    std::vector<const char *> c;
    struct Line {
        std::vector<const char *> a;
        char rel;
        const char *b;
    };
    std::vector<Line> rows;
    std::vector<const char *> lower, upper;
    std::vector<char> flags;
};

// ---- The reference ----

struct Exact {
    int n;
    std::vector<Q> c;  // minimised
    std::vector<std::vector<Q>> a;
    std::vector<char> rel;
    std::vector<Q> b;
    std::vector<char> integer;
};

// min c x over the rows and lo <= x <= hi: the optimum and its point, or
// nothing when there is no feasible point. x = lo + x', 0 <= x' <= hi - lo.
std::optional<std::pair<Q, std::vector<Q>>> reference_lp(const Exact &t, const std::vector<Q> &lo,
                                                         const std::vector<Q> &hi) {
    const int n = t.n, m = static_cast<int>(t.a.size());
    for (int j = 0; j < n; ++j)
        if (lo[j] > hi[j]) return std::nullopt;
    const int rows = m + n;
    // Columns: x' (n), a slack or surplus per task row (m), an artificial per
    // task row (m), a slack per bound row (n); then the right-hand side.
    const int width = n + 2 * m + n + 1, rhs = width - 1;
    std::vector<std::vector<Q>> T(rows, std::vector<Q>(width));
    std::vector<int> basis(rows);
    std::vector<char> artificial(width, 0);
    for (int i = 0; i < m; ++i) {
        Q b = t.b[i];
        for (int j = 0; j < n; ++j) b -= t.a[i][j] * lo[j];
        const int sign = sgn(b) < 0 ? -1 : 1;
        for (int j = 0; j < n; ++j) T[i][j] = t.a[i][j] * sign;
        T[i][rhs] = b * sign;
        char rel = t.rel[i];
        if (sign < 0 && rel != '=') rel = rel == '<' ? '>' : '<';
        if (rel != '=') T[i][n + i] = rel == '<' ? 1 : -1;
        if (rel == '<') {
            basis[i] = n + i;
        } else {
            T[i][n + m + i] = 1;
            basis[i] = n + m + i;
            artificial[n + m + i] = 1;
        }
    }
    for (int j = 0; j < n; ++j) {
        T[m + j][j] = 1;
        T[m + j][n + 2 * m + j] = 1;
        T[m + j][rhs] = hi[j] - lo[j];
        basis[m + j] = n + 2 * m + j;
    }
    auto run = [&](const std::vector<Q> &cost) {
        for (;;) {
            int enter = -1;
            for (int j = 0; j < rhs && enter < 0; ++j) {
                if (artificial[j]) continue;
                bool basic = false;
                for (int i = 0; i < rows; ++i) basic = basic || basis[i] == j;
                if (basic) continue;
                Q d = cost[j];
                for (int i = 0; i < rows; ++i) d -= cost[basis[i]] * T[i][j];
                if (sgn(d) < 0) enter = j;
            }
            if (enter < 0) return true;
            int leave = -1;
            Q best;
            for (int i = 0; i < rows; ++i) {
                if (artificial[basis[i]] && sgn(T[i][rhs]) == 0 && sgn(T[i][enter]) != 0) {
                    // An artificial at zero leaves before it could move.
                    if (leave < 0 || sgn(best) > 0 || basis[i] < basis[leave]) leave = i, best = 0;
                    continue;
                }
                if (sgn(T[i][enter]) <= 0) continue;
                const Q r = T[i][rhs] / T[i][enter];
                if (leave < 0 || r < best || (r == best && basis[i] < basis[leave])) leave = i, best = r;
            }
            if (leave < 0) return false;
            const Q p = T[leave][enter];
            for (Q &v : T[leave]) v /= p;
            for (int i = 0; i < rows; ++i) {
                if (i == leave || sgn(T[i][enter]) == 0) continue;
                const Q f = T[i][enter];
                for (int j = 0; j < width; ++j) T[i][j] -= f * T[leave][j];
            }
            basis[leave] = enter;
        }
    };
    std::vector<Q> phase1(width, 0);
    for (int j = 0; j < width; ++j) phase1[j] = artificial[j] ? 1 : 0;
    run(phase1);
    for (int i = 0; i < rows; ++i)
        if (artificial[basis[i]] && sgn(T[i][rhs]) > 0) return std::nullopt;
    std::vector<Q> phase2(width, 0);
    for (int j = 0; j < n; ++j) phase2[j] = t.c[j];
    if (!run(phase2)) return std::nullopt;  // every variable is bounded: never
    std::vector<Q> x(lo);
    for (int i = 0; i < rows; ++i)
        if (basis[i] < n) x[basis[i]] += T[i][rhs];
    Q value = 0;
    for (int j = 0; j < n; ++j) value += t.c[j] * x[j];
    return std::make_pair(value, x);
}

bool whole(const Q &x) { return mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0; }

Q floor_of(const Q &x) {
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    return Q(f);
}

// The integral optimum by depth-first branch and bound; `nodes` counts the
// relaxations solved (the search gives up past a limit: nothing then).
void branch(const Exact &t, std::vector<Q> lo, std::vector<Q> hi, std::optional<Q> &best, long &nodes) {
    if (++nodes > 20000) return;
    for (int j = 0; j < t.n; ++j)
        if (t.integer[j]) {
            lo[j] = -floor_of(-lo[j]);
            hi[j] = floor_of(hi[j]);
        }
    const auto r = reference_lp(t, lo, hi);
    if (!r || (best && r->first >= *best)) return;
    for (int j = 0; j < t.n; ++j) {
        if (!t.integer[j] || whole(r->second[j])) continue;
        std::vector<Q> h = hi, l = lo;
        h[j] = floor_of(r->second[j]);
        l[j] = h[j] + 1;
        branch(t, lo, h, best, nodes);
        branch(t, l, hi, best, nodes);
        return;
    }
    best = r->first;
}

// ---- The program ----

class ExactAnswers : public IntprogTest {
protected:
    // Loads the task as a task file gives it, solves it to the end and
    // checks the answer against the reference: 1 optimal, 0 stopped at the
    // limit of records, -1 no solution.
    static int check(const Task &task) {
        std::vector<double> c, lower, upper;
        std::vector<Row> rows;
        for (const char *v : task.c) c.push_back(std::strtod(v, nullptr));
        for (const auto &l : task.rows) {
            Row r{{}, l.rel, std::strtod(l.b, nullptr)};
            for (const char *v : l.a) r.a.push_back(std::strtod(v, nullptr));
            rows.push_back(r);
        }
        for (const char *v : task.lower) lower.push_back(std::strtod(v, nullptr));
        for (const char *v : task.upper) upper.push_back(std::strtod(v, nullptr));
        read_task(task.maximise, c, rows, lower, upper, task.flags);
        const int best = solve_to_the_end();

        Exact t;
        t.n = static_cast<int>(task.c.size());
        std::vector<Q> lo, hi;
        for (int j = 0; j < t.n; ++j) {
            t.c.push_back(task.maximise ? Q(-decimal(task.c[j])) : decimal(task.c[j]));
            t.integer.push_back(task.flags.empty() || task.flags[j] == 'T');
            lo.push_back(decimal(task.lower[j]));
            hi.push_back(decimal(task.upper[j]));
        }
        for (const auto &l : task.rows) {
            std::vector<Q> a;
            for (const char *v : l.a) a.push_back(decimal(v));
            t.a.push_back(a);
            t.rel.push_back(l.rel);
            t.b.push_back(decimal(l.b));
        }
        std::optional<Q> truth;
        long nodes = 0;
        branch(t, lo, hi, truth, nodes);
        if (nodes > 20000) return 0;  // too hard for the reference

        if (best >= 0) {
            // Stopped at the limit: what was found is no better than the
            // optimum.
            if (bb_incumbent >= 0) {
                EXPECT_TRUE(truth.has_value());
                if (truth) {
                    EXPECT_GE(bb_exact_objective[bb_incumbent], *truth);
                }
            }
            return 0;
        }
        if (!truth) {
            EXPECT_EQ(-1, bb_incumbent) << "a solution where there is none";
            return -1;
        }
        EXPECT_GE(bb_incumbent, 0) << "no solution where the optimum is " << truth->get_d();
        if (bb_incumbent < 0) return 1;
        EXPECT_EQ(*truth, bb_exact_objective[bb_incumbent]);
        // The value as the report prints it (5 decimals), in the task's sense.
        const Q shown = task.maximise ? Q(-*truth) : *truth;
        bb_format_node_value(bb_incumbent, 30, 5);
        const std::string printed = std::string(g_text_buffer).substr(std::string(g_text_buffer).find_first_not_of(' '));
        EXPECT_EQ(five_decimals(shown), printed);
        const BbNode &r = node(bb_incumbent);
        for (int j = 1; j <= t.n; ++j) {
            if (!t.integer[j - 1]) continue;
            EXPECT_EQ(std::nearbyint(r.x[j]), r.x[j]) << "x" << j;
            EXPECT_GE(Q(r.x[j]), lo[j - 1]) << "x" << j;
            EXPECT_LE(Q(r.x[j]), hi[j - 1]) << "x" << j;
        }
        return 1;
    }

    static std::string five_decimals(const Q &x) {
        const Q scaled = abs(x) * 100000 + Q(1, 2);
        mpz_class units;
        mpz_fdiv_q(units.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
        std::string digits = units.get_str();
        while (digits.size() <= 5) digits = "0" + digits;
        return (sgn(x) < 0 && sgn(units) != 0 ? "-" : "") + digits.substr(0, digits.size() - 5) + "." +
               digits.substr(digits.size() - 5);
    }
};

TEST_F(ExactAnswers, TasksThatWentWrongInDoubles) {
    struct Case {
        const char *what;
        Task task;
        const char *value;  // in the task's sense, worked out by hand
        std::vector<double> x;
    } cases[] = {
        {"1/50000 beside 50000 is no zero reduced cost",
         {false, {"-1", "50000"}, {{{"50000", "0"}, '>', "50000"}}, {"0", "0"}, {"10", "1"}, {}}, "-10.00000", {10, 0}},
        // The vertex of x2 = 9 and the second row: x1 = (494486.5902 -
        // 37588.01 * 9) / 59508.37.
        {"continuous variables",
         {true,
          {"4.04", "88180.02"},
          {{{"-6.6", "3.56"}, '>', "-28.2368"}, {{"59508.37", "37588.01"}, '>', "494486.5902"}},
          {"0", "0"},
          {"10", "9"},
          {'N', 'N'}},
         "793657.07671",
         {}},
        // (2, 1, 3) keeps both rows exactly.
        {"no false infeasibility",
         {false,
          {"-7", "-93694", "7"},
          {{{"-3", "-13929", "41382"}, '=', "110211"}, {{"84571", "0", "-45119"}, '>', "-36308"}},
          {"0", "0", "0"},
          {"3", "1", "5"},
          {'N', 'N', 'T'}},
         "-93687.00000",
         {2, 1, 3}},
        {"an upper bound 1e-10 below a whole number",
         {true, {"1"}, {{{"1"}, '<', "100"}}, {"0"}, {"2.9999999999"}, {}}, "2.00000", {2}},
        {"an upper bound 1e-12 below a whole number",
         {true, {"1"}, {{{"1"}, '<', "100"}}, {"0"}, {"2.999999999999"}, {}}, "2.00000", {2}},
        {"a lower bound 1e-10 above a whole number",
         {false, {"1"}, {{{"1"}, '>', "0"}}, {"2.0000000001"}, {"10"}, {}}, "3.00000", {3}},
        {"a lower bound 1e-12 above a whole number, maximised",
         {true, {"-1"}, {{{"1"}, '>', "0"}}, {"2.000000000001"}, {"10"}, {}}, "-3.00000", {3}},
        {"an upper bound 1e-9 below a whole number",
         {true, {"1"}, {{{"1"}, '<', "100"}}, {"0"}, {"2.999999999"}, {}}, "2.00000", {2}},
        {"a row 1e-10 below a whole number",
         {true, {"1"}, {{{"1"}, '<', "2.9999999999"}}, {"0"}, {"10"}, {}}, "2.00000", {2}},
        // 3 x1 + x2 between 4.99999 and 5 in whole numbers: x1 + x2 at most
        // at (0, 5).
        {"nearly parallel rows",
         {true, {"1", "1"}, {{{"3", "1"}, '<', "5"}, {{"3", "1"}, '>', "4.99999"}}, {"0", "0"}, {"10", "10"}, {}},
         "5.00000",
         {0, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(1, check(c.task));
        ASSERT_GE(bb_incumbent, 0);
        bb_format_node_value(bb_incumbent, 30, 5);
        EXPECT_EQ(std::string(30 - std::strlen(c.value), ' ') + c.value, g_text_buffer);
        for (size_t j = 0; j < c.x.size(); ++j) EXPECT_EQ(c.x[j], node(bb_incumbent).x[j + 1]) << "x" << j + 1;
    }
}

// Random tasks: coefficients of 0.01 ... 9.99 and 10 000 ... 99 999.99 in
// every row, bounds and right-hand sides a hair from whole numbers, every
// relation, mixed integrality.
class RandomTasks : public ExactAnswers {
protected:
    uint64_t seed = 20261215;
    std::vector<std::string> texts;  // the numbers' texts, kept for the task

    uint64_t next(uint64_t range) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 20) % range;
    }
    const char *text(const std::string &s) {
        texts.push_back(s);
        return texts.back().c_str();
    }
    std::string cents(long v) {
        char s[48];
        std::snprintf(s, sizeof s, "%s%ld.%02ld", v < 0 ? "-" : "", std::labs(v) / 100, std::labs(v) % 100);
        return s;
    }
    long coefficient(bool small) {
        const long v = small ? 1 + static_cast<long>(next(999)) : 1000000 + static_cast<long>(next(8999999));
        return next(3) ? v : -v;
    }
    // A whole number, or one a hair off it (as long as the number keeps to
    // the 15 significant digits a task's number has).
    std::string hair(long whole) {
        static const char *const offsets[] = {"", "", "", ".0000000001", ".00000000001", ".000000000001", ".01"};
        const int k = static_cast<int>(next(7));
        const bool below = next(2);
        std::string o = offsets[k];
        if (k < 3 || std::to_string(std::labs(whole)).size() + o.size() - 1 > 15) return std::to_string(whole);
        if (below && whole > 0) {
            // whole - 0.0...01: the whole number below, then nines.
            for (size_t i = o.find('1'); i < o.size(); ++i) o[i] = '9';
            for (size_t i = 1; i < o.size(); ++i) o[i] = '9';
            return std::to_string(whole - 1) + o;
        }
        return std::to_string(whole) + o;
    }

    void run(int tasks, int least_vars, int most_vars) {
        int optimal = 0, none = 0, stopped = 0;
        for (int k = 0; k < tasks; ++k) {
            texts.clear();
            texts.reserve(1000);
            Task t;
            const int vars = least_vars + static_cast<int>(next(static_cast<uint64_t>(most_vars - least_vars + 1)));
            const int rows = 1 + static_cast<int>(next(vars > 4 ? 4 : 3));
            t.maximise = next(2);
            std::vector<long> point;
            for (int j = 0; j < vars; ++j) {
                t.c.push_back(text(cents(coefficient(next(2)))));
                t.flags.push_back(next(4) ? 'T' : 'N');
                const long lo = static_cast<long>(next(3)), width = vars > 4 ? 1 + static_cast<long>(next(2))
                                                                             : 1 + static_cast<long>(next(6));
                t.lower.push_back(text(hair(lo)));
                t.upper.push_back(text(hair(lo + width)));
                point.push_back(lo + static_cast<long>(next(static_cast<uint64_t>(width) + 1)));
            }
            for (int i = 0; i < rows; ++i) {
                Task::Line l;
                long at = 0;  // in cents
                for (int j = 0; j < vars; ++j) {
                    // Small and large coefficients in every row.
                    const long a = coefficient(j % 2 == static_cast<int>(i % 2));
                    l.a.push_back(text(cents(a)));
                    at += a * point[j];
                }
                const int kind = static_cast<int>(next(5));
                l.rel = kind == 0 ? '=' : kind <= 2 ? '<' : '>';
                const long room = l.rel == '=' ? 0 : static_cast<long>(next(300000)) * (l.rel == '<' ? 1 : -1);
                const long b = (at + room) / 100;  // a whole number near the row's value at the point
                l.b = text(l.rel == '=' && next(2) ? cents(at) : b < 0 ? std::to_string(b) : hair(b));
                t.rows.push_back(l);
            }
            SCOPED_TRACE(testing::Message() << "task " << k << " of " << vars << " variables");
            const int r = check(t);
            (r == 1 ? optimal : r == -1 ? none : stopped)++;
            if (HasFatalFailure()) return;
        }
        // The mix the generator aims at.
        EXPECT_GT(optimal, tasks / 3);
        EXPECT_GT(none, 0);
    }
};

TEST_F(RandomTasks, OfTwoToFourVariables) { run(150, 2, 4); }

TEST_F(RandomTasks, OfSevenToTwelveVariables) { run(40, 7, 12); }

}  // namespace
