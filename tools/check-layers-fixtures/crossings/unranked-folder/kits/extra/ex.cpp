/*
 * Returns cm_value unchanged, including only the common header cm.h.
 */
#include "cm.h"

int ex_value() { return cm_value(); }
