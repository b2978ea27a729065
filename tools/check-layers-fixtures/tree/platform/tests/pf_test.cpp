/*
 * Exits with pf_value minus one, zero when pf_value is one.
 */
#include "pf.h"

int main() { return pf_value() - 1; }
