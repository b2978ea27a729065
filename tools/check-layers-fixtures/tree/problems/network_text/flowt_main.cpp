/*
 * Exits 0 when flowt_result is nonzero, otherwise exits with 1.
 */
#include "flowt.h"

int main() { return flowt_result() ? 0 : 1; }
