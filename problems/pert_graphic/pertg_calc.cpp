// What a solve computes: the expected project time over an event matrix,
// the critical activities, the variance of the critical path with the
// largest variance, the chosen path, and the numbers of the two questions.
#include <algorithm>
#include <cmath>

#include "cm_deadline.h"
#include "cm_normal.h"
#include "cm_quantiles.h"
#include "pertg_task.h"

float g_pertg_te_matrix[PERTG_MAX_EVENTS][PERTG_MAX_EVENTS];
float g_pertg_variance_matrix[PERTG_MAX_EVENTS][PERTG_MAX_EVENTS];
float g_pertg_project_time = 0;
float g_pertg_variance = 0;
float g_pertg_sigma = 0;
float g_pertg_deadline = 0;
float g_pertg_z = 0;
float g_pertg_probability = 0;
int16_t g_pertg_option = 0;
int16_t g_pertg_path[PERTG_MAX_ACTIVITIES];
int16_t g_pertg_path_length = 0;

namespace {

int events() { return std::clamp<int>(g_pertg_task.vertex_count, 0, PERTG_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_pertg_task.activity_count, 0, PERTG_MAX_ACTIVITIES); }

void build_matrix(float (*matrix)[PERTG_MAX_EVENTS], bool variances) {
    const int n = events();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) matrix[i][j] = -1.0f;
    for (int k = 0; k < activities(); ++k) {
        const PertArcResult &r = g_pertg_results[k];
        if (variances && r.critical != 1) continue;
        if (r.start < 1 || r.start > n || r.end < 1 || r.end > n) continue;
        matrix[r.start - 1][r.end - 1] = variances ? r.variance : r.te;
    }
}

// The whole numbers below stay within 64 bits at the entry fields'
// limits. A time is at most 999.9, so an activity's expected time is at
// most 9999 tenths and its variance at most 9999^2 / 3600 whole units; a
// path has at most 8 activities. Every value is shown with at most 3
// decimals and is below 10^4 units of its last one unless it has none, so
// T, V and sigma stay below 10^6 units, and so does a deadline, typed into
// 6 places. The largest numbers formed are 4 V 10^(2 ds) for sigma's root
// and sigma^2 over the unit 10^(dt + ds) for T + k sigma (dt, ds <= 3).
constexpr int64_t MAX_TENTHS = 9999;
static_assert(MAX_TENTHS == static_cast<int64_t>(PERTG_MAX_TIME * 10 + 0.5f));
constexpr int64_t MAX_PATH = PERTG_MAX_EVENTS - 1;
constexpr int64_t MAX_UNITS = 1000000, MAX_SCALE = 1000;
static_assert(MAX_PATH * std::max<int64_t>(10000, MAX_TENTHS * MAX_TENTHS / 3600 + 1) < MAX_UNITS);
static_assert(4 * MAX_UNITS * MAX_SCALE * MAX_SCALE < (int64_t{1} << 62));
static_assert(MAX_UNITS * MAX_SCALE * MAX_UNITS * MAX_SCALE < (int64_t{1} << 62));

// num / den rounded, an exact half away from zero; den > 0.
int64_t round_quotient(int64_t num, int64_t den) {
    const int64_t magnitude = num < 0 ? -num : num;
    const int64_t rounded = (2 * magnitude + den) / (2 * den);
    return num < 0 ? -rounded : rounded;
}

