// The BIOS keyboard: 16-bit words, scan code in the high byte and the
// character in the low byte (0 for extended keys).
#pragma once
#include <cstdint>

namespace pl_key {
constexpr uint16_t ENTER = 0x1C0D, ESC = 0x011B, BACKSPACE = 0x0E08, TAB = 0x0F09, SHIFT_TAB = 0x0F00;
constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00;
constexpr uint16_t F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400;
constexpr uint16_t F11 = 0x8500, F12 = 0x8600;
constexpr uint16_t HOME = 0x4700, UP = 0x4800, PGUP = 0x4900, LEFT = 0x4B00, RIGHT = 0x4D00;
constexpr uint16_t END = 0x4F00, DOWN = 0x5000, PGDN = 0x5100, INS = 0x5200, DEL = 0x5300;
constexpr uint16_t CTRL_LEFT = 0x7300, CTRL_RIGHT = 0x7400, CTRL_END = 0x7500, CTRL_PGDN = 0x7600;
constexpr uint16_t CTRL_HOME = 0x7700, CTRL_PGUP = 0x8400;
constexpr uint16_t CTRL_C = 0x2E03;
}  // namespace pl_key

// BIOS word for a typed byte: ASCII keys carry their real PC scan code
// (US layout; Ctrl+letter gives the letter's scan code with codes 1..26),
// other bytes (Polish letters) scan code 0.
uint16_t pl_key_word_for_char(unsigned char c);
// BIOS word of Alt+letter/digit (character 0); 0 for other characters.
uint16_t pl_key_word_for_alt(char c);
// BIOS words of function keys with Shift, Ctrl or Alt (n = 1..10); 0 otherwise.
uint16_t pl_key_word_f(int n, int shift, int ctrl, int alt);

// 1 when a key is waiting (it stays in the buffer). Never spins: a caller
// that keeps asking while nothing comes is put to sleep until input arrives
// or the deadline of its wait (input.h) passes.
int pl_key_test();
// Waits for a key and takes it from the buffer.
uint16_t pl_key_read();

// Backends deliver keys here (the buffer holds 64 words; more are dropped
// with a bell, as the BIOS did).
void pl_input_key(uint16_t word);
void pl_input_clear();

// Key names as the key scripts and tests spell them ("Enter", "F1",
// "Ctrl+Home", "Alt+X" ...); 0 when unknown.
uint16_t pl_key_by_name(const char *name);
