/*
 * Exits with pertt_solve plus ts_value minus two as its code.
 */
#include "pertt_solve.h"
#include "ts.h"

int main() { return pertt_solve() + ts_value() - 2; }
