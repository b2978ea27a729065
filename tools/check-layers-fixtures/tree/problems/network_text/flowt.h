/*
 * Declares flowt_result and FLOWT_LIMIT, the bound 99 it is compared with.
 */
#pragma once
constexpr int FLOWT_LIMIT = 99;
int flowt_result();
