/*
 * cm_value returns pf_value unchanged, through the header pf.h.
 */
#include "cm.h"
#include "pf.h"

int cm_value() { return pf_value(); }
