// Common ground of the integer-programming tests: the work areas, a blank
// screen with input that arrives when a test says (script_backend.h), and
// small tasks written as the student would enter them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "consolekit.h"
#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"
#include "script_backend.h"

// One row of a task: coefficients, relation ('<', '>' or '='), right-hand side.
struct Row {
    std::vector<double> a;
    char rel;
    double b;
};

inline char relation_byte(char r) {
    return static_cast<char>(r == '<' ? BB_LESS_EQUAL : r == '>' ? BB_GREATER_EQUAL : BB_EQUAL);
}

class IntprogTest : public ::testing::Test {
protected:
    void SetUp() override {
        script::use();
        pl_screen_reset(0);
        pl_input_clear();
        pl_input_mouse_available(0);
        g_mouse_present = 0;
        g_mouse_active = 0;
        g_pushed_key = 0;
        ASSERT_TRUE(bb_allocate_work_areas());
        g_full_stream = g_short_stream = nullptr;
        g_auto_mode = g_final_mode = g_final_only = 0;
        std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", "TEST.Z20");
    }
    void TearDown() override { pl_use_backend(nullptr); }

    // Commits a task as the entry screens would: the working copy filled,
    // then bb_sync_task (0).
    static void enter_task(bool maximise, std::vector<double> c, std::vector<Row> rows, std::vector<double> lower,
                           std::vector<double> upper, std::vector<char> flags = {}) {
        bb_clear_work_task();
        fill_work(maximise, c, rows, lower, upper, flags, 'T', 'N');
        bb_sync_task(0);
    }
    // Commits a task as a task file would: the rows as they are.
    static void read_task(bool maximise, std::vector<double> c, std::vector<Row> rows, std::vector<double> lower,
                          std::vector<double> upper, std::vector<char> flags = {}) {
        bb_clear_work_task();
        fill_work(maximise, c, rows, lower, upper, flags, 'C', 'R');
        prog_commit_task();
    }

    // The tree grown as the final mode grows it: the best subproblem split
    // on its first fractional variable until none is left or the records
    // run out. Returns the last selection (-1: nothing left to split).
    static int solve_to_the_end() {
        bb_start_tree();
        bb_solve_node(0);
        for (;;) {
            bb_alt_count = static_cast<int16_t>(bb_find_alternatives());
            const int best = bb_select_node(bb_node_count);
            if (best < 0 || bb_node_count >= BB_NODE_LIMIT) {
                bb_alt_count = static_cast<int16_t>(bb_find_alternatives());
                bb_outcome = static_cast<int16_t>(bb_incumbent < 0 ? -1 : best < 0 ? 1 : 0);
                return best;
            }
            if (!bb_split_node(best, 0)) {
                ADD_FAILURE() << "record " << best << " could not be split";
                return best;
            }
            bb_solve_node(bb_node_count - 1);
            bb_solve_node(bb_node_count);
        }
    }

    static const BbNode &node(int k) { return *bb_nodes[k]; }

private:
    static void fill_work(bool maximise, const std::vector<double> &c, const std::vector<Row> &rows,
                          const std::vector<double> &lower, const std::vector<double> &upper,
                          const std::vector<char> &flags, char yes, char no) {
        // A task beyond the program's limits is a mistake in the test; it
        // would write past the work area's tables.
        const int n = static_cast<int>(c.size()), m = static_cast<int>(rows.size());
        if (n > BB_MAX_VARS || m > BB_MAX_ROWS) {
            ADD_FAILURE() << "a test task of " << n << " variables and " << m << " rows";
            return;
        }
        BbTask &w = bb_work;
        w.n = static_cast<int16_t>(n);
        w.m = static_cast<int16_t>(m);
        w.c[0] = maximise ? 1.0 : 0.0;
        for (int j = 1; j <= n; ++j) {
            w.c[j] = c[j - 1];
            w.lower[j] = lower[j - 1];
            w.upper[j] = upper[j - 1];
            const bool integral = flags.empty() || flags[j - 1] == 'T';
            const char flag[2] = {integral ? yes : no, 0};
            std::memcpy(w.flag[j], flag, sizeof flag);
        }
        for (int i = 1; i <= m; ++i) {
            const Row &r = rows[i - 1];
            for (int j = 1; j <= n; ++j) w.a[i][j] = r.a[j - 1];
            w.a[i][0] = r.b;
            w.rel[i][0] = relation_byte(r.rel);
            w.rel[i][1] = 0;
        }
    }
};

// The bytes a stream received, through a temporary file.
class CapturedStream {
public:
    CapturedStream() : file_(std::tmpfile()) {}
    ~CapturedStream() {
        if (file_) std::fclose(file_);
    }
    FILE *get() const { return file_; }
    std::string text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string s;
        for (int c; (c = std::fgetc(file_)) != EOF;) s += static_cast<char>(c);
        return s;
    }

private:
    FILE *file_;
};
