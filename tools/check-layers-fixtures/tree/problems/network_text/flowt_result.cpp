/*
 * flowt_result is 1 when ts_value is below FLOWT_LIMIT, else 0.
 */
#include "flowt.h"
#include "ts.h"

int flowt_result() { return ts_value() < FLOWT_LIMIT; }
