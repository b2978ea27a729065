/*
 * Returns pf_value minus one; FLOWT_LIMIT times zero adds nothing.
 */
#include "pertt_solve.h"
#include "flowt.h"
#include "pf.h"

int pertt_solve() { return pf_value() - 1 + FLOWT_LIMIT * 0; }
