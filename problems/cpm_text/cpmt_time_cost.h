// The time-cost analyses as the student meets them: the limit prompt, the
// solution screen, the listing in the log "error" and the course from the
// bounds to the result table. The programme itself is cpmt_crash.h's.
#pragma once

#include "cpmt_crash.h"

// The analysis with its screens. 1 when it ran, 0 when the limit prompt
// was left with Esc or the programme could not be solved (the task then
// stays unsolved).
int cpmt_time_cost(CrashAnalysis analysis);
// The solution screen; 0 when left with Esc.
int cpmt_lp_screen();
// The listing of the analysis in the log "error".
void cpmt_crash_listing(CrashAnalysis analysis);
