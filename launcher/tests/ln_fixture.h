// Common ground of the launcher's tests: a blank colour screen, input that
// arrives when a test says (script_backend.h), no mouse, the kit's tables
// empty, and a fresh directory for "start_.ini".
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "consolekit.h"
#include "launcher.h"
#include "platform.h"
#include "screen_support.h"
#include "script_backend.h"

// The option words as one value, for tables.
struct Words {
    int screen_letters, driver_mode, printer_letters, printer_mode;
    // Defaulted comparison, used to compare tables of expected words.
    bool operator==(const Words &) const = default;
};
// Reads the four globals that set_words writes.
inline Words words_now() { return {g_screen_letters, g_driver_mode, g_printer_letters, g_printer_mode}; }
// The globals are int16_t, so table values must fit that range.
inline void set_words(const Words &w) {
    g_screen_letters = static_cast<int16_t>(w.screen_letters);
    g_driver_mode = static_cast<int16_t>(w.driver_mode);
    g_printer_letters = static_cast<int16_t>(w.printer_letters);
    g_printer_mode = static_cast<int16_t>(w.printer_mode);
}
// Lets gtest print a Words value in failure messages.
inline std::ostream &operator<<(std::ostream &o, const Words &w) {
    return o << "{letters " << w.screen_letters << ", driver " << w.driver_mode << ", printer letters "
             << w.printer_letters << ", printer " << w.printer_mode << "}";
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script backend is installed before the screen and input are reset.
        script::use();
        pl_screen_reset(0);
        pl_input_clear();
        pl_input_mouse_available(0);
        pl_chargen_set(PL_CHARSET_CP437);
        g_pushed_key = 0;
        g_mouse_present = 0;
        g_mouse_active = 0;
        g_help_context = CK_HELP_NONE;
        g_last_key = 0;
        // Fixed values for every colour slot, so screens compare alike from test to test.
        const int16_t colours[CK_COLOUR_SLOTS] = {0x31, 0x13, 0x17, 0x4F, 0x4F, 0x2E, 0x70, 0x1F,
                                                  0x4F, 0x71, 0x31, 0x0E, 0x71, 0x20, 0x27};
        for (int i = 0; i < CK_COLOUR_SLOTS; ++i) g_console_colours[CK_FIRST_COLOUR + i] = colours[i];
        ck_hot_key_remove(0);
        ck_menu_clear();
        set_words({0, 0, 2, 0});

        std::string tmpl = (std::filesystem::temp_directory_path() / "ln_test_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in tmpl's own buffer and returns that buffer, or null on
        // failure.
        const char *made = mkdtemp(tmpl.data());
        ASSERT_NE(nullptr, made);
        dir_ = made;
        char *here = getcwd(nullptr, 0);
        // getcwd with a null buffer allocates one, which is freed below; "/" is the fallback when
        // it fails.
        old_ = here ? here : "/";
        std::free(here);
        // Done last, so that start_.ini written by the launcher lands in the fresh directory.
        ASSERT_EQ(0, chdir(dir_.c_str()));
    }
    // Goes back to the old directory before removing the test directory; the error_code form of
    // remove_all does not throw.
    void TearDown() override {
        pl_use_backend(nullptr);
        pl_chargen_set(PL_CHARSET_CP437);
        if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << old_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Key names as the key scripts spell them, or "look", which runs `look`
    // when the program next waits for input.
    static void play(const std::vector<std::string> &events, const std::function<void()> &look = {}) {
        for (const std::string &e : events) {
            if (e == "look") {
                // An empty look is queued as a no-op, so "look" still takes up a step.
                script::then(look ? look : [] {});
                continue;
            }
            const uint16_t word = pl_key_by_name(e.c_str());
            // pl_key_by_name gives 0 for a name it does not know.
            if (!word) ADD_FAILURE() << "no key " << e;
            script::key(word);
        }
    }
    static std::string file(const char *name) {
        std::ifstream in(name, std::ios::binary);
        // "(none)" tells a missing file apart from an empty one.
        if (!in) return "(none)";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    // dir_ is the temporary directory; old_ is where TearDown returns.
    std::string dir_, old_;
};
