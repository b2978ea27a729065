// Common ground of the console kit's tests: a blank colour screen, empty
// input, no mouse, and the kit's tables as a program has them before it
// registers anything.
#pragma once
#include <gtest/gtest.h>

#include "console_support.h"
#include "consolekit.h"
#include "platform.h"
#include "script_backend.h"

class ConsoleTest : public ::testing::Test, protected PlatformTestInput {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        g_menu_item_limit = CK_MENU_ITEMS;
        g_form_field_limit = CK_FORM_FIELDS;
        console_test_reset();
        g_printer_mode = 0;
        g_mouse_cell_width = 8;
        g_mouse_cell_height = 8;
        g_console_colours[CK_CURSOR_NORMAL] = 0x0707;
        g_console_colours[CK_CURSOR_INSERT] = 0x0307;
        ck_form_exit_key_add(0);
        ck_grid_bind();
    }
    void TearDown() override { pl_use_backend(nullptr); }

    static void type(const char *text) {
        for (const char *c = text; *c; ++c) pl_input_key(ch(*c));
    }
};
