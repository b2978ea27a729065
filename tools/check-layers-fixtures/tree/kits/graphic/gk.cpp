/*
 * gk_value returns one more than cm_value from cm.h.
 */
#include "gk.h"
#include "cm.h"

int gk_value() { return cm_value() + 1; }
