// Certification of a double run in rational arithmetic (GMP), and the exact
// simplex method that takes over when the run's basis does not stand.
//
// The method is the revised one: each step solves the basis matrix afresh
// (a sparse elimination that takes the unit columns of slacks, surpluses
// and artificials and the bound rows first, and leaves a small dense
// kernel to fraction-free Gaussian elimination), so that a step costs a
// few solves of the basis rather than a pivot of the whole rational
// tableau.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "gm_simplex.h"

namespace {

using Q = mpq_class;
using Z = mpz_class;

// A sanity bound on exact steps: the method always ends (Bland's rule on
// every stretch in place), far sooner than this.
constexpr long EXACT_STEP_LIMIT = 1000000;

Z power_of_ten(unsigned long k) {
    Z p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// ---- Solving a sparse square system exactly ----

struct Entry {
    int at;  // the row (of the matrix the column belongs to)
    const Q *v;
};
// Columns 1..m of a square matrix, each its non-zero entries.
using Columns = std::vector<std::vector<Entry>>;

// A dense kernel solved by fraction-free (Bareiss) elimination: the rows
// are scaled to whole numbers, so that every step is a product, a
// difference and an exact division of integers, with no fractions to
// reduce. `a` holds q rows of q coefficients followed by the right-hand
// sides; the solutions go into x[s][0..q-1]. false when singular.
bool solve_kernel(std::vector<std::vector<Q>> &rows, int q, int sides, std::vector<std::vector<Q>> &x) {
    const int width = q + sides;
    std::vector<std::vector<Z>> a(q, std::vector<Z>(width));
    for (int i = 0; i < q; ++i) {
        Z scale = 1;
        for (int j = 0; j < width; ++j)
            if (sgn(rows[i][j]) != 0) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), rows[i][j].get_den_mpz_t());
        for (int j = 0; j < width; ++j) {
            if (sgn(rows[i][j]) == 0) continue;
            Z factor;
            mpz_divexact(factor.get_mpz_t(), scale.get_mpz_t(), rows[i][j].get_den_mpz_t());
            a[i][j] = rows[i][j].get_num() * factor;
        }
    }
    Z previous = 1, t1, t2;
    for (int p = 0; p < q; ++p) {
        int s = p;
        while (s < q && sgn(a[s][p]) == 0) ++s;
        if (s == q) return false;
        if (s != p) std::swap(a[s], a[p]);
        for (int i = p + 1; i < q; ++i) {
            const bool zero = sgn(a[i][p]) == 0;
            for (int j = p + 1; j < width; ++j) {
                if (zero) {
                    if (sgn(a[i][j]) == 0) continue;
                    mpz_mul(t1.get_mpz_t(), a[p][p].get_mpz_t(), a[i][j].get_mpz_t());
                } else {
                    mpz_mul(t1.get_mpz_t(), a[p][p].get_mpz_t(), a[i][j].get_mpz_t());
                    mpz_mul(t2.get_mpz_t(), a[i][p].get_mpz_t(), a[p][j].get_mpz_t());
                    mpz_sub(t1.get_mpz_t(), t1.get_mpz_t(), t2.get_mpz_t());
                }
                mpz_divexact(a[i][j].get_mpz_t(), t1.get_mpz_t(), previous.get_mpz_t());
            }
            a[i][p] = 0;
        }
        previous = a[p][p];
    }
    x.assign(sides, std::vector<Q>(q));
    Q sum, term;
    for (int s = 0; s < sides; ++s) {
        for (int i = q - 1; i >= 0; --i) {
            sum = a[i][q + s];
            for (int j = i + 1; j < q; ++j) {
                if (sgn(a[i][j]) == 0 || sgn(x[s][j]) == 0) continue;
                term = a[i][j];
                term *= x[s][j];
                sum -= term;
            }
            sum /= a[i][i];
            x[s][i] = sum;
        }
    }
    return true;
}

