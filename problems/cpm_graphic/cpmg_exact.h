// The exact values behind what the time and cost analyses show. The
// programme is solved in single precision, which steers the simplex; its
// final basis is then certified in rational arithmetic from the task's
// whole times and costs (the simplex kit goes on exactly from it where it
// does not stand), and every duration, time, reduction and cost is shown
// from the exact value, rounded to its decimals, an exact half away from
// zero.
#pragma once
#include <gmpxx.h>

#include <string>

#include "cpmg.h"

struct CpmgExact {
    bool valid = false;  // the values below belong to the last analysis solved
    mpq_class reduction[CPMG_MAX_ACTIVITIES];
    mpq_class duration[CPMG_MAX_ACTIVITIES];
    mpq_class earliest_start[CPMG_MAX_ACTIVITIES], earliest_finish[CPMG_MAX_ACTIVITIES];
    mpq_class latest_start[CPMG_MAX_ACTIVITIES], latest_finish[CPMG_MAX_ACTIVITIES];
    mpq_class slack[CPMG_MAX_ACTIVITIES];
    mpq_class earliest[CPMG_MAX_EVENTS + 1];  // events 1..n
    mpq_class extra_cost;
};
extern CpmgExact g_cpmg_exact;

// The extra cost of one unit of reduction of activity i: (crash cost -
// normal cost) / (normal time - crash time), 0 when it cannot be shortened.
mpq_class cpmg_exact_unit_cost(int i);
// x as "%*.*f" writes a number, rounded half away from zero.
std::string cpmg_exact_text(const mpq_class &x, int width, int decimals);
