// The linear relaxation of a subproblem: the committed task with the
// subproblem's bounds, in minimisation form, solved by the two-cost-row
// simplex method of the simplex kit and certified in exact arithmetic, and
// its result read into the subproblem's record.
#include <algorithm>
#include <cmath>
#include <vector>

#include "consolekit.h"
#include "intprog.h"
#include "platform.h"

double **bb_build_tableau = nullptr;
double **bb_simplex_tableau = nullptr;
double **bb_pivot_tableau = nullptr;
double bb_objective_row[BB_LP_COLS + 1];
double bb_artificial_row[BB_LP_COLS + 1];
double bb_reduced[BB_LP_COLS + 1];
double bb_art_reduced[BB_LP_COLS + 1];
int16_t bb_column_integer[BB_LP_COLS + 1];
int16_t bb_basis[BB_LP_ROWS + 1];
int16_t bb_lp_rows = 0, bb_lp_cols = 0;
double bb_lower[BB_MAX_VARS + 1], bb_upper[BB_MAX_VARS + 1];
int bb_simplex_end = BB_LP_OPTIMAL;
SxExact bb_relaxation;

namespace {

// The basis the relaxation starts from.
int16_t start_basis[BB_LP_ROWS + 1];

// The exact final basis of each record's relaxation. Every relaxation of a
// task has the same columns, and a child differs from its parent in one
// bound only: the parent's optimal basis is near the child's optimum, and
// the exact method starts there when the double run's basis does not
// stand.
int16_t final_basis[BB_NODES][BB_LP_ROWS + 1];

// The number of the record being solved.
int current_record() {
    for (int k = 0; k < BB_NODES; ++k)
        if (bb_nodes && bb_nodes[k] == bb_current) return k;
    return 0;
}

const int16_t *parent_basis(int k) {
    for (int p = 0; p < k; ++p) {
        const BbNode &node = *bb_nodes[p];
        if (node.child1 == k || node.child2 == k) return node.status == -1 ? nullptr : final_basis[p];
    }
    return nullptr;
}

void tell_on_row_0(const char *text) {
    ck_use_colour(CK_NORMAL);
    tk_print_at(0, 0, text);
    ck_wait_timed(CK_MESSAGE_WAIT);
}

// x keeps every row of the task, as the task holds it, and every bound of
// the subproblem, exactly.
bool keeps_task(const std::vector<mpq_class> &x) {
    const int n = bb_task.n;
    for (int j = 1; j <= n; ++j)
        if (x[j] < sx_exact_decimal(bb_lower[j]) || x[j] > sx_exact_decimal(bb_upper[j])) return false;
    for (int i = 1; i <= bb_task.m; ++i) {
        mpq_class lhs = 0;
        for (int j = 1; j <= n; ++j) lhs += sx_exact_decimal(bb_task.a[i][j]) * x[j];
        const int c = cmp(lhs, sx_exact_decimal(bb_task.a[i][0]));
        switch (bb_relation_code(static_cast<unsigned char>(bb_task.rel[i][0]))) {
        case 1:
            if (c != 0) return false;
            break;
        case 2:
            if (c < 0) return false;
            break;
        default:
            if (c > 0) return false;
            break;
        }
    }
    return true;
}

bool whole(const mpq_class &x) { return mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0; }

// The whole number nearest x (the lower one of two as near).
mpz_class nearest_whole(const mpq_class &x) {
    mpq_class shifted = x + mpq_class(1, 2);
    mpz_class k;
    mpz_fdiv_q(k.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    return k;
}

}  // namespace

double bb_integral_tolerance(double x) {
    return std::max(BB_INTEGRAL_TOLERANCE, BB_INTEGRAL_ULPS * (std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x)));
}

