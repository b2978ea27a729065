/*
 * Holds the pricing and ratio-test steps of a two-cost simplex method, working on a tableau the
 * caller sets up through the gm_lp_ globals. Rows and columns are 1-based, column 0 of each row is
 * its right-hand side, and gm_lp_basis[i] names the column basic in row i.
 * gm_simplex_reduced_costs must run first, because it fills both reduced-cost rows and their
 * minima, which gm_simplex_optimal and gm_simplex_entering_column read. The chosen gm_lp_enter and
 * gm_lp_leave then feed gm_simplex_pivot_moves.
 */
#include "gm_simplex_core.h"

#include <cmath>

int16_t gm_lp_rows = 0;
int16_t gm_lp_cols = 0;
double **gm_lp_tableau = nullptr;
double *gm_lp_cost = nullptr;
double *gm_lp_art_cost = nullptr;
double *gm_lp_reduced = nullptr;
double *gm_lp_art_reduced = nullptr;
// Least main reduced cost over columns whose auxiliary reduced cost is zero, and least auxiliary
// reduced cost over all columns.
double gm_lp_min_reduced = 0.0;
double gm_lp_min_art_reduced = 0.0;
int16_t *gm_lp_basis = nullptr;
int16_t gm_lp_found = 0;
int16_t gm_lp_enter = 0;
int16_t gm_lp_leave = 0;

double gm_lp_eps_cost = GM_LP_EPS_COST_DEFAULT;
double gm_lp_eps_pivot = GM_LP_EPS_PIVOT_DEFAULT;
double gm_lp_eps_ratio = GM_LP_EPS_RATIO_DEFAULT;
// Nonzero takes the lowest-index eligible column and breaks ratio ties by the lower basic column.
int16_t gm_lp_bland = 0;

namespace {

// Linear scan of the basis, costing m steps per column checked.
bool is_basic(int j) {
    for (int i = 1; i <= gm_lp_rows; ++i)
        if (gm_lp_basis[i] == j) return true;
    return false;
}

}  // namespace

void gm_simplex_reduced_costs() {
    const int m = gm_lp_rows, n = gm_lp_cols;
    double **t = gm_lp_tableau;
    // A reduced cost is a difference of terms; what is left of it within
    // the rounding of those terms (or of the cost row's own entries) is
    // zero.
    double cost_size = 0.0, art_size = 0.0;
    for (int j = 1; j <= n; ++j) {
        cost_size = std::fmax(cost_size, std::fabs(gm_lp_cost[j]));
        art_size = std::fmax(art_size, std::fabs(gm_lp_art_cost[j]));
    }
    for (int j = 1; j <= n; ++j) {
        if (is_basic(j)) {
            gm_lp_reduced[j] = 0.0;
            gm_lp_art_reduced[j] = 0.0;
            continue;
        }
        double d = gm_lp_cost[j], da = gm_lp_art_cost[j];
        double size = cost_size, size_a = art_size;
        double terms = 0.0, terms_a = 0.0;
        for (int i = 1; i <= m; ++i) {
            const double p = gm_lp_cost[gm_lp_basis[i]] * t[i][j];
            const double pa = gm_lp_art_cost[gm_lp_basis[i]] * t[i][j];
            d -= p;
            da -= pa;
            terms += std::fabs(p);
            terms_a += std::fabs(pa);
        }
        size = std::fmax(size, terms);
        size_a = std::fmax(size_a, terms_a);
        // Snaps d to zero within eps_cost times the larger of the cost row's largest entry and the
        // summed size of the terms. With costs up to 10, terms summing to 4 and eps_cost 1e-9, any
        // |d| up to 1e-8 becomes 0, or up to GM_LP_EPS_ZERO if that is larger.
        if (std::fabs(d) <= std::fmax(GM_LP_EPS_ZERO, gm_lp_eps_cost * size)) d = 0.0;
        if (std::fabs(da) <= std::fmax(GM_LP_EPS_ZERO, gm_lp_eps_cost * size_a)) da = 0.0;
        gm_lp_reduced[j] = d;
        gm_lp_art_reduced[j] = da;
    }

    // Column 1 seeds the minimum; with no columns it stays 0.
    gm_lp_min_art_reduced = 0.0;
    for (int j = 1; j <= n; ++j)
        if (j == 1 || gm_lp_art_reduced[j] < gm_lp_min_art_reduced) gm_lp_min_art_reduced = gm_lp_art_reduced[j];

    bool any = false;
    gm_lp_min_reduced = 0.0;
    for (int j = 1; j <= n; ++j) {
        // Only columns with a zero auxiliary reduced cost count for the main minimum. If there are
        // none, it stays 0.
        if (gm_lp_art_reduced[j] != 0.0) continue;
        if (!any || gm_lp_reduced[j] < gm_lp_min_reduced) gm_lp_min_reduced = gm_lp_reduced[j];
        any = true;
    }
}

