/*
 * Exits with ck_value minus three, zero when ck_value is three.
 */
#include "ck.h"

int main() { return ck_value() - 3; }