// The longest path from event 1 over the matrix in whole units of
// `decimals` decimals, which every entry is a whole number of: the
// critical events and activities are those whose times agree exactly
// (summed in floats, eight times near 1000 can miss by more than any
// tolerance that still tells two different tenths apart).
int64_t longest_units(int flag, const float (*matrix)[PERTG_MAX_EVENTS], int decimals) {
    const int n = events();
    if (n < 1) return 0;
    constexpr int64_t NONE = -1;
    int64_t length[PERTG_MAX_EVENTS][PERTG_MAX_EVENTS];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) length[i][j] = matrix[i][j] > -1 ? std::max<int64_t>(0, pertg_units(matrix[i][j], decimals)) : NONE;
    int64_t es[PERTG_MAX_EVENTS], lf[PERTG_MAX_EVENTS];
    es[0] = 0;
    for (int i = 1; i < n; ++i) {
        es[i] = 0;
        for (int j = 0; j < i; ++j)
            if (length[j][i] != NONE) es[i] = std::max(es[i], es[j] + length[j][i]);
    }
    lf[n - 1] = es[n - 1];
    for (int i = n - 2; i >= 0; --i) {
        lf[i] = lf[n - 1];
        for (int j = n - 1; j > i; --j)
            if (length[i][j] != NONE) lf[i] = std::min(lf[i], lf[j] - length[i][j]);
    }
    for (int k = 0; k < activities(); ++k) {
        PertArcResult &r = g_pertg_results[k];
        const int s = r.start - 1, e = r.end - 1;
        if (s < 0 || s >= n || e < 0 || e >= n || s >= e) continue;
        if (es[s] != lf[s] || es[e] != lf[e]) continue;
        // The second pass runs over the critical activities only.
        if (flag == 1 && r.critical != 1) continue;
        const int64_t own = pertg_units(flag == 0 ? r.te : r.variance, decimals);
        if (es[e] - es[s] != own) continue;
        if (flag == 0) r.critical = 1;
        else r.on_max_variance_path = 1;
    }
    return es[n - 1];
}

// T + c sigma with c in thousandths, as shown: from the shown T and sigma,
// rounded exactly to the decimals of T.
float time_plus_sigmas(int64_t c_thousandths) {
    const int dt = g_te_decimals, ds = g_sigma_decimals;
    // T and sigma over the one unit 10^(dt + ds).
    const int64_t sigma = pertg_units(g_pertg_sigma, ds) * pertg_power_of_ten(dt);
    const CmExactProject project{pertg_units(g_pertg_project_time, dt) * pertg_power_of_ten(ds), sigma * sigma,
                                 pertg_power_of_ten(dt + ds)};
    // Within the bounds above the rounding always succeeds, and its units
    // stay within 64 bits.
    mpz_class units = pertg_units(g_pertg_project_time, dt);
    cm_time_plus_sigmas(project, c_thousandths, dt, &units);
    return pertg_from_units(units.get_si(), dt);
}

}  // namespace

int64_t pertg_round_quotient(int64_t num, int64_t den) {
    if (den <= 0) return 0;
    return round_quotient(num, den);
}

int64_t pertg_round_sqrt(int64_t num, int64_t den) {
    if (num <= 0 || den <= 0) return 0;
    // The whole k nearest sqrt(num / den), a half upwards, is the largest k
    // with k - 1/2 <= sqrt(num / den): (2k - 1)^2 den <= 4 num. The double
    // root is within one of it; the integers decide.
    const int64_t four_num = 4 * num;
    auto fits = [&](int64_t k) { return (2 * k - 1) * (2 * k - 1) * den <= four_num; };
    int64_t k = std::llround(std::sqrt(static_cast<double>(num) / static_cast<double>(den)));
    while (k > 0 && !fits(k)) --k;
    while (fits(k + 1)) ++k;
    return k;
}

