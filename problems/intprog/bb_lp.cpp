// The linear relaxation of a subproblem: the committed task with the
// subproblem's bounds, in minimisation form, solved by the two-cost-row
// simplex method, and its result read into the subproblem's record.
#include <algorithm>
#include <cmath>

#include "consolekit.h"
#include "gm_simplex_core.h"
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

namespace {

constexpr double MESSAGE_WAIT = 300;

bool is_artificial(int col) { return bb_artificial_row[col] > 0.5; }

// The basis the relaxation starts from, for a re-solve in exact arithmetic.
int16_t start_basis[BB_LP_ROWS + 1];

// The relaxation's row each artificial column was made for.
int16_t artificial_row_of[BB_LP_COLS + 1];

// A value may stray this far past a bound of its size by rounding; it is
// then taken at the bound.
double bound_slack(double bound) { return BB_FEASIBLE_TOLERANCE * std::max(1.0, std::fabs(bound)); }

void tell_on_row_0(const char *text) {
    ck_use_colour(CK_NORMAL);
    tk_print_at(0, 0, text);
    ck_wait_timed(MESSAGE_WAIT);
}

}  // namespace

double bb_tolerance(double magnitude) { return BB_RELATIVE_TOLERANCE * std::max(1.0, std::fabs(magnitude)); }

int bb_values_equal(double a, double b) {
    return std::fabs(a - b) <= bb_tolerance(std::max(std::fabs(a), std::fabs(b))) ? 1 : 0;
}

int bb_value_above(double a, double b) { return a - b > bb_tolerance(std::max(std::fabs(a), std::fabs(b))) ? 1 : 0; }

double bb_integral_tolerance(double x) {
    return std::max(BB_INTEGRAL_TOLERANCE, BB_INTEGRAL_ULPS * (std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x)));
}

int bb_is_integral(double x) { return std::fabs(x - std::nearbyint(x)) <= bb_integral_tolerance(x) ? 1 : 0; }

int bb_read_point(double *x) {
    const int n = bb_task.n;
    int within = 1;
    for (int j = 1; j <= n; ++j) x[j] = 0.0;
    for (int i = 1; i <= bb_lp_rows; ++i) {
        const int b = bb_basis[i];
        if (b >= 1 && b <= n) x[b] = bb_simplex_tableau[i][0];
    }
    for (int j = 1; j <= n; ++j) {
        const double lo = bb_lower[j], hi = bb_upper[j];
        if (x[j] < lo - bound_slack(lo) || x[j] > hi + bound_slack(hi)) within = 0;
        x[j] = std::fmax(lo, std::fmin(x[j], hi));
        if (bb_task.integer[j] != 1) continue;
        // A whole number within rounding is that number, as long as it
        // lies within the bounds itself.
        const double k = std::nearbyint(x[j]) + 0.0;
        if (std::fabs(x[j] - k) <= bb_integral_tolerance(x[j]) && k >= lo && k <= hi) x[j] = k;
    }
    return within;
}

int bb_point_holds(const double *x) {
    for (int i = 1; i <= bb_task.m; ++i) {
        const double b = bb_task.a[i][0];
        double lhs = 0.0, size = std::fabs(b);
        for (int j = 1; j <= bb_task.n; ++j) {
            const double term = bb_task.a[i][j] * x[j];
            lhs += term;
            size = std::max(size, std::fabs(term));
        }
        const double slack = BB_FEASIBLE_TOLERANCE * size;
        switch (bb_relation_code(static_cast<unsigned char>(bb_task.rel[i][0]))) {
        case 1:
            if (std::fabs(lhs - b) > slack) return 0;
            break;
        case 2:
            if (b - lhs > slack) return 0;
            break;
        default:
            if (lhs - b > slack) return 0;
            break;
        }
    }
    return 1;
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
    for (int j = 0; j <= BB_LP_COLS; ++j) artificial_row_of[j] = 0;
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
        artificial_row_of[cols] = static_cast<int16_t>(i);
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
        artificial_row_of[cols] = static_cast<int16_t>(rows);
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

void bb_simplex_pivot() {
    const int r = gm_lp_leave, s = gm_lp_enter;
    const int rows = bb_lp_rows, cols = bb_lp_cols;
    double **t = bb_simplex_tableau, **p = bb_pivot_tableau;
    const int leaving = bb_basis[r];
    const double pivot = t[r][s];
    for (int i = 1; i <= rows; ++i) {
        for (int j = 0; j <= cols; ++j) {
            if (i == r)
                p[i][j] = t[r][j] / pivot;
            else
                p[i][j] = t[i][j] - t[r][j] * t[i][s] / pivot;
        }
    }
    bb_basis[r] = static_cast<int16_t>(s);
    for (int i = 1; i <= rows; ++i) {
        const int b = bb_basis[i];
        for (int k = 1; k <= rows; ++k) p[k][b] = 0.0;
        p[i][b] = 1.0;
    }
    // An artificial that has left is done with: cleared, it can never come
    // back into the basis.
    if (is_artificial(leaving))
        for (int i = 1; i <= rows; ++i) p[i][leaving] = 0.0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) t[i][j] = p[i][j];
}

