// The double run of the two-cost-row simplex method: reduced costs, the
// pivot search, the pivot and the loop.
#include <cmath>
#include <vector>

#include "gm_simplex.h"

void gm_simplex_reduced_costs(GmLp &lp) {
    const int m = lp.rows, n = lp.cols;
    double **t = lp.tableau;
    std::vector<char> basic(n + 1, 0);
    for (int i = 1; i <= m; ++i)
        if (lp.basis[i] >= 1 && lp.basis[i] <= n) basic[lp.basis[i]] = 1;
    for (int j = 1; j <= n; ++j) {
        if (basic[j]) {
            lp.reduced[j] = 0.0;
            lp.art_reduced[j] = 0.0;
            continue;
        }
        // A reduced cost is a sum of terms; what is left of it within the
        // rounding of those terms is zero.
        double d = lp.cost[j], da = lp.art_cost[j];
        double size = std::fabs(d), size_a = std::fabs(da);
        for (int i = 1; i <= m; ++i) {
            const double x = t[i][j];
            if (x == 0.0) continue;
            const double p = lp.cost[lp.basis[i]] * x;
            const double pa = lp.art_cost[lp.basis[i]] * x;
            d -= p;
            da -= pa;
            size += std::fabs(p);
            size_a += std::fabs(pa);
        }
        if (std::fabs(d) <= std::fmax(GM_LP_EPS_ZERO, GM_LP_EPS_COST * size)) d = 0.0;
        if (std::fabs(da) <= std::fmax(GM_LP_EPS_ZERO, GM_LP_EPS_COST * size_a)) da = 0.0;
        lp.reduced[j] = d;
        lp.art_reduced[j] = da;
    }

    lp.min_art_reduced = 0.0;
    for (int j = 1; j <= n; ++j)
        if (j == 1 || lp.art_reduced[j] < lp.min_art_reduced) lp.min_art_reduced = lp.art_reduced[j];

    bool any = false;
    lp.min_reduced = 0.0;
    for (int j = 1; j <= n; ++j) {
        if (lp.art_reduced[j] != 0.0) continue;
        if (!any || lp.reduced[j] < lp.min_reduced) lp.min_reduced = lp.reduced[j];
        any = true;
    }
}

void gm_simplex_entering_column(GmLp &lp) {
    const int m = lp.rows, n = lp.cols;
    double **t = lp.tableau;
    const bool auxiliary = lp.min_art_reduced < 0.0;
    auto ties = [](double d, double least) { return d <= least + GM_LP_EPS_RATIO * std::fabs(least); };
    lp.found = 0;
    for (int j = 1; j <= n; ++j) {
        bool candidate;
        if (lp.bland)
            candidate = auxiliary ? lp.art_reduced[j] < 0.0 : lp.art_reduced[j] == 0.0 && lp.reduced[j] < 0.0;
        else
            candidate = auxiliary ? ties(lp.art_reduced[j], lp.min_art_reduced)
                                  : lp.art_reduced[j] == 0.0 && lp.min_reduced < 0.0 &&
                                        ties(lp.reduced[j], lp.min_reduced);
        if (!candidate) continue;

        double column = 0.0;
        for (int i = 1; i <= m; ++i) column = std::fmax(column, std::fabs(t[i][j]));
        const double least_pivot = std::fmax(GM_LP_EPS_ZERO, GM_LP_EPS_PIVOT * column);
        int leave = 0;
        double best = 0.0;
        for (int i = 1; i <= m; ++i) {
            if (t[i][j] <= least_pivot) continue;
            // A right-hand side a rounding below zero is zero.
            const double ratio = std::fmax(t[i][0], 0.0) / t[i][j];
            const double tie = GM_LP_EPS_RATIO * std::fmax(std::fabs(best), std::fabs(ratio));
            if (leave == 0 || ratio < best - tie ||
                (lp.bland && ratio <= best + tie && lp.basis[i] < lp.basis[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (lp.bland) {
            // The lowest candidate decides: without a pivot element its
            // direction is unbounded.
            if (leave == 0) return;
            lp.found = 1;
            lp.enter = static_cast<int16_t>(j);
            lp.leave = static_cast<int16_t>(leave);
            return;
        }
        if (leave == 0) continue;
        lp.found = 1;
        lp.enter = static_cast<int16_t>(j);
        lp.leave = static_cast<int16_t>(leave);
    }
}

int16_t gm_simplex_optimal(const GmLp &lp) { return lp.min_reduced >= 0.0 && lp.min_art_reduced >= 0.0; }

int16_t gm_simplex_pivot_moves(const GmLp &lp) {
    double values = 0.0;
    for (int i = 1; i <= lp.rows; ++i) values = std::fmax(values, std::fabs(lp.tableau[i][0]));
    return lp.tableau[lp.leave][0] > GM_LP_EPS_PIVOT * values ? 1 : 0;
}

void gm_simplex_pivot(GmLp &lp) {
    const int m = lp.rows, n = lp.cols, r = lp.leave, e = lp.enter;
    double **t = lp.tableau, **s = lp.scratch;
    const double p = t[r][e];
    const int leaving = lp.basis[r];
    // Every other row is changed in place, row r last (built in the scratch
    // tableau and swapped in), so that it stays as it was until every other
    // row has used it. A row without an entry in the pivot column would
    // come out the same, and so would the entries under the pivot row's
    // zeros.
    std::vector<int> nonzero;
    for (int j = 0; j <= n; ++j)
        if (t[r][j] != 0.0) nonzero.push_back(j);
    for (int i = 1; i <= m; ++i) {
        const double factor = t[i][e];
        if (i == r || factor == 0.0) continue;
        const double *pivot_row = t[r];
        double *row = t[i];
        for (int j : nonzero) row[j] = row[j] - pivot_row[j] * factor / p;
    }
    for (int j = 0; j <= n; ++j) s[r][j] = t[r][j] / p;
    std::swap(t[r], s[r]);
    lp.basis[r] = static_cast<int16_t>(e);
    for (int i = 1; i <= m; ++i) {
        const int b = lp.basis[i];
        for (int k = 1; k <= m; ++k) t[k][b] = 0.0;
        t[i][b] = 1.0;
    }
    if (lp.drop_artificials && lp.art_cost[leaving] > 0.5)
        for (int i = 1; i <= m; ++i) t[i][leaving] = 0.0;
}

int gm_simplex_run(GmLp &lp) {
    const long limit = static_cast<long>(GM_LP_PIVOTS_PER_SIZE) * (lp.rows + lp.cols);
    // Pivots that leave the point where it was; after a run of them the
    // choice turns to Bland's rule until the point moves again.
    int in_place = 0;
    int end = GM_RUN_PIVOT_LIMIT;
    for (long pivots = 0;; ++pivots) {
        gm_simplex_reduced_costs(lp);
        if (gm_simplex_optimal(lp)) {
            end = GM_RUN_OPTIMAL;
            break;
        }
        if (pivots >= limit) break;
        lp.bland = in_place >= GM_LP_IN_PLACE_LIMIT ? 1 : 0;
        gm_simplex_entering_column(lp);
        if (!lp.found) {
            end = GM_RUN_NO_PIVOT;
            break;
        }
        const bool moves = gm_simplex_pivot_moves(lp);
        gm_simplex_pivot(lp);
        in_place = moves ? 0 : in_place + 1;
    }
    lp.bland = 0;
    return end;
}