// Solves M z = r for every right-hand side r in `sides` (elements 1..m,
// by rows of M); each is replaced by its solution (by columns of M).
// false when M is singular.
bool solve(int m, const Columns &cols, std::vector<std::vector<Q>> &sides) {
    std::vector<std::vector<std::pair<int, const Q *>>> rows(m + 1);
    std::vector<int> row_count(m + 1, 0), col_count(m + 1, 0);
    for (int k = 1; k <= m; ++k)
        for (const Entry &e : cols[k]) {
            rows[e.at].push_back({k, e.v});
            ++row_count[e.at];
            ++col_count[k];
        }
    std::vector<char> row_on(m + 1, 1), col_on(m + 1, 1);
    // Singletons taken off in order: a column with one row left is solved
    // last from that row; a row with one column left is solved first.
    struct Taken {
        bool column;
        int row, col;
        const Q *v;
    };
    std::vector<Taken> taken;
    auto take = [&](int i, int k, bool column, const Q *v) {
        taken.push_back({column, i, k, v});
        row_on[i] = col_on[k] = 0;
        for (const auto &e : rows[i])
            if (col_on[e.first]) --col_count[e.first];
        for (const Entry &e : cols[k])
            if (row_on[e.at]) --row_count[e.at];
    };
    for (bool progress = true; progress;) {
        progress = false;
        for (int k = 1; k <= m; ++k) {
            if (!col_on[k]) continue;
            if (col_count[k] == 0) return false;
            if (col_count[k] != 1) continue;
            for (const Entry &e : cols[k])
                if (row_on[e.at]) {
                    take(e.at, k, true, e.v);
                    break;
                }
            progress = true;
        }
        for (int i = 1; i <= m; ++i) {
            if (!row_on[i]) continue;
            if (row_count[i] == 0) return false;
            if (row_count[i] != 1) continue;
            for (const auto &e : rows[i])
                if (col_on[e.first]) {
                    take(i, e.first, false, e.second);
                    break;
                }
            progress = true;
        }
    }

    const int count = static_cast<int>(sides.size());
    std::vector<std::vector<Q>> z(count, std::vector<Q>(m + 1));
    Q term;
    // The value of column k is known: its terms leave the right-hand sides.
    auto known = [&](int k) {
        for (const Entry &e : cols[k])
            for (int s = 0; s < count; ++s) {
                if (sgn(z[s][k]) == 0) continue;
                term = *e.v;
                term *= z[s][k];
                sides[s][e.at] -= term;
            }
    };
    for (const Taken &t : taken) {
        if (t.column) continue;
        for (int s = 0; s < count; ++s) z[s][t.col] = sides[s][t.row] / *t.v;
        known(t.col);
    }
    std::vector<int> kernel_rows, kernel_cols;
    for (int i = 1; i <= m; ++i)
        if (row_on[i]) kernel_rows.push_back(i);
    for (int k = 1; k <= m; ++k)
        if (col_on[k]) kernel_cols.push_back(k);
    const int q = static_cast<int>(kernel_rows.size());
    if (q != static_cast<int>(kernel_cols.size())) return false;
    if (q > 0) {
        std::vector<int> place(m + 1, -1);
        for (int c = 0; c < q; ++c) place[kernel_cols[c]] = c;
        std::vector<std::vector<Q>> dense(q, std::vector<Q>(q + count));
        for (int r = 0; r < q; ++r) {
            const int i = kernel_rows[r];
            for (const auto &e : rows[i])
                if (place[e.first] >= 0) dense[r][place[e.first]] = *e.second;
            for (int s = 0; s < count; ++s) dense[r][q + s] = sides[s][i];
        }
        std::vector<std::vector<Q>> x;
        if (!solve_kernel(dense, q, count, x)) return false;
        for (int c = 0; c < q; ++c) {
            for (int s = 0; s < count; ++s) z[s][kernel_cols[c]] = x[s][c];
            known(kernel_cols[c]);
        }
    }
    for (auto t = taken.rbegin(); t != taken.rend(); ++t) {
        if (!t->column) continue;
        for (int s = 0; s < count; ++s) z[s][t->col] = sides[s][t->row] / *t->v;
        known(t->col);
    }
    for (int s = 0; s < count; ++s) sides[s] = std::move(z[s]);
    return true;
}

// ---- The programme in exact numbers ----

struct Programme {
    int m = 0, n = 0;
    std::vector<std::vector<Q>> values;   // columns 1..n: the non-zero entries
    std::vector<std::vector<int>> at;     // and their rows
    std::vector<Q> b, f;
    std::vector<char> artificial;

    void load(const GmLp &lp, double *const *start) {
        m = lp.rows;
        n = lp.cols;
        values.assign(n + 1, {});
        at.assign(n + 1, {});
        b.assign(m + 1, 0);
        f.assign(n + 1, 0);
        artificial.assign(n + 1, 0);
        for (int i = 1; i <= m; ++i) b[i] = gm_exact_decimal(start[i][0]);
        for (int j = 1; j <= n; ++j) {
            for (int i = 1; i <= m; ++i) {
                if (start[i][j] == 0.0) continue;
                values[j].push_back(gm_exact_decimal(start[i][j]));
                at[j].push_back(i);
            }
            f[j] = gm_exact_decimal(lp.cost[j]);
            artificial[j] = lp.art_cost[j] > 0.5;
        }
    }
    std::vector<Entry> column(int j) const {
        std::vector<Entry> c;
        for (size_t k = 0; k < at[j].size(); ++k) c.push_back({at[j][k], &values[j][k]});
        return c;
    }
};

