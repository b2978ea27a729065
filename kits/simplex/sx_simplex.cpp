// The double run of the two-cost-row simplex method: reduced costs, the
// pivot search, the pivot and the loop.
#include <cmath>
#include <vector>

#include "sx_simplex.h"

void sx_reduced_costs(SxLp &lp) {
    const int m = lp.in.rows, n = lp.in.cols;
    double **t = lp.in.tableau;
    std::vector<char> basic(n + 1, 0);
    for (int i = 1; i <= m; ++i)
        if (lp.in.basis[i] >= 1 && lp.in.basis[i] <= n) basic[lp.in.basis[i]] = 1;
    for (int j = 1; j <= n; ++j) {
        if (basic[j]) {
            lp.out.reduced[j] = 0.0;
            lp.out.art_reduced[j] = 0.0;
            continue;
        }
        // A reduced cost is a sum of terms; what is left of it within the
        // rounding of those terms is zero.
        double d = lp.in.cost[j], da = lp.in.art_cost[j];
        double size = std::fabs(d), size_a = std::fabs(da);
        for (int i = 1; i <= m; ++i) {
            const double x = t[i][j];
            if (x == 0.0) continue;
            const double p = lp.in.cost[lp.in.basis[i]] * x;
            const double pa = lp.in.art_cost[lp.in.basis[i]] * x;
            d -= p;
            da -= pa;
            size += std::fabs(p);
            size_a += std::fabs(pa);
        }
        if (std::fabs(d) <= std::fmax(SX_EPS_ZERO, SX_EPS_COST * size)) d = 0.0;
        if (std::fabs(da) <= std::fmax(SX_EPS_ZERO, SX_EPS_COST * size_a)) da = 0.0;
        lp.out.reduced[j] = d;
        lp.out.art_reduced[j] = da;
    }

    lp.out.min_art_reduced = 0.0;
    for (int j = 1; j <= n; ++j)
        if (j == 1 || lp.out.art_reduced[j] < lp.out.min_art_reduced) lp.out.min_art_reduced = lp.out.art_reduced[j];

    bool any = false;
    lp.out.min_reduced = 0.0;
    for (int j = 1; j <= n; ++j) {
        if (lp.out.art_reduced[j] != 0.0) continue;
        if (!any || lp.out.reduced[j] < lp.out.min_reduced) lp.out.min_reduced = lp.out.reduced[j];
        any = true;
    }
}

void sx_entering_column(SxLp &lp) {
    const int m = lp.in.rows, n = lp.in.cols;
    double **t = lp.in.tableau;
    const bool auxiliary = lp.out.min_art_reduced < 0.0;
    auto ties = [](double d, double least) { return d <= least + SX_EPS_RATIO * std::fabs(least); };
    lp.out.found = false;
    for (int j = 1; j <= n; ++j) {
        bool candidate;
        if (lp.work.bland)
            candidate = auxiliary ? lp.out.art_reduced[j] < 0.0 : lp.out.art_reduced[j] == 0.0 && lp.out.reduced[j] < 0.0;
        else
            candidate = auxiliary ? ties(lp.out.art_reduced[j], lp.out.min_art_reduced)
                                  : lp.out.art_reduced[j] == 0.0 && lp.out.min_reduced < 0.0 &&
                                        ties(lp.out.reduced[j], lp.out.min_reduced);
        if (!candidate) continue;

        double column = 0.0;
        for (int i = 1; i <= m; ++i) column = std::fmax(column, std::fabs(t[i][j]));
        const double least_pivot = std::fmax(SX_EPS_ZERO, SX_EPS_PIVOT * column);
        int leave = 0;
        double best = 0.0;
        for (int i = 1; i <= m; ++i) {
            if (t[i][j] <= least_pivot) continue;
            // A right-hand side a rounding below zero is zero.
            const double ratio = std::fmax(t[i][0], 0.0) / t[i][j];
            const double tie = SX_EPS_RATIO * std::fmax(std::fabs(best), std::fabs(ratio));
            if (leave == 0 || ratio < best - tie ||
                (lp.work.bland && ratio <= best + tie && lp.in.basis[i] < lp.in.basis[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (lp.work.bland) {
            // The lowest candidate decides: without a pivot element its
            // direction is unbounded.
            if (leave == 0) return;
            lp.out.found = true;
            lp.out.enter = static_cast<int16_t>(j);
            lp.out.leave = static_cast<int16_t>(leave);
            return;
        }
        if (leave == 0) continue;
        lp.out.found = true;
        lp.out.enter = static_cast<int16_t>(j);
        lp.out.leave = static_cast<int16_t>(leave);
    }
}

bool sx_optimal(const SxLp &lp) { return lp.out.min_reduced >= 0.0 && lp.out.min_art_reduced >= 0.0; }

bool sx_pivot_moves(const SxLp &lp) {
    double values = 0.0;
    for (int i = 1; i <= lp.in.rows; ++i) values = std::fmax(values, std::fabs(lp.in.tableau[i][0]));
    return lp.in.tableau[lp.out.leave][0] > SX_EPS_PIVOT * values;
}

void sx_pivot(SxLp &lp) {
    const int m = lp.in.rows, n = lp.in.cols, r = lp.out.leave, e = lp.out.enter;
    double **t = lp.in.tableau, **s = lp.work.spare;
    const double p = t[r][e];
    const int leaving = lp.in.basis[r];
    // Every other row is changed in place, row r last (built in the spare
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
    lp.in.basis[r] = static_cast<int16_t>(e);
    for (int i = 1; i <= m; ++i) {
        const int b = lp.in.basis[i];
        for (int k = 1; k <= m; ++k) t[k][b] = 0.0;
        t[i][b] = 1.0;
    }
    if (lp.in.drop_artificials && lp.in.art_cost[leaving] > 0.5)
        for (int i = 1; i <= m; ++i) t[i][leaving] = 0.0;
}

SxRunEnd sx_run(SxLp &lp) {
    const long limit = static_cast<long>(SX_PIVOTS_PER_SIZE) * (lp.in.rows + lp.in.cols);
    // Pivots that leave the point where it was; after a run of them the
    // choice turns to Bland's rule until the point moves again.
    int in_place = 0;
    SxRunEnd end = SX_RUN_PIVOT_LIMIT;
    for (long pivots = 0;; ++pivots) {
        sx_reduced_costs(lp);
        if (sx_optimal(lp)) {
            end = SX_RUN_OPTIMAL;
            break;
        }
        if (pivots >= limit) break;
        lp.work.bland = in_place >= SX_IN_PLACE_LIMIT;
        sx_entering_column(lp);
        if (!lp.out.found) {
            end = SX_RUN_NO_PIVOT;
            break;
        }
        const bool moves = sx_pivot_moves(lp);
        sx_pivot(lp);
        in_place = moves ? 0 : in_place + 1;
    }
    lp.work.bland = false;
    return end;
}
