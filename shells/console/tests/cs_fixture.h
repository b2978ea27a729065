// Common ground of the console shell's tests: a blank colour screen, input
// that arrives when a test says (script_backend.h), no mouse, the console
// kit's tables as a program has them after its start, and a task whose
// hooks the tests steer (cs_hooks.cpp).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "consolekit.h"
#include "consoleshell.h"
#include "platform.h"
#include "script_backend.h"

// What the task hooks do and saw.
struct FakeTask {
    int read_result = 1;      // what prog_read_task reports
    int write_result = 1;     // what prog_write_task reports
    std::string to_write = "task bytes\n";
    std::string read_text;    // what prog_read_task found in the stream
    int commits = 0;
    int shows = 0;
    int writes = 0;
};
extern FakeTask g_fake;

inline unsigned char cell_char(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
inline unsigned char cell_attr(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }
// n bytes of row r from column c, as stored (Mazovia).
inline std::string screen_text(int r, int c, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cell_char(r, c + i));
    return s;
}
inline std::string screen_row(int r) {
    std::string s = screen_text(r, 0, PL_COLS);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}
// Key word of a typed character.
inline uint16_t ch(char c) { return pl_key_word_for_char(static_cast<unsigned char>(c)); }

inline std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void put_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
inline bool exists(const std::string &path) { return std::filesystem::exists(path); }

// The colour defaults of the slots the shell uses.
constexpr unsigned char NORMAL = 0x31, GETREAD = 0x4F, BOX = 0x4F, TITLE = 0x1F, PROMPT = 0x4F,
                        PROMPT_ACTIVE = 0x71, INFO = 0x0E, INPUT = 0x71, OPIS = 0x20;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        script::use();
        pl_screen_reset(0);
        pl_input_clear();
        for (int b = 0; b < 3; ++b) pl_input_mouse_button(b, 0);
        pl_input_mouse_available(0);
        g_screen_letters = 0;
        g_printer_letters = 2;
        g_driver_mode = 0;
        g_read_colors_def = 0;
        g_pushed_key = 0;
        g_mouse_present = 0;
        g_mouse_active = 0;
        g_help_context = 0;
        g_last_key = 0;
        g_insert_mode = 1;
        const int16_t colours[CK_COLOUR_SLOTS] = {0x31, 0x13, 0x17, 0x4F, 0x4F, 0x2E, 0x70, 0x1F,
                                                  0x4F, 0x71, 0x31, 0x0E, 0x71, 0x20, 0x27};
        for (int i = 0; i < CK_COLOUR_SLOTS; ++i) g_console_colours[CK_FIRST_COLOUR + i] = colours[i];
        ck_hot_key_remove(0);
        ck_key_map_remove(0);
        for (MouseRegion &r : g_mouse_regions) r = MouseRegion{};
        ck_menu_clear();
        ck_form_clear();
        ck_use_colour(CK_NORMAL);

        g_task_entered = g_task_solved = g_auto_mode = g_final_mode = g_final_only = 0;
        g_full_stream = g_short_stream = g_task_stream = nullptr;
        cs_set_task_kind(".Z20", 4096);
        cs_new_task_name();
        g_real_width = 7;
        g_real_decimals = 1;
        g_fake = FakeTask{};
    }
    void TearDown() override { pl_use_backend(nullptr); }

    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) script::key(w);
    }
    static void type(const char *text) {
        for (const char *c = text; *c; ++c) script::key(ch(*c));
    }
    // Runs `look` when the program next waits for input.
    static void when_waiting(std::function<void()> look) { script::then(std::move(look)); }
};

// Runs the test body in a fresh directory of its own and goes back after.
class InTempDir {
public:
    InTempDir() {
        char tmpl[] = "/tmp/cs_test_XXXXXX";
        const char *made = mkdtemp(tmpl);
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

// Events for the script: key names as the key scripts spell them
// ("Enter", "Left" ...), "text <characters>", or "look", which runs `look`
// when the program waits for the next input.
inline void play(const std::vector<std::string> &events, const std::function<void()> &look = {}) {
    for (const std::string &e : events) {
        if (e == "look") {
            script::then(look ? look : [] {});
        } else if (e.rfind("text ", 0) == 0) {
            for (char c : e.substr(5)) script::key(ch(c));
        } else {
            const uint16_t word = pl_key_by_name(e.c_str());
            if (!word) ADD_FAILURE() << "no key " << e;
            script::key(word);
        }
    }
}
