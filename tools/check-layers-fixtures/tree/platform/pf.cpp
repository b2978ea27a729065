/*
 * pf_value returns one plus curses' OK, so 1 with OK 0.
 */
#include <curses.h>

#include "pf.h"

int pf_value() { return 1 + OK; }
