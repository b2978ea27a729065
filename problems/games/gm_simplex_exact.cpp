// The two-cost-row simplex method once more, in rational arithmetic: the
// solver of last resort when a double run's result fails its check.
#include <gmpxx.h>

#include <vector>

#include "gm_simplex_core.h"

namespace {

using Q = mpq_class;

// A rational copy of the programme. m and n must be set, and f, g, d and da sized to n+1, before
// load; drop decides whether a pivot clears the artificial that leaves.
struct Exact {
    int m, n;
    std::vector<std::vector<Q>> t;  // rows 1..m, columns 0..n
    std::vector<Q> f, g, d, da;     // columns 1..n
    std::vector<int> basis;         // rows 1..m
    std::vector<char> dropped;      // artificial columns cleared for good
    bool drop;

    // Each double converts to its exact rational value. The dropped marks are reset too, so
    // loading again undoes a failed warm start entirely.
    void load(double *const *start, const int16_t *start_basis) {
        t.assign(m + 1, std::vector<Q>(n + 1));
        for (int i = 1; i <= m; ++i)
            for (int j = 0; j <= n; ++j) t[i][j] = start[i][j];  // a double's exact value
        basis.assign(m + 1, 0);
        for (int i = 1; i <= m; ++i) basis[i] = start_basis[i];
        dropped.assign(n + 1, 0);
    }

    bool is_artificial(int j) const { return gm_lp_art_cost[j] > 0.5; }

    void clear_column(int j) {
        for (int i = 1; i <= m; ++i) t[i][j] = 0;
        dropped[j] = 1;
    }

    void pivot(int r, int e) {
        const int leaving = basis[r];
        // Copied before the loop, because the loop divides t[r][e] itself to 1.
        const Q p = t[r][e];
        std::vector<int> nonzero;
        // Only the non-zero columns of the pivot row are kept, so the elimination below touches
        // just those columns of each other row.
        for (int j = 0; j <= n; ++j) {
            if (sgn(t[r][j]) == 0) continue;
            t[r][j] /= p;
            nonzero.push_back(j);
        }
        for (int i = 1; i <= m; ++i) {
            if (i == r || sgn(t[i][e]) == 0) continue;
            const Q factor = t[i][e];
            for (int j : nonzero) t[i][j] -= factor * t[r][j];
        }
        basis[r] = e;
        // Runs after basis[r] is set, so the column cleared is no longer basic.
        if (drop && is_artificial(leaving)) clear_column(leaving);
    }

    // The basis `want` pivoted into the starting tableau; false when it is
    // no basis of it or not a feasible one.
    bool warm_start(const int16_t *want) {
        // Rejects a `want` that has a column out of 1..n or a repeated column. Each wanted column
        // that is not yet basic is pivoted in on a row whose basic column is not wanted and whose
        // entry is non-zero. On false the tableau is left part-pivoted, so the caller must load
        // again.
        std::vector<char> wanted(n + 1, 0), basic(n + 1, 0);
        for (int i = 1; i <= m; ++i) {
            if (want[i] < 1 || want[i] > n || wanted[want[i]]) return false;
            wanted[want[i]] = 1;
        }
        for (int i = 1; i <= m; ++i) basic[basis[i]] = 1;
        for (int c = 1; c <= n; ++c) {
            if (!wanted[c] || basic[c]) continue;
            int row = 0;
            for (int i = 1; i <= m && !row; ++i)
                if (!wanted[basis[i]] && sgn(t[i][c]) != 0) row = i;
            if (!row) return false;
            basic[basis[row]] = 0;
            basic[c] = 1;
            // Artificials that leave here stay uncleared. The caller's pass afterwards clears
            // those that are outside the basis.
            const bool keep = drop;
            drop = false;  // only a run's own pivots drop artificials
            pivot(row, c);
            drop = keep;
        }
        for (int i = 1; i <= m; ++i)
            if (sgn(t[i][0]) < 0) return false;
        return true;
    }

    // For each non-basic j, d[j] = f[j] - sum of f[basis[i]]*t[i][j]; for example f[j]=5, f[b]=2,
    // t=3 gives -1. Basic columns get 0. least is taken only over columns whose da is zero.
    void reduced_costs(Q *least, Q *least_art) {
        std::vector<char> basic(n + 1, 0);
        for (int i = 1; i <= m; ++i) basic[basis[i]] = 1;
        *least_art = 0;
        bool any = false;
        for (int j = 1; j <= n; ++j) {
            d[j] = 0;
            da[j] = 0;
            if (basic[j]) continue;
            d[j] = f[j];
            da[j] = g[j];
            for (int i = 1; i <= m; ++i) {
                if (sgn(t[i][j]) == 0) continue;
                const int b = basis[i];
                if (sgn(f[b]) != 0) d[j] -= f[b] * t[i][j];
                if (sgn(g[b]) != 0) da[j] -= g[b] * t[i][j];
            }
        }
        for (int j = 1; j <= n; ++j)
            if (da[j] < *least_art) *least_art = da[j];
        *least = 0;
        for (int j = 1; j <= n; ++j) {
            if (sgn(da[j]) != 0) continue;
            if (!any || d[j] < *least) *least = d[j];
            any = true;
        }
    }

