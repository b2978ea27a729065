/*
 * Includes pf.h but calls nothing from it; always exits 0.
 */
#include "pf.h"

int main() { return 0; }
