// The field of the number of events above the activity table. The network
// programs use it for their number of vertices, one column further right.
#pragma once
#include <cstdint>

constexpr int PERTT_COUNT_COL = 51;

// flag 1: edits *count (1..20) at row 3, column col; 0 when left with Esc,
// else 1. flag 0: only shows it and returns 1.
int pertt_count_field(int flag, int16_t *count, int col = PERTT_COUNT_COL);
