// Tolerances sized to what they measure. A task's reals are typed or read
// with a few decimals, so every sum and difference of them is a multiple
// of the unit of their last decimal: two computed values closer than half
// that unit are the same value, whatever the binary arithmetic left
// behind. Where the numbers compared are so large that a few units in
// their last binary place exceed that, those units are the tolerance.
// The text programs' solvers share it.
#pragma once

// Half a unit of the last significant decimal of the values (a real of a
// task has at most 12 significant digits; what "%f" shows beyond them is
// the binary representation, not the student's number).
double cm_decimal_tolerance(const double *values, int count);

// The tolerance for comparing a and b: `decimal` (from
// cm_decimal_tolerance), or a few units in the last place of the larger
// of them where that is more.
double cm_tolerance_at(double decimal, double a, double b = 0.0);

// 1 when a and b are within cm_tolerance_at of each other.
int cm_same(double decimal, double a, double b);

// A real of a task in units of its last decimal (`unit`, twice the
// decimal tolerance): the whole number it stands for, in which sums and
// differences are exact (62.331608438 - 62.331608367 is 71 units of 1e-9,
// where the binary difference is 71 units to seven digits only). The
// plain quotient for a real with more decimals than the unit has.
double cm_whole_units(double value, double unit);
