// Wolfe's method in exact arithmetic: the substitute problem with every
// number as the task's decimal, the bases of its tables solved in whole
// numbers, the certification of the double run's final table and the exact
// run that goes on from it.
#pragma once
#include <gmpxx.h>

#include <cstdint>
#include <vector>

#include "quadprog.h"
#include "sx_simplex.h"

// The built table as the iterations found it (kept by qp_iterate).
struct QpInitial {
    bool kept;
    double tableau[QP_MAX_ROWS][QP_MAX_COLUMNS + 2];
    int16_t basis[QP_MAX_ROWS];
};
extern QpInitial g_qp_initial;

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

// The basis matrix of one table, factored exactly by the simplex kit.
class QpExactBasis {
public:
    // false when the basis is singular (or names a column the problem does
    // not have).
    bool factor(const QpExactProblem &problem, const int16_t *basis);
    // The basic values, or the table's column j: B z = (column j), z by
    // rows of the table (the basic variable of each row).
    std::vector<mpq_class> column(int j) const;
    // Bᵀ w = c, c by rows 1..rows of the table (the cost of each basic
    // variable), w by rows 1..rows; false when the transpose is singular.
    bool prices(const std::vector<mpz_class> &c, SxWhole &w);

private:
    const QpExactProblem *p_ = nullptr;
    SxColumns columns_, transposed_columns_;
    SxBasisFactor factor_, transposed_;
    bool transposed_ready_ = false;
};

// ---------------------------------------------------------- the results

// Whether Ax <= b, x >= 0 has a solution, decided exactly by the simplex
// kit's phase one on the typed decimals from the slack basis: proven
// feasible, proven contradictory, or undecided when the exact solve failed
// (from the slack basis only by taking more than `step_limit` steps).
enum QpFeasibility { QP_FEASIBLE, QP_CONTRADICTORY, QP_UNDECIDED };
QpFeasibility qp_exact_feasibility(const QpTask &task, long step_limit = SX_EXACT_STEP_LIMIT_DEFAULT);
