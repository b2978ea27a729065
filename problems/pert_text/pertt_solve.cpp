#include "pertt_solve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gmpxx.h>

#include "cm_deadline.h"
#include "cm_normal.h"
#include "cm_quantiles.h"
#include "cm_tolerance.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

PertTextResult g_pertt_results[PERTT_MAX_ACTIVITIES];
double g_pertt_te_matrix[PERTT_MAX_EVENTS][PERTT_MAX_EVENTS];
double g_pertt_variance_matrix[PERTT_MAX_EVENTS][PERTT_MAX_EVENTS];
double g_pertt_earliest[PERTT_MAX_EVENTS];
double g_pertt_latest[PERTT_MAX_EVENTS];
double g_pertt_project_time = 0.0;
double g_pertt_variance = 0.0;
double g_pertt_sigma = 0.0;
double g_pertt_deadline = 0.0;
double g_pertt_z = 0.0;
double g_pertt_probability = 0.0;
int16_t g_pertt_option = 0;

namespace {

int events() { return std::clamp<int>(g_pertt_task.event_count, 0, PERTT_MAX_EVENTS); }
int activities() { return std::clamp<int>(g_pertt_task.activity_count, 0, PERTT_MAX_ACTIVITIES); }

bool precedes(const PertTextActivity &a, const PertTextActivity &b) {
    return a.start < b.start || (a.start == b.start && a.end < b.end);
}

void build_matrix(double (*matrix)[PERTT_MAX_EVENTS], bool critical_only, bool variances) {
    const int n = events();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) matrix[i][j] = -1.0;
    for (int k = 0; k < activities(); ++k) {
        const PertTextResult &r = g_pertt_results[k];
        if (critical_only && r.critical != 1) continue;
        if (r.start < 1 || r.start > n || r.end < 1 || r.end > n) continue;
        matrix[r.start - 1][r.end - 1] = variances ? r.variance : r.te;
    }
}

}  // namespace

namespace {

// Half a unit of the last decimal of the task's times.
double times_decimal() {
    double values[3 * PERTT_MAX_ACTIVITIES];
    int n = 0;
    for (int k = 0; k < activities(); ++k) {
        const PertTextActivity &a = g_pertt_task.activities[k];
        values[n++] = a.optimistic;
        values[n++] = a.most_likely;
        values[n++] = a.pessimistic;
    }
    return cm_decimal_tolerance(values, n);
}

}  // namespace

double pertt_time_tolerance() { return times_decimal() / 6.0; }

namespace {

// The decimals of the times of the last pertt_expected_times: their unit is
// 10^-decimals.
int g_times_decimals = 0;

// The number of decimals d of a tolerance 0.5 * 10^-d.
int decimals_of(double tolerance) { return static_cast<int>(std::lround(-std::log10(2.0 * tolerance))); }

}  // namespace

int pertt_order_events() {
    PertTextTask &t = g_pertt_task;
    const int n = events(), m = activities();
    int position[PERTT_MAX_EVENTS + 1] = {};  // 0 while unplaced
    bool active[PERTT_MAX_ACTIVITIES];
    std::fill(active, active + m, true);
    for (int placed = 0; placed < n;) {
        int next = 0;
        for (int e = 1; e <= n && !next; ++e) {
            if (position[e]) continue;
            bool waits = false;
            for (int k = 0; k < m && !waits; ++k) waits = active[k] && t.activities[k].end == e;
            if (!waits) next = e;
        }
        // Only a cycle leaves every unplaced event waiting; the validation
        // refuses those, and the solve must not go round for ever.
        if (!next) return 0;
        position[next] = ++placed;
        for (int k = 0; k < m; ++k)
            if (t.activities[k].start == next) active[k] = false;
    }
    for (int k = 0; k < m; ++k) {
        PertTextActivity &a = t.activities[k];
        if (a.start < 1 || a.start > n || a.end < 1 || a.end > n) return 0;
        a.start = static_cast<int16_t>(position[a.start]);
        a.end = static_cast<int16_t>(position[a.end]);
    }
    for (int p = m - 1; p >= 1; --p)
        for (int q = 0; q < p; ++q)
            if (precedes(t.activities[q + 1], t.activities[q])) std::swap(t.activities[q], t.activities[q + 1]);
    return 1;
}

