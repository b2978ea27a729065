// The answers of the two questions as the report prints them, digit for
// digit, and the range of deadlines offered, against an exact reference:
// the task's decimals as rationals, T and V over every path in GMP, sigma,
// z and Phi (by the distribution function's series) in 512-bit floats, the
// deadlines as fractions where sigma is one. Each is rounded to the printed
// decimals, an exact half away from zero. A probability within a hair of a
// half is left out: there either digit is right.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cm_quantiles.h"
#include "pertt_solve.h"
#include "textkit.h"
#include "textshell.h"

namespace {

constexpr int BITS = 512;

mpf_class big(const mpq_class &q) { return mpf_class(q, BITS); }
mpf_class big(const char *decimal) { return mpf_class(decimal, BITS); }

mpz_class Z(long long v) { return mpz_class(std::to_string(v)); }

mpz_class power_of_ten(int e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e));
    return p;
}

// Whole units of 10^-decimals as the task file writes them.
std::string decimal_text(const mpz_class &units, int decimals) {
    std::string digits = mpz_class(abs(units)).get_str();
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    return units < 0 ? "-" + digits : digits;
}

// value correctly rounded to `decimals` places, as "%.*f" would print the
// exact number; false when the value lies within `margin` (in units of
// the last place) of a tie.
bool rounded(const mpf_class &value, int decimals, double margin, std::string *text) {
    const mpf_class scaled = value * big(mpq_class(power_of_ten(decimals)));
    const mpf_class below = floor(scaled);
    const mpf_class fraction = scaled - below;
    if (abs(fraction - big("0.5")) < margin) return false;
    mpz_class units(below);
    if (fraction > big("0.5")) ++units;
    *text = decimal_text(units, decimals);
    return true;
}

// Terms of the series below are summed until they fall under this share
// of the sum.
const mpf_class &smallest_share() {
    static const mpf_class share = [] {
        mpf_class e(1, BITS);
        mpf_div_2exp(e.get_mpf_t(), e.get_mpf_t(), BITS - 12);
        return e;
    }();
    return share;
}

// arctan(1 / n) = 1/n - 1/(3 n^3) + 1/(5 n^5) - ...
mpf_class arctan_of_inverse(long n) {
    mpf_class sum(0, BITS), power = big(mpq_class(1, n));
    const mpf_class n_squared = big(mpq_class(n * n));
    for (long k = 0; power > smallest_share(); ++k) {
        const mpf_class term = power / (2 * k + 1);
        sum = k % 2 == 0 ? mpf_class(sum + term) : mpf_class(sum - term);
        power /= n_squared;
    }
    return sum;
}

// e^x for x >= 0: 1 + x + x^2 / 2 + ..., every term positive.
mpf_class exp_of(const mpf_class &x) {
    mpf_class sum(1, BITS), term(1, BITS);
    for (long n = 1; term > smallest_share() * sum; ++n) {
        term = term * x / n;
        sum += term;
    }
    return sum;
}

// Phi(z) in long floats, independently of any library: Phi(z) = 1/2 +
// e^(-z^2 / 2) / sqrt(2 pi) (z + z^3 / 3 + z^5 / (3 5) + ...), with pi from
// Machin's formula, 16 arctan(1/5) - 4 arctan(1/239). Beyond |z| = 10 the
// tail is below 1e-23 and taken as 0.
mpf_class phi(const mpf_class &z) {
    if (abs(z) > 10) return z > 0 ? big("1") : big("0");
    static const mpf_class pi = 16 * arctan_of_inverse(5) - 4 * arctan_of_inverse(239);
    const mpf_class z_squared = z * z;
    mpf_class sum(0, BITS), term = z;
    for (long n = 0; abs(term) > smallest_share() * abs(sum) || n == 0; ++n) {
        sum += term;
        term = term * z_squared / (2 * n + 3);
    }
    return big("0.5") + sum / (exp_of(z_squared / 2) * sqrt(mpf_class(2 * pi, BITS)));
}

// An activity in whole units of the task's last decimal.
struct Activity {
    int start, end;
    mpz_class a, m, b;
};

struct Network {
    int events = 0;
    int decimals = 0;
    std::vector<Activity> activities;

