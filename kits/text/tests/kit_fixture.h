// Common ground of the kit's tests: a blank screen, empty input and the
// kit's state as a program has it after start-up (colour palette, Mazovia
// on screen, no mouse).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "script_backend.h"
#include "textkit.h"

inline unsigned char cell_char(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
inline unsigned char cell_attr(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }
inline std::string screen_text(int r, int c, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cell_char(r, c + i));
    return s;
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        pl_screen_reset(0);
        pl_input_clear();
        pl_input_mouse_button(0, 0);
        pl_input_mouse_button(1, 0);
        pl_input_mouse_button(2, 0);
        pl_input_mouse_available(0);
        g_screen_letters = 0;
        g_pushed_key = 0;
        g_mouse_present = 0;
        g_mouse_active = 0;
        g_help_context = 0;
        g_last_key = 0;
        tk_hotkey_clear(0);
        tk_menu_clear();
        tk_status("");
    }
    void TearDown() override { pl_use_backend(nullptr); }

    // A mouse as ts_main leaves it.
    static void with_mouse() {
        pl_input_mouse_available(1);
        pl_mouse_reset();
        g_mouse_present = 1;
    }
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
};
