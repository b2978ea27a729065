/*
 * Returns tk_value unchanged, since Xlib's True minus one is zero.
 */
#include <X11/Xlib.h>

#include "ts.h"
#include "tk.h"

int ts_value() { return tk_value() + (True - 1); }
