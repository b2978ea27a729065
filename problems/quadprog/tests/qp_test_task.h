// What the quadratic-programming tests share: a task written with exact
// decimals as the task file writes them, read back by the program, and the
// fixture of the large-task solve.
#pragma once

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
