/*
 * ck_value returns one more than tk_value from tk.h.
 */
#include "ck.h"
#include "tk.h"

int ck_value() { return tk_value() + 1; }
