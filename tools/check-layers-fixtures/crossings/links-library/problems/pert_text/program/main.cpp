/*
 * Main returns pertt_solve plus flowt_result minus one, declaring flowt_result itself.
 */
#include "pertt_solve.h"

int flowt_result();

int main() { return pertt_solve() + flowt_result() - 1; }
