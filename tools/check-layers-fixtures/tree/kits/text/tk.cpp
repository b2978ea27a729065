/*
 * tk_value returns one more than cm_value from cm.h.
 */
#include "tk.h"
#include "cm.h"

int tk_value() { return cm_value() + 1; }
