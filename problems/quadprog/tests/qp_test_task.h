// What the quadratic-programming tests share: a task written with exact
// decimals as the task file writes them, read back by the program, and the
// fixture of the large-task solve.
#pragma once

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mazovia.h"
#include "quadprog.h"
#include "textkit.h"
#include "textshell.h"

// A decimal as the task file writes it: digits · 10^exponent.
struct Decimal {
    long long digits = 0;
    int exponent = 0;
    std::string text() const {
        if (digits == 0) return "0";
        std::string s = std::to_string(digits < 0 ? -digits : digits);
        if (exponent >= 0) {
            s += std::string(static_cast<size_t>(exponent), '0');
        } else {
            const size_t places = static_cast<size_t>(-exponent);
            if (s.size() <= places) s = std::string(places - s.size() + 1, '0') + s;
            s.insert(s.size() - places, 1, '.');
        }
        if (digits < 0) s.insert(0, 1, '-');
        return s;
    }
    mpq_class exact() const {
        mpz_class ten = 10, power;
        mpz_pow_ui(power.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(std::abs(exponent)));
        mpq_class q = mpz_class(std::to_string(digits));
        if (exponent >= 0) q *= power;
        else q /= power;
        return q;
    }
};

struct Task {
    int m = 0, n = 0;
    std::vector<Decimal> p, b;
    std::vector<std::vector<Decimal>> C, A;

    std::string file() const {
        std::string s = std::to_string(n) + " " + std::to_string(m) + "\n";
        auto line = [&](const std::vector<Decimal> &v) {
            for (const Decimal &d : v) {
                s += ' ';
                s += d.text();
            }
            s += "\n";
        };
        line(p);
        for (const auto &row : C) line(row);
        for (const auto &row : A) line(row);
        line(b);
        return s;
    }
};

// The task as the program reads it from its file; false when the file
// refuses it (its numbers need more than 13 characters together).
inline bool try_read(const std::string &text, QpTask *t) {
    FILE *f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    *t = QpTask{};
    const QpReadStatus status = qp_read_file(f, t);
    std::fclose(f);
    return status == QP_READ_OK;
}

inline QpTask read(const std::string &text) {
    QpTask t{};
    EXPECT_TRUE(try_read(text, &t)) << text;
    return t;
}

// A value correctly rounded to the 4 decimals that the results are printed
// with, as "%.4f" prints it (no minus sign before a value that rounds to
// zero); false when the value lies so near a tie that the double nearest
// to it may round either way.
inline bool four_decimals(const mpq_class &value, std::string *text) {
    const mpq_class scaled = abs(value) * 10000;
    const mpz_class below = scaled.get_num() / scaled.get_den();
    const mpq_class fraction = scaled - below;
    // Half a unit in the last place of a double, in units of the 4th
    // decimal: the double nearest to the value lies on its side of any tie
    // farther away (a double of 7e10 carries the 4th decimal to 0.15 of its
    // unit only).
    const double margin = std::ldexp(scaled.get_d(), -53);
    if (mpq_class(abs(fraction - mpq_class(1, 2))).get_d() <= margin) return false;
    const mpz_class units = fraction > mpq_class(1, 2) ? mpz_class(below + 1) : below;
    std::string digits = units.get_str();
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    digits.insert(digits.size() - 4, 1, '.');
    if (value < 0 && units != 0) digits.insert(0, 1, '-');
    *text = digits;
    return true;
}

// The results as the short report prints them.
struct Printed {
    std::string outcome;  // the line that says there is no solution, and why
    std::vector<std::string> x;
    std::string objective;
};

// What `report` writes into `stream`, a temporary file for the while.
inline std::string report_text(FILE *&stream, void (*report)()) {
    stream = std::tmpfile();
    report();
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
    std::fclose(stream);
    stream = nullptr;
    return text;
}

inline Printed printed_results() {
    g_main_stream = nullptr;
    const std::string text = report_text(g_short_stream, qp_report_results);
    Printed out;
    size_t at = 0;
    for (size_t end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const std::string objective = "funkcji celu: ";
        if (line.rfind("   x(", 0) == 0) {
            const size_t last = line.find_last_not_of(' ');
            const size_t first = line.rfind(' ', last) + 1;
            out.x.push_back(line.substr(first, last + 1 - first));
        } else if (line.find(objective) != std::string::npos) {
            out.objective = line.substr(line.find(objective) + objective.size());
        } else if (line.find("sprzeczne") != std::string::npos || line.find("Metoda") != std::string::npos ||
                   line.find("Błąd"_mz) != std::string::npos) {
            out.outcome = line;
        }
    }
    return out;
}

// The program set up once, no report streams, the method's own iteration
// cap.
class QpTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_qp_sub) {
            ASSERT_EQ(1, prog_init());
        }
        g_main_stream = nullptr;
        g_short_stream = nullptr;
        g_qp_iteration_limit = QP_ITERATION_LIMIT;
    }
    // The large-task solve, as a task of wide numbers always is: no screen,
    // no report.
    static void solve_large(const QpTask &task) {
        *g_qp_committed = task;
        g_solve_mode = QP_MODE_LARGE;
        qp_build_substitute(task, 1);
        int limited = 0;
        ASSERT_EQ(1, qp_iterate(&limited));
        qp_finish(task, limited);
    }
};
