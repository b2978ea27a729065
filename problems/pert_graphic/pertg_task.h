// The graphic PERT program: a project network of events and activities
// drawn on the screen, each activity with three time estimates; the
// expected times and variances, the critical path, and the two questions
// about the deadline, answered step by step with the distribution and
// quantile tables.
#pragma once
#include <cstdint>

#include "graphicshell.h"
#include "mazovia.h"
#include "nd_arc_data.h"

constexpr int PERTG_MAX_EVENTS = ND_MAX_VERTICES;  // 9
constexpr int PERTG_MAX_ACTIVITIES = ND_MAX_ARCS;  // 15
// The largest ".Z72" file: two counts, each event's place, each activity's
// events, three times, label place and name.
constexpr unsigned long long PERTG_TASK_FILE_MAX =
    cm_task_file_max(2 + 2 * PERTG_MAX_EVENTS + 7 * PERTG_MAX_ACTIVITIES);
constexpr int PERTG_MIN_NEW_EVENTS = 3;            // a new task has 3 ... 9 events
// Every time estimate lies in 0 ... 999.9 with one decimal.
constexpr float PERTG_MAX_TIME = 999.9f;
// Computed times and variances that differ by less than this are equal.
constexpr double PERTG_TOLERANCE = 1e-4;

// ---------------------------------------------------------------------------
// The task (pertg_task.cpp).

struct PertTask {
    int16_t activity_count;  // 1 ... 15
    PertActivity activities[PERTG_MAX_ACTIVITIES];
    int16_t vertex_count;  // the events, 1 ... 9
    Vertex vertices[PERTG_MAX_EVENTS];
};
// The working copy, which every dialogue changes, and the committed one.
extern PertTask g_pertg_task;
extern PertTask g_pertg_committed;

// One activity's results, built from the working copy.
struct PertArcResult {
    int16_t start, end;
    float te;        // expected time (a + 4m + b) / 6, rounded as shown
    float variance;  // (b - a)^2 / 36, rounded as shown
    float label_pos;
    Box te_box, variance_box;  // the two values of the solve label
    int16_t critical;
    int16_t on_max_variance_path;
};
extern PertArcResult g_pertg_results[PERTG_MAX_ACTIVITIES];
// Decimals shown of the expected times, the variances and sigma.
extern int16_t g_te_decimals;
extern int16_t g_variance_decimals;
extern int16_t g_sigma_decimals;

// The decimals a value is shown with: 0 when it is at least 1000, 1 when
// at least 100, 2 when at least 10, else 3. The value is num / den (den >
// 0), or with `root` set sqrt(num / den), told by its square.
int pertg_value_decimals(int64_t num, int64_t den, bool root = false);
// Bubble sort of the working activities by (start, end).
void pertg_sort_activities();
// The results of every working activity and the decimals they are shown
// with; te and variance are rounded to those decimals.
void pertg_expected_times();
// x rounded as "%*.*f" shows it.
float pertg_round(float x, int width, int decimals);

// The values shown are worked out in whole units of their last shown
// decimal: the times are typed with one decimal, so every expected time,
// variance, path length and deadline is a fraction of whole numbers, and
// it is rounded exactly, an exact half away from zero (printf's float
// would round such a half either way).
//
// num / den rounded to a whole number, an exact half away from zero; den > 0.
int64_t pertg_round_quotient(int64_t num, int64_t den);
// sqrt(num / den) rounded to a whole number, an exact half upwards; num >= 0,
// den > 0.
int64_t pertg_round_sqrt(int64_t num, int64_t den);
// 10 to the power `exponent` (0 .. 18).
int64_t pertg_power_of_ten(int exponent);
// A value shown with `decimals` decimals, in whole units of its last
// decimal, and back.
int64_t pertg_units(float x, int decimals);
float pertg_from_units(int64_t units, int decimals);

// Beep divisors (gk_beep; a refusal is gk_beep_warning).
constexpr unsigned PERTG_BEEP_WRONG_CELL = 2000;
constexpr unsigned PERTG_BEEP_EDGE = 600;
constexpr unsigned PERTG_BEEP_KEY = 800;

// ---------------------------------------------------------------------------
// Entry, the data table and editing (pertg_entry.cpp, pertg_edit.cpp).

// 0 when an activity was added, 1 when the student ended the entry with
// Enter, 2 on Esc.
int pertg_enter_activity(int k);
// The three-field time form of activity i: 1 accepted, 0 on Esc.
int pertg_enter_activity_times(int i);
// The data table over the bottom of the screen, until a key or a click.
void pertg_show_table();
// The change of one activity's times, over the shared routine.
extern const NdArcDataEntry g_pertg_time_entry;

// ---------------------------------------------------------------------------
// The solve: computation (pertg_calc.cpp).

// Indexed by (start event - 1, end event - 1); -1 where no activity runs.
extern float g_pertg_te_matrix[PERTG_MAX_EVENTS][PERTG_MAX_EVENTS];
extern float g_pertg_variance_matrix[PERTG_MAX_EVENTS][PERTG_MAX_EVENTS];