    std::string file() const {
        std::string s = std::to_string(events) + "\n" + std::to_string(activities.size()) + "\n";
        for (const Activity &x : activities)
            s += " " + std::to_string(x.start) + " " + std::to_string(x.end) + " " + decimal_text(x.a, decimals) + " " +
                 decimal_text(x.m, decimals) + " " + decimal_text(x.b, decimals) + "\n";
        return s;
    }
};

// T and V exactly: every path from event 1 to the last, the longest in
// sixths of a unit and, among the longest, the largest variance in 36ths.
struct Exact {
    mpq_class T, V;
};

Exact exact(const Network &net) {
    mpz_class best6 = -1, best36 = 0;
    std::vector<int> path;
    auto walk = [&](auto &&self, int event, const mpz_class &six, const mpz_class &var36) -> void {
        if (event == net.events) {
            if (six > best6) best6 = six, best36 = var36;
            else if (six == best6 && var36 > best36) best36 = var36;
            return;
        }
        for (const Activity &x : net.activities)
            if (x.start == event) self(self, x.end, six + x.a + 4 * x.m + x.b, var36 + (x.b - x.a) * (x.b - x.a));
    };
    walk(walk, 1, 0, 0);
    const mpq_class unit(1, power_of_ten(net.decimals));
    Exact e;
    e.T = mpq_class(best6) / 6 * unit;
    e.V = mpq_class(best36) / 36 * unit * unit;
    e.T.canonicalize();
    e.V.canonicalize();
    return e;
}

// The task read as the program reads its file (with the width and the
// decimals that the file sets) and solved up to the questions.
void load(const Network &net) {
    const std::string text = net.file();
    FILE *f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    char message[200] = "";
    const int ok = pertt_read_stream(f, message, sizeof message);
    std::fclose(f);
    ASSERT_EQ(1, ok) << message << "\n" << text;
    g_pertt_committed = g_pertt_task;
    ASSERT_EQ(1, pertt_compute()) << text;
}

// The two values of the report's final results after the question
// `option` (1: t given, 2: p given), as printed: {time, probability}.
std::pair<std::string, std::string> printed(int option) {
    FILE *f = std::tmpfile();
    g_main_stream = f;
    g_pertt_option = static_cast<int16_t>(option);
    pertt_report_results();
    g_main_stream = nullptr;
    std::rewind(f);
    std::string report;
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) report.append(buffer, got);
    std::fclose(f);
    // The last word of the line that starts with the label.
    auto value_of = [&](const char *label) {
        const size_t at = report.find(label);
        if (at == std::string::npos) return std::string("?");
        const std::string line = report.substr(at, report.find('\n', at) - at);
        return line.substr(line.rfind(' ') + 1);
    };
    return {value_of("Czas realizacji projektu "), value_of("Prawdopodobie")};
}

// The probability of a deadline typed as `t_text`: the program's answer
// and the reference's, or false when the reference is at a tie.
bool probability_case(const Network &net, const std::string &t_text, std::string *got, std::string *want) {
    const Exact e = exact(net);
    // The deadline as the field reads it: the decimal text through strtod;
    // exactly, the decimal itself.
    mpq_class t_exact;
    {
        const size_t point = t_text.find('.');
        std::string digits = t_text;
        int places = 0;
        if (point != std::string::npos) {
            places = static_cast<int>(t_text.size() - point - 1);
            digits.erase(point, 1);
        }
        t_exact = mpq_class(mpz_class(digits), power_of_ten(places));
        t_exact.canonicalize();
    }
    const mpf_class z = big(t_exact - e.T) / sqrt(big(e.V));
    if (!rounded(phi(z), 2, 1e-9, want)) return false;
    g_pertt_deadline = std::strtod(t_text.c_str(), nullptr);
    g_pertt_probability = pertt_probability_at(g_pertt_deadline);
    *got = printed(1).second;
    return true;
}

