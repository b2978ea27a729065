#include "cm_wait.h"

#include "input.h"
#include "platform.h"

uint16_t cm_wait_key_timed(int seconds) {
    // Measured on the monotonic clock: a wait that spans midnight ends on
    // time, where a time of day would start again from zero.
    const uint64_t limit_ms = static_cast<uint64_t>(seconds > 0 ? seconds : 9999) * 1000;
    const uint64_t start = pl_clock_ms();
    PlInputDeadline until(start + limit_ms);
    for (;;) {
        if (pl_clock_ms() - start >= limit_ms) return 0;
        if (pl_key_test()) return pl_clock_ms() - start < limit_ms ? pl_key_read() : 0;
    }
}
