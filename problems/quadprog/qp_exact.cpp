// The end of a solve decided exactly. The double run chooses the steps the
// student sees; its final table is then solved again in rational numbers
// from the task's decimals. A table whose values keep every bound with no
// artificial variable left is a Kuhn-Tucker point of the task, so its x is
// the optimum (C being semidefinite). Otherwise the constraints are tried by an exact phase one,
// and on a feasible task the method goes on exactly from that table (from
// the built one when rounding left it infeasible), by the same rules, until
// its own end.
#include <algorithm>
#include <cstring>

#include "sx_simplex.h"
#include "qp_exact.h"

QpInitial g_qp_initial = {};

namespace {

using Q = mpq_class;
using Z = mpz_class;

// The number of a built entry: a number of the task, or in a gradient row
// the derivative c_kj + c_jk of xᵀCx (2c_kj, as shown, when C is exactly
// symmetric; taken from the typed c's, as 2c need not read back as a short
// decimal, and C passes as symmetric with its pairs up to QP_EPS apart),
// each with the sign its row was given.
Q exact_entry(const QpTask &task, int row, int column, double value) {
    const int m = task.constraint_count, n = task.variable_count;
    if (row >= m && column < n) {
        const int k = row - m;
        Q q = sx_exact_decimal(task.quadratic[k][column]) + sx_exact_decimal(task.quadratic[column][k]);
        return task.linear[k] < 0 ? Q(-q) : q;
    }
    if (value == 0.0) return 0;
    return sx_exact_decimal(value);
}

}  // namespace

void qp_exact_problem(const QpTask &task, QpExactProblem &p) {
    const QpSubstitute &s = *g_qp_sub;
    p.rows = s.row_count;
    p.columns = s.column_count;
    p.structural = qp_structural_columns();
    p.a.assign(p.rows, std::vector<Z>(p.columns + 1));
    p.cost.assign(p.columns, 0);
    p.nonzero_rows.assign(p.columns + 1, {});
    for (int j = 0; j < p.columns; ++j) p.cost[j] = j >= p.structural ? 1 : 0;
    std::vector<Q> row(p.columns + 1);
    for (int r = 0; r < p.rows; ++r) {
        Z scale = 1;
        for (int j = 0; j <= p.columns; ++j) {
            row[j] = exact_entry(task, r, j, g_qp_initial.tableau[r][j]);
            if (sgn(row[j]) != 0) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), row[j].get_den_mpz_t());
        }
        for (int j = 0; j <= p.columns; ++j) {
            if (sgn(row[j]) == 0) continue;
            mpz_divexact(p.a[r][j].get_mpz_t(), scale.get_mpz_t(), row[j].get_den_mpz_t());
            p.a[r][j] *= row[j].get_num();
            p.nonzero_rows[j].push_back(r);
        }
    }
}

QpFeasibility qp_exact_feasibility(const QpTask &task, long step_limit) {
    const int m = task.constraint_count, n = task.variable_count;
    bool all_non_negative = true;
    for (int i = 0; i < m; ++i)
        if (task.rhs[i] < 0) all_non_negative = false;
    if (all_non_negative) return QP_FEASIBLE;  // x = 0
    // Rows 1..m: b, then A and the slacks; no cost, no artificial. The
    // slack basis is infeasible where b is negative, and the kit's exact
    // phase one drives that out or proves it cannot.
    const int cols = n + m;
    std::vector<std::vector<double>> rows(m + 1, std::vector<double>(cols + 1, 0.0));
    std::vector<double *> start(m + 1, nullptr);
    std::vector<double> cost(cols + 1, 0.0), art_cost(cols + 1, 0.0);
    std::vector<int16_t> basis(m + 1, 0);
    for (int i = 1; i <= m; ++i) {
        rows[i][0] = task.rhs[i - 1];
        for (int j = 1; j <= n; ++j) rows[i][j] = task.constraints[i - 1][j - 1];
        rows[i][n + i] = 1.0;
        start[i] = rows[i].data();
        basis[i] = static_cast<int16_t>(n + i);
    }
    SxProgramme lp;
    lp.rows = static_cast<int16_t>(m);
    lp.cols = static_cast<int16_t>(cols);
    lp.cost = cost.data();
    lp.art_cost = art_cost.data();
    lp.basis = basis.data();
    SxExact out;
    switch (sx_certify(lp, start.data(), basis.data(), out, nullptr, step_limit)) {
    case SX_EXACT_OPTIMAL: return QP_FEASIBLE;
    case SX_EXACT_INFEASIBLE: return QP_CONTRADICTORY;
    default: return QP_UNDECIDED;  // a failure of the exact solve proves nothing
    }
}

