// The bases of the substitute problem's tables solved exactly, in whole
// numbers: the unit-like columns (slacks, multipliers of x >= 0,
// artificials) are taken off by their single row, the rest is eliminated
// fraction-free.
#include <utility>

#include "qp_exact.h"

bool QpWholeSolver::factor(std::vector<std::vector<mpz_class>> matrix) {
    q_ = static_cast<int>(matrix.size());
    a_ = std::move(matrix);
    exchanged_.assign(q_, 0);
    if (q_ == 0) return false;
    mpz_class previous = 1, t1, t2;
    for (int p = 0; p < q_; ++p) {
        int s = p;
        while (s < q_ && sgn(a_[s][p]) == 0) ++s;
        if (s == q_) return false;
        exchanged_[p] = s;
        if (s != p) std::swap(a_[s], a_[p]);
        const bool pivot_unchanged = a_[p][p] == previous;
        for (int i = p + 1; i < q_; ++i) {
            const bool zero = sgn(a_[i][p]) == 0;
            // A row with nothing in the pivot column is only multiplied
            // by pivot / previous: nothing to do when they are equal.
            if (zero && pivot_unchanged) continue;
            for (int j = p + 1; j < q_; ++j) {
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

void QpWholeSolver::solve(std::vector<mpz_class> &v) const {
    // The factors exchanged whole rows, multipliers included, so every
    // exchange comes first.
    for (int p = 0; p < q_; ++p)
        if (exchanged_[p] != p) std::swap(v[p], v[exchanged_[p]]);
    mpz_class previous = 1, t1, t2;
    for (int p = 0; p < q_; ++p) {
        const bool pivot_unchanged = a_[p][p] == previous;
        for (int i = p + 1; i < q_; ++i) {
            const bool zero = sgn(a_[i][p]) == 0;
            if (zero && (pivot_unchanged || sgn(v[i]) == 0)) continue;
            mpz_mul(t1.get_mpz_t(), a_[p][p].get_mpz_t(), v[i].get_mpz_t());
            if (!zero) {
                mpz_mul(t2.get_mpz_t(), a_[i][p].get_mpz_t(), v[p].get_mpz_t());
                mpz_sub(t1.get_mpz_t(), t1.get_mpz_t(), t2.get_mpz_t());
            }
            mpz_divexact(v[i].get_mpz_t(), t1.get_mpz_t(), previous.get_mpz_t());
        }
        previous = a_[p][p];
    }
    // Row i now reads sum_{j >= i} a[i][j] x_j = v[i]; with X = det x the
    // unknowns are whole (Cramer's rule), so each division is exact.
    const mpz_class &d = det();
    for (int i = q_ - 1; i >= 0; --i) {
        mpz_mul(t1.get_mpz_t(), d.get_mpz_t(), v[i].get_mpz_t());
        for (int j = i + 1; j < q_; ++j) {
            if (sgn(a_[i][j]) == 0 || sgn(v[j]) == 0) continue;
            mpz_submul(t1.get_mpz_t(), a_[i][j].get_mpz_t(), v[j].get_mpz_t());
        }
        mpz_divexact(v[i].get_mpz_t(), t1.get_mpz_t(), a_[i][i].get_mpz_t());
    }
}

namespace {

// The least common multiple of the denominators, and the values times it.
mpz_class whole(const std::vector<mpq_class> &values, std::vector<mpz_class> &out) {
    mpz_class scale = 1;
    for (const mpq_class &v : values)
        if (sgn(v) != 0) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), v.get_den_mpz_t());
    out.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (sgn(values[i]) == 0) {
            out[i] = 0;
            continue;
        }
        mpz_divexact(out[i].get_mpz_t(), scale.get_mpz_t(), values[i].get_den_mpz_t());
        out[i] *= values[i].get_num();
    }
    return scale;
}

mpq_class fraction(const mpz_class &num, const mpz_class &den) {
    mpq_class q(num, den);
    q.canonicalize();
    return q;
}

}  // namespace

bool QpExactBasis::factor(const QpExactProblem &problem, const int16_t *basis) {
    p_ = &problem;
    const int rows = problem.rows;
    basis_.assign(basis, basis + rows);
    single_row_.assign(rows, -1);
    transposed_ready_ = false;
    std::vector<char> row_taken(rows, 0);
    for (int k = 0; k < rows; ++k) {
        const int c = basis_[k];
        if (c < 0 || c >= problem.columns) return false;
        const std::vector<int> &at = problem.nonzero_rows[c];
        if (at.empty()) return false;
        if (at.size() == 1 && !row_taken[at[0]]) {
            single_row_[k] = at[0];
            row_taken[at[0]] = 1;
        }
    }
    kernel_rows_.clear();
    kernel_places_.clear();
    for (int r = 0; r < rows; ++r)
        if (!row_taken[r]) kernel_rows_.push_back(r);
    for (int k = 0; k < rows; ++k)
        if (single_row_[k] < 0) kernel_places_.push_back(k);
    const int q = static_cast<int>(kernel_rows_.size());
    if (q != static_cast<int>(kernel_places_.size())) return false;
    if (q == 0) return true;
    std::vector<std::vector<mpz_class>> m(q, std::vector<mpz_class>(q));
    for (int i = 0; i < q; ++i)
        for (int c = 0; c < q; ++c) m[i][c] = problem.a[kernel_rows_[i]][basis_[kernel_places_[c]]];
    return kernel_.factor(std::move(m));
}

std::vector<mpq_class> QpExactBasis::column(int j) const {
    const QpExactProblem &p = *p_;
    const int rows = p.rows, q = static_cast<int>(kernel_rows_.size());
    std::vector<mpq_class> z(rows);
    // The kernel: X / det.
    std::vector<mpz_class> v(q);
    for (int i = 0; i < q; ++i) v[i] = p.a[kernel_rows_[i]][j];
    mpz_class d = 1;
    if (q > 0) {
        kernel_.solve(v);
        d = kernel_.det();
        for (int c = 0; c < q; ++c) z[kernel_places_[c]] = fraction(v[c], d);
    }
    // Each single-row column from its row: its entry times its value is
    // the row's own number less the kernel's terms.
    mpz_class t;
    for (int k = 0; k < rows; ++k) {
        const int r = single_row_[k];
        if (r < 0) continue;
        t = d * p.a[r][j];
        for (int c = 0; c < q; ++c) {
            const mpz_class &e = p.a[r][basis_[kernel_places_[c]]];
            if (sgn(e) != 0 && sgn(v[c]) != 0) mpz_submul(t.get_mpz_t(), e.get_mpz_t(), v[c].get_mpz_t());
        }
        z[k] = fraction(t, d * p.a[r][basis_[k]]);
    }
    return z;
}

std::vector<mpq_class> QpExactBasis::prices(const std::vector<mpq_class> &c) {
    const QpExactProblem &p = *p_;
    const int rows = p.rows, q = static_cast<int>(kernel_rows_.size());
    std::vector<mpq_class> w(rows);
    for (int k = 0; k < rows; ++k)
        if (single_row_[k] >= 0) w[single_row_[k]] = c[k] / mpq_class(p.a[single_row_[k]][basis_[k]]);
    if (q == 0) return w;
    if (!transposed_ready_) {
        std::vector<std::vector<mpz_class>> m(q, std::vector<mpz_class>(q));
        for (int i = 0; i < q; ++i)
            for (int col = 0; col < q; ++col) m[col][i] = p.a[kernel_rows_[i]][basis_[kernel_places_[col]]];
        transposed_.factor(std::move(m));  // the kernel is not singular, nor is its transpose
        transposed_ready_ = true;
    }
    // The kernel's columns less the terms of the rows already priced.
    std::vector<mpq_class> side(q);
    for (int col = 0; col < q; ++col) {
        const int k = kernel_places_[col];
        side[col] = c[k];
        for (int kk = 0; kk < rows; ++kk) {
            const int r = single_row_[kk];
            if (r >= 0 && sgn(p.a[r][basis_[k]]) != 0 && sgn(w[r]) != 0) side[col] -= w[r] * p.a[r][basis_[k]];
        }
    }
    std::vector<mpz_class> v;
    const mpz_class scale = whole(side, v);
    transposed_.solve(v);
    const mpz_class d = transposed_.det() * scale;
    for (int i = 0; i < q; ++i) w[kernel_rows_[i]] = fraction(v[i], d);
    return w;
}
