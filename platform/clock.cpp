/*
 * Passes clock, sleep and beep through to the backend. Local time is the wall clock read at the
 * first call plus the monotonic milliseconds since then.
 */
#include "clock.h"

#include <ctime>

#include "backend.h"

uint64_t pl_clock_ms() { return pl_backend()->clock_ms(); }

void pl_sleep_ms(unsigned ms) { pl_backend()->sleep_ms(ms); }

void pl_local_time(std::tm *out) {
    static const uint64_t start_ms = pl_clock_ms();
    static const std::time_t start = std::time(nullptr);
    std::time_t now = start + static_cast<std::time_t>((pl_clock_ms() - start_ms) / 1000);
    localtime_r(&now, out);
}

void pl_beep(unsigned divisor, unsigned ms) {
    // A zero divisor becomes 1, so the tone is 1193180 Hz instead of a division by zero.
    if (divisor == 0) divisor = 1;
    if (pl_backend()->beep) pl_backend()->beep(1193180u / divisor, ms);
}