namespace {

QpExactProblem g_problem;

bool artificial(int column) { return column >= g_problem.structural; }

bool non_negative(const std::vector<Q> &x) {
    for (const Q &v : x)
        if (sgn(v) < 0) return false;
    return true;
}

// No complementary pair (x_j and y'_j, x'_i and y_i) both above zero.
bool complementary(const int16_t *basis, const std::vector<Q> &x) {
    std::vector<char> positive(g_problem.columns, 0);
    for (int r = 0; r < g_problem.rows; ++r)
        if (sgn(x[r]) > 0) positive[basis[r]] = 1;
    for (int j = 0; j < g_problem.structural; ++j)
        if (positive[j] && positive[qp_partner(j)]) return false;
    return true;
}

bool artificial_left(const int16_t *basis, const std::vector<Q> &x) {
    for (int r = 0; r < g_problem.rows; ++r)
        if (artificial(basis[r]) && sgn(x[r]) != 0) return true;
    return false;
}

// The optimality indices c_j - z_j of a table (0 for its basic columns);
// false when its basis has no prices.
bool indices(QpExactBasis &b, const int16_t *basis, std::vector<Q> &index) {
    const QpExactProblem &p = g_problem;
    std::vector<Z> c(p.rows + 1);
    for (int r = 0; r < p.rows; ++r) c[r + 1] = p.cost[basis[r]];
    SxWhole w;
    if (!b.prices(c, w)) return false;
    index.assign(p.columns, 0);
    std::vector<char> basic(p.columns, 0);
    for (int r = 0; r < p.rows; ++r) basic[basis[r]] = 1;
    // (c_j - z_j) times the prices' denominator, then reduced.
    Z whole;
    for (int j = 0; j < p.columns; ++j) {
        if (basic[j]) continue;
        whole = p.cost[j];
        whole *= w.den;
        for (int r : p.nonzero_rows[j])
            if (sgn(w.num[r + 1]) != 0) mpz_submul(whole.get_mpz_t(), w.num[r + 1].get_mpz_t(), p.a[r][j].get_mpz_t());
        if (sgn(whole) == 0) continue;
        index[j] = Q(whole, w.den);
        index[j].canonicalize();
    }
    return true;
}

// The pivot of one iteration by the method's rules: the columns with a
// negative index, most negative first (the lower column of two equal
// ones); for each the smallest ratio (the lowest row of equal ones); a
// column whose partner is basic enters only in the partner's row, when that
// row attains the smallest ratio. false when no column can enter.
bool choose_pivot(const QpExactBasis &b, const int16_t *basis, const std::vector<Q> &x, const std::vector<Q> &index,
                  int *enter, int *leave) {
    const QpExactProblem &p = g_problem;
    std::vector<int> candidates;
    for (int j = 0; j < p.columns; ++j)
        if (sgn(index[j]) < 0) candidates.push_back(j);
    std::sort(candidates.begin(), candidates.end(),
              [&](int a, int c) { return index[a] < index[c] || (index[a] == index[c] && a < c); });
    for (int j : candidates) {
        const std::vector<Q> alpha = b.column(j);
        int first = -1;
        Q least, ratio;
        for (int r = 0; r < p.rows; ++r) {
            if (sgn(alpha[r]) <= 0) continue;
            ratio = x[r] / alpha[r];
            if (first < 0 || ratio < least) {
                first = r;
                least = ratio;
            }
        }
        if (first < 0) continue;
        const int partner = qp_partner(j);
        int partner_row = -1;
        for (int r = 0; r < p.rows && partner >= 0; ++r)
            if (basis[r] == partner) partner_row = r;
        if (partner_row >= 0) {
            if (sgn(alpha[partner_row]) <= 0 || x[partner_row] / alpha[partner_row] != least) continue;
            first = partner_row;
        }
        *enter = j;
        *leave = first;
        return true;
    }
    return false;
}

// The method in exact numbers from a table whose values keep their bounds,
// to its own end (or the iteration cap); the final table's basis, values
// and indices are left in basis, x and index.
int run_exactly(QpExactBasis &b, int16_t *basis, std::vector<Q> &x, std::vector<Q> &index) {
    for (int iteration = 1;; ++iteration) {
        // A pivot on a non-zero keeps the basis regular: a failure here is
        // the solve's own.
        if (!b.factor(g_problem, basis)) return QP_NUMERIC_FAILURE;
        x = b.column(g_problem.columns);
        if (!indices(b, basis, index)) return QP_NUMERIC_FAILURE;
        int enter = -1, leave = -1;
        if (!choose_pivot(b, basis, x, index, &enter, &leave))
            return artificial_left(basis, x) ? QP_NOT_FOUND : QP_SOLVED;
        if (iteration > g_qp_iteration_limit) return QP_LIMIT_REACHED;
        basis[leave] = static_cast<int16_t>(enter);
    }
}

// p·x - xᵀCx from the task's decimals.
Q objective(const QpTask &task, const std::vector<Q> &x) {
    const int n = task.variable_count;
    Q value = 0;
    for (int i = 0; i < n; ++i) {
        if (sgn(x[i]) == 0) continue;
        value += sx_exact_decimal(task.linear[i]) * x[i];
        for (int j = 0; j < n; ++j)
            if (sgn(x[j]) != 0 && task.quadratic[i][j] != 0.0)
                value -= x[i] * sx_exact_decimal(task.quadratic[i][j]) * x[j];
    }
    return value;
}

// The shown table takes the exact one's values (each the double that
// prints right with the 4 decimals shown); after exact steps its basis and
// every entry and index too.
void show_table(QpExactBasis &b, const int16_t *basis, const std::vector<Q> &x, const std::vector<Q> *index) {
    QpSubstitute &s = *g_qp_sub;
    for (int r = 0; r < s.row_count; ++r) {
        s.basis[r] = basis[r];
        s.tableau[r][s.column_count] = sx_exact_printable(x[r], {4});
    }
    if (!index) return;
    for (int j = 0; j < s.column_count; ++j) {
        const std::vector<Q> column = b.column(j);
        for (int r = 0; r < s.row_count; ++r) s.tableau[r][j] = sx_exact_printable(column[r], {4});
        s.index[j] = sx_exact_printable((*index)[j], {4});
    }
}

void take_solution(const QpTask &task, const std::vector<Q> &x) {
    QpWork &w = g_qp_work;
    const int n = task.variable_count;
    std::vector<Q> value(n);
    for (int r = 0; r < g_problem.rows; ++r)
        if (g_qp_sub->basis[r] < n) value[g_qp_sub->basis[r]] = x[r];
    for (int j = 0; j < n; ++j) w.solution[j] = sx_exact_printable(value[j], {4});
    w.objective = sx_exact_printable(objective(task, value), {4});
}

}  // namespace

