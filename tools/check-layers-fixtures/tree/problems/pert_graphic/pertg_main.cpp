/*
 * Exits with gs_value minus two, zero when gs_value is two.
 */
#include "gs.h"

int main() { return gs_value() - 2; }
