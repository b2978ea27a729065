// The decimal a double stands for. A task's numbers are typed or written
// with a few decimals and kept as doubles; the shortest decimal that reads
// back as the double is the number as it was typed (one of at most 15
// significant digits always is). The exact arithmetic of the simplex kit
// and the console shell's number texts both start from it.
#pragma once
#include <string>

// A value as decimal digits: its sign and the digits of its whole part and
// of its fraction.
struct CmDecimal {
    bool negative = false;
    std::string whole = "0", fraction;
};

// The shortest decimal that reads back as the finite double x: whole is at
// least one digit, fraction holds no trailing zero, and negative follows
// x's sign bit (-0.0 is negative with whole "0").
CmDecimal cm_shortest_decimal(double x);
