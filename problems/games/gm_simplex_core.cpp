#include "gm_simplex_core.h"

#include <cmath>

int16_t gm_lp_rows = 0;
int16_t gm_lp_cols = 0;
double **gm_lp_tableau = nullptr;
double *gm_lp_cost = nullptr;
double *gm_lp_art_cost = nullptr;
double *gm_lp_reduced = nullptr;
double *gm_lp_art_reduced = nullptr;
double gm_lp_min_reduced = 0.0;
double gm_lp_min_art_reduced = 0.0;
int16_t *gm_lp_basis = nullptr;
int16_t gm_lp_found = 0;
int16_t gm_lp_enter = 0;
int16_t gm_lp_leave = 0;

double gm_lp_eps_cost = GM_LP_EPS_COST_DEFAULT;
double gm_lp_eps_pivot = GM_LP_EPS_PIVOT_DEFAULT;
double gm_lp_eps_ratio = GM_LP_EPS_RATIO_DEFAULT;
int16_t gm_lp_bland = 0;

namespace {

bool is_basic(int j) {
    for (int i = 1; i <= gm_lp_rows; ++i)
        if (gm_lp_basis[i] == j) return true;
    return false;
}

}  // namespace

void gm_simplex_reduced_costs() {
    const int m = gm_lp_rows, n = gm_lp_cols;
    double **t = gm_lp_tableau;
    for (int j = 1; j <= n; ++j) {
        if (is_basic(j)) {
            gm_lp_reduced[j] = 0.0;
            gm_lp_art_reduced[j] = 0.0;
            continue;
        }
        double d = gm_lp_cost[j], da = gm_lp_art_cost[j];
        for (int i = 1; i <= m; ++i) {
            d -= gm_lp_cost[gm_lp_basis[i]] * t[i][j];
            da -= gm_lp_art_cost[gm_lp_basis[i]] * t[i][j];
        }
        gm_lp_reduced[j] = d;
        gm_lp_art_reduced[j] = da;
    }

    gm_lp_min_art_reduced = 0.0;
    for (int j = 1; j <= n; ++j)
        if (j == 1 || gm_lp_art_reduced[j] < gm_lp_min_art_reduced) gm_lp_min_art_reduced = gm_lp_art_reduced[j];

    bool any = false;
    gm_lp_min_reduced = 0.0;
    for (int j = 1; j <= n; ++j) {
        if (std::fabs(gm_lp_art_reduced[j]) >= gm_lp_eps_cost) continue;
        if (!any || gm_lp_reduced[j] < gm_lp_min_reduced) gm_lp_min_reduced = gm_lp_reduced[j];
        any = true;
    }
}

void gm_simplex_entering_column() {
    const int m = gm_lp_rows, n = gm_lp_cols;
    double **t = gm_lp_tableau;
    const bool auxiliary = gm_lp_min_art_reduced < -gm_lp_eps_cost;
    gm_lp_found = 0;
    for (int j = 1; j <= n; ++j) {
        bool candidate;
        if (gm_lp_bland)
            candidate = auxiliary ? gm_lp_art_reduced[j] < -gm_lp_eps_cost
                                  : std::fabs(gm_lp_art_reduced[j]) < gm_lp_eps_cost &&
                                        gm_lp_reduced[j] < -gm_lp_eps_cost;
        else
            candidate = auxiliary ? gm_lp_art_reduced[j] <= gm_lp_min_art_reduced + gm_lp_eps_cost
                                  : std::fabs(gm_lp_art_reduced[j]) < gm_lp_eps_cost &&
                                        gm_lp_reduced[j] <= gm_lp_min_reduced + gm_lp_eps_cost;
        if (!candidate) continue;

        int leave = 0;
        double best = 0.0;
        for (int i = 1; i <= m; ++i) {
            if (t[i][j] <= gm_lp_eps_pivot) continue;
            const double ratio = t[i][0] / t[i][j];
            const double tie = gm_lp_eps_ratio * std::fmax(1.0, std::fabs(best));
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
        if (leave == 0) continue;
        gm_lp_found = 1;
        gm_lp_enter = static_cast<int16_t>(j);
        gm_lp_leave = static_cast<int16_t>(leave);
    }
}

int16_t gm_simplex_optimal() {
    return gm_lp_min_reduced > -gm_lp_eps_cost && gm_lp_min_art_reduced > -gm_lp_eps_cost;
}
