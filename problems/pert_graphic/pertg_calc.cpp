// What a solve computes: the expected project time over an event matrix,
// the critical activities, the variance of the critical path with the
// largest variance, the chosen path, and the numbers of the two questions.
#include <algorithm>
#include <cmath>

#include "pertg_task.h"
#include "pertt_normal.h"
#include "pertt_quantiles.h"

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

// Sums of up to eight times of 999.9 are exact to far below the tolerance
// in double; in single precision they are not (a float near 1500 is only
// good to about 1e-4), and a pass that finds no critical activity leaves
// the path walk without a way.
double tolerance(double scale) { return std::max(PERTG_TOLERANCE, 1e-9 * std::fabs(scale)); }

float shown(double value, int width, int decimals) { return pertg_round(static_cast<float>(value), width, decimals); }

}  // namespace

void pertg_build_te_matrix() { build_matrix(g_pertg_te_matrix, false); }

void pertg_build_variance_matrix() { build_matrix(g_pertg_variance_matrix, true); }

double pertg_longest_path(int flag, const float (*matrix)[PERTG_MAX_EVENTS]) {
    const int n = events();
    if (n < 1) return 0;
    double es[PERTG_MAX_EVENTS], lf[PERTG_MAX_EVENTS];
    es[0] = 0;
    for (int i = 1; i < n; ++i) {
        es[i] = 0;
        for (int j = 0; j < i; ++j)
            if (matrix[j][i] > -1) es[i] = std::max(es[i], es[j] + matrix[j][i]);
    }
    lf[n - 1] = es[n - 1];
    for (int i = n - 2; i >= 0; --i) {
        lf[i] = lf[n - 1];
        for (int j = n - 1; j > i; --j)
            if (matrix[i][j] > -1) lf[i] = std::min(lf[i], lf[j] - matrix[i][j]);
    }
    const double tol = tolerance(es[n - 1]);
    auto critical_event = [&](int i) { return std::fabs(es[i] - lf[i]) < tol; };
    for (int k = 0; k < activities(); ++k) {
        PertArcResult &r = g_pertg_results[k];
        const int s = r.start - 1, e = r.end - 1;
        if (s < 0 || s >= n || e < 0 || e >= n || s >= e) continue;
        if (!critical_event(s) || !critical_event(e)) continue;
        // The second pass runs over the critical activities only.
        if (flag == 1 && r.critical != 1) continue;
        const double length = flag == 0 ? r.te : r.variance;
        if (std::fabs(es[e] - es[s] - length) >= tol) continue;
        if (flag == 0) r.critical = 1;
        else r.on_max_variance_path = 1;
    }
    return es[n - 1];
}

void pertg_compute() {
    // Always from the task as it is now: an edit given up with Esc has put
    // the times back, and results left from it would be stale.
    pertg_expected_times();
    pertg_build_te_matrix();
    const double T = pertg_longest_path(0, g_pertg_te_matrix);
    pertg_build_variance_matrix();
    const double V = pertg_longest_path(1, g_pertg_variance_matrix);
    g_pertg_project_time = shown(T, 6, g_te_decimals);
    const float sigma = static_cast<float>(std::sqrt(std::max(0.0, V)));
    g_sigma_decimals = static_cast<int16_t>(pertg_value_decimals(sigma));
    g_pertg_variance = shown(V, 6, g_variance_decimals);
    g_pertg_sigma = shown(sigma, 6, g_sigma_decimals);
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

int pertg_sigma_is_zero() { return g_pertg_sigma <= 0 ? 1 : 0; }

float pertg_deadline_low() {
    return shown(g_pertg_project_time - PERTG_DEADLINE_SPREAD * g_pertg_sigma, 6, g_te_decimals);
}

float pertg_deadline_high() {
    return shown(g_pertg_project_time + PERTG_DEADLINE_SPREAD * g_pertg_sigma, 6, g_te_decimals);
}

float pertg_default_deadline() {
    return shown(g_pertg_project_time + PERTG_DEFAULT_Z * g_pertg_sigma, 6, g_te_decimals);
}

float pertg_standardised(float t) {
    if (pertg_sigma_is_zero()) return 0;
    return shown((static_cast<double>(t) - g_pertg_project_time) / g_pertg_sigma, 5, 2);
}

float pertg_probability_at(float t) {
    if (pertg_sigma_is_zero()) {
        // The project takes exactly T: it is done by t or it is not.
        return t >= g_pertg_project_time - tolerance(g_pertg_project_time) ? 1.0f : 0.0f;
    }
    return shown(pertt_normal_cdf(pertg_standardised(t), 1), 6, 2);
}

float pertg_quantile(float p) {
    // The two decimals of p pick the entry: 0.95 is row 4, column 5.
    const int k = std::clamp(static_cast<int>(std::lround(p * 100.0)), 50, 99);
    // The graphic program computes in single precision.
    return static_cast<float>(g_normal_quantiles[k / 10 - 5][k % 10]);
}

float pertg_deadline_for(float z) {
    return shown(g_pertg_project_time + static_cast<double>(z) * g_pertg_sigma, 6, g_te_decimals);
}

int pertg_same_value(float typed, float expected) {
    return std::fabs(static_cast<double>(typed) - expected) < tolerance(expected) ? 1 : 0;
}
