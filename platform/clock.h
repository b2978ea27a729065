// Clock and sound. The clock is monotonic; under the headless backend it is
// virtual, so waits and sleeps cost no real time.
#pragma once
#include <cstdint>
#include <ctime>

uint64_t pl_clock_ms();
void pl_sleep_ms(unsigned ms);
// Local date and time (under the headless backend: the start time plus the
// virtual time that has passed).
void pl_local_time(std::tm *out);
// A tone of 1193180 / divisor Hz for ms milliseconds.
void pl_beep(unsigned divisor, unsigned ms);
