// Wolfe's method in exact arithmetic: the substitute problem with every
// number as the task's decimal, the bases of its tables solved in whole
// numbers, the certification of the double run's final table and the exact
// run that goes on from it.
#pragma once
#include <gmpxx.h>

#include <cstdint>
#include <vector>

#include "quadprog.h"

// The built table as the iterations found it (kept by qp_iterate).
struct QpInitial {
    bool kept;
    double tableau[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    int16_t basis[QP_MAX_ROWS];
};
extern QpInitial g_qp_initial;

// ---------------------------------------------------- whole-number solves

// A square matrix of whole numbers factored by fraction-free (Bareiss)
// elimination: every step a product, a difference and an exact division,
// so no fraction is ever reduced. The factors solve any number of
// right-hand sides afterwards.
class QpWholeSolver {
public:
    // false when the matrix is singular.
    bool factor(std::vector<std::vector<mpz_class>> matrix);
    // v (whole numbers, by rows) becomes X with the solution X / det().
    void solve(std::vector<mpz_class> &v) const;
    const mpz_class &det() const { return a_[q_ - 1][q_ - 1]; }
    int size() const { return q_; }

private:
    int q_ = 0;
    // The upper triangle, and below it the multiplier of each row at the
    // step that cleared it.
    std::vector<std::vector<mpz_class>> a_;
    std::vector<int> exchanged_;  // the row exchanged with row p at step p
};

// ------------------------------------------------ the exact substitute problem

struct QpExactProblem {
    int rows = 0;
    int columns = 0;  // structural and artificial
    int structural = 0;
    // Each row of the built table scaled to whole numbers, its right-hand
    // side in column `columns`.
    std::vector<std::vector<mpz_class>> a;
    std::vector<int> cost;  // 1 for an artificial column
    // The rows in which each column has a non-zero entry.
    std::vector<std::vector<int>> nonzero_rows;
};

// The substitute problem of the task with its typed decimals, laid out as
// the built table g_qp_initial (the same signs, artificial columns and
// basis).
void qp_exact_problem(const QpTask &task, QpExactProblem &problem);

// The basis matrix of one table: the columns that are the only non-zero of
// their row are taken off first, the rest (a kernel of the x and y columns)
// is factored whole.
class QpExactBasis {
public:
    // false when the basis is singular.
    bool factor(const QpExactProblem &problem, const int16_t *basis);
    // The basic values, or the table's column j: B z = (column j), z by
    // rows of the table (the basic variable of each row).
    std::vector<mpq_class> column(int j) const;
    // Bᵀ w = c, c by rows of the table (the cost of each basic variable).
    std::vector<mpq_class> prices(const std::vector<mpq_class> &c);

private:
    const QpExactProblem *p_ = nullptr;
    std::vector<int> basis_;
    std::vector<int> single_row_;   // per basic position: the row of its only entry, -1 in the kernel
    std::vector<int> kernel_rows_;  // rows of the kernel
    std::vector<int> kernel_places_;  // basic positions of the kernel, in column order
    QpWholeSolver kernel_;
    QpWholeSolver transposed_;
    bool transposed_ready_ = false;
};

// ---------------------------------------------------------- the results

// Ax <= b, x >= 0 has a solution, decided exactly (the simplex kit's
// phase one on the typed decimals).
bool qp_exactly_feasible(const QpTask &task);
