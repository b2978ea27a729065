/*
 * Returns cm_value plus one, also including the console kit's ck.h.
 */
#include "tk.h"
#include "cm.h"
#include "../console/ck.h"

int tk_value() { return cm_value() + 1; }
