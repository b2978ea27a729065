// The standard normal distribution function of the text and graphic PERT
// programs.
#pragma once

// flag 1: Phi(z), the probability that a standard normal variable is at
// most z; flag 0: 1 - Phi(z). Good to a few units in the last place of a
// double.
double pertt_normal_cdf(double z, int flag);