void pertt_expected_times() {
    // In units of the times' last decimal the sums and the spread are
    // exact: b - a of 100000000.1 and 100000000.0 is one unit, where the
    // binary difference is one unit to seven digits only.
    const double decimal = times_decimal();
    const double unit = 2 * decimal;
    g_times_decimals = decimals_of(decimal);
    for (int k = 0; k < activities(); ++k) {
        const PertTextActivity &a = g_pertt_task.activities[k];
        PertTextResult &r = g_pertt_results[k];
        r.start = a.start;
        r.end = a.end;
        const double optimistic = cm_whole_units(a.optimistic, unit);
        const double pessimistic = cm_whole_units(a.pessimistic, unit);
        r.te = (optimistic + 4.0 * cm_whole_units(a.most_likely, unit) + pessimistic) / 6.0 * unit;
        const double spread = (pessimistic - optimistic) * unit;
        r.variance = spread * spread / 36.0;
        r.critical = 0;
    }
}

void pertt_build_te_matrix() { build_matrix(g_pertt_te_matrix, false, false); }

void pertt_build_variance_matrix() { build_matrix(g_pertt_variance_matrix, true, true); }

double pertt_longest_path(int flag, const double (*matrix)[PERTT_MAX_EVENTS]) {
    const int n = events();
    if (n < 1) return 0.0;
    double *es = g_pertt_earliest, *lf = g_pertt_latest;
    es[0] = 0.0;
    for (int i = 1; i < n; ++i) {
        es[i] = 0.0;
        for (int j = 0; j < i; ++j)
            if (matrix[j][i] > -1.0) es[i] = std::max(es[i], es[j] + matrix[j][i]);
    }
    lf[n - 1] = es[n - 1];
    for (int i = n - 2; i >= 0; --i) {
        lf[i] = lf[n - 1];
        for (int j = n - 1; j > i; --j)
            if (matrix[i][j] > -1.0) lf[i] = std::min(lf[i], lf[j] - matrix[i][j]);
    }
    if (flag == 0) {
        const double decimal = pertt_time_tolerance();
        auto critical_event = [&](int i) { return !(std::fabs(es[i] - lf[i]) > cm_tolerance_at(decimal, es[i], lf[i])); };
        for (int k = 0; k < activities(); ++k) {
            PertTextResult &r = g_pertt_results[k];
            const int s = r.start - 1, e = r.end - 1;
            if (s < 0 || s >= n || e < 0 || e >= n) continue;
            if (critical_event(s) && critical_event(e) && cm_same(decimal, es[e], es[s] + r.te)) r.critical = 1;
        }
    }
    return es[n - 1];
}

