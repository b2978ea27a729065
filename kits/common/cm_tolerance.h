// Tolerances sized to what they measure, and the one comparison of
// computed values within a tolerance. A task's reals are typed or read
// with a few decimals, so every sum and difference of them is a multiple
// of the unit of their last decimal: two computed values closer than half
// that unit are the same value, whatever the binary arithmetic left
// behind. Where the numbers compared are so large that a few units in
// their last binary place exceed that, those units are the tolerance.
// The text programs' solvers share it. Values computed with no decimals to
// go by are compared within a share of their size.
#pragma once

// Half a unit of the last significant decimal of the values (a real of a
// task has at most 12 significant digits; what "%f" shows beyond them is
// the binary representation, not the student's number).
double cm_decimal_tolerance(const double *values, int count);

// The tolerance for comparing a and b: `decimal` (from
// cm_decimal_tolerance), or a few units in the last place of the larger
// of them where that is more.
double cm_tolerance_at(double decimal, double a, double b = 0.0);

// `share` of the larger magnitude of a and b, of 1 when both are smaller.
double cm_share_tolerance(double share, double a, double b = 0.0);

// 1 when a and b differ by no more than `tolerance` (from one of the
// routines above).
int cm_within(double a, double b, double tolerance);

// 1 when a and b are within cm_tolerance_at of each other.
int cm_same(double decimal, double a, double b);

// A real of a task in units of its last decimal (`unit`, twice the
// decimal tolerance): the whole number it stands for, in which sums and
// differences are exact (62.331608438 - 62.331608367 is 71 units of 1e-9,
// where the binary difference is 71 units to seven digits only). The
// plain quotient for a real with more decimals than the unit has.
double cm_whole_units(double value, double unit);