// q rounded to `decimals` places, an exact half away from zero.
std::string rounded_exactly(const mpq_class &q, int decimals) {
    const mpq_class scaled = abs(q) * power_of_ten(decimals) + mpq_class(1, 2);
    mpz_class units;
    mpz_fdiv_q(units.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    return decimal_text(q < 0 ? mpz_class(-units) : units, decimals);
}

// T + k sigma as shown with `decimals` places. Where sigma is rational (V
// a square of a fraction) the value is a fraction and rounded exactly, a
// half away from zero; else it is irrational, no tie, and 512 bits tell
// its digits.
std::string time_plus_sigmas(const Exact &e, const mpq_class &k, int decimals) {
    if (sgn(k) == 0 || (mpz_perfect_square_p(e.V.get_num_mpz_t()) && mpz_perfect_square_p(e.V.get_den_mpz_t()))) {
        mpz_class num, den;
        mpz_sqrt(num.get_mpz_t(), e.V.get_num_mpz_t());
        mpz_sqrt(den.get_mpz_t(), e.V.get_den_mpz_t());
        return rounded_exactly(e.T + k * mpq_class(num, den), decimals);
    }
    std::string text;
    EXPECT_TRUE(rounded(big(e.T) + big(k) * sqrt(big(e.V)), decimals, 1e-60, &text));
    return text;
}

// The value as the report and the fields print it.
std::string printed_value(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(g_real_decimals), value);
    return text;
}

// The deadline for p = 0.50 + 0.10 row + 0.01 column: the program's answer
// as the report prints it, and the reference's.
void deadline_case(const Network &net, int row, int column, std::string *got, std::string *want) {
    mpq_class z(Z(std::lround(g_normal_quantiles[row][column] * 1000.0)), 1000);
    z.canonicalize();
    *want = time_plus_sigmas(exact(net), z, g_real_decimals);
    g_pertt_probability = 0.5 + 0.1 * row + 0.01 * column;
    g_pertt_deadline = pertt_deadline_at(g_pertt_probability);
    *got = printed(2).first;
}

// The limits of the deadlines offered, T -+ 2.79 sigma, as the range
// shows them: {low, high}.
std::pair<std::string, std::string> limits() {
    double low = 0, high = 0;
    pertt_deadline_limits(&low, &high);
    return {printed_value(low), printed_value(high)};
}
std::pair<std::string, std::string> limits(const Network &net) {
    const Exact e = exact(net);
    return {time_plus_sigmas(e, mpq_class(-279, 100), g_real_decimals),
            time_plus_sigmas(e, mpq_class(279, 100), g_real_decimals)};
}

class Printed : public ::testing::Test {
protected:
    void SetUp() override {
        g_real_width = 7;
        g_real_decimals = 1;
    }
    void TearDown() override {
        g_real_width = 7;
        g_real_decimals = 1;
    }
};

Network one_activity(long long a, long long m, long long b, int decimals) {
    Network net;
    net.events = 2;
    net.decimals = decimals;
    net.activities.push_back({1, 2, Z(a), Z(m), Z(b)});
    return net;
}

TEST_F(Printed, DeadlinesOfAWideSpreadKeepEveryDigit) {
    // 0, 0, 6000000000: T = 1e9, sigma = 1e9; the deadline is T + z 1e9
    // with z of three decimals, so every printed digit is known.
    const Network net = one_activity(0, 0, 6000000000, 0);
    load(net);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, g_real_decimals);
    struct Case {
        int row, column;
        const char *t;
    } cases[] = {
        {4, 5, "2645000000.0"},  // 0.95, z = 1.645
        {4, 9, "3326000000.0"},  // 0.99, z = 2.326
        {0, 0, "1000000000.0"},  // 0.50
        {1, 9, "1496000000.0"},  // 0.69, z = 0.496
        {4, 8, "3054000000.0"},  // 0.98, z = 2.054
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        std::string got, want;
        deadline_case(net, c.row, c.column, &got, &want);
        EXPECT_EQ(c.t, want);
        EXPECT_EQ(c.t, got);
    }
}

