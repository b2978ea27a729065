// The solve of the text PERT program: expected times and variances, the
// critical path over an event matrix, and the two questions about the
// deadline, with the report they write.
#pragma once
#include <cstdint>

#include "pertt_task.h"

// Expected times are sums of the task's times divided by 6, so every path
// length and every difference of them is a multiple of a sixth of the unit
// of the times' last decimal: computed times within half of that sixth of
// each other are equal (or within a few units in their last place, where
// that is more; cpmt_tolerance.h). This gives the half sixth.
double pertt_time_tolerance();
// Help section of the menu of questions and of their fields.
// Half-width of the deadlines offered, in standard deviations.
constexpr double PERTT_DEADLINE_SPREAD = 2.79;

struct PertTextResult {
    int16_t start;
    int16_t end;
    double te;        // expected time (a + 4m + b) / 6
    double variance;  // ((b - a) / 6)^2
    int16_t critical;
};

extern PertTextResult g_pertt_results[PERTT_MAX_ACTIVITIES];
// Indexed by (start event - 1, end event - 1); -1.0 where no activity runs.
extern double g_pertt_te_matrix[PERTT_MAX_EVENTS][PERTT_MAX_EVENTS];
extern double g_pertt_variance_matrix[PERTT_MAX_EVENTS][PERTT_MAX_EVENTS];
// Earliest and latest times of the events of the last longest-path pass.
extern double g_pertt_earliest[PERTT_MAX_EVENTS];
extern double g_pertt_latest[PERTT_MAX_EVENTS];

// The solve's values: project time T, variance V of the critical path with
// the largest variance, sigma, the deadline t, z and the probability p, and
// the question chosen (0 none, 1 probability, 2 deadline, 3 given up).
extern double g_pertt_project_time;
extern double g_pertt_variance;
extern double g_pertt_sigma;
extern double g_pertt_deadline;
extern double g_pertt_z;
extern double g_pertt_probability;
extern int16_t g_pertt_option;

// Renumbers the working copy's events in the order of the network (event 1
// stays 1, event n stays n, every activity leads upwards) and sorts the
// activities by their events. 0 when a cycle leaves an event unplaced.
int pertt_order_events();
void pertt_expected_times();
void pertt_build_te_matrix();
void pertt_build_variance_matrix();
// Longest path from event 1 to event n over the matrix; with flag 0 it
// marks the critical activities. Returns the length.
double pertt_longest_path(int flag, const double (*matrix)[PERTT_MAX_EVENTS]);
// Everything before the questions: T, the critical activities, V and
// sigma. 0 when the network cannot be ordered.
int pertt_compute();

// 1 when sigma is too small to divide by: the project time is certain.
int pertt_sigma_is_zero();
// The probability of finishing by t (z too); with a certain project time
// it is 1 from T on and 0 below.
double pertt_probability_at(double t);
// The deadline met with probability p (0.50..0.99), T + z sigma with z
// from the quantile table (0.50 + 0.10 r + 0.01 c looks up row r, column
// c), as shown with g_real_decimals decimals: rounded exactly, an exact
// half away from zero.
double pertt_deadline_at(double p);
// The deadlines offered, T -+ 2.79 sigma, as shown, rounded as above.
void pertt_deadline_limits(double *low, double *high);
// A limit as a field shows it with `decimals` places, read back, so that a
// field accepts exactly the limits it shows.
double pertt_shown_value(double value, int decimals);

// The report in "trace.!!!".
void pertt_report_header();
void pertt_report_results();

// The two questions; 0 when the field was left with Esc.
int pertt_probability_for_deadline();
int pertt_deadline_for_probability();
