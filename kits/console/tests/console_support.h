// What the console tests share (the kit's and the shell's): reading the
// screen back, typed characters as key words, the kit's state as a program
// has it before it registers anything, and a temporary folder to run in.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "consolekit.h"
#include "platform.h"
#include "screen_support.h"

// Key word of a typed character.
inline uint16_t ch(char c) { return pl_key_word_for_char(static_cast<unsigned char>(c)); }

// The slot defaults on a colour adapter, in slot order 13..27.
inline const int16_t kColourDefaults[CK_COLOUR_SLOTS] = {0x31, 0x13, 0x17, 0x4F, 0x4F, 0x2E, 0x70, 0x1F,
                                                         0x4F, 0x71, 0x31, 0x0E, 0x71, 0x20, 0x27};

// The screen and key state of every text-screen test, the option words as
// a program starts with them, the colour defaults, and no hot keys, key
// maps, mouse regions, menu items or form fields.
inline void console_test_reset() {
    screen_test_reset();
    no_test_mouse();
    g_printer_letters = 2;
    g_driver_mode = 0;
    g_read_colors_def = 0;
    g_insert_mode = 1;
    for (int i = 0; i < CK_COLOUR_SLOTS; ++i) g_console_colours[CK_FIRST_COLOUR + i] = kColourDefaults[i];
    ck_hot_key_remove(0);
    ck_key_map_remove(0);
    for (MouseRegion &r : g_mouse_regions) r = MouseRegion{};
    ck_menu_clear();
    ck_form_clear();
}

// Runs the test body in a fresh directory of its own and goes back after.
class InTempDir {
public:
    InTempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "console_test_XXXXXX").string();
        const char *made = mkdtemp(tmpl.data());
        if (!made) {
            ADD_FAILURE() << "no temporary directory";
            return;
        }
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
    InTempDir(const InTempDir &) = delete;
    InTempDir &operator=(const InTempDir &) = delete;
    const std::string &path() const { return dir_; }
    // The names in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto &e : std::filesystem::directory_iterator(dir_)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

private:
    std::string dir_, old_;
};