namespace {

// The project in whole numbers: T in sixths and V in 36ths of the unit of
// the times' last decimal, 10^-decimals. A time is a whole number of units,
// so 6 te = a + 4m + b and 36 var = (b - a)^2 are whole and so is every
// path's sum: the deadline's distance from T is told exactly, where the
// doubles near 1.76e9 leave T a unit in its last place off, and with a
// sigma of 0.002 that unit moves z by 1e-4.
struct ExactProject {
    bool valid = false;
    int decimals = 0;
    mpz_class sixths;  // 6T
    mpz_class var36;   // 36V
    double time = 0;   // T and sigma as the solve set them from these
    double sigma = 0;
};
ExactProject g_exact;

// The largest exponent whose power of ten a long double holds exactly
// (5^27 < 2^64).
constexpr int EXACT_POWER_MAX = 27;

long double power_of_ten(int exponent) {
    long double p = 1.0L;
    for (int i = 0; i < exponent; ++i) p *= 10.0L;
    return p;
}

mpz_class whole_power_of_ten(int exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return p;
}

// A whole number of any width as the nearest long double, as a built-in
// integer converts: the C library reads its decimal digits correctly
// rounded.
long double nearest_long_double(const mpz_class &v) { return std::strtold(v.get_str().c_str(), nullptr); }

// A real in whole units of 10^-decimals; false when it is not a whole
// number of them or too large for the sums below to stay exact. The double
// of a decimal is within half a unit in its last place of it, so a few
// such units decide.
bool whole_units(double value, int decimals, mpz_class *units) {
    constexpr long double LIMIT = 1e17L;
    if (!std::isfinite(value) || decimals < 0 || decimals > EXACT_POWER_MAX) return false;
    const long double scaled = static_cast<long double>(value) * power_of_ten(decimals);
    const long double whole = std::nearbyint(scaled);
    if (!(std::fabs(scaled - whole) <= std::ldexp(std::fabs(scaled), -50)) || std::fabs(whole) > LIMIT) return false;
    *units = static_cast<long>(whole);
    return true;
}

// Longest paths from event 1 over the activities in whole numbers, as
// pertt_longest_path runs them over the matrices.
mpz_class longest_whole(const mpz_class *length, bool critical_only) {
    const int n = events();
    mpz_class es[PERTT_MAX_EVENTS];
    for (int i = 1; i < n; ++i)
        for (int k = 0; k < activities(); ++k) {
            const PertTextResult &r = g_pertt_results[k];
            if (r.end - 1 != i || r.start < 1 || r.start - 1 >= i) continue;
            if (critical_only && r.critical != 1) continue;
            const mpz_class through = es[r.start - 1] + length[k];
            if (through > es[i]) es[i] = through;
        }
    return n > 0 ? es[n - 1] : mpz_class(0);
}

// T, V and sigma from the whole numbers, when the times allow it (else the
// doubles of the longest paths stay).
void exact_project() {
    g_exact.valid = false;
    const int d = g_times_decimals;
    mpz_class te6[PERTT_MAX_ACTIVITIES], var36[PERTT_MAX_ACTIVITIES];
    for (int k = 0; k < activities(); ++k) {
        const PertTextActivity &a = g_pertt_task.activities[k];
        mpz_class o, m, p;
        if (!whole_units(a.optimistic, d, &o) || !whole_units(a.most_likely, d, &m) ||
            !whole_units(a.pessimistic, d, &p))
            return;
        te6[k] = o + 4 * m + p;
        var36[k] = (p - o) * (p - o);
    }
    const long double unit6 = 6.0L * power_of_ten(d);
    g_exact.decimals = d;
    g_exact.sixths = longest_whole(te6, false);
    g_exact.var36 = longest_whole(var36, true);
    const long double var36_value = nearest_long_double(g_exact.var36);
    g_exact.time = static_cast<double>(nearest_long_double(g_exact.sixths) / unit6);
    g_exact.sigma = static_cast<double>(std::sqrt(var36_value) / unit6);
    g_pertt_project_time = g_exact.time;
    g_pertt_variance = static_cast<double>(var36_value / (unit6 * unit6));
    g_pertt_sigma = g_exact.sigma;
    g_exact.valid = true;
}

// The whole numbers stand for the solve's T and sigma (not for values set
// since).
bool exact_in_use() {
    return g_exact.valid && g_exact.time == g_pertt_project_time && g_exact.sigma == g_pertt_sigma;
}

// T + (k_thousandths / 1000) sigma as shown with g_real_decimals decimals,
// rounded exactly from the whole numbers, or from the doubles when the
// whole numbers do not stand for them.
double shown_time_plus_sigmas(int64_t k_thousandths) {
    const int decimals = std::clamp<int>(g_real_decimals, 0, 18);
    mpz_class units;
    if (exact_in_use() &&
        cm_time_plus_sigmas({g_exact.sixths, g_exact.var36, 6 * whole_power_of_ten(g_exact.decimals)}, k_thousandths,
                            decimals, &units))
        return static_cast<double>(nearest_long_double(units)) / static_cast<double>(power_of_ten(decimals));
    return pertt_shown_value(g_pertt_project_time + static_cast<double>(k_thousandths) / 1000.0 * g_pertt_sigma, decimals);
}

// z = (t - T) / sigma with t - T taken exactly: t in units of its own last
// decimal or the times', whichever is finer, and 6t - 6T in sixths of
// those.
bool exact_z(double t, double *z) {
    if (!exact_in_use() || sgn(g_exact.var36) <= 0) return false;
    const int d = g_exact.decimals;
    mpz_class units;
    int shift = 0;
    while (!whole_units(t, d + shift, &units))
        if (++shift > EXACT_POWER_MAX - d) return false;
    const mpz_class difference = 6 * units - g_exact.sixths * whole_power_of_ten(shift);
    // (t - T) / sigma = (difference / (6 * 10^(d + shift))) / (sqrt(36V) / (6 * 10^d)).
    *z = static_cast<double>(nearest_long_double(difference) /
                             (power_of_ten(shift) * std::sqrt(nearest_long_double(g_exact.var36))));
    return true;
}

}  // namespace

