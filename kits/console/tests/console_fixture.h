// Common ground of the console kit's tests: a blank colour screen, empty
// input, no mouse, and the kit's tables as a program has them before it
// registers anything.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "consolekit.h"
#include "platform.h"
#include "script_backend.h"

inline unsigned char cell_char(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
inline unsigned char cell_attr(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }
inline std::string screen_text(int r, int c, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cell_char(r, c + i));
    return s;
}
// Key word of a typed character.
inline uint16_t ch(char c) { return pl_key_word_for_char(static_cast<unsigned char>(c)); }

// The slot defaults on a colour adapter, in slot order 13..27.
inline const int16_t kColourDefaults[CK_COLOUR_SLOTS] = {0x31, 0x13, 0x17, 0x4F, 0x4F, 0x2E, 0x70, 0x1F,
                                                         0x4F, 0x71, 0x31, 0x0E, 0x71, 0x20, 0x27};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl_use_backend(nullptr);
        pl_screen_reset(0);
        pl_input_clear();
        for (int b = 0; b < 3; ++b) pl_input_mouse_button(b, 0);
        pl_input_mouse_available(0);
        g_screen_letters = 0;
        g_printer_letters = 2;
        g_printer_mode = 0;
        g_driver_mode = 0;
        g_read_colors_def = 0;
        g_pushed_key = 0;
        g_mouse_present = 0;
        g_mouse_active = 0;
        g_mouse_cell_width = 8;
        g_mouse_cell_height = 8;
        g_help_context = 0;
        g_last_key = 0;
        g_insert_mode = 1;
        for (int i = 0; i < CK_COLOUR_SLOTS; ++i) g_console_colours[CK_FIRST_COLOUR + i] = kColourDefaults[i];
        g_console_colours[CK_CURSOR_NORMAL] = 0x0707;
        g_console_colours[CK_CURSOR_INSERT] = 0x0307;
        ck_hot_key_remove(0);
        ck_key_map_remove(0);
        for (MouseRegion &r : g_mouse_regions) r = MouseRegion{};
        g_menu_item_limit = CK_MENU_ITEMS;
        g_form_field_limit = CK_FORM_FIELDS;
        ck_menu_clear();
        ck_form_clear();
        ck_form_exit_key_add(0);
        ck_grid_bind();
    }
    void TearDown() override { pl_use_backend(nullptr); }

    // A mouse as ck_screen_init leaves it, and a dialogue that takes clicks.
    static void with_mouse() {
        pl_input_mouse_available(1);
        pl_mouse_reset();
        g_mouse_present = 1;
    }
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
    static void type(const char *text) {
        for (const char *c = text; *c; ++c) pl_input_key(ch(*c));
    }
};

// Runs the test body in a fresh directory of its own and goes back after.
class InTempDir {
public:
    InTempDir() {
        char tmpl[] = "/tmp/ck_test_XXXXXX";
        const char *made = mkdtemp(tmpl);
        if (!made) ADD_FAILURE() << "no temporary directory";
        if (!made) return;
        dir_ = made;
        char *here = getcwd(nullptr, 0);
        old_ = here ? here : "/";
        std::free(here);
        if (chdir(dir_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir_;
    }
    ~InTempDir() {
        if (dir_.empty()) return;
        if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << old_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string &path() const { return dir_; }

private:
    std::string dir_, old_;
};
