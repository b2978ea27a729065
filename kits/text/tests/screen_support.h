// What the tests of every text-screen family share: reading the screen
// back (a cell's character and attribute, a run of a row's bytes) and the
// screen, input and key state a test starts from. With the test backend
// (script_backend.h) it is the library text_test_support.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform.h"
#include "tk_help.h"
#include "tk_state.h"

inline unsigned char cell_char(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) & 0xFF); }
inline unsigned char cell_attr(int r, int c) { return static_cast<unsigned char>(pl_cell_at(r, c) >> 8); }
// n bytes of row r from column c, as stored (Mazovia).
inline std::string screen_text(int r, int c, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cell_char(r, c + i));
    return s;
}

// Keys and a mouse given through the platform's own test input, waiting
// before the code under test runs.
struct PlatformTestInput {
    // A mouse as the programs' start leaves it.
    static void with_mouse() {
        pl_input_mouse_available(1);
        pl_mouse_reset();
        g_mouse_present = 1;
    }
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
};

// The platform's test input without a mouse: no button down, none present.
inline void no_test_mouse() {
    for (int b = 0; b < 3; ++b) pl_input_mouse_button(b, 0);
    pl_input_mouse_available(0);
}

// A blank colour screen, no input waiting, Mazovia on screen, no mouse in
// use, no pushed-back key, no help context and no last key.
inline void screen_test_reset() {
    pl_screen_reset(0);
    pl_input_clear();
    g_screen_letters = 0;
    g_pushed_key = 0;
    g_mouse_present = 0;
    g_mouse_active = 0;
    g_help_context = TK_HELP_NONE;
    g_last_key = 0;
}
