// Common ground of the kit's tests: a blank screen, empty input and the
// kit's state as a program has it after start-up (colour palette, Mazovia
// on screen, no mouse).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "screen_support.h"
#include "script_backend.h"
#include "textkit.h"

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        screen_test_reset();
        no_test_mouse();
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
