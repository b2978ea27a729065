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
// non-negative right-hand side. The tolerances are plain globals: a program
// whose numbers are on another scale sets its own before a run.
//
// Optimal: gm_lp_min_reduced > -gm_lp_eps_cost and
//          gm_lp_min_art_reduced > -gm_lp_eps_cost (gm_simplex_optimal).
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

// Reduced costs closer to zero than this count as zero: the optimality bound,
// the zero test of d', and the width of a tie of the least reduced cost.
extern double gm_lp_eps_cost;
// A tableau entry must exceed this to count as positive (pivot candidates).
extern double gm_lp_eps_pivot;
// Two ratios are a tie when they differ by less than this times the larger
// of 1 and the least ratio.
extern double gm_lp_eps_ratio;

// Non-zero: the lowest column whose reduced cost is negative enters, and
// ties of the least ratio go to the row of the lowest basic column (Bland's
// rule, which never cycles). 0 by default.
extern int16_t gm_lp_bland;

inline constexpr double GM_LP_EPS_COST_DEFAULT = 1e-9;
inline constexpr double GM_LP_EPS_PIVOT_DEFAULT = 1e-9;
inline constexpr double GM_LP_EPS_RATIO_DEFAULT = 1e-9;

// d, d' and their two minima.
void gm_simplex_reduced_costs();
// Sets gm_lp_found and, when a pivot exists, gm_lp_enter and gm_lp_leave.
void gm_simplex_entering_column();
// 1 when the reduced costs last computed show an optimum.
int16_t gm_simplex_optimal();
