// Common ground of the console shell's tests: a blank colour screen, input
// that arrives when a test says (script_backend.h), no mouse, the console
// kit's tables as a program has them after its start, and a task whose
// hooks the tests steer (cs_hooks.cpp).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console_support.h"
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

inline std::string screen_row(int r) {
    std::string s = screen_text(r, 0, PL_COLS);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}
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
        console_test_reset();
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
