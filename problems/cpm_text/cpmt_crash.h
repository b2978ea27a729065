// The time-cost ("crash") analyses: every activity may be shortened from
// its normal time down to its crash time at a constant cost per unit of
// time. The time analysis finds the shortest project duration for a limit
// on the additional cost, the cost analysis the smallest additional cost
// for a limit on the duration. Both are the linear programme of the simplex
// kit (cm_crash.h), written along a longest-path tree of the network.
//
// The result is exact: the programme's double run (the shared bounded
// simplex) finds a basis, and the simplex kit certifies it in rational
// arithmetic from the task's typed decimals, going on exactly from it when
// it does not stand. Every duration, time, reduction and cost shown is
// printed from the exact value.
//
// Everything here works on the ordered and sorted working copy
// (cpmt_order_events): activity k (0-based) is the sorted activity k. It
// computes only: the limit prompt, the screens and the listing in the log
// are cpmt_time_cost.h's.
#pragma once
#include <gmpxx.h>

#include <cstdint>

#include "cpmt_task.h"

// The two analyses, in the order the solve menu offers them.
enum CrashAnalysis : int {
    CPMT_TIME_ANALYSIS = 1,  // the shortest duration for a limit on the additional cost
    CPMT_COST_ANALYSIS = 2,  // the smallest additional cost for a limit on the duration
};

// Per activity, as the listing shows it (printed from the exact values).
struct CrashActivity {
    double max_reduction;  // normal time - crash time
    double unit_cost;      // cost of one unit of time saved, 0 when nothing can be saved
};
extern CrashActivity g_crash_activities[CPMT_MAX_ACTIVITIES];
// The reduction found for each activity, and the earliest and latest time
// of events 1..n, as shown.
extern double g_crash_reductions[CPMT_MAX_ACTIVITIES];
extern double g_crash_earliest[CPMT_MAX_EVENTS + 1];
extern double g_crash_latest[CPMT_MAX_EVENTS + 1];
// Positions 2..n: the activity (1-based) that sets each event's earliest
// time; positions n+1..m+1: the activities that set none (0 ends the list).
extern int16_t g_crash_tree[CPMT_MAX_ACTIVITIES + 2];

// Duration bounds, the largest useful additional cost, and the limit the
// analysis used (t for the cost analysis, k for the time analysis), as
// shown.
extern double g_crash_normal_duration;
extern double g_crash_shortest_duration;
extern double g_crash_max_cost;
extern double g_crash_limit;

// The exact values behind everything shown.
struct CrashExact {
    mpq_class normal_time[CPMT_MAX_ACTIVITIES], crash_time[CPMT_MAX_ACTIVITIES];
    mpq_class max_reduction[CPMT_MAX_ACTIVITIES], extra_cost[CPMT_MAX_ACTIVITIES];  // per activity
    mpq_class unit_cost[CPMT_MAX_ACTIVITIES];
    mpq_class duration[CPMT_MAX_ACTIVITIES];   // what the next longest paths use
    mpq_class reduction[CPMT_MAX_ACTIVITIES];  // of the last programme solved
    mpq_class earliest[CPMT_MAX_EVENTS + 1], latest[CPMT_MAX_EVENTS + 1];
    mpq_class normal_duration, shortest_duration, max_cost;
    mpq_class limit;
    mpq_class project_time, extra;  // of the solution
};
extern CrashExact g_crash_exact;

// The double run gives up after this many moves per row and column of its
// tableau (the exact method then goes on from where it stopped); a
// positive g_crash_step_limit sets another limit.
constexpr int CPMT_SIMPLEX_STEPS_PER_LINE = 50;
extern long g_crash_step_limit;

// Exact data, reductions and unit costs of the sorted working copy.
void cpmt_crash_setup();
// The double run's tableau for this task's size; 0 when there is no memory.
int cpmt_tableau_alloc();
void cpmt_tableau_free();

// Longest paths over the exact current durations: event times, the tree,
// the result records of the activities and g_project_time.
void cpmt_crash_paths();
// T_normal, T_crash and the largest useful additional cost. 0 when the
// programme behind the cost could not be certified.
int cpmt_crash_bounds();
// Builds, runs and certifies the programme for the exact limit; the
// optimal reductions go into g_crash_exact.reduction. 1 when certified
// optimal.
int cpmt_cost_lp(const mpq_class &duration_limit);
int cpmt_time_lp(const mpq_class &cost_limit);
// Durations, the additional cost and the longest paths of the shortened
// network from the reductions found.
void cpmt_crash_solution();
// The analysis for the limit typed (taken within the bounds): the
// programme certified and its solution. 0 when it could not be certified.
int cpmt_crash_solve(CrashAnalysis analysis, double limit);

// The double that shows an exact value right with the task's decimals, with
// two decimals (the listing) and with as many of them as fit into a result
// cell.
double cpmt_shown(const mpq_class &value);
