// Reduced costs and the choice of the pivot of the two-cost-row simplex
// method. The games program and the integer-programming program share these
// two routines; each has its own tableau dimensions, pivot and loop.
//
// Contract: before calling, the linking program binds the pointers to its own
// arrays and sets the sizes:
//   gm_lp_tableau      row pointers; rows 1..gm_lp_rows, columns 0..gm_lp_cols
//                      (column 0 the right-hand side)
//   gm_lp_cost         f[1..n], the objective minimised
//   gm_lp_art_cost     g[1..n], 1 for artificial columns, else 0
//   gm_lp_reduced,     d[1..n] and d'[1..n], written by gm_simplex_reduced_costs
//   gm_lp_art_reduced
//   gm_lp_basis        basis[1..m], the basic column of each row
// The tableau must be canonical in the basis (unit columns) with a
// non-negative right-hand side.
//
// Optimal: gm_lp_min_reduced >= 0 and gm_lp_min_art_reduced >= 0
// (gm_simplex_optimal), the reduced costs within their rounding of zero
// having been set to 0 by gm_simplex_reduced_costs.
// Choice rules: while the auxiliary costs can still fall, the least d' enters;
// afterwards the least d among the columns whose d' is zero. Ties of the
// least reduced cost go to the highest column that has a positive entry;
// ties of the least ratio go to the lowest row. A loop that finds itself
// pivoting in place for long (a degenerate vertex, where these rules may
// cycle) sets gm_lp_bland until the objective moves again.
#pragma once

#include <cstdint>

extern int16_t gm_lp_rows;
extern int16_t gm_lp_cols;
extern double **gm_lp_tableau;
extern double *gm_lp_cost;
extern double *gm_lp_art_cost;
extern double *gm_lp_reduced;
extern double *gm_lp_art_reduced;
extern double gm_lp_min_reduced;
extern double gm_lp_min_art_reduced;
extern int16_t *gm_lp_basis;
extern int16_t gm_lp_found;
extern int16_t gm_lp_enter;
extern int16_t gm_lp_leave;

// The least magnitude told apart from zero, however small the terms that
// made it.
inline constexpr double GM_LP_EPS_ZERO = 2.2250738585072016e-250;

// Each tolerance is relative to the size of what it measures:
// A reduced cost within this fraction of its terms (the products summed
// into it) or of the largest entry of its cost row is zero; two reduced
// costs are a tie of the least when they differ by this fraction of it.
extern double gm_lp_eps_cost;
// A tableau entry counts as positive (a pivot element) above this fraction
// of the largest entry of its column.
extern double gm_lp_eps_pivot;
// Two ratios are a tie when they differ by less than this fraction of the
// larger.
extern double gm_lp_eps_ratio;

// Non-zero: the lowest column whose reduced cost is negative enters, and
// ties of the least ratio go to the row of the lowest basic column (Bland's
// rule, which never cycles). 0 by default.
extern int16_t gm_lp_bland;

inline constexpr double GM_LP_EPS_COST_DEFAULT = 1e-9;
inline constexpr double GM_LP_EPS_PIVOT_DEFAULT = 1e-11;
inline constexpr double GM_LP_EPS_RATIO_DEFAULT = 1e-9;

// d, d' and their two minima.
void gm_simplex_reduced_costs();
// Sets gm_lp_found and, when a pivot exists, gm_lp_enter and gm_lp_leave.
void gm_simplex_entering_column();
// 1 when the reduced costs last computed show an optimum.
int16_t gm_simplex_optimal();
// 1 when the pivot chosen moves the point: its row's right-hand side is
// above the rounding of the right-hand sides (a loop counts the pivots in
// place to know when to turn to Bland's rule).
int16_t gm_simplex_pivot_moves();

// ---- The same programme solved again in exact arithmetic ----
//
// A double run is only as good as its rounding: when what it ends with
// does not stand the caller's check, the programme is solved again with
// rational numbers, where ties and zeros are exact. The choice rules are
// those above with exact comparisons, turning to Bland's rule after
// GM_LP_EXACT_IN_PLACE_LIMIT pivots in place until the objective moves,
// so the run always ends.
//
// start, start_basis: the programme's starting tableau (rows 1..gm_lp_rows,
// columns 0..gm_lp_cols, canonical in start_basis, right-hand sides >= 0),
// solved with gm_lp_cost and gm_lp_art_cost. The run starts from the basis
// in gm_lp_basis (the double run's last) when that basis is a feasible one
// of the starting tableau, else from start_basis.
// drop_left_artificials: an artificial that leaves the basis never enters
// again (its column is cleared); artificials outside the starting basis
// count as having left.
// On return gm_lp_tableau holds the final tableau in doubles (each entry
// the double next to the exact value towards zero, so that a value never
// lands past a bound that is itself a double), gm_lp_basis its basis, and
// the reduced costs are those of that tableau.
enum GmExactEnd : int { GM_EXACT_UNBOUNDED = 0, GM_EXACT_OPTIMAL = 1, GM_EXACT_INFEASIBLE = 2 };
inline constexpr int GM_LP_EXACT_IN_PLACE_LIMIT = 50;
int gm_simplex_exact(double *const *start, const int16_t *start_basis, int drop_left_artificials);