TEST_F(Printed, AProbabilityBesideARoundingBoundary) {
    // A chain of 13 activities of three decimals, spreads of 11, 2, 1 and 1
    // thousandths: T = 10570980602847 / 6000 = 1761830100.4745 exactly,
    // V = 127 / 36e6, sigma = 0.0018782379. The deadline 1761830100.475 is
    // 0.0005 after T: z = 0.2662070 and Phi = 0.604960, printed 0.60.
    const long long times[13][3] = {
        {21452994036, 21452994036, 21452994036},    {13563950281, 13563950281, 13563950281},
        {400206180710, 400206180710, 400206180710}, {1818613070, 1818613070, 1818613070},
        {158917040822, 158917040822, 158917040822}, {32248957760, 32248957761, 32248957762},
        {413034635253, 413034635253, 413034635253}, {127469302320, 127469302330, 127469302331},
        {5613509313, 5613509313, 5613509313},       {13196863736, 13196863737, 13196863737},
        {2053117776, 2053117776, 2053117776},       {9582347199, 9582347199, 9582347199},
        {562672588188, 562672588188, 562672588189},
    };
    Network net;
    net.events = 14;
    net.decimals = 3;
    for (int k = 0; k < 13; ++k) net.activities.push_back({k + 1, k + 2, Z(times[k][0]), Z(times[k][1]), Z(times[k][2])});
    const Exact e = exact(net);
    ASSERT_EQ(mpq_class(Z(10570980602847)) / 6000, e.T);
    ASSERT_EQ(mpq_class(127) / 36000000, e.V);
    load(net);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(3, g_real_decimals);
    std::string got, want;
    ASSERT_TRUE(probability_case(net, "1761830100.475", &got, &want));
    EXPECT_EQ("0.60", want);
    EXPECT_EQ("0.60", got);
    EXPECT_NEAR(0.2662070, g_pertt_z, 1e-7);
    // The same distance before T: z = -0.2662070, 1 - 0.604960.
    ASSERT_TRUE(probability_case(net, "1761830100.474", &got, &want));
    EXPECT_EQ("0.40", want);
    EXPECT_EQ("0.40", got);
}

TEST_F(Printed, AProbabilityJustAboveAHalfOfItsLastDecimal) {
    // 0.002, 2999.999, 6000.002: T = 18000 / 6 = 3000, sigma = 1000. The
    // deadline 5170.091 is z = 2.170091, Phi = 0.9850000236: printed 0.99;
    // the same distance before T gives 0.0149999764, printed 0.01.
    const Network net = one_activity(2, 2999999, 6000002, 3);
    load(net);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(3, g_real_decimals);
    struct Case {
        const char *t, *p;
    } cases[] = {{"5170.091", "0.99"}, {"829.909", "0.01"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        std::string got, want;
        ASSERT_TRUE(probability_case(net, c.t, &got, &want));
        EXPECT_EQ(c.p, want);
        EXPECT_EQ(c.p, got);
    }
}

// 1 when q ends in an exact half at `decimals` places.
bool on_a_half(const mpq_class &q, int decimals) {
    mpq_class twice = q * power_of_ten(decimals) * 2;
    twice.canonicalize();
    return twice.get_den() == 1 && mpz_odd_p(twice.get_num_mpz_t());
}

TEST_F(Printed, DeadlinesOnAHalfRoundAwayFromZero) {
    // 7.25, 10.25, 13.25: T = 10.25 and sigma = 1, so p = 0.95 asks for
    // 11.895; 8.75, 10.25, 11.75: sigma = 0.5, the range 10.25 -+ 1.395 =
    // 8.855 ... 11.645.
    std::string got, want;
    const Network first = one_activity(725, 1025, 1325, 2), second = one_activity(875, 1025, 1175, 2);
    load(first);
    ASSERT_FALSE(HasFatalFailure());
    deadline_case(first, 4, 5, &got, &want);
    EXPECT_EQ("11.90", want);
    EXPECT_EQ("11.90", got);
    load(second);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::make_pair(std::string("8.86"), std::string("11.65")), limits(second));
    EXPECT_EQ(limits(second), limits());

    // One activity has sigma = (b - a) / 6, a fraction, and every deadline
    // and limit is one too: tasks are drawn until 40 of those land on a
    // half of their last shown decimal.
    std::mt19937_64 rng(4601);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
    int halves = 0;
    for (int task = 0; task < 20000 && halves < 40; ++task) {
        const int d = static_cast<int>(pick(1, 3));
        const long long a = pick(0, 100000), spread = pick(0, 10000), m = a + pick(0, spread);
        const Network net = one_activity(a, m, a + spread, d);
        SCOPED_TRACE(net.file());
        load(net);
        if (HasFatalFailure()) return;
        const Exact e = exact(net);
        mpz_class root_num, root_den;
        mpz_sqrt(root_num.get_mpz_t(), e.V.get_num_mpz_t());
        mpz_sqrt(root_den.get_mpz_t(), e.V.get_den_mpz_t());
        const mpq_class sigma(root_num, root_den);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 10; ++column) {
                const mpq_class z(Z(std::lround(g_normal_quantiles[row][column] * 1000.0)), 1000);
                if (on_a_half(e.T + z * sigma, g_real_decimals)) ++halves;
                deadline_case(net, row, column, &got, &want);
                EXPECT_EQ(want, got) << "p " << 0.5 + 0.1 * row + 0.01 * column;
            }
        const mpq_class spread_279(279, 100);
        halves += on_a_half(e.T - spread_279 * sigma, g_real_decimals) + on_a_half(e.T + spread_279 * sigma, g_real_decimals);
        EXPECT_EQ(limits(net), limits());
    }
    EXPECT_GE(halves, 40);
}

