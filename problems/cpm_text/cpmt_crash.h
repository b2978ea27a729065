// The time-cost ("crash") analyses: every activity may be shortened from
// its normal time down to its crash time at a constant cost per unit of
// time. The time analysis finds the shortest project duration for a limit
// on the additional cost, the cost analysis the smallest additional cost
// for a limit on the duration. Both are linear programmes over the
// reductions, written along a longest-path tree of the network and solved
// by a simplex method for variables with upper bounds.
//
// Everything here works on the ordered and sorted working copy
// (cpmt_order_events): activity i of the tableau (1..m) is the sorted
// activity i - 1. It computes only: the limit prompt, the screens and the
// listing in the log are cpmt_time_cost.h's.
#pragma once
#include <cfloat>
#include <cstdint>

#include "cpmt_task.h"

// The two analyses, in the order the solve menu offers them.
enum CrashAnalysis : int {
    CPMT_TIME_ANALYSIS = 1,  // the shortest duration for a limit on the additional cost
    CPMT_COST_ANALYSIS = 2,  // the smallest additional cost for a limit on the duration
};

struct CrashActivity {
    double max_reduction;     // normal time - crash time
    double unit_cost;         // cost of one unit of time saved, 0 when nothing can be saved
    double current_duration;  // what the next longest-path computation uses
};
extern CrashActivity g_crash_activities[CPMT_MAX_ACTIVITIES];
// The reduction found for each activity.
extern double g_crash_reductions[CPMT_MAX_ACTIVITIES];
// Earliest and latest time of events 1..n.
extern double g_crash_earliest[CPMT_MAX_EVENTS + 1];
extern double g_crash_latest[CPMT_MAX_EVENTS + 1];
// Positions 2..n: the activity (1-based) that sets each event's earliest
// time; positions n+1..m+1: the activities that set none (0 ends the list).
extern int16_t g_crash_tree[CPMT_MAX_ACTIVITIES + 2];

// Duration bounds, the largest useful additional cost, and the limit the
// student gave (t for the cost analysis, k for the time analysis).
extern double g_crash_normal_duration;
extern double g_crash_shortest_duration;
extern double g_crash_max_cost;
extern double g_crash_limit;

// The simplex gives up after this many pivots per row and column of its
// tableau and reports failure; a positive g_crash_step_limit sets another
// limit.
constexpr int CPMT_SIMPLEX_STEPS_PER_LINE = 50;
extern long g_crash_step_limit;

// Reductions and unit costs of the sorted working copy.
void cpmt_crash_setup();
// The tableau for this task's size, cleared; 0 when there is no memory.
int cpmt_tableau_alloc();
void cpmt_tableau_clear();
void cpmt_tableau_free();
// One tableau cell, row 0 the objective, column 0 the right-hand side.
// The cells carry extended precision: a reduced cost is a signed sum of
// unit costs that may differ by fifteen orders of magnitude.
using CrashReal = long double;

// The simplex's zero test: an entry of the tableau is 0 when it is within
// this share of the largest term it was made of (its size, kept beside
// it): what is left of 1 - 1 is nothing, a unit cost of 1e-12 beside one
// of 1e12 is a unit cost. Sixty-four units in the last place of a
// CrashReal leave room for the rounding of many pivots and are still far
// below one whole unit of the largest time or cost. The same share tells
// two ratios apart.
constexpr CrashReal CPMT_ZERO_SHARE = 64 * LDBL_EPSILON;
// The finer zero test of a second attempt, when the first one's solution
// breaks its limit or misses the programme's own optimum: four units in
// the last place, so that a pivot the first test took for rounding counts.
constexpr CrashReal CPMT_FINE_ZERO_SHARE = 4 * LDBL_EPSILON;
CrashReal &cpmt_cell(int row, int col);
// Column state: 0 at zero, 1 at its upper bound, 2 basic.
int cpmt_column_state(int col);

// Longest paths over current_duration: event times, the tree, and the
// result records of the activities; g_project_time.
void cpmt_crash_paths();
// T_normal, T_crash and the largest useful additional cost. 0 when the
// programme behind the cost could not be solved.
int cpmt_crash_bounds();
// Build and solve the programmes with the given zero test; 1 when an
// optimum was found.
int cpmt_cost_lp(double duration_limit, CrashReal zero_share = CPMT_ZERO_SHARE);
int cpmt_time_lp(double cost_limit, CrashReal zero_share = CPMT_ZERO_SHARE);
// One tableau row along the tree (activity 1-based).
void cpmt_path_row(int activity, int row, int with_start);
// 1 at the optimum, 0 when the iterations ran out or nothing limited an
// improving column.
int cpmt_bounded_simplex(CrashReal zero_share = CPMT_ZERO_SHARE);
// 0, and nothing changes, when the pivot is within the tolerance of 0.
int cpmt_pivot(int last_row, int last_col, int pivot_row, int pivot_col, double tolerance);
// Reductions, durations and the additional cost from the final tableau;
// then the longest paths of the shortened network.
void cpmt_crash_solution();
// The objective's value at the end of the last programme: a cost for the
// cost programme, a duration for the time programme.
double cpmt_lp_objective();
// 1 when the solution found keeps the limit: the project time within t
// (cost analysis), the additional cost within k (time analysis).
int cpmt_crash_result_holds(CrashAnalysis analysis, double limit);
// Builds and solves the programme of the analysis for the limit and takes
// its solution, checked against the limit; a solution that breaks it is
// computed again with CPMT_FINE_ZERO_SHARE. 0 when no solution keeping the
// limit was found.
int cpmt_crash_solve(CrashAnalysis analysis, double limit);
