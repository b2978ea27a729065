// The bases of the substitute problem's tables solved exactly, in whole
// numbers, by the simplex kit's basis factors.
#include "qp_exact.h"

namespace {

// Builds num/den as a rational and canonicalizes it, since GMP needs a rational in lowest terms
// with a positive denominator before it is used in arithmetic.
mpq_class fraction(const mpz_class &num, const mpz_class &den) {
    mpq_class q(num, den);
    q.canonicalize();
    return q;
}

}  // namespace

// Keeps a pointer to the problem for column() and prices(), so the problem must outlive this
// factor. Columns are stored from index 1 and their row indices shifted by one, slot 0 left empty.
// A basic column outside 0..columns-1 returns false before anything is built, and the transpose is
// marked stale.
bool QpExactBasis::factor(const QpExactProblem &problem, const int16_t *basis) {
    p_ = &problem;
    const int rows = problem.rows;
    transposed_ready_ = false;
    columns_.assign(rows + 1, {});
    for (int k = 0; k < rows; ++k) {
        const int c = basis[k];
        if (c < 0 || c >= problem.columns) return false;
        for (int r : problem.nonzero_rows[c]) columns_[k + 1].push_back({r + 1, &problem.a[r][c]});
    }
    return factor_.build(rows, columns_);
}

// The right-hand side is filled 1-based from the column's non-zero rows. The solution comes back
// as whole numerators over one common denominator, and each row's value is reduced to a fraction;
// zero numerators leave the default zero. Needs a successful factor().
std::vector<mpq_class> QpExactBasis::column(int j) const {
    const QpExactProblem &p = *p_;
    std::vector<mpz_class> rhs(p.rows + 1);
    for (int r : p.nonzero_rows[j]) rhs[r + 1] = p.a[r][j];
    SxWhole z;
    factor_.solve(rhs, z);
    std::vector<mpq_class> out(p.rows);
    for (int k = 0; k < p.rows; ++k)
        if (sgn(z.num[k + 1]) != 0) out[k] = fraction(z.num[k + 1], z.den);
    return out;
}

// The transposed factor is built once after each factor() and reused by later calls.
bool QpExactBasis::prices(const std::vector<mpz_class> &c, SxWhole &w) {
    const int rows = p_->rows;
    if (!transposed_ready_) {
        sx_transpose(rows, columns_, transposed_columns_);
        if (!transposed_.build(rows, transposed_columns_)) return false;
        transposed_ready_ = true;
    }
    transposed_.solve(c, w);
    return true;
}
