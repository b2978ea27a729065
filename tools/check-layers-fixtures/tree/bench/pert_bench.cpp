/*
 * Prints pertt_solve's result on its own line to standard output.
 */
#include <cstdio>

#include "pertt_solve.h"

int main() { std::printf("%d\n", pertt_solve()); }