void bb_clear_lp() {
    const int n = bb_task.n, m = bb_task.m;
    for (int j = 1; j <= BB_LP_COLS; ++j) bb_artificial_row[j] = 0.0;
    for (int j = n + 1; j <= BB_LP_COLS; ++j) {
        bb_objective_row[j] = 0.0;
        bb_column_integer[j] = 0;
        for (int i = 1; i <= BB_LP_ROWS; ++i) bb_build_tableau[i][j] = 0.0;
    }
    for (int j = 0; j <= n; ++j)
        for (int i = m + 1; i <= BB_LP_ROWS; ++i) bb_build_tableau[i][j] = 0.0;
    for (int i = 1; i <= BB_LP_ROWS; ++i) bb_basis[i] = 0;
}

void bb_build_lp() {
    const int n = bb_task.n, m = bb_task.m;
    int rows = m, cols = n;
    // The task's rows. A row read from a file may have a negative
    // right-hand side: it enters turned around, so that every row starts
    // with a non-negative value; the task itself keeps the row as read.
    for (int i = 1; i <= m; ++i) {
        int code = bb_relation_code(static_cast<unsigned char>(bb_task.rel[i][0]));
        const bool turn = bb_task.a[i][0] < 0.0;
        for (int j = 0; j <= n; ++j) bb_build_tableau[i][j] = turn ? -bb_task.a[i][j] : bb_task.a[i][j];
        if (turn && code != 1) code = 2 - code;
        ++cols;
        bb_build_tableau[i][cols] = 1.0;
        bb_basis[i] = static_cast<int16_t>(cols);
        if (code == 0) continue;  // a slack
        bb_artificial_row[cols] = 1.0;
        if (code == 2) {
            ++cols;
            bb_build_tableau[i][cols] = -1.0;  // the surplus
        }
    }
    // x(j) + a(j) - s(j) = l(j): the lower bound, with an artificial.
    for (int j = 1; j <= n; ++j) {
        ++rows;
        ++cols;
        bb_build_tableau[rows][j] = 1.0;
        bb_build_tableau[rows][cols] = 1.0;
        bb_artificial_row[cols] = 1.0;
        bb_basis[rows] = static_cast<int16_t>(cols);
        ++cols;
        bb_build_tableau[rows][cols] = -1.0;
        bb_build_tableau[rows][0] = bb_lower[j];
    }
    // x(j) + t(j) = u(j): the upper bound, with a slack.
    for (int j = 1; j <= n; ++j) {
        ++rows;
        ++cols;
        bb_build_tableau[rows][j] = 1.0;
        bb_build_tableau[rows][cols] = 1.0;
        bb_basis[rows] = static_cast<int16_t>(cols);
        bb_build_tableau[rows][0] = bb_upper[j];
    }
    bb_lp_rows = static_cast<int16_t>(rows);
    bb_lp_cols = static_cast<int16_t>(cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) bb_simplex_tableau[i][j] = bb_build_tableau[i][j];
    for (int i = 0; i <= BB_LP_ROWS; ++i) start_basis[i] = bb_basis[i];
    bb_artificial_row[0] = 0.0;
}

void bb_load_node_lp() {
    for (int j = 1; j <= bb_task.n; ++j) {
        bb_lower[j] = bb_current->lower[j];
        bb_upper[j] = bb_current->upper[j];
    }
    for (int j = 1; j <= bb_task.n; ++j) {
        bb_objective_row[j] = bb_task.c[j];
        bb_column_integer[j] = bb_task.integer[j];
    }
    bb_clear_lp();
    bb_build_lp();
}