namespace {

// The double run: the simplex method until it is optimal, finds no pivot or
// runs out of iterations.
int run_in_doubles() {
    const long cap = static_cast<long>(BB_SIMPLEX_ITERATIONS_PER_SIZE) * (bb_lp_rows + bb_lp_cols);
    // Pivots that leave the vertex where it was; after a run of them the
    // choice turns to Bland's rule, which cannot cycle, until the
    // objective moves again.
    int in_place = 0;
    int end = BB_LP_ITERATIONS;
    for (long iteration = 0; iteration <= cap; ++iteration) {
        gm_simplex_reduced_costs();
        if (gm_simplex_optimal()) {
            end = BB_LP_OPTIMAL;
            break;
        }
        gm_lp_bland = in_place >= BB_IN_PLACE_LIMIT ? 1 : 0;
        gm_simplex_entering_column();
        if (!gm_lp_found) {
            end = BB_LP_UNBOUNDED;
            break;
        }
        const bool moves = gm_simplex_pivot_moves();
        bb_simplex_pivot();
        in_place = moves ? 0 : in_place + 1;
    }
    gm_lp_bland = 0;
    return end;
}

// The double run ended optimal with an artificial left in the basis well
// above zero: a shortfall of more than BB_CLEAR_SHORTFALL of the size of
// its row's terms at the point, which no rounding explains.
bool clearly_infeasible(const double *x) {
    for (int i = 1; i <= bb_lp_rows; ++i) {
        const int b = bb_basis[i];
        if (!is_artificial(b)) continue;
        const int row = artificial_row_of[b];
        double size = std::fabs(bb_build_tableau[row][0]);
        for (int j = 1; j <= bb_task.n; ++j) size = std::max(size, std::fabs(bb_build_tableau[row][j] * x[j]));
        if (bb_simplex_tableau[i][0] > BB_CLEAR_SHORTFALL * size) return true;
    }
    return false;
}

}  // namespace

void bb_simplex() {
    gm_lp_rows = bb_lp_rows;
    gm_lp_cols = bb_lp_cols;
    gm_lp_tableau = bb_simplex_tableau;
    gm_lp_cost = bb_objective_row;
    gm_lp_art_cost = bb_artificial_row;
    gm_lp_reduced = bb_reduced;
    gm_lp_art_reduced = bb_art_reduced;
    gm_lp_basis = bb_basis;

    bb_simplex_end = run_in_doubles();
    if (bb_simplex_end == BB_LP_OPTIMAL) {
        // Only a point that keeps the task's rows and the subproblem's
        // bounds is taken from the double run; an artificial left above
        // zero shows as a row that is not kept.
        double x[BB_MAX_VARS + 1];
        const int within = bb_read_point(x);
        if (within && bb_point_holds(x)) return;
        if (clearly_infeasible(x)) {
            bb_simplex_end = BB_LP_INFEASIBLE;
            return;
        }
    }
    // The double run ended without pivot, without end, at a point that
    // does not stand the check, or without a feasible point by no more than
    // rounding: the relaxation again, exactly, from the basis where that
    // run stopped.
    switch (gm_simplex_exact(bb_build_tableau, start_basis, 1)) {
    case GM_EXACT_OPTIMAL:
        bb_simplex_end = BB_LP_OPTIMAL;
        break;
    case GM_EXACT_INFEASIBLE:
        bb_simplex_end = BB_LP_INFEASIBLE;
        break;
    default:
        bb_simplex_end = BB_LP_UNBOUNDED;
        tell_on_row_0("Funkcja celu jest nieograniczona od dolu"_mz);
        break;
    }
}

void bb_evaluate_node() {
    BbNode &node = *bb_current;
    const int n = bb_task.n;
    node.active = 1;
    node.status = 0;

    const int within = bb_read_point(node.x);
    // No feasible point: an artificial left clearly above zero, or above
    // zero in exact arithmetic; a point that does not keep the task is
    // never taken for one.
    if (bb_simplex_end == BB_LP_INFEASIBLE ||
        (bb_simplex_end == BB_LP_OPTIMAL && !(within && bb_point_holds(node.x)))) {
        node.status = -1;
        node.active = 0;
        return;
    }
    // An integral variable whose bounds hold no whole number (2.5 ... 2.5)
    // has no integral value in this subproblem, whatever its relaxation.
    for (int j = 1; j <= n; ++j) {
        if (bb_task.integer[j] != 1) continue;
        const double lo = std::ceil(bb_lower[j] - bb_integral_tolerance(bb_lower[j]));
        const double hi = std::floor(bb_upper[j] + bb_integral_tolerance(bb_upper[j]));
        if (lo > hi) {
            node.status = -1;
            node.active = 0;
            return;
        }
    }

    bool integral = true;
    for (int j = 1; j <= n; ++j)
        if (bb_task.integer[j] == 1 && node.x[j] != std::nearbyint(node.x[j])) integral = false;
    double objective = 0.0;
    for (int j = 1; j <= n; ++j) objective += bb_task.c[j] * node.x[j];
    node.objective = objective;
    if (integral) {
        node.status = 1;
        node.active = 0;
    }
}
