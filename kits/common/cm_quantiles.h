// Quantiles of the standard normal distribution for the probabilities 0.50
// to 0.99, the table of the text and graphic PERT programs.
#pragma once

constexpr int PERTT_QUANTILE_ROWS = 5;
constexpr int PERTT_QUANTILE_COLS = 100;  // only the first ten are used

// Row r, column c (c < 10): the z with Phi(z) = 0.50 + 0.10 r + 0.01 c,
// rounded to three decimals. Held in doubles: a float keeps 1.645 only as
// 1.64499998, which a spread of 1e9 turns into a deadline 20 too early.
extern const double g_normal_quantiles[PERTT_QUANTILE_ROWS][PERTT_QUANTILE_COLS];