bool usable_basis(const int16_t *basis, int m, int n) {
    std::vector<char> seen(n + 1, 0);
    for (int i = 1; i <= m; ++i) {
        if (basis[i] < 1 || basis[i] > n || seen[basis[i]]) return false;
        seen[basis[i]] = 1;
    }
    return true;
}

}  // namespace

mpq_class gm_exact_decimal(double x) {
    if (x == 0.0 || !std::isfinite(x)) return 0;
    if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x)) return Q(static_cast<long>(x));
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text - 1, x);
    *written.ptr = 0;
    // [-]digits[.digits][e[+-]digits]
    std::string digits;
    long exponent = 0;
    bool negative = false, after_point = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '-') negative = true;
        else if (*c == '.') after_point = true;
        else if (*c == 'e' || *c == 'E') {
            exponent += std::strtol(c + 1, nullptr, 10);
            break;
        } else {
            digits += *c;
            if (after_point) --exponent;
        }
    }
    Z whole(digits, 10);
    if (negative) whole = -whole;
    if (exponent >= 0) return Q(whole * power_of_ten(static_cast<unsigned long>(exponent)));
    Q q(whole, power_of_ten(static_cast<unsigned long>(-exponent)));
    q.canonicalize();
    return q;
}

double gm_exact_printable(const mpq_class &x, std::initializer_list<int> decimals) {
    // The double nearest x.
    double d = x.get_d();
    for (double next : {std::nextafter(d, -HUGE_VAL), std::nextafter(d, HUGE_VAL)})
        if (abs(Q(next) - x) < abs(Q(d) - x)) d = next;
    // The interval (low, high) of the doubles that print right for every
    // count of decimals taken so far.
    bool bounded = false;
    Q low, high;
    bool first = true;
    for (int k : decimals) {
        const Z scale = power_of_ten(static_cast<unsigned long>(k));
        const Z scaled = x.get_num() * scale;
        Z floor_q, rem;
        mpz_fdiv_qr(floor_q.get_mpz_t(), rem.get_mpz_t(), scaled.get_mpz_t(), x.get_den_mpz_t());
        const int half = cmp(Z(2 * rem), x.get_den());
        const bool was_first = first;
        first = false;
        if (half == 0) continue;  // an exact tie: either way is right
        const Z rounded = half > 0 ? Z(floor_q + 1) : floor_q;
        // A value that rounds to zero is shown as zero, without a sign.
        if (was_first && sgn(rounded) == 0) return 0.0;
        Q lo(Z(2 * rounded - 1), Z(2 * scale)), hi(Z(2 * rounded + 1), Z(2 * scale));
        lo.canonicalize();
        hi.canonicalize();
        if (bounded) {
            if (lo < low) lo = low;
            if (hi > high) hi = high;
        }
        // x lies within (lo, hi): the double nearest x, or its neighbour
        // towards the interval, is inside when any double is.
        double c = d;
        if (Q(c) <= lo) c = std::nextafter(c, HUGE_VAL);
        else if (Q(c) >= hi) c = std::nextafter(c, -HUGE_VAL);
        if (!(Q(c) > lo && Q(c) < hi)) continue;
        low = lo;
        high = hi;
        bounded = true;
        d = c;
    }
    return d + 0.0;
}

