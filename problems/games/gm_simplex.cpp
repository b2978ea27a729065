#include <algorithm>
#include <iterator>
#include <cmath>

#include "gm.h"

double **gm_lp_scratch = nullptr;

namespace {

double cost[GM_TABLEAU_COLS];
double art_cost[GM_TABLEAU_COLS];
double reduced[GM_TABLEAU_COLS];
double art_reduced[GM_TABLEAU_COLS];
int16_t basis[GM_TABLEAU_ROWS];

}  // namespace

void gm_lp_bind() {
    gm_lp_tableau = gm_tableau_c;
    gm_lp_scratch = gm_tableau_a;
    gm_lp_cost = cost;
    gm_lp_art_cost = art_cost;
    gm_lp_reduced = reduced;
    gm_lp_art_reduced = art_reduced;
    gm_lp_basis = basis;
}

// The model is built in tableau b; tableau c may hold the student's
// programme, which the check compares with it.
void gm_lp_clear() {
    gm_lp_bind();
    std::fill(std::begin(cost), std::end(cost), 0.0);
    std::fill(std::begin(art_cost), std::end(art_cost), 0.0);
    for (int i = 1; i < GM_TABLEAU_ROWS; ++i) std::fill(gm_tableau_b[i], gm_tableau_b[i] + GM_TABLEAU_COLS, 0.0);
    std::fill(std::begin(basis), std::end(basis), int16_t{0});
}

void gm_simplex_pivot() {
    const int m = gm_lp_rows, n = gm_lp_cols, r = gm_lp_leave, e = gm_lp_enter;
    double **t = gm_lp_tableau, **s = gm_lp_scratch;
    const double p = t[r][e];
    for (int i = 1; i <= m; ++i) {
        for (int j = 0; j <= n; ++j) {
            if (i == r) s[i][j] = t[r][j] / p;
            else s[i][j] = t[i][j] - t[r][j] * t[i][e] / p;
        }
    }
    gm_lp_basis[r] = static_cast<int16_t>(e);
    for (int i = 1; i <= m; ++i) {
        const int b = gm_lp_basis[i];
        for (int k = 1; k <= m; ++k) s[k][b] = 0.0;
        s[i][b] = 1.0;
    }
    for (int i = 1; i <= m; ++i) std::copy(s[i], s[i] + n + 1, t[i]);
}

int gm_simplex_run() {
    // Pivots that leave the objective where it was; after this many in a
    // row the choice turns to Bland's rule until the objective moves.
    int in_place = 0;
    int result = 0;
    for (int iteration = 0; iteration <= GM_LP_MAX_ITERATIONS; ++iteration) {
        gm_simplex_reduced_costs();
        if (gm_simplex_optimal()) {
            // An artificial still above zero: the programme has no feasible
            // point, and what the tableau says is no solution.
            result = 1;
            for (int i = 1; i <= gm_lp_rows; ++i)
                if (gm_lp_art_cost[gm_lp_basis[i]] > 0.5 && gm_lp_tableau[i][0] > GM_LP_EPS_ARTIFICIAL) result = 0;
            break;
        }
        gm_lp_bland = in_place >= GM_LP_IN_PLACE_LIMIT ? 1 : 0;
        gm_simplex_entering_column();
        if (!gm_lp_found) break;
        const bool moves = gm_simplex_pivot_moves();
        gm_simplex_pivot();
        in_place = moves ? 0 : in_place + 1;
    }
    gm_lp_bland = 0;
    return result;
}
