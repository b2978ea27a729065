// Common ground of the network programs' tests: the kit's state as a
// program has it after start-up, a working directory of the test's own, and
// keys handed to the program in advance. A program that waits for a key
// nobody planned ends the test run with exit code 98 instead of hanging.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "backend.h"
#include "platform.h"
#include "screen_support.h"
#include "textkit.h"
#include "textshell.h"

namespace net_keys {

inline uint64_t clock_now = 0;
inline uint64_t idle_ms = 0;

inline void nothing() {}
inline int pump(int timeout_ms, const char *what) {
    clock_now += static_cast<uint64_t>(timeout_ms > 0 ? timeout_ms : 1);
    idle_ms += static_cast<uint64_t>(timeout_ms > 0 ? timeout_ms : 1);
    if (idle_ms > 3600ull * 1000) {
        std::fprintf(stderr, "no key left while the program waits for %s\n", what ? what : "input");
        std::_Exit(98);
    }
    return 0;
}
inline uint64_t clock() { return clock_now; }
inline void sleep(unsigned ms) { clock_now += ms; }
inline int colour() { return 1; }
inline const PlBackend backend = {"keys", nothing, nothing, nothing, pump, clock, sleep, nullptr, colour, nullptr, nullptr, nullptr};

}  // namespace net_keys

inline std::string screen_row(int row) {
    std::string s;
    for (int c = 0; c < PL_COLS; ++c) s += static_cast<char>(pl_cell_at(row, c) & 0xFF);
    return s;
}

class NetTest : public ::testing::Test {
protected:
    std::filesystem::path dir, previous_dir;

    void SetUp() override {
        previous_dir = std::filesystem::current_path();
        char tmpl[] = "/tmp/vestral-net-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        std::filesystem::current_path(dir);
        net_keys::clock_now = 0;
        net_keys::idle_ms = 0;
        pl_use_backend(&net_keys::backend);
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

    // Keys the program will find waiting, in this order.
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
};
