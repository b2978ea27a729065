/*
 * Returns gk_value unchanged, also including the text shell's ts.h.
 */
#include "gs.h"
#include "gk.h"
#include "../text/ts.h"

int gs_value() { return gk_value(); }
