/*
 * ts_value returns tk_value unchanged, through the header tk.h.
 */
#include "ts.h"
#include "tk.h"

int ts_value() { return tk_value(); }
