// Certification of a double run in rational arithmetic (GMP), and the exact
// simplex method that takes over when the run's basis does not stand.
//
// The method is the revised one: each step solves the basis matrix afresh
// (a sparse elimination that takes the unit columns of slacks, surpluses
// and artificials and the bound rows first, and leaves a small dense
// kernel to fraction-free Gaussian elimination), so that a step costs a
// few solves of the basis rather than a pivot of the whole rational
// tableau.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "cm_decimal.h"
#include "sx_simplex.h"

namespace {

using Q = mpq_class;
using Z = mpz_class;

Z power_of_ten(unsigned long k) {
    Z p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

}  // namespace

// ---- Solving a sparse square system exactly ----
//
// Every number of the programme is a whole number (each row is scaled by
// the common denominator of its typed decimals once, when it is loaded),
// so a system is solved in integers.

void sx_transpose(int m, const SxColumns &columns, SxColumns &out) {
    out.assign(m + 1, {});
    for (int k = 1; k <= m; ++k)
        for (const SxEntry &e : columns[k]) out[e.row].push_back({k, e.value});
}

bool SxBasisFactor::build(int m, const SxColumns &cols) {
    m_ = m;
    cols_ = &cols;
    taken_.clear();
    std::vector<std::vector<std::pair<int, const Z *>>> rows(m + 1);
    std::vector<int> row_count(m + 1, 0), col_count(m + 1, 0);
    for (int k = 1; k <= m; ++k)
        for (const SxEntry &e : cols[k]) {
            rows[e.row].push_back({k, e.value});
            ++row_count[e.row];
            ++col_count[k];
        }
    std::vector<char> row_on(m + 1, 1), col_on(m + 1, 1);
    auto take = [&](int i, int k, bool column, const Z *v) {
        taken_.push_back({column, i, k, v});
        row_on[i] = col_on[k] = 0;
        for (const auto &e : rows[i])
            if (col_on[e.first]) --col_count[e.first];
        for (const SxEntry &e : cols[k])
            if (row_on[e.row]) --row_count[e.row];
    };
    for (bool progress = true; progress;) {
        progress = false;
        for (int k = 1; k <= m; ++k) {
            if (!col_on[k]) continue;
            if (col_count[k] == 0) return false;
            if (col_count[k] != 1) continue;
            for (const SxEntry &e : cols[k])
                if (row_on[e.row]) {
                    take(e.row, k, true, e.value);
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
    kernel_rows_.clear();
    kernel_cols_.clear();
    for (int i = 1; i <= m; ++i)
        if (row_on[i]) kernel_rows_.push_back(i);
    for (int k = 1; k <= m; ++k)
        if (col_on[k]) kernel_cols_.push_back(k);
    const int q = static_cast<int>(kernel_rows_.size());
    if (q != static_cast<int>(kernel_cols_.size())) return false;
    std::vector<int> place(m + 1, -1);
    for (int c = 0; c < q; ++c) place[kernel_cols_[c]] = c;
    a_.assign(q, std::vector<Z>(q));
    for (int r = 0; r < q; ++r)
        for (const auto &e : rows[kernel_rows_[r]])
            if (place[e.first] >= 0) a_[r][place[e.first]] = *e.second;
    swapped_.assign(q, 0);
    Z previous = 1, t1, t2;
    for (int p = 0; p < q; ++p) {
        int s = p;
        while (s < q && sgn(a_[s][p]) == 0) ++s;
        if (s == q) return false;
        swapped_[p] = s;
        if (s != p) std::swap(a_[s], a_[p]);
        const bool pivot_unchanged = a_[p][p] == previous;
        for (int i = p + 1; i < q; ++i) {
            const bool zero = sgn(a_[i][p]) == 0;
            // A row with nothing in the pivot column is only multiplied by
            // pivot / previous: nothing to do when they are equal.
            if (zero && pivot_unchanged) continue;
            for (int j = p + 1; j < q; ++j) {
                if (zero) {
                    if (sgn(a_[i][j]) == 0) continue;
                    mpz_mul(t1.get_mpz_t(), a_[p][p].get_mpz_t(), a_[i][j].get_mpz_t());
                } else {
                    mpz_mul(t1.get_mpz_t(), a_[p][p].get_mpz_t(), a_[i][j].get_mpz_t());
                    mpz_mul(t2.get_mpz_t(), a_[i][p].get_mpz_t(), a_[p][j].get_mpz_t());
                    mpz_sub(t1.get_mpz_t(), t1.get_mpz_t(), t2.get_mpz_t());
                }
                mpz_divexact(a_[i][j].get_mpz_t(), t1.get_mpz_t(), previous.get_mpz_t());
            }
        }
        previous = a_[p][p];
    }
    return true;
}

void SxBasisFactor::solve(const std::vector<Z> &rhs, SxWhole &out) const {
    const int m = m_;
    const SxColumns &cols = *cols_;
    // The right-hand sides left are r / d; a value found is num[k] / den[k],
    // den[k] the d of its time (each later d a multiple of it).
    std::vector<Z> r(rhs);
    Z d = 1;
    std::vector<Z> num(m + 1), den(m + 1);
    Z t;
    auto scale = [&](const Z &g) {
        for (int i = 1; i <= m; ++i)
            if (sgn(r[i]) != 0) r[i] *= g;
        d *= g;
    };
    // The value of column k is known: its terms leave the right-hand sides.
    auto known = [&](int k) {
        den[k] = d;
        if (sgn(num[k]) == 0) return;
        for (const SxEntry &e : cols[k]) mpz_submul(r[e.row].get_mpz_t(), e.value->get_mpz_t(), num[k].get_mpz_t());
    };
    // z_k = (r_i / d) / v = (r_i / g) / (d |v| / g), g = gcd(r_i, v): over
    // d |v| / g, the others scaled to it (a value of zero scales nothing).
    Z g, f;
    auto singleton = [&](const Taken &s) {
        Z &z = num[s.col];
        z = r[s.row];
        if (sgn(*s.v) < 0) mpz_neg(z.get_mpz_t(), z.get_mpz_t());
        if (mpz_cmpabs_ui(s.v->get_mpz_t(), 1) != 0) {
            mpz_gcd(g.get_mpz_t(), z.get_mpz_t(), s.v->get_mpz_t());
            mpz_divexact(f.get_mpz_t(), s.v->get_mpz_t(), g.get_mpz_t());
            mpz_abs(f.get_mpz_t(), f.get_mpz_t());
            if (mpz_cmp_ui(g.get_mpz_t(), 1) != 0) mpz_divexact(z.get_mpz_t(), z.get_mpz_t(), g.get_mpz_t());
            if (mpz_cmp_ui(f.get_mpz_t(), 1) != 0) scale(f);
        }
        known(s.col);
    };
    for (const Taken &s : taken_)
        if (!s.column) singleton(s);
    const int q = static_cast<int>(kernel_rows_.size());
    if (q > 0) {
        std::vector<Z> c(q);
        for (int i = 0; i < q; ++i) c[i] = r[kernel_rows_[i]];
        // The factors exchanged whole rows, multipliers included, so every
        // exchange comes first.
        for (int p = 0; p < q; ++p)
            if (swapped_[p] != p) std::swap(c[p], c[swapped_[p]]);
        Z previous = 1;
        for (int p = 0; p < q; ++p) {
            const bool pivot_unchanged = a_[p][p] == previous;
            for (int i = p + 1; i < q; ++i) {
                const bool zero = sgn(a_[i][p]) == 0;
                if (zero && (pivot_unchanged || sgn(c[i]) == 0)) continue;
                mpz_mul(t.get_mpz_t(), a_[p][p].get_mpz_t(), c[i].get_mpz_t());
                if (!zero) mpz_submul(t.get_mpz_t(), a_[i][p].get_mpz_t(), c[p].get_mpz_t());
                mpz_divexact(c[i].get_mpz_t(), t.get_mpz_t(), previous.get_mpz_t());
            }
            previous = a_[p][p];
        }
        // x = X / det with X whole (Cramer's rule): each row of the
        // triangle, times det, gives its X by an exact division.
        const Z &det = a_[q - 1][q - 1];
        std::vector<Z> x(q);
        for (int i = q - 1; i >= 0; --i) {
            mpz_mul(t.get_mpz_t(), det.get_mpz_t(), c[i].get_mpz_t());
            for (int j = i + 1; j < q; ++j)
                if (sgn(a_[i][j]) != 0 && sgn(x[j]) != 0)
                    mpz_submul(t.get_mpz_t(), a_[i][j].get_mpz_t(), x[j].get_mpz_t());
            mpz_divexact(x[i].get_mpz_t(), t.get_mpz_t(), a_[i][i].get_mpz_t());
        }
        scale(Z(abs(det)));
        for (int i = 0; i < q; ++i) {
            num[kernel_cols_[i]] = sgn(det) > 0 ? x[i] : Z(-x[i]);
            known(kernel_cols_[i]);
        }
    }
    for (auto s = taken_.rbegin(); s != taken_.rend(); ++s)
        if (s->column) singleton(*s);
    out.num.assign(m + 1, 0);
    out.den = d;
    for (int k = 1; k <= m; ++k) {
        if (sgn(num[k]) == 0) continue;
        mpz_divexact(t.get_mpz_t(), d.get_mpz_t(), den[k].get_mpz_t());
        mpz_mul(out.num[k].get_mpz_t(), num[k].get_mpz_t(), t.get_mpz_t());
    }
}

namespace {

// ---- The programme in exact numbers ----

// Every row scaled to whole numbers (its solutions are the same), the
// costs likewise (their signs and order are the same); the costs as the
// task gives them for the objective.
struct Programme {
    int m = 0, n = 0;
    std::vector<std::vector<Z>> values;   // columns 1..n: the non-zero entries
    std::vector<std::vector<int>> at;     // and their rows
    std::vector<Z> b, whole_cost;
    std::vector<Q> f;
    std::vector<char> artificial;

    void load(const SxProgramme &lp, double *const *start) {
        m = lp.rows;
        n = lp.cols;
        values.assign(n + 1, {});
        at.assign(n + 1, {});
        b.assign(m + 1, 0);
        f.assign(n + 1, 0);
        whole_cost.assign(n + 1, 0);
        artificial.assign(n + 1, 0);
        std::vector<std::pair<int, Q>> row;
        Z v;
        for (int i = 1; i <= m; ++i) {
            Z scale = 1;
            row.clear();
            for (int j = 0; j <= n; ++j) {
                if (start[i][j] == 0.0) continue;
                row.push_back({j, sx_exact_decimal(start[i][j])});
                mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), row.back().second.get_den_mpz_t());
            }
            for (const auto &[j, x] : row) {
                mpz_divexact(v.get_mpz_t(), scale.get_mpz_t(), x.get_den_mpz_t());
                v *= x.get_num();
                if (j == 0) {
                    b[i] = v;
                } else {
                    values[j].push_back(v);
                    at[j].push_back(i);
                }
            }
        }
        Z cost_scale = 1;
        for (int j = 1; j <= n; ++j) {
            f[j] = sx_exact_decimal(lp.cost[j]);
            mpz_lcm(cost_scale.get_mpz_t(), cost_scale.get_mpz_t(), f[j].get_den_mpz_t());
            artificial[j] = lp.art_cost[j] > 0.5;
        }
        for (int j = 1; j <= n; ++j) {
            mpz_divexact(v.get_mpz_t(), cost_scale.get_mpz_t(), f[j].get_den_mpz_t());
            whole_cost[j] = v * f[j].get_num();
        }
    }
    std::vector<SxEntry> column(int j) const {
        std::vector<SxEntry> c;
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

mpq_class sx_exact_decimal(double x) {
    if (x == 0.0 || !std::isfinite(x)) return 0;
    if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x)) return Q(static_cast<long>(x));
    const CmDecimal d = cm_shortest_decimal(x);
    Z units(d.whole + d.fraction, 10);
    if (d.negative) units = -units;
    Q q(units, power_of_ten(d.fraction.size()));
    q.canonicalize();
    return q;
}

std::string sx_exact_text(const mpq_class &x, int decimals) {
    if (decimals < 0) decimals = 0;
    const Z scale = power_of_ten(static_cast<unsigned long>(decimals));
    // |x| in units of the last decimal, rounded half away from zero.
    Z units = abs(x.get_num()) * scale * 2 + x.get_den(), twice_den = x.get_den() * 2;
    mpz_fdiv_q(units.get_mpz_t(), units.get_mpz_t(), twice_den.get_mpz_t());
    std::string digits = units.get_str();
    const size_t k = static_cast<size_t>(decimals);
    if (digits.size() <= k) digits.insert(0, k + 1 - digits.size(), '0');
    std::string text = sgn(x) < 0 && sgn(units) != 0 ? "-" : "";
    text += digits.substr(0, digits.size() - k);
    if (k > 0) {
        text += '.';
        text.append(digits, digits.size() - k, k);
    }
    return text;
}

std::string sx_exact_digits(const mpq_class &x, int decimals) {
    if (decimals < 0) decimals = 0;
    Z units = abs(x.get_num()) * power_of_ten(static_cast<unsigned long>(decimals));
    mpz_tdiv_q(units.get_mpz_t(), units.get_mpz_t(), x.get_den_mpz_t());
    std::string digits = units.get_str();
    const size_t k = static_cast<size_t>(decimals);
    if (digits.size() <= k) digits.insert(0, k + 1 - digits.size(), '0');
    std::string text = sgn(x) < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - k);
    if (k > 0) {
        text += '.';
        text.append(digits, digits.size() - k, k);
    }
    return text;
}

double sx_exact_printable(const mpq_class &x, std::initializer_list<int> decimals) {
    // The double nearest x.
    double d = x.get_d();
    for (double next : {std::nextafter(d, -HUGE_VAL), std::nextafter(d, HUGE_VAL)})
        if (abs(Q(next) - x) < abs(Q(d) - x)) d = next;
    // The interval (low, high) of the doubles that print right for every
    // count of decimals taken so far; low itself too when it is the zero of
    // a value that rounds to zero (printf writes a negative double that
    // rounds to zero with a minus sign).
    bool bounded = false, low_closed = false;
    Q low, high;
    for (int k : decimals) {
        const Z scale = power_of_ten(static_cast<unsigned long>(k));
        const Z scaled = x.get_num() * scale;
        Z floor_q, rem;
        mpz_fdiv_qr(floor_q.get_mpz_t(), rem.get_mpz_t(), scaled.get_mpz_t(), x.get_den_mpz_t());
        // An exact tie is rounded away from zero, as sx_exact_text writes it:
        // the double just past the tie is taken, since printf would round the
        // tie itself to even.
        const int half = cmp(Z(2 * rem), x.get_den());
        const Z rounded = half > 0 || (half == 0 && sgn(x) > 0) ? Z(floor_q + 1) : floor_q;
        const bool zero = sgn(rounded) == 0;
        Q lo(Z(2 * rounded - 1), Z(2 * scale)), hi(Z(2 * rounded + 1), Z(2 * scale));
        lo.canonicalize();
        hi.canonicalize();
        if (zero) lo = 0;
        bool closed = zero;
        if (bounded) {
            if (lo < low || (lo == low && !low_closed)) {
                lo = low;
                closed = low_closed;
            }
            if (hi > high) hi = high;
        }
        // x lies within the interval (or rounds to a zero that x below it
        // shows only as 0.0): the double nearest x, or its neighbour
        // towards the interval, is inside when any double is.
        double c = d;
        if (closed && sgn(lo) == 0 && c < 0.0) c = 0.0;
        else if (Q(c) < lo || (Q(c) == lo && !closed)) c = std::nextafter(c, HUGE_VAL);
        else if (Q(c) >= hi) c = std::nextafter(c, -HUGE_VAL);
        const bool inside = (closed ? Q(c) >= lo : Q(c) > lo) && Q(c) < hi;
        if (!inside) continue;
        low = lo;
        high = hi;
        low_closed = closed;
        bounded = true;
        d = c;
    }
    return d + 0.0;
}

namespace {

// One run of the exact method over a loaded programme: the basis it stands
// on, made ready for solving, and what its last step found.
class ExactRun {
public:
    ExactRun(const Programme &p) : p_(p), m_(p.m), n_(p.n), all_(p.n + 1), basis_(p.m + 1, 0), B_(p.m + 1) {
        for (int j = 1; j <= n_; ++j) all_[j] = p.column(j);
    }
    // Takes basis `b` when it is one: m distinct columns whose matrix is
    // not singular.
    bool take_basis(const int16_t *b);
    // The point of the basis and whether it is infeasible.
    bool point();
    // The column that enters by the method's rule (0: none, the basis is
    // optimal, or proves the programme infeasible); the prices' basis must
    // not be singular.
    bool entering(bool infeasible, int *enter);
    // The row that leaves when `enter` enters (0: none, no bound is met),
    // after its bound's step.
    int leaving(int enter);
    // The pivot: `enter` in place of the basic column of row `leave`.
    bool pivot(int leave, int enter);
    void result(SxExact &out) const;

private:
    const Programme &p_;
    const int m_, n_;
    SxColumns all_;
    std::vector<int> basis_;
    SxColumns B_, BT_;
    SxBasisFactor fb_, ft_;
    SxWhole xs_, ys_, as_;
    bool bland_ = false;
};

bool ExactRun::take_basis(const int16_t *b) {
    if (!b || !usable_basis(b, m_, n_)) return false;
    for (int k = 1; k <= m_; ++k) B_[k] = all_[b[k]];
    if (!fb_.build(m_, B_)) return false;
    for (int k = 1; k <= m_; ++k) basis_[k] = b[k];
    return true;
}

bool ExactRun::point() {
    fb_.solve(p_.b, xs_);
    // Artificials are held to zero, the others to non-negative values.
    for (int k = 1; k <= m_; ++k) {
        const int s = sgn(xs_.num[k]);
        if (p_.artificial[basis_[k]] ? s != 0 : s < 0) return true;
    }
    return false;
}

bool ExactRun::entering(bool infeasible, int *enter) {
    // Phase 1 while the point is infeasible: the cost of each basic
    // variable is the way its value leaves its bounds.
    const std::vector<Z> &x = xs_.num;
    std::vector<Z> cost_b(m_ + 1);
    for (int k = 1; k <= m_; ++k) {
        const int s = sgn(x[k]);
        if (!infeasible) cost_b[k] = p_.whole_cost[basis_[k]];
        else if (p_.artificial[basis_[k]] ? s != 0 : s < 0) cost_b[k] = s;
    }
    // The prices y: B^T y = c_B.
    sx_transpose(m_, B_, BT_);
    if (!ft_.build(m_, BT_)) return false;
    ft_.solve(cost_b, ys_);
    const std::vector<Z> &y = ys_.num;

    // The reduced costs, each times the prices' denominator.
    std::vector<char> basic(n_ + 1, 0);
    for (int k = 1; k <= m_; ++k) basic[basis_[k]] = 1;
    Z d, least, term;
    *enter = 0;
    for (int j = 1; j <= n_; ++j) {
        if (basic[j] || p_.artificial[j]) continue;
        if (infeasible) d = 0;
        else d = p_.whole_cost[j] * ys_.den;
        for (const SxEntry &e : all_[j]) {
            if (sgn(y[e.row]) == 0) continue;
            mpz_mul(term.get_mpz_t(), y[e.row].get_mpz_t(), e.value->get_mpz_t());
            d -= term;
        }
        if (sgn(d) >= 0) continue;
        if (bland_) {
            *enter = j;
            break;
        }
        if (*enter == 0 || d < least) {
            *enter = j;
            least = d;
        }
    }
    return true;
}

int ExactRun::leaving(int enter) {
    // The entering column in the basis: B alpha = A_e.
    std::vector<Z> column(m_ + 1);
    for (const SxEntry &e : all_[enter]) column[e.row] = *e.value;
    fb_.solve(column, as_);
    const std::vector<Z> &alpha = as_.num, &x = xs_.num;
    // The step at which basic variable k reaches the bound it is held to
    // is x_k / alpha_k (times a positive factor common to all k), compared
    // by cross products.
    Z t1, t2;
    int leave = 0;
    for (int k = 1; k <= m_; ++k) {
        const int a = sgn(alpha[k]);
        if (a == 0) continue;
        const int s = sgn(x[k]);
        if (p_.artificial[basis_[k]] ? s != 0 && s != a : !((s >= 0 && a > 0) || (s < 0 && a < 0))) continue;
        int order = -1;  // the sign of x_k / alpha_k less the least so far
        if (leave != 0) {
            mpz_mul(t1.get_mpz_t(), x[k].get_mpz_t(), alpha[leave].get_mpz_t());
            mpz_mul(t2.get_mpz_t(), x[leave].get_mpz_t(), alpha[k].get_mpz_t());
            order = cmp(t1, t2) * a * sgn(alpha[leave]);
        }
        if (order < 0 || (order == 0 && basis_[k] < basis_[leave])) leave = k;
    }
    // After a step that leaves the point in place, Bland's rule until it
    // moves again.
    if (leave != 0) bland_ = sgn(x[leave]) == 0;
    return leave;
}

bool ExactRun::pivot(int leave, int enter) {
    basis_[leave] = enter;
    B_[leave] = all_[enter];
    return fb_.build(m_, B_);
}

void ExactRun::result(SxExact &out) const {
    // The point of the basis the method ended at (solved in its last step).
    out.value.assign(n_ + 1, 0);
    out.objective = 0;
    if (out.end == SX_EXACT_OPTIMAL || out.end == SX_EXACT_INFEASIBLE || out.end == SX_EXACT_UNBOUNDED) {
        for (int k = 1; k <= m_; ++k) {
            if (sgn(xs_.num[k]) == 0) continue;
            Q v(xs_.num[k], xs_.den);
            v.canonicalize();
            out.value[basis_[k]] = v;
        }
        for (int j = 1; j <= n_; ++j)
            if (sgn(out.value[j]) != 0) out.objective += p_.f[j] * out.value[j];
    }
    out.basis.assign(m_ + 1, 0);
    for (int k = 1; k <= m_; ++k) out.basis[k] = static_cast<int16_t>(basis_[k]);
}

}  // namespace

SxExactEnd sx_certify(const SxProgramme &programme, double *const *start, const int16_t *start_basis, SxExact &out,
                      const int16_t *resume, long step_limit) {
    Programme p;
    p.load(programme, start);
    ExactRun run(p);
    out.pivots = 0;
    out.end = SX_EXACT_UNBOUNDED;
    // The double run's basis; when rounding made it singular, the resumed
    // one; else the programme's own starting basis, which must be one.
    if (!run.take_basis(programme.basis)) {
        const bool resumed = run.take_basis(resume);
        resume = nullptr;
        if (!resumed && !run.take_basis(start_basis)) {
            out.end = start_basis && usable_basis(start_basis, p.m, p.n) ? SX_EXACT_SINGULAR : SX_EXACT_BAD_START;
            run.result(out);
            return out.end;
        }
    }
    for (bool first = true;; first = false) {
        const bool infeasible = run.point();
        int enter = 0;
        if (!run.entering(infeasible, &enter)) {
            out.end = SX_EXACT_SINGULAR;
            break;
        }
        if (enter == 0) {
            out.end = infeasible ? SX_EXACT_INFEASIBLE : SX_EXACT_OPTIMAL;
            break;
        }
        // The double run's basis does not stand: the resumed one instead.
        if (first && run.take_basis(resume)) continue;
        if (out.pivots >= step_limit) {
            out.end = SX_EXACT_STEP_LIMIT;
            break;
        }
        const int leave = run.leaving(enter);
        if (leave == 0) {
            // Phase 1 always meets a bound: its infeasibility cannot fall
            // below zero.
            out.end = SX_EXACT_UNBOUNDED;
            break;
        }
        ++out.pivots;
        if (!run.pivot(leave, enter)) {
            out.end = SX_EXACT_SINGULAR;
            break;
        }
    }
    run.result(out);
    return out.end;
}
