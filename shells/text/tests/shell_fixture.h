// Common ground of the tests of the text shell and the text programs: a
// backend whose input is a list of steps, each run when the program next
// looks for input (so a step can look at the screen the program is waiting
// on before it answers), a fresh working directory, and the kit's and
// shell's state as at start. A program that waits for input no step gives
// ends the test run with exit code 98 instead of hanging.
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
#include <sstream>
#include <string>

#include "backend.h"
#include "platform.h"
#include "screen_support.h"
#include "textkit.h"
#include "textshell.h"

namespace steps {

inline std::deque<std::function<void()>> queue;
inline uint64_t clock_now = 0;
inline uint64_t idle_since = 0;

inline void nothing() {}
inline int pump(int timeout_ms, const char *what) {
    clock_now += static_cast<uint64_t>(timeout_ms);
    if (!queue.empty()) {
        auto step = queue.front();
        queue.pop_front();
        idle_since = clock_now;
        step();
        return 1;
    }
    // An hour of virtual time with nothing to give: the program waits for
    // input the test never planned.
    if (clock_now - idle_since > 3600ull * 1000) {
        std::fprintf(stderr, "no more steps while the program waits for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    return 0;
}
inline uint64_t clock() { return clock_now; }
inline void sleep(unsigned ms) { clock_now += ms; }
inline int colour() { return 1; }
inline const PlBackend backend = {"steps", nothing, nothing, nothing, pump, clock, sleep, nullptr, colour, nullptr, nullptr, nullptr};

inline void then(std::function<void()> step) { queue.push_back(std::move(step)); }
inline void key(uint16_t word) {
    then([word] { pl_input_key(word); });
}
inline void text(const char *typed) {
    for (const char *p = typed; *p; ++p) key(pl_key_word_for_char(static_cast<unsigned char>(*p)));
}

}  // namespace steps

inline std::string screen_row(int row) {
    std::string s;
    for (int c = 0; c < PL_COLS; ++c) s += static_cast<char>(pl_cell_at(row, c) & 0xFF);
    return s;
}
inline bool screen_has(const char *needle) {
    for (int r = 0; r < PL_ROWS; ++r)
        if (screen_row(r).find(needle) != std::string::npos) return true;
    return false;
}

inline std::string slurp(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
inline void put_file(const std::string &path, const std::string &bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// A test of a text program: a working directory of its own, the steps
// backend with no steps yet at clock 0, and the kit's state as a program
// has it after start-up.
class TextProgramTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path previous_dir;

    void SetUp() override {
        previous_dir = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-text-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
        dir = tmpl;
        std::filesystem::current_path(dir);
        steps::queue.clear();
        steps::clock_now = 0;
        steps::idle_since = 0;
        pl_use_backend(&steps::backend);
        screen_test_reset();
        tk_menu_clear();
        g_real_width = TK_REAL_WIDTH_MIN;
        g_real_decimals = 1;
    }
    void TearDown() override {
        tk_status("");
        pl_use_backend(nullptr);
        std::filesystem::current_path(previous_dir);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// The shell's tests also start with the printer's settings, no hot keys,
// an empty status line and no task.
class ShellTest : public TextProgramTest {
protected:
    void SetUp() override {
        TextProgramTest::SetUp();
        g_printer_letters = 2;
        g_printer_mode = 0;
        tk_hotkey_clear(0);
        tk_status("");
        ts_task_reset();
    }
};