// Random networks in the order of their events, of times with 0 to 6
// decimals and up to 13 characters, whose spreads give sigmas from 1e-4 to
// 1e12; both questions, with deadlines anywhere in the offered range and
// right beside T.
TEST_F(Printed, RandomTasksPrintTheExactAnswersDigits) {
    std::mt19937_64 rng(7330);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
    int tasks = 0, probabilities = 0;
    double least_sigma = HUGE_VAL, most_sigma = 0;
    while (tasks < 400) {
        Network net;
        net.events = static_cast<int>(pick(2, 7));
        net.decimals = static_cast<int>(pick(0, 6));
        const int digits = static_cast<int>(pick(1, (net.decimals == 0 ? 13 : 12 - net.decimals)));  // integer places
        const mpz_class top = power_of_ten(digits + net.decimals);  // times below it, in units
        // Spreads as wide as the times a third of the time, the largest sigmas.
        const int spread_digits =
            pick(0, 2) == 0 ? digits + net.decimals : static_cast<int>(pick(0, digits + net.decimals));
        auto units_below = [&](const mpz_class &limit) {
            // A random whole number in [0, limit), limit < 2^63.
            return Z(pick(0, std::max<long long>(0, limit.get_si() - 1)));
        };
        auto add = [&](int from, int to) {
            for (const Activity &x : net.activities)
                if (x.start == from && x.end == to) return;
            Activity x{from, to, 0, 0, 0};
            const mpz_class spread = units_below(power_of_ten(spread_digits));
            x.a = units_below(top - spread);
            x.b = x.a + spread;
            x.m = x.a + units_below(spread + 1);
            net.activities.push_back(x);
        };
        for (int i = 2; i <= net.events; ++i) add(static_cast<int>(pick(1, i - 1)), i);
        for (int i = 1; i < net.events; ++i) add(i, static_cast<int>(pick(i + 1, net.events)));
        const Exact e = exact(net);
        const double sigma = std::sqrt(e.V.get_d());
        if (sigma < 1e-4 || sigma > 1e12) continue;
        ++tasks;
        least_sigma = std::min(least_sigma, sigma);
        most_sigma = std::max(most_sigma, sigma);
        SCOPED_TRACE(net.file());
        load(net);
        if (HasFatalFailure()) return;
        const int d = g_real_decimals;

        // The deadline for a random p, and the range offered.
        const int row = static_cast<int>(pick(0, 4)), column = static_cast<int>(pick(0, 9));
        std::string got, want;
        deadline_case(net, row, column, &got, &want);
        EXPECT_EQ(want, got) << "p " << 0.5 + 0.1 * row + 0.01 * column;
        EXPECT_EQ(limits(net), limits());
        // The probability of deadlines with the field's decimals: one in
        // the range T -+ 2.79 sigma, one a few units beside T.
        const mpq_class scale(power_of_ten(d));
        const mpz_class center(mpf_class(big(e.T * scale) + big("0.5"), BITS));
        const mpz_class reach(mpf_class(big(scale) * sqrt(big(e.V)) * big("2.79"), BITS));
        const std::vector<mpz_class> typed = {center + Z(pick(-reach.get_si(), reach.get_si())), center + Z(pick(-3, 3))};
        for (const mpz_class &t_units : typed) {
            const std::string t_text = decimal_text(t_units, d);
            SCOPED_TRACE("t " + t_text);
            if (probability_case(net, t_text, &got, &want)) {
                ++probabilities;
                EXPECT_EQ(want, got);
            }
        }
    }
    // The sample spans the spreads asked for, and probabilities left out
    // beside a tie are rare.
    EXPECT_LT(least_sigma, 1e-2);
    EXPECT_GT(most_sigma, 1e11);
    EXPECT_GT(probabilities, 760);
}

}  // namespace
