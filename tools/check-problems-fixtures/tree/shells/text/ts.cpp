/*
 * ts_value returns one more than pf_value from pf.h.
 */
#include "ts.h"
#include "pf.h"

int ts_value() { return pf_value() + 1; }
