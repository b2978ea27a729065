/*
 * These tests check how SDL key events and text input become the program's keyboard input.
 * pl_sdl_key_word maps a keysym and modifier mask to a word holding the scan code and the
 * character, and returns 0 for keys that arrive instead as text. pl_sdl_text_bytes turns UTF-8
 * text into Mazovia bytes, skipping characters that have no byte, and writes at most the given
 * capacity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "keyboard.h"
#include "sdl_keys.h"

namespace {

TEST(SdlKeys, KeyPressesBecomeBiosWords) {
    struct Case {
        const char *what;
        int32_t sym;
        uint16_t mod;
        uint16_t word;  // scan code x 256 + character, from the PC's key table
    };
    // A word of 0 means the key gives nothing here and is left to text input. That covers plain
    // letters, keypad digits with Num Lock on, right Alt and Ctrl+Alt, which on some systems yield
    // Polish letters as text.
    const Case cases[] = {
        {"Enter", SDLK_RETURN, 0, 0x1C0D},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 0x1C0D},
        {"Esc", SDLK_ESCAPE, 0, 0x011B},
        {"Backspace", SDLK_BACKSPACE, 0, 0x0E08},
        {"Tab", SDLK_TAB, 0, 0x0F09},
        {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, 0x0F00},
        {"F1", SDLK_F1, 0, 0x3B00},
        {"Shift+F10", SDLK_F10, KMOD_RSHIFT, 0x5D00},
        {"Ctrl+F2", SDLK_F2, KMOD_LCTRL, 0x5F00},
        {"Alt+F3", SDLK_F3, KMOD_LALT, 0x6A00},
        {"F12", SDLK_F12, 0, 0x8600},
        {"Up", SDLK_UP, 0, 0x4800},
        {"Down", SDLK_DOWN, 0, 0x5000},
        {"Left", SDLK_LEFT, 0, 0x4B00},
        {"Ctrl+Left", SDLK_LEFT, KMOD_RCTRL, 0x7300},
        {"Right", SDLK_RIGHT, 0, 0x4D00},
        {"Home", SDLK_HOME, 0, 0x4700},
        {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, 0x7700},
        {"End", SDLK_END, 0, 0x4F00},
        {"Ctrl+End", SDLK_END, KMOD_LCTRL, 0x7500},
        {"PgUp", SDLK_PAGEUP, 0, 0x4900},
        {"PgDn", SDLK_PAGEDOWN, 0, 0x5100},
        {"Ins", SDLK_INSERT, 0, 0x5200},
        {"Del", SDLK_DELETE, 0, 0x5300},
        {"keypad 8 without Num Lock", SDLK_KP_8, 0, 0x4800},
        {"keypad 1 without Num Lock", SDLK_KP_1, 0, 0x4F00},
        {"keypad 8 with Num Lock: typed as text", SDLK_KP_8, KMOD_NUM, 0},
        {"a: typed as text", SDLK_a, 0, 0},
        {"Shift+a: typed as text", SDLK_a, KMOD_LSHIFT, 0},
        {"space: typed as text", SDLK_SPACE, 0, 0},
        {"Ctrl+C", SDLK_c, KMOD_LCTRL, 0x2E03},
        {"Ctrl+Z", SDLK_z, KMOD_RCTRL, 0x2C1A},
        {"Alt+X", SDLK_x, KMOD_LALT, 0x2D00},
        {"Alt+1", SDLK_1, KMOD_LALT, 0x7800},
        {"AltGr+a: typed as text (a Polish letter)", SDLK_a, KMOD_RALT, 0},
        {"Ctrl+Alt+a: AltGr on some systems", SDLK_a, KMOD_LCTRL | KMOD_LALT, 0},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, 0},
    };
    // Each failure is labelled with the case's description.
    for (const Case &c : cases) EXPECT_EQ(c.word, pl_sdl_key_word(c.sym, c.mod)) << c.what;
}

TEST(SdlKeys, TextInputBecomesMazoviaBytes) {
    struct Case {
        const char *utf8;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"a", {'a'}},
        {"ą", {0x86}},
        {"Ż", {0xA1}},
        {"zł", {'z', 0x92}},
        {"ĄĆĘŁŃÓŚŹŻ", {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1}},
        {"ąćęłńóśźż", {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7}},
        {"≥", {0xF2}},
        {"€x", {'x'}},   // no byte for it: skipped
        {"£", {}},       // its code page 437 byte belongs to Ł in Mazovia
        {"\xC3", {}},    // a broken sequence
    };
    for (const Case &c : cases) {
        // 32 bytes is more than any case needs.
        unsigned char out[32];
        // n is the number of bytes written, and only that prefix of out is compared.
        int n = pl_sdl_text_bytes(c.utf8, out, 32);
        EXPECT_EQ(c.bytes, std::vector<unsigned char>(out, out + n)) << c.utf8;
    }
    unsigned char out[2];
    // With room for only two bytes, the output stops after "ab" and the count reports two.
    EXPECT_EQ(2, pl_sdl_text_bytes("abc", out, 2));
}

}  // namespace
