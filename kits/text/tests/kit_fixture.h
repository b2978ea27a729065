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

class KitTest : public ::testing::Test, protected PlatformTestInput {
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
};
