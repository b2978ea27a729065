/*
 * gs_value returns gk_value unchanged, through the header gk.h.
 */
#include "gs.h"
#include "gk.h"

int gs_value() { return gk_value(); }
