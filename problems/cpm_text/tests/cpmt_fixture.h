// Common ground of the program's unit tests: tasks written as short lists,
// a backend whose input is a queue of steps (each runs when the program
// next looks for input, so it can read the screen the program waits on),
// and a fresh working directory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "backend.h"
#include "shell_fixture.h"
#include "cpmt_task.h"
#include "platform.h"
#include "screen_support.h"
#include "textkit.h"
#include "textshell.h"

namespace cpmt_test {

// The step backend, screen rows and file helpers of the shell's tests.
using namespace steps;
using ::put_file;
using ::screen_row;
using ::slurp;


// The message row of a box on rows 22 to 24, without the frame and blanks.
inline std::string box_text() {
    std::string s = screen_row(23);
    const auto first = s.find_first_not_of(" \xB3");  // blanks and the frame's vertical line
    const auto last = s.find_last_not_of(" \xB3");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// Answers the next wait with a key, noting what the box on rows 22 to 24
// said at that moment.
inline std::vector<std::string> boxes;
inline void answer(uint16_t key) {
    queue.push_back([key] {
        boxes.push_back(box_text());
        pl_input_key(key);
    });
}

// An activity as the tests write it: events, then the four numbers.
struct Row {
    int start, end;
    double normal_time = 0, crash_time = 0, normal_cost = 0, crash_cost = 0;
};

inline CpmTextTask make_task(int time_cost, int events, std::initializer_list<Row> rows) {
    CpmTextTask t{};
    t.time_cost = static_cast<int16_t>(time_cost);
    t.event_count = static_cast<int16_t>(events);
    int k = 0;
    for (const Row &r : rows) {
        CpmTextActivity &a = t.activities[k++];
        a.start = static_cast<int16_t>(r.start);
        a.end = static_cast<int16_t>(r.end);
        a.normal_time = r.normal_time;
        // A plain task's crash data are zero, as the table leaves them.
        a.crash_time = time_cost ? r.crash_time : 0;
        a.normal_cost = time_cost ? r.normal_cost : 0;
        a.crash_cost = time_cost ? r.crash_cost : 0;
    }
    t.activity_count = static_cast<int16_t>(k);
    return t;
}


}  // namespace cpmt_test

// Each test runs in a directory of its own, on the steps backend, with the
// colour palette and the program's task defaults.
class CpmtTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path previous_dir;

    void SetUp() override {
        previous_dir = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-cpmt-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
        dir = tmpl;
        std::filesystem::current_path(dir);
        cpmt_test::queue.clear();
        cpmt_test::boxes.clear();
        cpmt_test::clock_now = 0;
        cpmt_test::idle_since = 0;
        pl_use_backend(&cpmt_test::backend);
        screen_test_reset();
        static const uint16_t colour[PAL_SLOTS] = {0x4F, 0x4F, 0x0E, 0x71, 0x31, 0x20, 0x27, 0x70, 0x1F};
        for (int i = 0; i < PAL_SLOTS; ++i) g_palette[i] = colour[i];
        tk_menu_clear();
        prog_clear_task();
        g_cpmt_committed = CpmTextTask{};
        ts_task_reset();
    }
    void TearDown() override {
        pl_use_backend(nullptr);
        std::filesystem::current_path(previous_dir);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};
