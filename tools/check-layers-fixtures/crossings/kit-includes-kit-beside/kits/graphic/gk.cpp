/*
 * Returns cm_value plus one, also including the text kit's tk.h beside.
 */
#include "gk.h"
#include "cm.h"
#include "../text/tk.h"

int gk_value() { return cm_value() + 1; }