void gm_simplex_entering_column() {
    const int m = gm_lp_rows, n = gm_lp_cols;
    double **t = gm_lp_tableau;
    // A negative auxiliary minimum means only the auxiliary costs are priced.
    const bool auxiliary = gm_lp_min_art_reduced < 0.0;
    // Two reduced costs are a tie when they differ by no more than the
    // rounding of the larger.
    auto ties = [](double d, double least) { return d <= least + gm_lp_eps_cost * std::fabs(least); };
    // gm_lp_found stays 0 when no candidate has a pivot row.
    gm_lp_found = 0;
    for (int j = 1; j <= n; ++j) {
        bool candidate;
        // Under Bland every negative entry is a candidate; otherwise only entries that tie with
        // the minimum qualify. With least -4 and eps_cost 1e-9, any d up to -3.999999996 ties.
        if (gm_lp_bland)
            candidate = auxiliary ? gm_lp_art_reduced[j] < 0.0
                                  : gm_lp_art_reduced[j] == 0.0 && gm_lp_reduced[j] < 0.0;
        else
            candidate = auxiliary ? ties(gm_lp_art_reduced[j], gm_lp_min_art_reduced)
                                  : gm_lp_art_reduced[j] == 0.0 && gm_lp_min_reduced < 0.0 &&
                                        ties(gm_lp_reduced[j], gm_lp_min_reduced);
        if (!candidate) continue;

        // A pivot element is judged against the largest entry of its
        // column: what is smaller by the rounding of the column is zero.
        double column = 0.0;
        for (int i = 1; i <= m; ++i) column = std::fmax(column, std::fabs(t[i][j]));
        const double least_pivot = std::fmax(GM_LP_EPS_ZERO, gm_lp_eps_pivot * column);
        int leave = 0;
        double best = 0.0;
        for (int i = 1; i <= m; ++i) {
            if (t[i][j] <= least_pivot) continue;
            // A right-hand side a rounding below zero is zero.
            const double ratio = std::fmax(t[i][0], 0.0) / t[i][j];
            const double tie = gm_lp_eps_ratio * std::fmax(std::fabs(best), std::fabs(ratio));
            // A new row wins only by a clearly smaller ratio, so otherwise the earlier row stays.
            // Under Bland, a tied row with a lower basic column takes over.
            if (leave == 0 || ratio < best - tie ||
                (gm_lp_bland && ratio <= best + tie && gm_lp_basis[i] < gm_lp_basis[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (gm_lp_bland) {
            // The lowest candidate decides: without a pivot element its
            // direction is unbounded.
            if (leave == 0) return;
            gm_lp_found = 1;
            gm_lp_enter = static_cast<int16_t>(j);
            gm_lp_leave = static_cast<int16_t>(leave);
            return;
        }
        // Without Bland, each tied candidate that has a pivot row overwrites the choice, so the
        // last such column is kept.
        if (leave == 0) continue;
        gm_lp_found = 1;
        gm_lp_enter = static_cast<int16_t>(j);
        gm_lp_leave = static_cast<int16_t>(leave);
    }
}

int16_t gm_simplex_optimal() {
    // Optimal once neither reduced-cost row has a negative minimum.
    return gm_lp_min_reduced >= 0.0 && gm_lp_min_art_reduced >= 0.0;
}

int16_t gm_simplex_pivot_moves() {
    double values = 0.0;
    for (int i = 1; i <= gm_lp_rows; ++i) values = std::fmax(values, std::fabs(gm_lp_tableau[i][0]));
    // Returns 1 when the leaving row's right-hand side exceeds eps_pivot times the largest
    // right-hand side. It returns 0 when that side is zero within rounding, so the pivot's ratio
    // is zero.
    return gm_lp_tableau[gm_lp_leave][0] > gm_lp_eps_pivot * values ? 1 : 0;
}