int pertt_compute() {
    if (!pertt_order_events()) return 0;
    pertt_expected_times();
    pertt_build_te_matrix();
    g_pertt_project_time = pertt_longest_path(0, g_pertt_te_matrix);
    pertt_build_variance_matrix();
    g_pertt_variance = pertt_longest_path(1, g_pertt_variance_matrix);
    g_pertt_sigma = std::sqrt(std::max(0.0, g_pertt_variance));
    exact_project();
    return 1;
}

int pertt_sigma_is_zero() {
    // A path's variance is a sum of ((b - a) / 6)^2: when it is not 0,
    // sigma is a sixth of a unit of the times' last decimal at least. The
    // half sixth is the tolerance.
    return g_pertt_sigma < pertt_time_tolerance() ? 1 : 0;
}

double pertt_probability_at(double t) {
    const double T = g_pertt_project_time;
    if (pertt_sigma_is_zero()) {
        // The project takes exactly T: it is done by t or it is not.
        const bool in_time = t >= T - cm_tolerance_at(pertt_time_tolerance(), T, t);
        g_pertt_z = 0.0;
        return in_time ? 1.0 : 0.0;
    }
    if (!exact_z(t, &g_pertt_z)) g_pertt_z = (t - T) / g_pertt_sigma;
    return pertt_normal_cdf(g_pertt_z, 1);
}

double pertt_deadline_at(double p) {
    // The two decimal digits of p pick the entry: 0.95 is row 4, column 5.
    char text[32];
    std::snprintf(text, sizeof text, "%6.4f", p);
    int row = 0, col = 0;
    if (text[0] == '0' && text[1] == '.') {
        row = std::clamp(text[2] - '0' - 5, 0, PERTT_QUANTILE_ROWS - 1);
        col = std::clamp(text[3] - '0', 0, 9);
    } else if (p >= 1.0) {
        row = PERTT_QUANTILE_ROWS - 1;
        col = 9;
    }
    g_pertt_z = g_normal_quantiles[row][col];
    return shown_time_plus_sigmas(std::llround(g_pertt_z * 1000.0));
}

void pertt_deadline_limits(double *low, double *high) {
    const int64_t spread = std::llround(PERTT_DEADLINE_SPREAD * 1000.0);
    *low = shown_time_plus_sigmas(-spread);
    *high = shown_time_plus_sigmas(spread);
}

double pertt_shown_value(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 20), value);
    return std::strtod(text, nullptr);
}

// The solve hook: T and sigma first, then the menu of the two questions.
int prog_solve() {
    const unsigned char frame = static_cast<unsigned char>(g_palette[PAL_FRAME]);
    g_pertt_option = 0;
    if (!pertt_compute()) {
        tk_message("Sieć zawiera cykl - zadania nie można rozwiązać"_mz);
        return 0;
    }
    ts_header("Rozwiązywanie zadania"_mz);
    pl_fill(9, 7, 13, 72, ' ', frame);
    pl_frame(9, 7, 13, 72, PL_FRAME_DOUBLE, frame);
    g_help_context = TK_HELP_CALCULATION_MENU;
    tk_menu_clear();
    tk_menu_add(10, 10, " 1. Prawdopodobieństwo realizacji projektu w zadanym czasie "_mz);
    tk_menu_add(11, 10, " 2. Czas realizacji projektu z zadanym prawdopodobieństwem  "_mz);
    tk_menu_add(12, 10, " 3. Rezygnacja z obliczeń                                   "_mz);
    g_pertt_option = static_cast<int16_t>(tk_menu_run(1));
    if (g_pertt_option != 1 && g_pertt_option != 2) return 0;
    ts_header("Rozwiązywanie zadania"_mz);
    pertt_report_header();
    const int answered = g_pertt_option == 1 ? pertt_probability_for_deadline() : pertt_deadline_for_probability();
    if (!answered) return 0;
    pertt_report_results();
    // A report that could not be written is no solution.
    return std::ferror(g_main_stream) ? 0 : 1;
}