void qp_finish(const QpTask &task, int limited) {
    (void)limited;  // a capped run's table is judged like any other
    QpWork &w = g_qp_work;
    QpSubstitute &s = *g_qp_sub;
    std::fill(w.solution, w.solution + QP_MAX_VARIABLES, 0.0);
    w.objective = 0.0;
    if (!g_qp_initial.kept) {
        // No iteration was run: the table is the built one.
        std::memcpy(g_qp_initial.tableau, s.tableau, sizeof s.tableau);
        std::memcpy(g_qp_initial.basis, s.basis, sizeof s.basis);
        g_qp_initial.kept = true;
    }
    qp_exact_problem(task, g_problem);
    QpExactBasis b;
    std::vector<Q> x, index;
    const bool regular = b.factor(g_problem, s.basis);
    if (regular) x = b.column(g_problem.columns);
    // A table of the method: its values keep their bounds and its pairs
    // complementary.
    const bool stands = regular && non_negative(x) && complementary(s.basis, x);
    if (regular) show_table(b, s.basis, x, nullptr);
    if (stands && !artificial_left(s.basis, x)) {
        w.outcome = QP_SOLVED;
        w.feasible = 1;
        take_solution(task, x);
        return;
    }
    w.feasible = 0;
    switch (qp_exact_feasibility(task)) {
    case QP_FEASIBLE: break;
    case QP_CONTRADICTORY: w.outcome = QP_INFEASIBLE; return;
    case QP_UNDECIDED: w.outcome = QP_NUMERIC_FAILURE; return;
    }
    int16_t basis[QP_MAX_ROWS];
    std::memcpy(basis, stands ? s.basis : g_qp_initial.basis, sizeof basis);
    w.outcome = static_cast<int16_t>(run_exactly(b, basis, x, index));
    if (w.outcome == QP_NUMERIC_FAILURE) return;  // no table of the method to show
    show_table(b, basis, x, &index);
    if (w.outcome != QP_SOLVED) return;
    w.feasible = 1;
    take_solution(task, x);
}

int qp_constraints_feasible(const QpTask &task) { return qp_exact_feasibility(task) == QP_FEASIBLE ? 1 : 0; }