int gm_simplex_certify(const GmLp &lp, double *const *start, const int16_t *start_basis, GmExact &out,
                       const int16_t *resume) {
    Programme p;
    p.load(lp, start);
    const int m = p.m, n = p.n;
    std::vector<int> basis(m + 1, 0);
    const int16_t *first = usable_basis(lp.basis, m, n) ? lp.basis : start_basis;
    for (int i = 1; i <= m; ++i) basis[i] = first[i];
    bool from_start = first == start_basis;

    out.pivots = 0;
    out.end = GM_EXACT_UNBOUNDED;
    std::vector<Q> x;  // by basis positions 1..m
    bool bland = false;
    std::vector<std::vector<Entry>> all(n + 1);
    for (int j = 1; j <= n; ++j) all[j] = p.column(j);
    std::vector<char> basic(n + 1, 0);
    Q d, term, step, t;
    for (long steps = 0; steps < EXACT_STEP_LIMIT; ++steps) {
        Columns B(m + 1);
        for (int k = 1; k <= m; ++k) B[k] = all[basis[k]];
        std::vector<std::vector<Q>> sides(1, p.b);
        if (!solve(m, B, sides)) {
            // A basis that rounding made singular: the programme's own
            // starting basis instead.
            if (from_start) break;
            from_start = true;
            for (int i = 1; i <= m; ++i) basis[i] = start_basis[i];
            continue;
        }
        x = std::move(sides[0]);

        // Phase 1 while the point is infeasible: the cost of each basic
        // variable is the way its value leaves its bounds (artificials are
        // held to zero, the others to non-negative values).
        std::vector<Q> cost_b(m + 1, 0);
        bool infeasible = false;
        for (int k = 1; k <= m; ++k) {
            const int s = sgn(x[k]);
            if (p.artificial[basis[k]] ? s != 0 : s < 0) {
                cost_b[k] = s;
                infeasible = true;
            }
        }
        if (!infeasible)
            for (int k = 1; k <= m; ++k) cost_b[k] = p.f[basis[k]];

        // The prices y: B^T y = c_B.
        Columns BT(m + 1);
        for (int k = 1; k <= m; ++k)
            for (const Entry &e : B[k]) BT[e.at].push_back({k, e.v});
        std::vector<std::vector<Q>> prices(1, cost_b);
        if (!solve(m, BT, prices)) break;
        const std::vector<Q> &y = prices[0];

        std::fill(basic.begin(), basic.end(), 0);
        for (int k = 1; k <= m; ++k) basic[basis[k]] = 1;
        int enter = 0;
        Q least;
        for (int j = 1; j <= n; ++j) {
            if (basic[j] || p.artificial[j]) continue;
            d = infeasible ? Q(0) : p.f[j];
            for (const Entry &e : all[j]) {
                if (sgn(y[e.at]) == 0) continue;
                term = y[e.at];
                term *= *e.v;
                d -= term;
            }
            if (sgn(d) >= 0) continue;
            if (bland) {
                enter = j;
                break;
            }
            if (enter == 0 || d < least) {
                enter = j;
                least = d;
            }
        }
        if (enter == 0) {
            out.end = infeasible ? GM_EXACT_INFEASIBLE : GM_EXACT_OPTIMAL;
            break;
        }
        if (steps == 0 && resume && usable_basis(resume, m, n)) {
            for (int i = 1; i <= m; ++i) basis[i] = resume[i];
            resume = nullptr;
            from_start = false;
            continue;
        }

        // The entering column in the basis: B alpha = A_e.
        std::vector<std::vector<Q>> direction(1, std::vector<Q>(m + 1, 0));
        for (const Entry &e : all[enter]) direction[0][e.at] = *e.v;
        if (!solve(m, B, direction)) break;
        const std::vector<Q> &alpha = direction[0];
        int leave = 0;
        for (int k = 1; k <= m; ++k) {
            const int a = sgn(alpha[k]);
            if (a == 0) continue;
            const int s = sgn(x[k]);
            // The step at which basic variable k reaches the bound it is
            // held to, when the step takes it there.
            if (p.artificial[basis[k]]) {
                if (s == 0) t = 0;
                else if (s == a) t = x[k] / alpha[k];
                else continue;
            } else {
                if (s >= 0 && a > 0) t = x[k] / alpha[k];
                else if (s < 0 && a < 0) t = x[k] / alpha[k];
                else continue;
            }
            if (leave == 0 || t < step || (t == step && basis[k] < basis[leave])) {
                leave = k;
                step = t;
            }
        }
        if (leave == 0) {
            // Phase 1 always meets a bound: its infeasibility cannot fall
            // below zero.
            out.end = GM_EXACT_UNBOUNDED;
            break;
        }
        basis[leave] = enter;
        ++out.pivots;
        bland = sgn(step) == 0;
    }

    out.value.assign(n + 1, 0);
    out.objective = 0;
    if (static_cast<int>(x.size()) == m + 1)
        for (int k = 1; k <= m; ++k) out.value[basis[k]] = x[k];
    for (int j = 1; j <= n; ++j)
        if (sgn(out.value[j]) != 0) out.objective += p.f[j] * out.value[j];
    out.basis.assign(m + 1, 0);
    for (int k = 1; k <= m; ++k) out.basis[k] = static_cast<int16_t>(basis[k]);
    return out.end;
}