// The solve's values: project time T, the variance V of the chosen
// critical path, sigma, the deadline t, the standardised time z and the
// probability p; the question (0 none, 1 probability, 2 deadline, 3 given
// up) and the chosen critical path (activity indexes in order).
extern float g_pertg_project_time;
extern float g_pertg_variance;
extern float g_pertg_sigma;
extern float g_pertg_deadline;
extern float g_pertg_z;
extern float g_pertg_probability;
extern int16_t g_pertg_option;
extern int16_t g_pertg_path[PERTG_MAX_ACTIVITIES];
extern int16_t g_pertg_path_length;

void pertg_build_te_matrix();
// Only the critical activities.
void pertg_build_variance_matrix();
// T, the critical activities, V, sigma and their decimals, all rounded as
// shown.
void pertg_compute();
// The chosen critical path, from event 1 always to the lowest-numbered
// next event: 1 when it reaches the last event, 0 when some event has no
// next step on it.
int pertg_find_critical_path();

// 1 when sigma as shown is 0: the project time is certain.
int pertg_sigma_is_zero();
// The deadlines offered: T - 2.79 sigma ... T + 2.79 sigma, and the one
// the automatic and final modes take, T + 1.645 sigma, rounded as shown.
constexpr double PERTG_DEADLINE_SPREAD = 2.79;
constexpr double PERTG_DEFAULT_Z = 1.645;
constexpr float PERTG_DEFAULT_PROBABILITY = 0.95f;
float pertg_deadline_low();
float pertg_deadline_high();
float pertg_default_deadline();
// z = (t - T) / sigma rounded to two decimals (0 when sigma is 0).
float pertg_standardised(float t);
// The probability of finishing by t, rounded to two decimals; with a
// certain project time 1 from T on and 0 before.
float pertg_probability_at(float t);
// The quantile table's z for p (0.50 ... 0.99, two decimals).
float pertg_quantile(float p);
// T + z sigma, rounded as T is shown.
float pertg_deadline_for(float z);
// 1 when a typed value answers `expected` (both as shown).
int pertg_same_value(float typed, float expected);

// ---------------------------------------------------------------------------
// The solve: screens and steps (pertg_solve.cpp).

// The work screen of the solve: the network with every activity's solve
// label (name, expected time, variance).
void pertg_show_solve_screen();
// The solve label of activity i; sets its label box, te_box and
// variance_box.
void pertg_draw_solve_label(int i);
// The chosen critical path found, announced and drawn; 0 after a message
// when it cannot be found.
int pertg_show_critical_path();
// The chosen critical path in the highlight colour with its labels.
void pertg_draw_critical_path();
// The steps of the two questions: the sums of the chosen path, the deadline
// and its standardisation (first question), the probability and its
// quantile (second question); each 0 when the student gave up. The result
// boxes set the answer: the probability of the deadline, or the deadline
// of the probability.
int pertg_sum_steps();
int pertg_deadline_steps();
void pertg_probability_result();
int pertg_probability_steps();
void pertg_deadline_result();
// The framed table right of the last event: T, V, sigma, and at level 1
// the deadline, at level 2 z.
void pertg_show_legend(int level);
// The rows of the legend as last drawn (0: the first row).
extern Box g_pertg_legend_rows[4];
// "t =" with a bar over the t.
void pertg_text_with_bar(int x, int y, const char *text, int colour);
// A factor of the product T + z * sigma: an inline real field with two
// click targets, each usable once.
struct PertgFactorTarget {
    Box box;
    float value;
    int decimals;
    int used;
};
int pertg_edit_factor(float *value, int y, int x, int width, PertgFactorTarget *first, PertgFactorTarget *second);

// ---------------------------------------------------------------------------
// The tables (pertg_tables.cpp).

// Distribution page: row k (0 ... 9) is (a + k) / 10; with negative_zero
// the row of 0 reads -0.0 and lists Phi(-0.00) ... Phi(-0.09).
void pertg_show_distribution_table(int a, int negative_zero = 0);
void pertg_show_quantile_table();
// The value a cell of the distribution page shows.
double pertg_distribution_cell(int row_index, int column, int negative_zero);
// Where z lies in the distribution pages: the first row index of its page,
// whether the page has the -0.0 row, and the target cell (1-based data row
// and column). z beyond the pages is taken at their edge.
struct PertgCell {
    int page;
    int negative_zero;
    int row, col;
};
PertgCell pertg_probability_cell(float z);
// 1 when done, 0 when the student gave up in the solve-mode menu.
int pertg_point_probability(float z);
int pertg_point_quantile(float p, float *z);
// One poll of the input into g_last_key (-1: none) and g_mouse_event.
void pertg_poll_event();

// ---------------------------------------------------------------------------
// The report (pertg_report.cpp).

void pertg_report_header();
void pertg_report_probability_trace();
void pertg_report_deadline_trace();
void pertg_report_results();
