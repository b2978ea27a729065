// The time-cost programme of the critical-path programs (cm_crash.h),
// proved optimal by the simplex kit in rational arithmetic. Both programs
// find a basis by a run in floating point; from that basis (or, where it
// does not stand, by the exact method carried on) the kit gives the exact
// optimal reductions, which are what the programs show.
#pragma once

#include <cstdint>
#include <gmpxx.h>

#include "cm_crash.h"

// `ex` is the programme built over rationals, `run_state` and `run_basis`
// the column states and row basis the floating-point run ended with (the
// same columns and rows as `ex`). On success the optimal reduction of each
// activity a goes into reduction[a] and the result is true; false when a
// number of the programme cannot be handed to the kit exactly or the kit
// finds no optimum.
bool sx_crash_certify(const CmCrashLp<mpq_class> &ex, const int16_t *run_state, const int16_t *run_basis,
                      mpq_class *reduction);
