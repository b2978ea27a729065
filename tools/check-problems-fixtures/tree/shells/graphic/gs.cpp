/*
 * gs_value returns one more than pf_value from pf.h.
 */
#include "gs.h"
#include "pf.h"

int gs_value() { return pf_value() + 1; }