    // The leaving row of column j, 0 when it has no positive entry.
    int ratio_row(int j, bool bland, Q *ratio) const {
        int leave = 0;
        for (int i = 1; i <= m; ++i) {
            if (sgn(t[i][j]) <= 0) continue;
            const Q r = t[i][0] / t[i][j];
            if (leave == 0 || r < *ratio || (bland && r == *ratio && basis[i] < basis[leave])) {
                leave = i;
                *ratio = r;
            }
        }
        return leave;
    }

    void store() const {
        for (int i = 1; i <= m; ++i) {
            // get_d truncates towards zero, as GMP defines it.
            for (int j = 0; j <= n; ++j) gm_lp_tableau[i][j] = t[i][j].get_d();
            gm_lp_basis[i] = static_cast<int16_t>(basis[i]);
        }
    }
};

}  // namespace

int gm_simplex_exact(double *const *start, const int16_t *start_basis, int drop_left_artificials) {
    Exact x;
    x.m = gm_lp_rows;
    x.n = gm_lp_cols;
    x.drop = drop_left_artificials != 0;
    x.f.assign(x.n + 1, 0);
    x.g.assign(x.n + 1, 0);
    x.d.assign(x.n + 1, 0);
    x.da.assign(x.n + 1, 0);
    for (int j = 1; j <= x.n; ++j) {
        x.f[j] = gm_lp_cost[j];
        x.g[j] = gm_lp_art_cost[j];
    }
    x.load(start, start_basis);
    // A warm start that fails leaves a part-pivoted tableau, so the run starts again from
    // start_basis.
    if (!x.warm_start(gm_lp_basis)) x.load(start, start_basis);
    if (x.drop) {
        std::vector<char> basic(x.n + 1, 0);
        for (int i = 1; i <= x.m; ++i) basic[x.basis[i]] = 1;
        for (int j = 1; j <= x.n; ++j)
            if (x.is_artificial(j) && !basic[j]) x.clear_column(j);
    }

    int end = GM_EXACT_UNBOUNDED;
    int in_place = 0;
    for (;;) {
        Q least, least_art;
        x.reduced_costs(&least, &least_art);
        if (sgn(least) >= 0 && sgn(least_art) >= 0) {
            end = GM_EXACT_OPTIMAL;
            for (int i = 1; i <= x.m; ++i)
                if (x.is_artificial(x.basis[i]) && sgn(x.t[i][0]) > 0) end = GM_EXACT_INFEASIBLE;
            break;
        }
        const bool auxiliary = sgn(least_art) < 0;
        // Bland's rule holds while at least GM_LP_EXACT_IN_PLACE_LIMIT pivots in a row have had a
        // zero step.
        const bool bland = in_place >= GM_LP_EXACT_IN_PLACE_LIMIT;
        int enter = 0, leave = 0;
        Q step;
        // Without Bland, later candidates that have a row overwrite earlier ones, so the highest
        // such column wins. With Bland, the lowest candidate decides: if it has no positive entry,
        // enter stays 0.
        for (int j = 1; j <= x.n; ++j) {
            if (x.dropped[j]) continue;
            bool candidate;
            if (bland)
                candidate = auxiliary ? sgn(x.da[j]) < 0 : sgn(x.da[j]) == 0 && sgn(x.d[j]) < 0;
            else
                candidate = auxiliary ? x.da[j] == least_art : sgn(x.da[j]) == 0 && x.d[j] == least;
            if (!candidate) continue;
            Q ratio;
            const int row = x.ratio_row(j, bland, &ratio);
            if (bland) {
                if (row) {
                    enter = j;
                    leave = row;
                    step = ratio;
                }
                break;
            }
            if (!row) continue;
            enter = j;
            leave = row;
            step = ratio;
        }
        // No column can enter, so end stays GM_EXACT_UNBOUNDED.
        if (!enter) break;
        x.pivot(leave, enter);
        in_place = sgn(step) > 0 ? 0 : in_place + 1;
    }
    x.store();
    // The double reduced costs are recomputed from the tableau just stored.
    gm_simplex_reduced_costs();
    return end;
}
