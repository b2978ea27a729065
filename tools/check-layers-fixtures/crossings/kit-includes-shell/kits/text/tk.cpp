/*
 * Returns cm_value plus one, also including the text shell's ts.h.
 */
#include "tk.h"
#include "cm.h"
#include "../../shells/text/ts.h"

int tk_value() { return cm_value() + 1; }