int64_t pertg_power_of_ten(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

int64_t pertg_units(float x, int decimals) {
    return std::llround(static_cast<double>(x) * static_cast<double>(pertg_power_of_ten(decimals)));
}

float pertg_from_units(int64_t units, int decimals) {
    return static_cast<float>(static_cast<double>(units) / static_cast<double>(pertg_power_of_ten(decimals)));
}

void pertg_build_te_matrix() { build_matrix(g_pertg_te_matrix, false); }

void pertg_build_variance_matrix() { build_matrix(g_pertg_variance_matrix, true); }

void pertg_compute() {
    // Always from the task as it is now: an edit given up with Esc has put
    // the times back, and results left from it would be stale.
    pertg_expected_times();
    const int dt = g_te_decimals, dv = g_variance_decimals;
    pertg_build_te_matrix();
    const int64_t T = longest_units(0, g_pertg_te_matrix, dt);
    pertg_build_variance_matrix();
    const int64_t V = longest_units(1, g_pertg_variance_matrix, dv);
    g_pertg_project_time = pertg_from_units(T, dt);
    g_pertg_variance = pertg_from_units(V, dv);
    const int64_t scale = pertg_power_of_ten(dv);
    const int ds = pertg_value_decimals(V, scale, true);
    g_sigma_decimals = static_cast<int16_t>(ds);
    // sigma in units of its last decimal: sqrt(V 10^2ds / 10^dv).
    g_pertg_sigma = pertg_from_units(pertg_round_sqrt(V * pertg_power_of_ten(2 * ds), scale), ds);
}

int pertg_find_critical_path() {
    const int n = events();
    g_pertg_path_length = 0;
    for (int current = 1; current < n;) {
        int next = 0, arc = -1;
        for (int j = current + 1; j <= n && !next; ++j) {
            if (!(g_pertg_variance_matrix[current - 1][j - 1] > -1)) continue;
            const int k = nd_find_arc(current, j);
            if (k >= 0 && g_pertg_results[k].on_max_variance_path) {
                next = j;
                arc = k;
            }
        }
        if (!next) return 0;
        g_pertg_path[g_pertg_path_length++] = static_cast<int16_t>(arc);
        current = next;
    }
    return n >= 1 ? 1 : 0;
}

int pertg_sigma_is_zero() { return pertg_units(g_pertg_sigma, g_sigma_decimals) <= 0 ? 1 : 0; }

float pertg_deadline_low() { return time_plus_sigmas(-std::llround(PERTG_DEADLINE_SPREAD * 1000)); }

float pertg_deadline_high() { return time_plus_sigmas(std::llround(PERTG_DEADLINE_SPREAD * 1000)); }

float pertg_default_deadline() { return time_plus_sigmas(std::llround(PERTG_DEFAULT_Z * 1000)); }

float pertg_standardised(float t) {
    if (pertg_sigma_is_zero()) return 0;
    // (t - T) / sigma in hundredths, t and T in units of the times' last
    // decimal, sigma of its own.
    const int dt = g_te_decimals, ds = g_sigma_decimals;
    const int64_t difference = pertg_units(t, dt) - pertg_units(g_pertg_project_time, dt);
    const int64_t num = difference * pertg_power_of_ten(ds + 2);
    const int64_t den = pertg_units(g_pertg_sigma, ds) * pertg_power_of_ten(dt);
    return pertg_from_units(round_quotient(num, den), 2);
}

float pertg_probability_at(float t) {
    if (pertg_sigma_is_zero()) {
        // The project takes exactly T: it is done by t or it is not.
        return pertg_units(t, g_te_decimals) >= pertg_units(g_pertg_project_time, g_te_decimals) ? 1.0f : 0.0f;
    }
    // Phi from its table's routine, rounded to two decimals (a half away
    // from zero, as every value shown).
    return pertg_from_units(std::llround(pertt_normal_cdf(pertg_standardised(t), 1) * 100.0), 2);
}

float pertg_quantile(float p) {
    // The two decimals of p pick the entry: 0.95 is row 4, column 5.
    const int k = std::clamp(static_cast<int>(std::lround(p * 100.0)), 50, 99);
    // The graphic program computes in single precision.
    return static_cast<float>(g_normal_quantiles[k / 10 - 5][k % 10]);
}

float pertg_deadline_for(float z) { return time_plus_sigmas(std::llround(static_cast<double>(z) * 1000.0)); }

int pertg_same_value(float typed, float expected) {
    return std::fabs(static_cast<double>(typed) - expected) < std::max(PERTG_TOLERANCE, 1e-9 * std::fabs(expected)) ? 1 : 0;
}
