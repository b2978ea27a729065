// A timed wait for a key that belongs to no kit: it knows nothing of any
// family's key state, hot keys or mouse, so routines shared by the families
// (the printer's ready test) can wait with it.
#pragma once
#include <cstdint>

// Waits up to `seconds` (0 or less: 9999 s) for a key and takes it. Returns
// the keyboard's raw word (scan code * 256 + character), or 0 when the time
// ran out.
uint16_t cm_wait_key_timed(int seconds);