void bb_simplex() {
    SxLp lp;
    lp.in.rows = bb_lp_rows;
    lp.in.cols = bb_lp_cols;
    lp.in.tableau = bb_simplex_tableau;
    lp.work.spare = bb_pivot_tableau;
    lp.in.cost = bb_objective_row;
    lp.in.art_cost = bb_artificial_row;
    lp.out.reduced = bb_reduced;
    lp.out.art_reduced = bb_art_reduced;
    lp.in.basis = bb_basis;
    lp.in.drop_artificials = true;
    sx_run(lp);
    const int k = current_record();
    const SxExactEnd end = sx_certify(lp.in, bb_build_tableau, start_basis, bb_relaxation, k > 0 ? parent_basis(k) : nullptr);
    for (int i = 1; i <= bb_lp_rows; ++i) final_basis[k][i] = bb_relaxation.basis[i];
    switch (end) {
    case SX_EXACT_OPTIMAL:
        bb_simplex_end = BB_LP_OPTIMAL;
        break;
    case SX_EXACT_INFEASIBLE:
        bb_simplex_end = BB_LP_INFEASIBLE;
        break;
    case SX_EXACT_UNBOUNDED:
        bb_simplex_end = BB_LP_UNBOUNDED;
        tell_on_row_0("Funkcja celu jest nieograniczona od dolu"_mz);
        break;
    default:
        bb_simplex_end = BB_LP_FAILED;
        break;
    }
}

void bb_evaluate_node() {
    BbNode &node = *bb_current;
    const int n = bb_task.n;
    node.active = 1;
    node.status = 0;
    for (int j = 0; j <= BB_MAX_VARS; ++j) {
        node.x[j] = 0.0;
        node.fractional[j] = 0;
        node.split_below[j] = 0.0;
    }
    const int k = current_record();
    auto infeasible = [&node, k] {
        node.status = -1;
        node.active = 0;
        node.objective = 0.0;
        bb_exact_objective[k] = 0;
        for (mpq_class &x : bb_exact_x[k]) x = 0;
    };
    if (bb_simplex_end == BB_LP_INFEASIBLE) {
        infeasible();
        return;
    }
    // An integral variable whose bounds hold no whole number (2.5 ... 2.5,
    // or bounds that a split made cross) has no integral value in this
    // subproblem, whatever its relaxation.
    for (int j = 1; j <= n; ++j) {
        if (bb_task.integer[j] == 1 && std::ceil(bb_lower[j]) > std::floor(bb_upper[j])) {
            infeasible();
            return;
        }
    }

    std::vector<mpq_class> x(n + 1);
    for (int j = 1; j <= n; ++j) x[j] = bb_relaxation.value[j];
    // Values within the integrality test of a whole number are that number
    // when the point with them keeps the task exactly at the same value of
    // the objective: it is then as good as the relaxation's optimum, and so
    // the subproblem's integral optimum. Otherwise they are split on.
    auto value_at = [n](const std::vector<mpq_class> &at) {
        mpq_class v = 0;
        for (int j = 1; j <= n; ++j) v += sx_exact_decimal(bb_task.c[j]) * at[j];
        return v;
    };
    std::vector<mpq_class> rounded = x;
    bool near = false;
    const mpq_class within = sx_exact_decimal(BB_WHOLE_TOLERANCE);
    for (int j = 1; j <= n; ++j) {
        if (bb_task.integer[j] != 1 || whole(x[j])) continue;
        const mpq_class k(nearest_whole(x[j]));
        if (abs(x[j] - k) > within) continue;
        rounded[j] = k;
        near = true;
    }
    if (near && keeps_task(rounded) && value_at(rounded) == value_at(x)) x = rounded;

    const mpq_class objective = value_at(x);
    bool integral = true;
    for (mpq_class &v : bb_exact_x[k]) v = 0;
    for (int j = 1; j <= n; ++j) {
        bb_exact_x[k][j] = x[j];
        node.x[j] = sx_exact_printable(x[j], {5, 6});
        if (bb_task.integer[j] == 1 && !whole(x[j])) {
            integral = false;
            node.fractional[j] = 1;
            mpz_class below;
            mpz_fdiv_q(below.get_mpz_t(), x[j].get_num_mpz_t(), x[j].get_den_mpz_t());
            node.split_below[j] = below.get_d() + 0.0;
        }
    }
    node.objective = sx_exact_printable(objective, {5, 6, 10});
    bb_exact_objective[k] = objective;
    if (integral) {
        node.status = 1;
        node.active = 0;
    }
}
